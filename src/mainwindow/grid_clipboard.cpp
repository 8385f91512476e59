// Cell and node clipboard of the main window.
//
// Cells travel as plain text: one line per grid row, so columns can be copied
// between profiles, projects and spreadsheets. A single object cell travels as
// a reference "<keyword>|<profile>|<record>" to the manhole, tank or parameter
// set behind it; pasting it into an object cell duplicates that record for the
// target node. Whole nodes go through the node clipboard inside the program.
#include "annotations/ttcopy.h"
#include "configuration/ttopcje.h"
#include "mainwindow/cell_edit.h"
#include "mainwindow/grid_clipboard.h"
#include "mainwindow/main_context.h"
#include "mainwindow/node_commands.h"
#include "mainwindow/tform1.h"
#include "model/encoding.h"
#include "model/lowercase.h"
#include "model/number_forms.h"
#include "model/object_kinds.h"
#include "model/project.h"
#include "model/recalc.h"
#include "model/utils.h"
#include "model/warnings.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace zen {

std::optional<odnosnik_obiektu> czytaj_odnosnik(std::string_view tekst) {
  const auto p1 = tekst.find('|');
  if (p1 == std::string_view::npos || p1 == 0) return std::nullopt;
  const auto p2 = tekst.find('|', p1 + 1);
  if (p2 == std::string_view::npos) return std::nullopt;
  const auto liczba = [](std::string_view s) -> std::optional<std::size_t> {
    std::size_t v = 0;
    if (s.empty()) return std::nullopt;
    const auto [koniec, blad] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (blad != std::errc{} || koniec != s.data() + s.size()) return std::nullopt;
    return v;
  };
  const auto profil = liczba(tekst.substr(p1 + 1, p2 - p1 - 1));
  const auto rekord = liczba(tekst.substr(p2 + 1));
  if (!profil || !rekord) return std::nullopt;
  odnosnik_obiektu o{std::string(tekst.substr(0, p1)), *profil, *rekord, rodzaj_odnosnika::zmienne};
  if (male_litery(o.slowo) == "sump") o.rodzaj = rodzaj_odnosnika::studzienka;
  else if (jest_obiekt2(o.slowo, "osadnikopodobne")) o.rodzaj = rodzaj_odnosnika::osadnik;
  else if (!jest_obiekt2(o.slowo, "vars")) return std::nullopt;
  return o;
}

namespace {

char separator_dziesietny(const MainContext& program) {
  return program.okno_opcji ? program.okno_opcji->separator : default_separator;
}

std::string odnosnik(std::string_view slowo, std::size_t profil, std::size_t rekord) {
  return std::string(slowo) + "|" + std::to_string(profil) + "|" + std::to_string(rekord);
}

// Duplicates the record a reference names for node `n` of the current
// profile. False when the reference names no record.
bool powiel_obiekt(MainContext& program, const odnosnik_obiektu& ref, std::size_t n) {
  if (ref.profil >= program.odcinki.size()) return false;
  const odcinek& zrodlo = program.odcinki[ref.profil];
  odcinek& o = program.odcinki[program.biezacy_odcinek];
  if (n >= o.wezly.size()) return false;
  wezel& cel = o.wezly[n];
  switch (ref.rodzaj) {
    case rodzaj_odnosnika::studzienka: {
      auto& studzienki = program.biezacy_projekt.studzienki_projektu;
      if (ref.rekord >= studzienki.size()) return false;
      mat_studzienka kopia = studzienki[ref.rekord];
      // Linked to the target node alone.
      kopia.inlets = std::to_string(o.idp) + "|" + std::to_string(cel.id) + "\x1E";
      studzienki.push_back(std::move(kopia));
      return true;
    }
    case rodzaj_odnosnika::osadnik: {
      if (ref.rekord >= zrodlo.osadniki.size()) return false;
      mat_osadnik kopia = zrodlo.osadniki[ref.rekord];
      kopia.adds.id_wezla = cel.id;
      // The copy takes the place of the node's own tank, if it has one.
      const auto wlasny = std::find_if(o.osadniki.begin(), o.osadniki.end(),
                                       [&](const mat_osadnik& t) { return t.adds.id_wezla == cel.id; });
      if (wlasny != o.osadniki.end()) *wlasny = std::move(kopia);
      else o.osadniki.push_back(std::move(kopia));
      return true;
    }
    case rodzaj_odnosnika::zmienne:
      if (ref.rekord >= zrodlo.wezly.size()) return false;
      cel.var = zrodlo.wezly[ref.rekord].var;
      return true;
  }
  return false;
}

}  // namespace

void TForm1::cell_copy(const TStringGrid& Sender) {
  platform::Clipboard* schowek = program_.platform.clipboard;
  if (!schowek) return;
  const TGridRect zakres = zakres_zaznaczenia(Sender);
  std::string tekst = tekst_komorek(Sender, zakres);
  const std::uint16_t tab = program_.biezacy_odcinek;
  if (&Sender == &sg1 && zakres.Left == mapa_kolumn[k_obiekt] && tab < program_.odcinki.size() &&
      !program_.odcinki[tab].wezly.empty() && tekst.find_first_of("\t\r\n") == std::string::npos && !sg1.EditorMode) {
    const int n = sg1.Row - 2;
    if (n >= 0 && static_cast<std::size_t>(n) < program_.odcinki[tab].wezly.size()) {
      const auto wez = static_cast<std::uint16_t>(n);
      const std::string obiekt = program_.odcinki[tab].wezly[wez].obiekt;
      if (male_litery(obiekt) == "sump") {
        const int idx = znajdz_obiekt(program_, tab, wez);
        if (idx >= 0) tekst = odnosnik("sump", tab, static_cast<std::size_t>(idx));
      }
      if (jest_obiekt2(obiekt, "osadnikopodobne")) {
        const int idx = znajdz_obiekt(program_, tab, wez);
        if (idx >= 0) tekst = odnosnik(obiekt, tab, static_cast<std::size_t>(idx));
      }
      if (jest_obiekt2(obiekt, "vars")) tekst = odnosnik(obiekt, tab, wez);
    }
  }
  schowek->set_text(tekst);
}

void TForm1::a_CellCopyExecute() { cell_copy(sg1); }

void TForm1::a_CellCutExecute() {
  const std::uint16_t tab = program_.biezacy_odcinek;
  if (tab >= program_.odcinki.size() || program_.odcinki[tab].wezly.empty()) return;
  a_CellCopyExecute();
  const TGridRect zakres = zakres_zaznaczenia(sg1);
  for (int r = std::max(zakres.Top, 2); r <= zakres.Bottom; ++r)
    for (int c = zakres.Left; c <= zakres.Right; ++c) sg1_commit(static_cast<std::uint8_t>(c), r, {});
}

void TForm1::a_CellPasteExecute() {
  if (!program_.platform.clipboard) return;
  const std::uint16_t tab = program_.biezacy_odcinek;
  if (tab >= program_.odcinki.size()) return;
  const std::string tekst = program_.platform.clipboard->text();
  const std::vector<std::string> linie = linie_schowka(tekst);
  const int n = static_cast<int>(linie.size());
  const auto col = static_cast<std::uint8_t>(std::clamp(sg1.Col, 0, 254));
  const bool tekstowa = kolumna_tekstowa(col);
  const char separator = separator_dziesietny(program_);

  if (tekst.find('\t') != std::string::npos) {
    show_hint(read_lang_msg(program_, "msg_PasteOneColumnOnly",
                            "Schowek zawiera kilka kolumn: można wkleić tylko jedną kolumnę."));
    return;
  }
  // Every line is read before anything changes: one unreadable line stops
  // the whole paste.
  for (int i = 0; i < n; ++i) {
    const std::string& linia = linie[static_cast<std::size_t>(i)];
    if (komorka_przyjmie(program_, col, linia)) {
      // A value for a cell this profile computes is refused once, for the whole paste.
      const int wiersz = std::max(sg1.Row, 2) + i;
      const auto powod = wiersz <= 65535 && !tekstowa
                             ? odmowa_komorki(program_, col, static_cast<std::uint16_t>(wiersz),
                                              popraw_separator(linia, separator))
                             : std::nullopt;
      if (!powod) continue;
      program_.messages().show(*powod, program_.tytul_programu, platform::Icon::Error);
      return;
    }
    program_.messages().show(
        wypelnij_komunikat(read_lang_msg(program_, "msg_PasteInvalidLine",
                                         "Wiersz %d schowka nie jest poprawną wartością:%s\"%s\"%sNic nie wklejono."),
                           {std::to_string(i + 1), "\n", tekst_w_komunikacie(linie[static_cast<std::size_t>(i)]), "\n"}),
        program_.tytul_programu, platform::Icon::Error);
    return;
  }

  // The manholes the paste may add, refused before anything changes when the
  // project file could not hold them: the copy of a pasted manhole, and one
  // for each renamed manhole node that may get a copy of its own.
  {
    const int od = std::max(sg1.Row, 2) - 2;
    const auto& w = program_.odcinki[tab].wezly;
    std::size_t studzienki = 0;
    if (n == 1 && id_na_pozycji(col) == k_obiekt) {
      const auto ref = czytaj_odnosnik(linie.front());
      studzienki = ref && ref->rodzaj == rodzaj_odnosnika::studzienka ? 1 : 0;
    } else if (id_na_pozycji(col) == k_wez) {
      for (int i = 0; i < n && static_cast<std::size_t>(od + i) < w.size(); ++i) {
        const wezel& cel = w[static_cast<std::size_t>(od + i)];
        if (male_litery(cel.obiekt) == "sump" && !cel.wez.empty() && cel.wez != linie[static_cast<std::size_t>(i)])
          ++studzienki;
      }
    }
    if (studzienki > 0 && !miejsce_na_studzienki(program_, studzienki)) return;
  }

  init_odc();
  auto& wezly = program_.odcinki[tab].wezly;
  const int row = std::max(sg1.Row, 2);
  bool zajeta = false;
  for (int r = row; r < row + n && static_cast<std::size_t>(r - 2) < wezly.size(); ++r) {
    const std::string& komorka = sg1.Cells(col, r);
    if (komorka.empty() || tekstowa) continue;
    const auto v = odczytaj_komorke(komorka);
    if (!v || std::max(v->s1, v->s2) != program_.wartosc_pusta) zajeta = true;
  }
  if (zajeta && n > 1 &&
      program_.messages().ask(read_lang_msg(program_, "msg_MultiRowPasteQuestion", "Czy zastąpić istniejące dane?"),
                              program_.tytul_programu, platform::Buttons::YesNo,
                              platform::Icon::Question) != platform::Answer::Yes)
    return;

  struct Wstrzymanie {
    bool& flaga;
    ~Wstrzymanie() { flaga = false; }
  } wstrzymanie{wstrzymaj_siatke_};
  wstrzymaj_siatke_ = true;
  // Blank nodes at the end for the lines past the last node.
  const auto potrzebne = static_cast<std::size_t>(row - 2 + n);
  while (program_.odcinki[tab].wezly.size() < potrzebne) {
    const std::size_t przed = program_.odcinki[tab].wezly.size();
    wstaw(program_, true);
    if (program_.odcinki[tab].wezly.size() == przed) break;
  }
  sg1.Row = row;

  std::vector<std::string> do_wklejenia = linie;
  if (n == 1 && id_na_pozycji(col) == k_obiekt) {
    if (const auto ref = czytaj_odnosnik(linie.front())) {
      if (!powiel_obiekt(program_, *ref, static_cast<std::size_t>(row - 2)))
        show_hint(read_lang_msg(program_, "msg_PasteStaleReference",
                                "Skopiowany obiekt już nie istnieje: wklejono tylko jego rodzaj."));
      do_wklejenia.front() = ref->slowo;
    }
  }
  for (int i = 0; i < n; ++i) {
    const int r = row + i;
    if (static_cast<std::size_t>(r - 2) >= program_.odcinki[tab].wezly.size()) break;
    const std::string& linia = do_wklejenia[static_cast<std::size_t>(i)];
    sg1_commit(col, r, tekstowa ? linia : popraw_separator(linia, separator));
  }
  // Names, flows and lengths pasted change the network: everything is
  // recalculated once the last line is in.
  wstrzymaj_siatke_ = false;
  przelicz_projekt(program_);
  odswiez_dane(tab, tab, false);
  sg1.Row = row;
}

void TForm1::kopiuj_wezel(std::uint16_t tab, int w_from) {
  if (tab >= program_.odcinki.size()) return;
  const auto& wezly = program_.odcinki[tab].wezly;
  const int n = w_from - 2;
  if (n < 0 || static_cast<std::size_t>(n) >= wezly.size()) return;
  program_.wezel_schowek = wezly[static_cast<std::size_t>(n)];
}

void TForm1::mm_copyClick() { kopiuj_wezel(program_.biezacy_odcinek, sg1.Row); }

void TForm1::mm_pasteClick(bool ctrl) {
  if (program_.wezel_schowek.id == 0 || ctrl) {
    if (program_.tcopy) program_.tcopy->pokaz(CelWyboru::wezel);
    return;
  }
  wklej_wezel(program_);
}

void TForm1::a_NodeCutExecute() {
  mm_copyClick();
  Usu1Click();
}

}  // namespace zen
