/*
 * Checks that two estimate dialogs save their own options into an existing settings file and leave
 * its other keys alone. The settings are first read into the program's record, the dialog is shown
 * and edited, and after saving the file is loaded again from disk.
 */
#include "configuration/settings_file.h"
#include "model/ini_text.h"
#include "platform/atomic_file.h"
#include "program/program.h"
#include "quantities/ttkosztorysoptions.h"
#include "quantities/ttkosztorysprop.h"
#include "support/options_test.h"

#include <gtest/gtest.h>

namespace zen::quantities_estimate_dialogs_test {
namespace {

struct EstimateDialogs : test::OptionsTest {
  void SetUp() override {
    ASSERT_TRUE(platform::write_file_atomic(path, "[inne]\r\nodstep=22\r\n[calc]\r\nCalculationMode=2\r\n"));
    p.biezacy_projekt.plik_konfiguracji = path;
  }
};

TEST_F(EstimateDialogs, PropertiesShowTheModeReadAndSaveTheOptionsSubsetInPlace) {
  // Reading comes before FormShow, because the dialog shows what the record holds; the 2 expected
  // below comes from the file.
  czytaj_opcje(p, path, "opcje");
  TtKosztorysProp& prop = *p.tKosztorysProp;
  prop.FormShow();
  EXPECT_EQ(prop.rg_CalculationMode, 2);
  prop.rg_CalculationMode = 0;
  prop.cb_SaveCalcParamsInZEN = true;
  ASSERT_TRUE(prop.b_SaveClick());
  EXPECT_EQ(p.kosztorysy_projektu.CalculationMode, 0);
  EXPECT_TRUE(p.kosztorysy_projektu.SaveCalcParamsInZEN);
  const IniDocument d = load_ini(path);
  EXPECT_EQ(d.read("calc", "CalculationMode"), "0");
  EXPECT_EQ(d.read("inne", "odstep"), "22");
}

TEST_F(EstimateDialogs, OptionsSaveSetsTheSevenKeysInPlace) {
  czytaj_opcje(p, path, "opcje");
  TtKosztorysOptions& opcje = *p.tKosztorysOptions;
  opcje.FormShow();
  // The hint carries the full path and the box just the file name. Saving takes the hint, which is
  // why the library is changed through it.
  EXPECT_EQ(opcje.e_Catalog_Hint, p.katalog_konfiguracji + "catalog.rms");
  EXPECT_EQ(opcje.e_Catalog, "catalog.rms");
  opcje.cb_OnlyActiveTab = true;
  opcje.e_CalcLibrary_Hint = "/dane/knr.ini";
  ASSERT_TRUE(opcje.b_SaveClick());
  const IniDocument d = load_ini(path);
  EXPECT_EQ(d.read("calc", "print_OnlyActiveTab"), "1");
  EXPECT_EQ(d.read("calc", "library"), "/dane/knr.ini");
  EXPECT_EQ(d.read("calc", "CalculationMode"), "2");  // the cost parameters are not this subset's
  EXPECT_FALSE(d.has_key("calc", "JobRate"));
  // Read again, the record holds what was saved.
  p.kosztorysy_projektu = {};
  // The record was emptied above, so these values can come from nowhere but the file.
  czytaj_opcje(p, path, "opcje");
  EXPECT_TRUE(p.kosztorysy_projektu.print_OnlyActiveTab);
  EXPECT_EQ(p.kosztorysy_projektu.library, "/dane/knr.ini");
}

}  // namespace
}  // namespace zen::quantities_estimate_dialogs_test
