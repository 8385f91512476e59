#include "configuration/settings_hooks.h"

// Sections whose keys are not declared yet write and read nothing.
namespace zen::sekcje {

void zapisz_calc_okno(SettingsSink&, Stan&) {}
void czytaj_calc_okno(Stan&) {}
void zapisz_calc_parametry(SettingsSink&, Stan&) {}
void czytaj_calc_parametry(Stan&) {}
void zapisz_uklad_wentylacja(SettingsSink&, Stan&) {}
void czytaj_uklad_wentylacja(Stan&) {}
void zapisz_autouzup_1(SettingsSink&, Stan&) {}
void czytaj_autouzup_teren(Stan&) {}
void zapisz_warstwy_linie_font(SettingsSink&, Stan&) {}
void czytaj_warstwy_linie(Stan&) {}
void czytaj_font_siatka(Stan&) {}
void czytaj_autouzup_wezel(Stan&) {}
void zapisz_drawing_titles(SettingsSink&, Stan&) {}
void czytaj_drawing_titles_tab(Stan&) {}
void zapisz_table_content(SettingsSink&, Stan&) {}
void czytaj_table_content(Stan&) {}
void zapisz_columns_nazwa_rys_firma(SettingsSink&, Stan&) {}
void zapisz_rysunek(SettingsSink&, Stan&) {}
void zapisz_autouzup_2(SettingsSink&, Stan&) {}
void zapisz_autofilling(SettingsSink&, Stan&) {}
void zapisz_dane_kolumn(SettingsSink&, Stan&) {}
void zapisz_crossing_colors_rules(SettingsSink&, Stan&) {}
void czytaj_sekcje_jezyka(Stan&) {}
void czytaj_reszta_opcji(Stan&) {}
void zapisz_dane_proj(SettingsSink&, Stan&, const std::string&) {}
void czytaj_dane_proj(Stan&) {}
void zapisz_uklad_oczyszczalnia(SettingsSink&, Stan&) {}
void czytaj_uklad_oczyszczalnia(Stan&) {}

}  // namespace zen::sekcje
