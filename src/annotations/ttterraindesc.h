#pragma once
// Headless form class of the terrain-description editor "Opisy terenu": the
// described stretches of the current profile with their hatching, and the
// profile's default terrain hatching.
#include "annotations/placed_list.h"
#include "model/records.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zen {

struct OptionsContext;

// The hatching keywords a description stores, by the index of its choice.
inline constexpr const char* kKreskowania[2] = {"brak", "grunt"};

// The list traits of the terrain descriptions.
struct CechyOpisowTerenu {
  using Wpis = teren_opis;
  static std::vector<teren_opis>& lista(odcinek& o) { return o.opisy_terenu; }
  static constexpr int kolumny = 7;
  static constexpr int kolumna_tekstu = 1;
  static constexpr int kolumna_wezla = 4;
  static constexpr bool wezly_od_wybranego = false;
  static constexpr bool przesuwanie = false;
  static bool liczbowa(int col) { return col == 3 || col == 5; }
  static bool sprawdzana(int) { return false; }
  // The hatching "brak" is content; node id and chainage copy do not count.
  static bool pusty(const teren_opis& t) {
    return t.dlugosc == 0 && t.odleglosc == 0 && t.opis.empty() && t.skrot.empty() && t.kreskowanie.empty();
  }
  static teren_opis czysty_wpis() { return teren_opis{}; }
};

class TtTerrainDesc : public EdytorListy<CechyOpisowTerenu> {
public:
  explicit TtTerrainDesc(OptionsContext& program);

  void FormShow();

  // The two choices of the hatching, in the order of `kKreskowania`.
  std::vector<std::string> cb_TerrainHatchingAs_Items{"nie kreskuj", "grunt rodzimy"};
  int cb_TerrainHatchingAs_ItemIndex = 0;
  // Stores the chosen default hatching into the current profile at once.
  void cb_TerrainHatchingAsChange(int item);

  void odswiez_wpisy(std::uint16_t tab) { odswiez(tab); }
  void odswiez_1_wpis(std::uint16_t i, std::uint16_t k, std::uint16_t tab) { odswiez_1(i, k, tab); }
  // `opis` of description `nr` of profile `nr_tab` with "@l" and "@s" filled.
  std::string uzupelnij_opis(std::string_view opis, std::uint16_t nr, std::uint16_t nr_tab) const;

  void tb_TerrainDescAddClick() { wstaw_akcja(); }
  void tb_TerrainDescDeleteClick() { usun_akcja(); }

  char32_t sagKeyPress(char32_t key, std::string_view tekst) const;
  bool sagCanEdit(int col, int row);
  WygladKomorkiListy sagGetCellParams(int, int) { return {}; }
  std::string sagGetHintText(int, int) { return {}; }

protected:
  std::string nazwa_wezla(const wezel& w, std::size_t n) const override { return nazwa_bez_gwiazdki(w.wez, n); }
  void wypelnij_przed_wezlem(teren_opis& t, int k) override;
  void brak_wezla(teren_opis& t, int) override { t.wezel_id = 0; }
  void po_wierszu(teren_opis& t, int k) override;
  bool zatwierdz(teren_opis& t, int col, int row, const std::string& tekst) override;
  std::string pytanie_usuniecia(std::uint16_t tab, std::uint16_t wez) override;
  ZrodloPodpowiedzi zrodlo(int col) const override;
  void kopiuj_pole(int col, const teren_opis& z, teren_opis& do_) override;
  bool wybor_podpowiedzi(int col, int row, const std::string& tekst) override;
  std::optional<bool> klawisz_wlasny(int key, bool shift, bool ctrl, bool alt) override;
  void pokazywanie() override { FormShow(); }

private:
  OptionsContext& program_;
};

}  // namespace zen
