#pragma once
// What the estimate creation asks of the program: a full drawing, the
// project's bill of materials and the warnings window.
#include "quantities/kosztorysuj.h"

namespace zen {

struct MainContext;

// The project's bill of materials for the estimate creation. The rows stand
// as the last build of the bill left them in `biezacy_projekt.materialy`.
void zestawienie_dla_kosztorysu(MainContext& program, int typ);

class ZrodloKosztorysuProgramu final : public ZrodloKosztorysowania {
public:
  explicit ZrodloKosztorysuProgramu(MainContext& program) : program_(program) {}
  void rysuj() override;
  void zestawienie_materialow(int typ) override { zestawienie_dla_kosztorysu(program_, typ); }
  void pokaz_ostrzezenia() override;

private:
  MainContext& program_;
};

}  // namespace zen
