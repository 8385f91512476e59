#pragma once
// A test over the options of a fresh program: its options dialog with the
// store and the variables, and a settings file's path in its home folder.
#include "configuration/ttopcje.h"
#include "program/program.h"
#include "support/test_program.h"

#include <gtest/gtest.h>

#include <string>

namespace zen::test {

struct OptionsTest : ::testing::Test {
  TestProgram t;
  Program& p = t.p();
  Ttopcje& o = *p.okno_opcji;
  OptionStore& k = o.kontrolki;
  ZmienneOpcji& z = o.zmienne;
  std::string path = t.home.str() + "/ustawienia.ini";
};

}  // namespace zen::test
