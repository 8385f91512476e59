#pragma once
// The cost-estimate settings and the summaries of the project: one record for
// the whole run. The settings file fills its settings part (the estimate
// options, the rates, the job rate, the data files) and writes the summaries;
// the estimate window edits it through its dialogs.
#include "model/mat_stat.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zen {

// The VAT rate and the nine overhead and profit rates, in per cent.
struct koszt_parametry {
  std::uint8_t n_vat = 0;
  double n_kpR = 0;   // indirect costs on labour
  double n_kzM = 0;   // purchase costs on materials
  double n_kpS = 0;   // indirect costs on equipment
  double n_zR = 0;    // profit on labour
  double n_zM = 0;    // profit on materials
  double n_zS = 0;    // profit on equipment
  double n_zkpR = 0;  // profit on the indirect costs of labour
  double n_zkzM = 0;  // profit on the purchase costs of materials
  double n_zkpS = 0;  // profit on the indirect costs of equipment
  bool operator==(const koszt_parametry&) const = default;
};

// A labour, material or equipment item: of a position, of the catalogue or of a summary.
struct koszt_material {
  // Name, catalogue index (`kod`), unit code, quantity (summed in a summary).
  mat_main main;
  std::string norma_txt;
  double norma = 0;
  char16_t rodzaj = u'r';      // 'r' labour, 'm' material, 's' equipment
  std::uint32_t cena = 0;      // unit price in hundredths
  std::uint32_t cena_kat = 0;  // the catalogue's unit price in hundredths
  bool operator==(const koszt_material&) const = default;
};

struct kosztorysy {
  // 0 simplified, 1 detailed, 2 no recalculation.
  std::uint8_t CalculationMode = 1;
  bool print_OnlyActiveTab = false;
  // The cost parameters travel with the project instead of the estimate file;
  // once a read finds it on it stays on until the estimate properties turn it off.
  bool SaveCalcParamsInZEN = false;
  bool SingleJobRate = true;
  bool IgnoredMessage = true;
  bool ContinuousPosNumbering = true;
  bool AmericanRounding = true;
  // The job rate in hundredths.
  std::int32_t JobRate = 0;
  double CorM = 1;
  double CorS = 1;
  koszt_parametry parametry;
  std::string kind;
  // The calculation scheme, the position library and the catalogue.
  std::string template_;
  std::string library;
  std::string catalog;
  // Labour, material and equipment summaries of the current estimate or of all.
  std::vector<koszt_material> zestawienie_r;
  std::vector<koszt_material> zestawienie_m;
  std::vector<koszt_material> zestawienie_s;
  bool operator==(const kosztorysy&) const = default;
};

}  // namespace zen
