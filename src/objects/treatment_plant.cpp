#include "objects/treatment_plant.h"

#include "configuration/options_context.h"
#include "configuration/ttopcje.h"
#include "model/language_format.h"
#include "model/number_forms.h"
#include "model/warnings.h"

#include <algorithm>
#include <cmath>

namespace zen {

namespace {

constexpr ControlKey kLiczbaNitek{kOknoGlowne, "tb_DrainageTrenchAmount"};
constexpr ControlKey kDlugoscNitki{kOknoGlowne, "tb_DrainageTrenchLength"};
constexpr ControlKey kMinimumDrenazu{kOknoGlowne, "se_DrainageMinLength"};
constexpr ControlKey kPoletka{kOknoGlowne, "se_DrainageBedsAmount"};
constexpr ControlKey kPoprzeczka{kOknoGlowne, "cb_IsEndBar"};
constexpr ControlKey kPoprzeczkaDren{kOknoGlowne, "cb_DrainageEndBar"};
constexpr ControlKey kMinimumFiltra{kOknoGlowne, "se_SandFilterMinArea"};
constexpr ControlKey kSzerokoscFiltra{kOknoGlowne, "tb_SandFilterWidth"};
constexpr ControlKey kDlugoscFiltra{kOknoGlowne, "tb_SandFilterLength"};
constexpr ControlKey kKorektaFiltra{kOknoGlowne, "cb_SandFilterAutoCorrect"};
constexpr ControlKey kAkcja{kOknoGlowne, "a_SewageTreatmentPlant"};

constexpr int kLewo = 0x25, kGora = 0x26, kPrawo = 0x27, kDol = 0x28;

// Round half to even of a quotient, as the track bars take it.
int zaokraglij_parzyscie(double v) {
  return static_cast<int>(round_to_int64(v, RoundingMode::nearest_even).value_or(0));
}

}  // namespace

OptionStore& StronaOczyszczalni::k() const { return program_.okno_opcji->kontrolki; }

char StronaOczyszczalni::separator() const { return program_.okno_opcji->separator; }

double StronaOczyszczalni::dlugosc_rzeczywista() const {
  const int n = k().value(kLiczbaNitek);
  const int L = k().value(kDlugoscNitki);
  const double s = program_.okno_opcji->zmienne.odstep_miedzy_rurami;
  const int E = k().checked(kPoprzeczka) && k().checked(kPoprzeczkaDren) ? 1 : 0;
  return (n * L + E * (n - 1) * s) * program_.ilosc_poletek;
}

void StronaOczyszczalni::aktual() {
  const int n = k().value(kLiczbaNitek);
  const int L = k().value(kDlugoscNitki);
  const bool poprzeczka = k().checked(kPoprzeczka);
  l_DrainageDimensions = formatuj_jezyk("%dx%d m", {n, L});
  Shape1_Height = 8 * n - 5;
  Shape1_Width = 5 * L - 2 + (poprzeczka ? 0 : 3);
  sg_FirstSump_Height = n * (sg_Sump_DefaultRowHeight + 1);
  sg_LastSump_Height = sg_FirstSump_Height;
  sg_LastSump_Left = Shape1_Left + Shape1_Width + 1 - (poprzeczka ? 0 : 3);
  l_DrainageRealLength = formatuj_jezyk(
      read_lang_msg(program_, "msg_DrainageRealLength", "Rzeczywista długość całkowita [mb]: %.1f"),
      {dlugosc_rzeczywista()}, separator());
}

void StronaOczyszczalni::korekta() {
  const bool spelnia = k().value(kMinimumDrenazu) <= dlugosc_rzeczywista() && k().value(kDlugoscNitki) <= 25;
  l_DrainageRealLength_Color = spelnia ? clNavy : clRed;
}

void StronaOczyszczalni::tb_DrainageTrenchLengthChange() {
  aktual();
  korekta();
}

void StronaOczyszczalni::se_DrainageMinLengthChange(const std::string& tekst) {
  if (tekst.empty()) return;
  if (const auto v = parse_int(tekst)) k().set_value(kMinimumDrenazu, *v);
  const int minimum = k().value(kMinimumDrenazu);
  // Each bed carries at most 120 m of drain.
  se_DrainageBedsAmount_MinValue = static_cast<int>(std::floor((minimum - 1) / 120.0)) + 1;
  int poletka = zaokraglij_parzyscie(minimum / 120.0);
  poletka = std::min(std::max(poletka, se_DrainageBedsAmount_MinValue), 4);
  if (poletka != k().value(kPoletka)) {
    k().set_value(kPoletka, poletka);
    se_DrainageBedsAmountChange();
  }
  korekta();
}

void StronaOczyszczalni::se_DrainageBedsAmountChange() {
  program_.ilosc_poletek = static_cast<std::uint8_t>(std::clamp(k().value(kPoletka), 0, 255));
  tb_DrainageTrenchLengthChange();
}

void StronaOczyszczalni::cb_IsEndBarClick() {
  k().at(kPoprzeczkaDren).enabled = k().checked(kPoprzeczka);
  tb_DrainageTrenchLengthChange();
}

void StronaOczyszczalni::e_DistanceBetweenPipesExit() {
  program_.okno_opcji->contr2var();
  aktual();
  korekta();
}

void StronaOczyszczalni::aktual_filtr() {
  const int w = k().value(kSzerokoscFiltra);
  const int l = k().value(kDlugoscFiltra);
  l_SandFilterDimensions = format_int(w) + "m x" + format_int(l) + "m";
  Shape2_Height = 8 * w + 4;
  Shape2_Width = 6 * l + 1;
}

void StronaOczyszczalni::korekta_filtr(SuwakFiltra ruszony) {
  program_.ilosc_poletek = 1;
  const int w = k().value(kSzerokoscFiltra);
  const int l = k().value(kDlugoscFiltra);
  const int minimum = k().value(kMinimumFiltra);
  l_SandFilterRealArea_Color = minimum > w * l ? clRed : clNavy;
  // The other track bar follows; its own range holds it, and a position that
  // moved runs the change again (which settles, as the moved bar stays).
  if (ruszony == SuwakFiltra::dlugosc && l > 0) {
    const int przed = w;
    k().set_value(kSzerokoscFiltra, zaokraglij_parzyscie(minimum / (static_cast<double>(l) * program_.ilosc_poletek)));
    if (k().value(kSzerokoscFiltra) != przed) tb_SandFilterLengthChange(ruszony);
  } else if (ruszony == SuwakFiltra::szerokosc && w > 0) {
    const int przed = l;
    k().set_value(kDlugoscFiltra, zaokraglij_parzyscie(minimum / (static_cast<double>(w) * program_.ilosc_poletek)));
    if (k().value(kDlugoscFiltra) != przed) tb_SandFilterLengthChange(ruszony);
  }
}

void StronaOczyszczalni::tb_SandFilterLengthChange(SuwakFiltra ruszony) {
  aktual_filtr();
  if (k().checked(kKorektaFiltra)) korekta_filtr(ruszony);
  const kolor_ekranu kolor = l_SandFilterRealArea_Color;
  pokaz_filtr();
  // Without the correction the colour stays as it was last set.
  l_SandFilterRealArea_Color = kolor;
}

void StronaOczyszczalni::pokaz_filtr() {
  aktual_filtr();
  const int pole = k().value(kSzerokoscFiltra) * k().value(kDlugoscFiltra);
  l_SandFilterRealArea_Color = k().value(kMinimumFiltra) > pole ? clRed : clNavy;
  l_SandFilterRealArea = formatuj_jezyk(
      read_lang_msg(program_, "msg_SandFilterRealArea", "Rzeczywista powierzchnia całkowita [m2]: %d"), {pole},
      separator());
}

std::string StronaOczyszczalni::tb_DrainageTrenchAmountKeyDown(int key) const {
  return key == kLewo || key == kPrawo ? std::string(kDlugoscNitki.name) : std::string();
}

std::string StronaOczyszczalni::tb_DrainageTrenchLengthKeyDown(int key) const {
  return key == kGora || key == kDol ? std::string(kLiczbaNitek.name) : std::string();
}

std::string StronaOczyszczalni::tb_SandFilterWidthKeyDown(int key) const {
  return key == kLewo || key == kPrawo ? std::string(kDlugoscFiltra.name) : std::string();
}

std::string StronaOczyszczalni::tb_SandFilterLengthKeyDown(int key) const {
  return key == kGora || key == kDol ? std::string(kSzerokoscFiltra.name) : std::string();
}

bool StronaOczyszczalni::a_SewageTreatmentPlantExecute() {
  k().set_checked(kAkcja, !k().checked(kAkcja));
  return k().checked(kAkcja);
}

bool StronaOczyszczalni::ts_SewageTreatmentPlant_TabVisible() const { return k().checked(kAkcja); }

}  // namespace zen
