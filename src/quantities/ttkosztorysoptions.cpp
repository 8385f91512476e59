/*
 * Carries the estimate settings between program_.kosztorysy_projektu and the controls of the
 * options window, and keeps the ignored position keys in a text file. FormShow fills the controls,
 * choosing a file changes only the controls, and b_OKClick copies them back, so a setting takes
 * effect only through OK or Save. The ignored keys go their own way: FormCreate reads them, and
 * both dodaj_ignorowana and b_OKClick write them out.
 */
#include "quantities/ttkosztorysoptions.h"

#include "configuration/options_context.h"
#include "configuration/settings_file.h"
#include "model/encoding.h"
#include "model/utils.h"
#include "model/warnings.h"
#include "model/text_file_check.h"
#include "model/write_failure_text.h"
#include "platform/atomic_file.h"
#include "quantities/ttkosztorys.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <sstream>

namespace zen {

TtKosztorysOptions::TtKosztorysOptions(OptionsContext& program)
    : Form("TtKosztorysOptions", "Opcje kosztorysu"), program_(program) {
  using K = platform::ComponentKind;
  add_components({{"ts_Options", K::Caption, "Opcje"},
                  {"ts_Ignored", K::Caption, "Pozycje ignorowane"},
                  {"cb_OnlyActiveTab", K::Caption, "Uwzględniaj tylko bieżącą zakładkę"},
                  {"cb_ContinuousPosNumbering", K::Caption, "Ciągła numeracja pozycji"},
                  {"l_CalcTemplate", K::Label, "Szablon: "},
                  {"l_CalcLibrary", K::Label, "Katalog nakładów:"},
                  {"l_Catalog", K::Label, "Katalog: "},
                  {"cb_RoundingCorrection", K::Caption, "Korekta zaokrągleń"},
                  {"cb_IgnoredPositionMessages", K::Caption, "Informuj o zignorowaniu pozycji"},
                  {"sb_ChooseTemplateFile", K::Caption, "...", "Wybierz plik"},
                  {"sb_ChooseLibraryFile", K::Caption, "...", "Wybierz plik"},
                  {"sb_ChooseCatalogFile", K::Caption, "...", "Wybierz plik"},
                  {"sb_EditTemplateFile", K::Caption, "abc", "Edytuj plik"},
                  {"sb_EditLibraryFile", K::Caption, "abc", "Edytuj plik"},
                  {"b_Cancel", K::Caption, "Anuluj"},
                  {"b_Save", K::Caption, "Zapisz"},
                  {"b_OK", K::Caption, "&OK"}});
}

// Decodes the bytes in a fixed order: a byte order mark means UTF-8, then bytes that are valid
// UTF-8 are kept, and the rest is read as code page 1250. The mark is cut off, since otherwise it
// would stick to the first key and that key would match nothing.
std::vector<std::string> czytaj_ignorowane(std::string_view bajty) {
  const bool bom = bajty.starts_with("\xEF\xBB\xBF");
  const std::string tekst = bom ? std::string(bajty.substr(3))
                            : is_valid_utf8(bajty) ? std::string(bajty)
                                                   : cp1250_to_utf8(bajty);
  std::vector<std::string> linie;
  std::istringstream in(tekst);
  std::string linia;
  while (std::getline(in, linia)) {
    // getline splits at the line feed only, so the carriage return of a Windows line ending is
    // still there. "A\r\n\r\nB" gives the two keys A and B, the blank line being dropped.
    if (!linia.empty() && linia.back() == '\r') linia.pop_back();
    if (!linia.empty()) linie.push_back(linia);
  }
  return linie;
}

std::string TtKosztorysOptions::plik_ignorowanych() const { return program_.katalog_konfiguracji + "ignored.txt"; }

void TtKosztorysOptions::FormCreate() {
  // Read at start, before the main window: what is no regular file there (a
  // FIFO would hold the start) is passed over with a word; a missing list is
  // an empty one.
  std::string bajty;
  if (!platform::read_file(plik_ignorowanych(), bajty)) {
    // The message service is a pointer that may be unset; the failure then passes silently.
    if (platform::last_read_failure().error != ENOENT && program_.platform.messages)
      program_.messages().show(komunikat_nieodczytanego_pliku(program_.komunikaty_jezyka, plik_ignorowanych()),
                               program_.tytul_programu, platform::Icon::Warning);
    return;
  }
  m_IgnoredList = czytaj_ignorowane(bajty);
}

// Writes the whole list anew, one key per line, in the form czytaj_ignorowane takes apart again.
// No byte order mark is written, so a list that was read from code page 1250 comes out as UTF-8.
bool TtKosztorysOptions::zapisz_ignorowane() const {
  std::string tekst;
  for (const std::string& k : m_IgnoredList)
    if (!k.empty()) tekst += k + "\r\n";
  return platform::write_file_atomic(plik_ignorowanych(), tekst);
}

void TtKosztorysOptions::dodaj_ignorowana(const std::string& klucz) {
  // Keys are compared exactly, letter case included. An empty or already listed key returns before
  // the file is touched.
  if (klucz.empty() || std::find(m_IgnoredList.begin(), m_IgnoredList.end(), klucz) != m_IgnoredList.end()) return;
  m_IgnoredList.push_back(klucz);
  // Saved at once, so an added key does not depend on the options window being closed with OK.
  zapisz_ignorowane();
}

// The hint holds the full path and the edit only the text for display. sciezka and b_OKClick read
// the hint, so the two must be set together or the window would show one file and store another.
void TtKosztorysOptions::pokaz_plik(Plik plik, const std::string& sciezka_) {
  const FileNameDisplay d = pokaz_nazwe_pliku(sciezka_);
  switch (plik) {
    case Plik::szablon:
      e_CalcTemplate = d.text;
      e_CalcTemplate_Hint = sciezka_;
      break;
    case Plik::biblioteka:
      e_CalcLibrary = d.text;
      e_CalcLibrary_Hint = sciezka_;
      break;
    case Plik::katalog:
      e_Catalog = d.text;
      e_Catalog_Hint = sciezka_;
      break;
  }
}

std::string TtKosztorysOptions::sciezka(Plik plik) const {
  switch (plik) {
    case Plik::szablon:
      return e_CalcTemplate_Hint;
    case Plik::biblioteka:
      return e_CalcLibrary_Hint;
    case Plik::katalog:
      return e_Catalog_Hint;
  }
  return {};
}

// Overwrites the controls with the stored settings, which drops whatever an earlier showing left
// in them without OK.
void TtKosztorysOptions::FormShow() {
  const kosztorysy& k = program_.kosztorysy_projektu;
  cb_OnlyActiveTab = k.print_OnlyActiveTab;
  cb_ContinuousPosNumbering = k.ContinuousPosNumbering;
  pokaz_plik(Plik::szablon, k.template_);
  pokaz_plik(Plik::biblioteka, k.library);
  pokaz_plik(Plik::katalog, k.catalog);
  cb_IgnoredPositionMessages = k.IgnoredMessage;
  cb_RoundingCorrection = k.AmericanRounding;
}

void TtKosztorysOptions::b_OKClick() {
  kosztorysy& k = program_.kosztorysy_projektu;
  k.print_OnlyActiveTab = cb_OnlyActiveTab;
  k.ContinuousPosNumbering = cb_ContinuousPosNumbering;
  k.template_ = e_CalcTemplate_Hint;
  k.library = e_CalcLibrary_Hint;
  k.catalog = e_Catalog_Hint;
  k.IgnoredMessage = cb_IgnoredPositionMessages;
  k.AmericanRounding = cb_RoundingCorrection;
  // Runs after the settings are stored, because the estimate window works from them: the library
  // is loaded from the new path, then the tree texts are set again from the data. Without an
  // estimate window the settings are still stored.
  if (tKosztorys) {
    tKosztorys->LoadKnrFile(k.library);
    tKosztorys->odswiez_drzewo();
  }
  zapisz_ignorowane();
  ModalResult = platform::mrOk;
  Close();
}

bool TtKosztorysOptions::b_SaveClick() {
  // Must come first: it moves the controls into the program's settings, which zapisz_opcje then
  // writes to the file. The window is thus already closed with mrOk when the write is tried, and
  // the result tells only whether that write succeeded.
  b_OKClick();
  return zapisz_opcje(program_, plik_ustawien(program_), "opcje_koszt");
}

// Serves all three file buttons, with `plik` telling which path is being chosen. Cancelling the
// dialog or a refused file leaves the earlier path in place.
void TtKosztorysOptions::sb_ChooseTemplateFileClick(Plik plik) {
  if (!program_.platform.file_dialogs) return;
  platform::FileDialogRequest r;
  r.title = read_lang_msg(program_, "d_CalcPriceFileChoose", "Wybierz plik");
  r.initial_dir = program_.katalog_konfiguracji;
  const auto wybor = program_.platform.file_dialogs->open_file(r);
  if (!wybor) return;
  // Only a regular file is taken, and what is none is refused with the reason.
  std::string bajty;
  // The catalogue is only checked to be a regular file. The scheme and the library are read in
  // full, since their bytes are needed for the content check below.
  if (plik == Plik::katalog ? !platform::check_regular_file(*wybor) : !platform::read_file(*wybor, bajty)) {
    program_.messages().show(komunikat_nieodczytanego_pliku(program_.komunikaty_jezyka, *wybor),
                             program_.tytul_programu, platform::Icon::Warning);
    return;
  }
  // The scheme and the library are text files of sections: anything else
  // would make empty estimates without a word.
  if (plik != Plik::katalog) {
    const ZawartoscPliku z = sprawdz_plik_tekstowy(bajty, true);
    if (z != ZawartoscPliku::tekst) {
      program_.messages().show(
          plik == Plik::szablon
              ? komunikat_odrzuconego_pliku(program_, *wybor, "msg_KindCalcScheme", "schemat kalkulacji", z)
              : komunikat_odrzuconego_pliku(program_, *wybor, "msg_KindPositionLibrary", "biblioteka pozycji", z),
          program_.tytul_programu, platform::Icon::Warning);
      return;
    }
  }
  // Only the controls change here; b_OKClick puts the path into the settings.
  pokaz_plik(plik, *wybor);
}

// Opens the path now shown in the window, which may be one just chosen and not yet stored by OK.
// An empty path, one that is no regular file, or a missing shell service makes the click do
// nothing.
void TtKosztorysOptions::sb_EditTemplateFileClick(Plik plik) {
  const std::string p = sciezka(plik);
  std::error_code ec;
  if (p.empty() || !std::filesystem::is_regular_file(p, ec) || !program_.platform.shell) return;
  program_.platform.shell->open_with_default(p);
}

}  // namespace zen
