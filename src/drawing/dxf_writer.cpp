/*
 * Builds a sewer drawing as DXF text in three sinks: the header and tables, the library blocks,
 * and the entities. write_file() runs the steps in order, since write_header() works out the
 * scales and unit that the tables and the entities then use. The entities come from a writer
 * chosen by the caller, which draws back through linia(), napis() and wstaw(). Parts of a drawing
 * can be drawn in writers of their own and joined by dolacz(). czesci() puts the sinks and the arc
 * blocks in file order for saving, and handler() later adds handles to a saved file.
 */
#include "drawing/dxf_writer.h"

#include "configuration/controls.h"
#include "configuration/drawing_tables.h"
#include "configuration/option_store.h"
#include "configuration/option_vars.h"
#include "drawing/entities.h"
#include "drawing/text_metrics.h"
#include "model/encoding.h"
#include "model/lowercase.h"
#include "model/number_forms.h"
#include "model/object_kinds.h"
#include "model/records.h"
#include "model/warnings.h"
#include "platform/atomic_file.h"
#include "model/write_failure_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace zen {

namespace {

constexpr std::string_view kCrlf = "\r\n";
constexpr const char* kGlyphUnlocked = "¨";

// The size in millimetres of the drawing unit chosen in "cb_jedn" ("mm" ..
// "km"); any other index counts as millimetres.
double jednostka_z_indeksu(int indeks) {
  // The sign is tested before the cast, so a negative index never becomes a huge unsigned one and
  // simply gives 1.0.
  static constexpr std::array<double, 7> kJednostki{1, 10, 100, 1000, 10000, 100000, 1000000};
  return indeks >= 0 && indeks < static_cast<int>(kJednostki.size()) ? kJednostki[static_cast<std::size_t>(indeks)]
                                                                     : 1.0;
}

// A scale denominator from the drawing-properties grid; a cell the options
// would not take counts as 100, as the drawing driver makes it.
double mianownik(const OptionStore& k, int col, int row) {
  return skala_z_tekstu(k.grid("sag_DrawingProperties").cell(col, row)).value_or(100);
}

// A layer's colour as the file needs it: an index 1..255 (negative for a
// layer switched off); anything else is the grid's own fill value "1".
std::string kolor_warstwy(std::string_view komorka) {
  const auto n = parse_int64(komorka);
  if (!n || *n == 0 || *n > 255 || *n < -255) return "1";
  return format_int(*n);
}

// The font file of a face: a ".shx" name as it is, a TrueType face by its
// file name, "txt" for none.
std::string plik_czcionki(std::string_view face) {
  // The lower-case copy serves the search, so "ROMANS.SHX" is recognised yet returned with its own
  // letters, while "Arial" becomes "arial.ttf".
  const std::string lower = male_litery(face);
  if (lower.find(".shx") != std::string::npos) return std::string(face);
  if (lower.empty()) return "txt";
  return lower + ".ttf";
}

void group(ByteSink& s, int code, std::string_view value) { write_text_group(s, code, value); }

bool zawiera(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

}  // namespace

// The order matters: write_layer_information() carries a layer's line type over by its position in
// line_type_items(). The names are those write_tables() defines, and the first one also stands in
// for a type that is not found.
const std::vector<std::string>& nazwy_typow_linii() {
  static const std::vector<std::string> names{"CONTINUOUS", "DASH", "DOT", "DASHDOT", "DASHDOTDOT"};
  return names;
}

// Even a drawing with nothing in it gets its ENTITIES section, opened and closed here, because
// write_file() adds only the EOF after it.
void PustePisarzEncji::write_entities(DXF_Writer& w) {
  group(w.plik(), 0, "SECTION");
  group(w.plik(), 2, "ENTITIES");
  group(w.plik(), 0, "ENDSEC");
}
void PustePisarzEncji::write_entities_przekroj(DXF_Writer& w) { write_entities(w); }

// Draws the message lines as texts one below another, then a frame around them, all in colour 7 on
// layer "0".
void PisarzKomunikatu::write_entities(DXF_Writer& w) {
  group(w.plik(), 0, "SECTION");
  group(w.plik(), 2, "ENTITIES");
  // Five millimetres of the sheet high, a line and a half apart.
  const double h = 0.5 * w.stan().skale_rysunku.na_cm_y;
  // A frame around the lines gives the drawing the extents of its texts, so
  // that a view fitted to it shows them whole: measured in Arial in a cell
  // 1.6 times the text height, as the preview paints a text, with a tenth
  // more room for a wider face standing in for Arial.
  TextMetrics& miara = w.wejscie().miara;
  // Widths are measured at size 100 and scaled by h / 100 below, so one font setting serves
  // whatever height the drawing unit gives.
  miara.set_font("arial", 100);
  double szerokosc = 0;
  for (std::size_t i = 0; i < linie_.size(); ++i) {
    w.napis({0, -1.5 * h * static_cast<double>(i), 0}, linie_[i], h, 1, 7, 0, "0");
    szerokosc = std::max(szerokosc, miara.text_width(linie_[i]) * h / 100);
  }
  // With h = 500 and two lines the texts stand at y = 0 and -750, and the frame runs from -1500 to
  // 1000: a full line step below the last text and two heights above the first.
  const double x0 = -h, x1 = 1.1 * 1.6 * szerokosc + h, y0 = -1.5 * h * static_cast<double>(linie_.size()), y1 = 2 * h;
  w.linia({x0, y0, 0}, {x1, y0, 0}, 7, "0");
  w.linia({x1, y0, 0}, {x1, y1, 0}, 7, "0");
  w.linia({x1, y1, 0}, {x0, y1, 0}, 7, "0");
  w.linia({x0, y1, 0}, {x0, y0, 0}, 7, "0");
  group(w.plik(), 0, "ENDSEC");
}
void PustePisarzEncji::write_entities_schemat(DXF_Writer& w) { write_entities(w); }

DXF_Writer::DXF_Writer(WejscieRysunku wejscie, StanRysunku& stan) : in_(std::move(wejscie)), stan_(stan) {}

namespace {

// Copies the input with another text metrics object, since set_font() leaves its font in the
// object and parts must not disturb each other's. The members are given by position, so they must
// follow the order of their declaration. The last one is null: a part has nobody to tell about
// differing scales.
WejscieRysunku z_miara(const WejscieRysunku& w, TextMetrics& miara) {
  return WejscieRysunku{w.opcje,         w.zmienne,           w.odcinki,       miara,
                        w.encje,         w.obiekty,           w.cel_rysunku,   w.widok,
                        w.odstep_rysunku, w.kolumna_tytulow_cm, w.kolor_tla_podgladu, w.tryb_grubosci,
                        w.piezometr,     w.program_dxf,       w.separator,     w.zaokraglanie,
                        nullptr};
}

}  // namespace

// A writer for one part of a drawing. It takes the extents, scales and palette choice from the
// whole writer, so that one's write_header() must have run before. The part's lists of arc blocks
// and texts start empty, so that dolacz() moves over just what the part added. `ktora` is the lane
// from which its sink takes memory pieces.
DXF_Writer::DXF_Writer(const DXF_Writer& caly, TextMetrics& miara, StanRysunku& stan, std::size_t ktora)
    : min_extents(caly.min_extents),
      max_extents(caly.max_extents),
      in_(z_miara(caly.in_, miara)),
      stan_(stan),
      entities_(ChunkSink::part_piece, ktora) {
  stan_.skale_rysunku = caly.stan_.skale_rysunku;
  stan_.rozne_skale = caly.stan_.rozne_skale;
  stan_.profil_rysowany = caly.stan_.profil_rysowany;
  stan_.paleta_7 = caly.stan_.paleta_7;
  stan_.bloki_lukow.clear();
  stan_.teksty_opisow.clear();
  // The reals wait for a finish_deferred() on the part's own thread, which may be one of the
  // pool's.
  entities_.defer_reals_here();
}

// Joins a part drawn apart. Parts must come in drawing order, as their entities and texts go after
// those already here, and the part's sink must have its deferred reals finished, as append()
// requires. The part is left with empty lists.
void DXF_Writer::dolacz(DXF_Writer& czesc) {
  entities_.append(std::move(czesc.entities_));
  for (tekst& t : czesc.stan_.teksty_opisow) stan_.teksty_opisow.push_back(std::move(t));
  czesc.stan_.teksty_opisow.clear();
  // Its arc blocks are named by its profile: none is among those here.
  for (std::string& b : czesc.stan_.bloki_lukow) stan_.bloki_lukow.push_back(std::move(b));
  czesc.stan_.bloki_lukow.clear();
  // The profile last drawn is that of the part joined last, as if the parts had been drawn one
  // after another here.
  stan_.profil_rysowany = czesc.stan_.profil_rysowany;
}

void DXF_Writer::write_file() {
  // write_header() empties the list of arc blocks but not this one, so a second run would
  // otherwise keep the texts of the first.
  stan_.teksty_opisow.clear();
  write_header();
  write_tables();
  write_blocks();
  // write_blocks() has put its "BLOCKS" line in head_ and sends the rest to blocks_. Nothing is
  // added to head_ after this, so the bytes handed over are final.
  if (listener_) listener_->head_written(head_.bytes());
  // The entities' reals are formatted once they are all written, shared out
  // over the pool's threads. A drawing that stops half way throws before
  // they are: its bytes are never written out.
  entities_.defer_reals();
  // Set before the first entity, so that no finished piece is missed.
  entities_.set_listener(listener_);
  switch (in_.widok) {
    case WidokRysunku::profil: in_.encje.write_entities(*this); break;
    case WidokRysunku::przekroj:
    case WidokRysunku::studzienka: in_.encje.write_entities_przekroj(*this); break;
    case WidokRysunku::schemat: in_.encje.write_entities_schemat(*this); break;
  }
  // The order counts: the remaining reals are formatted first, the EOF then lands in the last
  // piece, and close_pieces() hands that piece over, after which nothing more may be written.
  entities_.finish_deferred();
  group(entities_, 0, "EOF");
  entities_.close_pieces();
}

// Works out the scales, the start of each segment and the extents before writing the header
// groups, because $EXTMIN and $EXTMAX need them. Segments in the input are changed: skala_x and
// x0_rys are set here.
bool DXF_Writer::write_header() {
  skale& s = stan_.skale_rysunku;
  stan_.bloki_lukow.clear();
  stan_.profil_rysowany = 0;
  s.tryb_grubosci = in_.tryb_grubosci;
  set_tryb_grubosci(in_.tryb_grubosci);
  stan_.paleta_7 = in_.cel_rysunku == "in" && in_.kolor_tla_podgladu == 0 ? 255 : 1;
  set_paleta_encji_7(stan_.paleta_7);
  s.jednostka = jednostka_z_indeksu(in_.opcje.item_index("cb_jedn"));
  // The sheet is laid out at 1:100, where a centimetre stands for 1000 mm: 1000 units when drawing
  // in millimetres, 1 when the unit is 1000 mm.
  s.na_cm_x = s.na_cm_y = 1000 / s.jednostka;

  const OptionStore& k = in_.opcje;
  if (in_.widok == WidokRysunku::profil) {
    // A denominator of 100 in millimetres gives 100000 / 100 = 1000, and 50 gives 2000, so a
    // smaller denominator makes a taller drawing.
    s.pion = 100000 / (mianownik(k, 1, 2) * s.jednostka);
    // In the profile each segment may have its own horizontal scale. It is used only when both
    // pskala and pskalax are set, though just pskalax enters the result; otherwise the scale comes
    // from the grid.
    for (odcinek& o : in_.odcinki)
      o.skala_x = o.pskala != 0 && o.pskalax != 0 ? 100000 / (o.pskalax * s.jednostka)
                                                  : 100000 / (mianownik(k, 1, 1) * s.jednostka);
  } else {
    // The schematic has its scales in column 3, the section and manhole views in column 2, with
    // the horizontal one in row 1 and the vertical one in row 2. All segments share one horizontal
    // scale here, so rozne_skale stays false in these views.
    const int col = in_.widok == WidokRysunku::schemat ? 3 : 2;
    s.poziom = 100000 / (mianownik(k, col, 1) * s.jednostka);
    for (odcinek& o : in_.odcinki) o.skala_x = s.poziom;
    s.pion = 100000 / (mianownik(k, col, 2) * s.jednostka);
  }

  min_extents = {-5 * s.na_cm_x, -14 * s.na_cm_y, 0};
  double acc = 0;
  stan_.rozne_skale = false;
  std::vector<odcinek>& p = in_.odcinki;
  if (!p.empty()) p[0].x0_rys = 0;
  // Sets the segments side by side with a gap between them. In millimetres, a gap setting of 20
  // and a drawn length of 5000 put the next segment 20 * 1000 / 10 + 5000 = 7000 further on.
  for (std::size_t m = 0; m + 1 < p.size(); ++m) {
    // A segment that is not drawn, or has no length, takes neither width nor gap.
    const double a = p[m].rysuj != 0 && p[m].dlugosc > 0 ? 1 : 0;
    const double krok = (in_.odstep_rysunku * s.na_cm_x / 10 + p[m].dlugosc_rys) * a;
    acc += krok;
    // A segment without nodes keeps its old x0_rys and is not compared for scale; the distance
    // gathered so far still counts for those after it.
    if (p[m + 1].wezly.empty()) continue;
    stan_.rozne_skale = stan_.rozne_skale || p[m + 1].skala_x != p[m].skala_x;
    p[m + 1].x0_rys = acc;
  }
  // The loop stops before the last segment, so its drawn length is added here, without a gap. An
  // empty list gives a width of 0.
  max_extents = {acc + (p.empty() ? 0 : p.back().dlugosc_rys), 8 * s.pion, 0};
  if (in_.skale_rozne) *in_.skale_rozne = stan_.rozne_skale ? 1 : 0;

  group(head_, 0, "SECTION");
  group(head_, 2, "HEADER");
  // Without the version and the code page readers take the Polish letters
  // for another code page.
  group(head_, 9, "$ACADVER");
  group(head_, 1, "AC1009");
  group(head_, 9, "$DWGCODEPAGE");
  group(head_, 3, "ANSI_1250");
  group(head_, 9, "$EXTMIN");
  write_point_groups(head_, 10, min_extents);
  group(head_, 9, "$EXTMAX");
  write_point_groups(head_, 10, max_extents);
  group(head_, 0, "ENDSEC");
  return true;
}

bool DXF_Writer::write_tables() {
  // The patterns are given in sheet centimetres and L turns them into drawing units, so
  // write_header() must have set the unit. In millimetres DASH becomes a dash of 250 and a gap of
  // 125.
  const double L = 1000 / stan_.skale_rysunku.jednostka;
  auto real = [&](int code, double v) { write_real_group(head_, code, v); };
  // Writes an entry only as far as its element count. The caller must go on with group 40, the
  // pattern's whole length, and then exactly `count` groups 49: positive for a dash, negative for
  // a gap, zero for a dot. For DASHDOT, 0.25 + 0.125 + 0 + 0.125 makes the 0.5 of group 40.
  auto ltype = [&](std::string_view name, std::string_view flags, std::string_view opis, int count) {
    group(head_, 0, "LTYPE");
    group(head_, 2, name);
    group(head_, 70, flags);
    group(head_, 3, opis);
    group(head_, 72, "65");
    write_int_group(head_, 73, count);
  };
  group(head_, 0, "SECTION");
  group(head_, 2, "TABLES");
  group(head_, 0, "TABLE");
  group(head_, 2, "LTYPE");
  group(head_, 70, "2");
  ltype("CONTINUOUS", "64", "Solid line", 0);
  group(head_, 40, "0.0");
  ltype("DASH", "0", "— — — — — — — — — — — —", 2);
  real(40, 0.375 * L);
  real(49, 0.25 * L);
  real(49, -0.125 * L);
  ltype("DOT", "0", "· · · · · · · · · · · · · ", 2);
  real(40, 0.125 * L);
  group(head_, 49, "0.0");
  real(49, -0.125 * L);
  ltype("DASHDOT", "0", "— · — · — · — · — · — · — · ", 4);
  real(40, 0.5 * L);
  real(49, 0.25 * L);
  real(49, -0.125 * L);
  group(head_, 49, "0.0");
  real(49, -0.125 * L);
  ltype("DASHDOTDOT", "0", "— ·· — ·· — ·· — ·· — ·· — ·· — ·· ", 6);
  real(40, 0.625 * L);
  real(49, 0.25 * L);
  // Two pairs of gap and dot, which with the dash before them and the gap after them make the six
  // elements announced.
  for (int i = 0; i < 2; ++i) {
    real(49, -0.125 * L);
    group(head_, 49, "0.0");
  }
  real(49, -0.125 * L);
  group(head_, 0, "ENDTAB");

  const std::string& face = in_.opcje.text("cb_fonts");
  group(head_, 0, "TABLE");
  group(head_, 2, "STYLE");
  group(head_, 70, "1");
  group(head_, 0, "STYLE");
  group(head_, 2, "STANDARD");
  group(head_, 70, "0");
  group(head_, 40, "0.0");
  group(head_, 41, "1.0");
  group(head_, 50, "0.0");
  group(head_, 71, "0");
  group(head_, 42, "0.19");
  group(head_, 3, plik_czcionki(face));
  group(head_, 4, "");
  // The program is recognised by its file name anywhere in the path, in any letter case. The face
  // goes in as extended data, which has to follow the ordinary groups of the style entry.
  if (zawiera(male_litery(in_.program_dxf), "icad.exe") && !in_.zmienne.tryb_acad) {
    group(head_, 1001, "ACAD");
    group(head_, 1000, face);
    group(head_, 1071, "2");
  }
  group(head_, 0, "ENDTAB");
  // The layer table belongs to the TABLES section, so it is written before the ENDSEC that closes
  // it.
  write_layer_information();
  group(head_, 0, "ENDSEC");
  return true;
}

bool DXF_Writer::write_layer_information() {
  const OptionStore& k = in_.opcje;
  const GridCells& g = k.grid("sag_Layers");
  const std::vector<std::string>& typy = line_type_items();
  group(head_, 0, "TABLE");
  group(head_, 2, "LAYER");
  // Row 0 is passed over, so layers are read from row 1 on.
  for (int r = 1; r < g.RowCount; ++r) {
    group(head_, 0, "LAYER");
    group(head_, 2, valid_warstwa(k, g.cell(1, r)));
    // Flag 4 locks the layer. Only the one glyph leaves it unlocked; any other content of the
    // cell, an empty one included, locks it.
    group(head_, 70, g.cell(5, r) == kGlyphUnlocked ? "64" : "4");
    group(head_, 62, kolor_warstwy(g.cell(2, r)));
    // The type is matched by its exact text. One that is not in the list, or stands beyond the
    // five names known here, is written as CONTINUOUS.
    const auto it = std::find(typy.begin(), typy.end(), g.cell(3, r));
    const std::size_t typ = it == typy.end() ? 0 : static_cast<std::size_t>(it - typy.begin());
    group(head_, 6, typ < nazwy_typow_linii().size() ? nazwy_typow_linii()[typ] : nazwy_typow_linii()[0]);
    // The thickness the preview reads back is a whole number up to 1000; a
    // cell that holds none (a layer added with empty cells) writes none, and
    // the layer is read with no thickness of its own.
    if (in_.cel_rysunku == "in" && !in_.zmienne.tryb_acad)
      if (const auto t = parse_int64(trim_blanks(g.cell(4, r))); t && *t >= -1000 && *t <= 1000)
        group(head_, 39, format_int(*t));
  }
  group(head_, 0, "ENDTAB");
  return true;
}

// Opens the BLOCKS section in head_ but closes it in blocks_: czesci() puts the arc blocks between
// the two, so they fall inside the same section.
bool DXF_Writer::write_blocks() {
  group(head_, 0, "SECTION");
  group(head_, 2, "BLOCKS");
  // Each library name is written once: a second definition of one block name
  // makes the file unreadable for other programs.
  std::vector<std::string_view> zapisane;
  // The list keeps views of the names, so a name passed in must outlive this method, as the
  // literals below do.
  auto wstaw_blok = [&](std::string_view nazwa) {
    if (std::find(zapisane.begin(), zapisane.end(), nazwa) != zapisane.end()) return;
    zapisane.push_back(nazwa);
    blocks_.write(in_.obiekty(nazwa));
    blocks_.write(kCrlf);
  };
  // The word looked for in object names is the catalogue's prefix for the kind, or the kind itself
  // when the catalogue has none.
  const auto slowo = [](std::string_view kind) { return std::string(prefiks_katalogowy(kind).value_or(kind)); };
  const std::string rozdz = slowo("rozdz"), zamyk = slowo("zamyk"), zbier = slowo("zbier");
  for (const odcinek& p : in_.odcinki) {
    for (const wezel& w : p.wezly) {
      // Object names are compared in lower case and by part of the name, so one node can call for
      // several blocks.
      const std::string o = male_litery(w.obiekt);
      if (zawiera(o, rozdz)) wstaw_blok("slrr");
      if (zawiera(o, zamyk)) wstaw_blok("slrbou");
      if (zawiera(o, zbier)) wstaw_blok("slrcolv");
      if (!p.kolizje.empty() || zawiera(o, "sump") || zawiera(o, "kolizja") || zawiera(o, "rurociąg") ||
          zawiera(o, "trójnik") || zawiera(o, "nawiertka"))
        wstaw_blok("kol");
      if (in_.piezometr && zawiera(o, zamyk)) wstaw_blok("piezo");
    }
  }
  // Sections and manhole views get the "kol" block whatever their nodes are; if a node has already
  // brought it in, this call adds nothing.
  if (in_.widok == WidokRysunku::przekroj || in_.widok == WidokRysunku::studzienka) wstaw_blok("kol");
  group(blocks_, 0, "ENDSEC");
  return true;
}

// Gives the file as views in the order of its bytes, without joining them. The views point into
// this writer and into `arcs`, so both must stay unchanged while the result is used.
std::vector<std::string_view> DXF_Writer::czesci(std::string& arcs) const {
  arcs.clear();
  for (const std::string& b : stan_.bloki_lukow) {
    // Arc blocks are kept as UTF-8 and are converted only here, unlike groups, which are converted
    // as they go into a sink.
    arcs += dxf_ansi_text(b);
    arcs += kCrlf;
  }
  // The view of `arcs` is taken only now that it is complete, since appending to it could move its
  // characters.
  std::vector<std::string_view> out{head_.bytes(), arcs, blocks_.bytes()};
  for (const std::string_view c : entities_.chunks()) out.push_back(c);
  return out;
}

std::string DXF_Writer::tekst_pliku() const {
  std::string arcs;
  const std::vector<std::string_view> parts = czesci(arcs);
  std::size_t size = 0;
  for (const std::string_view p : parts) size += p.size();
  std::string out;
  out.reserve(size);
  for (const std::string_view p : parts) out += p;
  return out;
}

bool DXF_Writer::zapisz(const std::string& sciezka, std::string& blad, const StringList& komunikaty) const {
  std::string arcs;
  // The preview's drawing is made again on the next edit: no flush to disk.
  const auto trwalosc =
      in_.cel_rysunku == "in" ? platform::WriteDurability::scratch : platform::WriteDurability::durable;
  // The pieces go to the file as they are, so a large drawing is not copied into one string first.
  // `blad` is touched only when the write fails.
  if (platform::write_file_atomic(sciezka, czesci(arcs), trwalosc)) return true;
  blad = read_lang_msg(komunikaty, "msg_FileWriteError", "Nie można zapisać pliku: ") + sciezka +
         opis_bledu_zapisu(komunikaty);
  return false;
}

// A line kind past the end of the definitions takes the first one; with no definitions at all the
// colour is 7.
int DXF_Writer::kolor_rodzaju(std::size_t n) const {
  const auto& d = in_.zmienne.definicje_linii;
  return d.empty() ? 7 : d[n < d.size() ? n : 0].kolor_linii;
}

const std::string& DXF_Writer::warstwa_rodzaju(std::size_t n) const {
  // Static because the method returns a reference, which must stay valid when there is no
  // definition to refer to.
  static const std::string zero = "0";
  const auto& d = in_.zmienne.definicje_linii;
  return d.empty() ? zero : d[n < d.size() ? n : 0].warstwa_linii;
}

// A line and a text are written as the entities made of them write
// themselves, without making them: most of a drawing is lines and texts.
void DXF_Writer::linia(const Point3D& a, const Point3D& b, int kolor, const std::string& warstwa) {
  // The codes are those of the x groups: the start goes out as 10, 20, 30 and the end as 11, 21,
  // 31.
  const CodedPoint punkty[] = {{10, a}, {11, b}};
  write_entity_points(entities_, "LINE", warstwa, DXF_Entity::colour_index(kolor), punkty);
}

void DXF_Writer::linia_rodzaju(const Point3D& a, const Point3D& b, std::size_t rodzaj) {
  linia(a, b, kolor_rodzaju(rodzaj), warstwa_rodzaju(rodzaj));
}

void DXF_Writer::napis(const Point3D& p, std::string_view t, double wysokosc, double szerokosc, int kolor, int obrot,
                       const std::string& warstwa, int wyrownanie, const Point3D& punkt_wyrownania) {
  // The first call begins the entity and the second continues it, so nothing may be written to the
  // sink between them.
  const CodedPoint punkt[] = {{10, p}};
  write_entity_points(entities_, "TEXT", warstwa, DXF_Entity::colour_index(kolor), punkt);
  // An alignment point at the origin counts as not given, and the insertion point is used in its
  // place.
  write_text_groups(entities_, wysokosc, obrot, t, szerokosc, wyrownanie,
                    points_equal(punkt_wyrownania, origin3D) ? p : punkt_wyrownania);
}

void DXF_Writer::wstaw(const std::string& blok, const Point3D& p, const Point3D& skala, int kolor,
                       const std::string& warstwa) {
  Insert_(z_axis_unit, p, skala, 0, kolor, {}, blok).write_to_DXF(entities_, warstwa);
}

// ---- Handles ----

std::string nadaj_uchwyty(std::string_view dxf) {
  // The entity and table entry names that get a handle. They count only as the value of a group 0:
  // the STYLE that names a table stands under code 2 and gets none.
  static constexpr std::array<std::string_view, 17> kNames{
      "BLOCK", "ENDBLK",   "ELLIPSE", "CIRCLE", "LINE",   "ARC",    "TEXT",   "SOLID", "INSERT",
      "STYLE", "POLYLINE", "VERTEX",  "SEQEND", "ATTRIB", "ATTDEF", "POINT", "3DFACE"};
  std::string out;
  out.reserve(dxf.size() + dxf.size() / 8);
  unsigned handle = 0x65;
  // Lines go in pairs, code then value, and a value can itself read "LINE" or "0". Only the strict
  // alternation tells them apart, so `kod` turns over on each line, empty ones too.
  bool kod_zero = false;
  bool kod = true;  // the next line is a group code
  std::size_t pos = 0;
  char hex[16];
  while (pos < dxf.size()) {
    std::size_t end = dxf.find('\n', pos);
    end = end == std::string_view::npos ? dxf.size() : end + 1;
    const std::string_view line = dxf.substr(pos, end - pos);
    out += line;
    std::string_view bare = line;
    while (!bare.empty() && (bare.back() == '\n' || bare.back() == '\r')) bare.remove_suffix(1);
    if (kod) {
      const auto code = parse_int(bare);
      kod_zero = code && *code == 0;
    } else if (kod_zero && std::find(kNames.begin(), kNames.end(), bare) != kNames.end()) {
      // A last line without a line end gets one, or the "5" would run on from the name.
      if (line.back() != '\n') out += kCrlf;
      int n = 0;
      // The digits come out lowest first and are written back from the end: 0x65 is stored as '5',
      // '6' and written "65". A line entity then begins 0, LINE, 5, 65, and the next handle is 66.
      for (unsigned h = handle; h != 0; h >>= 4) hex[n++] = "0123456789ABCDEF"[h & 15];
      out += "5";
      out += kCrlf;
      while (n > 0) out += hex[--n];
      out += kCrlf;
      ++handle;
    }
    kod = !kod;
    pos = end;
  }
  return out;
}

// Rewrites a file in place with handles added. It should be run once on a file, since handles
// already there are not looked for. When reading fails nothing is written, and `blad` is set only
// on failure.
bool handler(const std::string& sciezka, std::string& blad, const StringList& komunikaty) {
  std::string bytes;
  if (!platform::read_file(sciezka, bytes)) {
    blad = komunikat_nieodczytanego_pliku(komunikaty, sciezka);
    return false;
  }
  if (platform::write_file_atomic(sciezka, nadaj_uchwyty(bytes))) return true;
  blad = read_lang_msg(komunikaty, "msg_FileWriteError", "Nie można zapisać pliku: ") + sciezka +
         opis_bledu_zapisu(komunikaty);
  return false;
}

}  // namespace zen
