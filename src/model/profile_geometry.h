#pragma once
// Geometry of a profile: lengths and drawing factors, the horizontal scale of a
// section, break angles of the route, vertical arcs of sections, the diameter
// at a node, counts of crossings and casing pipes per section, and the next
// free node name for a prefix. Nothing here yields a NaN or an infinity.
#include "model/point3d.h"
#include "model/records.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zen {

struct ProjectContext;

// What `oblicz_dlugosci` computes: profile lengths, drawing factors, or both.
enum class TrybDlugosci { dlugosci, dlugosci_ze_skala, all };

// Profile lengths (`dlugosc`) and, for drawn profiles with two or more nodes,
// the per-node drawing factors `jedn_na_metr`, drawing positions `x_rys` and
// the drawn length `dlugosc_rys` (0 for the other profiles).
void oblicz_dlugosci(ProjectContext& program, TrybDlugosci typ);

// Scale denominator N (1:N) of the section after node `odc_` of profile `tab_`:
// the node's own scale, else the profile's own scale when switched on, else the
// default scale. Never 0: a default of 0 or below counts as 100.
std::uint32_t skalaX(const ProjectContext& program, std::uint16_t tab_, std::uint16_t odc_);

// Signed break angle in degrees at p2 of the plan route p1 -> p2 -> p3 (x and y
// only): negative for a left turn, positive for a right turn or straight on.
// `mnoz` -1 measures from the direction p2 -> p1 (a branch leaving a route).
// 0 when p1 = p2 or p2 = p3.
double kat_skalarny(const Point3D& p1, const Point3D& p2, const Point3D& p3, int mnoz);
// The same angle from what `kat_skalarny` works out on the way: the vectors u
// (p1 -> p2, times `mnoz`) and v (p2 -> p3) with their lengths `du` and `dv`
// (std::hypot of each), and the cross product (p2 - p1) x v for the sign. A
// pass that knows the sections' vectors and lengths already gets the same bits
// without measuring each section again.
double kat_wektorow(double ux, double uy, double du, double vx, double vy, double dv, double iloczyn);

// Centre of the circle of radius |r| through p1 and p2: left of p1 -> p2 for
// r >= 0 (a sag when drawn left to right), right of it for r < 0 (a crest).
// When no such circle exists (p1 = p2, or the chord is longer than 2|r|) the
// result is the chord's midpoint; callers test `arc_is_valid` first.
Point3D circle_center(const Point3D& p1, const Point3D& p2, double r);

// Central angle in degrees of the arc p1 -> p2 around pcent; 0 when the chord
// does not fit the radius or the radius is 0.
double kat_srodkowy(const Point3D& pcent, const Point3D& p1, const Point3D& p2);

// The vertical arc of the section after a node, the section given in local
// metres from p1 to p2: x, y = the arc centre, z = the arc length (never
// negative). The radius is `rad`, or `rad_h` when `rad` is 0, or the larger of
// the two when both are set. When the chord does not fit that radius the
// section has no arc and the result is (0, 0, 0).
Point3D parametry_luku(double p1x, double p2x, double p1y, double p2y, const wezel& w);
Point3D parametry_luku(double p1x, double p2x, double p1y, double p2y, const ProjectContext& program,
                       std::uint16_t tab_, std::uint16_t odc_);

// The chord of the section after node `k`: its length with the rise from the
// node's outgoing invert to the next node's incoming invert; nothing for the
// last node, which has no section.
std::optional<double> cieciwa(const odcinek& o, std::size_t k);

// Whether the section after node `node_` has an arc: `typ` 'v' the vertical
// radius `rad`, 'h' the radius `rad_h`, 'a' either. A vertical arc fits when
// the section's chord (its length with the rise from the node's outgoing
// invert to the next node's incoming invert) is shorter than 2|rad|; `rad_h`
// is tested against the section's length. The last node has no section.
bool arc_is_valid(const odcinek& o, std::size_t node_, char typ);
bool arc_is_valid(const ProjectContext& program, std::uint16_t tab_, std::size_t node_, char typ);

// A side of a value pair.
enum class Strona { s1, s2 };

// Pipe diameter in mm at node `wez_nr` (may be -1 or past the end): the
// diameter of the section after it; before the first node node 0's, at or
// after the last node the last section's. 0 for a profile without nodes.
double fi(const odcinek& o, long wez_nr, Strona co);
double fi(const ProjectContext& program, std::uint16_t tab, long wez_nr, Strona co);

// Crossings of the current profile that lie within the section after node
// `wez` (both ends included); for the last node, those at or after it.
std::size_t zlicz_kolizje_w_wezle(const ProjectContext& program, std::uint16_t wez);
// Casing pipes of the current profile whose lower end lies within the section
// after node `wez`; before the first node they count for it, at or after the
// last node for the last one.
std::size_t zlicz_oslonowe_w_wezle(const ProjectContext& program, std::uint16_t wez);
// The same counts for node `wez` of profile `tab`.
std::size_t zlicz_kolizje_w_wezle(const ProjectContext& program, std::uint16_t tab, std::uint16_t wez);
std::size_t zlicz_oslonowe_w_wezle(const ProjectContext& program, std::uint16_t tab, std::uint16_t wez);

// The next free node name for the prefix `suger`: `suger` followed by one more
// than the highest number that follows it in the node names of the project
// (with the whole-project numbering) or of profile `tab`, cut to 9 characters.
std::string inkrem(const ProjectContext& program, std::string_view suger, std::uint16_t tab);
// `inkrem` on the current profile.
std::string inkrem(const ProjectContext& program, std::string_view suger);

// The number a node name carries for the prefix `suger` in the sense of
// `inkrem`: the name must contain `suger`, and what follows as many characters
// as `suger` has from the name's start must be an integer.
std::optional<std::int64_t> numer_po_przedrostku(std::string_view nazwa, std::string_view suger);
// The highest number that follows `suger` in the node names `inkrem` looks at (0 when none).
std::uint64_t najwyzszy_numer(const ProjectContext& program, std::string_view suger, std::uint16_t tab);
// `suger` followed by `licznik` + 1, cut to its first 9 characters.
std::string nazwa_z_numerem(std::string_view suger, std::uint64_t licznik);

// True when the node is a cascade: its arriving and leaving levels (inverts
// plus the diameters times the pipe-ordinate mode `tryb` / 2000; 0 invert,
// 1 axis, 2 crown) differ at four decimals.
bool jest_kaskada(const odcinek& o, std::uint16_t wez, int tryb);

}  // namespace zen
