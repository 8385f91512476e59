#pragma once
// A profile of three nodes 40 m apart over a 300 mm pipe with its invert at
// 100 and the terrain at 102: enough for the list editors to open over it.
#include "model/project.h"
#include "program/program.h"

#include <array>
#include <string>

inline void trzy_wezly(zen::Program& p, zen::odcinek& o, const std::array<const char*, 3>& nazwy = {"", "", ""}) {
  o.wezly.clear();
  for (int i = 0; i < 3; ++i) {
    zen::wezel w = zen::czysty_wezel(p);
    w.id = static_cast<std::uint16_t>(i + 1);
    w.wez = nazwy[static_cast<std::size_t>(i)];
    w.odl = 40.0 * i;
    w.dlug = i < 2 ? 40 : 0;
    w.dno = {100, 100};
    w.fi = {300, 300};
    w.ter = w.ter_obl = {102, 102};
    o.wezly.push_back(w);
  }
}
