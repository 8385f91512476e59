// "print": the print run of the program into a PDF through the Qt printer
// service's file printer, with no display.
#include "driver.h"
#include "ui/print_to_pdf.h"

#include <iostream>

namespace zen::driver {

namespace {

int polecenie_print(const std::vector<std::string>& args) {
  if (args.size() < 2 || args.size() > 4) return 2;
  const std::string skala = args.size() > 2 ? args[2] : "fit";
  const std::string papier = args.size() > 3 ? args[3] : "A4";
  if (papier != "A4" && papier != "A3L") return 2;
  Sesja s = sesja_wlasna();
  std::string bledy;
  const int wynik = ui::drukuj_do_pdf(*s.program, args[0], args[1], skala, papier, bledy);
  if (!bledy.empty()) std::cerr << "zen-driver: " << bledy;
  return wynik;
}

constexpr Command kPolecenia[] = {
    {"print", "print IN OUT [fit|UNITS_PER_MM] [A4|A3L]  prints project IN into the PDF file OUT",
     polecenie_print},
};

}  // namespace

std::span<const Command> print_commands() { return kPolecenia; }

}  // namespace zen::driver
