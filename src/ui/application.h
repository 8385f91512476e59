#pragma once
// The program start with Qt: services, the program context, the windows and their views.
#include "program/program.h"
#include "ui/qt_services.h"
#include "ui/session_end.h"
#include "ui/views.h"

#include <memory>
#include <string>
#include <vector>

namespace zen::ui {

class Application {
public:
  // `arguments` are the command-line arguments after the program's name.
  explicit Application(std::vector<std::string> arguments);
  ~Application();
  Program& program() { return *program_; }
  Views& views() { return *views_; }
  // Shows the main window and runs its first-show handling.
  void start();
  // Starts and runs the event loop until the program ends; the program's
  // exit code. A session end during the start (a signal while the recovery
  // question is asked) ends it there, without entering the loop.
  int run();
  // A signal ended the session.
  bool ended() const { return session_end_ && session_end_->ended(); }

private:
  QtServices services_;
  std::unique_ptr<Program> program_;
  std::unique_ptr<ProgramScope> scope_;
  std::unique_ptr<Views> views_;
  std::unique_ptr<SessionEnd> session_end_;
};

}  // namespace zen::ui
