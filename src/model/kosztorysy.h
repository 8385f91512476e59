#pragma once
// The cost-estimate settings and the summaries of the project: one record for
// the whole run. The settings file fills its settings part (the estimate
// options, the rates, the job rate, the data files) and writes the summaries;
// the estimate window edits it through its dialogs.
#include "model/mat_stat.h"
#include "model/records.h"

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

// The value block of a project, estimate, element or position: eighteen cost
// components in hundredths (fractions allowed), then four integer totals in
// hundredths. At position level the components are per one unit of the
// position; above it they are sums over positions times their quantities.
struct koszt_wartosc {
  long double nettor = 0;     // labour
  long double nettom = 0;     // materials, CorM included
  long double nettos = 0;     // equipment, CorS included
  long double net_narzr = 0;  // labour with its overheads
  long double net_narzm = 0;  // materials with their overheads
  long double net_narzs = 0;  // equipment with its overheads
  long double skpr = 0;       // indirect costs on labour
  long double skzm = 0;       // purchase costs on materials
  long double skps = 0;       // indirect costs on equipment
  long double szr = 0;        // profit on labour
  long double szm = 0;        // profit on materials
  long double szs = 0;        // profit on equipment
  long double szkpr = 0;      // profit on the indirect costs of labour
  long double szkzm = 0;      // profit on the purchase costs of materials
  long double szkps = 0;      // profit on the indirect costs of equipment
  long double spomr = 0;      // labour addition
  long double spomm = 0;      // material addition
  long double spoms = 0;      // equipment addition
  std::int32_t netto = 0;
  std::int32_t wart_netto = 0;  // fixed net value of a position; 0 none
  std::int32_t vat = 0;
  std::int32_t brutto = 0;
  bool operator==(const koszt_wartosc&) const = default;
};

// One priced work item with its quantity; also the entry of the position library.
struct koszt_pozycja {
  std::string klucz;  // section of the position library; empty when none
  std::string kat_nazwa = "AW";
  std::string kat_nr;
  std::string opis;
  std::string knr_nr;
  std::string par1;
  std::string spec;  // the works' technical-requirements reference, e.g. "ST-01"
  double ilosc = 0;
  double rezerwa = 0;  // carried with the record, used by nothing
  double par1_wart = 0;
  std::vector<koszt_material> materialy;  // items per one unit of the position
  koszt_wartosc wartosc;
  std::uint16_t kat_tab = 0;
  std::uint16_t kat_jedn = 20;
  std::uint16_t pomR = 0;  // additions in 1/100 %
  std::uint16_t pomM = 0;
  std::uint16_t pomS = 0;
  std::uint8_t kat_kol = 0;
  std::uint8_t kat_wer = 0;
  kolor_ekranu kolor = clWhite;
  bool operator==(const koszt_pozycja&) const = default;
};

// An element (a chapter) of an estimate.
struct koszt_element {
  std::string opis;
  std::string spec;  // the works' technical-requirements reference, e.g. "ST-01"
  double ilosc = 0;  // multiplies the element's net value
  koszt_parametry parametry;
  std::vector<koszt_pozycja> pozycje;
  koszt_wartosc wartosc;
  bool operator==(const koszt_element&) const = default;
};

// One estimate, one tab of the estimate window.
struct kosztorys {
  bool zmieniony = false;
  std::int8_t znak = 1;  // -1 for a negative estimate
  std::int32_t JobRate = 0;
  std::string plik;
  koszt_wartosc wartosc;
  koszt_parametry parametry;
  projekt_dane dane_proj;
  std::vector<koszt_element> elementy;
  bool operator==(const kosztorys&) const = default;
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
  // The project totals over all estimates.
  koszt_wartosc wartosc;
  // The distinct catalogue references of all positions, joined by ", ".
  std::string lista_katalogow;
  std::vector<kosztorys> lista_kosztorysow;
  // The labour, material and equipment catalogue.
  std::vector<koszt_material> katalog_rms;
  // Held for the settings file's sections; nothing fills them.
  std::vector<koszt_material> lista_r;
  std::vector<koszt_material> lista_m;
  std::vector<koszt_material> lista_s;
  // Labour, material and equipment summaries of the current estimate or of all.
  std::vector<koszt_material> zestawienie_r;
  std::vector<koszt_material> zestawienie_m;
  std::vector<koszt_material> zestawienie_s;
  bool operator==(const kosztorysy&) const = default;
};

// The rest of the cost state of a run, beside `kosztorysy_projektu`.
struct stan_kosztow {
  std::uint16_t biezacy_kosztorys = 0;
  // The elements of all estimates merged by description; rebuilt by every recomputation.
  std::vector<koszt_element> super_elementy;
  std::vector<koszt_pozycja> pozycje_biblioteki;
  // The library keys the last estimate creation skipped because the ignored
  // list names them, each once.
  std::vector<std::string> pozycje_zignorowane;
  // The working copy of the position being edited in the position dialog.
  koszt_pozycja pozycja_robocza;
  // The catalogue file last loaded in full or saved; empty for a new catalogue.
  std::string plik_katalogu_rms;
  // Set by every change of the catalogue and by an adding read; cleared by a
  // save and by a replacing read.
  bool katalog_zmieniony = false;
};

}  // namespace zen
