#pragma once
// Headless form class of the additional ordinates editor "Rzędne terenu": the
// points of the current profile, between or beyond its nodes, at which one of
// its lines (existing terrain, design terrain, line 1, line 2) has a known
// ordinate pair; the lines drawn between two nodes follow them.
#include "annotations/placed_list.h"
#include "model/records.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zen {

struct OptionsContext;

// No line: the point joins none.
inline constexpr std::uint8_t kRzednaBezLinii = 111;

// The list traits of the additional ordinates.
struct CechyRzednych {
  using Wpis = rzedne_npm;
  static std::vector<rzedne_npm>& lista(odcinek& o) { return o.rzedne; }
  static constexpr int kolumny = 6;
  static constexpr int kolumna_tekstu = 2;
  static constexpr int kolumna_wezla = 4;
  static constexpr bool wezly_od_wybranego = false;
  static constexpr bool przesuwanie = false;
  static bool liczbowa(int col) { return col == 1 || col == 5; }
  static bool sprawdzana(int) { return false; }
  // With the empty ordinate 0; the editor asks the project's own value.
  static bool pusty(const rzedne_npm& r) { return r.para.s1 == 0 && r.para.s2 == 0 && r.opis.empty() && r.odleglosc == 0; }
  static rzedne_npm czysty_wpis() { return rzedne_npm{}; }
};

class TtOrdinates : public EdytorListy<CechyRzednych> {
public:
  explicit TtOrdinates(OptionsContext& program);

  // The lines in the order of the line list: their codes, and their titles
  // as the node grid names its columns.
  static constexpr std::array<std::uint8_t, 4> kKodyLinii{0, 8, 3, 4};
  std::vector<std::string> tytuly_linii() const;

  void FormShow();
  // Recalculates the current profile, as a change of its section lengths does.
  void FormClose();

  void odswiez_rzedne(std::uint16_t tab) { odswiez(tab); }

  bool sagKeyDown(int key, bool shift, bool ctrl, bool alt);
  // The key filter of a cell being edited (`tekst` its text so far): the key
  // to pass on, 0 to drop it. A "/" and a separator in column 1 set and clear
  // the project's separator state, which the node grid shares.
  char32_t sagKeyPress(char32_t key, std::string_view tekst);
  bool sagCanEdit(int col, int /*row*/) const { return col != 0; }
  // The node filter lists take no keys of their own: Esc there does not close.
  void cb_wez_2KeyDown(int) {}

  void tb_OrdinateAddClick() { wstaw_akcja(); }
  void tb_OrdinateDeleteClick() { usun_akcja(); }

protected:
  bool pusty_wpis(const rzedne_npm& r) const override;
  void wypelnij_przed_wezlem(rzedne_npm& r, int row) override;
  std::string nazwa_wezla(const wezel& w, std::size_t n) const override {
    return nazwa_bez_gwiazdki(w.wez, n);
  }
  void brak_wezla(rzedne_npm& r, int row) override;
  bool zatwierdz(rzedne_npm& r, int col, int row, const std::string& tekst) override;
  std::string pytanie_usuniecia(std::uint16_t tab, std::uint16_t wez) override;
  ZrodloPodpowiedzi zrodlo(int col) const override;
  void kopiuj_pole(int col, const rzedne_npm& z, rzedne_npm& do_) override;
  // Ctrl+C copies the selected cells, while a cell is edited too.
  std::optional<bool> klawisz_wlasny(int key, bool shift, bool ctrl, bool alt) override;
  void pokazywanie() override { FormShow(); }
  void zamykanie() override { FormClose(); }

private:
  OptionsContext& program_;
  std::string para(const rzedne_npm& r, int cyfry) const;
};

}  // namespace zen
