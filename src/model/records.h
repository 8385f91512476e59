#pragma once
// The records of a project: value pairs, nodes, profiles, the lists a profile
// places along its route, and the project record. Ordinates, lengths, chainages
// and depths are metres; diameters whole millimetres; slopes percent; angles degrees.
#include "model/mat_stat.h"
#include "model/object_records.h"
#include "model/point3d.h"

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace zen {

// 16-bit indexes of profiles and nodes; this value means "none".
inline constexpr std::uint16_t brak_indeksu = 65535;
// The most profiles a project, and nodes a profile, may hold.
inline constexpr std::size_t maks_profili = 65534;
inline constexpr std::size_t maks_wezlow = 65534;

// A value with two sides: `s1` at the end of the incoming section, `s2` at the
// start of the outgoing one. Equal sides act as one value.
struct dwie_wart {
  double s1 = 0;
  double s2 = 0;
  friend bool operator==(const dwie_wart&, const dwie_wart&) = default;
};

// Slots of a node's work quantities (`obj_robocze`), filled by the volume pass:
// volumes in m3, areas in m2, lengths and widths in m.
enum slot_objetosci : std::size_t {
  obj_wykop = 0,           // excavation
  obj_nasyp = 1,           // embankment
  obj_wymiana = 2,         // soil exchange
  obj_uzbrojenie = 3,      // plan area of pipes and structures
  obj_obsypka = 4,         // sidefill
  obj_podsypka = 5,        // bedding
  obj_darn = 6,            // turf area
  obj_sciany = 7,          // area of the excavation walls
  obj_drenaz = 8,          // drainage trench length
  obj_szer_podsypki = 9,   // trench width at the top of the bedding
  obj_szer_obsypki = 10,   // trench width at the top of the sidefill
  liczba_slotow_objetosci = 11
};

// One node: one row of the node grid.
struct alignas(32) wezel {
  // The fields a recalculation reads node after node come first, up to the
  // diameters and trench widths, so that a pass over many nodes needs few cache
  // lines of each. The name leads, aligned so that it never straddles two cache
  // lines: the look-up of branch points reads only the names of every node.
  // Within them, the fields the manholes' pass reads of a node and of its
  // neighbours lead, up to `dno_studzienki`: the first 160 bytes, which lie on
  // three cache lines wherever the node starts.
  std::string wez;                    // node name
  std::string obiekt;                 // object at the node: a kind keyword or name
  std::uint16_t id = 0;               // unique within its profile
  std::int16_t tidx = -1;             // pipe system of the section after the node; -1 = the profile's main one
  std::int16_t obiekt_idx = -1;       // index of the node's object record; -1 = none
  std::uint8_t znacznik_wpisu = 0;
  std::int32_t typosz_idx = -1;       // index of the node's pipe system in typoszeregi
  std::int32_t typosz_fi_idx = -1;    // index of the node's diameter in that system
  double spad = 0;                    // slope of the section after the node, percent
  double kat = 0;                     // break angle, (-180, 180]
  dwie_wart dno;                      // pipe invert
  dwie_wart fi;                       // diameter in mm (s1: of the section after the node)
  dwie_wart terp_obl;                 // design terrain in force
  double dno_studzienki = 0;          // lowest bottom ordinate of the node's manhole
  double odl = 0;                     // chainage
  double dlug = 0;                    // length of the section after the node
  double rad = 0;                     // vertical bend radius
  double rad_h = 0;                   // horizontal bend radius
  double dlug_luk = 0;                // that length along its vertical arc
  double luk_x = 0;                   // distance from the node to the centre of the vertical arc after it
  double luk_y = 0;                   // height of that centre above dno.s2
  double wsplx = 0;                   // plan X
  double wsply = 0;                   // plan Y
  double dx = 0;                      // plan x difference to the next node
  double dy = 0;
  double kierunek = 0;                // plan direction of the section after the node
  dwie_wart ter;                      // existing terrain, entered
  dwie_wart ter_obl;                  // existing terrain in force
  dwie_wart terp;                     // design terrain, entered
  dwie_wart lin;                      // line 1 ordinate, entered
  dwie_wart lin_obl;                  // line 1 in force
  dwie_wart lin2;                     // line 2 ordinate, entered
  dwie_wart lin2_obl;                 // line 2 in force
  dwie_wart zag;                      // depth of the invert below the reference ground
  dwie_wart zag_ter;                  // ter_obl - dno, per side
  dwie_wart szer;                     // trench width (s1 top, s2 bottom)
  double x_rys = 0;                   // drawing x relative to the profile's first node
  double jedn_na_metr = 0;            // drawing units per metre of chainage of the section after
  std::int32_t scale = 0;             // horizontal scale denominator of the section after; 0 = the profile's
  dwie_wart temp;                     // work pair of the table under the profile and column operations
  std::string temp_tekst;             // work text of the table under the profile
  std::string mat;                    // material of the section after the node
  std::string kom;                    // comment, may hold "@" placeholders
  std::string var;                    // object parameters, "|"-joined
  std::string var2;                   // further object parameters
  std::string rzedne_dna;             // inlet invert ordinates at the node (for descriptions)
  std::uint16_t ilosc_nadbudow = 0;   // extension rings drawn on the node's object by the last drawing
  std::uint8_t pompownia = 0;         // the node needs a pumping station
  std::uint8_t zliczony = 0;          // already counted by the bill of materials
  std::uint8_t opis_schematu = 0;     // 1: the plan schematic describes this node (0: a joined twin is described)
  double x_obiektu_lewa = 0;          // drawing x of the object's left edge, set while drawing
  double x_obiektu_prawa = 0;
  double flow = 0;                    // own flow entering at the node
  double doplyw = 0;                  // inflow from connected profiles
  double sflow = 0;                   // accumulated flow
  double oblicz = 0;                  // value of the user formula column
  double rzedna_doplywu = 0;          // inlet ordinate of the node's manhole
  double schemat_wartosc = 0;         // highest terrain ordinate the plan schematic gathers over the node's joined twins
  double objetosc = 0;
  std::array<double, 14> obj_robocze{};  // work quantities of the volume pass
  // Work field of the plan drawings, never stored: the node's point in the
  // schematic (drawing units) with the route direction there in z (degrees).
  Point3D poz_schematu;
};

// One point of a work line (terrain, design terrain, line 1, line 2, invert).
struct teren {
  double pomocnicza = 0;
  double odl = 0;                     // chainage
  dwie_wart wart_wpis;                // ordinate as entered
  dwie_wart wart_obl;                 // ordinate in force
  double polszer_s1 = 0;              // half-width at the point, incoming side
  double polszer_s2 = 0;              // outgoing side
  std::uint8_t czy_wezel = 0;         // 1 node point, 0 additional ordinate
  std::uint16_t indeks = 0;           // node index or additional-ordinate index
  std::string opis;
};

// Lists placed along a profile: each entry hangs from a node by its id and lies
// `odleglosc` metres further; its chainage is `odl_wezla` + `odleglosc`.

struct kolizja {  // crossing with another utility
  std::string medium;
  std::string opis;
  std::string wezel_tekst;
  std::uint16_t wezel_id = 0;
  std::uint16_t lp = 0;
  std::uint16_t profil_pol = 0;       // linked profile id, 0 = not linked
  std::uint16_t wezel_pol = 0;        // linked node id
  double rzedna_dna = 0;
  double srednica = 0;
  double szerokosc = 0;
  double wysokosc = 0;
  double odl_wezla = 0;
  double odleglosc = 0;
  double odl_pol = 0;                 // distance from the linked node along the linked profile
  double rzedna_przewodu = 0;         // computed: the profile's pipe invert there; 11111 = no pipe
  double zaglebienie = 0;             // from the terrain down to the crossing's bottom
  double h = 0;                       // clearance; after a drawing run signed (+ above, - below), 11111 = no pipe
  double h2 = 10000;                  // computed clearance counting both casings; 10000 = none
  double kat = 90;
  std::uint8_t projektowana = 0;
  std::uint8_t do_usuniecia = 0;
  std::uint8_t zag_priorytet = 0;     // 1: the depth stays and the ordinate follows the terrain
  std::uint8_t automatyczna = 0;
  char16_t strona_h = u' ';           // ' ' not computed, '+' the utility lies above the pipe, '-' below
};

struct oslonowa {  // casing pipe
  std::string material;
  std::string opis;
  std::string typ;
  std::uint16_t wezel_id = 0;
  std::uint16_t lp = 0;
  double dlugosc = 0;
  double srednica = 0;
  double odl_wezla = 0;
  double odleglosc = 0;
  std::uint8_t poza_profilem = 0;     // reaches past the profile's end nodes; set by the editor, not stored
};

struct przekroj {  // cross-section with its soil layers
  std::string nazwa;
  std::string warstwy_nazwy;          // layer names, items joined by U+001E
  std::string warstwy_symbole;        // layer symbols
  std::string warstwy_wartosci;       // layer values
  std::uint16_t wezel_id = 0;
  std::uint16_t lp = 0;
  double odl_wezla = 0;
  double odleglosc = 0;
  double rzedna_wykopu = -111;        // ground-water depth below the terrain, m; -111 = none
};

struct teren_opis {  // terrain description
  std::string skrot;
  std::string opis;
  std::string kreskowanie;
  std::uint16_t wezel_id = 0;
  std::uint16_t lp = 0;
  double dlugosc = 0;
  double odl_wezla = 0;
  double odleglosc = 0;
};

struct granica_opis {  // plot boundary
  std::string opis_lewy;
  std::string opis_prawy;
  std::uint16_t wezel_id = 0;
  std::uint16_t lp = 0;
  double odl_wezla = 0;
  double odleglosc = 0;
  double kat = 90;
  std::uint8_t automatyczna = 0;
};

struct rzedne_npm {  // additional ordinate along the route
  dwie_wart para;
  std::string opis;
  std::uint8_t linia = 111;           // 0 existing terrain, 3 line 1, 4 line 2, 8 design terrain, 111 none
  std::uint16_t wezel_id = 0;
  std::uint16_t lp = 0;
  double odl_wezla = 0;
  double odleglosc = 0;
};

// One profile: one pipeline route, one tab.
struct odcinek {
  std::string nazwa;
  std::string tekst_schematu;
  std::string tekst_kolizji;
  double startX = 0;
  double startY = 0;
  double startAngle = 0;
  std::int32_t pskalax = 0;           // own horizontal scale denominator
  double skala_x = 0;                 // drawing units per metre, set when drawing
  double poziom_wart = 0;             // compare level
  double dlugosc = 0;
  double dlugosc_rys = 0;
  double x0_rys = 0;
  double stat_objetosc_osadnikow = 0;
  double stat_objetosc_wykopu_pod_osadniki = 0;
  std::uint8_t poziom = 0;
  std::uint8_t pskala = 0;
  std::uint8_t rysuj = 0;
  std::uint8_t rownol = 0;
  std::uint8_t pl2r_wart = 0;
  std::uint8_t pl2r = 0;
  std::uint8_t przeplyw_policzony = 0;
  std::uint8_t kierunek_sumowania = 0;
  std::uint8_t istniejacy = 0;
  std::uint8_t teren_przeliczony = 0;
  std::uint8_t stala = 0;             // entered by hand: 0 invert, 1 depth, 2 slope, 3 all
  std::uint8_t stala_odleglosci = 0;  // 0 section lengths, 1 chainages
  std::uint8_t rzedna = 0;            // pipe ordinate: 0 invert, 1 axis, 2 top
  std::uint8_t schemat_narysowany = 0;
  double stat_zaglebienie_maks = 0;
  double stat_zaglebienie_min = 0;
  double stat_spadek_maks = 0;
  double stat_spadek_min = 0;
  double stat_dlugosc = 0;
  double stat_ilosc_odcinkow = 0;
  double stat_odcinek_maks = 0;
  double stat_zaglebienie_maks_wezel = 0;
  double stat_zaglebienie_min_wezel = 0;
  double stat_spadek_maks_wezel = 0;
  double stat_spadek_min_wezel = 0;
  double stat_odcinek_maks_wezel = 0;
  std::vector<rzedne_npm> rzedne;
  std::vector<wezel> wezly;
  std::vector<oslonowa> oslonowe;
  std::vector<kolizja> kolizje;
  std::vector<przekroj> przekroje;
  std::vector<mat_stat> materialy;
  std::vector<mat_stat> materialy_rys;
  std::vector<mat_osadnik> osadniki;
  std::vector<teren_opis> opisy_terenu;
  std::uint8_t domysl_typ_kresk = 0;
  std::vector<granica_opis> granice;
  std::vector<teren> linia_ter;
  std::vector<teren> linia_terp;
  std::vector<teren> linia_lin;
  std::vector<teren> linia_lin2;
  std::uint16_t idp = 0;              // profile id, unique in the project
  std::int16_t schemat_indeks = 0;
  std::uint16_t main_typosz_id = 255;  // main pipe system id; 255 = none
  double stat_powierzchnia_darni = 0;
  double stat_powierzchnia_scian = 0;
  double stat_objetosc_wykopow = 0;
  double stat_objetosc_obsypki = 0;
  double stat_objetosc_podsypki = 0;
  double stat_dlugosc_drenazu = 0;
  double stat_objetosc_nasypow = 0;
  double stat_objetosc_wymiany = 0;
  double stat_powierzchnia_uzbrojenia = 0;
  char16_t networktype = u'i';        // w k d g c m i
};

// The project description: 17 texts.
struct projekt_dane {
  std::string inwestor;
  std::string inor_miejscowosc;
  std::string inor_kod;
  std::string inor_poczta;
  std::string obiekt;
  std::string inwestycja;
  std::string miejscowosc;
  std::string kod;
  std::string poczta;
  std::string gmina;
  std::string dzialka;
  std::string branza;
  std::string nr_zlecenia;
  std::string data;
  std::string wlas1;
  std::string wlas2;
  std::string wlas3;
  bool operator==(const projekt_dane&) const = default;
};

// Working copies of the object being edited or drawn.
struct obiekt_roboczy_t {
  mat_main main;
  mat_adds adds;
  mat_studzienka studzienka;
  mat_rura_typosz typosz;
  mat_osadnik osadnik;
};

// An extreme of the profile statistics over the project, with where it lies.
struct ekstremum_projektu {
  double wartosc = 0;
  std::int32_t profil = -1;
  std::int32_t wezel = -1;
};

// A node that needs a pumping station, as the bill of materials found it.
struct pompownia_projektu {
  std::uint16_t odcinek_idx = 0;
  std::uint16_t wezel_idx = 0;
  bool operator==(const pompownia_projektu&) const = default;
};

// The one project record.
struct projekt {
  projekt_dane dane;
  std::vector<mat_stat> materialy;
  std::array<std::vector<mat_stat>, 7> materialy_sieci;  // per network type, in the order w k d g c m i
  // Project totals and extremes of the profile statistics.
  double stat_dlugosc = 0;
  double stat_objetosc_wykopow = 0;
  ekstremum_projektu stat_zaglebienie_maks, stat_zaglebienie_min, stat_spadek_maks, stat_spadek_min,
      stat_odcinek_maks;
  double stat_objetosc_wymiany = 0;
  double stat_objetosc_nasypow = 0;
  double stat_objetosc_obsypki = 0;
  double stat_objetosc_podsypki = 0;
  double stat_powierzchnia_uzbrojenia = 0;
  double stat_powierzchnia_darni = 0;
  double stat_powierzchnia_scian = 0;
  double stat_ilosc_odcinkow = 0;
  double stat_objetosc_osadnikow = 0;
  double stat_objetosc_wykopu_pod_osadniki = 0;
  double stat_dlugosc_drenazu = 0;
  std::int32_t stat_ilosc_kolizji = 0;
  std::int32_t stat_ilosc_wcinek = 0;          // connections
  std::int32_t stat_ilosc_przejsc = 0;         // wall passages
  std::int32_t stat_ilosc_pompowni = 0;        // pumping stations
  // The nodes counted as pumping stations by the last bill of materials.
  std::vector<pompownia_projektu> pompownie;
  // The drawn profiles differ in horizontal scale (set when the drawing header is written).
  std::uint8_t skale_rozne = 0;
  std::vector<mat_studzienka> studzienki_projektu;
  std::vector<mat_rura_typosz> typoszeregi;
  obiekt_roboczy_t obiekt_roboczy;
  std::vector<std::array<std::int32_t, 2>> punkty;
  std::array<double, 4> start_xy{};
  std::int16_t profil_glowny = -1;
  std::string plik_konfiguracji;
  std::uint16_t nastepny_typosz = 0;  // number given to the next pipe system added
};

}  // namespace zen
