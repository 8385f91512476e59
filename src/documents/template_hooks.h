#pragma once
// What the document templates ask of the windows above them beyond the
// project refresh: the recent-templates menu of the main window, the network
// filter of the statistics window, and the cost estimates. With none set the
// menu is not kept, every network is listed and there are no estimates.
#include "model/kosztorysy.h"

#include <array>
#include <cstdint>
#include <string>

namespace zen {

class TemplateHooks {
public:
  virtual ~TemplateHooks() = default;
  // A document was made from template `sciezka`: it goes on top of the
  // recent-templates menu.
  virtual void szablon_uzyty(const std::string& /*sciezka*/) {}
  // A document was written to `sciezka`: the main window's status bar names it.
  virtual void dokument_zapisany(const std::string& /*sciezka*/) {}
  // The item chosen in the statistics window's network filter `cb_NetworkType`
  // (0 or none: every network; 1 to 7 one network type).
  virtual int cb_NetworkType() const { return 0; }
};

// The descriptions of crossings and casing pipes with their own short
// placeholders filled, as their editors fill them.
class PlacedDescriptions {
public:
  virtual ~PlacedDescriptions() = default;
  virtual std::string opis_kolizji(const std::string& opis, std::uint16_t nr, std::uint16_t nr_tab) const = 0;
  virtual std::string opis_oslonowej(const std::string& opis, std::uint16_t nr, std::uint16_t nr_tab) const = 0;
};

// The cost estimates as the template blocks count them.
class EstimateSource {
public:
  virtual ~EstimateSource() = default;
  virtual int ilosc_kosztorysow() const { return 0; }
  // The estimate shown, and whether documents print it alone.
  virtual int biezacy_kosztorys() const { return 0; }
  virtual bool print_OnlyActiveTab() const { return false; }
  // Rows of the labour ('r'), material ('m') and equipment ('s') summary.
  virtual int ilosc_rms(char /*rodzaj*/) const { return 0; }
  // Elements of all estimates merged, and the positions of one of them.
  virtual int ilosc_super_elementow() const { return 0; }
  virtual int ilosc_super_pozycji(int /*element*/) const { return 0; }
  virtual int ilosc_elementow(int /*kosztorys*/) const { return 0; }
  virtual int ilosc_pozycji(int /*kosztorys*/, int /*element*/) const { return 0; }
  virtual int ilosc_materialow(int /*kosztorys*/, int /*element*/, int /*pozycja*/) const { return 0; }
  // A unit code's text ("szt." for a code without text).
  virtual std::string koszt_jedn2txt(std::uint8_t kod) const;
  // The labour, material and equipment addition rates of a position.
  virtual std::array<double, 3> narzuty(int /*kosztorys*/, int /*element*/, int /*pozycja*/) const { return {}; }
  // The cost records the estimate tags read and the rest of the cost state
  // (merged elements, position library, current estimate); nullptr: none.
  virtual const kosztorysy* rekordy() const { return nullptr; }
  virtual const stan_kosztow* stan() const { return nullptr; }
  // The catalogue reference text a position is printed with.
  virtual std::string koszt_zwroc_knr(const koszt_pozycja& poz) const { return poz.kat_nazwa; }
};

}  // namespace zen
