#pragma once
// A project of `profile` profiles of `wezly` nodes each, 12.5 m apart, with a
// gently waving terrain and falling inverts, for the benchmarks.
#include "configuration/table_rows.h"
#include "configuration/ttopcje.h"
#include "mainwindow/tform1.h"
#include "model/project.h"
#include "platform/fakes.h"
#include "program/program.h"

#include <cmath>
#include <string>

namespace zen::bench {

// A program on fake services with its windows made and the main window shown,
// as the benchmarks of the main window's work start from.
struct ProgramZOknem {
  platform::FakeServices fakes;
  Program p{fakes.services()};
  ProgramScope scope{p};
  ProgramZOknem() {
    p.create_windows();
    p.Form1->FormShow();
  }
};

inline void zbuduj(Program& p, std::size_t profile, std::size_t wezly) {
  p.odcinki.resize(profile);
  for (std::size_t t = 0; t < profile; ++t) {
    odcinek& o = p.odcinki[t];
    o.rysuj = 1;
    o.idp = static_cast<std::uint16_t>(t + 1);
    o.nazwa = "P" + std::to_string(t + 1);
    o.wezly.clear();
    for (std::size_t i = 0; i < wezly; ++i) {
      wezel w = czysty_wezel(p);
      const double x = static_cast<double>(i);
      w.id = static_cast<std::uint16_t>(i + 1);
      w.wez = "S" + std::to_string(i + 1);
      w.odl = x * 12.5;
      w.dlug = i + 1 < wezly ? 12.5 : 0;
      w.ter = {120 + 2 * std::sin(x / 20), 120 + 2 * std::sin(x / 20)};
      w.dno = {118 - x * 0.01, 118 - x * 0.01};
      w.fi = {i % 40 < 20 ? 200.0 : 250.0, i % 40 < 20 ? 200.0 : 250.0};
      w.mat = "PVC";
      o.wezly.push_back(std::move(w));
    }
  }
}

// The table under each profile: terrain, invert, depth, chainage, length,
// material and slope, node names.
inline void wiersze_tabeli(Program& p) {
  auto& wiersze = p.okno_opcji->zmienne.wiersze_tabeli;
  wiersze.clear();
  for (const char* id : {"teren", "dno", "zaglebienie", "odleglosc", "dlugosc", "mat_spad", "wez"}) {
    dane_pod_profil r;
    r.id = id;
    r.tytul = id;
    r.pokaz = true;
    r.w_wezle = std::string(id) != "dlugosc";
    wiersze.push_back(r);
  }
}

}  // namespace zen::bench
