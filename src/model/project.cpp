/*
 * Creates, deletes and resets profiles in the shared list `odcinki`, makes blank nodes and checks
 * counts before items are added. Profiles are addressed by position, so an insert or erase moves
 * those behind it, and the same routine then corrects the main profile's index. Creation and reset
 * tell the observer, when there is one, as their last step, once the data are final. Creation and
 * deletion refuse before their first change, so a refused call leaves the project as it was.
 */
#include "model/project.h"

#include "model/language_format.h"
#include "model/profile_list.h"
#include "model/project_context.h"
#include "model/warnings.h"

#include <algorithm>
#include <string>

namespace zen {

// Six pairs get the project's empty value, the one pusta_para tests for, so they read as not
// entered; dno, zag and fi start as zeros.
wezel czysty_wezel(const ProjectContext& program, wezel w) {
  const double e = program.wartosc_pusta;
  for (dwie_wart* p : {&w.ter, &w.ter_obl, &w.terp, &w.terp_obl, &w.lin_obl, &w.lin2_obl}) *p = {e, e};
  w.dno = w.zag = w.fi = {0, 0};
  w.flow = w.doplyw = w.dlug = w.dlug_luk = w.spad = w.odl = w.kat = w.rad = w.rad_h = 0;
  w.wsplx = w.wsply = w.luk_x = w.luk_y = 0;
  w.scale = 0;
  w.mat.clear();
  w.obiekt.clear();
  w.kom.clear();
  w.wez.clear();
  w.var.clear();
  w.var2.clear();
  w.tidx = -1;
  w.typosz_idx = -1;
  w.typosz_fi_idx = -1;
  return w;
}

// Exact comparison suits a marker that is assigned, as czysty_wezel does, not calculated. One
// entered side is enough to make the pair count as filled.
bool pusta_para(const ProjectContext& program, const dwie_wart& para) {
  const double e = program.wartosc_pusta;
  return para.s1 == e && para.s2 == e;
}

std::uint16_t prof_kreator(ProjectContext& program, std::int16_t ind, const std::string& tekst, bool na_koncu,
                           bool odswiez_tabs) {
  auto& odcinki = program.odcinki;
  if (odcinki.empty() || odcinki.size() >= limit_profili) return brak_indeksu;
  // An `ind` of -1 or lower inserts at the front, and one past the end appends. With four
  // profiles, `ind` 1 gives position 2, and the copy is taken from position 1.
  std::size_t nowy = na_koncu ? odcinki.size() : static_cast<std::size_t>(std::max<int>(ind + 1, 0));
  nowy = std::min(nowy, odcinki.size());
  const std::uint16_t id = nastepny_idp(program);
  // The new profile starts as a copy of its neighbour before it (of the first
  // profile when it is inserted at the front).
  odcinek profil = odcinki[nowy == 0 ? 0 : nowy - 1];
  profil.idp = id;
  profil.nazwa = tekst;
  // The copy brought its neighbour's contents along, so they are emptied by name; a list not
  // cleared here is inherited.
  profil.wezly.clear();
  profil.kolizje.clear();
  profil.oslonowe.clear();
  profil.przekroje.clear();
  profil.materialy.clear();
  profil.opisy_terenu.clear();
  profil.granice.clear();
  profil.rzedne.clear();
  profil.osadniki.clear();
  profil.networktype = u'i';
  profil.main_typosz_id = 255;
  profil.istniejacy = 0;
  profil.teren_przeliczony = 0;
  profil.startX = profil.startY = 0;
  profil.tekst_schematu.clear();
  odcinki.insert(odcinki.begin() + static_cast<std::ptrdiff_t>(nowy), std::move(profil));
  // The main profile stays the same profile when it moves on by one.
  std::int16_t& glowny = program.biezacy_projekt.profil_glowny;
  // The sign is tested first, as -1 (no main profile) would turn into a huge unsigned number and
  // be moved. An insert at 2 turns 2 into 3 and leaves 1.
  if (glowny >= 0 && static_cast<std::size_t>(glowny) >= nowy) ++glowny;
  if (program.obserwator) program.obserwator->profil_utworzony(static_cast<std::uint16_t>(nowy), odswiez_tabs);
  return static_cast<std::uint16_t>(nowy);
}

void kasowanie_profili(ProjectContext& program, bool odswiez_tabs) {
  auto& odcinki = program.odcinki;
  if (odcinki.empty()) odcinki.emplace_back();
  // Keeps the first profile's object, so fields not set below retain its values.
  odcinki.resize(1);
  odcinek& o = odcinki.front();
  o.idp = 1;
  // The only profile left: the smallest free "profil" number is 1.
  o.nazwa = "profil1";
  o.poziom_wart = 0;
  o.poziom = 0;
  o.rysuj = 1;
  o.main_typosz_id = 255;
  o.networktype = u'i';
  o.istniejacy = 1;
  o.teren_przeliczony = 0;
  o.wezly.clear();
  o.kolizje.clear();
  o.oslonowe.clear();
  o.przekroje.clear();
  o.opisy_terenu.clear();
  o.granice.clear();
  o.rzedne.clear();
  o.osadniki.clear();
  o.materialy.clear();
  o.materialy_rys.clear();
  program.biezacy_odcinek = 0;
  program.biezacy_projekt.studzienki_projektu.clear();
  program.biezacy_projekt.typoszeregi.clear();
  program.biezacy_projekt.dane = projekt_dane{};
  error_del(program, u'a');
  // The main window also empties the staff of the project-data window.
  if (program.obserwator) program.obserwator->profile_wyczyszczone(odswiez_tabs);
}

bool usun_profil(ProjectContext& program, std::uint16_t tab) {
  auto& odcinki = program.odcinki;
  if (odcinki.size() <= 1 || tab >= odcinki.size()) return false;
  odcinki.erase(odcinki.begin() + tab);
  // The main profile keeps designating the same profile, or none once it is gone.
  std::int16_t& glowny = program.biezacy_projekt.profil_glowny;
  // Erasing 1 turns a main index of 3 into 2 and leaves 0 alone.
  if (glowny == static_cast<int>(tab)) glowny = -1;
  else if (glowny > static_cast<int>(tab)) --glowny;
  // At least one profile remains after the guard above, so the subtraction cannot wrap.
  if (program.biezacy_odcinek >= odcinki.size())
    program.biezacy_odcinek = static_cast<std::uint16_t>(odcinki.size() - 1);
  return true;
}

bool czypuste(const ProjectContext& program, int mi, int ma) {
  // Positions outside the list are skipped, so a range lying wholly beyond it counts as empty.
  for (int i = std::max(mi, 0); i <= ma && i < static_cast<int>(program.odcinki.size()); ++i) {
    const odcinek& o = program.odcinki[static_cast<std::size_t>(i)];
    if (!o.wezly.empty() || !o.kolizje.empty() || !o.oslonowe.empty() || !o.przekroje.empty()) return false;
  }
  return true;
}

bool miejsce_na_studzienki(ProjectContext& program, std::size_t dodane) {
  const std::size_t jest = program.biezacy_projekt.studzienki_projektu.size();
  return sprawdz_liczbe_z_zewnatrz(program, jest + dodane, maks_studzienek,
                                   read_lang_msg(program, "msg_Manholes", "studzienki"));
}

bool sprawdz_liczbe_z_zewnatrz(ProjectContext& program, std::size_t liczba, std::size_t limit, const std::string& co) {
  // The limit itself is still accepted.
  if (liczba <= limit) return true;
  program.messages().show(formatuj_jezyk(read_lang_msg(program, "msg_TooManyItems",
                                                       "Zbyt wiele pozycji (%s): %d. Największa dopuszczalna liczba to %d."),
                                         {co, liczba, limit}),
                          program.tytul_programu, platform::Icon::Error);
  return false;
}

}  // namespace zen
