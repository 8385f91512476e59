#include "quantities/ttkosztorysoptions.h"

#include "configuration/options_context.h"
#include "configuration/settings_file.h"

namespace zen {

void TtKosztorysOptions::FormShow() {
  const kosztorysy& k = program_.kosztorysy_projektu;
  cb_OnlyActiveTab = k.print_OnlyActiveTab;
  cb_ContinuousPosNumbering = k.ContinuousPosNumbering;
  e_CalcTemplate = k.template_;
  e_CalcLibrary = k.library;
  e_Catalog = k.catalog;
  cb_IgnoredPositionMessages = k.IgnoredMessage;
  cb_RoundingCorrection = k.AmericanRounding;
}

void TtKosztorysOptions::b_OKClick() {
  kosztorysy& k = program_.kosztorysy_projektu;
  k.print_OnlyActiveTab = cb_OnlyActiveTab;
  k.ContinuousPosNumbering = cb_ContinuousPosNumbering;
  k.template_ = e_CalcTemplate;
  k.library = e_CalcLibrary;
  k.catalog = e_Catalog;
  k.IgnoredMessage = cb_IgnoredPositionMessages;
  k.AmericanRounding = cb_RoundingCorrection;
}

bool TtKosztorysOptions::b_SaveClick() {
  b_OKClick();
  return zapisz_opcje(program_, plik_ustawien(program_), "opcje_koszt");
}

}  // namespace zen
