#include "configuration/settings_tables.h"

#include "configuration/controls.h"
#include "configuration/language_keys.h"
#include "configuration/options_context.h"
#include "configuration/settings_file.h"
#include "configuration/settings_hooks.h"
#include "configuration/ttopcje.h"
#include "model/encoding.h"
#include "model/ini_text.h"
#include "model/number_forms.h"
#include "model/title_block_page.h"

#include <algorithm>
#include <memory>
#include <type_traits>

namespace zen {

namespace {

constexpr const char* kGlyphOn = "ţ";
constexpr const char* kGlyphOff = "¨";
constexpr ControlKey kRysunki{"sag_DrawingProperties"};
constexpr ControlKey kFirma{"sag_Company"};
constexpr ControlKey kKadra{"sag_Workers"};
constexpr ControlKey kKoloryKolizji{"sag_CrossingsFonts"};
constexpr const char* kSeparatorListy = "¤";
// The crossing-colour grid stops growing at 100 rows (99 media).
constexpr int kMaksWierszyKolorow = 100;

const char* glyph(bool on) { return on ? kGlyphOn : kGlyphOff; }

// The language file, read once per settings operation and only when a default asks for it.
class Jezyk {
public:
  explicit Jezyk(const OptionsContext& program)
      : sciezka_(program.okno_opcji ? program.okno_opcji->plik_jezyka : std::string()) {}
  const IniDocument& dokument() const {
    if (!dokument_) dokument_ = sciezka_.empty() ? IniDocument{} : load_ini(sciezka_);
    return *dokument_;
  }
  // A language text passed through the format routine; the built-in text when the
  // language file lacks it, and when its text is damaged (then noted in `bledy`).
  std::string sformatowany(std::string_view sekcja, std::string_view klucz, std::string_view wbudowany) const {
    const auto tekst = dokument().value(sekcja, klucz);
    if (!tekst) return std::string(wbudowany);
    if (auto wynik = formatuj_bez_argumentow(*tekst)) return std::move(*wynik);
    bledy.push_back("[" + std::string(sekcja) + "] " + std::string(klucz) + "=" + *tekst);
    return std::string(wbudowany);
  }
  mutable std::vector<std::string> bledy;

private:
  std::string sciezka_;
  mutable std::optional<IniDocument> dokument_;
};

using JezykPtr = std::shared_ptr<const Jezyk>;

// The language file's damaged texts join the settings file's damaged values.
void przenies_bledy(Stan& s, const Jezyk& jezyk) {
  s.bledne.insert(s.bledne.end(), jezyk.bledy.begin(), jezyk.bledy.end());
  jezyk.bledy.clear();
}

template <typename T, std::size_t N>
Bind element(std::array<T, N> ZmienneOpcji::*tablica, std::size_t i) {
  return {[tablica, i](const Stan& s) -> Value {
            const T& v = (s.z.*tablica)[i];
            if constexpr (std::is_integral_v<T>) return static_cast<std::int64_t>(v);
            else return std::string(v);
          },
          [tablica, i](Stan& s, const Value& v) {
            T& pole = (s.z.*tablica)[i];
            // The reader let through only what the entry holds (zakres).
            if constexpr (std::is_integral_v<T>) pole = static_cast<T>(detail::as_int(v));
            else pole = detail::as_text(v);
          },
          zakres_typu<T>()};
}

// The title of the table row with this id; nothing is read into it (the rows
// bring their titles back with them).
Bind tytul_wiersza(std::string id) {
  return {[id](const Stan& s) -> Value {
            const std::uint8_t i = TitleNr(s.z.wiersze_tabeli, id, "");
            return i == brak_wiersza ? std::string() : s.z.wiersze_tabeli[i].tytul;
          },
          [](Stan&, const Value&) {}};
}

// A staff row: the four cells of `sag_Workers` row `r`, each followed by "¤".
Bind osoba(int r) {
  return {[r](const Stan& s) -> Value {
            std::string tekst;
            for (int c = 0; c < 4; ++c) tekst += s.k.grid(kKadra).cell(c, r) + kSeparatorListy;
            return tekst;
          },
          [r](Stan& s, const Value& v) {
            // Cut four times at the first "¤"; with none left, the cell and all after it are empty.
            std::string reszta = detail::as_text(v);
            GridCells& g = s.k.grid(kKadra);
            for (int c = 0; c < 4; ++c) {
              const std::size_t sep = reszta.find(kSeparatorListy);
              if (sep == std::string::npos) {
                g.set_cell(c, r, {});
                continue;
              }
              g.set_cell(c, r, reszta.substr(0, sep));
              reszta.erase(0, sep + std::string_view(kSeparatorListy).size());
            }
          }};
}

// A data list: written from the dialog's copy, read into both copies.
Bind lista_danych(std::size_t i) {
  return {[i](const Stan& s) -> Value { return s.z.listy_autouzupelniania_opcji[i]; },
          [i](Stan& s, const Value& v) {
            s.z.listy_autouzupelniania[i] = detail::as_text(v);
            s.z.listy_autouzupelniania_opcji[i] = detail::as_text(v);
          }};
}

struct Tytul {
  const char* klucz;
  int kolumna, wiersz;
  const char* wbudowany;
};
constexpr Tytul kTytuly[] = {
    {"profile_title", 1, 3, "PROFIL PODŁUŻNY"}, {"crosssection_title", 2, 3, "PRZEKRÓJ POPRZECZNY"},
    {"scheme_title", 3, 3, "SCHEMAT"},          {"profile_number", 1, 4, "3"},
    {"crosssection_number", 2, 4, "2"},         {"scheme_number", 3, 4, "1"},
};

struct ListaDanych {
  const char* klucz;
  const char* klucz_jezyka;
  const char* wbudowana = "";  // the items built in, each followed by "¤"
};
constexpr ListaDanych kListy[kLiczbaListDanych] = {
    {"m_mat", "muv_Material"},
    {"m_kom", "muv_Comment"},
    {"m_media", "muv_Medium"},
    {"m_opis_k", "muv_CrossingDescription"},
    {"m_opis_o", "muv_ProtectingTubeDescription"},
    // A node of the schematic is named, a manhole with its invert under the name.
    {"m_opis_wezla", "muv_NodeDescription", kOpisWezlaSchematu},
    {"m_opis_odcinka", "muv_SectionDescription"},
    {"m_typ_o", "muv_ProtectingTubeKind"},
    {"m_typ_kosztorysu", "muv_CalculationKind"},
    {"m_opis_terenu", "muv_TerrainDescription"},
    {"m_opis_studzienki", "muv_SumpsDescription"},
    {"m_opis_wezla_ze_studzienka", "muv_NodeWithSumpDescription", kOpisWezlaZeStudzienkaSchematu},
    {"m_opis_obiektu", "muv_ObjectDescription"},
    {"m_opis_rzednej", "muv_OrdinateDescription"},
};

constexpr const char* kFirmaKlucze[] = {"nazwa", "ulica", "kod",  "poczta", "telefon", "faks",
                                        "email", "www",   "wlas1", "wlas2", "wlas3"};

// Indexes into the tables that tabele() builds.
enum Tabela : std::size_t { tDrawingTitles, tColumns, tDane, tDaneSzer, tDanePrec, tFirma, tRysunek, tAutofilling };

std::vector<KeyTable> tabele(const std::string& jezyk, const JezykPtr& lang) {
  constexpr Slowa OP = O | P;
  constexpr Slowa OL = O | L;
  std::vector<KeyTable> t(8);

  KeyTable& titles = t[tDrawingTitles];
  titles.section = sekcja_jezyka("drawing_titles_", jezyk);
  titles.rows.emplace_back("tab_linia_nazwa", OP, 0, Form::Text, tytul_wiersza("linia"), Def::current());
  titles.rows.emplace_back("tab_linia2_nazwa", OP, 0, Form::Text, tytul_wiersza("linia2"), Def::current());
  for (const Tytul& tt : kTytuly) {
    titles.rows.emplace_back(tt.klucz, OP, OL, Form::Text, Bind::cell(kRysunki, tt.kolumna, tt.wiersz),
                             Def{[lang, tt](const Stan&) -> Value {
                               return lang->sformatowany("TitlesBelowProfile", tt.klucz, tt.wbudowany);
                             }});
  }

  KeyTable& columns = t[tColumns];
  columns.section = sekcja_jezyka("Columns_", jezyk);
  for (std::size_t k = 0; k < kLiczbaKolumn; ++k) {
    const std::string& id = identyfikatory_kolumn()[k];
    columns.rows.emplace_back(id, O, OL, Form::Text, element(&ZmienneOpcji::nazwy_kolumn, k),
                              Def{[lang, k, id](const Stan& s) -> Value {
                                return lang->dokument().read("Columns", id, s.z.nazwy_kolumn[k]);
                              }});
  }

  t[tDane].section = "Dane";
  t[tDaneSzer].section = "Dane_szer";
  t[tDanePrec].section = "Dane_prec";
  for (std::size_t i = 0; i < kLiczbaKolumn; ++i) {
    const std::string n = std::to_string(i);
    t[tDane].rows.emplace_back("ind_" + n, O, OL, Form::Int, element(&ZmienneOpcji::kolejnosc_kolumn, i),
                               Def::integer(domyslna_kolejnosc_kolumn()[i]));
    // The widths are written only by the closing of the main window.
    t[tDaneSzer].rows.emplace_back("width_" + n, 0, OL, Form::Int, element(&ZmienneOpcji::szerokosci_kolumn, i),
                                   Def::integer(domyslne_szerokosci_kolumn()[i]));
    // The decimals the columns grid shows ("0" .. "0.00000"), no more.
    t[tDanePrec].rows.emplace_back("prec_" + n, O, OL, Form::Int,
                                   element(&ZmienneOpcji::miejsca_dziesietne_kolumn, i), Def::current())
        .in_range(0, 5);
  }

  KeyTable& firma = t[tFirma];
  firma.section = "firma";
  for (int r = 1; r <= static_cast<int>(std::size(kFirmaKlucze)); ++r)
    firma.rows.emplace_back(kFirmaKlucze[r - 1], O, O, Form::Text, Bind::cell(kFirma, 1, r), Def::text(""));
  for (int r = 1; r <= 10; ++r)
    firma.rows.emplace_back("proj" + std::to_string(r), O, O, Form::Text, osoba(r), Def::text("¤¤¤¤"));

  KeyTable& rysunek = t[tRysunek];
  rysunek.section = "rysunek";
  const auto flaga = [&rysunek](const char* key, const char* control, bool def) {
    rysunek.rows.emplace_back(key, O, O, Form::Flag, Bind::check(control), Def::flag(def));
  };
  flaga("distance", "l_Distance", true);
  flaga("autolinia", "cb_AutoLine", true);
  flaga("autokat", "cb_AutoAngle", true);
  flaga("auto_opis_terenu", "cb_AutoTerrainDesc", true);
  flaga("auto_teren_proj", "cb_AutoProjGroundLevel", true);
  flaga("1_rura", "cb_1PipeLine", false);
  rysunek.rows
      .emplace_back("draw_axis_from", O, O, Form::Int, Bind::var(&ZmienneOpcji::os_rury_od_srednicy), Def::integer(0));

  KeyTable& listy = t[tAutofilling];
  listy.section = sekcja_jezyka("autofilling_", jezyk);
  for (std::size_t i = 0; i < kLiczbaListDanych; ++i) {
    const ListaDanych l = kListy[i];
    listy.rows.emplace_back(l.klucz, O, OL, Form::Text, lista_danych(i), Def{[lang, l](const Stan&) -> Value {
                              return lang->sformatowany("MostUsedValues", l.klucz_jezyka, l.wbudowana);
                            }});
  }
  return t;
}

Slowa slowo(const Stan& s) { return bit_slowa(s.slowo); }

// A section rewritten whole: the in-place writer removes it first, so entries
// deleted since leave no keys behind.
void nowa_sekcja(SettingsSink& sink, const std::string& name) {
  sink.erase_section(name);
  sink.section(name);
}

// Reads the numbered keys `przedrostek` + 0/1, … of `sekcja` until the first one
// that is missing, handing each value to `dodaj` (which returns false to stop).
template <typename F>
void czytaj_numerowane(const IniDocument& d, const std::string& sekcja, const std::string& przedrostek, int od,
                       F&& dodaj) {
  if (!d.has_section(sekcja)) return;
  for (int i = od;; ++i) {
    const std::string klucz = przedrostek + std::to_string(i);
    const auto wartosc = d.value(sekcja, klucz);
    if (!wartosc || !dodaj(klucz, *wartosc)) return;
  }
}

// Appends the rows of `sekcja` to the table; damaged rows are noted.
void czytaj_wiersze(Stan& s, const IniDocument& d, const std::string& sekcja) {
  czytaj_numerowane(d, sekcja, "tab_", 0, [&](const std::string& klucz, const std::string& wartosc) {
    bool uszkodzony = false;
    const bool pelna = s.z.wiersze_tabeli.size() >= maks_wierszy_tabeli;
    dodaj_parametry_wiersza_tabeli(s.z.wiersze_tabeli, wartosc, &uszkodzony);
    if (uszkodzony) s.bledne.push_back("[" + sekcja + "] " + klucz + "=" + wartosc);
    // Rows beyond a full table are left out.
    return !(pelna && uszkodzony);
  });
}

}  // namespace

// ---------------------------------------------------------------------------

std::string sekcja_jezyka(std::string_view przedrostek, std::string_view jezyk) {
  return std::string(przedrostek) + std::string(jezyk);
}

const std::vector<std::string_view>& przedrostki_sekcji_jezyka() {
  static const std::vector<std::string_view> p{"drawing_titles_", "Columns_", "autofilling_",
                                               "CrossingColors_", "Rules_",   "table_content_"};
  return p;
}

bool sekcja_innego_jezyka(std::string_view sekcja, std::string_view jezyk) {
  for (std::string_view p : przedrostki_sekcji_jezyka()) {
    if (sekcja.size() < p.size() || !equals_ignore_case(sekcja.substr(0, p.size()), p)) continue;
    return !equals_ignore_case(sekcja.substr(p.size()), jezyk);
  }
  return false;
}

std::vector<KeyTable> tabele_sekcji_tabel(const Stan& s) {
  return tabele(s.jezyk, std::make_shared<const Jezyk>(s.program));
}

bool poprawna_kolejnosc_kolumn(const std::array<std::uint8_t, kLiczbaKolumn>& kolejnosc) {
  std::array<bool, kLiczbaKolumn> jest{};
  for (std::uint8_t e : kolejnosc) {
    const int rodzaj = e % 100;
    if (e >= 200 || rodzaj >= kLiczbaKolumn || jest[static_cast<std::size_t>(rodzaj)]) return false;
    jest[static_cast<std::size_t>(rodzaj)] = true;
  }
  return true;
}

void zapisz_uklad_kolumn(IniDocument& dokument, const ZmienneOpcji& z) {
  for (std::size_t i = 0; i < kLiczbaKolumn; ++i) {
    dokument.set("Dane", "ind_" + std::to_string(i), format_int(z.kolejnosc_kolumn[i]));
    dokument.set("Dane_szer", "width_" + std::to_string(i), format_int(z.szerokosci_kolumn[i]));
  }
}

std::optional<std::string> formatuj_bez_argumentow(std::string_view tekst) {
  std::string wynik;
  for (std::size_t i = 0; i < tekst.size(); ++i) {
    if (tekst[i] != '%') {
      wynik += tekst[i];
      continue;
    }
    if (i + 1 < tekst.size() && tekst[i + 1] == '%') {
      wynik += '%';
      ++i;
      continue;
    }
    return std::nullopt;
  }
  return wynik;
}

void RefreshSag_TableContent(OptionStore& k, const std::vector<dane_pod_profil>& wiersze) {
  if (wiersze.empty()) return;
  GridCells& g = k.grid("sag_TableContent");
  g.set_row_count(static_cast<int>(wiersze.size()) + 1);
  const auto& precyzje = precision_items();
  for (std::size_t i = 0; i < wiersze.size(); ++i) {
    const dane_pod_profil& w = wiersze[i];
    const int r = static_cast<int>(i) + 1;
    g.set_cell(0, r, format_int(r));
    g.set_cell(1, r, glyph(w.pokaz));
    g.set_cell(2, r, w.tytul);
    g.set_cell(3, r, w.jednostka);
    g.set_cell(4, r, w.dokladnosc < precyzje.size() ? precyzje[w.dokladnosc] : std::string());
    g.set_cell(5, r, glyph(w.w_wezle));
    g.set_cell(6, r, w.id == "user" ? w.formula : w.nazwa);
    g.set_cell(7, r, format_int(w.wysokosc) + "%");
    g.set_cell(8, r, glyph(w.laczenie && !w.w_wezle && w.id != "dlugosc" && w.id != "dlug_spad"));
  }
}

void RefreshSag_Rules(OptionStore& k, const std::vector<rule_def>& reguly) {
  GridCells& g = k.grid("sag_Rules");
  g.set_row_count(static_cast<int>(std::max<std::size_t>(reguly.size(), 1)) + 1);
  if (reguly.empty()) {
    for (int c = 0; c < g.ColCount; ++c) g.set_cell(c, 1, {});
    g.set_cell(1, 1, kGlyphOff);
    return;
  }
  for (std::size_t i = 0; i < reguly.size(); ++i) {
    const rule_def& r = reguly[i];
    const int w = static_cast<int>(i) + 1;
    g.set_cell(0, w, {});
    g.set_cell(1, w, glyph(r.wlaczona));
    g.set_cell(2, w, kolor_na_tekst(r.kolor));
    g.set_cell(3, w, r.opis);
    g.set_cell(4, w, r.formula);
    g.set_cell(5, w, r.media);
  }
}

std::vector<kolor_kolizji> kolory_kolizji(const OptionStore& k) {
  const GridCells& g = k.grid(kKoloryKolizji);
  std::vector<kolor_kolizji> kolory;
  for (int r = 1; r < g.RowCount; ++r)
    kolory.push_back({g.cell(0, r), g.cell(1, r) == kGlyphOn, g.cell(2, r)});
  return kolory;
}

void ustaw_kolory_kolizji(OptionStore& k, ZmienneOpcji& z, const std::vector<kolor_kolizji>& kolory) {
  GridCells& g = k.grid(kKoloryKolizji);
  const int wiersze = std::clamp(static_cast<int>(kolory.size()) + 1, 2, kMaksWierszyKolorow);
  g.set_row_count(wiersze);
  for (int r = 1; r < wiersze && static_cast<std::size_t>(r) <= kolory.size(); ++r) {
    const kolor_kolizji& kk = kolory[static_cast<std::size_t>(r - 1)];
    g.set_cell(0, r, kk.medium);
    g.set_cell(1, r, glyph(kk.tylko_istniejace));
    g.set_cell(2, r, kk.kolor);
  }
  z.media_kolizji.clear();
  for (int r = 1; r < g.RowCount; ++r) z.media_kolizji.push_back(to_lower(g.cell(0, r)));
}

// ---------------------------------------------------------------------------
// Writers and readers, in the order the settings operations call them.

namespace sekcje {

void zapisz_drawing_titles(SettingsSink& sink, Stan& s) {
  const std::vector<KeyTable> t = tabele_sekcji_tabel(s);
  // The titles of the rows "linia" and "linia2", only while the table holds such a row.
  zapisz_klucze(sink, s, t[tDrawingTitles], slowo(s), [&s](const KeyRow& row) {
    if (row.key == "tab_linia_nazwa") return TitleNr(s.z.wiersze_tabeli, "linia", "") != brak_wiersza;
    if (row.key == "tab_linia2_nazwa") return TitleNr(s.z.wiersze_tabeli, "linia2", "") != brak_wiersza;
    return true;
  });
}

// "tab_linia_nazwa" and "tab_linia2_nazwa" are not taken back: the rows of the
// table bring their titles with them.
void czytaj_drawing_titles_tab(Stan&) {}

void zapisz_table_content(SettingsSink& sink, Stan& s) {
  const std::string name = sekcja_jezyka("table_content_", s.jezyk);
  nowa_sekcja(sink, name);
  for (std::size_t i = 0; i < s.z.wiersze_tabeli.size() && i < maks_wierszy_tabeli; ++i)
    sink.put("tab_" + std::to_string(i), tekst_wiersza(s.z.wiersze_tabeli[i]));
}

void czytaj_table_content(Stan& s) {
  const std::string name = sekcja_jezyka("table_content_", s.jezyk);
  const Jezyk jezyk(s.program);
  std::vector<dane_pod_profil>& wiersze = s.z.wiersze_tabeli;
  wiersze.clear();
  if (s.dokument != nullptr) czytaj_wiersze(s, *s.dokument, name);

  if (!wiersze.empty()) {
    // Settings of a full table hold the seven rows that the drawing and the options rely on.
    if (s.slowo == Slowo::opcje || s.slowo == Slowo::plik) {
      for (const WierszWymagany& wym : wymagane_wiersze_tabeli()) {
        if (wiersze.size() >= maks_wierszy_tabeli) break;  // a full table takes no more
        const bool jest = std::any_of(wiersze.begin(), wiersze.end(),
                                      [&wym](const dane_pod_profil& w) { return to_lower(w.id) == wym.id; });
        if (jest) continue;
        const std::string tekst = jezyk.dokument().read("TableContent", wym.klucz, wym.tekst);
        bool uszkodzony = false;
        dodaj_parametry_wiersza_tabeli(wiersze, tekst, &uszkodzony);
        if (uszkodzony) s.bledne.push_back("[TableContent] " + std::string(wym.klucz) + "=" + tekst);
      }
    }
  } else {
    // A project without rows of its own takes those of the configuration folder's
    // settings; otherwise the rows come from the language file, or the program's own.
    bool z_ustawien = false;
    if (s.slowo == Slowo::plik) {
      const IniDocument domyslne = load_ini(domyslny_plik_ustawien(s.program));
      if (domyslne.has_section(name)) {
        z_ustawien = true;
        czytaj_wiersze(s, domyslne, name);
      }
    }
    if (!z_ustawien) {
      if (jezyk.dokument().has_section("TableContent")) {
        czytaj_wiersze(s, jezyk.dokument(), "TableContent");
      } else {
        for (const std::string& tekst : wbudowane_wiersze_tabeli()) dodaj_parametry_wiersza_tabeli(wiersze, tekst);
      }
    }
  }
  RefreshSag_TableContent(s.k, wiersze);
}

void zapisz_columns_nazwa_rys_firma(SettingsSink& sink, Stan& s) {
  const std::vector<KeyTable> t = tabele_sekcji_tabel(s);
  zapisz_klucze(sink, s, t[tColumns], slowo(s), nullptr);
  // The drawing names: the items of the title block's title list, while it has one.
  const pole_metryki* lista =
      s.program.ts_InfoTable != nullptr ? s.program.ts_InfoTable->metryka.pole(0) : nullptr;
  if (lista != nullptr) {
    sink.section("nazwa_rys");
    for (std::size_t i = 0; i < lista->pozycje.size(); ++i)
      sink.put("naz" + std::to_string(i + 1), lista->pozycje[i]);
    sink.put("nazcount", format_int(static_cast<std::int64_t>(lista->pozycje.size())));
  }
  zapisz_klucze(sink, s, t[tFirma], slowo(s), nullptr);
}

void zapisz_rysunek(SettingsSink& sink, Stan& s) {
  zapisz_klucze(sink, s, tabele_sekcji_tabel(s)[tRysunek], slowo(s), nullptr);
}

void zapisz_autofilling(SettingsSink& sink, Stan& s) {
  zapisz_klucze(sink, s, tabele_sekcji_tabel(s)[tAutofilling], slowo(s), nullptr);
}

void zapisz_dane_kolumn(SettingsSink& sink, Stan& s) {
  const std::vector<KeyTable> t = tabele_sekcji_tabel(s);
  zapisz_klucze(sink, s, t[tDane], slowo(s), nullptr);
  zapisz_klucze(sink, s, t[tDanePrec], slowo(s), nullptr);
}

void zapisz_crossing_colors_rules(SettingsSink& sink, Stan& s) {
  // Only the rows that name a medium, numbered without gaps: the reader stops at
  // the first missing number.
  nowa_sekcja(sink, sekcja_jezyka("CrossingColors_", s.jezyk));
  int n = 0;
  for (const kolor_kolizji& k : kolory_kolizji(s.k))
    if (!k.medium.empty()) sink.put(std::to_string(++n), tekst_koloru_kolizji(k));
  nowa_sekcja(sink, sekcja_jezyka("Rules_", s.jezyk));
  for (std::size_t i = 0; i < s.z.reguly_uzytkownika.size(); ++i)
    sink.put(std::to_string(i + 1), tekst_reguly(s.z.reguly_uzytkownika[i]));
}

void czytaj_sekcje_jezyka(Stan& s) {
  auto jezyk = std::make_shared<const Jezyk>(s.program);
  const std::vector<KeyTable> t = tabele(s.jezyk, jezyk);
  const Slowa w = slowo(s);
  static const IniDocument kPusty;
  const IniDocument& plik = s.dokument != nullptr ? *s.dokument : kPusty;
  // The rules and the crossing colours come from the file being read when it has
  // their section, else from the language file.
  const auto zrodlo = [&](const std::string& sekcja) -> const IniDocument& {
    return plik.has_section(sekcja) ? plik : jezyk->dokument();
  };

  // The rules.
  {
    const std::string sekcja = sekcja_jezyka("Rules_", s.jezyk);
    s.z.reguly_uzytkownika.clear();
    czytaj_numerowane(zrodlo(sekcja), sekcja, "", 1, [&](const std::string& klucz, const std::string& wartosc) {
      bool uszkodzony = false;
      if (auto r = regula_z_tekstu(wartosc, &uszkodzony)) s.z.reguly_uzytkownika.push_back(std::move(*r));
      if (uszkodzony) s.bledne.push_back("[" + sekcja + "] " + klucz + "=" + wartosc);
      return true;
    });
    RefreshSag_Rules(s.k, s.z.reguly_uzytkownika);
  }

  // The data lists and the drawing titles.
  czytaj_klucze(s, t[tAutofilling], w, nullptr);
  czytaj_klucze(s, t[tDrawingTitles], w, nullptr);

  // The columns. Without the last position of the order the file's order, widths
  // and decimals are not taken: the order and the widths are the built-in ones.
  if (plik.has_key("Dane", "ind_" + std::to_string(kLiczbaKolumn - 1))) {
    czytaj_klucze(s, t[tDane], w, nullptr);
    czytaj_klucze(s, t[tDaneSzer], w, nullptr);
    czytaj_klucze(s, t[tDanePrec], w, nullptr);
    if (!poprawna_kolejnosc_kolumn(s.z.kolejnosc_kolumn)) {
      // An order that does not show every column once would hide columns: the built-in one.
      std::string wartosci;
      for (std::uint8_t e : s.z.kolejnosc_kolumn) wartosci += (wartosci.empty() ? "" : ",") + format_int(e);
      s.bledne.push_back("[Dane] ind_0…ind_26=" + wartosci);
      s.z.kolejnosc_kolumn = domyslna_kolejnosc_kolumn();
    }
  } else {
    s.z.kolejnosc_kolumn = domyslna_kolejnosc_kolumn();
    s.z.szerokosci_kolumn = domyslne_szerokosci_kolumn();
  }
  czytaj_klucze(s, t[tColumns], w, nullptr);
  s.skutki.przypisz_kolumny = true;

  // The crossing colours: the grid keeps one row (its cells as they are) and grows as the keys are read.
  {
    const std::string sekcja = sekcja_jezyka("CrossingColors_", s.jezyk);
    std::vector<kolor_kolizji> kolory = kolory_kolizji(s.k);
    kolory.resize(1);
    czytaj_numerowane(zrodlo(sekcja), sekcja, "", 1, [&](const std::string& klucz, const std::string& wartosc) {
      const int r = parse_int(klucz).value_or(0);
      if (r >= kMaksWierszyKolorow) {
        s.bledne.push_back("[" + sekcja + "] " + klucz + "=" + wartosc);
        return false;
      }
      bool uszkodzony = false;
      const auto k = kolor_kolizji_z_tekstu(wartosc, &uszkodzony);
      if (uszkodzony) s.bledne.push_back("[" + sekcja + "] " + klucz + "=" + wartosc);
      if (!k) return true;
      if (static_cast<std::size_t>(r) > kolory.size()) kolory.resize(static_cast<std::size_t>(r));
      kolory[static_cast<std::size_t>(r - 1)] = *k;
      return true;
    });
    ustaw_kolory_kolizji(s.k, s.z, kolory);
  }
  przenies_bledy(s, *jezyk);
}

void czytaj_firma(Stan& s) { czytaj_klucze(s, tabele_sekcji_tabel(s)[tFirma], slowo(s), nullptr); }

void czytaj_rysunek(Stan& s) { czytaj_klucze(s, tabele_sekcji_tabel(s)[tRysunek], slowo(s), nullptr); }

void zachowaj_sekcje(SettingsSink& sink, Stan& s, const std::string& plik) {
  if (!sink.is_list() || s.slowo != Slowo::opcje || plik.empty()) return;
  const bool jest_lista_tytulow =
      s.program.ts_InfoTable != nullptr && s.program.ts_InfoTable->metryka.pole(0) != nullptr;
  const IniDocument stary = load_ini(plik);
  for (const IniSection& sekcja : stary.sections()) {
    const bool zachowac = sekcja_innego_jezyka(sekcja.name, s.jezyk) ||
                          (!jest_lista_tytulow && equals_ignore_case(sekcja.name, "nazwa_rys"));
    if (!zachowac) continue;
    sink.section(sekcja.name);
    for (const IniLine& line : sekcja.lines)
      if (line.has_value) sink.put(line.key, line.value);
  }
}

}  // namespace sekcje

}  // namespace zen
