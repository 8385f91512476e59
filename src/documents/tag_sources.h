#pragma once
// What the tag dictionary reads from the windows above it: the main window's
// preview buttons and treatment-plant controls. The
// main window implements it; with none set, no button is down and every
// position is 0.
#include "model/mat_stat.h"

#include <cstddef>
#include <string>

namespace zen {

// The main window's controls that tags read.
struct StanOknaGlownego {
  // Preview buttons (down = that drawing is shown); the manhole button's tag is
  // 100 + the index of the project manhole shown.
  bool tb_PreviewProfile = false;
  bool tb_PreviewCrossSection = false;
  bool tb_PreviewSump = false;
  bool tb_PreviewScheme = false;
  int tb_PreviewSump_Tag = 0;
  // The cross-section of the current profile chosen for the preview.
  int cb_CrossSections_ItemIndex = -1;
  // Treatment plant.
  bool rb_VentWallInside = false;
  bool rb_VentWallOutside = false;
  bool cb_VentMast = false;
  int tb_SandFilterWidth = 0;
  int tb_SandFilterLength = 0;
  int tb_DrainageTrenchAmount = 0;
  int tb_DrainageTrenchLength = 0;
  int se_DrainageBedsAmount = 0;
  std::string e_VentLength;
  std::string e_ElectrLength;
};

class ZrodlaZnacznikow {
public:
  virtual ~ZrodlaZnacznikow() = default;
  virtual StanOknaGlownego okno_glowne() const { return {}; }
};

}  // namespace zen
