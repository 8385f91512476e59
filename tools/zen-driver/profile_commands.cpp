// The whole-profile commands of the driver; each opens IN, changes the
// profiles through the main window's own command and saves the project as OUT:
//   split IN PROFILE NODE OUT   splits the profile at its node (indexes from 0)
//   join IN INTO FROM OUT       appends profile FROM to profile INTO
//   move IN FROM TO OUT         moves profile FROM to position TO
//   reverse IN PROFILE OUT      reverses the profile
//   prepass IN OUT [--decimals=N] [--constant-depth]
//                               runs what a drawing does to the project first,
//                               saves it and prints every placed entry
// They use the user's configuration folder, as the program does; their
// messages go to the error output.
#include "driver.h"

#include "annotations/ttboundarydesc.h"
#include "annotations/ttkolizje.h"
#include "annotations/ttordinates.h"
#include "annotations/ttoslonowe.h"
#include "annotations/ttprzekroje.h"
#include "annotations/ttterraindesc.h"
#include "configuration/recalc_options.h"
#include "configuration/ttopcje.h"
#include "mainwindow/tform1.h"
#include "model/language_format.h"
#include "model/warnings.h"
#include "model/interpolation.h"
#include "model/number_forms.h"
#include "program/draw.h"
#include "model/profile_list.h"
#include "model/profile_reshape.h"

#include <functional>
#include <iostream>

namespace zen::driver {

namespace {

// Why the command cannot run on the opened project, in the interface
// language; empty when it can.
using Odmowa = std::function<std::string(const Program&, const std::vector<std::uint16_t>&)>;

int zmien(const std::vector<std::string>& args, std::size_t liczby, const Odmowa& odmowa,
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
  if (!otworz_w_sesji(s, args[0])) return 1;
  if (const std::string powod = odmowa(program, n); !powod.empty()) {
    std::cerr << "zen-driver: " << powod << '\n';
    return 1;
  }
  const bool zmieniono = zmiana(program, n);
  wypisz_komunikaty(s.fakes->messages);
  if (!zmieniono) {
    std::cerr << "zen-driver: "
              << read_lang_msg(program, "msg_DriverNothingChanged", "Polecenie niczego nie zmieniło: plik nie został zapisany.")
              << '\n';
    return 1;
  }
  return zapisz_projekt(s, args.back());
}

// A profile number the project does not have; empty when it has it.
std::string bez_profilu(const Program& p, std::uint16_t tab) {
  if (tab < p.odcinki.size()) return {};
  return formatuj_jezyk(read_lang_msg(p, "msg_NoSuchProfile", "Projekt nie ma profilu %d: profile mają numery od 0 do %d."),
                        {std::int64_t{tab}, static_cast<std::int64_t>(p.odcinki.size()) - 1});
}

std::string bez_wezlow(const Program& p, std::uint16_t tab) {
  if (!p.odcinki[tab].wezly.empty()) return {};
  return formatuj_jezyk(read_lang_msg(p, "msg_ProfileWithoutNodes", "Profil %d nie ma węzłów."), {std::int64_t{tab}});
}

// The window's own commands: the project is left as the window leaves it.
int polecenie_split(const std::vector<std::string>& args) {
  return zmien(
      args, 2,
      [](const Program& p, const std::vector<std::uint16_t>& n) {
        if (std::string b = bez_profilu(p, n[0]); !b.empty()) return b;
        // A profile is cut only at a node with nodes on both sides.
        if (n[1] > 0 && n[1] + 1u < p.odcinki[n[0]].wezly.size()) return std::string();
        return formatuj_jezyk(read_lang_msg(p, "msg_SplitNodeNotInside",
                                            "Profil %d nie ma węzła %d między pierwszym a ostatnim: tylko w takim "
                                            "węźle można go podzielić."),
                              {std::int64_t{n[0]}, std::int64_t{n[1]}});
      },
      [](Program& p, const std::vector<std::uint16_t>& n) { return p.Form1->podziel_profil(n[0], n[1]); });
}

int polecenie_join(const std::vector<std::string>& args) {
  return zmien(
      args, 2,
      [](const Program& p, const std::vector<std::uint16_t>& n) {
        for (const std::uint16_t tab : n)
          if (std::string b = bez_profilu(p, tab); !b.empty()) return b;
        if (n[0] == n[1])
          return read_lang_msg(p, "msg_JoinProfileToItself", "Profilu nie można połączyć z nim samym.");
        for (const std::uint16_t tab : n)
          if (std::string b = bez_wezlow(p, tab); !b.empty()) return b;
        return std::string();
      },
      [](Program& p, const std::vector<std::uint16_t>& n) { return p.Form1->polacz_profile(n[0], n[1]); });
}

int polecenie_move(const std::vector<std::string>& args) {
  return zmien(
      args, 2,
      [](const Program& p, const std::vector<std::uint16_t>& n) {
        for (const std::uint16_t tab : n)
          if (std::string b = bez_profilu(p, tab); !b.empty()) return b;
        if (n[0] != n[1]) return std::string();
        return formatuj_jezyk(read_lang_msg(p, "msg_ProfileAlreadyThere", "Profil %d już stoi na miejscu %d."),
                              {std::int64_t{n[0]}, std::int64_t{n[1]}});
      },
      [](Program& p, const std::vector<std::uint16_t>& n) { return p.Form1->przenies_profil(n[0], n[1]); });
}

int polecenie_reverse(const std::vector<std::string>& args) {
  return zmien(
      args, 1,
      [](const Program& p, const std::vector<std::uint16_t>& n) {
        if (std::string b = bez_profilu(p, n[0]); !b.empty()) return b;
        return bez_wezlow(p, n[0]);
      },
      [](Program& p, const std::vector<std::uint16_t>& n) { return p.Form1->odwroc_profil(n[0]); });
}

// One line per placed entry: its list, its chainage; crossings add the pipe
// invert there and the clearance, additional ordinates their pair and line,
// cross-sections their name, node, layer count and ground-water depth, casing
// pipes their length and whether they reach past the profile, terrain
// descriptions their length and hatching, plot boundaries their angle and the
// automatic flag.
void wypisz_wpisy(const Program& p) {
  const auto l = [](double v) { return format_fixed(v, 3, '.'); };
  for (std::size_t t = 0; t < p.odcinki.size(); ++t) {
    const odcinek& o = p.odcinki[t];
    for (const kolizja& k : o.kolizje)
      std::cout << "profile " << t << " crossing chain=" << l(k.odl_wezla + k.odleglosc) << " ordinate="
                << l(k.rzedna_dna) << " invert=" << l(k.rzedna_przewodu) << " clearance=" << l(k.h) << '\n';
    for (const rzedne_npm& r : o.rzedne)
      std::cout << "profile " << t << " ordinate chain=" << l(r.odl_wezla + r.odleglosc) << " node=" << r.wezel_id
                << " pair=" << l(r.para.s1) << "/" << l(r.para.s2) << " line=" << int{r.linia} << '\n';
    for (const przekroj& x : o.przekroje)
      std::cout << "profile " << t << " cross-section chain=" << l(x.odl_wezla + x.odleglosc) << " node=" << x.wezel_id
                << " name=\"" << x.nazwa << "\" layers=" << warstwy_przekroju(x).size()
                << " water=" << l(x.rzedna_wykopu) << '\n';
    for (const oslonowa& r : o.oslonowe)
      std::cout << "profile " << t << " casing chain=" << l(r.odl_wezla + r.odleglosc) << " length=" << l(r.dlugosc)
                << " beyond=" << int{r.poza_profilem} << " \"" << r.opis << "\"\n";
    for (const teren_opis& d : o.opisy_terenu)
      std::cout << "profile " << t << " terrain chain=" << l(d.odl_wezla + d.odleglosc) << " length=" << l(d.dlugosc)
                << " hatching=" << d.kreskowanie << " \"" << d.opis << "\"\n";
    for (const granica_opis& g : o.granice)
      std::cout << "profile " << t << " boundary chain=" << l(g.odl_wezla + g.odleglosc) << " angle=" << l(g.kat)
                << " automatic=" << int{g.automatyczna} << " \"" << g.opis_lewy << "/" << g.opis_prawy << "\"\n";
  }
}

int polecenie_prepass(const std::vector<std::string>& args) {
  if (args.size() < 2) return 2;
  Sesja s = sesja_wlasna();
  Program& program = *s.program;
  Ttopcje& opcje = *program.okno_opcji;
  TForm1& form = *program.Form1;
  form.FormShow();
  const bool otwarty = form.otworz(args[0], false);
  wypisz_komunikaty(s.fakes->messages);
  if (!otwarty) return 1;
  // The options given win over what the project brought.
  for (std::size_t i = 2; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--constant-depth") {
      opcje.kontrolki.set_checked("cb_CrossingDepthLikeConst", true);
    } else if (a.starts_with("--decimals=")) {
      try {
        opcje.zmienne.dokladnosc_tabel = calkowita<std::uint8_t>(a.substr(11));
      } catch (const BladTekstu& e) {
        std::cerr << e.what() << '\n';
        return 2;
      }
    } else {
      return 2;
    }
  }
  odswiez_ustawienia_modelu(program, opcje);
  // The crossings editor's node filter as its opening leaves it (the whole
  // current profile), and the terrain lines the crossings measure from.
  program.tkolizje->przygotuj_wezly();
  program.tOrdinates->przygotuj_wezly();
  program.tprzekroje->przygotuj_wezly();
  program.toslonowe->przygotuj_wezly();
  program.tTerrainDesc->przygotuj_wezly();
  program.tBoundaryDesc->przygotuj_wezly();
  przygotuj_linie_terenu(program, program.biezacy_odcinek, linia_terenu);
  przygotuj_linie_terenu(program, program.biezacy_odcinek, linia_terenu_proj);
  przebieg_wstepny_projektu(program);
  const int wynik = zapisz_projekt(s, args[1]);
  wypisz_wpisy(program);
  return wynik;
}

constexpr Command kPolecenia[] = {
    {"split", "split IN PROFILE NODE OUT  splits a profile at a node and saves the project as OUT", polecenie_split},
    {"join", "join IN INTO FROM OUT      appends profile FROM to profile INTO, saves as OUT", polecenie_join},
    {"move", "move IN FROM TO OUT        moves a profile to another position, saves as OUT", polecenie_move},
    {"reverse", "reverse IN PROFILE OUT     reverses a profile and saves the project as OUT", polecenie_reverse},
    {"prepass", "prepass IN OUT [--decimals=N] [--constant-depth]\n"
                "                           runs a drawing's pre-pass, saves as OUT, prints the placed entries",
     polecenie_prepass},
};

}  // namespace

std::span<const Command> profile_commands() { return kPolecenia; }

}  // namespace zen::driver
