#pragma once
// Object kinds at nodes: the groups of kind keywords, their display names, the
// catalogue prefixes of outside treatment objects and the look-up of a node's
// object record.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zen {

struct ProjectContext;

// True when `oryg` (lower-cased) is a kind of the group `typ`: "osadnikopodobne",
// "budynkopodobne", "studzienki", "inne", "armatura", "vars" or "all" (compared exactly).
bool jest_obiekt2(std::string_view oryg, std::string_view typ);

// One display name: the kind keyword, the main window's control (menu item or
// action) whose caption is the name, and its Polish caption. A kind may be
// named one way only: `do_nazwy` keyword to name, `do_obiektu` name to keyword.
struct podpis_obiektu {
  std::string_view obiekt;
  std::string_view kontrolka;  // empty: a fixed text that no language replaces
  std::string_view podpis;
  bool do_nazwy = true;
  bool do_obiektu = true;
};

// The display names in their fixed order (the reverse look-up depends on it).
std::span<const podpis_obiektu> podpisy_obiektow();

// Captions by control name. The main window holds the current ones; the
// language switch replaces them.
using podpisy_kontrolek = std::map<std::string, std::string, std::less<>>;
// The Polish captions of every control named in podpisy_obiektow() and of the
// category submenus "mi_Fittings" ("Armatura") and "mi_Other" ("Inne").
podpisy_kontrolek domyslne_podpisy_obiektow();

// Display name of a kind keyword, lower-cased. With `lista_kategorii` the kinds
// of "armatura" and "inne" (and those words) give the caption of their category
// submenu; without it the words "armatura" and "inne" give an empty name. A text
// without a caption comes back lower-cased.
std::string obiekt2nazwa(const ProjectContext& program, std::string_view oryg, bool lista_kategorii);

// Keyword of a display name (compared lower-cased; the last matching caption
// wins). "Zawór" and "Typoszereg rur" are not translated back; a text that
// matches nothing is returned unchanged.
std::string nazwa2obiekt(const ProjectContext& program, std::string_view oryg);

// The name prefix of the outside tank catalogue for an internal word ("osadn" is
// "epurbloc", ...), lower-case; none for any other word, so the caller keeps what it had.
std::optional<std::string_view> prefiks_katalogowy(std::string_view slowo);

// Index of the object record of node `node_idx` of profile `tab_idx` (its tank
// in the profile's list or its manhole in the project's), -1 when none; the
// result is also stored in the node's `obiekt_idx`.
int znajdz_obiekt(ProjectContext& program, std::uint16_t tab_idx, std::uint16_t node_idx);

// One entry of a link list without its terminator: "<profile id>|<node id>".
std::string wpis_linku(std::uint16_t idp, std::uint16_t id);
// The same entry kept on the stack, for a list built for every node.
class WpisLinkuTekstem {
public:
  WpisLinkuTekstem(std::uint16_t idp, std::uint16_t id);
  std::string_view tekst() const { return {tekst_, dlugosc_}; }

private:
  char tekst_[12];  // two ids of at most five digits and the bar
  std::size_t dlugosc_;
};
// An entry read back: the profile's and the node's ids, nothing unless both are whole numbers.
struct WpisLinku {
  std::int64_t idp = 0;
  std::int64_t id = 0;
};
std::optional<WpisLinku> czytaj_wpis_linku(std::string_view wpis);
// Appends the entry of a node to a link list, each entry followed by U+001E.
void dopisz_link(std::string& linki, std::uint16_t idp, std::uint16_t id);

// Whether a manhole's link list holds the entry "<profile id>|<node id>" as a
// whole entry (entries end with U+001E).
bool link_zawiera(std::string_view linki, std::uint16_t idp, std::uint16_t id);

// Whether the section after node `wez_` of profile `odc_` is a drain: it leaves
// a distribution box and reaches a closing or collecting box. False for the
// last node and for indexes out of range.
bool czy_jest_drenaz(ProjectContext& program, std::uint16_t odc_, std::uint16_t wez_);
// The same for every node of profile `odc_` (1: a drain), each node's object
// looked up once, in node order, with all that the look-up does to the
// project; empty for an index out of range.
std::vector<char> drenaze_profilu(ProjectContext& program, std::uint16_t odc_);

// True when every profile is drawn.
bool wszystkie_profile_wlaczone(const ProjectContext& program);

}  // namespace zen
