/*
 * Fills and edits the grid of extra ordinate points of a profile on top of the shared list editor.
 * wypelnij_przed_wezlem writes a record into its row, zatwierdz takes edited text back into the
 * record, and sagKeyPress filters the characters typed before that. A line is stored as a code but
 * shown as a title, and both directions rely on the order shared by kKodyLinii and tytuly_linii.
 * Closing the form recalculates the current profile.
 */
#include "annotations/ttordinates.h"

#include "configuration/options_context.h"
#include "configuration/ttopcje.h"
#include "model/encoding.h"
#include "model/number_forms.h"
#include "model/recalc.h"
#include "model/warnings.h"

#include <algorithm>

namespace zen {

namespace {

constexpr int kKolumnaLinii = 3;
// The description suggestions: data list 13 of the options.
constexpr int kListaOpisow = 13;

// The node grid's columns of the lines, in the line list's order, and their default titles.
constexpr rodzaj_kol kRodzajeLinii[] = {rk_ter, rk_terp, rk_lin, rk_lin2};
// Index i here, in kRodzajeLinii and in kKodyLinii stands for the same line, so the three arrays
// must keep one order and length: index 2 is rk_lin, "Linia" and code 3.
constexpr const char* kDomyslneTytuly[] = {"Teren istn.", "Teren proj.", "Linia", "Linia2"};

}  // namespace

TtOrdinates::TtOrdinates(OptionsContext& program)
    : EdytorListy<CechyRzednych>("TtOrdinates", "Rzędne terenu", program, program.ustawienia_edytorow),
      program_(program) {
  add_component(komponent_siatki("sag", sag, {"Lp.", "Rzędna", "Opis", "Linia", "Węzeł", "Odległość"},
                                 {36, 90, 200, 90, 70, 70}));
  sag.set_ColAlignment(0, Wyrownanie::srodek);
  sag.set_ColAlignment(1, Wyrownanie::prawo);
  sag.set_ColAlignment(4, Wyrownanie::srodek);
  add_components({{"tb_OrdinateAdd", platform::ComponentKind::Action, "+", "Dodaj rzędną"},
                  {"tb_OrdinateDelete", platform::ComponentKind::Action, "-", "Usuń rzędną"},
                  {"l_From", platform::ComponentKind::Label, "Pokaż: od:"},
                  {"l_To", platform::ComponentKind::Label, "do:"},
                  {"sb_CopyToClipboard", platform::ComponentKind::Action, "Kopiuj tabelę do schowka"}});
}

std::vector<std::string> TtOrdinates::tytuly_linii() const {
  std::vector<std::string> t;
  for (std::size_t i = 0; i < std::size(kRodzajeLinii); ++i) {
    // The names are read anew on each call, so a changed column name shows at the next fill;
    // without an options window, or with an empty name, the default title is used.
    std::string tytul = program_.okno_opcji ? program_.okno_opcji->zmienne.nazwy_kolumn[kRodzajeLinii[i]] : "";
    t.push_back(tytul.empty() ? kDomyslneTytuly[i] : tytul);
  }
  return t;
}

void TtOrdinates::FormShow() {
  if (okno) {
    sag.FontSize = okno->rozmiar_czcionki();
    sag.DefaultRowHeight = okno->wysokosc_wiersza();
  }
}

void TtOrdinates::FormClose() {
  sag.EditorMode = false;
  lb_listy_Visible = false;
  const std::uint16_t tab = projekt_.biezacy_odcinek;
  if (tab < projekt_.odcinki.size()) przelicz(projekt_, tab, false, projekt_.mapa_kolumn[k_dlug]);
}

std::string TtOrdinates::para(const rzedne_npm& r, int cyfry) const {
  return zlacz(r.para.s1, r.para.s2, static_cast<std::uint8_t>(cyfry), sep());
}

// The empty ordinate is the project's wartosc_pusta, compared exactly. The line and the node are
// not looked at, so a point with only those chosen still counts as empty.
bool TtOrdinates::pusty_wpis(const rzedne_npm& r) const {
  const double e = projekt_.wartosc_pusta;
  return r.para.s1 == e && r.para.s2 == e && r.opis.empty() && r.odleglosc == 0;
}

void TtOrdinates::wypelnij_przed_wezlem(rzedne_npm& r, int row) {
  // Code 3 sits at index 2 and shows the third title; a code outside the list, such as
  // kRzednaBezLinii, leaves the cell blank.
  const auto kod = std::find(kKodyLinii.begin(), kKodyLinii.end(), r.linia);
  sag.set_cell(kKolumnaLinii, row,
               kod == kKodyLinii.end() ? std::string() : tytuly_linii()[static_cast<std::size_t>(kod - kKodyLinii.begin())]);
  sag.set_cell(0, row, std::to_string(row - 1));
  sag.set_cell(1, row, para(r, ustawienia_.dokladnosc_ogolna));
  sag.set_cell(2, row, r.opis);
  sag.set_cell(5, row, format_fixed(r.odleglosc, ustawienia_.dokladnosc_ogolna, sep()));
}

void TtOrdinates::brak_wezla(rzedne_npm& r, int row) {
  // The node is gone: the point is no longer placed.
  r.wezel_id = 0;
  sag.set_cell(CechyRzednych::kolumna_wezla, row, "");
}

bool TtOrdinates::zatwierdz(rzedne_npm& r, int col, int, const std::string& tekst) {
  switch (col) {
    case 1:
      if (tekst.empty()) return false;
      // A pair is tried first; otherwise a single number fills both halves, so 101 gives s1 = s2 =
      // 101. Text that is neither leaves the record as it was.
      if (const auto p = czytaj_pare(tekst, sep())) {
        r.para = {p->first, p->second};
      } else if (const auto v = parse_real(tekst, sep())) {
        r.para = {*v, *v};
      } else {
        return false;
      }
      return true;
    case 2:
      r.opis = tekst;
      return false;
    case kKolumnaLinii: {
      const std::vector<std::string> t = tytuly_linii();
      const auto it = std::find(t.begin(), t.end(), tekst);
      if (it != t.end()) r.linia = kKodyLinii[static_cast<std::size_t>(it - t.begin())];
      return true;
    }
    case 5: {
      const auto v = parse_real(tekst, sep());
      if (!v) return false;
      r.odleglosc = *v;
      return true;
    }
    default:
      return false;
  }
}

std::string TtOrdinates::pytanie_usuniecia(std::uint16_t tab, std::uint16_t wez) {
  const std::string wzor =
      read_lang_msg(projekt_, "msg_OrdinatesDeleteQuestion", "Czy napewno usunąć rzędną: %s\"%s\"?");
  // Here wez is an index into the list of points, not a node index. The first %s takes the "\r"
  // and the second the pair, formatted with 2 whatever accuracy the options set.
  return wypelnij_komunikat(wzor, {"\r", para(lista(tab)[wez], 2)});
}

ZrodloPodpowiedzi TtOrdinates::zrodlo(int col) const {
  if (col == 2) return {ZrodloPodpowiedzi::lista_danych, kListaOpisow, {}};
  if (col == kKolumnaLinii) return {ZrodloPodpowiedzi::wlasne, -1, tytuly_linii()};
  if (col == CechyRzednych::kolumna_wezla) return {ZrodloPodpowiedzi::wezly, -1, {}};
  return {};
}

void TtOrdinates::kopiuj_pole(int col, const rzedne_npm& z, rzedne_npm& d) {
  switch (col) {
    case 1: d.para = z.para; break;
    case 2: d.opis = z.opis; break;
    case 3: d.linia = z.linia; break;
    case 4: d.wezel_id = z.wezel_id; break;
    case 5:
      d.odleglosc = z.odleglosc;
      d.odl_wezla = z.odl_wezla;
      break;
    default: break;
  }
}

bool TtOrdinates::sagKeyDown(int key, bool shift, bool ctrl, bool alt) {
  const int wiersz = sag.Row;
  // Judged before the base class handles the key, because that call may move the selection and add
  // a row.
  const bool dopisanie = key == klawisz::Enter && sag.Col == sag.ColCount - 1 && sag.Row == sag.RowCount - 1;
  const bool wziety = EdytorListy<CechyRzednych>::sagKeyDown(key, shift, ctrl, alt);
  // Enter on the last cell appends a point and stays on its row.
  if (dopisanie) sag.Row = wiersz;
  return wziety;
}

char32_t TtOrdinates::sagKeyPress(char32_t key, std::string_view tekst) {
  const char s = sep();
  const int col = sag.Col;
  if (col == 1 || col == 5) {
    if (key == U',' || key == U'.') key = static_cast<char32_t>(s);
    const bool cyfra = key >= U'0' && key <= U'9';
    const bool separator = key == static_cast<char32_t>(s);
    const bool ukosnik = col == 1 && key == U'/';
    if (!(cyfra || separator || ukosnik || key == U'\b' || key == U'\r' || key == U'-' || (col == 1 && key == U'm')))
      return 0;
    if (ukosnik) {
      if (tekst.find('/') != std::string_view::npos) return 0;
      projekt_.flagi_projektu[f_przeliczony] = 1;
      return key;
    }
    if (separator) {
      // With "." as the separator, 100.5/101.2 is typed like this: the slash sets the flag, the
      // second point is let in because of it and clears it, and a further point is dropped since
      // the text already holds one.
      const bool po_ukosniku = col == 1 && projekt_.flagi_projektu[f_przeliczony] != 0;
      if (tekst.find(s) != std::string_view::npos && !po_ukosniku) return 0;
      if (col == 1) projekt_.flagi_projektu[f_przeliczony] = 0;
    }
    return key;
  }
  // Counted in characters, not UTF-8 bytes, so a Polish letter is one. Typing stops at five
  // characters; after that only Backspace and Enter pass.
  if (col == CechyRzednych::kolumna_wezla && to_u32(tekst).size() > 4) return key == U'\b' || key == U'\r' ? key : 0;
  return key;
}

std::optional<bool> TtOrdinates::klawisz_wlasny(int key, bool shift, bool ctrl, bool alt) {
  if (ctrl && !shift && !alt && key == klawisz::C) {
    kopiuj_zaznaczone();
    return true;
  }
  return std::nullopt;
}

}  // namespace zen
