/*
 * Reads, filters and rewrites a library of estimate positions kept as an INI file, one section per
 * position. The section name is the position's `klucz`, named keys hold its fields, and keys 1, 2,
 * 3 and on hold its items as separated text. Loading goes from LoadKnrFile() through
 * pozycje_z_biblioteki() and fills the fields only; elementy_pozycji() reads the items of one
 * section when asked. The saving functions pass their change to zmien_biblioteke(), which decodes
 * the file afresh, applies the change and replaces the file as a whole.
 * wartosc_elementu_biblioteki() and elementy_pozycji() must agree on the item format.
 */
#include "quantities/biblioteka_pozycji.h"

#include "model/warnings.h"

#include "model/colour_text.h"
#include "model/utils.h"
#include "platform/atomic_file.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <limits>

namespace zen {

namespace {

// An integer key in the range of `T`; anything else gives the default.
template <typename T>
T czytaj_calkowita(const IniDocument& plik, std::string_view sec, std::string_view klucz, T domyslna) {
  // The number is parsed in 64 bits and checked before it is narrowed. A plain cast would turn 300
  // in an 8-bit field into 44; here it gives the default.
  const auto v = plik.value(sec, klucz);
  if (!v) return domyslna;
  const auto n = parse_int64(*v);
  if (!n || *n < std::numeric_limits<T>::min() || *n > std::numeric_limits<T>::max()) return domyslna;
  return static_cast<T>(*n);
}

// The first character of a text as a UTF-16 unit (kinds are plain letters).
char16_t pierwszy_znak(std::string_view tekst) {
  // A code point that does not fit one UTF-16 unit becomes '?' instead of being cut to its low 16
  // bits.
  const Utf8Step s = decode_utf8(tekst, 0);
  return s.code_point <= 0xFFFF ? static_cast<char16_t>(s.code_point) : u'?';
}

// Names the place for messages: section A and key 3 give [A] "3".
std::string opis_miejsca(std::string_view sec, std::string_view klucz) {
  return "[" + std::string(sec) + "] \"" + std::string(klucz) + "\"";
}

}  // namespace

// Empty fields are kept, so two separators give three fields and an empty text gives one empty
// field. The views point into `tekst`, which has to outlive them.
std::vector<std::string_view> podziel_pola(std::string_view tekst) {
  std::vector<std::string_view> pola;
  std::size_t start = 0;
  for (;;) {
    const std::size_t p = tekst.find(separator_pol, start);
    if (p == std::string_view::npos) {
      pola.push_back(tekst.substr(start));
      return pola;
    }
    pola.push_back(tekst.substr(start, p - start));
    start = p + separator_pol.size();
  }
}

// Each field read below falls back to its own default, not to the one in `def_poz`. That argument
// supplies what is not read here, such as `klucz` and `materialy`, and is the whole result when
// the section name is empty.
koszt_pozycja koszt_czytaj_poz_from_ini(const IniDocument& plik, std::string_view sec_, const koszt_pozycja& def_poz) {
  koszt_pozycja p = def_poz;
  if (sec_.empty()) return p;
  // A section with an "alias" key gets the word "alias" as its description, whatever its "opis"
  // says. filtr_listy_knr() recognises linked positions by that word.
  p.opis = plik.has_key(sec_, "alias") ? std::string("alias") : plik.read(sec_, "opis", domyslny_opis_pozycji);
  p.kat_nr = plik.read(sec_, "kat_nr");
  p.kat_jedn = czytaj_calkowita<std::uint16_t>(plik, sec_, "kat_jedn", 20);
  p.kat_nazwa = plik.read(sec_, "kat_nazwa", "AW");
  p.kat_tab = czytaj_calkowita<std::uint16_t>(plik, sec_, "kat_tab", 0);
  p.kat_kol = czytaj_calkowita<std::uint8_t>(plik, sec_, "kat_kol", 0);
  p.kat_wer = czytaj_calkowita<std::uint8_t>(plik, sec_, "kat_wer", 0);
  p.pomR = czytaj_calkowita<std::uint16_t>(plik, sec_, "pomR", 0);
  p.pomM = czytaj_calkowita<std::uint16_t>(plik, sec_, "pomM", 0);
  p.pomS = czytaj_calkowita<std::uint16_t>(plik, sec_, "pomS", 0);
  p.knr_nr = plik.read(sec_, "knr_nr");
  p.par1 = plik.read(sec_, "par1");
  p.spec = plik.read(sec_, "spec");
  // A colour text that cannot be converted gives white, the same as a missing key.
  p.kolor = tekst_na_kolor(plik.read(sec_, "kolor", "clWhite")).value_or(clWhite);
  p.wartosc.wart_netto = czytaj_calkowita<std::int32_t>(plik, sec_, "wart_netto", 0);
  return p;
}

koszt_pozycja koszt_czytaj_poz_from_ini(const std::string& plik, std::string_view sec_, const koszt_pozycja& def_poz) {
  if (plik.empty() || sec_.empty()) return def_poz;
  return koszt_czytaj_poz_from_ini(load_ini(plik), sec_, def_poz);
}

// Positions come out sorted by section name without regard to case; the stable sort leaves names
// that compare equal in file order. The sorted pointers refer to sections inside `plik`, which is
// not changed meanwhile.
std::vector<koszt_pozycja> pozycje_z_biblioteki(const IniDocument& plik) {
  std::vector<const IniSection*> sekcje;
  // [format] names the file's encoding and is no position.
  for (const IniSection& s : plik.sections())
    if (!s.name.empty() && !equals_ignore_case(s.name, "format")) sekcje.push_back(&s);
  std::stable_sort(sekcje.begin(), sekcje.end(), [](const IniSection* a, const IniSection* b) {
    return compare_ignore_case(a->name, b->name) < 0;
  });
  std::vector<koszt_pozycja> wynik;
  wynik.reserve(sekcje.size());
  const koszt_pozycja pusta;
  for (const IniSection* s : sekcje) {
    wynik.push_back(koszt_czytaj_poz_from_ini(plik, s->name, pusta));
    // The field reader does not set the key, and the saving functions need it to find the section
    // again.
    wynik.back().klucz = s->name;
  }
  return wynik;
}

// On failure the loaded library stays as it was, because the list is replaced only after the file
// has been read. The error code keeps a failed file check from throwing.
bool LoadKnrFile(stan_kosztow& stan, const std::string& plik_) {
  std::error_code ec;
  if (plik_.empty() || !std::filesystem::is_regular_file(plik_, ec)) return false;
  const auto dokument = read_ini_file(plik_);
  if (!dokument) return false;
  stan.pozycje_biblioteki = pozycje_z_biblioteki(*dokument);
  return true;
}

// A table number other than 0 selects the full form: name "AW", number "4", table 12, column 3 and
// version 1 give "AW 4 0012-0301". With table 0 the free text knr_nr is used, and the bare
// catalogue name when that is empty too.
std::string koszt_zwroc_knr(const koszt_pozycja& poz_) {
  if (poz_.kat_tab != 0) {
    char numery[32];
    std::snprintf(numery, sizeof numery, "%.4d-%.2d%.2d", static_cast<int>(poz_.kat_tab),
                  static_cast<int>(poz_.kat_kol), static_cast<int>(poz_.kat_wer));
    return poz_.kat_nazwa + " " + poz_.kat_nr + " " + numery;
  }
  if (!poz_.knr_nr.empty()) return poz_.knr_nr;
  return poz_.kat_nazwa;
}

// Returns ascending indices into `pozycje`, so they hold only until that list changes. The search
// ignores case and accepts a match in the description or in the catalogue number; an empty search
// keeps everything except hidden aliases.
std::vector<std::size_t> filtr_listy_knr(const std::vector<koszt_pozycja>& pozycje, std::string_view szukaj,
                                         bool pokaz_powiazane) {
  const std::string wzor = to_lower(szukaj);
  std::vector<std::size_t> wynik;
  for (std::size_t i = 0; i < pozycje.size(); ++i) {
    const koszt_pozycja& p = pozycje[i];
    const std::string opis = to_lower(p.opis);
    if (opis == "alias" && !pokaz_powiazane) continue;
    if (!wzor.empty() && opis.find(wzor) == std::string::npos &&
        to_lower(koszt_zwroc_knr(p)).find(wzor) == std::string::npos)
      continue;
    wynik.push_back(i);
  }
  return wynik;
}

std::vector<element_biblioteki> elementy_pozycji(const IniDocument& plik, std::string_view sec_,
                                                 std::vector<std::string>* uwagi, const TekstyBledowKosztow& teksty) {
  std::vector<element_biblioteki> wynik;
  // Numbering starts at 1 and the first missing key ends the list: with keys 1, 2 and 4, item 4 is
  // not reached. A key that is present but empty is skipped without ending it.
  for (int n = 1;; ++n) {
    const std::string klucz = std::to_string(n);
    const auto wartosc = plik.value(sec_, klucz);
    if (!wartosc) break;
    if (wartosc->empty()) continue;
    const std::vector<std::string_view> pola = podziel_pola(*wartosc);
    // A line with fewer than three fields or no kind is skipped, and noted if the caller gave a
    // list for remarks. Fields after the third are ignored.
    if (pola.size() < 3 || pola[0].empty()) {
      if (uwagi) uwagi->push_back(opis_miejsca(sec_, klucz) + ": " + *wartosc);
      continue;
    }
    element_biblioteki e;
    e.rodzaj = pierwszy_znak(pola[0]);
    e.norma = std::string(trim_blanks(pola[1]));
    std::string_view indeks = trim_blanks(pola[2]);
    // For kind 'm' the last three digits are the unit and the rest is the code, so "1234020"
    // leaves 1234. The length is tested first because the check steps back three characters from
    // the end. The unit is verified here but not stored in the element.
    if (e.rodzaj == u'm') {
      const bool cyfry = indeks.size() >= 3 && std::all_of(indeks.end() - 3, indeks.end(), [](char c) {
                           return c >= '0' && c <= '9';
                         });
      if (!cyfry) throw BladPozycji(wypelnij_komunikat(teksty.brak_jednostki, {opis_miejsca(sec_, klucz), *wartosc}));
      indeks.remove_suffix(3);
    }
    // Unlike a short line, a code that is not a number throws and gives up the whole list.
    const auto n_indeks = parse_int(indeks);
    if (!n_indeks) throw BladPozycji(wypelnij_komunikat(teksty.indeks, {opis_miejsca(sec_, klucz), *wartosc}));
    e.indeks = *n_indeks;
    wynik.push_back(std::move(e));
  }
  return wynik;
}

// Writes the form elementy_pozycji() reads. For kind 'm' the unit is padded to three digits, so
// code 1234 with unit 20 becomes "1234020"; without the zeros the reader would cut off part of the
// code. A norm kept as text is written unchanged, otherwise the number gets five decimals.
std::string wartosc_elementu_biblioteki(const koszt_material& m, char separator) {
  std::string w;
  append_utf8(w, m.rodzaj);
  w += separator_pol;
  w += m.norma_txt.empty() ? format_fixed(m.norma, 5, separator) : m.norma_txt;
  w += separator_pol;
  w += std::to_string(m.main.kod);
  if (m.rodzaj == u'm') {
    char jedn[8];
    std::snprintf(jedn, sizeof jedn, "%.3d", static_cast<int>(m.main.jedn));
    w += jedn;
  }
  return w;
}

// Refuses a position without a key, since the key names the section. The stored "wart_netto" is
// read elsewhere in this code but not written here.
bool wpisz_pozycje_biblioteki(IniDocument& plik, const koszt_pozycja& poz, char separator) {
  const std::string& sek = poz.klucz;
  if (sek.empty()) return false;
  plik.set(sek, "opis", poz.opis);
  plik.set(sek, "spec", poz.spec);
  plik.set(sek, "par1", poz.par1);
  if (poz.knr_nr.empty())
    plik.erase_key(sek, "knr_nr");
  else
    plik.set(sek, "knr_nr", poz.knr_nr);
  plik.set(sek, "kat_nr", poz.kat_nr);
  plik.set(sek, "kat_jedn", std::to_string(poz.kat_jedn));
  plik.set(sek, "kat_nazwa", poz.kat_nazwa);
  plik.set(sek, "kat_tab", std::to_string(poz.kat_tab));
  plik.set(sek, "kat_kol", std::to_string(poz.kat_kol));
  plik.set(sek, "kat_wer", std::to_string(poz.kat_wer));
  plik.set(sek, "kolor", kolor_na_tekst(poz.kolor));
  plik.set(sek, "pomR", std::to_string(poz.pomR));
  plik.set(sek, "pomM", std::to_string(poz.pomM));
  plik.set(sek, "pomS", std::to_string(poz.pomS));
  // Items are numbered from 1 without gaps, because the reader stops at the first missing number.
  std::size_t n = 0;
  for (const koszt_material& m : poz.materialy) plik.set(sek, std::to_string(++n), wartosc_elementu_biblioteki(m, separator));
  // Items left from a longer list would come back on the next read.
  std::vector<std::string> stare;
  if (const IniSection* s = plik.section(sek))
    for (const IniLine& l : s->lines) {
      const bool numer = !l.key.empty() && std::all_of(l.key.begin(), l.key.end(), [](char c) {
        return c >= '0' && c <= '9';
      });
      // When a list shrinks from 5 items to 3, keys 4 and 5 are collected here. A digit key too
      // large for 64 bits goes as well. Erasing waits until the loop is over, as it would change
      // the lines being walked.
      if (l.has_value && numer) {
        const auto k = parse_int64(l.key);
        if (!k || *k > static_cast<std::int64_t>(n)) stare.push_back(l.key);
      }
    }
  for (const std::string& k : stare) plik.erase_key(sek, k);
  return true;
}

namespace {

// Changes the library file in place, written atomically and kept in its
// encoding while that holds every text: a file in the ANSI code page that is
// handed a character the code page lacks turns UTF-8, marked by [format]
// "utf=1" at its head (its readers honour the key) and a byte-order mark, so
// that no character is lost.
template <class Zmiana>
bool zmien_biblioteke(const std::string& plik, Zmiana zmiana) {
  // These defaults serve a library that does not exist yet: it starts empty, in the ANSI code page
  // and without a byte-order mark.
  std::string bajty;
  TextEncoding kodowanie = TextEncoding::ansi;
  bool z_bom = false;
  if (platform::read_file(plik, bajty)) {
    kodowanie = ini_encoding(bajty);
    z_bom = byte_order_mark(bajty) > 0;
  }
  IniDocument dokument = decode_ini(bajty);
  zmiana(dokument);
  std::string tekst = dokument.to_text();
  // Tested after the change and on the whole text, since the new content may bring the character
  // that does not fit.
  if (kodowanie == TextEncoding::ansi && first_outside_cp1250(tekst)) {
    kodowanie = TextEncoding::utf8;
    z_bom = true;
    // An existing [format] section is updated in place, so that the file does not end up with two
    // of them.
    if (dokument.has_section("format")) {
      dokument.set("format", "utf", "1");
      tekst = dokument.to_text();
    } else {
      tekst = "[format]\r\nutf=1\r\n" + tekst;
    }
  }
  return platform::write_file_atomic(plik, encode_text(tekst, kodowanie, z_bom));
}

}  // namespace

// The empty key is refused before the file is touched; otherwise the result tells whether the file
// was written.
bool zapisz_pozycje_biblioteki(const std::string& plik, const koszt_pozycja& poz, char separator) {
  if (poz.klucz.empty()) return false;
  return zmien_biblioteke(plik, [&](IniDocument& d) { wpisz_pozycje_biblioteki(d, poz, separator); });
}

// Sets just the "alias" key and leaves the section's other keys alone. From then on the position
// reads back with the description "alias".
bool zapisz_alias_biblioteki(const std::string& plik, const std::string& klucz, const std::string& cel) {
  if (klucz.empty() || cel.empty()) return false;
  return zmien_biblioteke(plik, [&](IniDocument& d) { d.set(klucz, "alias", cel); });
}

// Removes the position's section with its fields and items together.
bool usun_pozycje_biblioteki(const std::string& plik, const std::string& klucz) {
  if (klucz.empty()) return false;
  return zmien_biblioteke(plik, [&](IniDocument& d) { d.erase_section(klucz); });
}

}  // namespace zen
