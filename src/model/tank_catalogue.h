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
  // Fills `r` for the object named `nazwa` (compared lower-cased): its
  // dimensions (mm), capacity (litres), wall, corner radii, partitions,
  // supports, basement, covers and catalogue code; a field the catalogue
  // does not give is set to 0. A name the catalogue lacks leaves `r` as it
  // was and gives false.
  virtual bool osadnik_dane(mat_osadnik& r, std::string_view nazwa) const = 0;
  // The names held, in catalogue order.
  virtual std::vector<std::string> nazwy() const = 0;
};

// The catalogue read from an ini text: one section per object, named by the
// object, with whole-number keys (a missing or unreadable one reads 0; values
// past a field's range are held at its limit):
//   "length", "width", "height", "inlet" (inlet invert above the bottom),
//   "outlet" (outlet invert above the bottom), "inlet_diameter" (mm), "volume"
//   (litres), "thickness" (wall, tenths of a millimetre), "r_top_left",
//   "r_top_right", "r_bottom" (corner radii), "partition1", "partition2"
//   (distance from the left end), "partition1_height", "partition2_height"
//   (signed: from the bottom, or hanging from the top when negative),
//   "base1_width", "base1_left", "base2_width", "base2_right", "base_height"
//   (supports), "basement_width", "basement_length", "basement_height",
//   "code" (catalogue code), and for the covers N = 1, 2, 3 "coverN_width",
//   "coverN_length" (0: round), "coverN_left", "coverN_height",
//   "coverN_filter", "coverN_ring" (one extension ring's height) and
//   "coverN_rings" (-1 none, 0 as needed, n at most n).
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
    mat_osadnik wymiary;
  };
  std::vector<Pozycja> pozycje_;
};

// The program's catalogue: the one set in `program`, else read once from
// "tanks.ini" in the program's folder and kept there.
const KatalogOsadnikow& katalog_osadnikow(ProjectContext& program);

}  // namespace zen
