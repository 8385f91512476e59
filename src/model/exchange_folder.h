#pragma once
// Where the file dialogs of import and export start.
#include "model/project_state.h"

#include <string>

namespace zen {

// Beside the open project, or in the projects folder while the project has
// no file yet.
inline std::string katalog_wymiany(const ProjectState& stan) {
  const auto ukosnik = stan.plik_projektu.find_last_of('/');
  return ukosnik == std::string::npos ? stan.katalog_projektow : stan.plik_projektu.substr(0, ukosnik + 1);
}

}  // namespace zen
