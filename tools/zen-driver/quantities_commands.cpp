// Quantity commands of the driver: the bills of materials of a project.
#include "driver.h"

#include "model/number_forms.h"
#include "quantities/ustawienia_ilosci.h"
#include "quantities/zestawienie.h"

#include <iostream>

namespace zen::driver {

namespace {

void wypisz_liste(const std::vector<mat_stat>& lista) {
  for (const mat_stat& r : lista)
    std::cout << "  " << r.main.nazwa << " | " << r.main.kod << " | " << static_cast<int>(r.main.jedn) << " | "
              << format_general(r.main.ilosc, 10, '.') << " | " << format_general(r.main.par1, 10, '.') << " | "
              << r.adds.typ << " |" << r.adds.wezly << "\n";
}

// Opens PROJECT, makes its drawing as the "out" target does, builds the bills
// of materials and prints every profile's list, the project list and the
// network-type lists: "name | code | unit | quantity | parameter | kind | nodes".
int polecenie_bom(const std::vector<std::string>& args) {
  if (args.size() != 1) return 2;
  Sesja s = sesja_wlasna();
  if (!otworz_i_rysuj(s, args[0])) return 1;
  Program& p = *s.program;
  zestawienie_materialow(p, 0, ustawienia_ilosci(p));
  for (std::size_t t = 0; t < p.odcinki.size(); ++t) {
    std::cout << "profile " << t << " " << p.odcinki[t].nazwa << (p.odcinki[t].rysuj ? "" : " (not drawn)") << "\n";
    wypisz_liste(p.odcinki[t].materialy);
  }
  std::cout << "project\n";
  wypisz_liste(p.biezacy_projekt.materialy);
  static constexpr const char* typy[] = {"w", "k", "d", "g", "c", "m", "i"};
  for (std::size_t k = 0; k < p.biezacy_projekt.materialy_sieci.size(); ++k) {
    std::cout << "network " << typy[k] << "\n";
    wypisz_liste(p.biezacy_projekt.materialy_sieci[k]);
  }
  const projekt& pr = p.biezacy_projekt;
  std::cout << "connections " << pr.stat_ilosc_wcinek << " wall passages " << pr.stat_ilosc_przejsc
            << " pumping stations " << pr.stat_ilosc_pompowni << "\n";
  return 0;
}

constexpr Command kPolecenia[] = {
    {"bom", "bom PROJECT                       prints the bills of materials of every profile, the project and "
            "each network type",
     polecenie_bom},
};

}  // namespace

std::span<const Command> quantities_commands() { return kPolecenia; }

}  // namespace zen::driver
