/*
 * Checks a list of text lines in three ways: looking up and setting name=value pairs, splitting,
 * sorting and joining, and passing through files. The first two tests work in memory, each reusing
 * one list whose lines are replaced by set_text or split. The last one writes to a temporary
 * folder and ends by comparing raw bytes, because equal lines alone would not prove which encoding
 * was written.
 */
#include "model/string_list.h"

#include "model/encoding.h"
#include "platform/atomic_file.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace zen::model_string_list_test {
namespace {

TEST(StringList, NameValueLookUps) {
  StringList list;
  list.set_text("00012=00101\r\nKlucz=a=b\nbez separatora\r\nklucz=drugi\n=pusta nazwa\n");
  ASSERT_EQ(list.size(), 5u);
  EXPECT_EQ(list.name(1), "Klucz");
  EXPECT_EQ(list.value_from_index(1), "a=b");
  EXPECT_EQ(list.name(2), "");
  EXPECT_EQ(list.value("KLUCZ"), "a=b");  // the first line of the name
  EXPECT_EQ(list.value("00012"), "00101");
  EXPECT_EQ(list.value("brak"), "");
  EXPECT_EQ(list.value(""), "pusta nazwa");
  EXPECT_FALSE(list.index_of_name("bez separatora"));
  EXPECT_EQ(list.index_of("BEZ SEPARATORA"), 2u);
  list.set_value("klucz", "nowy");
  list.set_value("dodany", "1");
  // The name is rewritten as passed in, so "Klucz" becomes "klucz"; the later duplicate at 3 is
  // left alone.
  EXPECT_EQ(list[1], "klucz=nowy");
  EXPECT_EQ(list[3], "klucz=drugi");
  EXPECT_EQ(list.lines.back(), "dodany=1");
}

TEST(StringList, SplittingAndJoining) {
  StringList list;
  list.split("w,k,d,", ",");
  EXPECT_EQ(list.lines, (std::vector<std::string>{"w", "k", "d"}));  // a final delimiter adds nothing
  list.split("a¤¤b", "¤");
  // Unlike at the end, a delimiter right after another leaves an empty piece.
  EXPECT_EQ(list.lines, (std::vector<std::string>{"a", "", "b"}));
  list.split("", ";");
  EXPECT_TRUE(list.empty());
  list.set_text("b\nA\nc\na");
  list.sort();
  EXPECT_EQ(list.lines, (std::vector<std::string>{"A", "a", "b", "c"}));
  // Each line gets CR LF, the last one too, although the input had bare LF.
  EXPECT_EQ(list.text(), "A\r\na\r\nb\r\nc\r\n");
  list.name_value_separator = '|';
  list.set_text("slrr|1|2");
  EXPECT_EQ(list.name(0), "slrr");
  EXPECT_EQ(list.value_from_index(0), "1|2");
}

TEST(StringList, FilesKeepTheEncodingTheyWereReadWith) {
  test::TempDir folder;
  const std::string ansi = folder.file("ansi.txt"), utf = folder.file("utf.txt");
  ASSERT_TRUE(platform::write_file_atomic(ansi, utf8_to_cp1250("żółw\r\nŁódź\r\n")));
  StringList list;
  EXPECT_FALSE(list.load_from_file(folder.file("brak.txt")));
  ASSERT_TRUE(list.load_from_file(ansi));
  EXPECT_EQ(list.encoding, TextEncoding::ansi);
  EXPECT_EQ(list.lines, (std::vector<std::string>{"żółw", "Łódź"}));
  ASSERT_TRUE(list.save_to_file(utf, TextEncoding::utf8));
  StringList again;
  ASSERT_TRUE(again.load_from_file(utf));
  EXPECT_EQ(again.encoding, TextEncoding::utf8);
  // Equal lines also show that the byte-order mark did not end up in the first one.
  EXPECT_EQ(again.lines, list.lines);
  again.add("€");
  ASSERT_TRUE(again.save_to_file(utf));  // in the encoding it was read with
  std::string bytes;
  ASSERT_TRUE(platform::read_file(utf, bytes));
  EXPECT_EQ(bytes, "\xEF\xBB\xBFżółw\r\nŁódź\r\n€\r\n");
}

}  // namespace
}  // namespace zen::model_string_list_test
