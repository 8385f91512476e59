// The options dialog's part of the language: its controls as components of
// the window, and the switch between languages.
#include "configuration/language.h"
#include "configuration/options_context.h"
#include "configuration/settings_file.h"
#include "configuration/ttopcje.h"
#include "model/columns.h"
#include "model/ini_text.h"
#include "model/language_format.h"
#include "model/number_forms.h"
#include "model/utils.h"
#include "model/warnings.h"

#include <filesystem>

namespace zen {

namespace {

namespace fs = std::filesystem;

// A drop-down list's label has a key of its own: the list's key holds its items.
constexpr std::string_view kEtykietaListy = "_Label";

std::string bez_spacji_na_koncu(std::string s) {
  // A language file keeps no trailing blanks.
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// The label of a visible drop-down list that has one; also the label and hint
// of the file-name pattern's edit, whose own key gives the pattern itself.
std::optional<platform::Component> etykieta_listy(const Control& c) {
  const bool wzor = c.name() == "e_FileNamePattern";
  if ((c.kind() != ControlKind::Combo && !wzor) || c.caption.empty() || !c.def->visible) return std::nullopt;
  platform::Component s;
  s.name = c.name() + std::string(kEtykietaListy);
  s.kind = platform::ComponentKind::Label;
  s.caption = bez_spacji_na_koncu(c.caption);
  if (wzor) s.hint = c.hint;
  return s;
}

// The options dialog's controls whose texts the language gives: those with a
// caption, lists with items of their own, radio groups, grids and buttons.
// Edits give the caption of their label; their values, and dynamic labels,
// hold settings and paths, which no language changes.
std::optional<platform::Component> skladnik(const Control& c) {
  using K = platform::ComponentKind;
  platform::Component s;
  s.name = c.name();
  s.caption = c.caption;
  s.hint = c.hint;
  s.items = c.items;
  s.item_index = c.index;
  switch (c.kind()) {
    case ControlKind::Check:
    case ControlKind::RadioButton:
    case ControlKind::Group:
    case ControlKind::Button:
    case ControlKind::ToolButton:
      // A button with a picture in place of a caption still has its hint.
      if (c.caption.empty() && c.hint.empty()) return std::nullopt;
      s.kind = K::Caption;
      return s;
    case ControlKind::Combo:
      if (c.def->items.empty() || !c.def->visible) return std::nullopt;
      s.kind = K::List;
      // The languages are file names: a language file naming them must not
      // point the next switch at a file that does not exist.
      s.translated_items = c.name() != "cb_Language";
      return s;
    case ControlKind::Radio:
      s.kind = K::RadioGroup;
      return s;
    case ControlKind::Panel:
      // A colour panel's text asks to click it; its colour is a setting.
      if (c.caption.empty() || !c.def->visible) return std::nullopt;
      s.kind = K::Label;
      return s;
    case ControlKind::Edit:
    case ControlKind::Memo:
    case ControlKind::Spin:
    case ControlKind::TrackBar:
      // The label beside an edit: its caption alone, the value it holds is a
      // setting. The file-name pattern's key gives the pattern itself. An
      // edit without a label may still have a hint.
      if ((c.caption.empty() && c.hint.empty()) || !c.def->visible || c.name() == "e_FileNamePattern")
        return std::nullopt;
      s.kind = K::Label;
      s.caption = bez_spacji_na_koncu(std::move(s.caption));
      s.hint = bez_spacji_na_koncu(std::move(s.hint));
      return s;
    default: return std::nullopt;
  }
}

}  // namespace

void Ttopcje::zarejestruj_kontrolki() {
  // The tree of pages, its nodes counted from the top, and the pages' captions.
  std::vector<std::string> wezly;
  for (const OptionsTreeNode& n : options_tree()) wezly.push_back(n.text);
  add_items("tv_Config", platform::ComponentKind::TreeView, std::move(wezly));
  for (const OptionsPage& p : options_pages()) {
    platform::Component strona;
    strona.name = p.name;
    strona.kind = platform::ComponentKind::Caption;
    strona.caption = p.caption;
    add_component(std::move(strona));
  }
  for (const Control& c : kontrolki.controls()) {
    if (c.window() != kOknoOpcji) continue;
    if (c.kind() == ControlKind::Grid) {
      platform::Component s;
      s.name = c.name();
      s.kind = platform::ComponentKind::Grid;
      s.hint = c.hint;
      add_component(std::move(s));
    } else {
      if (auto s = skladnik(c)) add_component(std::move(*s));
      if (auto e = etykieta_listy(c)) add_component(std::move(*e));
    }
  }
}

void Ttopcje::texts_about_to_change() {
  // The store may have been replaced since: the grids are found again.
  for (platform::Component& s : components)
    if (s.kind == platform::ComponentKind::Grid) s.grid = &kontrolki.at(s.name).grid;
}

void Ttopcje::texts_changed() {
  for (const platform::Component& s : components) {
    const std::string_view nazwa = s.name;
    if (nazwa.ends_with(kEtykietaListy)) {
      // Registered after its list, so the list's own caption does not undo it.
      const std::string_view lista = nazwa.substr(0, nazwa.size() - kEtykietaListy.size());
      if (kontrolki.find(lista) != nullptr) {
        kontrolki.at(lista).caption = s.caption;
        if (!s.hint.empty()) kontrolki.at(lista).hint = s.hint;
      }
      continue;
    }
    const Control* c = kontrolki.find(s.name);
    if (c == nullptr || c->kind() == ControlKind::Grid) continue;
    Control& k = kontrolki.at(s.name);
    k.caption = s.caption;
    k.hint = s.hint;
    if (s.kind == platform::ComponentKind::List || s.kind == platform::ComponentKind::RadioGroup) {
      // The items change, the choice stays; a list read by its text shows the new item.
      const int index = k.index;
      k.items = s.items;
      if (k.def->read_as_text && index >= 0 && static_cast<std::size_t>(index) < k.items.size())
        k.text = k.items[static_cast<std::size_t>(index)];
    }
  }
  Refresh();
}

void zapamietaj_jezyk(const OptionsContext& program, int indeks, bool tylko_gdy_brak) {
  if (indeks < 0) return;
  const std::string plik = domyslny_plik_ustawien(program);
  std::error_code error;
  // A file that exists but cannot be read is left alone: writing over it
  // would lose every other setting it holds.
  std::optional<IniDocument> dokument =
      fs::exists(plik, error) ? read_ini_file(plik) : std::optional<IniDocument>(IniDocument{});
  if (!dokument || (tylko_gdy_brak && dokument->has_key("inne", "lang"))) return;
  if (dokument->read_int("inne", "lang", -1) == indeks) return;
  dokument->set("inne", "lang", format_int(indeks));
  write_ini_file(plik, std::move(*dokument));
}

void Ttopcje::cb_LanguageChange(bool przy_starcie) {
  Control& lista = kontrolki.at("cb_Language");
  const int jezykow = static_cast<int>(lista.items.size());
  // 1. At start the stored choice; an index off the list counts as none.
  if (przy_starcie) {
    const int lang = load_ini(program_.katalog_konfiguracji + "zentaril.ini").read_int("inne", "lang", -1);
    lista.index = lang >= 0 && lang < jezykow ? lang : -1;
  }
  int wybrany = lista.index >= 0 && lista.index < jezykow ? lista.index : -1;
  if (!przy_starcie) {
    // A list read by its text: the text names the choice.
    for (int i = 0; i < jezykow; ++i)
      if (lista.items[static_cast<std::size_t>(i)] == lista.text) wybrany = i;
  }
  // 2. None chosen: the system's language.
  if (wybrany < 0) {
    const std::string systemu = jezyk_systemu(program_.platform.locale_name);
    for (int i = 0; i < jezykow; ++i)
      if (lista.items[static_cast<std::size_t>(i)] == systemu) wybrany = i;
  }
  if (wybrany < 0) return;
  kontrolki.set_item_index("cb_Language", wybrany);
  kontrolki.set_text("cb_Language", lista.items[static_cast<std::size_t>(wybrany)]);
  const std::string jezyk = lista.items[static_cast<std::size_t>(wybrany)];
  // 3, 4.
  program_.tytul_programu = "Zentaril";
  const std::string plik = program_.katalog_programu + "lang/" + jezyk + ".lng";
  // 5. Without the file nothing changes but the message (in the messages loaded so far).
  std::error_code error;
  TextEncoding kodowanie = TextEncoding::utf8;
  const std::optional<IniDocument> dokument =
      fs::is_regular_file(plik, error) ? read_ini_file(plik, &kodowanie) : std::nullopt;
  if (!dokument) {
    program_.messages().show(
        formatuj_jezyk(komunikat("msg_LangFileMissing", "Brak pliku z wybraną wersją językową: %s%s"), {"\n\r", plik}),
        program_.tytul_programu, platform::Icon::Error);
    return;
  }
  plik_jezyka = plik;
  // The user's choice is kept for the next start, whatever settings file the
  // project binds and whether or not the options are saved; the language the
  // very first start chose is kept as well, so the system's language decides
  // only then.
  if (zapamietuj_jezyk) zapamietaj_jezyk(program_, wybrany, przy_starcie);
  // The parts that read single keys of the language file read them from this reading.
  ini_zapamietaj(plik, *dokument);
  // 6.
  plik_pomocy = program_.katalog_programu + "help/" + jezyk + ".chm";
  // 7.
  kodowanie_jezyka = kodowanie;
  program_.kodowanie_pliku = kodowanie;
  // 8.
  program_.komunikaty_jezyka.lines.clear();
  for (const char* sekcja : {"messages", "dialogs"})
    if (const IniSection* s = dokument->section(sekcja))
      for (const IniLine& l : s->lines)
        if (l.has_value) program_.komunikaty_jezyka.add(l.key + "=" + l.value);
  // 9.
  for (std::size_t j = 0; j < kLiczbaKolumn; ++j) {
    const std::string& id = identyfikatory_kolumn()[j];
    zmienne.nazwy_kolumn[j] = dokument->read("Columns", id, zmienne.nazwy_kolumn[j]);
    zmienne.jednostki_kolumn[j] = dokument->read("Columns_units", id, zmienne.jednostki_kolumn[j]);
  }
  // 10. At start the new project that follows reads the settings.
  if (!przy_starcie) czytaj_opcje(program_, plik_ustawien(program_), "lang");
  // 11.
  if (program_.okna_programu) tlumacz_formularze(*dokument, program_.okna_programu());
  // 12, 13.
  if (program_.okno_glowne) {
    // At start the new project that follows builds the columns.
    if (!przy_starcie) program_.okno_glowne->przypisz_kolumny(0);
    const std::string projekt = fs::path(program_.plik_projektu).filename().string();
    program_.okno_glowne->ustaw_podpis(
        projekt.empty() ? formatuj_jezyk("___%s___", {program_.tytul_programu})
                        : formatuj_jezyk("___%s___ - %s", {program_.tytul_programu, projekt}));
  }
}

}  // namespace zen
