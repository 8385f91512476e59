#pragma once
// The options the project's routines read, taken from the options store into
// the typed values of the project context.
#include "model/model_settings.h"
#include "model/recalc_settings.h"

namespace zen {

struct OptionsContext;
class Ttopcje;

// Reads the controls that the recalculation depends on into one typed object;
// an unreadable number keeps the factory default.
UstawieniaPrzeliczenia ustawienia_z_opcji(const OptionsContext& program);
// The options of the manholes' recomputation.
UstawieniaStudzienek ustawienia_studzienek_z_opcji(const OptionsContext& program);
// The other options the project's routines read, from the dialog `o`.
UstawieniaModelu ustawienia_modelu_z_opcji(const Ttopcje& o);
// Refreshes `program.ustawienia_przeliczenia`, `program.ustawienia_studzienek` and `program.ustawienia_modelu` from the store.
void odswiez_ustawienia_przeliczenia(OptionsContext& program);
// Refreshes `program.ustawienia_modelu` from the dialog `o` (which may not yet
// be the context's options dialog while it is being made).
void odswiez_ustawienia_modelu(OptionsContext& program, const Ttopcje& o);

}  // namespace zen
