#pragma once
// Profiles for tests: blank nodes at given chainages, with section lengths
// that agree with them, and a fixture with a fresh program.
#include "model/project.h"
#include "program/program.h"
#include "support/test_program.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace zen::test {

// Replaces the nodes of profile `tab` (created when missing) by blank nodes at
// the chainages `odl`, ids from 1, each with the length to the next node.
inline odcinek& profil_z_wezlami(Program& p, std::initializer_list<double> odl, std::size_t tab = 0) {
  while (p.odcinki.size() <= tab) p.odcinki.emplace_back();
  odcinek& o = p.odcinki[tab];
  o.rysuj = 1;
  o.wezly.clear();
  std::vector<double> x(odl);
  for (std::size_t i = 0; i < x.size(); ++i) {
    wezel w = czysty_wezel(p);
    w.id = static_cast<std::uint16_t>(i + 1);
    w.odl = x[i];
    w.dlug = i + 1 < x.size() ? x[i + 1] - x[i] : 0;
    o.wezly.push_back(w);
  }
  return o;
}

// Profile 0 with nodes at 0, 20 and 40 m (ids 1..3), inverts 100, 99.5 and 99
// (2.5 %) under terrain 2 m higher (existing and design), 300 mm pipes, and
// the compare level fixed at 90.
inline odcinek& trzy_wezly_ze_spadkiem(Program& p) {
  odcinek& o = profil_z_wezlami(p, {0, 20, 40});
  for (std::size_t i = 0; i < o.wezly.size(); ++i) {
    wezel& w = o.wezly[i];
    const double d = 100 - 0.5 * static_cast<double>(i);
    w.ter = w.ter_obl = w.terp = w.terp_obl = {d + 2, d + 2};
    w.dno = {d, d};
    w.fi = {300, 300};
  }
  o.poziom = 1;
  o.poziom_wart = 90;
  return o;
}

// A test with a fresh program; profiles may be added without moving the ones
// a test holds references to.
class ProfilTest : public ::testing::Test {
protected:
  void SetUp() override { p.odcinki.reserve(8); }
  TestProgram t;
  Program& p = t.p();
  UstawieniaPrzeliczenia& u = p.ustawienia_przeliczenia;
};

}  // namespace zen::test
