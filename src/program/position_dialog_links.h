#pragma once
// The position dialog's links to the catalogue window and the item dialog:
// Insert and Change open the catalogue window with the dialog as the receiver
// of the entries chosen there; Edit opens the item dialog on the current item.
#include "quantities/ttkosztoryspoz.h"

namespace zen {

struct Program;

class KatalogDlaPozycji final : public WyborPozycjiKatalogu {
public:
  explicit KatalogDlaPozycji(Program& program) : program_(program) {}

  void wybierz(TtKosztorysPoz& okno, bool wstaw) override;
  void edytuj_skladnik(TtKosztorysPoz& okno, int indeks) override;

private:
  Program& program_;
};

}  // namespace zen
