/*
 * Writes the entities section of the drawing, profile by profile: the table beneath, the compare
 * level, the terrain, then nodes with their pipes, and at the end the legend and the arranged
 * descriptions. The settings are read once from the option store, and small pieces of state pass
 * from each profile to the next. Where nothing but that state links them, the later profiles are
 * drawn on worker threads into parts of their own, and the parts are joined in profile order. A
 * part that fails, or that started from a wrong assumption, is drawn again in its turn.
 */
#include "profile_drawing/profile_drawing.h"

#include "configuration/controls.h"
#include "configuration/drawing_tables.h"
#include "configuration/option_store.h"
#include "configuration/option_vars.h"
#include "configuration/settings_tables.h"
#include "drawing/entities.h"
#include "drawing/geometry.h"
#include "drawing/text_metrics.h"
#include "model/profile_geometry.h"
#include "model/flows.h"
#include "model/lowercase.h"
#include "model/manholes.h"
#include "model/node_columns.h"
#include "model/node_ops.h"
#include "model/number_forms.h"
#include "model/object_kinds.h"
#include "model/ordinate_queries.h"
#include "model/project_context.h"
#include "model/tag_text.h"
#include "model/utils.h"
#include "model/warnings.h"
#include "platform/worker_pool.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <exception>
#include <future>
#include <stdexcept>
#include <string_view>
#include <typeinfo>
#include <unordered_set>

namespace zen {

namespace {

constexpr std::size_t kTabela = 5, kKoment = 7;

// The text metrics of a profile drawn apart. The font is shared from text to
// text and from profile to profile (each text measures with the one the text
// before it left): until the copy sets one of its own, it measures with the
// font it was given to start with, taken on trust, and notes that it did.
// Its table styles are worked out with the font put back after, as if a
// profile before it had worked them out.
class MiaraCzesci final : public TextMetrics {
public:
  // Starts from the font `face` of `height`, taken on trust.
  void zaloz(const std::string& face, int height) {
    m_.set_font(face, height);
    // The assumed font is not the part's own, so measuring with it counts as a dependence until
    // set_font() is called. zalezna_ is not cleared here: a measurement made under an earlier
    // assumption still leads to the check at the join.
    wlasna_ = false;
    zalozona_ = height;
  }
  void set_font(std::string_view face, int height) override {
    m_.set_font(face, height);
    wlasna_ = true;
  }
  // Reading the name is not counted as measuring, unlike the three getters below, which go through
  // uzyj().
  const std::string& face() const override { return m_.face(); }
  int height() const override {
    uzyj();
    return m_.height();
  }
  int text_width(std::string_view utf8) const override {
    uzyj();
    return m_.text_width(utf8);
  }
  int text_height(std::string_view utf8) const override {
    uzyj();
    return m_.text_height(utf8);
  }
  // A snapshot for styl_pro(), which sets a font while working out a style and must leave no trace
  // of it. przywroc() writes to m_ directly, because set_font() would mark the font as the part's
  // own.
  struct Stan {
    std::string face;
    int height;
    bool wlasna;
  };
  Stan stan() const { return {m_.face(), m_.height(), wlasna_}; }
  void przywroc(const Stan& s) {
    m_.set_font(s.face, s.height);
    wlasna_ = s.wlasna;
  }
  // Whether it measured with the font it started with, and that font's height.
  bool zalezna() const { return zalezna_; }
  int zalozona() const { return zalozona_; }
  // Whether it set a font of its own, and that font.
  bool wlasna() const { return wlasna_; }
  const TableTextMetrics& miara() const { return m_; }

private:
  // The getters are const, hence the mutable flag. It goes one way: once a measurement has relied
  // on the assumed font, setting a font afterwards does not undo that.
  void uzyj() const {
    if (!wlasna_) zalezna_ = true;
  }
  TableTextMetrics m_;
  bool wlasna_ = false;
  mutable bool zalezna_ = false;
  int zalozona_ = 0;
};

// An index outside the list, including the -1 of an empty choice, gives an empty text, so captions
// can be joined without a check.
std::string element(const std::vector<std::string>& lista, int i) {
  return i >= 0 && static_cast<std::size_t>(i) < lista.size() ? lista[static_cast<std::size_t>(i)] : std::string();
}

// printf's "%f": two decimals, here with the drawing's separator.
std::string f2(double v, char sep) { return format_fixed(v, 2, sep); }

std::string zamien_pierwsze(std::string t, std::string_view co, std::string_view na) {
  if (const auto k = t.find(co); k != std::string::npos) t.replace(k, co.size(), na);
  return t;
}

// An arc in the colour and layer of the comment line kind, whatever its draw flag.
void luk(DXF_Writer& w, const Point3D& c, double r, double od, double do_) {
  Arc_(z_axis_unit, c, r, od, do_, w.kolor_rodzaju(7)).write_to_DXF(w.plik(), w.warstwa_rodzaju(7));
}

}  // namespace

// Tests the catalogue prefixes first and the fixed group of objects second. An empty prefix is
// passed over because it would be found in every name. The table row of sections and the node
// drawing both ask here, so a tank has neither a pipe nor a section text.
bool obiekt_zbiornikowy(std::string_view obiekt) {
  std::string kopia;
  const std::string_view ob = male_litery_w(obiekt, kopia);
  // A node without an object (most of them) holds no catalogue prefix; the
  // prefixes are lower-case already.
  if (!ob.empty())
    for (std::string_view slowo : {"osadn", "separ", "zloze"})
      if (const auto p = prefiks_katalogowy(slowo); p && !p->empty() && ob.find(*p) != std::string_view::npos)
        return true;
  return jest_obiekt2(obiekt, "osadnikopodobne");
}

namespace {

// Both sides must hold the marker; a node with one value entered counts as filled.
bool pusta_para(const dwie_wart& p, std::uint8_t pusta) { return p.s1 == pusta && p.s2 == pusta; }

}  // namespace

UstawieniaProfilu ustawienia_profilu_z_opcji(const OptionStore& o, char separator) {
  UstawieniaProfilu u;
  u.odleglosc = o.checked("l_Distance");
  u.krok_odleglosci = o.item_index("cb_Distance");
  if (!o.at("cb_Distance").items.empty()) u.nazwy_krokow = o.at("cb_Distance").items;
  u.kolumna_przed_kazdym = o.checked("cb_TitleColumnBeforeEveryProfile");
  u.poziom_wg = o.item_index("cb_AODDependency");
  {
    // An unreadable or infinite distance falls back to 6 m. Letting it through would spoil the
    // compare level, and with it every height in the profile.
    const auto d = parse_real_any(o.text("e_AODDistanceFrom"));
    u.poziom_odstep = d && std::isfinite(*d) ? *d : 6;
  }
  u.poziom_w_pierwszym = o.checked("cb_ppt");
  u.bez_takiego_samego = o.checked("cb_DontMarkTheSameAOD");
  u.skala_pod_profilem = o.checked("cb_MarkScaleBelowProfile");
  u.etykiety_w_dwoch = o.checked("cb_NodeLabelsInTwoLines");
  u.etykiety_w_kolkach = o.checked("cb_NodeLabelsInCircle");
  u.tryb_spadku = o.item_index("cb_GradientModeDrawing");
  u.przedrostek_spadku = o.text("e_GradientPrefix");
  u.zawsze_dno = o.checked("cb_AlwaysShowBottomPipe");
  u.zaglebienie_do_dna = o.checked("cb_DepthAlways2BottomPipe");
  u.jednostka_przeplywu = element(o.at("cb_FlowUnitV").items, o.item_index("cb_FlowUnitV")) + "/" +
                          element(o.at("cb_FlowUnitT").items, o.item_index("cb_FlowUnitT"));
  // The pipe-ordinate references as the main window's choice names them.
  if (const Control* rg = o.find({kOknoGlowne, "rg_PipeOrdinateMode"}); rg && rg->items.size() >= 3)
    u.odniesienia = rg->items;
  const GridCells& g = o.grid("sag_DrawingProperties");
  if (!g.cell(0, 1).empty()) u.tytul_skali_poziomej = g.cell(0, 1);
  if (!g.cell(0, 2).empty()) u.tytul_skali_pionowej = g.cell(0, 2);
  u.wysokosc_t_pro = liczba_tekstow_do_rysunku(o.grid("sag_Fonts").cell(1, 1), 1, 1);
  // The sign turns round which direction counts as falling, for the arrow, the table's diagonals
  // and the side of a drop pipe. The slope figure is written from the absolute value and does not
  // change.
  u.mnoznik_spadku = o.checked("cb_DropUp") ? -1 : 1;
  u.separator = separator;
  // A control missing from the store reads as unchecked, so these options may be absent from the
  // store without stopping the drawing.
  const auto zaznaczone = [&](ControlKey n) {
    const Control* c = o.find(n);
    return c != nullptr && c->checked;
  };
  // Gives the default in three cases: no such control, unreadable text, or a number that is not
  // finite. A readable 0 is kept, which matters where the default is not 0, as for the two
  // drainage layers.
  const auto liczba = [&](ControlKey n, double domyslna) {
    const Control* c = o.find(n);
    if (c == nullptr) return domyslna;
    const auto d = parse_real_any(c->text);
    return d && std::isfinite(*d) ? *d : domyslna;
  };
  u.pojedyncza_linia = zaznaczone("cb_1PipeLine");
  u.kierunek_przeplywu = zaznaczone("cb_MarkFlowDirect");
  u.os_od = liczba("e_DrawAxisFrom", 0);
  u.podsypka = liczba("e_podsypka", 0);
  u.obsypka = liczba("e_obsypka", 0);
  u.linijka = zaznaczone("cb_VerticalRuler");
  u.nazwy_profili = zaznaczone("cb_ProfilesNames");
  // The drainage layers are main-window controls held in the same store.
  u.warstwy_drenazu = zaznaczone({kOknoGlowne, "cb_MarkDrainageLayersOnDrawing"});
  u.zwir = liczba({kOknoGlowne, "e_GravelLayerHeight"}, 0.3);
  u.piasek = liczba({kOknoGlowne, "e_SandLayerHeight"}, 0.4);
  u.piezometr = zaznaczone({kOknoGlowne, "cb_DrainagePiezometer"});
  if (const Control* c = o.find("se_SymbolSize")) u.rozmiar_symboli = c->index;
  if (const auto sk = skala_z_tekstu(o.grid("sag_DrawingProperties").cell(1, 1))) u.skala_profilu = *sk;
  u.opisy_z_lewej = zaznaczone("cb_DescriptionOnLeft");
  u.szczegoly_osadnika = zaznaczone("cb_SludgeManholeDetailsInTable");
  u.bez_przesuwania_wezlow = zaznaczone("cb_RearrangeCommentsWithoutMoveNodes");
  u.linie_do_terenu = zaznaczone("cb_VerticalLinesToTerrainLine");
  if (o.find("rg_PipeLineColor")) u.kolor_rury_wg = o.item_index("rg_PipeLineColor");
  u.spad_automatyczny = liczba("e_AutoBackdrop", 500);
  u.rzedna_przy_dodatkowej = zaznaczone("cb_PipeOrdinateWhereExtraTerrainOrdinate");
  u.zaglebienie_przy_dodatkowej = zaznaczone("cb_PipeDepthWhereExtraTerrainOrdinate");
  {
    const Control* c = o.find("sag_Fonts");
    const int wiersz = zaznaczone("cb_TextColorInTableLikeForType") ? 7 : 1;
    // The target is an 8-bit field, so a colour above 255 is refused and the default stays; a
    // plain cast would turn 256 into 0.
    const auto k = c ? liczba_komorki_tekstow(2, o.grid("sag_Fonts").cell(2, wiersz)) : std::nullopt;
    if (k && *k <= 255) u.kolor_dodatkowych = static_cast<std::uint8_t>(*k);
  }
  u.ukryj_kolizje = zaznaczone({kOknoGlowne, "tb_HideCrossing"});
  u.ukryj_oslonowe = zaznaczone({kOknoGlowne, "tb_HideProtectingPipes"});
  u.ukryj_granice = zaznaczone({kOknoGlowne, "tb_HideBoundaryDesc"});
  u.ukryj_przekroje = zaznaczone({kOknoGlowne, "tb_HideCrossSections"});
  u.kota_kolizji = zaznaczone("cb_CrossingOrdinate");
  u.dynamiczna_kota = zaznaczone("cb_DynamicCrossingOrdinate");
  u.wymiar_kolizji = zaznaczone("cb_DimensionBetweenCrossingAndPipe");
  u.kolor_wg_medium = zaznaczone("cb_CrossingsColorByMediumType");
  u.kolor_w_tabeli_wg_typu = zaznaczone("cb_TextColorInTableLikeForType");
  u.odleglosc_kolizji = zaznaczone("cb_CrossingDistance");
  u.rzedna_kolizji = zaznaczone("cb_CrossingPipeOrdinate");
  u.zaglebienie_kolizji = zaznaczone("cb_CrossingPipeDepth");
  if (o.find("rg_CrossingEditorCalculateDepthToProjGroundLevel"))
    u.zaglebienie_kolizji_do = o.item_index("rg_CrossingEditorCalculateDepthToProjGroundLevel");
  u.opis_kolizji_jak_w_edytorze = zaznaczone({kOknoGlowne, "cb_CrossingDescLikeInEditor"});
  u.opis_oslonowej_jak_w_edytorze = zaznaczone({kOknoGlowne, "cb_ProtectingPipeDescLikeInEditor"});
  if (const Control* c = o.find({kOknoGlowne, "e_CrossingDescription"})) u.wzor_opisu_kolizji = c->text;
  if (const Control* c = o.find({kOknoGlowne, "e_ProtectingPipeDescription"})) u.wzor_opisu_oslonowej = c->text;
  if (o.find("cb_ProtectingTubesDescPlace")) u.doczep_opisu_oslonowej = o.item_index("cb_ProtectingTubesDescPlace");
  u.odleglosc_oslonowej = zaznaczone("cb_ProtTubesDistance");
  u.odleglosc_konca_oslonowej = zaznaczone("cb_ProtTubesEndDistance");
  u.rzedna_oslonowej = zaznaczone("cb_ProtTubesOrdinate");
  u.rzedna_konca_oslonowej = zaznaczone("cb_ProtTubesEndOrdinate");
  u.geo_nad_terenem = zaznaczone("cb_GeoCrossAboveTerrainLine");
  u.geo_opisy_w_srodku = zaznaczone("cb_InGeoCrossDescriptionsInMiddle");
  if (o.find("sag_Fonts")) {
    const GridCells& f = o.grid("sag_Fonts");
    for (int r = 1; r < static_cast<int>(u.kolory_tekstow.size()); ++r)
      u.kolory_tekstow[static_cast<std::size_t>(r)] = f.cell(2, r);
  }
  if (o.find("sag_CrossingsFonts")) u.media_kolizji = kolory_kolizji(o);
  return u;
}

// A colour index of the drawing: 0 to 255, or 256 for "by layer", which the
// colour picker offers and the text-kind grid takes.
std::uint16_t kolor_z_komorki(std::string_view gdzie, std::string_view tekst) {
  // Unreadable text and a number out of range both throw, with the place in the message, so a bad
  // cell does not pass for a colour.
  const auto k = parse_int64(tekst);
  if (!k) throw std::runtime_error("Nieczytelny kolor (" + std::string(gdzie) + "): \"" + std::string(tekst) + "\"");
  if (*k < 0 || *k > 256)
    throw std::runtime_error("Kolor spoza zakresu 0..256 (" + std::string(gdzie) + "): " + std::string(tekst));
  return static_cast<std::uint16_t>(*k);
}

// d from 0 to 5 is a number of decimals; 6, 7 and 8 round to steps of 0.5, 0.05 and 0.005 and show
// d - 5 decimals; anything higher shows two. With d = 7, 1.234 is 24.68 steps, rounded to 25, and
// gives 1.25.
std::string tekst_w_dokladnosci(std::uint8_t d, double v, char separator) {
  if (d <= 5) return formatuj_zaokr(d, v, separator);
  if (d > 8) return formatuj_zaokr(2, v, separator);
  static constexpr double kKrok[] = {0.5, 0.05, 0.005};
  const double krok = kKrok[d - 6];
  const double r = std::nearbyint(v / krok) * krok;
  return formatuj_zaokr(d - 5, r, separator);
}

// The rows are held by reference, and drawing writes narysowany and pozycja_y into the caller's
// list, which must outlive this object. Without outside steps kroki_ refers to puste_, and
// mozna_rownolegle() recognises that case by the address.
RysunekProfilu::RysunekProfilu(ProjectContext& program, std::vector<Wiersz>& wiersze,
                               const std::vector<linia_def>& linie, UstawieniaProfilu ustawienia,
                               KrokiProfilu* kroki)
    : program_(program), wiersze_(wiersze), linie_(linie), u_(std::move(ustawienia)),
      kroki_(kroki ? *kroki : puste_) {}

// media_linii is "a" for all networks or a list with a comma after every letter. With "k,s," a
// network 's' finds "s,"; without the last comma it would not. A network type outside ASCII is
// looked up as 'i'. A kind beyond the list is not drawn, but tab must be valid.
bool RysunekProfilu::rysowany(std::size_t rodzaj, std::uint16_t tab) const {
  if (rodzaj >= linie_.size()) return false;
  const linia_def& l = linie_[rodzaj];
  if (!l.rysuj_linie) return false;
  if (l.media_linii == "a") return true;
  std::string litera;
  const char16_t n = program_.odcinki[tab].networktype;
  litera += static_cast<char>(n < 128 ? n : u'i');
  return l.media_linii.find(litera + ",") != std::string::npos;
}

// kolor_rury_ replaces the colour of line kind 1 and leaves its layer as configured; -1 means no
// replacement. rysuj_profil() sets it for each node and puts it back to -1 after the last.
void RysunekProfilu::linia(DXF_Writer& w, const Point3D& a, const Point3D& b, std::size_t rodzaj) {
  if (rodzaj == 1 && kolor_rury_ >= 0)
    w.linia(a, b, kolor_rury_, w.warstwa_rodzaju(rodzaj));
  else
    w.linia_rodzaju(a, b, rodzaj);
}

const tekst& RysunekProfilu::styl_pro(DXF_Writer& w, char32_t typ, bool bez_zamiany) {
  // The table's style depends on the kind letter and the keep-side flag only
  // (its height is the font's cell height, whatever the text): resolved once a run.
  // The plain kind, which nearly every text of the table has, is kept at hand.
  const tekst*& zwykly = style_zwykle_[bez_zamiany ? 1 : 0];
  // Valid until rozpocznij() clears the map: the pointer leads into style_pro_, and so does the
  // reference returned. There is one such pointer for each value of the keep-side flag.
  if (typ == 0 && zwykly != nullptr) return *zwykly;
  const std::pair<char32_t, bool> klucz{typ, bez_zamiany};
  auto it = style_pro_.find(klucz);
  if (it == style_pro_.end()) {
    tekst wzor;
    wzor.typ_wiersza = typ;
    wzor.bez_zamiany = bez_zamiany;
    if (miara_czesci_ != nullptr) {
      // A copy works the style out as a profile before it would have: the font stays.
      auto& m = static_cast<MiaraCzesci&>(*miara_czesci_);
      const MiaraCzesci::Stan stan = m.stan();
      tekst styl = w.teksty(wzor, "t_pro");
      m.przywroc(stan);
      // Remembered for the join. The main drawing takes the part only if it already has all these
      // styles, because working one out for the first time would have left it with another font.
      style_policzone_.push_back(klucz);
      it = style_pro_.emplace(klucz, std::move(styl)).first;
    } else {
      it = style_pro_.emplace(klucz, w.teksty(wzor, "t_pro")).first;
    }
  }
  // The map's entries stay where they are while it grows.
  if (typ == 0) zwykly = &it->second;
  return it->second;
}

// Takes the style by copy, so a caller may change it without touching the stored one. From the
// given text only the content, the kind letter and the keep-side flag are used.
tekst RysunekProfilu::pro(DXF_Writer& w, const tekst& t) {
  tekst r = styl_pro(w, t.typ_wiersza, t.bez_zamiany);
  r.tresc = t.tresc;
  return r;
}

// Turns a place in the table into a drawing height: T is the row's top in cm, H its height and f
// the fraction down from the top. T = 2, H = 1.5 and f = 0.5 give -2.75 cm. The zero line is the
// compare level, so the table lies below it.
double RysunekProfilu::y(float T, double H, double f) const { return -(static_cast<double>(T) + f * H) * K_; }

// An empty kod puts the text at ref itself; otherwise wspl_a() works out the insertion point from
// ref, while ref is still passed on as the alignment point. A negative kolor keeps the colour of
// the style. Empty text leaves no entity at all.
void RysunekProfilu::napis_tabeli(DXF_Writer& w, const Point3D& ref, float T, std::string_view kod,
                                  std::string_view tresc, int wyrownanie, int obrot, bool zachowaj_strone,
                                  char32_t typ, int kolor) {
  if (tresc.empty()) return;
  const tekst& r = styl_pro(w, typ, zachowaj_strone);
  const Point3D ins = kod.empty() ? ref : w.wspl_a(ref, T, kod, tresc, r.szerokosc);
  w.napis(ins, tresc, r.wysokosc * K_, r.szerokosc, kolor >= 0 ? kolor : r.kolor, obrot, r.warstwa, wyrownanie, ref);
}

// Choices 0 to 3 are fixed steps. Any other picks the largest power of ten not above the rounded
// length: 350 gives 100 with exponent 2. A length that rounds to 0 keeps the previous step, at
// least 1, and leaves the exponent untouched, so the caller must set it beforehand.
int RysunekProfilu::krok_odleglosci(int wybor, double dlugosc, int poprzedni, int* wykladnik) {
  static constexpr int kKroki[] = {1, 10, 100, 1000};
  if (wybor >= 0 && wybor <= 3) {
    if (wykladnik) *wykladnik = wybor;
    return kKroki[wybor];
  }
  const auto d = round_to_int64(dlugosc).value_or(0);
  for (int e = 3; e >= 0; --e)
    if (d / kKroki[e] > 0) {
      if (wykladnik) *wykladnik = e;
      return kKroki[e];
    }
  return std::max(poprzedni, 1);
}

// A level fixed by the user is returned as it is. Otherwise the lowest value of the chosen column,
// less the set distance, is rounded to a whole metre: 103.40 with a distance of 6 gives 97. The
// choice of inverts skips the test for empty terrain, since it does not read the terrain.
double RysunekProfilu::poziom_porownawczy(std::uint16_t tab) const {
  const odcinek& o = program_.odcinki[tab];
  if (o.poziom != 0) return o.poziom_wart;
  // A terrain that no node has entered gives no level: the stored one stays.
  if (o.wezly.empty()) return o.poziom_wart;
  if (u_.poziom_wg != 2 && std::all_of(o.wezly.begin(), o.wezly.end(), [&](const wezel& n) {
        return pusta_para(u_.poziom_wg == 1 ? n.terp : n.ter, program_.wartosc_pusta);
      }))
    return o.poziom_wart;
  const int kolumna = u_.poziom_wg == 1 ? 18 : u_.poziom_wg == 2 ? 1 : 0;
  const std::optional<double> z_profilu = najmniejsza ? najmniejsza(kolumna, tab) : std::nullopt;
  double m = z_profilu.value_or(0);
  if (!z_profilu) {
    for (std::size_t i = 0; i < o.wezly.size(); ++i) {
      const wezel& n = o.wezly[i];
      const dwie_wart& p = u_.poziom_wg == 1 ? n.terp_obl : u_.poziom_wg == 2 ? n.dno : n.ter_obl;
      const double v = std::min(p.s1, p.s2);
      m = i == 0 ? v : std::min(m, v);
    }
  }
  return std::nearbyint(m - u_.poziom_odstep);
}

// Draws one row and returns the top of the next, so the caller must pass T from row to row. A
// profile without nodes still uses up the height. An id that no branch knows gets its ticks and
// its title but no values.
float RysunekProfilu::dane_pod_profil(DXF_Writer& w, float wsplx_tyt, float T, std::uint16_t tab, std::size_t nr) {
  if (nr >= wiersze_.size() || tab >= program_.odcinki.size())
    throw std::out_of_range("Wiersz tabeli poza zakresem");
  Wiersz& r = wiersze_[nr];
  odcinek& o = program_.odcinki[tab];
  const double H = r.wysokosc / 100.0;
  const double X0 = o.x0_rys;
  const std::size_t n = o.wezly.size();
  if (n == 0) return T + static_cast<float>(H);
  // znacznik_wpisu is 1 where an entry of the row begins and 0 inside a run of joined entries. The
  // ticks at the end of this method are drawn where it is 1, so they must wait until the row has
  // set the flags.
  o.wezly[0].znacznik_wpisu = 1;
  const std::string& id = r.id;
  const bool k7 = rysowany(kKoment, tab);

  if (id == "kat") {
    for (const wezel& wz : o.wezly) {
      if (wz.kat == 0) continue;
      const double s = wz.kat > 0 ? 1 : -1;
      const double x = X0 + wz.x_rys;
      std::string t = tekst_w_dokladnosci(r.dokladnosc, std::fabs(wz.kat), u_.separator) + "°";
      napis_tabeli(w, {x, y(T, H, 0.5), 0}, T, "x", t, 0, 0);
      // The arc spans 120 degrees and opens by the sign of the angle: 30 to 150 degrees for a
      // positive one, 210 to 330 for a negative. The height of its centre moves with the sign as
      // well, so the arc stays near the figure.
      luk(w, {x, -(0.15 + 0.22 * s + 0.5 * H + T) * K_, 0}, 0.3 * K_, 180 - 90 * s - 60, 180 - 90 * s + 60);
    }
  } else if (id == "wez") {
    const bool jedna = !u_.etykiety_w_dwoch;
    for (std::size_t i = 0; i < n; ++i) {
      const wezel& wz = o.wezly[i];
      // A node of no length shares its place with the next one, and both labels would overlap. The
      // last node has no section after it and is exempt, or its label would be missing.
      if (wz.dlug == 0 && i + 1 != n) continue;
      std::string etykieta = wz.wez;
      if (const auto g = etykieta.find('*'); g != std::string::npos) etykieta.erase(g, 1);
      if (etykieta.empty()) continue;
      // In two lines even nodes stand at 0.7 of the row and odd ones at 0.3, so close labels do
      // not collide. The tick then comes from the other edge: from the top for even nodes, from
      // the bottom for odd.
      const double f = jedna ? 0.5 : (i % 2 ? 0.3 : 0.7);
      const double x = X0 + wz.x_rys;
      const double h = styl_pro(w, 0, false).wysokosc;
      napis_tabeli(w, {x, -(T + f * H + 0.5 * h) * K_, 0}, T, "x", etykieta, 1, 0);
      if (k7 && (jedna || i % 2 == 0)) linia(w, {x, y(T, H, 0), 0}, {x, y(T, H, jedna ? 0.2 : 0.4), 0}, kKoment);
      if (k7 && u_.etykiety_w_kolkach) luk(w, {x, y(T, H, f), 0}, 0.3 * H * K_, 0, 360);
      if (k7 && (jedna || i % 2 == 1)) linia(w, {x, y(T, H, jedna ? 0.8 : 0.6), 0}, {x, y(T, H, 1), 0}, kKoment);
    }
  } else if (id == "mat_spad" || id == "fi_spad" || id == "dlug_spad") {
    wiersz_odcinkow(w, T, H, tab, r);
  } else if (id == "teren_opis") {
    for (std::size_t i = 0; i < o.opisy_terenu.size(); ++i) {
      const teren_opis& d = o.opisy_terenu[i];
      const double c = d.odl_wezla + d.odleglosc;
      const double xa = X0 + godl_bs(program_, c, tab), xb = X0 + godl_bs(program_, c + d.dlugosc, tab);
      linia(w, {xa, y(T, H, 1), 0}, {xa, y(T, H, 0), 0}, kKoment);
      linia(w, {xb, y(T, H, 1), 0}, {xb, y(T, H, 0), 0}, kKoment);
      // The description's stretch is hatched by its own word.
      wyklucz_z_kreskowania(xa, xb, static_cast<int>(i));
      // The abbreviation stands in the row (the legend explains it), else the
      // full text; either with its "@l" and "@s" filled.
      if (!d.skrot.empty()) dodaj_do_legendy("b2=   " + d.skrot + " - " + d.opis);
      const std::string& tekst = d.skrot.empty() ? d.opis : d.skrot;
      const auto nr_opisu = static_cast<std::uint16_t>(i);
      napis_tabeli(w, {(xa + xb) / 2, y(T, H, 0.6), 0}, T, "x", opisy_ ? opisy_->terenu(tekst, nr_opisu, tab) : tekst,
                   1, 0);
    }
  } else {
    static const std::vector<std::string> kWartosci{
        "teren_proj", "teren", "linia", "linia2", "dno", "dno_wykopu", "zaglebienie", "odleglosc",
        "objetosc", "user", "obj_wykopu", "dlugosc", "wierzch_obsypki", "przeplyw_odc", "przeplyw", "skala"};
    if (std::find(kWartosci.begin(), kWartosci.end(), id) != kWartosci.end()) wiersz_wartosci(w, T, H, tab, r);
  }

  if (id != "wez" && id != "kat" && id != "teren_opis" && k7)
    for (const wezel& wz : o.wezly)
      if (wz.znacznik_wpisu == 1) linia(w, {X0 + wz.x_rys, y(T, H, 1), 0}, {X0 + wz.x_rys, y(T, H, 0), 0}, kKoment);

  if (pierwszy_ || u_.kolumna_przed_kazdym) {
    std::string t = r.tytul;
    // odn stays empty when the profiles use different pipe references. "@r" then vanishes and
    // leaves two blanks, which the loop below reduces to one: "A @r [m]" becomes "A [m]". In that
    // case wiersz_wartosci() writes the reference beside each profile instead.
    std::string odn;
    // The invert reference, in the language of the pipe-ordinate choice ("dna" in Polish).
    if ((id == "zaglebienie" && u_.zaglebienie_do_dna) || (id == "dno" && u_.zawsze_dno))
      odn = element(u_.odniesienia, 0);
    else if (takie_same_odniesienia_rzednej_rury(program_))
      odn = element(u_.odniesienia, program_.odcinki.empty() ? 0 : program_.odcinki[0].rzedna);
    t = zamien_pierwsze(t, "@r", odn);
    while (t.find("  ") != std::string::npos) t = zamien_pierwsze(t, "  ", " ");
    t = zamien_pierwsze(t, "@flow_unit", u_.jednostka_przeplywu);
    napis_tabeli(w, {X0 - (wsplx_tyt - 0.05) * K_, y(T, H, 0.6), 0}, T, "", t, 0, 0);
  }
  return T + static_cast<float>(H);
}

// copy2temp() loads the row's values into temp of every node, and what follows reads only that. A
// row is written in one of three ways: upright at the nodes, flat in the middle of each section,
// or flat once for a run of equal sections.
void RysunekProfilu::wiersz_wartosci(DXF_Writer& w, float T, double H, std::uint16_t tab, Wiersz& r) {
  odcinek& o = program_.odcinki[tab];
  const std::size_t n = o.wezly.size();
  const double X0 = o.x0_rys;
  const std::string& id = r.id;
  // A user row without a formula shows nothing rather than the values of the row before it.
  if (id == "user" && r.formula.empty()) {
    // With every flag at 1 the empty row still gets a tick at each node.
    for (std::size_t i = 1; i < n; ++i) o.wezly[i].znacznik_wpisu = 1;
    return;
  }
  const bool tekstowy = copy2temp(program_, id, tab, r.w_wezle, r.formula);
  const std::string kod = r.w_wezle ? "y" : "x";
  const int obrot = r.w_wezle ? 90 : 0;
  const bool odnies = (id == "dno" && !u_.zawsze_dno) || (id == "zaglebienie" && !u_.zaglebienie_do_dna);
  if (odnies && !takie_same_odniesienia_rzednej_rury(program_)) {
    const std::string t = element(u_.odniesienia, o.rzedna);
    tekst tk;
    tk.tresc = t;
    const tekst rt = pro(w, tk);
    const Point3D ref{X0 - 0.32 * K_ - 0.05 * o.skala_x, y(T, H, 0.5), 0};
    napis_tabeli(w, ref, T, kod, t, 1, obrot, false, 0, 1);
    const double m = std::max(std::fabs(rt.odstep_od), std::fabs(rt.odstep_do));
    const double szer = (2 * m + rt.wysokosc) * K_;
    w.rect(0, 0, H * K_, szer, {X0 - 0.32 * K_ - szer, -T * K_, 0}, 1, "0", "1111");
  }
  // The last section covered by the joined text written so far; sections up to it are passed over.
  // It starts at -1 so that section 0 is not.
  long koniec = -1;
  std::string a, b;
  // What the row is, told once and not for every node.
  const bool szczegoly_dna = u_.szczegoly_osadnika && (id == "dno" || id == "zaglebienie");
  const bool wiersz_linii = id == "linia" || id == "linia2";
  const bool wiersz_dlugosci = id == "dlugosc";
  const bool wiersz_skali = id == "skala";
  for (std::size_t i = 0; i < n; ++i) {
    wezel& wz = o.wezly[i];
    const bool ostatni = i + 1 == n;
    if (wz.dlug == 0 && !ostatni) {
      // The neighbour at the same chainage stands in for a node of no length:
      // it is written where this node would have been.
      if (!r.laczenie || static_cast<long>(i) > koniec) o.wezly[i + 1].znacznik_wpisu = wz.znacznik_wpisu;
      continue;
    }
    if (szczegoly_dna) szczegoly_osadnika(tab, i, id);
    // Each side's value is formatted once, and a side equal to the other
    // (most nodes) neither formatted nor compared: the right side's text is
    // only written when it differs.
    bool dwustronny = false;
    if (!tekstowy) {
      a = tekst_w_dokladnosci(r.dokladnosc, wz.temp.s1, u_.separator);
      // Equal bits surely give equal texts, so the second formatting can be saved. Different bits
      // may still round to one text, as 1.001 and 1.002 do with two decimals; the texts are
      // compared then and the node gets a single value.
      if (std::bit_cast<std::uint64_t>(wz.temp.s2) != std::bit_cast<std::uint64_t>(wz.temp.s1)) {
        b = tekst_w_dokladnosci(r.dokladnosc, wz.temp.s2, u_.separator);
        dwustronny = a != b;
      }
    }
    std::string t = tekstowy ? wz.temp_tekst : a;
    if (wiersz_linii && wz.temp.s1 == program_.wartosc_pusta) t.clear();
    // The length along the arc stands beside a section that has one.
    const bool z_lukiem = wiersz_dlugosci && arc_is_valid(o, i, 'a');
    if (z_lukiem) {
      const std::string l = tekst_w_dokladnosci(r.dokladnosc, wz.dlug_luk, u_.separator);
      if (male_litery(l) != male_litery(t)) t += "/" + l;
    }
    const tekst& rt = styl_pro(w, 0, dwustronny);
    Point3D ref;
    if (r.w_wezle) {
      ref = {X0 + wz.x_rys - rt.odstep_od * K_, y(T, H, 0.5), 0};
      if (!ostatni) o.wezly[i + 1].znacznik_wpisu = 1;
    } else if (!r.laczenie) {
      ref = {X0 + wz.x_rys + wz.dlug / 2 * wz.jedn_na_metr, y(T, H, 0.6), 0};
      if (!ostatni) o.wezly[i + 1].znacznik_wpisu = 1;
    } else {
      if (static_cast<long>(i) <= koniec) continue;
      std::size_t j = i;
      while (j + 1 < n) {
        // Goes on while the next section has the same value. For values 5, 5, 5, 7 from node 0,
        // nodes 1 and 2 get the flag 0, node 3 gets 1, koniec becomes 2, and the text is centred
        // between nodes 0 and 3. The last node has no section, so its value ends the run without
        // being compared.
        const bool rozne = tekstowy ? o.wezly[j].temp_tekst != o.wezly[j + 1].temp_tekst
                                    : o.wezly[j].temp.s1 != o.wezly[j + 1].temp.s1;
        if (j + 2 == n || rozne) {
          koniec = static_cast<long>(j);
          o.wezly[j + 1].znacznik_wpisu = 1;
          break;
        }
        o.wezly[j + 1].znacznik_wpisu = 0;
        ++j;
      }
      const double xe = j + 1 < n ? o.wezly[j + 1].x_rys : wz.x_rys;
      ref = {X0 + (wz.x_rys + xe) / 2, y(T, H, 0.6), 0};
    }
    // In a row of sections the last node has nothing to its right and writes no text; in a row of
    // nodes it does.
    const bool pisz = wz.znacznik_wpisu == 1 && (r.w_wezle || !ostatni);
    if (pisz) {
      napis_tabeli(w, ref, T, kod, t, 1, obrot, dwustronny);
      if (z_lukiem && t.find('/') != std::string::npos)
        luk(w, {ref.x + 0.2 * K_, ref.y, 0}, 0.3 * K_, 60, 120);
      if (wiersz_skali) {
        const auto N = round_to_int64(wz.temp.s1).value_or(0);
        if (N > 0) w.podzialka({ref.x + 0.75 * K_, y(T, H, 0.8), 0}, static_cast<std::uint32_t>(N));
      }
    }
    if (dwustronny) napis_tabeli(w, {X0 + wz.x_rys + rt.odstep_do * K_, y(T, H, 0.5), 0}, T, kod, b, 1, obrot, true);
  }
}

// Runs before the values are formatted, because it changes temp: one side gets the manhole's
// figure, the two sides then differ, and the ordinary two-sided writing takes over. A node that
// already has two values is left as it is, and so is one whose manhole is not found.
void RysunekProfilu::szczegoly_osadnika(std::uint16_t tab, std::size_t i, std::string_view id) {
  wezel& wz = program_.odcinki[tab].wezly[i];
  if (wz.obiekt != "sump" || wz.temp.s1 != wz.temp.s2) return;
  const int idx = znajdz_obiekt(program_, tab, static_cast<std::uint16_t>(i));
  const auto& studzienki = program_.biezacy_projekt.studzienki_projektu;
  if (idx < 0 || static_cast<std::size_t>(idx) >= studzienki.size()) return;
  const double dno_studzienki = studzienki[static_cast<std::size_t>(idx)].bottom_ordinate / 1000.0;
  // The side the single value does not stand on carries the manhole's own bottom.
  double& strona = u_.opisy_z_lewej ? wz.temp.s2 : wz.temp.s1;
  // Lowers or raises the depth by the gap between pipe and manhole bottom. A depth of 2.00 to an
  // invert of 100.00 over a bottom at 99.50 becomes 2.50.
  const double dno_rury = u_.opisy_z_lewej ? wz.dno.s2 : wz.dno.s1;
  if (id == "dno")
    strona = dno_studzienki;
  else
    strona += dno_rury - dno_studzienki;
}

// Each section, or run of equal sections, gets a diagonal that follows the fall, with the pipe's
// text on one side and the slope on the other. The last node has no section, so the loops stop one
// short of it. Tanks have no pipe and are passed over.
void RysunekProfilu::wiersz_odcinkow(DXF_Writer& w, float T, double H, std::uint16_t tab, const Wiersz& r) {
  odcinek& o = program_.odcinki[tab];
  const std::size_t n = o.wezly.size();
  const double X0 = o.x0_rys;
  const std::string& id = r.id;
  long koniec = -1;
  // Every text of the row is of one style: the table's plain one.
  const tekst& rt = styl_pro(w, 0, false);
  const bool wiersz_materialu = id == "mat_spad", wiersz_dlugosci = id == "dlug_spad";
  const auto& systemy = program_.biezacy_projekt.typoszeregi;
  std::string rura, sp;
  for (std::size_t i = 0; i + 1 < n; ++i) {
    wezel& wz = o.wezly[i];
    if (wz.dlug == 0 || static_cast<long>(i) <= koniec) continue;
    if (obiekt_zbiornikowy(wz.obiekt)) continue;
    std::size_t e = i + 1;
    if (!r.laczenie) {
      o.wezly[e].znacznik_wpisu = 1;
    } else {
      std::size_t j = i;
      while (j + 1 < n - 1) {
        const wezel& a = o.wezly[j];
        const wezel& b = o.wezly[j + 1];
        // Equal slopes give equal texts without writing them.
        bool dalej = (a.spad == b.spad || format_fixed(a.spad, 5, '.') == format_fixed(b.spad, 5, '.')) &&
                     a.rad == b.rad;
        if (wiersz_materialu) dalej = dalej && a.mat == b.mat;
        // What ends a run depends on the row: the length for "dlug_spad", the diameters for the
        // other two, and the material as well for "mat_spad". Slope and bend radius must agree in
        // all three.
        if (wiersz_dlugosci) dalej = dalej && a.dlug == b.dlug;
        if (!wiersz_dlugosci) dalej = dalej && a.fi == b.fi;
        if (!dalej) break;
        o.wezly[j + 1].znacznik_wpisu = 0;
        ++j;
      }
      e = j + 1;
      koniec = static_cast<long>(j);
      o.wezly[e].znacznik_wpisu = 1;
    }
    // s is 1 for a fall, -1 for a rise and 0 for level. For a fall the diagonal goes from the top
    // left to the bottom right, the pipe's text stands at 0.9 at the left and the slope at 0.3 at
    // the right; a rise swaps the two heights. A level line lies at half height, with texts as for
    // a fall.
    const double s = wz.spad == 0 ? 0 : (u_.mnoznik_spadku * wz.spad > 0 ? 1 : -1);
    const double xi = X0 + wz.x_rys, xe = X0 + o.wezly[e].x_rys;
    w.linia_rodzaju({xi, y(T, H, 0.5 - 0.5 * s), 0}, {xe, y(T, H, 0.5 + 0.5 * s), 0}, kTabela);
    // The pipe's text, made in one string kept from node to node: the
    // material, the diameters and the pipe system's wall ("200x5,9/250"), or the length.
    rura.clear();
    if (wiersz_dlugosci) {
      rura = tekst_w_dokladnosci(r.dokladnosc, wz.dlug, u_.separator);
    } else {
      const std::string* typ = nullptr;
      if (wz.typosz_idx >= 0 && wz.typosz_fi_idx >= 0 && static_cast<std::size_t>(wz.typosz_idx) < systemy.size()) {
        const auto& g = systemy[static_cast<std::size_t>(wz.typosz_idx)].grubosci;
        if (static_cast<std::size_t>(wz.typosz_fi_idx) < g.size() && !g[static_cast<std::size_t>(wz.typosz_fi_idx)].empty())
          typ = &g[static_cast<std::size_t>(wz.typosz_fi_idx)];
      }
      if (wiersz_materialu) rura += wz.mat;
      rura += format_fixed(wz.fi.s1, 0, u_.separator);
      if (typ) {
        rura += 'x';
        rura += *typ;
      }
      if (wz.fi.s1 != wz.fi.s2) {
        rura += '/';
        rura += format_fixed(wz.fi.s2, 0, u_.separator);
      }
    }
    const double yp = s == 0 ? 0.9 : 0.6 + 0.3 * s;
    w.napis({xi + std::fabs(rt.odstep_od) * K_, y(T, H, yp), 0}, rura, rt.wysokosc * K_, rt.szerokosc, rt.kolor, 0,
            rt.warstwa);
    sp.clear();
    // The slope is kept in percent. A value of 2.5 is written as 2.5, as 25 per mille, or as the
    // ratio 40.0, from 100 / 2.5. A slope of 0 in the ratio mode is written as 0, which avoids the
    // division.
    const double a = std::fabs(wz.spad);
    // A section drawn as an arc has no one slope; one drawn straight has.
    if (arc_is_valid(o, i, 'v')) {
      sp = "--";
    } else if (u_.tryb_spadku >= 0 && u_.tryb_spadku <= 2) {
      sp = u_.przedrostek_spadku;
      sp += ' ';
      if (u_.tryb_spadku == 0)
        sp += tekst_w_dokladnosci(r.dokladnosc, a, u_.separator);
      else if (u_.tryb_spadku == 1)
        sp += tekst_w_dokladnosci(r.dokladnosc, a * 10, u_.separator);
      else
        sp += a == 0 ? tekst_w_dokladnosci(r.dokladnosc, 0, u_.separator) : format_fixed(100 / a, 1, u_.separator);
    }
    const double ys = s == 0 ? 0.3 : 0.6 - 0.3 * s;
    const Point3D ref{xe - std::fabs(rt.odstep_od) * K_, y(T, H, ys), 0};
    if (!sp.empty())
      w.napis(w.wspl_a(ref, T, "xr", sp, rt.szerokosc), sp, rt.wysokosc * K_, rt.szerokosc, rt.kolor, 0, rt.warstwa,
              2, ref);
  }
}

// Adds a value between nodes to a row of the current profile. The row must have been drawn
// already, as narysowany and pozycja_y tell where it lies. At a node nothing is written, since the
// row has its own entry there. With a second value both keep their sides of the tick.
void RysunekProfilu::wpisz_wartosc_pod_profil(DXF_Writer& w, double odl, double wart, std::string_view tytul,
                                              std::string_view typ, std::uint16_t kolor, std::optional<double> prawa) {
  const std::uint16_t tab = profil_;
  if (tab >= program_.odcinki.size()) return;
  if (is_node(program_, odl, tab) != brak_indeksu) return;
  const std::uint8_t nr = TitleNr(wiersze_, tytul, "");
  if (nr == brak_wiersza || !wiersze_[nr].narysowany) return;
  const Wiersz& r = wiersze_[nr];
  const float T = r.pozycja_y;
  const double H = r.wysokosc / 100.0;
  const double x = program_.odcinki[tab].x0_rys + godl_bs(program_, odl, tab);
  if (rysowany(kKoment, tab)) linia(w, {x, y(T, H, 1), 0}, {x, y(T, H, 0), 0}, kKoment);
  const char32_t litera = typ.size() == 1 ? static_cast<char32_t>(typ[0]) : 0;
  const auto pisz = [&](double v, bool prawy) {
    tekst tk;
    tk.tresc = tekst_w_dokladnosci(r.dokladnosc, v, u_.separator);
    tk.typ_wiersza = litera;
    tk.bez_zamiany = prawa.has_value();
    const tekst rt = pro(w, tk);
    const double dx = prawy ? rt.odstep_do : -rt.odstep_od;
    napis_tabeli(w, {x + dx * K_, y(T, H, 0.5), 0}, T, "y", tk.tresc, 1, 90, tk.bez_zamiany, litera, kolor);
  };
  pisz(wart, false);
  if (prawa) pisz(*prawa, true);
}

void RysunekProfilu::rzad_odleglosci(DXF_Writer& w, std::uint16_t tab, float T, double W) {
  const odcinek& o = program_.odcinki[tab];
  if (o.wezly.empty()) return;
  const double hp = u_.wysokosc_t_pro / 19;
  const double X0 = o.x0_rys;
  const double x0 = o.wezly.front().x_rys;
  int e = 0;
  // The step is stored because a later profile too short for one of its own takes it over. e is 0
  // beforehand, as krok_odleglosci() leaves it alone in that case.
  przen_.krok = krok_odleglosci(u_.krok_odleglosci, o.dlugosc, przen_.krok, &e);
  const int s = przen_.krok;
  static const char* kJedn[] = {"m", "dam", "hm", "km"};
  std::string etykieta = element(u_.nazwy_krokow, u_.krok_odleglosci);
  const bool automat = u_.krok_odleglosci == 4;
  // In automatic mode profiles may differ in their step, so each later one repeats the unit in
  // brackets even without a title column.
  if (automat) etykieta = pierwszy_ ? element(u_.nazwy_krokow, e) : std::string("[") + kJedn[e] + "]";
  const double yd = -(0.6 * hp + T) * K_, yg = -(0.4 * hp + T) * K_;
  if (pierwszy_ || u_.kolumna_przed_kazdym || automat) {
    const double xe = pierwszy_ || u_.kolumna_przed_kazdym ? X0 - (W - 0.05) * K_ : X0 + x0 - 0.9 * K_;
    napis_tabeli(w, {xe, yd, 0}, T, "", etykieta, 0, 0);
  }
  const double c0 = o.wezly.front().odl, cN = o.wezly.back().odl;
  napis_tabeli(w, {X0 + x0, yg, 0}, T, "x", f2(c0 / s, u_.separator), 1, 0);
  w.linia_rodzaju({X0 + x0, yd, 0}, {X0 + x0, yg, 0}, kTabela);
  // Finds the first mark after the start, which has been labelled on its own. With a step of 100,
  // a start of 0 gives k = 1 and a start of 250 gives 350 / 100 = 3. A negative start relies on
  // division towards zero: -250 gives -2.
  long k = c0 < 0 ? static_cast<long>(std::ceil(c0)) / s : static_cast<long>(std::floor(c0 + s)) / s;
  while (static_cast<double>(k) * s <= cN && k < 2000) {
    const double x = X0 + godl_bs(program_, static_cast<double>(k) * s, tab);
    w.linia_rodzaju({x, yd, 0}, {x, yd + 0.2 * K_, 0}, kTabela);
    napis_tabeli(w, {x, yg, 0}, T, "x", format_int(k), 1, 0);
    ++k;
  }
  const double koniec = X0 + x0 + o.dlugosc_rys;
  w.linia_rodzaju({X0 + x0, yd, 0}, {koniec, yd, 0}, kTabela);
  // The loop ended one past the last mark. From there the rest up to the end is labelled as a part
  // of a step: an end at 350 with a step of 100 has its last mark at 3, and the rest is written
  // "+0.50".
  --k;
  const double r = cN - static_cast<double>(k) * s;
  if (r != 0) {
    napis_tabeli(w, {koniec, yg, 0}, T, "x", "+" + f2(std::fabs(r) / s, u_.separator), 1, 0);
    w.linia_rodzaju({koniec, yd, 0}, {koniec, yg, 0}, kTabela);
  }
}

// Adds up the heights of the drawn rows only, just as dane_pod_profil() moves T, so the lines meet
// the rows. If the two sums went apart, the texts would slip out of their frames. The last lines
// close the table at the bottom.
void RysunekProfilu::ramka(DXF_Writer& w, std::uint16_t tab, double W) {
  const odcinek& o = program_.odcinki[tab];
  if (!rysowany(kTabela, tab) || o.wezly.empty()) return;
  const double X0 = o.x0_rys, xN = o.wezly.back().x_rys;
  const bool tytul = pierwszy_ || u_.kolumna_przed_kazdym;
  double top = 0;
  for (const Wiersz& r : wiersze_) {
    if (!r.narysowany) continue;
    if (tytul) w.linia_rodzaju({X0 - W * K_, -top * K_, 0}, {X0, -top * K_, 0}, kTabela);
    w.linia_rodzaju({X0, -top * K_, 0}, {X0 + xN, -top * K_, 0}, kTabela);
    top += r.wysokosc / 100.0;
  }
  w.linia_rodzaju({X0, -top * K_, 0}, {X0 + xN, -top * K_, 0}, kTabela);
  if (tytul) w.linia_rodzaju({X0 - W * K_, -top * K_, 0}, {X0, -top * K_, 0}, kTabela);
}

// The level stands in the title column when the option asks for it and a column exists. Otherwise
// it is written upright beside a leader at the profile's start, or left out where it equals that
// of the project's first profile and the option says so.
void RysunekProfilu::tekst_poziomu(DXF_Writer& w, std::uint16_t tab, double cl, double W) {
  const odcinek& o = program_.odcinki[tab];
  std::string t = u_.wzor_poziomu;
  t = zamien_pierwsze(t, "%f", f2(cl, u_.separator));
  tekst tk;
  tk.tresc = t;
  const tekst r = w.teksty(tk, "t_kom");
  const double X0 = o.x0_rys, x0 = o.wezly.empty() ? 0 : o.wezly.front().x_rys;
  if (u_.poziom_w_pierwszym && (pierwszy_ || u_.kolumna_przed_kazdym)) {
    w.napis({X0 - (W - 0.05) * K_, 0.1 * K_, 0}, t, r.wysokosc * K_, r.szerokosc, r.kolor, 0, r.warstwa);
    return;
  }
  if (u_.bez_takiego_samego && !program_.odcinki.empty() && cl == program_.odcinki[0].poziom_wart && !pierwszy_ &&
      !u_.kolumna_przed_kazdym)
    return;
  // The first profile's leader rises from the zero line, between 0.2 and 4.4 cm; that of a later
  // profile goes down the same distance. The text starts at 0.2 or at -4.4 to match.
  const double dir = pierwszy_ ? -1 : 1;
  const double xm = X0 + x0 - 0.62 * K_;
  w.napis({xm - 0.05 * o.skala_x, (-2.1 - 2.3 * dir) * K_, 0}, t, r.wysokosc * K_, r.szerokosc, r.kolor, 90,
          r.warstwa);
  w.linia_rodzaju({X0 + x0, 0, 0}, {xm, -0.2 * dir * K_, 0}, kKoment);
  w.linia_rodzaju({xm, -0.2 * dir * K_, 0}, {xm, -4.4 * dir * K_, 0}, kKoment);
}

void RysunekProfilu::teksty_skali(DXF_Writer& w, std::uint16_t tab, float T, double W) {
  if (!w.stan().rozne_skale && !u_.skala_pod_profilem) return;
  const odcinek& o = program_.odcinki[tab];
  const skale& s = w.stan().skale_rysunku;
  const double X0 = o.x0_rys, x0 = o.wezly.empty() ? 0 : o.wezly.front().x_rys;
  const double ys = u_.odleglosc ? -(T + 1.2) * K_ : -(T + 0.4) * K_;
  auto pisz = [&](const Point3D& p, const std::string& t) {
    tekst tk;
    tk.tresc = t;
    const tekst r = pro(w, tk);
    w.napis(p, t, r.wysokosc * K_, r.szerokosc, r.kolor, 0, r.warstwa);
  };
  if (pierwszy_ || u_.kolumna_przed_kazdym)
    pisz({X0 - (W - 0.05) * K_, ys, 0},
         u_.tytul_skali_pionowej + ": 1:" + format_int(std::llround(100000 / (s.jednostka * s.pion))));
  // The factor follows from drawing units per metre: a product of 1000 gives 1:100. N is 0 for a
  // scale that is not positive, which avoids the division and suppresses the scale bar.
  const long long N = o.skala_x > 0 ? std::llround(100000 / (s.jednostka * o.skala_x)) : 0;
  const bool wlasne = czy_sa_dane(program_, tab, 0, "skala");
  const std::string t =
      wlasne ? u_.tytul_skali_poziomej + " " + u_.jak_w_tabeli : u_.tytul_skali_poziomej + ": 1:" + format_int(N);
  const Point3D p{X0 + x0 + 0.1 * K_, ys, 0};
  pisz(p, t);
  // The bar is tied to the text itself: when nodes have scales of their own the text refers to the
  // table instead of naming one ratio, and no single bar would be right.
  if (t.find("1:") != std::string::npos && N > 0) w.podzialka(p, static_cast<std::uint32_t>(N));
  const double yl = u_.odleglosc ? -(T + 0.8) * K_ : -T * K_;
  w.linia_rodzaju({X0 + x0, yl, 0}, {X0 + x0, yl - 0.5 * K_, 0}, kKoment);
  w.linia_rodzaju({X0 + x0, yl - 0.5 * K_, 0}, {X0 + x0 + 2.2 * K_, yl - 0.5 * K_, 0}, kKoment);
}

// The legend and the descriptions come after all profiles because they gather what the profiles
// add. At the end the legend list and the rows' pokaz_auto flags are cleared, so they hold for
// this drawing alone.
void RysunekProfilu::write_entities(DXF_Writer& w) {
  ByteSink& f = w.plik();
  write_text_group(f, 0, "SECTION");
  write_text_group(f, 2, "ENTITIES");
  rozpocznij(w);
  const double W = w.wejscie().kolumna_tytulow_cm;
  // studzienka_wezla() raises these warnings afresh while it draws; left in, the old ones would
  // double with every drawing and outlast a manhole assigned since.
  program_.lista_ostrzezen.erase(std::remove_if(program_.lista_ostrzezen.begin(), program_.lista_ostrzezen.end(),
                                                [](const error_spec& e) { return e.kind == 115; }),
                                 program_.lista_ostrzezen.end());
  std::size_t pierwszy_z_flaga = program_.odcinki.size();
  for (std::size_t i = 0; i < program_.odcinki.size(); ++i)
    if (program_.odcinki[i].rysuj != 0) {
      pierwszy_z_flaga = i;
      break;
    }
  przyjete_ = 0;
  std::vector<std::uint16_t> rysowane;
  for (std::size_t i = 0; i < program_.odcinki.size(); ++i) {
    const odcinek& o = program_.odcinki[i];
    if (o.rysuj == 0 || o.dlugosc == 0 || o.wezly.empty()) continue;
    rysowane.push_back(static_cast<std::uint16_t>(i));
  }
  // A false result means that nothing has been drawn yet, so the plain loop can start from the
  // first profile.
  if (!rysuj_rownolegle(w, rysowane, W, pierwszy_z_flaga))
    for (const std::uint16_t tab : rysowane) rysuj_profil_tutaj(w, tab, W, tab == pierwszy_z_flaga);
  legenda_i_metryka(w);
  kroki_.legenda_i_metryka(w);
  uloz_i_pisz_opisy(w);
  kroki_.teksty_opisow(w);
  lista_legendy_.clear();
  for (Wiersz& d : wiersze_) d.pokaz_auto = false;
  write_text_group(f, 0, "ENDSEC");
}

// Must run before anything is drawn: K_ and the trim scales enter nearly every coordinate. Both
// ways of drawing, the whole and the section view, call it once.
void RysunekProfilu::rozpocznij(DXF_Writer& w) {
  K_ = w.stan().skale_rysunku.na_cm_x;
  // What the drawing remembers from node to node starts afresh in every run.
  przen_ = {};
  lista_legendy_.clear();
  ostatni_profil_.reset();
  W_ = w.wejscie().kolumna_tytulow_cm;
  skale_przyciecia_.pion = w.stan().skale_rysunku.pion;
  skale_przyciecia_.na_cm = K_;
  skale_przyciecia_.rozmiar_symboli = u_.rozmiar_symboli;
  skale_przyciecia_.jedna_linia = u_.pojedyncza_linia;
  skale_przyciecia_.skala_profilu = u_.skala_profilu;
  skale_przyciecia_.poziom_widoku = w.stan().skale_rysunku.poziom;
  skale_przyciecia_.separator = u_.separator;
  style_pro_.clear();
  // These pointers lead into style_pro_ and would dangle if the map were cleared alone.
  style_zwykle_[0] = style_zwykle_[1] = nullptr;
  symbole_->rozpocznij(w, u_);
}

void RysunekProfilu::write_entities_przekroj(DXF_Writer& w) {
  if (przekroj_ == nullptr) {
    write_entities(w);
    return;
  }
  rozpocznij(w);
  przekroj_->write_entities_przekroj(w, *this);
}

// Draws one profile from the table upwards. The table comes first because terrain, crossings and
// other later steps may add values to its rows. profil_ is set at the start, since several helpers
// read it in place of an argument. tab must name a profile with nodes.
void RysunekProfilu::rysuj_profil(DXF_Writer& w, std::uint16_t tab, double W, bool pierwszy) {
  {
    odcinek& o = program_.odcinki[tab];
    const std::size_t i = tab;
    profil_ = tab;
    w.stan().profil_rysowany = tab;
    pierwszy_ = pierwszy;
    (void)i;
    o.materialy_rys.clear();
    kreskowanie_.clear();
    kreski_opisow_.clear();
    wykluczenia_.clear();
    // The table's entry flags start afresh for every profile of every drawing.
    for (wezel& n : o.wezly) n.znacznik_wpisu = 0;
    float T = 0;
    for (std::size_t r = 0; r < wiersze_.size(); ++r) {
      Wiersz& d = wiersze_[r];
      if ((d.pokaz || d.pokaz_auto) && d.id != "hekto") {
        d.narysowany = true;
        // Stored before the row is drawn, together with narysowany; wpisz_wartosc_pod_profil()
        // finds the row by both later on.
        d.pozycja_y = T;
        try {
          T = dane_pod_profil(w, static_cast<float>(W), T, tab, r);
        } catch (const std::exception& e) {
          throw std::runtime_error("wiersz tabeli \"" + d.id + "\": " + e.what());
        }
      } else {
        d.narysowany = false;
      }
    }
    if (u_.odleglosc) rzad_odleglosci(w, tab, T, W);
    ramka(w, tab, W);
    // Set for every profile before they are drawn apart.
    const double cl = poziomy_gotowe_ ? o.poziom_wart : poziom_porownawczy(tab);
    // Written back because the later steps read the level from the profile, not from cl. In a
    // parallel drawing all levels are in place and nothing is written here, as other threads read
    // them.
    if (!poziomy_gotowe_) o.poziom_wart = cl;
    granice_profilu(w, tab);
    kroki_.granice(w, tab);
    kolizje_profilu(w, tab);
    kroki_.kolizje(w, tab);
    const std::uint8_t opis = TitleNr(wiersze_, "teren_opis", "");
    if (opis != brak_wiersza && (wiersze_[opis].pokaz || wiersze_[opis].pokaz_auto)) {
      opisy_terenu_profilu(w, tab);
      kroki_.opisy_terenu(w, tab);
    }
    kolumny_profilu(w, tab);
    kroki_.kolumny_geotechniczne(w, tab);
    tekst_poziomu(w, tab, cl, W);
    teksty_skali(w, tab, T, W);
    // The ditches stand with the terrain they cut.
    if (rysowany(0, tab))
      for (std::size_t k = 0; k < o.wezly.size(); ++k) {
        std::string kopia;
        if (male_litery_w(o.wezly[k].obiekt, kopia).find("rów") != std::string_view::npos) try {
            symbole_->rowek(w, static_cast<std::uint16_t>(k));
          } catch (const std::exception& e) {
            throw std::runtime_error("węzeł " + std::to_string(k + 1) + " \"" + o.wezly[k].wez + "\": " + e.what());
          }
      }
    linie_terenu(w, tab);
    kroki_.teren(w, tab);
    kroki_.wezly(w, tab);
    // Where each pipe ends starts at the node itself: a node whose section is
    // not drawn (a tank) keeps its own position, never one of an earlier drawing.
    x_rury_przed_.assign(o.wezly.size(), 0);
    for (std::size_t k = 0; k < o.wezly.size(); ++k) x_rury_przed_[k] = o.x0_rys + o.wezly[k].x_rys;
    x_rury_za_ = x_rury_przed_;
    koniec_opisu_.assign(o.wezly.size(), std::nullopt);
    // Every node's ring count is set afresh by this drawing.
    for (wezel& n : o.wezly) n.ilosc_nadbudow = 0;
    // With both the pipe kind and the trench kind off, the whole pass over the nodes is skipped,
    // objects and drop pipes included.
    const bool rury = (1 < linie_.size() && linie_[1].rysuj_linie) || (2 < linie_.size() && linie_[2].rysuj_linie);
    // The pipe colour of the profile: by its network type, or the line kind's.
    static constexpr int kKolorySieci[] = {5, 34, 84, 2, 200, 112, 9};
    // The colour by network needs mode 2 and an index inside the table of seven; otherwise -1
    // leaves the line kind's own colour.
    const std::uint8_t siec = getflowindex(o.networktype);
    const int kolor_profilu = u_.kolor_rury_wg == 2 && siec < 7 ? kKolorySieci[siec] : -1;
    if (rury)
      for (std::size_t k = 0; k < o.wezly.size(); ++k) {
        const auto wez = static_cast<std::uint16_t>(k);
        // A node in a pipe system takes the system's colour; the configured
        // colour of the line kind is never changed.
        kolor_rury_ = kolor_profilu;
        const wezel& n = o.wezly[k];
        const auto& systemy = program_.biezacy_projekt.typoszeregi;
        if (u_.kolor_rury_wg == 1 && n.typosz_idx >= 0 && n.typosz_fi_idx >= 0 &&
            static_cast<std::size_t>(n.typosz_idx) < systemy.size())
          kolor_rury_ = systemy[static_cast<std::size_t>(n.typosz_idx)].adds.kolor_cad;
        try {
          if (!obiekty_wezla(w, tab, wez)) continue;
        } catch (const std::exception& e) {
          throw std::runtime_error("węzeł " + std::to_string(k + 1) + " \"" + o.wezly[k].wez + "\": " + e.what());
        }
        // The section goes before the drop pipe, which measures the chamber between the pipe ends
        // stored by this section and the one before.
        if (k + 1 < o.wezly.size()) odcinek_rury(w, tab, k);
        rura_spadowa(w, tab, k);
      }
    // Without this, lines of kind 1 drawn after the nodes would take the colour of the last pipe.
    kolor_rury_ = -1;
    po_rurach(w, tab, T, W);
    oslonowe_profilu(w, tab);
    kroki_.po_wezlach(w, tab);
    opisy_wezlow(w, tab);
    ostatni_profil_ = tab;
    T_ = T;
  }
}

// Builds a fresh writer from the options as they stand now. The captions are filled in before the
// settings are moved into it. The writer refers to this object's rows, line kinds and steps, and
// the callback captures this object, so it must not outlive the service.
std::unique_ptr<PisarzEncji> UslugiProfilu::pisarz_encji() {
  UstawieniaProfilu u = ustawienia_profilu_z_opcji(opcje_, separator_);
  const PodpisyWarstw podpisy = podpisy_warstw(plik_jezyka);
  u.etykieta_zwiru = podpisy.zwir;
  u.etykieta_piasku = podpisy.piasek;
  podpisy_w_jezyku(u, program_, plik_jezyka);
  u.bez_metryki = bez_metryki;
  u.miejsca_dna = miejsca_dna;
  auto r = std::make_unique<RysunekProfilu>(program_, zmienne_.wiersze_tabeli, zmienne_.definicje_linii, std::move(u),
                                            kroki_);
  r->ustaw_metryke(metryka);
  r->ustaw_symbole(symbole);
  r->ustaw_opisy(opisy);
  r->ustaw_przekroj(przekroj);
  r->najmniejsza = [this](int kolumna, std::uint16_t tab) { return najmniejsza(kolumna, tab); };
  return r;
}

// Each caption is passed as its own fallback, so a missing entry leaves the text it had. Without a
// language file the four captions are untouched, while the legend's title is still asked for
// through the project.
void podpisy_w_jezyku(UstawieniaProfilu& u, const ProjectState& program, const std::string& plik_jezyka) {
  if (!plik_jezyka.empty()) {
    u.wzor_poziomu = ini_czytaj_zapisz(plik_jezyka, "TitlesBelowProfile", "CompareLevel", u.wzor_poziomu);
    u.podpis_opisu_terenu = ini_czytaj_zapisz(plik_jezyka, "Form1", "a_TerrainDescription", u.podpis_opisu_terenu);
    u.podpis_geotechniki = ini_czytaj_zapisz(plik_jezyka, "tGeo", "tGeo", u.podpis_geotechniki);
    u.jak_w_tabeli = ini_czytaj_zapisz(plik_jezyka, "MostUsedValues", "muv_AsInTable", u.jak_w_tabeli);
  }
  u.legenda = read_lang_msg(program, "msg_Glossary", u.legenda);
}

PodpisyWarstw podpisy_warstw(const std::string& plik_jezyka) {
  PodpisyWarstw p;
  if (plik_jezyka.empty()) return p;
  p.zwir = ini_czytaj_zapisz(plik_jezyka, "form1", "l_GravelLayerHeight", p.zwir);
  p.piasek = ini_czytaj_zapisz(plik_jezyka, "form1", "l_SandLayerHeight", p.piasek);
  return p;
}

// Lines that differ in letter case alone count as one; the first spelling stays, and so does the
// order of arrival. przyjmij() sends a part's lines through here too, so joining does not bring in
// duplicates.
void RysunekProfilu::dodaj_do_legendy(const std::string& linia) {
  const std::string m = male_litery(linia);
  for (const std::string& l : lista_legendy_)
    if (male_litery(l) == m) return;
  lista_legendy_.push_back(linia);
}

// ---- Profiles drawn apart ----

std::unique_ptr<SymboleProfilu> SymboleProfilu::kopia_czesci() {
  // Answers for exactly this class. A derived drawer that does not override the method yields null
  // rather than a copy stripped of its own behaviour, and the profiles are then drawn one after
  // another.
  return typeid(*this) == typeid(SymboleProfilu) ? std::make_unique<SymboleProfilu>() : nullptr;
}

// Holds everything a thread writes while it draws one profile, so that parts share no mutable
// state. r and w refer to members of the same object, which is why parts live behind unique_ptr
// and do not move. wzieta decides who draws the part; udana may be read once the drawing thread is
// done.
struct RysunekProfilu::Czesc {
  std::uint16_t tab = 0;
  bool pierwszy = false;
  std::atomic<bool> wzieta{false};
  std::future<void> koniec;
  MiaraCzesci miara;
  StanRysunku stan;
  std::optional<DXF_Writer> w;
  std::vector<Wiersz> wiersze;
  std::unique_ptr<SymboleProfilu> symbole;
  std::vector<error_spec> ostrzezenia;
  std::unique_ptr<RysunekProfilu> r;
  bool udana = false;
};

// Makes the drawer of one part. The project, the line kinds and the settings come from the whole;
// rows, symbols and warnings are the part's own. It has no callback for the lowest value and needs
// none, because the levels count as ready. The state in przen_ is a start that the caller
// corrects.
RysunekProfilu::RysunekProfilu(const RysunekProfilu& caly, std::vector<Wiersz>& wiersze, SymboleProfilu& symbole,
                               std::vector<error_spec>& ostrzezenia)
    : PustePisarzEncji(),
      program_(caly.program_),
      wiersze_(wiersze),
      linie_(caly.linie_),
      u_(caly.u_),
      kroki_(puste_) {
  K_ = caly.K_;
  przen_ = caly.przen_;
  W_ = caly.W_;
  skale_przyciecia_ = caly.skale_przyciecia_;
  symbole_ = &symbole;
  metryka_ = caly.metryka_;
  przekroj_ = caly.przekroj_;
  opisy_ = caly.opisy_;
  ostrzezenia_ = &ostrzezenia;
  poziomy_gotowe_ = true;
}

// Puts the profile's number and name in front of an error, so a message reads from the outside in:
// profile, node or table row, then the cause.
void RysunekProfilu::rysuj_profil_tutaj(DXF_Writer& w, std::uint16_t tab, double W, bool pierwszy) {
  try {
    rysuj_profil(w, tab, W, pierwszy);
  } catch (const std::exception& e) {
    throw std::runtime_error("Profil " + std::to_string(tab + 1) + " \"" + program_.odcinki[tab].nazwa +
                             "\": " + e.what());
  }
}

std::uint16_t RysunekProfilu::wysokosc_linijki(std::uint16_t tab, double cl) const {
  // The highest existing terrain sets the ruler's height; a compare level
  // above the terrain gives a ruler of no ticks.
  double maks = -std::numeric_limits<double>::infinity();
  for (const wezel& n : program_.odcinki[tab].wezly)
    for (const double z : {n.ter_obl.s1, n.ter_obl.s2})
      if (z != program_.wartosc_pusta) maks = std::max(maks, z);
  // The height is in tenths of a metre, with one metre to spare: terrain at 104.30 over a level of
  // 97 gives 7 + 1 = 8 m, so 80. Without terrain the maximum stays infinite and the result is 0.
  // The clamp keeps the cast to 16 bits in range.
  const double R = std::isfinite(maks) ? (std::nearbyint(maks - cl) + 1) * 10 : 0;
  return static_cast<std::uint16_t>(std::clamp(R, 0.0, 65535.0));
}

// True only if no profile depends on another beyond what rysuj_rownolegle() works out beforehand,
// and none uses a helper shared by the whole project. Whoever adds state that passes between
// profiles must add a test here, or the result will depend on the order of the threads.
bool RysunekProfilu::mozna_rownolegle(const DXF_Writer& w, const std::vector<std::uint16_t>& profile) const {
  if (!rownolegle_ || profile.size() < 2 || &kroki_ != &puste_) return false;
  // The parts measure with a TableTextMetrics of their own; with another kind of metrics their
  // texts could come out at other widths. The cast in rysuj_rownolegle() relies on this test.
  if (dynamic_cast<const TableTextMetrics*>(&w.wejscie().miara) == nullptr) return false;
  const auto& st = program_.biezacy_projekt.studzienki_projektu;
  // A plain manhole passes its chamber kind to the next profile's first sump.
  for (const mat_studzienka& m : st)
    if (m.kind == u'r') return false;
  // User rows and lines evaluate formulas with the project's one evaluator.
  for (const Wiersz& r : wiersze_)
    if (r.id == "user" && (r.pokaz || r.pokaz_auto)) return false;
  for (std::size_t k = liczba_linii_stalych; k < linie_.size(); ++k)
    if (linie_[k].rysuj_linie) return false;
  // A manhole found by its link list takes the node's name as it is drawn.
  // The pass's index knows the manholes by the node names they bear; without
  // one they are gathered here.
  const IndeksStudzienek* const indeks = indeks_przebiegu(program_);
  // The views point into the manholes' own strings, so the set is good only while the list does
  // not change, which holds within this method.
  std::unordered_set<std::string_view> nazwy;
  if (indeks == nullptr) {
    nazwy.reserve(st.size());
    for (const mat_studzienka& m : st) nazwy.insert(m.adds.wezly);
  }
  const auto nazwana = [&](std::uint16_t tab, std::size_t i, const std::string& nazwa) {
    return indeks ? indeks->studzienka_wezla(tab, static_cast<std::uint16_t>(i), nazwa) >= 0 : nazwy.contains(nazwa);
  };
  const bool znaczniki = program_.rozwijacz_znacznikow != nullptr;
  // Most nodes bear the object of the node before them.
  std::optional<std::string_view> poprzedni;
  bool poprzedni_zbiornikowy = false;
  for (const std::uint16_t tab : profile) {
    const odcinek& o = program_.odcinki[tab];
    // The tags of comments and of the crossings' and casings' descriptions
    // made by a pattern are expanded by the project's one expander.
    if (znaczniki && ((!o.kolizje.empty() && !u_.opis_kolizji_jak_w_edytorze) ||
                      (!o.oslonowe.empty() && !u_.opis_oslonowej_jak_w_edytorze)))
      return false;
    for (std::size_t i = 0; i < o.wezly.size(); ++i) {
      const wezel& n = o.wezly[i];
      if (znaczniki && ma_znaczniki(n.kom)) return false;
      // The tank catalogue is read in when first asked for.
      if (n.obiekt != poprzedni) {
        poprzedni = n.obiekt;
        poprzedni_zbiornikowy = obiekt_zbiornikowy(n.obiekt);
      }
      if (poprzedni_zbiornikowy) return false;
      if ((n.obiekt == "sump" || male_litery(n.obiekt) == "sump") && !n.wez.empty() && !nazwana(tab, i, n.wez))
        for (const mat_studzienka& m : st)
          if (link_zawiera(m.inlets, o.idp, n.id)) return false;
    }
  }
  return true;
}

// The first profile is drawn straight into w and the others into parts, joined in order. Returns
// false before changing anything, so the caller can draw in the plain way. An exception from a
// profile redrawn in turn passes through, after the guard has stopped the parts.
bool RysunekProfilu::rysuj_rownolegle(DXF_Writer& w, const std::vector<std::uint16_t>& profile, double W,
                                      std::size_t pierwszy) {
  if (!mozna_rownolegle(w, profile)) return false;
  std::vector<std::unique_ptr<SymboleProfilu>> symbole(profile.size());
  for (std::size_t i = 1; i < profile.size(); ++i)
    if (!(symbole[i] = symbole_->kopia_czesci())) return false;

  // What a profile takes from the ones before it, worked out beforehand: the
  // compare levels (a profile reads its neighbour's), the distance step and
  // the ruler's height.
  std::vector<int> kroki(profile.size());
  std::vector<std::uint16_t> linijki(profile.size());
  {
    int krok = przen_.krok;
    std::uint16_t linijka = przen_.linijka_R;
    for (std::size_t i = 0; i < profile.size(); ++i) {
      const std::uint16_t tab = profile[i];
      odcinek& o = program_.odcinki[tab];
      o.poziom_wart = poziom_porownawczy(tab);
      // Each entry is the state before profile i, so it is stored before the profile's own effect
      // is worked out. The two updates repeat what rzad_odleglosci() and po_rurach() do and must
      // change along with them.
      kroki[i] = krok;
      linijki[i] = linijka;
      if (u_.odleglosc) krok = krok_odleglosci(u_.krok_odleglosci, o.dlugosc, krok);
      if (tab == pierwszy || u_.kolumna_przed_kazdym) linijka = wysokosc_linijki(tab, o.poziom_wart);
    }
  }
  poziomy_gotowe_ = true;
  symbole_->odkladaj_wspolne();
  // Declared after the parts, so it is destroyed before them, on an exception too. It first claims
  // every part, so tasks not yet begun do nothing, and then waits for those running. Without the
  // wait a thread could write into a part already freed.
  struct Koniec {
    RysunekProfilu& r;
    std::vector<std::unique_ptr<Czesc>>& czesci;
    ~Koniec() {
      // Whatever ends the drawing, no part is left drawing; what the
      // profiles drawn or joined wrote for all is written.
      for (auto& c : czesci)
        if (c) c->wzieta.exchange(true);
      for (auto& c : czesci)
        if (c && c->koniec.valid()) c->koniec.wait();
      r.poziomy_gotowe_ = false;
      r.symbole_->zapisz_wspolne();
    }
  };
  std::vector<std::unique_ptr<Czesc>> czesci(profile.size());
  Koniec koniec{*this, czesci};

  // Each part starts from the font the profiles leave (their last text is a
  // comment's), taken on trust and checked when it joins.
  const TableTextMetrics& cala = dynamic_cast<const TableTextMetrics&>(w.wejscie().miara);
  IndeksStudzienek* const indeks = indeks_przebiegu(program_);
  for (std::size_t i = 1; i < profile.size(); ++i) {
    auto c = std::make_unique<Czesc>();
    c->tab = profile[i];
    c->pierwszy = profile[i] == pierwszy;
    c->miara.zaloz(cala.face(), cala.height());
    c->w.emplace(w, c->miara, c->stan, i);
    try {
      // A trial run: resolving the comment style sets the font that a finished profile is expected
      // to leave. x_pozycja of -1 keeps the text out of the arranged descriptions.
      tekst t;
      t.x_pozycja = -1;
      c->w->teksty(t, "t_kom");
    } catch (const std::exception&) {
      // An unreadable style stops the drawing where it is drawn; the guess keeps the font it has.
    }
    // What the trial left becomes the assumed font. The height is read through the inner metrics,
    // because height() of the part's own class would count as measuring with an assumed font.
    c->miara.zaloz(c->miara.face(), c->miara.miara().height());
    c->wiersze = wiersze_;
    c->symbole = std::move(symbole[i]);
    c->r.reset(new RysunekProfilu(*this, c->wiersze, *c->symbole, c->ostrzezenia));
    c->r->przen_.krok = kroki[i];
    c->r->przen_.linijka_R = linijki[i];
    c->r->miara_czesci_ = &c->miara;
    czesci[i] = std::move(c);
  }
  // Runs on a worker or on the calling thread. Errors are swallowed here, so the one reported is
  // that of the first failing profile in order and not of the quickest thread.
  const auto narysuj = [this, indeks, W](Czesc& c) {
    const PozyczonyPrzebieg przebieg(program_, indeks);
    try {
      c.r->rysuj_profil(*c.w, c.tab, W, c.pierwszy);
      c.w->zakoncz_czesc();
      c.udana = true;
    } catch (...) {
      // Drawn again in its turn, where what stopped it is reported.
      c.udana = false;
    }
  };
  // The tasks start in a loop of their own, after all parts are built: building reads this
  // object's rows and styles, and it is finished before any part draws. The task holds a bare
  // pointer, which the guard above keeps good.
  for (std::size_t i = 1; i < profile.size(); ++i) {
    Czesc* const c = czesci[i].get();
    c->koniec = WorkerPool::shared().later([c, narysuj] {
      if (!c->wzieta.exchange(true)) narysuj(*c);
    });
  }

  for (std::size_t i = 0; i < profile.size(); ++i) {
    const std::uint16_t tab = profile[i];
    Czesc* const c = czesci[i].get();
    // exchange() lets exactly one side draw a part. If the pool has not begun it, this thread
    // takes it rather than wait, and the real font is known by now, so nothing needs to be
    // assumed.
    if (c != nullptr && !c->wzieta.exchange(true)) {
      // Not begun on the pool: drawn here as a part all the same (so that
      // the pieces fall alike drawing after drawing), from the font the
      // profiles before it left.
      c->miara.zaloz(w.wejscie().miara.face(), w.wejscie().miara.height());
      narysuj(*c);
    } else if (c != nullptr) {
      c->koniec.wait();
    }
    bool dobra = c != nullptr && c->udana;
    if (dobra) {
      // Its styles were all worked out before it, and its font taken on trust is the one left.
      for (const auto& klucz : c->r->style_policzone_) dobra = dobra && style_pro_.contains(klucz);
      // A part that measured with the assumed font is good only if the profiles before it left one
      // of that height. A part that set its own font before measuring passes in any case.
      dobra = dobra && (!c->miara.zalezna() || c->miara.zalozona() == w.wejscie().miara.height());
    }
    if (dobra) {
      przyjmij(w, *c);
    } else {
      // The step and the ruler's height are put back to what this profile would have found in a
      // plain run, and then it is drawn straight into w. If it fails again, the error now goes out
      // with the profile's name.
      przen_.krok = kroki[i];
      przen_.linijka_R = linijki[i];
      rysuj_profil_tutaj(w, tab, W, tab == pierwszy);
    }
  }
  return true;
}

// Leaves this object as if it had drawn the profile itself: entities, warnings, legend, symbols,
// then the state that the next profile or the outside steps read. It must be called in profile
// order, since warnings and legend lines keep the order in which they are added.
void RysunekProfilu::przyjmij(DXF_Writer& w, Czesc& c) {
  RysunekProfilu& r = *c.r;
  ++przyjete_;
  w.dolacz(*c.w);
  for (const error_spec& e : c.ostrzezenia) error_add(program_, e);
  for (const std::string& l : r.lista_legendy_) dodaj_do_legendy(l);
  symbole_->dolacz_czesc(*c.symbole);
  // The font passes on only if the part set one; otherwise the current font stays, as it would in
  // a plain run. The check of the next part compares against it.
  if (c.miara.wlasna()) w.wejscie().miara.set_font(c.miara.face(), c.miara.miara().height());
  for (std::size_t i = 0; i < wiersze_.size() && i < c.wiersze.size(); ++i) {
    // The part worked on a copy of the rows, so the places of the drawn rows are brought back.
    // Other fields of the rows are not copied.
    wiersze_[i].narysowany = c.wiersze[i].narysowany;
    wiersze_[i].pozycja_y = c.wiersze[i].pozycja_y;
  }
  przen_ = r.przen_;
  profil_ = r.profil_;
  pierwszy_ = r.pierwszy_;
  ostatni_profil_ = r.ostatni_profil_;
  T_ = r.T_;
  kreskowanie_ = std::move(r.kreskowanie_);
  kreski_opisow_ = std::move(r.kreski_opisow_);
  wykluczenia_ = std::move(r.wykluczenia_);
  x_rury_przed_ = std::move(r.x_rury_przed_);
  x_rury_za_ = std::move(r.x_rury_za_);
  koniec_opisu_ = std::move(r.koniec_opisu_);
  kolor_rury_ = -1;
}

}  // namespace zen
