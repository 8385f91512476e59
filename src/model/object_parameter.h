#pragma once
// Object parameters of a node read as numbers for the calculations.
#include <cstdint>

namespace zen {

struct ProjectContext;

// Object parameter `idx` (from 0) of node `wez` of profile `tab` at `level`
// (1 the node's `var`, 2 its `var2`) read as a number. A parameter that is
// missing, empty or not a number takes the default of the node's object kind,
// so a calculation never stops half-way on an unreadable parameter.
double parametr_obiektu(const ProjectContext& program, std::uint16_t tab, std::uint16_t wez, int idx, int level = 1);

}  // namespace zen
