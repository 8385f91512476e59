#include "configuration/settings_hooks.h"

#include "configuration/options_context.h"
#include "configuration/settings_calc_plant_autofill.h"
#include "configuration/settings_tables.h"
#include "model/ini_text.h"
#include "model/project_description.h"

// The rest of the options read, and the project data.
namespace zen::sekcje {

// The remaining [autouzup] keys, [firma], [rysunek], the rest of [font].
void czytaj_reszta_opcji(Stan& s) {
  czytaj_autouzup_2(s);
  czytaj_firma(s);
  czytaj_rysunek(s);
  czytaj_font_reszta(s);
}

namespace {

void wpisz_linie(SettingsSink& sink, const std::vector<std::string>& linie) {
  for (const std::string& linia : linie) {
    const std::size_t eq = linia.find('=');
    sink.put(linia.substr(0, eq), eq == std::string::npos ? std::string() : linia.substr(eq + 1));
  }
}

}  // namespace

// [dane_proj]: the project's description and the designers rows.
void zapisz_dane_proj(SettingsSink& sink, Stan& s, const std::string&) {
  sink.section("dane_proj");
  wpisz_linie(sink, linie_dane_proj(s.program.biezacy_projekt.dane));
  if (s.program.tabela_kadry) wpisz_linie(sink, linie_kadry(s.program.tabela_kadry->kadra()));
}

void czytaj_dane_proj(Stan& s) {
  if (!s.dokument) return;
  s.program.biezacy_projekt.dane = zen::czytaj_dane_proj(*s.dokument);
  if (s.program.tabela_kadry) {
    s.program.tabela_kadry->ustaw_kadre(czytaj_kadre(*s.dokument));
    s.program.tabela_kadry->pokaz_dane();
  }
}


}  // namespace zen::sekcje
