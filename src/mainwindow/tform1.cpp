#include "mainwindow/tform1.h"

#include "model/program.h"
#include "model/start.h"

#include <filesystem>

namespace zen {

TForm1::TForm1(Program& program) : Form("TForm1", "Zentaril"), program_(program) {}

void TForm1::FormCreate() {
  przygotuj_foldery(program_);
  program_.flagi_projektu[0] = 1;
  program_.flagi_projektu[1] = 0;
  program_.ilosc_poletek = 1;
  program_.plik_projektu.clear();
}

void TForm1::FormShow() {
  if (shown_) return;
  shown_ = true;
  sb_nowy_projektClick();
  if (!program_.argumenty.empty()) {
    std::error_code error;
    const std::string& path = program_.argumenty.front();
    if (std::filesystem::is_regular_file(path, error)) plik_z_linii_polecen = path;
  }
  program_.wezel_schowek = czysty_wezel(program_);
}

bool TForm1::FormCloseQuery() { return true; }

void TForm1::FormClose() {}

void TForm1::sb_nowy_projektClick() { nowy_projekt(program_); }

}  // namespace zen
