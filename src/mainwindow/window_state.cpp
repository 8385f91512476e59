// The main window's placement and shortcuts: read at creation, kept on the
// monitors, and written back when the window closes; its destruction.
#include "mainwindow/window_state.h"

#include "configuration/settings_sections.h"
#include "configuration/settings_tables.h"
#include "configuration/ttopcje.h"
#include "configuration/ttopcje.h"
#include "mainwindow/main_context.h"
#include "mainwindow/tform1.h"
#include "model/ini_text.h"
#include "model/number_forms.h"

#include <algorithm>

namespace zen {

namespace {

constexpr Skrot kSkroty[] = {
    {"a_ProjectNew", "Ctrl+N"},
    {"a_Undo", "Ctrl+Z"},
    {"a_Redo", "Ctrl+Y"},
    {"a_Panel", "F4"},
    {"a_NodeCopy", "Ctrl+Shift+C"},
    {"a_NodePaste", "Ctrl+Shift+V"},
    {"a_NodeInterpolation", "Ctrl+I"},
    {"a_DrawOpenCad", "Ctrl+Shift+O"},
    {"a_Templates", "Ctrl+D"},
    {"a_DrawMake", "Alt+U"},
    {"a_Calculation", "Alt+K"},
    {"a_Exit", "Alt+F4"},
    {"a_Zin", "Num++"},
    {"mi_Building", "Ctrl+2"},
    {"mi_Sump", "Ctrl+3"},
    {"mi_Pipe", "Ctrl+4"},
    {"mi_TrenchSlope", "Ctrl+5"},
    {"mi_GasBox", "Ctrl+6"},
    {"mi_GateValve", "Ctrl+7"},
    {"mi_GroundHydrant", "Ctrl+8"},
    {"mi_UndergroundHydrant", "Ctrl+9"},
};

// The keys of the view toggles among the closing's keys of [inne].
constexpr std::string_view kPrzelaczniki[] = {"zablokuj_zakladki", "ukryj_kolizje",  "ukryj_oslonowe",
                                              "ukryj_przekroje",   "ukryj_granice", "ukryj_podzial_na_strony"};

}  // namespace

std::span<const Skrot> skroty_okna_glownego() { return kSkroty; }

void utrzymaj_na_ekranach(int& left, int& top, const std::vector<platform::ScreenRect>& monitory) {
  int min_l = 0, min_t = 0, max_r = 0, max_b = 0;
  for (const platform::ScreenRect& m : monitory) {
    min_l = std::min(min_l, m.left);
    min_t = std::min(min_t, m.top);
    max_r = std::max(max_r, m.left + m.width);
    max_b = std::max(max_b, m.top + m.height);
  }
  if (left < min_l || left > max_r) left = min_l;
  if (top < min_t || top > max_b) top = min_t;
}

void TForm1::czytaj_stan_okna(const IniDocument& ustawienia) {
  std::vector<platform::ScreenRect> monitory;
  if (program_.platform.screens) monitory = program_.platform.screens->monitors();
  const platform::ScreenRect ekran = monitory.empty() ? platform::ScreenRect{} : monitory.front();
  WindowState_Maximized = ustawienia.read_flag("inne", "window_state_max", true);
  if (!WindowState_Maximized) {
    Left = ustawienia.read_int("inne", "window_pos_x", 0);
    Top = ustawienia.read_int("inne", "window_pos_y", 0);
    Width = ustawienia.read_int("inne", "window_width", ekran.width);
    Height = ustawienia.read_int("inne", "window_height", ekran.height);
  }
  utrzymaj_na_ekranach(Left, Top, monitory);
}

void TForm1::zapisz_stan_okna(IniDocument& ustawienia) {
  sg1ColWidthsChanged();
  if (program_.okno_opcji) zapisz_uklad_kolumn(ustawienia, program_.okno_opcji->zmienne);
  ustawienia.set("inne", "window_pos_x", format_int(Left));
  ustawienia.set("inne", "window_pos_y", format_int(Top));
  ustawienia.set("inne", "window_width", format_int(Width));
  ustawienia.set("inne", "window_height", format_int(Height));
  ustawienia.set("inne", "window_state_max", WindowState_Maximized ? "1" : "0");
  if (program_.okno_opcji) {
    // The view toggles, through the keys with which the settings read them.
    Ttopcje& opcje = *program_.okno_opcji;
    PolaProjektu pola = pola_projektu(program_);
    Stan stan(program_, opcje.kontrolki, opcje.zmienne, pola, Slowo::close, opcje.jezyk(), opcje.separator);
    for (const KeyRow& row : tabela_inne().rows)
      if (std::find(std::begin(kPrzelaczniki), std::end(kPrzelaczniki), row.key) != std::end(kPrzelaczniki))
        ustawienia.set("inne", row.key, format_value(row.form, row.bind.get(stan), opcje.separator));
  }
}

void TForm1::FormDestroy() {
  if (t_Hints) t_Hints->set_enabled(false);
  t_Hints.reset();
}

}  // namespace zen
