#pragma once
// Draws the project with a profile drawing the test made itself (its own
// settings or steps) in place of the one the program builds from the options.
#include "configuration/ttopcje.h"
#include "drawing/block_library.h"
#include "drawing/draw_make.h"
#include "drawing/text_metrics.h"
#include "profile_drawing/profile_drawing.h"
#include "program/program.h"
#include "support/test_program.h"

#include <gtest/gtest.h>

#include <memory>

namespace zen::test {

// A fixture with a fresh program whose line kinds each draw on a layer of
// their own ("k" and the kind's index) and whose table under the profile has
// no rows, so tests find each kind's lines by layer.
class RysunekTest : public ::testing::Test {
protected:
  void SetUp() override {
    p.odcinki.reserve(8);
    auto& linie = p.okno_opcji->zmienne.definicje_linii;
    for (std::size_t k = 0; k < linie.size(); ++k) linie[k].warstwa_linii = "k" + std::to_string(k);
    p.okno_opcji->zmienne.wiersze_tabeli.clear();
  }
  TestProgram t;
  Program& p = t.p();
};

// `separator` is the decimal separator of the drawing's numbers, the
// program's when 0; it should be the one the profile's settings were made with.
// `widok` is the view the drawing's writer is made for.
inline WynikRysunku rysuj_z_profilem(Program& p, RysunekProfilu& rys, char separator = 0,
                                     WidokRysunku widok = WidokRysunku::profil) {
  struct Uslugi : UslugiRysunku {
    RysunekProfilu* r = nullptr;
    std::unique_ptr<PisarzEncji> pisarz_encji() override {
      struct Posrednik : PustePisarzEncji {
        RysunekProfilu* r = nullptr;
        void write_entities(DXF_Writer& w) override { r->write_entities(w); }
        void write_entities_przekroj(DXF_Writer& w) override { r->write_entities_przekroj(w); }
      };
      auto x = std::make_unique<Posrednik>();
      x->r = r;
      return x;
    }
  } uslugi;
  uslugi.r = &rys;
  TableTextMetrics miara;
  Ttopcje& o = *p.okno_opcji;
  KontekstRysunku k{p, o.kontrolki, o.zmienne, miara, uslugi, [](std::string_view nazwa) { return obiekty(nazwa); }};
  k.separator = separator != 0 ? separator : p.ustawienia_modelu.forma.separator;
  k.widok = widok;
  return draw_make(k, "out");
}

}  // namespace zen::test
