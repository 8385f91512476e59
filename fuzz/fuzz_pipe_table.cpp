// Fuzzes the pipe table of a pipe system: lists and a pasted text made from
// the input are shown in the table and confirmed. Nothing crashes; the four
// lists stay parallel; lists in their table form come back identical, and a
// confirmed table shown and confirmed again gives the same lists.
#include "annotations/ttpipesparams.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

std::vector<std::string> podziel(std::string_view s, char z) {
  std::vector<std::string> w;
  std::size_t start = 0;
  while (true) {
    const std::size_t k = s.find(z, start);
    w.emplace_back(s.substr(start, k - start));
    if (k == std::string_view::npos) return w;
    start = k + 1;
  }
}

std::size_t elementy(const std::string& s) {
  return s.empty() ? 1 : static_cast<std::size_t>(std::count(s.begin(), s.end(), '|')) + 1;
}

bool bez_brzegow(const std::string& s) { return s.empty() || (s.front() != ' ' && s.back() != ' '); }

bool wszystkie_bez_brzegow(const std::string& s) {
  for (const std::string& e : podziel(s, '|'))
    if (!bez_brzegow(e)) return false;
  return true;
}

zen::TStringGrid nowa_tabela() {
  zen::TStringGrid g(zen::kKolumnyRur, 2, 0, 1);
  g.set_Cells(0, 0, "Średnica [mm]");
  g.Row = 1;
  return g;
}

bool rownolegle(const zen::mat_rura_typosz& t) {
  const std::size_t n = t.srednice.size();
  return t.grubosci.size() == n && t.dlugosci.size() == n && t.indeksy.size() == n;
}

// Whether the lists are as a confirmed table writes them.
bool w_postaci_tabeli(const zen::mat_rura_typosz& t, const zen::TStringGrid& g) {
  if (!rownolegle(t)) return false;
  for (std::size_t i = 0; i < t.srednice.size(); ++i) {
    const std::string& d = t.srednice[i];
    if (d.empty() || !bez_brzegow(d) || d.find_first_of("|") != std::string::npos) return false;
    if (i > 0 && d == t.srednice[i - 1]) return false;
    if (i == 0 && d == g.Cells(0, 0)) return false;
    if (!bez_brzegow(t.grubosci[i]) || !wszystkie_bez_brzegow(t.dlugosci[i]) || !wszystkie_bez_brzegow(t.indeksy[i]))
      return false;
    if (elementy(t.dlugosci[i]) != elementy(t.indeksy[i])) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::uint8_t wiersz = data[0];
  const std::string tekst(reinterpret_cast<const char*>(data + 1), size - 1);
  // The input before the first NUL gives the lists (fields split by U+001F,
  // four per diameter); what follows it is pasted.
  const std::size_t nul = tekst.find('\0');
  const std::vector<std::string> pola = podziel(tekst.substr(0, nul), '\x1f');
  zen::mat_rura_typosz t;
  for (std::size_t i = 0; i < pola.size(); ++i) {
    switch (i % 4) {
      case 0: t.srednice.push_back(pola[i]); break;
      case 1: t.grubosci.push_back(pola[i]); break;
      case 2: t.dlugosci.push_back(pola[i]); break;
      default: t.indeksy.push_back(pola[i]); break;
    }
  }

  zen::TStringGrid g = nowa_tabela();
  zen::pokaz_rury(t, g);
  zen::mat_rura_typosz po;
  zen::zapisz_rury(g, po);
  check(rownolegle(po));
  if (w_postaci_tabeli(t, g)) check(po == t);

  if (nul == std::string::npos) return 0;
  g.Row = 1 + wiersz % 8;
  g.Col = (wiersz >> 3) % zen::kKolumnyRur;
  if (g.Row >= g.RowCount) g.set_row_count(g.Row + 1);
  zen::wklej_zakres(g, std::string_view(tekst).substr(nul + 1));
  zen::mat_rura_typosz wklejone;
  zen::zapisz_rury(g, wklejone);
  check(rownolegle(wklejone));
  zen::TStringGrid g2 = nowa_tabela();
  zen::pokaz_rury(wklejone, g2);
  zen::mat_rura_typosz drugi;
  zen::zapisz_rury(g2, drugi);
  check(rownolegle(drugi));
  if (w_postaci_tabeli(wklejone, g2)) check(drugi == wklejone);
  return 0;
}
