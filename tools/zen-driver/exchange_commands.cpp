// The export command of the driver: opens PROJECT and writes one of the
// main window's four export files, as "Eksportuj..." does:
//   export FORMAT PROJECT OUT   FORMAT: epanet, swmm, html or csv
// It uses the user's configuration folder, as the program does; its messages
// go to the error output.
#include "driver.h"

#include "mainwindow/tform1.h"

#include <array>
#include <iostream>

namespace zen::driver {

namespace {

int polecenie_export(const std::vector<std::string>& args) {
  if (args.size() != 3) return 2;
  constexpr std::array<std::string_view, 4> formaty = {"epanet", "swmm", "html", "csv"};
  int indeks = -1;
  for (std::size_t i = 0; i < formaty.size(); ++i)
    if (args[0] == formaty[i]) indeks = static_cast<int>(i);
  if (indeks < 0) {
    std::cerr << "unknown format: \"" << args[0] << "\"\n";
    return 2;
  }
  Sesja s = sesja_uzytkownika();
  TForm1& form = *s.program->Form1;
  form.FormShow();
  wypisz_komunikaty(s.fakes->messages);
  const bool otwarty = form.otworz(args[1], false);
  wypisz_komunikaty(s.fakes->messages);
  if (!otwarty) return 1;
  s.fakes->file_dialogs.save_answers.push_back(args[2]);
  s.fakes->file_dialogs.filter_answers.push_back(indeks);
  form.Bar_SimpleText.clear();
  form.mi_ExportClick();
  const bool blad = !s.fakes->messages.asked.empty();
  wypisz_komunikaty(s.fakes->messages);
  return blad || form.Bar_SimpleText.empty() ? 1 : 0;
}

constexpr Command kPolecenia[] = {
    {"export", "export FORMAT PROJECT OUT  writes an epanet, swmm, html or csv export of PROJECT as OUT",
     polecenie_export},
};

}  // namespace

std::span<const Command> exchange_commands() { return kPolecenia; }

}  // namespace zen::driver
