#pragma once
// Headless form class of the main window: start-up, first show and closing.
#include "platform/form.h"

#include <string>

namespace zen {

struct Program;

class TForm1 : public platform::Form {
public:
  explicit TForm1(Program& program);

  // Creation: shared lists, folders, title, the first empty profile.
  void FormCreate() override;
  // First display: a new project, then the command-line project.
  void FormShow();
  // Whether the window may close (the save question of a modified project).
  bool FormCloseQuery();
  void FormClose();

  // Action "Nowy": replaces the open project by a new one.
  void sb_nowy_projektClick();

  // The project file named on the command line, kept by FormShow for opening;
  // empty when there was none or it did not exist.
  std::string plik_z_linii_polecen;

private:
  Program& program_;
  bool shown_ = false;
};

}  // namespace zen
