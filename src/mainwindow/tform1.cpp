#include "mainwindow/tform1.h"

#include "annotations/ttpipesystem.h"
#include "configuration/language.h"
#include "configuration/settings_file.h"
#include "configuration/settings_sections.h"
#include "configuration/ttopcje.h"
#include "mainwindow/main_context.h"
#include "mainwindow/project_io.h"
#include "mainwindow/ttdane.h"
#include "mainwindow/ttoprog.h"
#include "model/ini_text.h"
#include "model/instance_files.h"
#include "model/language_format.h"
#include "model/node_ops.h"
#include "model/project.h"
#include "model/utils.h"
#include "model/recalc.h"
#include "model/warnings.h"
#include "model/write_failure_text.h"
#include "platform/atomic_file.h"
#include "platform/derived_file.h"
#include "platform/file_dialogs.h"
#include "platform/shell.h"
#include "platform/folders.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>

namespace zen {

namespace fs = std::filesystem;

namespace {

// Milliseconds between autosaves until the options say otherwise.
constexpr int kPoczatkowyInterwalAutozapisu = 60000;

// The sections of the recent-file lists in the settings file.
constexpr const char* kSekcjaOstatnich = "pliki";
constexpr const char* kSekcjaOstatnichMetryk = "pliki_metryka";
constexpr const char* kSekcjaOstatnichSzablonow = "pliki_skojarzone";

void czytaj_liste(const IniDocument& dokument, const char* sekcja, ListaOstatnich& lista) {
  for (std::size_t i = 0; i < lista.pliki.size(); ++i)
    lista.pliki[i] = dokument.read(sekcja, "plik" + std::to_string(i + 1), "");
}

void zapisz_liste(IniDocument& dokument, const char* sekcja, const ListaOstatnich& lista) {
  for (std::size_t i = 0; i < lista.pliki.size(); ++i)
    dokument.set(sekcja, "plik" + std::to_string(i + 1), lista.pliki[i]);
}

// Sets a flag for the lifetime of a scope.
class Zajety {
public:
  explicit Zajety(bool& flaga) : flaga_(flaga) { flaga_ = true; }
  ~Zajety() { flaga_ = false; }
  Zajety(const Zajety&) = delete;
  Zajety& operator=(const Zajety&) = delete;

private:
  bool& flaga_;
};

std::string folder_pliku(const std::string& plik) {
  return platform::with_trailing_slash(fs::path(plik).parent_path().string());
}

}  // namespace

TForm1::TForm1(MainContext& program)
    : Form("TForm1", "Zentaril"),
      ts_InfoTable(program),
      ts_SewageTreatmentPlant(program),
      kolejnosc_w_siatce(program.kolejnosc_w_siatce),
      mapa_kolumn(program.mapa_kolumn),
      CE(program.CE),
      podpisy(program.podpisy),
      program_(program) {
  ustaw_kolumny(kolejnosc_w_siatce);
  zarejestruj_teksty();
  // The title block is part of the project's file: typing into its boxes is an edit.
  ts_InfoTable.edytowano = [this] { po_edycji(); };
}

void TForm1::FormCreate() {
  program_.kodowanie_pliku = TextEncoding::utf8;
  czytaj_ustawienia_startowe(program_);
  zajmij_autozapis(program_);
  program_.odcinki.assign(1, odcinek{});
  program_.flagi_projektu[f_przeliczony] = 1;
  program_.flagi_projektu[f_zmodyfikowany] = 0;
  program_.ilosc_poletek = 1;
  program_.plik_projektu.clear();
  const IniDocument ustawienia = load_ini(domyslny_plik_ustawien(program_));
  czytaj_liste(ustawienia, kSekcjaOstatnich, PM_rec);
  czytaj_liste(ustawienia, kSekcjaOstatnichMetryk, ts_InfoTable.pm_rec_metryka);
  czytaj_liste(ustawienia, kSekcjaOstatnichSzablonow, pm_rec_skojarzone);
  czytaj_stan_okna(ustawienia);
  if (program_.platform.timers) {
    t_Save = program_.platform.timers->create();
    t_Save->set_interval(kPoczatkowyInterwalAutozapisu);
    t_Save->set_on_timer([this] { t_SaveTimer(); });
    t_Save->set_enabled(true);
  }
}

void TForm1::FormShow() {
  if (shown_) return;
  shown_ = true;
  start_bez_pracy_ = true;
  // The interface language chosen in the settings, or the system's.
  if (program_.okno_opcji) program_.okno_opcji->cb_LanguageChange(true);
  // The project as the program starts has nothing to lose: the new project
  // replaces it without a question.
  projekt_poczatkowy();
  sb_nowy_projektClick();
  ustaw_t_Save();
  bool odzyskiwanie = false;
  std::error_code error;
  // Only an autosave no running instance holds: this instance's own, left by
  // one that did not close.
  const std::string autozapis = plik_autozapisu(program_);
  if (!autozapis.empty() && fs::is_regular_file(fs::symlink_status(autozapis, error))) {
    // Until it is recovered or written over, the file is the earlier
    // session's work: a session end while the question is asked keeps it.
    autozapis_poprzedniej_sesji_ = true;
    const std::string pytanie = read_lang_msg(program_, "msg_RestoreFormBackupFileQuestion",
                                              "Istnieje niezapisany plik. %sRozpocząć próbę odzyskania go?");
    const platform::Answer odpowiedz = program_.messages().ask(
        formatuj_s(pytanie, "\n"), program_.tytul_programu, platform::Buttons::YesNo, platform::Icon::Question);
    // The session ended while the question was asked: the start goes no further.
    if (sesja_zakonczona_) return;
    if (odpowiedz == platform::Answer::Yes) {
      odzyskiwanie = true;
      if (otworz(autozapis, false) && !sesja_zakonczona_) {
        // Its work is the project's now: a session end writes it again.
        autozapis_poprzedniej_sesji_ = false;
        start_bez_pracy_ = false;
        // The recovered project has no file of its own, and it is not saved
        // anywhere but in the autosave file, which closing deletes: leaving it
        // asks to save it.
        program_.plik_projektu.clear();
        bez_pliku_w_oknie(program_);
        Caption = podpis_okna_bez_pliku(program_);
        // The project the autosave stood for goes back under its own name;
        // a save over its file changed since still asks.
        if (const auto wlasny = czytaj_plik_autozapisu(autozapis)) {
          program_.plik_projektu = wlasny->plik;
          Caption = podpis_okna(program_, wlasny->plik);
          plik_w_oknie(program_, wlasny->plik, wlasny->stempel, true);
        }
        // What the autosave holds is saved nowhere else: it differs from
        // any file until it is saved.
        odcisk_zapisu_.reset();
        program_.flagi_projektu[f_zmodyfikowany] = 1;
        a_ProjectSave_Enabled = true;
      }
    }
  }
  if (sesja_zakonczona_) return;
  if (!odzyskiwanie && !program_.argumenty.empty()) {
    const std::string path = dluga_nazwa_pliku(program_.argumenty.front());
    if (fs::is_regular_file(path, error)) {
      plik_z_linii_polecen = path;
      if (otworz(path, false)) recent2(path);
    }
  }
  if (sesja_zakonczona_) return;
  program_.wezel_schowek = czysty_wezel(program_);
  // The side panel shown when its button is down, and the grid's font size.
  if (tb_panel_Down) panClick(true);
  if (program_.okno_opcji) resajz(program_.okno_opcji->zmienne.wysokosc_czcionki_tabeli);
  start_bez_pracy_ = false;
  Refresh();
}

bool TForm1::FormCloseQuery() { return czy_zapis() != platform::mrCancel; }

void TForm1::FormClose() {
  // The session's end did what closing does; the program ends.
  if (sesja_zakonczona_) return;
  if (t_Save) t_Save->set_enabled(false);
  zapisz_stan_zamkniecia();
  // This instance's own autosave only: another running instance keeps its own.
  if (const std::string autozapis = plik_autozapisu(program_); !autozapis.empty()) {
    std::error_code error;
    fs::remove(autozapis, error);
    zapisz_plik_autozapisu(autozapis, {});
  }
}

void TForm1::zapisz_stan_zamkniecia() {
  // The bound settings file when it still exists and reads as one, else the
  // default one.
  std::error_code error;
  std::string plik = plik_ustawien(program_);
  if (!fs::is_regular_file(plik, error)) plik = domyslny_plik_ustawien(program_);
  // A file that exists but cannot be read is left alone: writing the state over
  // it would lose every other setting it holds. Its keys are kept whatever its
  // encoding; the file is written back in UTF-8.
  std::optional<IniDocument> dokument =
      fs::exists(plik, error) ? read_ini_file(plik) : std::optional<IniDocument>(IniDocument{});
  bool zapisany = false;
  if (dokument) {
    zapisz_stan_okna(*dokument);
    zapisz_liste(*dokument, kSekcjaOstatnich, PM_rec);
    zapisz_liste(*dokument, kSekcjaOstatnichMetryk, ts_InfoTable.pm_rec_metryka);
    zapisz_liste(*dokument, kSekcjaOstatnichSzablonow, pm_rec_skojarzone);
    dokument->set("inne", "userzendir", program_.katalog_projektow);
    dokument->set("inne", "usercalcdir", program_.katalog_kosztorysow);
    zapisany = write_ini_file(plik, std::move(*dokument));
  }
  // Why: the file could not be read (and was left as it is), or the write's
  // reason. At a session's end no one is there to read it.
  if (!zapisany && !sesja_zakonczona_)
    program_.messages().show(
        wypelnij_komunikat(
            read_lang_msg(program_, "msg_WindowStateNotSaved", "Nie można zapisać stanu okna w pliku %s"), {plik}) +
            (dokument ? opis_bledu_zapisu(program_.komunikaty_jezyka)
                      : opis_bledu_odczytu(program_.komunikaty_jezyka) + "\n" +
                            read_lang_msg(program_, "msg_FileKept",
                                          "Poprzednia zawartość pliku pozostała nienaruszona.")),
        program_.tytul_programu, platform::Icon::Warning);
}

bool TForm1::niezapisane_zmiany() const { return rozni_sie_od_zapisu(); }

bool TForm1::rozni_sie_od_zapisu() const {
  return !odcisk_zapisu_ || *odcisk_zapisu_ != odcisk_projektu(program_);
}

bool TForm1::odswiez_zapisz() {
  // An open or a save in progress sets the action itself when it ends.
  if (w_toku_) return a_ProjectSave_Enabled;
  const bool niezapisane = niezapisane_zmiany();
  program_.flagi_projektu[f_zmodyfikowany] = niezapisane ? 1 : 0;
  if (a_ProjectSave_Enabled != niezapisane) {
    a_ProjectSave_Enabled = niezapisane;
    if (zmieniono) zmieniono(ZmianaOkna::pasek);
  }
  return niezapisane;
}

void TForm1::odswiez_zapisz_z_flagi() {
  if (w_toku_ || a_ProjectSave_Enabled || program_.flagi_projektu[f_zmodyfikowany] == 0) return;
  a_ProjectSave_Enabled = true;
  if (zmieniono) zmieniono(ZmianaOkna::pasek);
}

void TForm1::projekt_poczatkowy() { odcisk_zapisu_ = odcisk_projektu(program_); }

void TForm1::po_edycji() {
  program_.flagi_projektu[f_zmodyfikowany] = 1;
  if (!w_toku_) a_ProjectSave_Enabled = true;
  // The window follows, and checks in a moment whether the edit changed what
  // the file would hold.
  if (zmieniono) zmieniono(ZmianaOkna::pasek);
}

void TForm1::koniec_sesji() {
  if (sesja_zakonczona_) return;
  sesja_zakonczona_ = true;
  if (t_Save) t_Save->set_enabled(false);
  if (!start_bez_pracy_ && niezapisane_zmiany()) {
    // Nobody is there to answer the save question: the work goes into the
    // autosave, which stays for the next start to offer. A save or open in
    // progress keeps the last autosave as it is.
    if (!w_toku_) {
      const Zajety zajety(w_toku_);
      zapisz_autozapis();
    }
  } else {
    zapisz_stan_zamkniecia();
    // An earlier session's work not recovered stays for the next start to
    // offer again; this session's own autosave goes, as closing does.
    const std::string autozapis = plik_autozapisu(program_);
    if (!autozapis.empty() && !autozapis_poprzedniej_sesji_) {
      std::error_code error;
      fs::remove(autozapis, error);
      zapisz_plik_autozapisu(autozapis, {});
    }
  }
}

bool TForm1::zapisz_autozapis() {
  const std::string plik = plik_autozapisu(program_);
  if (plik.empty() || !zapisz_plik_projektu(program_, plik, zegar, true)) return false;
  PlikAutozapisu wlasny{program_.plik_projektu, std::nullopt};
  wlasny.stempel = stempel_pliku(program_, program_.plik_projektu);
  zapisz_plik_autozapisu(plik, wlasny);
  // The file holds this session's work now.
  autozapis_poprzedniej_sesji_ = false;
  return true;
}

platform::ModalResult TForm1::czy_zapis() {
  // After the session's end nothing is asked, saved or left.
  if (sesja_zakonczona_) return platform::mrCancel;
  platform::ModalResult answer = platform::mrNo;
  if (niezapisane_zmiany()) {
    switch (program_.messages().ask(read_lang_msg(program_, "msg_FileSaveQuestion", "Czy zapisać bieżące dane?"),
                                    program_.tytul_programu,
                                    platform::Buttons::YesNoCancel, platform::Icon::Question)) {
      case platform::Answer::Yes: answer = platform::mrYes; break;
      case platform::Answer::No: answer = platform::mrNo; break;
      default: answer = platform::mrCancel; break;
    }
  }
  if (answer != platform::mrCancel) recent2(program_.plik_projektu);
  // The user asked to keep the data: when it was not saved after all, the
  // project is not left.
  if (answer == platform::mrYes && !a_ProjectSaveExecute()) answer = platform::mrCancel;
  return answer;
}

void TForm1::recent2(const std::string& file_name) {
  PM_rec.recent2(file_name);
  Refresh();
}

void TForm1::ustaw_t_Save() {
  if (!t_Save || !program_.okno_opcji) return;
  const int interwal = program_.okno_opcji->zmienne.interwal_autozapisu;
  if (interwal <= 0) {
    t_Save->set_enabled(false);
    return;
  }
  if (t_Save->interval() != interwal) t_Save->set_interval(interwal);
  if (!t_Save->enabled()) t_Save->set_enabled(true);
}

bool TForm1::a_ProjectSaveExecute() {
  if (w_toku_) return false;
  const Zajety zajety(w_toku_);
  std::string plik = program_.plik_projektu;
  // A project read from an old text file is saved in the current form beside
  // it, under its name followed by ".zen"; the text file stays as it is. That
  // name is the program's own: a link standing there is not written through.
  bool nazwa_programu = false;
  const auto nazwa_zapisu = [&] {
    nazwa_programu = to_lower(fs::path(plik).extension().string()) == ".txt";
    if (nazwa_programu) plik += ".zen";
  };
  nazwa_zapisu();
  // The file as the user agreed to replace it: a file chosen in the dialog
  // that this window did not read or write, or one found changed and
  // replaced on "Tak". Otherwise the file as this window last knew it.
  bool uzgodniony = false;
  std::optional<platform::FileStamp> zgoda;
  // The user agreed to save although the save lock could not be taken.
  bool bez_blokady = false;
  std::size_t odcisk = 0;
  platform::FileStamp stempel;
  for (;;) {
    if (plik.empty()) {
      platform::FileDialogRequest request;
      request.filter = read_lang_msg(program_, "d_ProjectSaveFilter", "projekt zentaril (.zen)|*.zen");
      request.title = read_lang_msg(program_, "d_ProjectSave", "Zapisz projekt");
      request.file_name = proponowana_nazwa_pliku(program_);
      request.initial_dir = program_.katalog_projektow;
      request.default_ext = "zen";
      const auto wybrany = program_.platform.file_dialogs->save_file(request);
      if (!wybrany) return false;
      std::error_code error;
      if (fs::exists(*wybrany, error)) program_.katalog_projektow = folder_pliku(*wybrany);
      plik = *wybrany;
      bez_blokady = false;
      nazwa_zapisu();
      uzgodniony = !stempel_pliku(program_, plik) && fs::exists(plik, error);
      zgoda = uzgodniony ? platform::file_stamp(plik) : std::nullopt;
    }
    // Another window or program saved the file since: it is not written over
    // without the user's choice. The save tests it under the lock it writes
    // under, so a save of another instance cannot come in between.
    TestZapisu test;
    test.czekanie = czekanie_na_zapis(program_);
    test.bez_blokady = bez_blokady;
    if (!platform::same_file(plik, plik_autozapisu(program_)))
      test.oczekiwany = uzgodniony ? zgoda : stempel_pliku(program_, plik);
    if (zapisz_plik_projektu(program_, plik, zegar, nazwa_programu, &odcisk, &stempel, &test)) break;
    // Another instance saves the project now and did not finish in time: the
    // window does not wait for it without end.
    if (test.blad_blokady == EWOULDBLOCK) {
      const std::string pytanie = wypelnij_komunikat(
          read_lang_msg(program_, "msg_ProjectSaveBusy",
                        "Projekt %s zapisuje teraz inne okno programu.%sSpróbować zapisać go ponownie?"),
          {plik, "\n"});
      if (program_.messages().ask(pytanie, program_.tytul_programu, platform::Buttons::YesNo,
                                  platform::Icon::Warning) == platform::Answer::Yes)
        continue;
      return false;
    }
    // Without its lock the save cannot tell whether another one comes in
    // between its test and its write: it is said, and the user decides.
    if (test.blad_blokady != 0 && !bez_blokady) {
      const std::pair<std::string, int> przeszkoda{test.plik_blokady, test.blad_blokady};
      if (zgoda_bez_blokady_ != przeszkoda) {
        const std::string pytanie = wypelnij_komunikat(
            read_lang_msg(program_, "msg_ProjectSaveLockFailed",
                          "Nie można założyć blokady zapisu %s.%sPrzyczyna: %s.%s"
                          "Zapis tego projektu w innym oknie programu w tej samej chwili nie zostanie wykryty. "
                          "Zapisać mimo to?"),
            {test.plik_blokady, "\n",
             powod_bledu_blokady(program_.komunikaty_jezyka, test.plik_blokady, test.blad_blokady), "\n"});
        if (program_.messages().ask(pytanie, program_.tytul_programu, platform::Buttons::YesNo,
                                    platform::Icon::Warning) != platform::Answer::Yes)
          return false;
        // Asked once: the next saves of this window past the same obstacle go on.
        zgoda_bez_blokady_ = przeszkoda;
      }
      bez_blokady = true;
      continue;
    }
    if (!test.zmieniony) {
      std::string tekst = formatuj_s(read_lang_msg(program_, "msg_FileSaveError", "Nie można zapisać pliku %s"), plik) +
                          opis_bledu_zapisu(program_.komunikaty_jezyka);
      // The safety copy of a name too long for the usual copy's name stands
      // under a bounded one: the user is told where.
      const std::string err = nazwa_kopii_zapasowej(plik, "err");
      std::error_code error;
      if (err != plik + ".err" && fs::is_regular_file(err, error))
        tekst += "\n" + formatuj_s(read_lang_msg(program_, "msg_SaveCopyStandsAs",
                                                 "Kopia poprzedniej zawartości pliku: %s"),
                                   err);
      program_.messages().show(tekst, program_.tytul_programu, platform::Icon::Error);
      return false;
    }
    const std::string pytanie = wypelnij_komunikat(
        read_lang_msg(program_, "msg_FileChangedOutside",
                      "Plik %s został zmieniony poza programem.%sTak: zastąp go bieżącymi danymi.%s"
                      "Nie: zapisz bieżące dane pod inną nazwą.%sAnuluj: nie zapisuj."),
        {plik, "\n\n", "\n", "\n"});
    switch (program_.messages().ask(pytanie, program_.tytul_programu, platform::Buttons::YesNoCancel,
                                    platform::Icon::Warning)) {
      // The file as the question found it; changed again meanwhile, it asks again.
      case platform::Answer::Yes:
        uzgodniony = true;
        zgoda = test.zastany;
        break;
      case platform::Answer::No: plik.clear(); break;
      default: return false;
    }
  }
  program_.plik_projektu = plik;
  if (!platform::same_file(plik, plik_autozapisu(program_))) {
    odcisk_zapisu_ = odcisk;
    plik_w_oknie(program_, plik, stempel, false);
    program_.flagi_projektu[f_zmodyfikowany] = 0;
    a_ProjectSave_Enabled = false;
    Caption = podpis_okna(program_, plik);
  }
  Refresh();
  return true;
}

bool TForm1::mi_SaveAsClick() {
  const std::string poprzedni = program_.plik_projektu;
  program_.plik_projektu.clear();
  const bool zapisany = a_ProjectSaveExecute();
  if (!zapisany) program_.plik_projektu = poprzedni;
  // The file saved under its new name is on top of the recent projects.
  if (zapisany) recent2(program_.plik_projektu);
  if (!program_.plik_projektu.empty()) Caption = podpis_okna(program_, program_.plik_projektu);
  Refresh();
  return zapisany;
}

void TForm1::t_SaveTimer() {
  if (program_.toprog && program_.toprog->Visible) return;
  if (w_toku_ || start_bez_pracy_) return;
  const Zajety zajety(w_toku_);
  const std::string plik = plik_autozapisu(program_);
  if (plik.empty()) return;
  if (zapisz_autozapis()) {
    blad_autozapisu_ = false;
    return;
  }
  if (blad_autozapisu_) return;
  blad_autozapisu_ = true;
  program_.messages().show(
      formatuj_s(read_lang_msg(program_, "msg_AutoSaveError", "Automatyczny zapis do pliku %s nie powiódł się."), plik) +
          opis_bledu_zapisu(program_.komunikaty_jezyka),
      program_.tytul_programu, platform::Icon::Warning);
}

bool TForm1::otworz(const std::string& plikn, bool tylko_odcinek) {
  if (w_toku_) return false;
  const Zajety zajety(w_toku_);
  // The project keeps its file in full, so that saving and the recent files
  // do not depend on the folder the program was started from.
  const std::string plik = dluga_nazwa_pliku(plikn);
  // The autosave being recovered is the program's own file: no safety copy of
  // it is left beside it, and no other instance is told it is open.
  const bool autozapis = plik == plik_autozapisu(program_);
  platform::FileStamp stempel;
  const bool otwarty = otworz_plik_projektu(program_, plik, tylko_odcinek, zegar, &stempel, autozapis);
  if (otwarty && !tylko_odcinek) {
    ustaw_t_Save();
    odcisk_zapisu_ = odcisk_projektu(program_);
    // What the status bar said of the project before belongs to that one.
    Bar_SimpleText.clear();
    Bar_Panel0.clear();
    if (autozapis) bez_pliku_w_oknie(program_);
    else plik_w_oknie(program_, plik, stempel, true);
    inny_projekt();
  } else if (otwarty) {
    odcisk_zapisu_.reset();
  }
  return otwarty;
}

void TForm1::PJSB_otworzClick() {
  if (czy_zapis() == platform::mrCancel) return;
  platform::FileDialogRequest request;
  request.filter = read_lang_msg(program_, "d_ProjectOpenFilter",
                                 "projekt zentaril (.zen)|*.zen|projekt zentaril 1.x (.txt)|*.txt");
  request.title = read_lang_msg(program_, "d_ProjectOpen", "Otwórz projekt");
  request.initial_dir = program_.katalog_projektow;
  request.default_ext = "zen";
  const auto plik = program_.platform.file_dialogs->open_file(request);
  if (!plik) return;
  std::error_code error;
  if (fs::exists(*plik, error)) program_.katalog_projektow = folder_pliku(*plik);
  otworz(*plik, false);
}

void TForm1::plik1Click(std::size_t i) {
  if (i >= PM_rec.pliki.size() || PM_rec.pliki[i].empty()) return;
  const std::string plik = PM_rec.pliki[i];
  std::error_code error;
  if (!fs::is_regular_file(plik, error)) {
    const std::string wzor = read_lang_msg(program_, "msg_FileMissing", "Pliku nie znaleziono: %s%s");
    program_.messages().show(formatuj_s(formatuj_s(wzor, "\r\n"), plik), program_.tytul_programu,
                             platform::Icon::None);
    return;
  }
  if (czy_zapis() == platform::mrCancel) return;
  program_.katalog_projektow = folder_pliku(plik);
  if (otworz(plik, false)) recent2(plik);
}

bool TForm1::przelicz(std::uint16_t tab, bool clear_last_row, std::uint8_t kol) {
  return zen::przelicz(program_, tab, clear_last_row, kol);
}

void TForm1::a_ProjectDataExecute() {
  program_.flagi_projektu[f_zmodyfikowany] = 1;
  a_ProjectSave_Enabled = true;
  program_.tdane->pokaz_dane();
  program_.tdane->ShowModal();  // the window's close runs its FormClose
}

void TForm1::sb_nowy_projektClick() {
  if (czy_zapis() == platform::mrCancel) return;
  nowy_projekt(program_);
  // The new project as it starts: any change to it is work to save.
  odcisk_zapisu_ = odcisk_projektu(program_);
  bez_pliku_w_oknie(program_);
  inny_projekt();
}

void TForm1::inny_projekt() { rodzaj_podgladu.zapomnij(); }

void TForm1::profil_utworzony(std::uint16_t nowy, bool odswiez_tabs) {
  sb_LockTabShifting_Enabled = program_.odcinki.size() > 1;
  if (odswiez_tabs) tabs_odswiez(nowy);
}

void TForm1::odswiez_typoszeregi() {
  if (program_.tPipeSystem) program_.tPipeSystem->odswiez();
}

void TForm1::profile_wyczyszczone(bool odswiez_tabs) {
  // The project-data window's staff belongs to the project that was cleared.
  if (program_.tdane) program_.tdane->czysc_parametry_projektu_kadra();
  // Entries name profiles and nodes by id, and a new project gives the ids again.
  lista_cofnij.clear();
  lista_ponow.clear();
  akcje_cofania();
  if (odswiez_tabs) tabs_odswiez(0);
}

void TForm1::a_UndoExecute() {
  przenies_edycje(program_, lista_cofnij, lista_ponow, false);
  akcje_cofania();
}

void TForm1::a_RedoExecute() {
  przenies_edycje(program_, lista_ponow, lista_cofnij, true);
  akcje_cofania();
}

void TForm1::akcje_cofania() {
  a_Undo_Enabled = !lista_cofnij.empty();
  a_Redo_Enabled = !lista_ponow.empty();
  if (zmieniono) zmieniono(ZmianaOkna::pasek);
}

void TForm1::zapisz_opcje_ll(const std::string& plik, std::string_view typ, bool clear_ll) {
  zen::zapisz_opcje_ll(program_, plik, typ, clear_ll);
}

bool TForm1::zapisz_opcje(const std::string& plik, std::string_view typ) {
  return zen::zapisz_opcje(program_, plik, typ);
}

void TForm1::czytaj_opcje(const std::string& plik, std::string_view typ) { zen::czytaj_opcje(program_, plik, typ); }

bool TForm1::contr2var() { return program_.okno_opcji->contr2var(); }

std::uint8_t TForm1::TitleNr(std::string_view title_id, std::string_view title_desc) const {
  return zen::TitleNr(program_.okno_opcji->zmienne.wiersze_tabeli, title_id, title_desc);
}

void TForm1::dodaj_parametry_wiersza_tabeli(std::string_view wiersz) {
  zen::dodaj_parametry_wiersza_tabeli(program_.okno_opcji->zmienne.wiersze_tabeli, wiersz);
}

void TForm1::var2contr(std::string_view typ) { program_.okno_opcji->var2contr(typ); }

bool TForm1::draw_make(const std::string& cel) {
  if (!program_.rysuj) return false;
  const WynikRysunku w = program_.rysuj(cel);
  rysunek_pusty = w.pusty;
  // A preview with nothing to draw says why over itself, as each redraw
  // would repeat a message; every other drawing says it in a message.
  if (w.pusty && cel == "in" && program_.przerysowanie_podgladu)
    brak_widoku = w.blad;
  else if (!w.zapisany)
    program_.messages().show(w.blad, program_.tytul_programu, platform::Icon::Error);
  // The preview shows the drawing that says why it stands for the project's;
  // a file or a print made of it is announced.
  else if (!w.poza_zakresem.empty() && cel != "in")
    program_.messages().show(w.poza_zakresem, program_.tytul_programu, platform::Icon::Warning);
  return w.zapisany;
}

void TForm1::SpeedButton10Click() {
  if (!draw_make("out")) return;
  // The drawing handed to the CAD program is a copy in the documents folder
  // named after the project: the drawing file of this instance is the
  // preview's, remade by every drawing. Another instance's copy has its mark,
  // so that a CAD program still reading one is not handed the other's.
  const std::filesystem::path projekt(program_.plik_projektu);
  const std::string plik = program_.katalog_dokumentow +
                           (projekt.has_stem() ? projekt.stem().string() : std::string("rysunek")) +
                           znak_instancji(program_) + ".dxf";
  std::string bajty;
  platform::make_folder(program_.katalog_dokumentow);
  // The name is the program's own: a link standing there is replaced, not
  // written through.
  const std::string rysunek = plik_rysunku(program_);
  std::string powod;
  if (!platform::read_file(rysunek, bajty))
    powod = "\n" + formatuj_jezyk(read_lang_msg(program_, "msg_DrawingReadError", "Nie można odczytać rysunku %s."),
                                  {rysunek});
  else if (!platform::write_derived_file_atomic(plik, bajty))
    powod = opis_bledu_zapisu(program_.komunikaty_jezyka);
  if (!powod.empty()) {
    program_.messages().show(
        formatuj_jezyk(read_lang_msg(program_, "msg_DrawingWriteError", "Nie można zapisać rysunku:%s%s"), {"\n", plik}) +
            powod,
        program_.tytul_programu, platform::Icon::Error);
    return;
  }
  Bar_SimpleText = formatuj_jezyk(read_lang_msg(program_, "msg_DrawingWritten", "Zapisano rysunek: %s"), {plik});
  if (zmieniono) zmieniono(ZmianaOkna::pasek);
  if (program_.platform.shell->open_with_default(plik) != platform::OpenResult::NoAssociation) return;
  const std::string tekst = formatuj_s(
      read_lang_msg(program_, "msg_DXFApplicationMissingError",
                    "Brak skojarzenia aplikacji z plikiem DXF. %sWybierz aplikację obsługującą pliki DXF."),
      "\n");
  if (program_.messages().ask(tekst, program_.tytul_programu, platform::Buttons::OkCancel,
                              platform::Icon::Warning) != platform::Answer::Ok)
    return;
  platform::FileDialogRequest prosba;
  prosba.title = "Wybierz aplikację obsługującą pliki DXF";
  prosba.initial_dir = "/usr/bin";
  if (const auto aplikacja = program_.platform.file_dialogs->open_file(prosba))
    program_.platform.shell->start_program(*aplikacja, {plik});
}

StanOknaGlownego TForm1::okno_glowne() const {
  StanOknaGlownego s;
  // The drawing meant: the one being made while a drawing is made, else the
  // one whose preview button is down, with its cross-section or manhole.
  if (const auto& r = program_.widok_rysowany) {
    s.tb_PreviewProfile = r->widok == WidokRysunku::profil;
    s.tb_PreviewCrossSection = r->widok == WidokRysunku::przekroj;
    s.tb_PreviewSump = r->widok == WidokRysunku::studzienka;
    s.tb_PreviewScheme = r->widok == WidokRysunku::schemat;
    if (s.tb_PreviewCrossSection) s.cb_CrossSections_ItemIndex = r->indeks;
    if (s.tb_PreviewSump && r->indeks >= 0) s.tb_PreviewSump_Tag = 100 + r->indeks;
  } else {
    s.tb_PreviewProfile = tb_PreviewProfile_Down;
    s.tb_PreviewCrossSection = tb_PreviewCrossSection_Down;
    s.tb_PreviewSump = tb_PreviewSump_Down;
    s.tb_PreviewScheme = tb_PreviewScheme_Down;
    s.cb_CrossSections_ItemIndex = cb_CrossSections_ItemIndex;
    if (studzienka_podgladu >= 0) s.tb_PreviewSump_Tag = 100 + studzienka_podgladu;
  }
  if (!program_.okno_opcji) return s;
  const OptionStore& k = program_.okno_opcji->kontrolki;
  auto zaznaczone = [&k](const char* nazwa) { return k.checked({kOknoGlowne, nazwa}); };
  auto liczba = [&k](const char* nazwa) { return k.value({kOknoGlowne, nazwa}); };
  s.rb_VentWallInside = zaznaczone("rb_VentWallInside");
  s.rb_VentWallOutside = zaznaczone("rb_VentWallOutside");
  s.cb_VentMast = zaznaczone("cb_VentMast");
  s.tb_SandFilterWidth = liczba("tb_SandFilterWidth");
  s.tb_SandFilterLength = liczba("tb_SandFilterLength");
  s.tb_DrainageTrenchAmount = liczba("tb_DrainageTrenchAmount");
  s.tb_DrainageTrenchLength = liczba("tb_DrainageTrenchLength");
  s.se_DrainageBedsAmount = liczba("se_DrainageBedsAmount");
  s.e_VentLength = k.text({kOknoGlowne, "e_VentLength"});
  s.e_ElectrLength = k.text({kOknoGlowne, "e_ElectrLength"});
  return s;
}

}  // namespace zen
