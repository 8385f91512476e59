#include "annotations/placed_list.h"

#include "model/encoding.h"

namespace zen {

platform::Component komponent(std::string name, platform::ComponentKind kind, std::string caption) {
  platform::Component c;
  c.name = std::move(name);
  c.kind = kind;
  c.caption = std::move(caption);
  return c;
}

platform::Component komponent_siatki(std::string name, TStringGrid& grid, std::initializer_list<const char*> tytuly,
                                     std::initializer_list<int> szerokosci) {
  int c = 0;
  for (const char* t : tytuly) grid.set_cell(c++, 0, t);
  c = 0;
  for (int w : szerokosci) grid.set_ColWidth(c++, w);
  platform::Component g;
  g.name = std::move(name);
  g.kind = platform::ComponentKind::Grid;
  g.grid = &grid;
  return g;
}

std::string nazwa_bez_gwiazdki(std::string_view wez, std::size_t n) {
  if (wez.empty() || wez == "*") return "nr " + std::to_string(n + 1);
  std::string nazwa(wez);
  if (const std::size_t g = nazwa.find('*'); g != std::string::npos) nazwa.erase(g, 1);
  return nazwa;
}

std::vector<std::string> linie_tekstu(std::string_view tekst) {
  std::vector<std::string> linie;
  std::size_t p = 0;
  while (p < tekst.size()) {
    const std::size_t k = std::min(tekst.find('\n', p), tekst.size());
    std::string_view linia = tekst.substr(p, k - p);
    if (!linia.empty() && linia.back() == '\r') linia.remove_suffix(1);
    linie.emplace_back(linia);
    p = k + 1;
  }
  return linie;
}

std::vector<std::string> pozycje_listy_danych(std::string_view lista) {
  static constexpr std::string_view znak = "¤";
  std::vector<std::string> pozycje;
  std::size_t p = 0;
  while (p < lista.size()) {
    const std::size_t k = std::min(lista.find(znak, p), lista.size());
    pozycje.emplace_back(lista.substr(p, k - p));
    p = k + znak.size();
  }
  return pozycje;
}


char32_t klawisz_liczby(char32_t key, std::string_view tekst, char separator) {
  if (key == U',' || key == U'.') key = static_cast<char32_t>(separator);
  if (key == static_cast<char32_t>(separator)) return tekst.find(separator) == std::string_view::npos ? key : 0;
  const bool przechodzi = key == U'\b' || key == U'\r' || key == U'-' || (key >= U'0' && key <= U'9');
  return przechodzi ? key : 0;
}

char32_t klawisz_wezla(char32_t key, std::string_view tekst) {
  if (to_u32(tekst).size() <= 4) return key;
  return key == U'\b' || key == U'\r' ? key : 0;
}

std::string niepoprawny_format(std::string_view tekst) {
  return "Niepoprawny format danych: \r\" " + tekst_w_komunikacie(tekst) + " \"";
}

std::string brak_wezla_w_profilu(const ProjectState& projekt, std::string_view tekst) {
  return wypelnij_komunikat(read_lang_msg(projekt, "msg_CrossingNodeNotInProfile",
                                          "Nie ma w profilu węzła \"%s\": wybierz węzeł z listy (F2)."),
                            {tekst_w_komunikacie(tekst)});
}

}  // namespace zen
