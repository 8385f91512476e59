#include "model/calc_express.h"

#include <array>
#include <charconv>
#include <cmath>
#include <numbers>
#include <string>
#include <system_error>
#include <utility>

namespace zen {

namespace {

// Upper- and lower-case Polish letters in UTF-8.
constexpr std::array<std::pair<std::string_view, std::string_view>, 9> polish_letters{{
    {"\xC4\x84", "\xC4\x85"}, {"\xC4\x86", "\xC4\x87"}, {"\xC4\x98", "\xC4\x99"},
    {"\xC5\x81", "\xC5\x82"}, {"\xC5\x83", "\xC5\x84"}, {"\xC3\x93", "\xC3\xB3"},
    {"\xC5\x9A", "\xC5\x9B"}, {"\xC5\xB9", "\xC5\xBA"}, {"\xC5\xBB", "\xC5\xBC"},
}};

// Lower-cases ASCII letters and the Polish letters; other bytes stay.
std::string lower_case(std::string_view text) {
  std::string out(text);
  for (std::size_t i = 0; i < out.size(); ++i) {
    char& c = out[i];
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    } else if (i + 1 < out.size()) {
      for (const auto& [upper, lower] : polish_letters) {
        if (out.compare(i, 2, upper) == 0) {
          out.replace(i, 2, lower);
          ++i;
          break;
        }
      }
    }
  }
  return out;
}

// Length of the lower-case Polish letter at `i`, 0 when there is none.
std::size_t polish_letter_at(std::string_view text, std::size_t i) {
  for (const auto& entry : polish_letters)
    if (text.substr(i, 2) == entry.second) return 2;
  return 0;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_name_start(char c) { return (c >= 'a' && c <= 'z') || c == '_'; }

struct FunctionName {
  std::string_view name;
  int kind;
};
constexpr std::array<FunctionName, 20> function_names{{
    {"cos", 10},    {"sin", 11},       {"tg", 12},     {"ctg", 13},    {"abs", 14},
    {"sgn", 15},    {"sign", 15},      {"sqrt", 16},   {"ln", 17},     {"exp", 18},
    {"arcsin", 19}, {"arccos", 20},    {"arctg", 21},  {"arcctg", 22}, {"sh", 23},
    {"ch", 24},     {"th", 25},        {"cth", 26},    {"heaviside", 27}, {"h", 27},
}};

std::string_view function_name(int kind) {
  for (const auto& f : function_names)
    if (f.kind == kind) return f.name;
  return "?";
}

// Token kinds of the lexer; function names carry their node kind (10 to 27).
enum Token : int {
  t_end = 0, t_open = 1, t_close = 2, t_plus = 3, t_minus = 4, t_times = 5,
  t_divide = 6, t_number = 7, t_name = 8, t_power = 31,
};
bool is_function(int token) { return token >= 10 && token <= 27; }

struct ParseFailure {
  std::string message;
};

}  // namespace

// Recursive-descent parser writing the tree in postfix order. Recursion goes
// one level deeper only for a parenthesised group or a function argument, and
// their nesting is limited, so no formula can exhaust the stack.
struct TCalcExpress::Parser {
  Parser(TCalcExpress& target, std::string_view formula) : out(target), text(formula) {}

  TCalcExpress& out;
  std::string_view text;
  std::size_t pos = 0;
  int prev_lex = 0;  // kind of the token before the current one
  int cur_lex = 0;   // kind of the last token read (stays at the end)
  int token = 0;     // the current token, t_end at the end of the text
  int bc = 0;        // bracket balance
  double number = 0;
  std::string name;
  std::size_t depth = 0;  // values on the evaluation stack so far

  [[noreturn]] void fail(std::string message) { throw ParseFailure{std::move(message)}; }

  void emit(Node node) {
    switch (node.kind) {
      case Kind::number:
      case Kind::variable:
        if (++depth > out.stack_needed_) out.stack_needed_ = depth;
        break;
      case Kind::plus:
      case Kind::minus:
      case Kind::times:
      case Kind::divide:
      case Kind::power:
        --depth;
        break;
      default:
        break;  // unary: the stack keeps its depth
    }
    out.tree_.push_back(node);
  }
  void emit(Kind kind) { emit(Node{0, -1, -1, kind}); }

  void emit_leaf() {
    if (token == t_number) {
      emit(Node{number, -1, -1, Kind::number});
      return;
    }
    std::int32_t index = -1;
    for (std::size_t i = 0; i < out.variables_lower_.size(); ++i) {
      if (out.variables_lower_[i] == name) {
        index = static_cast<std::int32_t>(i);
        break;
      }
    }
    out.names_.push_back(name);
    emit(Node{0, index, static_cast<std::int32_t>(out.names_.size() - 1), Kind::variable});
  }

  // Reads a number starting at `pos` (after an optional "-"): digits, then
  // optionally the separator and digits, then optionally "e", a sign and digits.
  std::size_t read_number(std::size_t start) {
    std::size_t i = start;
    if (text[i] == '-') ++i;
    auto digits = [&] {
      std::size_t from = i;
      while (i < text.size() && is_digit(text[i])) ++i;
      return i - from;
    };
    digits();
    if (i < text.size() && text[i] == out.separator_) {
      ++i;
      if (digits() == 0) fail("Wrong number.");
    }
    if (i < text.size() && text[i] == 'e') {
      ++i;
      if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
      if (digits() == 0) fail("Wrong number.");
    }
    std::string plain(text.substr(start, i - start));
    for (char& c : plain)
      if (c == out.separator_) c = '.';
    auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), number);
    if (ec == std::errc::result_out_of_range) {
      if (!tiny(plain)) fail("Number out of range.");
      number = plain[0] == '-' ? -0.0 : 0.0;
    } else if (ec != std::errc() || end != plain.data() + plain.size()) {
      fail("Wrong number.");
    }
    return i;
  }

  // Whether a number that does not fit a double is too small rather than too
  // large: the decimal exponent of its first significant digit is negative.
  static bool tiny(std::string_view plain) {
    std::size_t i = plain[0] == '-' ? 1 : 0;
    long long int_digits = 0;  // integer digits from the first non-zero one
    for (; i < plain.size() && is_digit(plain[i]); ++i)
      if (int_digits > 0 || plain[i] != '0') ++int_digits;
    long long lead = int_digits - 1;  // exponent of the first significant digit
    if (i < plain.size() && plain[i] == '.') {
      long long zeros = 0;
      for (++i; i < plain.size() && plain[i] == '0'; ++i) ++zeros;
      if (int_digits == 0) lead = -(zeros + 1);
      while (i < plain.size() && is_digit(plain[i])) ++i;
    }
    long long exponent = 0;
    if (i < plain.size() && plain[i] == 'e') {
      bool negative = false;
      if (plain[++i] == '+' || plain[i] == '-') negative = plain[i++] == '-';
      for (; i < plain.size() && exponent < 1'000'000; ++i) exponent = exponent * 10 + (plain[i] - '0');
      if (negative) exponent = -exponent;
    }
    return lead + exponent < 0;
  }

  void next() {
    while (pos < text.size() && text[pos] == ' ') ++pos;
    if (pos >= text.size()) {
      token = t_end;
      return;
    }
    const char c = text[pos];
    int kind = 0;
    std::size_t end = pos + 1;
    switch (c) {
      case '(': kind = t_open; break;
      case ')': kind = t_close; break;
      case '+': kind = t_plus; break;
      case '*': kind = t_times; break;
      case '/': kind = t_divide; break;
      case '^': kind = t_power; break;
      case '-':
        if (end < text.size() && is_digit(text[end]) && (cur_lex == t_end || cur_lex == t_open)) {
          kind = t_number;
          end = read_number(pos);
        } else {
          kind = t_minus;
        }
        break;
      default:
        if (is_digit(c)) {
          kind = t_number;
          end = read_number(pos);
        } else if (is_name_start(c) || polish_letter_at(text, pos) > 0) {
          end = pos + (is_name_start(c) ? 1 : 2);
          while (end < text.size()) {
            if (is_name_start(text[end]) || is_digit(text[end])) {
              ++end;
            } else if (std::size_t n = polish_letter_at(text, end); n > 0) {
              end += n;
            } else {
              break;
            }
          }
          name.assign(text.substr(pos, end - pos));
          kind = t_name;
          for (const auto& f : function_names)
            if (f.name == name) kind = f.kind;
        } else {
          fail("Unexpected character at position " + std::to_string(pos + 1) + ".");
        }
    }
    pos = end;
    prev_lex = cur_lex;
    cur_lex = kind;
    token = kind;
  }

  void open() {
    if (++bc > max_nesting) fail("Parentheses nested too deep.");
  }

  // An expression: terms joined by "+" and "-", up to the end or a ")".
  void expression() {
    term();
    while (token != t_end && token != t_close) {
      if (token != t_plus && token != t_minus) fail("Operator expected at position " + std::to_string(pos) + ".");
      const Kind op = token == t_plus ? Kind::plus : Kind::minus;
      term();
      emit(op);
    }
    if (token == t_close) --bc;
  }

  // A term: factors joined by "*" and "/". At the start of the formula or after
  // "(", a "-" negates the whole term and a "+" is skipped.
  void term() {
    next();
    bool negative = false;
    if (prev_lex == t_end || prev_lex == t_open) {
      if (token == t_minus) {
        negative = true;
        next();
      }
      if (token == t_plus) next();
    }
    factor();
    while (token == t_times || token == t_divide) {
      const Kind op = token == t_times ? Kind::times : Kind::divide;
      next();
      factor();
      emit(op);
    }
    if (negative) emit(Kind::negate);
  }

  // A factor: a group, a number, a variable or a function call, then any
  // number of "^" each followed by one number or variable, optionally in
  // parentheses.
  void factor() {
    if (token == t_open) {
      open();
      expression();
    } else if (token == t_number || token == t_name) {
      emit_leaf();
    } else if (is_function(token)) {
      const Kind function = static_cast<Kind>(token);
      next();
      if (token != t_open) fail("A function needs its argument in parentheses.");
      open();
      expression();
      emit(function);
    } else {
      fail(token == t_end ? "Unexpected end of the formula." : "Operand expected at position " + std::to_string(pos) + ".");
    }
    next();
    while (token == t_power) {
      next();
      const bool parenthesised = token == t_open;
      if (parenthesised) next();
      if (token != t_number && token != t_name) fail("An exponent must be a number or a variable.");
      emit_leaf();
      emit(Kind::power);
      if (parenthesised) {
        next();
        if (token != t_close) fail("An exponent in parentheses must be a single number or variable.");
      }
      next();
    }
  }
};

TCalcExpress::TCalcExpress() { set_Formula("0"); }

void TCalcExpress::set_Formula(std::string_view text) {
  formula_ = lower_case(text);
  parse();
}

void TCalcExpress::set_Variables(std::vector<std::string> names) {
  variables_ = std::move(names);
  variables_lower_.clear();
  for (const std::string& n : variables_) variables_lower_.push_back(lower_case(n));
  parse();
}

void TCalcExpress::set_separator(char separator) {
  if (separator != '.' && separator != ',') throw std::invalid_argument("decimal separator must be '.' or ','");
  separator_ = separator;
  parse();
}

void TCalcExpress::parse() {
  tree_.clear();
  names_.clear();
  stack_needed_ = 0;
  err_ = false;
  parse_error_.clear();
  try {
    Parser parser{*this, formula_};
    parser.expression();
    if (parser.bc != 0) parser.fail("Unbalanced parentheses.");
  } catch (const ParseFailure& failure) {
    err_ = true;
    parse_error_ = failure.message;
    tree_.clear();
    names_.clear();
    stack_needed_ = 0;
  }
}

namespace {

[[noreturn]] void no_result(std::string_view operation, double value) {
  throw CalcError(std::string(operation) + (std::isnan(value) ? ": no defined result" : ": overflow"));
}

}  // namespace

double TCalcExpress::calc(std::span<const double> values) const {
  if (tree_.empty()) throw CalcError("The formula does not parse: " + parse_error_);

  // Formulas users write need a few stack places; a deep one gets a heap stack.
  std::array<double, 32> local;
  std::vector<double> heap;
  double* stack = local.data();
  if (stack_needed_ > local.size()) {
    heap.resize(stack_needed_);
    stack = heap.data();
  }
  std::size_t top = 0;  // number of values on the stack

  for (const Node& node : tree_) {
    double r = 0;
    switch (node.kind) {
      case Kind::number:
        stack[top++] = node.number;
        continue;
      case Kind::variable: {
        const std::string& name = names_[static_cast<std::size_t>(node.name)];
        if (node.pos < 0) throw CalcError("Unknown variable \"" + name + "\".");
        if (static_cast<std::size_t>(node.pos) >= values.size())
          throw CalcError("No value given for the variable \"" + name + "\".");
        r = values[static_cast<std::size_t>(node.pos)];
        if (!std::isfinite(r)) throw CalcError("The value of \"" + name + "\" is not a finite number.");
        stack[top++] = r;
        continue;
      }
      case Kind::plus:
      case Kind::minus:
      case Kind::times:
      case Kind::divide:
      case Kind::power: {
        const double b = stack[--top];
        const double a = stack[top - 1];
        switch (node.kind) {
          case Kind::plus: r = a + b; break;
          case Kind::minus: r = a - b; break;
          case Kind::times: r = a * b; break;
          case Kind::divide:
            if (b == 0) throw CalcError("Division by zero.");
            r = a / b;
            break;
          default:
            if (a == 0 && b < 0) throw CalcError("Zero raised to a negative power.");
            r = std::pow(a, b);
            break;
        }
        if (!std::isfinite(r)) no_result(node.kind == Kind::power ? "power" : "arithmetic", r);
        stack[top - 1] = r;
        continue;
      }
      default:
        break;
    }

    // Unary operations replace the value on top of the stack.
    const double x = stack[top - 1];
    switch (node.kind) {
      case Kind::negate: r = -x; break;
      case Kind::cos: r = std::cos(x); break;
      case Kind::sin: r = std::sin(x); break;
      case Kind::tg: r = std::tan(x); break;
      case Kind::ctg: {
        const double t = std::tan(x);
        if (t == 0) throw CalcError("ctg: division by zero.");
        r = 1 / t;
        break;
      }
      case Kind::abs: r = std::fabs(x); break;
      case Kind::sgn: r = x > 0 ? 1 : (x < 0 ? -1 : 0); break;
      case Kind::sqrt:
        if (x < 0) throw CalcError("Square root of a negative number.");
        r = std::sqrt(x);
        break;
      case Kind::ln:
        if (x <= 0) throw CalcError("Logarithm of a number that is not positive.");
        r = std::log(x);
        break;
      case Kind::exp: r = std::exp(x); break;
      case Kind::arcsin: r = std::asin(x); break;
      case Kind::arccos: r = std::acos(x); break;
      case Kind::arctg: r = std::atan(x); break;
      case Kind::arcctg: r = std::numbers::pi / 2 - std::atan(x); break;
      // The hyperbolic functions go through the library so that th and cth
      // stay exact where the exponentials alone would overflow.
      case Kind::sh: r = std::sinh(x); break;
      case Kind::ch: r = std::cosh(x); break;
      case Kind::th: r = std::tanh(x); break;
      case Kind::cth: {
        const double t = std::tanh(x);
        if (t == 0) throw CalcError("cth: division by zero.");
        r = 1 / t;
        break;
      }
      case Kind::heaviside: r = x >= 0 ? 1 : 0; break;
      default: throw CalcError("Damaged formula tree.");
    }
    if (!std::isfinite(r)) no_result(function_name(static_cast<int>(node.kind)), r);
    stack[top - 1] = r;
  }
  return stack[0];
}

}  // namespace zen
