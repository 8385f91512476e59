#include "configuration/settings_hooks.h"

#include "configuration/settings_tables.h"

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
void zapisz_autouzup_2(SettingsSink&, Stan&) {}
// The remaining [autouzup] keys, [firma], [rysunek], the rest of [font].
void czytaj_reszta_opcji(Stan& s) {
  czytaj_firma(s);
  czytaj_rysunek(s);
}
void zapisz_dane_proj(SettingsSink&, Stan&, const std::string&) {}
void czytaj_dane_proj(Stan&) {}
void zapisz_uklad_oczyszczalnia(SettingsSink&, Stan&) {}
void czytaj_uklad_oczyszczalnia(Stan&) {}

}  // namespace zen::sekcje
