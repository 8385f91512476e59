#pragma once
// The drawing writer: makes the drawing file "rysunek.dxf" (HEADER, TABLES,
// BLOCKS, one ENTITIES section, EOF) from the project's profiles and the
// options, and offers the primitives from which the profile, schematic and
// cross-section drawings build their entities.
//
// The file is built in memory in one pass: the vertical-arc blocks that the
// entities collect go into the BLOCKS section before the library blocks, and
// the whole text is written through the atomic writer, so a failed write
// leaves the previous drawing in place.
//
//   StanRysunku stan;
//   DXF_Writer w(wejscie, stan);
//   w.write_file();
//   std::string blad;
//   if (!w.zapisz(folder + "rysunek.dxf", blad)) report(blad);
//
// Texts are UTF-8 inside and windows-1250 in the file, lines end with CR LF,
// reals of the groups are written with "." whatever the locale; the numbers a
// drawing shows as texts take the locale's separator (DXF_Writer::liczba).
#include "drawing/dxf_sink.h"
#include "model/point3d.h"
#include "model/number_forms.h"
#include "model/string_list.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zen {

class OptionStore;
class TStringGrid;
struct Control;
class TextMetrics;
class DXF_Writer;
struct ZmienneOpcji;
struct odcinek;

// The view whose ENTITIES section the file holds (the preview's view buttons).
enum class WidokRysunku { profil, przekroj, studzienka, schemat };

// The drawing-scale state: set by the header, read by every drawing routine.
struct skale {
  double jednostka = 1;   // size of the drawing unit in millimetres: 1 (mm) .. 1000000 (km)
  double na_cm_x = 1000;  // drawing units of one centimetre of the sheet
  double na_cm_y = 1000;
  double pion = 1;        // drawing units per metre of height
  double poziom = 1;      // horizontal factor of the cross-section and schematic views
  std::uint8_t tryb_grubosci = 0;
};

// One text to draw with its resolved style.
struct tekst {
  std::string tresc;
  bool bez_zamiany = false;
  bool znacznik = false;
  bool pierwsza_linia = false;
  bool przesuniety = false;
  double odstep_od = 0;
  double odstep_do = 0;
  double wysokosc = 0;
  std::uint16_t kolor = 7;  // CAD colour index; 256 = by layer
  double szerokosc = 1;
  double x_pozycja = -1;
  double y_pozycja = 0;
  double x_ustawiony = 0;
  std::string warstwa;
  char32_t typ_wiersza = 0;
  std::uint16_t profil = 0;  // the profile being drawn when the text was queued
};

// What one drawing leaves for the drawing code that follows it.
struct StanRysunku {
  skale skale_rysunku;
  bool rozne_skale = false;
  std::uint16_t profil_rysowany = 0;
  std::vector<std::string> bloki_lukow;  // complete BLOCK ... ENDBLK texts, UTF-8, CR LF between lines
  std::vector<tekst> teksty_opisow;
  // Palette entry 7 of the entity painting: 255 white or 1 near-black.
  std::uint8_t paleta_7 = 1;
};

// The ENTITIES sections of the three views. Each writes its own groups
// 0 "SECTION", 2 "ENTITIES" ... 0 "ENDSEC" through the writer's primitives.
class PisarzEncji {
public:
  virtual ~PisarzEncji() = default;
  virtual void write_entities(DXF_Writer& w) = 0;
  virtual void write_entities_przekroj(DXF_Writer& w) = 0;
  virtual void write_entities_schemat(DXF_Writer& w) = 0;
};

// The symbol of a node's object in the profile (called by the profile drawing).
class SymboleObiektow {
public:
  virtual ~SymboleObiektow() = default;
  virtual void rysuj_obiekt(DXF_Writer& w, std::uint16_t profil, std::uint16_t wezel) = 0;
};

// An ENTITIES section with nothing in it, for every view; and no symbols.
class PustePisarzEncji : public PisarzEncji, public SymboleObiektow {
public:
  void write_entities(DXF_Writer& w) override;
  void write_entities_przekroj(DXF_Writer& w) override;
  void write_entities_schemat(DXF_Writer& w) override;
  void rysuj_obiekt(DXF_Writer&, std::uint16_t, std::uint16_t) override {}
};

// An ENTITIES section of lines of text one under the other, in every view: the
// drawing of a project that cannot be drawn, saying why.
class PisarzKomunikatu : public PisarzEncji {
public:
  explicit PisarzKomunikatu(std::vector<std::string> linie) : linie_(std::move(linie)) {}
  void write_entities(DXF_Writer& w) override;
  void write_entities_przekroj(DXF_Writer& w) override { write_entities(w); }
  void write_entities_schemat(DXF_Writer& w) override { write_entities(w); }

private:
  std::vector<std::string> linie_;
};

// Block definitions by the library's name ("slrr", "slrbou", "slrcolv",
// "kol", "piezo"): whole group lines, no final line end.
using BibliotekaBlokow = std::function<std::string(std::string_view nazwa)>;

// Everything the writer reads. References must outlive the writer.
struct WejscieRysunku {
  const OptionStore& opcje;
  const ZmienneOpcji& zmienne;
  std::vector<odcinek>& odcinki;
  TextMetrics& miara;
  PisarzEncji& encje;
  BibliotekaBlokow obiekty;
  std::string cel_rysunku = "in";
  WidokRysunku widok = WidokRysunku::profil;
  std::uint16_t odstep_rysunku = 15;    // gap between profiles, millimetres of the sheet
  double kolumna_tytulow_cm = 4;
  std::uint32_t kolor_tla_podgladu = 0x00FFFFFF;
  std::uint8_t tryb_grubosci = 0;       // the print dialog's pen-width mode
  bool piezometr = false;               // the main window's "piezometr"
  std::string program_dxf;              // the program associated with ".dxf"
  char separator = default_separator;   // the locale's, for the reals of the options
  RoundingMode zaokraglanie = RoundingMode::nearest_even;
  // Where the header hands on whether the drawn profiles differ in horizontal
  // scale (the project's flag, which the tags of the drawing's texts and of
  // later documents read); nowhere when unset.
  std::uint8_t* skale_rozne = nullptr;
};

class DXF_Writer {
public:
  DXF_Writer(WejscieRysunku wejscie, StanRysunku& stan);
  // A writer of a part of the ENTITIES section of `caly`, written apart (on
  // one of the pool's threads) with the same input but its own text metrics
  // and its own state `stan`, which starts as a copy of the whole's without
  // its queued descriptions and arc blocks. Its reals are formatted on the
  // thread that writes it, by zakoncz_czesc(). `ktora`: the part's place
  // among the drawing's parts, the lane of its pieces (see ChunkSink).
  DXF_Writer(const DXF_Writer& caly, TextMetrics& miara, StanRysunku& stan, std::size_t ktora);
  // Ends a part: formats what it left for later (on the calling thread).
  void zakoncz_czesc() { entities_.finish_deferred(); }
  // Joins an ended part after the entities written so far: its bytes (to the
  // listener too), its queued descriptions and its arc blocks, as if it had
  // been written here.
  void dolacz(DXF_Writer& czesc);

  // The whole file: header, tables, blocks, entities of the chosen view, EOF.
  void write_file();
  // The listener told of the file while write_file() writes it (none: nobody);
  // it must outlive the writer.
  void set_listener(DrawingListener* listener) { listener_ = listener; }
  bool write_header();
  bool write_tables();
  bool write_layer_information();
  // Appends the library blocks; the arc blocks are put before them by tekst_pliku().
  bool write_blocks();

  // The file's bytes (windows-1250, CR LF) as written so far, the arc blocks
  // spliced in after the line "BLOCKS".
  std::string tekst_pliku() const;
  // Writes tekst_pliku() over `sciezka` through the atomic writer; false with
  // the reason in `blad`, in the language of `komunikaty` (Polish when empty),
  // when it failed (the old file then stays as it was).
  bool zapisz(const std::string& sciezka, std::string& blad, const StringList& komunikaty = {}) const;
  // The file's pieces in order; `arcs` holds the converted arc blocks. The
  // first `czesci_przed_encjami` are the head, the arc blocks and the library
  // blocks; the entities' pieces follow as the listener was told of them.
  std::vector<std::string_view> czesci(std::string& arcs) const;
  static constexpr std::size_t czesci_przed_encjami = 3;

  // The sink of the ENTITIES writers; groups go straight into the file text.
  ByteSink& plik() { return entities_; }
  const WejscieRysunku& wejscie() const { return in_; }
  StanRysunku& stan() { return stan_; }

  Point3D min_extents;
  Point3D max_extents;

  // ---- Entities, each written at once ----
  void linia(const Point3D& a, const Point3D& b, int kolor, const std::string& warstwa);
  // A line in line kind `rodzaj` (its colour and layer).
  void linia_rodzaju(const Point3D& a, const Point3D& b, std::size_t rodzaj);
  // A text; `wyrownanie` 0 left, 1 centre (anchored at `punkt_wyrownania`).
  void napis(const Point3D& p, std::string_view t, double wysokosc, double szerokosc, int kolor, int obrot,
             const std::string& warstwa, int wyrownanie = 0, const Point3D& punkt_wyrownania = {});
  void wstaw(const std::string& blok, const Point3D& p, const Point3D& skala, int kolor, const std::string& warstwa);

  // ---- Primitives ----
  tekst teksty(const tekst& tek, std::string_view param);
  Point3D wspl_a(const Point3D& odnies, double wsp_y, std::string_view xy, std::string_view te, double wsp_sz);
  void rect(double t, double l, double h, double w, const Point3D& tab, int kolor, const std::string& warstwa,
            std::string_view krawedzie);
  void arrow(double px, double py, double kx, double ky, bool l2r, std::size_t layer_idx);
  void symb_rzedna(double wspl_x, double wspl_y, const std::string& rzedna, bool pisz_rzedna, bool horz,
                   bool flip_horz);
  void podzialka(const Point3D& wspl_, std::uint32_t skala_);
  // The ground-water symbol: a triangle standing on its tip at `B`, with
  // `ogon` a short zigzag hanging under the tip; comment colour and layer.
  void poziom_wody(const Point3D& B, bool ogon);
  void wymiar(const Point3D& pocz, double dlug_m, bool pisz_pocz, bool pisz_kon, bool pionowy, std::uint16_t proc_wys);
  // `kolor` other than -1 replaces the line kind's colour (a pipe coloured by its network or system).
  std::string linia_jako_luk(const Point3D& p1, const Point3D& p2, std::uint16_t odc_, std::uint8_t line_color_idx,
                             bool draw_arrow, bool rys_kote, bool rys_profil, int kolor = -1);

  // A number as a text of the drawing, with the separator of every other
  // number shown: `miejsca` decimals, or the shortest form of six significant
  // digits when `miejsca` is negative.
  std::string liczba(double v, int miejsca = -1) const;

  // The colour and layer of line kind n (kind 0 when there is no such kind).
  int kolor_rodzaju(std::size_t n) const;
  const std::string& warstwa_rodzaju(std::size_t n) const;

private:
  int rounded(double v) const;

  // The options every text reads, found once a drawing; their values are
  // read where they stand at each use.
  struct OpcjeTekstow {
    const TStringGrid* czcionki = nullptr;      // sag_Fonts
    const TStringGrid* warstwy = nullptr;       // sag_Layers
    const Control* wysokosc_wg_typu = nullptr;  // cb_TextHeightInTableLikeForType
    const Control* kolor_wg_typu = nullptr;     // cb_TextColorInTableLikeForType
    const Control* opisy_z_lewej = nullptr;     // cb_DescriptionOnLeft
    const Control* czcionka = nullptr;          // cb_fonts
    std::string czcionka_ostatnia;              // the face last measured, and the face the metrics took for it
    std::string kroj_miary;
    std::string wysokosc_tekstem;               // the text height of sag_Fonts (1, 1) last read, and its value
    double wysokosc = 0;
  };
  OpcjeTekstow& opcje_tekstow();
  // The face the text metrics take: the drawing's face, arial for a ".shx" font.
  const std::string& kroj_miary();
  std::optional<OpcjeTekstow> opcje_tekstow_;

  WejscieRysunku in_;
  StanRysunku& stan_;
  DrawingListener* listener_ = nullptr;
  StringSink head_;     // HEADER, TABLES and the start of BLOCKS
  StringSink blocks_;   // the library blocks and the end of BLOCKS
  ChunkSink entities_;  // ENTITIES and EOF, kept in pieces reused drawing after drawing
};

// The point at distance l from p1 (from p2 when od_konca) in the direction p1 -> p2.
Point3D przesun_punkt(const Point3D& p1, const Point3D& p2, double l, bool od_konca);
// px turned about p0 by kat_ degrees counter-clockwise.
Point3D wspl_obrot(const Point3D& p0, const Point3D& px, double kat_);

// Handles after every record named by group 0 among the entities, blocks and
// text styles: the groups 5 and a handle counting up from hex 65 (101).
std::string nadaj_uchwyty(std::string_view dxf);
// The handle pass over a written file, through the atomic writer; the reason
// of a failure as zapisz gives it.
bool handler(const std::string& sciezka, std::string& blad, const StringList& komunikaty = {});

// The five line-type names in the order of the layer grid's line-type choices.
const std::vector<std::string>& nazwy_typow_linii();

}  // namespace zen
