#pragma once
// Headless form class of the plot-boundary editor "Granice działek": the plot
// boundaries the route crosses on the current profile, with the automatic
// ones (added by the route import) in italics.
#include "annotations/placed_list.h"
#include "model/records.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zen {

struct OptionsContext;

// The list traits of the plot boundaries.
struct CechyGranic {
  using Wpis = granica_opis;
  static std::vector<granica_opis>& lista(odcinek& o) { return o.granice; }
  static constexpr int kolumny = 6;
  static constexpr int kolumna_tekstu = 1;
  static constexpr int kolumna_wezla = 3;
  static constexpr bool wezly_od_wybranego = false;
  static constexpr bool przesuwanie = false;
  // The angle (column 5) is read by the commit itself, which reports a pair.
  static bool liczbowa(int col) { return col == 4; }
  static bool sprawdzana(int) { return false; }
  // No descriptions and distance 0. An automatic boundary placed on a node
  // stays: the route import writes boundaries without descriptions, and one
  // found at the node itself has distance 0.
  static bool pusty(const granica_opis& g) {
    return g.opis_lewy.empty() && g.opis_prawy.empty() && g.odleglosc == 0 && !(g.automatyczna && g.wezel_id != 0);
  }
  static granica_opis czysty_wpis() { return granica_opis{}; }
};

class TtBoundaryDesc : public EdytorListy<CechyGranic> {
public:
  explicit TtBoundaryDesc(OptionsContext& program);

  void FormShow() { przyjmij_czcionke(); }

  bool mi_Automatic_Checked = false;
  void pm_opisyPopup();
  void mi_AutomaticClick();

  void odswiez_wpisy(std::uint16_t tab) { odswiez(tab); }
  void odswiez_1_wpis(std::uint16_t i, std::uint16_t k, std::uint16_t tab) { odswiez_1(i, k, tab); }
  // Boundary descriptions have no placeholders.
  std::string uzupelnij_opis(std::string_view opis, std::uint16_t, std::uint16_t) const { return std::string(opis); }

  void tb_BoundaryDescAddClick() { wstaw_akcja(); }
  void tb_BoundaryDescDeleteClick() { usun_akcja(); }

  char32_t sagKeyPress(char32_t key, std::string_view tekst) const;
  bool sagCanEdit(int col, int row);
  WygladKomorkiListy sagGetCellParams(int col, int row);
  std::string sagGetHintText(int, int) { return {}; }

protected:
  std::string nazwa_wezla(const wezel& w, std::size_t n) const override { return nazwa_bez_gwiazdki(w.wez, n); }
  void wypelnij_przed_wezlem(granica_opis&, int k) override { sag.set_cell(5, k, ""); }
  void wypelnij_wiersz(granica_opis& g, std::uint16_t i, std::uint16_t k, std::uint16_t tab, std::uint16_t wez,
                       const std::string& nazwa) override;
  void brak_wezla(granica_opis& g, int) override { g.wezel_id = 0; }
  void po_wierszu(granica_opis& g, int k) override;
  bool zatwierdz(granica_opis& g, int col, int row, const std::string& tekst) override;
  std::string pytanie_usuniecia(std::uint16_t tab, std::uint16_t wez) override;
  ZrodloPodpowiedzi zrodlo(int col) const override;
  void kopiuj_pole(int col, const granica_opis& z, granica_opis& do_) override;
  std::optional<bool> klawisz_wlasny(int key, bool shift, bool ctrl, bool alt) override;
  void pokazywanie() override { FormShow(); }
};

}  // namespace zen
