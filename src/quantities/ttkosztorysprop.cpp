#include "quantities/ttkosztorysprop.h"

#include "configuration/options_context.h"
#include "configuration/settings_file.h"

namespace zen {

void TtKosztorysProp::FormShow() {
  const kosztorysy& k = program_.kosztorysy_projektu;
  rg_CalculationMode = k.CalculationMode <= 2 ? k.CalculationMode : -1;
  cb_SaveCalcParamsInZEN = k.SaveCalcParamsInZEN;
}

void TtKosztorysProp::b_OKClick() {
  kosztorysy& k = program_.kosztorysy_projektu;
  if (rg_CalculationMode >= 0 && rg_CalculationMode <= 2) k.CalculationMode = static_cast<std::uint8_t>(rg_CalculationMode);
  k.SaveCalcParamsInZEN = cb_SaveCalcParamsInZEN;
}

bool TtKosztorysProp::b_SaveClick() {
  b_OKClick();
  return zapisz_opcje(program_, plik_ustawien(program_), "opcje");
}

}  // namespace zen
