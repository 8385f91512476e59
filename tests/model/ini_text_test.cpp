#include "model/ini_text.h"

#include "model/number_forms.h"
#include "platform/atomic_file.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace zen::model_ini_text_test {
namespace {

std::string data_file(const std::string& name) { return std::string(ZEN_TEST_DATA_DIR) + "/ini/" + name; }

// Every section with its key lines, as "[name]" and "key=value" texts.
std::vector<std::string> contents(const IniDocument& document) {
  std::vector<std::string> out;
  for (const IniSection& s : document.sections()) {
    out.push_back("[" + s.name + "]");
    for (const IniLine& line : s.lines) out.push_back(line.has_value ? line.key + "=" + line.value : line.key);
  }
  return out;
}

TEST(IniText, LinesAreTrimmedAndRepeatedSectionsJoin) {
  const IniDocument d = IniDocument::parse(
      "orphan=1\r\n"
      " [ Inne ] \r\n"
      "  a  =  x y  \n"
      "; a=comment\n"
      "\n"
      "b=1=2\r"
      "no separator\n"
      "[format]\n"
      "a=f\n"
      "[INNE]\n"
      "a=last\n"
      "c=\n");
  ASSERT_EQ(d.sections().size(), 2u);
  const IniSection* inne = d.section("inne");
  ASSERT_NE(inne, nullptr);
  EXPECT_EQ(inne->name, "Inne");
  EXPECT_EQ(inne->header_lines, (std::vector<int>{2, 10}));
  EXPECT_EQ(d.read("INNE", "A"), "last");       // the last line of a key wins
  EXPECT_EQ(d.first_value("inne", "a"), "x y");  // unless the reader asks for the first
  EXPECT_EQ(d.find_first("inne", "a")->line_number, 3);
  EXPECT_EQ(d.find("inne", "a")->line_number, 11);
  EXPECT_EQ(d.read("inne", "b"), "1=2");
  EXPECT_EQ(d.value("inne", "c"), "");          // present and empty
  EXPECT_FALSE(d.value("inne", "no separator"));
  EXPECT_FALSE(d.value("inne", "orphan"));      // before the first section
  EXPECT_FALSE(d.value("inne", "; a"));
  EXPECT_EQ(d.read("brak", "a", "domyślny"), "domyślny");
  EXPECT_EQ(d.read("format", "a"), "f");
}

TEST(IniText, Windows1250FileAndItsUtf8TwinReadAlike) {
  TextEncoding ansi_used = TextEncoding::utf8, utf_used = TextEncoding::ansi, bom_used = TextEncoding::ansi;
  const auto ansi = read_ini_file(data_file("ustawienia-1250.ini"), &ansi_used);
  const auto utf = read_ini_file(data_file("ustawienia-utf8.ini"), &utf_used);
  const auto bom = read_ini_file(data_file("ustawienia-bom.ini"), &bom_used);
  ASSERT_TRUE(ansi && utf && bom);
  EXPECT_EQ(ansi_used, TextEncoding::ansi);
  EXPECT_EQ(utf_used, TextEncoding::utf8);
  EXPECT_EQ(bom_used, TextEncoding::utf8);  // the mark names UTF-8 without any "utf" key
  EXPECT_EQ(ansi->read("inne", "opis_firmy"), "Wodociągi i Kanalizacja Łódź Sp. z o.o.");
  EXPECT_EQ(ansi->read("rysunek", "tytul"), "Profil podłużny sieci — odcinek „A”");
  EXPECT_EQ(ansi->read("inne", "media"), "woda¤gaz¤prąd¤ciepło");
  EXPECT_EQ(ansi->read("format", "ConfigFile"), "C:\\Użytkownicy\\Żaneta\\ustawienia.ini");
  IniDocument twin = *utf;
  twin.erase_key("format", "utf");
  EXPECT_EQ(contents(*ansi), contents(twin));
  EXPECT_EQ(contents(*ansi), contents(*bom));
}

TEST(IniText, WrittenFileRereadsToTheSameValues) {
  test::TempDir folder;
  const IniDocument original = load_ini(data_file("ustawienia-1250.ini"));
  const std::string path = folder.file("zapis.ini");
  ASSERT_TRUE(write_ini_file(path, original));
  std::string bytes;
  ASSERT_TRUE(platform::read_file(path, bytes));
  EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
  EXPECT_NE(bytes.find("[inne]\r\njezyk=polski\r\n"), std::string::npos);
  TextEncoding used = TextEncoding::ansi;
  IniDocument reread = load_ini(path, &used);
  EXPECT_EQ(used, TextEncoding::utf8);
  EXPECT_EQ(reread.read("format", "utf"), "1");
  reread.erase_key("format", "utf");
  EXPECT_EQ(contents(reread), contents(original));
}

// Outer blanks would be trimmed by the reader: such a value is written in
// quotes, which the reader takes off; any other value is written bare.
TEST(IniText, ValuesWithOuterBlanksSurviveWritingAndReading) {
  struct Case {
    const char* value;
    const char* written;
  } cases[] = {{"            dostosuj listę...", "\"            dostosuj listę...\""},
               {"a \t", "\"a \t\""},
               {" ", "\" \""},
               {"\" a\"", "\"\" a\"\""},  // a value that itself reads as quoted
               {"\"a\"", "\"a\""},            // quotes around a text without outer blanks stay
               {"\"", "\""},
               {"\"\"", "\"\""},
               {"a \" b", "a \" b"},
               {"", ""}};
  for (const Case& c : cases) {
    IniDocument d;
    d.set("s", "k", c.value);
    const std::string text = d.to_text();
    EXPECT_EQ(text, "[s]\r\nk=" + std::string(c.written) + "\r\n") << c.value;
    EXPECT_EQ(IniDocument::parse(text).read("s", "k"), c.value) << c.value;
  }
  // Deeply nested quotes read in one pass.
  const std::string glebokie = std::string(100000, '"') + " " + std::string(100000, '"');
  EXPECT_EQ(IniDocument::parse("[s]\nk=" + glebokie + "\n").read("s", "k"), glebokie.substr(1, glebokie.size() - 2));
  // Hand-written files: blanks outside the quotes are trimmed first.
  EXPECT_EQ(IniDocument::parse("[s]\nk = \"  x\" \n").read("s", "k"), "  x");
}

TEST(IniText, FormatKeyChoosesTheEncoding) {
  const std::string text = "[inne]\r\nx=zażółć\r\n[format]\r\nutf=";
  EXPECT_EQ(decode_ini(text + "1").read("inne", "x"), "zażółć");
  // Any value but "1" means windows-1250: the UTF-8 bytes read as two characters each.
  EXPECT_EQ(decode_ini(text + "0").read("inne", "x"), cp1250_to_utf8("zażółć"));
  EXPECT_EQ(decode_ini(utf8_to_cp1250(text + "0")).read("inne", "x"), "zażółć");
  EXPECT_EQ(decode_ini(utf8_to_cp1250("[inne]\r\nx=zażółć")).read("inne", "x"), "zażółć");
  // A later "utf" line wins, as for every key.
  EXPECT_EQ(ini_encoding("[format]\nutf=1\n[format]\nutf=0\n"), TextEncoding::ansi);
  EXPECT_EQ(ini_encoding("[FORMAT]\n utf = 1 \n"), TextEncoding::utf8);
  // A file written as UTF-8 with invalid bytes still reads, with U+FFFD in their place.
  EXPECT_EQ(decode_ini("[format]\nutf=1\nx=a\xFF" "b").read("format", "x"), "a\xEF\xBF\xBD" "b");
  // A byte-order mark names the encoding and is no part of the text.
  TextEncoding used = TextEncoding::ansi;
  const IniDocument z_bom = decode_ini("\xEF\xBB\xBF[inne]\nx=zażółć", &used);
  EXPECT_EQ(z_bom.read("inne", "x"), "zażółć");
  EXPECT_EQ(used, TextEncoding::utf8);
  EXPECT_EQ(decode_ini("\xEF\xBB\xBF[inne]\nx=a\xFF", &used).read("inne", "x"), "a\xEF\xBF\xBD");
  decode_ini("[inne]\nx=a", &used);
  EXPECT_EQ(used, TextEncoding::ansi);
}

TEST(IniText, EditingKeepsPlacesAndAppendsTheNew) {
  IniDocument d = IniDocument::parse("[a]\nx=1\ny=2\n[b]\nz=3\n[a]\nw=4\n");
  d.set("A", "Y", "20");
  d.set("a", "v", "5");
  d.set("c", "k", "wiersz 1\r\nwiersz 2");
  EXPECT_EQ(d.to_text("\n"), "[a]\nx=1\ny=20\nw=4\nv=5\n[b]\nz=3\n[c]\nk=wiersz 1  wiersz 2\n");
  EXPECT_TRUE(d.erase_section("B"));
  EXPECT_FALSE(d.erase_section("b"));
  EXPECT_EQ(d.read("c", "k"), "wiersz 1\r\nwiersz 2");
  EXPECT_TRUE(d.has_section("c"));
  EXPECT_EQ(d.sections().size(), 2u);
}

TEST(IniText, SettingsValueForms) {
  const IniDocument d = IniDocument::parse(
      "[inne]\nflaga=2\nzero=0\nhex=0x10\nzle=abc\nprzecinek=1,5\nkropka=1.5\n");
  EXPECT_EQ(d.read_int("inne", "hex", 0), 16);
  EXPECT_EQ(d.read_int("inne", "zle", 7), 7);
  EXPECT_EQ(d.read_int("inne", "brak", -1), -1);
  EXPECT_TRUE(d.read_flag("inne", "flaga", false));
  EXPECT_FALSE(d.read_flag("inne", "zero", true));
  EXPECT_TRUE(d.read_flag("inne", "zle", true));
  EXPECT_EQ(d.read_real("inne", "przecinek", 0, ','), 1.5);
  EXPECT_EQ(d.read_real("inne", "brak", 0.4, ','), 0.4);
  EXPECT_THROW(d.read_real("inne", "kropka", 0, ','), ConversionError);
  EXPECT_EQ(d.read_real("inne", "kropka", 0, ',', true), 1.5);
  EXPECT_EQ(d.read_real("inne", "przecinek", 0, '.', true), 1.5);
}

TEST(IniText, MissingFileReadsEmpty) {
  EXPECT_FALSE(read_ini_file("/nonexistent/zentaril.ini"));
  EXPECT_TRUE(load_ini("/nonexistent/zentaril.ini").sections().empty());
}

}  // namespace
}  // namespace zen::model_ini_text_test
