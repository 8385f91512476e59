#pragma once
// Operations on the open project as a whole: blank nodes, new profiles, the
// reset to one empty profile and the new project.
#include "model/records.h"

#include <cstdint>
#include <string>

namespace zen {

struct ProjectContext;

// A blank node. The fields a fresh node gets are set; the others (id, entered
// line ordinates and work values) keep what `w` held.
wezel czysty_wezel(const ProjectContext& program, wezel w = {});

// Whether a pair counts as not entered: both sides equal the empty value.
bool pusta_para(const ProjectContext& program, const dwie_wart& para);

// Creates a profile after index `ind`, or at the end when `na_koncu`, named
// `tekst`; it inherits the settings of the profile before it and gets a new id
// (nastepny_idp). The main profile stays on the same profile. Returns its index.
// Requires at least one profile; refuses (returns brak_indeksu) once the
// project holds limit_profili profiles, whatever command asks.
std::uint16_t prof_kreator(ProjectContext& program, std::int16_t ind, const std::string& tekst, bool na_koncu,
                           bool odswiez_tabs);

// Resets the project to one empty profile "profil1" with id 1 and empties every
// project list; with `odswiez_tabs` the profile tabs are rebuilt.
void kasowanie_profili(ProjectContext& program, bool odswiez_tabs);

// Deletes profile `tab`; the main profile follows its profile (-1 when it was
// `tab`). The last profile is never deleted: then nothing changes and false
// is returned.
bool usun_profil(ProjectContext& program, std::uint16_t tab);

// True when every profile from `mi` to `ma` has no nodes, crossings, casing
// pipes and cross-sections; also when `ma` < `mi`.
bool czypuste(const ProjectContext& program, int mi, int ma);

// Checks a count that comes from outside (a file, a paste) against a limit of
// 65534; past it, shows a clear message and returns false.
bool sprawdz_liczbe_z_zewnatrz(ProjectContext& program, std::size_t liczba, std::size_t limit, const std::string& co);

// The most manholes a project holds: the entries its file's [sumps] takes.
inline constexpr std::size_t maks_studzienek = maks_wezlow;

// Whether `dodane` more manholes fit the project's list within what its file
// holds (maks_studzienek); when not, shows the message naming the counts and
// returns false. Every command that adds manholes asks before it changes anything.
bool miejsce_na_studzienki(ProjectContext& program, std::size_t dodane);

}  // namespace zen
