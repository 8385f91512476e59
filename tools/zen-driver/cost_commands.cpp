// Cost-estimate commands of the driver: the catalogue file.
#include "driver.h"

#include "quantities/katalog_rms.h"

#include <iostream>

namespace zen::driver {

namespace {

// Reads the catalogue IN and writes it to OUT, as the catalogue window's open and save do.
int polecenie_catalog_copy(const std::vector<std::string>& args) {
  if (args.size() != 2) return 2;
  kosztorysy k;
  stan_kosztow stan;
  const wynik_czytania_rms w = koszt_czytaj_katalog_rms(k, stan, args[0], false);
  if (!w.ok) {
    std::cerr << "zen-driver: " << w.blad << "\n";
    return 1;
  }
  if (!koszt_zapisz_katalog_rms(k, stan, args[1])) {
    std::cerr << "zen-driver: cannot write " << args[1] << "\n";
    return 1;
  }
  return 0;
}

constexpr Command kPolecenia[] = {
    {"catalog-copy", "catalog-copy IN OUT             reads a labour, material and equipment catalogue and writes it",
     polecenie_catalog_copy},
};

}  // namespace

std::span<const Command> cost_commands() { return kPolecenia; }

}  // namespace zen::driver
