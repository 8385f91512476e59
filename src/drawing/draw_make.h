#pragma once
// The drawing driver: turns the open project into the instance's drawing file
// ("rysunek.dxf" in the configuration folder, plik_rysunku) for the target
// "in" (preview), "out" (the CAD program) or "print". It checks the project
// and rebuilds the drawing warnings, recalculates the flows and every profile,
// decides the automatic table rows, sizes the title column and the gap between
// profiles, may raise the horizontal scale until the profiles fit on one page,
// writes the file and remembers the drawing unit.
//
// What lies above the drawing floor (the profile writer, the list editors, the
// manholes, the statistics, the page of the printer) it reaches through
// `UslugiRysunku`, which the program context fills.
#include "drawing/dxf_writer.h"
#include "model/value_ranges.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zen {

struct ProjectContext;
class OptionStore;
class TextMetrics;
class DrawingPreview;
struct ZmienneOpcji;

// The options the driver reads, as typed values.
struct UstawieniaRysowania {
  bool auto_teren_proj = true;      // cb_AutoProjGroundLevel
  bool auto_opis_terenu = true;     // cb_AutoTerrainDesc
  bool auto_linia = true;           // cb_AutoLine
  bool auto_kat = true;             // cb_AutoAngle
  bool kolumna_przed_kazdym = false;  // cb_TitleColumnBeforeEveryProfile
  bool dopasuj = false;             // cb_Fit2Page
  double krok_skali = 50;           // e_skala_krot; 0, negative or unreadable: 50
  int jednostka = 0;                // cb_jedn: 0 mm .. 6 km
  int wysokosc_t_pro = 19;          // sag_Fonts (1, 1)
  double szerokosc_t_pro = 1;       // sag_Fonts (4, 1) in percent / 100
};

// Reads the driver's options. An unreadable font height or width throws
// std::runtime_error naming the cell.
UstawieniaRysowania ustawienia_rysowania_z_opcji(const OptionStore& opcje);

// What a drawing of a cross-section or manhole view renews of the manholes
// and the statistics: only what the view shows. The manholes the "sump" nodes
// of `profile` find, and manhole `studzienka` (-1: none), are recomputed, and
// the lines of `profile` are rebuilt as the statistics rebuild them. The other
// manholes, the statistics and the cost summaries stay as the last whole
// drawing left them; every other drawing (the profile, the schematic, a
// document's) renews them all. The recalculation, the warnings and the placed
// lists are renewed for the whole project as always.
struct ZakresWidoku {
  std::vector<std::uint16_t> profile;
  int studzienka = -1;
};

// What the driver asks of the floors above it; every step does nothing by default.
class UslugiRysunku {
public:
  virtual ~UslugiRysunku() = default;
  // The ENTITIES writer of the drawing being made, with the options as they are now.
  virtual std::unique_ptr<PisarzEncji> pisarz_encji() = 0;
  virtual bool podglad_widoczny() const { return false; }
  virtual void kasowanie_pustych() {}
  virtual void zeruj_studzienki() {}
  // The manholes' pass of a view (ZakresWidoku); by default the whole pass.
  virtual void zeruj_studzienki(const ZakresWidoku&) { zeruj_studzienki(); }
  // False when a node of the view's profiles found a manhole that its pass
  // did not foresee, and so did not recompute.
  virtual bool studzienki_widoku_policzone() const { return true; }
  virtual void odswiez_studzienke(std::uint16_t, std::uint16_t) {}
  // The placed lists of a profile: ordinates, boundaries, crossings, casing pipes, sections, terrain descriptions.
  virtual void odswiez_listy(std::uint16_t) {}
  virtual void koszt_zestawienie() {}
  virtual void pro_stat() {}
  // What a view's drawing keeps of pro_stat(): the lines of its profiles.
  virtual void pro_stat(const ZakresWidoku&) {}
  virtual void show_hint(const std::string&) {}
  // The printable page in millimetres; nothing without a printer.
  virtual std::optional<Point3D> wymiary_strony() { return std::nullopt; }
};

struct KontekstRysunku {
  ProjectContext& program;
  OptionStore& opcje;
  ZmienneOpcji& zmienne;
  TextMetrics& miara;
  UslugiRysunku& uslugi;
  BibliotekaBlokow obiekty;
  WidokRysunku widok = WidokRysunku::profil;
  std::uint32_t kolor_tla_podgladu = 0x00FFFFFF;
  char separator = default_separator;
  // The print dialog's pen width: 0 "jak warstwy" (each line its layer's), 1 "stała [piksel]:".
  std::uint8_t tryb_grubosci = 0;
  // The preview that reads the drawing made for it ("in") while it is saved
  // (DrawingPreview::czyta_przy_zapisie); none reads it from the file later.
  DrawingPreview* podglad = nullptr;
  // A drawing of a cross-section or manhole view: what it renews.
  const ZakresWidoku* zakres = nullptr;
};

struct WynikRysunku {
  bool zapisany = false;
  std::string blad;            // why the drawing stopped; the previous file then stays
  // Node values outside their columns' ranges, one per line after a heading:
  // the drawing written holds only these lines.
  std::string poza_zakresem;
  // The view had nothing to draw: `blad` names the profiles it left out.
  bool pusty = false;
  float kolumna_tytulow_cm = 4;
  std::uint16_t odstep_rysunku = 15;
};

// The title column in sheet centimetres: the option in millimetres / 10, or
// from the widest shown title (`szerokosc` the widest text in font units),
// kept between 4 and 12.
float szerokosc_kolumny_tytulow(std::uint8_t opcja_mm, double szerokosc);

// Fit to page: raises the horizontal scale of the profile view in steps of
// `krok` until the fixed width `stala` plus the drawn width fits `strona`
// (millimetres); `szerokosc_przy`(c) gives the drawn width at the scale 1:c.
// Returns the scale to use, or nothing when the fixed width alone fills the page.
std::optional<double> dopasuj_skale(double stala, double strona, double krok,
                                    const std::function<double(double)>& szerokosc_przy);

// What a building at the last node of the project's last profile adds to the
// width on paper when the profile is drawn: |v| times the node's drawing units
// per metre, v its object parameter 2 when that is -1.5 or above 0; in drawing
// units (divide by 100 / 10^unit for millimetres).
double szerokosc_budynku_na_koncu(const ProjectContext& p, char separator);

// What every drawing does to the project first: resets the manholes and the
// drawing's warnings, recalculates the flows and every profile of two nodes
// or more, recomputes its manholes and refreshes its placed lists. With
// `zakres` only the manholes of that view are reset and recomputed, unless a
// node of its profiles finds one not foreseen: the whole pass is then run.
// Returns whether every manhole was renewed.
bool przebieg_wstepny(ProjectContext& p, UslugiRysunku& uslugi, const ZakresWidoku* zakres = nullptr);

// Why the project cannot be drawn, line by line: a heading, then each node
// value outside its column's range (at most ten) with its profile, node,
// column, the allowed range and the unit; empty when every value can be drawn.
// The profiles with nodes that the profile and schematic views leave out:
// one not drawn by its choice, one of length 0 (which also gets a warning,
// kind 'o', naming the node where its chainages come back). Empty when some
// profile is drawn, or none has nodes; otherwise the reason the drawing
// would be empty, naming each.
std::string profile_poza_rysunkiem(ProjectContext& p, char separator);

std::vector<std::string> opis_wartosci_poza_zakresem(const ProjectContext& p, const ZmienneOpcji& z, char separator);
// The line of one such value: its profile, node, column, value and range.
std::string opis_wartosci_poza_zakresem(const ProjectContext& p, const ZmienneOpcji& z, char separator,
                                        const WartoscPozaZakresem& w);

WynikRysunku draw_make(KontekstRysunku& k, const std::string& cel);

}  // namespace zen
