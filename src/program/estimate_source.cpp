#include "program/estimate_source.h"

#include "documents/ttwarnings.h"
#include "mainwindow/main_context.h"
#include "mainwindow/tform1.h"
#include "quantities/ustawienia_ilosci.h"
#include "quantities/zestawienie.h"

namespace zen {

void ZrodloKosztorysuProgramu::zestawienie_materialow(int typ) {
  zen::zestawienie_materialow(program_, typ, ustawienia_ilosci(program_));
}

void ZrodloKosztorysuProgramu::rysuj() {
  if (program_.Form1) program_.Form1->a_DrawMakeExecute();
}

void ZrodloKosztorysuProgramu::pokaz_ostrzezenia() {
  if (program_.tWarnings) program_.tWarnings->pokaz();
}

}  // namespace zen
