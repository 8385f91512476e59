#pragma once
// The longitudinal-profile drawing: the ENTITIES section with every drawn
// profile side by side, the table under each profile, the distance row, the
// table frame, the compare level and the scale texts. The steps that draw
// what stands along a profile (boundaries, crossings, terrain, objects, pipes,
// descriptions, legend, title block) are reached through `KrokiProfilu`, whose
// default steps draw nothing.
//
//   UstawieniaProfilu u = ustawienia_profilu_z_opcji(opcje);
//   RysunekProfilu rys(program, zmienne.wiersze_tabeli, zmienne.definicje_linii, u);
//   DXF_Writer w(WejscieRysunku{..., rys, ...}, stan);
//   w.write_file();
#include "configuration/drawing_tables.h"
#include "configuration/table_rows.h"
#include "drawing/draw_make.h"
#include "drawing/dxf_writer.h"
#include "drawing/pipe_trim.h"
#include "model/object_records.h"
#include "model/records.h"
#include "model/title_block.h"
#include "model/warnings.h"
#include "profile_drawing/terrain_hatch.h"

#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <utility>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zen {

struct ProjectContext;
struct ProjectState;
class OptionStore;
struct ZmienneOpcji;

// The options the profile drawing reads, as typed values.
struct UstawieniaProfilu {
  bool odleglosc = true;             // l_Distance: the distance row under the table
  int krok_odleglosci = 4;           // cb_Distance: 0 m, 1 dam, 2 hm, 3 km, 4 automatic
  std::vector<std::string> nazwy_krokow{"Metr", "Dekametr", "Hektometr", "Kilometr", "Automatycznie"};
  bool kolumna_przed_kazdym = false; // cb_TitleColumnBeforeEveryProfile
  int poziom_wg = 0;                 // cb_AODDependency: 0 terrain, 1 design terrain, 2 invert
  double poziom_odstep = 6;          // e_AODDistanceFrom, metres
  bool poziom_w_pierwszym = true;    // cb_ppt
  bool bez_takiego_samego = false;   // cb_DontMarkTheSameAOD
  bool skala_pod_profilem = true;    // cb_MarkScaleBelowProfile
  bool etykiety_w_dwoch = false;     // cb_NodeLabelsInTwoLines
  bool etykiety_w_kolkach = true;    // cb_NodeLabelsInCircle
  int tryb_spadku = 0;               // cb_GradientModeDrawing: 0 "%", 1 "‰", 2 inverse, -1 none
  std::string przedrostek_spadku;    // e_GradientPrefix
  bool zawsze_dno = false;           // cb_AlwaysShowBottomPipe
  bool zaglebienie_do_dna = true;    // cb_DepthAlways2BottomPipe
  std::string jednostka_przeplywu = "m3/h";
  std::vector<std::string> odniesienia{"dna", "osi", "góry"};  // rg_PipeOrdinateMode
  std::string tytul_skali_poziomej = "Skala pozioma";          // sag_DrawingProperties (0, 1)
  std::string tytul_skali_pionowej = "Skala pionowa";          // sag_DrawingProperties (0, 2)
  std::string wzor_poziomu = "poziom por. %f m n.p.m.";
  double wysokosc_t_pro = 19;        // sag_Fonts (1, 1): the table's text height as typed
  std::int8_t mnoznik_spadku = 1;
  char separator = ',';              // the decimal separator of the drawn numbers
  // The pipes and the terrain.
  bool pojedyncza_linia = false;     // cb_1PipeLine: the pipe as one line (1) or its two walls (0)
  bool kierunek_przeplywu = false;   // cb_MarkFlowDirect: the flow arrow on the first section
  double os_od = 0;                  // e_DrawAxisFrom: the axis from this diameter on, mm
  double podsypka = 0;               // e_podsypka: bedding under the pipe, m
  double obsypka = 0;                // e_obsypka: surround over the pipe, m
  bool linijka = false;              // cb_VerticalRuler
  bool nazwy_profili = false;        // cb_ProfilesNames
  bool warstwy_drenazu = false;      // cb_MarkDrainageLayersOnDrawing
  double zwir = 0.3;                 // e_GravelLayerHeight, m
  double piasek = 0.4;               // e_SandLayerHeight, m
  std::string etykieta_zwiru = "żwir";
  std::string etykieta_piasku = "piasek";
  double spad_automatyczny = 500;    // e_AutoBackdrop, mm: a drop from this height on
  bool rzedna_przy_dodatkowej = false;      // cb_PipeOrdinateWhereExtraTerrainOrdinate
  bool zaglebienie_przy_dodatkowej = false; // cb_PipeDepthWhereExtraTerrainOrdinate
  std::uint8_t kolor_dodatkowych = 7;       // colour of the values written between nodes
  double rozmiar_symboli = 100;      // se_SymbolSize, per cent
  double skala_profilu = 1000;       // sag_DrawingProperties (1, 1): the default horizontal scale
  bool piezometr = false;            // cb_DrainagePiezometer of the main window
  bool szczegoly_osadnika = false;   // cb_SludgeManholeDetailsInTable: a sump's own bottom in the table
  std::string jak_w_tabeli;          // [MostUsedValues] muv_AsInTable: the scale caption when nodes carry scales
  // The node descriptions and their arrangement.
  bool opisy_z_lewej = false;        // cb_DescriptionOnLeft
  bool bez_przesuwania_wezlow = false;  // cb_RearrangeCommentsWithoutMoveNodes: arrangement mode B
  bool linie_do_terenu = false;      // cb_VerticalLinesToTerrainLine
  int kolor_rury_wg = 0;             // rg_PipeLineColor: 0 the line kind's, 1 the pipe system's, 2 the network's
  int miejsca_dna = 2;               // decimals of the node grid's invert column (the schematic's invert texts)
  // The legend and the title block.
  std::string legenda = "Legenda";               // msg_Glossary
  std::string podpis_opisu_terenu = "Opis terenu";  // a_TerrainDescription
  std::string podpis_geotechniki = "Przekrój geotechniczny";  // TtGeo
  bool bez_metryki = false;          // tb_bezmetryki: the title block left out
  double offx_profilu = 0, offy_profilu = 0;  // title-block offsets, sheet millimetres
  // What stands along the route: crossings, casing pipes, plot boundaries and
  // geotechnical columns. The main window's switches come as values too.
  bool ukryj_kolizje = false;        // tb_HideCrossing
  bool ukryj_oslonowe = false;       // tb_HideProtectingPipes
  bool ukryj_granice = false;        // tb_HideBoundaryDesc
  bool ukryj_przekroje = false;      // tb_HideCrossSections
  bool kota_kolizji = false;         // cb_CrossingOrdinate
  bool dynamiczna_kota = false;      // cb_DynamicCrossingOrdinate: the mark at the top of a crossing below the pipe
  bool wymiar_kolizji = false;       // cb_DimensionBetweenCrossingAndPipe
  bool kolor_wg_medium = false;      // cb_CrossingsColorByMediumType
  bool kolor_w_tabeli_wg_typu = true;  // cb_TextColorInTableLikeForType
  bool odleglosc_kolizji = true;     // cb_CrossingDistance
  bool rzedna_kolizji = true;        // cb_CrossingPipeOrdinate
  bool zaglebienie_kolizji = false;  // cb_CrossingPipeDepth
  int zaglebienie_kolizji_do = 2;    // rg_CrossingEditorCalculateDepthToProjGroundLevel: 0 always, 1 designed, 2 never
  bool opis_kolizji_jak_w_edytorze = true;   // cb_CrossingDescLikeInEditor
  std::string wzor_opisu_kolizji;            // e_CrossingDescription
  bool opis_oslonowej_jak_w_edytorze = true;  // cb_ProtectingPipeDescLikeInEditor
  std::string wzor_opisu_oslonowej;           // e_ProtectingPipeDescription
  int doczep_opisu_oslonowej = 1;    // cb_ProtectingTubesDescPlace: 0 start, 1 middle, 2 end, -1 none
  bool odleglosc_oslonowej = true;   // cb_ProtTubesDistance
  bool odleglosc_konca_oslonowej = true;  // cb_ProtTubesEndDistance
  bool rzedna_oslonowej = false;     // cb_ProtTubesOrdinate
  bool rzedna_konca_oslonowej = false;  // cb_ProtTubesEndOrdinate
  bool geo_nad_terenem = true;       // cb_GeoCrossAboveTerrainLine
  bool geo_opisy_w_srodku = false;   // cb_InGeoCrossDescriptionsInMiddle
  // The colour cells of the text kinds (sag_Fonts column 2, by row) as typed:
  // read when a drawing needs them, so that an unreadable one stops it.
  std::vector<std::string> kolory_tekstow{"", "7", "7", "7", "7", "7", "7", "7", "7"};
  // The crossing media of sag_CrossingsFonts, row 1 first; "Tylko istn.":
  // designed crossings keep their kind's colour.
  std::vector<kolor_kolizji> media_kolizji;
};

// A CAD colour index from a colour cell; `gdzie` names the setting in the
// error thrown for a text that is no whole number from 0 to 255.
std::uint16_t kolor_z_komorki(std::string_view gdzie, std::string_view tekst);

// The "@" placeholders of the crossing, casing-pipe and terrain descriptions, filled by
// the editors of those lists (which the program hands in).
class OpisyElementow {
public:
  virtual ~OpisyElementow() = default;
  virtual std::string kolizji(std::string_view opis, std::uint16_t nr, std::uint16_t tab) = 0;
  virtual std::string oslonowej(std::string_view opis, std::uint16_t nr, std::uint16_t tab) = 0;
  // "@l" and "@s" of a terrain description; without an editor the text as typed.
  virtual std::string terenu(std::string_view opis, std::uint16_t, std::uint16_t) { return std::string(opis); }
};

// The layer captions of a drainage section by the language file's [form1]
// keys "l_GravelLayerHeight" and "l_SandLayerHeight" (Polish when missing).
struct PodpisyWarstw {
  std::string zwir = "żwir", piasek = "piasek";
};
PodpisyWarstw podpisy_warstw(const std::string& plik_jezyka);

// Reads the profile drawing's options. An unreadable number throws
// std::runtime_error naming the option.
UstawieniaProfilu ustawienia_profilu_z_opcji(const OptionStore& opcje, char separator);

// The texts of the drawing in the interface language: the datum text, the
// legend's heading and the captions of its terrain-description and soil groups
// (the main window's terrain-description action and the soil dialog, as the
// language file names them); each keeps its Polish text when the file lacks it.
void podpisy_w_jezyku(UstawieniaProfilu& u, const ProjectState& program, const std::string& plik_jezyka);

// A value of the table in the row's precision: items 0..5 give that many
// decimals; items 6, 7 and 8 ("0.5", "0.05", "0.005") round to their step and
// print 1, 2 or 3 decimals.
std::string tekst_w_dokladnosci(std::uint8_t dokladnosc, double v, char separator);

// Tanks, separators and filter beds: a node of such an object ends its turn
// of the node loop with the tank, and the section rows pass over it.
bool obiekt_zbiornikowy(std::string_view obiekt);

// A row of the table (named apart from the drawing routine of the same name).
using Wiersz = dane_pod_profil;

// The later steps of one profile, in the order the drawing calls them.
class KrokiProfilu {
public:
  virtual ~KrokiProfilu() = default;
  virtual void granice(DXF_Writer&, std::uint16_t) {}
  virtual void kolizje(DXF_Writer&, std::uint16_t) {}
  virtual void opisy_terenu(DXF_Writer&, std::uint16_t) {}
  virtual void kolumny_geotechniczne(DXF_Writer&, std::uint16_t) {}
  virtual void teren(DXF_Writer&, std::uint16_t) {}
  virtual void wezly(DXF_Writer&, std::uint16_t) {}
  virtual void po_wezlach(DXF_Writer&, std::uint16_t) {}
  virtual void legenda_i_metryka(DXF_Writer&) {}
  virtual void teksty_opisow(DXF_Writer&) {}
};

class RysunekProfilu;

// The writer of the cross-section and manhole views, which stands above the
// profile drawing; without one those views draw the profiles.
class PrzekrojProfilu {
public:
  virtual ~PrzekrojProfilu() = default;
  // The whole ENTITIES section; `r` offers the symbol drawers, the title
  // block and the drawing's options.
  virtual void write_entities_przekroj(DXF_Writer& w, RysunekProfilu& r) = 0;
};

// The symbol drawers the profile calls for the object of a node, in side
// view. The default ones draw nothing; `nadbudowa` then counts no rings.
class SymboleProfilu {
public:
  virtual ~SymboleProfilu() = default;
  // Called once at the start of every drawing's ENTITIES section with the
  // drawing's options, before any symbol is drawn.
  virtual void rozpocznij(DXF_Writer&, const UstawieniaProfilu&) {}
  virtual void rysuj_osadnik(DXF_Writer&, RysunekProfilu&, double /*odl*/, double /*y*/, double /*kat*/,
                             bool /*z_boku*/, std::uint16_t /*wez*/) {}
  // Hands the height of the node's description leader to ustaw_koniec_opisu().
  virtual void budynek(DXF_Writer&, RysunekProfilu&, std::uint16_t /*tab*/, std::uint16_t /*wez*/, bool /*z_boku*/,
                       bool /*kierunek*/) {}
  // Without a drawer of its own a manhole is only looked up, so that a node
  // without its manhole stays reported after every drawing.
  virtual int studzienka(DXF_Writer&, RysunekProfilu& r, std::uint16_t tab, std::uint16_t wez, bool /*z_boku*/);
  virtual std::uint16_t nadbudowa(DXF_Writer&, double /*x*/, double /*y*/, double /*wys*/, double /*fi*/,
                                  double /*wys_nadb_metrach*/, std::uint16_t /*dlug_nadb*/, std::uint16_t /*wez*/,
                                  std::int8_t /*maks*/, double /*grub*/) {
    return 0;
  }
  virtual void zawor(DXF_Writer&, double, double, double, bool /*zwrotny*/, bool, std::uint16_t) {}
  virtual void zasuwa(DXF_Writer&, double, double, double, bool, std::uint16_t) {}
  virtual void hydrant(DXF_Writer&, bool, std::uint16_t) {}
  virtual int grupa_armatury(DXF_Writer&, double, double, std::uint16_t, std::uint16_t, bool) { return 0; }
  virtual void zdroj(DXF_Writer&, bool, std::uint16_t) {}
  virtual void odpowietrznik(DXF_Writer&, bool, std::uint16_t) {}
  virtual void spust(DXF_Writer&, bool, std::uint16_t) {}
  virtual void szafka(DXF_Writer&, std::uint16_t, std::uint16_t, double /*x*/, double /*y*/, double /*wys*/,
                      double /*fi_l*/, double /*fi_r*/, bool) {}
  virtual void przejscie(DXF_Writer&, std::uint16_t, std::uint16_t, bool) {}
  virtual void pion(DXF_Writer&, std::uint16_t, std::uint16_t, bool) {}
  virtual void reservoir(DXF_Writer&, std::uint16_t, std::uint16_t, bool) {}
  virtual void wodomierz(DXF_Writer&, double, double, double, bool, std::uint16_t) {}
  // The ditch of node `wez` of the profile being drawn.
  virtual void rowek(DXF_Writer&, std::uint16_t /*wez*/) {}
  // A copy that draws a profile apart from this one (on another thread),
  // with what it keeps from node to node as this one holds it; null when
  // these drawers cannot draw apart, as drawers of their own cannot unless
  // they say how. The default drawers keep nothing.
  virtual std::unique_ptr<SymboleProfilu> kopia_czesci();
  // Takes on what copy `czesc` kept once it drew its profile, as if this
  // one had drawn it.
  virtual void dolacz_czesc(SymboleProfilu& /*czesc*/) {}
  // While copies draw: what the drawers write into records that profiles
  // share (which the copies read) is kept, and zapisz_wspolne() writes it,
  // in the order it was drawn.
  virtual void odkladaj_wspolne() {}
  virtual void zapisz_wspolne() {}
  // The drop between the arriving invert `rz_przed` and the leaving invert
  // `rz_za` at x `wspl_x` of node `wez`, with ordinate marks right (+1) or
  // left (-1) of it; pipe lines take the profile's pipe colour (`r.kolor_rury()`).
  virtual void zetka(DXF_Writer&, RysunekProfilu& /*r*/, std::uint16_t /*wez*/, bool /*z_boku*/,
                     std::int8_t /*kota_przed*/, std::int8_t /*kota_za*/, double /*wspl_x*/, double /*fi_przed*/,
                     double /*fi_pion*/, double /*fi_za*/, double /*rz_przed*/, double /*rz_za*/) {}
};

// One queued description after the arrangement: texts sorted along x with
// their placed x (`x_ustawiony`) set so that neighbours keep the gap.
// `z_lewej` is cb_DescriptionOnLeft, `tryb_b` cb_RearrangeCommentsWithoutMoveNodes.
void uloz_teksty(std::vector<tekst>& teksty, bool tryb_b, bool z_lewej, double K);
// The gap a text needs beside its neighbour, in drawing units.
double szerokosc_tekstu(const tekst& t, double K);

// The legend lines in their drawn order: the headings added, sorted by a fixed
// case-insensitive order that knows the Polish letters.
std::vector<std::string> linie_legendy(std::vector<std::string> lista, const UstawieniaProfilu& u);

class RysunekProfilu : public PustePisarzEncji {
public:
  RysunekProfilu(ProjectContext& program, std::vector<Wiersz>& wiersze,
                 const std::vector<linia_def>& linie, UstawieniaProfilu ustawienia, KrokiProfilu* kroki = nullptr);

  // The symbol drawers; without them nodes draw no symbols.
  void ustaw_symbole(SymboleProfilu* s) { symbole_ = s ? s : &puste_symbole_; }
  // The filler of the crossing and casing-pipe descriptions; without it a
  // description is drawn as typed.
  void ustaw_opisy(OpisyElementow* o) { opisy_ = o; }
  // The title block drawn with the profiles; without it none is drawn.
  void ustaw_metryke(const Metryka* m) { metryka_ = m; }
  // The writer of the cross-section and manhole views.
  void ustaw_przekroj(PrzekrojProfilu* p) { przekroj_ = p; }
  SymboleProfilu& symbole() { return *symbole_; }
  const Metryka* metryka() const { return metryka_; }
  const UstawieniaProfilu& ustawienia() const { return u_; }
  // Appends a legend line (group key, "=", text) unless the list holds it
  // already, letter case aside.
  void dodaj_do_legendy(const std::string& linia);
  // The title block with its top-left corner at `B`.
  void write_infotable(DXF_Writer& w, const Point3D& B);
  // The drawing y up to which the description leader of building-like node
  // `wez` of the profile being drawn rises; the building drawer sets it. The
  // node's work pair, which the table rows and user lines reuse, is not used.
  void ustaw_koniec_opisu(std::uint16_t wez, double y) {
    if (wez < koniec_opisu_.size()) koniec_opisu_[wez] = y;
  }
  // The index of the project manhole of node `wez`; when it has none, reports
  // the node in the warnings list ("brak przypisanej studzienki") and gives -1.
  int studzienka_wezla(std::uint16_t tab, std::uint16_t wez);
  // The pipe drawn as one line (1) or its two walls (0), for the symbol drawers.
  bool pojedyncza_linia() const { return u_.pojedyncza_linia; }
  // Where the pipe stops short of node `wez`'s object, metres of chainage.
  double trim_by(std::uint16_t tab, std::uint16_t wez, bool z_lewej, int kier_petli);
  // The colour of the pipe lines of the node being drawn; -1 the line kind's own.
  int kolor_rury() const { return kolor_rury_; }

  void write_entities(DXF_Writer& w) override;
  void write_entities_przekroj(DXF_Writer& w) override;
  // The plan schematic of the whole network (profile_drawing/schematic.h).
  void write_entities_schemat(DXF_Writer& w) override;
  // The progress of a drawing run in per cent; unset, none is shown.
  std::function<void(int)> postep;

  // One crossing at (wspl_x, wspl_y), the y of its bottom ordinate `rzedna`,
  // `fi` mm wide: entry `nr` of the crossing list of profile `nr_tab`, or with
  // `old` one kept in a node's comment (its shape, leader and mark only).
  void kolizje(DXF_Writer& w, double wspl_x, double wspl_y, double rzedna, double fi, std::uint16_t nr,
               std::uint16_t nr_tab, bool old);
  // Casing pipe `nr_osl` of the profile being drawn; `poziom` its compare level.
  void oslonowe(DXF_Writer& w, const oslonowa& osl, double poziom, std::uint16_t nr_osl);
  // A plot boundary of profile `nr_tab` and the two chainages of a terrain description.
  void granice(DXF_Writer& w, const granica_opis& g, std::uint16_t nr_tab);
  void opisy_terenu(DXF_Writer& w, const teren_opis& t);
  // The geotechnical column of cross-section `p` of the profile being drawn.
  void kolumna_geotechniczna(DXF_Writer& w, const przekroj& p);

  // Draws row `nr` of the table of profile `tab` with its top at `T` (sheet
  // cm); returns the top of the next row.
  float dane_pod_profil(DXF_Writer& w, float wsplx_tyt, float T, std::uint16_t tab, std::size_t nr);
  // Writes `wart` into the row `tytul` at chainage `odl` of the profile being
  // drawn, where no node stands.
  // `prawa`: the value on the right of a point of two values.
  void wpisz_wartosc_pod_profil(DXF_Writer& w, double odl, double wart, std::string_view tytul, std::string_view typ,
                                std::uint16_t kolor, std::optional<double> prawa = std::nullopt);

  // Keeps x = od .. do_ of the profile being drawn free of the terrain hatch;
  // `opis` >= 0 hatches that part with the word of terrain description `opis`.
  void wyklucz_z_kreskowania(double od, double do_, int opis = -1) {
    wykluczenia_.push_back({{od, 0, 0}, {do_, 0, 0}, false, opis});
  }

  // The compare level of profile `tab` as the drawing takes it (and stores it).
  double poziom_porownawczy(std::uint16_t tab) const;
  // The smallest value of a column kind (0 terrain, 1 invert, 18 design
  // terrain) in a profile, as the statistics find it over the profile's
  // points; unset or giving nothing, the least of the profile's nodes is taken.
  std::function<std::optional<double>(int kolumna, std::uint16_t tab)> najmniejsza;
  // The distance step of a profile `dlugosc` metres long; `poprzedni` when it is too short.
  static int krok_odleglosci(int wybor, double dlugosc, int poprzedni, int* wykladnik = nullptr);
  // Whether profiles may be drawn apart on the pool's threads (they are
  // whenever the drawing allows); either way the drawing is the same.
  void ustaw_rownolegle(bool tak) { rownolegle_ = tak; }
  // How many profiles of the last drawing were drawn apart and joined.
  std::size_t czesci_przyjete() const { return przyjete_; }

private:
  // A profile drawn apart, on one of the pool's threads (profile_drawing.cpp).
  struct Czesc;
  // A copy of `caly` that draws a profile apart: its rows, symbol drawers
  // and warnings its own, what it carries from profile to profile as `caly`
  // holds it, and the compare levels set already.
  RysunekProfilu(const RysunekProfilu& caly, std::vector<Wiersz>& wiersze, SymboleProfilu& symbole,
                 std::vector<error_spec>& ostrzezenia);
  // Draws `profile` (the drawn ones, in order; `pierwszy` the first with its
  // draw flag) with the later ones drawn apart on the pool's threads and
  // joined in order, as if drawn one after another; false when they cannot
  // be, and nothing is drawn.
  bool rysuj_rownolegle(DXF_Writer& w, const std::vector<std::uint16_t>& profile, double W, std::size_t pierwszy);
  // Whether the profiles can be drawn apart: nothing they reach is shared
  // beyond what the join puts together.
  bool mozna_rownolegle(const DXF_Writer& w, const std::vector<std::uint16_t>& profile) const;
  // Profile `tab` drawn here, with the error named as the drawing reports it.
  void rysuj_profil_tutaj(DXF_Writer& w, std::uint16_t tab, double W, bool pierwszy);
  // Takes on the drawing of part `c` as if drawn here.
  void przyjmij(DXF_Writer& w, Czesc& c);
  // The ruler's height in tenths of a metre over compare level `cl` of profile `tab`.
  std::uint16_t wysokosc_linijki(std::uint16_t tab, double cl) const;
  // What every ENTITIES section starts with: the factors and the symbol drawers' options.
  void rozpocznij(DXF_Writer& w);
  friend class Schemat;
  void rysuj_profil(DXF_Writer& w, std::uint16_t tab, double W, bool pierwszy);
  bool rysowany(std::size_t rodzaj, std::uint16_t tab) const;
  void linia(DXF_Writer& w, const Point3D& a, const Point3D& b, std::size_t rodzaj);
  void napis_tabeli(DXF_Writer& w, const Point3D& ref, float T, std::string_view kod, std::string_view tekst,
                    int wyrownanie, int obrot, bool zachowaj_strone = false, char32_t typ = 0, int kolor = -1);
  double y(float T, double H, double f) const;
  tekst pro(DXF_Writer& w, const tekst& t);
  // The table's text style of a kind letter and keep-side flag (no text in it).
  const tekst& styl_pro(DXF_Writer& w, char32_t typ, bool bez_zamiany);
  void wiersz_wartosci(DXF_Writer& w, float T, double H, std::uint16_t tab, Wiersz& r);
  // A sump's values of the "dno" and "zaglebienie" rows with its manhole's own bottom on one side.
  void szczegoly_osadnika(std::uint16_t tab, std::size_t i, std::string_view id);
  void wiersz_odcinkow(DXF_Writer& w, float T, double H, std::uint16_t tab, const Wiersz& r);
  void rzad_odleglosci(DXF_Writer& w, std::uint16_t tab, float T, double W);
  void ramka(DXF_Writer& w, std::uint16_t tab, double W);
  void tekst_poziomu(DXF_Writer& w, std::uint16_t tab, double cl, double W);
  void teksty_skali(DXF_Writer& w, std::uint16_t tab, float T, double W);
  // The pipes and the terrain lines of the profile being drawn.
  void linie_terenu(DXF_Writer& w, std::uint16_t tab);
  void rysuj_teren(DXF_Writer& w, std::uint16_t tab, const std::vector<teren>& punkty, std::uint8_t kod);
  void odcinek_rury(DXF_Writer& w, std::uint16_t tab, std::size_t i);
  void luk_lub_linia(DXF_Writer& w, const Point3D& a, const Point3D& b, std::uint16_t wez, std::size_t rodzaj,
                     bool etykieta, bool kota);
  void po_rurach(DXF_Writer& w, std::uint16_t tab, float T, double W);
  void kreskuj_teren(DXF_Writer& w, std::uint16_t tab);
  void linie_uzytkownika(DXF_Writer& w, std::uint16_t tab);
  void rura_spadowa(DXF_Writer& w, std::uint16_t tab, std::size_t i);
  void napis_kom(DXF_Writer& w, const Point3D& p, const std::string& t, double dh = 0);
  // The object of node `n`; false when a tank ends the node.
  bool obiekty_wezla(DXF_Writer& w, std::uint16_t tab, std::uint16_t n);
  void rura_krzyzujaca(DXF_Writer& w, std::uint16_t tab, std::uint16_t n);
  void opisy_wezlow(DXF_Writer& w, std::uint16_t tab);
  void uloz_i_pisz_opisy(DXF_Writer& w);
  void legenda_i_metryka(DXF_Writer& w);
  double liczba_parametru(std::uint16_t tab, std::uint16_t n, int idx, bool domyslna) const;
  // The steps of each list along the route, with their skip rules.
  void granice_profilu(DXF_Writer& w, std::uint16_t tab);
  void kolizje_profilu(DXF_Writer& w, std::uint16_t tab);
  void opisy_terenu_profilu(DXF_Writer& w, std::uint16_t tab);
  void kolumny_profilu(DXF_Writer& w, std::uint16_t tab);
  void oslonowe_profilu(DXF_Writer& w, std::uint16_t tab);
  // The designed pipe's invert at a chainage with its section (11111 outside),
  // and its level as the table shows it (invert, axis or top).
  Point3D rzedna_rury(std::uint16_t tab, double odl) const;
  double rzedna_rury_w_tabeli(std::uint16_t tab, const Point3D& dno) const;
  std::uint16_t kolor_tekstu(std::size_t wiersz) const;

  ProjectContext& program_;
  std::vector<Wiersz>& wiersze_;
  const std::vector<linia_def>& linie_;
  UstawieniaProfilu u_;
  KrokiProfilu puste_;
  KrokiProfilu& kroki_;
  // Per run.
  std::uint16_t profil_ = 0;
  bool pierwszy_ = false;
  double K_ = 1000;
  // What a profile passes to the next one: the distance step, the ruler's
  // height, the kind of the manhole drawn last (none when that node found
  // none) and the chamber kind remembered from it.
  struct Przenoszone {
    int krok = 1;
    std::uint16_t linijka_R = 0;
    std::optional<char16_t> rodzaj_roboczej_studzienki;
    char16_t zapamietany_rodzaj = 0;
  } przen_;
  std::map<std::pair<char32_t, bool>, tekst> style_pro_;
  // The entries of style_pro_ of the plain kind (0), without and with the keep-side flag.
  const tekst* style_zwykle_[2] = {nullptr, nullptr};
  // Per profile: the terrain pieces to hatch, the pieces cut out for terrain
  // descriptions and the intervals kept free of the hatch.
  std::vector<KreskaTerenu> kreskowanie_, kreski_opisow_, wykluczenia_;
  // Per profile: where the pipe arriving at / leaving each node ends.
  std::vector<double> x_rury_przed_, x_rury_za_;
  std::vector<std::optional<double>> koniec_opisu_;
  // Per run: the legend lines, the last profile drawn and its table height.
  std::vector<std::string> lista_legendy_;
  std::optional<std::uint16_t> ostatni_profil_;
  float T_ = 0;
  double W_ = 4;
  SkalePrzyciecia skale_przyciecia_;
  SymboleProfilu puste_symbole_;
  SymboleProfilu* symbole_ = &puste_symbole_;
  const Metryka* metryka_ = nullptr;
  PrzekrojProfilu* przekroj_ = nullptr;
  OpisyElementow* opisy_ = nullptr;
  // The colour of the pipe lines of the node being drawn; -1 the line kind's own.
  int kolor_rury_ = -1;
  // Drawing apart: allowed; the warnings of a copy, joined in order; the
  // compare levels set before the profiles are drawn; a copy's metrics, with
  // which it works out its table styles without touching the font (a profile
  // drawn before it would have had them), and their keys.
  bool rownolegle_ = true;
  std::size_t przyjete_ = 0;
  std::vector<error_spec>* ostrzezenia_ = nullptr;
  bool poziomy_gotowe_ = false;
  TextMetrics* miara_czesci_ = nullptr;
  std::vector<std::pair<char32_t, bool>> style_policzone_;
};

// The driver's services with the profile drawing as the writer of the
// ENTITIES section and no other service; the program context extends it.
class UslugiProfilu : public UslugiRysunku {
public:
  UslugiProfilu(ProjectContext& program, const OptionStore& opcje, ZmienneOpcji& zmienne, char separator,
                KrokiProfilu* kroki = nullptr)
      : program_(program), opcje_(opcje), zmienne_(zmienne), separator_(separator), kroki_(kroki) {}
  std::unique_ptr<PisarzEncji> pisarz_encji() override;
  // The smallest value of a column kind in a profile (see RysunekProfilu::najmniejsza).
  virtual std::optional<double> najmniejsza(int /*kolumna*/, std::uint16_t /*tab*/) { return std::nullopt; }

  // What the main window adds: the title block, whether it is left out, the
  // language file of the captions and the symbol drawers.
  const Metryka* metryka = nullptr;
  bool bez_metryki = false;
  std::string plik_jezyka;
  SymboleProfilu* symbole = nullptr;
  OpisyElementow* opisy = nullptr;
  PrzekrojProfilu* przekroj = nullptr;
  int miejsca_dna = 2;  // decimals of the node grid's invert column

private:
  ProjectContext& program_;
  const OptionStore& opcje_;
  ZmienneOpcji& zmienne_;
  char separator_;
  KrokiProfilu* kroki_;
};

}  // namespace zen
