#include "ui/print_to_pdf.h"

#include "drawing/ttustawienia_wydruku.h"
#include "mainwindow/tform1.h"
#include "model/number_forms.h"
#include "platform/fakes.h"
#include "program/program.h"
#include "program/windows.h"
#include "ui/qt_printer.h"

#include <QApplication>
#include <QPageLayout>
#include <QPageSize>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace zen::ui {

int drukuj_do_pdf(Program& program, const std::string& in, const std::string& out, const std::string& skala,
                  const std::string& papier, std::string& bledy, const std::string& kolejka, int pioro) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int argc = 1;
  char nazwa[] = "zen-driver";
  char* argv[] = {nazwa, nullptr};
  QApplication app(argc, argv);
  auto* komunikaty = dynamic_cast<platform::FakeMessages*>(program.platform.messages);
  auto* okna = dynamic_cast<platform::FakeWindowHost*>(program.platform.window_host);
  if (komunikaty == nullptr || okna == nullptr) return 1;
  const auto wypisz = [&] {
    for (const auto& m : komunikaty->asked) bledy += m.text + "\n";
    komunikaty->asked.clear();
  };

  QtPrinters drukarki(!kolejka.empty());
  if (!kolejka.empty()) {
    const auto nazwy = drukarki.names();
    const auto it = std::find(nazwy.begin(), nazwy.end(), kolejka);
    if (it == nazwy.end()) {
      bledy += "no print queue \"" + kolejka + "\"\n";
      return 1;
    }
    drukarki.set_current(static_cast<int>(it - nazwy.begin()));
  }
  if (papier == "A3L")
    drukarki.set_page_layout(
        QPageLayout(QPageSize(QPageSize::A3), QPageLayout::Landscape, QMarginsF(), QPageLayout::Millimeter));
  program.platform.printers = &drukarki;
  program.Form1->FormShow();
  wypisz();
  const bool otwarty = program.Form1->otworz(in, false);
  // What the open said (a value replaced by its default) is told, and is no
  // failure of the print, as it is none of a drawing.
  wypisz();
  if (!otwarty) return 1;
  Ttustawienia_wydruku& d = *program.tustawienia_wydruku;
  d.cb_PrintToFile = kolejka.empty();
  d.cb_PrintMode = 0;
  d.cb_Fit = skala == "fit";
  if (!d.cb_Fit) {
    if (!parse_real_any(skala)) {
      bledy += "not a scale: \"" + skala + "\"\n";
      return 2;
    }
    d.e_mm = "1";
    d.e_jedn = skala;
  }
  d.cb_FitClick();
  // The user of the dialog chooses every page.
  okna->during_modal = [&d, pioro](platform::Form&) {
    d.sg_kartki.Cells.assign(d.sg_kartki.Cells.size(), "+");
    if (pioro > 0) {
      d.rg_PenWidth = 1;
      d.rg_PenWidthClick();
      d.se_PenWidth = pioro;
    }
    return static_cast<int>(platform::mrOk);
  };
  // The user of the file dialog names OUT.
  if (auto* pliki = dynamic_cast<platform::FakeFileDialogs*>(program.platform.file_dialogs); pliki && kolejka.empty())
    pliki->save_answers.push_back(std::filesystem::absolute(out).string());
  program.Form1->sb_printClick();
  program.platform.printers = nullptr;
  // A print into a file ends with the note naming it; printing to a queue
  // says nothing. Whatever else was said is a failure.
  const auto nota = [](const auto& m) { return m.icon == platform::Icon::Information; };
  const bool wydrukowany = !kolejka.empty() || std::any_of(komunikaty->asked.begin(), komunikaty->asked.end(), nota);
  komunikaty->asked.erase(std::remove_if(komunikaty->asked.begin(), komunikaty->asked.end(), nota),
                          komunikaty->asked.end());
  const bool bez_bledow = komunikaty->asked.empty();
  wypisz();
  return wydrukowany && bez_bledow ? 0 : 1;
}

}  // namespace zen::ui
