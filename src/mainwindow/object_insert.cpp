/*
 * Turns a choice from the object menu or the pick list into an object on the current node of the
 * current profile, and for tanks into extra nodes with sections and slopes. A menu click stores
 * the object text in the node and passes the item's caption to a dispatcher, which opens the
 * object library, inserts tank nodes or pastes a node. The steps share the grid's current row,
 * where row 2 stands for node 0, and the library's `Hint`, which keeps the node's earlier object
 * so that a cancelled choice can put it back. `Hint` therefore has to be filled before the node is
 * overwritten. Tank insertions set their sections once the nodes are in and then recalculate the
 * profile.
 */
#include "mainwindow/object_insert.h"

#include "mainwindow/main_context.h"
#include "mainwindow/node_commands.h"
#include "mainwindow/tform1.h"
#include "model/language_format.h"
#include "model/lowercase.h"
#include "model/object_kinds.h"
#include "model/recalc.h"
#include "model/tank_catalogue.h"
#include "model/warnings.h"
#include "objects/object_file.h"
#include "objects/ttobjectprop.h"
#include "objects/ttobjects.h"

#include <algorithm>
#include <array>

namespace zen {

namespace {

// Entry 0 is the blank choice, which empties the node's object. Items whose object flag is false,
// such as "Inne" and "Armatura", have no object text of their own, so a click stores their
// lower-case caption instead. The number after the caption is 1 for the items that the pick list
// shows at its top level.
constexpr std::array<PozycjaWstawiania, 34> kMenu = {{
    {"mi_blank", "", 0, true, "", true, ""},
    {"mi_Sump", "Studzienka", 1, true, "sump", true, ""},
    {"mi_Tank", "Zbiornik", 1, false, "osadnik", true, ""},
    {"mi_SepticTank", "Osadnik", 0, true, "osadnik", true, ""},
    {"mi_SewageTreatmentPlant", "Oczyszczalnia", 0, true, "oczyszczalnia", true, ""},
    {"mi_GreaseSeparator", "Separator tłuszczu", 0, true, "separatort", true, ""},
    {"mi_OilSeparator", "Separator węglowodorów", 0, true, "separatoro", true, ""},
    {"mi_lpgTank", "Zbiornik na gaz płynny", 0, true, "lpg_tank", true, ""},
    {"mi_RainwaterTank", "Zbiornik na deszczówkę", 0, true, "deszcz", true, ""},
    {"mi_Fittings", "Armatura", 0, true, "", false, ""},
    {"mi_Other", "Inne", 0, true, "", false, ""},
    {"mi_Other2", "Inne", 1, false, "", false, ""},
    {"mi_Fittings2", "Armatura", 1, false, "", false, ""},
    {"mi_GateValve", "Zasuwa", 0, true, "zasuwa", true, "mi_Fittings"},
    {"mi_GroundHydrant", "Hydrant nadz.", 0, true, "hydrant nadz.", true, "mi_Fittings"},
    {"mi_UndergroundHydrant", "Hydrant podz.", 0, true, "hydrant podz.", true, "mi_Fittings"},
    {"mi_PipeTee", "Trójnik", 0, true, "trójnik", true, "mi_Fittings"},
    {"mi_ClampSaddle", "Nawiertka z zasuwą", 0, true, "nawiertka", true, "mi_Fittings"},
    {"mi_Pipe", "Rurociąg", 0, true, "rurociąg", true, "mi_Fittings"},
    {"mi_Elbow", "Kolano", 0, true, "kolano", true, "mi_Fittings"},
    {"mi_Valve", "Zawór", 0, true, "zawor", true, "mi_Fittings"},
    {"mi_Transition", "Przejście", 0, true, "przejscie", true, "mi_Fittings"},
    {"mi_StreetWaterPump", "Zdrój uliczny", 0, true, "zdroj", true, "mi_Fittings"},
    {"mi_Deaerator", "Odpowietrznik", 0, true, "odpowietrznik", true, "mi_Fittings"},
    {"mi_DrainValve", "Zawór spustowy", 0, true, "spust", true, "mi_Fittings"},
    {"mi_Building", "Budynek", 0, true, "budynek", true, "mi_Other"},
    {"mi_TrenchSlope", "Rów", 0, true, "rów", true, "mi_Other"},
    {"mi_GasBox", "Szafka", 0, true, "szafka", true, "mi_Other"},
    {"mi_GasBoxOnTheWall", "Szafka na budynku", 0, true, "szafkb", true, "mi_Other"},
    {"mi_WaterMeterSet", "Zestaw wodomierzowy", 0, true, "zestaw wodomierzowy", true, "mi_Other"},
    {"mi_BuildingEntrance", "Wejście do budynku", 0, true, "wejscie do budynku", true, "mi_Other"},
    {"mi_Gutter", "Rynna", 0, true, "rynna", true, "mi_Other"},
    {"mi_Reservoir", "Zbiornik wodny", 0, true, "zbiornikw", true, "mi_Other"},
    {"mi_Stack", "Pion", 0, true, "pion", true, "mi_Other"},
}};

// The catalogue names of outside treatment objects begin with one of these.
constexpr std::array<std::string_view, 3> kKatalogowe = {"epurbloc", "sl-fe", "sl-sg"};

// The length of a tank's section: its length, or its width for a round tank (mm).
std::uint16_t dlugosc_osadnika(const mat_osadnik& o) { return o.length != 0 ? o.length : o.width; }

// The sections of the nodes inserted from node `od` on, as the insertion set
// them (each insertion's recalculation may have taken them from chainages).
// In a profile whose chainages are given, those nodes also get chainages that
// agree with their sections, so that the node after them keeps its own and
// no section comes out negative.
void ustaw_wstawione(odcinek& o, std::size_t od, const std::vector<double>& dlugosci) {
  // Index of the first node after the inserted ones, whose chainage serves as the fixed end. If
  // there is no such node, nothing is written, not even the sections.
  const std::size_t koniec = od + dlugosci.size();
  if (koniec >= o.wezly.size()) return;
  for (std::size_t k = 0; k < dlugosci.size(); ++k) o.wezly[od + k].dlug = dlugosci[k];
  if (o.stala_odleglosci == 0) return;
  double odl = o.wezly[koniec].odl;
  // Walks back from the following node, taking off one section at a time. With that node at 100
  // and sections {2, 3}, the second inserted node gets 97 and the first 95. The test comes before
  // the decrement, so the loop also ends correctly when `od` is 0.
  for (std::size_t i = koniec; i-- > od;) {
    odl -= o.wezly[i].dlug;
    o.wezly[i].odl = odl;
  }
}

}  // namespace

std::span<const PozycjaWstawiania> menu_wstawiania() { return kMenu; }

// A caption stored in the program under the item's name takes precedence over the one in the
// table.
std::string WstawianieObiektow::podpis(const PozycjaWstawiania& p) const {
  const auto it = program_.podpisy.find(p.nazwa);
  return it != program_.podpisy.end() ? it->second : std::string(p.podpis);
}

// An unknown item name, a missing form or a profile without nodes leaves everything unchanged.
void WstawianieObiektow::mi_InspectionChamberClick(std::string_view nazwa) {
  const PozycjaWstawiania* p = nullptr;
  for (const PozycjaWstawiania& q : kMenu)
    if (q.nazwa == nazwa) p = &q;
  if (p == nullptr || program_.Form1 == nullptr) return;
  TForm1& f = *program_.Form1;
  f.init_odc();
  const std::uint16_t tab = program_.biezacy_odcinek;
  if (tab >= program_.odcinki.size() || program_.odcinki[tab].wezly.empty()) return;
  auto& wezly = program_.odcinki[tab].wezly;
  // The row is clamped, so a current row outside the nodes picks the first or last node. With 5
  // nodes, row 0 gives node 0 and row 9 gives node 4.
  wezel& w = wezly[static_cast<std::size_t>(std::clamp(f.sg1.Row - 2, 0, static_cast<int>(wezly.size()) - 1))];
  // Has to come before the assignment to `w.obiekt`, as this is the value a cancelled library
  // choice restores.
  if (biblioteka != nullptr) biblioteka->Hint = w.obiekt;
  const std::string podpis_ = male_litery(podpis(*p));
  w.obiekt = p->ma_obiekt ? std::string(p->obiekt) : podpis_;
  // A node without an object keeps no object variables either.
  if (w.obiekt.empty()) {
    w.var.clear();
    w.var2.clear();
  }
  program_.flagi_projektu[f_zmodyfikowany] = 1;
  f.a_ProjectSave_Enabled = true;
  // The dispatcher gets the caption, not the object text; it reads the object text from the node,
  // which is why the node is written first.
  obiekty(podpis_);
}

// Refills the pick list, then acts on the text of the choice and on what the current node holds.
// The order of the tests matters: a catalogue name wins over the node's own object, and tank-like
// objects are tested before the general library cases.
void WstawianieObiektow::obiekty(const std::string& typ_ob) {
  if (program_.Form1 == nullptr) return;
  TForm1& f = *program_.Form1;

  // The pick list's top level: the captions of the top-level items.
  f.lb_listy_Items.assign(1, std::string());
  // Starts at 1 because the blank entry is already in the list. With the built-in captions the
  // list becomes an empty line, "studzienka", "zbiornik", "inne" and "armatura".
  for (std::size_t i = 1; i < kMenu.size(); ++i)
    if (kMenu[i].help_context == 1) f.lb_listy_Items.push_back(male_litery(podpis(kMenu[i])));
  if (f.lb_listy_Visible) f.lb_listy_ItemIndex = 1;

  const std::uint16_t tab = program_.biezacy_odcinek;
  if (tab >= program_.odcinki.size()) return;
  // Gives null when the current row holds no node; unlike the menu click, it does not clamp the
  // row.
  auto wezel_biezacy = [&]() -> wezel* {
    auto& wezly = program_.odcinki[tab].wezly;
    const int i = f.sg1.Row - 2;
    return i >= 0 && static_cast<std::size_t>(i) < wezly.size() ? &wezly[static_cast<std::size_t>(i)] : nullptr;
  };
  if (typ_ob == "..") {
    // The list opens on the node: what it holds now is what a cancelled choice puts back.
    if (const wezel* w = wezel_biezacy(); w != nullptr && biblioteka != nullptr) biblioteka->Hint = w->obiekt;
    return;
  }

  // The catalogue names are compared in lower case, so the text is lowered first. A match anywhere
  // in the text counts.
  const std::string typ = male_litery(typ_ob);
  const bool katalogowy =
      std::any_of(kKatalogowe.begin(), kKatalogowe.end(), [&](std::string_view k) { return typ.find(k) != std::string::npos; });
  wezel* w = wezel_biezacy();
  if (katalogowy) {
    wstaw_z_katalogu(typ);
  } else if (w != nullptr && jest_obiekt2(w->obiekt, "osadnikopodobne") && w->id != 0) {
    wstaw_osadnik();
  } else if (w != nullptr && (w->obiekt == "inne" || w->obiekt == "armatura")) {
    z_biblioteki();
  } else if (w != nullptr && male_litery(nazwa2obiekt(program_, typ_ob)) == "sump" && male_litery(w->obiekt) == "sump" &&
             w->id != 0) {
    // With a single profile there is no other one to connect to, so the question is skipped and
    // the answer stays Yes, which opens the library.
    platform::Answer a = platform::Answer::Yes;
    if (program_.odcinki.size() > 1) {
      a = program_.messages().ask(
          formatuj_jezyk(read_lang_msg(program_, "msg_WhichSumpIsAddingQuestion",
                                       "Wstawić nową studzienkę? %sWybierz [Nie] jeżeli chcesz podłączyć do już istniejącej."),
                         {std::string("\r")}),
          program_.tytul_programu, platform::Buttons::YesNoCancel, platform::Icon::Question);
    }
    if (a == platform::Answer::Yes) {
      z_biblioteki();
    } else if (a == platform::Answer::No) {
      program_.wezel_schowek.id = 0;
      f.mm_pasteClick(false);
    } else if (biblioteka != nullptr) {
      // Cancel inserts nothing, so `w` still points at the node and gets its earlier object back.
      w->obiekt = biblioteka->Hint;
    }
  }
  f.odswiez_dane(tab, tab, false);
}

// Opens the library with the node's object as the filter and returns whether something was chosen.
// It relies on the caller having checked the form and the profile index. A row above the nodes
// turns into a huge index in the cast and is rejected by the same range test.
bool WstawianieObiektow::z_biblioteki() {
  TForm1& f = *program_.Form1;
  auto& wezly = program_.odcinki[program_.biezacy_odcinek].wezly;
  const auto i = static_cast<std::size_t>(f.sg1.Row - 2);
  if (biblioteka == nullptr || i >= wezly.size()) return false;
  const std::string filtr = wezly[i].obiekt;
  const bool ok = biblioteka->wybierz(filtr).has_value();
  // The library may have changed the node list; the node is looked up again.
  auto& po = program_.odcinki[program_.biezacy_odcinek].wezly;
  if (!ok && i < po.size()) po[i].obiekt = biblioteka->Hint;
  return ok;
}

// Inserts a node before the current one, moves the object and its label `wez` onto it, and sizes
// it from the catalogue.
void WstawianieObiektow::wstaw_z_katalogu(const std::string& nazwa) {
  TForm1& f = *program_.Form1;
  const std::uint16_t tab = program_.biezacy_odcinek;
  auto& wezly = program_.odcinki[tab].wezly;
  const std::size_t przed = wezly.size();
  wstaw(program_, false);
  // An unchanged node count means that nothing was inserted, so the current node must not be
  // treated as a new one.
  if (wezly.size() == przed) return;
  const auto i = static_cast<std::size_t>(f.sg1.Row - 2);
  if (i + 1 >= wezly.size()) return;
  wezel& nowy = wezly[i];
  wezel& stary = wezly[i + 1];

  mat_osadnik r{};
  const bool znany = katalog_osadnikow(program_).osadnik_dane(r, nazwa);
  nowy.terp = stary.terp;
  nowy.obiekt = stary.obiekt;
  nowy.wez = stary.wez;
  stary.obiekt.clear();
  stary.wez.clear();
  const std::uint16_t L = dlugosc_osadnika(r);
  // Millimetres to metres: a length of 2500 gives a section of 2.5.
  nowy.dlug = L / 1000.0;
  // The catalogue gives no outlet bottom: without it the node keeps its slope.
  if (L != 0 && r.height_outlet_bottom != 0)
    nowy.spad = program_.ustawienia_przeliczenia.mnoznik_spadku * 100.0 *
                (static_cast<double>(r.height_inlet_bottom) - r.height_outlet_bottom) / L;
  // Brings the new node's chainage into line with its section before the recalculation, which
  // could otherwise derive the section from the old chainage.
  ustaw_wstawione(program_.odcinki[tab], i, {nowy.dlug});
  przelicz(program_, tab, false, 255);
  if (!znany)
    f.show_hint(formatuj_jezyk(read_lang_msg(program_, "msg_UnknownCatalogueObject",
                                             "Brak obiektu \"%s\" w katalogu: wstawiono węzeł bez wymiarów."),
                               {nazwa}));
}

// Lets the user pick a tank, inserts a node for it, and then adds a gap node and a tank node for
// each further tank in its chain.
void WstawianieObiektow::wstaw_osadnik() {
  TForm1& f = *program_.Form1;
  const std::uint16_t tab = program_.biezacy_odcinek;
  // Nodes and row are fetched afresh at each use, because the library and each insertion can
  // change the list and move its elements.
  auto wezly = [&]() -> std::vector<wezel>& { return program_.odcinki[tab].wezly; };
  const auto wiersz = [&] { return static_cast<std::size_t>(f.sg1.Row - 2); };
  if (biblioteka == nullptr || wiersz() >= wezly().size()) return;

  std::string& obiekt = wezly()[wiersz()].obiekt;
  // If the node held a tank-like object before the click, that one becomes the library's filter
  // instead of the menu item's general text.
  if (jest_obiekt2(biblioteka->Hint, "osadnikopodobne")) obiekt = biblioteka->Hint;
  if (!z_biblioteki() || wezly().empty() || wiersz() >= wezly().size()) {
    if (wiersz() < wezly().size()) wezly()[wiersz()].obiekt = biblioteka->Hint;
    return;
  }

  // The tank the library's OK stored for the node: the first of the chain.
  auto& osadniki = program_.odcinki[tab].osadniki;
  // The tank is looked up by node index, so this has to happen before the insertion shifts the
  // nodes.
  const int idx = znajdz_obiekt(program_, tab, static_cast<std::uint16_t>(wiersz()));
  mat_osadnik pierwszy{};
  pierwszy.distance_to_next = 0;
  if (idx >= 0) pierwszy = osadniki[static_cast<std::size_t>(idx)];

  const std::size_t przed = wezly().size();
  wstaw(program_, false);
  if (wezly().size() == przed) return;
  // Kept because the current row moves on along the chain, while the final correction starts from
  // the first inserted node.
  const std::size_t pierwszy_wstawiony = wiersz();
  std::vector<double> dlugosci;
  const double mnoznik = program_.ustawienia_przeliczenia.mnoznik_spadku;
  // Sets a tank node's section from its tank.
  const auto odcinek_osadnika = [mnoznik](wezel& w, const mat_osadnik& o) {
    const std::uint16_t L = dlugosc_osadnika(o);
    w.dlug = L / 1000.0;
    // Slope in percent, times the project's multiplier: an inlet at 1500, an outlet at 1450 and a
    // length of 2500 give 100 * 50 / 2500 = 2. A zero length leaves the slope as it was and avoids
    // dividing by zero.
    if (L != 0) w.spad = mnoznik * 100.0 * (static_cast<double>(o.height_inlet_bottom) - o.height_outlet_bottom) / L;
  };
  {
    wezel& nowy = wezly()[wiersz()];
    wezel& stary = wezly()[wiersz() + 1];
    nowy.terp = stary.terp;
    nowy.dno = stary.dno;
    nowy.obiekt = stary.obiekt;
    nowy.wez = stary.wez;
    nowy.fi = stary.fi;
    // The object moves from the old node to the new one, so the stored tank has to follow to the
    // new node's id.
    if (idx >= 0) osadniki[static_cast<std::size_t>(idx)].adds.id_wezla = nowy.id;
    nowy.kom = pierwszy.main.nazwa;
    odcinek_osadnika(nowy, pierwszy);
    dlugosci.push_back(nowy.dlug);
    nowy.obiekt = pierwszy.adds.typ;
    stary.obiekt.clear();
    stary.wez.clear();
  }

  // The chain: each tank names the file of the next; at most five follow the first.
  mat_osadnik poprzedni = pierwszy;
  // The limit also ends a chain whose files name each other in a circle.
  for (int dodane = 0; dodane < 5 && !poprzedni.file_next.empty(); ++dodane) {
    const std::string obiekt_poprzedni = wezly()[wiersz()].obiekt;
    // Steps onto the node after the last tank, so that the gap node goes in between the two.
    f.sg1.Row += 1;
    std::size_t ile = wezly().size();
    wstaw(program_, false);
    if (wezly().size() == ile) break;
    wezly()[wiersz()].dlug = poprzedni.distance_to_next / 1000.0;
    // Lengths are added in node order, since the final correction matches them by position. A 2500
    // tank, a 500 gap and a 2000 tank give {2.5, 0.5, 2.0}. If a later insertion fails, the list
    // still covers exactly the nodes already inserted.
    dlugosci.push_back(wezly()[wiersz()].dlug);
    f.sg1.Row += 1;
    ile = wezly().size();
    wstaw(program_, false);
    if (wezly().size() == ile) break;

    mat_osadnik nastepny{};
    obiekt_roboczy_t pomocniczy;
    // A next-tank file that cannot be read gives a tank of defaults.
    if (auto plik = wczytaj_plik_obiektu(poprzedni.file_next)) czytaj_dane_osadnik(*plik, nastepny, pomocniczy, std::nullopt);
    wezel& w = wezly()[wiersz()];
    const wezel& dalej = wezly()[wiersz() + 1];
    w.terp = dalej.terp;
    w.dno = dalej.dno;
    w.fi = dalej.fi;
    w.obiekt = obiekt_poprzedni;
    w.wez.clear();
    w.kom = nastepny.main.nazwa;
    // Set before the tank is stored, because the profile receives a copy.
    nastepny.adds.id_wezla = w.id;
    odcinek_osadnika(w, nastepny);
    dlugosci.push_back(w.dlug);
    program_.odcinki[tab].osadniki.push_back(nastepny);
    poprzedni = nastepny;
  }
  ustaw_wstawione(program_.odcinki[tab], pierwszy_wstawiony, dlugosci);
  przelicz(program_, tab, false, 255);
}

void WstawianieObiektow::a_ObjectEditExecute() {
  if (program_.Form1 == nullptr || wlasciwosci == nullptr) return;
  TForm1& f = *program_.Form1;
  const std::uint16_t tab = program_.biezacy_odcinek;
  if (tab >= program_.odcinki.size()) return;
  const auto& wezly = program_.odcinki[tab].wezly;
  const int i = f.sg1.Row - 2;
  if (i < 0 || static_cast<std::size_t>(i) >= wezly.size()) return;
  // A copy, so the text passed to the properties window does not depend on the node list.
  const std::string obiekt = wezly[static_cast<std::size_t>(i)].obiekt;
  const int idx = znajdz_obiekt(program_, tab, static_cast<std::uint16_t>(i));
  // Objects of the "vars" kinds may be edited without a stored record; the window then gets a
  // negative index.
  if (idx < 0 && !jest_obiekt2(obiekt, "vars")) {
    f.show_hint(read_lang_msg(program_, "msg_ObjectNotFound", "Obiekt nie został odnaleziony."));
    return;
  }
  wlasciwosci->otworz(CelObiektu::wezel, 1, obiekt, idx);
}

// Opens the library without a node's object as the filter; the result is not used here and no node
// is changed by this method itself.
void WstawianieObiektow::a_ObjectsExecute() {
  if (biblioteka == nullptr) return;
  biblioteka->Tag = 1;
  biblioteka->wybierz("");
}

}  // namespace zen
