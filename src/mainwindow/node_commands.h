#pragma once
// The node commands of the main window: insert, delete, paste and the clearing
// of the node grid. They edit the current profile and keep the grid's rows.
#include <cstdint>

namespace zen {

struct MainContext;

// Inserts a node into the current profile: at the end with `na_koncu`, else
// before the node of the grid's current row. Auto-fills it and recalculates.
void wstaw(MainContext& program, bool na_koncu);

// Deletes nodes `wez` to `wez_to` of profile `tab` (asks first unless
// `bez_potwierdzenia`). Crossings, casing pipes and cross-sections that hung
// from them are unlinked; the nodes' manholes (with their own question) and
// tanks are removed. The current profile is recalculated.
void usun_wezel(MainContext& program, std::uint16_t tab, std::uint16_t wez, std::uint16_t wez_to,
                bool bez_potwierdzenia);

// Pastes the node clipboard over the node of the grid's current row; the node
// keeps its id. Returns false.
bool wklej_wezel(MainContext& program);

// Deletes, in every profile with at least two nodes, from the last node down,
// each empty node (pusty_wezel: its terrain in force 0 on both sides, its
// length and plan coordinates 0, and nothing the user entered), without asking.
void kasowanie_pustych(MainContext& program);

// Empties the node grid.
void czysc_dane(MainContext& program);

}  // namespace zen
