#include "model/utils.h"

#include "model/encoding.h"
#include "model/ini_text.h"
#include "platform/atomic_file.h"
#include "platform/derived_file.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <iterator>
#include <system_error>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zen {

namespace fs = std::filesystem;

std::string zamien_wszystkie(std::string_view wzor, std::string_view zamiennik, std::string_view tekst) {
  if (wzor.empty()) return std::string(tekst);
  std::string out;
  out.reserve(tekst.size());
  std::size_t start = 0;
  for (std::size_t pos; (pos = tekst.find(wzor, start)) != std::string_view::npos; start = pos + wzor.size()) {
    out.append(tekst.substr(start, pos - start));
    out.append(zamiennik);
  }
  out.append(tekst.substr(start));
  return out;
}

std::string zamien_tekst(std::string_view wzor, std::string_view zamiennik, std::string_view tekst) {
  if (tekst.empty()) return {};
  if (wzor.empty()) return std::string(tekst);
  if (zamiennik.find(wzor) != std::string_view::npos) return zamien_wszystkie(wzor, zamiennik, tekst);
  // The text is taken character by character into `out`, which never holds an
  // occurrence: the first occurrence of the whole text is the first one to
  // complete at the end of `out`. Its replacement goes back in front of the
  // rest, to be read again with what stands before it, as a search restarted
  // from the beginning would.
  std::string out;
  out.reserve(tekst.size());
  std::string rest(tekst.rbegin(), tekst.rend());  // reversed: the next character is at the back
  while (!rest.empty()) {
    out += rest.back();
    rest.pop_back();
    if (out.size() >= wzor.size() && std::string_view(out).substr(out.size() - wzor.size()) == wzor) {
      out.resize(out.size() - wzor.size());
      rest.append(zamiennik.rbegin(), zamiennik.rend());
    }
  }
  return out;
}

std::string usun_tekst(std::string_view tekst, std::string_view wzor, unsigned ile) {
  if (ile == 0) return zamien_tekst(wzor, "", tekst);
  std::string out(tekst);
  if (wzor.empty()) return out;
  std::size_t from = 0;
  for (unsigned step = 0; step < ile; ++step) {
    const std::size_t pos = out.find(wzor, from);
    if (pos == std::string::npos) break;
    out.erase(pos, wzor.size());
    // Nothing before pos held an occurrence; only the joint can make a new one.
    from = pos >= wzor.size() - 1 ? pos - (wzor.size() - 1) : 0;
  }
  return out;
}

std::string usun_znaki_niedozwolone(std::string_view tekst) {
  constexpr std::string_view forbidden = "\\/?:*\"><|.";
  std::string out;
  out.reserve(tekst.size());
  for (char c : tekst)
    if (forbidden.find(c) == std::string_view::npos) out += c;
  return out;
}

std::vector<std::string> elementy_listy(std::string_view tekst, std::string_view koniec) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start < tekst.size()) {
    const std::size_t p = koniec.empty() ? std::string_view::npos : tekst.find(koniec, start);
    if (p == std::string_view::npos) {
      out.emplace_back(tekst.substr(start));
      break;
    }
    out.emplace_back(tekst.substr(start, p - start));
    start = p + koniec.size();
  }
  return out;
}

std::string bez_polskich_znakow(std::string_view tekst) {
  static const std::u32string polish = U"ąćęłńóśżźĄĆĘŁŃÓŚŻŹ";
  static const std::string plain = "acelnoszzACELNOSZZ";
  std::string out;
  out.reserve(tekst.size());
  for (std::size_t pos = 0; pos < tekst.size();) {
    const Utf8Step step = decode_utf8(tekst, pos);
    const std::size_t k = step.valid ? polish.find(step.code_point) : std::u32string::npos;
    if (k != std::u32string::npos) out += plain[k];
    else out.append(tekst.substr(pos, step.length));
    pos += step.length;
  }
  return out;
}

std::string kody_dxf_na_znaki(std::string_view tekst, std::string_view kod) {
  return zamien_wszystkie(kod, kod == "%%p" ? "\u00B1" : "\u00B0", tekst);
}

std::string tylko_cyfry(std::string_view tekst) {
  std::string out = "0";
  for (char c : tekst)
    if (c >= '0' && c <= '9') out += c;
  return out;
}

std::string cyfry_kwoty(std::string_view tekst, char separator) {
  if (tekst.empty()) return "0";
  std::string amount;
  const std::size_t sep = tekst.find(separator);
  if (sep == std::string_view::npos) {
    amount = std::string(tekst) + "00";
  } else {
    // Keep at most two characters behind the separator, then pad to two.
    std::size_t end = sep + 1;
    int behind = 0;
    for (; behind < 2 && end < tekst.size(); ++behind) end += decode_utf8(tekst, end).length;
    amount = std::string(tekst.substr(0, end));
    amount.append(static_cast<std::size_t>(2 - behind), '0');
  }
  return tylko_cyfry(amount);
}

std::string bool2znak(bool flaga, char32_t prawda, char32_t falsz) {
  std::string out;
  append_utf8(out, flaga ? prawda : falsz);
  return out;
}

std::string popraw_separator(std::string_view tekst, char separator) {
  std::string out(tekst);
  for (char& c : out) {
    if (separator == '.') {
      if (c == ',') c = '.';
    } else if (c == '.') {
      c = separator;
    }
  }
  return out;
}

double zaokraglij(int cyfry, double wartosc, RoundingMode mode) {
  if (cyfry < 0) return wartosc;
  static constexpr double potegi[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                      1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  const double scale = cyfry <= 22 ? potegi[cyfry] : std::pow(10.0, cyfry);
  // The product is rounded to a double; `error` is what that rounding lost, so
  // a half is judged on the exact product: 2.675 (a little below 2.675) times
  // 100 is 267.4999..., which the double product shows as 267.5.
  double product = scale * wartosc;
  const double error = std::fma(scale, wartosc, -product);
  if (mode == RoundingMode::nearest_even && std::isfinite(product) && error != 0) {
    const double lower = std::floor(product);
    if (product - lower == 0.5) product = error > 0 ? lower + 1 : lower;
  }
  const auto rounded = round_to_int64(product, mode);
  if (!rounded) return wartosc;
  return static_cast<double>(*rounded) / scale;
}

double ile_odcinkow(double dlugosc, double krok) {
  if (!(krok > 0)) return std::ceil(dlugosc / krok);
  return std::ceil((dlugosc - tolerancja_dlugosci) / krok);
}

std::string formatuj_zaokr(int cyfry, double wartosc, char separator) {
  return format_fixed_half_up(wartosc, cyfry, separator);
}

KeyFilterResult filtr_klawisza_liczby(char32_t key, std::string_view box_text, char separator) {
  if (key == U',' || key == U'.') key = static_cast<unsigned char>(separator);
  const bool is_separator = key == static_cast<unsigned char>(separator);
  bool pass = key == 8 || key == 13 || key == U'-' || (key >= U'0' && key <= U'9') || is_separator;
  if (is_separator && box_text.find(separator) != std::string_view::npos) pass = false;
  if (!pass) return {0, true};
  return {key, false};
}

KeyFilterResult filtr_klawisza_calkowitej(char32_t key) {
  if (key == 8 || key == 13 || key == U'-' || (key >= U'0' && key <= U'9')) return {key, false};
  return {0, true};
}

FileNameDisplay pokaz_nazwe_pliku(std::string_view path) {
  const std::size_t slash = path.find_last_of("/\\");
  return {std::string(slash == std::string_view::npos ? path : path.substr(slash + 1)), std::string(path)};
}

std::uintmax_t rozmiar_pliku(const std::string& path) {
  // Only a regular file has a size to tell: a FIFO is not even opened.
  const bool file = platform::check_regular_file(path);
  std::error_code error;
  const std::uintmax_t size = file ? fs::file_size(path, error) : 0;
  if (!file || error)
    throw fs::filesystem_error("nie można otworzyć pliku", path,
                               error ? error : std::make_error_code(std::errc::io_error));
  return size;
}

Clock system_clock() {
  return [] { return std::chrono::system_clock::now(); };
}

namespace {

// The local calendar day of a moment, as days since 1970-01-01.
long long local_day(std::chrono::system_clock::time_point moment) {
  const std::time_t t = std::chrono::system_clock::to_time_t(moment);
  std::tm parts{};
  localtime_r(&t, &parts);
  const std::chrono::year_month_day day{std::chrono::year{parts.tm_year + 1900},
                                        std::chrono::month{static_cast<unsigned>(parts.tm_mon + 1)},
                                        std::chrono::day{static_cast<unsigned>(parts.tm_mday)}};
  return std::chrono::sys_days{day}.time_since_epoch().count();
}

// A hard link to `path` put in place of `copy`; false where none can be made.
// Only to a file of this account: a link to another's file in a shared folder
// (sticky, as /tmp is) could not be removed again by this one.
bool make_link(const std::string& path, const std::string& copy) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || info.st_uid != ::geteuid()) return false;
  const std::string nowy = copy + ".lnk";
  ::unlink(nowy.c_str());
  // The file a linked project names, not the link: the save replaces that file.
  if (::linkat(AT_FDCWD, path.c_str(), AT_FDCWD, nowy.c_str(), AT_SYMLINK_FOLLOW) != 0) return false;
  if (std::rename(nowy.c_str(), copy.c_str()) == 0) return true;
  ::unlink(nowy.c_str());
  return false;
}

void make_copy(const std::string& path, const std::string& copy, std::chrono::system_clock::time_point now,
               bool dowiazanie) {
  if (dowiazanie && make_link(path, copy)) return;
  std::string bytes;
  if (!platform::read_file(path, bytes))
    throw fs::filesystem_error("nie można odczytać pliku", path, std::make_error_code(std::errc::io_error));
  if (!platform::write_derived_file_atomic(copy, bytes))
    throw fs::filesystem_error("nie można zapisać kopii pliku", copy, std::make_error_code(std::errc::io_error));
  std::error_code error;
  fs::last_write_time(copy, std::chrono::file_clock::from_sys(now), error);
  if (error) throw fs::filesystem_error("nie można ustawić daty kopii pliku", copy, error);
}

}  // namespace

std::string nazwa_kopii_zapasowej(const std::string& path, std::string_view rozszerzenie) {
  std::string extension(rozszerzenie);
  if (extension.empty() || extension.front() != '.') extension.insert(extension.begin(), '.');
  const std::size_t ukosnik = path.find_last_of('/');
  const std::size_t od = ukosnik == std::string::npos ? 0 : ukosnik + 1;
  const std::string_view nazwa = std::string_view(path).substr(od);
  return path.substr(0, od) + platform::bounded_file_name(nazwa, extension.size()) + extension;
}

bool kopia_zapasowa(const std::string& path, std::string_view rozszerzenie, int dni, const Clock& clock,
                    bool dowiazanie) {
  std::string extension(rozszerzenie);
  if (extension.empty() || extension.front() != '.') extension.insert(extension.begin(), '.');
  const std::string copy = nazwa_kopii_zapasowej(path, extension);
  std::error_code error;
  if (!fs::is_regular_file(path, error)) return false;
  const auto now = clock();
  // The copy's name is the program's own: anything but a regular file there
  // (a link, perhaps unpacked with someone else's folder) is no copy, and the
  // new copy takes its place without writing through it.
  if (!fs::is_regular_file(fs::symlink_status(copy, error))) {
    make_copy(path, copy, now, dowiazanie);
    return true;
  }
  const auto written = fs::last_write_time(copy, error);
  if (error) throw fs::filesystem_error("nie można odczytać daty kopii pliku", copy, error);
  const long long age = local_day(now) - local_day(std::chrono::file_clock::to_sys(written));
  bool renew = age >= dni;
  if (!renew && equals_ignore_case(extension, ".err")) {
    const auto copy_size = fs::file_size(copy, error);
    const auto file_size = error ? 0 : fs::file_size(path, error);
    renew = !error && copy_size < file_size;
  }
  if (renew) make_copy(path, copy, now, dowiazanie);
  return renew;
}

std::optional<long long> dni_od_zapisu(const std::string& path, const Clock& clock) {
  std::error_code error;
  const auto written = fs::last_write_time(path, error);
  if (error) return std::nullopt;
  return local_day(clock()) - local_day(std::chrono::file_clock::to_sys(written));
}

std::string dluga_nazwa_pliku(const std::string& path) {
  if (path.empty()) return path;
  std::error_code error;
  const std::filesystem::path pelna = std::filesystem::absolute(path, error);
  return error ? path : pelna.lexically_normal().string();
}

namespace {

struct ZapamietanyIni {
  std::string path;
  IniDocument document;
};

ZapamietanyIni& zapamietany() {
  static ZapamietanyIni z;
  return z;
}

}  // namespace

void ini_zapamietaj(const std::string& path, IniDocument document) {
  zapamietany() = {path, std::move(document)};
}

std::string ini_czytaj_zapisz(const std::string& path, std::string_view section, std::string_view key,
                              std::string_view fallback) {
  const ZapamietanyIni& z = zapamietany();
  if (!path.empty() && path == z.path) return z.document.read(section, key, fallback);
  return load_ini(path).read(section, key, fallback);
}

}  // namespace zen
