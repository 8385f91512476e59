#pragma once
// What a read of a project file took other than the file held, told to the
// user: opening a project and inserting profiles from one say the same.
#include "model/project_file.h"

#include <string>
#include <vector>

namespace zen {

struct ProjectContext;

// The values of `plik` read as 0, each with its line.
void pokaz_bledne_pozycje(ProjectContext& program, const std::string& plik, const std::vector<BlednaPozycja>& bledne);
// Every message of the read: the values read as 0, the header values that
// took their defaults, the profiles whose node count disagrees with their
// node lists.
void pokaz_komunikaty_odczytu(ProjectContext& program, const std::string& plik, const KontekstOdczytu& kontekst);

}  // namespace zen
