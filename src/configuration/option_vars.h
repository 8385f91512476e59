#pragma once
// The program variables that mirror numeric and list options. The options
// dialog copies its controls into them on OK and Save (contr2var) and back when
// it is shown and after a settings file was read (var2contr); the drawing, the
// recalculation and the node grid read them directly.
#include "configuration/drawing_tables.h"
#include "configuration/table_rows.h"
#include "model/columns.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zen {

inline constexpr int kLiczbaKolumn = static_cast<int>(liczba_kolumn);
inline constexpr int kLiczbaListDanych = 14;

// Column kinds (indexes of the column tables) that the options touch.
inline constexpr int kKolumnaTeren = 0;
inline constexpr int kKolumnaDlugosc = 3;
inline constexpr int kKolumnaSpadek = 4;
inline constexpr int kKolumnaSrednica = 7;
inline constexpr int kKolumnaWezel = 11;
inline constexpr int kKolumnaKat = 13;
inline constexpr int kKolumnaPrzeplyw = 19;
inline constexpr int kKolumnaPrzeplywSuma = 20;
inline constexpr int kKolumnaWyliczeniowa = 24;

// English ids of the node-grid columns, the keys of the language file and of [Columns_<lang>].
const std::array<std::string, kLiczbaKolumn>& identyfikatory_kolumn();
// Built-in column order (kind, +100 for the side panel) and widths in pixels.
const std::array<std::uint8_t, kLiczbaKolumn>& domyslna_kolejnosc_kolumn();
const std::array<std::uint16_t, kLiczbaKolumn>& domyslne_szerokosci_kolumn();

struct ZmienneOpcji {
  ZmienneOpcji();

  // Cross-section and embankment.
  double nachylenie_nasypu = 1;
  bool nasyp_ze_zboczem = true;
  // 0: depth always measured to the pipe bottom; 1: to the pipe's reference.
  std::uint8_t zaglebienie_wg_rzednej = 0;
  double dodatek_szerokosci_nasypu = 0;
  double wysokosc_obsypki = 0;
  double wysokosc_podsypki = 0;
  double grubosc_scianki_studzienki = 0.05;
  double szerokosc_rozkopu = 0.2;
  // Treatment plant (main window's edits).
  double wysokosc_warstwy_piasku = 0.4;
  double odstep_miedzy_rurami = 1.5;
  double wysokosc_warstwy_zwiru = 0.3;

  // Drawing.
  std::uint8_t odstep_profili = 15;               // mm
  std::uint16_t prog_przepadu = 500;              // mm
  // The title-column option in millimetres, 0 = automatic (the drawing derives
  // from it its own width in sheet centimetres).
  std::uint8_t szerokosc_kolumny_tytulowej = 0;
  double dlugosc_skracania_odcinkow = 2000;       // m
  std::uint16_t os_rury_od_srednicy = 0;          // mm
  double odleglosc_poziomu_porownawczego = 6;     // m
  std::uint8_t poziom_porownawczy_wg = 0;         // 0 terrain, 1 design terrain, 2 invert
  std::uint8_t rozmiar_symboli = 100;             // %
  double skala_symboli = 0.2;                     // rozmiar_symboli * 0.2 / 100

  // Node grid.
  std::uint8_t wysokosc_czcionki_tabeli = 10;
  std::uint8_t dokladnosc_tabel = 2;
  double mnoznik_przeplywu = 1;   // display factor of flows held in m3/h
  std::int8_t mnoznik_spadku = 1; // -1 when a positive slope means a rising pipe
  std::string formula_kolumny_wyliczeniowej = "@_td_rzedna_dna";
  std::uint32_t kolor_komorki_wyliczonej = 0x00DCFFFF;
  std::uint32_t kolor_aktywnego_wiersza = 0x00F5F5F5;

  // The rules a new project's profile takes: the entry rule (0 pipe invert,
  // 1 depth, 2 slope, 3 all), the fixed distance (0 lengths, 1 chainages),
  // the pipe ordinate (0 invert, 1 axis, 2 crown) and the pipe along the
  // terrain. An open project's profiles keep their own, which the side panel shows.
  std::uint8_t stala_nowego_profilu = 2;
  std::uint8_t stala_odleglosci_nowego_profilu = 0;
  std::uint8_t rzedna_nowego_profilu = 0;
  bool rownol_nowego_profilu = false;

  // The data lists (the suggestion and autofill lists): in force, and the
  // dialog's working copy. Each is one text whose items are each followed by "¤".
  std::array<std::string, kLiczbaListDanych> listy_autouzupelniania{};
  std::array<std::string, kLiczbaListDanych> listy_autouzupelniania_opcji{};
  // Lower-cased medium names of the crossing-colour rows, row order from row 1.
  std::vector<std::string> media_kolizji;

  // The rows of the table under the profile, in table order (at most 255), and
  // the user's warning rules. The options dialog's grids show them.
  std::vector<dane_pod_profil> wiersze_tabeli;
  std::vector<rule_def> reguly_uzytkownika;

  // The drawing's line kinds: the fifteen fixed ones, then the user's.
  std::vector<linia_def> definicje_linii = domyslne_definicje_linii();

  // Node-grid column tables, indexed by column kind (order by position).
  std::array<std::string, kLiczbaKolumn> nazwy_kolumn;
  std::array<std::string, kLiczbaKolumn> jednostki_kolumn;
  std::array<std::uint8_t, kLiczbaKolumn> miejsca_dziesietne_kolumn{};
  std::array<std::uint16_t, kLiczbaKolumn> szerokosci_kolumn{};
  std::array<std::uint8_t, kLiczbaKolumn> kolejnosc_kolumn{};

  // Autosave interval of the main window's timer, in milliseconds (0 = off).
  int interwal_autozapisu = 10 * 60000;
  // Round up (towards +infinity) instead of to the nearest, ties to even.
  bool zaokraglanie_w_gore = true;
  // Folder of the last DXF import.
  std::string katalog_importu_dxf;
  // Drawing written for the CAD program's older dialect.
  bool tryb_acad = false;
  // Index of the printer chosen last, among the system's printers.
  int biezaca_drukarka = 0;

  bool operator==(const ZmienneOpcji&) const = default;
};

}  // namespace zen
