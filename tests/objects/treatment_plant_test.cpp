/*
 * Checks the sizes, labels and sketches that the treatment plant page works out for drainage
 * fields and sand filters. A test writes control values into the options' store under the main
 * window's key, calls the page's handler by hand, then reads the labels, colours and shape sizes
 * from the page and any corrected values from the store. The number of beds is also kept in the
 * program itself, so tests check that copy too.
 */
#include "objects/treatment_plant.h"

#include "configuration/ttopcje.h"
#include "mainwindow/tform1.h"
#include "support/test_program.h"

#include <gtest/gtest.h>

namespace zen::objects_treatment_plant_test {
namespace {

class TreatmentPlant : public ::testing::Test {
protected:
  test::TestProgram t;
  // s and k refer into t, so t must stay declared above them: members are initialised in the order
  // of declaration.
  StronaOczyszczalni& s = t.p().Form1->ts_SewageTreatmentPlant;
  OptionStore& k = t.p().okno_opcji->kontrolki;
  void ustaw(const char* nazwa, int v) { k.set_value({kOknoGlowne, nazwa}, v); }
  void zaznacz(const char* nazwa, bool on) { k.set_checked({kOknoGlowne, nazwa}, on); }
  int wartosc(const char* nazwa) const { return k.value({kOknoGlowne, nazwa}); }
};

TEST_F(TreatmentPlant, RealTotalLengthCountsTheEndBarAsDrainAndTheBeds) {
  // Three trenches of 16 m, 1.5 m apart, one bed, end bar not laid as drain.
  s.tb_DrainageTrenchLengthChange();
  EXPECT_EQ(s.l_DrainageDimensions, "3x16 m");
  EXPECT_EQ(s.l_DrainageRealLength, "Rzeczywista długość całkowita [mb]: 48,0");
  EXPECT_EQ(s.l_DrainageRealLength_Color, clNavy);
  zaznacz("cb_DrainageEndBar", true);
  s.se_DrainageBedsAmountChange();
  // The end bar spans the two gaps between three trenches: 3 * 16 + 2 * 1.5 = 51.
  EXPECT_EQ(s.l_DrainageRealLength, "Rzeczywista długość całkowita [mb]: 51,0");
  ustaw("se_DrainageBedsAmount", 2);
  s.se_DrainageBedsAmountChange();
  EXPECT_EQ(t.p().ilosc_poletek, 2);
  // Both beds count in full, end bars included: 2 * 51 = 102.
  EXPECT_EQ(s.l_DrainageRealLength, "Rzeczywista długość całkowita [mb]: 102,0");
  // The sketch follows the count and the length.
  zaznacz("cb_DrainageEndBar", false);
  EXPECT_EQ(s.Shape1_Height, 8 * 3 - 5);
  EXPECT_EQ(s.Shape1_Width, 5 * 16 - 2);
  EXPECT_EQ(s.sg_LastSump_Left, s.Shape1_Left + s.Shape1_Width + 1);
}

TEST_F(TreatmentPlant, ATrenchOf26MetresIsRedWhateverTheMinimum) {
  // A minimum of 1 keeps the total from turning the label red, so the colour depends on the trench
  // length alone.
  ustaw("se_DrainageMinLength", 1);
  ustaw("tb_DrainageTrenchLength", 25);
  s.tb_DrainageTrenchLengthChange();
  EXPECT_EQ(s.l_DrainageRealLength_Color, clNavy);
  ustaw("tb_DrainageTrenchLength", 26);
  s.tb_DrainageTrenchLengthChange();
  EXPECT_EQ(s.l_DrainageRealLength_Color, clRed);
  // A total below the minimum is red too.
  ustaw("tb_DrainageTrenchLength", 16);
  // Three trenches of 16 m give 48 m, one short of 49.
  s.se_DrainageMinLengthChange("49");
  EXPECT_EQ(s.l_DrainageRealLength_Color, clRed);
}

TEST_F(TreatmentPlant, TheMinimumLengthGivesTheBedsAt120MetresEach) {
  struct Przypadek {
    const char* minimum;
    int dolna, poletka;
  };
  // The lowest count allowed is the minimum divided by 120 and rounded up: 240 still gives 2, 241
  // gives 3. All cases run on one page, so the last also shows the count coming down from 4 to 1.
  for (const Przypadek& p : {Przypadek{"130", 2, 2}, {"240", 2, 2}, {"241", 3, 3}, {"400", 4, 4}, {"480", 4, 4},
                             {"60", 1, 1}}) {
    s.se_DrainageMinLengthChange(p.minimum);
    EXPECT_EQ(s.se_DrainageBedsAmount_MinValue, p.dolna) << p.minimum;
    EXPECT_EQ(wartosc("se_DrainageBedsAmount"), p.poletka) << p.minimum;
    EXPECT_EQ(t.p().ilosc_poletek, p.poletka) << p.minimum;
  }
  // An empty text changes nothing.
  s.se_DrainageMinLengthChange("");
  // 60 is what the last case of the loop left.
  EXPECT_EQ(wartosc("se_DrainageMinLength"), 60);
}

TEST_F(TreatmentPlant, SwitchingTheEndBarOffDisablesItsDrainFlagButKeepsTheCheck) {
  zaznacz("cb_DrainageEndBar", true);
  zaznacz("cb_IsEndBar", false);
  s.cb_IsEndBarClick();
  EXPECT_FALSE(k.at({kOknoGlowne, "cb_DrainageEndBar"}).enabled);
  EXPECT_TRUE(k.checked({kOknoGlowne, "cb_DrainageEndBar"}));
  // The flag is still checked but no longer counts, so the 3 m of end bar drop out of the total.
  EXPECT_EQ(s.l_DrainageRealLength, "Rzeczywista długość całkowita [mb]: 48,0");
  EXPECT_EQ(s.Shape1_Width, 5 * 16 - 2 + 3);
  zaznacz("cb_IsEndBar", true);
  s.cb_IsEndBarClick();
  EXPECT_TRUE(k.at({kOknoGlowne, "cb_DrainageEndBar"}).enabled);
  EXPECT_EQ(s.l_DrainageRealLength, "Rzeczywista długość całkowita [mb]: 51,0");
}

TEST_F(TreatmentPlant, TheSpacingIsTakenWhenItsBoxIsLeftAndTextThatIsNoNumberGivesOneAndAHalf) {
  zaznacz("cb_DrainageEndBar", true);
  k.set_text({kOknoGlowne, "e_DistanceBetweenPipes"}, "2,5");
  s.e_DistanceBetweenPipesExit();
  // The two gaps are now 2.5 m wide: 48 + 5 = 53.
  EXPECT_EQ(s.l_DrainageRealLength, "Rzeczywista długość całkowita [mb]: 53,0");
  k.set_text({kOknoGlowne, "e_DistanceBetweenPipes"}, "abc");
  s.e_DistanceBetweenPipesExit();
  EXPECT_EQ(s.l_DrainageRealLength, "Rzeczywista długość całkowita [mb]: 51,0");
}

TEST_F(TreatmentPlant, TheFilterCorrectionMovesTheOtherTrackBarWithinItsRange) {
  ustaw("se_SandFilterMinArea", 50);
  // Three beds are set first, so that the count of 1 below shows the filter handler resetting it.
  ustaw("se_DrainageBedsAmount", 3);
  s.se_DrainageBedsAmountChange();
  ustaw("tb_SandFilterLength", 10);
  // The argument names the track bar that was moved; the other one is corrected: 50 / 10 = 5.
  s.tb_SandFilterLengthChange(SuwakFiltra::dlugosc);
  EXPECT_EQ(wartosc("tb_SandFilterWidth"), 5);
  EXPECT_EQ(t.p().ilosc_poletek, 1);
  EXPECT_EQ(s.l_SandFilterDimensions, "5m x10m");
  EXPECT_EQ(s.l_SandFilterRealArea, "Rzeczywista powierzchnia całkowita [m2]: 50");
  EXPECT_EQ(s.l_SandFilterRealArea_Color, clNavy);
  // 50 / 6 gives 8, held at 6 by the width's range: 36 m2 in red.
  ustaw("tb_SandFilterLength", 6);
  s.tb_SandFilterLengthChange(SuwakFiltra::dlugosc);
  EXPECT_EQ(wartosc("tb_SandFilterWidth"), 6);
  EXPECT_EQ(wartosc("tb_SandFilterLength"), 6);
  EXPECT_EQ(s.l_SandFilterRealArea, "Rzeczywista powierzchnia całkowita [m2]: 36");
  EXPECT_EQ(s.l_SandFilterRealArea_Color, clRed);
  // The width moved: the length follows.
  ustaw("tb_SandFilterWidth", 4);
  s.tb_SandFilterLengthChange(SuwakFiltra::szerokosc);
  // 50 / 4 is 12.5, and the bar is set to 12, not rounded up to 13.
  EXPECT_EQ(wartosc("tb_SandFilterLength"), 12);
  // Without the correction nothing else moves.
  zaznacz("cb_SandFilterAutoCorrect", false);
  ustaw("tb_SandFilterWidth", 2);
  s.tb_SandFilterLengthChange(SuwakFiltra::szerokosc);
  EXPECT_EQ(wartosc("tb_SandFilterLength"), 12);
  EXPECT_EQ(s.Shape2_Height, 8 * 2 + 4);
  EXPECT_EQ(s.Shape2_Width, 6 * 12 + 1);
}

TEST_F(TreatmentPlant, ArrowKeysMoveBetweenTheTrackBarsOfOnePage) {
  // The codes are the Windows virtual keys: 0x25 left, 0x26 up, 0x27 right, 0x28 down. The result
  // names the bar to move to, and an empty one means the key moves nowhere.
  EXPECT_EQ(s.tb_DrainageTrenchAmountKeyDown(0x25), "tb_DrainageTrenchLength");
  EXPECT_EQ(s.tb_DrainageTrenchAmountKeyDown(0x26), "");
  EXPECT_EQ(s.tb_DrainageTrenchLengthKeyDown(0x28), "tb_DrainageTrenchAmount");
  EXPECT_EQ(s.tb_SandFilterWidthKeyDown(0x27), "tb_SandFilterLength");
  EXPECT_EQ(s.tb_SandFilterLengthKeyDown(0x26), "tb_SandFilterWidth");
  EXPECT_EQ(s.tb_SandFilterLengthKeyDown(0x25), "");
}

TEST_F(TreatmentPlant, TheActionTogglesThePageTab) {
  // The starting state is read rather than assumed, so the test holds whether the tab is shown at
  // first or not.
  const bool przed = s.ts_SewageTreatmentPlant_TabVisible();
  EXPECT_EQ(s.a_SewageTreatmentPlantExecute(), !przed);
  EXPECT_EQ(s.ts_SewageTreatmentPlant_TabVisible(), !przed);
  s.a_SewageTreatmentPlantExecute();
  EXPECT_EQ(s.ts_SewageTreatmentPlant_TabVisible(), przed);
}

}  // namespace
}  // namespace zen::objects_treatment_plant_test
