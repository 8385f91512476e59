#pragma once
// Sample cost estimates built straight from records, with every value block
// filled in hundredths as a recomputation would leave it.
#include "model/kosztorysy.h"

#include <string>

namespace zen::test {

// An estimate of `elementy` elements of `pozycje` positions, each with
// `materialy` items alternating labour, material and equipment.
inline kosztorys przykladowy_kosztorys(const std::string& nazwa, int elementy, int pozycje, int materialy) {
  kosztorys k;
  k.plik = nazwa + ".kst";
  k.JobRate = 2550;
  k.dane_proj.inwestor = "Inwestor " + nazwa;
  k.dane_proj.obiekt = "Kanalizacja " + nazwa;
  for (int e = 0; e < elementy; ++e) {
    koszt_element el;
    el.opis = "Element " + std::to_string(e + 1);
    el.spec = "ST-0" + std::to_string(e % 9 + 1);
    el.ilosc = 1;
    for (int p = 0; p < pozycje; ++p) {
      koszt_pozycja poz;
      poz.opis = "Roboty " + std::to_string(e + 1) + "." + std::to_string(p + 1);
      poz.kat_nr = "2-01";
      poz.kat_tab = static_cast<std::uint16_t>(100 + p);
      poz.kat_kol = 1;
      poz.kat_jedn = 20;
      poz.ilosc = 2 + p;
      poz.pomR = p % 2 == 0 ? 250 : 0;
      for (int m = 0; m < materialy; ++m) {
        koszt_material mat;
        mat.rodzaj = m % 3 == 0 ? u'r' : m % 3 == 1 ? u'm' : u's';
        mat.main.nazwa = "Nakład " + std::to_string(m + 1);
        mat.main.kod = 1000 + m;
        mat.main.jedn = 20;
        mat.norma = 0.5 + m;
        mat.main.ilosc = poz.ilosc * mat.norma;
        mat.cena = static_cast<std::uint32_t>(1050 + 10 * m);
        poz.materialy.push_back(mat);
      }
      poz.wartosc.nettor = 1234.5L;
      poz.wartosc.net_narzr = 1500.4L;
      poz.wartosc.net_narzm = 999.3L;
      poz.wartosc.spomr = poz.pomR ? 30.86L : 0;
      poz.wartosc.netto = 2500 * static_cast<std::int32_t>(poz.ilosc);
      el.wartosc.netto += poz.wartosc.netto;
      el.pozycje.push_back(poz);
    }
    k.wartosc.netto += el.wartosc.netto;
    k.elementy.push_back(el);
  }
  k.wartosc.vat = k.wartosc.netto * 23 / 100;
  k.wartosc.brutto = k.wartosc.netto + k.wartosc.vat;
  return k;
}

}  // namespace zen::test
