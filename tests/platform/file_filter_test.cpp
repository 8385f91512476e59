/*
 * Checks that filter_entry_ext counts description|pattern pairs from 0 and gives an empty string
 * when there is no plain extension.
 */
#include "platform/file_filter.h"

#include <gtest/gtest.h>

namespace zen::platform {
namespace {

TEST(FileFilter, AFilterEntryGivesTheExtensionOfItsFirstPattern) {
  const std::string filtr = "EPANET (*.inp)|*.inp|Tabela|*.htm;*.html|Wszystkie|*.*|Bez|*|Dziwne|*.a*";
  const struct {
    int wpis;
    // Entries 2 to 4 have wildcard extensions or none; 5 and -1 are out of range.
    const char* rozszerzenie;
  } przypadki[] = {{0, "inp"}, {1, "htm"}, {2, ""}, {3, ""}, {4, ""}, {5, ""}, {-1, ""}};
  for (const auto& p : przypadki) EXPECT_EQ(filter_entry_ext(filtr, p.wpis), p.rozszerzenie) << p.wpis;
  EXPECT_EQ(filter_entry_ext("", 0), "");
}

}  // namespace
}  // namespace zen::platform
