#pragma once
// The symbol drawers of the node objects: fittings (gate valve, valve, check
// valve, water meter, drain, air valve, hydrant, standpipe, fitting groups),
// the other small objects (reservoir, wall transition, cabinet, ditch, stack)
// and the drop between two inverts, for the side view of the profile and for
// the plan. Every entity is written into the drawing the moment it is made.
//
//   SymboleRysunku symbole(program);
//   uslugi.symbole = &symbole;       // the profile drawing calls them node by node
//
// A symbol measures the symbol size (`se_SymbolSize`) times k drawing units,
// in side view with two-line pipes at least 1.12 pipe diameters. Each entity
// takes the colour and the layer of its line kind.
#include "drawing/pipe_trim.h"
#include "model/object_records.h"
#include "model/point3d.h"
#include "profile_drawing/profile_drawing.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zen {

struct ProjectContext;
struct odcinek;
struct wezel;

// The line kinds the symbols draw in.
namespace rodzaj_linii {
inline constexpr std::size_t ter = 0, rura = 1, dno_wyk = 2, koment = 7, os_rury = 9, obi = 11, obi_symb = 12;
}

class SymboleRysunku : public SymboleProfilu {
public:
  explicit SymboleRysunku(ProjectContext& program) : program_(program) {}

  void rozpocznij(DXF_Writer& w, const UstawieniaProfilu& u) override;

  // The point of node `wez`'s symbol: in side view on the pipe line (the pipe
  // axis with two-line pipes; with one line the invert, axis or top as the
  // profile's ordinate mode says) with z 0; in plan the node's schematic point
  // with the route direction in z.
  Point3D wspl(DXF_Writer& w, bool z_boku, std::uint16_t wez) const;
  // The symbol size for a pipe `fi_rury` drawing units thick.
  double srednica_symbolu(double fi_rury, bool z_boku) const { return zen::srednica_symbolu(skale_, fi_rury, z_boku); }
  // Whether line kind `rodzaj` is drawn for the profile being drawn: its draw
  // flag set and its media set "a" or holding the network letter and ",".
  bool rysowany(DXF_Writer& w, std::size_t rodzaj) const;

  // Fittings.
  void zasuwa(DXF_Writer& w, double x, double y, double kat, bool z_boku, std::uint16_t wez) override;
  void zawor(DXF_Writer& w, double x, double y, double kat, bool zwrotny, bool z_boku, std::uint16_t wez) override;
  void wodomierz(DXF_Writer& w, double x, double y, double kat, bool z_boku, std::uint16_t wez) override;
  void spust(DXF_Writer& w, bool z_boku, std::uint16_t wez) override;
  void odpowietrznik(DXF_Writer& w, bool z_boku, std::uint16_t wez) override;
  void hydrant(DXF_Writer& w, bool z_boku, std::uint16_t wez) override;
  void zdroj(DXF_Writer& w, bool z_boku, std::uint16_t wez) override;
  int grupa_armatury(DXF_Writer& w, double x, double y, std::uint16_t tab, std::uint16_t wez, bool z_boku) override;

  // Other node objects.
  void reservoir(DXF_Writer& w, std::uint16_t tab, std::uint16_t wez, bool z_boku) override;
  void przejscie(DXF_Writer& w, std::uint16_t tab, std::uint16_t wez, bool z_boku) override;
  void szafka(DXF_Writer& w, std::uint16_t tab, std::uint16_t wez, double x, double y, double wys, double fi_l,
              double fi_r, bool z_boku) override;
  void rowek(DXF_Writer& w, std::uint16_t wez) override;
  void pion(DXF_Writer& w, std::uint16_t tab, std::uint16_t wez, bool z_boku) override;

  // The stack of extension rings `wys` drawing units high from its inner
  // lower-left corner (x, y), rings `fi` m wide (0: `dlug_nadb` mm) and
  // `wys_nadb_metrach` m high (0 or less: one ring of the whole height), at most
  // `maks` of them (0 no limit, below 0 none), walls `grub` m thick. Enters the
  // rings into the drawing-time bill of materials of the profile being drawn
  // and gives their number (at most 255).
  std::uint16_t nadbudowa(DXF_Writer& w, double x, double y, double wys, double fi, double wys_nadb_metrach,
                          std::uint16_t dlug_nadb, std::uint16_t wez, std::int8_t maks, double grub) override;
  // A filter whose right edge stands at `p` (the pipe-bottom level): `f_fi`
  // wide, its top `fh_nad_dno_rury` above p and its bottom `fh_pod_dno_rury`
  // below, the lengths turned into drawing units by `skx` and `sky`; the top
  // edge only with `rysuj_gore`.
  void rysuj_filtr(DXF_Writer& w, const Point3D& p, double f_fi, double fh_nad_dno_rury, double fh_pod_dno_rury,
                   bool rysuj_gore, double skx, double sky);
  // Cover `wl` of tank `os` at node `wez` with its lower-left corner at `p` on
  // the tank's top: the shaft, the filter hanging from it, and the rings up to
  // the design terrain, which count on the node. `max_wys` (mm) is what the
  // caller took off the tank's top to place p; `przekroj` shows the walls' thickness.
  void rysuj_wlaz(DXF_Writer& w, const mat_osadnik_wlaz& wl, const mat_osadnik& os, const Point3D& p,
                  std::uint16_t wez, std::uint16_t max_wys, bool przekroj);

  // The manhole at node `wez` of profile `tab`: side view (`z_boku`) or plan
  // circles. Gives the project manhole's index, -1 for a chamber or a manhole
  // node without its manhole (reported in the warnings), 0 for other objects.
  // The manhole drawn stays in the project's working record.
  int studzienka(DXF_Writer& w, RysunekProfilu& r, std::uint16_t tab, std::uint16_t wez, bool z_boku) override;

  // The tank at node `wez` of the profile being drawn: side view from its
  // left end `odl` (before the profile's x origin) with its inlet invert at
  // `y`, or in plan from the node's point (`odl`, `y`) turned by `kat`; the
  // cross-section view places it itself. The record comes from the profile's
  // tank list or, for a catalogue object, from the tank catalogue.
  void rysuj_osadnik(DXF_Writer& w, RysunekProfilu& r, double odl, double y, double kat, bool z_boku,
                     std::uint16_t wez) override;
  // The tank record of node `wez` of profile `tab`: a copy, blank when none.
  mat_osadnik rekord_osadnika(std::uint16_t tab, std::uint16_t wez);
  // The building at node `wez` of profile `tab` in side view or plan, with
  // its attachments: water-meter set, building entry, gutter, wall cabinet.
  // `kierunek` turns the gutter's plan circle with (true) or against the route.
  void budynek(DXF_Writer& w, RysunekProfilu& r, std::uint16_t tab, std::uint16_t wez, bool z_boku,
               bool kierunek) override;

  // The end sumps of the drainage field: the rings at a node after a draining
  // section count once for each.
  void ustaw_koncowe_studzienki(std::uint8_t n) { koncowe_studzienki_ = n; }

  std::unique_ptr<SymboleProfilu> kopia_czesci() override;
  void dolacz_czesc(SymboleProfilu& czesc) override;
  // The ring counts of the project's manholes, which the manholes of other
  // profiles read.
  void odkladaj_wspolne() override { odkladaj_ = true; }
  void zapisz_wspolne() override;

  // The drop between two inverts.
  void zetka(DXF_Writer& w, RysunekProfilu& r, std::uint16_t wez, bool z_boku, std::int8_t kota_przed,
             std::int8_t kota_za, double wspl_x, double fi_przed, double fi_pion, double fi_za, double rz_przed,
             double rz_za) override;
  // The same with the pipe lines in line kind 1's own colour.
  void zetka(DXF_Writer& w, std::uint16_t wez, bool z_boku, std::int8_t kota_przed, std::int8_t kota_za,
             double wspl_x, double fi_przed, double fi_pion, double fi_za, double rz_przed, double rz_za);

private:
  // What a symbol reads of its node: the profile, the node, the scale factors
  // and the diameters around the node.
  struct Wezel {
    const odcinek& o;
    const wezel& n;
    std::uint16_t tab, wez;
    double vf, k, hv, L;
    double D0, D1;  // mm: of the section before the node and of the node's own
    double Dm() const { return (D0 > D1 ? D0 : D1) / 1000; }
  };
  // The place of a manhole being drawn: its left inner wall X and bottom Y.
  struct Ramka {
    const odcinek& o;
    const wezel& n;
    std::uint16_t tab, wez;
    int wynik;
    double hx, vf, k, X, Y;
    bool V;  // the cross-section view
  };
  void plan_studzienki(DXF_Writer& w, const odcinek& o, const wezel& n, int wynik);
  void plan_osadnika(DXF_Writer& w, const mat_osadnik& os, bool okragly, double L, double odl, double y_,
                     double kat_, double HX, double VY);
  struct Budynek;
  void przylacza_budynku(DXF_Writer& w, RysunekProfilu& r, Budynek& b);
  // Item `idx` of the building's `var` (`poziom` 1) or `var2` (2) as a number;
  // not a number throws naming the item's `klucz`.
  double liczba_budynku(const Budynek& b, int idx, int poziom, std::string_view klucz) const;
  void korpus_studzienki(DXF_Writer& w, RysunekProfilu& r, const Ramka& f);
  // Fittings `kody` in slots `s` wide from x0 along y (turned by the node's
  // plan direction in plan); pipe pieces `D` mm thick.
  void rzad_armatury(DXF_Writer& w, const Wezel& z, const std::vector<std::string_view>& kody, double x0,
                     double y, double s, double D, bool z_boku);
  void rzad_armatury_studzienki(DXF_Writer& w, const Ramka& f, bool z_boku);
  void wloty_studzienki(DXF_Writer& w, const Ramka& f);
  void schemat_wlotow(DXF_Writer& w, const Ramka& f);
  // The extra inflow's invert, diameter and angle texts with their defaults.
  struct Doplyw {
    std::string rzedna, fi, kat, wezel;
  };
  Doplyw dodatkowy_doplyw(const mat_studzienka& m) const;
  // A manhole's list item as a number; not a number throws naming profile, node and manhole.
  double liczba_studzienki(const Ramka& f, std::string_view t, std::string_view co) const;
  // `v` to a whole number as the program rounds.
  double zaokraglona(DXF_Writer& w, double v) const;
  Wezel wezel_rysowany(DXF_Writer& w, std::uint16_t wez) const;
  Wezel wezel_profilu(DXF_Writer& w, std::uint16_t tab, std::uint16_t wez) const;
  // The surface height over the compare level: the larger side of the design terrain.
  static double powierzchnia(const Wezel& z);
  // Item `idx` of the node's object parameters as a number (the kind's
  // default when not given); not a number throws naming the item's `klucz`.
  double liczba(const Wezel& z, int idx, std::string_view klucz) const;
  // Item `idx` as stored, blanks cut; empty when not given.
  std::string surowy(const Wezel& z, int idx) const;
  void zetka_w(DXF_Writer& w, int kolor_rury, std::uint16_t wez, std::int8_t kota_przed, std::int8_t kota_za,
               double wspl_x, double fi_przed, double fi_za, double rz_przed, double rz_za);

  ProjectContext& program_;
  SkalePrzyciecia skale_;
  bool pojedyncza_linia_ = false;  // cb_1PipeLine
  double os_od_ = 0;               // e_DrawAxisFrom, mm
  char separator_ = ',';
  // The manholes' switches, read when the drawing starts.
  bool schemat_wlotow_ = false;    // cb_ManholeInletsSchemeNextToManhole
  bool znaczniki_wlotow_ = true;   // cb_MarkInlets
  bool kota_dna_komory_ = true;    // cb_ChamberBottomOrdinate
  // Room for the items of a manhole's lists, kept from symbol to symbol.
  std::vector<std::string_view> rzedne_, srednice_, wezly_, kody_;
  // The wall slants of the last cone drawn and what they were worked out of.
  struct Skosy {
    struct Wejscie {
      double hk, vf, e, hx, rr, t;
    } we{};
    double wl = 0, wr = 0;
    bool znane = false;
  } skosy_;
  std::uint8_t koncowe_studzienki_ = 0;
  // The manhole being drawn: the project's working record, or a copy's own.
  mat_studzienka& robocza();
  const mat_studzienka& robocza() const;
  // The ring count of project manhole `idx`, kept while odkladaj_ (a copy's
  // for the join), in order.
  void ustaw_pierscienie(std::size_t idx, std::uint8_t ile);
  bool odkladaj_ = false;
  std::shared_ptr<mat_studzienka> wlasna_robocza_;
  bool robocza_uzyta_ = false, robocza_pelna_ = false;
  std::vector<std::pair<std::size_t, std::uint8_t>> pierscienie_studzienek_;
};

}  // namespace zen
