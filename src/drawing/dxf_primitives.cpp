// The writer's primitives: text kinds, text anchors, rectangles, arrows,
// ordinate symbols, scale bars, dimensions and vertical arcs as scaled blocks.
#include "configuration/drawing_tables.h"
#include "configuration/option_store.h"
#include "configuration/option_vars.h"
#include "drawing/dxf_writer.h"
#include "drawing/text_metrics.h"
#include "model/lowercase.h"
#include "model/profile_geometry.h"
#include "model/records.h"

#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace zen {

namespace {

constexpr std::size_t kKoment = 7;  // the line kind of comments and dimensions

// The row of `sag_Fonts` of a text kind; 0 for a word that is none of them.
int wiersz_rodzaju(std::string_view param) {
  // The position gives the row: t_pro is row 1, t_kol row 4, t_sch row 8. The switch in teksty
  // names rows 4 to 7 by number, so both must change together.
  static constexpr std::array<std::string_view, 8> kRodzaje{"t_pro", "t_opi", "t_kom",  "t_kol",
                                                            "t_kolp", "t_osl", "t_terd", "t_sch"};
  for (std::size_t i = 0; i < kRodzaje.size(); ++i)
    if (kRodzaje[i] == param) return static_cast<int>(i) + 1;
  return 0;
}

double sign(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

}  // namespace


int DXF_Writer::rounded(double v) const { return round_to_int(v, in_.zaokraglanie); }

// Looks the grids and controls up by name on the first call and keeps pointers to them, because a
// drawing asks for them with every text. Their contents are still read through the pointers, so
// the option objects must stay where they are as long as the writer is used.
DXF_Writer::OpcjeTekstow& DXF_Writer::opcje_tekstow() {
  if (!opcje_tekstow_) {
    OpcjeTekstow o;
    o.czcionki = &in_.opcje.grid("sag_Fonts");
    o.warstwy = &in_.opcje.grid("sag_Layers");
    o.wysokosc_wg_typu = &in_.opcje.at("cb_TextHeightInTableLikeForType");
    o.kolor_wg_typu = &in_.opcje.at("cb_TextColorInTableLikeForType");
    o.opisy_z_lewej = &in_.opcje.at("cb_DescriptionOnLeft");
    o.czcionka = &in_.opcje.at("cb_fonts");
    opcje_tekstow_ = std::move(o);
  }
  return *opcje_tekstow_;
}

// The face to measure texts with. A .shx font is replaced by arial, so "romans.shx" is measured as
// "arial". The result is worked out again when the chosen face differs from the one seen last.
const std::string& DXF_Writer::kroj_miary() {
  OpcjeTekstow& o = opcje_tekstow();
  const std::string& face = o.czcionka->text;
  if (o.kroj_miary.empty() || face != o.czcionka_ostatnia) {
    o.czcionka_ostatnia = face;
    o.kroj_miary = male_litery(face).find(".shx") != std::string::npos ? "arial" : face;
  }
  return o.kroj_miary;
}

// A negative number of places selects the general format; zero or more gives that many fixed
// decimals.
std::string DXF_Writer::liczba(double v, int miejsca) const {
  return miejsca < 0 ? format_general(v, 6, in_.separator) : format_fixed(v, miejsca, in_.separator);
}

// Returns a copy of the text completed from the row of its kind: height and offsets in sheet
// centimetres, width factor, colour and layer. It has two side effects: descriptions are recorded
// in stan_.teksty_opisow, and the metrics are left set to this text's font, which callers rely on
// when they measure afterwards. An unknown kind matches no branch, so its sizes stay as given.
tekst DXF_Writer::teksty(const tekst& tek, std::string_view param) {
  tekst r = tek;
  const int row = wiersz_rodzaju(param);
  const OpcjeTekstow& opcje = opcje_tekstow();
  const GridCells& g = *opcje.czcionki;
  auto col = [&](int c, int w) -> const std::string& { return g.cell(c, w); };
  // 256 ("by layer") is a colour of its own: the text then carries no colour group.
  auto kolor = [&](int w) { return static_cast<std::uint16_t>(liczba_tekstow_do_rysunku(col(2, w), 2, w)); };
  auto szerokosc = [&](int w) { return liczba_tekstow_do_rysunku(col(4, w), 4, w) / 100.0; };
  auto wysokosc = [&](int w) { return liczba_tekstow_do_rysunku(col(1, w), 1, w) / 100; };
  // Measures at the height already stored in r, so r.wysokosc has to be set before this is called.
  auto zmierz = [&] {
    in_.miara.set_font(in_.miara.face(), rounded(r.wysokosc * 100));
    return in_.miara.text_height(r.tresc) / 100.0;
  };
  // Sets the band the text occupies beside its line: from the row's spacing to that spacing plus
  // m. A spacing of 10 and a measured height of 0.19 give 0.10 to 0.29.
  auto reszta = [&](int w, double m) {
    r.odstep_od = liczba_tekstow_do_rysunku(col(3, w), 3, w) / 100;
    r.odstep_do = r.odstep_od + m;
    r.warstwa = valid_warstwa(*opcje.warstwy, col(5, w));
  };

  // These two kinds are not measured: the schematic's band is 1.2 times the nominal height, and
  // that of t_opi has no thickness.
  if (param == "t_sch" || param == "t_opi") {
    r.szerokosc = szerokosc(row);
    r.wysokosc = wysokosc(row);
    r.kolor = kolor(row);
    reszta(row, param == "t_sch" ? 1.2 * r.wysokosc : 0);
  } else if (param == "t_kom" || param == "t_osl" || param == "t_terd" || param == "t_kol" || param == "t_kolp") {
    r.szerokosc = szerokosc(row);
    r.wysokosc = wysokosc(row);
    const double m = zmierz();
    // The two kinds left out here keep the colour the caller put into the text.
    if (param != "t_kol" && param != "t_kolp") r.kolor = kolor(row);
    reszta(row, m);
  } else if (param == "t_pro") {
    // Width, spacing and layer of a table text come from row 1 whatever its line type; height and
    // colour follow the type when their option is checked.
    r.szerokosc = szerokosc(1);
    const bool wg_wys = opcje.wysokosc_wg_typu->checked;
    const bool wg_kol = opcje.kolor_wg_typu->checked;
    auto wiersz_typu = [&]() -> int {
      switch (tek.typ_wiersza) {
        case U'k': return 4;
        case U'l': return 5;
        case U'o': return 6;
        case U't': return 7;
        default: return 1;
      }
    };
    // Type 'g' has no row of its own: it takes three quarters of row 1, rounded to whole
    // hundredths. A height of 19 gives 14.25 before rounding.
    if (wg_wys && tek.typ_wiersza == U'g')
      r.wysokosc = rounded(liczba_tekstow_do_rysunku(col(1, 1), 1, 1) * 0.75) / 100.0;
    else
      r.wysokosc = wysokosc(wg_wys ? wiersz_typu() : 1);
    const double m = zmierz();
    r.kolor = kolor(wg_kol ? wiersz_typu() : 1);
    reszta(1, m);
  }

  // Mirrors the band to the other side of the line, swapping its ends so that the smaller value
  // stays first: 0.10 to 0.29 becomes -0.29 to -0.10. This comes before the recording below, so
  // the recorded lines carry the final offsets.
  if (!opcje.opisy_z_lewej->checked && param != "t_opi" && !r.bez_zamiany) {
    const double od = r.odstep_od;
    r.odstep_od = -r.odstep_do;
    r.odstep_do = -od;
  }

  // Records a description line by line, split at the DXF paragraph mark \P: "a\Pb" gives two
  // entries, the first flagged pierwsza_linia. An x_pozycja of -1 keeps a text out of the list,
  // which the symbols and dimensions below use. As r is reused for each piece, a split text is
  // returned holding its last piece.
  if ((param == "t_kom" || param == "t_kol" || param == "t_kolp" || param == "t_osl" || param == "t_terd") &&
      r.x_pozycja != -1) {
    const std::string calosc = r.tresc;
    std::size_t start = 0;
    bool pierwsza = true;
    for (;;) {
      const std::size_t p = calosc.find("\\P", start);
      r.tresc = calosc.substr(start, p == std::string::npos ? std::string::npos : p - start);
      r.pierwsza_linia = pierwsza;
      r.profil = stan_.profil_rysowany;
      stan_.teksty_opisow.push_back(r);
      if (p == std::string::npos) break;
      start = p + 2;
      pierwsza = false;
    }
  }

  // Last step on purpose: zmierz above changes the size in the metrics, and callers go on to
  // measure widths with the font set here.
  in_.miara.set_font(kroj_miary(), rounded(r.wysokosc * 100));
  return r;
}

// Moves a reference point to where a text is to be inserted. The shift tw is the measured width
// times the width factor, in sheet centimetres, so teksty must have set the font first. With a
// width of 50, a factor of 1 and K = 10, "x" moves the point 5 units left and "xr" 10. Any other
// word leaves x and y alone.
Point3D DXF_Writer::wspl_a(const Point3D& odnies, double wsp_y, std::string_view xy, std::string_view te,
                           double wsp_sz) {
  const double K = stan_.skale_rysunku.na_cm_x;
  const double tw = wsp_sz * in_.miara.text_width(te) / 100;
  Point3D r = odnies;
  r.z = 0;
  if (xy == "y") {
    if (in_.widok == WidokRysunku::profil) {
      // Every text of the table asks; the cell is read again only when it changed.
      OpcjeTekstow& o = opcje_tekstow();
      // An empty cell is converted each time, so an empty remembered text does not count as a
      // match.
      if (const std::string& c = o.czcionki->cell(1, 1); c != o.wysokosc_tekstem || c.empty()) {
        o.wysokosc = liczba_tekstow_do_rysunku(c, 1, 1);
        o.wysokosc_tekstem = c;
      }
      const double h1 = o.wysokosc;
      // In the profile view the result is measured from y = 0 and ignores odnies.y; wsp_y counts
      // centimetres downwards. The first term lowers the text by half a centimetre at height 19
      // and by a whole one at 38.
      r.y = (h1 / 19 * -0.5 - wsp_y - tw) * K;
    } else {
      r.y = (-wsp_y - tw) * K + odnies.y;
    }
  } else if (xy == "xr") {
    r.x = odnies.x - 2 * tw * K;
  } else if (xy == "x") {
    r.x = odnies.x - tw * K;
  }
  return r;
}

// The rectangle lies t below and l to the right of tab. The mask switches the edges in the order
// top, right, bottom, left; a mask that is not four characters long draws all of them.
void DXF_Writer::rect(double t, double l, double h, double w, const Point3D& tab, int kolor,
                      const std::string& warstwa, std::string_view krawedzie) {
  const std::string_view mask = krawedzie.size() == 4 ? krawedzie : std::string_view("1111");
  const double x0 = tab.x + l, x1 = x0 + w, y0 = tab.y - t, y1 = tab.y - (t + h);
  const std::array<std::array<Point3D, 2>, 4> edges{{{{{x0, y0, 0}, {x1, y0, 0}}},
                                                     {{{x1, y0, 0}, {x1, y1, 0}}},
                                                     {{{x1, y1, 0}, {x0, y1, 0}}},
                                                     {{{x0, y1, 0}, {x0, y0, 0}}}}};
  for (std::size_t k = 0; k < 4; ++k)
    if (mask[k] == '1') linia(edges[k][0], edges[k][1], kolor, warstwa);
}

// The head is at the k point when l2r is set, otherwise at the p point. Its size is fixed on
// paper, whatever the length of the shaft.
void DXF_Writer::arrow(double px, double py, double kx, double ky, bool l2r, std::size_t layer_idx) {
  const Point3D T = l2r ? Point3D{kx, ky, 0} : Point3D{px, py, 0};
  const Point3D S = l2r ? Point3D{px, py, 0} : Point3D{kx, ky, 0};
  linia_rodzaju(S, T, layer_idx);
  const double b = 0.4 * in_.zmienne.skala_symboli * stan_.skale_rysunku.na_cm_x;
  const Point3D B = przesun_punkt(T, S, b, false);
  const Point3D B1 = wspl_obrot(T, B, -15);
  linia_rodzaju(B1, T, layer_idx);
  // Turned from B1, not from B: -15 and then +30 degrees puts the second barb at +15, symmetrical
  // about the shaft.
  const Point3D B2 = wspl_obrot(T, B1, 30);
  linia_rodzaju(B2, T, layer_idx);
}

// Moves p1, or p2 with od_konca, by l in the direction from p1 to p2. The angle is folded into the
// first quadrant and the signs of dx and dy restore the direction. From (0,0) towards (-3,4) with
// l = 5 the result is (-3,4), and with od_konca (-6,8). The result has z = 0.
Point3D przesun_punkt(const Point3D& p1, const Point3D& p2, double l, bool od_konca) {
  const double dx = p2.x - p1.x, dy = p2.y - p1.y;
  double theta = std::numbers::pi / 2, sx = 1;
  if (dx != 0) {
    theta = std::fabs(std::atan(dy / dx));
    sx = sign(dx);
  }
  double sy = sign(dy);
  if (dy == 0) {
    sy = 0;
    theta = 0;
  }
  if (dx == 0 && dy == 0) sx = 0;  // coincident points give the start point
  const Point3D& s = od_konca ? p2 : p1;
  return {s.x + std::cos(theta) * l * sx, s.y + l * std::sin(theta) * sy, 0};
}

// Turns px about p0 by kat_ degrees, counterclockwise with y upwards: (1,0) about the origin by 90
// gives (0,1).
Point3D wspl_obrot(const Point3D& p0, const Point3D& px, double kat_) {
  const double a = kat_ * std::numbers::pi / 180;
  const double c = std::cos(a), s = std::sin(a);
  return {p0.x + c * (px.x - p0.x) - s * (px.y - p0.y), p0.y + s * (px.x - p0.x) + c * (px.y - p0.y), 0};
}

// Draws an ordinate mark whose tip lies b / 4, a tenth of a centimetre, to the right of wspl_x;
// callers that need the tip at an exact place subtract that first. flip_horz turns the mark
// downwards.
void DXF_Writer::symb_rzedna(double wspl_x, double wspl_y, const std::string& rzedna, bool pisz_rzedna, bool horz,
                             bool flip_horz) {
  const double K = stan_.skale_rysunku.na_cm_x;
  const double d = flip_horz ? -1 : 1;
  const double b = 0.4 * K;
  const double tw = in_.miara.text_width(rzedna);
  tekst t;
  t.tresc = rzedna;
  t.x_pozycja = -1;
  t = teksty(t, "t_kom");
  const double c = wspl_x + b / 4;
  linia_rodzaju({c, wspl_y, 0}, {c, wspl_y + d * 0.6 * K, 0}, kKoment);
  linia_rodzaju({c, wspl_y, 0}, {wspl_x, wspl_y + d * b / 2, 0}, kKoment);
  // Length of the shelf in centimetres: for horizontal writing it grows with the text, a tw of 45
  // giving 0.8; for vertical writing it is fixed.
  const double e = horz ? 0.8 * tw / 45 : 0.15;
  linia_rodzaju({wspl_x, wspl_y + d * b / 2, 0}, {wspl_x + e * K, wspl_y + d * b / 2, 0}, kKoment);
  if (!pisz_rzedna) return;
  const double x = horz ? wspl_x + b / 4 + 0.06 * K : wspl_x + 0.05 * K;
  // Below a flipped mark the text also drops by its own height, so that it hangs under the shelf
  // instead of crossing it.
  const double y = flip_horz ? wspl_y - (b / 2 + 0.06 * K) - t.wysokosc * K : wspl_y + b / 2 + 0.06 * K;
  napis({x, y, 0}, rzedna, t.wysokosc * K, t.szerokosc, t.kolor, horz ? 0 : 90, t.warstwa);
}

// A triangle standing on its tip at B, with offsets in sheet centimetres so that its size does not
// depend on the scale; ogon adds a zigzag tail under the tip.
void DXF_Writer::poziom_wody(const Point3D& B, bool ogon) {
  const double K = stan_.skale_rysunku.na_cm_x;
  const auto P = [&](double dx, double dy) { return Point3D{B.x + dx * K, B.y + dy * K, 0}; };
  const Point3D tip{B.x, B.y, 0};
  linia_rodzaju(tip, P(-0.07, 0.09), kKoment);
  linia_rodzaju(tip, P(0.07, 0.09), kKoment);
  linia_rodzaju(P(-0.07, 0.09), P(0.07, 0.09), kKoment);
  if (!ogon) return;
  linia_rodzaju(tip, P(-0.03, -0.02), kKoment);
  linia_rodzaju(P(0.03, -0.06), P(-0.03, -0.02), kKoment);
  linia_rodzaju(P(0.03, -0.06), P(-0.03, -0.10), kKoment);
}

// A bar one centimetre wide, labelled with the length it stands for at 1:skala_. At 1:500 that is
// 5 m; from 1:100000 on it is given in kilometres, starting with 1 km. The unit names come from
// the option's list, with fixed names when the list is too short.
void DXF_Writer::podzialka(const Point3D& wspl_, std::uint32_t skala_) {
  const double K = stan_.skale_rysunku.na_cm_x;
  const auto& jednostki = in_.opcje.at("cb_jedn").items;
  auto nazwa = [&](std::size_t i, const char* zapas) { return i < jednostki.size() ? jednostki[i] : std::string(zapas); };
  double wartosc;
  std::string jednostka;
  if (skala_ / 100000.0 < 1) {
    wartosc = skala_ / 100.0;
    jednostka = nazwa(3, "m");
  } else {
    wartosc = skala_ / 100000.0;
    jednostka = nazwa(6, "km");
  }
  const Point3D baza{wspl_.x - 1.2 * K, wspl_.y, 0};
  rect(0, 0, 0.1 * K, K, baza, kolor_rodzaju(kKoment), warstwa_rodzaju(kKoment), "0111");
  tekst t;
  t.tresc = liczba(wartosc) + jednostka;
  t.x_pozycja = -1;
  t = teksty(t, "t_pro");
  napis({baza.x + 0.05 * K, wspl_.y - 0.05 * K, 0}, t.tresc, 0.7 * t.wysokosc * K, t.szerokosc, t.kolor, 0,
        t.warstwa);
}

// Draws a dimension of dlug_m metres from pocz; a negative length runs down or to the left, while
// the label shows the absolute value. proc_wys / 1000 is half the length of an end tick in
// centimetres. A zero length gets neither ticks nor label.
void DXF_Writer::wymiar(const Point3D& pocz, double dlug_m, bool pisz_pocz, bool pisz_kon, bool pionowy,
                        std::uint16_t proc_wys) {
  const skale& sk = stan_.skale_rysunku;
  const double K = sk.na_cm_x, V = sk.pion;
  const double s = proc_wys / 1000.0;
  const double skala_x = stan_.profil_rysowany < in_.odcinki.size() ? in_.odcinki[stan_.profil_rysowany].skala_x : 1;
  Point3D E = pocz;
  if (dlug_m != 0) {
    tekst t;
    t.tresc = liczba(std::fabs(dlug_m), 2);
    t.x_pozycja = -1;
    if (pionowy) {
      E = {pocz.x, pocz.y + dlug_m * V, 0};
      for (const auto& [rysuj, y] : {std::pair{pisz_pocz, pocz.y}, std::pair{pisz_kon, E.y}}) {
        if (!rysuj) continue;
        linia_rodzaju({pocz.x - s * K, y, 0}, {pocz.x + s * K, y, 0}, kKoment);
        linia_rodzaju({pocz.x - s * K, y + 0.5 * s * K, 0}, {pocz.x + s * K, y - 0.5 * s * K, 0}, kKoment);
      }
      t = teksty(t, "t_pro");
      const double g = std::fabs(dlug_m) * V * sk.jednostka / 1000;
      const double sigma = sign(dlug_m);
      const double mid_y = pocz.y + 0.5 * dlug_m * V;
      Point3D T;
      // A dimension too short on paper for its label gets a broken leader: 0.2 cm aside, then 0.5
      // cm against the direction of measuring. The label is centred on that second stretch, hence
      // 0.1 + 0.25 from the middle.
      if (g >= 0.5) {
        T = {pocz.x + t.odstep_do * K, mid_y, 0};
      } else {
        const Point3D zlom{pocz.x - 0.2 * K, mid_y - sigma * 0.1 * K, 0};
        linia_rodzaju({pocz.x, mid_y, 0}, zlom, kKoment);
        linia_rodzaju(zlom, {zlom.x, zlom.y - sigma * 0.5 * K, 0}, kKoment);
        T = {pocz.x - 0.2 * K + t.odstep_do * K, mid_y - sigma * 0.1 * K - sigma * 0.25 * K, 0};
      }
      // Centred on T beside the dimension line: T is the alignment point that
      // readers place the text by, the insertion point lies one text width below.
      const double tw = t.szerokosc * in_.miara.text_width(t.tresc) / 100;
      napis({T.x, T.y - tw * K, 0}, t.tresc, t.wysokosc * K, t.szerokosc, t.kolor, 90, t.warstwa, 1, T);
    } else {
      E = {pocz.x + dlug_m * skala_x, pocz.y, 0};
      for (const auto& [rysuj, x] : {std::pair{pisz_pocz, pocz.x}, std::pair{pisz_kon, E.x}}) {
        if (!rysuj) continue;
        linia_rodzaju({x, pocz.y - s * K, 0}, {x, pocz.y + s * K, 0}, kKoment);
        linia_rodzaju({x - 0.5 * s * K, pocz.y - s * K, 0}, {x + 0.5 * s * K, pocz.y + s * K, 0}, kKoment);
      }
      t = teksty(t, "t_pro");
      const Point3D T{pocz.x + 0.5 * dlug_m * skala_x, pocz.y - t.odstep_do * K, 0};
      napis(wspl_a(T, V != 0 ? pocz.y / V : 0, "x", t.tresc, t.szerokosc), t.tresc, t.wysokosc * K, t.szerokosc,
            t.kolor, 0, t.warstwa, 1, T);
    }
  }
  linia_rodzaju(pocz, E, kKoment);
}

// Draws the segment p1 to p2 as an arc. The horizontal and vertical scales may differ, which an
// ARC cannot express, so the circle is defined in metres in a block based at p1 and the insertion
// stretches it by f and V. Returns the block's text, also when a block of that name was already
// stored. A profile or node index out of range throws std::out_of_range.
std::string DXF_Writer::linia_jako_luk(const Point3D& p1, const Point3D& p2, std::uint16_t odc_,
                                       std::uint8_t line_color_idx, bool draw_arrow, bool rys_kote, bool rys_profil,
                                       int kolor_) {
  const skale& sk = stan_.skale_rysunku;
  const double K = sk.na_cm_x, V = sk.pion;
  const odcinek& prof = in_.odcinki.at(stan_.profil_rysowany);
  const wezel& w = prof.wezly.at(odc_);
  double f = rys_profil ? w.jedn_na_metr : prof.skala_x;
  if (f == 0) f = 1;
  const double r = rys_profil ? w.rad : w.rad_h;
  const std::string N = "ARC_" + std::to_string(stan_.profil_rysowany) + "_" + std::to_string(odc_) + "_" +
                        std::to_string(line_color_idx);
  // p2 brought back to metres relative to p1: with p1 at the origin, p2 = (200,100), f = 10 and V
  // = 100, Q is (20,1).
  const Point3D Q{p1.x + (p2.x - p1.x) / f, p1.y + (p2.y - p1.y) / V, 0};
  const Point3D C = rys_profil ? Point3D{p1.x + w.luk_x, p1.y + w.luk_y, 0} : circle_center(p1, Q, r);

  // The arc has its lowest point (r > 0) or highest point (r < 0) directly under or over the
  // centre, so the mark makes sense just when the centre lies between the ends. The 0.1 * K
  // cancels the tip offset in symb_rzedna.
  if (rys_kote && p1.x < C.x && C.x < Q.x) {
    const double x = (C.x - p1.x) * w.jedn_na_metr + p1.x - 0.1 * K;
    const double y = p1.y + (C.y - p1.y) * V - r * V;
    symb_rzedna(x, y, liczba(y / V + prof.poziom_wart, 2), true, true, false);
  }

  const double alfa = kat_srodkowy(C, {C.x + std::fabs(r), C.y, 0}, Q);
  const double beta = kat_srodkowy(C, p1, Q);
  // A DXF arc runs counterclockwise from start to end. A positive radius takes the lower side of
  // the circle, a negative one the upper: alfa = 60 and beta = 50 give 250 to 300, or 60 to 110.
  const double start = r > 0 ? 360 - alfa - beta : alfa;
  const double koniec = r > 0 ? 360 - alfa : alfa + beta;

  const int kolor = kolor_ >= 0 ? kolor_ : kolor_rodzaju(line_color_idx);
  const std::string& warstwa = warstwa_rodzaju(line_color_idx);
  // Numbers in the file need a point as separator, whatever in_.separator says for visible texts.
  const auto g = [](double v) { return format_general(v, 6, '.'); };
  const auto f5 = [](double v) { return format_fixed(v, 5, '.'); };
  const std::string k = format_int(kolor);
  std::string blok;
  for (const std::string& line :
       {std::string("  0"), std::string("BLOCK"), std::string("  8"), warstwa, std::string(" 62"), k,
        std::string("  2"), N, std::string(" 70"), std::string("     0"), std::string(" 10"), g(p1.x),
        std::string(" 20"), g(p1.y), std::string("  3"), N, std::string("  1"), std::string(), std::string("  0"),
        std::string("ARC"), std::string("  8"), warstwa, std::string(" 62"), k, std::string(" 10"), g(C.x),
        std::string(" 20"), g(C.y), std::string(" 40"), f5(std::fabs(r)), std::string(" 50"), f5(start),
        std::string(" 51"), f5(koniec), std::string("  0"), std::string("ENDBLK")}) {
    if (!blok.empty()) blok += "\r\n";
    blok += line;
  }
  bool jest = false;
  for (const std::string& b : stan_.bloki_lukow) {
    // The name stands on the sixth line of every arc block.
    const std::string head = "\r\n  2\r\n" + N + "\r\n";
    if (b.find(head) != std::string::npos) {
      jest = true;
      break;
    }
  }
  if (!jest) stan_.bloki_lukow.push_back(blok);

  wstaw(N, p1, {f, V, 0}, kolor, warstwa);

  if (draw_arrow) {
    const Point3D A = przesun_punkt(p1, C, 0.7 * K, false);
    // With l2r false the head sits on the arc at p1 and the shaft points to the centre.
    arrow(p1.x, p1.y, A.x, A.y, false, kKoment);
    const Point3D P = przesun_punkt(p1, C, 0.1 * K, false);
    const double gamma = kat_srodkowy(C, {C.x + std::fabs(r), C.y, 0}, p1);
    tekst t;
    t.tresc = "R" + liczba(std::fabs(r)) + " m";
    t.x_pozycja = -1;
    t = teksty(t, "t_pro");
    // Direction from p1 to the centre in whole degrees, so the label runs along the radius: gamma
    // = 110 gives 70 for a positive radius and 290 for a negative one.
    const int obrot = r > 0 ? (rounded(360 - gamma + 180) % 360) : (rounded(gamma + 180) % 360);
    const Point3D at{P.x + (r > 0 ? -0.02 : 0.02) * K, P.y, 0};
    napis(at, t.tresc, 0.7 * t.wysokosc * K, t.szerokosc, t.kolor, obrot, t.warstwa);
  }
  return blok;
}

}  // namespace zen
