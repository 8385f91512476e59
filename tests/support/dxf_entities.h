#pragma once
// The entities of a drawing file's ENTITIES section as tests look at them.
#include "model/encoding.h"
#include "model/number_forms.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace zen::test {

// One entity of the ENTITIES section as the tests look at it.
struct Encja {
  std::string typ, warstwa, tekst, blok;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0, wysokosc = 0, sx = 0, sy = 0;
  int kolor = 256;  // by layer when the entity names none
  double kat_od = 0, kat_do = 0;  // an arc's start and end angles, degrees
  double z1 = 0, z2 = 0;          // the heights of the first and second point
};

inline std::vector<Encja> encje_pliku(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  std::vector<std::string> linie;
  for_each_line(cp1250_to_utf8(s.str()), [&](std::string_view l, int) { linie.emplace_back(l); });
  std::vector<Encja> out;
  bool encje = false;
  for (std::size_t i = 0; i + 1 < linie.size(); i += 2) {
    std::string kod = linie[i];
    kod.erase(0, kod.find_first_not_of(' '));
    const std::string& v = linie[i + 1];
    if (kod == "2" && v == "ENTITIES") encje = true;
    if (!encje) continue;
    if (kod == "0") {
      if (v == "ENDSEC") break;
      out.push_back({v, "", "", "", 0, 0, 0, 0, 0, 0, 0, 256, 0, 0, 0, 0});
      continue;
    }
    if (out.empty()) continue;
    Encja& e = out.back();
    const double d = parse_real_any(v).value_or(0);
    if (kod == "8") e.warstwa = v;
    if (kod == "1") e.tekst = v;
    if (kod == "2") e.blok = v;
    if (kod == "62") e.kolor = static_cast<int>(d);
    if (kod == "40") e.wysokosc = d;
    if (kod == "41") e.sx = d;
    if (kod == "42") e.sy = d;
    if (kod == "10") e.x1 = d;
    if (kod == "20") e.y1 = d;
    if (kod == "11") e.x2 = d;
    if (kod == "21") e.y2 = d;
    if (kod == "30") e.z1 = d;
    if (kod == "31") e.z2 = d;
    if (kod == "50") e.kat_od = d;
    if (kod == "51") e.kat_do = d;
  }
  return out;
}

}  // namespace zen::test
