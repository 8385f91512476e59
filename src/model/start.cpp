/*
 * Starts a new project by replacing the profile list with one node-less default profile.
 */
#include "model/start.h"

#include "model/program.h"

namespace zen {

void przygotuj_foldery(Program&) {}
wezel czysty_wezel(const Program&, wezel w) { return w; }
void nowy_projekt(Program& p) { p.odcinki.assign(1, odcinek{}); }

}  // namespace zen
