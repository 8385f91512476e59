#pragma once
// Whole-profile operations that change which node a thing hangs from: split,
// join and reverse, with the renewal of the entries' chainage copies and two
// node tests. They change the project's data only and report every node that
// now lives under another (profile id, node id), so the caller can carry its
// own references (undo entries) along; the project's own links (manhole link
// lists, crossings linked to another profile) are carried here.
#include <cstdint>
#include <string_view>
#include <vector>

namespace zen {

struct ProjectContext;

// A node known as (idp_stary, id_stary) is now (idp_nowy, id_nowy).
struct PrzeniesionyWezel {
  std::uint16_t idp_stary = 0;
  std::uint16_t id_stary = 0;
  std::uint16_t idp_nowy = 0;
  std::uint16_t id_nowy = 0;
  bool operator==(const PrzeniesionyWezel&) const = default;
};

struct WynikPrzeksztalcenia {
  bool zmieniono = false;
  // The profile made (split) or left (join): its index, brak_indeksu when none.
  std::uint16_t profil = 0xFFFF;
  std::vector<PrzeniesionyWezel> przeniesione;
};

// Sets every entry's chainage copy to the chainage of its node (entries whose
// node is gone keep theirs).
void odswiez_odl(ProjectContext& program, std::uint16_t odc_nr);

// Whether some profile has a node of that name at an inner position.
bool czy_wezel_wewn(const ProjectContext& program, std::string_view wez_);

// Whether two nodes (each given by its profile and node index) have the same
// non-zero coordinates; false for an index out of range.
bool czy_wezly_takie_same_wspl(const ProjectContext& program, std::uint16_t prof_idx1, std::uint16_t prof_idx2,
                               std::uint16_t wez_idx1, std::uint16_t wez_idx2);

// Splits profile `odc_nr_` at its inner node `wez_nr_`: the profile keeps
// nodes 0 … cut, a new profile inserted after it (named "profil" with the
// smallest free number, the profile's settings) takes the cut … last, shifted
// to start at chainage 0. With `porzadkuj_edytory` entries and tanks go to
// the part whose nodes they hang from (re-anchored first when they lie on the
// other side of the cut or past the last node). With `przelicz_ct` both parts
// are recalculated (also when nothing was cut). Nothing changes when the list
// of profiles is full (limit_profili). With `przelicz_ct` the cut node's missing terrain
// comes from the terrain in force made current first.
WynikPrzeksztalcenia profil_podziel(ProjectContext& program, std::uint16_t odc_nr_, std::uint16_t wez_nr_,
                                    bool przelicz_ct, bool porzadkuj_edytory);

// Appends profile `odc_nr_2` to the end of profile `odc_nr_1`: a shared first
// node (same name, or both unnamed with equal non-zero coordinates) merges
// with the last one and gives it its outgoing section (length, slope,
// material, pipe system, both sides of the diameter and the trench width, the
// outgoing invert and depth); the other nodes get new
// ids above every id of the first profile, their entries and tanks follow;
// the chainage continues the first profile's. Then `odc_nr_2` is deleted
// (`usun_skopiowany`) or its nodes emptied. With `przelicz_ct` the joined
// profile is recalculated. Refused (nothing changes) for the same profile,
// an empty side, or when the new ids would pass 65534.
WynikPrzeksztalcenia profil_polacz(ProjectContext& program, std::uint16_t odc_nr_1, std::uint16_t odc_nr_2,
                                   bool przelicz_ct, bool usun_skopiowany);

// Reverses profile `odc_nr`: the last node becomes the first, section data
// move to the node that now starts the section, the placed entries are
// mirrored about their nodes, tank-like objects of inner nodes move to the
// other end of their section, the flow direction is inverted and the flows
// summed again; the profile is recalculated. Chainages are mirrored
// (c' = first + last − c), so no section length changes.
WynikPrzeksztalcenia odwroc_kolejnosc(ProjectContext& program, std::uint16_t odc_nr);

}  // namespace zen
