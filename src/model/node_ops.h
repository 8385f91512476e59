#pragma once
// Operations on a profile's node list and the look-ups of nodes and profiles:
// inserting a node with the auto-fill of the options, deleting nodes with the
// clean-up of what hangs from them, pasting the node clipboard, deleting empty
// nodes, and the look-ups by id, by chainage and by object text. Indexes of
// profiles and nodes are 16-bit; brak_indeksu (65535) means "none" in every
// look-up that can fail. The main window's grid and actions call these; every
// change of the current profile ends with its recalculation.
#include "model/records.h"

#include <cstdint>
#include <string_view>

namespace zen {

struct ProjectContext;

// Highest node id of profile `odc_idx_`; 0 for a profile without nodes or an
// index out of range.
std::uint16_t max_id(const ProjectContext& program, std::uint16_t odc_idx_);

// The id a new node of profile `tab` gets: one above the highest id that a node
// holds or that an entry still points at (the profile's placed lists, its tanks,
// crossings of other profiles linked to it and the manholes' link lists), so an
// entry orphaned by a deletion never re-attaches to a new node. When that would
// pass 65534, the smallest id that nothing uses; brak_indeksu when none is left.
std::uint16_t nastepny_id_wezla(const ProjectContext& program, std::uint16_t tab);

// Index of the node with id `node_id`; brak_indeksu when none.
std::uint16_t node_id2idx(const ProjectContext& program, std::uint16_t tab_idx, std::uint16_t node_id);
// Index of the profile with id `profil_id`; brak_indeksu when none.
std::uint16_t profil_id2idx(const ProjectContext& program, std::uint16_t profil_id);

// Index of the node that begins the section holding chainage `odl_`: 0 before
// the first node; brak_indeksu past the last node, exactly at it, and for a
// profile with fewer than two nodes.
std::uint16_t znajdz_wezel_przed_odl(const ProjectContext& program, std::uint16_t odc_idx_, double odl_);

// Index of the first node whose object contains `obiekt` (both lower-cased); 0
// when none, so a match at the first node and no match look alike.
std::uint16_t obiekt_szuk(const ProjectContext& program, std::string_view obiekt, std::uint16_t odcinek);

// True when there is at most one profile or every profile has the same pipe
// ordinate reference (`rzedna`).
bool takie_same_odniesienia_rzednej_rury(const ProjectContext& program);

// Whether profile `tab` holds data for an optional row of the drawing: "linia",
// "linia2", "teren_proj", "kat" or "skala" (any other key: false). `kolumna` is
// not used.
bool czy_sa_dane(const ProjectContext& program, std::uint16_t tab, std::uint8_t kolumna, std::string_view kol);

// Fills the still empty fields of node `wez_` of profile `tab_` from the
// auto-fill options: slope, material, diameter, trench width. `co_` is the grid
// position of the edited column (brak_kolumny: all); `force` takes the
// configured values also where the mode says "as the previous node".
void autouzupelnianie(ProjectContext& program, std::uint16_t tab_, std::uint16_t wez_, std::uint8_t co_, bool force);

// Whether node `wez` of profile `tab` is an empty node, one the deletion of
// empty nodes takes away: not the profile's last node, its existing terrain in
// force exactly 0 on both sides, its section length 0 and both plan
// coordinates 0, and nothing the user entered: no object, name or comment, no
// invert (nor depth) where the profile takes it as entered, no design terrain,
// line ordinate or flow of its own, and no entry of a list hanging from it or
// linked to it (crossings, casing pipes, cross-sections, terrain descriptions,
// boundaries, ordinates, tanks, crossings of other profiles, manholes).
bool pusty_wezel(const ProjectContext& program, std::uint16_t tab, std::uint16_t wez);

}  // namespace zen
