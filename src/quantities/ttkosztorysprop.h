#pragma once
// Headless form class of the window TtKosztorysProp ("Parametry kosztorysu"):
// the values of its controls and its handlers. It edits the estimate settings
// of the project's cost record.
#include "platform/form.h"

namespace zen {

struct OptionsContext;

class TtKosztorysProp : public platform::Form {
public:
  explicit TtKosztorysProp(OptionsContext& program)
      : Form("TtKosztorysProp", "Parametry kosztorysu"), program_(program) {}

  // "Metoda obliczeń": 0 "Uproszczona", 1 "Szczegółowa", 2 "Nie przeliczaj".
  int rg_CalculationMode = 1;
  // "Zapisz parametry kosztorysu z projektem (w pliku ZEN)".
  bool cb_SaveCalcParamsInZEN = false;

  // Each opening shows the record's values.
  void FormShow();
  // The controls into the record.
  void b_OKClick();
  // OK, then the "opcje" subset set in place into the project's bound settings
  // file, else the default one; false when the file cannot be written.
  bool b_SaveClick();

private:
  OptionsContext& program_;
};

}  // namespace zen
