// "print": the print run of the program into a PDF through the Qt printer
// service's file printer, with no display.
#include "driver.h"
#include "model/number_forms.h"
#include "ui/print_to_pdf.h"

#include <algorithm>
#include <cmath>

#include <iostream>

namespace zen::driver {

namespace {

int polecenie_print(const std::vector<std::string>& wejscie) {
  std::vector<std::string> args = wejscie;
  // "--pen=N": a fixed pen of N device pixels chosen in the dialog.
  int pioro = 0;
  if (const auto it = std::find_if(args.begin(), args.end(), [](const std::string& a) { return a.starts_with("--pen="); });
      it != args.end()) {
    const auto n = parse_real_any(it->substr(6));
    if (!n || *n < 1 || *n > 15 || *n != std::floor(*n)) return 2;
    pioro = static_cast<int>(*n);
    args.erase(it);
  }
  if (args.size() < 2 || args.size() > 5) return 2;
  const std::string skala = args.size() > 2 ? args[2] : "fit";
  const std::string papier = args.size() > 3 ? args[3] : "A4";
  if (papier != "A4" && papier != "A3L") return 2;
  Sesja s = sesja_wlasna();
  std::string bledy;
  const std::string kolejka = args.size() > 4 ? args[4] : std::string();
  const int wynik = ui::drukuj_do_pdf(*s.program, args[0], args[1], skala, papier, bledy, kolejka, pioro);
  if (!bledy.empty()) std::cerr << "zen-driver: " << bledy;
  return wynik;
}

constexpr Command kPolecenia[] = {
    {"print",
     "print IN OUT [fit|UNITS_PER_MM] [A4|A3L] [QUEUE] [--pen=N]  prints project IN into the PDF file OUT, or\n"
     "                      to the system print queue QUEUE (OUT is then not written); --pen=N prints every\n"
     "                      line with a fixed pen of N pixels (1 to 15)",
     polecenie_print},
};

}  // namespace

std::span<const Command> print_commands() { return kPolecenia; }

}  // namespace zen::driver
