#pragma once
// Headless form class of the window TtMaterials: the labour, material and
// equipment catalogue and the summaries of the estimates, listed with a
// search, kind filters and a sort; editing, adding and deleting entries,
// copying prices between the catalogue and the estimates, price-list import
// and the catalogue file actions.
#include "model/kosztorysy.h"
#include "platform/form.h"
#include "platform/messages.h"
#include "quantities/przeliczenie.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zen {

struct OptionsContext;
class TtMaterialProp;
class TtKosztorys;

// The position dialog that opened the catalogue window to take items from it.
class OdbiorcaPozycji {
public:
  virtual ~OdbiorcaPozycji() = default;
  // True while the position dialog shows (the catalogue window was opened from it).
  virtual bool pokazany() const = 0;
  // Puts the item into the working position: appended (`na_koncu`) in insert
  // mode (`wstaw`), otherwise in place of the item of its current row.
  virtual void MatInsert(const koszt_material& m, bool na_koncu, bool wstaw) = 0;
  // Replaces the item of its current items row, norm and formula included.
  virtual void zamien_biezacy_material(const koszt_material& m) = 0;
  // Shows the working position again.
  virtual void PozRefresh() = 0;
  // The position the recomputation must read from the working copy.
  virtual std::optional<edytowana_pozycja> edycja() const { return std::nullopt; }
};

class TtMaterials : public platform::Form {
public:
  explicit TtMaterials(OptionsContext& program);

  // The windows the catalogue window works with.
  TtMaterialProp* tMaterialProp = nullptr;
  TtKosztorys* tKosztorys = nullptr;
  // Set by the position dialog while it shows.
  OdbiorcaPozycji* odbiorca = nullptr;
  // 1: chosen entries are inserted into the position; 0: they replace its current item.
  int tryb_wstawiania = 0;
  // The estimate window's tree shows the data again; unset, the estimate
  // window is refreshed as a whole.
  std::function<void()> odswiez_drzewo;
  // The gauge `pb` while a file is read, written or imported.
  bool pb_Visible = false;
  int pb_Position = 0;
  std::function<void()> pokaz_postep;

  // Tabs: 0 "Katalog" (the catalogue), 1 "Kosztorys" (the summaries).
  int tc_CatCal_TabIndex = 0;
  // The first tab's text: "Katalog [file]", with "*" while the catalogue is changed.
  std::string tab_katalogu() const;

  // Filters.
  std::string e_search;
  int rg_SearchIn = 0;    // 0 auto, 1 index, 2 name
  int rg_SearchWide = 1;  // 0 at the start, 1 anywhere
  bool cb_r = true, cb_m = true, cb_s = true;
  bool cb_OnlyUsed = false;
  bool cb_OnlyWithZeroPrice = false;
  int cb_SortBy = 0;  // 0 kind, 1 index, 2 name, 3 unit
  std::string l_Found;
  std::string l_SumAll;
  bool l_SumAll_Visible = false;

  // The grid: one row per entry listed, in the grid's order.
  struct Wiersz {
    char16_t rodzaj;
    std::size_t idx;  // place in the catalogue or in the summary of its kind
  };
  std::vector<Wiersz> wiersze;
  bool GridIsEmpty = true;
  int Row = -1;                    // current data row, from 0
  int Sel_Top = -1, Sel_Bottom = -1;  // the selected range of data rows
  enum Kolumna { kTyp, kIndeks, kNazwa, kJednostka, kCena, kIlosc, kIdx, kKolumn };
  static constexpr int kSzerokosci[kKolumn] = {43, 116, 296, 64, 80, 80, 0};
  bool kolumna_ilosci_widoczna() const { return tc_CatCal_TabIndex == 1; }
  // The entry of a data row; nullptr when the row or its entry is gone.
  const koszt_material* wpis(int row) const;
  // A cell's text.
  std::string Cells(int col, int row) const;
  // How a cell is drawn: the price in red, blue or black; a used entry bold.
  struct WygladKomorki {
    kolor_ekranu kolor = 0x000000;
    bool pogrubienie = false;
  };
  WygladKomorki sag_matsGetCellParams(int col, int row) const;
  // Sorts the rows by a column (a title click, the sort choice), ascending;
  // row 1 becomes current and alone selected.
  void sortuj(int kolumna);
  // Ctrl+C: the selected rows (the current row when none is selected) go to
  // the clipboard, their shown cells TAB-separated, each row ending CR LF.
  void kopiuj_zaznaczenie() const;
  std::string tekst_zaznaczenia() const;

  // Fills the grid (every filter change and the tab change run it).
  void FormShow();
  // The window is shown: the search mode as the settings hold it, then the grid.
  void pokazanie();
  // Fills it again; with `ConstCursor` the current row stays when the grid still has it.
  void RefreshList(bool ConstCursor);
  void tc_CatCalChange() { FormShow(); }
  // The search mode is remembered in the settings ("materialy_szukaj_wszedzie");
  // it changes the list only when there is a search text.
  void rg_SearchWideClick();
  // Keys of the search box and of the grid. True when the key was used.
  bool e_searchKeyDown(int key, bool ctrl);
  bool sag_matsKeyDown(int key, bool ctrl);
  // The window's caption shows the row's place in its list.
  void sag_matsSelectCell(int row);

  // The price of the first catalogue entry with index `idx`, else `old_price`.
  std::uint32_t Znajdz_cene_w_Katalogu(std::int32_t idx, std::uint32_t old_price) const;
  void Kopiuj_cene_z_Katalogu(std::size_t b);
  void Kopiuj_cene_Koszt2Kat();

  // The menu "Materiał" and the grid's pop-up menu.
  struct StanMenu {
    bool a_PriceCopyCalc2Cat = false, a_PriceCopyCat2Calc = false, a_PricesCopyCat2Calc = false;
    bool a_MaterialAdd = false, a_MaterialDelete = false, a_MaterialEdit = false;
  };
  StanMenu mi_MaterialClick() const;

  // Choosing an entry (double click, Enter, "Edytuj"); with Ctrl the item
  // dialog opens even when the position dialog waits for an item.
  void a_MaterialEditExecute(bool ctrl = false);
  void a_MaterialAddExecute();
  // Deletes the entries of the selected rows; not while the search box has the focus.
  void a_MaterialDeleteExecute(bool szukanie_ma_fokus = false);
  void a_PriceCopyCat2CalcExecute();
  void a_PricesCopyCat2CalcExecute();
  void a_PriceCopyCalc2CatExecute();
  void a_CreateCatalogFromCalcBaseExecute();
  // Price-list import: equipment ("S") and materials ("M").
  void mi_CatImportSClick();
  void mi_CatImportMClick();

  // The catalogue file actions (also the estimate window's).
  bool a_CatalogNewExecute();
  void a_CatalogLoadExecute();
  void a_CatalogAddExecute();
  void a_CatalogSaveExecute();
  void a_CatalogSaveAsExecute();
  void a_CatalogCloseExecute();
  // The save question of a changed catalogue; Cancel keeps the window open.
  platform::Answer czy_zapis_katalog();
  bool FormCloseQuery();
  void b_OKClick();

  // "RMS" of the estimate window: shows the window modally on the summaries
  // when the current estimate has elements, else on the catalogue.
  int tb_RMSClick();

  // Recomputes the estimates, refreshes the estimate tree and the sum label.
  void przelicz_kosztorysy();

private:
  void sortuj_wiersze(int kolumna);
  void zmieniono_katalog();
  void importuj(char16_t rodzaj, std::string_view klucz_filtra, std::string_view filtr, std::string_view klucz_tytulu,
                std::string_view tytul);
  void czytaj_katalog(bool dodaj);
  // A file that did not read: a file of another kind named by the message
  // `klucz` (`wzor` in Polish), any other fault by its own text `blad`.
  void blad_odczytu(bool nie_tego_rodzaju, std::string_view klucz, std::string_view wzor, const std::string& plik,
                    const std::string& blad);
  std::string tekst(std::string_view klucz, std::string_view domyslny) const;
  std::string folder_kosztorysow() const;
  char separator() const;
  void postep(int procent);
  OptionsContext& program_;
};

}  // namespace zen
