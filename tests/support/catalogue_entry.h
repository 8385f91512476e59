#pragma once
// A labour, material or equipment record as a test writes it in one line.
#include "model/kosztorysy.h"

#include <cstdint>
#include <string>

namespace zen::test {

inline koszt_material wpis(char16_t rodzaj, std::int32_t kod, std::uint32_t cena, std::string nazwa = "",
                           std::uint8_t jedn = 20) {
  koszt_material m;
  m.rodzaj = rodzaj;
  m.main.kod = kod;
  m.main.jedn = jedn;
  m.main.nazwa = std::move(nazwa);
  m.cena = m.cena_kat = cena;
  return m;
}

}  // namespace zen::test
