#pragma once
// The treatment-plant page of the main window: the sizing of a drainage field
// of parallel trenches and of a vertical sand filter. The controls' values live
// in the options store (the settings read and write them there); this class
// holds what the page shows besides them (dimensions, sketches, the real total
// and its colour) and the handlers of its controls.
#include "model/mat_stat.h"

#include <string>

namespace zen {

struct OptionsContext;
class OptionStore;


// The track bar of the sand filter the user moved, which the correction keeps.
enum class SuwakFiltra { zaden, szerokosc, dlugosc };

class StronaOczyszczalni {
public:
  explicit StronaOczyszczalni(OptionsContext& program) : program_(program) {}

  // --- The drainage field ---
  // Dimensions, sketch and real total length from the controls.
  void aktual();
  // The colour of the real total: navy when it reaches the minimum and no
  // trench is longer than 25 m, else red.
  void korekta();
  // A trench count or length moved.
  void tb_DrainageTrenchLengthChange();
  // The minimum total length typed (`tekst`, empty: nothing): the beds needed
  // at 120 m each, at most 4, then the colour.
  void se_DrainageMinLengthChange(const std::string& tekst);
  // The beds changed (or the end bar's drain flag was clicked).
  void se_DrainageBedsAmountChange();
  // The end bar switched: its drain flag is enabled only while it is on and
  // keeps its check.
  void cb_IsEndBarClick();
  // The trench spacing left: the options into the program's variables (a text
  // that is no number gives 1.5 m), then the page again.
  void e_DistanceBetweenPipesExit();
  // The real total length in metres from the controls.
  double dlugosc_rzeczywista() const;

  // --- The sand filter ---
  void aktual_filtr();
  // The colour of the real area, and the other dimension corrected towards
  // the minimum area when `ruszony` names the track bar moved.
  void korekta_filtr(SuwakFiltra ruszony);
  // A width or length moved (`ruszony`: which, as the view knows it).
  void tb_SandFilterLengthChange(SuwakFiltra ruszony = SuwakFiltra::zaden);
  // The filter's panel shown again as the settings left it: dimensions,
  // sketch, real area and its colour, with nothing corrected.
  void pokaz_filtr();

  // Arrow keys on a track bar: the name of the control to get the focus,
  // empty when the key stays with the track bar. Keys are virtual-key codes.
  std::string tb_DrainageTrenchAmountKeyDown(int key) const;
  std::string tb_DrainageTrenchLengthKeyDown(int key) const;
  std::string tb_SandFilterWidthKeyDown(int key) const;
  std::string tb_SandFilterLengthKeyDown(int key) const;

  // "Oczyszczalnia ścieków": toggles the action's check; the page's tab shows
  // while it is on. True when the page is to be shown now.
  bool a_SewageTreatmentPlantExecute();
  bool ts_SewageTreatmentPlant_TabVisible() const;

  // What the page shows besides the controls.
  std::string l_DrainageDimensions;
  std::string l_DrainageRealLength;
  kolor_ekranu l_DrainageRealLength_Color = clNavy;
  int Shape1_Left = 24;
  int Shape1_Width = 0;
  int Shape1_Height = 0;
  int sg_Sump_DefaultRowHeight = 12;
  int sg_FirstSump_Height = 0;
  int sg_LastSump_Height = 0;
  int sg_LastSump_Left = 0;
  // The recomputed lower bound of the beds spin.
  int se_DrainageBedsAmount_MinValue = 1;
  std::string l_SandFilterDimensions;
  std::string l_SandFilterRealArea;
  kolor_ekranu l_SandFilterRealArea_Color = clNavy;
  int Shape2_Width = 0;
  int Shape2_Height = 0;

  // The decimal separator the page's number boxes take.
  char separator() const;

private:
  OptionStore& k() const;
  OptionsContext& program_;
};

}  // namespace zen
