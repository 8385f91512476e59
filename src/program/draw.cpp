#include "program/draw.h"

#include "configuration/ttopcje.h"
#include "drawing/block_library.h"
#include "drawing/text_metrics.h"
#include "mainwindow/tform1.h"
#include "profile_drawing/profile_drawing.h"
#include "program/program.h"

namespace zen {

WynikRysunku rysuj_projekt(Program& program, const std::string& cel) {
  Ttopcje& o = *program.okno_opcji;
  const char separator = program.ustawienia_modelu.forma.separator;
  TableTextMetrics miara;
  UslugiProfilu uslugi(program, o.kontrolki, o.zmienne, separator);
  uslugi.plik_jezyka = o.plik_jezyka;
  if (program.Form1) {
    uslugi.metryka = &program.Form1->ts_InfoTable.metryka;
    uslugi.bez_metryki = program.Form1->ts_InfoTable.a_it_WithoutInfoTable;
  }
  KontekstRysunku k{program, o.kontrolki, o.zmienne, miara, uslugi,
                    [](std::string_view nazwa) { return obiekty(nazwa); }};
  k.separator = separator;
  if (cel == "in") {
    k.widok = program.widok_podgladu;
    // The preview panel is black: what is black on paper is drawn white there.
    k.kolor_tla_podgladu = 0;
  }
  return draw_make(k, cel);
}

}  // namespace zen
