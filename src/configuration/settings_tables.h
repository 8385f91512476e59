#pragma once
// The settings sections of the drawing titles, the node-grid columns, the
// drawing names, the firm and its staff, the drawing options, the data lists,
// the crossing colours, the user warning rules and the table under the profile.
// The settings operations call their writers and readers in a fixed order
// (configuration/settings_hooks.h).
//
// Sections whose names end in the interface language ("Columns_polski",
// "table_content_english") are written and read for the current language only;
// the list writer keeps the other languages' sections of the file it replaces.
// Defaults that depend on the language come from the language file
// (Ttopcje::plik_jezyka), else from the built-in Polish texts.
#include "configuration/settings_keys.h"
#include "configuration/table_rows.h"

#include <string>
#include <string_view>
#include <vector>

namespace zen {

// "<przedrostek><jezyk>": the name of a language-dependent section.
std::string sekcja_jezyka(std::string_view przedrostek, std::string_view jezyk);
// The prefixes of the language-dependent sections: "drawing_titles_", "Columns_",
// "autofilling_", "CrossingColors_", "Rules_", "table_content_".
const std::vector<std::string_view>& przedrostki_sekcji_jezyka();
// Whether `sekcja` is a language-dependent section of a language other than `jezyk`.
bool sekcja_innego_jezyka(std::string_view sekcja, std::string_view jezyk);

// The key tables of the sections that are plain lists of keys, for the state's
// language: [drawing_titles_], [Columns_], [Dane], [Dane_szer], [Dane_prec],
// [firma], [rysunek], [autofilling_]. Their defaults read the language file
// when a key is missing.
std::vector<KeyTable> tabele_sekcji_tabel(const Stan& s);

// Whether an order of the node-grid columns shows every column kind once (kind,
// plus 100 for the side panel).
bool poprawna_kolejnosc_kolumn(const std::array<std::uint8_t, kLiczbaKolumn>& kolejnosc);

// [Dane] and [Dane_szer] set into a document: the column order and the widths,
// as the closing of the main window keeps them.
void zapisz_uklad_kolumn(IniDocument& dokument, const ZmienneOpcji& z);

// The options dialog's grids refilled from their arrays: the table under the
// profile (nothing while it is empty) and the rules (one empty row while there
// are none).
void RefreshSag_TableContent(OptionStore& k, const std::vector<dane_pod_profil>& wiersze);
void RefreshSag_Rules(OptionStore& k, const std::vector<rule_def>& reguly);

// The crossing-colour grid as rows, from row 1, and the rows written back.
std::vector<kolor_kolizji> kolory_kolizji(const OptionStore& k);
void ustaw_kolory_kolizji(OptionStore& k, ZmienneOpcji& z, const std::vector<kolor_kolizji>& kolory);

// The format routine with no arguments: "%%" gives "%"; nothing when the text
// holds any other "%" (a placeholder without its argument).
std::optional<std::string> formatuj_bez_argumentow(std::string_view tekst);

namespace sekcje {
// Reader, word "opcje": [firma] and [rysunek].
void czytaj_firma(Stan& s);
void czytaj_rysunek(Stan& s);
}  // namespace sekcje

}  // namespace zen
