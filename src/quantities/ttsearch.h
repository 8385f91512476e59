#pragma once
// Headless form class of the window TtSearch: a quick search of the profiles
// and their nodes, which goes to the chosen profile or node of the main window.
#include "model/mat_stat.h"
#include "platform/form.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zen {

struct OptionsContext;
class TtKosztorys;

// What the search asks of the main window.
class CelWyszukiwania {
public:
  virtual ~CelWyszukiwania() = default;
  // Selects the profile's tab; with `zmiana` the profile also becomes current.
  virtual void idz_do_profilu(std::uint16_t tab, bool zmiana) = 0;
  // Makes node `wez` of the current profile the grid's current row.
  virtual void idz_do_wezla(std::uint16_t wez) = 0;
};

class TtSearch : public platform::Form {
public:
  explicit TtSearch(OptionsContext& program) : Form("TtSearch", "Szukaj"), program_(program) {
    // The window's texts, for the language.
    add_components({{"b_GoTo", platform::ComponentKind::Caption, "&Przejdź"}});
  }

  // What the window searches: 0 profiles and nodes, 1 profiles only.
  int Tag = 0;
  // Set by the estimate window while it opens the search: the estimates are
  // searched ("<estimate>|-2" = tab caption and place), and going to one
  // changes the estimate window's tab.
  TtKosztorys* kosztorysy = nullptr;
  // One entry per profile ("<profile>|-1" = its name), in mode 0 followed by
  // one per node ("<profile>|<node>" = its display name).
  struct Wpis {
    int profil = 0;
    int wezel = -1;
    std::string wartosc;
  };
  std::vector<Wpis> wpisy;
  std::string e_Search;
  // The entries listed (indexes into `wpisy`) and the one chosen.
  std::vector<std::size_t> l_Results;
  int l_Results_ItemIndex = -1;
  bool b_GoTo_Enabled = false;
  std::string sb;
  // The main window (unset: going nowhere).
  CelWyszukiwania* cel = nullptr;

  // Fills the entries afresh and lists them.
  void FormShow();
  // Lists the entries whose text holds the search text (case-sensitive);
  // without text, the profiles (every estimate in the estimate mode).
  void e_SearchChange();
  // The status bar shows the chosen entry's profile name.
  void l_ResultsClick();
  // How result row `i` is drawn. A row selected while the list lacks the
  // focus is white on navy; every other row, the focused selected one
  // included, black on white. The text is "[P] name" for a profile and
  // "[W] name" for a node: the first letter of the main window's menu
  // "Profil" or "Węzeł", then the entry's value, 3 pixels from the left.
  struct WygladWyniku {
    kolor_ekranu tlo = clWhite;
    kolor_ekranu kolor_tekstu = 0x000000;
    std::string tekst;
    int lewy_margines = 3;
  };
  WygladWyniku l_ResultsDrawItem(std::size_t i, bool zaznaczony, bool fokus) const;
  // Height in pixels of a result row.
  static constexpr int l_Results_ItemHeight = 18;
  // Up/Right and Down/Left choose the previous and next result, wrapping;
  // with Ctrl the first and the last.
  void e_SearchKeyDown(bool w_gore, bool ctrl);
  // Goes to the chosen entry and closes with OK.
  void b_GoToClick();

private:
  OptionsContext& program_;
};

}  // namespace zen
