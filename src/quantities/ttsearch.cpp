#include "quantities/ttsearch.h"

#include "configuration/options_context.h"
#include "model/node_names.h"
#include "model/utils.h"
#include "quantities/ttkosztorys.h"

#include <string_view>

namespace zen {

namespace {

// An estimate's tab caption without its changed marks.
std::string podpis_bez_gwiazdki(const TtKosztorys& okno, int nr) {
  if (nr < 0 || static_cast<std::size_t>(nr) >= okno.tab_koss_Tabs.size()) return {};
  return zamien_wszystkie(" *", "", okno.tab_koss_Tabs[static_cast<std::size_t>(nr)]);
}

}  // namespace

void TtSearch::FormShow() {
  wpisy.clear();
  if (kosztorysy) {
    const auto& lista = program_.kosztorysy_projektu.lista_kosztorysow;
    for (std::size_t k = 0; k < lista.size(); ++k)
      wpisy.push_back({static_cast<int>(k), -2,
                       podpis_bez_gwiazdki(*kosztorysy, static_cast<int>(k)) + " " + lista[k].dane_proj.miejscowosc});
    e_SearchChange();
    return;
  }
  for (std::size_t t = 0; t < program_.odcinki.size(); ++t) {
    wpisy.push_back({static_cast<int>(t), -1, program_.odcinki[t].nazwa});
    if (Tag != 0) continue;
    for (std::size_t w = 0; w < program_.odcinki[t].wezly.size(); ++w)
      wpisy.push_back({static_cast<int>(t), static_cast<int>(w),
                       tworz_nazwe_wezla(program_, static_cast<std::uint16_t>(t), static_cast<std::uint16_t>(w))});
  }
  e_SearchChange();
}

void TtSearch::e_SearchChange() {
  l_Results.clear();
  for (std::size_t i = 0; i < wpisy.size(); ++i)
    if (e_Search.empty() ? kosztorysy != nullptr || wpisy[i].wezel == -1 : wpisy[i].wartosc.find(e_Search) != std::string::npos)
      l_Results.push_back(i);
  l_Results_ItemIndex = l_Results.empty() ? -1 : 0;
  b_GoTo_Enabled = !l_Results.empty();
  l_ResultsClick();
  Refresh();
}

void TtSearch::l_ResultsClick() {
  sb.clear();
  if (l_Results_ItemIndex < 0 || static_cast<std::size_t>(l_Results_ItemIndex) >= l_Results.size()) return;
  const Wpis& w = wpisy[l_Results[static_cast<std::size_t>(l_Results_ItemIndex)]];
  if (w.wezel == -2) {
    if (kosztorysy) sb = podpis_bez_gwiazdki(*kosztorysy, w.profil);
  } else if (static_cast<std::size_t>(w.profil) < program_.odcinki.size()) {
    sb = program_.odcinki[static_cast<std::size_t>(w.profil)].nazwa;
  }
}

namespace {

constexpr kolor_ekranu kNavy = 0x800000;
constexpr kolor_ekranu kBlack = 0x000000;

// The first character (a whole UTF-8 sequence) of a menu caption with its
// accelerator marks "&" removed.
std::string pierwsza_litera(std::string_view podpis) {
  std::string bez;
  for (char c : podpis)
    if (c != '&') bez += c;
  if (bez.empty()) return bez;
  std::size_t n = 1;
  while (n < bez.size() && (static_cast<unsigned char>(bez[n]) & 0xC0) == 0x80) ++n;
  return bez.substr(0, n);
}

}  // namespace

TtSearch::WygladWyniku TtSearch::l_ResultsDrawItem(std::size_t i, bool zaznaczony, bool fokus) const {
  WygladWyniku w;
  if (zaznaczony && !fokus) {
    w.tlo = kNavy;
    w.kolor_tekstu = clWhite;
  } else {
    w.tlo = clWhite;
    w.kolor_tekstu = kBlack;
  }
  if (i >= l_Results.size() || l_Results[i] >= wpisy.size()) return w;
  const Wpis& e = wpisy[l_Results[i]];
  // Profile entries are marked by the main window's profile menu, node
  // entries by its node menu.
  const std::string menu = e.wezel == -2 ? (kosztorysy ? kosztorysy->text("mi_Calc") : std::string("Kosztorys"))
                           : e.wezel == -1 ? "Profil"
                                           : "Węzeł";
  w.tekst = "[" + pierwsza_litera(menu) + "] " + e.wartosc;
  return w;
}

void TtSearch::e_SearchKeyDown(bool w_gore, bool ctrl) {
  const int n = static_cast<int>(l_Results.size());
  if (n == 0) return;
  if (ctrl) l_Results_ItemIndex = w_gore ? 0 : n - 1;
  else l_Results_ItemIndex = ((l_Results_ItemIndex + (w_gore ? -1 : 1)) % n + n) % n;
  l_ResultsClick();
  Refresh();
}

void TtSearch::b_GoToClick() {
  if (l_Results_ItemIndex < 0 || static_cast<std::size_t>(l_Results_ItemIndex) >= l_Results.size()) return;
  const Wpis& w = wpisy[l_Results[static_cast<std::size_t>(l_Results_ItemIndex)]];
  if (w.wezel == -2) {
    if (kosztorysy) kosztorysy->idz_do_kosztorysu(w.profil);
    ModalResult = platform::mrOk;
    Close();
    return;
  }
  if (static_cast<std::size_t>(w.profil) >= program_.odcinki.size()) return;
  if (cel) {
    cel->idz_do_profilu(static_cast<std::uint16_t>(w.profil), Tag == 0);
    if (Tag == 0 && w.wezel >= 0) cel->idz_do_wezla(static_cast<std::uint16_t>(w.wezel));
  }
  ModalResult = platform::mrOk;
  Close();
}

}  // namespace zen
