#pragma once
// What the estimate creation asks of the program: a full drawing, the
// project's bill of materials and the warnings window.
#include "quantities/kosztorysuj.h"

namespace zen {

struct MainContext;

class ZrodloKosztorysuProgramu final : public ZrodloKosztorysowania {
public:
  explicit ZrodloKosztorysuProgramu(MainContext& program) : program_(program) {}
  void rysuj() override;
  void zestawienie_materialow(int typ) override;
  void pokaz_ostrzezenia() override;

private:
  MainContext& program_;
};

}  // namespace zen
