#pragma once
// Headless form class of the window TtKosztorys: the values of its controls and its handlers.
#include "platform/form.h"
#include "platform/messages.h"
#include "quantities/przeliczenie.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zen {

struct OptionsContext;
class ZrodloKosztorysowania;
class TtKosztorysProp;
class TtKosztorysOptions;
class TtSearch;
class TtAdd;

// The position dialog as the estimate window opens it; the program binds the
// dialog here so this window needs nothing of its class.
class EdytorPozycji {
public:
  enum class Otwarcie { pozycja, element, biblioteka, nowa_biblioteka, duplikat };
  virtual ~EdytorPozycji() = default;
  // Shows the dialog modally on position `pozycja` of element `element` of the
  // current estimate, on that element, or on library position `biblioteka`
  // (nullptr for a new one). True when it closed with OK.
  virtual bool edytuj(Otwarcie co, int element, int pozycja, const koszt_pozycja* biblioteka) = 0;
  // Whether the last OK wrote the library position under a new key.
  virtual bool nowy_klucz() const = 0;
  // Whether the dialog is showing now.
  virtual bool pokazany() const = 0;
};

// What the estimate window asks of the windows above its floor; the program
// context fills it.
class OtoczenieKosztorysu {
public:
  virtual ~OtoczenieKosztorysu() = default;
  // The project-description dialog, modal, on the current estimate's description.
  virtual void pokaz_dane_projektu() = 0;
  // Makes and opens the document of the template file `wzorzec`.
  virtual void generuj_wzorzec(const std::string& wzorzec) = 0;
  // The document-template window, modal.
  virtual void pokaz_szablony() = 0;
};

// Money as the estimate window shows it: two decimals with `separator`, the
// thousands split by a blank, then " zł".
std::string format_kwoty(double kwota, char separator);

class TtKosztorys : public platform::Form {
public:
  explicit TtKosztorys(OptionsContext& program);

  // Each opening clears the clipboard flag and the ignored keys of the last
  // build, loads the position library and, while the catalogue is empty, the
  // catalogue file. Tabs and tree stay as the last showing left them.
  void FormShow();
  // Offers every modified estimate for saving ("msg_SaveUnsavedCalcs"); the
  // window always closes.
  void FormClose();
  // The same offer, for a new or opened project before its estimates go.
  // Once declined it is not made again while the estimates stay as they were.
  void zapisz_zmienione();

  // Discards every cost estimate and reads the cost settings of the default settings file.
  void koszt_nowy();

  // --- Tabs ---
  std::vector<std::string> tab_koss_Tabs;
  int tab_koss_TabIndex = -1;
  // Rebuilds the tab captions and selects `active_tab` (or the one before it
  // past the end), which becomes the current estimate; the tree stays.
  void tabs_odswiez(std::uint16_t active_tab);
  // The selected tab becomes current; the tree is rebuilt.
  void tab_koss_Change();
  void sb_FirstTabClick();
  void sb_LastTabClick();
  // Selects tab `tab` and runs the tab change (the search dialog's go to).
  void idz_do_kosztorysu(int tab);

  // --- Tree ---
  // One node of the tree of the current estimate, in display order: an
  // element (pozycja -1) or a position of the element before it. A node's
  // absolute index is its index here.
  struct Wezel {
    int element = 0;
    int pozycja = -1;
    std::string tekst;
    bool operator==(const Wezel&) const = default;
  };
  std::vector<Wezel> tv_koszt;
  int tv_koszt_Selected = -1;
  // Rebuilds the tree of the current estimate, positions numbered by the
  // option of continuous numbering, and selects the first node.
  void utworz_drzewo();
  // Sets the node texts from the data again and re-runs the selection.
  void odswiez_drzewo();
  // Selects node `indeks` (absolute) and runs the selection handler; an index
  // outside the tree selects nothing.
  void zaznacz_wezel(int indeks);
  void tv_kosztChange();
  void mi_ItemsCollapseAllClick() { tv_koszt_Rozwiniete = false; }
  void mi_ItemsExpandAllClick() { tv_koszt_Rozwiniete = true; }
  bool tv_koszt_Rozwiniete = true;

  // The element and position of the last selected node; an element node
  // names its element and no position.
  struct WybranaPozycja {
    int element = -1;
    int pozycja = -1;
  } wybrana_pozycja;
  // The position `wybrana_pozycja` names in the current estimate; nullptr
  // when it names none.
  const koszt_pozycja* pozycja_wybrana() const;

  // Whether the item actions act on the library list or on the tree.
  enum class Cel { drzewo, biblioteka };
  Cel cel = Cel::drzewo;

  // --- Labels ---
  std::string l_Descr;
  enum class KolorObmiaru { czarny, czerwony, niebieski };
  KolorObmiaru l_Descr_Kolor = KolorObmiaru::czarny;
  std::string l_Sum;
  // The grand total under the estimate tree.
  std::string l_SumAll;

  // Recomputes every estimate with the rounding of the options; a pass that
  // cannot complete is reported and changes no value. `edycja` names the
  // position or element the position dialog is editing while it shows.
  bool przelicz(const std::optional<edytowana_pozycja>& edycja = std::nullopt);
  // "Kosztorys ujemny": the current estimate's sign flips.
  void a_NegativeValueCalcExecute();
  // "Utwórz różnicowy": a new estimate of the difference of the open ones.
  void a_CalcMakeDifferentialExecute();

  // --- Estimate actions ---
  // "Nowy": offers every modified estimate for saving, one question each
  // (Yes/No/Cancel); Cancel keeps every estimate. False when cancelled.
  bool a_CalcNewExecute();
  // "Zamknij": closes the current estimate after the save question.
  void a_CalcCloseExecute();
  // Zeroes the prices and fixed net values of estimate `kos_nr`.
  void koszt_zeruj(std::uint16_t kos_nr);
  // "Zeruj": asks first ("msg_CalcZeroAll").
  void a_CalcZeroExecute();
  // "Przelicz": recomputes unless the stored calculation mode is "Nie
  // przeliczaj"; always renumbers the tree.
  void a_CalcRecalcExecute();
  // "Dane": edits the current estimate's own description (an estimate is
  // made first when there is none); the tabs follow a new investor.
  void tb_CalculationDataClick();
  // Prints through "templates/kosztorys_slepy.wzr" (blind) or "templates/kosztorys.wzr".
  void generuj_wydruk(bool blind, bool only_preview = false);
  void a_CalcPrintAllExecute() { generuj_wydruk(true); }
  void a_CalcPreviewExecute();
  void a_CalcPropExecute();
  void a_CalcOptionsExecute();
  void a_SearchCalcExecute();

  // Whether an action can be used now.
  bool a_ElemDelete_Enabled() const { return !tv_koszt.empty(); }
  bool mi_CalcElEdit_Enabled() const { return !tv_koszt.empty(); }
  bool a_ItemDuplicate_Enabled() const { return cel == Cel::biblioteka; }
  bool a_ItemPaste_Enabled() const { return pozycja_w_schowku; }
  bool pozycja_w_schowku = false;

  // --- Tree editing ---
  // A handler the user runs asks its questions; run by another handler
  // (`pytaj` false) it asks none.
  // Inserts the selected library position before the selected node (the first
  // position of a selected element; after the last position when the user
  // says so), after the quantity prompt; with an empty tree the position
  // opens in the position dialog instead. Without the prompt (`pytaj` false)
  // the copied position is inserted as it is.
  void lb_knrsDblClick(bool pytaj = true);
  void mi_CalcItInsertFromCatClick() { lb_knrsDblClick(); }
  // A new empty position before the selected node, edited at once; one whose
  // dialog is cancelled goes again. On the library list: a new library position.
  void a_ItemAddExecute();
  // A new element "ELEMENT" at the end of the current estimate.
  void a_ElemAddExecute();
  // Deletes the selected library position (on the library list) or node.
  void a_ItemDeleteExecute(bool pytaj = true);
  void a_ItemDeleteClick() { a_ItemDeleteExecute(true); }
  // Deletes the element of the selected node, after the question.
  void a_ElemDeleteExecute();
  // Opens the selected node or library position in the position dialog.
  void a_ItemEditExecute();
  // Opens the selected library position to be saved under a new key.
  void a_ItemDuplicateExecute();
  // Opens the element of the selected node in the position dialog.
  void mi_CalcElEditClick();
  // A double click: a position or an element without positions opens; an
  // element with positions expands or collapses (`rozwin` tells the view).
  void tv_kosztDblClick();
  bool rozwin_wezel = false;
  // Enter in the tree edits.
  void tv_kosztKeyDown_Enter() { a_ItemEditExecute(); }
  // A right button press selects the node under it.
  void tv_kosztMouseDown_Prawy(int indeks) { zaznacz_wezel(indeks); }
  void a_ItemCopyExecute();
  // Copy, then delete after the question; a cut element is deleted without
  // being copied.
  void a_ItemCutExecute();
  void a_ItemPasteExecute();
  // Drag and drop onto node `nad`: from the tree (a position moves) or from
  // the library list (inserted with the prompt).
  bool tv_kosztDragOver(bool z_drzewa, int nad) const;
  void tv_kosztDragDrop(bool z_drzewa, int nad);
  // Removes element `el_idx` or position `poz_idx` of the current estimate
  // when the selected node is one; the estimate is marked modified and recomputed.
  void el_delete(std::uint16_t el_idx);
  void poz_delete(std::uint16_t el_idx, std::uint16_t poz_idx);
  // The copied position; copying, not the position dialog, fills it.
  koszt_pozycja schowek;

  // The position library list `lb_knrs`: one item "index=" per shown library
  // position, the search edit and the menu item "Pokaż powiązane pozycje".
  std::vector<std::string> lb_knrs_Items;
  int lb_knrs_ItemIndex = -1;
  std::string e_search;
  bool mi_ShowAliases = false;
  // Loads the library file into the loaded library and refreshes the list; a
  // file that does not exist leaves both as they were.
  void LoadKnrFile(const std::string& plik_);
  // Refills the list from the loaded library with the search text and the alias option.
  void RefreshKnrList();
  // The library position of list item `i`; nullptr outside the list.
  const koszt_pozycja* pozycja_listy(int i) const;
  // The text of list item `i`: "[Alias] key" for an alias entry, else
  // "[reference] description [unit]".
  std::string lb_knrs_Tekst(int i) const;
  // The hint over the list: the description of the selected library position.
  std::string lb_knrs_Hint() const;
  // A click in the list: the caption names the library file.
  void lb_knrsClick();
  // Up and Down in the search box.
  void e_searchKeyDown(bool w_gore);

  // "Utwórz": a new estimate from the project (see quantities/kosztorysuj.h);
  // the program sets what the creation asks of it and the ignored keys.
  ZrodloKosztorysowania* zrodlo_kosztorysowania = nullptr;
  const std::vector<std::string>* pozycje_ignorowane = nullptr;
  bool a_CalcMakeExecute();
  // "Zapisz", "Zapisz jako", "Otwórz", "Zapisz wsz." (quantities/plik_kosztorysu.h).
  void a_CalcSaveExecute();
  void a_CalcSaveAsExecute();
  void a_CalcOpenExecute();
  void a_CalcSaveAllExecute();

  // The windows this one opens and the program's services above this floor.
  OtoczenieKosztorysu* otoczenie = nullptr;
  TtKosztorysProp* tKosztorysProp = nullptr;
  TtKosztorysOptions* tKosztorysOptions = nullptr;
  TtSearch* tSearch = nullptr;
  TtAdd* tAdd = nullptr;
  EdytorPozycji* tKosztorysPoz = nullptr;

  // The window's caption with the current estimate's place ("[i/n] file").
  std::string podpis_kosztorysu() const;

  // A caption the window made itself (program title, estimate, file) stays
  // through a change of language.
  void texts_about_to_change() override { podpis_przed_jezykiem_ = Caption; }
  void texts_changed() override {
    if (podpis_przed_jezykiem_.starts_with("___")) Caption = podpis_przed_jezykiem_;
    Refresh();
  }

private:
  // The estimates as they were when the user declined to save them.
  std::optional<std::vector<kosztorys>> odmowa_zapisu_;
  void zarejestruj_teksty();
  std::string tytul() const;
  char separator() const;
  void po_zmianie_listy();
  // Where a new position goes: element and index, from the selected node;
  // nothing with no node selected. `pytaj`: the last position asks whether
  // to insert after it.
  std::optional<std::pair<int, int>> miejsce_wstawienia(bool pytaj);
  // Inserts `poz` at `miejsce`, selects its node, with `z_biblioteki` filled from the library.
  bool wstaw_pozycje(const koszt_pozycja& poz, std::pair<int, int> miejsce, bool z_biblioteki);
  kosztorys* biezacy_kosztorys();
  bool usun_z_biblioteki();
  bool edytuj(EdytorPozycji::Otwarcie co);
  std::string podpis_przed_jezykiem_;
  OptionsContext& program_;
};

}  // namespace zen
