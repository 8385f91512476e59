#include "program/estimate_source.h"

#include "documents/ttwarnings.h"
#include "mainwindow/main_context.h"
#include "mainwindow/tform1.h"

namespace zen {

void zestawienie_dla_kosztorysu(MainContext& /*program*/, int /*typ*/) {}

void ZrodloKosztorysuProgramu::rysuj() {
  if (program_.Form1) program_.Form1->a_DrawMakeExecute();
}

void ZrodloKosztorysuProgramu::pokaz_ostrzezenia() {
  if (program_.tWarnings) program_.tWarnings->pokaz();
}

}  // namespace zen
