#pragma once
// A plain-text dump of the open project: one line per profile, then one line
// per node with the node's id and "key=value" for each node column key. It is
// what the headless driver prints, so end-to-end checks can compare projects.
#include "model/columns.h"

#include <array>
#include <string>
#include <string_view>

namespace zen {

struct ProjectContext;

std::string zrzut_projektu(const ProjectContext& program);

}  // namespace zen
