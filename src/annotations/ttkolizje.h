#pragma once
// Headless form class of the crossings editor "Edytor kolizji": the grid of the
// crossings of the current profile, their clearance to the designed pipe, the
// links to nodes of other profiles, the entry and value clipboards.
#include "annotations/description_placeholders.h"
#include "annotations/placed_list.h"
#include "model/crossing_values.h"
#include "model/records.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zen {

struct OptionsContext;
class Ttcopy;

// The list traits of the crossings.
struct CechyKolizji {
  using Wpis = kolizja;
  static std::vector<kolizja>& lista(odcinek& o) { return o.kolizje; }
  static constexpr int kolumny = 13;
  static constexpr int kolumna_tekstu = 0;
  static constexpr int kolumna_wezla = 4;
  static constexpr bool wezly_od_wybranego = true;
  static constexpr bool przesuwanie = true;
  static bool liczbowa(int col) { return col == 1 || col == 2 || col == 5 || col == 7 || col == 11 || col == 12; }
  static bool sprawdzana(int col) { return col == 9 || col == 10; }
  // No medium, description, sizes, height, ordinate nor distance; a crossing
  // linked to another profile is never empty (its values come from the link).
  static bool pusty(const kolizja& k) {
    return k.medium.empty() && k.opis.empty() && k.srednica == 0 && k.szerokosc == 0 && k.wysokosc == 0 &&
           k.rzedna_dna == 0 && k.odleglosc == 0 && k.profil_pol == 0;
  }
  static kolizja czysty_wpis() { return kolizja{}; }
};

// Drawing-time refresh of every placed crossing of profile `tab`: its
// computed values as they stand now (`kolizja_biezaca`, with the terrain the
// options measure depths from): the depth or the ordinate that follows the
// terrain, the pipe invert and the signed clearance (+ above, - below, 0
// touching, 11111 no pipe).
// Every run also decides the profile's jam warnings afresh: its old ones go,
// and each placed crossing over a pipe that clashes with it (`ostrzezenie_kolizji`)
// gets one, whatever an editor has shown.
void przelicz_kolizje(OptionsContext& p, std::uint16_t tab);

// The node grid's title of the chainage column, as the warnings name it.
std::string tytul_kolumny_odleglosci(const OptionsContext& p);
// The jam warning of crossing `k`, entry `i` of profile `tab`, anchored at
// node index `wez`, whose clearance is `h` and casing clearance `h2`
// (negative: the two overlap): the warning that crossing had goes, whatever
// its text, and one is added when either is negative and the crossing is not
// to be removed.
void ostrzezenie_kolizji(OptionsContext& p, std::uint16_t tab, std::size_t i, std::uint16_t wez, const kolizja& k,
                         double h, double h2);
// The jam warnings of profile `tab` follow its crossings when entries from
// `od` on move by `o_ile` places (an entry inserted at `od`: +1; entry `od`
// deleted: -1, and its warning goes).
void przesun_ostrzezenia_kolizji(OptionsContext& p, std::uint16_t tab, std::size_t od, int o_ile);

// How a cell of the grid is painted.
struct WygladKomorkiKolizji {
  bool kursywa = false;
  bool czerwony_pogrubiony = false;
  std::optional<std::uint32_t> tlo;
};

inline constexpr const char* kSchowekPusty = "null!";

class Ttkolizje : public EdytorListy<CechyKolizji> {
public:
  explicit Ttkolizje(OptionsContext& program);

  void FormCreate() override;
  void FormShow();
  void FormClose();

  // "Rzędna/Zagłębienie": 0 "dna" (bottom), 1 "osi" (axis). One value among
  // the options' controls: the descriptions read it and the settings keep it.
  int rg_PipeOrdinateMode() const;
  void rg_PipeOrdinateModeClick(int item);
  // The medium filter.
  std::string cb_medium_Text;
  std::vector<std::string> cb_medium_Items;
  // The status bar's panel: crossings shown / in the list.
  std::string sb_Panel0;
  // The entry clipboard; medium "null!" while it holds no crossing.
  kolizja kolizja_schowek;
  // The node chooser the link action opens.
  Ttcopy* tcopy = nullptr;

  // Action states as the popup menu's opening sets them.
  bool a_CrossingCopy_Enabled = false;
  bool a_CrossingCut_Enabled = false;
  bool a_CrossingPaste_Enabled = false;
  bool a_CrossingCopyValue_Enabled = false;
  bool a_LinkCreate_Enabled = false;
  bool a_LinkDelete_Enabled = false;
  bool mi_Automatic_Checked = false;

  void odswiez_kolizje(std::uint16_t tab) { odswiez(tab); }
  // Recalculates and shows the crossings of profile `tab` with its node
  // filter set to the nodes `wez_od` to `wez_do` of that profile (the current
  // profile is `tab` while it runs).
  void odswiez_kolizje(std::uint16_t tab, int wez_od, int wez_do);
  void odswiez_1_kolizje(std::uint16_t i, std::uint16_t k, std::uint16_t tab) { odswiez_1(i, k, tab); }
  void przelicz_kolizje(std::uint16_t tab) { zen::przelicz_kolizje(program_, tab); }
  // Clears the link of crossing `kol_idx_` of profile `tab_`; with `odswiez_`
  // the current row is refreshed with it.
  void usun_polaczenie_kolizji(std::uint16_t tab_, std::uint16_t kol_idx_, bool odswiez_);
  // The description `opis` of crossing `nr` of profile `nr_tab` with its "@" placeholders filled.
  std::string uzupelnij_opis(std::string_view opis, std::uint16_t nr, std::uint16_t nr_tab) const {
    return uzupelnij_opis_kolizji(program_, opis, nr, nr_tab);
  }

  // The key filter of a cell being edited (`tekst` its text so far): the key
  // to pass on, 0 to drop it.
  char32_t sagKeyPress(char32_t key, std::string_view tekst) const;
  bool sagCanEdit(int col, int row);
  WygladKomorkiKolizji sagGetCellParams(int col, int row);
  std::string sagGetHintText(int col, int row);
  void sagMouseUp(int col, int row);
  void pm_kolizjePopup();
  void mi_AutomaticClick();
  void tb_MoveItemUpClick() { Move(sag.Row - 1); }
  void tb_MoveItemDownClick() { Move(sag.Row + 1); }

  void a_CrossingInsertExecute() { wstaw_akcja(); }
  void a_CrossingDeleteExecute() { usun_akcja(); }
  void a_CrossingCopyExecute();
  void a_CrossingCutExecute();
  void a_CrossingPasteExecute();
  void a_CrossingCopyValueExecute();
  void a_CrossingPasteValueExecute();
  void a_LinkCreateExecute();
  void a_LinkDeleteExecute();

protected:
  bool filtr_wlasny(const kolizja& k) const override;
  bool filtr_wlasny_pusty() const override { return cb_medium_Text.empty(); }
  void aktualizuj_wpis(kolizja& k) override;
  void wypelnij_przed_wezlem(kolizja& k, int row) override;
  void wypelnij_wiersz(kolizja& k, std::uint16_t i, std::uint16_t row, std::uint16_t tab, std::uint16_t wez,
                       const std::string& nazwa) override;
  bool zatwierdz(kolizja& k, int col, int row, const std::string& tekst) override;
  std::string pytanie_usuniecia(std::uint16_t tab, std::uint16_t wez) override;
  ZrodloPodpowiedzi zrodlo(int col) const override;
  void kopiuj_pole(int col, const kolizja& z, kolizja& do_) override;
  bool wklej_wartosc() override {
    a_CrossingPasteValueExecute();
    return true;
  }
  void po_odswiezeniu() override;
  void przesuniete_wpisy(std::uint16_t tab, std::size_t od, int o_ile) override {
    przesun_ostrzezenia_kolizji(program_, tab, od, o_ile);
  }
  void pokazywanie() override { FormShow(); }
  void zamykanie() override { FormClose(); }

private:
  OptionsContext& program_;
  std::string liczba(double v) const;
  double polowa(const kolizja& k) const { return rg_PipeOrdinateMode() * k.srednica / 2000; }
  bool polaczona_z_innym(const kolizja& k, std::uint16_t tab) const;
  void odswiez_polaczenie(kolizja& k, std::uint16_t i, std::uint16_t tab);
};

}  // namespace zen
