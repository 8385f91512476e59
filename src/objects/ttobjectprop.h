#pragma once
// Headless form class of the window TtObjectProp, the property dialog of one
// object of any kind: a node's tank or parameter texts, a project manhole, a
// pipe system or an object of the library. It shows a two-column grid: eight
// common rows, then the rows of the object's kind. It edits the project's
// working copies and stores them into the project only on OK.
#include "model/mat_stat.h"
#include "objects/object_file.h"
#include "platform/form.h"
#include "platform/string_grid.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zen {

struct OptionsContext;
struct wezel;

// What the caller opens the dialog for; it says so, the dialog asks no other window.
enum class CelObiektu {
  wezel,        // the object of the main grid's current node
  studzienki,   // a project manhole chosen in the manholes window
  typoszeregi,  // a pipe system chosen in the pipe-systems window
  podglad,      // an object of the library, shown before it is chosen
};

// The flag glyphs of check-box cells.
inline constexpr std::string_view kZaznaczone = "ţ";
inline constexpr std::string_view kNiezaznaczone = "¨";
// The value of a cell that the kind does not use.
inline constexpr std::string_view kNieuzywane = "~";

// How a cell of the property grid is painted.
struct WygladWlasciwosci {
  bool pogrubiona = false;
  bool linia_nad = false;             // the 2-pixel grey line above the kind rows
  std::optional<kolor_ekranu> tlo;    // none: the grid's own
  std::optional<kolor_ekranu> tekst;
};

class TtObjectProp : public platform::Form {
public:
  explicit TtObjectProp(OptionsContext& program);

  // --- Opening ---
  // Sets the purpose, the tag (1 edit an existing object, 0 a new one from the
  // library), the kind and the record index, fills the grid and shows the
  // window modally. `sciezka`: the library entry's file (library preview and
  // tag 0); `typoszereg`: the pipe system chosen in its window.
  int otworz(CelObiektu cel_, int tag, std::string rodzaj, int indeks, std::string sciezka = {}, int typoszereg = -1);
  CelObiektu cel = CelObiektu::wezel;
  std::string l_ObjectKind_Hint;   // the dialog kind: a kind keyword, "sump" or "pipe"
  int l_ObjectKind_Tag = -1;       // the index of the record edited
  std::string sciezka_biblioteki;  // the library entry's object file
  int wybrany_typoszereg = -1;

  // The object of the main grid's current node, edited (F3); nothing for a
  // node without an object.
  void a_ObjectEditExecute();
  // The grid's rows, then the value column from the working copies.
  void FormShow();
  // Fills the value column from the working copies for node `wez` of the
  // current profile, reading the object file `sciezka` first when given.
  void odswiez_dane_obiektu(int wez, bool bez_znaczenia, const std::string& sciezka);

  // --- The grid ---
  TStringGrid sag_ObjectProps;
  // One entry per grid row from row 1: title, type letter ("s" text, "f" real,
  // "d" integer, "c" choice, "b" flag, "k" colour) and choice text (language
  // keys joined by "|" beginning "muv", or a button "butt_fittings", "butt_diam").
  std::vector<std::string> mat_titles;
  std::string mat_types;
  std::vector<std::string> mat_defaults;
  char typ_wiersza(int row) const;
  const std::string& wybor_wiersza(int row) const;

  // A finished edit of a value cell (its text is in the grid): stores it into
  // the working copies. A text equal to what the cell showed stores nothing.
  void sag_ObjectPropsAfterEdit(int row);
  // The parameter text of the value cells of rows `od` to `do_`: "auto"
  // counts as empty, flags are "1" and "0", each value followed by "|";
  // empty when every value is empty or "0".
  std::string make_vars(int od, int do_) const;
  // A text read as a real number, times 10^potega, rounded half up to a whole
  // number; nothing when the text is no number or the result is beyond 64 bits.
  static std::optional<std::int64_t> zaokr_2int(std::string_view tekst, int potega, char separator);

  WygladWlasciwosci sag_ObjectPropsGetCellParams(int col, int row) const;
  bool sag_ObjectPropsCanEdit(int col, int row) const;
  // A cell became current: the choice list hides; the "..." button shows on
  // rows with a button.
  void sag_ObjectPropsSelectCell(int col, int row);
  bool sb_ObjectParameters_Visible = false;
  int sb_ObjectParameters_Row = -1;
  std::string sb_ObjectParameters_Hint;
  // The "..." button (also Enter or F3 on its row): the fittings picker or the
  // pipe grid, modally; the value column is shown again after it.
  void sb_ObjectParametersClick();
  // A click in the value cell of `row`, or Space there: a flag row toggles and
  // is stored at once, a colour row opens the colour dialog.
  void sag_ObjectPropsClick(int row);
  // A key down in the grid (virtual-key code) while a cell editor is open or
  // not. True when the key was taken (the view drops it).
  bool sag_ObjectPropsKeyDown(int key, bool ctrl, bool edytowana);
  // A character typed into the cell editor whose text is `tekst`: the
  // character to put in, 0 to refuse it.
  char32_t sag_ObjectPropsKeyPress(char32_t key, std::string_view tekst);
  // The editor's text after a key release or a click while editing: the
  // choice list of the row opens when it is hidden and the text is empty.
  void sag_ObjectPropsKeyUp(int row, std::string_view tekst);

  // --- The choice list ---
  bool lb_listy_Visible = false;
  // "key=text" per item; the view shows the text only.
  std::vector<std::string> lb_listy_Items;
  int lb_listy_ItemIndex = -1;
  int lb_listy_Row = -1;
  // The text shown of an item.
  static std::string tekst_pozycji(const std::string& pozycja);
  // Takes the selected item: "-1" or "0" for the counts, the manhole kind or
  // the pipe medium; then the edit is finished and the list hides.
  void lb_listyWybierz();

  // --- The buttons ---
  // OK: the working copies into the project (pipe system, tank, manhole or
  // the node's parameter texts); nothing for a library preview.
  void b_OKClick();
  // Cancel: a new object (tag 0) on the current node is taken off it.
  void b_CancelClick();
  // "Zapisz": the library entry's file, then the library entry's texts.
  void tb_SaveClick();
  // "&Zapisz jako...": a file asked for in the objects folder.
  void tb_SaveAsClick();
  // "Otwórz z pliku...": the library of the dialog's kind, then the values again.
  void a_ObjectFromFileExecute();
  // Writes the working object of the dialog's kind into the file.
  WynikZapisuObiektu SaveObject(const std::string& sciezka);
  bool tb_OpenFromFile_Enabled = true;
  bool tb_Save_Enabled = false;
  bool BitBtn1_Visible = false;  // no help files here

  // --- Ways to the other windows, filled by the program ---
  // The main grid's current row (node + 2); unset: the first node.
  std::function<int()> biezacy_wiersz;
  // Inserts the first node into the current, empty profile.
  std::function<void()> wstaw_wezel;
  // The pipe-systems window's "set as default" after an edit.
  std::function<void()> a_SetAsDefault;
  // The fittings picker ("butt_fittings") or the pipe grid ("butt_diam").
  std::function<void(const std::string& przycisk)> otworz_przycisk;
  // The library filtered to a kind, modally; true when an object was chosen
  // (the library has loaded it into the working copies).
  std::function<bool(const std::string& rodzaj)> otworz_biblioteke;
  // The library entry of the file saved takes the working head.
  std::function<void(const std::string& sciezka, const mat_main&, const mat_adds&)> wpis_biblioteki;
  // The CAD colour index nearest to a screen colour.
  std::function<std::uint8_t(std::uint32_t)> tcolor2cadcolor;
  // Commits the view's open cell editor.
  std::function<void()> zakoncz_edycje;

  // Every block of row titles with its [MostUsedValues] key, in the Polish
  // built into the program.
  static std::vector<std::pair<std::string, std::vector<std::string>>> bloki_tytulow();

private:
  OptionsContext& program_;
  char separator() const;
  std::string jezyk(std::string_view klucz, std::string_view domyslny) const;
  // The current node's index in the current profile; -1 past the last node.
  int biezacy_wezel() const;
  wezel* wezel_biezacy();
  void dodaj_wiersze(std::string_view klucz_tytulow, std::vector<std::string> tytuly, std::string typy,
                     std::vector<std::string> wybory, bool wspolne = false);
  void ustaw(int row, std::string tekst);
  void pokaz_osadnik();
  void pokaz_studzienke();
  void pokaz_typoszereg();
  bool zapisz_osadnik(int row, const std::string& tekst);
  bool zapisz_studzienke(int row, const std::string& tekst);
  // Kind rows that a parameter text holds in its second text.
  int wiersze_var2() const;
  std::string teksty_wierszy(int od, int do_) const;
  void blad(const std::string& tekst);
  // What each value cell showed last, to tell an edit that changed nothing.
  std::vector<std::string> pokazane_;
  // A "/" was accepted since the last decimal separator (lasts across cells).
  bool ukosnik_po_separatorze_ = false;
};

}  // namespace zen
