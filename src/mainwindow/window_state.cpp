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
    {"a_Crossing", "Ctrl+K"},
    {"a_ProtectingTubes", "Ctrl+R"},
    {"a_CrossSections", "Ctrl+T"},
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

// The closing's keys of [inne], in the order they are written; the window's
// placement stands in the place of "window_pos_x". Each one's value comes
// through the binding with which the settings reader takes it back.
constexpr std::string_view kKluczeZamkniecia[] = {
    "userdxfimportdir", "ObjectDescription", "current_printer",        "window_pos_x",
    "zablokuj_zakladki", "rzedna_dna_kolizji", "materialy_szukaj_wszedzie", "ukryj_kolizje",
    "ukryj_oslonowe",   "ukryj_przekroje",   "ukryj_granice",          "ukryj_podzial_na_strony",
    "pokazuj_opisy_zamiast_nazw"};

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
  const auto polozenie = [&] {
    ustawienia.set("inne", "window_pos_x", format_int(Left));
    ustawienia.set("inne", "window_pos_y", format_int(Top));
    ustawienia.set("inne", "window_width", format_int(Width));
    ustawienia.set("inne", "window_height", format_int(Height));
    ustawienia.set("inne", "window_state_max", WindowState_Maximized ? "1" : "0");
  };
  if (!program_.okno_opcji) {
    polozenie();
    return;
  }
  Ttopcje& opcje = *program_.okno_opcji;
  PolaProjektu pola = pola_projektu(program_);
  Stan stan(program_, opcje.kontrolki, opcje.zmienne, pola, Slowo::close, opcje.jezyk(), opcje.separator);
  const auto& wiersze = tabela_inne().rows;
  for (std::string_view klucz : kKluczeZamkniecia) {
    if (klucz == "window_pos_x") {
      polozenie();
      continue;
    }
    const auto row = std::find_if(wiersze.begin(), wiersze.end(), [klucz](const KeyRow& r) { return r.key == klucz; });
    if (row == wiersze.end()) continue;
    const std::string wartosc = format_value(row->form, row->bind.get(stan), opcje.separator);
    // An empty description list keeps the description stored before.
    if (klucz == "ObjectDescription" && wartosc.empty()) continue;
    ustawienia.set("inne", klucz, wartosc);
  }
  zapisz_uklad_kolumn(ustawienia, opcje.zmienne);
}

void TForm1::FormDestroy() {
  if (t_Hints) t_Hints->set_enabled(false);
  t_Hints.reset();
}

}  // namespace zen
