/*
 * Keeps the instance's mark in ProjectState and builds the drawing's path from it on each call,
 * joining the folder name without adding a separator.
 */
#include "model/instance_files.h"

#include "model/project_state.h"

#include <utility>

namespace zen {

void ustaw_znak_instancji(ProjectState& p, std::string znak) { p.znak_instancji = std::move(znak); }

void zapomnij_znak_instancji(ProjectState& p) { p.znak_instancji.clear(); }

const std::string& znak_instancji(const ProjectState& p) { return p.znak_instancji; }

std::string plik_rysunku(const ProjectState& p) {
  return p.katalog_konfiguracji + "rysunek" + znak_instancji(p) + ".dxf";
}

}  // namespace zen
