#pragma once
// Headless form class of the window TtKosztorysOptions ("Opcje kosztorysu"):
// the values of its controls and its handlers. It edits the estimate options of
// the project's cost record.
#include "platform/form.h"

#include <string>
#include <vector>

namespace zen {

struct OptionsContext;

class TtKosztorysOptions : public platform::Form {
public:
  explicit TtKosztorysOptions(OptionsContext& program)
      : Form("TtKosztorysOptions", "Opcje kosztorysu"), program_(program) {}

  bool cb_OnlyActiveTab = false;            // "Uwzględniaj tylko bieżącą zakładkę"
  bool cb_ContinuousPosNumbering = true;    // "Ciągła numeracja pozycji"
  std::string e_CalcTemplate;               // "Szablon: "
  std::string e_CalcLibrary;                // "Katalog nakładów:"
  std::string e_Catalog;                    // "Katalog: "
  bool cb_IgnoredPositionMessages = true;   // "Informuj o zignorowaniu pozycji"
  bool cb_RoundingCorrection = true;        // "Korekta zaokrągleń"
  // The ignored-positions list: library keys the estimate creation never inserts.
  std::vector<std::string> m_IgnoredList;

  // Each opening shows the record's values.
  void FormShow();
  // The controls into the record.
  void b_OKClick();
  // OK, then the "opcje_koszt" subset set in place into the project's bound
  // settings file, else the default one; false when the file cannot be written.
  bool b_SaveClick();

private:
  OptionsContext& program_;
};

}  // namespace zen
