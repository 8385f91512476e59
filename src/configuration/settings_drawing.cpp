// The settings sections of the drawing's layers [warstwy], fixed line kinds
// [linie], user line kinds [lines] and text kinds [font].
#include "configuration/drawing_tables.h"
#include "configuration/settings_hooks.h"
#include "model/encoding.h"
#include "model/number_forms.h"
#include "model/utils.h"
#include "configuration/options_context.h"
#include "platform/folders.h"

#include <algorithm>
#include <stdexcept>

namespace zen {

namespace {

constexpr std::string_view kPole = "\x1E";   // fields of a [warstwy] value, items of a [linie] list
constexpr std::string_view kPoleLinii = "¤"; // fields of a [lines] value
constexpr const char* kGlyphOn = "ţ";
constexpr const char* kGlyphOff = "¨";
constexpr ControlKey kWarstwy{"sag_Layers"};
constexpr ControlKey kTeksty{"sag_Fonts"};

// The fields of a value: split at every separator; an empty last field after a
// final separator does not count, and an empty value has none.
std::vector<std::string> pola(std::string_view tekst, std::string_view sep) { return elementy_listy(tekst, sep); }

// The characters of a glyph string, one text per code point.
std::vector<std::string> znaki(std::string_view tekst) {
  std::vector<std::string> wynik;
  for (std::size_t i = 0; i < tekst.size();) {
    const Utf8Step krok = decode_utf8(tekst, i);
    const std::size_t dlugosc = std::max<std::size_t>(krok.length, 1);
    wynik.emplace_back(tekst.substr(i, dlugosc));
    i += dlugosc;
  }
  return wynik;
}

const IniDocument& dokument(const Stan& s) {
  static const IniDocument kPusty;
  return s.dokument != nullptr ? *s.dokument : kPusty;
}

void zly(Stan& s, std::string_view sekcja, std::string_view klucz, std::string_view wartosc) {
  s.bledne.push_back("[" + std::string(sekcja) + "] " + std::string(klucz) + "=" + std::string(wartosc));
}


// A colour index of a line kind: 1..256, else nothing.
std::optional<std::uint16_t> kolor_linii(std::string_view tekst) {
  const auto n = parse_int64(tekst);
  if (!n || *n < 1 || *n > 256) return std::nullopt;
  return static_cast<std::uint16_t>(*n);
}

// ---------------------------------------------------------------------------
// [warstwy]

void zapisz_warstwy(SettingsSink& sink, Stan& s) {
  const GridCells& g = s.k.grid(kWarstwy);
  sink.erase_section("warstwy");
  if (g.RowCount <= 1) return;
  sink.section("warstwy");
  const std::vector<std::string>& typy = s.k.at("cb_LineType").items;
  for (int r = 1; r < g.RowCount; ++r) {
    const auto it = std::find(typy.begin(), typy.end(), g.cell(3, r));
    const std::int64_t typ = it == typy.end() ? 0 : it - typy.begin();
    std::string wartosc = g.cell(1, r);
    for (const std::string& pole : {g.cell(2, r), format_int(typ), g.cell(4, r), g.cell(5, r)}) {
      wartosc += kPole;
      wartosc += pole;
    }
    sink.put("w" + std::to_string(r - 1), wartosc);
  }
}

// One layer's fields completed with their defaults: colour "1", continuous
// line type, weight "1", unlocked.
void uzupelnij_warstwe(std::vector<std::string>& f) {
  if (f.size() < 2) f.resize(2, "1");
  if (f.size() < 3) f.emplace_back("0");
  if (f.size() < 4) f.emplace_back("1");
  if (f.size() < 5) f.emplace_back(kGlyphOff);
}

void wpisz_warstwe(Stan& s, GridCells& g, int r, const std::string& klucz, const std::string& wartosc,
                   const std::vector<std::string>& f) {
  g.set_cell(1, r, f[0]);
  g.set_cell(2, r, f[1]);
  const std::vector<std::string>& typy = s.k.at("cb_LineType").items;
  // A line type past the list is damaged as much as one that is no number:
  // the layer takes the continuous line.
  auto typ = parse_int64(f[2]);
  if (!typ || *typ < 0 || (!typy.empty() && *typ >= static_cast<std::int64_t>(typy.size()))) {
    zly(s, "warstwy", klucz, wartosc);
    typ = 0;
  }
  g.set_cell(3, r, *typ < static_cast<std::int64_t>(typy.size()) ? typy[static_cast<std::size_t>(*typ)]
                                                                 : std::string());
  g.set_cell(4, r, f[3]);
  g.set_cell(5, r, f[4]);
}

void czytaj_warstwy(Stan& s) {
  const IniDocument& d = dokument(s);
  GridCells& g = s.k.grid(kWarstwy);
  for (int r = 2; r < g.RowCount; ++r)
    for (int c = 1; c < g.ColCount; ++c) g.set_cell(c, r, {});
  g.set_row_count(2);

  std::string w0 = "Linie";
  for (const char* pole : {"1", "0", "1", kGlyphOff}) {
    w0 += kPole;
    w0 += pole;
  }
  const std::string wartosc0 = d.read("warstwy", "w0", w0);
  std::vector<std::string> f = pola(wartosc0, kPole);
  if (f.empty()) f.emplace_back();
  uzupelnij_warstwe(f);
  wpisz_warstwe(s, g, 1, "w0", wartosc0, f);

  for (int k = 1;; ++k) {
    const std::string klucz = "w" + std::to_string(k);
    const auto wartosc = d.value("warstwy", klucz);
    if (!wartosc) break;
    f = pola(*wartosc, kPole);
    if (f.size() < 2 || f.size() > 5) continue;
    uzupelnij_warstwe(f);
    g.set_row_count(g.RowCount + 1);
    wpisz_warstwe(s, g, g.RowCount - 1, klucz, *wartosc, f);
  }
  przenumeruj_grida(g, 0, 1);
  zaladuj_warstwy(s.k);
}

// ---------------------------------------------------------------------------
// [linie] and [lines]

void zapisz_linie(SettingsSink& sink, Stan& s) {
  std::vector<linia_def> linie = s.z.definicje_linii;
  // The fixed kinds are always written, at their defaults when they were never read.
  const std::vector<linia_def> stale = domyslne_definicje_linii();
  for (std::size_t i = linie.size(); i < liczba_linii_stalych; ++i) linie.push_back(stale[i]);

  sink.erase_section("linie");
  sink.section("linie");
  std::string kolory, rysuj, warstwy, jak_rura, media;
  for (std::size_t i = 0; i < liczba_linii_stalych; ++i) {
    const linia_def& l = linie[i];
    kolory += format_int(l.kolor_linii);
    kolory += kPole;
    rysuj += l.rysuj_linie ? kGlyphOn : kGlyphOff;
    warstwy += l.warstwa_linii;
    warstwy += kPole;
    jak_rura += l.jak_rura ? kGlyphOn : kGlyphOff;
    media += l.media_linii;
    media += kPole;
  }
  sink.put("kolory", kolory);
  sink.put("rysuj", rysuj);
  sink.put("warstwy", warstwy);
  sink.put("jak_rura", jak_rura);
  sink.put("media", media);

  sink.erase_section("lines");
  if (linie.size() <= liczba_linii_stalych) return;
  sink.section("lines");
  for (std::size_t i = liczba_linii_stalych; i < linie.size(); ++i) {
    const linia_def& l = linie[i];
    std::string wartosc = l.rysuj_linie ? "1" : "0";
    for (const std::string& pole : {l.nazwa_linii, l.opis_linii, format_int(l.kolor_linii), l.media_linii,
                                    l.warstwa_linii, std::string(l.jak_rura ? "1" : "0")}) {
      wartosc += kPoleLinii;
      wartosc += pole;
    }
    sink.put("line_" + std::to_string(i - liczba_linii_stalych), wartosc);
  }
}

void czytaj_linie(Stan& s) {
  const IniDocument& d = dokument(s);
  std::vector<linia_def>& linie = s.z.definicje_linii;
  linie.resize(liczba_linii_stalych);
  const auto& stale = linie_stale();
  for (std::size_t i = 0; i < liczba_linii_stalych; ++i) linie[i].nazwa_linii = std::string(stale[i].klucz);

  const std::string tekst_kolorow = d.read("linie", "kolory");
  const std::vector<std::string> kolory = pola(tekst_kolorow, kPole);
  const std::vector<std::string> rysuj = znaki(d.read("linie", "rysuj"));
  const std::vector<std::string> warstwy = pola(d.read("linie", "warstwy"), kPole);
  const std::vector<std::string> jak_rura = znaki(d.read("linie", "jak_rura"));
  const std::vector<std::string> media = pola(d.read("linie", "media"), kPole);
  bool zly_kolor = false;
  for (std::size_t i = 0; i < liczba_linii_stalych; ++i) {
    linia_def& l = linie[i];
    l.kolor_linii = stale[i].kolor;
    if (i < kolory.size() && !kolory[i].empty()) {
      if (const auto k = kolor_linii(kolory[i])) l.kolor_linii = *k;
      else zly_kolor = true;
    }
    l.rysuj_linie = i < rysuj.size() ? rysuj[i] == kGlyphOn : stale[i].rysuj;
    l.warstwa_linii = i < warstwy.size() && !warstwy[i].empty() ? warstwy[i] : "0";
    l.jak_rura = i < jak_rura.size() ? jak_rura[i] == kGlyphOn : stale[i].jak_rura;
    l.media_linii = i < media.size() && !media[i].empty() ? media[i] : "a";
  }
  if (zly_kolor) zly(s, "linie", "kolory", tekst_kolorow);

  // User kinds: every field with every word, so a change of language keeps them whole.
  if (d.has_section("lines")) {
    for (int k = 0;; ++k) {
      const std::string klucz = "line_" + std::to_string(k);
      const auto wartosc = d.value("lines", klucz);
      if (!wartosc) break;
      std::vector<std::string> f = pola(*wartosc, kPoleLinii);
      const bool siedem = f.size() >= 7;
      f.resize(std::max<std::size_t>(f.size(), 6));
      if (f[3].empty()) f[3] = "1";
      if (f[4].empty()) f[4] = "a";
      if (f[5].empty()) f[5] = "0";
      const auto kolor = parse_int64(f[3]);
      if (f[0].empty() || !kolor) {
        // Nothing to go by, or a colour that is no number: the entry is left out.
        zly(s, "lines", klucz, *wartosc);
        continue;
      }
      linia_def l;
      l.rysuj_linie = f[0] == "1";
      l.nazwa_linii = f[1];
      l.opis_linii = f[2];
      l.kolor_linii = 1;
      if (const auto k16 = kolor_linii(f[3])) l.kolor_linii = *k16;
      else zly(s, "lines", klucz, *wartosc);
      l.media_linii = f[4];
      l.warstwa_linii = f[5];
      l.jak_rura = siedem ? f[6] == "1" : true;
      linie.push_back(std::move(l));
    }
  }
  RefreshSag_Lines(s.k, linie);
}

// ---------------------------------------------------------------------------
// [font]

struct DomyslneTeksty {
  const char* wys;
  const char* kol;
  const char* ods;
  const char* sze;
};
constexpr std::array<DomyslneTeksty, 8> kDomyslneTeksty{{
    {"19", "7", "4", "90%"},
    {"19", "7", "4", "100%"},
    {"19", "8", "4", "70%"},
    {"15", "84", "4", "70%"},
    {"15", "12", "4", "70%"},
    {"15", "130", "4", "70%"},
    {"15", "112", "4", "70%"},
    {"15", "7", "18", "70%"},
}};

// The drawing's font: the list's item equal to the value without regard to
// letter case; a font the list does not hold is kept as its text, so that it
// is not lost with the next save.
Bind czcionka() {
  return {[](const Stan& s) -> Value { return s.k.text("cb_fonts"); },
          [](Stan& s, const Value& v) {
            const std::string nazwa = detail::as_text(v);
            const std::vector<std::string>& pozycje = s.k.at("cb_fonts").items;
            const auto it = std::find_if(pozycje.begin(), pozycje.end(),
                                         [&](const std::string& p) { return equals_ignore_case(p, nazwa); });
            s.k.set_text("cb_fonts", it != pozycje.end() ? *it : nazwa);
          }};
}

// A key of the text-kind grid: a row's prefix, "_" and a column's suffix.
bool siatka(const KeyRow& row) {
  const std::size_t sep = row.key.find('_');
  if (sep == std::string::npos) return false;
  const std::string_view przed = std::string_view(row.key).substr(0, sep);
  const std::string_view po = std::string_view(row.key).substr(sep + 1);
  return std::find(przedrostki_tekstow.begin(), przedrostki_tekstow.end(), przed) != przedrostki_tekstow.end() &&
         std::find(przyrostki_tekstow.begin(), przyrostki_tekstow.end(), po) != przyrostki_tekstow.end();
}

// [font] in the order of the list writer: "dir", "nazwa", the 40 cells of the
// text-kind grid row by row, then the three flags.
KeyTable zbuduj_font() {
  constexpr Slowa OP = O | P;
  KeyTable t{"font", {}};
  auto& r = t.rows;
  r.emplace_back("dir", OP, O, Form::Text, Bind::text("lab_kat"), Def::text("\\fonts"));
  r.emplace_back("nazwa", OP, O, Form::Text, czcionka(), Def::text("arial"));
  for (std::size_t w = 0; w < przedrostki_tekstow.size(); ++w) {
    const DomyslneTeksty& d = kDomyslneTeksty[w];
    const std::array<const char*, 5> domyslne{d.wys, d.kol, d.ods, d.sze, "0"};
    for (std::size_t c = 0; c < przyrostki_tekstow.size(); ++c) {
      const int kolumna = static_cast<int>(c) + 1;
      // A number the dialog would not take is damaged: every later drawing
      // would stop on it, or draw nothing.
      r.emplace_back(std::string(przedrostki_tekstow[w]) + "_" + std::string(przyrostki_tekstow[c]), OP, OP,
                     Form::Text, Bind::cell(kTeksty, kolumna, static_cast<int>(w) + 1), Def::text(domyslne[c]))
          .only_if([kolumna](const Stan&, const Value& v) {
            const auto* tekst = std::get_if<std::string>(&v);
            return tekst != nullptr && komorka_tekstow_dopuszczalna(kolumna, *tekst);
          });
    }
  }
  r.emplace_back("opisy", OP, O, Form::Flag, Bind::check("cb_DescriptionOnLeft"), Def::flag(false));
  r.emplace_back("opisy_jak_typ", OP, O, Form::Flag, Bind::check("cb_TextHeightInTableLikeForType"), Def::flag(true));
  r.emplace_back("kolor_jak_typ", OP, O, Form::Flag, Bind::check("cb_TextColorInTableLikeForType"), Def::flag(true));
  return t;
}

const KeyTable& tabela_font() {
  static const KeyTable t = zbuduj_font();
  return t;
}

// The in-place writer sets "dir", "nazwa" and the three flags first, then the grid.
const KeyTable& tabela_font_w_miejscu() {
  static const KeyTable t = [] {
    KeyTable w{"font", {}};
    for (const KeyRow& row : tabela_font().rows)
      if (!siatka(row)) w.rows.push_back(row);
    for (const KeyRow& row : tabela_font().rows)
      if (siatka(row)) w.rows.push_back(row);
    return w;
  }();
  return t;
}

}  // namespace

std::optional<int> liczba_ustawienia_rysunku(std::string_view tekst, int lo, int hi) {
  const auto odstep = [](char c) { return c == ' ' || c == '\t'; };
  while (!tekst.empty() && odstep(tekst.front())) tekst.remove_prefix(1);
  while (!tekst.empty() && odstep(tekst.back())) tekst.remove_suffix(1);
  std::string_view cyfry = tekst;
  if (!cyfry.empty() && (cyfry.front() == '-' || cyfry.front() == '+')) cyfry.remove_prefix(1);
  if (cyfry.empty() || !std::all_of(cyfry.begin(), cyfry.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  const auto n = parse_int64(tekst);
  if (!n || *n < lo || *n > hi) return std::nullopt;
  return static_cast<int>(*n);
}

std::pair<int, int> zakres_komorki_tekstow(int col) {
  switch (col) {
    case 2: return {0, 256};
    case 3: return {0, 1000};
    default: return {1, 1000};
  }
}

std::optional<int> liczba_komorki_tekstow(int col, std::string_view tekst) {
  if (col < 1 || col > 4) return std::nullopt;
  if (col == 4 && tekst.ends_with('%')) tekst.remove_suffix(1);
  const auto [lo, hi] = zakres_komorki_tekstow(col);
  return liczba_ustawienia_rysunku(tekst, lo, hi);
}

double liczba_tekstow_do_rysunku(std::string_view tekst, int col, int row) {
  if (const auto v = liczba_komorki_tekstow(col, tekst)) return *v;
  throw std::runtime_error("Nieczytelna liczba w ustawieniach rysunku: sag_Fonts (" + std::to_string(col) + ", " +
                           std::to_string(row) + ") = \"" + std::string(tekst) + "\"");
}

bool komorka_tekstow_dopuszczalna(int col, std::string_view tekst) {
  return col == 5 || liczba_komorki_tekstow(col, tekst).has_value();
}

std::pair<int, int> zakres_skali() { return {1, 100000}; }

std::optional<int> skala_z_tekstu(std::string_view tekst) {
  return liczba_ustawienia_rysunku(tekst, zakres_skali().first, zakres_skali().second);
}

bool skala_dopuszczalna(std::string_view tekst) { return skala_z_tekstu(tekst).has_value(); }

std::pair<int, int> zakres_kroku_skali() { return {1, 5000}; }

std::optional<int> krok_skali_z_tekstu(std::string_view tekst) {
  return liczba_ustawienia_rysunku(tekst, zakres_kroku_skali().first, zakres_kroku_skali().second);
}

bool krok_skali_dopuszczalny(std::string_view tekst) { return krok_skali_z_tekstu(tekst).has_value(); }

namespace sekcje {

void zapisz_warstwy_linie_font(SettingsSink& sink, Stan& s) {
  zapisz_warstwy(sink, s);
  zapisz_linie(sink, s);
  zapisz_klucze(sink, s, sink.is_list() ? tabela_font() : tabela_font_w_miejscu(), bit_slowa(s.slowo), nullptr);
}

void czytaj_warstwy_linie(Stan& s) {
  czytaj_warstwy(s);
  czytaj_linie(s);
}

void czytaj_font_siatka(Stan& s) { czytaj_klucze(s, tabela_font(), bit_slowa(s.slowo), siatka); }

void czytaj_font_reszta(Stan& s) {
  // The folder first: the font list is filled from it before the font is chosen.
  czytaj_klucze(s, tabela_font(), O, [](const KeyRow& row) { return row.key == "dir"; });
  laduj_czcionki(s.k, s.program.platform.fonts ? s.program.platform.fonts->scalable_families() : std::vector<std::string>{},
                 platform::entry_names(s.k.text("lab_kat")));
  czytaj_klucze(s, tabela_font(), O, [](const KeyRow& row) { return row.key != "dir" && !siatka(row); });
}

}  // namespace sekcje

}  // namespace zen
