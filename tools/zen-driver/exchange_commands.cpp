// The exchange commands of the driver:
//   export FORMAT PROJECT OUT   FORMAT: epanet, swmm, html or csv
// opens PROJECT and writes one of the main window's four export files, as
// "Eksportuj..." does, with the user's configuration folder;
//   import-dxf [--z ter|terp|dno|lin|lin2] DXF LAYER OUT
// makes a new project of the routes of layer LAYER of DXF, as "Import
// współrzędnych z pliku DXF..." does with the dialog's defaults (no rounding,
// the last network type, no z unless --z names the column that takes it), in
// a configuration of its own, and saves it as OUT;
//   insert-profiles FROM PROFILES INTO OUT
// opens INTO, inserts copies of the profiles of project FROM listed in
// PROFILES (indexes counted from 0, comma-separated) as "Wstaw profil" with
// "istniejącego..." does with the dialog's other defaults, and saves it as
// OUT. Messages go to the error output.
#include "driver.h"

#include "exchange/ttdxfimport.h"
#include "exchange/ttwstaw_tab.h"
#include "mainwindow/tform1.h"
#include "model/language_format.h"
#include "model/warnings.h"

#include <algorithm>
#include <array>
#include <cstdint>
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

int polecenie_import_dxf(const std::vector<std::string>& wejscie) {
  std::vector<std::string> args = wejscie;
  std::string kolumna_z;
  if (args.size() == 5 && args[0] == "--z") {
    kolumna_z = args[1];
    args.erase(args.begin(), args.begin() + 2);
    constexpr std::array<std::string_view, 5> kolumny = {"ter", "terp", "dno", "lin", "lin2"};
    if (std::find(kolumny.begin(), kolumny.end(), kolumna_z) == kolumny.end()) {
      std::cerr << "zen-driver: --z takes ter, terp, dno, lin or lin2, not \"" << kolumna_z << "\"\n";
      return 2;
    }
  }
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
    for (std::size_t i = 0; i < d->cb_Z_Items.size() && !kolumna_z.empty(); ++i)
      if (d->cb_Z_Items[i].first == kolumna_z) d->cb_Z_ItemIndex = static_cast<int>(i);
    d->b_OKClick();
    return d->ModalResult;
  };
  form.mi_ImportFromDxfFileClick("mi_ImportFromDxfFile");
  const bool blad = !s.fakes->messages.asked.empty();
  wypisz_komunikaty(s.fakes->messages);
  // A file the program refused has said why; the layer is named missing only
  // when the file was read and its layers are known. A warning after an import
  // that went ahead (routes left out at the profile limit) is told, and what
  // was imported is saved, as the window keeps it.
  if (blad && !form.niezapisane_zmiany()) return 1;
  if (!warstwa) {
    std::cerr << "zen-driver: "
              << formatuj_jezyk(read_lang_msg(program, "msg_LayerNotInFile", "Plik %s nie ma warstwy %s."),
                                {args[0], args[1]})
              << '\n';
    return 1;
  }
  // Routes left out at the profile limit: what was imported is saved, and
  // the command, which did not do all it was asked, ends with 1.
  const int wynik = zapisz_projekt(s, args[2]);
  return blad ? 1 : wynik;
}

int polecenie_insert_profiles(const std::vector<std::string>& args) {
  if (args.size() != 4) return 2;
  std::vector<std::size_t> wybrane;
  try {
    std::size_t start = 0;
    while (start <= args[1].size()) {
      const std::size_t koniec = std::min(args[1].find(',', start), args[1].size());
      wybrane.push_back(calkowita<std::size_t>(args[1].substr(start, koniec - start)));
      start = koniec + 1;
    }
  } catch (const BladTekstu& e) {
    std::cerr << "zen-driver: PROFILES: " << e.what() << "\n";
    return 2;
  }
  Sesja s = sesja_wlasna();
  Program& program = *s.program;
  TForm1& form = *program.Form1;
  if (!otworz_w_sesji(s, args[2])) return 1;
  s.fakes->file_dialogs.open_answers.push_back(args[0]);
  bool brak = false;
  bool odrzucony = false;
  s.fakes->window_host.during_modal = [&](platform::Form& okno) {
    Ttwstaw_tab* d = program.twstaw_tab.get();
    if (&okno != d) return static_cast<int>(platform::mrCancel);
    d->sb_ChooseFileClick();
    // A file the window refused has said why.
    if (d->st_FileName.empty()) {
      odrzucony = true;
      return static_cast<int>(platform::mrCancel);
    }
    for (const std::size_t k : wybrane) {
      if (k >= d->lb_odcinki_Selected.size()) {
        brak = true;
        return static_cast<int>(platform::mrCancel);
      }
      d->lb_odcinki_Selected[k] = true;
    }
    d->sb_okClick();
    return d->ModalResult;
  };
  form.Dodajodcinek1Click();
  // What the read of the source took other than it held is told, as the
  // window tells it, and the insertion goes ahead.
  wypisz_komunikaty(s.fakes->messages);
  // The count of the file's profiles is given only for a file that was read.
  if (brak) {
    std::cerr << "zen-driver: "
              << formatuj_jezyk(read_lang_msg(program, "msg_ProfilesInFile", "Plik %s ma profili: %d."),
                                {args[0], static_cast<std::int64_t>(program.twstaw_tab->lb_odcinki.size())})
              << '\n';
    return 1;
  }
  // A file the program could not read, or profiles past the project's limit,
  // have said why; nothing is saved, and that is said too.
  if (odrzucony || program.twstaw_tab->ModalResult != platform::mrOk) {
    std::cerr << "zen-driver: "
              << formatuj_jezyk(read_lang_msg(program, "msg_DriverNotSaved", "Nie zapisano pliku %s."), {args[3]})
              << '\n';
    return 1;
  }
  return zapisz_projekt(s, args[3]);
}

constexpr Command kPolecenia[] = {
    {"export", "export FORMAT PROJECT OUT  writes an epanet, swmm, html or csv export of PROJECT as OUT",
     polecenie_export},
    {"import-dxf",
     "import-dxf [--z ter|terp|dno|lin|lin2] DXF LAYER OUT  makes profiles of the routes of layer LAYER of DXF, "
     "z into the column named, saves them as OUT",
     polecenie_import_dxf},
    {"insert-profiles",
     "insert-profiles FROM PROFILES INTO OUT  inserts into INTO copies of FROM's profiles PROFILES (0,2,...), saves OUT",
     polecenie_insert_profiles},
};

}  // namespace

std::span<const Command> exchange_commands() { return kPolecenia; }

}  // namespace zen::driver
