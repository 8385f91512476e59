// The exchange commands of the driver:
//   export FORMAT PROJECT OUT   FORMAT: epanet, swmm, html or csv
// opens PROJECT and writes one of the main window's four export files, as
// "Eksportuj..." does, with the user's configuration folder;
//   import-dxf DXF LAYER OUT
// makes a new project of the routes of layer LAYER of DXF, as "Import
// współrzędnych z pliku DXF..." does with the dialog's defaults (no rounding,
// the last network type, no z), in a configuration of its own, and saves it
// as OUT. Messages go to the error output.
#include "driver.h"

#include "exchange/ttdxfimport.h"
#include "mainwindow/tform1.h"

#include <array>
#include <iostream>

namespace zen::driver {

namespace {

int polecenie_export(const std::vector<std::string>& args) {
  if (args.size() != 3) return 2;
  constexpr std::array<std::string_view, 4> formaty = {"epanet", "swmm", "html", "csv"};
  int indeks = -1;
  for (std::size_t i = 0; i < formaty.size(); ++i)
    if (args[0] == formaty[i]) indeks = static_cast<int>(i);
  if (indeks < 0) {
    std::cerr << "unknown format: \"" << args[0] << "\"\n";
    return 2;
  }
  Sesja s = sesja_uzytkownika();
  TForm1& form = *s.program->Form1;
  form.FormShow();
  wypisz_komunikaty(s.fakes->messages);
  const bool otwarty = form.otworz(args[1], false);
  wypisz_komunikaty(s.fakes->messages);
  if (!otwarty) return 1;
  s.fakes->file_dialogs.save_answers.push_back(args[2]);
  s.fakes->file_dialogs.filter_answers.push_back(indeks);
  form.Bar_SimpleText.clear();
  form.mi_ExportClick();
  const bool blad = !s.fakes->messages.asked.empty();
  wypisz_komunikaty(s.fakes->messages);
  return blad || form.Bar_SimpleText.empty() ? 1 : 0;
}

int polecenie_import_dxf(const std::vector<std::string>& args) {
  if (args.size() != 3) return 2;
  Sesja s = sesja_wlasna();
  Program& program = *s.program;
  TForm1& form = *program.Form1;
  form.FormShow();
  wypisz_komunikaty(s.fakes->messages);
  s.fakes->file_dialogs.open_answers.push_back(args[0]);
  bool warstwa = false;
  s.fakes->window_host.during_modal = [&](platform::Form& okno) {
    TtDXFImport* d = program.tDXFImport.get();
    if (&okno != d) return static_cast<int>(platform::mrCancel);
    for (std::size_t i = 0; i < d->lb_Layers_Items.size(); ++i)
      if (d->lb_Layers_Items[i] == args[1]) {
        d->lb_Layers_ItemIndex = static_cast<int>(i);
        warstwa = true;
      }
    if (!warstwa) return static_cast<int>(platform::mrCancel);
    d->b_OKClick();
    return d->ModalResult;
  };
  form.mi_ImportFromDxfFileClick("mi_ImportFromDxfFile");
  const bool blad = !s.fakes->messages.asked.empty();
  wypisz_komunikaty(s.fakes->messages);
  if (!warstwa) {
    std::cerr << "no layer \"" << args[1] << "\" in " << args[0] << '\n';
    return 1;
  }
  if (blad) return 1;
  program.plik_projektu = args[2];
  const bool zapisany = form.a_ProjectSaveExecute();
  wypisz_komunikaty(s.fakes->messages);
  return zapisany ? 0 : 1;
}

constexpr Command kPolecenia[] = {
    {"export", "export FORMAT PROJECT OUT  writes an epanet, swmm, html or csv export of PROJECT as OUT",
     polecenie_export},
    {"import-dxf", "import-dxf DXF LAYER OUT   makes profiles of the routes of layer LAYER of DXF, saves them as OUT",
     polecenie_import_dxf},
};

}  // namespace

std::span<const Command> exchange_commands() { return kPolecenia; }

}  // namespace zen::driver
