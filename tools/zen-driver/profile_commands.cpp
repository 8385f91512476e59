// The whole-profile commands of the driver; each opens IN, changes the
// profiles as the main window's command does and saves the project as OUT:
//   split IN PROFILE NODE OUT   splits the profile at its node (indexes from 0)
//   join IN INTO FROM OUT       appends profile FROM to profile INTO
//   move IN FROM TO OUT         moves profile FROM to position TO
//   reverse IN PROFILE OUT      reverses the profile
// They use the user's configuration folder, as the program does; their
// messages go to the error output.
#include "driver.h"

#include "mainwindow/tform1.h"
#include "model/profile_list.h"
#include "model/profile_reshape.h"

#include <functional>
#include <iostream>

namespace zen::driver {

namespace {

int zmien(const std::vector<std::string>& args, std::size_t liczby,
          const std::function<bool(Program&, const std::vector<std::uint16_t>&)>& zmiana) {
  if (args.size() != liczby + 2) return 2;
  std::vector<std::uint16_t> n;
  try {
    for (std::size_t i = 1; i <= liczby; ++i) n.push_back(calkowita<std::uint16_t>(args[i]));
  } catch (const BladTekstu& e) {
    std::cerr << e.what() << '\n';
    return 2;
  }
  Sesja s = sesja_uzytkownika();
  Program& program = *s.program;
  TForm1& form = *program.Form1;
  form.FormShow();
  wypisz_komunikaty(s.fakes->messages);
  const bool otwarty = form.otworz(args[0], false);
  wypisz_komunikaty(s.fakes->messages);
  if (!otwarty) return 1;
  const bool zmieniono = zmiana(program, n);
  wypisz_komunikaty(s.fakes->messages);
  if (!zmieniono) {
    std::cerr << "nothing changed\n";
    return 1;
  }
  program.plik_projektu = args.back();
  const bool zapisany = form.a_ProjectSaveExecute();
  wypisz_komunikaty(s.fakes->messages);
  return zapisany ? 0 : 1;
}

int polecenie_split(const std::vector<std::string>& args) {
  return zmien(args, 2, [](Program& p, const std::vector<std::uint16_t>& n) {
    return profil_podziel(p, n[0], n[1], true, true).zmieniono;
  });
}

int polecenie_join(const std::vector<std::string>& args) {
  return zmien(args, 2, [](Program& p, const std::vector<std::uint16_t>& n) {
    return profil_polacz(p, n[0], n[1], true, true).zmieniono;
  });
}

int polecenie_move(const std::vector<std::string>& args) {
  return zmien(args, 2, [](Program& p, const std::vector<std::uint16_t>& n) { return profil_przenies(p, n[0], n[1]); });
}

int polecenie_reverse(const std::vector<std::string>& args) {
  return zmien(args, 1, [](Program& p, const std::vector<std::uint16_t>& n) {
    return odwroc_kolejnosc(p, n[0]).zmieniono;
  });
}

constexpr Command kPolecenia[] = {
    {"split", "split IN PROFILE NODE OUT  splits a profile at a node and saves the project as OUT", polecenie_split},
    {"join", "join IN INTO FROM OUT      appends profile FROM to profile INTO, saves as OUT", polecenie_join},
    {"move", "move IN FROM TO OUT        moves a profile to another position, saves as OUT", polecenie_move},
    {"reverse", "reverse IN PROFILE OUT     reverses a profile and saves the project as OUT", polecenie_reverse},
};

}  // namespace

std::span<const Command> profile_commands() { return kPolecenia; }

}  // namespace zen::driver
