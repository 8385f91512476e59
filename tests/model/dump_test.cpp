/*
 * Fills one node with mostly distinct values and compares the project's whole text dump, so a
 * missing, renamed or reordered key shows up as a difference.
 */
#include "model/dump.h"
#include "model/project.h"
#include "support/test_program.h"

#include <gtest/gtest.h>

namespace zen::model_dump_test {
namespace {

TEST(Dump, ANodeLineHoldsEveryColumnKeyFilled) {
  test::TestProgram t;
  odcinek& o = t.p().odcinki.front();
  o.idp = 1;
  o.nazwa = "a";
  wezel w = czysty_wezel(t.p());
  w.id = 4;
  // The dump takes ter, terp, lin and lin2 from these computed pairs. Equal sides print as one
  // number (101.5), unequal ones as two (102/102.25).
  w.ter_obl = {101.5, 101.5};
  w.terp_obl = {102, 102.25};
  w.lin_obl = {99, 99};
  w.lin2_obl = {98, 98};
  w.dno = {99.5, 99.25};
  w.zag = {2, 2.25};
  w.fi = {200, 200};
  w.szer = {0.8, 0.8};
  w.dlug = 12.5;
  w.spad = 0.5;
  w.odl = 30;
  w.kat = 15;
  w.flow = 1.5;
  w.sflow = 4.5;
  w.scale = 500;
  w.wsplx = 1000;
  w.wsply = 2000;
  // Printed under the key user1, just as tidx comes out as pipe.
  w.oblicz = 7.25;
  w.rad = 40;
  w.rad_h = 50;
  w.tidx = 2;
  w.mat = "PVC";
  w.obiekt = "sump";
  w.kom = "k";
  w.wez = "S1";
  o.wezly = {w};
  EXPECT_EQ(zrzut_projektu(t.p()),
            "profile 0 id=1 name=a type=i nodes=1\n"
            "node id=4 ter=101.5 dno=99.5/99.25 zag=2/2.25 dlug=12.5 spad=0.5 pipe=2 mat=PVC fi=200 odl=30 "
            "obiekt=sump kom=k wez=S1 terp=102/102.25 kat=15 lin=99 lin2=98 kol=0 osl=0 szer=0.8 flow=1.5 "
            "sflow=4.5 scale=500 wsplx=1000 wsply=2000 user1=7.25 rad=40 rad_h=50\n");
}

}  // namespace
}  // namespace zen::model_dump_test
