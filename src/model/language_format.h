#pragma once
// The one formatter of language texts. A language file is text the user may
// edit, so its texts are never handed to printf or std::format: this reads the
// specifiers itself and can neither crash nor read past its arguments.
//
//   formatuj_jezyk("Brak pliku: %s%s", {"\n", sciezka});
//   formatuj_jezyk("%5.2f m", {1.5});          // " 1.50 m"
//
// "%%" gives "%". "%s", "%d", "%f" and "%g", with an optional "-" (left
// aligned), a width and a precision, take the next argument. Any other
// specifier, or one past the last argument, stays as written. A text given to
// a number's specifier is put in as it is; a number given to "%s" in its
// general form. Reals are written with ".", or the separator given.
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace zen {

struct ArgumentJezyka {
  ArgumentJezyka(std::string_view t) : wartosc(t) {}
  ArgumentJezyka(const std::string& t) : wartosc(std::string_view(t)) {}
  ArgumentJezyka(const char* t) : wartosc(std::string_view(t)) {}
  ArgumentJezyka(int n) : wartosc(static_cast<std::int64_t>(n)) {}
  ArgumentJezyka(std::int64_t n) : wartosc(n) {}
  ArgumentJezyka(std::size_t n) : wartosc(static_cast<std::int64_t>(n)) {}
  ArgumentJezyka(double x) : wartosc(x) {}
  std::variant<std::string_view, std::int64_t, double> wartosc;
};

std::string formatuj_jezyk(std::string_view wzor, std::span<const ArgumentJezyka> argumenty, char separator = '.');
inline std::string formatuj_jezyk(std::string_view wzor, std::initializer_list<ArgumentJezyka> argumenty,
                                  char separator = '.') {
  return formatuj_jezyk(wzor, std::span<const ArgumentJezyka>(argumenty.begin(), argumenty.size()), separator);
}

}  // namespace zen
