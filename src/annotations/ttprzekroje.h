#pragma once
// Headless form class of the cross-sections editor "Edytor przekrojów": the
// grid of the cross-sections of the current profile, the ordinates computed at
// each (existing terrain, pipe invert, trench bottom) and the "Geo" column
// that opens the soil layers of a cross-section.
#include "annotations/placed_list.h"
#include "model/records.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zen {

struct OptionsContext;
class TtGeo;

// No value of the ground-water depth.
inline constexpr double kBrakWodyGruntowej = -111;
// Ends every item of a layer text.
inline constexpr std::string_view kKoniecWarstwy = "\x1e";

// The soil layers of a cross-section, top layer first, as one split of its
// three texts.
struct WarstwyPrzekroju {
  std::vector<std::string> nazwy, grubosci, symbole;
  std::size_t size() const { return nazwy.size(); }
};
WarstwyPrzekroju warstwy_przekroju(const przekroj& p);
// Sets the three texts from the layers; a U+001E inside an item becomes a
// blank, since it would end the item early.
void ustaw_warstwy(przekroj& p, const WarstwyPrzekroju& w);
// `tekst` with every U+001E turned into a blank.
std::string bez_konca_warstwy(std::string tekst);

// The list traits of the cross-sections.
struct CechyPrzekrojow {
  using Wpis = przekroj;
  static std::vector<przekroj>& lista(odcinek& o) { return o.przekroje; }
  static constexpr int kolumny = 7;
  static constexpr int kolumna_tekstu = 0;
  static constexpr int kolumna_wezla = 1;
  static constexpr bool wezly_od_wybranego = false;
  static constexpr bool przesuwanie = false;
  static bool liczbowa(int col) { return col == 2; }
  static bool sprawdzana(int) { return false; }
  // No name at distance 0, and nothing of the soil: the layers and the ground
  // water are content of their own.
  static bool pusty(const przekroj& p) {
    return p.nazwa.empty() && p.odleglosc == 0 && p.warstwy_nazwy.empty() && p.warstwy_wartosci.empty() &&
           p.warstwy_symbole.empty() && p.rzedna_wykopu == kBrakWodyGruntowej;
  }
  static przekroj czysty_wpis() { return przekroj{}; }
};

// How a cell of the grid is painted.
struct WygladKomorkiPrzekroju {
  bool pogrubiona = false;
  std::optional<std::uint32_t> tlo;
};

class Ttprzekroje : public EdytorListy<CechyPrzekrojow> {
public:
  explicit Ttprzekroje(OptionsContext& program);

  // The soil-layer dialog the "Geo" column opens.
  TtGeo* tgeo = nullptr;

  void FormShow();
  void FormClose();

  void odswiez_przekroje(std::uint16_t tab) { odswiez(tab); }
  void odswiez_1_przekroj(std::uint16_t i, std::uint16_t k, std::uint16_t tab) { odswiez_1(i, k, tab); }

  // The grid's keys: the family's handling, then Enter on "Geo" opens the soil layers.
  bool sagKeyDown(int key, bool shift, bool ctrl, bool alt);
  // The key filter of a cell being edited (`tekst` its text so far): the key
  // to pass on, 0 to drop it.
  char32_t sagKeyPress(char32_t key, std::string_view tekst) const;
  // A mouse button released over the grid.
  void sagMouseUp(int col, int row);
  bool sagCanEdit(int col, int row) const;
  WygladKomorkiPrzekroju sagGetCellParams(int col, int row) const;

  void tb_CrossSectionAddClick() { wstaw_akcja(); }
  void tb_CrossSectionDeleteClick() { usun_akcja(); }
  // Opens the soil layers of the current row's cross-section; nothing when the
  // row shows none.
  void otworz_geo();

protected:
  void wypelnij_przed_wezlem(przekroj& p, int row) override;
  void wypelnij_wiersz(przekroj& p, std::uint16_t i, std::uint16_t row, std::uint16_t tab, std::uint16_t wez,
                       const std::string& nazwa) override;
  std::string nazwa_wezla(const wezel& w, std::size_t n) const override {
    return nazwa_bez_gwiazdki(w.wez, n);
  }
  // The link stays; the row shows no node.
  void brak_wezla(przekroj&, int row) override { sag.set_cell(CechyPrzekrojow::kolumna_wezla, row, ""); }
  bool zatwierdz(przekroj& p, int col, int row, const std::string& tekst) override;
  std::string pytanie_usuniecia(std::uint16_t tab, std::uint16_t wez) override;
  ZrodloPodpowiedzi zrodlo(int col) const override;
  void kopiuj_pole(int col, const przekroj& z, przekroj& do_) override;
  // Ctrl+C copies the selected cells, while a cell is edited too.
  std::optional<bool> klawisz_wlasny(int key, bool shift, bool ctrl, bool alt) override;
  void pokazywanie() override { FormShow(); }
  void zamykanie() override { FormClose(); }

private:
  // The trench bottom under pipe invert `dno` of section `s`, when a rule gives one.
  std::optional<double> dno_wykopu(std::uint16_t tab, std::size_t s, double dno) const;
};

}  // namespace zen
