#pragma once
// The recalculation's options, taken from the options store.
#include "model/recalc_settings.h"

namespace zen {

struct Program;

// Reads the controls that the recalculation depends on into one typed object;
// an unreadable number keeps the factory default.
UstawieniaPrzeliczenia ustawienia_z_opcji(const Program& program);
// Refreshes `program.ustawienia_przeliczenia` from the store.
void odswiez_ustawienia_przeliczenia(Program& program);

}  // namespace zen
