/*
 * Converts a title block between its map of boxes and ini text, and applies single nudges to a
 * box. Reading runs from bytes through dekoduj_plik_metryki to an ini document, from which
 * czytaj_metryke builds boxes and stores them with dodaj. Writing runs through linie_tabeli, whose
 * lines tekst_szablonu joins and encodes. The two directions must agree on section names, keys and
 * the marks that stand for spaces and tabs, so a change to one needs the same change in the other.
 */
#include "model/title_block.h"

#include "model/encoding.h"
#include "model/ini_text.h"

#include <algorithm>
#include <charconv>

namespace zen {

namespace {

constexpr std::string_view znak_spacji = "\u00a4";      // "¤"
constexpr std::string_view znak_tabulacji = "\u00ac";   // "¬"

// Clamping comes before narrowing: 70000 becomes 65535, where a bare cast to 16 bits would give
// 4464.
int w_zakresie_u16(long long v) { return static_cast<int>(std::clamp<long long>(v, 0, 65535)); }

// Positions and sizes read from a file stay within what a page can show.
int wspolrzedna(const IniDocument& d, const std::string& sekcja, std::string_view klucz, int domyslna) {
  return std::clamp(d.read_int(sekcja, klucz, domyslna), -32768, 32767);
}

}  // namespace

// Working byte by byte is sound for UTF-8, because no byte of a multi-byte character equals a
// space, tab, CR or LF. "a b" becomes "a¤b".
std::string koduj_linie_metryki(std::string_view linia) {
  std::string wynik;
  wynik.reserve(linia.size());
  for (char c : linia) {
    if (c == '\r' || c == '\n') continue;  // a line has no line break of its own
    if (c == ' ')
      wynik += znak_spacji;
    else if (c == '\t')
      wynik += znak_tabulacji;
    else
      wynik += c;
  }
  return wynik;
}

std::string dekoduj_linie_metryki(std::string_view wartosc) {
  std::string wynik;
  wynik.reserve(wartosc.size());
  while (!wartosc.empty()) {
    // The marks take more than one byte in UTF-8, so they are matched as prefixes; other bytes are
    // copied one at a time, plain spaces included.
    if (wartosc.starts_with(znak_spacji)) {
      wynik += ' ';
      wartosc.remove_prefix(znak_spacji.size());
    } else if (wartosc.starts_with(znak_tabulacji)) {
      wynik += '\t';
      wartosc.remove_prefix(znak_tabulacji.size());
    } else {
      wynik += wartosc.front();
      wartosc.remove_prefix(1);
    }
  }
  return wynik;
}

int numer_pola(std::string_view nazwa) {
  constexpr std::string_view prefiks = "tabs";
  if (!nazwa.starts_with(prefiks)) return -1;
  nazwa.remove_prefix(prefiks.size());
  if (nazwa.empty() || nazwa.size() > 3) return -1;
  int numer = 0;
  const auto [end, ec] = std::from_chars(nazwa.data(), nazwa.data() + nazwa.size(), numer);
  // The digits must fill the whole rest of the name, so "tabs1a" is refused here, and "tabs256"
  // fails the range test.
  if (ec != std::errc{} || end != nazwa.data() + nazwa.size() || numer > maks_numer_pola) return -1;
  // One spelling per control: "tabs01" is not "tabs1".
  if (std::to_string(numer) != nazwa) return -1;
  return numer;
}

bool zmien_pole(pole_metryki& p, TrybZmiany tryb, Kierunek kierunek, bool x10, int W, int H) {
  long long d = (kierunek == Kierunek::lewo || kierunek == Kierunek::gora) ? -1 : 1;
  if (x10) d *= 10;
  const long long l = p.left, t = p.top, w = p.width, h = p.height;
  const bool poziomo = kierunek == Kierunek::lewo || kierunek == Kierunek::prawo;
  if (tryb == TrybZmiany::przesun) {
    if (poziomo) {
      const long long nowe = l + d;
      // A step to the left is judged by the left edge alone, so a box hanging over the right side
      // can be brought back. With W = 997 and width 50 the largest left edge a step right may
      // reach is 944; a ten-pixel step from 940 is refused whole, not shortened.
      if ((nowe + w + 3 <= W || d < 0) && nowe >= 3) {
        p.left = static_cast<int>(nowe);
        return true;
      }
    } else {
      const long long nowe = t + d;
      if (nowe + h + 3 <= H && nowe >= 3) {
        p.top = static_cast<int>(nowe);
        return true;
      }
    }
  } else if (poziomo) {
    const long long nowe = w + d;
    // A refused step leaves the width as it was: 12 less 10 would be 2, below the minimum of 5, so
    // it stays 12.
    if (l + nowe + 3 <= W && nowe >= 5) {
      p.width = static_cast<int>(nowe);
      return true;
    }
  } else if (!p.lista()) {
    const long long nowe = h + d;
    if (nowe + 3 <= H && nowe >= wysokosc_pola) {
      p.height = static_cast<int>(nowe);
      return true;
    }
  }
  return false;
}

pole_metryki* Metryka::pole(int numer) {
  // find is used because operator[] would insert a default box for a missing number.
  const auto it = pola_.find(numer);
  return it == pola_.end() ? nullptr : &it->second;
}

const pole_metryki* Metryka::pole(int numer) const {
  const auto it = pola_.find(numer);
  return it == pola_.end() ? nullptr : &it->second;
}

pole_metryki& Metryka::dodaj(pole_metryki p) {
  // The key is taken from the box itself, so key and number agree. Changing the number later
  // through the returned reference would break that.
  const int numer = p.numer;
  return pola_[numer] = std::move(p);
}

bool Metryka::usun(std::string_view nazwa) { return pola_.erase(numer_pola(nazwa)) > 0; }

std::uint16_t Metryka::last_busy(std::string_view co) const {
  if (co == "last") return pola_.empty() ? 0 : static_cast<std::uint16_t>(pola_.rbegin()->first);
  long long wynik = 0;
  if (co == "min_l" || co == "min_t") {
    wynik = 400;
    for (const auto& [numer, p] : pola_) wynik = std::min<long long>(wynik, co == "min_l" ? p.left : p.top);
  } else if (co == "max_r" || co == "max_b") {
    for (const auto& [numer, p] : pola_) {
      // The leading 0LL makes the sum long long, so two large ints cannot overflow before the
      // result is clamped.
      const long long kraniec = co == "max_r" ? 0LL + p.left + p.width : 0LL + p.top + p.height;
      wynik = std::max(wynik, kraniec);
    }
  }
  return static_cast<std::uint16_t>(w_zakresie_u16(wynik));
}

int Metryka::first_empty(std::string_view co) const {
  int k = 1;
  if (co != "tabs") return k;
  while (pola_.contains(k)) ++k;
  return k;
}

std::vector<std::string> Metryka::linie_tabeli(bool lista_tytulow) const {
  std::vector<std::string> linie;
  int ostatni = 0;
  for (const auto& [numer, p] : pola_) {
    linie.push_back("[" + p.nazwa() + "]");
    linie.push_back(p.lista() ? "typ=c" : "typ=m");
    linie.push_back("l=" + std::to_string(p.left));
    linie.push_back("t=" + std::to_string(p.top));
    linie.push_back("w=" + std::to_string(p.width));
    linie.push_back("h=" + std::to_string(p.height));
    if (p.lista()) {
      std::string tekst = p.tekst;
      std::replace_if(tekst.begin(), tekst.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
      linie.push_back("x=" + tekst);
    } else {
      // Text boxes alone count here, so a block holding just the title list writes last=0. Gaps
      // are kept: boxes 1 and 4 give last=4, and the reader skips the absent sections 2 and 3.
      ostatni = std::max(ostatni, numer);
      const std::size_t ile = std::min(p.linie.size(), maks_linii_pola);
      linie.push_back("xc=" + std::to_string(ile));
      for (std::size_t k = 0; k < ile; ++k)
        linie.push_back("x" + std::to_string(k) + "=" + koduj_linie_metryki(p.linie[k]));
    }
  }
  linie.emplace_back("[rozne]");
  linie.push_back("last=" + std::to_string(ostatni));
  linie.push_back(lista_tytulow ? "tytuly=1" : "tytuly=0");
  return linie;
}

IniDocument dekoduj_plik_metryki(std::string_view bytes) {
  TextEncoding kodowanie = TextEncoding::ansi;
  if (byte_order_mark(bytes, &kodowanie) > 0) return IniDocument::parse(decode_text(bytes, kodowanie));
  if (ini_encoding(bytes) == TextEncoding::utf8 || is_valid_utf8(bytes))
    return IniDocument::parse(valid_utf8(bytes));
  // Windows-1250 is the last resort, since failing the UTF-8 tests is the only sign of it used
  // here.
  return IniDocument::parse(cp1250_to_utf8(bytes));
}

bool czytaj_metryke(const IniDocument& d, Metryka& m, const std::vector<std::string>& pozycje_listy) {
  const bool tytuly = d.read_flag("rozne", "tytuly", false);
  if (tytuly && m.pole(0) == nullptr) {
    pole_metryki lista;
    lista.numer = 0;
    // The default top is 570 - 25 = 545, which leaves 4 pixels under a list 21 high. The height
    // itself is not read from the file.
    lista.top = wspolrzedna(d, "tabs0", "t", wysokosc_metryki - 25);
    lista.left = wspolrzedna(d, "tabs0", "l", 5);
    lista.width = wspolrzedna(d, "tabs0", "w", szerokosc_listy_tytulow);
    lista.height = wysokosc_listy_tytulow;
    lista.pozycje = pozycje_listy;
    lista.tekst = d.read("tabs0", "x", domyslny_tytul);
    m.dodaj(std::move(lista));
  }

  // Without a "last" key, box 1 is still looked for. A value of 300 reads no further than box 255.
  const int ostatni = std::clamp(d.read_int("rozne", "last", 1), 0, maks_numer_pola);
  for (int c = 1; c <= ostatni; ++c) {
    const std::string sekcja = "tabs" + std::to_string(c);
    if (!d.has_section(sekcja)) continue;
    const std::string typ = d.read(sekcja, "typ");
    if (typ != "m" && typ != "e") continue;
    pole_metryki p;
    p.numer = c;
    p.left = wspolrzedna(d, sekcja, "l", 5);
    p.top = wspolrzedna(d, sekcja, "t", 5);
    p.width = wspolrzedna(d, sekcja, "w", 50);
    p.height = wspolrzedna(d, sekcja, "h", wysokosc_pola);
    // The count is clamped while still signed; a negative one cast directly to size_t would become
    // a huge number of lines.
    const auto ile = static_cast<std::size_t>(
        std::clamp(d.read_int(sekcja, "xc", 1), 0, static_cast<int>(maks_linii_pola)));
    // A single "x" key supplies the text of every line: xc=3 with x=A gives three lines "A".
    if (const auto jedna = d.value(sekcja, "x")) {
      p.linie.assign(ile, dekoduj_linie_metryki(*jedna));
    } else {
      // Every line in key order, empty ones included.
      for (std::size_t k = 0; k < ile; ++k)
        p.linie.push_back(dekoduj_linie_metryki(d.read(sekcja, "x" + std::to_string(k))));
    }
    m.dodaj(std::move(p));
  }
  return tytuly;
}

std::string tekst_szablonu(const Metryka& m, bool lista_tytulow) {
  std::string tekst;
  // linie_tabeli leaves no line breaks inside its strings, so one CR LF after each keeps every key
  // on its own line.
  for (const std::string& linia : m.linie_tabeli(lista_tytulow)) tekst += linia + "\r\n";
  tekst += "[format]\r\nutf=1\r\n";
  return encode_text(tekst, TextEncoding::utf8, true);
}

}  // namespace zen
