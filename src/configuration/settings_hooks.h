#pragma once
// The sections of the settings file that the three settings operations write
// and read in their fixed order but whose keys are declared elsewhere in the
// configuration: estimates, ventilation and treatment plant, autofill, layers,
// lines and fonts, drawing titles, columns, firm, drawing options, data lists,
// crossing colours, rules, the table under the profile and the project data.
//
// Each writer gets the sink in which the list writer or the in-place writer
// puts its lines, and the state (its word, store, variables and project fields);
// each reader gets the state with the document being read. A section that its
// owner has not declared yet writes and reads nothing. A section that the
// in-place writer must rewrite whole ([warstwy], [linie], [lines],
// [table_content_<lang>]) is erased by its writer first (SettingsSink::erase_section).
#include "configuration/settings_keys.h"

namespace zen::sekcje {

// [calc]: the seven cost-window keys.
void zapisz_calc_okno(SettingsSink& sink, Stan& s);
void czytaj_calc_okno(Stan& s);
// [calc] cost parameters, then [calc_r], [calc_m], [calc_s] (written only).
void zapisz_calc_parametry(SettingsSink& sink, Stan& s);
void czytaj_calc_parametry(Stan& s);
// [uklad]: the three ventilation keys.
void zapisz_uklad_wentylacja(SettingsSink& sink, Stan& s);
void czytaj_uklad_wentylacja(Stan& s);
// [autouzup], first block: the three keys "opcje" and "plik" carry.
void zapisz_autouzup_1(SettingsSink& sink, Stan& s);
// [autouzup] "bauto_proj_ground_level" and "bauto_proj_ground_level_like_exist".
void czytaj_autouzup_teren(Stan& s);
// [warstwy], [linie], [lines], [font].
void zapisz_warstwy_linie_font(SettingsSink& sink, Stan& s);
void czytaj_warstwy_linie(Stan& s);
// [font]: the text-kind grid (40 keys).
void czytaj_font_siatka(Stan& s);
// [font], word "opcje": the fonts folder, the font and the three text flags.
void czytaj_font_reszta(Stan& s);
// [autouzup] "bwezel".
void czytaj_autouzup_wezel(Stan& s);
// [drawing_titles_<lang>].
void zapisz_drawing_titles(SettingsSink& sink, Stan& s);
// [drawing_titles_<lang>] "tab_linia_nazwa", "tab_linia2_nazwa" (word "opcje", "plik", "lang").
void czytaj_drawing_titles_tab(Stan& s);
// [table_content_<lang>].
void zapisz_table_content(SettingsSink& sink, Stan& s);
void czytaj_table_content(Stan& s);
// "opcje" only: [Columns_<lang>], [nazwa_rys], [firma].
void zapisz_columns_nazwa_rys_firma(SettingsSink& sink, Stan& s);
// [rysunek].
void zapisz_rysunek(SettingsSink& sink, Stan& s);
// [autouzup], second block.
void zapisz_autouzup_2(SettingsSink& sink, Stan& s);
// [autofilling_<lang>].
void zapisz_autofilling(SettingsSink& sink, Stan& s);
// [Dane], [Dane_prec].
void zapisz_dane_kolumn(SettingsSink& sink, Stan& s);
// [CrossingColors_<lang>], [Rules_<lang>].
void zapisz_crossing_colors_rules(SettingsSink& sink, Stan& s);
// Reader step for "opcje" and "lang": [Rules_<lang>], [autofilling_<lang>],
// [drawing_titles_<lang>], [Dane], [Dane_szer], [Dane_prec], [Columns_<lang>],
// [CrossingColors_<lang>].
void czytaj_sekcje_jezyka(Stan& s);
// Reader step for "opcje": the remaining [autouzup] keys, [firma], [rysunek] and
// the rest of [font] ("dir", "nazwa", "opisy", "opisy_jak_typ", "kolor_jak_typ").
void czytaj_reszta_opcji(Stan& s);
// List writer, word "opcje", after the subset: the sections of the file `plik`
// being replaced that the subset does not write this time and must not lose —
// the other languages' sections, and [nazwa_rys] while the title block has no
// title list.
void zachowaj_sekcje(SettingsSink& sink, Stan& s, const std::string& plik);
// [dane_proj] (description and staff rows) — "plik".
void zapisz_dane_proj(SettingsSink& sink, Stan& s, const std::string& plik);
void czytaj_dane_proj(Stan& s);
// [uklad], the treatment-plant keys — "plik".
void zapisz_uklad_oczyszczalnia(SettingsSink& sink, Stan& s);
void czytaj_uklad_oczyszczalnia(Stan& s);

}  // namespace zen::sekcje
