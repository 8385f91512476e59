#pragma once
// The nodes' references to the project's pipe systems: which system a node
// uses (its own or its profile's default) and where its diameter stands in
// that system's diameter list. Both positions are derived data, recomputed
// whenever the systems, a node's system or a node's diameter change.
#include "model/project_state.h"
#include "model/records.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zen {

// A profile default of 255 names no pipe system; numbers given to new
// systems skip it, and a node's own number must fit its signed 16-bit field.
inline constexpr std::uint16_t kBrakTyposzeregu = 255;
inline constexpr std::uint16_t kNajwyzszyNumerTyposzeregu = 32767;
inline constexpr std::size_t kMaksTyposzeregow = 100;

// The position in `systemy` of the system numbered `numer`; -1 when none is.
int pozycja_typoszeregu(const std::vector<mat_rura_typosz>& systemy, int numer);
// The number of the system a node uses: its own, or its profile's default;
// -1 when neither names one.
int numer_typoszeregu_wezla(const odcinek& o, const wezel& w);
// The text a node's diameter has in a diameter list: "160/110" when the two
// sides differ, else the first side as a whole number ("160").
std::string tekst_srednicy(const dwie_wart& fi);
// Recomputes the pipe-system and diameter positions of node `wez_` of profile
// `odc_` (-1: of every node, of every profile).
void odswiez_idx_w_odc(ProjectState& program, int odc_, int wez_);
// The number for the next system added, taken from `nastepny` (which moves on
// past it): never 255 and never a number a system of `systemy` has; none when
// the numbers a node can hold are used up.
std::optional<std::uint16_t> nowy_numer_typoszeregu(std::uint16_t& nastepny, const std::vector<mat_rura_typosz>& systemy);

}  // namespace zen
