#include "mainwindow/project_io.h"

#include "model/recalc.h"
#include "model/pipe_systems.h"

#include "annotations/ttpipesystem.h"
#include "configuration/settings_file.h"
#include "configuration/settings_sections.h"
#include "configuration/ttopcje.h"
#include "documents/ttskojarzone.h"
#include "mainwindow/main_context.h"
#include "mainwindow/tform1.h"
#include "mainwindow/ttdane.h"
#include "model/column_map.h"
#include "model/crossing_values.h"
#include "model/encoding.h"
#include "model/instance_files.h"
#include "model/ini_text.h"
#include "model/old_project_files.h"
#include "model/project.h"
#include "model/project_file.h"
#include "model/read_messages.h"
#include "model/warnings.h"
#include "model/write_failure_text.h"
#include "objects/object_lists.h"
#include "platform/atomic_file.h"
#include "platform/file_lock.h"
#include "platform/derived_file.h"
#include "platform/folders.h"
#include "quantities/ttkosztorys.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>
#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <span>

namespace zen {

namespace fs = std::filesystem;

namespace {

// Safety copies: ".err" of a saved file renewed after this many days, ".bak" of an opened one.
constexpr int kDniKopiiErr = 4;
constexpr int kDniKopiiBak = 2;

std::string komunikat(const MainContext& program, std::string_view klucz, std::string_view domyslny) {
  return read_lang_msg(program, klucz, domyslny);
}

// A file cut short opens with what it holds; one warning names the sections
// every saved file has that it lacks.
void pokaz_brakujace_sekcje(MainContext& program, const std::string& plik, const std::vector<std::string>& brakujace) {
  if (brakujace.empty()) return;
  std::string lista;
  for (const std::string& s : brakujace) lista += (lista.empty() ? "" : ", ") + s;
  const std::string tekst =
      formatuj_s(komunikat(program, "msg_ProjectFileIncomplete", "Plik %s jest niepełny."), plik) + "\n" +
      komunikat(program, "msg_ProjectFileMissingSections", "Brak w nim sekcji:") + " " + lista + "\n" +
      komunikat(program, "msg_ProjectFileIncompleteOpened", "Otwarto to, co zawiera; czego brakuje, ma wartości domyślne.");
  program.messages().show(tekst, program.tytul_programu, platform::Icon::Warning);
}

void pokaz_blad_otwarcia(MainContext& program, const std::string& plik, const std::string& opis, int linia) {
  std::string tekst = formatuj_s(komunikat(program, "msg_ProjectOpenError", "Nie można otworzyć pliku %s."), plik);
  if (!opis.empty()) tekst += "\n" + opis;
  if (linia > 0)
    tekst += "\n" + formatuj_s(komunikat(program, "msg_ErrorNearLine", "Nastąpił błąd w lub w pobliżu linii numer %s."),
                               std::to_string(linia));
  tekst += "\n" + komunikat(program, "msg_ProjectKeptOpen", "Otwarty projekt pozostał bez zmian.");
  program.messages().show(tekst, program.tytul_programu, platform::Icon::Error);
}

// The settings of an opened project: the bound settings file's "opcje" (or the
// default file's), then the file's own "plik". The file a project names comes
// with the project, perhaps from someone else: it is used only when it reads
// as a settings file and the user agreed to it (once per file, the answer
// remembered), since the program writes its settings back into it.
void czytaj_ustawienia_projektu(MainContext& program, const IniDocument& dokument, const std::string& plikn) {
  TForm1& form = *program.Form1;
  const std::string zwiazany = dokument.read("format", "ConfigFile", "");
  bool powiazany = false;
  if (!zwiazany.empty()) {
    std::string bajty;
    const auto ostrzez = [&](std::string_view klucz, std::string_view domyslny, const std::string& powod = {}) {
      program.messages().show(
          formatuj_s(komunikat(program, klucz, domyslny), tekst_w_komunikacie(zwiazany, 200)) + powod,
          program.tytul_programu, platform::Icon::Warning);
    };
    if (!platform::read_file(zwiazany, bajty)) {
      ostrzez("msg_ProjectConfigFileMissing",
              "Nie można odczytać pliku ustawień projektu %s. Użyto ustawień domyślnych.",
              opis_bledu_odczytu(program.komunikaty_jezyka));
    } else if (!czyta_sie_jak_plik_ustawien(bajty)) {
      ostrzez("msg_ProjectConfigFileNotSettings",
              "Projekt wskazuje plik %s, który nie jest plikiem ustawień. Użyto ustawień domyślnych.");
    } else {
      std::optional<bool> zgoda = zgoda_na_plik_ustawien(program, zwiazany);
      if (!zgoda) {
        zgoda = program.messages().ask(formatuj_s(komunikat(program, "msg_ProjectConfigFileQuestion",
                                                            "Projekt wskazuje plik ustawień %s. Użyć go?"),
                                                  tekst_w_komunikacie(zwiazany, 200)),
                                       program.tytul_programu, platform::Buttons::YesNo,
                                       platform::Icon::Question) == platform::Answer::Yes;
        zapamietaj_zgode_na_plik_ustawien(program, zwiazany, *zgoda);
      }
      if (*zgoda) {
        czytaj_opcje_z_tekstu(program, bajty, "opcje", zwiazany);
        if (program.okno_opcji) form.resajz(program.okno_opcji->zmienne.wysokosc_czcionki_tabeli);
        powiazany = true;
      }
    }
  }
  if (!powiazany) czytaj_opcje(program, domyslny_plik_ustawien(program), "opcje");
  czytaj_opcje_z_dokumentu(program, dokument, "plik", plikn);
  if (!powiazany && !program.biezacy_projekt.plik_konfiguracji.empty()) {
    program.biezacy_projekt.plik_konfiguracji.clear();
    if (program.okno_opcji) program.okno_opcji->pokaz_powiazanie({});
  }
}

}  // namespace

namespace {

// The autosave of one running instance and the lock it holds on it.
struct Autozapis {
  std::string plik;  // empty: every autosave is held by a running instance
  std::optional<platform::FileLock> blokada;
  int miejsce = 0;   // its number, 1 for "autosave.~ze"; 0 with none
};

// The autosaves chosen by the program contexts alive in this process.
std::map<const MainContext*, Autozapis>& autozapisy() {
  static std::map<const MainContext*, Autozapis> mapa;
  return mapa;
}

// The autosaves an instance may take, numbered from 1.
constexpr int kMiejsc = 32;

std::string nazwa_autozapisu(const std::string& katalog, int n) {
  return katalog + (n == 1 ? std::string("autosave.~ze") : "autosave-" + std::to_string(n) + ".~ze");
}

Autozapis wybierz_autozapis(const std::string& katalog) {
  const auto nazwa = [&](int n) { return nazwa_autozapisu(katalog, n); };
  std::error_code error;
  int pierwsze_wolne = 0;
  int pozostawione = 0;
  fs::file_time_type najnowszy{};
  for (int n = 1; n <= kMiejsc; ++n) {
    const std::string plik = nazwa(n);
    if (platform::FileLock::held_elsewhere(plik + ".lock")) continue;
    if (pierwsze_wolne == 0) pierwsze_wolne = n;
    if (!fs::is_regular_file(fs::symlink_status(plik, error))) continue;
    const auto czas = fs::last_write_time(plik, error);
    if (!error && (pozostawione == 0 || czas > najnowszy)) {
      pozostawione = n;
      najnowszy = czas;
    }
  }
  if (pierwsze_wolne == 0) return {};
  // The free ones in order of preference; another instance starting at the
  // same moment may take one first.
  std::vector<int> kolejnosc;
  if (pozostawione != 0) kolejnosc.push_back(pozostawione);
  for (int n = pierwsze_wolne; n <= kMiejsc; ++n)
    if (n != pozostawione) kolejnosc.push_back(n);
  bool zadnej_blokady = true;
  for (const int n : kolejnosc) {
    const std::string plik = nazwa(n);
    if (auto blokada = platform::FileLock::take(plik + ".lock")) return {plik, std::move(blokada), n};
    if (platform::FileLock::held_elsewhere(plik + ".lock")) zadnej_blokady = false;
  }
  if (zadnej_blokady) return {nazwa(kolejnosc.front()), std::nullopt, kolejnosc.front()};
  return {};
}

// The mark of the instance whose autosave has the number `n` (see zajmij_autozapis).
std::string znak_miejsca(int n) { return n == 1 ? std::string() : "-" + std::to_string(n); }

// The work files instances that no longer run left in the configuration
// folder (a kill, a crash): their drawing and their autosave's lock file. An
// instance is gone when the lock of its autosave can be taken; it is taken
// while its files go, so that one starting meanwhile waits or takes another.
// Autosaves stay: they are offered for recovery. `wlasne` is this instance's
// number, whose drawing from before is stale too.
void usun_pliki_zakonczonych(const std::string& katalog, int wlasne) {
  std::error_code error;
  for (int n = 1; n <= kMiejsc; ++n) {
    const std::string autozapis = nazwa_autozapisu(katalog, n);
    const std::string rysunek = katalog + "rysunek" + znak_miejsca(n) + ".dxf";
    const bool rysunek_jest = fs::is_regular_file(fs::symlink_status(rysunek, error));
    if (n == wlasne) {
      if (rysunek_jest) fs::remove(rysunek, error);
      continue;
    }
    const std::string blokada = autozapis + ".lock";
    if (!fs::is_regular_file(fs::symlink_status(blokada, error))) continue;
    // Taken, it goes with its file as it is let go.
    if (const auto wolna = platform::FileLock::take(blokada); wolna && rysunek_jest) fs::remove(rysunek, error);
  }
  // The project locks of instances that ended: each empty lock file of this
  // account that no running instance holds.
  for (const std::string& nazwa : platform::entry_names(katalog + "locks/"))
    if (nazwa.ends_with(".lock")) platform::FileLock::remove_leftover(katalog + "locks/" + nazwa);
  // The drawings named by a process of an instance that found every autosave
  // held, when no such process runs any more.
  for (const std::string& nazwa : platform::entry_names(katalog)) {
    if (!nazwa.starts_with("rysunek-p") || !nazwa.ends_with(".dxf")) continue;
    const std::string liczba = nazwa.substr(9, nazwa.size() - 13);
    if (liczba.empty() || liczba.find_first_not_of("0123456789") != std::string::npos || liczba.size() > 9) continue;
    const pid_t pid = static_cast<pid_t>(std::stol(liczba));
    if (pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH) continue;
    if (fs::is_regular_file(fs::symlink_status(katalog + nazwa, error))) fs::remove(katalog + nazwa, error);
  }
}

}  // namespace

std::string plik_autozapisu(const MainContext& program) {
  const auto& mapa = autozapisy();
  if (const auto it = mapa.find(&program); it != mapa.end()) return it->second.plik;
  return program.katalog_konfiguracji + "autosave.~ze";
}

void zajmij_autozapis(MainContext& program) {
  autozapisy().erase(&program);
  Autozapis& autozapis = autozapisy()[&program] = wybierz_autozapis(program.katalog_konfiguracji);
  // The instance's other files go with the autosave: no mark with the first,
  // the same number with the others, the process's own when all are held.
  const int n = autozapis.miejsce;
  ustaw_znak_instancji(program, n >= 1 ? znak_miejsca(n) : "-p" + std::to_string(::getpid()));
  if (!program.katalog_konfiguracji.empty() && autozapis.blokada)
    usun_pliki_zakonczonych(program.katalog_konfiguracji, n);
}

namespace {

// The project's file of each window: its path, its stamp and the lock.
struct PlikOkna {
  std::string plik;
  std::optional<platform::FileStamp> stempel;
  std::optional<platform::FileLock> blokada;
};

std::map<const MainContext*, PlikOkna>& pliki_okien() {
  static std::map<const MainContext*, PlikOkna> mapa;
  return mapa;
}

}  // namespace

namespace {

std::map<const MainContext*, std::chrono::milliseconds>& czekania_na_zapis() {
  static std::map<const MainContext*, std::chrono::milliseconds> mapa;
  return mapa;
}

}  // namespace

void ustaw_czekanie_na_zapis(const MainContext& program, std::chrono::milliseconds czekanie) {
  czekania_na_zapis()[&program] = czekanie;
}

std::chrono::milliseconds czekanie_na_zapis(const MainContext& program) {
  const auto it = czekania_na_zapis().find(&program);
  return it == czekania_na_zapis().end() ? kCzekanieNaZapis : it->second;
}

void zwolnij_autozapis(MainContext& program) {
  czekania_na_zapis().erase(&program);
  // The drawing is made again by the next instance that needs one.
  if (autozapisy().erase(&program) != 0 && !program.katalog_konfiguracji.empty()) {
    std::error_code error;
    fs::remove(plik_rysunku(program), error);
  }
  zapomnij_znak_instancji(program);
  bez_pliku_w_oknie(program);
}

namespace {

// The lock file of `plik` in the configuration folder's "locks/": named by the
// hash of the file's full path (links resolved) followed by `koncowka`; empty
// without a file or a configuration folder.
std::string plik_blokady(const MainContext& program, const std::string& plik, std::string_view koncowka) {
  if (plik.empty() || program.katalog_konfiguracji.empty()) return {};
  const std::string pelna = platform::resolved_path(plik);
  const std::string_view nazwa(pelna);
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx",
                static_cast<unsigned long long>(platform::stamp_hash(std::span<const std::string_view>(&nazwa, 1))));
  const std::string katalog = program.katalog_konfiguracji + "locks/";
  std::error_code error;
  fs::create_directories(katalog, error);
  return katalog + hex + std::string(koncowka);
}

}  // namespace

void plik_w_oknie(MainContext& program, const std::string& plik, const std::optional<platform::FileStamp>& stempel,
                  bool ostrzez) {
  PlikOkna& stan = pliki_okien()[&program];
  stan.stempel = stempel;
  // The save lock an ended instance left beside the file goes.
  platform::FileLock::remove_leftover(plik_blokady_zapisu(plik));
  if (platform::same_file(stan.plik, plik) && stan.blokada) return;
  // In full: a relative name would name another file from another folder.
  stan.plik = dluga_nazwa_pliku(plik);
  stan.blokada.reset();
  bool inny = false;
  int blad = 0;
  stan.blokada = zablokuj_projekt(program, plik, inny, &blad);
  // Without its lock this window could not tell another that the project is
  // open here, nor learn it of another: the user is told why.
  if (blad != 0 && ostrzez)
    program.messages().show(
        wypelnij_komunikat(komunikat(program, "msg_ProjectLockFailed",
                                     "Nie można założyć blokady projektu %s w folderze %s.%s"
                                     "Otwarcie projektu w innym oknie programu nie zostanie wykryte."),
                           {plik, program.katalog_konfiguracji + "locks/",
                            "\n" + komunikat(program, "msg_SaveFailureReason", "Przyczyna:") + " " +
                                powod_bledu_blokady(program.komunikaty_jezyka, plik_blokady(program, plik, ".lock"),
                                                    blad) +
                                ".\n"}),
        program.tytul_programu, platform::Icon::Warning);
  if (inny && ostrzez)
    program.messages().show(
        wypelnij_komunikat(komunikat(program, "msg_ProjectOpenElsewhere",
                                     "Projekt %s jest otwarty także w innym oknie programu.%s"
                                     "Zapis pliku zmienionego w tamtym oknie zapyta, czy go zastąpić."),
                           {plik, "\n"}),
        program.tytul_programu, platform::Icon::Warning);
}

void bez_pliku_w_oknie(const MainContext& program) { pliki_okien().erase(&program); }

std::optional<platform::FileStamp> stempel_pliku(const MainContext& program, const std::string& plik) {
  const auto it = pliki_okien().find(&program);
  if (it == pliki_okien().end() || !platform::same_file(it->second.plik, plik)) return std::nullopt;
  return it->second.stempel;
}

std::string podpis_okna(const MainContext& program, const std::string& plik) {
  return "___" + program.tytul_programu + "___ - " + fs::path(plik).filename().string();
}

std::string podpis_okna_bez_pliku(const MainContext& program) { return "___" + program.tytul_programu + "___"; }

std::string proponowana_nazwa_pliku(MainContext& program) {
  const std::string wzor = program.okno_opcji ? program.okno_opcji->kontrolki.text("e_FileNamePattern")
                                              : std::string("@_inwestor-@_inwestycja_miejscowosc");
  std::string nazwa = program.tskojarzone ? program.tskojarzone->wypelnij_linie(wzor, "htm", 0, 0, 0, 0) : wzor;
  nazwa = zamien_wszystkie(" ", "_", nazwa);
  return usun_znaki_niedozwolone(bez_polskich_znakow(nazwa));
}

namespace {

// Builds the file's lines in the shared line list and returns it.
const StringList& linie_pliku_projektu(MainContext& program, const std::string& plik) {
  // The file keeps no depth: a crossing kept at a depth goes in at the
  // ordinate that depth gives under the terrain as it stands now.
  const UstawieniaEdytorow& u = program.ustawienia_edytorow;
  for (std::size_t tab = 0; tab < program.odcinki.size(); ++tab) {
    auto& kolizje = program.odcinki[tab].kolizje;
    for (std::size_t i = 0; i < kolizje.size(); ++i) {
      const kolizja k = kolizja_biezaca(program, static_cast<std::uint16_t>(tab), i, u.teren_glebokosci_kolizji,
                                        u.stale_zaglebienie_kolizji);
      if (k.zag_priorytet == 1) kolizje[i].rzedna_dna = k.rzedna_dna;
    }
  }
  StringList& linie = program.linie_robocze;
  linie.clear();
  zapisz_czesc_projektu(program, linie);
  program.Form1->zapisz_opcje_ll(plik, "plik", false);
  program.Form1->ts_InfoTable.zapisz_tabele_ll(linie, plik, false);
  return linie;
}

// The profile whose section "[p<digits>]" heads, or none.
std::optional<std::size_t> profil_sekcji(std::string_view l) {
  if (l.size() < 4 || l.front() != '[' || l[1] != 'p' || l.back() != ']' || l.size() > 12) return std::nullopt;
  std::size_t i = 0;
  for (char c : l.substr(2, l.size() - 3)) {
    if (c < '0' || c > '9') return std::nullopt;
    i = i * 10 + static_cast<std::size_t>(c - '0');
  }
  return i;
}

// The fingerprint of a file's lines. A profile that takes its comparison
// level automatically holds the level its last drawing found: drawing it, as
// looking at the preview does, changes nothing the user entered, so that
// profile's "poziom_wart" line is left out.
std::size_t odcisk_linii(const MainContext& program, const StringList& linie) {
  constexpr std::string_view kPoziom = "poziom_wart=";
  std::size_t h = 0;
  bool poziom_automatyczny = false;
  bool tytuly_rysunkow = false;
  for (const std::string& l : linie.lines) {
    if (!l.empty() && l.front() == '[') {
      const auto profil = profil_sekcji(l);
      poziom_automatyczny = profil && *profil < program.odcinki.size() && program.odcinki[*profil].poziom == 0;
    }
    if (poziom_automatyczny && l.starts_with(kPoziom)) continue;
    // The interface language names some sections; their titles are the settings'.
    const std::optional<std::string_view> liczona = linia_do_porownania(l, tytuly_rysunkow);
    if (!liczona) continue;
    h ^= std::hash<std::string_view>{}(*liczona) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
  }
  return h;
}

}  // namespace

std::vector<std::string> tekst_pliku_projektu(MainContext& program, const std::string& plik) {
  return bajty_pliku_projektu(linie_pliku_projektu(program, plik));
}

std::size_t odcisk_projektu(MainContext& program) {
  return odcisk_linii(program, linie_pliku_projektu(program, program.plik_projektu));
}

bool zapisz_plik_projektu(MainContext& program, const std::string& plik, const Clock& zegar, bool nazwa_programu,
                          std::size_t* odcisk, platform::FileStamp* stempel, TestZapisu* test) {
  for (std::size_t tab = 0; tab < program.odcinki.size(); ++tab)
    usun_nieuzywane_osadniki(program, static_cast<std::uint16_t>(tab));
  // The text is made before the lock, which covers only the test and the write.
  const StringList& linie = linie_pliku_projektu(program, plik);
  const std::vector<std::string> kawalki = bajty_pliku_projektu(linie);
  const std::vector<std::string_view> czesci(kawalki.begin(), kawalki.end());

  std::optional<BlokadaZapisu> blokada;
  if (test) {
    blokada = blokada_zapisu(program, plik, test->czekanie);
    test->blad_blokady = blokada->blad;
    test->plik_blokady = blokada->plik;
    // Unlocked only on the user's word; a folder that cannot be written takes
    // no save either, and the write says why.
    if (blokada->blad != 0 && blokada->blad != EWOULDBLOCK &&
        (test->bez_blokady || ::access(fs::path(blokada->plik).parent_path().c_str(), W_OK) != 0))
      test->blad_blokady = 0;
    if (test->blad_blokady != 0) return false;
  }
  if (test && test->oczekiwany) {
    test->zmieniony = zmieniony_poza_programem(plik, test->oczekiwany, &test->zastany);
    if (test->zmieniony) return false;
  }
  const auto zapisz = [&] {
    return nazwa_programu ? platform::write_derived_file_atomic(plik, czesci)
                          : platform::write_file_atomic(plik, czesci);
  };
  const std::string err = nazwa_kopii_zapasowej(plik, "err");
  std::error_code error;
  const bool err_byla = fs::exists(fs::symlink_status(err, error));
  bool kopia = false;
  // A file that cannot be replaced (read-only, in a read-only folder) gets no
  // copy: the save is refused and leaves nothing behind.
  const bool link_zastapiony = nazwa_programu && fs::is_symlink(fs::symlink_status(plik, error));
  if (!link_zastapiony && fs::is_regular_file(plik, error) && platform::check_writable(plik) == 0) {
    // The copy is a second safety net: the old file itself stays until the new
    // one is complete, so a copy that cannot be made does not stop the save.
    // A hard link stands for it where it can: the save puts the new file in
    // the old one's place, and the link keeps the old one at no cost of space.
    try {
      kopia = kopia_zapasowa(plik, "err", kDniKopiiErr, zegar, true);
    } catch (const fs::filesystem_error&) {
    }
  }
  bool zapisany = zapisz();
  if (!zapisany && kopia && platform::last_write_failure().error == ENOSPC) {
    // The copy never takes the space a save that fits alone needs.
    fs::remove(err, error);
    kopia = false;
    zapisany = zapisz();
  }
  if (!zapisany) {
    // A refused save leaves nothing behind: the copy it made for itself goes.
    if (kopia && !err_byla) fs::remove(err, error);
    return false;
  }
  if (odcisk) *odcisk = odcisk_linii(program, linie);
  if (stempel) {
    // What was written, as the next save's check will find it on disk.
    struct stat info {};
    *stempel = platform::FileStamp{};
    if (::stat(plik.c_str(), &info) == 0) {
      stempel->size = static_cast<std::uint64_t>(info.st_size);
      stempel->mtime_ns = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    }
    stempel->hash = platform::stamp_hash(czesci);
  }
  // A linked copy took the old file's date; it is dated by its making.
  if (kopia) fs::last_write_time(err, std::chrono::file_clock::from_sys(zegar()), error);
  if (fs::exists(fs::symlink_status(err, error))) {
    const auto wiek = dni_od_zapisu(err, zegar);
    if ((wiek && *wiek >= kDniKopiiErr) || !err_byla) fs::remove(err, error);
  }
  return true;
}

bool zmieniony_poza_programem(const std::string& plik, const std::optional<platform::FileStamp>& stempel,
                              std::optional<platform::FileStamp>* zastany) {
  if (!stempel || plik.empty()) return false;
  std::error_code error;
  if (!fs::exists(plik, error)) return false;
  const auto teraz = platform::file_stamp(plik);
  if (zastany) *zastany = teraz;
  // A file that cannot be read now cannot be compared: it is not written over unasked.
  if (!teraz) return true;
  // Touched but the same bytes (a copy tool, a backup) is no change.
  return teraz->size != stempel->size || teraz->hash != stempel->hash;
}

void zapisz_plik_autozapisu(const std::string& autozapis, const PlikAutozapisu& zapis) {
  const std::string nazwa = autozapis + ".name";
  std::error_code error;
  if (zapis.plik.empty()) {
    fs::remove(nazwa, error);
    return;
  }
  std::string tekst = zapis.plik + "\n";
  if (zapis.stempel) tekst += std::to_string(zapis.stempel->size) + "\n" + std::to_string(zapis.stempel->hash) + "\n";
  platform::write_derived_file_atomic(nazwa, tekst, platform::WriteDurability::scratch);
}

std::optional<PlikAutozapisu> czytaj_plik_autozapisu(const std::string& autozapis) {
  std::string tekst;
  if (!platform::read_file(autozapis + ".name", tekst)) return std::nullopt;
  std::vector<std::string> linie;
  for (std::size_t start = 0; start < tekst.size();) {
    const std::size_t koniec = std::min(tekst.find('\n', start), tekst.size());
    linie.push_back(tekst.substr(start, koniec - start));
    start = koniec + 1;
  }
  if (linie.empty() || linie[0].empty()) return std::nullopt;
  PlikAutozapisu zapis{linie[0], std::nullopt};
  if (linie.size() >= 3) {
    try {
      zapis.stempel = platform::FileStamp{std::stoull(linie[1]), 0, std::stoull(linie[2])};
    } catch (const std::exception&) {
    }
  }
  return zapis;
}

std::string plik_blokady_zapisu(const std::string& plik) {
  if (plik.empty()) return {};
  const fs::path pelna(platform::resolved_path(plik));
  // Every name the folder takes can be locked: a long one gives a bounded
  // name, the same in every instance and account that saves the file.
  constexpr std::string_view kKoncowka = ".lock";
  return (pelna.parent_path() /
          (platform::bounded_file_name(".~" + pelna.filename().string(), kKoncowka.size()) + std::string(kKoncowka)))
      .string();
}

BlokadaZapisu blokada_zapisu(const MainContext& program, const std::string& plik, std::chrono::milliseconds czekanie) {
  BlokadaZapisu blokada;
  blokada.plik = plik_blokady_zapisu(plik);
  if (blokada.plik.empty()) return blokada;
  blokada.przy_pliku = platform::FileLock::wait(blokada.plik, czekanie, &blokada.blad);
  if (blokada.przy_pliku || blokada.blad == EWOULDBLOCK) return blokada;
  // Saves of this account still wait for each other.
  const std::string w_koncie = plik_blokady(program, plik, ".save.lock");
  if (w_koncie.empty()) return blokada;
  int blad = 0;
  blokada.w_koncie = platform::FileLock::wait(w_koncie, czekanie, &blad);
  if (blad == EWOULDBLOCK) blokada.blad = blad;
  return blokada;
}

std::optional<platform::FileLock> zablokuj_projekt(const MainContext& program, const std::string& plik, bool& inny,
                                                   int* blad) {
  inny = false;
  if (blad) *blad = 0;
  const std::string blokada = plik_blokady(program, plik, ".lock");
  if (blokada.empty()) return std::nullopt;
  int powod = 0;
  if (auto wziete = platform::FileLock::take(blokada, &powod)) return wziete;
  inny = platform::FileLock::held_elsewhere(blokada);
  if (blad && !inny) *blad = powod == EWOULDBLOCK ? EINVAL : powod;
  return std::nullopt;
}

bool otworz_plik_projektu(MainContext& program, const std::string& plikn, bool tylko_odcinek, const Clock& zegar,
                          platform::FileStamp* stempel, bool bez_kopii) {
  if (tylko_odcinek && to_lower(fs::path(plikn).extension().string()) != ".txt") return false;

  std::string bajty;
  if (!platform::read_file(plikn, bajty, stempel)) {
    pokaz_blad_otwarcia(program, plikn,
                        komunikat(program, "msg_FileReadError", "Pliku nie można odczytać.") +
                            opis_bledu_odczytu(program.komunikaty_jezyka),
                        0);
    return false;
  }
  return otworz_projekt_z_bajtow(program, plikn, std::move(bajty), tylko_odcinek, zegar, bez_kopii);
}

bool otworz_projekt_z_bajtow(MainContext& program, const std::string& plikn, std::string bajty, bool tylko_odcinek,
                             const Clock& zegar, bool bez_kopii) {
  TForm1& form = *program.Form1;
  const std::string rozszerzenie = to_lower(fs::path(plikn).extension().string());
  const bool stary = rozszerzenie == ".txt";
  if (tylko_odcinek && !stary) return false;

  // Everything is read before anything changes.
  KontekstOdczytu kontekst;
  kontekst.forma = forma_liczb(program);
  kontekst.budzet_wezlow = budzet_wezlow(bajty.size());
  kontekst.program = &program;
  TextEncoding kodowanie = TextEncoding::utf8;
  IniDocument dokument;
  WczytanyProjekt projekt;
  std::vector<wezel> stare_wezly;
  try {
    if (stary) {
      stare_wezly = czytaj_stary_tekst(bajty, kontekst);
      dokument = decode_ini(czesc_ini_starego_pliku(bajty), &kodowanie);
    } else {
      dokument = decode_ini(bajty, &kodowanie);
      projekt = czytaj_czesc_projektu(dokument, kontekst);
    }
  } catch (const BladPlikuProjektu& e) {
    if (!e.zgloszony()) pokaz_blad_otwarcia(program, plikn, e.what(), e.linia());
    else pokaz_blad_otwarcia(program, plikn, {}, e.linia());
    return false;
  }
  // A file the program did not write (a picture, an empty file) has none of
  // the sections of a project file; opening it would put an empty project in
  // place of the open one under that file's name, and the next save would
  // write over the file.
  if (!ma_sekcje_projektu(dokument)) {
    pokaz_blad_otwarcia(program, plikn,
                        komunikat(program, "msg_NotAProjectFile",
                                  "To nie jest plik projektu: nie ma w nim żadnej sekcji pliku projektu."),
                        0);
    return false;
  }
  // A settings file holds the settings sections of a project file but no
  // profile: it is refused for the same reason, before it could be taken for
  // a project cut short.
  if (!stary && !ma_profil_projektu(dokument)) {
    pokaz_blad_otwarcia(program, plikn,
                        komunikat(program, "msg_NotAProjectFileNoProfile",
                                  "To nie jest plik projektu: nie ma w nim żadnego profilu."),
                        0);
    return false;
  }
  const std::vector<std::string> brakujace = stary ? std::vector<std::string>{} : brakujace_sekcje(dokument);
  bajty.clear();
  bajty.shrink_to_fit();

  // The safety copy is made only of a file that is going to be opened. One that
  // cannot be made (a read-only folder) does not stop the open.
  if (!tylko_odcinek && !bez_kopii && program.okno_opcji && program.okno_opcji->kontrolki.checked("cb_AutoBackup")) {
    try {
      // A name too long for the usual copy's name gets a bounded one: the
      // user is told where it stands, as it is no longer found beside the file
      // under the file's name.
      const std::string bak = nazwa_kopii_zapasowej(plikn, "bak");
      if (kopia_zapasowa(plikn, "bak", kDniKopiiBak, zegar) && bak != plikn + ".bak")
        program.messages().show(
            formatuj_s(komunikat(program, "msg_BackupCopyMadeAs", "Kopię zapasową otwieranego pliku zapisano jako %s"),
                       bak),
            program.tytul_programu, platform::Icon::Information);
    } catch (const fs::filesystem_error&) {
    }
  }

  if (tylko_odcinek) {
    odcinek& o = program.odcinki[program.biezacy_odcinek];
    o.wezly = std::move(stare_wezly);
    uzupelnij_rzedne_w_mocy(program, program.biezacy_odcinek);
    form.odswiez_dane(program.biezacy_odcinek, program.biezacy_odcinek, true);
    pokaz_bledne_pozycje(program, plikn, kontekst.bledne);
    return true;
  }

  // The file read: it replaces the open project.
  form.Caption = podpis_okna(program, plikn);
  program.plik_projektu = plikn;
  kasowanie_profili(program, true);
  form.czysc_tabele();
  if (program.tKosztorys) {
    program.tKosztorys->zapisz_zmienione();
    program.tKosztorys->koszt_nowy();
  }
  czytaj_ustawienia_projektu(program, dokument, plikn);
  form.ts_InfoTable.otworz_tabele(dokument, plikn);
  program.kodowanie_pliku = kodowanie;

  if (stary) {
    // The old text file's one profile starts as a new project's does.
    form.przyjmij_reguly_nowego_profilu();
    program.odcinki[program.biezacy_odcinek].wezly = std::move(stare_wezly);
    odswiez_po_otwarciu(program);
    form.odswiez_dane(program.biezacy_odcinek, program.biezacy_odcinek, true);
  } else {
    if (!projekt.odcinki.empty()) program.odcinki = std::move(projekt.odcinki);
    program.biezacy_projekt.studzienki_projektu = std::move(projekt.studzienki);
    program.biezacy_projekt.typoszeregi = std::move(projekt.typoszeregi);
    program.biezacy_projekt.profil_glowny = projekt.profil_glowny;
    if (program.tPipeSystem) program.tPipeSystem->odswiez();
    odswiez_idx_w_odc(program, -1, -1);
    zgodnosc_wstecz(program);
    odswiez_po_otwarciu(program);
    form.tabs_odswiez(0);
  }
  form.sb_LockTabShifting_Enabled = program.odcinki.size() > 1;

  program.flagi_projektu[f_zmodyfikowany] = 0;
  form.a_ProjectSave_Enabled = false;
  if (program.okno_opcji && program.okno_opcji->kier_spad())
    form.przelicz(program.biezacy_odcinek, false, wszystkie_kolumny);
  program.kodowanie_pliku = TextEncoding::utf8;
  pokaz_komunikaty_odczytu(program, plikn, kontekst);
  pokaz_brakujace_sekcje(program, plikn, brakujace);
  form.pokaz_projekt_w_podgladzie();
  form.Refresh();
  return true;
}

void odswiez_po_otwarciu(MainContext& program) {
  for (std::size_t t = 0; t < program.odcinki.size(); ++t)
    uzupelnij_rzedne_w_mocy(program, static_cast<std::uint16_t>(t));
}

void nowy_projekt(MainContext& program) {
  TForm1& form = *program.Form1;
  form.Caption = "___" + program.tytul_programu + "___";
  // The new project has no file: the next save asks for a name.
  program.plik_projektu.clear();
  program.biezacy_projekt.profil_glowny = -1;
  kasowanie_profili(program, true);
  program.tdane->pokaz_dane();
  form.czysc_tabele();
  form.ts_InfoTable.nowa_metryka();
  form.odcinek_2_panel(0);
  // The user's stored settings, from the default file even while another is
  // bound; the new profile takes their entry rule, fixed distance and pipe
  // ordinate, which the side panel then shows, and its flow runs left to right.
  czytaj_opcje(program, domyslny_plik_ustawien(program), "opcje");
  program.odcinki[program.biezacy_odcinek].pl2r_wart = 1;
  form.przyjmij_reguly_nowego_profilu();
  program.flagi_projektu[f_zmodyfikowany] = 0;
  form.a_ProjectSave_Enabled = false;
  form.tryb_wspolrzednych = 1;
  program.tKosztorys->zapisz_zmienione();
  program.tKosztorys->koszt_nowy();
  form.sb_LockTabShifting_Enabled = program.odcinki.size() > 1;
  form.pokaz_projekt_w_podgladzie();
  form.Refresh();
}

}  // namespace zen
