#pragma once
// Headless form class of the options dialog Ttopcje ("Konfiguracja"), the
// program's settings store. Its one instance `okno_opcji` lives for the whole run.
//
// Every setting is a control of the store `kontrolki`, read by name:
//   program.okno_opcji->kontrolki.checked("cb_MarkInlets")
//   program.okno_opcji->kontrolki.item_index("cb_jedn")
//   program.okno_opcji->kontrolki.text("e_PipeDescription")
// Numeric and list options are also copied into the program variables
// `zmienne` on OK and Save (contr2var), and back when the dialog is shown or a
// settings file was read (var2contr).
#include "configuration/option_store.h"
#include "configuration/option_vars.h"
#include "model/encoding.h"
#include "model/number_forms.h"
#include "model/utils.h"
#include "platform/form.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zen {

struct OptionsContext;

// The display factor of flows held in m3/h for the units the two flow lists
// choose: 10^(3v) per day, hour, minute or second.
double mnoznik_przeplywu(const OptionStore& k);
// The flow columns' unit the two lists name ("dm3/s"); empty while either names none.
std::string jednostka_przeplywu(const OptionStore& k);

// Keys of the grids that are not typed text.
enum class KlawiszSiatki : std::uint8_t { Down, Up, Insert, Delete, Enter, Space, Escape };

// How a cell of the options dialog's grids is painted.
enum class RodzajKomorki : std::uint8_t {
  Tekst,        // its text
  KolorCad,     // a CAD colour index: a framed swatch and the number
  KolorEkranu,  // a screen colour (rules): a framed swatch centred, no text
  Media,        // a media set: a box per network type
  Wybor,        // a check glyph
};

// A drop-down list placed over a grid cell.
struct ListaKomorki {
  std::string siatka;       // the grid it stands over
  int col = -1, row = -1;   // the cell
  bool widoczna = false;
  bool rozwinieta = false;  // dropped down
  // Its place in pixels: in from the cell's left edge, down from its top, and
  // the width added to the column's.
  int lewo = 2, gora = 1, poszerzenie = -2;
};

// An action of a grid's pop-up menu or buttons.
struct AkcjaSiatki {
  std::string_view name;
  std::string_view siatka;
  std::string_view caption;
  std::string_view hint;
};

class Ttopcje : public platform::Form {
public:
  explicit Ttopcje(OptionsContext& program);

  void FormCreate() override;

  // The controls' values and the program variables copied from them.
  OptionStore kontrolki;
  ZmienneOpcji zmienne;
  // The interface language file (set by the language switch); empty before it.
  std::string plik_jezyka;
  // The locale's decimal separator, used for every real an option holds; set it
  // through ustaw_separator so that the reals the edits hold follow it.
  char separator = default_separator;
  void ustaw_separator(char nowy);
  // The page shown (index into options_pages()).
  int strona = 0;

  // How reals become integers while the euro rounding option is in force.
  RoundingMode tryb_zaokraglania() const {
    return zmienne.zaokraglanie_w_gore ? RoundingMode::upward : RoundingMode::nearest_even;
  }
  // Lower-cased language name: the ending of the language-dependent sections.
  std::string jezyk() const;

  // The language switch: at first display (`przy_starcie`: the choice stored
  // in the configuration folder's "zentaril.ini", else the system's language)
  // and on each choice of "Język / Language". It loads the language file's
  // messages, column titles and the language-dependent settings, and applies
  // the file to every window.
  void cb_LanguageChange(bool przy_starcie = false);
  // Whether the language switch keeps its choice in the settings file for the
  // next start. A command run for itself (the headless driver) turns it off:
  // the language it asks for lasts for that command only.
  bool zapamietuj_jezyk = true;
  // The language file's text encoding and the help file of the language.
  TextEncoding kodowanie_jezyka = TextEncoding::utf8;
  std::string plik_pomocy;
  // The language's texts into the controls' captions, items and hints.
  void texts_changed() override;
  void texts_about_to_change() override;
  // The controls whose texts the language gives, as the window's components.
  void zarejestruj_kontrolki();

  // Shows the page of tree node `node` (the tree's change handler).
  void tv_ConfigChange(int node);
  // Each showing: the variables into the controls, the table rows into their
  // grid, and the enabling rules.
  void FormShow();
  // Opens the dialog modally, at the page of tree node `node` when given.
  // Every opener comes here. Closed by anything but OK or Save after a
  // settings file was read in it ("Przywróć pierwotną", "Otwórz...", "X"),
  // the project and the settings are as they were before that read.
  int pokaz(int node = -1);
  void modal_closed(int wynik) override;
  // The list chosen in `cb_listy` into the memo of the lists' page (the
  // chooser's change).
  void pokaz_liste_danych();

  // Controls into variables; true when the depth mode or a column's decimals changed.
  bool contr2var();
  // Variables into controls; `typ` empty after a settings file was read, "opcje" when shown.
  void var2contr(std::string_view typ);
  // The unit of the calculated column from its formula.
  void set_calc_column_unit();
  // The slope sign from "Dodatnia wartość spadku - rura wznosząca"; true when it changed.
  bool kier_spad();

  // Buttons.
  void b_OKClick();
  void b_SaveClick();
  void b_PreferencesSaveAsClick();
  void b_PreferencesOpenClick();
  void b_DefaultClick();
  void sb_ClearSettingsFileClick();
  void sb_DefaultInfotableChooseClick();
  void sb_DocsExploreClick();
  void sb_ConfigExploreClick();
  void sb_ChangeDocsDirectoryClick();
  void sb_ChangeConfigDirectoryClick();
  // The fonts folder chosen: the label shows it and the font list is filled again.
  void sb_FolderClick();
  // The font list: the machine's fonts and the files of the fonts folder.
  void laduj_czcionki();

  // A key typed into a control (`row` for a grid): the key to pass on, 0 to drop it.
  KeyFilterResult key_press(ControlKey key, char32_t typed, int row = -1) const;
  // The same for a control whose box holds `box_text` (a paste typed key by key).
  KeyFilterResult key_press(ControlKey key, char32_t typed, int row, std::string_view box_text) const;
  // A control lost the focus / its value was changed by the user.
  void control_exit(std::string_view name);
  void control_changed(std::string_view name);
  // A double click on a cell of the grids of layers, lines, text kinds and
  // crossing colours: the colour picker on a "Kolor" column (without "by
  // layer" for the layers), the media picker on the lines' media column, the
  // check columns switched. True when the click was taken, and the cell is not
  // to be edited.
  bool siatka_DblClick(std::string_view grid, int col, int row);
  // ---- The grid editors of layers, lines, text kinds, crossing colours, table
  // rows, rules and columns. The view passes each event on; these decide.

  // The current cell moved (a click or the cursor keys).
  void siatka_SelectCell(std::string_view grid, int col, int row);
  // A click on a cell: the drop-down lists shown over it, or hidden.
  void siatka_Click(std::string_view grid, int col, int row);
  // A cell edit finished with `text`: empty cells filled, the arrays written through.
  void siatka_EditDone(std::string_view grid, int col, int row, std::string text);
  // The mouse button released over a cell: check cells switch.
  void siatka_MouseUp(std::string_view grid, int col, int row);
  // A key while the grid has the focus (`editing`: a cell editor is open).
  // True when the key was taken; the view does nothing further with it.
  bool siatka_KeyDown(std::string_view grid, KlawiszSiatki key, bool editing = false);
  // The focus left the grid.
  void siatka_Exit(std::string_view grid);
  // Row `from` was dragged to the place of row `to`; the current row follows it.
  void siatka_RowMoved(std::string_view grid, int from, int to);
  // Menu items and buttons of the grids (akcje_siatek()).
  void akcja(std::string_view name);
  static const std::vector<AkcjaSiatki>& akcje_siatek();

  // The drop-down lists cb_warstwy, cb_LineType, cb_LineName, cb_Precision.
  const ListaKomorki& lista(std::string_view name) const;
  // The list's item `index` chosen (Enter, or a click on an item).
  void lista_Commit(std::string_view name, int index);
  // Down, Up and Enter in a list; true when taken.
  bool lista_KeyDown(std::string_view name, KlawiszSiatki key);
  // The list is dropped down (also by the mouse) with item `index` highlighted.
  void lista_Rozwinieta(std::string_view name, int index);
  // The list a key moved the focus to (the view focuses it); empty when none.
  std::string fokus_listy;

  // How a cell is painted, and the background of its row (none: white).
  RodzajKomorki rodzaj_komorki(std::string_view grid, int col) const;
  // The hint of a media cell: its set as names in the language chosen.
  std::string podpowiedz_mediow(std::string_view media) const;
  std::optional<std::uint32_t> tlo_wiersza(std::string_view grid, int row) const;
  // Cells whose text is shown grey: the names of built-in table rows, and the
  // column titles and units of the column grid.
  bool szary_tekst(std::string_view grid, int col, int row) const;
  // Cells not typed into: the column grid's titles and units, which come from
  // the language file and the unit lists.
  static bool tylko_do_odczytu(std::string_view grid, int col);

  // Row operations of the table rows, rules and lines (index into the array;
  // `append` adds at the end).
  void title_add(int index, bool append);
  void title_delete(int index);
  void rule_add(int index, bool append);
  void rule_delete(int index);
  void line_add(int index, bool append);
  void line_delete(int index);
  std::string valid_warstwa(std::string_view name) const;
  void zaladuj_warstwy();
  void zaladuj_nazwy_linii();
  // A whole number 0 <= n < `bound` for the colour of a new rule; replaceable in tests.
  std::function<int(int bound)> losuj;

  // Ctrl+Shift+Down / Up in the data-list memo: swaps line `line` with the next / previous.
  void mm_swap_lines(int line, bool down);

  // The settings-file label: bound to `plik` (empty: the default file).
  void pokaz_powiazanie(const std::string& plik);
  // The slope column's unit for item `index` of "Jednostka spadku:".
  std::string jednostka_spadku(int index) const;

private:
  // What a settings read in the open dialog replaces, kept from just before the
  // first one, and put back when the dialog is cancelled.
  struct PrzedOdczytem;
  std::shared_ptr<const PrzedOdczytem> przed_odczytem_;
  // The settings file the user agreed, in the open dialog, to use with the
  // project: stored on OK only, so that "Anuluj" takes the consent back too.
  std::optional<std::string> zgoda_po_ok_;
  void zapamietaj_przed_odczytem();
  void cofnij_odczyt();

  std::string tekst(std::string_view section, std::string_view key, std::string_view fallback) const;
  std::string komunikat(std::string_view key, std::string_view fallback) const;
  void zmien_katalog(bool dokumenty);
  // Grid editors.
  // "Czy napewno usunąć: ..." answered Yes.
  bool czy_usunac(const std::string& co);
  ListaKomorki& lista_(std::string_view name);
  void strona_opuszczona(int page);
  void strona_wejscie(int page);
  void pokaz_liste(std::string_view name, std::string_view grid, int col, int row, int index);
  void ukryj_liste(std::string_view name);
  void kolor_cad(std::string_view grid);
  void przelacz(std::string_view grid, int col, int row);
  // Tells that a grid cell does not take `text`: its number lies outside `zakres`.
  void poza_zakresem(const std::string& text, std::pair<int, int> zakres) const;
  void odswiez_linie();
  void odswiez_tabele();
  void odswiez_reguly();
  void wiersz_warstw(int row, bool insert);
  void wiersz_kolizji(int row, bool insert);
  void akcja_tabeli(int col, int row);
  void akcja_reguly(int col, int row);
  std::map<std::string, ListaKomorki, std::less<>> listy_;

  OptionsContext& program_;
};

}  // namespace zen
