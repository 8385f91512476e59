#pragma once
// Headless form class of the window TtKosztorysOptions ("Opcje kosztorysu"):
// the values of its controls and its handlers. It edits the estimate options of
// the project's cost record and the list of ignored library keys.
#include "platform/form.h"

#include <string>
#include <vector>

namespace zen {

struct OptionsContext;
class TtKosztorys;

class TtKosztorysOptions : public platform::Form {
public:
  explicit TtKosztorysOptions(OptionsContext& program);

  bool cb_OnlyActiveTab = false;            // "Uwzględniaj tylko bieżącą zakładkę"
  bool cb_ContinuousPosNumbering = true;    // "Ciągła numeracja pozycji"
  // The three file boxes: each shows the file's name and holds the full path
  // as its hint; the hint is what OK stores.
  std::string e_CalcTemplate, e_CalcTemplate_Hint;  // "Szablon: "
  std::string e_CalcLibrary, e_CalcLibrary_Hint;    // "Katalog nakładów:"
  std::string e_Catalog, e_Catalog_Hint;            // "Katalog: "
  bool cb_IgnoredPositionMessages = true;   // "Informuj o zignorowaniu pozycji"
  bool cb_RoundingCorrection = true;        // "Korekta zaokrągleń"
  // The ignored-positions list: library keys the estimate creation never
  // inserts; edits count at once.
  std::vector<std::string> m_IgnoredList;

  // The estimate window, renumbered and given the reloaded library on OK.
  TtKosztorys* tKosztorys = nullptr;

  // Reads "ignored.txt" of the configuration folder into the list.
  void FormCreate() override;
  // Each opening shows the record's values.
  void FormShow();
  // The controls into the record, the library reloaded, the tree renumbered,
  // the ignored list written.
  void b_OKClick();
  // OK, then the "opcje_koszt" subset set in place into the project's bound
  // settings file, else the default one; false when the file cannot be written.
  bool b_SaveClick();
  void b_CancelClick() { Close(); }
  // Which file box a file button belongs to.
  enum class Plik { szablon, biblioteka, katalog };
  // "...": a chosen file that exists is shown in its box (stored on OK).
  void sb_ChooseTemplateFileClick(Plik plik);
  // "abc": opens the box's file with the desktop's handler when it exists.
  void sb_EditTemplateFileClick(Plik plik);
  // Adds a key unless the list holds it, and writes the list.
  void dodaj_ignorowana(const std::string& klucz);
  // Writes the list to "ignored.txt" (UTF-8, one key a line); false when it cannot be written.
  bool zapisz_ignorowane() const;
  // At program end: the list is written.
  void FormDestroy() { zapisz_ignorowane(); }

private:
  void pokaz_plik(Plik plik, const std::string& sciezka);
  std::string sciezka(Plik plik) const;
  std::string plik_ignorowanych() const;
  OptionsContext& program_;
};

// The lines of an ignored-keys file: UTF-8 when it has a byte-order mark or is
// valid UTF-8, else windows-1250; empty lines dropped.
std::vector<std::string> czytaj_ignorowane(std::string_view bajty);

}  // namespace zen
