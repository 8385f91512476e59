#pragma once
// The main window's side of the warnings and statistics windows: its node
// grid as shown and the way to a place in it.
#include "documents/data_view.h"

namespace zen {

class TForm1;

class OknoGlowneRaportow final : public WidokDanych {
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

private:
  TForm1& okno_;
};

}  // namespace zen
