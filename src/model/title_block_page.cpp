/*
 * Carries out the title-block page's actions on the metryka object and reports the results through
 * two callbacks. Opening a template asks about saving the current block, checks the chosen file,
 * clears the block, reads the file and then reports. zmieniono tells a view to refresh, while
 * edytowano marks an edit by the user; clearing or loading through czysc_tabele, otworz_tabele or
 * nowa_metryka calls the first alone, and the user actions add the second themselves. The
 * a_it_TitleList switch is stored apart from box 0, so code that adds or removes that box has to
 * update both.
 */
#include "model/title_block_page.h"
#include "model/text_file_check.h"

#include "model/ini_text.h"
#include "model/project_context.h"
#include "model/string_list.h"
#include "model/warnings.h"
#include "platform/atomic_file.h"
#include "model/write_failure_text.h"

#include <algorithm>
#include <filesystem>

namespace zen {

namespace {

constexpr const char* filtr_szablonow = "Zentaril - szablon metryki (*.zem)|*.zem";

// A message text with each "%s" filled in turn.
std::string wypelnij(std::string tekst, std::initializer_list<std::string> wartosci) {
  std::size_t od = 0;
  for (const std::string& w : wartosci) {
    const std::size_t at = tekst.find("%s", od);
    if (at == std::string::npos) break;
    tekst.replace(at, 2, w);
    // The search resumes after the inserted value, so a "%s" inside a file name is not taken for a
    // placeholder. Surplus values are ignored and surplus placeholders stay in the text.
    od = at + w.size();
  }
  return tekst;
}


// Whether `fname` reads as a template (a text file of sections); tells the user
// why not and returns false otherwise. A missing file passes: adding nothing
// is the open's own answer to it.
bool szablon_czyta_sie(ProjectContext& program, const std::string& fname) {
  std::string bytes;
  if (!platform::read_file(fname, bytes)) {
    // Something that is no file (a FIFO, a device, a folder) is refused with its reason.
    if (platform::last_read_failure().kind == platform::FileKind::regular) return true;
    program.messages().show(komunikat_nieodczytanego_pliku(program.komunikaty_jezyka, fname), program.tytul_programu,
                            platform::Icon::Warning);
    return false;
  }
  // Both callers run this check before clearing the title block, so a refused file leaves the
  // current one in place.
  const ZawartoscPliku z = sprawdz_plik_tekstowy(bytes, true);
  if (z == ZawartoscPliku::tekst) return true;
  program.messages().show(komunikat_odrzuconego_pliku(program, fname, "msg_KindInfotableTemplate", "szablon metryki", z),
                          program.tytul_programu, platform::Icon::Warning);
  return false;
}

}  // namespace

TsInfoTable::TsInfoTable(ProjectContext& program) : program_(program) {}

void TsInfoTable::powiadom() const {
  // Calling an empty std::function throws, so an unset callback is skipped; the same holds for
  // edytowano below.
  if (zmieniono) zmieniono();
}

void TsInfoTable::po_edycji() const {
  if (edytowano) edytowano();
}

void TsInfoTable::czysc_tabele() {
  // aktywne_pole is left as it is, so later actions must look the name up again and cope with
  // finding no box.
  metryka.czysc();
  // The title list went with the other controls.
  a_it_TitleList = false;
  powiadom();
}

void TsInfoTable::ustaw_bez_metryki(bool down) {
  a_it_WithoutInfoTable = down;
  powiadom();
}

void TsInfoTable::test(const std::string& nazwa) { aktywne_pole = nazwa; }

std::string TsInfoTable::msg(const std::string& klucz, const std::string& domyslny) const {
  return read_lang_msg(program_, klucz, domyslny);
}

std::vector<std::string> TsInfoTable::nazwy_rysunkow() const {
  const IniDocument ustawienia = load_ini(program_.katalog_konfiguracji + "zentaril.ini");
  std::vector<std::string> nazwy;
  if (!ustawienia.has_key("nazwa_rys", "nazcount")) return nazwy;
  // The count sets which keys are read: nazcount=2 yields naz1 and naz2. It is clamped, so a
  // negative or huge value in the settings cannot drive the loop.
  const int n = std::clamp(ustawienia.read_int("nazwa_rys", "nazcount", 0), 0, 255);
  for (int i = 1; i <= n; ++i) nazwy.push_back(ustawienia.read("nazwa_rys", "naz" + std::to_string(i)));
  return nazwy;
}

// Top comes before left in the parameters. Neither the switch nor the callbacks are touched here;
// a_it_TitleListExecute sees to them.
void TsInfoTable::cre_combo(int t, int l, int w, const std::string& x) {
  if (metryka.pole(0) != nullptr) return;
  pole_metryki p;
  p.numer = 0;
  p.left = l;
  p.top = t;
  p.width = w;
  p.height = wysokosc_listy_tytulow;
  p.pozycje = nazwy_rysunkow();
  p.tekst = x;
  metryka.dodaj(std::move(p));
}

void TsInfoTable::otworz_tabele(const std::string& fname) {
  std::string bytes;
  if (platform::read_file(fname, bytes)) {
    otworz_tabele(dekoduj_plik_metryki(bytes), fname);
    return;
  }
  a_it_TitleList = false;
  if (std::filesystem::path(fname).extension() == ".zem") pm_rec_metryka.recent2(fname);
  powiadom();
}

void TsInfoTable::otworz_tabele(const IniDocument& dokument, const std::string& fname) {
  // The drawing names are read only when the title list is made.
  const bool tytuly = dokument.read_flag("rozne", "tytuly", false);
  // This condition repeats the one inside czytaj_metryke. If the two drift apart, a title list
  // could be created without its items.
  a_it_TitleList = czytaj_metryke(dokument, metryka, tytuly && metryka.pole(0) == nullptr
                                                         ? nazwy_rysunkow()
                                                         : std::vector<std::string>{});
  // A project file also comes through here; without the ".zem" extension it stays out of the
  // recent templates.
  if (std::filesystem::path(fname).extension() == ".zem") pm_rec_metryka.recent2(fname);
  powiadom();
}

bool TsInfoTable::zapisz_tabele(const std::string& fname) const {
  return platform::write_file_atomic(fname, tekst_szablonu(metryka, a_it_TitleList));
}

void TsInfoTable::zapisz_tabele_ll(StringList& linie, const std::string& /*fname*/, bool clear_ll) const {
  if (clear_ll) linie.clear();
  // The vector is a temporary that lives as long as the loop, so its strings can be moved out.
  for (std::string& linia : metryka.linie_tabeli(a_it_TitleList)) linie.add(std::move(linia));
}

void TsInfoTable::nowa_metryka() {
  czysc_tabele();
  const std::string szablon = domyslny_szablon ? domyslny_szablon() : std::string();
  std::error_code error;
  // With the error_code overload a file system error counts as no template instead of throwing. No
  // edit is reported, as the user has changed nothing yet.
  if (!szablon.empty() && std::filesystem::is_regular_file(szablon, error)) otworz_tabele(szablon);
  powiadom();
}

platform::ModalResult TsInfoTable::czy_zapis_metryka() {
  // first_empty returns 1 exactly when box 1 is missing. The answer is then mrNo without a
  // question, which callers take as leave to go on.
  if (metryka.first_empty("tabs") < 2) return platform::mrNo;
  switch (program_.messages().ask(msg("msg_InfotableFileSaveQuestion", "Czy zapisać bieżącą metrykę jako szablon?"),
                                  program_.tytul_programu, platform::Buttons::YesNoCancel,
                                  platform::Icon::Question)) {
    case platform::Answer::Yes:
      // The user asked to keep the title block: when it was not saved after
      // all, it is not replaced either.
      return a_it_TemplateSaveExecute() ? platform::mrYes : platform::mrCancel;
    case platform::Answer::No: return platform::mrNo;
    // Any answer other than Yes or No stops the caller, so the title block is kept.
    default: return platform::mrCancel;
  }
}

platform::FileDialogRequest TsInfoTable::dialog_szablonu(const std::string& klucz_tytulu,
                                                         const std::string& tytul) const {
  platform::FileDialogRequest request;
  request.title = msg(klucz_tytulu, tytul);
  request.filter = msg("d_InfotableFilter", filtr_szablonow);
  request.initial_dir = program_.katalog_konfiguracji + "templates/";
  request.default_ext = "zem";
  return request;
}

void TsInfoTable::a_it_TemplateNewExecute() {
  // Yes and No both go on from here: after Yes the template has already been written.
  if (czy_zapis_metryka() == platform::mrCancel) return;
  czysc_tabele();
  po_edycji();
}

void TsInfoTable::a_it_TemplateOpenExecute() {
  if (czy_zapis_metryka() == platform::mrCancel) return;
  const auto plik =
      program_.platform.file_dialogs->open_file(dialog_szablonu("d_InfotableOpen", "Wybierz szablon metryki"));
  // Clearing waits until a file has been chosen and checked, so cancelling the dialog costs the
  // user nothing.
  if (!plik || !szablon_czyta_sie(program_, *plik)) return;
  czysc_tabele();
  otworz_tabele(*plik);
  powiadom();
  po_edycji();
}

bool TsInfoTable::a_it_TemplateSaveExecute() {
  const auto plik =
      program_.platform.file_dialogs->save_file(dialog_szablonu("d_InfotableSave", "Zapisz szablon metryki"));
  // czy_zapis_metryka turns this false into Cancel, which keeps a block that was not saved from
  // being replaced.
  if (!plik) return false;
  if (!zapisz_tabele(*plik)) {
    program_.messages().show(wypelnij(msg("msg_FileNotSaved", "Nie można zapisać pliku:%s%s"), {"\n", *plik}) +
                                 opis_bledu_zapisu(program_.komunikaty_jezyka),
                             program_.tytul_programu, platform::Icon::Error);
    return false;
  }
  program_.messages().show(msg("msg_InfotableSaveSuccess", "Szablon zapisany pomyślnie."), program_.tytul_programu);
  return true;
}

void TsInfoTable::plimClick(std::size_t i) {
  if (i >= pm_rec_metryka.pliki.size()) return;
  // The path is copied because otworz_tabele hands it to recent2 of the same list; a reference
  // into pliki could change during that call.
  const std::string plik = pm_rec_metryka.pliki[i];
  if (czy_zapis_metryka() == platform::mrCancel) return;
  std::error_code error;
  if (std::filesystem::is_regular_file(plik, error)) {
    if (!szablon_czyta_sie(program_, plik)) return;
    czysc_tabele();
    otworz_tabele(plik);
    powiadom();
    po_edycji();
  } else {
    program_.messages().show(wypelnij(msg("msg_FileMissing", "Pliku nie znaleziono: %s%s"), {"\n", plik}),
                             program_.tytul_programu, platform::Icon::None);
  }
}

void TsInfoTable::a_it_TextboxInsertExecute() {
  // The lowest free number is taken, so a box deleted from the middle has its number used again:
  // with boxes 1 and 3 present, the new one is 2.
  const int k = metryka.first_empty("tabs");
  if (k > maks_numer_pola) {
    program_.messages().show(wypelnij(msg("msg_InfotableFieldsFull", "Metryka ma już największą możliwą liczbę pól (%s)."),
                                      {std::to_string(maks_numer_pola)}),
                             program_.tytul_programu, platform::Icon::Warning);
    return;
  }
  pole_metryki p;
  p.numer = k;
  // The left edge depends on the number, 5 for box 1 and 15 for box 3, so boxes inserted in a row
  // do not cover each other exactly.
  p.left = 5 * k;
  p.top = 5;
  p.height = wysokosc_pola;
  p.width = szerokosc_nowego_pola;
  p.linie.assign(1, std::string());
  metryka.dodaj(std::move(p));
  powiadom();
  po_edycji();
}

void TsInfoTable::a_it_TextboxDeleteExecute() {
  if (aktywne_pole == "tabs0") a_it_TitleList = false;
  // aktywne_pole may be empty or name a box already deleted; usun then returns false and the user
  // is asked to select one.
  if (metryka.usun(aktywne_pole)) {
    po_edycji();
  } else {
    program_.messages().show(wypelnij(msg("msg_NotSelectedTextboxDeleteError",
                                          "Nie wybrano pola do usunięcia. %sKliknij w polu, które chcesz usunąć."),
                                      {"\n"}),
                             program_.tytul_programu, platform::Icon::None);
  }
  powiadom();
}

void TsInfoTable::a_it_TitleListExecute() {
  // The switch flips first, and the rest brings box 0 into line with it.
  a_it_TitleList = !a_it_TitleList;
  if (a_it_TitleList) {
    cre_combo(5, 5, szerokosc_listy_tytulow, std::string(domyslny_tytul));
    powiadom();
    po_edycji();
  } else {
    // Switching off borrows the delete action, which works on the active box, so box 0 is made
    // active first. The name stays "tabs0" afterwards.
    aktywne_pole = "tabs0";
    a_it_TextboxDeleteExecute();
  }
}

void TsInfoTable::sb_r_Click(Kierunek kierunek) {
  pole_metryki* p = metryka.pole(aktywne_pole);
  if (p == nullptr) return;
  // A refused step calls neither callback, so pressing against a limit does not mark the project
  // as changed.
  if (zmien_pole(*p, tryb, kierunek, tb_x10)) {
    powiadom();
    po_edycji();
  }
}

void TsInfoTable::przeciagnieto(const std::string& nazwa, int left, int top) {
  pole_metryki* p = metryka.pole(nazwa);
  if (p == nullptr) return;
  // The page has no room before its edges: a box dropped beyond them stays on it.
  const int l = std::max(0, left);
  const int t = std::max(0, top);
  const bool przesuniety = p->left != l || p->top != t;
  p->left = l;
  p->top = t;
  // The view is told even when the stored place is the same. A box at left 0 dropped at -20 stays
  // at 0 here, and the view has to move it back.
  powiadom();
  if (przesuniety) po_edycji();
}

void TsInfoTable::zmieniono_linie(const std::string& nazwa, std::vector<std::string> linie) {
  pole_metryki* p = metryka.pole(nazwa);
  // Unchanged text returns early, so it does not count as an edit. powiadom is not called, because
  // the change came from the view, which already shows it; zmieniono_tytul works the same way.
  if (p == nullptr || p->lista() || p->linie == linie) return;
  p->linie = std::move(linie);
  po_edycji();
}

void TsInfoTable::zmieniono_tytul(const std::string& tekst) {
  pole_metryki* p = metryka.pole(0);
  if (p == nullptr || p->tekst == tekst) return;
  p->tekst = tekst;
  po_edycji();
}

}  // namespace zen
