/*
 * Checks the warning list of a program object and the lookup of translated messages. The fixture
 * records each state reported through ostrzezenia_dostepne, so the tests see the list and the
 * enabling of its action change together.
 */
#include "model/warnings.h"

#include "platform/fakes.h"
#include "program/program.h"

#include <gtest/gtest.h>

namespace zen::model_warnings_test {
namespace {

error_spec entry(char16_t kind, std::uint16_t node = 0) {
  return {kind, "etykieta", "opis", 1, node, kolor_bledu};
}

std::u16string kinds(const std::vector<error_spec>& list) {
  std::u16string out;
  // One character per entry lets a test compare the order of the whole list at once.
  for (const error_spec& e : list) out += static_cast<char16_t>(e.kind);
  return out;
}

class Warnings : public ::testing::Test {
protected:
  Warnings() {
    p.ostrzezenia_dostepne = [this](bool enabled) { states.push_back(enabled); };
  }
  // The declaration order matters: the program is built from the fakes and the scope from the
  // program, and they are destroyed in reverse.
  platform::FakeServices fakes;
  Program p{fakes.services()};
  ProgramScope scope{p};
  std::vector<bool> states;
};

TEST_F(Warnings, RemovingOneKindKeepsTheOthersInOrder) {
  for (char16_t k : std::u16string_view(u"drdl"))
    error_add(p, entry(k, static_cast<std::uint16_t>(p.lista_ostrzezen.size())));
  EXPECT_EQ(kinds(p.lista_ostrzezen), u"drdl");
  error_del(p, u'd');
  EXPECT_EQ(kinds(p.lista_ostrzezen), u"rl");
  EXPECT_EQ(p.lista_ostrzezen[0].node, 1);
  EXPECT_EQ(p.lista_ostrzezen[1].node, 3);
  // Four additions and one removal each report a state, and it stays true while entries remain.
  EXPECT_EQ(states, (std::vector<bool>{true, true, true, true, true}));
  error_del(p, u'r');
  error_del(p, u'l');
  EXPECT_TRUE(p.lista_ostrzezen.empty());
  EXPECT_FALSE(states.back());
}

TEST_F(Warnings, KindAEmptiesTheListAndDisablesTheAction) {
  error_del(p, u'a');
  EXPECT_TRUE(p.lista_ostrzezen.empty());
  // Clearing an empty list still reports the disabled state.
  EXPECT_EQ(states, (std::vector<bool>{false}));
  error_add(p, entry(u'2'));
  error_add(p, entry(u'k'));
  error_del(p, u'a');
  EXPECT_TRUE(p.lista_ostrzezen.empty());
  EXPECT_EQ(states, (std::vector<bool>{false, true, true, false}));
}

TEST_F(Warnings, LanguageMessagesFallBackToPolish) {
  EXPECT_EQ(read_lang_msg(p, "msg_NoValueError", "brak wartości"), "brak wartości");
  p.komunikaty_jezyka.set_text("msg_NoValueError=no value\r\nmsg_Empty=\r\n");
  EXPECT_EQ(read_lang_msg(p, "MSG_NOVALUEERROR", "brak wartości"), "no value");
  // A key present with an empty value gives the empty text; only a missing key falls back.
  EXPECT_EQ(read_lang_msg(p, "msg_Empty", "tekst"), "");
  EXPECT_EQ(read_lang_msg(p, "msg_Missing", "tekst"), "tekst");
}

}  // namespace
}  // namespace zen::model_warnings_test
