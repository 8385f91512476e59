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
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace zen::bench {

// A program on fake services with its windows made and the main window shown,
// as the benchmarks of the main window's work start from.
// Its home is a fresh temporary folder, removed afterwards: the settings and
// drawings it writes never land in the folder it was run from.
struct FolderKonfiguracji {
  std::filesystem::path sciezka;
  FolderKonfiguracji() {
    std::random_device los;
    std::error_code ec;
    do sciezka = std::filesystem::temp_directory_path() / ("zen_bench_" + std::to_string(los()));
    while (!std::filesystem::create_directory(sciezka, ec));
  }
  ~FolderKonfiguracji() {
    std::error_code ec;
    std::filesystem::remove_all(sciezka, ec);
  }
  FolderKonfiguracji(const FolderKonfiguracji&) = delete;
  FolderKonfiguracji& operator=(const FolderKonfiguracji&) = delete;
};

struct ProgramZOknem {
  FolderKonfiguracji folder;
  platform::FakeServices fakes{folder.sciezka.string(), ZEN_BENCH_DATA "/"};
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

// The node objects users have, for the benchmarks' "objects" argument.
enum class Obiekty : std::int64_t {
  brak = 0,        // bare nodes
  kanalizacja = 1, // a sewer: a manhole with rings, cone, cover and fittings on every node
  wodociag = 2,    // a water main: a gate valve, a hydrant or a tee on every third node
};

inline const char* nazwa_obiektow(Obiekty o) {
  return o == Obiekty::kanalizacja ? "sewer manholes" : o == Obiekty::wodociag ? "water fittings" : "no objects";
}

// Puts the objects `rodzaj` on the nodes of a project made by zbuduj. The
// sewer's node names are made unique over the project, as the manholes are
// bound to their nodes by name.
inline void obiekty_wezlow(Program& p, Obiekty rodzaj) {
  if (rodzaj == Obiekty::brak) return;
  auto& st = p.biezacy_projekt.studzienki_projektu;
  st.clear();
  for (odcinek& o : p.odcinki) {
    o.networktype = rodzaj == Obiekty::kanalizacja ? u'k' : u'w';
    for (std::size_t i = 0; i < o.wezly.size(); ++i) {
      wezel& w = o.wezly[i];
      if (rodzaj == Obiekty::wodociag) {
        if (i % 3 != 1) continue;
        static constexpr const char* kinds[] = {"zasuwa", "hydrant nadz.", "trójnik"};
        w.obiekt = kinds[(i / 3) % 3];
        if (w.obiekt == "hydrant nadz.") w.var = "80|";
        continue;
      }
      w.wez = o.nazwa + "-S" + std::to_string(i + 1);
      w.obiekt = "sump";
      mat_studzienka s;
      s.adds.id_wezla = static_cast<std::uint16_t>(st.size() + 1);
      s.main.nazwa = "studnia betonowa DN1000";
      s.adds.opis = "kręgi żelbetowe DN1000, stożek, pierścienie wyrównawcze, właz żeliwny D400";
      s.diameter = 1000;
      s.cover_diameter = 600;
      s.cover_height = 100;
      s.cone_height = 600;
      s.extension_height = 250;
      s.thickness = 1200;
      s.anchor2ground = 1;
      s.kind = u's';
      s.fittings = i % 4 == 0 ? "z;wod;z;" : "zas;";
      s.inlets = std::to_string(o.idp) + "|" + std::to_string(w.id) + "\x1e";
      s.adds.wezly = w.wez;
      s.adds.material = "beton C35/45";
      s.bottom_thickness = 1500;
      st.push_back(std::move(s));
    }
  }
}

// Crossings, casing pipes and soil columns spread evenly over the profiles
// nodes: every other crossing below the pipe and designed, every casing pipe
// over a node, every column with three layers and ground water.
inline void elementy_trasy(Program& p, std::size_t kolizje, std::size_t oslonowe, std::size_t przekroje) {
  const std::size_t n = p.odcinki.size();
  if (n == 0) return;
  const auto rozloz = [&](std::size_t ile, auto&& dodaj) {
    for (std::size_t i = 0; i < ile; ++i) {
      odcinek& o = p.odcinki[i % n];
      const std::size_t k = o.wezly.empty() ? 0 : (7 + 13 * (i / n)) % o.wezly.size();
      if (!o.wezly.empty()) dodaj(o, o.wezly[k], i);
    }
  };
  rozloz(kolizje, [](odcinek& o, const wezel& w, std::size_t i) {
    kolizja k;
    k.wezel_id = w.id;
    k.odl_wezla = w.odl;
    k.odleglosc = 4;
    k.medium = i % 2 ? "woda" : "gaz";
    k.opis = "kolizja " + std::to_string(i);
    k.rzedna_dna = w.dno.s1 + (i % 2 ? -1.0 : 1.0);
    k.srednica = 160;
    k.szerokosc = i % 3 == 0 ? 300 : 0;
    k.h = i % 2 ? -0.8 : 0.8;
    k.projektowana = static_cast<std::uint8_t>(i % 2);
    o.kolizje.push_back(k);
  });
  rozloz(oslonowe, [](odcinek& o, const wezel& w, std::size_t i) {
    oslonowa s;
    s.wezel_id = w.id;
    s.odl_wezla = w.odl;
    s.odleglosc = -3;
    s.dlugosc = 8;
    s.srednica = 400;
    s.opis = "osłona " + std::to_string(i);
    o.oslonowe.push_back(s);
  });
  rozloz(przekroje, [](odcinek& o, const wezel& w, std::size_t i) {
    przekroj r;
    r.wezel_id = w.id;
    r.odl_wezla = w.odl;
    r.odleglosc = 6;
    r.nazwa = "OW-" + std::to_string(i);
    const std::string rs = "\x1e";  // ends every layer's item
    r.warstwy_nazwy = "nasyp" + rs + "piasek drobny, glina" + rs + "glina" + rs;
    r.warstwy_symbole = "Nn" + rs + "Pd, G" + rs + "G" + rs;
    r.warstwy_wartosci = "0.3" + rs + "1.2" + rs + "0.05" + rs;
    r.rzedna_wykopu = 1.4;
    o.przekroje.push_back(r);
  });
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
