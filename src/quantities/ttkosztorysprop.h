#pragma once
// Headless form class of the window TtKosztorysProp ("Parametry kosztorysu"):
// the values of its controls and its handlers. It edits the estimate settings
// of the project's cost record: kind, correction factors, job rate,
// calculation method, VAT and the overhead and profit rates.
#include "model/utils.h"
#include "platform/form.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace zen {

struct OptionsContext;
class TtKosztorys;

class TtKosztorysProp : public platform::Form {
public:
  explicit TtKosztorysProp(OptionsContext& program);

  // "Zapisz parametry kosztorysu z projektem (w pliku ZEN)".
  bool cb_SaveCalcParamsInZEN = false;
  // "Typ kosztorysu: ": free text with a pick list.
  std::string cb_CalcKind;
  std::vector<std::string> cb_CalcKind_Items;
  // "Współczynnik korygujący: " of materials and of equipment.
  std::string e_CorM = "1";
  std::string e_CorS = "1";
  // "Jednolita stawka roboczogodziny [zł]: ".
  bool cb_SingleJobRate = false;
  std::string e_JobRate = "0";
  // "Metoda obliczeń": 0 "Uproszczona", 1 "Szczegółowa", 2 "Nie przeliczaj".
  int rg_CalculationMode = 0;
  // Column 1 of the grid "Narzuty": VAT, then kpR, kpS, zR, zM, zS, zkpR, zkpS.
  static constexpr int wiersze_parametrow = 8;
  std::array<std::string, wiersze_parametrow> sag_Params{};
  // The row captions of column 0.
  std::array<std::string, wiersze_parametrow> sag_Params_Opisy{};

  // The estimate window whose "Przelicz" the OK runs.
  TtKosztorys* tKosztorys = nullptr;

  // The control a refused OK leaves the user in: "e_CorM", "e_CorS",
  // "e_JobRate", "sag_Params" (with `blad_wiersz`); empty when none.
  std::string blad_pole;
  int blad_wiersz = -1;

  // Each opening shows the record's values, the rates of the current estimate
  // when there is one.
  void FormShow();
  // Checks every field, then stores them all and runs "Przelicz"; a field that
  // does not read is reported, nothing is stored and the dialog stays open.
  bool b_OKClick();
  // OK, then the "opcje" subset set in place into the project's bound settings
  // file, else the default one; false when not stored or the file cannot be written.
  bool b_SaveClick();
  void b_CancelClick() { Close(); }
  // The key filters: real numbers in the job rate and the correction factors,
  // a whole number in row 0 of the grid and real numbers in the other rows.
  // A key of 0 is refused.
  KeyFilterResult e_JobRateKeyPress(char32_t key, std::string_view tekst) const;
  KeyFilterResult sag_ParamsKeyPress(int wiersz, char32_t key, std::string_view tekst) const;
  // The kind list from the options' list "Typ kosztorysu".
  void cb_CalcKindEnter();
  // Opens the options dialog at that list.
  void b_ListCustomizeClick();

private:
  OptionsContext& program_;
};

}  // namespace zen
