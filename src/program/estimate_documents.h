#pragma once
// The cost estimates of the program context as the document templates read
// them: the records of `kosztorysy_projektu`, their counts, the unit texts and
// the catalogue references of positions.
#include "documents/template_hooks.h"

namespace zen {

struct OptionsContext;

class KosztorysyProgramu : public EstimateSource {
public:
  explicit KosztorysyProgramu(const OptionsContext& program) : program_(program) {}

  int ilosc_kosztorysow() const override;
  int biezacy_kosztorys() const override;
  bool print_OnlyActiveTab() const override;
  int ilosc_rms(char rodzaj) const override;
  int ilosc_super_elementow() const override;
  int ilosc_super_pozycji(int element) const override;
  int ilosc_elementow(int kosztorys) const override;
  int ilosc_pozycji(int kosztorys, int element) const override;
  int ilosc_materialow(int kosztorys, int element, int pozycja) const override;
  std::array<double, 3> narzuty(int kosztorys, int element, int pozycja) const override;
  const kosztorysy* rekordy() const override;
  const stan_kosztow* stan() const override;
  std::string koszt_zwroc_knr(const koszt_pozycja& poz) const override;

private:
  const OptionsContext& program_;
};

}  // namespace zen
