// The program-wide key hook of the main window: the arrow and page keys pan
// the drawing preview.
#include "configuration/ttopcje.h"
#include "mainwindow/main_context.h"
#include "mainwindow/tform1.h"

namespace zen {

void TForm1::AppMessage(const TMsg& Msg, bool& /*Handled*/) {
  // The side panel takes the keys while it stands shown on the preview page;
  // shown on the data page it leaves them to the floating preview.
  const bool panel_na_podgladzie = p_Panel_Visible && ts_DrawingPreview_Visible;
  if (!(ts_DrawingPreview_Visible || TtPreview_Active) || !Active || panel_na_podgladzie || !Msg.key_down) return;
  const int krok = Msg.ctrl ? 100 : 10;
  const int strona = ts_DrawingPreview_Height - 50;
  switch (Msg.key) {
    case klawisz::PageUp: skok.Y += strona; break;
    case klawisz::PageDown: skok.Y -= strona; break;
    case klawisz::Left: skok.X += krok; break;
    case klawisz::Right: skok.X -= krok; break;
    case klawisz::Up: skok.Y += krok; break;
    case klawisz::Down: skok.Y -= krok; break;
    default: return;
  }
  // Drawing units of 1 mm to 1 km: the factor 10 ^ (index of the unit).
  int jednostka = 1;
  const int indeks = program_.okno_opcji ? program_.okno_opcji->kontrolki.item_index("cb_jedn") : 0;
  for (int i = 0; i < indeks && i < 6; ++i) jednostka *= 10;
  if (Zoom_panel_pan) Zoom_panel_pan(skok.X, skok.Y, jednostka);
}

}  // namespace zen
