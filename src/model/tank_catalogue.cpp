#include "model/tank_catalogue.h"

#include "model/ini_text.h"
#include "model/lowercase.h"
#include "model/number_forms.h"
#include "model/project_context.h"

#include <algorithm>
#include <limits>

namespace zen {

namespace {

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

}  // namespace

KatalogOsadnikowIni KatalogOsadnikowIni::z_dokumentu(const IniDocument& d) {
  KatalogOsadnikowIni k;
  for (const IniSection& s : d.sections()) {
    Pozycja p;
    p.nazwa = male_litery(s.name);
    if (p.nazwa == "format" || p.nazwa.empty()) continue;
    p.length = liczba<std::uint16_t>(s, "length");
    p.width = liczba<std::uint16_t>(s, "width");
    p.height = liczba<std::uint16_t>(s, "height");
    p.inlet = liczba<std::uint16_t>(s, "inlet");
    p.volume = liczba<std::int32_t>(s, "volume");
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
  const auto it = std::find_if(pozycje_.begin(), pozycje_.end(), [&](const Pozycja& p) { return p.nazwa == szukana; });
  if (it == pozycje_.end()) return false;
  r.length = it->length;
  r.width = it->width;
  r.height = it->height;
  r.height_inlet_bottom = it->inlet;
  r.volume = it->volume;
  return true;
}

std::vector<std::string> KatalogOsadnikowIni::nazwy() const {
  std::vector<std::string> wynik;
  for (const Pozycja& p : pozycje_) wynik.push_back(p.nazwa);
  return wynik;
}

const KatalogOsadnikow& katalog_osadnikow(ProjectContext& program) {
  if (!program.katalog_osadnikow)
    program.katalog_osadnikow =
        std::make_shared<KatalogOsadnikowIni>(KatalogOsadnikowIni::z_pliku(program.katalog_programu + "tanks.ini"));
  return *program.katalog_osadnikow;
}

}  // namespace zen
