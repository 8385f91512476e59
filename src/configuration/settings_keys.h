#pragma once
// Key tables of the settings file. Each section that is a plain list of keys is
// declared once as a table of rows; the list writer, the in-place writer and the
// reader all walk the same rows, so what is written is what is read.
//
// Declaring a section:
//
//   KeyTable t{"inne", {}};
//   t.rows.emplace_back("calculate_inverts", O | P, O | P, Form::Flag,
//                       Bind::check("cb_CalculateInvertsAccordToMainSection"), Def::flag(false));
//   t.rows.emplace_back("przepad_od", O | P, O | P | L, Form::Int,
//                       Bind::var(&ZmienneOpcji::prog_przepadu), Def::integer(500)).strict_();
//   t.rows.emplace_back("szerokosc", O, O, Form::Text, Bind::text("e_szer"), Def::text("0.50")).n();
//
// and walked with zapisz_klucze(sink, stan, t, word, which) and
// czytaj_klucze(stan, t, word, which).
//
// A row names the key, the subset words that write it and that read it, its value
// form, what it feeds (a control of the option store, a program variable, a field
// of the project) and its default. Rows stand in the order the list writer writes them.
#include "configuration/option_store.h"
#include "configuration/option_vars.h"
#include "model/colour_text.h"
#include "model/ini_text.h"
#include "model/kosztorysy.h"

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace zen {

struct OptionsContext;

// The subset words of the settings operations.
enum class Slowo : std::uint8_t { opcje, plik, koszt, opcje_koszt, close, lang, inne };
Slowo slowo_z_tekstu(std::string_view typ);

// Sets of words, for the "written" and "read" columns of a key table.
using Slowa = std::uint8_t;
inline constexpr Slowa O = 1;  // "opcje"
inline constexpr Slowa P = 2;  // "plik"
inline constexpr Slowa L = 4;  // "lang"
inline constexpr Slowa C = 8;  // "koszt"
inline constexpr Slowa K = 16; // "opcje_koszt"
inline constexpr Slowa Z = 32; // "close"
Slowa bit_slowa(Slowo s);

// How a value is written and read.
enum class Form : std::uint8_t {
  Flag,    // "1"/"0"; read as an integer, any integer but 0 is on
  Int,     // decimal; read by the integer rule
  Real,    // general form, 15 significant digits, locale separator
  RealF,   // six decimals
  Real2F,  // two decimals
  Text,    // unchanged
  Colour,  // colour name or "$00BBGGRR"
  Glyph,   // "ţ" on, "¨" off
};

// A value on its way between a file and the store.
using Value = std::variant<bool, std::int64_t, double, std::string, std::uint32_t>;

// The whole numbers a key may take, bounds included.
struct Zakres {
  std::int64_t od = 0;
  std::int64_t do_ = 0;
};
// Those an integer field of type T holds; none for other types.
template <typename T>
constexpr std::optional<Zakres> zakres_typu() {
  if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>)
    return Zakres{static_cast<std::int64_t>(std::numeric_limits<T>::min()),
                  static_cast<std::int64_t>(std::numeric_limits<T>::max())};
  else return std::nullopt;
}

// The fields of the open project that settings carry; staged with the store.
struct PolaProjektu {
  std::string plik_konfiguracji;
  std::array<double, 4> start_xy{};
  std::uint16_t nastepny_typosz = 0;
  int wersja_pliku = 0;
  std::uint8_t wartosc_pusta = 0;
  std::int16_t profil_glowny = -1;
  bool operator==(const PolaProjektu&) const = default;
};
PolaProjektu pola_projektu(const OptionsContext& program);
void zapisz_pola_projektu(OptionsContext& program, const PolaProjektu& pola);

// What reading a subset changed beyond the store, applied once the read is done.
struct SkutkiOdczytu {
  std::optional<bool> bez_metryki;    // the title-block page's "&Bez metryki"
  bool przypisz_kolumny = false;      // the node grid's columns rebuilt from the column tables
  std::optional<int> panel_oczyszczalni;  // the treatment-plant panel to refresh: 0 drainage field, 1 sand filter
};
// Applies the effects of a read to the program (the reader does it once the file is read).
void zastosuj_skutki(OptionsContext& program, const SkutkiOdczytu& skutki);

// The state a settings operation works on: the store, the program variables and
// the project's fields. Writers point it at the live objects; the reader at
// copies that replace the live ones only when the whole file has been read.
struct Stan {
  Stan(OptionsContext& prog, OptionStore& kontrolki, ZmienneOpcji& zmienne, PolaProjektu& pola, Slowo w,
       std::string jezyk_sekcji, char separator_dziesietny)
      : program(prog), k(kontrolki), z(zmienne), p(pola), slowo(w), jezyk(std::move(jezyk_sekcji)),
        separator(separator_dziesietny) {}

  OptionsContext& program;
  OptionStore& k;
  ZmienneOpcji& z;
  PolaProjektu& p;
  Slowo slowo;
  std::string jezyk;          // lower-cased language name, ending of the language sections
  char separator = ',';       // the locale's decimal separator
  // Reading only: the document read, its bad values and the effects to apply.
  const IniDocument* dokument = nullptr;
  std::vector<std::string> bledne;  // "[section] key=value" of values that did not convert
  SkutkiOdczytu skutki;
  // The cost-estimate record the state works on: the reader's copy, else the project's.
  kosztorysy* koszty = nullptr;
  kosztorysy& kosztorys() const;
};

// What a key feeds: how its value is taken for writing and set when read.
struct Bind {
  std::function<Value(const Stan&)> get;
  std::function<void(Stan&, const Value&)> set;
  // The integers what it feeds can hold; a value read beyond them is damaged.
  std::optional<Zakres> zakres = std::nullopt;
  // What the control itself takes beyond that (a list's items, a spin's
  // range): a value read that it would change is damaged too.
  std::function<bool(const Stan&, std::int64_t)> przyjmuje = nullptr;

  // A control of the store: check box / pressed button, item index, text, colour, grid cell, hint.
  static Bind check(ControlKey key);
  static Bind index(ControlKey key);
  static Bind text(ControlKey key);
  static Bind spin(ControlKey key);
  static Bind colour(ControlKey key);
  static Bind cell(ControlKey grid, int col, int row);
  static Bind hint(ControlKey key);
  // A program variable or a field of the project.
  template <typename T>
  static Bind var(T ZmienneOpcji::*member);
  template <typename T>
  static Bind pole(T PolaProjektu::*member);
};

// A key's default: a constant, or computed from the state (the current value of a control...).
struct Def {
  std::function<Value(const Stan&)> value;
  static Def flag(bool on);
  static Def integer(std::int64_t n);
  static Def real(double x);
  static Def text(std::string t);
  static Def colour(std::uint32_t c);
  // The current value of what the key feeds: a missing key leaves it as it is.
  static Def current();
};

struct KeyRow {
  std::string key;
  Slowa written = 0;   // words under which both writers write it
  Slowa read = 0;      // words under which the reader reads it
  Form form = Form::Text;
  Bind bind;
  Def def;
  bool normalise = false;     // "N": "." and "," become the locale's separator before converting
  bool strict = false;        // a value that does not convert is a damaged value (reported)
  bool language_key = false;  // the key ends with "_" + the language ("default_infotable_")
  // Runs after the key was read (also when it took its default).
  std::function<void(Stan&)> after_read;
  // A value read that this refuses is a damaged value: the key takes its default.
  std::function<bool(const Stan&, const Value&)> accepts;
  // The integers the row allows, within those its binding holds (in_range).
  std::optional<Zakres> zakres;

  KeyRow(std::string k, Slowa w, Slowa r, Form f, Bind b, Def d)
      : key(std::move(k)), written(w), read(r), form(f), bind(std::move(b)), def(std::move(d)) {}
  KeyRow& n() { normalise = true; return *this; }
  KeyRow& strict_() { strict = true; return *this; }
  KeyRow& for_language() { language_key = true; return *this; }
  KeyRow& then(std::function<void(Stan&)> f) { after_read = std::move(f); return *this; }
  KeyRow& only_if(std::function<bool(const Stan&, const Value&)> f) { accepts = std::move(f); return *this; }
  // An integer outside [lo, hi] is a damaged value.
  KeyRow& in_range(std::int64_t lo, std::int64_t hi) {
    zakres = Zakres{lo, hi};
    return *this;
  }
  // The key as written in the file for the state's language.
  std::string name_in(const Stan& s) const { return language_key ? key + s.jezyk : key; }
};

struct KeyTable {
  std::string section;
  std::vector<KeyRow> rows;
};

// Where the writers put lines: the shared line list, or an in-memory ini document.
class SettingsSink {
public:
  virtual ~SettingsSink() = default;
  // Starts a block of the section; the list writer writes its header line.
  virtual void section(const std::string& name) = 0;
  virtual void put(const std::string& key, const std::string& value) = 0;
  // Removes a section before it is written again (the in-place writer only).
  virtual void erase_section(const std::string& name) = 0;
  // True for the list writer, which writes "utf=1" itself at the head of [format].
  virtual bool is_list() const = 0;
};

// Whether a value read for `row` lies within what the row allows and what its
// binding can hold. An integer beyond them never wraps into the field: the
// reader takes it for a damaged value, and the key its default, with the
// message damaged values get. Every reader of a settings integer asks this.
bool w_zakresie(const KeyRow& row, const Value& value);
// The same for an integer read by hand into a field that holds `zakres`.
bool w_zakresie(std::int64_t n, const Zakres& zakres);

// Value forms: text of a value, and value of a text (nothing when it does not convert).
std::string format_value(Form form, const Value& value, char separator);
std::optional<Value> parse_value(Form form, std::string_view text, char separator);

// Writes the rows of `table` whose written words hold `word` and for which
// `which(row)` holds, in table order, into `sink` under a fresh section header.
// The header is written even when no row is chosen, when `header_always`.
void zapisz_klucze(SettingsSink& sink, Stan& stan, const KeyTable& table, Slowa word,
                   const std::function<bool(const KeyRow&)>& which, bool header_always = true);
// Reads the rows of `table` whose read words hold `word` and for which `which(row)` holds.
void czytaj_klucze(Stan& stan, const KeyTable& table, Slowa word, const std::function<bool(const KeyRow&)>& which);


// ---------------------------------------------------------------------------

namespace detail {
std::int64_t as_int(const Value& v);
double as_real(const Value& v);
bool as_bool(const Value& v);
std::string as_text(const Value& v);
}  // namespace detail

template <typename T>
Bind Bind::var(T ZmienneOpcji::*member) {
  Bind b{[member](const Stan& s) -> Value {
            const T& v = s.z.*member;
            if constexpr (std::is_same_v<T, bool>) return v;
            else if constexpr (std::is_floating_point_v<T>) return static_cast<double>(v);
            else if constexpr (std::is_integral_v<T>) return static_cast<std::int64_t>(v);
            else return std::string(v);
          },
          [member](Stan& s, const Value& value) {
            T& v = s.z.*member;
            if constexpr (std::is_same_v<T, bool>) v = detail::as_bool(value);
            else if constexpr (std::is_floating_point_v<T>) v = static_cast<T>(detail::as_real(value));
            // The reader let through only what the field holds (zakres).
            else if constexpr (std::is_integral_v<T>) v = static_cast<T>(detail::as_int(value));
            else v = detail::as_text(value);
          }};
  b.zakres = zakres_typu<T>();
  return b;
}

template <typename T>
Bind Bind::pole(T PolaProjektu::*member) {
  Bind b{[member](const Stan& s) -> Value {
            const T& v = s.p.*member;
            if constexpr (std::is_floating_point_v<T>) return static_cast<double>(v);
            else if constexpr (std::is_integral_v<T>) return static_cast<std::int64_t>(v);
            else return std::string(v);
          },
          [member](Stan& s, const Value& value) {
            T& v = s.p.*member;
            if constexpr (std::is_floating_point_v<T>) v = static_cast<T>(detail::as_real(value));
            else if constexpr (std::is_integral_v<T>) v = static_cast<T>(detail::as_int(value));
            else v = detail::as_text(value);
          }};
  b.zakres = zakres_typu<T>();
  return b;
}

}  // namespace zen
