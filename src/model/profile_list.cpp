/*
 * Keeps the list of profiles consistent while entries are named, numbered, copied and moved. Names
 * and ids are chosen by scanning the profiles present; ids also respect a project-wide high-water
 * mark. Copying asks prof_kreator for a new entry and then fills it field by field from the
 * source. Since the main profile is stored as an index, moving entries has to find it again by id.
 */
#include "model/profile_list.h"

#include "model/project.h"
#include "model/project_context.h"
#include "model/warnings.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace zen {

std::string komunikat_limitu_profili(const ProjectContext& program) {
  // The language files hold the text up to the number, which is the program's.
  std::string tekst = read_lang_msg(program, "msg_ProfileAddBlock",
                                    "Nie można dodać nowego profilu.%sMaksymalna ilość profili została osiągnięta [") +
                      std::to_string(limit_profili) + "].";
  // A translated text without the marker is left as it is.
  if (const auto s = tekst.find("%s"); s != std::string::npos) tekst.replace(s, 2, "\n");
  return tekst;
}

std::uint16_t new_profil_number(const ProjectContext& program, std::string_view prefix) {
  // The loop stops at 254, which leaves 255 free to mean that no name is available.
  for (std::uint16_t n = 1; n < limit_profili; ++n) {
    std::string nazwa(prefix);
    nazwa += std::to_string(n);
    const bool zajete = std::any_of(program.odcinki.begin(), program.odcinki.end(),
                                    [&nazwa](const odcinek& o) { return o.nazwa == nazwa; });
    if (!zajete) return n;
  }
  return static_cast<std::uint16_t>(limit_profili);
}

std::uint16_t nastepny_idp(ProjectContext& program) {
  // One flag for each 16-bit value, 0 to 65535, so an id can index it directly.
  std::vector<bool> uzyte(std::numeric_limits<std::uint16_t>::max() + 1u, false);
  // Starting from the recorded mark keeps the id of a deleted profile from being reused while
  // higher ones remain.
  std::uint16_t najwyzszy = program.najwyzszy_wydany_idp;
  for (const odcinek& o : program.odcinki) {
    uzyte[o.idp] = true;
    najwyzszy = std::max(najwyzszy, o.idp);
    for (const kolizja& k : o.kolizje) {
      uzyte[k.profil_pol] = true;
      najwyzszy = std::max(najwyzszy, k.profil_pol);
    }
  }
  std::uint16_t id = 0;
  if (najwyzszy < std::numeric_limits<std::uint16_t>::max()) {
    id = static_cast<std::uint16_t>(najwyzszy + 1);
  } else {
    // Every id above has been given out: the smallest id nothing names now
    // (0 means "no profile" in links and is never given).
    for (std::uint32_t i = 1; i < uzyte.size(); ++i)
      if (!uzyte[i]) {
        id = static_cast<std::uint16_t>(i);
        break;
      }
  }
  // A recycled low id must not pull the mark down, hence the maximum.
  program.najwyzszy_wydany_idp = std::max(program.najwyzszy_wydany_idp, id);
  return id;
}

std::uint16_t profil_duplikuj_dane(ProjectContext& program, std::uint16_t zrodlo) {
  if (zrodlo >= program.odcinki.size()) return brak_indeksu;
  const std::string nazwa = "profil" + std::to_string(new_profil_number(program, "profil"));
  const std::uint16_t nowy = prof_kreator(program, static_cast<std::int16_t>(zrodlo), nazwa, false, false);
  if (nowy == brak_indeksu) return brak_indeksu;
  // These references are taken only after the insertion, which can move the list's elements.
  const odcinek& z = program.odcinki[zrodlo];
  odcinek& k = program.odcinki[nowy];
  k.poziom = z.poziom;
  k.poziom_wart = z.poziom_wart;
  k.pskala = z.pskala;
  k.pskalax = z.pskalax;
  k.rownol = z.rownol;
  k.pl2r = z.pl2r;
  k.pl2r_wart = z.pl2r_wart;
  k.rysuj = z.rysuj;
  k.rzedna = z.rzedna;
  k.stala = z.stala;
  k.stala_odleglosci = z.stala_odleglosci;
  k.main_typosz_id = z.main_typosz_id;
  k.networktype = z.networktype;
  k.domysl_typ_kresk = z.domysl_typ_kresk;
  // Copying single fields rather than the whole record preserves the name and id the new profile
  // already has.
  k.wezly = z.wezly;
  k.osadniki = z.osadniki;
  k.kolizje = z.kolizje;
  k.oslonowe = z.oslonowe;
  k.przekroje = z.przekroje;
  k.opisy_terenu = z.opisy_terenu;
  k.rzedne = z.rzedne;
  k.granice = z.granice;
  k.startAngle = 0;
  k.materialy.clear();
  k.materialy_rys.clear();
  return nowy;
}

bool profil_przenies(ProjectContext& program, std::uint16_t fromIndex, std::uint16_t toindex) {
  auto& odcinki = program.odcinki;
  if (fromIndex == toindex || fromIndex >= odcinki.size() || toindex >= odcinki.size()) return false;
  std::int16_t& glowny = program.biezacy_projekt.profil_glowny;
  const bool ma_glowny = glowny >= 0 && static_cast<std::size_t>(glowny) < odcinki.size();
  // The id survives the move while the index may not, so it is noted before the rotation.
  const std::uint16_t id_glownego = ma_glowny ? odcinki[static_cast<std::size_t>(glowny)].idp : 0;
  const auto z = odcinki.begin() + fromIndex;
  const auto na = odcinki.begin() + toindex;
  // Moving 0 to 2 turns A B C D into B C A D; the other branch, moving 3 to 1, gives A D B C.
  if (fromIndex < toindex) std::rotate(z, z + 1, na + 1);
  else std::rotate(na, z, z + 1);
  if (ma_glowny)
    for (std::size_t i = 0; i < odcinki.size(); ++i)
      if (odcinki[i].idp == id_glownego) glowny = static_cast<std::int16_t>(i);
  return true;
}

}  // namespace zen
