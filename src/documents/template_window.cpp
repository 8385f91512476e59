// The document-template window: the list of templates, search, making a
// document, editing, hiding and restoring a template.
#include "configuration/options_context.h"
#include "model/lowercase.h"
#include "documents/ttskojarzone.h"
#include "model/number_forms.h"
#include "model/warnings.h"
#include "platform/file_search.h"

namespace zen {

namespace {

// Virtual-key codes of the keys the window handles.
constexpr int kEnter = 0x0D;
constexpr int kEscape = 0x1B;
constexpr int kLeft = 0x25;
constexpr int kUp = 0x26;
constexpr int kRight = 0x27;
constexpr int kDown = 0x28;

// The blue part stands in the high byte: 0x800000 is navy here, not maroon.
constexpr kolor_ekranu kNavy = 0x800000;
constexpr kolor_ekranu kGray = 0x808080;
constexpr kolor_ekranu kGreen = 0x008000;
constexpr kolor_ekranu kSilver = 0xC0C0C0;
constexpr kolor_ekranu kBlack = 0x000000;

// A list entry is "number=title". Only the first '=' separates them, so "3=A=B" gives "A=B"; text
// without '=' comes back whole.
std::string tytul_pozycji(const std::string& tekst) {
  const std::size_t r = tekst.find('=');
  return r == std::string::npos ? tekst : tekst.substr(r + 1);
}

}  // namespace

void Ttskojarzone::a_TemplatesExecute() {
  FormShow();
  ShowModal();
}

// Rebuilds the list from the disk and selects its first entry. The project is refreshed before the
// templates are read, because info_plik fills the placeholders of their headers through
// wypelnij_linie.
void Ttskojarzone::FormShow() {
  if (odswiezanie_) odswiezanie_->uaktualnij_projekt();
  szablony.clear();
  ZnajdzPliki(program_.katalog_konfiguracji + "templates", sb_ShowHiddenTemplates_Down ? ".~zr" : ".wzr");
  // Each entry carries its index in szablony, so szablon_pozycji still finds the template when a
  // search or a removed row has shifted the list.
  cb_Templates_Items.clear();
  for (std::size_t i = 0; i < szablony.size(); ++i)
    cb_Templates_Items.push_back(std::to_string(i) + "=" + szablony[i].tytul);
  cb_Templates_ItemIndex = cb_Templates_Items.empty() ? -1 : 0;
  cb_TemplatesClick();
  Refresh();
}

// Appends to szablony without emptying it; FormShow clears it first.
void Ttskojarzone::ZnajdzPliki(const std::string& path, const std::string& mask) {
  std::string folder = path;
  if (!folder.empty() && folder.back() != '/') folder += '/';
  for (const std::string& plik : platform::find_files(folder, mask)) szablony.push_back(info_plik(plik));
}

// Goes from a list row to its template by the number in the entry, not by the row: after a search
// row 0 may read "4=..." and means szablony[4]. Gives nullptr for a row outside the list or a
// number outside szablony. The pointer goes into szablony, so it must not be kept over a FormShow,
// which refills that vector.
const head_info* Ttskojarzone::szablon_pozycji(int i) const {
  if (i < 0 || static_cast<std::size_t>(i) >= cb_Templates_Items.size()) return nullptr;
  const std::string& t = cb_Templates_Items[static_cast<std::size_t>(i)];
  const auto n = parse_int(std::string_view(t).substr(0, t.find('=')));
  if (!n || *n < 0 || static_cast<std::size_t>(*n) >= szablony.size()) return nullptr;
  return &szablony[static_cast<std::size_t>(*n)];
}

Ttskojarzone::WygladPozycji Ttskojarzone::cb_TemplatesDrawItem(int i, bool zaznaczony) const {
  WygladPozycji w{};
  w.tlo = zaznaczony ? kNavy : clWhite;
  const bool jest = i >= 0 && static_cast<std::size_t>(i) < cb_Templates_Items.size();
  const std::string tekst = jest ? cb_Templates_Items[static_cast<std::size_t>(i)] : std::string();
  w.tytul = tytul_pozycji(tekst);
  // A template without a title shows its file name, in grey.
  const std::string male = male_ascii(tekst);
  // The extension is looked for anywhere in the entry, so a title that merely contains ".wzr"
  // turns grey as well.
  const bool nazwa_pliku = male.find(".wzr") != std::string::npos || male.find(".~zr") != std::string::npos;
  w.kolor_tytulu = nazwa_pliku ? kGray : (zaznaczony ? clWhite : kBlack);
  const head_info* h = szablon_pozycji(i);
  w.typ = h ? male_ascii(h->typ.substr(0, 3)) : std::string();
  w.tlo_typu = w.typ == "htm" ? kGreen : kSilver;
  return w;
}

void Ttskojarzone::cb_TemplatesClick() {
  const head_info* h = szablon_pozycji(cb_Templates_ItemIndex);
  sb_Status = h ? h->sciezka : std::string();
  Refresh();
}

void Ttskojarzone::sb_MakeClick() {
  if (const head_info* h = szablon_pozycji(cb_Templates_ItemIndex)) generuj(h->sciezka);
}

void Ttskojarzone::sb_CancelClick() {
  ModalResult = platform::mrCancel;
  Close();
}

void Ttskojarzone::FormKeyDown(int key) {
  if (key == kEscape) sb_CancelClick();
}

// Plain Enter makes the document, Ctrl+Enter edits the template; with other modifiers Enter does
// nothing. The search box hands its keys on to here too.
void Ttskojarzone::cb_TemplatesKeyDown(int key, bool shift, bool ctrl, bool alt) {
  if (key == kEscape) {
    sb_CancelClick();
    return;
  }
  if (key != kEnter || cb_Templates_ItemIndex < 0) return;
  if (ctrl && !shift && !alt) sb_TemplateEditClick();
  else if (!ctrl && !shift && !alt) sb_MakeClick();
}

// Filters the templates already read, without going to the disk; an empty search lists them all.
// No row is selected afterwards, so Enter does nothing until an arrow key picks one.
void Ttskojarzone::e_SearchChange() {
  const std::string szukane = male_ascii(e_Search);
  cb_Templates_Items.clear();
  for (std::size_t i = 0; i < szablony.size(); ++i)
    if (szukane.empty() || male_ascii(szablony[i].tytul).find(szukane) != std::string::npos)
      cb_Templates_Items.push_back(std::to_string(i) + "=" + szablony[i].tytul);
  cb_Templates_ItemIndex = -1;
  Refresh();
}

void Ttskojarzone::e_SearchKeyDown(int key, bool shift, bool ctrl, bool alt) {
  const int n = static_cast<int>(cb_Templates_Items.size());
  if (n > 0) {
    const bool tylko_ctrl = ctrl && !shift && !alt;
    int& i = cb_Templates_ItemIndex;
    // The selection wraps around. With 3 rows, Up from row 0 or from no selection gives 2, and
    // Down from row 2 or from no selection gives 0. Ctrl alone jumps to the first or the last row.
    if (key == kUp || key == kRight) i = tylko_ctrl ? 0 : (i <= 0 ? n - 1 : i - 1);
    else if (key == kDown || key == kLeft) i = tylko_ctrl ? n - 1 : (i < 0 || i >= n - 1 ? 0 : i + 1);
    if (key == kUp || key == kRight || key == kDown || key == kLeft) cb_TemplatesClick();
  }
  // Arrows have no effect there; this passes on Enter and Escape, also when the list is empty.
  cb_TemplatesKeyDown(key, shift, ctrl, alt);
}

void Ttskojarzone::sb_TemplateEditClick() {
  const head_info* h = szablon_pozycji(cb_Templates_ItemIndex);
  if (!h || h->sciezka.size() <= 1 || !program_.platform.messages) return;
  const std::string pytanie = wypelnij_komunikat(
      read_lang_msg(program_, "msg_DocumentTemplateEditQuestion",
                    "Do edycji wybrano wzorzec: %sWprowadzone zmiany będą miały wpływ %sna wygląd generowanych "
                    "dokumentów. %sCzy napewno przejść do edycji wzorca?"),
      {h->tytul + "\r\r", "\r", "\r\r"});
  if (program_.messages().ask(pytanie, program_.tytul_programu, platform::Buttons::YesNo,
                              platform::Icon::Question) != platform::Answer::Yes)
    return;
  // A missing shell, a file type without a program and a failed opening all end in the same
  // message.
  if (!program_.platform.shell ||
      program_.platform.shell->open_with_default(h->sciezka) != platform::OpenResult::Ok)
    komunikat("msg_TemplateEditError", "Nie można otworzyć szablonu do edycji:%s%s", {"\r\n", h->sciezka});
}

void Ttskojarzone::sb_TemplateHideClick() {
  if (cb_Templates_Items.empty() || !program_.platform.messages) return;
  if (cb_Templates_ItemIndex < 0) cb_Templates_ItemIndex = 0;
  const head_info* h = szablon_pozycji(cb_Templates_ItemIndex);
  if (!h || h->sciezka.size() <= 4) return;
  const std::string sciezka = h->sciezka;
  const bool ukryj = sciezka.find('~') == std::string::npos;
  const std::string wzor =
      ukryj ? read_lang_msg(program_, "msg_DocumentTemplateHideQuestion", "Czy ukryć szablon: %s%s?")
            : read_lang_msg(program_, "msg_DocumentTemplateRestoreQuestion", "Czy przywrócić szablon: %s%s?");
  const std::string pytanie = wypelnij_komunikat(wzor, {"\r", h->tytul});
  if (program_.messages().ask(pytanie, program_.tytul_programu, platform::Buttons::YesNo,
                              platform::Icon::Question) != platform::Answer::Yes)
    return;
  // Both extensions have four characters, so "a.wzr" becomes "a.~zr" and back; the length check
  // above keeps the subtraction from running below zero.
  const std::string nowa = sciezka.substr(0, sciezka.size() - 4) + (ukryj ? ".~zr" : ".wzr");
  // Hiding replaces an older hidden copy; restoring never replaces a visible template.
  bool przeniesiony = true;
  // If the older copy cannot be removed, the move is not tried and the template stays where it
  // was.
  if (ukryj && platform::file_exists(nowa)) przeniesiony = platform::remove_file(nowa);
  if (przeniesiony) przeniesiony = platform::move_file(sciezka, nowa);
  if (!przeniesiony) {
    komunikat("msg_TemplateMoveError", "Nie można przenieść szablonu:%s%s%s→ %s", {"\r\n", sciezka, "\r\n", nowa});
    return;
  }
  // Only the row goes; szablony keeps its element, so the numbers in the remaining rows stay
  // right.
  cb_Templates_Items.erase(cb_Templates_Items.begin() + cb_Templates_ItemIndex);
  // Removing the last of 3 rows moves the selection from 2 to 1; removing the only row leaves -1,
  // and cb_TemplatesClick then empties the status text.
  if (cb_Templates_ItemIndex >= static_cast<int>(cb_Templates_Items.size()))
    cb_Templates_ItemIndex = static_cast<int>(cb_Templates_Items.size()) - 1;
  cb_TemplatesClick();
}

// FormShow picks the extension by sb_ShowHiddenTemplates_Down, so the button's state must be set
// before this call.
void Ttskojarzone::sb_ShowHiddenTemplatesClick() { FormShow(); }

// Makes a document straight from a given path, without showing the window. The file is checked
// first because generuj reports the template to szablon_uzyty even when no document came out.
void Ttskojarzone::plis1Click(const std::string& sciezka) {
  FormShow();
  if (!sciezka.empty() && platform::file_exists(sciezka)) {
    generuj(sciezka);
    return;
  }
  komunikat("msg_FileMissing", "Pliku nie znaleziono: %s%s", {"\r\n", sciezka});
}

}  // namespace zen
