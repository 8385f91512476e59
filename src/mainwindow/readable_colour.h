#pragma once
// Text colours of the grids that read on their cells.
#include "model/mat_stat.h"

namespace zen {

// A text colour that reads on background `tlo` (both 0x00BBGGRR): `tekst`
// itself when it stands out enough (a contrast ratio of at least 3 : 1), else
// `tekst` darkened until it does, or white on a background too dark for any
// shade of it. A pipe system coloured like the grid's white thus still shows.
kolor_ekranu czytelny_kolor(kolor_ekranu tekst, kolor_ekranu tlo);

}  // namespace zen
