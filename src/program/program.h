#pragma once
// The program context: the open project, the folders, the platform services and
// the one instance of every window. The program start makes one; each test makes
// its own. Names of the program-wide globals are kept as member names.
#include "model/project_state.h"
#include "model/recalc_settings.h"
#include "platform/services.h"

#include <memory>
#include <string>
#include <vector>

namespace zen {

#define ZEN_WINDOW(Class, instance) class Class;
#include "program/windows_list.inc"
#undef ZEN_WINDOW

struct Program : ProjectState {
  explicit Program(platform::Services services);
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  platform::Services platform;

  // Command-line arguments after the program's name.
  std::vector<std::string> argumenty;
  // The program's own folder (shipped data), with a trailing "/".
  std::string katalog_programu;

  // The options of the recalculation, filled by the options dialog when confirmed.
  UstawieniaPrzeliczenia ustawienia_przeliczenia;

  // One instance per window, created by create_windows() in this order and kept
  // until the program ends.
#define ZEN_WINDOW(Class, instance) std::unique_ptr<Class> instance;
#include "program/windows_list.inc"
#undef ZEN_WINDOW

  // Creates every window once, in the program's fixed order; the first is the main window.
  void create_windows();
  // Class names of the windows in the order they were created.
  std::vector<std::string> kolejnosc_okien;
  // Every window, in creation order (empty before create_windows()).
  std::vector<platform::Form*> okna() const;

  // Shorthands of the services most code needs.
  platform::Messages& messages() const { return *platform.messages; }
};

// The program-wide context. Set by the program start and by each test.
Program& program();
bool has_program();

// Makes `p` the program-wide context for its lifetime.
class ProgramScope {
public:
  explicit ProgramScope(Program& p);
  ~ProgramScope();
  ProgramScope(const ProgramScope&) = delete;
  ProgramScope& operator=(const ProgramScope&) = delete;

private:
  Program* previous_;
};

}  // namespace zen
