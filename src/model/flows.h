#pragma once
// Flow totals. Each node carries the flow that enters the network there
// (`flow`); the totals accumulate it along each profile into `sflow`, in the
// direction in which flow collects for the profile's network type, and carry
// the total of a profile whose outlet node has the name of a node of another
// profile into that node as an inflow (`doplyw`). While walking these joins the
// pass can also give the joining profile's outlet the pipe invert and the
// terrain of the node it joins (options).
#include <cstdint>

namespace zen {

struct ProjectContext;

// Index of a network-type letter among "w", "k", "d", "g", "c", "m", "i" (0 to
// 6); 7 for any other letter. The index into every per-network-type table.
std::uint8_t getflowindex(char16_t typ);

// Whether flow of a network type collects in the direction of flow (sewer,
// storm sewer, land drainage) rather than against it (water, gas, heat, other).
// An index outside the seven counts as "i".
bool sumowanie_z_przeplywem(std::uint8_t indeks_sieci);

// The whole pass over the project: resets the inflows and the summation
// directions, sums the joins of every profile, then the totals of every
// profile.
void przelicz_przeplywy(ProjectContext& program);

// Sets `kierunek_sumowania` of profile `tab`: forward when the profile's flow
// direction and its network type's direction agree.
void przelicz_przeplywy_ustalenie_kierunku_sumowania(ProjectContext& program, std::uint16_t tab);

// Adds to the nodes of profile `tab2` the totals of the profiles that join it,
// recursively, and (per the options) aligns their outlets. A profile already on
// the chain of joins being walked is not entered again, so a cycle of names
// ends. The chain is the call's own: `tab2` = `tab_without` starts it.
void przelicz_przeplywy_sumowanie_przylaczy(ProjectContext& program, std::uint16_t tab2, std::uint16_t tab_without);

// Accumulates `sflow` along profile `tab` from `flow` and `doplyw`. The
// starting node counts its inflow; the outlet counts its own flow but not the
// inflow of profiles joining there.
void przelicz_przeplywy_tylko_suma(ProjectContext& program, std::uint16_t tab);

}  // namespace zen
