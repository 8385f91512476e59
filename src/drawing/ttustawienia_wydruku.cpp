/*
 * Turns the dialog's scale and margin texts into a grid of pages, checks them before printing and
 * keeps the choices in the ini file. The edits hold text that is parsed at each use, so a
 * half-typed number simply yields no value. FormCreate loads the choices and then the printer's
 * page; later changes of fit, scale, tab or printer run odswiez_kartki, which takes the printable
 * size from wymiary_strony and the page counts from siatka_kartek. A refresh may write back into
 * the edits: raised margins, or the scale found by fitting. blad_ustawien uses za_duzo_kartek as
 * the last refresh left it.
 */
#include "drawing/ttustawienia_wydruku.h"

#include "configuration/options_context.h"
#include "model/ini_text.h"
#include "model/language_format.h"
#include "model/number_forms.h"
#include "model/warnings.h"

#include <algorithm>

namespace zen {

namespace {

constexpr const char* kSekcja = "drukowanie";

// Brings either decimal separator to a comma before parsing, so a typed number reads the same
// whatever separator the program is set to. Text that is no number gives an empty result, which
// callers must test.
std::optional<double> liczba(std::string_view tekst) { return parse_real_any(popraw_separator(tekst, ',')); }

}  // namespace

// Sizes below 1 become 1, so there is always a cell to mark. All marks are dropped, because cells
// are stored row by row and a new column count would shift them: in a grid of 3 columns cell (2,
// 1) has index 5. The current cell is pulled back inside the new bounds.
void SiatkaStron::resize(int cols, int rows) {
  ColCount = std::max(1, cols);
  RowCount = std::max(1, rows);
  Cells.assign(static_cast<std::size_t>(ColCount) * static_cast<std::size_t>(RowCount), std::string());
  Col = std::min(Col, ColCount - 1);
  Row = std::min(Row, RowCount - 1);
}

Ttustawienia_wydruku::Ttustawienia_wydruku(OptionsContext& program)
    : Form("Ttustawienia_wydruku", "Drukowanie"), program_(program) {
  // The window's texts, for the language.
  using K = platform::ComponentKind;
  add_items("PageControl1", K::TabControl, {"&Skala", "&Marginesy", "&Inne"});
  // Label1 to Label6 also supply the field names in the messages of blad_ustawien, so their names
  // and captions must stay in step with it.
  add_components({{"cb_CenterOnPage", K::Caption, "Wyśrodkuj na stronie"},
                  {"cb_Fit", K::Caption, "Dopasuj do strony"},
                  {"cb_Auto", K::Caption, "Dobierz automatycznie"},
                  {"Label1", K::Label, "mm wydruku"},
                  {"Label2", K::Label, "jedn. rysunku"},
                  {"sg_kartki", K::Label, "", "Każda komórka to jedna strona wydruku; drukowane są tylko strony zaznaczone na żółto."},
                  {"Label3", K::Label, "Lewy [mm]:"},
                  {"Label4", K::Label, "Prawy [mm]:"},
                  {"Label5", K::Label, "Górny [mm]:"},
                  {"Label6", K::Label, "Dolny [mm]:"},
                  {"Label7", K::Label, "Metoda wydruku: "},
                  {"cb_BlacknWhite", K::Caption, "Wydruk czarno-biały"},
                  {"cb_PrintToFile", K::Caption, "Wydruk do pliku"},
                  {"b_PrinterSetup", K::Caption, "Zmień..."},
                  {"b_Print", K::Caption, "&Drukuj"},
                  {"b_Cancel", K::Caption, "&Anuluj"}});
  add_items("rg_Borders", K::RadioGroup, {"krzyżyki w narożnikach", "obramowanie", "nie drukuj granic"});
  component("rg_Borders")->caption = "Drukuj granice rysunku jako: ";
  add_items("rg_PenWidth", K::RadioGroup, {"jak warstwy", "stała [piksel]:"});
  component("rg_PenWidth")->caption = "Grubość linii ";
  add_items("cb_PrintMode", K::List, {"Wektorowa (zalecana)", "Rastrowa"});
}

std::string Ttustawienia_wydruku::plik_ustawien() const { return program_.katalog_konfiguracji + "zentaril.ini"; }

char Ttustawienia_wydruku::separator() const { return program_.ustawienia_modelu.forma.separator; }

// Values missing from the file take the defaults given here. The numeric choices are clamped, so
// an edited file cannot select an item that does not exist: "granice" of 7 becomes 2.
void Ttustawienia_wydruku::FormCreate() {
  const IniDocument ini = load_ini(plik_ustawien());
  // Margins written with either separator read back in the program's own.
  const auto margines_z_pliku = [&](const char* klucz, const char* domyslny) {
    return popraw_separator(ini.read(kSekcja, klucz, domyslny), separator());
  };
  e_ml = margines_z_pliku("marg_l", "10");
  e_mr = margines_z_pliku("marg_p", "10");
  e_mt = margines_z_pliku("marg_g", "5");
  e_md = margines_z_pliku("marg_d", "15");
  rg_Borders = std::clamp(ini.read_int(kSekcja, "granice", 0), 0, 2);
  se_PenWidth = std::clamp(ini.read_int(kSekcja, "penwidth", 3), 1, 15);
  rg_PenWidth = std::clamp(ini.read_int(kSekcja, "penwidth_mode", 1), 0, 1);
  cb_BlacknWhite = ini.read_flag(kSekcja, "blacknwhite", false);
  cb_PrintToFile = ini.read_flag(kSekcja, "printtofile", false);
  cb_PrintMode = std::clamp(ini.read_int(kSekcja, "printmode", 0), 0, 1);
  // These two derive the Enabled flags from the values just read, so they have to come after the
  // reads.
  cb_PrintModeChange();
  rg_PenWidthClick();
  pobierz_param_strony();
}

void Ttustawienia_wydruku::FormShow() { b_PrinterSetup_Enabled = drukarka_jest(); }

// A platform without a printers object counts as one with no printer installed; callers test this
// before they dereference printers.
bool Ttustawienia_wydruku::drukarka_jest() const {
  return program_.platform.printers != nullptr && program_.platform.printers->installed();
}

// Without a printer the label carries the error text and the page read earlier stays. The same
// page also stays when the printer reports none, though the label then names the new printer.
void Ttustawienia_wydruku::pobierz_param_strony() {
  if (!drukarka_jest()) {
    l_CurrentPrinter = read_lang_msg(program_, "msg_ErrorNoPrinter", "Błąd: Brak zainstalowanej drukarki");
    return;
  }
  const platform::Printers& p = *program_.platform.printers;
  if (const auto strona = p.page()) parametry_drukarki = strona;
  l_CurrentPrinter = p.current_name();
}

void Ttustawienia_wydruku::b_PrinterSetupClick() {
  if (!drukarka_jest()) return;
  program_.platform.printers->setup_dialog();
  // The page has to be read again before the grid is laid out, or the grid would still follow the
  // previous printer or paper.
  pobierz_param_strony();
  odswiez_kartki();
}

// One unreadable field voids all four, so no caller works with a partly filled set.
std::optional<margines> Ttustawienia_wydruku::marginesy() const {
  const auto l = liczba(e_ml), r = liczba(e_mr), t = liczba(e_mt), d = liczba(e_md);
  if (!l || !r || !t || !d) return std::nullopt;
  return margines{*l, *r, *t, *d};
}

margines Ttustawienia_wydruku::ofsety() const {
  return parametry_drukarki ? zen::ofsety(*parametry_drukarki) : margines{};
}

// Changes the edits as a side effect, so a mere check should call the free function
// zen::wymiary_strony instead, as blad_ustawien does.
std::optional<StronaWydruku> Ttustawienia_wydruku::wymiary_strony() {
  if (!drukarka_jest()) return std::nullopt;
  const auto m = marginesy();
  if (!m) return std::nullopt;
  auto w = zen::wymiary_strony(parametry_drukarki, *m);
  if (!w) return std::nullopt;
  // The edits show the margins actually used, a raised one too.
  const auto pokaz = [&](std::string& edit, double uzytkownika, double uzyty) {
    // An edit is rewritten only when its margin was changed, so a typed "10" does not turn into
    // "10,00".
    if (uzyty != uzytkownika) edit = format_fixed(uzyty, 2, separator());
  };
  pokaz(e_ml, m->lewy, w->marginesy.lewy);
  pokaz(e_mr, m->prawy, w->marginesy.prawy);
  pokaz(e_mt, m->gorny, w->marginesy.gorny);
  pokaz(e_md, m->dolny, w->marginesy.dolny);
  return w;
}

// Drawing units per millimetre of print: "1" and "100" give 100. The negated comparisons turn away
// NaN as well as zero and negative numbers.
std::optional<double> Ttustawienia_wydruku::skala() const {
  const auto mm = liczba(e_mm), jedn = liczba(e_jedn);
  if (!mm || !jedn || !(*mm > 0) || !(*jedn > 0)) return std::nullopt;
  return *jedn / *mm;
}

// Lays the grid out anew and drops the pages the user had marked. Marks and the limit flag are
// cleared before the early returns, so without a printer, a readable margin or a grid no page
// stays chosen and no old refusal lingers. The result is true on every path.
bool Ttustawienia_wydruku::odswiez_kartki() {
  // The drawing is loaded first because the extents read below come from it.
  if (podglad) podglad->wczytaj_rysunek();
  std::fill(sg_kartki.Cells.begin(), sg_kartki.Cells.end(), std::string());
  za_duzo_kartek = false;
  const auto w = wymiary_strony();
  if (!w) return true;
  rozmiar_strony = w->rozmiar;
  const Point3D emin = podglad ? podglad->rysunek().emin : Point3D{};
  const Point3D emax = podglad ? podglad->rysunek().emax : Point3D{};
  const auto mm = liczba(e_mm), jedn = liczba(e_jedn);
  const auto siatka = siatka_kartek(emin, emax, rozmiar_strony, cb_Fit, jedn.value_or(0), mm.value_or(0));
  if (!siatka) return true;
  if (cb_Fit) {
    sg_kartki.resize(1, 1);
    // Fitting fixes the page count at one and works out the scale instead; writing it into the
    // edit lets skala and ramki_stron use it like a typed one.
    e_jedn = format_fixed(*siatka->e_jedn, 6, separator());
  } else {
    // The page size turns from millimetres into drawing units: 190 x 277 mm at 1 mm to 100 units
    // becomes 19000 x 27700. It starts from the fresh size set above, so repeated refreshes do not
    // multiply it again.
    rozmiar_strony.x *= *jedn / *mm;
    rozmiar_strony.y *= *jedn / *mm;
    // A grid beyond the limit is not laid out; printing refuses it.
    za_duzo_kartek = siatka->kolumny > max_kartek || siatka->wiersze > max_kartek;
    // The counts are limited while still long long, so a huge one cannot wrap when narrowed to
    // int.
    sg_kartki.resize(static_cast<int>(std::min<long long>(siatka->kolumny, max_kartek)),
                     static_cast<int>(std::min<long long>(siatka->wiersze, max_kartek)));
  }
  // The last page (bottom right) is chosen: the user adds the others wanted.
  sg_kartki.cell(sg_kartki.ColCount - 1, sg_kartki.RowCount - 1) = "+";
  return true;
}

// Expects cb_Fit to hold its new state already. While fitting, the scale is computed, so its edits
// and the automatic choice are disabled; centring is offered only then and is switched off on
// leaving.
void Ttustawienia_wydruku::cb_FitClick() {
  odswiez_kartki();
  cb_Auto = false;
  e_mm_Enabled = e_jedn_Enabled = cb_Auto_Enabled = !cb_Fit;
  cb_CenterOnPage_Enabled = cb_Fit;
  if (!cb_Fit) cb_CenterOnPage = false;
}

// Sets the scale to 1 mm against 100 divided by the drawing unit's value, whether the box was
// switched on or off; a unit value of 10 gives "10".
void Ttustawienia_wydruku::cb_AutoClick() {
  e_mm_Enabled = e_jedn_Enabled = !cb_Auto;
  e_mm = "1";
  e_jedn = format_general(100 / jednostka_rysunku(load_ini(plik_ustawien())), 15, separator());
}

void Ttustawienia_wydruku::e_mmChange() {
  // A scale being typed (empty, or 0 on the way to 0.5) leaves the grid alone.
  const auto mm = liczba(e_mm), jedn = liczba(e_jedn);
  if (e_mm.empty() || e_jedn.empty() || (mm && *mm == 0) || (jedn && *jedn == 0)) return;
  odswiez_kartki();
}

KeyFilterResult Ttustawienia_wydruku::e_mmKeyPress(char32_t key, std::string_view text) const {
  return filtr_klawisza_liczby(key, text, separator());
}

// The margin edits have no change handler of their own, so switching tabs is what brings new
// margins into the grid; it also resets the marked pages.
void Ttustawienia_wydruku::PageControl1Change(int page) {
  PageControl1 = page;
  odswiez_kartki();
}

// Toggles the page under the pointer and makes it the current cell, which the space key then
// toggles. Clicks outside the grid are ignored, as cell() does no range check.
void Ttustawienia_wydruku::sg_kartkiMouseUp(int col, int row) {
  if (col < 0 || row < 0 || col >= sg_kartki.ColCount || row >= sg_kartki.RowCount) return;
  sg_kartki.Col = col;
  sg_kartki.Row = row;
  std::string& c = sg_kartki.cell(col, row);
  c = c == "+" ? "" : "+";
}

void Ttustawienia_wydruku::sg_kartkiKeyDown(int key) {
  if (key == ' ') sg_kartkiMouseUp(sg_kartki.Col, sg_kartki.Row);
}

// Black and white can be chosen for the raster method only, index 1.
void Ttustawienia_wydruku::cb_PrintModeChange() { cb_BlacknWhite_Enabled = cb_PrintMode > 0; }

// The width in pixels counts only when the fixed width, index 1, is chosen.
void Ttustawienia_wydruku::rg_PenWidthClick() { se_PenWidth_Enabled = rg_PenWidth == 1; }

void Ttustawienia_wydruku::se_CopiesExit(std::string_view text) {
  const auto n = parse_real_any(text);
  // The range is tested before the cast, so the cast cannot overflow. Fractions are cut off, 2.7
  // giving 2, while 0.5 and 10000 fall outside the range and give 1.
  se_Copies = n && *n >= 1 && *n <= 9999 ? static_cast<int>(*n) : 1;
}

// Returns the first fault found, in the order margins, scale, number of pages, room left on the
// page. A margin of zero is refused too. The scale fields are skipped when fitting, since the
// refresh computes the scale.
std::string Ttustawienia_wydruku::blad_ustawien() {
  // Fields are named by their labels, as the window shows them.
  const auto pole = [this](const char* etykieta) { return component(etykieta)->caption; };
  const auto dodatnia = [this](const std::string& tekst, const std::string& nazwa) -> std::string {
    const auto v = liczba(tekst);
    if (!v)
      return formatuj_jezyk(read_lang_msg(program_, "msg_FieldNotANumber", "Pole \"%s\" nie zawiera liczby: \"%s\"."),
                            {nazwa, tekst});
    if (!(*v > 0))
      return formatuj_jezyk(
          read_lang_msg(program_, "msg_FieldNotPositive", "Pole \"%s\" musi zawierać liczbę większą od zera."), {nazwa});
    return {};
  };
  const std::pair<const std::string*, const char*> pola[] = {
      {&e_ml, "Label3"}, {&e_mr, "Label4"}, {&e_mt, "Label5"}, {&e_md, "Label6"}};
  for (const auto& [tekst, etykieta] : pola)
    if (auto b = dodatnia(*tekst, pole(etykieta)); !b.empty()) return b;
  if (!cb_Fit) {
    if (auto b = dodatnia(e_mm, pole("Label1")); !b.empty()) return b;
    if (auto b = dodatnia(e_jedn, pole("Label2")); !b.empty()) return b;
  }
  if (za_duzo_kartek && !cb_Fit)
    return read_lang_msg(program_, "msg_PrintTooManyPages",
                         "Wydruk w tej skali zająłby więcej niż 255 x 255 stron: zmień pola \"mm wydruku\" i \"jedn. "
                         "rysunku\".");
  if (drukarka_jest()) {
    // marginesy() has a value here because all four fields passed the number check above. The free
    // function is called so that checking leaves the edits as typed.
    const auto w = zen::wymiary_strony(parametry_drukarki, *marginesy());
    if (w && (!(w->rozmiar.x > 0) || !(w->rozmiar.y > 0)))
      return read_lang_msg(program_, "msg_MarginsLeaveNoRoom",
                           "Marginesy nie zostawiają miejsca na stronie: zmniejsz pola \"Lewy [mm]:\" i \"Prawy "
                           "[mm]:\" albo \"Górny [mm]:\" i \"Dolny [mm]:\".");
  }
  return {};
}

bool Ttustawienia_wydruku::b_PrintClick() {
  const std::string blad = blad_ustawien();
  if (blad.empty()) return true;
  program_.messages().show(blad, Caption, platform::Icon::Error);
  return false;
}

// Takes the size from wymiary_strony and not from rozmiar_strony, which a refresh without fit has
// already turned into drawing units; the scale is passed alongside. The call may rewrite raised
// margins in the edits.
std::optional<PageFrameSettings> Ttustawienia_wydruku::ramki_stron() {
  const auto w = wymiary_strony();
  const auto mm = liczba(e_mm), jedn = liczba(e_jedn);
  if (!w || !mm || !jedn) return std::nullopt;
  return PageFrameSettings{w->rozmiar.x, w->rozmiar.y, *jedn, *mm, 0};
}

// Loads the file again and sets only these keys, so the other settings in it are carried over. The
// scale and margins are stored as the text in the edits. The marked pages and the number of copies
// are not stored.
void Ttustawienia_wydruku::zapisz_ustawienia() {
  IniDocument ini = load_ini(plik_ustawien());
  ini.set(kSekcja, "marg_l", e_ml);
  ini.set(kSekcja, "marg_p", e_mr);
  ini.set(kSekcja, "marg_g", e_mt);
  ini.set(kSekcja, "marg_d", e_md);
  ini.set(kSekcja, "granice", std::to_string(rg_Borders));
  ini.set(kSekcja, "penwidth", std::to_string(se_PenWidth));
  ini.set(kSekcja, "penwidth_mode", std::to_string(rg_PenWidth));
  ini.set(kSekcja, "blacknwhite", cb_BlacknWhite ? "1" : "0");
  ini.set(kSekcja, "printtofile", cb_PrintToFile ? "1" : "0");
  ini.set(kSekcja, "printmode", std::to_string(cb_PrintMode));
  ini.set(kSekcja, "mm", e_mm);
  ini.set(kSekcja, "jedn", e_jedn);
  write_ini_file(plik_ustawien(), std::move(ini));
}

}  // namespace zen
