#include "program/window_host.h"

namespace zen {

void HostOkienProgramu::hide(platform::Form& form) {
  host_.hide(form);
  if (modalne_ == 0 && po_oknie_) po_oknie_();
}

int HostOkienProgramu::show_modal(platform::Form& form) {
  // A window closed inside another modal one is told with the outer one.
  struct Glebokosc {
    int& n;
    explicit Glebokosc(int& licznik) : n(licznik) { ++n; }
    ~Glebokosc() { --n; }
    Glebokosc(const Glebokosc&) = delete;
    Glebokosc& operator=(const Glebokosc&) = delete;
  };
  int wynik = platform::mrCancel;
  {
    const Glebokosc glebokosc(modalne_);
    wynik = host_.show_modal(form);
    form.modal_closed(wynik);
  }
  if (modalne_ == 0 && po_oknie_) po_oknie_();
  return wynik;
}

}  // namespace zen
