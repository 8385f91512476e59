#include "documents/ttskojarzone.h"

#include "configuration/options_context.h"
#include "model/encoding.h"
#include "model/project_description.h"

#include <array>
#include <optional>

namespace zen {

namespace {

bool ogranicznik(char32_t c) {
  switch (c) {
    case 0x09: case 0x0D: case 0x0E: case 0x0F: case 0x20: case 0x22: case 0x3B: case 0x3C: case 0x3E:
    case 0x40: case 0x5B: case 0x5D: case 0x5E: case 0x7E: case 0x84: case 0x94:
      return true;
    default:
      return c >= 0x28 && c <= 0x2F;
  }
}

// Tags of the project description: Polish and English names of the 17 texts, in their order.
constexpr std::array<std::array<std::string_view, 2>, 17> kTagiOpisu = {{
    {"inwestor", "investor"},
    {"inwestor_miejscowosc", "investor_place"},
    {"inwestor_kod", "investor_zip_code"},
    {"inwestor_poczta", "investor_post"},
    {"obiekt", "object"},
    {"inwestycja", "investment"},
    {"inwestycja_miejscowosc", "investment_place"},
    {"inwestycja_kod", "investment_zip_code"},
    {"inwestycja_poczta", "investment_post"},
    {"inwestycja_gmina", "investment_commune"},
    {"inwestycja_nr_dzialki", "investment_allotment_no"},
    {"projekt_branza", "project_type"},
    {"projekt_nr_zlecenia", "project_oder_no"},
    {"projekt_data", "project_date"},
    {"wlasne1", "user1"},
    {"wlasne2", "user2"},
    {"wlasne3", "user3"},
}};

}  // namespace

std::string nazwa_znacznika(std::string_view tekst, std::string_view znacznik) {
  const std::size_t p = tekst.find(znacznik);
  if (p == std::string_view::npos) return {};
  std::string nazwa;
  bool po_kresce = false;
  bool cudzyslow = false;
  for (std::size_t i = p + znacznik.size(); i < tekst.size();) {
    const Utf8Step z = decode_utf8(tekst, i);
    const char32_t c = z.code_point;
    if (cudzyslow) {
      if (c == U'|') break;
    } else if (ogranicznik(c)) {
      break;
    }
    if (c == U'|') po_kresce = true;
    else if (c == U'\'' && po_kresce) cudzyslow = !cudzyslow;
    if (c >= U'A' && c <= U'Z') nazwa += static_cast<char>(c - U'A' + U'a');
    else nazwa.append(tekst.substr(i, z.length));
    i += z.length;
  }
  return nazwa;
}

std::optional<std::string> Ttskojarzone::zamien(std::string_view nazwa) const {
  for (std::size_t i = 0; i < kTagiOpisu.size(); ++i)
    if (nazwa == kTagiOpisu[i][0] || nazwa == kTagiOpisu[i][1]) return pole(program_.biezacy_projekt.dane, i);
  return std::nullopt;
}

std::string Ttskojarzone::wypelnij_linie(std::string_view tekst, std::string_view /*typ*/, int /*poziom*/,
                                         int /*blok*/, std::uint16_t /*wezel*/, std::uint16_t /*profil*/) const {
  std::string wynik;
  std::string_view reszta = tekst;
  for (std::size_t p = reszta.find("@_"); p != std::string_view::npos; p = reszta.find("@_")) {
    const std::string nazwa = nazwa_znacznika(reszta, "@_");
    wynik.append(reszta.substr(0, p));
    const std::size_t dlugosc = 2 + nazwa.size();
    if (nazwa.empty()) {
      // An empty name has an empty value.
    } else if (const auto wartosc = zamien(nazwa)) {
      wynik += *wartosc;
    } else {
      // A tag the dictionary does not know yet stays as it was written.
      wynik.append(reszta.substr(p, dlugosc));
    }
    reszta.remove_prefix(p + dlugosc);
  }
  wynik.append(reszta);
  std::erase(wynik, '~');
  return wynik;
}

}  // namespace zen
