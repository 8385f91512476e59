// The settings commands of the driver:
//   columns SETTINGS [LANGUAGE]     reads the options of a settings file in the
//                                   interface language (default "polski") and
//                                   prints the node-grid columns in their order:
//                                   position, key, id, title, unit, width in
//                                   pixels, decimals and place (grid or panel)
//   table-rows SETTINGS [LANGUAGE]  the same, printing the rows of the table
//                                   under the profile with all their fields
#include "driver.h"

#include "configuration/language.h"
#include "configuration/settings_file.h"
#include "configuration/ttopcje.h"
#include "platform/atomic_file.h"

#include <filesystem>
#include <iostream>

namespace zen::driver {

namespace {

// Reads the options ("opcje") of a settings file in an interface language; the
// warnings of the read, and its refusal, go to the error stream in that language.
bool czytaj_ustawienia(zen::Program& program, zen::platform::FakeServices& fakes, const std::string& path,
                       const std::string& jezyk) {
  program.okno_opcji->kontrolki.set_text("cb_Language", jezyk);
  std::string bajty;
  const bool czytany = zen::platform::read_file(path, bajty);
  if (!czytany || !zen::czyta_sie_jak_plik_ustawien(bajty)) {
    // The refusal in the language asked for: the options read from a file
    // take only its name, a refusal the whole language.
    program.okno_opcji->control_changed("cb_Language");
    fakes.messages.asked.clear();
    if (!czytaj_plik(program, path, bajty)) return false;
    if (const auto odmowa = zen::odmowa_pliku_ustawien(program, path, bajty))
      std::cerr << "zen-driver: " << *odmowa << "\n";
    return false;
  }
  zen::czytaj_opcje(program, path, "opcje");
  for (const auto& m : fakes.messages.asked) std::cerr << "zen-driver: " << m.text << "\n";
  return true;
}

std::string w_cudzyslowie(const std::string& s) { return "\"" + s + "\""; }

void wypisz_kolumny(const zen::ZmienneOpcji& z) {
  for (std::size_t poz = 0; poz < zen::kLiczbaKolumn; ++poz) {
    const int wpis = z.kolejnosc_kolumn[poz];
    const int rodzaj = wpis % 100;
    std::cout << "position=" << poz;
    if (rodzaj >= zen::kLiczbaKolumn) {
      std::cout << " none\n";
      continue;
    }
    const auto k = static_cast<std::size_t>(rodzaj);
    // A width of 0 stands for the built-in one.
    const int szerokosc = z.szerokosci_kolumn[k] != 0 ? z.szerokosci_kolumn[k] : zen::domyslne_szerokosci_kolumn()[k];
    std::cout << " key=" << zen::klucze_kolumn[k] << " id=" << zen::identyfikatory_kolumn()[k]
              << " title=" << w_cudzyslowie(z.nazwy_kolumn[k]) << " unit=" << w_cudzyslowie(z.jednostki_kolumn[k])
              << " width=" << szerokosc << " decimals=" << int{z.miejsca_dziesietne_kolumn[k]}
              << " place=" << (wpis >= 100 ? "panel" : "grid") << "\n";
  }
}

void wypisz_wiersze(const zen::ZmienneOpcji& z) {
  for (std::size_t i = 0; i < z.wiersze_tabeli.size(); ++i) {
    const zen::dane_pod_profil& w = z.wiersze_tabeli[i];
    std::cout << "row=" << i << " id=" << w.id << " shown=" << w.pokaz << " title=" << w_cudzyslowie(w.tytul)
              << " name=" << w_cudzyslowie(w.nazwa) << " unit=" << w_cudzyslowie(w.jednostka)
              << " precision=" << int{w.dokladnosc} << " node=" << w.w_wezle << " height=" << int{w.wysokosc}
              << " join=" << w.laczenie << " file_flag=" << w.flaga_z_pliku
              << " formula=" << w_cudzyslowie(w.formula) << "\n";
  }
}

// Reads the settings file of the arguments (SETTINGS [LANGUAGE]) and prints
// what `wypisz` prints of the options' variables.
int ustawienia(const std::vector<std::string>& args, void (*wypisz)(const zen::ZmienneOpcji&)) {
  if (args.size() != 1 && args.size() != 2) return 2;
  // The language is the one asked for, Polish by default.
  Sesja s = sesja_wlasna(false);
  if (!czytaj_ustawienia(*s.program, *s.fakes, args[0], args.size() == 2 ? args[1] : "polski")) return 1;
  wypisz(s.program->okno_opcji->zmienne);
  return 0;
}

int polecenie_columns(const std::vector<std::string>& args) { return ustawienia(args, wypisz_kolumny); }
int polecenie_table_rows(const std::vector<std::string>& args) { return ustawienia(args, wypisz_wiersze); }

// The language file of the built-in Polish texts of every window.
int polecenie_lang_file(const std::vector<std::string>& args) {
  if (!args.empty()) return 2;
  Sesja s = sesja_wlasna(false);
  const zen::ZmienneOpcji& z = s.program->okno_opcji->zmienne;
  std::vector<zen::KolumnaJezyka> kolumny;
  for (std::size_t j = 0; j < zen::kLiczbaKolumn; ++j)
    kolumny.push_back({zen::identyfikatory_kolumn()[j], z.nazwy_kolumn[j], z.jednostki_kolumn[j]});
  std::cout << zen::plik_jezyka_z_okien(s.program->okna(), kolumny);
  return 0;
}

// Records in the user's store that the user agrees to SETTINGS as a project's
// settings file, as choosing it in the options dialog does: a project naming
// it then opens bound to it.
int polecenie_settings_allow(const std::vector<std::string>& args) {
  if (args.size() != 1) return 2;
  Sesja s = sesja_uzytkownika();
  // Only a regular file holds settings: a FIFO, a device or a folder is refused with what it is.
  if (!platform::check_regular_file(args[0])) return odmowa_odczytu(s.program.get(), args[0]);
  zen::zapamietaj_zgode_na_plik_ustawien(*s.program, args[0], true);
  return 0;
}

// Reads the cost parameters of the settings file IN ([calc]: the labour rate and
// whether it stands for every labour item, the correction factors, the rates,
// the calculation mode, VAT) and writes them into the new settings file OUT
// with the settings writer, as the options dialog saves them.
int polecenie_settings_cost_copy(const std::vector<std::string>& args) {
  if (args.size() != 2) return 2;
  Sesja s = sesja_wlasna();
  // A source that cannot be read gives no copy: the copy would hold the defaults.
  std::string bajty;
  if (!czytaj_plik(*s.program, args[0], bajty)) return 1;
  zen::czytaj_opcje_z_tekstu(*s.program, bajty, "koszt", args[0]);
  wypisz_komunikaty(s.fakes->messages);
  std::error_code ec;
  std::filesystem::remove(args[1], ec);
  if (!zen::zapisz_opcje(*s.program, args[1], "koszt")) {
    return odmowa_zapisu(s.program.get(), args[1]);
  }
  return 0;
}

constexpr Command kPolecenia[] = {
    {"settings-cost-copy", "settings-cost-copy IN OUT       reads the cost parameters of a settings file and writes them",
     polecenie_settings_cost_copy},
    {"settings-allow", "settings-allow SETTINGS         lets projects that name the settings file SETTINGS use it",
     polecenie_settings_allow},
    {"lang-file", "lang-file                       prints the language file of the built-in Polish texts",
     polecenie_lang_file},
    {"columns", "columns SETTINGS [LANGUAGE]     prints the node-grid columns a settings file gives",
     polecenie_columns},
    {"table-rows", "table-rows SETTINGS [LANGUAGE]  prints the rows of the table under the profile it gives",
     polecenie_table_rows},
};

}  // namespace

std::span<const Command> settings_commands() { return kPolecenia; }

}  // namespace zen::driver
