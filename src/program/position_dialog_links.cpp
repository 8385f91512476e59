#include "program/position_dialog_links.h"

#include "program/program.h"
#include "quantities/ttmaterialprop.h"
#include "quantities/ttmaterials.h"

namespace zen {

namespace {

// Makes `okno` the catalogue window's receiver for as long as it lives; the
// receiver goes when the window that needed it has closed.
class Odbiorca {
public:
  Odbiorca(TtMaterials* katalog, TtKosztorysPoz& okno) : katalog_(katalog) {
    if (katalog_) katalog_->odbiorca = &okno;
  }
  ~Odbiorca() {
    if (katalog_) katalog_->odbiorca = nullptr;
  }
  Odbiorca(const Odbiorca&) = delete;
  Odbiorca& operator=(const Odbiorca&) = delete;

private:
  TtMaterials* katalog_;
};

}  // namespace

void KatalogDlaPozycji::wybierz(TtKosztorysPoz& okno, bool wstaw) {
  TtMaterials* katalog = program_.tMaterials.get();
  if (katalog == nullptr) return;
  katalog->tryb_wstawiania = wstaw ? 1 : 0;
  katalog->tc_CatCal_TabIndex = 0;
  const Odbiorca odbiorca(katalog, okno);
  katalog->ShowModal();
}

void KatalogDlaPozycji::edytuj_skladnik(TtKosztorysPoz& okno, int indeks) {
  TtMaterialProp* dialog = program_.tMaterialProp.get();
  const auto& skladniki = program_.koszty.pozycja_robocza.materialy;
  if (dialog == nullptr || indeks < 0 || static_cast<std::size_t>(indeks) >= skladniki.size()) return;
  const koszt_material& skladnik = skladniki[static_cast<std::size_t>(indeks)];
  // An item of an estimate position shows its shares in the stored estimate;
  // one of a library position has none.
  if (okno.calc_show && okno.poz_show && okno.element >= 0 && okno.pozycja >= 0)
    dialog->PrepareToShow(skladnik, program_.koszty.biezacy_kosztorys, static_cast<std::size_t>(okno.element),
                          static_cast<std::size_t>(okno.pozycja), true, RodzajRekordu::pozycji);
  else
    dialog->PrepareToShow(skladnik, 0, 0, 0, false, RodzajRekordu::pozycji);
  const Odbiorca odbiorca(program_.tMaterials.get(), okno);
  dialog->ShowModal();
}

}  // namespace zen
