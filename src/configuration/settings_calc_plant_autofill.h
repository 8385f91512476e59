#pragma once
// The key tables of the settings sections that carry the cost-estimate settings
// ([calc], with the summaries [calc_r], [calc_m], [calc_s]), the ventilation and
// treatment-plant options ([uklad]) and the autofill of new nodes ([autouzup]).
// The settings operations reach them through the writers and readers of
// configuration/settings_hooks.h.
//
// Each table holds its rows in the order the list writer writes them; the
// in-place writer and the reader walk the same rows in their own orders.
#include "configuration/settings_keys.h"

#include <string>

namespace zen {

// [calc]: the seven options of the estimate-options dialog.
const KeyTable& tabela_calc_okno();
// [calc]: the cost parameters (estimate kind, job rate, corrections, rates).
const KeyTable& tabela_calc_parametry();
// [uklad]: the ventilation keys; the treatment-plant keys.
const KeyTable& tabela_uklad_wentylacja();
const KeyTable& tabela_uklad_oczyszczalnia();
// [autouzup]: the first block (also in project files), the second.
const KeyTable& tabela_autouzup_1();
const KeyTable& tabela_autouzup_2();

// One line of a summary section: "index¤unit¤name¤price".
std::string linia_zestawienia(const koszt_material& m);

namespace sekcje {
// Reader, word "opcje": the [autouzup] keys of the second block.
void czytaj_autouzup_2(Stan& s);
// List writer, word "opcje", after the subset: the estimate options of the file
// `plik` being replaced, which only the estimate-options dialog sets and which
// the whole file written again must not lose.
void zachowaj_opcje_kosztorysu(SettingsSink& sink, Stan& s, const std::string& plik);
}  // namespace sekcje

}  // namespace zen
