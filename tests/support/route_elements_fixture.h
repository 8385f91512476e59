#pragma once
// A profile for the drawing of what stands along a route: three nodes with
// terrain and pipe, every line kind drawn on a layer of its own, the table's
// chainage, invert and depth rows, and the text colours of the kinds set
// apart (t_pro 14, t_kol 11, t_kolp 12, t_osl 13).
#include "configuration/option_store.h"
#include "configuration/option_vars.h"
#include "configuration/ttopcje.h"
#include "model/number_forms.h"
#include "profile_drawing/profile_drawing.h"
#include "support/dxf_entities.h"
#include "support/profile_builder.h"
#include "support/profile_drawing_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace zen::test {

inline dane_pod_profil wiersz(std::string id) {
  dane_pod_profil r;
  r.id = id;
  r.tytul = id;
  r.pokaz = true;
  r.wysokosc = 100;
  r.dokladnosc = 2;
  return r;
}

class ElementyTest : public RysunekTest {
protected:
  void SetUp() override {
    RysunekTest::SetUp();
    for (linia_def& l : p.okno_opcji->zmienne.definicje_linii) {
      l.media_linii = "a";
      l.rysuj_linie = true;
    }
    p.okno_opcji->zmienne.wiersze_tabeli = {wiersz("odleglosc"), wiersz("dno"), wiersz("zaglebienie")};
    GridCells& f = opcje().grid("sag_Fonts");
    f.set_cell(2, 4, "11");  // t_kol
    f.set_cell(2, 5, "12");  // t_kolp
    f.set_cell(2, 6, "13");  // t_osl
    f.set_cell(2, 1, "14");  // t_pro
  }
  OptionStore& opcje() { return p.okno_opcji->kontrolki; }

  // Nodes at 0, 20 and 40 m (ids 1..3), terrain 102, 101.5, 101, inverts 100,
  // 99.5, 99 (2.5 %), 300 mm pipes, compare level 90.
  odcinek& profil() { return trzy_wezly_ze_spadkiem(p); }
  kolizja& kolizja_w(double odl, double rzedna, double fi) {
    kolizja k;
    k.wezel_id = 1;
    k.odleglosc = odl;
    k.rzedna_dna = rzedna;
    k.srednica = fi;
    k.medium = "gaz";
    k.opis = "K" + std::to_string(p.odcinki[0].kolizje.size() + 1);
    return p.odcinki[0].kolizje.emplace_back(k);
  }
  oslonowa& oslonowa_w(std::uint16_t wezel, double odl, double dlugosc) {
    oslonowa s;
    s.wezel_id = wezel;
    s.odl_wezla = p.odcinki[0].wezly[wezel - 1u].odl;
    s.odleglosc = odl;
    s.dlugosc = dlugosc;
    s.srednica = 500;
    return p.odcinki[0].oslonowe.emplace_back(s);
  }

  WynikRysunku rysuj_wynik(const std::function<void(UstawieniaProfilu&)>& zmiana = {}) {
    ZmienneOpcji& z = p.okno_opcji->zmienne;
    UstawieniaProfilu u = ustawienia_profilu_z_opcji(opcje(), '.');
    if (zmiana) zmiana(u);
    RysunekProfilu rys(p, z.wiersze_tabeli, z.definicje_linii, u);
    return rysuj_z_profilem(p, rys, '.');
  }
  std::vector<Encja> rysuj(const std::function<void(UstawieniaProfilu&)>& zmiana = {}) {
    const WynikRysunku w = rysuj_wynik(zmiana);
    EXPECT_TRUE(w.zapisany) << w.blad;
    const odcinek& o = p.odcinki[0];
    hP_ = o.skala_x;
    std::vector<Encja> e = encje_pliku(p.katalog_konfiguracji + "rysunek.dxf");
    // The vertical factor from the terrain line: 102 -> 101.5 over the first section.
    for (const Encja& x : e)
      if (x.typ == "LINE" && x.warstwa == "k0" && x.x1 == 0 && x.y1 != x.y2) {
        V_ = (x.y1 - x.y2) / 0.5;
        break;
      }
    return e;
  }
  double Y(double z) const { return (z - 90) * V_; }
  double X(double c) const { return c * hP_; }
  static std::vector<Encja> wybierz(const std::vector<Encja>& e, std::string_view typ, std::string_view warstwa = {}) {
    std::vector<Encja> r;
    for (const Encja& x : e)
      if (x.typ == typ && (warstwa.empty() || x.warstwa == warstwa)) r.push_back(x);
    return r;
  }
  static const Encja* tekst(const std::vector<Encja>& e, std::string_view t) {
    for (const Encja& x : e)
      if (x.typ == "TEXT" && x.tekst == t) return &x;
    return nullptr;
  }
  static long ile_tekstow(const std::vector<Encja>& e, std::string_view t) {
    return std::count_if(e.begin(), e.end(), [&](const Encja& x) { return x.typ == "TEXT" && x.tekst == t; });
  }
  double V_ = 1, hP_ = 1;
};

}  // namespace zen::test
