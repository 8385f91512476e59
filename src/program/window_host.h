#pragma once
// The host every window of the program is shown through. It hands each call
// to the platform's host; when the outermost modal window closes, or a window
// is hidden while none is modal, it tells the program (`po_oknie`), which
// brings the main window's "Zapisz" up to date with what the window changed.
#include "platform/form.h"

#include <functional>

namespace zen {

class HostOkienProgramu final : public platform::WindowHost {
public:
  HostOkienProgramu(platform::WindowHost& host, std::function<void()> po_oknie)
      : host_(host), po_oknie_(std::move(po_oknie)) {}
  void show(platform::Form& form) override { host_.show(form); }
  void hide(platform::Form& form) override;
  int show_modal(platform::Form& form) override;
  void refresh(platform::Form& form) override { host_.refresh(form); }

private:
  platform::WindowHost& host_;
  std::function<void()> po_oknie_;
  int modalne_ = 0;  // modal windows open, one inside another
};

}  // namespace zen
