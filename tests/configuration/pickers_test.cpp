/*
 * Drives the colour picker and the media picker as a user would, through a fake window host that
 * runs a prepared list of acts while the modal window is open. A test first stores the acts with
 * uzytkownik, then calls wybierz, which opens the picker, and checks the value returned. A
 * confirmed choice comes back as a value and a cancelled one as nullopt. The last test follows the
 * network type names through a change of language.
 */
#include "configuration/cad_palette.h"
#include "configuration/ttkolory.h"
#include "configuration/ttmedia.h"
#include "configuration/ttopcje.h"
#include "mainwindow/tform1.h"
#include "program/program.h"
#include "support/test_program.h"

#include <gtest/gtest.h>

namespace zen::configuration_pickers_test {
namespace {

struct Pickers : ::testing::Test {
  test::TestProgram t;
  // The references point into the program owned by t, so t has to be declared before them.
  Ttkolory& kolory = *t.p().tkolory;
  TtMedia& media = *t.p().tMedia;
  // The user's acts while a picker is shown.
  void uzytkownik(std::function<void()> akcje) {
    // The acts are copied into the hook because it runs later, inside wybierz. The modal result is
    // read after them, so whatever they set on the form decides how the window closes. The hook
    // stays in place until the next call replaces it.
    t.fakes.window_host.during_modal = [akcje](platform::Form& f) {
      akcje();
      return f.ModalResult;
    };
  }
};

TEST_F(Pickers, SwatchesHoldTheirIndexes) {
  EXPECT_EQ(kolory.sag_MainColors.cell(0, 0), "1");
  EXPECT_EQ(kolory.sag_MainColors.cell(8, 0), "9");
  EXPECT_EQ(kolory.sag_Colors.cell(0, 0), "10");
  // The indexes run down the columns, ten to a column, starting from 10: column 7, row 5 gives 10
  // + 7 * 10 + 5 = 85, and the last cell gives 10 + 23 * 10 + 9 = 249.
  EXPECT_EQ(kolory.sag_Colors.cell(7, 5), "85");
  EXPECT_EQ(kolory.sag_Colors.cell(23, 9), "249");
  EXPECT_EQ(kolory.sag_GrayScale.cell(5, 0), "255");
}

TEST_F(Pickers, ColourPickerChoosesConfirmsAndCancels) {
  // A double click on a swatch chooses it and confirms.
  uzytkownik([&] { kolory.sag_DblClick(kolory.sag_Colors, 7, 5); });
  EXPECT_EQ(kolory.wybierz("3", true), 85);
  EXPECT_EQ(kolory.p_kolor_Color, kolor_cad_na_ekran(85));
  // Escape changes nothing.
  uzytkownik([&] {
    // A swatch is clicked first, so that Escape (key 27) has a choice to throw away.
    kolory.sag_Click(kolory.sag_MainColors, 1, 0);
    kolory.key_down(27);
  });
  EXPECT_EQ(kolory.wybierz("3", true), std::nullopt);
  // "Jak Warstwa" gives 256 and a white panel with its caption.
  uzytkownik([&] {
    kolory.st_bylayerClick();
    EXPECT_EQ(kolory.p_kolor_Caption, "Jak Warstwa");
    EXPECT_EQ(kolory.p_kolor_Color, 0xFFFFFFu);
    // Key 13, Enter, confirms just as the OK button does.
    kolory.key_down(13);
  });
  EXPECT_EQ(kolory.wybierz("", true, "sag_Lines"), 256);
  EXPECT_EQ(kolory.se_kolor_Hint, "sag_Lines");
}

TEST_F(Pickers, LayerGridOffersNoByLayer) {
  int shown = 0;
  uzytkownik([&] {
    // Read before any act, this is the value the picker opened with: "256" is lowered to 255
    // because by-layer is not offered.
    shown = kolory.se_kolor;
    EXPECT_FALSE(kolory.st_bylayer_Enabled);
    EXPECT_EQ(kolory.se_kolor_MaxValue, 255);
    kolory.st_bylayerDblClick();  // disabled: nothing happens
    // 300 is above the maximum, so 255 is what gets confirmed.
    kolory.ustaw_kolor(300);
    kolory.sb_okClick();
  });
  EXPECT_EQ(kolory.wybierz("256", false, "sag_Layers"), 255);
  EXPECT_EQ(shown, 255);
  // An empty cell, or one that holds no index, opens on the previous choice.
  for (const char* komorka : {"", "abc"}) {
    uzytkownik([&] {
      shown = kolory.se_kolor;
      kolory.sb_okClick();
    });
    // The 255 comes from the choice confirmed just before; each pass confirms it again for the
    // next one.
    EXPECT_EQ(kolory.wybierz(komorka, true), 255) << komorka;
  }
}

TEST_F(Pickers, MediaPickerOpensOnTheSetAndGivesItBack) {
  struct Case {
    const char* in;
    std::array<bool, 7> checked;
  };
  constexpr std::array<bool, 7> all{true, true, true, true, true, true, true};
  // Flags left out of an initialiser are false. "k,m," ticks items 1 and 5, while "q,w," ticks
  // only item 0, so the letter that names no type is dropped.
  for (const Case& c : {Case{"a", all}, Case{"", all}, Case{"k,m,", {false, true, false, false, false, true}},
                        Case{"q,w,", {true}}}) {
    std::array<bool, 7> shown{};
    uzytkownik([&] {
      shown = media.clb_Media_Checked;
      media.b_OKClick();
    });
    const auto out = media.wybierz(c.in);
    EXPECT_EQ(shown, c.checked) << c.in;
    EXPECT_EQ(out, zestaw_z_typow(c.checked)) << c.in;
  }
  EXPECT_EQ(media.clb_Media_Items.front(), "wodociąg");

  uzytkownik([&] {
    media.cb_CheckAll = false;
    media.cb_CheckAllClick();
    media.b_OKClick();
  });
  // Confirming with nothing ticked gives an empty set, which is still a value and differs from the
  // nullopt of a cancel.
  EXPECT_EQ(media.wybierz("a"), "");
  uzytkownik([&] {
    media.cb_CheckAll = true;
    media.cb_CheckAllClick();
    media.b_OKClick();
  });
  EXPECT_EQ(media.wybierz("w,"), "a");
  uzytkownik([&] {
    // The ticks are changed before the cancel to show that they are not returned.
    media.clb_Media_Checked.fill(false);
    media.b_CancelClick();
  });
  EXPECT_EQ(media.wybierz("w,"), std::nullopt);
}

// The picker's list and the media cells' hints name the network types as the
// main window does, in the language chosen; back in Polish, in Polish.
TEST_F(Pickers, NetworkTypesFollowTheLanguage) {
  Program& p = t.p();
  p.Form1->FormShow();
  Ttopcje& o = *p.okno_opcji;
  struct Jezyk {
    const char* nazwa;
    std::vector<std::string> typy;
    const char* wszystkie;
    const char* dwa;
  };
  const Jezyk jezyki[] = {
      {"english",
       {"water supply", "storm water", "sewer", "gas", "heating", "drainage", "other"},
       "all",
       "water supply,storm water"},
      {"polski",
       {"wodociąg", "deszcz", "kanalizacja", "gazociąg", "ciepłociąg", "melioracja", "inny"},
       "wszystkie",
       "wodociąg,deszcz"},
  };
  for (const Jezyk& j : jezyki) {
    o.kontrolki.set_text("cb_Language", j.nazwa);
    // Setting the text only changes the store; the language is switched by this notice.
    o.control_changed("cb_Language");
    uzytkownik([&] { media.b_CancelClick(); });
    // Opening the picker is enough to fill its list, so the act merely cancels it.
    media.wybierz("w,k,");
    EXPECT_EQ(media.clb_Media_Items, j.typy) << j.nazwa;
    EXPECT_EQ(o.podpowiedz_mediow("a"), j.wszystkie) << j.nazwa;
    EXPECT_EQ(o.podpowiedz_mediow("w,k,"), j.dwa) << j.nazwa;
    // An empty cell has no hint, although the picker opened on an empty text ticks every type.
    EXPECT_EQ(o.podpowiedz_mediow(""), "");
  }
}

}  // namespace
}  // namespace zen::configuration_pickers_test
