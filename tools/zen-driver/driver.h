#pragma once
// The headless driver's command table and what its command families share.
// Each family of commands (project, settings, ...) has a file of its own that
// gives its rows of the table; main.cpp puts the table together and runs the
// command named on the command line.
#include "model/text_file_check.h"
#include "platform/fakes.h"
#include "platform/services.h"
#include "program/program.h"

#include <charconv>
#include <iosfwd>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zen::driver {

// One command: its name, its usage line (what follows "zen-driver") with its
// description, and what runs it with the arguments after its name. It returns
// the exit status; 2 asks for the usage text.
struct Command {
  std::string_view name;
  std::string_view usage;
  int (*run)(const std::vector<std::string>& args);
};

// The rows of each family.
std::span<const Command> project_commands();
std::span<const Command> settings_commands();
std::span<const Command> documents_commands();
std::span<const Command> drawing_commands();
// Printing through Qt: only in a build with the user interface.
std::span<const Command> print_commands();
std::span<const Command> objects_commands();
std::span<const Command> profile_commands();
std::span<const Command> cost_commands();
std::span<const Command> quantities_commands();
std::span<const Command> exchange_commands();

// The usage text: every command's usage line, then the help options.
void wypisz_uzycie(std::ostream& out);
// The exit status of a wrong call: the usage text on the error output.
int usage();

// The decimal separator of the locale the driver runs in, as the program takes
// it from the system: LC_ALL, else LC_NUMERIC, else LANG; "," for a Polish
// locale ("pl", "pl_*", "pl.*", "pl@*"), "." for any other, "." when none is set.
char separator_z_lokalizacji();

// A program context over fake services with every window created, its reals
// following the locale's separator.
struct Sesja {
  std::unique_ptr<platform::FakeServices> fakes;
  std::unique_ptr<platform::UserStore> store;
  std::unique_ptr<Program> program;
  std::unique_ptr<ProgramScope> scope;
};
// A session in a home of the driver's own, which never touches the user's
// folders; it speaks the language the user chose in the program's settings,
// or, with `jezyk` false, the built-in one.
Sesja sesja_wlasna(bool jezyk = true);
// A session over the user's configuration folder, as the program finds it.
// A home folder that does not exist is refused: the reason goes to the error
// output and OdmowaDomu is raised, which ends the command with 1.
Sesja sesja_uzytkownika();
struct OdmowaDomu : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Sums the flows and recalculates every profile of more than one node with all
// columns, as a drawing does before it draws.
void przelicz_jak_rysunek(Program& program);

// Opens the project `plik` in the session as the main window does, the
// messages it gave on the error output; false when it could not be opened.
// A `jezyk` is chosen in the options first, as for otworz_i_rysuj.
bool otworz_w_sesji(Sesja& s, const std::string& plik, const std::string& jezyk = {});

// Opens the project `plik` in the session and makes its drawing as the "out"
// target does; false, with the reason on the error output, when either fails.
// A `jezyk` ("english", "polski") is chosen in the options after the start, as
// a user chooses it; empty keeps the language the start chose.
bool otworz_i_rysuj(Sesja& s, const std::string& plik, const std::string& jezyk = {});

// Saves the session's project as `plik` with the main window's "Zapisz": 0
// when it was saved; 1 when it was not (a question answered "Nie", a write
// that failed), after the messages and a line that says nothing was saved.
int zapisz_projekt(Sesja& s, const std::string& plik);

// Prints the messages the core showed, to the error output, and forgets them.
void wypisz_komunikaty(platform::FakeMessages& messages);

// Reads the file `plik` a command was given as the program reads a file the
// user names: false, with the program's refusal and its reason on the error
// output in the interface language of `program`, when it cannot.
bool czytaj_plik(const Program& program, const std::string& plik, std::string& bajty);
// The program's refusal of `plik` that the last read could not read, on the
// error output; the exit status 1. Without a program, in the built-in texts.
int odmowa_odczytu(const Program* program, const std::string& plik);
// The program's refusal to write `plik`, with the reason of the last failed
// write, on the error output in the interface language of `program`; 1.
int odmowa_zapisu(const Program* program, const std::string& plik);
// The program's refusal of `plik` as a file of another kind than the command
// reads (language key and Polish default of the kind, the reason `z`); 1.
int odmowa_rodzaju(const Program& program, const std::string& plik, std::string_view klucz_rodzaju,
                   std::string_view rodzaj, ZawartoscPliku z);

// A statement of a text input that cannot be read.
struct BladTekstu : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A real written with "."; a whole number.
double liczba(const std::string& s);
template <typename Int>
Int calkowita(const std::string& s) {
  Int v{};
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || r.ec != std::errc{} || r.ptr != s.data() + s.size())
    throw BladTekstu("not a whole number: \"" + s + "\"");
  return v;
}

}  // namespace zen::driver
