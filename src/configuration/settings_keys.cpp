/*
 * Moves settings between the rows of a key table and the state that a settings operation works on.
 * When writing, a value goes from the binding's getter through format_value to the sink. When
 * reading, the document's text goes through parse_value, then the range and acceptance checks,
 * then the binding's setter. Rows run in table order on one shared Stan, so a later row's default,
 * check or after_read step sees what earlier rows set. Damaged values gather in the state's bledne
 * list and do not stop the walk.
 */
#include "configuration/settings_keys.h"

#include "configuration/options_context.h"
#include "model/encoding.h"
#include "model/number_forms.h"
#include "model/utils.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace zen {

// The match is exact and case-sensitive. Any other text gives inne, whose bit is 0, so the table
// walks below then choose no row.
Slowo slowo_z_tekstu(std::string_view typ) {
  if (typ == "opcje") return Slowo::opcje;
  if (typ == "plik") return Slowo::plik;
  if (typ == "koszt") return Slowo::koszt;
  if (typ == "opcje_koszt") return Slowo::opcje_koszt;
  if (typ == "close") return Slowo::close;
  if (typ == "lang") return Slowo::lang;
  return Slowo::inne;
}

// Gives the single bit to test against a row's written and read masks; inne gives 0, which matches
// no mask.
Slowa bit_slowa(Slowo s) {
  switch (s) {
    case Slowo::opcje: return O;
    case Slowo::plik: return P;
    case Slowo::lang: return L;
    case Slowo::koszt: return C;
    case Slowo::opcje_koszt: return K;
    case Slowo::close: return Z;
    case Slowo::inne: return 0;
  }
  return 0;
}

// Takes a copy, so a read can change the fields without touching the program until
// zapisz_pola_projektu puts them back.
PolaProjektu pola_projektu(const OptionsContext& program) {
  PolaProjektu p;
  p.plik_konfiguracji = program.biezacy_projekt.plik_konfiguracji;
  p.start_xy = program.biezacy_projekt.start_xy;
  p.nastepny_typosz = program.biezacy_projekt.nastepny_typosz;
  p.wersja_pliku = program.wersja_pliku;
  p.wartosc_pusta = program.wartosc_pusta;
  p.profil_glowny = program.biezacy_projekt.profil_glowny;
  return p;
}

// Copies back everything pola_projektu took except profil_glowny, so a change to that field in the
// copy does not reach the program.
void zapisz_pola_projektu(OptionsContext& program, const PolaProjektu& p) {
  program.biezacy_projekt.plik_konfiguracji = p.plik_konfiguracji;
  program.biezacy_projekt.start_xy = p.start_xy;
  program.biezacy_projekt.nastepny_typosz = p.nastepny_typosz;
  program.wersja_pliku = p.wersja_pliku;
  program.wartosc_pusta = p.wartosc_pusta;
}

kosztorysy& Stan::kosztorys() const { return koszty != nullptr ? *koszty : program.kosztorysy_projektu; }

// ---------------------------------------------------------------------------
// Values

namespace detail {

// Accepts every alternative of Value. A real that cannot be rounded into 64 bits and a text that
// is not an integer both give 0, so a caller that must tell failure from zero has to check
// beforehand, as parse_value does.
std::int64_t as_int(const Value& v) {
  if (const auto* i = std::get_if<std::int64_t>(&v)) return *i;
  if (const auto* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
  if (const auto* c = std::get_if<std::uint32_t>(&v)) return *c;
  if (const auto* d = std::get_if<double>(&v)) return round_to_int64(*d).value_or(0);
  if (const auto* t = std::get_if<std::string>(&v)) return parse_int64(*t).value_or(0);
  return 0;
}

double as_real(const Value& v) {
  if (const auto* d = std::get_if<double>(&v)) return *d;
  if (const auto* i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
  if (const auto* b = std::get_if<bool>(&v)) return *b ? 1.0 : 0.0;
  if (const auto* c = std::get_if<std::uint32_t>(&v)) return *c;
  if (const auto* t = std::get_if<std::string>(&v)) return parse_real_any(*t).value_or(0.0);
  return 0;
}

// Whatever is not a bool goes through as_int, so a text counts as true only when it reads as a
// nonzero integer: "2" is true, "abc" is false.
bool as_bool(const Value& v) {
  if (const auto* b = std::get_if<bool>(&v)) return *b;
  return as_int(v) != 0;
}

// The alternative held decides the form: a std::uint32_t comes out as a colour, while the same
// number held as std::int64_t comes out in decimal.
std::string as_text(const Value& v) {
  if (const auto* t = std::get_if<std::string>(&v)) return *t;
  if (const auto* b = std::get_if<bool>(&v)) return *b ? "1" : "0";
  if (const auto* i = std::get_if<std::int64_t>(&v)) return format_int(*i);
  if (const auto* c = std::get_if<std::uint32_t>(&v)) return kolor_na_tekst(*c);
  if (const auto* d = std::get_if<double>(&v)) return format_real(*d);
  return {};
}

}  // namespace detail

using detail::as_bool;
using detail::as_int;
using detail::as_real;
using detail::as_text;

namespace {

// parse_value compares these byte for byte, so the encoding of the literals must match that of the
// text the document hands over.
constexpr std::string_view kGlyphOn = "ţ";
constexpr std::string_view kGlyphOff = "¨";

}  // namespace

std::string format_value(Form form, const Value& value, char separator) {
  switch (form) {
    case Form::Flag: return as_bool(value) ? "1" : "0";
    case Form::Int: return format_int(as_int(value));
    case Form::Real: return format_real(as_real(value), separator);
    case Form::RealF: return format_f(as_real(value), separator);
    case Form::Real2F: return format_fixed(as_real(value), 2, separator);
    case Form::Text: return as_text(value);
    case Form::Colour: {
      if (const auto* c = std::get_if<std::uint32_t>(&value)) return kolor_na_tekst(*c);
      // The cast keeps the low 32 bits, so an integer of -1 is written as the colour 0xFFFFFFFF.
      return kolor_na_tekst(static_cast<std::uint32_t>(as_int(value)));
    }
    case Form::Glyph: return std::string(as_bool(value) ? kGlyphOn : kGlyphOff);
  }
  return {};
}

// An empty result means the text did not convert. Text and Glyph always convert, so a row of those
// forms can only be refused by a later check.
std::optional<Value> parse_value(Form form, std::string_view text, char separator) {
  switch (form) {
    case Form::Flag: {
      const auto n = parse_int64(text);
      if (!n) return std::nullopt;
      // The result is a bool, not an integer, so the integer range checks in czytaj_klucze pass it
      // by.
      return Value{*n != 0};
    }
    case Form::Int: {
      const auto n = parse_int64(text);
      if (!n) return std::nullopt;
      return Value{*n};
    }
    case Form::Real:
    case Form::RealF:
    case Form::Real2F: {
      const auto x = parse_real(text, separator);
      if (!x) return std::nullopt;
      return Value{*x};
    }
    case Form::Text: return Value{std::string(text)};
    case Form::Colour: {
      const auto c = tekst_na_kolor(text);
      if (!c) return std::nullopt;
      return Value{*c};
    }
    // Anything but the exact "on" glyph reads as off, an empty text included.
    case Form::Glyph: return Value{text == kGlyphOn};
  }
  return std::nullopt;
}

// ---------------------------------------------------------------------------
// Bindings and defaults

namespace {

// A control's name kept with the binding (the key given may point into a temporary).
struct Nazwa {
  explicit Nazwa(ControlKey key) : window(key.window), name(key.name) {}
  ControlKey key() const { return {window, name}; }
  std::string window, name;
};

}  // namespace

Bind Bind::check(ControlKey key) {
  // Each lambda keeps its own copy of the names, since the binding lives on in the table after the
  // caller's key may be gone.
  return {[n = Nazwa(key)](const Stan& s) -> Value { return s.k.checked(n.key()); },
          [n = Nazwa(key)](Stan& s, const Value& v) { s.k.set_checked(n.key(), as_bool(v)); }};
}

Bind Bind::index(ControlKey key) {
  Bind b{[n = Nazwa(key)](const Stan& s) -> Value { return std::int64_t{s.k.item_index(n.key())}; },
         [n = Nazwa(key)](Stan& s, const Value& v) {
           // Defaults and values of non-integer forms arrive here without a range check, so an
           // index that does not fit an int becomes -1, no selection, instead of wrapping.
           const std::int64_t i = as_int(v);
           s.k.set_item_index(n.key(), i < INT32_MIN || i > INT32_MAX ? -1 : static_cast<int>(i));
         },
         zakres_typu<int>()};
  // An item of the list, or none (-1); a list not filled yet takes any index.
  b.przyjmuje = [n = Nazwa(key)](const Stan& s, std::int64_t i) {
    const Control* c = s.k.find(n.key());
    if (c == nullptr || c->items.empty()) return true;
    // With three items, -1 to 2 are accepted and 3 is refused.
    return i >= -1 && i < static_cast<std::int64_t>(c->items.size());
  };
  return b;
}

// A spin or track bar takes a number within its own range; a value read
// beyond it is damaged, not moved to the nearer end in silence.
Bind Bind::spin(ControlKey key) {
  Bind b{[n = Nazwa(key)](const Stan& s) -> Value { return std::int64_t{s.k.value(n.key())}; },
         [n = Nazwa(key)](Stan& s, const Value& v) {
           // Clamps to what an int holds, not to the control's own range; that range is checked
           // only by przyjmuje, and only for integers read from a file.
           s.k.set_value(n.key(), static_cast<int>(std::clamp<std::int64_t>(as_int(v), INT32_MIN, INT32_MAX)));
         },
         zakres_typu<int>()};
  b.przyjmuje = [n = Nazwa(key)](const Stan& s, std::int64_t i) {
    const Control* c = s.k.find(n.key());
    // Bounds that do not form a range, such as min and max both 0, mean no limit, so any int is
    // accepted.
    if (c == nullptr || c->def == nullptr || !(c->def->min < c->def->max)) return true;
    return i >= c->def->min && i <= c->def->max;
  };
  return b;
}

Bind Bind::text(ControlKey key) {
  return {[n = Nazwa(key)](const Stan& s) -> Value { return s.k.text(n.key()); },
          [n = Nazwa(key)](Stan& s, const Value& v) { s.k.set_text(n.key(), as_text(v)); }};
}

Bind Bind::colour(ControlKey key) {
  return {[n = Nazwa(key)](const Stan& s) -> Value { return s.k.colour(n.key()); },
          [n = Nazwa(key)](Stan& s, const Value& v) {
            if (const auto* c = std::get_if<std::uint32_t>(&v)) s.k.set_colour(n.key(), *c);
            else s.k.set_colour(n.key(), static_cast<std::uint32_t>(as_int(v)));
          }};
}

Bind Bind::cell(ControlKey grid, int col, int row) {
  return {[n = Nazwa(grid), col, row](const Stan& s) -> Value { return s.k.grid(n.key()).cell(col, row); },
          [n = Nazwa(grid), col, row](Stan& s, const Value& v) { s.k.grid(n.key()).set_cell(col, row, as_text(v)); }};
}

Bind Bind::hint(ControlKey key) {
  return {[n = Nazwa(key)](const Stan& s) -> Value { return s.k.hint(n.key()); },
          [n = Nazwa(key)](Stan& s, const Value& v) { s.k.set_hint(n.key(), as_text(v)); }};
}

Def Def::flag(bool on) { return {[on](const Stan&) -> Value { return on; }}; }
Def Def::integer(std::int64_t n) { return {[n](const Stan&) -> Value { return n; }}; }
Def Def::real(double x) { return {[x](const Stan&) -> Value { return x; }}; }
Def Def::text(std::string t) { return {[t = std::move(t)](const Stan&) -> Value { return t; }}; }
Def Def::colour(std::uint32_t c) { return {[c](const Stan&) -> Value { return c; }}; }
// The empty function is the signal: czytaj_klucze finds no default to compute and skips the
// setter, though after_read still runs.
Def Def::current() { return {}; }

bool w_zakresie(std::int64_t n, const Zakres& zakres) { return n >= zakres.od && n <= zakres.do_; }

// Both limits must hold. A row allowing 0 to 100000 bound to a 16-bit unsigned field still refuses
// 70000, which would otherwise wrap to 4464. Values that are not std::int64_t pass unchecked.
bool w_zakresie(const KeyRow& row, const Value& value) {
  const auto* n = std::get_if<std::int64_t>(&value);
  if (n == nullptr) return true;
  return (!row.zakres || w_zakresie(*n, *row.zakres)) && (!row.bind.zakres || w_zakresie(*n, *row.bind.zakres));
}

// ---------------------------------------------------------------------------
// Walking a table

void zapisz_klucze(SettingsSink& sink, Stan& stan, const KeyTable& table, Slowa word,
                   const std::function<bool(const KeyRow&)>& which, bool header_always) {
  // Tracks whether the section has been opened, so that without header_always a table with no
  // chosen row leaves no empty section behind.
  bool header = false;
  if (header_always) {
    sink.section(table.section);
    header = true;
  }
  for (const KeyRow& row : table.rows) {
    // An empty `which` chooses every row that the word allows.
    if ((row.written & word) == 0 || (which && !which(row))) continue;
    if (!header) {
      sink.section(table.section);
      header = true;
    }
    sink.put(row.name_in(stan), format_value(row.form, row.bind.get(stan), stan.separator));
  }
}

void czytaj_klucze(Stan& stan, const KeyTable& table, Slowa word, const std::function<bool(const KeyRow&)>& which) {
  for (const KeyRow& row : table.rows) {
    if ((row.read & word) == 0 || (which && !which(row))) continue;
    const std::string name = row.name_in(stan);
    // With no document every key counts as missing, so the walk sets each chosen row to its
    // default.
    const std::optional<std::string> raw =
        stan.dokument != nullptr ? stan.dokument->value(table.section, name) : std::nullopt;
    std::optional<Value> value;
    if (raw) {
      const std::string text = row.normalise ? popraw_separator(*raw, stan.separator) : *raw;
      value = parse_value(row.form, text, stan.separator);
      const auto* n = value ? std::get_if<std::int64_t>(&*value) : nullptr;
      // The range is tested before the row's own accepts, which therefore sees only integers that
      // fit the field. The binding's przyjmuje comes last and is asked only about integers.
      const bool refused = value && (!w_zakresie(row, *value) || (row.accepts && !row.accepts(stan, *value)) ||
                                     (n != nullptr && row.bind.przyjmuje && !row.bind.przyjmuje(stan, *n)));
      // Emptying the value sends a refused key down the same path as a missing one, to its
      // default.
      if (refused) value.reset();
      // Every number that does not read is damaged: an integer or a flag that
      // is no whole number ("abc", "", "7.5", past 64 bits) as much as a real.
      const bool reported = refused || row.strict || row.form == Form::Real || row.form == Form::RealF ||
                            row.form == Form::Real2F || row.form == Form::Int || row.form == Form::Flag;
      // A missing key is not reported, only one whose text was present and failed. A colour that
      // does not convert takes its default silently unless the row is strict. The raw text is
      // recorded, before any separator change.
      if (!value && reported) stan.bledne.push_back("[" + table.section + "] " + name + "=" + *raw);
    }
    // Defaults skip the range and acceptance checks above, so a table must declare ones that its
    // field can hold.
    if (!value && row.def.value) {
      value = row.def.value(stan);
      // A text default of a normalised key is built with the locale's separator.
      if (row.normalise && row.form == Form::Text)
        value = Value{popraw_separator(as_text(*value), stan.separator)};
    }
    // Still empty here only when the row has no default; the target then keeps its present value.
    if (value) row.bind.set(stan, *value);
    if (row.after_read) row.after_read(stan);
  }
}

}  // namespace zen
