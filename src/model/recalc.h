#pragma once
// Recalculation of one profile after an edit: lengths, directions and break
// angles from plan coordinates; chainages or lengths; the design terrain; the
// ordinates in force of both terrains and lines 1 and 2; interpolated pipe
// inverts; the invert, depth and slope of every node by what the profile takes
// as entered; depths below the terrain; trench widths; node names; materials;
// and the vertical arcs of the sections.
//
// Each step runs only when the edited column (a grid position, see
// model/column_map.h) is one it depends on, or for `wszystkie_kolumny`. The
// options come from `ProjectContext::ustawienia_przeliczenia`; the distance mode, the
// value entered by hand and the pipe-ordinate reference are the profile's own
// (`stala_odleglosci`, `stala`, `rzedna`).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zen {

struct ProjectContext;

// The interior nodes of every profile by name, for a pass that recalculates
// many profiles: a profile whose first node is named finds the node it
// branches off without scanning every other profile. At the first look-up the
// index takes the names the profiles' first nodes have then (the names a pass
// looks for) and gathers the interior nodes that bear one of them; the names
// the recalculation itself gives are added as it gives them. A name that was
// not among them is looked for by a scan of the project. Every entry found is
// checked against the project as it is, so a stale one is never used.
class IndeksOdgalezien {
public:
  explicit IndeksOdgalezien(const ProjectContext& program) : program_(program) {}

  struct Wezel {
    std::size_t tab;
    std::size_t wez;
  };
  // The node where profile `tab` branches off: the last interior node (in
  // profile order, then node order) named `nazwa` of another profile of more
  // than two nodes and of network type `typ`; `tab` itself when there is none.
  Wezel odgalezienie(std::size_t tab, char16_t typ, std::string_view nazwa);
  // Node `wez` of profile `tab` has been given a name.
  void nazwano(std::size_t tab, std::size_t wez);

private:
  void zbuduj();
  // The place of `nazwa` among the names looked for, -1 when it is none of them.
  int szukana(std::string_view nazwa) const;
  // Whether node `wez` of profile `tab` may be where a profile of type `typ`
  // other than `dla` branches off by the name `nazwa`.
  bool pasuje(std::size_t dla, char16_t typ, std::string_view nazwa, std::size_t tab, std::size_t wez) const;

  const ProjectContext& program_;
  bool zbudowany_ = false;
  std::vector<std::string> nazwy_;      // the names looked for
  std::vector<std::int32_t> tablica_;   // open addressing over nazwy_, -1 for an empty slot
  std::vector<std::vector<Wezel>> wpisy_;  // the interior nodes bearing each name, in the order found
};

// Recalculates profile `tab` for an edit of the column at grid position `kol_`
// (255: everything). When `tab` is the current profile the node grid is
// refreshed, passing `clear_last_row` on. Always returns true. A pass over
// many profiles passes one `indeks` to every call.
bool przelicz(ProjectContext& program, std::uint16_t tab, bool clear_last_row, std::uint8_t kol_,
              IndeksOdgalezien* indeks = nullptr);

// Recalculates the whole project as a drawing does: the flow totals of every
// profile (model/flows.h), then every profile of more than one node for all
// columns. Every command that changes the network's shape (split, join,
// delete, move, reverse, insertion, paste, import) ends with it, so that the
// flows and the computed values it leaves are those a recalculation gives.
void przelicz_projekt(ProjectContext& program);

// Makes the completed ordinates of profile `tab` current: both terrains and
// lines 1 and 2 in force (`ter_obl`, `terp_obl`, `lin_obl`, `lin2_obl`),
// interpolated or copied from the entered values as a recalculation of every
// column makes them. Nothing entered and no other value changes, so a profile
// just read shows what it holds without counting as modified.
void uzupelnij_rzedne_w_mocy(ProjectContext& program, std::uint16_t tab);

// A pipe ordinate to 10^-6 m: to the nearest (ties to even), or upwards when
// `w_gore`; upwards, the value is first rounded to 10^-9 m so that binary noise
// (99.21000000000001) does not count as a rise of 10^-6.
double zaokraglij_do_mikrometra(double v, bool w_gore);

}  // namespace zen
