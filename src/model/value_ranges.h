#pragma once
// The ranges the numeric node columns hold their values in, in the units the
// columns show. A typed value outside its column's range is refused; a value
// that a file brought in outside it cannot be drawn (a diameter of twenty
// digits would stretch the drawing until nothing else of it shows), so the
// drawing names it instead.
#include <cstdint>
#include <vector>

namespace zen {

struct ProjectContext;

struct ZakresKolumny {
  double od = 0;
  double do_ = 0;
  // A finite number from `od` to `do_`.
  bool obejmuje(double v) const;
};

// The range of logical column `k`; a column without its own takes any finite
// number within the general bound of ±10^12.
ZakresKolumny zakres_kolumny(std::uint8_t k);

// One stored node value a drawing cannot place.
struct WartoscPozaZakresem {
  std::uint16_t tab = 0;      // profile index
  std::uint16_t wez = 0;      // node index
  std::uint8_t kolumna = 0;   // logical column id
  double wartosc = 0;
};

// The node values that place the drawing's geometry (ordinates, depth,
// diameter, trench width, chainage, length, angle, bend radii, horizontal
// scale, plan coordinates; both sides of a pair) that lie outside their
// columns' ranges, profile by profile and node by node, at most `najwyzej`.
// A section's length counts by its size (a negative one has its own message).
std::vector<WartoscPozaZakresem> wartosci_poza_zakresem(const ProjectContext& p, std::size_t najwyzej);

}  // namespace zen
