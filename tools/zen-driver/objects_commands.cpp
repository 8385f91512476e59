// The object commands of the driver:
//   zen-driver object IN OUT
//       reads the object file IN as the object library loads it (by its
//       "type") into the working object and saves that as OUT; the warnings
//       of the reading go to the error output.
//   zen-driver manholes IN OUT
//       opens the project IN, makes its drawing (whose first pass recomputes
//       every manhole from its nodes) and writes each manhole's computed part
//       to OUT, one line a manhole; U+001E is shown as "~".
//   zen-driver insert IN NODE OBJ [NODE OBJ]... OUT
//       opens the project IN, puts the object of file OBJ on the node NODE as
//       the insert menu does when the library confirms OBJ (a tank with the
//       chain its files name, a new manhole, a fitting or another object),
//       pair by pair, and saves the project as OUT. NODE is a node's name in
//       the first profile, or its number counting from 1 when no node carries
//       that name; "PROFILE:NODE" names a node of another profile, PROFILE
//       counting from 1.
//   zen-driver library
//       starts over the user's configuration folder (made from the shipped
//       data on a first start, as the program does), opens the object library
//       and prints its configuration folder, then one line per object under
//       each kind the library lists: kind, name and file, tab-separated.
#include "driver.h"

#include "mainwindow/object_insert.h"
#include "mainwindow/tform1.h"
#include "model/language_format.h"
#include "model/lowercase.h"
#include "model/object_kinds.h"
#include "model/utils.h"
#include "model/warnings.h"
#include "objects/object_file.h"
#include "objects/ttobjects.h"
#include "platform/atomic_file.h"
#include "program/program.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <optional>
#include <unistd.h>
#include <sstream>

namespace zen::driver {

namespace {

// The object window's refusal of a file that is no object file.
int odmowa_pliku_obiektu(const Program& program, const std::string& plik) {
  std::cerr << "zen-driver: "
            << formatuj_jezyk(read_lang_msg(program, "msg_NotAnObjectFile", "To nie jest plik obiektu: %s"), {plik})
            << "\n";
  return 1;
}

int polecenie_object(const std::vector<std::string>& args) {
  if (args.size() != 2) return 2;
  Sesja s = sesja_wlasna();
  auto plik = wczytaj_plik_obiektu(args[0]);
  if (!plik) return odmowa_odczytu(s.program.get(), args[0]);
  if (!jest_plikiem_obiektu(*plik)) return odmowa_pliku_obiektu(*s.program, args[0]);
  obiekt_roboczy_t r;
  TekstyParametrow teksty;
  const std::string rodzaj = male_litery(plik->ini.read("object", "type"));
  if (jest_obiekt2(rodzaj, "osadnikopodobne")) czytaj_dane_osadnik(*plik, r.osadnik, r, std::nullopt);
  else if (rodzaj == "sump") czytaj_dane_studzienka(*plik, r.studzienka, r, std::nullopt);
  else if (rodzaj == "pipe") czytaj_dane_typosz(*plik, r.typosz, r, std::nullopt, separator_z_lokalizacji());
  else teksty = czytaj_dane_vars(*plik, r, std::nullopt, separator_z_lokalizacji());
  for (const std::string& w : plik->ostrzezenia) std::cerr << "zen-driver: " << w << "\n";
  const WynikZapisuObiektu w = zapisz_obiekt(args[1], r, rodzaj, teksty);
  if (!w.zapisany) {
    std::cerr << "zen-driver: " << w.blad << "\n";
    return 1;
  }
  return 0;
}

int polecenie_manholes(const std::vector<std::string>& args) {
  if (args.size() != 2) return 2;
  Sesja s = sesja_wlasna();
  Program& program = *s.program;
  if (!otworz_i_rysuj(s, args[0])) return 1;
  const auto pokaz = [](const std::string& t) { return zamien_tekst("\x1E", "~", t); };
  std::ostringstream out;
  const auto& st = program.biezacy_projekt.studzienki_projektu;
  for (std::size_t i = 0; i < st.size(); ++i) {
    const mat_studzienka& m = st[i];
    out << "manhole " << i << " node=" << m.adds.wezly << " bottom=" << m.bottom_ordinate
        << " height=" << m.computed_height << " drop=" << m.signed_drop_diameter
        << " fittings=" << int{m.fittings_count} << " nodes=" << pokaz(m.inlet_nodes)
        << " angles=" << pokaz(m.inlet_angles) << " inverts=" << pokaz(m.inlet_inverts)
        << " diameters=" << pokaz(m.inlet_diameters) << "\n";
  }
  if (!platform::write_file_atomic(args[1], out.str())) {
    return odmowa_zapisu(s.program.get(), args[1]);
  }
  return 0;
}

// The library's user: chooses the entry of file `plik` under its kind and confirms.
int wybierz_w_bibliotece(TtObjects& b, const std::string& plik) {
  const auto& bib = program().biblioteka_obiektow;
  const auto wpis = std::find_if(bib.begin(), bib.end(), [&](const WpisBiblioteki& w) { return w.sciezka == plik; });
  if (wpis == bib.end()) return platform::mrCancel;
  std::string typ = male_litery(wpis->lob.ms.adds.typ);
  if (jest_obiekt2(typ, "inne")) typ = "inne";
  else if (jest_obiekt2(typ, "armatura")) typ = "armatura";
  const auto rodzaj = std::find(b.lb_Kinds_Items.begin(), b.lb_Kinds_Items.end(), typ);
  if (rodzaj == b.lb_Kinds_Items.end()) return platform::mrCancel;
  b.lb_Kinds_ItemIndex = static_cast<int>(rodzaj - b.lb_Kinds_Items.begin());
  b.lb_KindsClick();
  for (int i = 0; i < static_cast<int>(b.lb_Objects_Items.size()); ++i) {
    if (b.indeks_linii(i) != static_cast<int>(wpis - bib.begin())) continue;
    b.lb_Objects_ItemIndex = i;
    b.lb_ObjectsClick();
    b.b_OKClick();
    return platform::mrOk;
  }
  return platform::mrCancel;
}

// The node that NODE names: a node name or number of the first profile, else
// "PROFILE:NODE" with the profile's number counting from 1.
std::optional<std::pair<std::uint16_t, std::size_t>> znajdz_wezel(const Program& program, const std::string& nazwa) {
  const auto w_profilu = [&](std::size_t t, const std::string& n) -> std::optional<std::pair<std::uint16_t, std::size_t>> {
    if (t >= program.odcinki.size()) return std::nullopt;
    const auto& wezly = program.odcinki[t].wezly;
    for (std::size_t i = 0; i < wezly.size(); ++i)
      if (wezly[i].wez == n) return std::pair{static_cast<std::uint16_t>(t), i};
    const bool liczba = !n.empty() && std::all_of(n.begin(), n.end(), [](char c) { return c >= '0' && c <= '9'; });
    const long nr = liczba && n.size() < 6 ? std::atol(n.c_str()) : 0;
    if (nr < 1 || static_cast<std::size_t>(nr) > wezly.size()) return std::nullopt;
    return std::pair{static_cast<std::uint16_t>(t), static_cast<std::size_t>(nr - 1)};
  };
  if (auto w = w_profilu(0, nazwa)) return w;
  const std::size_t dwukropek = nazwa.find(':');
  if (dwukropek == std::string::npos || dwukropek == 0) return std::nullopt;
  const std::string profil = nazwa.substr(0, dwukropek);
  if (!std::all_of(profil.begin(), profil.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
  const long nr = std::atol(profil.c_str());
  if (nr < 1) return std::nullopt;
  return w_profilu(static_cast<std::size_t>(nr - 1), nazwa.substr(dwukropek + 1));
}

int polecenie_insert(const std::vector<std::string>& args) {
  if (args.size() < 4 || args.size() % 2 != 0) return 2;
  namespace fs = std::filesystem;
  Sesja s = sesja_wlasna();
  Program& program = *s.program;
  TForm1& form = *program.Form1;
  if (!otworz_w_sesji(s, args[0])) return 1;
  // Each object is a new one: a manhole put in a project of several profiles
  // is a new manhole, not a link to one already there.
  s.fakes->messages.default_answer = platform::Answer::Yes;
  for (std::size_t a = 1; a + 1 < args.size(); a += 2) {
    const auto miejsce = znajdz_wezel(program, args[a]);
    if (!miejsce) {
      std::cerr << "zen-driver: "
                << formatuj_jezyk(read_lang_msg(program, "msg_DriverNoSuchNode", "Projekt nie ma węzła %s."), {args[a]})
                << "\nzen-driver: "
                << formatuj_jezyk(read_lang_msg(program, "msg_DriverNotSaved", "Nie zapisano pliku %s."), {args.back()})
                << "\n";
      return 1;
    }
    const auto [tab, nr] = *miejsce;
    auto plik = wczytaj_plik_obiektu(args[a + 1]);
    if (!plik) return odmowa_odczytu(&program, args[a + 1]);
    if (!jest_plikiem_obiektu(*plik)) return odmowa_pliku_obiektu(program, args[a + 1]);

    // The library lists the files of the configuration folder: OBJ and the
    // files beside it (the tanks its chain names) are put there first. A bare
    // name stands in the current folder, as the shell means it.
    const fs::path folder =
        fs::path(program.katalog_konfiguracji) / "objects" / ("insert-" + std::to_string(getpid()));
    std::error_code ec;
    fs::create_directories(folder, ec);
    const fs::path obiekt(args[a + 1]);
    const fs::path obok = obiekt.has_parent_path() ? obiekt.parent_path() : fs::path(".");
    for (const fs::directory_entry& e : fs::directory_iterator(obok, ec))
      if (e.is_regular_file() && male_ascii(e.path().extension().string()) == ".zeo")
        fs::copy_file(e.path(), folder / e.path().filename(), fs::copy_options::overwrite_existing, ec);
    const std::string kopia = (folder / obiekt.filename()).string();
    // Whether the library was opened, and whether it took OBJ.
    bool otwarta = false;
    bool przyjety = false;
    s.fakes->window_host.during_modal = [&](platform::Form& okno) {
      if (&okno != program.tObjects.get()) return static_cast<int>(platform::mrCancel);
      otwarta = true;
      const int wynik = wybierz_w_bibliotece(*program.tObjects, kopia);
      przyjety = przyjety || wynik == platform::mrOk;
      return wynik;
    };

    // The profile's tab is chosen as the user chooses it, then the node's row.
    if (tab != program.biezacy_odcinek) form.tab_profile_newChange(tab);
    program.biezacy_odcinek = tab;
    form.sg1.Row = static_cast<int>(nr) + 2;
    zen::wezel& wezel = program.odcinki[tab].wezly[nr];
    std::string typ = male_litery(plik->ini.read("object", "type"));
    if (jest_obiekt2(typ, "inne")) typ = "inne";
    else if (jest_obiekt2(typ, "armatura")) typ = "armatura";
    program.tObjects->Hint = wezel.obiekt;
    wezel.obiekt = typ;
    program.wstawianie_obiektow->obiekty(typ);
    fs::remove_all(folder, ec);
    s.fakes->window_host.during_modal = nullptr;
    wypisz_komunikaty(s.fakes->messages);
    // The object the library did not take is not on the node: nothing is saved.
    if (!przyjety) {
      std::cerr << "zen-driver: "
                << formatuj_jezyk(
                       otwarta ? read_lang_msg(program, "msg_DriverObjectNotTaken",
                                               "Biblioteka obiektów nie przyjęła obiektu z pliku %s (rodzaj \"%s\"): "
                                               "nie wstawiono go w węźle %s.")
                               : read_lang_msg(program, "msg_DriverObjectNotInsertable",
                                               "Obiektu z pliku %s (rodzaj \"%s\") nie można wstawić w węźle %s "
                                               "z biblioteki obiektów."),
                       {args[a + 1], typ, args[a]})
                << (otwarta && plik->ini.read_flag("object", "hide", false)
                        ? " " + read_lang_msg(program, "msg_DriverObjectHidden",
                                              "Obiekt jest ukryty w bibliotece (\"hide=1\").")
                        : std::string())
                << "\nzen-driver: "
                << formatuj_jezyk(read_lang_msg(program, "msg_DriverNotSaved", "Nie zapisano pliku %s."), {args.back()})
                << "\n";
      return 1;
    }
  }
  program.plik_projektu = args.back();
  return zapisz_projekt(s, args.back());
}

int polecenie_library(const std::vector<std::string>& args) {
  if (!args.empty()) return 2;
  Sesja s = sesja_uzytkownika();
  Program& program = *s.program;
  TtObjects& b = *program.tObjects;
  b.l_Found_Hint.clear();
  b.FormShow();
  wypisz_komunikaty(s.fakes->messages);
  std::cout << "configuration\t" << program.katalog_konfiguracji << "\n";
  const std::vector<std::string> rodzaje = b.lb_Kinds_Items;
  for (std::size_t k = 0; k < rodzaje.size(); ++k) {
    b.lb_Kinds_ItemIndex = static_cast<int>(k);
    b.lb_KindsClick();
    for (int i = 0; i < static_cast<int>(b.lb_Objects_Items.size()); ++i) {
      const int wpis = b.indeks_linii(i);
      if (wpis < 0) continue;
      const WpisBiblioteki& w = program.biblioteka_obiektow[static_cast<std::size_t>(wpis)];
      std::cout << rodzaje[k] << "\t" << w.lob.ms.main.nazwa << "\t" << w.sciezka << "\n";
    }
  }
  return 0;
}

constexpr Command kPolecenia[] = {
    {"object", "object IN OUT       reads the object file IN as the library loads it and saves it as OUT",
     polecenie_object},
    {"manholes", "manholes IN OUT     writes each manhole of project IN as the drawing's first pass computes it",
     polecenie_manholes},
    {"insert", "insert IN [PROFILE:]NODE OBJ [...] OUT  puts object file OBJ on node NODE (of the first profile\n"
               "                                 unless PROFILE, from 1, is given), pair by pair, saves OUT",
     polecenie_insert},
    {"library", "library             lists the object library of the user's configuration folder by kind",
     polecenie_library},
};

}  // namespace

std::span<const Command> objects_commands() { return kPolecenia; }

}  // namespace zen::driver
