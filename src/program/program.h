#pragma once
// The program context: the open project, the folders, the platform services and
// the one instance of every window. The program start makes one; each test makes
// its own. Names of the program-wide globals are kept as member names.
//
// The floors below reach the windows they may call on through the pointers of
// their own contexts (configuration/options_context.h, mainwindow/main_context.h),
// which this context fills as it creates each window; here every window is
// owned under its instance name.
#include "mainwindow/main_context.h"
#include "platform/services.h"

#include <memory>
#include <string>
#include <vector>

namespace zen {

#define ZEN_WINDOW(Class, instance) class Class;
#include "program/windows_list.inc"
#undef ZEN_WINDOW
class OknoGlowneRaportow;
class ZrodloKosztorysuProgramu;
class KosztorysyProgramu;
class LaczaKosztorysu;
class KatalogDlaPozycji;
class OknoGlowneEdytorow;
class WstawianieObiektow;
class HostOkienProgramu;

struct Program : MainContext {
private:
  // The host the windows are shown through (none without the platform's):
  // after each dialog the main window's "Zapisz" follows the project. Made
  // before the windows, it outlives them.
  std::unique_ptr<HostOkienProgramu> host_okien_;

public:
  explicit Program(platform::Services services);
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // One instance per window, created by create_windows() in this order and kept
  // until the program ends.
#define ZEN_WINDOW(Class, instance) std::unique_ptr<Class> instance;
#include "program/windows_list.inc"
#undef ZEN_WINDOW

  // The start: finds the user's folders and the title (program/start.h), then
  // creates every window once, in the program's fixed order; the first is the
  // main window.
  void create_windows();
  // Class names of the windows in the order they were created.
  std::vector<std::string> kolejnosc_okien;
  // The main window's side of the warnings and statistics windows.
  std::unique_ptr<OknoGlowneRaportow> okno_raportow;
  // What the estimate creation asks of the program.
  std::unique_ptr<ZrodloKosztorysuProgramu> zrodlo_kosztorysu;
  // The cost estimates as the document templates read them.
  std::unique_ptr<KosztorysyProgramu> kosztorysy_dokumentow;
  std::unique_ptr<OknoGlowneEdytorow> okno_edytorow;
  // The insert menu, the object column's pick list and the object actions.
  std::unique_ptr<WstawianieObiektow> wstawianie_obiektow;
  // The estimate window's links to the windows above its floor.
  std::unique_ptr<LaczaKosztorysu> lacza_kosztorysu;
  // The position dialog's links to the catalogue window and the item dialog.
  std::unique_ptr<KatalogDlaPozycji> katalog_pozycji;

  // Every window, in creation order (empty before create_windows()).
  std::vector<platform::Form*> okna() const;

private:
  // The lower floors' pointers to the windows created so far.
  void powiaz_okna();
  // The object library, the manholes window and the object insertion to one another.
  void powiaz_obiekty();
  // The property dialog, the fittings picker, the pipe table and the pipe-systems window.
  void powiaz_typoszeregi();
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
