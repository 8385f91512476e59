/*
 * Tracks whether the floating window is open and active and reports closing and activation to
 * glowny; FormClose reads the open state before clearing it, so closing a closed window reports
 * nothing.
 */
#include "drawing/ttpreview.h"

namespace zen {

void TtPreview::otworz() {
  Zoombox_tutaj = true;
  Show();
}

void TtPreview::FormClose() {
  const bool byl_otwarty = Zoombox_tutaj || Visible;
  Zoombox_tutaj = false;
  Active = false;
  if (Visible) Hide();
  if (byl_otwarty && glowny) glowny->podglad_zamkniety();
}

void TtPreview::FormActivate() {
  Active = true;
  if (glowny) glowny->podglad_aktywny(true);
}

void TtPreview::FormDeactivate() {
  Active = false;
  if (glowny) glowny->podglad_aktywny(false);
}

}  // namespace zen
