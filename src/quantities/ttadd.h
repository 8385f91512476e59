#pragma once
// Headless form class of the window TtAdd: the quantity prompt shown before a
// library position is inserted into an estimate.
#include "model/kosztorysy.h"
#include "model/utils.h"
#include "platform/form.h"

#include <optional>
#include <string>
#include <string_view>

namespace zen {

struct OptionsContext;

class TtAdd : public platform::Form {
public:
  explicit TtAdd(OptionsContext& program);

  // The position dialog: the caption of its quantity row, in the language
  // shown, starts `l_Quantity`.
  const platform::Form* tKosztorysPoz = nullptr;

  std::string l_KnrName;
  std::string l_KnrDescription;
  std::string l_Quantity;
  std::string l_Parameter = "Parametr";
  bool e_par1_Visible = false;
  std::string e_ilosc = "1";
  std::string e_par1 = "1";

  // Fills the prompt for the library position with key `klucz`, read from the
  // library file over an empty position.
  void FormShow(const std::string& klucz);
  // Keys typed into the quantity and parameter boxes: real numbers.
  KeyFilterResult e_iloscKeyPress(char32_t key, std::string_view tekst) const;
  // The quantity and parameter values typed: 0 for an empty box, none for a
  // text that does not read as a number.
  std::optional<double> ilosc() const;
  std::optional<double> par1_wart() const;
  // OK: true when both boxes read as numbers. Otherwise the first box that
  // does not is named in the conversion message and `pole_bledu` tells which
  // ("e_ilosc" or "e_par1"); the prompt stays open.
  bool b_OKClick();
  std::string pole_bledu;

private:
  OptionsContext& program_;
};

}  // namespace zen
