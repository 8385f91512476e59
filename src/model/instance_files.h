#pragma once
// The work files of one running instance, which another instance never takes
// for its own: each instance (each program context) has a mark that its
// files' names carry.
#include <string>

namespace zen {

struct ProjectState;

// Gives the instance of `p` its mark: empty for the first instance, "-<n>"
// for another; forgotten again as the instance ends.
void ustaw_znak_instancji(ProjectState& p, std::string znak);
void zapomnij_znak_instancji(ProjectState& p);
// The mark of the instance of `p`; empty when it was given none.
const std::string& znak_instancji(const ProjectState& p);

// The drawing file this instance makes and reads back for the preview, the
// print and the copy handed to the CAD program: "rysunek.dxf" in the
// configuration folder, "rysunek-<n>.dxf" there for another instance, so that
// two instances never show or hand out each other's drawing.
std::string plik_rysunku(const ProjectState& p);

}  // namespace zen
