// Headless driver over the core, for end-to-end tests and fuzz seeds:
//   zen-driver COMMAND ARGUMENTS...
// The commands stand in the table below, one family of commands a file
// (project_commands.cpp, settings_commands.cpp, documents_commands.cpp,
// drawing_commands.cpp, objects_commands.cpp, profile_commands.cpp,
// cost_commands.cpp, quantities_commands.cpp, exchange_commands.cpp);
// `zen-driver` alone lists them.
// Reals in the files the driver writes and reads take the decimal separator of
// the locale it runs in (LC_ALL, LC_NUMERIC, LANG), as the program does.
#include "driver.h"

#include "configuration/ttopcje.h"
#include "mainwindow/tform1.h"
#include "model/column_map.h"
#include "model/flows.h"
#include "model/ini_text.h"
#include "model/language_format.h"
#include "model/number_forms.h"
#include "model/recalc.h"
#include "model/string_list.h"
#include "model/warnings.h"
#include "model/write_failure_text.h"
#include "platform/atomic_file.h"
#include "platform/folders.h"
#include "program/start.h"
#include "platform/memory.h"
#include "platform/user_store.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>

namespace zen::driver {

#ifndef ZEN_DRIVER_PRINT
std::span<const Command> print_commands() { return {}; }
#endif

namespace {

// The command table: every family's rows, in this order.
std::vector<Command> tabela_polecen() {
  std::vector<Command> wszystkie;
  for (std::span<const Command> rodzina :
       {project_commands(), settings_commands(), documents_commands(), drawing_commands(), objects_commands(),
        profile_commands(), cost_commands(), quantities_commands(), exchange_commands(), print_commands()})
    wszystkie.insert(wszystkie.end(), rodzina.begin(), rodzina.end());
  return wszystkie;
}

Sesja sesja(std::unique_ptr<platform::FakeServices> fakes, std::unique_ptr<platform::UserStore> store,
            bool srodowisko_procesu) {
  Sesja s;
  s.fakes = std::move(fakes);
  s.fakes->messages.default_answer = platform::Answer::No;
  platform::Services services = s.fakes->services();
  if (srodowisko_procesu) services.environment = platform::process_environment();
  if (store) services.user_store = store.get();
  s.store = std::move(store);
  s.program = std::make_unique<Program>(services);
  s.scope = std::make_unique<ProgramScope>(*s.program);
  s.program->create_windows();
  s.program->okno_opcji->ustaw_separator(separator_z_lokalizacji());
  // A command's language, and the one its start finds, last for the command:
  // no command records a language in the user's settings.
  s.program->okno_opcji->zapamietuj_jezyk = false;
  return s;
}

}  // namespace

void wypisz_uzycie(std::ostream& out) {
  out << "usage:";
  for (const Command& c : tabela_polecen()) out << "\n  zen-driver " << c.usage;
  out << "\n  zen-driver --help              prints this text (also -h)\n";
}

int usage() {
  wypisz_uzycie(std::cerr);
  return 2;
}

char separator_z_lokalizacji() {
  for (const char* zmienna : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    const char* wartosc = std::getenv(zmienna);
    if (wartosc == nullptr || *wartosc == '\0') continue;
    const std::string_view nazwa(wartosc);
    const bool polska = nazwa.starts_with("pl") &&
                        (nazwa.size() == 2 || nazwa[2] == '_' || nazwa[2] == '.' || nazwa[2] == '@');
    return polska ? ',' : '.';
  }
  return '.';
}

namespace {

// The driver's own home: a private folder of this process (mode 0700, a name
// no other user can take first), removed with everything in it at exit.
class DomProcesu {
public:
  DomProcesu() {
    std::string wzor = (std::filesystem::temp_directory_path() / "zen-driver-XXXXXX").string();
    if (::mkdtemp(wzor.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
    sciezka_ = wzor;
  }
  ~DomProcesu() {
    std::error_code error;
    std::filesystem::remove_all(sciezka_, error);
  }
  DomProcesu(const DomProcesu&) = delete;
  DomProcesu& operator=(const DomProcesu&) = delete;
  const std::string& sciezka() const { return sciezka_; }

private:
  std::string sciezka_;
};

// The user's store as the driver uses it: the driver answers every question
// No on the user's behalf, so a refusal of a settings file a project names is
// not remembered as the user's own answer; an agreement (settings-allow) is.
class MagazynSterownika final : public platform::UserStore {
public:
  explicit MagazynSterownika(std::string path) : store_(std::move(path)) {}
  std::optional<std::string> read(const std::string& name) const override { return store_.read(name); }
  bool write(const std::string& name, const std::string& value) override {
    if (name.starts_with("settings_file_") && value != "1") return true;
    return store_.write(name, value);
  }

private:
  platform::IniUserStore store_;
};

}  // namespace

namespace {

// The interface language the user chose in the program's settings (in the
// configuration folder the program finds, which the user's store may name),
// read without changing anything; -1 when none is chosen or none can be read.
int jezyk_uzytkownika() {
  const platform::Environment env = platform::process_environment();
  std::string folder;
  if (const std::string sklep = platform::user_store_path(env); !sklep.empty())
    if (const auto f = platform::IniUserStore(sklep).read("userconfig_dir_v2"); f && platform::folder_exists(*f))
      folder = platform::with_trailing_slash(*f);
  if (folder.empty()) folder = platform::default_configuration_folder(env);
  if (folder.empty()) return -1;
  return load_ini(folder + "zentaril.ini").read_int("inne", "lang", -1);
}

}  // namespace

Sesja sesja_wlasna(bool jezyk) {
  static const DomProcesu dom;
  Sesja s = sesja(std::make_unique<platform::FakeServices>(dom.sciezka(), platform::program_data_folder()), nullptr,
                  false);
  // The home is the driver's own, the language the user's: its settings
  // name it, as the user's own would at the program's start.
  if (const int lang = jezyk ? jezyk_uzytkownika() : -1; lang >= 0) {
    const std::string ini = s.program->katalog_konfiguracji + "zentaril.ini";
    IniDocument ustawienia = load_ini(ini);
    ustawienia.set("inne", "lang", format_int(lang));
    write_ini_file(ini, std::move(ustawienia));
    s.program->okno_opcji->cb_LanguageChange(true);
  }
  return s;
}

Sesja sesja_uzytkownika() {
  auto store = std::make_unique<MagazynSterownika>(platform::user_store_path(platform::process_environment()));
  Sesja s =
      sesja(std::make_unique<platform::FakeServices>("", platform::program_data_folder()), std::move(store), true);
  if (const auto odmowa = odmowa_katalogu_domowego(*s.program)) {
    s.fakes->messages.asked.clear();
    throw OdmowaDomu(*odmowa);
  }
  return s;
}

void przelicz_jak_rysunek(Program& program) { przelicz_projekt(program); }

int zapisz_projekt(Sesja& s, const std::string& plik) {
  Program& program = *s.program;
  program.plik_projektu = plik;
  const bool zapisany = program.Form1->a_ProjectSaveExecute();
  const auto& pytania = s.fakes->messages.asked;
  const bool zapytany = std::any_of(pytania.begin(), pytania.end(), [](const platform::AskedMessage& m) {
    return m.buttons == platform::Buttons::YesNo || m.buttons == platform::Buttons::YesNoCancel;
  });
  wypisz_komunikaty(s.fakes->messages);
  if (zapisany) return 0;
  // The driver answers every question "Nie": a save refused on that answer,
  // or one that failed, has written nothing.
  const std::string tekst =
      zapytany ? read_lang_msg(program.komunikaty_jezyka, "msg_DriverNotSavedAnswerNo",
                               "Odpowiedź na pytanie: Nie. Nie zapisano pliku %s.")
               : read_lang_msg(program.komunikaty_jezyka, "msg_DriverNotSaved", "Nie zapisano pliku %s.");
  std::cerr << "zen-driver: " << formatuj_jezyk(tekst, {plik}) << "\n";
  return 1;
}

void wypisz_komunikaty(platform::FakeMessages& messages) {
  for (const auto& m : messages.asked) std::cerr << "zen-driver: " << m.text << "\n";
  messages.asked.clear();
}

bool czytaj_plik(const Program& program, const std::string& plik, std::string& bajty) {
  if (platform::read_file(plik, bajty)) return true;
  odmowa_odczytu(&program, plik);
  return false;
}

int odmowa_odczytu(const Program* program, const std::string& plik) {
  static const StringList wbudowane;
  std::cerr << "zen-driver: "
            << komunikat_nieodczytanego_pliku(program ? program->komunikaty_jezyka : wbudowane, plik) << "\n";
  return 1;
}

int odmowa_zapisu(const Program* program, const std::string& plik) {
  static const StringList wbudowane;
  const StringList& komunikaty = program ? program->komunikaty_jezyka : wbudowane;
  std::cerr << "zen-driver: "
            << formatuj_jezyk(read_lang_msg(komunikaty, "msg_FileSaveError", "Nie można zapisać pliku %s"), {plik})
            << opis_bledu_zapisu(komunikaty) << "\n";
  return 1;
}

int odmowa_rodzaju(const Program& program, const std::string& plik, std::string_view klucz_rodzaju,
                   std::string_view rodzaj, ZawartoscPliku z) {
  std::cerr << "zen-driver: " << komunikat_odrzuconego_pliku(program, plik, klucz_rodzaju, rodzaj, z) << "\n";
  return 1;
}

double liczba(const std::string& s) {
  double v = 0;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || r.ec != std::errc{} || r.ptr != s.data() + s.size() || !std::isfinite(v))
    throw BladTekstu("not a number: \"" + s + "\"");
  return v;
}

}  // namespace zen::driver

int main(int argc, char** argv) {
  zen::platform::keep_freed_memory();
  if (argc < 2) return zen::driver::usage();
  const std::string_view nazwa = argv[1];
  // Asked for, the usage is the answer: on the standard output, and no failure.
  if (nazwa == "--help" || nazwa == "-h") {
    zen::driver::wypisz_uzycie(std::cout);
    return 0;
  }
  for (const zen::driver::Command& c : zen::driver::tabela_polecen()) {
    if (c.name != nazwa) continue;
    try {
      const int wynik = c.run(std::vector<std::string>(argv + 2, argv + argc));
      return wynik == 2 ? zen::driver::usage() : wynik;
    } catch (const zen::driver::OdmowaDomu& e) {
      std::cerr << "zen-driver: " << e.what() << "\n";
      return 1;
    }
  }
  std::cerr << "zen-driver: unknown command " << nazwa << "\n";
  return zen::driver::usage();
}
