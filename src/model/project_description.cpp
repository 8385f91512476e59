#include "model/project_description.h"

namespace zen {

namespace {

constexpr std::string_view separator_komorek = "\u00a4";  // "¤"

bool rowne_bez_wielkosci(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

const std::array<pole_dane_proj, 17> pola_dane_proj{{
    {"inwestor", "inwestor", &projekt_dane::inwestor},
    {"inor_miejscowosc", "inor_miejscowosc", &projekt_dane::inor_miejscowosc},
    {"inor_kod", "inor_kod", &projekt_dane::inor_kod},
    {"inor_poczta", "inor_poczta", &projekt_dane::inor_poczta},
    {"obiekt", "obiekt", &projekt_dane::obiekt},
    {"inwestycja", "inwestycja", &projekt_dane::inwestycja},
    {"miejscowosc", "miejscowosc", &projekt_dane::miejscowosc},
    {"kod", "kod", &projekt_dane::kod},
    {"poczta", "poczta", &projekt_dane::poczta},
    {"gmina", "gmina", &projekt_dane::gmina},
    {"dzialka", "nr_dzialki", &projekt_dane::dzialka},
    {"branza", "branza", &projekt_dane::branza},
    {"nr_zlecenia", "nr_zlecenia", &projekt_dane::nr_zlecenia},
    {"data", "data", &projekt_dane::data},
    {"wlas1", "wlasny1", &projekt_dane::wlas1},
    {"wlas2", "wlasny2", &projekt_dane::wlas2},
    {"wlas3", "wlasny3", &projekt_dane::wlas3},
}};

const std::string& pole(const projekt_dane& dane, std::size_t i) { return dane.*(pola_dane_proj.at(i).pole); }

std::string& pole(projekt_dane& dane, std::size_t i) { return dane.*(pola_dane_proj.at(i).pole); }

void czysc_dane_proj2(projekt_dane& dane) {
  for (const pole_dane_proj& p : pola_dane_proj) (dane.*p.pole).clear();
}

std::vector<std::string> linie_dane_proj(const projekt_dane& dane) {
  std::vector<std::string> linie;
  linie.reserve(pola_dane_proj.size());
  for (const pole_dane_proj& p : pola_dane_proj) linie.push_back(std::string(p.klucz) + "=" + dane.*p.pole);
  return linie;
}

std::string dane_proj_do_schowka(const projekt_dane& dane) {
  std::string tekst;
  for (const pole_dane_proj& p : pola_dane_proj) {
    tekst += p.klucz_schowka;
    tekst += '=';
    tekst += dane.*p.pole;
    tekst += "\r\n";
  }
  return tekst;
}

projekt_dane dane_proj_ze_schowka(std::string_view tekst) {
  // Lines end with CR LF, LF or CR.
  std::vector<std::string_view> linie;
  std::size_t start = 0;
  for (std::size_t i = 0; i < tekst.size(); ++i) {
    if (tekst[i] != '\r' && tekst[i] != '\n') continue;
    linie.push_back(tekst.substr(start, i - start));
    if (tekst[i] == '\r' && i + 1 < tekst.size() && tekst[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < tekst.size()) linie.push_back(tekst.substr(start));

  projekt_dane dane;
  for (const pole_dane_proj& p : pola_dane_proj) {
    for (std::string_view linia : linie) {
      const std::size_t rowna = linia.find('=');
      if (rowna == std::string_view::npos || !rowne_bez_wielkosci(linia.substr(0, rowna), p.klucz_schowka))
        continue;
      dane.*p.pole = std::string(linia.substr(rowna + 1));
      break;
    }
  }
  return dane;
}

std::string zapisz_wiersz_kadry(const wiersz_kadry& wiersz) {
  std::string wartosc;
  for (const std::string& komorka : wiersz) {
    wartosc += komorka;
    wartosc += separator_komorek;
  }
  return wartosc;
}

wiersz_kadry czytaj_wiersz_kadry(std::string_view wartosc) {
  wiersz_kadry wiersz;
  for (std::string& komorka : wiersz) {
    const std::size_t koniec = wartosc.find(separator_komorek);
    if (koniec == std::string_view::npos) break;
    komorka = std::string(wartosc.substr(0, koniec));
    wartosc.remove_prefix(koniec + separator_komorek.size());
  }
  return wiersz;
}

}  // namespace zen
