#include "model/calc_express.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace zen::model_calc_express_test {
namespace {

enum Outcome { value, parse_fails, calc_fails };

struct Case {
  const char* formula;
  Outcome outcome;
  double expected = 0;
  char separator = '.';
};

// Every case runs with the variables x = 3, y2 = -8 and z_1 = 0.25; "pi" is a
// name with no variable behind it.
const Case cases[] = {
    // Precedence and associativity.
    {"1+2*3", value, 7},
    {"(1+2)*3", value, 9},
    {"10-4-3", value, 3},
    {"8/4/2", value, 1},
    {"2*3^2", value, 18},
    {"2^3^2", value, 64},  // powers chain to the left
    {"((2))", value, 2},
    {"  1 +  2 ", value, 3},
    // Unary minus: at the start or after "(" a "-" before a digit belongs to
    // the number; otherwise it negates the whole term.
    {"-2^2", value, 4},
    {"(-2^2)", value, 4},
    {"- 2^2", value, -4},
    {"0-2^2", value, -4},
    {"-(2)^2", value, -4},
    {"-x^2", value, -9},
    {"-2*3", value, -6},
    {"-(1+2)*2", value, -6},
    {"+2", value, 2},
    {"-+2", value, -2},
    {"1+(-2)", value, -1},
    {"sin(-0)+abs(-5)", value, 5},
    {"1+-2", parse_fails},
    {"2*-3", parse_fails},
    {"--2", parse_fails},
    {"+-2", parse_fails},
    // The exponent is one number or variable, optionally in parentheses.
    {"2^(-1)", value, 0.5},
    {"2^x", value, 8},
    {"2^(x)", value, 8},
    {"(1+1)^2", value, 4},
    {"sqrt(4)^x", value, 8},
    {"2^-1", parse_fails},
    {"2^(1+1)", parse_fails},
    {"2^sin(1)", parse_fails},
    {"2^", parse_fails},
    // Parentheses, empty formulas, stray characters.
    {"(1+2", parse_fails},
    {"1+2)", parse_fails},
    {"(1))+(2", parse_fails},
    {"()", parse_fails},
    {"", parse_fails},
    {"   ", parse_fails},
    {"1+2$", parse_fails},
    {"2 3", parse_fails},
    {"2x", parse_fails},
    {"1=1", parse_fails},
    // Numbers and the decimal separator.
    {"1.5e2", value, 150},
    {"1.5E+2", value, 150},
    {"25e-1", value, 2.5},
    {"1,5e2", value, 150, ','},
    {"1.5", parse_fails, 0, ','},
    {"1,5", parse_fails},
    {"2e", parse_fails},
    {"2e+", parse_fails},
    {"1.e5", parse_fails},
    {".5", parse_fails},
    {"1.5.3", parse_fails},
    {"1e-400", value, 0},
    {"0.000001e-320", value, 0},
    {"1e400", parse_fails},
    {"123456e305", parse_fails},
    // Names: case-insensitive, with digits and "_", functions need parentheses.
    {"SIN(0)+Cos(0)", value, 1},
    {"X*Y2", value, -24},
    {"y2+z_1", value, -7.75},
    {"pi", calc_fails},
    {"x3", calc_fails},
    {"sin 0", parse_fails},
    {"sin", parse_fails},
    {"cos_(0)", parse_fails},  // "cos_" is a name, not the function
    // Every function.
    {"cos(0)", value, 1},
    {"sin(x)", value, std::sin(3.0)},
    {"tg(1)", value, std::tan(1.0)},
    {"ctg(1)", value, 1 / std::tan(1.0)},
    {"abs(y2)", value, 8},
    {"sgn(-3)", value, -1},
    {"sgn(0)", value, 0},
    {"sign(z_1)", value, 1},
    {"sqrt(2,25)", value, 1.5, ','},
    {"ln(exp(2))", value, 2},
    {"exp(0)", value, 1},
    {"arcsin(1)", value, std::numbers::pi / 2},
    {"arccos(1)", value, 0},
    {"arctg(1)", value, std::numbers::pi / 4},
    {"arcctg(1)", value, std::numbers::pi / 4},
    {"arcctg(0-1)", value, 3 * std::numbers::pi / 4},
    {"sh(1)", value, std::sinh(1.0)},
    {"ch(1)", value, std::cosh(1.0)},
    {"th(1)", value, std::tanh(1.0)},
    {"cth(1)", value, 1 / std::tanh(1.0)},
    {"th(1000)", value, 1},
    {"cth(0-1000)", value, -1},
    {"h(0)", value, 1},
    {"heaviside(-0,5)", value, 0, ','},
    {"heaviside(2)", value, 1},
    // Arithmetic that has no finite result is an error of the evaluation.
    {"1/0", calc_fails},
    {"0/0", calc_fails},
    {"1/(x-3)", calc_fails},
    {"ln(0)", calc_fails},
    {"ln(y2)", calc_fails},
    {"sqrt(y2)", calc_fails},
    {"ctg(0)", calc_fails},
    {"cth(0)", calc_fails},
    {"arcsin(2)", calc_fails},
    {"arccos(y2)", calc_fails},
    {"0^(-1)", calc_fails},
    {"y2^z_1", calc_fails},  // a negative number to a fractional power
    {"exp(1000)", calc_fails},
    {"sh(1000)", calc_fails},
    {"1e308*10", calc_fails},
    {"1e308+1e308", calc_fails},
    {"10^400", calc_fails},
    {"sgn(1/0)", calc_fails},  // the error is not swallowed by a later function
    {"y2^x", value, -512},
    {"0^0", value, 1},
};

TEST(TCalcExpress, TableOfFormulas) {
  TCalcExpress ce;
  ce.set_Variables({"x", "y2", "z_1"});
  const std::vector<double> values{3, -8, 0.25};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("formula \"") + c.formula + "\" separator '" + c.separator + "'");
    ce.set_separator(c.separator);
    ce.set_Formula(c.formula);
    EXPECT_EQ(ce.Err(), c.outcome == parse_fails) << ce.parse_error();
    switch (c.outcome) {
      case value:
        EXPECT_NEAR(ce.calc(values), c.expected, 1e-12);
        break;
      case parse_fails:
      case calc_fails:
        EXPECT_THROW(ce.calc(values), CalcError);
        break;
    }
  }
}

TEST(TCalcExpress, ParsesOnceAndEvaluatesWithEachSetOfValues) {
  TCalcExpress ce;
  EXPECT_EQ(ce.Formula(), "0");
  EXPECT_EQ(ce.calc(), 0);

  ce.set_Formula("A*2 + B");
  EXPECT_EQ(ce.Formula(), "a*2 + b");
  EXPECT_FALSE(ce.Err());
  EXPECT_THROW(ce.calc(std::vector<double>{1, 2}), CalcError);  // names not yet known

  // Variable positions are fixed by a parse, so setting the names parses again.
  ce.set_Variables({"b", "A"});
  EXPECT_EQ(ce.calc(std::vector<double>{1, 10}), 21);
  EXPECT_EQ(ce.calc(std::vector<double>{-1, 0.5}), 0);

  // Too few values, or a value that is not finite, is an error.
  EXPECT_THROW(ce.calc(std::vector<double>{1}), CalcError);
  EXPECT_THROW(ce.calc(std::vector<double>{1, NAN}), CalcError);
  EXPECT_THROW(ce.calc(std::vector<double>{INFINITY, 1}), CalcError);

  // A failed parse leaves no tree; the next good formula clears the error.
  ce.set_Formula("a*");
  EXPECT_TRUE(ce.Err());
  EXPECT_THROW(ce.calc(std::vector<double>{1, 2}), CalcError);
  ce.set_Formula("a-b");
  EXPECT_FALSE(ce.Err());
  EXPECT_EQ(ce.calc(std::vector<double>{1, 2}), 1);

  // Changing the separator parses the formula again.
  ce.set_Formula("1,5+a");
  EXPECT_TRUE(ce.Err());
  ce.set_separator(',');
  EXPECT_FALSE(ce.Err());
  EXPECT_EQ(ce.calc(std::vector<double>{0, 1}), 2.5);
  EXPECT_THROW(ce.set_separator(';'), std::invalid_argument);
}

TEST(TCalcExpress, PolishLettersInNamesAndTheirCase) {
  TCalcExpress ce;
  ce.set_Variables({"długość", "żwir_2"});
  ce.set_Formula("DŁUGOŚĆ*2+Żwir_2");
  EXPECT_EQ(ce.Formula(), "długość*2+żwir_2");
  EXPECT_EQ(ce.calc(std::vector<double>{1.5, 4}), 7);
}

std::string repeat(const std::string& piece, int times) {
  std::string s;
  for (int i = 0; i < times; ++i) s += piece;
  return s;
}

TEST(TCalcExpress, NestingIsLimitedAndLongFormulasDoNotRecurse) {
  TCalcExpress ce;
  const int limit = TCalcExpress::max_nesting;
  ce.set_Formula(repeat("(", limit) + "1" + repeat(")", limit));
  EXPECT_FALSE(ce.Err());
  EXPECT_EQ(ce.calc(), 1);
  ce.set_Formula(repeat("abs(1+", limit) + "1" + repeat(")", limit));
  EXPECT_FALSE(ce.Err());
  EXPECT_EQ(ce.calc(), limit + 1);

  ce.set_Formula(repeat("(", limit + 1) + "1" + repeat(")", limit + 1));
  EXPECT_TRUE(ce.Err());
  ce.set_Formula(repeat("sin(", 100000));  // a hostile file: no stack overflow
  EXPECT_TRUE(ce.Err());
  EXPECT_THROW(ce.calc(), CalcError);

  // A long chain builds a deep tree, evaluated without recursion.
  ce.set_Formula("1" + repeat("+1", 200000));
  EXPECT_EQ(ce.calc(), 200001);
  ce.set_Formula(repeat("1+(", limit) + "1" + repeat(")", limit));
  EXPECT_EQ(ce.calc(), limit + 1);
}

}  // namespace
}  // namespace zen::model_calc_express_test
