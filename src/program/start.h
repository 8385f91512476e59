#pragma once
// The program's start-up: where the user's folders are and what the program is called.

#include <optional>
#include <string>

namespace zen {

struct ProjectContext;

// Reads the documents and configuration folders and the program title from the
// per-user store. A folder that is not stored, or no longer exists, falls back to
// the desktop's default folder, which is created, and the configuration folder
// seeded from the program's shipped data; when even that cannot be made, to the
// program's own folder. Warns when the configuration folder has no "objects".
void przygotuj_foldery(ProjectContext& program);

// The message refusing the home folder when the default folders need it and
// it is no existing folder ($HOME naming a missing folder, or, with $HOME
// unset, the account's home missing); none when the home serves.
std::optional<std::string> odmowa_katalogu_domowego(const ProjectContext& program);

}  // namespace zen
