// The driver's document commands:
//   zen-driver expand PROJECT TEXT [PROFILE [NODE]]
//                         opens PROJECT and prints TEXT with its "@_" tags
//                         filled for the profile and node of those indexes
//                         (default 0); tags that fail are listed on the error
//                         output and leave an empty value
//   zen-driver words AMOUNT
//                         prints the amount in Polish words; an amount the
//                         words cannot name is printed as it is
#include "documents_commands.h"

#include "documents/amount_in_words.h"
#include "documents/ttskojarzone.h"
#include "mainwindow/tform1.h"
#include "model/column_map.h"
#include "model/flows.h"
#include "model/number_forms.h"
#include "model/program.h"
#include "model/recalc.h"
#include "platform/fakes.h"
#include "platform/folders.h"

#include <filesystem>
#include <iostream>

namespace zen::driver {

namespace {

int expand(const std::vector<std::string>& args) {
  if (args.size() < 2 || args.size() > 4) return -1;
  const auto indeks = [&](std::size_t i) -> std::optional<std::int32_t> {
    return i < args.size() ? parse_int(args[i]) : std::optional<std::int32_t>(0);
  };
  const auto profil = indeks(2), wezel = indeks(3);
  if (!profil || !wezel) {
    std::cerr << "zen-driver: PROFILE and NODE are whole numbers\n";
    return 2;
  }
  // A home of its own, so that the user's folders are never touched.
  const std::filesystem::path home = std::filesystem::temp_directory_path() / "zen-driver-home";
  platform::FakeServices fakes(home.string(), platform::program_data_folder());
  fakes.messages.default_answer = platform::Answer::No;
  Program program(fakes.services());
  ProgramScope scope(program);
  program.create_windows();
  program.Form1->FormShow();
  const bool otwarty = program.Form1->otworz(args[0], false);
  for (const auto& m : fakes.messages.asked) std::cerr << "zen-driver: " << m.text << "\n";
  if (!otwarty) return 1;
  // The values as the program shows them: flows summed and every profile recalculated.
  przelicz_przeplywy(program);
  for (std::size_t t = 0; t < program.odcinki.size(); ++t)
    if (program.odcinki[t].wezly.size() > 1) przelicz(program, static_cast<std::uint16_t>(t), true, wszystkie_kolumny);
  Ttskojarzone& e = *program.tskojarzone;
  std::cout << e.wypelnij_linie(args[1], "txt", *profil, *wezel, 0, 0) << "\n";
  for (const std::string& d : e.diagnostyka) std::cerr << "zen-driver: " << d << "\n";
  return 0;
}

int words(const std::vector<std::string>& args) {
  if (args.size() != 1) return -1;
  const auto kwota = parse_real_any(args[0]);
  if (!kwota) {
    std::cerr << "zen-driver: not a number: \"" << args[0] << "\"\n";
    return 1;
  }
  std::cout << kwota_slownie(*kwota).value_or(args[0]) << "\n";
  return 0;
}

}  // namespace

const char* const documents_usage =
    "       zen-driver expand PROJECT TEXT [PROFILE [NODE]]\n"
    "       zen-driver words AMOUNT\n";

std::optional<int> documents_command(const std::string& command, const std::vector<std::string>& args) {
  if (command == "expand") return expand(args);
  if (command == "words") return words(args);
  return std::nullopt;
}

}  // namespace zen::driver
