#pragma once
// The plan schematic of the whole network: every drawn profile laid out as a
// chain of pipe lines from its start point, turning at each node by the
// node's break angle; a profile whose first or last node bears the name of a
// node already drawn in a profile of the same network hangs on that node, one
// that connects nowhere starts a new picture to the right of the others. The
// profile drawing writes it as the ENTITIES section of the schematic view
// (RysunekProfilu::write_entities_schemat).
//
// The options it reads come as one typed record:
//   UstawieniaSchematu s = ustawienia_schematu_z_opcji(opcje, zmienne);
#include <array>
#include <cstdint>
#include <string>

namespace zen {

class OptionStore;
struct ZmienneOpcji;

struct UstawieniaSchematu {
  double maks_odcinek = 2000;        // e_TrimSections: a longer section is drawn this long, m
  double odstep_profili = 15;        // e_odstep: the gap before a new network, sheet mm
  bool strzalki_na_kazdym = false;   // cb_MarkFlowDirectOnEverySectionOnScheme
  bool nazwy_profili = false;        // cb_ProfilesNamesOnScheme
  bool rzedne_z = false;             // cb_AddZOrdinateOnScheme: pipe ends at their inverts' height
  // Templates of the main window's preview panel.
  std::string opis_odcinka;          // cb_SectionDescription
  std::string opis_wezla;            // cb_NodeDescription
  std::string opis_wezla_studzienki; // cb_NodeWithSumpDescription
  // The drainage field.
  int ilosc_drenow = 3;              // tb_DrainageTrenchAmount, 1..6
  double rozstaw_drenow = 1.5;       // e_DistanceBetweenPipes, m
  std::array<bool, 6> pierwsze_studzienki{};  // sg_FirstSump rows marked "+"
  std::array<bool, 6> ostatnie_studzienki{};  // sg_LastSump rows marked "+"
  bool poprzeczka = false;           // cb_IsEndBar
  bool opis_poprzeczki = false;      // cb_DrainageEndBar
  // The high vent from a building to its septic tank.
  std::string dlugosc_wentylacji = "0";  // e_VentLength as typed
  bool wentylacja_wewnatrz = false;  // rb_VentWallInside
};

UstawieniaSchematu ustawienia_schematu_z_opcji(const OptionStore& opcje, const ZmienneOpcji& zmienne);

}  // namespace zen
