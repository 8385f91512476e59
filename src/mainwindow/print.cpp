// Printing from the main window: the drawing made for the printer, the print
// dialog, and the pages chosen in it.
#include "configuration/ttopcje.h"
#include "drawing/print_run.h"
#include "mainwindow/main_context.h"
#include "mainwindow/tform1.h"
#include "model/language_format.h"
#include "model/warnings.h"
#include "platform/file_dialogs.h"
#include "platform/folders.h"

#include <filesystem>

namespace zen {

void TForm1::pobierz_param_strony() {
  if (program_.tustawienia_wydruku) program_.tustawienia_wydruku->pobierz_param_strony();
}

void TForm1::mi_PrinterSetupClick() {
  if (program_.platform.printers == nullptr || !program_.platform.printers->installed()) return;
  program_.platform.printers->setup_dialog();
  pobierz_param_strony();
}

namespace {

// The file the pages go into, asked of the user; nothing when cancelled.
std::optional<std::string> plik_wydruku(MainContext& program_, const Ttustawienia_wydruku& d) {
  const std::filesystem::path projekt(program_.plik_projektu);
  const bool bitmapy = drukuje_do_bitmap(d);
  platform::FileDialogRequest prosba;
  prosba.title = read_lang_msg(program_, "msg_PrintToFileTitle", "Drukuj do pliku");
  if (projekt.has_parent_path()) {
    prosba.initial_dir = projekt.parent_path().string();
  } else {
    platform::make_folder(program_.katalog_projektow);
    prosba.initial_dir = program_.katalog_projektow;
  }
  prosba.file_name = (projekt.has_stem() ? projekt.stem().string() : std::string("wydruk")) + (bitmapy ? ".bmp" : ".pdf");
  prosba.filter = bitmapy ? "BMP (*.bmp)|*.bmp" : "PDF (*.pdf)|*.pdf";
  prosba.default_ext = bitmapy ? "bmp" : "pdf";
  // The save dialog itself asks before the file chosen is replaced.
  const auto plik = program_.platform.file_dialogs ? program_.platform.file_dialogs->save_file(prosba) : std::nullopt;
  if (!plik || !bitmapy) return plik;
  // Raster pages after the first go into files named after the one chosen:
  // names the program makes, so a link standing at one is not written
  // through, and a file there is replaced only when the user agrees.
  int strony = 0;
  for (const std::string& c : d.sg_kartki.Cells) strony += c == "+" ? 1 : 0;
  std::string istniejace;
  for (int n = 2; n <= strony; ++n) {
    const std::string nazwa = plik_strony_rastra(*plik, n);
    std::error_code ec;
    const auto stan = std::filesystem::symlink_status(nazwa, ec);
    if (stan.type() == std::filesystem::file_type::symlink) {
      program_.messages().show(
          read_lang_msg(program_, "msg_FileWriteError", "Nie można zapisać pliku: ") + nazwa + "\n" +
              read_lang_msg(program_, "msg_SaveFailureReason", "Przyczyna:") + " " +
              read_lang_msg(program_, "msg_ReasonLinkAtName", "w tym miejscu stoi dowiązanie symboliczne") + ".",
          program_.tytul_programu, platform::Icon::Error);
      return std::nullopt;
    }
    if (std::filesystem::exists(stan)) istniejace += "\n" + nazwa;
  }
  if (!istniejace.empty() &&
      program_.messages().ask(formatuj_jezyk(read_lang_msg(program_, "msg_PrintFilesExistQuestion",
                                                           "Te pliki już istnieją:%s%sCzy je zastąpić?"),
                                             {istniejace, "\n"}),
                              program_.tytul_programu, platform::Buttons::YesNo,
                              platform::Icon::Question) != platform::Answer::Yes)
    return std::nullopt;
  return plik;
}

// The files a print left unwritten, one line each after the message of the print.
std::string komunikat_niezapisanych(const MainContext& program, const std::vector<std::string>& pliki) {
  std::string tekst;
  for (const std::string& plik : pliki)
    tekst += "\n" + formatuj_jezyk(read_lang_msg(program, "msg_PrintFileNotWritten",
                                                 "Nie zapisano pliku %s: plik, który tam był, pozostał bez zmian."),
                                   {plik});
  return tekst;
}

}  // namespace

void TForm1::sb_printClick() {
  Ttustawienia_wydruku* d = program_.tustawienia_wydruku;
  platform::Printers* drukarki = program_.platform.printers;
  if (d == nullptr || drukarki == nullptr || !drukarki->installed()) {
    program_.messages().show(read_lang_msg(program_, "msg_PrinterLack", "Błąd: Brak zainstalowanej drukarki."), program_.tytul_programu, platform::Icon::Error);
    return;
  }
  // The printed drawing carries no page frames.
  program_.flagi_projektu[f_rysunek_podglad] = 0;
  // No drawing made, nothing to print: the drawing has said why.
  if (!draw_make("print")) return;
  podglad.database_loaded = false;
  d->pobierz_param_strony();
  d->odswiez_kartki();
  d->FormShow();
  d->ModalResult = platform::mrNone;
  const int wynik = d->ShowModal();
  // The choices as the user left them, before the margins are raised.
  const std::string blad = wynik == platform::mrOk ? d->blad_ustawien() : std::string();
  d->wymiary_strony();
  if (wynik != platform::mrOk) return;
  if (!blad.empty()) {
    program_.messages().show(blad, d->Caption, platform::Icon::Error);
    return;
  }
  ZlecenieWydruku z;
  z.tytul = std::filesystem::path(program_.plik_projektu).filename().string();
  // Printing into a file (to file, or on a printer that writes one) asks for
  // the file's name and place, beside the project and named after it.
  if (drukuje_do_pliku(*d, *drukarki)) {
    const auto plik = plik_wydruku(program_, *d);
    if (!plik) return;
    z.plik = *plik;
  }
  z.jednostka = jednostka_rysunku();
  z.rounding = program_.ustawienia_modelu.forma.zaokraglanie;
  if (program_.okno_opcji) z.czcionka = program_.okno_opcji->kontrolki.text("cb_fonts");
  const WynikWydruku w = drukuj_strony(*d, podglad, *drukarki, z);
  if (!w.blad.empty())
    program_.messages().show(w.blad, program_.tytul_programu, platform::Icon::Error);
  if (!w.pliki.empty())
    program_.messages().show(komunikat_zapisu(program_, w.pliki), program_.tytul_programu, platform::Icon::Information);
  // A page that carries nothing of the drawing is no print of it.
  if (!w.puste.empty()) {
    std::string strony;
    for (const int n : w.puste) strony += (strony.empty() ? "" : ", ") + std::to_string(n);
    program_.messages().show(
        formatuj_jezyk(read_lang_msg(program_, "msg_PrintPageEmpty",
                                     "Na stronach wydruku %s nie ma niczego z rysunku: rysunek leży poza nimi albo "
                                     "jest zbyt mały, by go było widać. Sprawdź skalę wydruku i ustawienia rysunku."),
                       {strony}) +
            komunikat_niezapisanych(program_, w.niezapisane),
        program_.tytul_programu, platform::Icon::Error);
  }
}

}  // namespace zen
