#pragma once
// Removal of the project's manholes and of the tanks of a profile.
#include <cstdint>

namespace zen {

struct OptionsContext;

// Deletes a project manhole: with `idx_` -1 the one of node `wez` of profile
// `tab`. Unless `bez_potwierdzenia`, asks first when the manhole is used in a
// profile; No keeps it. True when a manhole was deleted.
bool usun_studzienke(OptionsContext& program, int tab, int wez, bool bez_potwierdzenia, std::int16_t idx_);

// Removes a tank of profile `tab`: with `idx_` -1 the one of node `wez`. Never asks.
void usun_osadnik(OptionsContext& program, int tab, std::uint16_t wez, bool bez_potwierdzenia, std::int16_t idx_);

// Removes from profile `tab` every tank whose node holds an object that is not
// tank-like; a tank whose node id no node carries stays.
void usun_nieuzywane_osadniki(OptionsContext& program, std::uint16_t tab);

// The number of profiles in which a manhole is used: profiles with a manhole
// node of its name or linked to it.
int liczba_profili_studzienki(const OptionsContext& program, std::size_t idx);

}  // namespace zen
