// The main window's node grid and side panel: the column layout, the cell
// texts, colours and hints, the panel's captions and keys, the moves of
// columns, the context menu and the status-bar hint.
#include "annotations/ttkolizje.h"
#include "annotations/ttoslonowe.h"
#include "configuration/settings_sections.h"
#include "configuration/ttopcje.h"
#include "configuration/ttopcje.h"
#include "documents/ttskojarzone.h"
#include "mainwindow/cell_edit.h"
#include "mainwindow/main_context.h"
#include "mainwindow/node_commands.h"
#include "mainwindow/readable_colour.h"
#include "mainwindow/tform1.h"
#include "model/cell_codec.h"
#include "model/encoding.h"
#include "model/flows.h"
#include "model/lowercase.h"
#include "model/manholes.h"
#include "model/node_ops.h"
#include "model/object_kinds.h"
#include "model/profile_geometry.h"
#include "model/project.h"
#include "model/utils.h"
#include "model/warnings.h"

#include <algorithm>
#include <cmath>

namespace zen {

namespace {

constexpr std::uint8_t brak = brak_kolumny;

const char* const kOkno = kOknoGlowne;

// The options a whole refresh of the grid reads, read once.
struct OpcjeSiatki {
  char sep = default_separator;
  bool dno_zawsze = false;     // "Zawsze pokazuj rzędną DNA rury"
  bool zag_do_dna = false;     // "Zagłębienie licz zawsze do dna rury"
  int tryb_spadku = 0;         // "%", "‰", "Odwrotność"
  double mnoznik_przeplywu = 1;
  std::string formula;         // of the calculated column
};

// Needs an existing options window, as the pointer is not tested here; odswiez_dane and
// odcinek_2_panel check it before they call.
OpcjeSiatki czytaj_opcje_siatki(const MainContext& p) {
  OpcjeSiatki o;
  const Ttopcje& okno = *p.okno_opcji;
  const OptionStore& k = okno.kontrolki;
  o.sep = okno.separator;
  o.dno_zawsze = k.checked("cb_AlwaysShowBottomPipe");
  o.zag_do_dna = k.checked("cb_DepthAlways2BottomPipe");
  o.tryb_spadku = k.item_index("cb_GradientMode");
  o.mnoznik_przeplywu = okno.zmienne.mnoznik_przeplywu;
  o.formula = k.text("e_CalcColumnFormula");
  return o;
}

// The pair a terrain or line cell shows: the entered one, or the one in force
// when nothing was entered.
const dwie_wart& para_wpisana_lub_obliczona(const MainContext& p, const wezel& w, kolumna id) {
  // Any id other than the three named falls back to the terrain, so callers pass only terrain and
  // line columns.
  switch (id) {
    case k_terp: return pusta_para(p, w.terp) ? w.terp_obl : w.terp;
    case k_lin: return pusta_para(p, w.lin) ? w.lin_obl : w.lin;
    case k_lin2: return pusta_para(p, w.lin2) ? w.lin2_obl : w.lin2;
    default: return pusta_para(p, w.ter) ? w.ter_obl : w.ter;
  }
}

// The pair as typed, even when blank. wyglad_terenu needs it in this form to tell an entered value
// from an interpolated one.
const dwie_wart& para_wpisana(const wezel& w, kolumna id) {
  switch (id) {
    case k_terp: return w.terp;
    case k_lin: return w.lin;
    case k_lin2: return w.lin2;
    default: return w.ter;
  }
}

const dwie_wart& para_obliczona(const wezel& w, kolumna id) {
  switch (id) {
    case k_terp: return w.terp_obl;
    case k_lin: return w.lin_obl;
    case k_lin2: return w.lin2_obl;
    default: return w.ter_obl;
  }
}

// The interpolation switch of a terrain or line column.
const char* przelacznik_interpolacji(kolumna id) {
  switch (id) {
    case k_terp: return "cb_InterpolationGroundProj";
    case k_lin: return "cb_InterpolationLine1";
    case k_lin2: return "cb_InterpolationLine2";
    default: return "cb_InterpolationGroundExists";
  }
}

bool jest_ter_lub_linia(kolumna id) { return id == k_ter || id == k_terp || id == k_lin || id == k_lin2; }

// A terrain or line cell: grey on the computed colour while nothing was entered
// and its interpolation is on, else the window text on white.
void wyglad_terenu(const MainContext& p, const OptionStore& k, const wezel& wz, std::uint8_t id, kolor_ekranu wyliczona,
                   WygladKomorki& w) {
  // Other columns leave the look untouched, so callers run this for any cell. For a terrain or
  // line cell it overwrites both colours, so a tint meant to win has to be set afterwards.
  if (id >= liczba_kolumn || !jest_ter_lub_linia(static_cast<kolumna>(id))) return;
  const auto kol = static_cast<kolumna>(id);
  // Both conditions are needed: a blank cell whose interpolation is switched off is treated like
  // an entered one.
  const bool interpolowany = pusta_para(p, para_wpisana(wz, kol)) && k.checked(przelacznik_interpolacji(kol));
  w.tlo = interpolowany ? wyliczona : clWhite;
  w.czcionka = interpolowany ? clGray : clWindowText;
}

// Light green where the design terrain in force differs from the terrain.
kolor_ekranu tlo_terenu_projektowanego(const wezel& wz) {
  return wz.terp_obl.s1 != wz.ter_obl.s1 || wz.terp_obl.s2 != wz.ter_obl.s2 ? kolor_terenu_projektowanego : clWhite;
}

// The displayed slope: per cent, per mille or 100 / slope (0 for a flat section).
double spadek_wyswietlany(double spad, int tryb) {
  // A slope of 0.5 per cent shows as 5 per mille, and as 200 in the reciprocal mode. The zero test
  // keeps a flat section from dividing by zero.
  if (tryb == 1) return spad * 10;
  if (tryb == 2) return spad == 0 ? 0 : 100 / spad;
  return spad;
}

// The calculated column of a node: the formula with its tags expanded, and
// whether the expansion is a text (empty, or holding ":" or a letter).
struct Wyliczenie {
  std::string tekst;
  bool jest_tekstem = false;
};

Wyliczenie rozwin_formule(MainContext& p, const OpcjeSiatki& o, std::uint16_t tab, std::size_t i) {
  Wyliczenie w;
  // The separator in the formula is put into the configured form before the tags are expanded, and
  // blanks at the ends are cut afterwards, so an expansion of blanks alone counts as empty.
  w.tekst = std::string(trim_blanks(p.tskojarzone->wypelnij_linie(popraw_separator(o.formula, o.sep), "txt", tab,
                                                                  static_cast<int>(i), 0, 1)));
  // "12.5+3" goes on to the evaluator, while "12:30" or anything holding an unaccented Latin
  // letter is shown as it stands. An empty result counts as text, so it is never evaluated.
  w.jest_tekstem = w.tekst.empty() || std::any_of(w.tekst.begin(), w.tekst.end(), [](char c) {
                     return c == ':' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
                   });
  return w;
}

// The value of an expanded formula; none when it cannot be evaluated. The
// evaluator parses again only when the text changed.
std::optional<double> oblicz(TCalcExpress& ce, char sep, const std::string& tekst) {
  // The separator is set before the formula, so that a new text is parsed with the right one. Both
  // are set only on a change, which spares parsing when neighbouring nodes expand to the same
  // text.
  if (ce.separator() != sep) ce.set_separator(sep == ',' ? ',' : '.');
  // The comparison uses the lower-case form because the evaluator is expected to hold its formula
  // that way; comparing the raw text would then count a capital letter as a change on each call.
  if (ce.Formula() != to_lower(tekst)) ce.set_Formula(tekst);
  try {
    return ce.calc();
  } catch (const CalcError&) {
    return std::nullopt;
  }
}

// Text of logical column `id` of node `i` for every column but "user1". The
// panel's differences: "dno" always at the profile's pipe reference, "obiekt" as
// its keyword, "pipe" empty.
std::string tekst_kolumny(const MainContext& p, const OpcjeSiatki& o,
                          const std::array<std::uint8_t, liczba_kolumn>& dok, std::uint16_t tab, std::size_t i,
                          kolumna id, bool panel) {
  const odcinek& odc = p.odcinki[tab];
  const wezel& w = odc.wezly[i];
  const std::uint8_t dec = dok[id];
  // Signed on purpose: the first side of node 0 asks for the diameter of section -1, and an
  // unsigned index would wrap.
  const long n = static_cast<long>(i);
  auto fixed = [&](double v) { return format_fixed(v, dec, o.sep); };
  auto para = [&](const dwie_wart& v) { return zlacz(v.s1, v.s2, dec, o.sep); };
  switch (id) {
    case k_ter:
    case k_terp:
    case k_lin:
    case k_lin2: return para(para_wpisana_lub_obliczona(p, w, id));
    case k_dno: {
      // The stored level is that of the pipe's bottom, and the profile's reference adds a multiple
      // of half the diameter: with diameter 200 a reference of 1 adds 0.1 and a reference of 2
      // adds 0.2. The option forces 0, but not for the panel.
      const double k = (o.dno_zawsze && !panel) ? 0 : odc.rzedna;
      // The first side of a node belongs to the section before it and the second to the section
      // after it, so the two sides may be shifted by different diameters.
      return zlacz(w.dno.s1 + fi(odc, n - 1, Strona::s1) * k / 2000, w.dno.s2 + fi(odc, n, Strona::s1) * k / 2000,
                   dec, o.sep);
    }
    case k_zag: {
      // The shift is subtracted here, since a higher reference point lies less deep. Unlike the
      // level above, the option applies to the grid and the panel alike.
      const double k = o.zag_do_dna ? 0 : odc.rzedna;
      return zlacz(w.zag.s1 - fi(odc, n - 1, Strona::s1) * k / 2000, w.zag.s2 - fi(odc, n, Strona::s1) * k / 2000,
                   dec, o.sep);
    }
    case k_fi: return para(w.fi);
    case k_szer: return para(w.szer);
    case k_dlug: return fixed(w.dlug);
    case k_odl: return fixed(w.odl);
    case k_kat: return fixed(w.kat);
    case k_rad: return fixed(w.rad);
    case k_rad_h: return fixed(w.rad_h);
    case k_wsplx: return fixed(w.wsplx);
    case k_wsply: return fixed(w.wsply);
    case k_flow: return fixed(w.flow * o.mnoznik_przeplywu);
    case k_sflow: return fixed(w.sflow * o.mnoznik_przeplywu);
    case k_scale: return format_int(skalaX(p, tab, static_cast<std::uint16_t>(i)));
    case k_spad: return fixed(spadek_wyswietlany(w.spad, o.tryb_spadku));
    case k_mat: return w.mat;
    case k_kom: return w.kom;
    case k_wez: return w.wez;
    case k_obiekt: return panel ? w.obiekt : obiekt2nazwa(p, w.obiekt, false);
    // "D" marks a section that is not tied to a pipe of a series, which is the case as soon as
    // either index is negative.
    case k_pipe: return !panel && (w.tidx < 0 || w.typosz_idx < 0) ? "D" : "";
    case k_kol:
      // Shown as "2/7": two crossings belong to this node out of seven in the whole profile.
      return format_int(static_cast<std::int64_t>(zlicz_kolizje_w_wezle(p, tab, static_cast<std::uint16_t>(i)))) +
             "/" + format_int(static_cast<std::int64_t>(odc.kolizje.size()));
    case k_osl:
      return format_int(static_cast<std::int64_t>(zlicz_oslonowe_w_wezle(p, tab, static_cast<std::uint16_t>(i)))) +
             "/" + format_int(static_cast<std::int64_t>(odc.oslonowe.size()));
    default: return {};
  }
}

// An order the layout can use: every kind once (an order from a damaged
// settings file falls back to the built-in one), the grid's columns first.
kolejnosc_kolumn_t poprawiona_kolejnosc(const std::array<std::uint8_t, liczba_kolumn>& kolejnosc) {
  // An entry holds the column kind in its last two digits, and 100 is added when the column stands
  // in the panel: 5 and 105 are the same kind in the two places. One bad or repeated entry rejects
  // the whole order, because the layout needs a full permutation.
  std::array<bool, liczba_kolumn> jest{};
  bool dobra = true;
  for (std::uint8_t e : kolejnosc) {
    const std::uint8_t rodzaj = e % 100;
    // The range of the kind is tested before it is used as an index into the array of seen kinds.
    if (e >= 200 || rodzaj >= liczba_kolumn || jest[rodzaj]) {
      dobra = false;
      break;
    }
    jest[rodzaj] = true;
  }
  kolejnosc_kolumn_t k{};
  const auto& zrodlo = dobra ? kolejnosc : domyslna_kolejnosc_kolumn();
  std::copy(zrodlo.begin(), zrodlo.end(), k.begin());
  // The partition is stable, so the user's order is kept within the grid and within the panel. The
  // rest of the window relies on grid columns filling the positions from 0 without a gap.
  std::stable_partition(k.begin(), k.end(), [](std::uint8_t e) { return e < 100; });
  return k;
}

// Takes the entry at `od` out and puts it in at `do_`, the entries between closing up.
void przesun(std::array<std::uint8_t, liczba_kolumn>& k, int od, int do_) {
  const auto b = k.begin();
  // With entries a b c d, a move from 0 to 2 gives b c a d, and a move from 3 to 1 gives a d b c.
  // Equal positions change nothing.
  if (od < do_) std::rotate(b + od, b + od + 1, b + do_ + 1);
  else if (od > do_) std::rotate(b + do_, b + od, b + od + 1);
}

// A caption of the language file's [Form1] with the column title for "%s".
std::string podpis_z_tytulem(const MainContext& p, const char* klucz, const char* domyslny, const std::string& tytul) {
  // Without a language file the built-in Polish text is used; otherwise the file is asked, with
  // that text as the default.
  const std::string& plik = p.okno_opcji->plik_jezyka;
  const std::string wzor = plik.empty() ? std::string(domyslny) : ini_czytaj_zapisz(plik, "Form1", klucz, domyslny);
  return formatuj_s(wzor, tytul);
}

}  // namespace

// ---------------------------------------------------------------------------
// Layout

void TForm1::ustaw_kolumny(const kolejnosc_kolumn_t& kolejnosc) {
  // Derives the lookup tables from one order: id to position, position to id, decimals and text
  // columns. It must run before anything that asks where a column stands, because the grid cells,
  // panel rows and key checks go through these tables.
  kolejnosc_w_siatce = kolejnosc;
  mapa_kolumn = buduj_mape_kolumn(kolejnosc);
  std::uint8_t w_siatce_ = 0;
  // When everything goes to the panel, as on the preview page, the count stays 0 and each position
  // becomes a panel row. The order itself is not altered, so the data page can return to its own
  // split.
  if (!wszystko_w_panelu_)
    for (std::uint8_t e : kolejnosc)
      if (e < 100) ++w_siatce_;
  kolumny_siatki = w_siatce_;
  for (std::size_t p = 0; p < liczba_kolumn; ++p) {
    const auto id = kolumna_logiczna(klucz_na_pozycji(kolejnosc, static_cast<std::uint8_t>(p)));
    // The inverse of mapa_kolumn, kept so that a cell's colour, hint or key check can find its
    // column without a search.
    id_pozycji_[p] = id ? *id : brak;
  }
  const auto* miejsca = program_.okno_opcji ? &program_.okno_opcji->zmienne.miejsca_dziesietne_kolumn : nullptr;
  for (std::uint8_t id = 0; id < liczba_kolumn; ++id) {
    const std::uint8_t rodzaj = rodzaj_kolumny_logicznej(id);
    // Decimals are stored by kind but looked up by logical id, hence the conversion. Columns
    // without decimals, and all of them while there is no options window, get 0.
    dokladnosc_kolumn[id] = kolumna_bez_miejsc(id) || !miejsca ? 0 : (*miejsca)[rodzaj];
  }
  kolumny_tekstowe.reset();
  // The set is indexed by position and not by column id, so it has to be rebuilt whenever the
  // order changes.
  kolumny_tekstowe.set(201);
  for (kolumna id : {k_wez, k_mat, k_obiekt, k_kom})
    if (mapa_kolumn[id] != brak) kolumny_tekstowe.set(mapa_kolumn[id]);
}

std::array<std::uint8_t, liczba_kolumn>& TForm1::kolejnosc_do_zmiany() {
  auto& k = program_.okno_opcji->zmienne.kolejnosc_kolumn;
  // The order in use is written back first. The stored one may differ from it, if it was damaged
  // or mixed grid and panel entries, and the positions of a move would then point at other
  // columns.
  std::copy(kolejnosc_w_siatce.begin(), kolejnosc_w_siatce.end(), k.begin());
  return k;
}

int TForm1::wiersz_panelu(std::uint8_t pozycja) const {
  // Row 0 of the panel is its title, so 0 can serve as the answer for a column that is not in the
  // panel.
  if (pozycja >= liczba_kolumn || w_siatce(pozycja)) return 0;
  // With 12 grid columns, position 12 is panel row 1 and position 14 is row 3.
  return pozycja - kolumny_siatki + 1;
}

std::uint8_t TForm1::pozycja_wiersza_panelu(int wiersz) const {
  // The reverse of wiersz_panelu: with 12 grid columns, row 3 gives position 14. The title row and
  // rows past the last column give brak.
  const int p = wiersz - 1 + kolumny_siatki;
  if (wiersz < 1 || p >= static_cast<int>(liczba_kolumn)) return brak;
  return static_cast<std::uint8_t>(p);
}

std::uint8_t TForm1::id_na_pozycji(int pozycja) const {
  // Callers pass whatever the grid or the panel reports, including brak, so the range is checked
  // here once for them.
  if (pozycja < 0 || pozycja >= static_cast<int>(liczba_kolumn)) return brak;
  return id_pozycji_[static_cast<std::size_t>(pozycja)];
}

void TForm1::przypisz_kolumny(std::uint8_t all2panel) {
  // Without options there is no order, title or width to lay out. This method is the single place
  // that rebuilds both grids; it sets titles, widths and alignments, while the grid's values are
  // written by odswiez_dane.
  if (!program_.okno_opcji) return;
  ZmienneOpcji& z = program_.okno_opcji->zmienne;
  wszystko_w_panelu_ = all2panel != 0;
  // The options keep the order as the user's settings hold it; the grid is laid
  // out by a sound one, on which the moves work.
  const kolejnosc_kolumn_t k = poprawiona_kolejnosc(z.kolejnosc_kolumn);
  ustaw_kolumny(k);

  // The grid's columns and the panel's rows, counted from the order itself so
  // that an empty title never merges two columns.
  sg1.FixedRows = 2;
  // At least one column is kept even when every column stands in the panel, so that sg1 still has
  // a current row, which tells the panel which node to show.
  sg1.ColCount = std::max<int>(kolumny_siatki, 1);
  sg1.set_Cells(0, 0, {});
  sg1.set_Cells(0, 1, {});
  sag_Panel.ColCount = 3;
  sag_Panel.FixedCols = 2;
  sag_Panel.FixedRows = 1;
  // One title row plus a row for each panel column. With no column in the panel, one blank row
  // remains below the title.
  sag_Panel.RowCount = std::max<int>(static_cast<int>(liczba_kolumn) - kolumny_siatki + 1, 2);
  sag_Panel.wyczysc(1);
  sag_Panel.set_ColWidth(0, 100);
  sag_Panel.set_ColWidth(1, 44);
  sag_Panel.set_ColWidth(2, 70);
  sag_Panel.set_ColAlignment(1, Wyrownanie::srodek);
  sag_Panel.set_ColAlignment(2, Wyrownanie::srodek);
  const auto& domyslne = domyslne_szerokosci_kolumn();
  for (std::size_t p = 0; p < liczba_kolumn; ++p) {
    const std::uint8_t rodzaj = k[p] % 100;
    const auto pozycja = static_cast<std::uint8_t>(p);
    if (!w_siatce(pozycja)) {
      const int wiersz = wiersz_panelu(pozycja);
      sag_Panel.set_Cells(0, wiersz, z.nazwy_kolumn[rodzaj]);
      sag_Panel.set_Cells(1, wiersz, z.jednostki_kolumn[rodzaj]);
      continue;
    }
    sg1.set_Cells(pozycja, 0, z.nazwy_kolumn[rodzaj]);
    sg1.set_Cells(pozycja, 1, z.jednostki_kolumn[rodzaj]);
    // A stored width of 0 means not set. The default is written into the options too, so it is
    // saved with them from then on.
    if (z.szerokosci_kolumn[rodzaj] == 0) z.szerokosci_kolumn[rodzaj] = domyslne[rodzaj];
    sg1.set_ColWidth(pozycja, z.szerokosci_kolumn[rodzaj]);
    sg1.set_ColAlignment(pozycja, wyrownanie_kolumn[rodzaj]);
  }
  sg1.TitleFontSize = 8;
  // The sizes have just changed, so a current row or column that no longer exists is moved to a
  // valid one before the panel is filled.
  if (sag_Panel.Row < 1 || sag_Panel.Row >= sag_Panel.RowCount) sag_Panel.Row = 1;
  if (sg1.Col >= sg1.ColCount) sg1.Col = sg1.ColCount - 1;
  if (p_Panel_Visible) odcinek_2_panel(static_cast<std::uint16_t>(std::max(sg1.Row - 2, 0)));
  koloruj_kolumny();
  if (zmieniono) zmieniono(ZmianaOkna::kolumny);
}

void TForm1::koloruj_kolumny() {
  // The colours are indexed by grid position. Starting from white also clears the tints of the
  // previous profile or rule.
  kolory_kolumn.assign(static_cast<std::size_t>(std::max(sg1.ColCount, 1)), clWhite);
  if (!program_.okno_opcji) return;
  const OptionStore& k = program_.okno_opcji->kontrolki;
  if (k.checked("cb_AutoCalculatedCellColor") && program_.biezacy_odcinek < program_.odcinki.size()) {
    const kolor_ekranu kolor = k.colour("p_AutoColor");
    const odcinek& o = program_.odcinki[program_.biezacy_odcinek];
    // Tints a column only if it stands in the grid; the panel works out its colours for each row
    // in sag_PanelGetCellParams.
    auto tint = [&](kolumna id) {
      const std::uint8_t p = mapa_kolumn[id];
      if (p != brak && w_siatce(p) && p < kolory_kolumn.size()) kolory_kolumn[p] = kolor;
    };
    // With rule 0 the lengths are entered and the chainages computed; with rule 1 it is the other
    // way round.
    tint(o.stala_odleglosci == 0 ? k_odl : k_dlug);
    for (kolumna id : {k_sflow, k_kol, k_osl, k_user1}) tint(id);
    if (k.checked("cb_TrenchWidth") && (k.item_index("rg_AutoTrenchWidth") == 2 || k.checked("cb_AutoTrenchSlope")))
      tint(k_szer);
    if (k.checked("cb_TerrainProj") && k.item_index("cb_AutoTerrainProjLikeTerrainExist") == 1) tint(k_terp);
    // The rule names the value entered by hand: 0 the pipe level, 1 the depth, 2 the slope. The
    // others follow from it and are tinted. A change here has to be repeated in
    // sag_PanelGetCellParams, which applies the same rules to the panel.
    switch (o.stala) {
      case 0:
        tint(k_zag);
        tint(k_spad);
        break;
      case 1:
        // With `rownol` set the depth is computed as well; sg1GetCellParams leaves the first
        // node's cell white, as the one the user enters.
        if (o.rownol) tint(k_zag);
        // When the terrain is computed from the depth, the pipe level is not marked as computed.
        if (!k.checked({kOkno, "cb_CalculateTerrainFromDepth"})) tint(k_dno);
        tint(k_spad);
        break;
      case 2:
        tint(k_dno);
        tint(k_zag);
        break;
      default: break;
    }
  }
  // The emptiness test protects the subtraction below: a size of 0 minus 1 would wrap to the
  // largest index.
  if (program_.biezacy_odcinek < program_.odcinki.size() && !program_.odcinki[program_.biezacy_odcinek].wezly.empty())
    koloruj_komorki(0, static_cast<std::uint16_t>(program_.odcinki[program_.biezacy_odcinek].wezly.size() - 1));
  if (zmieniono) zmieniono(ZmianaOkna::siatka);
}

void TForm1::resajz(std::uint8_t size) {
  // The row is twice the font size, scaled to the screen: size 10 gives 20 pixels at 96 pixels per
  // inch and 30 at 144.
  const int wysokosc = round_to_int(static_cast<double>(PixelsPerInch) * size * 2 / 96);
  for (TStringGrid* g : {&sg1, &sag_Panel}) {
    g->DefaultRowHeight = wysokosc;
    g->FontSize = size;
    g->TitleFontSize = 8;
  }
  lb_listy_ItemHeight = wysokosc - 2;
  // Room for seven items and the border: a row of 20 pixels makes an item 18 high and the list
  // 128.
  lb_listy_Height = 7 * lb_listy_ItemHeight + 2;
  sb_ObjectParameters_Size = wysokosc - 2;
  if (zmieniono) zmieniono(ZmianaOkna::czcionka);
}

void TForm1::przenies_kolumne(int od, int do_, int strona, std::uint8_t all2panel) {
  // The positions of the grid's current column and of the panel's current row
  // before the move.
  const int kolumna = sg1.Col;
  // Read before the order changes, because the panel row is translated through the current number
  // of grid columns.
  const int wiersz = pozycja_wiersza_panelu(sag_Panel.Row);
  auto& k = kolejnosc_do_zmiany();
  // The entry is remembered before the shift, since afterwards another entry stands at `od`.
  const std::uint8_t wpis = k[static_cast<std::size_t>(od)];
  przesun(k, od, do_);
  // The sign of `strona` chooses the side: positive sends the column to the panel, negative to the
  // grid, and 0 keeps its marking. Taking the remainder first keeps the added 100 from piling up
  // on an entry that already has it.
  if (strona > 0) k[static_cast<std::size_t>(do_)] = static_cast<std::uint8_t>(wpis % 100 + 100);
  else if (strona < 0) k[static_cast<std::size_t>(do_)] = static_cast<std::uint8_t>(wpis % 100);
  // The new order is in the options by now; this call reads it back and rebuilds the tables that
  // w_siatce and wiersz_panelu use below.
  przypisz_kolumny(all2panel);
  // The cells are written again in the new order.
  odswiez_dane(program_.biezacy_odcinek, program_.biezacy_odcinek, false);
  // Where a position stands after the move.
  const auto po = [od, do_](int p) {
    // For a move from 2 to 5, position 2 becomes 5, position 4 becomes 3 and position 6 stays. For
    // a move from 5 to 2, position 3 becomes 4.
    if (p == od) return do_;
    if (od < p && p <= do_) return p - 1;
    if (do_ <= p && p < od) return p + 1;
    return p;
  };
  const auto ostatnia = static_cast<int>(liczba_kolumn) - 1;
  int nowa_kolumna = sg1.Col;
  int nowy_wiersz = sag_Panel.Row;
  // The grid's current column is followed only if it is still in the grid; otherwise the column
  // chosen by the new layout stays current.
  if (kolumna >= 0 && kolumna <= ostatnia && w_siatce(static_cast<std::uint8_t>(po(kolumna)))) nowa_kolumna = po(kolumna);
  if (wiersz != brak && !w_siatce(static_cast<std::uint8_t>(po(wiersz))))
    nowy_wiersz = wiersz_panelu(static_cast<std::uint8_t>(po(wiersz)));
  // The column moved was the one the user stood on: it stays current.
  if (kolumna == od || wiersz == od) {
    // This comes after the general case and overrides it. A column sent to the other side makes
    // its new place current there.
    if (w_siatce(static_cast<std::uint8_t>(do_))) nowa_kolumna = do_;
    else nowy_wiersz = wiersz_panelu(static_cast<std::uint8_t>(do_));
  }
  // The panel row is selected before the grid cell, because selecting the grid cell refills the
  // panel.
  if (nowy_wiersz >= 1 && nowy_wiersz < sag_Panel.RowCount) sag_PanelSelectCell(2, nowy_wiersz);
  nowa_kolumna = std::clamp(nowa_kolumna, 0, std::max(sg1.ColCount - 1, 0));
  // sg1SelectCell turns the row into a node index by subtracting 2, so with a title row current
  // only the column is set.
  if (sg1.Row >= 2) sg1SelectCell(nowa_kolumna, sg1.Row);
  else sg1.Col = nowa_kolumna;
}

void TForm1::sg1ColumnMoved(int FromIndex, int ToIndex) {
  if (!program_.okno_opcji) return;
  const int ostatnia = static_cast<int>(liczba_kolumn) - 1;
  // An invalid move becomes a move of the last entry onto itself: the order stays as it is, but
  // the grid is still laid out and filled again, which undoes what the view may have shown.
  if (FromIndex > ostatnia || ToIndex > ostatnia || FromIndex < 0 || ToIndex < 0) FromIndex = ToIndex = ostatnia;
  // The preview page keeps all columns in the panel, so the layout has to be rebuilt in that mode.
  przenies_kolumne(FromIndex, ToIndex, 0, ts_DrawingPreview_Visible ? 1 : 0);
}

void TForm1::sag_PanelRowMoved(int FromIndex, int ToIndex) {
  // The panel has one title row more than columns, so the difference is the number of grid columns
  // minus 1. With 12 grid columns it is 11, and panel row 1 becomes position 12.
  const int przesuniecie = static_cast<int>(liczba_kolumn) - sag_Panel.RowCount;
  sg1ColumnMoved(FromIndex + przesuniecie, ToIndex + przesuniecie);
}

void TForm1::mi_col2panelClick() {
  // The last grid column cannot be sent away, so the data page keeps something to edit in.
  if (!program_.okno_opcji || kolumny_siatki <= 1 || sg1.Col < 0 || sg1.Col >= kolumny_siatki) return;
  // The column goes to the very end, behind the panel's other rows, so the grid's entries stay
  // together at the front.
  przenies_kolumne(sg1.Col, static_cast<int>(liczba_kolumn) - 1, 1, 0);
}

void TForm1::mi_col2dataClick() {
  if (!program_.okno_opcji) return;
  const int c = kolumny_siatki;
  const int r = sag_Panel.Row;
  const int p = c + r - 1;
  // An entry below 100 belongs to the grid even while the preview shows it in the panel, so there
  // is nothing to move.
  if (r < 1 || p >= static_cast<int>(liczba_kolumn) || kolejnosc_w_siatce[static_cast<std::size_t>(p)] < 100) return;
  // Position `c` is the first behind the grid's columns, so the column joins as the grid's last
  // one and the grid part stays unbroken.
  przenies_kolumne(p, c, -1, 0);
}

void TForm1::pm_danePopup(bool na_panelu) {
  // The menu is reset before any early return, so that no item keeps the state of the previous
  // pop-up.
  pm_dane = {};
  if (!program_.okno_opcji || program_.biezacy_odcinek >= program_.odcinki.size()) return;
  const ZmienneOpcji& z = program_.okno_opcji->zmienne;
  const odcinek& o = program_.odcinki[program_.biezacy_odcinek];
  const std::size_t n = o.wezly.size();
  const int pozycja = na_panelu ? pozycja_wiersza_panelu(sag_Panel.Row) : sg1.Col;
  const std::uint8_t id = id_na_pozycji(pozycja);
  const std::string tytul =
      pozycja >= 0 && pozycja < static_cast<int>(liczba_kolumn)
          ? z.nazwy_kolumn[kolejnosc_w_siatce[static_cast<std::size_t>(pozycja)] % 100]
          : std::string();
  // Interpolation works between the ends of a selection, so it is offered only when more than one
  // row is selected.
  const bool wiele_wierszy = sg1.Selection.Bottom > sg1.Selection.Top;
  MenuDane& m = pm_dane;
  m.mi_col2panel_Visible = !na_panelu && kolumny_siatki > 1;
  if (m.mi_col2panel_Visible)
    m.mi_col2panel_Caption = podpis_z_tytulem(program_, "mi_Col2Panel", "Przenieś kolumnę \"%s\" do \"Panela\"", tytul);
  // Three rows are the title and two columns, so the panel is never emptied by this command.
  m.mi_col2data_Visible = na_panelu && ts_Data_Visible && !ts_DrawingPreview_Visible && sag_Panel.RowCount >= 3;
  if (m.mi_col2data_Visible)
    m.mi_col2data_Caption =
        podpis_z_tytulem(program_, "mi_Col2Data", "Przenieś kolumnę \"%s\" do tabeli \"Dane\"", tytul);
  m.a_AdjustColWidths_Visible = !na_panelu;
  m.mi_SlopeInterpolation_Visible = !na_panelu && id == k_spad && wiele_wierszy;
  const bool rzedne = id == k_ter || id == k_lin || id == k_lin2 || id == k_dno || id == k_terp;
  m.mi_InterpolationBetweenNodes_Visible = !na_panelu && rzedne && wiele_wierszy;
  m.mi_ColExchange_Visible = rzedne || id == k_user1;
  m.mi_ColExchange_Enabled = n > 1;
  // The row is checked against the nodes because the blank row of an empty profile is selectable
  // too.
  if (n > 0 && sg1.Row >= 2 && static_cast<std::size_t>(sg1.Row - 2) < n) {
    const std::string obiekt = male_litery(o.wezly[static_cast<std::size_t>(sg1.Row - 2)].obiekt);
    m.mi_ObjectEdit_Visible = obiekt == "osadnik" || obiekt == "oczyszczalnia";
  }
  // Changing a value applies to one column, so a selection across several disables it.
  m.mi_ChangeValue_Enabled = sg1.Selection.Left == sg1.Selection.Right;
  odswiez_rozdzielenie();
  m.a_ProfileSplit_Enabled = a_ProfileSplit_Enabled;
}

void TForm1::a_NodeExecute() {
  a_NodeDelete_Enabled = program_.biezacy_odcinek < program_.odcinki.size() &&
                         !program_.odcinki[program_.biezacy_odcinek].wezly.empty();
}

void TForm1::sg1FixedCellClick(int col, int row) {
  if (!zaznacz_kolumne(sg1, col, row)) return;
  if (zmieniono) zmieniono(ZmianaOkna::siatka);
}

void TForm1::a_AdjustColWidthsExecute() {
  for (int c = 0; c < sg1.ColCount; ++c) dopasuj_szerokosc(c);
  if (zmieniono) zmieniono(ZmianaOkna::kolumny);
}

void TForm1::dopasuj_szerokosc(int col) {
  int najwieksza = 0;
  for (int r = 0; r < sg1.RowCount; ++r) {
    const std::string& t = sg1.Cells(col, r);
    // Without a measuring function the width is estimated at 7 pixels a character. Bytes that
    // continue a UTF-8 character are not counted: "Węzeł" has 7 bytes but 5 characters, which
    // gives 35, and 43 with the margin.
    const int szer = szerokosc_tekstu ? szerokosc_tekstu(t)
                                      : 7 * static_cast<int>(std::count_if(t.begin(), t.end(), [](char ch) {
                                          return (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
                                        }));
    najwieksza = std::max(najwieksza, szer);
  }
  sg1.set_ColWidth(col, najwieksza + 8);
}

void TForm1::sg1DblClick() {
  const TGridRect& s = sg1.Selection;
  // One column selected from the first node row to the last is how a click on a column title
  // leaves the grid, so the double click then fits the width. Otherwise it makes the clicked
  // column the one entered by hand.
  if (s.Left == s.Right && s.Top == 2 && s.Bottom == sg1.RowCount - 1) {
    dopasuj_szerokosc(s.Left);
    if (zmieniono) zmieniono(ZmianaOkna::kolumny);
    return;
  }
  if (!program_.okno_opcji) return;
  OptionStore& k = program_.okno_opcji->kontrolki;
  const std::uint8_t id = id_na_pozycji(sg1.Col);
  // The indexes are those of the rg_ManuallyValue group, and -1 stands for a column that is not
  // one of its choices.
  const int wartosc = id == k_dno ? 0 : id == k_zag ? 1 : id == k_spad ? 2 : -1;
  bool zmiana = false;
  // The comparison matters: rg_ManuallyValueClick marks the project as changed and recalculates,
  // which a double click on the column already in force must not do.
  if (wartosc >= 0 && k.item_index({kOkno, "rg_ManuallyValue"}) != wartosc) {
    k.set_item_index({kOkno, "rg_ManuallyValue"}, wartosc);
    rg_ManuallyValueClick(false);
    zmiana = true;
  }
  const int odleglosc = id == k_dlug ? 0 : id == k_odl ? 1 : -1;
  if (odleglosc >= 0 && k.item_index({kOkno, "rg_ManuallyValueDistance"}) != odleglosc) {
    k.set_item_index({kOkno, "rg_ManuallyValueDistance"}, odleglosc);
    rg_ManuallyValueClick(true);
    zmiana = true;
  }
  // The panel's choices show the rule now in force.
  if (zmiana && zmieniono) zmieniono(ZmianaOkna::panel);
}

void TForm1::rg_ManuallyValueClick(bool odleglosc) {
  if (!program_.okno_opcji || program_.biezacy_odcinek >= program_.odcinki.size()) return;
  OptionStore& k = program_.okno_opcji->kontrolki;
  const int wartosc = k.item_index({kOkno, "rg_ManuallyValue"});
  // The terrain can be taken from the depth only while the depth is the value entered.
  k.at({kOkno, "cb_CalculateTerrainFromDepth"}).enabled = wartosc == 1;
  // The profile takes the choice before it is recalculated, so the
  // recalculation already follows it.
  odcinek& o = program_.odcinki[program_.biezacy_odcinek];
  // The clamp also turns an index of -1, with no item selected, into rule 0.
  o.stala = static_cast<std::uint8_t>(std::clamp(wartosc, 0, 3));
  // The distance rule is taken over only when its own group was clicked; a change of the other
  // group leaves the profile's setting alone.
  if (odleglosc)
    o.stala_odleglosci = static_cast<std::uint8_t>(std::clamp(k.item_index({kOkno, "rg_ManuallyValueDistance"}), 0, 1));
  // The rules chosen are the project's, and the ones the next new project's
  // profile takes once the settings are saved.
  ZmienneOpcji& z = program_.okno_opcji->zmienne;
  z.stala_nowego_profilu = o.stala;
  z.stala_odleglosci_nowego_profilu = o.stala_odleglosci;
  oznacz_zmiane();
  przelicz(program_.biezacy_odcinek, false, brak);
  if (mapa_kolumn[k_ter] != mapa_kolumn[k_dno]) koloruj_kolumny();
  // The terrain-from-depth box is offered for the depth rule at once.
  if (zmieniono) zmieniono(ZmianaOkna::panel);
}

void TForm1::sg1EditorKeyPress() {
  // An empty profile gets its first node when the typed text is committed
  // (sg1_commit): inserting it now would rebuild the grid under the open editor
  // and lose the text being typed.
  if (program_.biezacy_odcinek < program_.odcinki.size() && program_.odcinki[program_.biezacy_odcinek].wezly.empty())
    return;
  // Takes the working copy of the node before the first keystroke changes anything.
  init_odc();
}

char32_t TForm1::sg1KeyPress(bool na_panelu, char32_t key, std::string_view tekst) {
  constexpr char32_t kBackspace = 8;
  constexpr char32_t kEnter = 13;
  // The panel's row is translated into a position, so one set of checks serves both grids. The
  // method returns the key to insert, possibly replaced, or 0 when the key is refused.
  const std::uint8_t c = na_panelu ? pozycja_wiersza_panelu(sag_Panel.Row) : static_cast<std::uint8_t>(sg1.Col);
  if (!kolumna_tekstowa(c)) {
    const char separator = program_.okno_opcji ? program_.okno_opcji->separator : default_separator;
    // Comma and full stop both give the configured separator, so either key of the keyboard works.
    if (key == U',' || key == U'.') key = static_cast<unsigned char>(separator);
    const bool jest_separatorem = key == static_cast<unsigned char>(separator);
    const bool dozwolony = key == kBackspace || key == kEnter || key == U'-' || key == U'/' ||
                           (key >= U'0' && key <= U'9') || key == U'm' || jest_separatorem;
    // A keystroke the cell cannot take is refused in sight: the status bar says why.
    const auto odmowa = [&](bool drugi) {
      show_hint(odmowa_klawisza(program_, c, key, drugi));
      return char32_t{0};
    };
    if (!dozwolony) return odmowa(false);
    if (key == U'/' && tekst.find('/') != std::string_view::npos) return odmowa(true);
    // The state is set by every recalculation and by "/": each number of a pair
    // may have its own separator.
    std::uint8_t& stan = program_.flagi_projektu[f_przeliczony];
    if (jest_separatorem) {
      // State 0 means that the number being typed already has its separator. In "1,2/3,4" the
      // first comma sets 0, the slash sets 1 again, the second comma is accepted and sets 0, and a
      // third would be refused. The search in the text lets a separator through when the cell
      // holds none, whatever the state was left at.
      if (stan == 0 && tekst.find(separator) != std::string_view::npos) return odmowa(true);
      stan = 0;
    }
    if (key == U'/') stan = 1;
  }
  if (program_.biezacy_odcinek < program_.odcinki.size() && !program_.odcinki[program_.biezacy_odcinek].wezly.empty() &&
      c == mapa_kolumn[k_wez]) {
    const auto znaki = std::count_if(tekst.begin(), tekst.end(),
                                     [](char ch) { return (static_cast<unsigned char>(ch) & 0xC0) != 0x80; });
    // A node name stops growing at ten characters, counted as characters and not bytes, so Polish
    // letters do not shorten it. Backspace and the slash still pass.
    if (znaki >= 10 && key != kBackspace && key != U'/') return 0;
  }
  return key;
}

void TForm1::sg1ColWidthsChanged() {
  if (!program_.okno_opcji) return;
  // Widths are stored by column kind and not by position, so a column keeps its width when it is
  // moved. The clamp keeps them within 16 bits.
  auto& szer = program_.okno_opcji->zmienne.szerokosci_kolumn;
  for (int p = 0; p < kolumny_siatki; ++p)
    szer[kolejnosc_w_siatce[static_cast<std::size_t>(p)] % 100] = static_cast<std::uint16_t>(std::clamp(sg1.ColWidth(p), 0, 65535));
}

// ---------------------------------------------------------------------------
// Texts

// With `clear_last_row` (a profile shown afresh: the tab change, an opened
// project) the last row's section cells are empty, for the last node has no
// following section; a refresh after an edit passes it clear, so what the user
// types there (before appending the next node) stays in sight.
void TForm1::odswiez_dane(std::uint16_t from_tab, std::uint16_t to_tab, bool clear_last_row) {
  // wstrzymaj_siatke_ lets a caller hold the refresh back; whoever sets it has to ask for a
  // refresh once it is cleared.
  if (!program_.okno_opcji || wstrzymaj_siatke_) return;
  const OpcjeSiatki o = czytaj_opcje_siatki(program_);
  // The counter is wider than the arguments: with a 16-bit one and `to_tab` at 65535 the
  // comparison would never fail. All profiles of the range go through the one grid, so the last of
  // them is what remains in sight.
  for (std::uint32_t tab = from_tab; tab <= to_tab && tab < program_.odcinki.size(); ++tab) {
    const auto t = static_cast<std::uint16_t>(tab);
    const std::size_t n = program_.odcinki[tab].wezly.size();
    // An empty profile still shows one blank row, in which the user can begin to type.
    sg1.RowCount = n == 0 ? 3 : static_cast<int>(n) + 2;
    sg1.wyczysc(2);
    for (std::size_t i = 0; i < n; ++i) {
      const int wiersz = static_cast<int>(i) + 2;
      for (std::uint8_t id = 0; id < liczba_kolumn; ++id) {
        const std::uint8_t p = mapa_kolumn[id];
        if (p == brak) continue;
        if (id == k_user1) {
          // Without a formula the column stays blank, and the cells were already cleared above.
          if (o.formula.empty()) continue;
          // The formula is expanded before the reference to the node is taken, so the reference
          // does not have to outlive a call that works on the whole program.
          const Wyliczenie w = rozwin_formule(program_, o, t, i);
          wezel& wz = program_.odcinki[tab].wezly[i];
          if (w.jest_tekstem) {
            sg1.set_Cells(p, wiersz, w.tekst);
          } else if (const auto v = oblicz(CE, o.sep, w.tekst)) {
            // The result is kept in the node as well as shown, at full precision; only the cell is
            // rounded. A formula that cannot be evaluated stores 0 and leaves the cell blank.
            wz.oblicz = *v;
            sg1.set_Cells(p, wiersz, format_fixed(*v, dokladnosc_kolumn[k_user1], o.sep));
          } else {
            wz.oblicz = 0;
          }
          continue;
        }
        // Counting crossings and casing pipes for a node is skipped when the column is not in the
        // grid. The other columns are written even at panel positions.
        if ((id == k_kol || id == k_osl) && !w_siatce(p)) continue;
        sg1.set_Cells(p, wiersz, tekst_kolumny(program_, o, dokladnosc_kolumn, t, i, static_cast<kolumna>(id), false));
      }
    }
    if (clear_last_row)
      for (const kolumna id : {k_fi, k_dlug, k_spad, k_mat, k_szer, k_pipe})
        if (mapa_kolumn[id] != brak) sg1.set_Cells(mapa_kolumn[id], sg1.RowCount - 1, {});
  }
  // The number of rows may have fallen, so the current row is brought back among the nodes before
  // the panel reads it.
  sg1.Row = std::clamp(sg1.Row, 2, std::max(sg1.RowCount - 1, 2));
  if (p_Panel_Visible) odcinek_2_panel(static_cast<std::uint16_t>(sg1.Row - 2));
  if (zmieniono) zmieniono(ZmianaOkna::siatka);
}

void TForm1::odcinek_2_panel(std::uint16_t wez) {
  if (!program_.okno_opcji || program_.biezacy_odcinek >= program_.odcinki.size()) return;
  // On the preview page the columns are all in the panel, so the grid is held at the single column
  // that keeps its current row.
  if (ts_DrawingPreview_Visible) sg1.ColCount = 1;
  const std::uint16_t tab = program_.biezacy_odcinek;
  const std::size_t n = program_.odcinki[tab].wezly.size();
  if (n == 0) {
    // There is no node to overwrite the old texts, so both grids are blanked by hand.
    for (int c = 0; c < sg1.ColCount; ++c) sg1.set_Cells(c, 2, {});
    for (int r = 1; r < sag_Panel.RowCount; ++r) sag_Panel.set_Cells(2, r, {});
  }
  const ZmienneOpcji& z = program_.okno_opcji->zmienne;
  // As selecting the row names it, shown or not: an empty profile's one row
  // is its first.
  const auto wiersze = static_cast<std::int64_t>(std::max<std::size_t>(n, 1));
  // The index is counted from 1 and held within the profile: index 7 in a profile of five nodes
  // reads "[5/5]", and an empty profile reads "[1/1]".
  l_NodeNo = z.nazwy_kolumn[rk_wez] + " [" + format_int(std::min<std::int64_t>(wez, wiersze - 1) + 1) + "/" +
             format_int(wiersze) + "]:";
  if (p_Panel_Visible) {
    st_ProfileName = program_.odcinki[tab].nazwa + " [" + format_int(tab + 1) + "/" +
                     format_int(static_cast<std::int64_t>(program_.odcinki.size())) + "]";
    if (wez < n) {
      const OpcjeSiatki o = czytaj_opcje_siatki(program_);
      for (std::uint8_t id = 0; id < liczba_kolumn; ++id) {
        const std::uint8_t p = mapa_kolumn[id];
        // Columns in the grid are filled by odswiez_dane; this loop writes only those that have a
        // panel row.
        if (p == brak || w_siatce(p)) continue;
        const int wiersz = wiersz_panelu(p);
        if (id == k_user1) {
          if (o.formula.empty()) {
            sag_Panel.set_Cells(2, wiersz, {});
            continue;
          }
          const Wyliczenie w = rozwin_formule(program_, o, tab, wez);
          // The expanded text is left in the node, whether or not it can be evaluated. The number
          // itself is stored only by the grid's refresh.
          program_.odcinki[tab].wezly[wez].temp_tekst = w.tekst;
          if (w.jest_tekstem) sag_Panel.set_Cells(2, wiersz, w.tekst);
          else if (const auto v = oblicz(CE, o.sep, w.tekst))
            sag_Panel.set_Cells(2, wiersz, format_fixed(*v, dokladnosc_kolumn[k_user1], o.sep));
          continue;
        }
        // The counts are worked out only while the panel is switched on.
        if ((id == k_kol || id == k_osl) && !a_Panel_Checked) continue;
        sag_Panel.set_Cells(2, wiersz, tekst_kolumny(program_, o, dokladnosc_kolumn, tab, wez, static_cast<kolumna>(id), true));
      }
    }
  }
  if (zmieniono) zmieniono(ZmianaOkna::panel);
}

// ---------------------------------------------------------------------------
// Colours

namespace {

// Relative luminance of a 0x00BBGGRR colour, 0 (black) to 1 (white).
double jasnosc(kolor_ekranu c) {
  const auto kanal = [](unsigned v) {
    const double x = v / 255.0;
    return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
  };
  // Red is the lowest byte in this layout, so it takes the first weight and blue the last. The
  // weights add up to 1, which gives white exactly 1.
  return 0.2126 * kanal(c & 0xFF) + 0.7152 * kanal((c >> 8) & 0xFF) + 0.0722 * kanal((c >> 16) & 0xFF);
}

double kontrast(kolor_ekranu a, kolor_ekranu b) {
  const double la = jasnosc(a), lb = jasnosc(b);
  // The result runs from 1 for equal colours to 21 for black on white, as (1 + 0.05) / (0 + 0.05)
  // is 21. The order of the arguments does not matter.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace

kolor_ekranu czytelny_kolor(kolor_ekranu tekst, kolor_ekranu tlo) {
  constexpr double wystarczy = 3.0;
  // Only the three colour channels are compared, so the top byte is dropped from both colours
  // first, and the result never carries it.
  tekst &= 0xFFFFFF;
  tlo &= 0xFFFFFF;
  if (kontrast(tekst, tlo) >= wystarczy) return tekst;
  // Each step scales the original colour and not the previous result, so the hue is kept. Yellow
  // 0x00FFFF on white is too faint at nine, eight and seven tenths; at six tenths it becomes
  // 0x009999, whose contrast is just above 3, and that is returned.
  for (int krok = 9; krok >= 0; --krok) {
    const auto skala = [krok](unsigned v) { return static_cast<kolor_ekranu>(v * static_cast<unsigned>(krok) / 10); };
    const kolor_ekranu ciemniejszy = skala(tekst & 0xFF) | skala((tekst >> 8) & 0xFF) << 8 | skala((tekst >> 16) & 0xFF) << 16;
    if (kontrast(ciemniejszy, tlo) >= wystarczy) return ciemniejszy;
  }
  // Reached when even black does not stand out, that is on a dark background; white or black is
  // then taken, whichever contrasts more.
  return kontrast(0xFFFFFF, tlo) > kontrast(0, tlo) ? 0xFFFFFF : 0;
}

// The look is built in layers, where a later one overrides an earlier one: the column's tint, the
// cells the user enters, the colours of the pipe series, the terrain rules, and at the end a check
// that the text is readable. Moving a step changes which colour wins.
WygladKomorki TForm1::sg1GetCellParams(int col, int row) const {
  WygladKomorki w;
  if (row < sg1.FixedRows) {
    w.tlo = clBtnFace;
    return w;
  }
  if (col >= 0 && static_cast<std::size_t>(col) < kolory_kolumn.size()) w.tlo = kolory_kolumn[static_cast<std::size_t>(col)];
  if (!program_.okno_opcji || program_.biezacy_odcinek >= program_.odcinki.size()) return w;
  const OptionStore& k = program_.okno_opcji->kontrolki;
  // The highlight of the current row is set before the test of the colouring option, so it works
  // with automatic colours switched off.
  if (k.checked("cb_ActiveRowColor") && row == sg1.Row) {
    w.podswietlona = true;
    w.kolor_podswietlenia = k.colour("p_ActiveRowColor");
  }
  const odcinek& o = program_.odcinki[program_.biezacy_odcinek];
  const std::size_t n = o.wezly.size();
  // The blank row of an empty profile has no node, so it stops here, before any node is read.
  if (!k.checked("cb_AutoCalculatedCellColor") || n == 0 || row < 2 || static_cast<std::size_t>(row - 2) >= n) return w;
  const std::size_t i = static_cast<std::size_t>(row - 2);
  const wezel& wz = o.wezly[i];
  const kolor_ekranu wyliczona = k.colour("p_AutoColor");
  const std::uint8_t id = id_na_pozycji(col);

  // The one cell the user enters in a computed column.
  if ((id == k_odl && i == 0 && o.stala_odleglosci == 0) || (id == k_dlug && row == sg1.RowCount - 1 && o.stala_odleglosci == 1) ||
      (id == k_zag && i == 0 && o.stala == 1 && o.rownol) || (id == k_dno && i == 0 && o.stala == 2))
    w.tlo = clWhite;
  if (id == k_scale) w.pogrubiona = wz.scale != 0;
  // A section tied to a pipe series shows the colour of that series. The index is checked against
  // the list, so one that points past its end counts as no series.
  if (id == k_pipe) {
    if (wz.tidx < 0 || wz.typosz_idx < 0 ||
        static_cast<std::size_t>(wz.typosz_idx) >= program_.biezacy_projekt.typoszeregi.size())
      w.tlo = clWhite;
    else
      w.tlo = program_.biezacy_projekt.typoszeregi[static_cast<std::size_t>(wz.typosz_idx)].adds.kolor;
  }
  // The diameter shows the same link through its text: bold and in the colour of the series when
  // it comes from one, plain otherwise.
  if (id == k_fi) {
    if (wz.typosz_idx < 0 || wz.typosz_fi_idx < 0 ||
        static_cast<std::size_t>(wz.typosz_idx) >= program_.biezacy_projekt.typoszeregi.size()) {
      w.pogrubiona = false;
      w.czcionka = clWindowText;
    } else {
      w.pogrubiona = true;
      w.czcionka = program_.biezacy_projekt.typoszeregi[static_cast<std::size_t>(wz.typosz_idx)].adds.kolor;
    }
  }
  if ((id == k_dlug || id == k_kat) && o.stala_odleglosci == 0 && k.checked("CalcLengthAngleFromCoords")) {
    // A length comes from coordinates only if there is a next node and its place differs from this
    // one's, so the last node and nodes with equal coordinates stay white.
    const bool z_wspolrzednych =
        n >= 2 && i + 1 < n && (wz.wsplx != o.wezly[i + 1].wsplx || wz.wsply != o.wezly[i + 1].wsply);
    w.tlo = z_wspolrzednych ? wyliczona : clWhite;
  }
  // This call resets the background and font of terrain and line cells. The design terrain's own
  // background is therefore set after it.
  wyglad_terenu(program_, k, wz, id, wyliczona, w);
  if (id == k_terp && !(k.checked("cb_TerrainProj") && k.item_index("cb_AutoTerrainProjLikeTerrainExist") == 1))
    w.tlo = tlo_terenu_projektowanego(wz);
  if (id == k_sflow) {
    // At one end of the profile the sum is not printed bold even with an inflow: the last node
    // when `kierunek_sumowania` is set, the first node otherwise.
    const bool koniec = o.kierunek_sumowania ? i + 1 == n : i == 0;
    w.pogrubiona = wz.doplyw != 0 && !koniec;
  }
  // No text is painted in its own background's colour.
  w.czcionka = czytelny_kolor(w.czcionka, w.podswietlona ? w.kolor_podswietlenia : w.tlo);
  return w;
}

WygladKomorki TForm1::sag_PanelGetCellParams(int col, int row) const {
  WygladKomorki w;
  if (row == 0) {
    // The title row is coloured first and needs no options, so it looks right before they exist.
    w.tlo = col <= 1 ? kolor_naglowka_panelu : clBtnFace;
    return w;
  }
  if (col < 2) {
    w.tlo = clBtnFace;
    return w;
  }
  if (!program_.okno_opcji || program_.biezacy_odcinek >= program_.odcinki.size()) return w;
  const OptionStore& k = program_.okno_opcji->kontrolki;
  if (!k.checked("cb_AutoCalculatedCellColor")) return w;
  // A panel row stands for a column, so the row gives the column id here, while the node comes
  // from the current row of the main grid.
  const std::uint8_t id = id_na_pozycji(pozycja_wiersza_panelu(row));
  if (id == brak) return w;
  const kolor_ekranu wyliczona = k.colour("p_AutoColor");
  const odcinek& o = program_.odcinki[program_.biezacy_odcinek];
  const std::size_t n = o.wezly.size();
  // In several computed columns the first node's value is the one the user enters, so the panel
  // whitens it while that node is current.
  const bool pierwszy = sg1.Row == 2;

  if (id == k_user1 || id == k_kol || id == k_osl || id == k_sflow) w.tlo = wyliczona;
  if (o.stala_odleglosci == 0 && id == k_odl) w.tlo = pierwszy ? clWhite : wyliczona;
  // With chainages entered the lengths are computed, except in the last row, which has no next
  // chainage to take one from.
  if (o.stala_odleglosci == 1 && id == k_dlug) w.tlo = sg1.Row == sg1.RowCount - 1 ? clWhite : wyliczona;
  if (n > 0 && sg1.Row >= 2 && static_cast<std::size_t>(sg1.Row - 2) < n) {
    const wezel& wz = o.wezly[static_cast<std::size_t>(sg1.Row - 2)];
    wyglad_terenu(program_, k, wz, id, wyliczona, w);
    // Set after wyglad_terenu, which would otherwise overwrite it. The line below that follows the
    // existing terrain comes later still and wins over both.
    if (id == k_terp) w.tlo = tlo_terenu_projektowanego(wz);
    if (id == k_scale) w.pogrubiona = wz.scale != 0;
  }
  if (id == k_terp && k.checked("cb_TerrainProj") && k.item_index("cb_AutoTerrainProjLikeTerrainExist") == 1)
    w.tlo = wyliczona;
  if (id == k_szer && k.checked("cb_TrenchWidth") &&
      (k.item_index("rg_AutoTrenchWidth") == 2 || k.checked("cb_AutoTrenchSlope")))
    w.tlo = wyliczona;
  // The same rules as in koloruj_kolumny, but the cell of the first node, which stays white, is
  // settled here at once, because the panel shows a single node.
  switch (o.stala) {
    case 0:
      if (id == k_zag || id == k_spad) w.tlo = wyliczona;
      break;
    case 1:
      if (id == k_zag && o.rownol) w.tlo = pierwszy ? clWhite : wyliczona;
      if (id == k_dno || id == k_spad) w.tlo = wyliczona;
      break;
    case 2:
      if (id == k_dno) w.tlo = pierwszy ? clWhite : wyliczona;
      if (id == k_zag) w.tlo = wyliczona;
      break;
    default: break;
  }
  return w;
}

// ---------------------------------------------------------------------------
// Hints

std::string TForm1::podpowiedz_tytulu(std::uint8_t pozycja) const {
  if (pozycja >= liczba_kolumn || !program_.okno_opcji) return {};
  // The hint is looked up by the column's identifier and not by its shown title, so it stays the
  // same when the user renames the column.
  const std::string& id = identyfikatory_kolumn()[kolejnosc_w_siatce[pozycja] % 100];
  const std::string& plik = program_.okno_opcji->plik_jezyka;
  return (plik.empty() ? id : ini_czytaj_zapisz(plik, "Columns", id, id)) + " ";
}

std::string TForm1::sg1GetHintText(int col, int row) const {
  if (col < 0 || col >= sg1.ColCount || !program_.okno_opcji) return {};
  if (row == 0) return podpowiedz_tytulu(static_cast<std::uint8_t>(col));
  if (row < 2 || program_.biezacy_odcinek >= program_.odcinki.size()) return {};
  const odcinek& o = program_.odcinki[program_.biezacy_odcinek];
  if (static_cast<std::size_t>(row - 2) >= o.wezly.size()) return {};
  const wezel& w = o.wezly[static_cast<std::size_t>(row - 2)];
  const char sep = program_.okno_opcji->separator;
  // Hints give more decimals than the cells usually do, so a rounded value can be checked without
  // changing the column's setting.
  auto f = [&](double v, int d) { return format_fixed(v, d, sep); };
  const std::uint8_t id = id_na_pozycji(col);
  switch (id) {
    case k_ter:
    case k_terp:
    case k_lin:
    case k_lin2: {
      // The computed pair is shown even where the cell displays an entered one, so the hint tells
      // the value in force.
      const dwie_wart& p = para_obliczona(w, static_cast<kolumna>(id));
      return f(p.s1, 5) + " / " + f(p.s2, 5);
    }
    // Level and depth come straight from the node, without the shift by the pipe reference that
    // tekst_kolumny applies, so the hint may differ from the cell.
    case k_dno: return f(w.dno.s1, 4) + " / " + f(w.dno.s2, 4);
    case k_zag: return f(w.zag.s1, 4) + " / " + f(w.zag.s2, 4);
    case k_spad: return f(w.spad, 4);
    case k_dlug:
      // The arc's length only where the section really bends, as it is drawn.
      return arc_is_valid(o, static_cast<std::size_t>(row - 2), 'v') ? f(w.dlug, 4) + "/" + f(w.dlug_luk, 4)
                                                                     : f(w.dlug, 4);
    case k_odl: return f(w.odl, 4);
    // The two parts are shown apart: the node's own flow and what flows in from elsewhere. The
    // display multiplier of the flow columns is not applied here.
    case k_sflow: return f(w.flow, 4) + " + " + f(w.doplyw, 4);
    case k_wsplx: return format_real(w.wsplx, sep);
    case k_wsply: return format_real(w.wsply, sep);
    case k_rad: return f(w.rad, 5);
    case k_rad_h: return f(w.rad_h, 5);
    default: return {};
  }
}

std::string TForm1::sag_PanelGetHintText(int col, int row) const {
  // Only the title column of the panel has hints.
  if (col != 0 || row < 1) return {};
  return podpowiedz_tytulu(pozycja_wiersza_panelu(row));
}

// ---------------------------------------------------------------------------
// Selection, clicks and keys

void TForm1::sg1SelectCell(int col, int row) {
  sg1.Col = col;
  sg1.Row = row;
  // Selecting a cell drops any earlier range, so commands that work on the selection now see this
  // one cell.
  sg1.Selection = {col, row, col, row};
  // Expects a node row: the row less 2 is cast to an unsigned index, so a title row must not be
  // passed.
  odcinek_2_panel(static_cast<std::uint16_t>(row - 2));
  if (program_.okno_opcji)
    l_NodeNo = program_.okno_opcji->zmienne.nazwy_kolumn[rk_wez] + " [" + format_int(row - 1) +
               "/" + format_int(sg1.RowCount - 2) + "]:";
  // Selecting a cell is only looking: the project counts as modified once
  // something is stored.
  lb_listy_Visible = false;
  const bool obiekt = col == mapa_kolumn[k_obiekt];
  if (program_.biezacy_odcinek < program_.odcinki.size()) {
    const auto& wezly = program_.odcinki[program_.biezacy_odcinek].wezly;
    if (!wezly.empty() && row >= 2 && static_cast<std::size_t>(row - 2) < wezly.size()) {
      // The enabled state depends on the node's object alone, so the command works from any
      // column; the button in the cell also needs the object column to be current.
      a_ObjectEdit_Enabled = jest_obiekt2(wezly[static_cast<std::size_t>(row - 2)].obiekt, "all");
      sb_ObjectParameters_Visible = obiekt && a_ObjectEdit_Enabled;
    }
  }
  // Outside the object column, or on an empty object cell, the button is hidden whatever the node
  // test above decided.
  if (!obiekt || sg1.Cells(col, row).empty()) sb_ObjectParameters_Visible = false;
  if (zmieniono) zmieniono(ZmianaOkna::siatka);
}

void TForm1::sag_PanelSelectCell(int col, int row) {
  sag_Panel.Col = col;
  sag_Panel.Row = row;
  lb_listy_Visible = false;
}

void TForm1::sg1Click(bool na_panelu) {
  TStringGrid& g = na_panelu ? sag_Panel : sg1;
  if (!g.Editing) {
    g.Editing = true;
    // The view takes its edit triggers from this switch.
    if (zmieniono) zmieniono(ZmianaOkna::panel);
  }
}

void TForm1::sag_PanelDblClick() {
  const std::uint8_t id = id_na_pozycji(pozycja_wiersza_panelu(sag_Panel.Row));
  // The counts of crossings and casing pipes cannot be typed, so a double click opens their editor
  // on the current node.
  if (id == k_kol || id == k_osl) {
    kasowanie_pustych(program_);
    // Read only after the empty nodes are gone, because deleting them can move the current row.
    const auto wez = static_cast<std::uint16_t>(std::max(sg1.Row - 2, 0));
    if (id == k_kol && program_.tkolizje) program_.tkolizje->otworz(wez);
    else if (id == k_osl && program_.toslonowe) program_.toslonowe->otworz(wez);
  }
  // Refilled after the editor, so the panel shows counts that the editor may have changed.
  odcinek_2_panel(static_cast<std::uint16_t>(sg1.Row - 2));
}

bool TForm1::sag_PanelKeyDown(int key, bool ctrl) {
  // While a cell is being edited, Enter, Escape and the arrows belong to the editor, so most
  // commands below ask for no editor. Returning true leaves the key to the grid.
  const bool edytor = sag_Panel.EditorMode;
  if (key == klawisz::Enter && !edytor) {
    sag_PanelDblClick();
    return false;
  }
  if (key == klawisz::F4 || (key == klawisz::Escape && !edytor)) {
    // Called with false the panel is not hidden; the layout is refreshed and the focus goes back
    // to the node grid.
    panClick(false);
    return false;
  }
  if (!edytor && key == klawisz::Right) {
    // Left and Right walk along the nodes while the panel keeps its row, so one value can be
    // followed through the profile.
    if (sg1.Row < sg1.RowCount - 1) sg1SelectCell(sg1.Col, sg1.Row + 1);
    return false;
  }
  if (!edytor && key == klawisz::Left) {
    if (sg1.Row > 2) sg1SelectCell(sg1.Col, sg1.Row - 1);
    return false;
  }
  if (ctrl && key == klawisz::V && !edytor && program_.platform.clipboard) {
    // The node is saved before the paste changes it, as it is when typing begins.
    init_odc();
    std::string tekst = program_.platform.clipboard->text();
    const std::uint8_t pozycja = pozycja_wiersza_panelu(sag_Panel.Row);
    if (pozycja == brak) return false;
    if (!kolumna_tekstowa(pozycja)) {
      tekst = popraw_separator(tekst, program_.okno_opcji ? program_.okno_opcji->separator : default_separator);
      // The corrected text is also put back on the clipboard, so a later paste takes it in the
      // configured form.
      program_.platform.clipboard->set_text(tekst);
    }
    // From here the pasted text takes the same path as a typed one, with the same checks.
    sag_PanelAfterEdit(sag_Panel.Row, tekst);
    return false;
  }
  return true;
}

void TForm1::sg1_commit(std::uint8_t col, int row, const std::string& text, bool z_panelu) {
  // The cell shows the text until the commit writes the node back into the
  // grid (a rejected text gives way to the old value there).
  sg1.set_Cells(col, row, text);
  // Title rows hold no node, and the upper bound keeps the cast to 16 bits exact.
  if (row < 2 || row > 65535) return;
  // The start of an edit gives an empty profile its first node; an edit that
  // reaches here without that start gets it now.
  if (program_.biezacy_odcinek < program_.odcinki.size() && program_.odcinki[program_.biezacy_odcinek].wezly.empty())
    init_odc();
  zatwierdz_komorke(program_, col, static_cast<std::uint16_t>(row), text, z_panelu);
}

void TForm1::sag_PanelAfterEdit(int row, const std::string& text) {
  const std::uint8_t pozycja = pozycja_wiersza_panelu(row);
  if (pozycja == brak) return;
  sag_Panel.set_Cells(2, row, text);
  // The panel shows one node, so the text goes to the main grid's current row, at the position
  // that the panel row stands for.
  sg1_commit(pozycja, sg1.Row, text, true);
}

void TForm1::init_odc() {
  // A cancellation left over from the previous edit must not spoil the one now beginning.
  program_.flagi_projektu[f_anulowana_edycja] = 0;
  if (program_.biezacy_odcinek >= program_.odcinki.size()) return;
  const auto& wezly = program_.odcinki[program_.biezacy_odcinek].wezly;
  if (wezly.empty()) {
    // An empty profile gets a blank first node and no working copy is taken, as there was nothing
    // before it.
    wstaw(program_, true);
    return;
  }
  const int i = std::clamp(sg1.Row - 2, 0, static_cast<int>(wezly.size()) - 1);
  // A copy and not a reference: it has to keep the node's old values while the edit changes the
  // node itself.
  program_.wezel_roboczy = wezly[static_cast<std::size_t>(i)];
}

// ---------------------------------------------------------------------------
// The side panel shown and hidden

void TForm1::panClick(bool z_nadawca) {
  const bool podglad = ts_DrawingPreview_Visible;
  if (!ts_Data_Visible && !podglad) return;
  // Only a call on behalf of the user's click or key flips the panel. Other callers pass false to
  // have the layout, lists and focus brought up to date with the panel as it is.
  if (z_nadawca) p_Panel_Visible = !p_Panel_Visible;
  a_Panel_Checked = p_Panel_Visible;
  gb_PreviewPanel_Visible = podglad;
  gb_DataPanel_Visible = !podglad;
  if (p_Panel_Visible) {
    // The strip's left edge is one pixel less than the grid's width in both states. With a page
    // 1000 wide, a panel of 220 and a strip of 12, the grid gets 765 and the strip stands at 764;
    // with the panel hidden they are 983 and 982.
    sg1_Width = PageControl1_Width - p_Panel_Width - pan_Width - 3;
    pan_Left = PageControl1_Width - p_Panel_Width - pan_Width - 4;
    pan_Caption = "»";
  } else {
    sg1_Width = PageControl1_Width - pan_Width - 5;
    pan_Left = PageControl1_Width - pan_Width - 6;
    pan_Caption = "«";
  }
  if (!podglad) {
    // The columns are laid out before the panel is filled, because the panel's rows are only known
    // after that.
    przypisz_kolumny(0);
    odcinek_2_panel(static_cast<std::uint16_t>(sg1.Row - 2));
  } else if (program_.okno_opcji) {
    // On the preview page no grid is in sight, so all columns go to the panel, including those the
    // user keeps in the grid.
    przypisz_kolumny(1);
    Ttopcje& opcje = *program_.okno_opcji;
    const std::string dostosuj = muv_CustomizeList();
    const std::pair<const char*, std::size_t> listy[] = {
        {"cb_NodeDescription", 5}, {"cb_NodeWithSumpDescription", 11}, {"cb_SectionDescription", 6}};
    for (const auto& [nazwa, lista] : listy) {
      std::vector<std::string> pozycje;
      const std::string& tekst = opcje.zmienne.listy_autouzupelniania[lista];
      std::size_t start = 0;
      // The stored list is one text divided by "¤". "A¤B" gives two items, and a separator at the
      // very end adds no blank one, because the loop stops once nothing follows it.
      while (start < tekst.size()) {
        const std::size_t koniec = tekst.find("¤", start);
        pozycje.push_back(tekst.substr(start, koniec == std::string::npos ? std::string::npos : koniec - start));
        if (koniec == std::string::npos) break;
        // The separator takes more than one byte in UTF-8, so its length is measured and not
        // assumed to be 1.
        start = koniec + std::string_view("¤").size();
      }
      pozycje.push_back(dostosuj);
      const ControlKey klucz{kOkno, nazwa};
      opcje.kontrolki.set_items(klucz, pozycje);
      // An empty description takes the list's first one; the last item only
      // opens the list, it is no description.
      if (opcje.kontrolki.text(klucz).empty() && pozycje.size() > 1) opcje.kontrolki.set_item_index(klucz, 0);
    }
  }
  // Ranges of cells are selected whether or not cells are edited in place:
  // copying, cutting, deleting rows, changing values and interpolating all
  // work on the selection.
  sg1.RangeSelect = true;
  // Cells are edited in place only while the side panel is switched off; sg1Click switches editing
  // on again when the user clicks a cell.
  sg1.Editing = !a_Panel_Checked;
  if (zmieniono) zmieniono(ZmianaOkna::panel);
  // The keys go on in the node grid on the data page (Esc or F4 typed in the
  // panel give them back); on the preview page in the panel while it shows,
  // else on the drawing, which the arrows then pan.
  if (!podglad) {
    if (fokus_w_siatce) fokus_w_siatce();
  } else if (fokus_na_podgladzie) {
    // On the preview page the receiver of the keys is chosen by the callback, which is optional
    // like the others.
    fokus_na_podgladzie();
  }
}

// ---------------------------------------------------------------------------
// Status-bar hint

void TForm1::show_hint(const std::string& text_) {
  ostatnia_podpowiedz = text_;
  Bar_Color = clYellow;
  // Automatic hints are held off, or the next mouse move could replace the message before it is
  // read.
  Bar_AutoHint = false;
  Bar_Panel0 = text_;
  // The timer is created on the first hint and kept for the later ones. Without a timer service
  // the text simply stays until something else replaces it.
  if (!t_Hints && program_.platform.timers) {
    t_Hints = program_.platform.timers->create();
    t_Hints->set_interval(4000);
    t_Hints->set_on_timer([this] { t_HintsTimer(); });
  }
  if (t_Hints) {
    // A new hint gets its own four seconds.
    t_Hints->set_enabled(false);
    t_Hints->set_enabled(true);
  }
  if (zmieniono) zmieniono(ZmianaOkna::pasek);
}

void TForm1::t_HintsTimer() {
  Bar_Color = clBtnFace;
  Bar_SimpleText.clear();
  // The hint is gone from the first panel too, as four seconds promise.
  Bar_Panel0.clear();
  // The timer is stopped here, so it fires once for each hint and not every four seconds.
  if (t_Hints) t_Hints->set_enabled(false);
  Bar_AutoHint = true;
  if (zmieniono) zmieniono(ZmianaOkna::pasek);
}

// ---------------------------------------------------------------------------
// Profile tabs

void TForm1::pokaz_profil() {
  if (program_.biezacy_odcinek >= program_.odcinki.size()) return;
  // The grid comes first, because it settles the number of rows and the current row that the panel
  // and the colours then use.
  odswiez_dane(program_.biezacy_odcinek, program_.biezacy_odcinek, true);
  odcinek_2_panel(static_cast<std::uint16_t>(std::max(sg1.Row - 2, 0)));
  koloruj_kolumny();
  if (zmieniono) zmieniono(ZmianaOkna::zakladki);
}

namespace {

// Copies what Shift+Down and Shift+Up carry over in the column of logical id
// `id` from node `z` to node `na`; false for a column that carries nothing.
bool kopiuj_wartosc_kolumny(std::uint8_t id, const wezel& z, wezel& na) {
  switch (id) {
    // For terrain and lines the pair in force is copied along with the entered one, so the
    // neighbour agrees with its source even before the recalculation.
    case k_ter: na.ter = z.ter; na.ter_obl = z.ter_obl; return true;
    case k_terp: na.terp = z.terp; na.terp_obl = z.terp_obl; return true;
    case k_dno: na.dno = z.dno; return true;
    case k_zag: na.zag = z.zag; return true;
    case k_fi: na.fi = z.fi; return true;
    case k_lin: na.lin = z.lin; na.lin_obl = z.lin_obl; return true;
    case k_lin2: na.lin2 = z.lin2; na.lin2_obl = z.lin2_obl; return true;
    case k_szer: na.szer = z.szer; return true;
    case k_dlug: na.dlug = z.dlug; return true;
    case k_spad: na.spad = z.spad; return true;
    case k_odl: na.odl = z.odl; return true;
    case k_kat: na.kat = z.kat; return true;
    case k_rad: na.rad = z.rad; return true;
    case k_rad_h: na.rad_h = z.rad_h; return true;
    case k_flow: na.flow = z.flow; return true;
    case k_wsplx: na.wsplx = z.wsplx; return true;
    case k_wsply: na.wsply = z.wsply; return true;
    case k_scale: na.scale = z.scale; return true;
    case k_mat: na.mat = z.mat; return true;
    case k_obiekt: na.obiekt = z.obiekt; return true;
    case k_kom: na.kom = z.kom; return true;
    case k_wez: na.wez = z.wez; return true;
    // Computed columns, such as the summed flow, and the counts of crossings and casing pipes have
    // nothing of their own to copy.
    default: return false;
  }
}

}  // namespace

bool TForm1::kopiuj_do_sasiada(bool w_dol, bool caly_wezel) {
  const std::uint16_t tab = program_.biezacy_odcinek;
  if (tab >= program_.odcinki.size()) return false;
  // At the edge there is no neighbour. Returning false leaves the key to the rest of the window,
  // which is different from a handled key that copied nothing.
  if (w_dol ? sg1.Row >= sg1.RowCount - 1 : sg1.Row <= 2) return false;
  if (sg1.EditorMode) {
    // The editor's text is committed first, so the value copied is the one the user sees.
    if (zakoncz_edycje) zakoncz_edycje();
    sg1_FinishCellEditing();
  }
  auto& wezly = program_.odcinki[tab].wezly;
  const int z = sg1.Row - 2;
  const int na = w_dol ? z + 1 : z - 1;
  // The larger of the two indexes is checked, which covers both directions; the blank row of an
  // empty profile is caught here too.
  if (z < 0 || na < 0 || static_cast<std::size_t>(std::max(z, na)) >= wezly.size()) return false;
  // The source is copied by value, so the target can be rewritten without any tie to it.
  const wezel zrodlo = wezly[static_cast<std::size_t>(z)];
  wezel& cel = wezly[static_cast<std::size_t>(na)];
  const std::uint8_t kolumna = id_na_pozycji(sg1.Col);
  // The cell copied into is recorded for undo as a typed edit of it is.
  const std::optional<tundo> przed =
      caly_wezel ? std::nullopt : stan_komorki(program_, tab, static_cast<std::uint16_t>(na), kolumna);
  if (caly_wezel) {
    // The neighbour keeps its id, through which crossings and other elements hang from it, and
    // loses its name, so that two nodes do not end up with the same one.
    const std::uint16_t id = cel.id;
    cel = zrodlo;
    cel.id = id;
    cel.wez.clear();
  } else if (!kopiuj_wartosc_kolumny(kolumna, zrodlo, cel)) {
    // The key counts as handled although nothing changed, so it does not go on to move the
    // selection.
    return true;
  }
  // The undo entry is written only after a copy really happened. Copying a whole node makes none,
  // as `przed` is then empty.
  if (przed && zapamietaj_edycje(program_, lista_cofnij, *przed, static_cast<std::uint8_t>(std::clamp(sg1.Col, 0, 255))))
    akcje_cofania();
  program_.flagi_projektu[f_zmodyfikowany] = 1;
  a_ProjectSave_Enabled = true;
  // The position of the column is passed on, so the recalculation knows which value was changed by
  // hand.
  przelicz(tab, false, static_cast<std::uint8_t>(std::clamp(sg1.Col, 0, 255)));
  return true;
}

bool TForm1::sg1KeyDown(int key, bool shift, bool ctrl, bool alt) {
  const bool wziety = polecenie_klawisza(key, shift, ctrl, alt);
  // A key command may have changed the project without marking it.
  if (wziety) odswiez_zapisz();
  return wziety;
}

bool TForm1::polecenie_klawisza(int key, bool shift, bool ctrl, bool alt) {
  const bool bez = !shift && !ctrl && !alt;
  const bool tylko_shift = shift && !ctrl && !alt;
  const bool shift_alt = shift && alt && !ctrl;
  const bool tylko_ctrl = ctrl && !shift && !alt;
  const bool ctrl_shift = ctrl && shift && !alt;
  // The copying keys come first; without Shift the same arrows move the row or append a node.
  if (tylko_shift && (key == klawisz::Down || key == klawisz::Up)) return kopiuj_do_sasiada(key == klawisz::Down, false);
  if (shift_alt && (key == klawisz::Down || key == klawisz::Up)) return kopiuj_do_sasiada(key == klawisz::Down, true);
  if (tylko_ctrl && key == klawisz::C) {
    a_CellCopyExecute();
    return true;
  }
  // With an open editor Ctrl+V is left to it, so the text goes in at the cursor instead of
  // replacing the cell.
  if (tylko_ctrl && key == klawisz::V && !sg1.EditorMode) {
    a_CellPasteExecute();
    return true;
  }
  if (ctrl_shift && key == klawisz::C) {
    mm_copyClick();
    return true;
  }
  if (ctrl_shift && key == klawisz::V) {
    // Through the node paste, so a blank node clipboard opens the chooser
    // instead of wiping the node.
    mm_pasteClick(false);
    return true;
  }
  // An open list of values gets the keys before the commands below, otherwise Down in the last row
  // would append a node instead of moving in the list.
  if (sg1.EditorMode && bez && lb_listy_Hint == "sg1" && lista_wartosci_klawisz(key)) return true;
  // From here on only bare keys are commands; any other combination goes back to the grid.
  if (!bez) return false;
  // Down has nowhere to go from the last row, so it appends a node there and moves the selection
  // onto it.
  if (key == klawisz::Down && sg1.Row >= sg1.RowCount - 1) {
    Dodaj1Click();
    return true;
  }
  if (key == klawisz::Enter && sg1EnterDodaje()) {
    Dodaj1Click();
    return true;
  }
  if (key == klawisz::Insert) {
    Wstaw1Click();
    return true;
  }
  if (key == klawisz::Delete) {
    Usu1Click();
    return true;
  }
  if (key == klawisz::F4) {
    panClick(true);
    return true;
  }
  if (key == klawisz::F3) {
    if (a_ObjectEditExecute) a_ObjectEditExecute();
    return true;
  }
  return false;
}

void TForm1::sg1Enter() {
  // The cell is remembered first, because the key command can append a node and select its row.
  // The step to the right is then taken from the cell where Enter was pressed.
  const int col = sg1.Col;
  const int row = sg1.Row;
  sg1KeyDown(klawisz::Enter, false, false, false);
  if (col + 1 < sg1.ColCount) sg1SelectCell(col + 1, row);
  else if (row + 1 < sg1.RowCount) sg1SelectCell(0, row + 1);
}

void TForm1::Wstaw1Click() {
  wstaw(program_, false);
  // The new node shifts all rows below it, so the whole profile is written again, with the last
  // row's section cells left in sight.
  odswiez_dane(program_.biezacy_odcinek, program_.biezacy_odcinek, false);
}

void TForm1::Dodaj1Click() {
  wstaw(program_, true);
  odswiez_dane(program_.biezacy_odcinek, program_.biezacy_odcinek, false);
  // The new node's row becomes current as a click on it makes it: the panel
  // and its header show the node the edits go to.
  sg1SelectCell(sg1.Col, std::max(sg1.RowCount - 1, 2));
}

void TForm1::Usu1Click() {
  const std::uint16_t tab = program_.biezacy_odcinek;
  if (tab >= program_.odcinki.size() || program_.odcinki[tab].wezly.empty()) return;
  // A range can be drawn upwards, so its ends are put in order first.
  int gora = std::min(sg1.Selection.Top, sg1.Selection.Bottom);
  int dol = std::max(sg1.Selection.Top, sg1.Selection.Bottom);
  // A selection that does not hold the current row is stale: the current node.
  if (sg1.Row < gora || sg1.Row > dol) gora = dol = sg1.Row;
  // Title rows in the selection are left out; if nothing but titles remains, the next test stops
  // the command.
  gora = std::max(gora, 2);
  if (dol < gora) return;
  // The bounds keep the casts to 16 bits exact. The last argument asks for the question before
  // nodes are deleted.
  usun_wezel(program_, tab, static_cast<std::uint16_t>(std::min(gora - 2, 65535)),
             static_cast<std::uint16_t>(std::min(dol - 2, 65535)), false);
  // Runs even when the user declined, which merely writes the same rows again.
  odswiez_dane(tab, tab, false);
}

}  // namespace zen
