#pragma once
// A test over the options of a fresh program: its options dialog with the
// store and the variables, and a settings file's path in its home folder.
#include "configuration/ttopcje.h"
#include "program/program.h"
#include "support/test_program.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zen::test {

// "window.name: value / value" of every control whose values differ in the two stores.
inline std::vector<std::string> roznice(const OptionStore& a, const OptionStore& b) {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < a.controls().size(); ++i)
    if (!a.controls()[i].same_value(b.controls()[i]))
      names.push_back(a.controls()[i].window() + "." + a.controls()[i].name() + ": " +
                      a.controls()[i].value_text() + " / " + b.controls()[i].value_text());
  return names;
}

struct OptionsTest : ::testing::Test {
  TestProgram t;
  Program& p = t.p();
  Ttopcje& o = *p.okno_opcji;
  OptionStore& k = o.kontrolki;
  ZmienneOpcji& z = o.zmienne;
  std::string path = t.home.str() + "/ustawienia.ini";
};

}  // namespace zen::test
