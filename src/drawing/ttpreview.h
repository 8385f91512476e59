#pragma once
// Headless form class of the floating preview window "tPreview": while it is
// open the preview panel lives in it, the wheel zooms as on the preview tab and
// the keypad minus zooms out while the window is active.
#include "platform/form.h"

namespace zen {

struct OptionsContext;

// What the floating preview asks of the main window's preview.
class GlownyPodglad {
public:
  virtual ~GlownyPodglad() = default;
  // The window closed: the panel goes back to the tab and the button comes up.
  virtual void podglad_zamkniety() = 0;
  // The window became active or stopped being it.
  virtual void podglad_aktywny(bool aktywny) = 0;
  // The main window's wheel handlers.
  virtual void FormMouseWheelDown() = 0;
  virtual void FormMouseWheelUp() = 0;
};

class TtPreview : public platform::Form {
public:
  explicit TtPreview(OptionsContext& program) : Form("TtPreview", "tPreview"), program_(program) {}

  // Set by the program when it links its windows.
  GlownyPodglad* glowny = nullptr;
  // The preview panel is in this window (it is open).
  bool Zoombox_tutaj = false;
  bool Active = false;

  // Opens the window with the panel in it.
  void otworz();
  void FormClose();
  void FormActivate();
  void FormDeactivate();
  // The wheel zooms as on the preview tab.
  void FormMouseWheelDown() {
    if (glowny) glowny->FormMouseWheelDown();
  }
  void FormMouseWheelUp() {
    if (glowny) glowny->FormMouseWheelUp();
  }

private:
  [[maybe_unused]] OptionsContext& program_;
};

}  // namespace zen
