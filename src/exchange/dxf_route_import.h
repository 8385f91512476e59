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
#include "model/records.h"

#include <cstdint>
#include <functional>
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
  // The file has a section, and a LAYER table: a file without layers says
  // which of them it lacks.
  bool sekcje = false;
  bool tabela_warstw = false;
  std::vector<Trasa> trasy;
  // Why the file cannot be imported (a number that cannot be read, a file the
  // reader gave up on), as the reader says it; empty when it can.
  std::string blad;
  // Where it could not be read: the line (-1 when unknown), and whether a
  // value there was meant to be a number.
  std::int64_t linia_bledu = -1;
  bool zla_liczba = false;
  // The number that could not be read is written as a number, but lies
  // beyond what its group takes; with its text and its group's code.
  bool liczba_poza_grupa = false;
  std::string zla_wartosc;
  std::string kod_grupy;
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
  // The node column that takes z: "ter", "terp", "dno", "lin" or "lin2";
  // empty: none. The import refuses any other.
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

// The value pair of a node that z goes into, by the column's key: "ter",
// "terp", "dno", "lin" or "lin2"; none for any other key.
dwie_wart wezel::*para_wspolrzednej_z(std::string_view klucz);

// How far the import has come: `zrobione` of `wszystkie` steps. Answers false
// when the user cancels it.
using PostepImportu = std::function<bool(std::size_t zrobione, std::size_t wszystkie)>;

struct WynikImportuDxf {
  // Profiles made from routes (before cutting and joining).
  int trasy = 0;
  // Crossings or boundaries added (crossing and boundary modes).
  int dodane = 0;
  std::vector<std::uint16_t> profile_z_kolizjami;
  // Why nothing was imported, for the user (a layer without routes, a route
  // longer than a profile may be, a column that cannot take z); the project
  // is as it was. Empty when the import went ahead.
  std::string odmowa;
  // The user cancelled the import; the project is as it was.
  bool przerwany = false;
  // Routes left out because a value of theirs lies outside the range of the
  // column that would hold it, one line each for the user, naming the route
  // and the value. The other routes are imported.
  std::vector<std::string> poza_zakresem;
  // Routes left out, or left uncut, at the profile limit.
  bool limit = false;
  // Of the file's routes (`wszystkie_trasy`), those left out at the profile limit.
  std::size_t pominiete_trasy = 0;
  std::size_t wszystkie_trasy = 0;
  // Crossing and boundary modes: the profiles whose lists could not take
  // every entry found, for the user (WynikSzukania::limit); empty when all fit.
  std::string pominiete;
  // Crossing and boundary modes: the project holds no route to cross.
  bool brak_profilu = false;
};

// The whole import after the dialog. The profiles present when it starts count
// as existing; at the end every profile with nodes does. `postep` hears how
// far it has come and may cancel it.
WynikImportuDxf importuj_trasy(OptionsContext& program, const UslugiPlanu& plan, TrybImportuDxf tryb,
                               const DaneDxf& dane, const OpcjeImportuDxf& opcje, const PostepImportu& postep = {});

// The lines of a list of reasons, the first ten of them, then "..." when there are more.
std::string lista_powodow(const std::vector<std::string>& linie);

// The network letter of the list index of the type choice: "w", "k", "d", "g", "c", "m", else "i".
char16_t litera_sieci(int indeks);

}  // namespace zen
