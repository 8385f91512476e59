#include "program/estimate_documents.h"

#include "configuration/options_context.h"
#include "quantities/biblioteka_pozycji.h"

namespace zen {

namespace {

// Entry `i` of a list, or nullptr outside it.
template <class T>
const T* wpis(const std::vector<T>& lista, int i) {
  return i >= 0 && static_cast<std::size_t>(i) < lista.size() ? &lista[static_cast<std::size_t>(i)] : nullptr;
}

int rozmiar(std::size_t n) { return static_cast<int>(n); }

}  // namespace

std::string KosztorysyProgramu::koszt_zwroc_knr(const koszt_pozycja& poz) const {
  return zen::koszt_zwroc_knr(poz);
}

int KosztorysyProgramu::ilosc_kosztorysow() const { return rozmiar(program_.kosztorysy_projektu.lista_kosztorysow.size()); }
int KosztorysyProgramu::biezacy_kosztorys() const { return program_.koszty.biezacy_kosztorys; }
bool KosztorysyProgramu::print_OnlyActiveTab() const { return program_.kosztorysy_projektu.print_OnlyActiveTab; }

int KosztorysyProgramu::ilosc_rms(char rodzaj) const {
  const kosztorysy& k = program_.kosztorysy_projektu;
  if (rodzaj == 'r') return rozmiar(k.zestawienie_r.size());
  if (rodzaj == 'm') return rozmiar(k.zestawienie_m.size());
  return rodzaj == 's' ? rozmiar(k.zestawienie_s.size()) : 0;
}

int KosztorysyProgramu::ilosc_super_elementow() const { return rozmiar(program_.koszty.super_elementy.size()); }

int KosztorysyProgramu::ilosc_super_pozycji(int element) const {
  const koszt_element* e = wpis(program_.koszty.super_elementy, element);
  return e ? rozmiar(e->pozycje.size()) : 0;
}

int KosztorysyProgramu::ilosc_elementow(int kosztorys) const {
  const zen::kosztorys* k = wpis(program_.kosztorysy_projektu.lista_kosztorysow, kosztorys);
  return k ? rozmiar(k->elementy.size()) : 0;
}

int KosztorysyProgramu::ilosc_pozycji(int kosztorys, int element) const {
  const zen::kosztorys* k = wpis(program_.kosztorysy_projektu.lista_kosztorysow, kosztorys);
  const koszt_element* e = k ? wpis(k->elementy, element) : nullptr;
  return e ? rozmiar(e->pozycje.size()) : 0;
}

int KosztorysyProgramu::ilosc_materialow(int kosztorys, int element, int pozycja) const {
  const zen::kosztorys* k = wpis(program_.kosztorysy_projektu.lista_kosztorysow, kosztorys);
  const koszt_element* e = k ? wpis(k->elementy, element) : nullptr;
  const koszt_pozycja* p = e ? wpis(e->pozycje, pozycja) : nullptr;
  return p ? rozmiar(p->materialy.size()) : 0;
}

std::array<double, 3> KosztorysyProgramu::narzuty(int kosztorys, int element, int pozycja) const {
  const zen::kosztorys* k = wpis(program_.kosztorysy_projektu.lista_kosztorysow, kosztorys);
  const koszt_element* e = k ? wpis(k->elementy, element) : nullptr;
  const koszt_pozycja* p = e ? wpis(e->pozycje, pozycja) : nullptr;
  if (!p) return {};
  return {p->pomR / 100.0, p->pomM / 100.0, p->pomS / 100.0};
}

const kosztorysy* KosztorysyProgramu::rekordy() const { return &program_.kosztorysy_projektu; }
const stan_kosztow* KosztorysyProgramu::stan() const { return &program_.koszty; }

}  // namespace zen
