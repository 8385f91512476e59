/*
 * Checks how an ini document rewrites the texts of a form. The fixture fills a fake form with
 * Polish texts, a test runs tlumacz_formularz over a parsed document, and the captions, items,
 * hints and cells left behind are compared. An expected value is thus either a text from the
 * document or the starting text that had to survive. The last test stands apart and maps system
 * locale names to a language.
 */
#include "configuration/language.h"

#include <gtest/gtest.h>

namespace zen::configuration_language_test {
namespace {

using K = platform::ComponentKind;

struct FakeForm : platform::Form {
  FakeForm() : Form("Tokno", "Okno") {}
  int texts_changed_calls = 0;
  // Counting the calls lets a test tell one notice for the whole form from none at all.
  void texts_changed() override { ++texts_changed_calls; }
};

// The grid pointer is left for the caller to set, and an index of -1 means that no item is chosen.
platform::Component skladnik(const char* name, K kind, int tag, const char* caption,
                            std::vector<std::string> items = {}, int index = -1) {
  platform::Component c;
  c.name = name;
  c.kind = kind;
  c.tag = tag;
  c.caption = caption;
  c.items = std::move(items);
  c.item_index = index;
  return c;
}

struct Translator : ::testing::Test {
  FakeForm f;
  TStringGrid siatka{3, 2, 0, 1};
  void SetUp() override {
    f.add_component(skladnik("cb_trzy", K::List, 0, "", {"a", "b", "c"}, 2));
    f.add_component(skladnik("rg_z", K::RadioGroup, 0, "Tryb", {"x", "y", "z"}, 0));
    f.add_component(skladnik("rg_bez", K::RadioGroup, 0, "Tryb", {"x", "y", "z"}, 0));
    f.add_component(skladnik("l_etykieta", K::Label, 0, "Etykieta"));
    f.add_component(skladnik("cb_pole", K::Caption, 0, "Pole wyboru"));
    f.add_component(skladnik("a_akcja", K::Action, 0, "Akcja"));
    f.add_component(skladnik("l_stala", K::Caption, 100, "/"));
    platform::Component g = skladnik("sag", K::Grid, 0, "");
    // The component holds only a pointer, so "sag" and "sag2" both write into the fixture's one
    // grid.
    g.grid = &siatka;
    f.add_component(g);
    platform::Component g2 = skladnik("sag2", K::Grid, 0, "");
    g2.grid = &siatka;
    f.add_component(g2);
    siatka.set_cell(0, 0, "A0");
    siatka.set_cell(0, 1, "A1");
    siatka.set_cell(1, 0, "B0");
  }
  // The name must be one added in SetUp, because the result is dereferenced without a check.
  const platform::Component& c(const char* name) { return *f.component(name); }
};

TEST_F(Translator, EachKindTakesItsValueAndMissingKeysFollowTheirRule) {
  // A doubled backslash leaves the two characters \n or \r inside the value, while a plain \n ends
  // the ini line.
  const IniDocument d = IniDocument::parse(
      "[okno]\nokno=Window\ncb_trzy=one\\ntwo\nrg_z=Mode\\rX\\nY\nrg_bez=X\\nY\nsag=a\\nb\\rc\n"
      "l_stala=changed\n[h]\ncb_trzy=hint\n");
  tlumacz_formularz(d, f);
  EXPECT_EQ(f.Caption, "Window");
  // Two pieces for three items replace the first two; "c" and the chosen index stay.
  EXPECT_EQ(c("cb_trzy").items, (std::vector<std::string>{"one", "two", "c"}));
  EXPECT_EQ(c("cb_trzy").item_index, 2);
  EXPECT_EQ(c("cb_trzy").hint, "hint");
  // The piece before \r is the caption; without \r, as in "rg_bez", the pieces are all items.
  EXPECT_EQ(c("rg_z").caption, "Mode");
  EXPECT_EQ(c("rg_z").items, (std::vector<std::string>{"X", "Y", "z"}));
  EXPECT_EQ(c("rg_bez").caption, "Tryb");
  EXPECT_EQ(c("rg_bez").items, (std::vector<std::string>{"X", "Y", "z"}));
  EXPECT_EQ(siatka.cell(0, 0), "a");
  EXPECT_EQ(siatka.cell(0, 1), "b");
  EXPECT_EQ(siatka.cell(1, 0), "c");
  // Missing: a label keeps its text, a check box goes empty, an action stays.
  EXPECT_EQ(c("l_etykieta").caption, "Etykieta");
  EXPECT_EQ(c("cb_pole").caption, "");
  EXPECT_EQ(c("a_akcja").caption, "Akcja");
  // The document does hold a text for this one, yet tag 100 keeps "/".
  EXPECT_EQ(c("l_stala").caption, "/");  // tag 100
  EXPECT_EQ(f.texts_changed_calls, 1);
}

TEST_F(Translator, AnEmptyGridPieceKeepsItsCellAndExtraPiecesAreIgnored) {
  // \r starts the next column and \n the next row. Column 0 gets "", "b", "", "x", of which only
  // "b" lands, as the grid has two rows; "c" and "d" open columns 1 and 2, and "e" would need a
  // fourth column.
  tlumacz_formularz(IniDocument::parse("[okno]\nsag2=\\nb\\n\\nx\\rc\\rd\\re\n"), f);
  EXPECT_EQ(siatka.cell(0, 0), "A0");
  EXPECT_EQ(siatka.cell(0, 1), "b");
  EXPECT_EQ(siatka.cell(1, 0), "c");
  EXPECT_EQ(siatka.cell(2, 0), "d");
}

TEST_F(Translator, AWindowOfTag100IsNotTouched) {
  f.Tag = 100;
  tlumacz_formularz(IniDocument::parse("[okno]\nokno=Window\ncb_pole=x\n"), f);
  EXPECT_EQ(f.Caption, "Okno");
  EXPECT_EQ(c("cb_pole").caption, "Pole wyboru");
  EXPECT_EQ(f.texts_changed_calls, 0);
}

TEST(LanguageOfTheSystem, PolishOrElseEnglish) {
  EXPECT_EQ(jezyk_systemu("pl_PL"), "polski");
  EXPECT_EQ(jezyk_systemu("de_DE"), "english");
  // A locale that names no language, or an empty one, also falls to English.
  EXPECT_EQ(jezyk_systemu("C"), "english");
  EXPECT_EQ(jezyk_systemu(""), "english");
}

}  // namespace
}  // namespace zen::configuration_language_test
