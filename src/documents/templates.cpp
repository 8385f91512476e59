/*
 * Turns the bytes of a template into the pieces a document is filled from. The header is read
 * first, and its line count tells the body reader where to start. The body's block tags then
 * become control-character markers, from which a tree is built, repeated once per data item and
 * flattened into entries with row indices. That order matters: the tree builder looks for markers,
 * not tags, and flattening takes its indices from the numbers that repetition writes. Recursive
 * helpers share a buffer or an ancestor stack created by the wrapper that starts them.
 */
#include "documents/templates.h"
#include "model/lowercase.h"

#include "documents/ttskojarzone.h"
#include "model/encoding.h"
#include "model/number_forms.h"

#include <algorithm>

namespace zen {

namespace {

// An opening marker starts with these two characters; a closing one has "/" in second place, so a
// search for this pair passes over it.
constexpr std::string_view kOtwarcie = "\x0E_";

// Blanks and control characters, but never the block markers.
bool biale(char c) {
  // Without the cast, bytes from 0x80 up would be negative where char is signed, and parts of
  // UTF-8 letters would be trimmed as blanks.
  return static_cast<unsigned char>(c) <= ' ' && c != znacznik_otwarcia && c != znacznik_zamkniecia;
}

// Blanks and control characters off both ends; a block marker at an end stays.
std::string przytnij(std::string_view s) {
  std::size_t a = 0, b = s.size();
  while (a < b && biale(s[a])) ++a;
  while (b > a && biale(s[b - 1])) --b;
  return std::string(s.substr(a, b - a));
}

bool zawiera(std::string_view s, std::string_view w) { return s.find(w) != std::string_view::npos; }

std::vector<std::string_view> linie(std::string_view tekst) {
  std::vector<std::string_view> wynik;
  for_each_line(tekst, [&](std::string_view l, int) { wynik.push_back(l); });
  return wynik;
}

bool ma_otwarcie(std::string_view s) { return zawiera(s, kOtwarcie); }

// Reads leading digits only: "12ab" gives 12, while "-3", "mat" and an empty text give nullopt.
// The tree code tells item numbers from names by this.
std::optional<int> numer(std::string_view tekst) {
  if (tekst.empty() || tekst[0] < '0' || tekst[0] > '9') return std::nullopt;
  std::size_t n = 0;
  while (n < tekst.size() && tekst[n] >= '0' && tekst[n] <= '9') ++n;
  return parse_int(tekst.substr(0, n));
}

}  // namespace

// UTF-8 is tested before windows-1250, because code-page text seldom forms valid UTF-8, whereas
// nearly every byte sequence can be read as windows-1250.
std::string tekst_szablonu(std::string_view bajty) {
  TextEncoding znak = TextEncoding::ansi;
  const std::size_t bom = byte_order_mark(bajty, &znak);
  if (bom > 0) return decode_text(bajty, TextEncoding::ansi);
  if (is_valid_utf8(bajty)) return std::string(bajty);
  return cp1250_to_utf8(bajty);
}

std::string czysta_nazwa_pliku(std::string_view nazwa) {
  std::string r(nazwa);
  for (char& c : r) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F || std::string_view("*:<>?/\\\"|").find(c) != std::string_view::npos) c = '_';
  }
  if (r.empty() || r == "." || r == "..") return "document";
  return r;
}

head_info czytaj_naglowek(std::string_view tekst, std::string_view sciezka, std::string_view czcionka,
                          int rozmiar, const std::function<std::string(std::string_view)>& rozwin) {
  head_info h;
  h.sciezka = std::string(sciezka);
  const std::size_t ukosnik = sciezka.find_last_of('/');
  h.tytul = std::string(ukosnik == std::string_view::npos ? sciezka : sciezka.substr(ukosnik + 1));
  h.czcionka = std::string(czcionka);
  h.rozmiar_czcionki = rozmiar;
  const auto wiersze = linie(tekst);
  if (std::none_of(wiersze.begin(), wiersze.end(), [](std::string_view l) { return zawiera(l, "<HEADER>"); }))
    return h;

  // Keys must match exactly, upper case included; an unknown key is ignored. A font size outside 0
  // to 255 leaves the earlier size in place.
  auto przypisz = [&](std::string_view klucz, std::string wartosc) {
    if (klucz == "<TITLE>") h.tytul = std::move(wartosc);
    else if (klucz == "<VER>") h.wersja = std::move(wartosc);
    else if (klucz == "<TYPE>") h.typ = male_ascii(wartosc.substr(0, std::min<std::size_t>(3, wartosc.size())));
    else if (klucz == "<FONT_NAME>") h.czcionka = std::move(wartosc);
    else if (klucz == "<FILE_NAME>") h.nazwa_pliku = rozwin ? rozwin(wartosc) : wartosc;
    else if (klucz == "<FONT_SIZE>") {
      const auto n = parse_int(przytnij(wartosc));
      if (n && *n >= 0 && *n <= 255) h.rozmiar_czcionki = *n;
      else h.zly_rozmiar = std::move(wartosc);
    }
  };

  // A value may span lines: klucz is the tag last seen, dotad the text after it on its own line,
  // pomiedzy the lines since then.
  std::string klucz, zamkniecie, dotad, pomiedzy;
  int wziete = 0;
  for (std::string_view l : wiersze) {
    ++wziete;
    // A line with "//" anywhere in it gives no value, yet it is counted and can still end the
    // header.
    if (!zawiera(l, "//")) {
      const std::size_t a = l.find('<');
      const std::size_t b = a == std::string_view::npos ? a : l.find('>', a);
      if (b != std::string_view::npos) {
        klucz = std::string(l.substr(a, b - a + 1));
        if (klucz.size() > 1 && klucz[1] == '/') klucz.erase(1, 1);
        zamkniecie = "</" + klucz.substr(1);
      }
      const std::size_t k = klucz.empty() ? std::string_view::npos : l.find(klucz);
      const std::size_t z = zamkniecie.empty() ? std::string_view::npos : l.find(zamkniecie);
      if (k != std::string_view::npos) {
        const std::size_t od = k + klucz.size();
        if (z != std::string_view::npos && z >= od) przypisz(klucz, std::string(l.substr(od, z - od)));
        else dotad = std::string(l.substr(od));
        pomiedzy.clear();
      } else if (z != std::string_view::npos) {
        // Lines are joined without a separator: "<TITLE>Ab", "cd" and "ef</TITLE>" give "Abcdef".
        przypisz(klucz, dotad + pomiedzy + std::string(l.substr(0, z)));
      } else {
        pomiedzy += l;
      }
    }
    // Tested after the count, so the closing line belongs to the header. If it is missing, every
    // line is taken and no body remains.
    if (zawiera(l, "</HEADER>")) break;
  }
  h.linie_naglowka = wziete;
  if (!h.nazwa_pliku.empty() || zawiera(tekst, "<FILE_NAME>")) h.nazwa_pliku = czysta_nazwa_pliku(h.nazwa_pliku);
  return h;
}

std::string tresc_szablonu(std::string_view tekst, int linie_naglowka) {
  std::string wynik;
  // A flag, not a test for empty output, because an empty first line must still be followed by its
  // CR LF.
  bool pierwsza = true;
  int nr = 0;
  for (std::string_view l : linie(tekst)) {
    if (nr++ < linie_naglowka || l.starts_with("//")) continue;
    if (!pierwsza) wynik += "\r\n";
    wynik += l;
    pierwsza = false;
  }
  return wynik;
}

std::string rozdziel_znaczniki(std::string_view tekst, std::string_view typ) {
  const bool htm = typ == "htm";
  // Names stand between commas, so a search for ",mat," cannot hit a longer name such as "mat2".
  std::string otwarte = ",";
  std::vector<std::string> wynik;
  // The closing tag "</name>" of a block opened at `c`, searched from there.
  auto zamkniecie = [](const std::string& r, std::size_t c, const std::string& nazwa) {
    // The position found in the lower-cased copy serves as an index into the original, so
    // lower-casing must keep the length.
    return male_ascii(r).find("</" + nazwa + ">", c);
  };
  for (std::string_view wiersz : linie(tekst)) {
    std::string r(wiersz);
    std::size_t c = r.find("<_");
    std::string nazwa;
    std::size_t koniec = 0, q = std::string::npos;
    if (c != std::string::npos) {
      nazwa = nazwa_znacznika(std::string_view(r).substr(c), "<_");
      koniec = r.find('>', c);
      if (koniec == std::string::npos) koniec = r.size() - 1;
      q = zamkniecie(r, c, nazwa);
      otwarte += nazwa + ",";
    }
    while (c != std::string::npos) {
      r[c] = znacznik_otwarcia;
      if (koniec < r.size()) r[koniec] = znacznik_zamkniecia;
      else r += znacznik_zamkniecia;
      wynik.push_back(r.substr(0, c));
      if (q != std::string::npos) {
        const std::size_t z = q + 2 + nazwa.size();
        r[q] = znacznik_otwarcia;
        r[z] = znacznik_zamkniecia;
        wynik.push_back(r.substr(c, z - c + 1));
        r.erase(0, z + 1);
      } else {
        // The opening tag stays at the front of r, but its "<" is already a marker, so the next
        // search moves on to a later tag.
        r.erase(0, c);
      }
      c = r.find("<_");
      if (c != std::string::npos) {
        nazwa = nazwa_znacznika(std::string_view(r).substr(c), "<_");
        koniec = c + 2 + nazwa.size();
        q = zamkniecie(r, c, nazwa);
        otwarte += nazwa + ",";
      }
    }
    if (r.empty() && htm) continue;
    // Each round cuts off the text through one closing tag, so the loop ends. "a</td>b" gives the
    // line "a</td>" and leaves "b"; the tag keeps its brackets unless a block named td was opened.
    for (std::size_t p = r.find("</"); p != std::string::npos; p = r.find("</")) {
      const std::string n = nazwa_znacznika(std::string_view(r).substr(p), "</");
      const std::size_t koniec_z = std::min(p + 2 + n.size(), r.size() - 1);
      if (zawiera(otwarte, "," + n + ",")) {
        r[p] = znacznik_otwarcia;
        r[koniec_z] = znacznik_zamkniecia;
      }
      wynik.push_back(r.substr(0, koniec_z + 1));
      r.erase(0, koniec_z + 1);
    }
    if (!(htm && przytnij(r).empty())) wynik.push_back(r);
  }
  std::string tekst_wyniku;
  for (std::size_t i = 0; i < wynik.size(); ++i) {
    if (i) tekst_wyniku += "\r\n";
    tekst_wyniku += wynik[i];
  }
  return tekst_wyniku;
}

tag_result wyciagnij_tag(std::string_view tekst) {
  tag_result t;
  const std::string mal = male_ascii(tekst);
  const std::size_t p = mal.find(kOtwarcie);
  if (p == std::string::npos) {
    t.przed = przytnij(tekst);
    return t;
  }
  t.przed = przytnij(tekst.substr(0, p));
  t.nazwa = nazwa_znacznika(tekst.substr(p), kOtwarcie);
  // Skips the marker, "_", the name and the end marker; the bound covers a text that stops inside
  // them.
  const std::size_t od = std::min(p + 2 + t.nazwa.size() + 1, tekst.size());
  t.reszta = std::string(tekst.substr(od));
  const std::string marker = std::string(1, znacznik_otwarcia) + "/" + t.nazwa + znacznik_zamkniecia;
  const std::size_t z = mal.find(marker, od);
  if (z != std::string::npos) {
    t.zamkniety = true;
    t.tresc = std::string(tekst.substr(od, z - od));
    t.po = przytnij(tekst.substr(z + marker.size()));
  }
  return t;
}

namespace {

// Consumes T from the left, one opening marker per round, and calls itself for a block that holds
// further blocks. bufor is empty on entry: it is set only when more markers follow such a block, T
// is emptied at the same time, and the same call then reads it into the same level.
void kreator(std::string T, DrzewoWzoru& P, std::string& bufor) {
  while (ma_otwarcie(male_ascii(T))) {
    tag_result t = wyciagnij_tag(T);
    if (!t.przed.empty()) P.push_back({"", t.przed, {}, {}});
    if (!t.zamkniety) {
      // A block never closed stays text as the template had it; the blocks
      // after it are read on. The generator's own end mark has no name.
      std::string reszta = std::move(t.reszta);
      if (!t.nazwa.empty()) {
        const std::size_t nast = male_ascii(reszta).find(kOtwarcie);
        std::string tekst = "<_" + t.nazwa + ">" + reszta.substr(0, nast);
        P.push_back({"", przytnij(bez_znacznikow(std::move(tekst))), {}, {}});
        reszta = nast == std::string::npos ? std::string() : reszta.substr(nast);
      }
      T = std::move(reszta);
      continue;
    }
    const std::size_t w = male_ascii(t.tresc).find(kOtwarcie);
    if (w != std::string::npos) {
      WezelDrzewa B{t.nazwa, przytnij(std::string_view(t.tresc).substr(0, w)), {}, {}};
      kreator(t.tresc.substr(w), B.dzieci, bufor);
      P.push_back(std::move(B));
      if (!ma_otwarcie(male_ascii(t.po))) P.push_back({"0", t.po, {}, {}});
      else bufor = t.po;
      t.po.clear();
    } else if (!t.tresc.empty()) {
      P.push_back({t.nazwa, t.tresc, {}, {}});
    }
    // When more markers follow, the node is left blank, because the next round reads that same
    // text and would otherwise add its start twice.
    if (!t.po.empty()) P.push_back({"0", ma_otwarcie(male_ascii(t.po)) ? std::string() : t.po, {}, {}});
    T = std::move(t.po);
  }
  if (!bufor.empty()) {
    std::string b = std::move(bufor);
    bufor.clear();
    kreator(std::move(b), P, bufor);
  }
}

// Outer blocks are repeated before inner ones, so each copy asks for its inner items with its own
// number. If the data set gives 3 and 5 for "mat", the node becomes two nodes, "3" and "5", both
// with blok "mat".
void replikuj(DrzewoWzoru& wezly, std::vector<int>& rodzice, const ZbiorDanych& zbior) {
  for (std::size_t i = 0; i < wezly.size();) {
    std::optional<std::vector<int>> instancje;
    if (!wezly[i].tekst.empty() && !numer(wezly[i].tekst)) {
      // The stack starts with the outermost block, while the callback expects the nearest first.
      std::vector<int> najblizsi(rodzice.rbegin(), rodzice.rend());
      instancje = zbior(wezly[i].tekst, najblizsi);
    }
    if (instancje && instancje->empty()) {
      wezly.erase(wezly.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    std::size_t ile = 1;
    if (instancje) {
      WezelDrzewa zrodlo = std::move(wezly[i]);
      std::vector<WezelDrzewa> kopie(instancje->size(), zrodlo);
      for (std::size_t k = 0; k < kopie.size(); ++k) {
        // The name must be saved before the number overwrites it; zbierz recognises list blocks by
        // it.
        kopie[k].blok = kopie[k].tekst;
        kopie[k].tekst = format_int((*instancje)[k]);
      }
      wezly.erase(wezly.begin() + static_cast<std::ptrdiff_t>(i));
      wezly.insert(wezly.begin() + static_cast<std::ptrdiff_t>(i), std::make_move_iterator(kopie.begin()),
                   std::make_move_iterator(kopie.end()));
      ile = instancje->size();
    }
    for (std::size_t k = i; k < i + ile; ++k) {
      rodzice.push_back(numer(wezly[k].tekst).value_or(-1));
      replikuj(wezly[k].dzieci, rodzice, zbior);
      rodzice.pop_back();
    }
    i += ile;
  }
}

bool blok_listy(std::string_view blok) { return blok == "mat" || blok == "dan" || blok == "osl" || blok == "kol"; }

// The number of ancestors decides which index a node's own number fills. Under ancestors "4" and
// "7", a node "2" gets l1 4, l2 7 and l3 2. Below the fourth level, or when the outermost ancestor
// has no number, the indices stay 0.
void zbierz(const DrzewoWzoru& wezly, std::vector<const WezelDrzewa*>& przodkowie,
            const std::function<bool(std::string_view, int, int, int)>& pomin, int biezacy,
            std::vector<WpisDokumentu>& wynik) {
  for (std::size_t i = 0; i < wezly.size(); ++i) {
    const WezelDrzewa& w = wezly[i];
    const std::size_t poziom = przodkowie.size();
    int l[4] = {0, 0, 0, 0};
    const auto nr = numer(w.tekst);
    auto przodek = [&](std::size_t wstecz) { return numer(przodkowie[poziom - wstecz]->tekst); };
    bool pominiety = false;
    // Only the fourth level lets a named node through, so the branches above it may read *nr
    // without a test.
    if (!w.tekst.empty() && (nr || poziom == 3)) {
      if (poziom == 0 && blok_listy(w.blok)) {
        // The block's entries are those of the current profile.
        l[0] = biezacy;
        l[1] = *nr;
        l[2] = static_cast<int>(i);
      } else if (poziom == 0) {
        l[0] = *nr;
        l[2] = static_cast<int>(i);
      } else if (poziom == 1 && przodek(1)) {
        l[0] = *przodek(1);
        l[1] = *nr;
      } else if (poziom == 2 && przodek(2)) {
        l[0] = *przodek(2);
        l[1] = przodek(1).value_or(0);
        l[2] = *nr;
      } else if (poziom == 3 && przodek(3)) {
        l[0] = *przodek(3);
        l[1] = przodek(2).value_or(0);
        l[2] = przodek(1).value_or(0);
        l[3] = nr.value_or(0);
        // A node left out here loses only its own entry; its children are still visited below.
        if (!nr && pomin) pominiety = pomin(w.tekst, l[0], l[1], l[2]);
      }
    }
    const bool lista = poziom <= 1 && nr && (w.blok == "kol" || w.blok == "osl");
    if (!pominiety) wynik.push_back({&w, l[0], l[1], l[2], l[3], lista});
    przodkowie.push_back(&w);
    zbierz(w.dzieci, przodkowie, pomin, biezacy, wynik);
    przodkowie.pop_back();
  }
}

}  // namespace

void drzewo_kreator(std::string_view tekst, DrzewoWzoru& cel) {
  std::string bufor;
  kreator(std::string(tekst), cel, bufor);
}

void drzewo_replikator(DrzewoWzoru& drzewo, const ZbiorDanych& zbior) {
  std::vector<int> rodzice;
  replikuj(drzewo, rodzice, zbior);
}

// The entries point into the tree, so it must outlive them and must not be repeated or otherwise
// changed while they are in use.
std::vector<WpisDokumentu> wpisy_dokumentu(const DrzewoWzoru& drzewo,
                                           const std::function<bool(std::string_view, int, int, int)>& pomin,
                                           int biezacy) {
  std::vector<WpisDokumentu> wynik;
  std::vector<const WezelDrzewa*> przodkowie;
  zbierz(drzewo, przodkowie, pomin, biezacy, wynik);
  return wynik;
}

std::string bez_znacznikow(std::string text) {
  for (char& c : text) {
    if (c == znacznik_otwarcia) c = '<';
    else if (c == znacznik_zamkniecia) c = '>';
  }
  return text;
}

// HTML is converted one code point at a time: "ł" becomes the single byte 0xB3, while "α" becomes
// "&#945;".
std::string bajty_dokumentu(std::string_view tekst, std::string_view typ) {
  if (typ != "htm") return encode_ansi_or_utf8(tekst);
  std::string wynik;
  wynik.reserve(tekst.size());
  for (std::size_t i = 0; i < tekst.size();) {
    const Utf8Step k = decode_utf8(tekst, i);
    const int b = k.valid ? cp1250_byte(k.code_point) : -1;
    if (b >= 0) wynik += static_cast<char>(b);
    else wynik += "&#" + std::to_string(static_cast<std::uint32_t>(k.code_point)) + ";";
    i += k.length;
  }
  return wynik;
}

}  // namespace zen
