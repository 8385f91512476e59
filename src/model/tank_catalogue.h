#pragma once
// The catalogue of ready-made treatment objects (septic tanks, separators,
// filter beds and the sumps of a drainage field) whose dimensions the program
// does not keep in the project: the program ships them in "tanks.ini" beside
// its language files. Object insertion, the tank drawing and the volumes ask
// it for the dimensions of an object by its name.
#include "model/object_records.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zen {

struct ProjectContext;
class IniDocument;

class KatalogOsadnikow {
public:
  virtual ~KatalogOsadnikow() = default;
  // Fills the length (0 for a round object), width, height, inlet height above
  // the bottom (all mm) and capacity (litres) of `r` for the object named
  // `nazwa` (compared lower-cased). A name the catalogue lacks leaves `r` as it
  // was and gives false.
  virtual bool osadnik_dane(mat_osadnik& r, std::string_view nazwa) const = 0;
  // The names held, in catalogue order.
  virtual std::vector<std::string> nazwy() const = 0;
};

// The catalogue read from an ini text: one section per object, named by the
// object, with the keys "length", "width", "height", "inlet" and "volume"
// (whole numbers; a missing or unreadable one reads 0; values past a field's
// range are held at its limit).
class KatalogOsadnikowIni final : public KatalogOsadnikow {
public:
  static KatalogOsadnikowIni z_tekstu(std::string_view tekst);
  // An unreadable or missing file gives an empty catalogue.
  static KatalogOsadnikowIni z_pliku(const std::string& sciezka);

  bool osadnik_dane(mat_osadnik& r, std::string_view nazwa) const override;
  std::vector<std::string> nazwy() const override;

private:
  static KatalogOsadnikowIni z_dokumentu(const IniDocument& d);
  struct Pozycja {
    std::string nazwa;  // lower-cased
    std::uint16_t length = 0, width = 0, height = 0, inlet = 0;
    std::int32_t volume = 0;
  };
  std::vector<Pozycja> pozycje_;
};

// The program's catalogue: the one set in `program`, else read once from
// "tanks.ini" in the program's folder and kept there.
const KatalogOsadnikow& katalog_osadnikow(ProjectContext& program);

}  // namespace zen
