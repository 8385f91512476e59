#pragma once
// Nodes found by name across profiles: the look-up, the copying of an edited
// value to same-named nodes, and the names and lists of nodes and profiles
// shown in choosers.
#include "model/number_forms.h"
#include "model/records.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace zen {

struct ProjectContext;

// Profile and node index of a node named `node_name` (compared exactly): the
// profiles are searched in order, skipping `current_prof` unless `search_all`,
// and never the node (`current_prof`, `current_node`) itself; the first match of
// the last profile that has one is the result. (-1, -1) when none.
std::pair<int, int> znajdz_wezel(const ProjectContext& program, std::string_view node_name, bool search_all,
                                 std::uint16_t current_prof, std::int32_t current_node);

// Copies an edited value of the current profile's node `node_name` to the
// same-named nodes of every other drawn profile except the main one. Only the
// columns "ter", "terp", "wsplx" and "wsply" (column keys) are copied; the
// coordinates take `new_value.s1`. When a node changed, a status-bar hint names
// the node, the count and `tytul_kolumny`. Returns the number of nodes changed.
int zmien_wartosc_wezla(ProjectContext& program, std::string_view kolumna, std::string_view tytul_kolumny,
                        const dwie_wart& new_value, std::string_view node_name);

// The same for the object column ("obiekt"): every other drawn profile, the
// main one included; the hint shows only when more than one node changed.
int zmien_wartosc_wezla_1par(ProjectContext& program, std::string_view kolumna, std::string_view tytul_kolumny,
                             std::string_view new_value, std::string_view node_name);

// "<name> - <comment>"; when both are empty "<chainage title>: <chainage> m"
// with `dokladnosc` decimals (two unless the caller has the options' own for
// chainages). `tytul_odleglosci` is the current title of the chainage column.
// Empty for indexes out of range. The chainage itself is only shown, never rounded.
std::string tworz_nazwe_wezla(const ProjectContext& program, std::uint16_t profil_nr, std::uint16_t wezel_nr,
                              std::string_view tytul_odleglosci = "Odległość", char separator = default_separator,
                              int dokladnosc = 2);
// The node's name; when empty "<profile id>.<node id>".
std::string tworz_nazwe_wezla_short(const ProjectContext& program, std::uint16_t profil_nr, std::uint16_t wezel_nr);
// The node's name; when empty its chainage with two decimals.
std::string tworz_nazwe_wezla_short_new(const ProjectContext& program, std::uint16_t profil_nr, std::uint16_t wezel_nr,
                                        char separator = default_separator);
// tworz_nazwe_wezla of every node of the profile, each followed by CR LF.
std::string tworz_liste_wezlow(const ProjectContext& program, std::uint16_t profil_nr,
                               std::string_view tytul_odleglosci = "Odległość", char separator = default_separator,
                               int dokladnosc = 2);
// Every profile's name followed by CR LF; with `AddAllProfile` and more than
// one profile a last line `msg_AllMarkedProfiles` ("wszystkie zaznaczone profile").
std::string tworz_liste_profili(const ProjectContext& program, bool AddAllProfile);

}  // namespace zen
