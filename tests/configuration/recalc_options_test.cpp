/*
 * Checks that the options reach the records used by the calculations and by the project model. The
 * first test compares the settings built from a fresh options window with a default-constructed
 * record, then edits the store and reads the program's record. The others edit the store and watch
 * the model settings follow, or press OK and look at the rounding mode.
 */
#include "configuration/recalc_options.h"
#include "configuration/ttopcje.h"
#include "mainwindow/tform1.h"
#include "program/program.h"
#include "support/test_program.h"

#include <gtest/gtest.h>

namespace zen::configuration_recalc_options_test {
namespace {

TEST(RecalcOptions, FactorySettingsGiveTheRecalculationsDefaultsAndEditsReachIt) {
  test::TestProgram t;
  t.p().Form1->FormShow();
  const UstawieniaPrzeliczenia u = ustawienia_z_opcji(t.p());
  // A default-constructed record is the yardstick, so a factory option and its built-in
  // counterpart cannot drift apart unnoticed.
  const UstawieniaPrzeliczenia d;
  EXPECT_EQ(u.CalcLengthAngleFromCoords, d.CalcLengthAngleFromCoords);
  EXPECT_EQ(u.cb_InterpolationPipeBottom, d.cb_InterpolationPipeBottom);
  EXPECT_EQ(u.cb_ExtrapolationGroundExists, d.cb_ExtrapolationGroundExists);
  EXPECT_EQ(u.rg_AutoTrenchWidth, d.rg_AutoTrenchWidth);
  EXPECT_EQ(u.e_AutoAdd2Diameter, d.e_AutoAdd2Diameter);
  EXPECT_EQ(u.e_wez, d.e_wez);
  EXPECT_EQ(u.cb_RoundingModeE, d.cb_RoundingModeE);
  EXPECT_EQ(u.mnoznik_spadku, 1);
  EXPECT_EQ(u.domyslna_skala_x, d.domyslna_skala_x);

  Ttopcje& o = *t.p().okno_opcji;
  o.kontrolki.set_checked("cb_DropUp", true);
  o.kontrolki.set_checked("cb_InterpolationPipeBottom", false);
  o.kontrolki.set_text("e_AutoTrenchSlope", "2,5");
  o.kontrolki.grid("sag_DrawingProperties").set_cell(1, 1, "xx");
  // One notice, for "cb_DropUp", is given after four edits, and the record below shows all of
  // them.
  o.control_changed("cb_DropUp");
  const UstawieniaPrzeliczenia& n = t.p().ustawienia_przeliczenia;
  EXPECT_EQ(n.mnoznik_spadku, -1);
  EXPECT_FALSE(n.cb_InterpolationPipeBottom);
  EXPECT_DOUBLE_EQ(n.e_AutoTrenchSlope, 2.5);
  EXPECT_EQ(n.domyslna_skala_x, 100);  // unreadable: as the drawing reads it
}

TEST(RecalcOptions, TheProjectsOtherOptionsFollowEveryChangeOfTheStore) {
  test::TestProgram t;
  // A reference, so each check below sees the program's current settings without fetching them
  // again.
  const UstawieniaModelu& m = t.p().ustawienia_modelu;
  Ttopcje& o = *t.p().okno_opcji;
  ASSERT_TRUE(m.z_opcji);
  EXPECT_EQ(m.forma.separator, o.separator);

  // Negating the present value makes this a real change whatever the default is. No
  // control_changed call follows: the edit of the store alone must reach the model.
  o.kontrolki.set_checked("cb_AlwaysShowBottomPipe", !m.cb_AlwaysShowBottomPipe);
  EXPECT_EQ(m.cb_AlwaysShowBottomPipe, o.kontrolki.checked("cb_AlwaysShowBottomPipe"));
  o.kontrolki.set_text("Edit1", "2,5");
  EXPECT_EQ(m.autouzupelnianie.Edit1, 2.5);
  o.kontrolki.set_text("Edit1", "spadek");  // unreadable: no value to fill in
  EXPECT_FALSE(m.autouzupelnianie.Edit1.has_value());
  o.kontrolki.set_item_index("rg_AutoTrenchWidth", 2);
  EXPECT_EQ(m.autouzupelnianie.rg_AutoTrenchWidth, 2);
  o.ustaw_separator('.');
  EXPECT_EQ(m.forma.separator, '.');

  // A copy of the store, as a settings file is read into, changes nothing until it is taken over.
  OptionStore kopia = o.kontrolki;
  // The copy gets the opposite value, so the model still matching the original store shows that
  // the copy does not write through.
  kopia.set_checked("cb_CalculateInvertsAccordToMainSection", !m.cb_CalculateInvertsAccordToMainSection);
  EXPECT_EQ(m.cb_CalculateInvertsAccordToMainSection, o.kontrolki.checked("cb_CalculateInvertsAccordToMainSection"));
}

TEST(RecalcOptions, OkTakesTheRoundingModeIntoTheNumberForm) {
  test::TestProgram t;
  t.p().Form1->FormShow();
  Ttopcje& o = *t.p().okno_opcji;
  // Unticked comes first, so the second pass has to move the mode from nearest-even to upward.
  for (const bool w_gore : {false, true}) {
    o.kontrolki.set_checked("cb_RoundingModeE", w_gore);
    o.b_OKClick();
    EXPECT_EQ(t.p().ustawienia_modelu.forma.zaokraglanie, w_gore ? RoundingMode::upward : RoundingMode::nearest_even);
  }
}

}  // namespace
}  // namespace zen::configuration_recalc_options_test
