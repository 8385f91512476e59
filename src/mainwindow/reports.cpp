/*
 * Opens the warnings and statistics windows when they exist, and runs the user's rules, whose
 * result decides whether the warnings are shown.
 */
#include "configuration/ttopcje.h"
#include "documents/ttraport.h"
#include "documents/ttwarnings.h"
#include "documents/user_rules.h"
#include "mainwindow/main_context.h"
#include "mainwindow/tform1.h"

namespace zen {

void TForm1::a_WarningsExecute() {
  if (program_.tWarnings) program_.tWarnings->pokaz();
}

void TForm1::a_UserWarningsExecute() {
  if (program_.okno_opcji == nullptr) return;
  const std::size_t dodane =
      sprawdz_reguly(program_, program_.okno_opcji->zmienne.reguly_uzytkownika, program_.okno_opcji->separator);
  // A check that returns zero leaves the warnings window as it is.
  if (dodane > 0) a_WarningsExecute();
}

void TForm1::SpeedButton9Click(bool ctrl) {
  if (program_.traport) program_.traport->pokaz_statystyki(ctrl);
}

}  // namespace zen
