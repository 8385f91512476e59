#pragma once
// Profiles from the routes of one layer of a DXF drawing: the file is read by
// the drawing's DXF reader, the LINEs, POLYLINEs and LWPOLYLINEs of the chosen
// layer become chains of plan points, chains that continue one another are
// joined, and each chain becomes a profile. In node mode the routes are then
// cut and joined at shared points so that every route between junctions is one
// profile; in crossing and boundary modes the routes only serve the search of
// crossings (plot boundaries) with the project's profiles and are removed.
//
//   DaneDxf dane = czytaj_dxf(bajty);          // layers and routes
//   OpcjeImportuDxf o; o.warstwa = dane.warstwy[0];
//   WynikImportuDxf w = importuj_trasy(program, plan, TrybImportuDxf::wezly, dane, o);
#include "exchange/auto_crossings.h"
#include "model/number_forms.h"
#include "model/point3d.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zen {

struct OptionsContext;

enum class TrybImportuDxf { wezly, kolizje, granice };

// What a DXF file holds for the import, in file order.
struct DaneDxf {
  struct Trasa {
    enum class Rodzaj { linia, polilinia, lwpolilinia } rodzaj = Rodzaj::linia;
    std::string warstwa;
    std::vector<Point3D> punkty;
  };
  // The names of the LAYER table's entries, duplicates included.
  std::vector<std::string> warstwy;
  std::vector<Trasa> trasy;
  // Why the file cannot be imported (a number that cannot be read, a file the
  // reader gave up on); empty when it can.
  std::string blad;
};

// Reads the bytes of a DXF file. A byte-order mark names the texts'
// encoding; without one they are windows-1250.
DaneDxf czytaj_dxf(std::string_view bajty);

struct OpcjeImportuDxf {
  std::string warstwa;
  // Decimals of every coordinate, -1 for no rounding.
  int dokladnosc = -1;
  // The network letter of the new profiles (node mode).
  char16_t typ_sieci = u'i';
  // The node column that takes z: "ter", "terp", "dno", "lin" or "lin2"; any other: none.
  std::string kolumna_z;
  // The crossings' medium and depth (crossing mode).
  MediumKolizji medium;
  // Shared nodes of the profiles that were there before are named too.
  bool nazwy_w_istniejacych = false;
};

// The chains of plan points of the chosen layer, before and after joining.
// A LINE's layer matches in any letter case, a polyline's exactly.
std::vector<std::vector<Point3D>> lancuchy_warstwy(const DaneDxf& dane, const OpcjeImportuDxf& opcje, RoundingMode tryb);
void polacz_lancuchy(std::vector<std::vector<Point3D>>& lancuchy);

struct WynikImportuDxf {
  // Profiles made from routes (before cutting and joining).
  int trasy = 0;
  // Crossings or boundaries added (crossing and boundary modes).
  int dodane = 0;
  std::vector<std::uint16_t> profile_z_kolizjami;
  // A message for the user when nothing was imported.
  std::string blad;
  // Routes left out at the profile limit.
  bool limit = false;
  // Crossing and boundary modes: the project holds no route to cross.
  bool brak_profilu = false;
};

// The whole import after the dialog. The profiles present when it starts count
// as existing; at the end every profile with nodes does.
WynikImportuDxf importuj_trasy(OptionsContext& program, const UslugiPlanu& plan, TrybImportuDxf tryb,
                               const DaneDxf& dane, const OpcjeImportuDxf& opcje);

// The network letter of the list index of the type choice: "w", "k", "d", "g", "c", "m", else "i".
char16_t litera_sieci(int indeks);

}  // namespace zen
