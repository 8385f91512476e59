/*
 * Turns an ini text into a list of tank records and copies their dimensions into the project's
 * records on request. Each section becomes one entry under its lower-cased name, its fields read
 * key by key with 0 for what is absent. Look-ups lower-case the wanted name the same way and scan
 * the list in file order. The program's shared catalogue is built on first use and then held by
 * the project context.
 */
#include "model/tank_catalogue.h"

#include "model/ini_text.h"
#include "model/lowercase.h"
#include "model/number_forms.h"
#include "model/project_context.h"

#include <algorithm>
#include <limits>

namespace zen {

namespace {

// `klucz` must be given in lower case, since only the line's key is lowered. The first line with
// that key and a value decides: if its number cannot be parsed the result is 0, and later lines
// are not tried. The number is parsed as 64-bit and clamped before the cast, so it cannot wrap:
// 40000 for a signed 16-bit field gives 32767.
template <typename T>
T liczba(const IniSection& s, std::string_view klucz) {
  for (const IniLine& l : s.lines) {
    if (!l.has_value || male_litery(l.key) != klucz) continue;
    const auto v = parse_int64(l.value);
    if (!v) return 0;
    return static_cast<T>(std::clamp<std::int64_t>(*v, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
  }
  return 0;
}

// Deduces the number type from the destination, so the clamping limits follow the field's own
// type.
template <typename T>
void pole(const IniSection& s, std::string_view klucz, T& cel) {
  cel = liczba<T>(s, klucz);
}

void wlaz(const IniSection& s, int n, mat_osadnik_wlaz& w) {
  // For n = 2 the keys read are "cover2_width", "cover2_length" and so on.
  const std::string p = "cover" + std::to_string(n) + "_";
  pole(s, p + "width", w.width);
  pole(s, p + "length", w.length);
  pole(s, p + "left", w.distance_from_left);
  pole(s, p + "height", w.height);
  pole(s, p + "filter", w.filter_diameter);
  pole(s, p + "ring", w.extension_height);
  pole(s, p + "rings", w.max_extension_count);
}

// A dimension added here must also be added to the copy list in osadnik_dane(), or it never
// reaches the caller's record.
mat_osadnik wymiary(const IniSection& s) {
  mat_osadnik r{};
  pole(s, "length", r.length);
  pole(s, "width", r.width);
  pole(s, "height", r.height);
  pole(s, "inlet", r.height_inlet_bottom);
  pole(s, "outlet", r.height_outlet_bottom);
  pole(s, "inlet_diameter", r.inlet_diameter);
  pole(s, "volume", r.volume);
  pole(s, "thickness", r.thickness);
  pole(s, "r_top_left", r.r_top[0]);
  pole(s, "r_top_right", r.r_top[1]);
  pole(s, "r_bottom", r.r_bottom);
  pole(s, "partition1", r.partition1_left);
  pole(s, "partition1_height", r.partition1_height);
  pole(s, "partition2", r.partition2_left);
  pole(s, "partition2_height", r.partition2_height);
  pole(s, "base1_width", r.base1_width);
  pole(s, "base1_left", r.base1_distance_from_left);
  pole(s, "base2_width", r.base2_width);
  pole(s, "base2_right", r.base2_distance_from_right);
  // This key carries no support number: the one height goes into the first support's field.
  pole(s, "base_height", r.base1_height);
  pole(s, "basement_width", r.basement_width);
  pole(s, "basement_length", r.basement_length);
  pole(s, "basement_height", r.basement_height);
  pole(s, "code", r.catalogue_code);
  // Covers are numbered from 1 in the keys but from 0 in the array.
  for (int n = 1; n <= 3; ++n) wlaz(s, n, r.wlazy[static_cast<std::size_t>(n - 1)]);
  return r;
}

}  // namespace

KatalogOsadnikowIni KatalogOsadnikowIni::z_dokumentu(const IniDocument& d) {
  KatalogOsadnikowIni k;
  for (const IniSection& s : d.sections()) {
    Pozycja p;
    p.nazwa = male_litery(s.name);
    // Because of this test, a section called "format", in whatever letter case, cannot name an
    // object.
    if (p.nazwa == "format" || p.nazwa.empty()) continue;
    p.wymiary = wymiary(s);
    k.pozycje_.push_back(std::move(p));
  }
  return k;
}

KatalogOsadnikowIni KatalogOsadnikowIni::z_tekstu(std::string_view tekst) {
  return z_dokumentu(IniDocument::parse(tekst));
}

KatalogOsadnikowIni KatalogOsadnikowIni::z_pliku(const std::string& sciezka) {
  const std::optional<IniDocument> d = read_ini_file(sciezka);
  return d ? z_dokumentu(*d) : KatalogOsadnikowIni{};
}

bool KatalogOsadnikowIni::osadnik_dane(mat_osadnik& r, std::string_view nazwa) const {
  const std::string szukana = male_litery(nazwa);
  // Stored names are already lower-cased, so plain equality is enough. Should two entries share a
  // name, the earlier one wins, though nazwy() lists both.
  const auto it = std::find_if(pozycje_.begin(), pozycje_.end(), [&](const Pozycja& p) { return p.nazwa == szukana; });
  if (it == pozycje_.end()) return false;
  // The project's own part of the record (name, descriptive block, chain)
  // stays as it was; every dimension comes from the catalogue.
  const mat_osadnik& k = it->wymiary;
  r.r_top = k.r_top;
  r.height_outlet_bottom = k.height_outlet_bottom;
  r.volume = k.volume;
  r.length = k.length;
  r.width = k.width;
  r.height = k.height;
  r.height_inlet_bottom = k.height_inlet_bottom;
  r.inlet_diameter = k.inlet_diameter;
  r.r_bottom = k.r_bottom;
  r.partition1_left = k.partition1_left;
  r.partition2_left = k.partition2_left;
  r.base1_width = k.base1_width;
  r.base1_height = k.base1_height;
  r.base1_distance_from_left = k.base1_distance_from_left;
  r.base2_width = k.base2_width;
  r.base2_distance_from_right = k.base2_distance_from_right;
  r.basement_width = k.basement_width;
  r.basement_length = k.basement_length;
  r.basement_height = k.basement_height;
  r.thickness = k.thickness;
  r.partition1_height = k.partition1_height;
  r.partition2_height = k.partition2_height;
  r.catalogue_code = k.catalogue_code;
  r.wlazy = k.wlazy;
  return true;
}

// The names come back lower-cased, not as the ini text spells them.
std::vector<std::string> KatalogOsadnikowIni::nazwy() const {
  std::vector<std::string> wynik;
  for (const Pozycja& p : pozycje_) wynik.push_back(p.nazwa);
  return wynik;
}

// The result is kept even when the file could not be read, so an empty catalogue stays in force
// until `program.katalog_osadnikow` is reset. The folder and file name are joined as they are, so
// `katalog_programu` must end with a path separator. The reference returned lasts only as long as
// the catalogue object the context holds.
const KatalogOsadnikow& katalog_osadnikow(ProjectContext& program) {
  if (!program.katalog_osadnikow)
    program.katalog_osadnikow =
        std::make_shared<KatalogOsadnikowIni>(KatalogOsadnikowIni::z_pliku(program.katalog_programu + "tanks.ini"));
  return *program.katalog_osadnikow;
}

}  // namespace zen
