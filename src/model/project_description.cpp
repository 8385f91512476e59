/*
 * Carries the project's description and staff rows between memory and text: INI documents, plain
 * key lines and the clipboard. One table ties each description field to its keys, and the routines
 * for these fields walk that table, so reading and writing cover the same set. Staff rows take
 * another path: their cells are packed into one value with a separator and split again on reading.
 */
#include "model/project_description.h"

#include "model/ini_text.h"
#include "model/string_list.h"

namespace zen {

namespace {

constexpr std::string_view separator_komorek = "\u00a4";  // "¤"
constexpr std::string_view sekcja = "dane_proj";

}  // namespace

// The two names in a row can differ, as with dzialka and nr_dzialki, so the file and clipboard
// keys are not interchangeable. Row order is also the index `pole` takes and the order of the
// written lines.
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

// An index past the table throws std::out_of_range through at().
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

void zapisz_dane_proj_ll(StringList& linie, const projekt_dane& dane, const std::string& /*plik*/, bool clear_ll) {
  if (clear_ll) linie.clear();
  for (std::string& linia : linie_dane_proj(dane)) linie.add(std::move(linia));
}

void zapisz_dane_proj(IniDocument& dokument, const projekt_dane& dane) {
  for (const pole_dane_proj& p : pola_dane_proj) dokument.set(sekcja, p.klucz, dane.*p.pole);
}

bool zapisz_dane_proj(const projekt_dane& dane, const std::string& plikn) {
  // Loaded first so that writing back keeps the document's other entries, such as the staff rows,
  // which share this section.
  IniDocument dokument = load_ini(plikn);
  zapisz_dane_proj(dokument, dane);
  return write_ini_file(plikn, std::move(dokument));
}

projekt_dane czytaj_dane_proj(const IniDocument& dokument) {
  projekt_dane dane;
  for (const pole_dane_proj& p : pola_dane_proj) dane.*p.pole = dokument.read(sekcja, p.klucz);
  return dane;
}

projekt_dane czytaj_dane_proj(const std::string& plikn, TextEncoding* kodowanie) {
  return czytaj_dane_proj(load_ini(plikn, kodowanie));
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
  StringList linie;
  linie.set_text(tekst);
  projekt_dane dane;
  // Looked up by key, so the order of the pasted lines does not matter.
  for (const pole_dane_proj& p : pola_dane_proj) dane.*p.pole = linie.value(p.klucz_schowka);
  return dane;
}

std::string zapisz_wiersz_kadry(const wiersz_kadry& wiersz) {
  std::string wartosc;
  for (const std::string& komorka : wiersz) {
    wartosc += komorka;
    // The last cell is closed too, because the reader accepts a cell only when a separator follows
    // it: cells a and b become "a¤b¤".
    wartosc += separator_komorek;
  }
  return wartosc;
}

wiersz_kadry czytaj_wiersz_kadry(std::string_view wartosc) {
  wiersz_kadry wiersz;
  for (std::string& komorka : wiersz) {
    const std::size_t koniec = wartosc.find(separator_komorek);
    // An unterminated rest is dropped and the remaining cells stay empty: "a¤b" yields only a.
    if (koniec == std::string_view::npos) break;
    komorka = std::string(wartosc.substr(0, koniec));
    // Skips the separator's full byte length, since in UTF-8 this character takes two bytes.
    wartosc.remove_prefix(koniec + separator_komorek.size());
  }
  return wiersz;
}

std::vector<std::string> linie_kadry(const kadra_projektu& kadra) {
  std::vector<std::string> linie;
  for (std::size_t r = 0; r < kadra.size(); ++r)
    linie.push_back("proj" + std::to_string(r + 1) + "=" + zapisz_wiersz_kadry(kadra[r]));
  return linie;
}

kadra_projektu czytaj_kadre(const IniDocument& dokument) {
  kadra_projektu kadra;
  // Keys count from 1, matching linie_kadry. The fallback holds only separators, so a missing row
  // reads as empty cells.
  for (std::size_t r = 0; r < kadra.size(); ++r)
    kadra[r] = czytaj_wiersz_kadry(dokument.read(sekcja, "proj" + std::to_string(r + 1), "¤¤¤¤"));
  return kadra;
}

}  // namespace zen
