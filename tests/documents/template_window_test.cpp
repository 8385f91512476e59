#include "documents/ttskojarzone.h"
#include "mainwindow/tform1.h"
#include "program/program.h"
#include "support/test_program.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace zen::documents_template_window_test {
namespace {

namespace fs = std::filesystem;

// The template window over a templates folder of its own.
class TemplateWindow : public ::testing::Test {
protected:
  void SetUp() override {
    folder = fs::path(p.katalog_konfiguracji) / "templates";
    fs::remove_all(folder);
    fs::create_directories(folder / "sub");
    szablon("a.wzr", "<TITLE>Kosztorys</TITLE>\r\n<TYPE>htm</TYPE>\r\n");
    szablon("sub/b.WZR", "");  // no title: listed under its file name
    szablon("c.~zr", "<TITLE>Ukryty</TITLE>\r\n");
    fs::create_directories(folder / "katalog.wzr");  // a folder is no template
  }
  void szablon(const std::string& nazwa, const std::string& naglowek) {
    std::ofstream(folder / nazwa, std::ios::binary) << "<HEADER>\r\n" << naglowek << "</HEADER>\r\nx";
  }
  std::vector<std::string> tytuly() const {
    std::vector<std::string> t;
    for (int i = 0; i < static_cast<int>(e.cb_Templates_Items.size()); ++i) t.push_back(e.szablon_pozycji(i)->tytul);
    return t;
  }
  test::TestProgram t;
  Program& p = t.p();
  Ttskojarzone& e = *p.tskojarzone;
  fs::path folder;
};

TEST_F(TemplateWindow, ListsFilesOnlySearchesAndDrawsItems) {
  fs::create_directory_symlink(folder / "sub", folder / "link");  // a linked folder is not entered
  e.FormShow();
  EXPECT_EQ(tytuly(), (std::vector<std::string>{"Kosztorys", "b.WZR"}));
  EXPECT_EQ(e.cb_Templates_ItemIndex, 0);
  EXPECT_EQ(e.sb_Status, (folder / "a.wzr").string());

  const auto zaznaczona = e.cb_TemplatesDrawItem(0, true);
  EXPECT_EQ(zaznaczona.tlo, 0x800000u);
  EXPECT_EQ(zaznaczona.kolor_tytulu, 0xFFFFFFu);
  EXPECT_EQ(zaznaczona.typ, "htm");
  EXPECT_EQ(zaznaczona.tlo_typu, 0x008000u);
  const auto bez_tytulu = e.cb_TemplatesDrawItem(1, false);
  EXPECT_EQ(bez_tytulu.kolor_tytulu, 0x808080u);
  EXPECT_EQ(bez_tytulu.tlo_typu, 0xC0C0C0u);

  e.e_Search = "KOS";
  e.e_SearchChange();
  EXPECT_EQ(tytuly(), (std::vector<std::string>{"Kosztorys"}));
  EXPECT_EQ(e.cb_Templates_ItemIndex, -1);
  // Up from nothing selects the last item, cyclically.
  e.e_Search.clear();
  e.e_SearchChange();
  e.e_SearchKeyDown(0x26, false, false, false);
  EXPECT_EQ(e.cb_Templates_ItemIndex, 1);
  e.e_SearchKeyDown(0x28, false, false, false);
  EXPECT_EQ(e.cb_Templates_ItemIndex, 0);
}

TEST_F(TemplateWindow, HideReplacesTheHiddenCopyAndAFailedRestoreIsReported) {
  szablon("a.~zr", "<TITLE>Stary</TITLE>\r\n");
  e.FormShow();
  e.sb_TemplateHideClick();  // the first item, "a.wzr"; the fake answers Yes
  EXPECT_FALSE(fs::exists(folder / "a.wzr"));
  std::ifstream ukryty(folder / "a.~zr");
  EXPECT_NE(std::string(std::istreambuf_iterator<char>(ukryty), {}).find("Kosztorys"), std::string::npos);
  EXPECT_EQ(tytuly(), (std::vector<std::string>{"b.WZR"}));

  // Restoring over a visible template of the same name fails, says so, and keeps the item.
  e.sb_ShowHiddenTemplates_Down = true;
  e.sb_ShowHiddenTemplatesClick();
  szablon("a.wzr", "<TITLE>Nowy</TITLE>\r\n");
  e.cb_Templates_ItemIndex = 0;
  ASSERT_EQ(e.szablon_pozycji(0)->sciezka, (folder / "a.~zr").string());
  const std::size_t przed = e.cb_Templates_Items.size();
  e.sb_TemplateHideClick();
  EXPECT_EQ(e.cb_Templates_Items.size(), przed);
  EXPECT_TRUE(fs::exists(folder / "a.~zr"));
  ASSERT_FALSE(t.fakes.messages.asked.empty());
  EXPECT_NE(t.fakes.messages.asked.back().text.find("a.~zr"), std::string::npos);
}

TEST_F(TemplateWindow, KeysEditAndRecentTemplates) {
  e.FormShow();
  t.fakes.messages.answers = {platform::Answer::No};
  e.cb_TemplatesKeyDown(0x0D, false, true, false);  // Ctrl+Enter: the edit question
  EXPECT_EQ(t.fakes.messages.asked.size(), 1u);
  EXPECT_TRUE(t.fakes.shell.opened.empty());
  e.cb_TemplatesKeyDown(0x0D, false, false, false);  // Enter: the document
  ASSERT_EQ(t.fakes.shell.opened.size(), 1u);
  EXPECT_EQ(p.Form1->pm_rec_skojarzone.pliki[0], (folder / "a.wzr").string());
  // The recent menu: an item whose file is gone says so.
  fs::remove(folder / "a.wzr");
  p.Form1->plis1Click(0);
  EXPECT_EQ(t.fakes.shell.opened.size(), 1u);
  EXPECT_NE(t.fakes.messages.asked.back().text.find("Pliku nie znaleziono"), std::string::npos);
}

}  // namespace
}  // namespace zen::documents_template_window_test
