#pragma once
// The options that the project's own routines read besides the recalculation's
// (model/recalc_settings.h): how numbers are written, the automatic filling of
// new nodes, the flows, the derived rows of the table under the profile and the
// conversion of old files. The options store fills them whenever its values are
// confirmed or read; until then `z_opcji` is false and the fields hold the
// values the routines use without an options dialog.
#include "model/number_forms.h"

#include <cstdint>
#include <optional>
#include <string>

namespace zen {

// How numbers are written and read: the program's decimal separator and the
// conversion of reals to integers.
struct FormaLiczb {
  char separator = default_separator;
  RoundingMode zaokraglanie = RoundingMode::nearest_even;
};

// The automatic values of a new or emptied node. The number boxes hold nothing
// when their text does not read as a number.
struct UstawieniaAutouzupelniania {
  // "Spadek" (Edit1) and its mode: 1 the value, otherwise the previous node's.
  bool cb_Drop = false;
  int rg_AutoDrop = -1;
  std::optional<double> Edit1;
  // "Materiał": the first item of the material list, or the previous node's.
  bool cb_Material = false;
  bool cb_AutoFillMaterialLikePrevious = false;
  std::string lista_materialow;
  // "Średnica" and its mode: 1 the value, otherwise the previous node's.
  bool cb_Diameter = false;
  int rg_AutoDiameter = -1;
  std::optional<double> e_AutoDiameter;
  // "Szerokość wykopu" and its mode: 0 the previous node's, 1 the fixed width,
  // 2 the diameter with the addition.
  bool cb_TrenchWidth = false;
  int rg_AutoTrenchWidth = -1;
  std::optional<double> e_szer;
  std::optional<double> e_AutoAdd2Diameter;
};

struct UstawieniaModelu {
  // Filled from the options (false while there is no options dialog).
  bool z_opcji = false;
  FormaLiczb forma;
  UstawieniaAutouzupelniania autouzupelnianie;
  // Flows: the joining profiles' outlets take the main profile's invert, except at manholes.
  bool cb_CalculateInvertsAccordToMainSection = false;
  bool cb_DontCalculateNodeWithManholeObject = false;
  // ... and the terrain of their outlets.
  bool cb_CalculateTerrainAccordToMainSection = false;
  // Derived rows of the table under the profile.
  bool cb_AlwaysShowBottomPipe = false;
  double mnoznik_przeplywu = 1;
  double wysokosc_podsypki = 0;
  double wysokosc_obsypki = 0;
  std::uint8_t zaglebienie_wg_rzednej = 0;
  // Interpolation switches the conversion of old files follows.
  bool cb_InterpolationGroundExists = false;
  bool cb_InterpolationGroundProj = false;
  bool cb_InterpolationLine1 = false;
  bool cb_InterpolationLine2 = false;
};

}  // namespace zen
