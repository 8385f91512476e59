#pragma once
// Records of a project.
#include <string>
#include <vector>

namespace zen {
struct wezel {};
struct odcinek { std::string nazwa; std::vector<wezel> wezly; };
}
