#pragma once
// Headless form class of the casing-pipe editor "Edytor rur osłonowych": the
// grid of the casing pipes of the current profile, with the pipes that reach
// past the profile's end nodes marked.
#include "annotations/description_placeholders.h"
#include "annotations/placed_list.h"
#include "model/records.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zen {

struct OptionsContext;

// The list traits of the casing pipes.
struct CechyOslonowych {
  using Wpis = oslonowa;
  static std::vector<oslonowa>& lista(odcinek& o) { return o.oslonowe; }
  static constexpr int kolumny = 8;
  static constexpr int kolumna_tekstu = 4;
  static constexpr int kolumna_wezla = 5;
  static constexpr bool wezly_od_wybranego = false;
  static constexpr bool przesuwanie = true;
  static bool liczbowa(int col) { return col == 1 || col == 2 || col == 6; }
  static bool sprawdzana(int) { return false; }
  // Node id and chainage copy do not count.
  static bool pusty(const oslonowa& r) {
    return r.srednica == 0 && r.dlugosc == 0 && r.odleglosc == 0 && r.material.empty() && r.opis.empty() &&
           r.typ.empty();
  }
  static oslonowa czysty_wpis() { return oslonowa{}; }
};

// Whether a casing pipe at chainage `p` of length `dlugosc` reaches before
// `pierwszy` or past `ostatni`; an undefined value counts as beyond.
bool poza_profilem(double p, double dlugosc, double pierwszy, double ostatni);

class Ttoslonowe : public EdytorListy<CechyOslonowych> {
public:
  explicit Ttoslonowe(OptionsContext& program);

  void FormShow();

  // Refresh-all of profile `tab`; `czysc_puste` drops the empty entries first.
  void odswiez_oslonowe(std::uint16_t tab, bool czysc_puste_);
  void odswiez_1_oslonowa(std::uint16_t i, std::uint16_t k, std::uint16_t tab) { odswiez_1(i, k, tab); }
  // The description `opis` of casing pipe `nr` of profile `nr_tab` with its "@" placeholders filled.
  std::string uzupelnij_opis(std::string_view opis, std::uint16_t nr, std::uint16_t nr_tab) const {
    return uzupelnij_opis_oslonowej(program_, opis, nr, nr_tab);
  }

  void tb_ProtectingTubesAddClick() { wstaw_akcja(); }
  void tb_ProtectingTubesDeleteClick() { usun_akcja(); }
  void tb_MoveItemUpClick() { Move(sag.Row - 1); }
  void tb_MoveItemDownClick() { Move(sag.Row + 1); }

  char32_t sagKeyPress(char32_t key, std::string_view tekst) const;
  bool sagCanEdit(int col, int row);
  WygladKomorkiListy sagGetCellParams(int col, int row);
  std::string sagGetHintText(int col, int row);

protected:
  std::string nazwa_wezla(const wezel& w, std::size_t n) const override { return nazwa_bez_gwiazdki(w.wez, n); }
  void brak_wezla(oslonowa& r, int) override { r.wezel_id = 0; }
  void wypelnij_wiersz(oslonowa& r, std::uint16_t i, std::uint16_t k, std::uint16_t tab, std::uint16_t wez,
                       const std::string& nazwa) override;
  void po_wierszu(oslonowa& r, int k) override;
  bool zatwierdz(oslonowa& r, int col, int row, const std::string& tekst) override;
  std::string pytanie_usuniecia(std::uint16_t tab, std::uint16_t wez) override;
  ZrodloPodpowiedzi zrodlo(int col) const override;
  void kopiuj_pole(int col, const oslonowa& z, oslonowa& do_) override;
  std::optional<bool> klawisz_wlasny(int key, bool shift, bool ctrl, bool alt) override;
  void pokazywanie() override { FormShow(); }

private:
  OptionsContext& program_;
};

}  // namespace zen
