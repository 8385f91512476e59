#pragma once
// Headless form class of the window TtKosztorysPoz: the values of its controls and its handlers.
#include "model/mat_stat.h"
#include "platform/form.h"
#include "platform/messages.h"

namespace zen {

struct OptionsContext;

class TtKosztorysPoz : public platform::Form {
public:
  explicit TtKosztorysPoz(OptionsContext& program)
      : Form("TtKosztorysPoz", "Pozycja - edycja danych"), program_(program) {}

  // Writes the working position into the position library with the colour
  // of the colour panel. A new key that the library already holds is asked
  // about first: No writes nothing, Cancel writes nothing and keeps the dialog
  // open. A new key written reloads the library. Gives Yes when written, No
  // when nothing was to be written, Cancel when the dialog stays open (also
  // when the file cannot be written, which is reported).
  platform::Answer zapisz_do_biblioteki(bool nowy_klucz, kolor_ekranu kolor);

private:
  OptionsContext& program_;
};

}  // namespace zen
