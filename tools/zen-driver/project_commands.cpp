// The project commands of the driver:
//   new                 prints the dump of a blank project
//   recalc-text FILE    reads profiles as nodes in the text form below,
//                       recalculates every profile (then again once the
//                       additional ordinates have followed their nodes), sums
//                       the flows, recalculates every profile after them and
//                       prints the dump and the computed values
//   open FILE           opens a project file and prints its dump
//   resave IN OUT       opens IN and saves the project as OUT
//   recalc IN OUT       opens IN; sums the flows and recalculates every profile
//                       of more than one node with all columns, as a drawing
//                       does before it draws; saves the project as OUT
// open, resave and recalc use the user's configuration folder, as the program
// does ($XDG_CONFIG_HOME/zentaril/); their messages go to the error output.
//
//
// The text form, one statement a line; "#" starts a comment line:
//   option NAME=VALUE        an option by its control's name (a check box
//                            takes 1 or 0, an edit its text)
//   profile KEY=VALUE ...    starts a profile (the first one fills profile 0):
//                            name, type, stala, stala_odleglosci, rzedna,
//                            rownol, rysuj, pskala, pskalax, pl2r_wart
//   node KEY=VALUE ...       a node of the last profile: id and the column
//                            keys (ter, dno, zag, dlug, spad, mat, fi, odl,
//                            obiekt, kom, wez, terp, kat, lin, lin2, szer,
//                            flow, scale, wsplx, wsply, rad, rad_h) and var,
//                            var2; a pair is written "a/b"
//   ordinate KEY=VALUE ...   an additional ordinate of the last profile:
//                            line, node (its id), dist, value, desc
//   current INDEX            the profile shown in the grid
//   empty VALUE              the empty ordinate value (0 to 255)
// Numbers use "."; a value with spaces is written in double quotes.
#include "driver.h"

#include "configuration/ttopcje.h"
#include "mainwindow/tform1.h"
#include "model/column_map.h"
#include "model/dump.h"
#include "model/flows.h"
#include "model/project.h"
#include "model/recalc.h"

#include <cmath>
#include <sstream>
#include <iostream>
#include <map>
#include <optional>

namespace zen::driver {

namespace {

zen::dwie_wart para(const std::string& s) {
  const std::size_t k = s.find('/');
  if (k == std::string::npos) {
    const double v = liczba(s);
    return {v, v};
  }
  return {liczba(s.substr(0, k)), liczba(s.substr(k + 1))};
}

// Splits a statement into its word and KEY=VALUE pairs; values may be quoted.
std::vector<std::string> slowa(const std::string& linia) {
  std::vector<std::string> wynik;
  std::string biezace;
  bool cudzyslow = false, jest = false;
  for (char c : linia) {
    if (c == '"') {
      cudzyslow = !cudzyslow;
      jest = true;
    } else if (!cudzyslow && (c == ' ' || c == '\t' || c == '\r')) {
      if (jest) wynik.push_back(biezace);
      biezace.clear();
      jest = false;
    } else {
      biezace += c;
      jest = true;
    }
  }
  if (cudzyslow) throw BladTekstu("unclosed quote");
  if (jest) wynik.push_back(biezace);
  return wynik;
}

std::pair<std::string, std::string> klucz_wartosc(const std::string& slowo) {
  const std::size_t k = slowo.find('=');
  if (k == std::string::npos) throw BladTekstu("expected KEY=VALUE: \"" + slowo + "\"");
  return {slowo.substr(0, k), slowo.substr(k + 1)};
}

void ustaw_opcje(zen::Program& program, const std::string& nazwa, const std::string& v) {
  zen::UstawieniaPrzeliczenia& u = program.ustawienia_przeliczenia;
  const std::map<std::string, bool zen::UstawieniaPrzeliczenia::*> flagi = {
      {"CalcLengthAngleFromCoords", &zen::UstawieniaPrzeliczenia::CalcLengthAngleFromCoords},
      {"cb_TerrainProj", &zen::UstawieniaPrzeliczenia::cb_TerrainProj},
      {"cb_InterpolationGroundExists", &zen::UstawieniaPrzeliczenia::cb_InterpolationGroundExists},
      {"cb_InterpolationGroundProj", &zen::UstawieniaPrzeliczenia::cb_InterpolationGroundProj},
      {"cb_InterpolationLine1", &zen::UstawieniaPrzeliczenia::cb_InterpolationLine1},
      {"cb_InterpolationLine2", &zen::UstawieniaPrzeliczenia::cb_InterpolationLine2},
      {"cb_InterpolationPipeBottom", &zen::UstawieniaPrzeliczenia::cb_InterpolationPipeBottom},
      {"cb_ExtrapolationGroundExists", &zen::UstawieniaPrzeliczenia::cb_ExtrapolationGroundExists},
      {"cb_ExtrapolationGroundProj", &zen::UstawieniaPrzeliczenia::cb_ExtrapolationGroundProj},
      {"cb_CalculateDepthToProjGroundLevel", &zen::UstawieniaPrzeliczenia::cb_CalculateDepthToProjGroundLevel},
      {"cb_WhereTrenchCalculateDepthToGroundLevel",
       &zen::UstawieniaPrzeliczenia::cb_WhereTrenchCalculateDepthToGroundLevel},
      {"cb_TrenchWidth", &zen::UstawieniaPrzeliczenia::cb_TrenchWidth},
      {"cb_AutoTrenchSlope", &zen::UstawieniaPrzeliczenia::cb_AutoTrenchSlope},
      {"cb_Node", &zen::UstawieniaPrzeliczenia::cb_Node},
      {"cb_NodeIncrementation", &zen::UstawieniaPrzeliczenia::cb_NodeIncrementation},
      {"cb_WholeProjectNodeIncrementation", &zen::UstawieniaPrzeliczenia::cb_WholeProjectNodeIncrementation},
      {"cb_Material", &zen::UstawieniaPrzeliczenia::cb_Material},
      {"cb_CalculateTerrainFromDepth", &zen::UstawieniaPrzeliczenia::cb_CalculateTerrainFromDepth},
      {"cb_RoundingModeE", &zen::UstawieniaPrzeliczenia::cb_RoundingModeE},
  };
  if (const auto it = flagi.find(nazwa); it != flagi.end()) {
    u.*(it->second) = calkowita<int>(v) != 0;
  } else if (nazwa == "cb_AutoTerrainProjLikeTerrainExist") {
    u.cb_AutoTerrainProjLikeTerrainExist = calkowita<std::uint8_t>(v);
  } else if (nazwa == "rg_AutoTrenchWidth") {
    u.rg_AutoTrenchWidth = calkowita<std::uint8_t>(v);
  } else if (nazwa == "e_AutoAdd2Diameter") {
    u.e_AutoAdd2Diameter = v.empty() ? std::nullopt : std::optional<double>(liczba(v));
  } else if (nazwa == "e_AutoTrenchSlope") {
    u.e_AutoTrenchSlope = liczba(v);
  } else if (nazwa == "rg_NodePrefix") {
    u.rg_NodePrefix = calkowita<std::uint8_t>(v);
  } else if (nazwa == "e_wez") {
    u.e_wez = v;
  } else if (nazwa == "mnoznik_spadku") {
    u.mnoznik_spadku = calkowita<std::int8_t>(v);
  } else if (nazwa == "cb_jedn") {
    u.cb_jedn = calkowita<std::uint8_t>(v);
  } else if (nazwa == "domyslna_skala_x") {
    u.domyslna_skala_x = calkowita<std::int32_t>(v);
  } else if (nazwa == "wartosc_pusta") {
    throw BladTekstu("the empty value is a project setting: use \"empty VALUE\"");
  } else if (const zen::Control* c = program.okno_opcji->kontrolki.find(nazwa)) {
    // Any other option: the options dialog's control of that name.
    zen::OptionStore& k = program.okno_opcji->kontrolki;
    if (c->kind() == zen::ControlKind::Check) k.set_checked(nazwa, calkowita<int>(v) != 0);
    else if (c->kind() == zen::ControlKind::Radio) k.set_item_index(nazwa, calkowita<int>(v));
    else k.set_text(nazwa, v);
  } else {
    throw BladTekstu("unknown option " + nazwa);
  }
}

void ustaw_profil(zen::odcinek& o, const std::string& k, const std::string& v) {
  if (k == "name") o.nazwa = v;
  else if (k == "type") o.networktype = v.size() == 1 ? static_cast<char16_t>(v[0]) : u'i';
  else if (k == "stala") o.stala = calkowita<std::uint8_t>(v);
  else if (k == "stala_odleglosci") o.stala_odleglosci = calkowita<std::uint8_t>(v);
  else if (k == "rzedna") o.rzedna = calkowita<std::uint8_t>(v);
  else if (k == "rownol") o.rownol = calkowita<std::uint8_t>(v);
  else if (k == "rysuj") o.rysuj = calkowita<std::uint8_t>(v);
  else if (k == "pskala") o.pskala = calkowita<std::uint8_t>(v);
  else if (k == "pskalax") o.pskalax = calkowita<std::int32_t>(v);
  else if (k == "pl2r_wart") o.pl2r_wart = calkowita<std::uint8_t>(v);
  else throw BladTekstu("unknown profile key " + k);
}

void ustaw_wezel(zen::wezel& w, const std::string& k, const std::string& v) {
  const std::map<std::string, zen::dwie_wart zen::wezel::*> pary = {
      {"ter", &zen::wezel::ter}, {"dno", &zen::wezel::dno},   {"zag", &zen::wezel::zag},
      {"fi", &zen::wezel::fi},   {"terp", &zen::wezel::terp}, {"lin", &zen::wezel::lin},
      {"lin2", &zen::wezel::lin2}, {"szer", &zen::wezel::szer}};
  const std::map<std::string, double zen::wezel::*> liczby = {
      {"dlug", &zen::wezel::dlug}, {"spad", &zen::wezel::spad},   {"odl", &zen::wezel::odl},
      {"kat", &zen::wezel::kat},   {"flow", &zen::wezel::flow},   {"wsplx", &zen::wezel::wsplx},
      {"wsply", &zen::wezel::wsply}, {"rad", &zen::wezel::rad},   {"rad_h", &zen::wezel::rad_h}};
  const std::map<std::string, std::string zen::wezel::*> teksty = {
      {"mat", &zen::wezel::mat}, {"obiekt", &zen::wezel::obiekt}, {"kom", &zen::wezel::kom},
      {"wez", &zen::wezel::wez}, {"var", &zen::wezel::var},       {"var2", &zen::wezel::var2}};
  if (const auto it = pary.find(k); it != pary.end()) w.*(it->second) = para(v);
  else if (const auto jt = liczby.find(k); jt != liczby.end()) w.*(jt->second) = liczba(v);
  else if (const auto kt = teksty.find(k); kt != teksty.end()) w.*(kt->second) = v;
  else if (k == "id") w.id = calkowita<std::uint16_t>(v);
  else if (k == "scale") w.scale = calkowita<std::int32_t>(v);
  else throw BladTekstu("unknown node key " + k);
}

void ustaw_rzedna(zen::rzedne_npm& r, const std::string& k, const std::string& v) {
  if (k == "line") r.linia = calkowita<std::uint8_t>(v);
  else if (k == "node") r.wezel_id = calkowita<std::uint16_t>(v);
  else if (k == "dist") r.odleglosc = liczba(v);
  else if (k == "value") r.para = para(v);
  else if (k == "desc") r.opis = v;
  else throw BladTekstu("unknown ordinate key " + k);
}

// Reads the text form into the program's project.
void wczytaj(zen::Program& program, std::istream& in) {
  std::string linia;
  bool pierwszy_profil = true;
  std::size_t nr = 0;
  try {
    while (std::getline(in, linia)) {
      ++nr;
      const std::vector<std::string> s = slowa(linia);
      if (s.empty() || s[0][0] == '#') continue;
      const std::string& co = s[0];
      if (co == "option") {
        for (std::size_t i = 1; i < s.size(); ++i) {
          const auto [k, v] = klucz_wartosc(s[i]);
          ustaw_opcje(program, k, v);
        }
      } else if (co == "empty") {
        if (s.size() != 2) throw BladTekstu("expected: empty VALUE");
        program.wartosc_pusta = calkowita<std::uint8_t>(s[1]);
      } else if (co == "profile") {
        if (!pierwszy_profil &&
            zen::prof_kreator(program, 0, "", true, false) == zen::brak_indeksu)
          throw BladTekstu("too many profiles");
        pierwszy_profil = false;
        zen::odcinek& o = program.odcinki.back();
        o.rysuj = 1;
        for (std::size_t i = 1; i < s.size(); ++i) {
          const auto [k, v] = klucz_wartosc(s[i]);
          ustaw_profil(o, k, v);
        }
      } else if (co == "node") {
        zen::odcinek& o = program.odcinki.back();
        if (o.wezly.size() >= zen::maks_wezlow) throw BladTekstu("too many nodes");
        zen::wezel w = zen::czysty_wezel(program);
        w.id = static_cast<std::uint16_t>(o.wezly.size() + 1);
        for (std::size_t i = 1; i < s.size(); ++i) {
          const auto [k, v] = klucz_wartosc(s[i]);
          ustaw_wezel(w, k, v);
        }
        o.wezly.push_back(std::move(w));
      } else if (co == "ordinate") {
        zen::odcinek& o = program.odcinki.back();
        zen::rzedne_npm r;
        for (std::size_t i = 1; i < s.size(); ++i) {
          const auto [k, v] = klucz_wartosc(s[i]);
          ustaw_rzedna(r, k, v);
        }
        o.rzedne.push_back(std::move(r));
      } else if (co == "current") {
        if (s.size() != 2) throw BladTekstu("expected: current INDEX");
        program.biezacy_odcinek = calkowita<std::uint16_t>(s[1]);
      } else {
        throw BladTekstu("unknown statement " + co);
      }
    }
  } catch (const BladTekstu& e) {
    throw BladTekstu("line " + std::to_string(nr) + ": " + e.what());
  }
}

std::string tekst_liczby(double v) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

std::string tekst_pary(const zen::dwie_wart& p) {
  return p.s1 == p.s2 ? tekst_liczby(p.s1) : tekst_liczby(p.s1) + "/" + tekst_liczby(p.s2);
}

// The values the recalculation computes that the dump does not show.
std::string wartosci_obliczone(const zen::Program& program) {
  std::string out;
  for (std::size_t t = 0; t < program.odcinki.size(); ++t)
    for (const zen::wezel& w : program.odcinki[t].wezly)
      out += "computed profile=" + std::to_string(t) + " id=" + std::to_string(w.id) +
             " ter_obl=" + tekst_pary(w.ter_obl) + " terp_obl=" + tekst_pary(w.terp_obl) +
             " lin_obl=" + tekst_pary(w.lin_obl) + " lin2_obl=" + tekst_pary(w.lin2_obl) +
             " zag_ter=" + tekst_pary(w.zag_ter) + " kierunek=" + tekst_liczby(w.kierunek) +
             " luk_x=" + tekst_liczby(w.luk_x) + " luk_y=" + tekst_liczby(w.luk_y) +
             " dlug_luk=" + tekst_liczby(w.dlug_luk) + "\n";
  return out;
}

int recalc_text(zen::Program& program, const std::string& path) {
  std::string bajty;
  if (!czytaj_plik(program, path, bajty)) return 1;
  std::istringstream in(bajty);
  program.Form1->FormShow();
  try {
    wczytaj(program, in);
  } catch (const BladTekstu& e) {
    std::cerr << "zen-driver: " << path << ": " << e.what() << "\n";
    return 1;
  }
  // Chainages first, then the additional ordinates follow their nodes as their
  // editor would bring them up to date, then everything again.
  for (std::size_t t = 0; t < program.odcinki.size(); ++t) {
    const auto tab = static_cast<std::uint16_t>(t);
    zen::przelicz(program, tab, false, zen::wszystkie_kolumny);
    zen::odcinek& o = program.odcinki[t];
    for (zen::rzedne_npm& r : o.rzedne)
      for (const zen::wezel& w : o.wezly)
        if (w.id == r.wezel_id) r.odl_wezla = w.odl;
    zen::przelicz(program, tab, false, zen::wszystkie_kolumny);
  }
  // The flow totals, and the profiles again after them, as a drawing does.
  zen::przelicz_przeplywy(program);
  zen::IndeksOdgalezien indeks(program);
  for (std::size_t t = 0; t < program.odcinki.size(); ++t)
    zen::przelicz(program, static_cast<std::uint16_t>(t), false, zen::wszystkie_kolumny, &indeks);
  std::cout << zen::zrzut_projektu(program) << wartosci_obliczone(program);
  return 0;
}

int polecenie_new(const std::vector<std::string>&) {
  Sesja s = sesja_wlasna();
  s.program->Form1->FormShow();
  std::cout << zen::zrzut_projektu(*s.program);
  return 0;
}

int polecenie_recalc_text(const std::vector<std::string>& args) {
  if (args.size() != 1) return 2;
  Sesja s = sesja_wlasna();
  return recalc_text(*s.program, args[0]);
}

// Opens a project (open, resave, recalc) and prints or saves it.
int projekt(const std::string& command, const std::vector<std::string>& args) {
  if ((command == "open" && args.size() != 1) || (command != "open" && args.size() != 2)) return 2;
  // The user's folders, found as the program finds them.
  Sesja s = sesja_uzytkownika();
  zen::Program& program = *s.program;
  zen::platform::FakeMessages& messages = s.fakes->messages;
  zen::TForm1& form = *program.Form1;
  form.FormShow();
  wypisz_komunikaty(messages);
  const bool otwarty = form.otworz(args[0], false);
  wypisz_komunikaty(messages);
  if (!otwarty) return 1;
  if (command == "open") {
    std::cout << zen::zrzut_projektu(program);
    return 0;
  }
  if (command == "recalc") przelicz_jak_rysunek(program);
  return zapisz_projekt(s, args[1]);
}

int polecenie_open(const std::vector<std::string>& args) { return projekt("open", args); }
int polecenie_resave(const std::vector<std::string>& args) { return projekt("resave", args); }
int polecenie_recalc(const std::vector<std::string>& args) { return projekt("recalc", args); }

constexpr Command kPolecenia[] = {
    {"new", "new                 prints the dump of a blank project", polecenie_new},
    {"recalc-text", "recalc-text FILE    recalculates profiles given as nodes in text form", polecenie_recalc_text},
    {"open", "open FILE           opens a project file and prints its dump", polecenie_open},
    {"resave", "resave IN OUT       opens IN and saves the project as OUT", polecenie_resave},
    {"recalc", "recalc IN OUT       opens IN, recalculates it as a drawing does, saves it as OUT",
     polecenie_recalc},
};

}  // namespace

std::span<const Command> project_commands() { return kPolecenia; }

}  // namespace zen::driver
