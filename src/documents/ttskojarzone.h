#pragma once
// Headless form class of the document-template window Ttskojarzone: the one
// placeholder expander of the program and its tag dictionary.
//
// A placeholder is "@_" followed by a tag name; the name runs to the first
// delimiter (see nazwa_znacznika) and may carry suffixes: "|N" decimals, "|'yes'|'no'"
// texts of a yes/no tag, "'" , "#" amount in words, "$" without Polish letters:
//   tskojarzone.wypelnij_linie("Długość: @_stat_dlugosc|1 m", "txt", 0, 0, 0, 0)
// The four row indices say where a tag reads: l1 a profile (or an estimate, a
// manhole, a library entry), l2 a node (or an element, a list entry), l3 a
// position, l4 an item or a mode (1 or 2 a side of a pair, 11111 node context,
// -1 a crossing or casing-pipe entry, 0 none).
#include "documents/project_refresh.h"
#include "documents/rich_text.h"
#include "documents/tag_sources.h"
#include "documents/template_hooks.h"
#include "documents/templates.h"
#include "model/tag_expander.h"
#include "model/utils.h"
#include "platform/form.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zen {

struct OptionsContext;

// The tag name after the first occurrence of the two-character `znacznik` in
// `tekst`: the characters up to the first delimiter (TAB, CR, U+000E, U+000F,
// space, '"', "(" to "/", ";", "<", ">", "@", "[", "]", "^", "~", U+0084,
// U+0094), where after a "|" apostrophes quote delimiters (a "|" inside quotes
// still ends the name); the ASCII letters lower-cased. Empty when the marker is
// missing or followed by a delimiter.
std::string nazwa_znacznika(std::string_view tekst, std::string_view znacznik);

// A tag that cannot be served: an index outside its list, a bad "|N", a
// designers' tag without its digit. The expander turns it into an empty value
// and one diagnostic.
class BladZnacznika : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

class Ttskojarzone : public platform::Form, public TagExpander {
public:
  explicit Ttskojarzone(OptionsContext& program);

  // The text with every placeholder replaced by its value for the row indices,
  // then every "~" deleted. With `typ` "rtf" the text is also appended to `re`
  // as one paragraph, the values in bold. A tag that fails gives an empty value
  // and a line in `diagnostyka`; a text that re-enters the expander (a node
  // comment holding its own tag) gives empty values beyond maks_glebokosc.
  std::string wypelnij_linie(std::string_view id2, std::string_view typ, int l1, int l2, int l3, int l4) override;

  // The value of one tag as the expander cut it (lower-cased, suffixes
  // included); empty for a tag no family knows. Raises BladZnacznika.
  std::string zamien(std::string_view oryg, int row_, int l2, int l3, int l4);

  // The hidden rich edit that rich-text documents are composed in.
  RichText re;
  // Problems met while filling texts, one line each, in the order met (at most
  // maks_diagnostyk, each text once); the caller shows or clears them.
  std::vector<std::string> diagnostyka;
  static constexpr std::size_t maks_diagnostyk = 100;
  static constexpr int maks_glebokosc = 4;

  // What tags read from the windows above; nullptr: nothing.
  void set_zrodla(const ZrodlaZnacznikow* zrodla);
  // Today's date for the date tags.
  Clock zegar = system_clock();

  // --- Documents from templates (documents/template_generator.cpp) ---
  // The header of template file `plik` (defaults when it cannot be read).
  head_info info_plik(const std::string& plik);
  // Makes the document of template `zmienna` in the configuration folder and,
  // with `run_it`, opens it. A missing template, a refused header, a failed
  // write or open is reported naming the file; true when the document was written.
  bool wypelnij_wzorzec(const std::string& zmienna, bool run_it);
  // Makes and opens the document, and puts the template on top of the recent menu.
  bool generuj(const std::string& plik);
  // The path of the last document written.
  std::string dokument;
  // The block tree of the last generation.
  DrzewoWzoru tv_wzr;
  // Running numbers of estimate parts, reset by every generation.
  int calc_no_ = 0, el_no_ = 0, pos_no_ = 0, pos_tab_no_ = 0;

  // --- The window (documents/template_window.cpp) ---
  // Shows the window modally (action "Dokumenty skojarzone", Ctrl+D).
  void a_TemplatesExecute();
  // Brings the project up to date and lists the templates again.
  void FormShow();
  // Appends the headers of the templates below `path` whose names end in `mask`.
  void ZnajdzPliki(const std::string& path, const std::string& mask);
  // The templates found, in search order; an item's number is its index here.
  std::vector<head_info> szablony;
  // The list box: items "number=title"; the selected item (-1 none).
  std::vector<std::string> cb_Templates_Items;
  int cb_Templates_ItemIndex = -1;
  std::string e_Search;
  bool sb_ShowHiddenTemplates_Down = false;
  std::string sb_Status;
  // The template of list item `i`, or nullptr.
  const head_info* szablon_pozycji(int i) const;
  // How item `i` is painted.
  struct WygladPozycji {
    kolor_ekranu tlo;         // background
    kolor_ekranu kolor_tytulu;
    std::string tytul;
    kolor_ekranu tlo_typu;    // the type box: green for "htm", else silver
    std::string typ;
  };
  WygladPozycji cb_TemplatesDrawItem(int i, bool zaznaczony) const;
  void cb_TemplatesClick();
  void sb_MakeClick();
  void sb_CancelClick();
  void FormKeyDown(int key);
  void cb_TemplatesKeyDown(int key, bool shift, bool ctrl, bool alt);
  void e_SearchChange();
  void e_SearchKeyDown(int key, bool shift, bool ctrl, bool alt);
  void sb_TemplateEditClick();
  void sb_TemplateHideClick();
  void sb_ShowHiddenTemplatesClick();
  // The recent-templates item `i` (0 to 3) holding `sciezka`: the project
  // brought up to date, then the document made and opened.
  void plis1Click(const std::string& sciezka);

  // The windows above: none set refreshes nothing, keeps no recent menu, has
  // no estimates.
  void set_okna(ProjectRefresh* odswiezanie, TemplateHooks* zaczepy, const EstimateSource* kosztorysy);
  ProjectRefresh* odswiezanie() const { return odswiezanie_; }
  // The filler of crossing and casing-pipe descriptions (none: as stored).
  void set_opisy(const PlacedDescriptions* opisy) { opisy_ = opisy; }

private:
  std::string wartosc(std::string_view nazwa, int l1, int l2, int l3, int l4);
  char separator() const;
  void zglos(std::string_view oryg, std::string_view powod);

  // The items of a template block (see drzewo_replikator).
  // The families of profiles, manholes, nodes, crossings and casing pipes;
  // nullopt for a name none of them knows.
  std::optional<std::string> wartosc_profilu(std::string_view nazwa, int l1, int l2, int l4);
  // The estimate families ("rms_", "ko_", "k_"); nullopt for a name none of them knows.
  std::optional<std::string> wartosc_kosztorysu(std::string_view nazwa, int l1, int l2, int l3, int l4);
  std::optional<std::vector<int>> instancje_bloku(std::string_view nazwa, std::span<const int> rodzice) const;
  void komunikat(std::string_view klucz, std::string_view domyslny, std::initializer_list<std::string_view> wstawki);

  OptionsContext& program_;
  const ZrodlaZnacznikow* zrodla_;
  ProjectRefresh* odswiezanie_ = nullptr;
  TemplateHooks* zaczepy_ = nullptr;
  const EstimateSource* kosztorysy_ = nullptr;
  const PlacedDescriptions* opisy_ = nullptr;
  // The decimals and the yes and no texts of the call being served.
  int miejsca_wywolania_ = 4;
  std::string tak_ = "Tak", nie_ = "Nie";
  int glebokosc_ = 0;
  // The tag being served carried the apostrophe suffix.
  bool apostrof_ = false;
};

}  // namespace zen
