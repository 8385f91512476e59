#pragma once
// The main window's side of the list editors and the node chooser: the node
// grid's look, its chainage title, the current tab and the node paste steps.
#include "annotations/editor_host.h"

namespace zen {

class TForm1;

class OknoGlowneEdytorow final : public OknoEdytorow {
public:
  explicit OknoGlowneEdytorow(TForm1& okno) : okno_(okno) {}

  int rozmiar_czcionki() const override;
  int wysokosc_wiersza() const override;
  std::string tytul_kolumny_odleglosci() const override;
  std::uint16_t biezaca_zakladka() const override;
  void kopiuj_wezel(std::uint16_t tab, int w_from) override;
  void wstaw_wezel() override;
  void wklej_wezel() override;

private:
  TForm1& okno_;
};

}  // namespace zen
