/*
 * Turns what a reading of a project file collected in its KontekstOdczytu into warning boxes for
 * the user. Each kind of finding has its own list and its own box, and an empty list shows
 * nothing, so a file without findings passes silently. The texts come from the language file by
 * key, with a Polish default beside each key. The lists are only read here, so the reading must be
 * finished before these functions are called.
 */
#include "model/read_messages.h"

#include "model/encoding.h"
#include "model/language_format.h"
#include "model/project_context.h"
#include "platform/messages.h"
#include "model/warnings.h"

namespace zen {

namespace {

std::string formatuj(const ProjectContext& program, std::string_view klucz, std::string_view domyslny,
                     std::string_view wstawka) {
  return formatuj_jezyk(read_lang_msg(program, klucz, domyslny), {wstawka});
}

// The values of the file that could not be taken as they stand, under the
// message saying what was taken for them.
void pokaz_pozycje(ProjectContext& program, const std::string& plik, const std::vector<BlednaPozycja>& bledne,
                   std::string_view klucz, std::string_view domyslny) {
  if (bledne.empty()) return;
  // Caps the box's length for a badly damaged file: 10 entries give ten lines, while 12 give the
  // first ten and then "..." from the check after the loop.
  constexpr std::size_t kPokazane = 10;
  std::string tekst = formatuj(program, klucz, domyslny, plik);
  for (std::size_t i = 0; i < bledne.size() && i < kPokazane; ++i)
    tekst += "\n" + formatuj(program, "msg_LineNumber", "linia %s:", std::to_string(bledne[i].linia)) + " " + "\"" +
             tekst_w_komunikacie(bledne[i].tekst) + "\"";
  if (bledne.size() > kPokazane) tekst += "\n...";
  program.messages().show(tekst, program.tytul_programu, platform::Icon::Warning);
}

// A profile whose "wiersze" disagrees with its node columns keeps the count
// "wiersze" gives; one warning names every such profile.
void pokaz_niezgodne_wiersze(ProjectContext& program, const std::string& plik,
                             const std::vector<NiezgodneWiersze>& niezgodne) {
  if (niezgodne.empty()) return;
  std::string tekst = formatuj(program, "msg_ProjectRowCountMismatchFile",
                               "W pliku %s liczba węzłów profilu nie zgadza się z listami jego węzłów:", plik);
  // This list has no cap. The four values follow the order of the "%s" marks: "wiersze=12" with
  // columns of 8 items reads as 12, then 8, then 10 nodes loaded (12 minus 2).
  for (const NiezgodneWiersze& n : niezgodne)
    tekst += "\n" + wypelnij_komunikat(read_lang_msg(program, "msg_ProjectRowCountMismatch",
                                                     "profil \"%s\": \"wiersze=%s\", w listach węzłów %s; wczytano "
                                                     "węzłów: %s."),
                                       {tekst_w_komunikacie(n.profil), tekst_w_komunikacie(n.wiersze),
                                        std::to_string(n.w_listach), std::to_string(n.wczytane)});
  program.messages().show(tekst, program.tytul_programu, platform::Icon::Warning);
}

}  // namespace

void pokaz_bledne_pozycje(ProjectContext& program, const std::string& plik, const std::vector<BlednaPozycja>& bledne) {
  pokaz_pozycje(program, plik, bledne, "msg_ProjectDataFormatError",
                "Niepoprawny format danych w pliku %s. Te wartości przyjęto jako 0:");
}

// Up to three boxes, one after another: values read as 0, header values replaced by defaults, then
// row-count mismatches.
void pokaz_komunikaty_odczytu(ProjectContext& program, const std::string& plik, const KontekstOdczytu& kontekst) {
  pokaz_bledne_pozycje(program, plik, kontekst.bledne);
  pokaz_pozycje(program, plik, kontekst.domyslne, "msg_ProjectValuesDefaulted",
                "W pliku %s te wartości są błędne. Przyjęto dla nich wartości domyślne:");
  pokaz_niezgodne_wiersze(program, plik, kontekst.niezgodne_wiersze);
}

}  // namespace zen
