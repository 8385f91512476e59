// The value list of the node grid and the side panel (see value_list.h).
#include "mainwindow/value_list.h"
#include "model/pipe_systems.h"

#include "annotations/ttpipesystem.h"
#include "configuration/language_keys.h"
#include "configuration/option_vars.h"
#include "configuration/ttopcje.h"
#include "mainwindow/main_context.h"
#include "mainwindow/tform1.h"
#include "model/columns.h"
#include "model/object_kinds.h"
#include "model/recalc.h"
#include "model/utils.h"

#include <algorithm>

namespace zen {

namespace {

constexpr std::string_view kDomyslny = "Domyślny";

bool kolumna_listy(std::uint8_t id) {
  return id == k_mat || id == k_kom || id == k_pipe || id == k_fi || id == k_obiekt;
}

// Lower-cases the ASCII letters only, as the list's matching does.
std::string male_ascii(std::string_view s) {
  std::string w(s);
  for (char& c : w)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return w;
}

// The entries of a value list: the items joined by "¤" (a last "¤" ends the
// last item rather than starting an empty one).
std::vector<std::string> pozycje_listy(std::string_view tekst) {
  std::vector<std::string> w;
  constexpr std::string_view sep = "¤";
  std::size_t start = 0;
  while (start < tekst.size()) {
    const std::size_t koniec = tekst.find(sep, start);
    w.emplace_back(tekst.substr(start, koniec == std::string_view::npos ? std::string_view::npos : koniec - start));
    if (koniec == std::string_view::npos) break;
    start = koniec + sep.size();
  }
  return w;
}

}  // namespace

std::string TForm1::muv_CustomizeList() const {
  const std::string& plik = program_.okno_opcji ? program_.okno_opcji->plik_jezyka : std::string();
  return zen::muv_CustomizeList(plik);
}

std::uint8_t TForm1::pozycja_listy(bool na_panelu) const {
  if (!na_panelu) return static_cast<std::uint8_t>(std::clamp(sg1.Col, 0, 255));
  return pozycja_wiersza_panelu(sag_Panel.Row);
}

const mat_rura_typosz* TForm1::typoszereg_wezla() const {
  const std::uint16_t tab = program_.biezacy_odcinek;
  if (tab >= program_.odcinki.size()) return nullptr;
  const auto& wezly = program_.odcinki[tab].wezly;
  if (sg1.Row < 2 || static_cast<std::size_t>(sg1.Row - 2) >= wezly.size()) return nullptr;
  const wezel& w = wezly[static_cast<std::size_t>(sg1.Row - 2)];
  const int id = numer_typoszeregu_wezla(program_.odcinki[tab], w);
  if (id < 0) return nullptr;
  for (const mat_rura_typosz& t : program_.biezacy_projekt.typoszeregi)
    if (t.main.kod == id) return &t;
  return nullptr;
}

void TForm1::sg1KeyUp(bool na_panelu, int key, const std::string& tekst, const MiejsceKomorki& miejsce) {
  const std::uint8_t id = id_na_pozycji(pozycja_listy(na_panelu));
  // The keys that move in the list, choose from it or hide it do not fill it
  // again when they are let go.
  if (!kolumna_listy(id) || key == klawisz::Up || key == klawisz::Down || key == klawisz::Enter ||
      key == klawisz::Escape)
    return;

  // The entries.
  std::vector<std::string>& pozycje = lb_listy_Items;
  if (id == k_mat || id == k_kom) {
    const std::size_t lista = id == k_mat ? 0 : 1;
    pozycje = program_.okno_opcji ? pozycje_listy(program_.okno_opcji->zmienne.listy_autouzupelniania[lista])
                                  : std::vector<std::string>{};
  } else if (id == k_obiekt) {
    // Without the object picker there is nothing to offer.
    if (!obiekty) {
      lb_listy_Visible = false;
      return;
    }
    if (!lb_listy_Visible) {
      pozycje.clear();
      obiekty("..");
    }
  } else if (id == k_pipe) {
    pozycje.assign(1, std::string(kDomyslny));
    for (const mat_rura_typosz& t : program_.biezacy_projekt.typoszeregi) pozycje.push_back(t.main.nazwa);
  } else {
    pozycje.clear();
    if (const mat_rura_typosz* t = typoszereg_wezla()) pozycje = t->srednice;
  }
  if (id != k_pipe && (pozycje.empty() || !pozycje.front().empty())) pozycje.insert(pozycje.begin(), std::string());
  if (id == k_mat || id == k_kom || id == k_pipe) pozycje.push_back(muv_CustomizeList());

  // The first entry that begins with the typed text.
  int wybrana = -1;
  if (tekst.empty() || id == k_pipe) {
    // The object picker opens on its first real entry, below the blank one.
    wybrana = id == k_obiekt && pozycje.size() > 1 && pozycje.front().empty() ? 1 : 0;
  } else {
    const std::string szukany = male_ascii(tekst);
    for (std::size_t i = 0; i < pozycje.size(); ++i)
      if (male_ascii(pozycje[i]).starts_with(szukany)) {
        wybrana = static_cast<int>(i);
        break;
      }
  }
  if (wybrana < 0 || pozycje.empty()) {
    lb_listy_Visible = false;
    return;
  }

  lb_listy_ItemIndex = wybrana;
  lb_listy_TopIndex = std::max(wybrana - 1, 0);
  lb_listy_Left = na_panelu ? miejsce.lewo + miejsce.panel_lewo + miejsce.panel_kolumna - lb_listy_Width
                            : miejsce.lewo + 1;
  lb_listy_Top = miejsce.dol + 1 + lb_listy_Height <= miejsce.siatka_wysokosc
                     ? miejsce.dol + miejsce.siatka_gora + 1
                     : miejsce.gora + miejsce.siatka_gora - lb_listy_Height + 1;
  grupa_wyboru = 0;
  pozycja_wyboru = 0;
  lb_listy_Hint = na_panelu ? "sag_Panel" : "sg1";
  lb_listy_Visible = true;
}

bool TForm1::lista_wartosci_klawisz(int key) {
  const std::uint8_t id = id_na_pozycji(pozycja_listy(lb_listy_Hint == "sag_Panel"));
  if (!kolumna_listy(id) || !lb_listy_Visible || lb_listy_Items.empty()) return false;
  const int ile = static_cast<int>(lb_listy_Items.size());
  if (key == klawisz::Enter) {
    lb_listyDblClick();
  } else if (key == klawisz::Escape) {
    lb_listy_Visible = false;
  } else if (key == klawisz::Up) {
    lb_listy_ItemIndex = (ile + lb_listy_ItemIndex - 1) % ile;
  } else if (key == klawisz::Down) {
    lb_listy_ItemIndex = (lb_listy_ItemIndex + 1) % ile;
  }
  if (id == k_obiekt && (key == klawisz::Up || key == klawisz::Down)) lb_listyClick();
  // Every other key is dropped here, so the grid's own commands do not act on it.
  return key != klawisz::Left && key != klawisz::Right && key != klawisz::Delete;
}

bool TForm1::lb_listyKeyDown(int key) {
  const int ile = static_cast<int>(lb_listy_Items.size());
  if (key == klawisz::Up && ile > 0 && lb_listy_ItemIndex == 0) {
    lb_listy_ItemIndex = ile - 1;
    return true;
  }
  if (key == klawisz::Down && ile > 0 && lb_listy_ItemIndex == ile - 1) {
    lb_listy_ItemIndex = 0;
    return true;
  }
  if (key == klawisz::Escape) {
    lb_listy_Visible = false;
    return true;
  }
  if (key == klawisz::Enter) {
    lb_listyDblClick();
    return true;
  }
  return false;
}

void TForm1::lb_listyMouseDown(int index) {
  if (index < 0 || index >= static_cast<int>(lb_listy_Items.size())) return;
  lb_listy_ItemIndex = index;
  lb_listyClick();
  lb_listyDblClick();
}

void TForm1::lb_listyClick() {
  if (lb_listy_Items.empty()) return;
  const int i = lb_listy_ItemIndex;
  if (lb_listy_Items.front().empty()) grupa_wyboru = i == 3 ? 9 : i == 4 ? 10 : i;
  pozycja_wyboru = i == 0 ? static_cast<int>(lb_listy_Items.size()) - 2 : i - 1;
}

void TForm1::lb_listyDblClick() {
  const int i = lb_listy_ItemIndex;
  if (i < 0 || i >= static_cast<int>(lb_listy_Items.size())) return;
  const bool na_panelu = lb_listy_Hint == "sag_Panel";
  const std::uint8_t pozycja = pozycja_listy(na_panelu);
  const std::uint8_t id = id_na_pozycji(pozycja);
  if (!kolumna_listy(id)) return;
  const std::string wpis = lb_listy_Items[static_cast<std::size_t>(i)];
  const bool ostatnia = i + 1 == static_cast<int>(lb_listy_Items.size());
  // The last entry of the material, comment and pipe-system lists edits the list.
  const bool dostosuj = ostatnia && (id == k_mat || id == k_kom || id == k_pipe);
  const std::uint16_t tab = program_.biezacy_odcinek;
  const bool jest_wezel = tab < program_.odcinki.size() && sg1.Row >= 2 &&
                          static_cast<std::size_t>(sg1.Row - 2) < program_.odcinki[tab].wezly.size();

  // The chosen text replaces what was typed: the open editor is dropped.
  const auto porzuc = [this] {
    if (porzuc_edycje) porzuc_edycje();
    sg1.EditorMode = sag_Panel.EditorMode = false;
  };
  const auto wpisz = [&](const std::string& tekst) {
    porzuc();
    if (na_panelu) sag_PanelAfterEdit(sag_Panel.Row, tekst);
    else sg1_commit(pozycja, sg1.Row, tekst);
  };

  if (!dostosuj) {
    if (id == k_obiekt) {
      if (wpis.find("..") == std::string::npos && jest_wezel) {
        porzuc();
        wezel& w = program_.odcinki[tab].wezly[static_cast<std::size_t>(sg1.Row - 2)];
        // A chosen display name is stored as its keyword, as a typed one is.
        w.obiekt = grupa_wyboru == 1    ? "sump"
                   : grupa_wyboru == 2  ? "osadnik"
                   : grupa_wyboru == 9  ? "inne"
                   : grupa_wyboru == 10 ? "armatura"
                                        : nazwa2obiekt(program_, wpis);
        if (w.obiekt.empty()) {
          w.var.clear();
          w.var2.clear();
        }
        program_.flagi_projektu[f_zmodyfikowany] = 1;
        a_ProjectSave_Enabled = true;
        przelicz(tab, false, pozycja);
      }
    } else if (id == k_pipe) {
      if (jest_wezel) {
        wezel& w = program_.odcinki[tab].wezly[static_cast<std::size_t>(sg1.Row - 2)];
        const auto& typoszeregi = program_.biezacy_projekt.typoszeregi;
        if (i == 0) w.tidx = -1;
        else if (static_cast<std::size_t>(i - 1) < typoszeregi.size())
          w.tidx = static_cast<std::int16_t>(typoszeregi[static_cast<std::size_t>(i - 1)].main.kod);
        odswiez_idx_w_odc(program_, tab, sg1.Row - 2);
        wpisz(wpis);
      }
    } else {
      wpisz(wpis);
    }
    lb_listy_Visible = false;
    if (id == k_obiekt && obiekty) obiekty(wpis);
    if (zmieniono) zmieniono(ZmianaOkna::siatka);
    return;
  }

  lb_listy_Visible = false;
  porzuc();
  if (id == k_pipe) {
    if (program_.tPipeSystem) program_.tPipeSystem->pokaz();
    return;
  }
  if (program_.okno_opcji) {
    program_.okno_opcji->kontrolki.set_item_index("cb_listy", id == k_mat ? 0 : 1);
    program_.okno_opcji->pokaz(12);
  }
}

}  // namespace zen
