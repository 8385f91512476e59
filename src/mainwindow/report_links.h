#pragma once
// The main window's side of the warnings and statistics windows: its node
// grid as shown, the way to a place in it, and the refresh of the drawing
// before a report reads the project.
#include "documents/data_view.h"
#include "documents/project_refresh.h"

namespace zen {

class TForm1;

class OknoGlowneRaportow final : public WidokDanych, public ProjectRefresh {
public:
  explicit OknoGlowneRaportow(TForm1& okno) : okno_(okno) {}

  int wiersze_siatki() const override;
  int kolumny_siatki() const override;
  std::string komorka(int kolumna, int wiersz) const override;
  bool podglad_widoczny() const override;
  void pokaz_dane() override;
  void pokaz_profil(std::uint16_t profil) override;
  void zaznacz(int kolumna, int wiersz) override;
  void dodaj_wezel() override;
  // The drawing for the preview made anew.
  bool uaktualnij_projekt() override;

private:
  TForm1& okno_;
};

}  // namespace zen
