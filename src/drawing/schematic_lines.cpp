/*
 * Draws a section's pipe line through a DXF_Writer and sets text along a line. broken_line chooses
 * an arc, one line or two ticked pieces; tekst_ukosny takes its angle from kierunek_tekstu. Both
 * look up the profile by profil_rysowany, which must be a valid index beforehand.
 */
#include "drawing/schematic_lines.h"

#include "drawing/entities.h"
#include "drawing/geometry.h"
#include "drawing/text_metrics.h"
#include "model/number_forms.h"
#include "model/profile_geometry.h"
#include "model/records.h"
#include "model/utils.h"

#include <cmath>
#include <numbers>

namespace zen {

namespace {

constexpr std::size_t kKoment = 7;

// The tick across a piece at its break point `b`: 0.14 m of route either side.
void kreska(DXF_Writer& w, const Point3D& b, const Point3D& t) {
  w.linia_rodzaju(wspl_obrot(b, t, 90), wspl_obrot(b, t, -90), kKoment);
}

}  // namespace

void broken_line(DXF_Writer& w, LiniaSchematu l, double X, bool z_rzednych, int kolor) {
  const odcinek& o = w.wejscie().odcinki.at(w.stan().profil_rysowany);
  const wezel& n = o.wezly.at(l.odc_nr);
  const double f = o.skala_x;
  if (z_rzednych) {
    l.p1.z = n.dno.s2;
    l.p2.z = l.odc_nr + 1u < o.wezly.size() ? o.wezly[l.odc_nr + 1u].dno.s1 : n.dno.s1;
  } else {
    l.p1.z = l.p2.z = 0;
  }
  const int k = kolor >= 0 ? kolor : w.kolor_rodzaju(l.line_nr);
  const std::string& warstwa = w.warstwa_rodzaju(l.line_nr);
  if (arc_is_valid(o, l.odc_nr, 'h')) {
    w.linia_jako_luk(l.p1, l.p2, l.odc_nr, static_cast<std::uint8_t>(l.line_nr), true, false,
                     w.wejscie().widok == WidokRysunku::profil, kolor);
    return;
  }
  if (X >= n.dlug) {
    w.linia(l.p1, l.p2, k, warstwa);
    return;
  }
  // Each piece covers X / 2 - 0.2 m of route, so X = 10 draws 4.8 m from either node, however long
  // the section is.
  const double B = X / 2 - 0.2;
  Point3D b1 = przesun_punkt(l.pStartNode, l.pEndNode, B * f, false);
  Point3D b2 = przesun_punkt(l.pStartNode, l.pEndNode, -B * f, true);
  if (l.offset_ != 0) {
    // Both helper points lie towards pEndNode from their break, so one turn shifts both breaks to
    // the same side. Unlike B, offset_ is not scaled by f.
    const double a = std::fabs(l.offset_), kat = l.offset_ > 0 ? 90 : -90;
    b1 = wspl_obrot(b1, przesun_punkt(l.pStartNode, b1, a, true), kat);
    b2 = wspl_obrot(b2, przesun_punkt(b2, l.pEndNode, a, false), kat);
  }
  if (l.sec1) {
    w.linia(l.p1, b1, k, warstwa);
    kreska(w, b1, przesun_punkt(l.p1, b1, -0.14 * f, true));
  }
  if (l.sec2) {
    w.linia(b2, l.p2, k, warstwa);
    kreska(w, b2, przesun_punkt(b2, l.p2, -0.14 * f, false));
  }
}

double kierunek_tekstu(const Point3D& p1, const Point3D& p2) {
  const double dx = p1.x - p2.x, dy = p1.y - p2.y;
  // A vertical line would divide by zero below. Otherwise swapping the points flips both signs and
  // keeps the ratio: (0,0)-(1,1) gives 45 either way.
  if (zaokraglij(6, dx) == 0) return 90;
  return std::atan(dy / dx) * 180 / std::numbers::pi;
}

void tekst_ukosny(DXF_Writer& w, const Point3D& p1, const Point3D& p2, const tekst& t, bool nad_linia) {
  if (t.tresc.empty()) return;
  const double sigma = nad_linia ? 1 : -1;
  const double o = nad_linia ? t.odstep_od : t.odstep_do;
  const double k = w.stan().skale_rysunku.na_cm_x;
  const odcinek& prof = w.wejscie().odcinki.at(w.stan().profil_rysowany);
  const double f = prof.skala_x;
  const double d = std::hypot(p2.x - p1.x, p2.y - p1.y);
  const Point3D m = przesun_punkt(p1, p2, d / 2, false);
  const double alfa = kierunek_tekstu(p1, p2);
  TextMetrics& miara = w.wejscie().miara;
  // The font height is a whole number, so measuring at 100 times the size keeps two decimals: 0.25
  // becomes 25, and the width is divided back.
  miara.set_font(miara.face(), round_to_int(t.wysokosc * 100));
  const double szer = miara.text_width(t.tresc) * t.szerokosc / 100;
  const double a = alfa * std::numbers::pi / 180;
  const Point3D p0{m.x - szer * std::cos(a) * k, m.y - szer * std::sin(a) * k, 0};
  // A point o * f to the right of p0 is turned about it by alfa plus or minus 90, which puts it
  // square to the line: straight up or down at alfa 0.
  const Point3D p = wspl_obrot(p0, {p0.x + o * f, p0.y, 0}, alfa + sigma * 90);
  w.napis(p, t.tresc, t.wysokosc * k, t.szerokosc, t.kolor, round_to_int(alfa), t.warstwa);
}

}  // namespace zen
