/*
 * Shows cross-sections as grid rows and turns cell edits back into record fields. A row's chainage
 * is that of its node plus the distance in column 2, and from it come the terrain, pipe bottom and
 * trench bottom of columns 3 to 5. EdytorListy runs the list and uses the overrides here;
 * wypelnij_wiersz counts on wypelnij_przed_wezlem having blanked the computed cells first. The
 * free functions split and join the layer texts of a record, whose names also decide what the Geo
 * cell shows.
 */
#include "annotations/ttprzekroje.h"

#include "annotations/ttgeo.h"
#include "configuration/options_context.h"
#include "model/encoding.h"
#include "model/number_forms.h"
#include "model/object_kinds.h"
#include "model/ordinate_queries.h"
#include "model/profile_geometry.h"
#include "model/warnings.h"

namespace zen {

namespace {

constexpr int kKolumnaGeo = 6;

bool wyliczana(int col) { return col >= 3 && col <= kKolumnaGeo; }

// `male` must already be in lower case, and the prefix may stand anywhere in it. An empty prefix
// is refused because find("") succeeds at 0 and would match any text.
bool zawiera_prefiks(const std::string& male, std::string_view slowo) {
  const auto p = prefiks_katalogowy(slowo);
  return p && !p->empty() && male.find(*p) != std::string::npos;
}

}  // namespace

WarstwyPrzekroju warstwy_przekroju(const przekroj& p) {
  return {elementy_listy(p.warstwy_nazwy, kKoniecWarstwy), elementy_listy(p.warstwy_wartosci, kKoniecWarstwy),
          elementy_listy(p.warstwy_symbole, kKoniecWarstwy)};
}

std::string bez_konca_warstwy(std::string tekst) {
  for (char& c : tekst)
    if (c == kKoniecWarstwy[0]) c = ' ';
  return tekst;
}

void ustaw_warstwy(przekroj& p, const WarstwyPrzekroju& w) {
  const auto tekst = [](const std::vector<std::string>& l) {
    std::string t;
    // The mark follows the last item too: {"a", "b"} becomes a, mark, b, mark. No layers give an
    // empty text, which the Geo cell shows as "+".
    for (const std::string& s : l) t += bez_konca_warstwy(s) + std::string(kKoniecWarstwy);
    return t;
  };
  p.warstwy_nazwy = tekst(w.nazwy);
  p.warstwy_wartosci = tekst(w.grubosci);
  p.warstwy_symbole = tekst(w.symbole);
}

Ttprzekroje::Ttprzekroje(OptionsContext& program)
    : EdytorListy<CechyPrzekrojow>("Ttprzekroje", "Edytor przekrojów", program, program.ustawienia_edytorow) {
  add_component(komponent_siatki(
      "sag", sag, {"Nazwa", "Węzeł", "Odległość", "Teren istn.", "Rzędna dna rury", "Rzędna dna wykopu", "Geo"},
      {120, 70, 70, 75, 95, 110, 40}));
  sag.set_ColAlignment(1, Wyrownanie::srodek);
  sag.set_ColAlignment(kKolumnaGeo, Wyrownanie::srodek);
  add_components({{"tb_CrossSectionAdd", platform::ComponentKind::Action, "+", "Dodaj przekrój"},
                  {"tb_CrossSectionDelete", platform::ComponentKind::Action, "-", "Usuń przekrój"},
                  {"l_From", platform::ComponentKind::Label, "Pokaż: od:"},
                  {"l_To", platform::ComponentKind::Label, "do:"},
                  {"sb_CopyToClipboard", platform::ComponentKind::Action, "Kopiuj tabelę do schowka"}});
}

void Ttprzekroje::FormShow() {
  if (okno) {
    sag.FontSize = okno->rozmiar_czcionki();
    sag.DefaultRowHeight = okno->wysokosc_wiersza();
  }
}

void Ttprzekroje::FormClose() {
  sag.Row = 2;
  sag.Col = 0;
  sag.EditorMode = false;
  lb_listy_Visible = false;
}

void Ttprzekroje::wypelnij_przed_wezlem(przekroj& p, int row) {
  // The computed cells belong to this cross-section alone: another one shown
  // in the row before leaves nothing behind.
  for (int c = 3; c < kKolumnaGeo; ++c) sag.set_cell(c, row, "");
  sag.set_cell(0, row, p.nazwa);
  sag.set_cell(2, row, format_fixed(p.odleglosc, ustawienia_.dokladnosc_ogolna, sep()));
  sag.set_cell(kKolumnaGeo, row, p.warstwy_nazwy.empty() ? "+" : "...");
}

// Section `s` runs from node s to node s + 1, so the caller must make sure that node s + 1 exists.
std::optional<double> Ttprzekroje::dno_wykopu(std::uint16_t tab, std::size_t s, double dno) const {
  const auto& wz = projekt_.odcinki[tab].wezly;
  // The ordinary case: with the pipe bottom at 100.00 and a bedding of 0.10 the trench bottom is
  // 99.90.
  if (!zawiera_prefiks(male_litery(wz[s].obiekt), "rozdz")) return dno - ustawienia_.podsypka;
  // After a distribution chamber the trench follows the drainage field.
  const std::string nastepny = male_litery(wz[s + 1].obiekt);
  std::optional<double> wynik;
  // With 0.4 of sand and 0.3 of gravel the trench lies 0.7 below dno + fi / 1000.
  if (zawiera_prefiks(nastepny, "zamyk"))
    wynik = dno + fi(projekt_, tab, static_cast<long>(s), Strona::s1) / 1000 -
            (ustawienia_.wys_drenaz_piasek + ustawienia_.wys_drenaz_zwir);
  // Tested last, so it wins if both prefixes match; if neither does, the result is empty and the
  // cell stays blank.
  if (zawiera_prefiks(nastepny, "zbier")) wynik = dno - 1;
  return wynik;
}

void Ttprzekroje::wypelnij_wiersz(przekroj& p, std::uint16_t, std::uint16_t row, std::uint16_t tab, std::uint16_t,
                                  const std::string&) {
  const std::string blad = read_lang_msg(projekt_, "msg_Error", "błąd");
  // A node at 40 and a distance of 2.5 give chainage 42.5.
  const double c = p.odl_wezla + p.odleglosc;
  const double t = rzedna_terenu(projekt_, c, tab);
  sag.set_cell(3, row, t == brak_rzednej ? blad : format_fixed(t, ustawienia_.dokladnosc_ogolna, sep()));
  // The point serves as a pair: x is the ordinate, y the index of the section. y is used only
  // after x has been checked against brak_rzednej.
  const Point3D r = rzedna_dna(projekt_, c, tab);
  if (r.x == brak_rzednej) {
    sag.set_cell(4, row, blad);
    sag.set_cell(5, row, blad);
    return;
  }
  sag.set_cell(4, row, format_fixed(r.x, 2, sep()));
  const auto s = static_cast<std::size_t>(r.y);
  if (s + 1 < projekt_.odcinki[tab].wezly.size())
    if (const auto d = dno_wykopu(tab, s, r.x)) sag.set_cell(5, row, format_fixed(*d, 2, sep()));
}

// Returns true only when a new distance was stored. Text that does not parse leaves the old
// distance in place.
bool Ttprzekroje::zatwierdz(przekroj& p, int col, int, const std::string& tekst) {
  if (col == 0) {
    p.nazwa = tekst;
    return false;
  }
  if (col == 2) {
    const auto v = parse_real(tekst, sep());
    if (!v) return false;
    p.odleglosc = *v;
    return true;
  }
  return false;
}

std::string Ttprzekroje::pytanie_usuniecia(std::uint16_t tab, std::uint16_t wez) {
  const std::string wzor =
      read_lang_msg(projekt_, "msg_CrossSectionDeleteQuestion", "Czy napewno usunąć przekrój: %s\"%s\"?");
  return wypelnij_komunikat(wzor, {"\r", lista(tab)[wez].nazwa});
}

ZrodloPodpowiedzi Ttprzekroje::zrodlo(int col) const {
  if (col == CechyPrzekrojow::kolumna_wezla) return {ZrodloPodpowiedzi::wezly, -1, {}};
  return {};
}

void Ttprzekroje::kopiuj_pole(int col, const przekroj& z, przekroj& d) {
  switch (col) {
    case 0: d.nazwa = z.nazwa; break;
    case 1: d.wezel_id = z.wezel_id; break;
    // The distance travels with the node's chainage, as wypelnij_wiersz adds the two.
    case 2:
      d.odleglosc = z.odleglosc;
      d.odl_wezla = z.odl_wezla;
      break;
    default: break;
  }
}

bool Ttprzekroje::sagKeyDown(int key, bool shift, bool ctrl, bool alt) {
  // Row and last-cell test are taken before the base call, which may append a row and move the
  // cursor.
  const int wiersz = sag.Row;
  const bool dopisanie = key == klawisz::Enter && sag.Col == sag.ColCount - 1 && sag.Row == sag.RowCount - 1;
  bool wziety = EdytorListy<CechyPrzekrojow>::sagKeyDown(key, shift, ctrl, alt);
  // Enter on the last cell appends a cross-section and stays on its row.
  if (dopisanie) sag.Row = wiersz;
  if (key == klawisz::Enter && sag.Col == kKolumnaGeo) {
    otworz_geo();
    wziety = true;
  }
  return wziety;
}

char32_t Ttprzekroje::sagKeyPress(char32_t key, std::string_view tekst) const {
  if (sag.Col == 2) {
    const char s = sep();
    // Comma and dot both give the separator in use. With "," in force and "12,5" typed, a further
    // "." becomes "," and is dropped below.
    if (key == U',' || key == U'.') key = static_cast<char32_t>(s);
    if (key == U'/') return 0;
    if (key == static_cast<char32_t>(s) && tekst.find(s) != std::string_view::npos) return 0;
    return key;
  }
  // From five characters on, only backspace and "/" pass. The length counts code points, so a
  // Polish letter is one.
  if (sag.Col == CechyPrzekrojow::kolumna_wezla && to_u32(tekst).size() > 4)
    return key == U'\b' || key == U'/' ? key : 0;
  return key;
}

void Ttprzekroje::sagMouseUp(int col, int row) {
  // The cursor moves first because otworz_geo takes its cross-section from sag.Row.
  sag.Col = col;
  sag.Row = row;
  if (col == kKolumnaGeo) otworz_geo();
}

bool Ttprzekroje::sagCanEdit(int col, int) const { return !wyliczana(col); }

WygladKomorkiPrzekroju Ttprzekroje::sagGetCellParams(int col, int) const {
  WygladKomorkiPrzekroju w;
  w.pogrubiona = col >= 3 && col <= 5;
  if (wyliczana(col)) w.tlo = ustawienia_.kolor_tla_automatu;
  return w;
}

void Ttprzekroje::otworz_geo() {
  if (tgeo == nullptr || lista().empty() || wpis_wiersza(sag.Row) == nullptr) return;
  tgeo->otworz();
  Refresh();
}

std::optional<bool> Ttprzekroje::klawisz_wlasny(int key, bool shift, bool ctrl, bool alt) {
  if (ctrl && !shift && !alt && key == klawisz::C) {
    kopiuj_zaznaczone();
    return true;
  }
  return std::nullopt;
}

}  // namespace zen
