// The document commands of the driver:
//   expand PROJECT TEXT [PROFILE [NODE]]
//                         opens PROJECT, makes its drawing first, and
//                         prints TEXT with its "@_" tags filled for the profile
//                         and node of those indexes (default 0); tags that fail
//                         are listed on the error output and leave an empty value
//   doc [--estimate FILE.kst]... PROJECT TEMPLATE OUTDIR
//                         opens PROJECT and each estimate file (recomputed),
//                         makes the drawing, then the document of TEMPLATE
//                         in OUTDIR (in place of the
//                         documents folder) and prints its path; the
//                         document is not opened
//   words AMOUNT          prints the amount in Polish words; an amount the
//                         words cannot name is printed as it is
//   title-block IN OUT    reads the title-block template IN as the title-block
//                         editor opens it and saves it as OUT as the editor's
//                         "save as template" does
//   check-rules PROJECT [SETTINGS]
//                         opens PROJECT, recalculated as a drawing has it, runs
//                         the user's warning rules of SETTINGS (else of the
//                         user's configuration) and prints the warnings list,
//                         one line each as "error.log" holds it
#include "driver.h"

#include "documents/amount_in_words.h"
#include "configuration/settings_file.h"
#include "configuration/ttopcje.h"
#include "documents/ttskojarzone.h"
#include "documents/user_rules.h"
#include "mainwindow/tform1.h"
#include "model/ini_text.h"
#include "model/number_forms.h"
#include "model/title_block.h"
#include "platform/atomic_file.h"
#include "quantities/plik_kosztorysu.h"
#include "quantities/przeliczenie.h"

#include <filesystem>
#include <iostream>
#include <optional>

namespace zen::driver {

namespace {

// A session with PROJECT opened; none when the project could not be opened
// (the messages have been printed).
std::optional<Sesja> sesja_z_projektem(const std::string& projekt) {
  Sesja s = sesja_wlasna();
  Program& program = *s.program;
  program.Form1->FormShow();
  const bool otwarty = program.Form1->otworz(projekt, false);
  wypisz_komunikaty(s.fakes->messages);
  if (!otwarty) return std::nullopt;
  return s;
}

// The drawing made with the bill of materials, as the template window does
// before it fills anything: the statistics and the scales come from it.
void uaktualnij_projekt(const Sesja& s) {
  s.program->Form1->uaktualnij_projekt();
  wypisz_komunikaty(s.fakes->messages);
}

int polecenie_expand(const std::vector<std::string>& args) {
  if (args.size() < 2 || args.size() > 4) return 2;
  const auto indeks = [&](std::size_t i) -> std::optional<std::int32_t> {
    return i < args.size() ? parse_int(args[i]) : std::optional<std::int32_t>(0);
  };
  const auto profil = indeks(2), wezel = indeks(3);
  if (!profil || !wezel) {
    std::cerr << "zen-driver: PROFILE and NODE are whole numbers\n";
    return 2;
  }
  const std::optional<Sesja> s = sesja_z_projektem(args[0]);
  if (!s) return 1;
  uaktualnij_projekt(*s);
  Ttskojarzone& e = *s->program->tskojarzone;
  std::cout << e.wypelnij_linie(args[1], "txt", *profil, *wezel, 0, 0) << "\n";
  for (const std::string& d : e.diagnostyka) std::cerr << "zen-driver: " << d << "\n";
  return 0;
}

int polecenie_check_rules(const std::vector<std::string>& args) {
  if (args.empty() || args.size() > 2) return 2;
  Sesja s = args.size() == 2 ? sesja_wlasna() : sesja_uzytkownika();
  Program& program = *s.program;
  if (args.size() == 2) {
    std::string bajty;
    if (!czytaj_plik(program, args[1], bajty)) return 1;
    if (const auto odmowa = odmowa_pliku_ustawien(program, args[1], bajty)) {
      std::cerr << "zen-driver: " << *odmowa << "\n";
      return 1;
    }
  }
  program.Form1->FormShow();
  wypisz_komunikaty(s.fakes->messages);
  const bool otwarty = program.Form1->otworz(args[0], false);
  wypisz_komunikaty(s.fakes->messages);
  if (!otwarty) return 1;
  if (args.size() == 2) {
    czytaj_opcje(program, args[1], "opcje");
    wypisz_komunikaty(s.fakes->messages);
  }
  przelicz_jak_rysunek(program);
  sprawdz_reguly(program, program.okno_opcji->zmienne.reguly_uzytkownika, program.okno_opcji->separator);
  for (std::size_t i = 0; i < program.lista_ostrzezen.size(); ++i) {
    const error_spec& e = program.lista_ostrzezen[i];
    std::cout << i << "=" << e.label << " | " << e.message << "\n";
  }
  return 0;
}

int polecenie_doc(const std::vector<std::string>& args) {
  // "--estimate FILE.kst" (repeatable) may stand anywhere; the rest is positional.
  std::vector<std::string> pozycyjne, kosztorysy;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--estimate") {
      if (i + 1 >= args.size()) return 2;
      kosztorysy.push_back(args[++i]);
    } else {
      pozycyjne.push_back(args[i]);
    }
  }
  if (pozycyjne.size() != 3) return 2;
  const std::optional<Sesja> s = sesja_z_projektem(pozycyjne[0]);
  if (!s) return 1;
  Program& program = *s->program;
  for (const std::string& plik : kosztorysy) {
    std::string blad;
    if (!Koszt_otworz(program, plik, &blad)) {
      std::cerr << "zen-driver: " << blad << "\n";
      return 1;
    }
  }
  if (!kosztorysy.empty()) {
    const wynik_przeliczenia w =
        przelicz(program.kosztorysy_projektu, program.koszty, program.ustawienia_modelu.forma.zaokraglanie);
    if (!w.ok) {
      std::cerr << "zen-driver: " << w.blad << "\n";
      return 1;
    }
  }
  uaktualnij_projekt(*s);
  std::string folder = pozycyjne[2];
  if (!folder.empty() && folder.back() != '/') folder += '/';
  program.katalog_dokumentow = folder;
  Ttskojarzone& e = *program.tskojarzone;
  const bool zrobiony = e.wypelnij_wzorzec(pozycyjne[1], false);
  wypisz_komunikaty(s->fakes->messages);
  for (const std::string& d : e.diagnostyka) std::cerr << "zen-driver: " << d << "\n";
  if (!zrobiony) return 1;
  std::cout << e.dokument << "\n";
  return 0;
}

int polecenie_words(const std::vector<std::string>& args) {
  if (args.size() != 1) return 2;
  const auto kwota = parse_real_any(args[0]);
  if (!kwota) {
    std::cerr << "zen-driver: not a number: \"" << args[0] << "\"\n";
    return 1;
  }
  std::cout << kwota_slownie(*kwota).value_or(args[0]) << "\n";
  return 0;
}

int polecenie_title_block(const std::vector<std::string>& args) {
  if (args.size() != 2) return 2;
  Sesja s = sesja_wlasna();
  std::string bajty;
  if (!czytaj_plik(*s.program, args[0], bajty)) return 1;
  Metryka m;
  const bool lista = czytaj_metryke(dekoduj_plik_metryki(bajty), m, {});
  if (m.pusta()) {
    std::cerr << "zen-driver: no title block in " << args[0] << "\n";
    return 1;
  }
  if (!platform::write_file_atomic(args[1], tekst_szablonu(m, lista))) {
    return odmowa_zapisu(s.program.get(), args[1]);
  }
  return 0;
}

constexpr Command kPolecenia[] = {
    {"expand", "expand PROJECT TEXT [PROFILE [NODE]]  prints TEXT with its \"@_\" tags filled from PROJECT",
     polecenie_expand},
    {"doc", "doc [--estimate FILE.kst]... PROJECT TEMPLATE OUTDIR  makes the document of TEMPLATE from PROJECT in OUTDIR",
     polecenie_doc},
    {"words", "words AMOUNT        prints the amount in Polish words", polecenie_words},
    {"title-block", "title-block IN OUT  reads a title-block template and saves it", polecenie_title_block},
    {"check-rules", "check-rules PROJECT [SETTINGS]  prints the warnings of the user's rules on PROJECT",
     polecenie_check_rules},
};

}  // namespace

std::span<const Command> documents_commands() { return kPolecenia; }

}  // namespace zen::driver
