#pragma once
// The formula evaluator: an arithmetic formula is parsed once into a tree and
// the tree is evaluated on demand, as often as needed, with new variable values.
//
// Formulas hold numbers, the operators + - * / ^, parentheses, the functions
// cos sin tg ctg abs sgn sign sqrt ln exp arcsin arccos arctg arcctg sh ch th
// cth heaviside h, and variable names. Letters are case-insensitive.
// The grammar keeps the rules users' formulas rely on:
//  - a "-" directly followed by a digit at the start of the formula or right
//    after "(" is part of the number, so -2^2 is 4 while 0-2^2 is -4;
//  - a sign may open a term only at the start or after "(": 1+-2 does not parse;
//  - an exponent is a single number or variable, optionally in parentheses,
//    and powers chain to the left: 2^3^2 is (2^3)^2;
//  - a function needs its argument in parentheses.
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zen {

// Raised by TCalcExpress::calc when a formula cannot be evaluated: it did not
// parse, it names a variable that has no value, or an operation has no finite
// result (division by zero, logarithm or root of a negative number, overflow).
class CalcError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

class TCalcExpress {
public:
  // Parentheses and function calls nested deeper than this do not parse.
  static constexpr int max_nesting = 100;

  // Starts with the formula "0", no variables and "." as decimal separator.
  TCalcExpress();

  // The formula as last set, lower-cased.
  const std::string& Formula() const { return formula_; }
  // Stores and parses a formula. Never throws: a formula that does not parse
  // sets Err() and leaves no tree, so calc() then fails.
  void set_Formula(std::string_view text);

  // Whether the last parse failed, and why (empty when it did not).
  bool Err() const { return err_; }
  const std::string& parse_error() const { return parse_error_; }

  // Variable names; a name's position is the position of its value in the
  // values given to calc(). Names match case-insensitively. Setting them parses
  // the formula again, since positions are fixed when a formula is parsed.
  const std::vector<std::string>& Variables() const { return variables_; }
  // The variable names the parsed formula uses, lower-cased, once per use.
  const std::vector<std::string>& names() const { return names_; }
  void set_Variables(std::vector<std::string> names);

  // The decimal separator of numbers in formulas: "." or ",". Setting it parses
  // the formula again. Any other character throws std::invalid_argument.
  char separator() const { return separator_; }
  void set_separator(char separator);

  // Evaluates the parsed formula with the given variable values. Throws
  // CalcError when there is no tree, when a variable has no value (a name
  // missing from Variables, a position beyond `values`, a value that is not
  // finite) or when an operation has no finite result.
  double calc(std::span<const double> values = {}) const;

private:
  // One node of the parsed tree, held in postfix order (operands before their
  // operator). The kinds keep the evaluator's traditional numbering.
  enum class Kind : std::uint8_t {
    plus = 3, minus = 4, times = 5, divide = 6, number = 7, variable = 8,
    negate = 9,
    cos = 10, sin, tg, ctg, abs, sgn, sqrt, ln, exp, arcsin, arccos, arctg,
    arcctg, sh, ch, th, cth, heaviside = 27,
    power = 31,
  };
  struct Node {
    double number = 0;       // number: its value
    std::int32_t pos = -1;   // variable: position in Variables, -1 when absent
    std::int32_t name = -1;  // variable: index into the formula's names
    Kind kind = Kind::number;
  };

  struct Parser;
  void parse();

  std::string formula_;
  std::vector<std::string> variables_;
  std::vector<std::string> variables_lower_;
  char separator_ = '.';
  bool err_ = false;
  std::string parse_error_;
  std::vector<Node> tree_;          // empty when the last parse failed
  std::vector<std::string> names_;  // variable names met in the formula
  std::size_t stack_needed_ = 0;    // deepest value stack calc() needs
};

}  // namespace zen
