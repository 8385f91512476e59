/*
 * Finds nodes by name across profiles, carries an edited value over to their namesakes and builds
 * the texts that stand for nodes and profiles in lists. The two `zmien_` functions only choose the
 * field and the rule for the main profile; `dla_wezlow_o_nazwie` does the walk, and the count it
 * returns decides whether the observer shows a hint. The naming functions change nothing and take
 * their node from `znajdz`, which turns an index out of range into an empty text.
 */
#include "model/node_names.h"

#include "model/project_context.h"
#include "model/utils.h"
#include "model/warnings.h"

namespace zen {

namespace {

// The three values fill the marks of the message in order, so a translated text has to keep the
// order name, count, column. Without an observer nothing is shown.
void pokaz_podpowiedz(ProjectContext& program, std::string_view wezel, int ilosc, std::string_view kolumna) {
  const std::string wzor = read_lang_msg(
      program, "msg_NodeIsFound", "Węzeł \"%s\" znaleziono w %d profilach. Zaktualizowano w nich pole \"%s\".");
  if (program.obserwator)
    program.obserwator->show_hint(wypelnij_komunikat(wzor, {wezel, std::to_string(ilosc), kolumna}));
}

// Calls `zmien` for every node named `node_name` in the drawn profiles other
// than the current one (and other than the main one unless `z_glownym`);
// returns how many nodes it changed.
template <typename F>
int dla_wezlow_o_nazwie(ProjectContext& program, std::string_view node_name, bool z_glownym, F zmien) {
  int ilosc = 0;
  // An empty name must not count as a match, or every unnamed node in the other profiles would be
  // overwritten.
  if (program.odcinki.size() <= 1 || node_name.empty()) return 0;
  for (std::size_t t = 0; t < program.odcinki.size(); ++t) {
    odcinek& o = program.odcinki[t];
    // The current profile is skipped whole, so a second node of that name inside it keeps its
    // value.
    if (t == program.biezacy_odcinek || o.rysuj == 0) continue;
    if (!z_glownym && static_cast<int>(t) == program.biezacy_projekt.profil_glowny) continue;
    for (wezel& w : o.wezly) {
      if (w.wez != node_name) continue;
      zmien(w);
      // Counts nodes, not profiles: two namesakes in one profile add 2.
      ++ilosc;
    }
  }
  return ilosc;
}

}  // namespace

std::pair<int, int> znajdz_wezel(const ProjectContext& program, std::string_view node_name, bool search_all,
                                 std::uint16_t current_prof, std::int32_t current_node) {
  std::pair<int, int> wynik{-1, -1};
  for (std::size_t t = 0; t < program.odcinki.size(); ++t) {
    if (t == current_prof && !search_all) continue;
    const auto& wezly = program.odcinki[t].wezly;
    for (std::size_t i = 0; i < wezly.size(); ++i) {
      // Compared as signed numbers, so a `current_node` of -1 excludes no node.
      if (t == current_prof && static_cast<std::int64_t>(i) == current_node) continue;
      if (wezly[i].wez == node_name) {
        wynik = {static_cast<int>(t), static_cast<int>(i)};
        // Leaves only the node loop, and a later profile overwrites the result: matches at (1, 4),
        // (1, 7) and (3, 2) give (3, 2).
        break;
      }
    }
  }
  return wynik;
}

int zmien_wartosc_wezla(ProjectContext& program, std::string_view kolumna, std::string_view tytul_kolumny,
                        const dwie_wart& new_value, std::string_view node_name) {
  // Exactly one of the two pointers is set once the column is recognised, and the lambda below
  // relies on that. The terrain columns lead to `ter` and `terp`; `ter_obl` and `terp_obl` are not
  // updated here.
  dwie_wart wezel::*para = nullptr;
  double wezel::*wartosc = nullptr;
  if (kolumna == "ter") para = &wezel::ter;
  else if (kolumna == "terp") para = &wezel::terp;
  else if (kolumna == "wsplx") wartosc = &wezel::wsplx;
  else if (kolumna == "wsply") wartosc = &wezel::wsply;
  else return 0;
  const int ilosc = dla_wezlow_o_nazwie(program, node_name, false, [&](wezel& w) {
    if (para) w.*para = new_value;
    else w.*wartosc = new_value.s1;
  });
  if (ilosc > 0) pokaz_podpowiedz(program, node_name, ilosc, tytul_kolumny);
  return ilosc;
}

int zmien_wartosc_wezla_1par(ProjectContext& program, std::string_view kolumna, std::string_view tytul_kolumny,
                             std::string_view new_value, std::string_view node_name) {
  if (kolumna != "obiekt") return 0;
  // `new_value` may view the edited node's own text, because the walk never changes the current
  // profile.
  const int ilosc = dla_wezlow_o_nazwie(program, node_name, true, [&](wezel& w) { w.obiekt = new_value; });
  if (ilosc > 1) pokaz_podpowiedz(program, node_name, ilosc, tytul_kolumny);
  return ilosc;
}

namespace {

// Gives null for either index out of range. The pointer leads into the node vector, so it must not
// be kept across a change of that vector.
const wezel* znajdz(const ProjectContext& program, std::uint16_t profil_nr, std::uint16_t wezel_nr) {
  if (profil_nr >= program.odcinki.size() || wezel_nr >= program.odcinki[profil_nr].wezly.size()) return nullptr;
  return &program.odcinki[profil_nr].wezly[wezel_nr];
}

}  // namespace

std::string tworz_nazwe_wezla(const ProjectContext& program, std::uint16_t profil_nr, std::uint16_t wezel_nr,
                              std::string_view tytul_odleglosci, char separator, int dokladnosc) {
  const wezel* w = znajdz(program, profil_nr, wezel_nr);
  if (!w) return {};
  // The chainage is used only when both texts are empty. A node "W1" without a comment therefore
  // gives "W1 - ", with the dash kept.
  if (w->wez.empty() && w->kom.empty())
    return std::string(tytul_odleglosci) + ": " + format_fixed(w->odl, dokladnosc, separator) + " m";
  // One line of a list: a comment's line break mark "\\P" reads as a space.
  return w->wez + " - " + zamien_wszystkie("\\P", " ", w->kom);
}

std::string tworz_nazwe_wezla_short_new(const ProjectContext& program, std::uint16_t profil_nr, std::uint16_t wezel_nr,
                                        char separator) {
  const wezel* w = znajdz(program, profil_nr, wezel_nr);
  if (!w) return {};
  // Gives the bare number without title or unit: chainage 12.5 reads "12.50" with a point as
  // separator.
  return w->wez.empty() ? format_fixed(w->odl, 2, separator) : w->wez;
}

std::string tworz_liste_wezlow(const ProjectContext& program, std::uint16_t profil_nr,
                               std::string_view tytul_odleglosci, char separator, int dokladnosc) {
  std::string wynik;
  if (profil_nr >= program.odcinki.size()) return wynik;
  const std::size_t ilosc = program.odcinki[profil_nr].wezly.size();
  // Lines follow the node order, so a line's position is the node's index as long as no name
  // contains a line break.
  for (std::size_t i = 0; i < ilosc; ++i)
    wynik += tworz_nazwe_wezla(program, profil_nr, static_cast<std::uint16_t>(i), tytul_odleglosci, separator,
                               dokladnosc) +
             "\r\n";
  return wynik;
}

std::string tworz_nazwe_wezla_short(const ProjectContext& program, std::uint16_t profil_nr, std::uint16_t wezel_nr) {
  const wezel* w = znajdz(program, profil_nr, wezel_nr);
  if (!w) return {};
  if (!w->wez.empty()) return w->wez;
  // Built from the stored ids, not from the indexes passed in: profile id 3 and node id 7 give
  // "3.7", wherever they stand in their vectors.
  return std::to_string(program.odcinki[profil_nr].idp) + "." + std::to_string(w->id);
}

std::string tworz_liste_profili(const ProjectContext& program, bool AddAllProfile) {
  std::string wynik;
  for (const odcinek& o : program.odcinki) wynik += o.nazwa + "\r\n";
  // The extra line stands one past the last profile: with 3 profiles its position is 3, which is
  // not a valid profile index.
  if (AddAllProfile && program.odcinki.size() > 1) 
    wynik += read_lang_msg(program, "msg_AllMarkedProfiles", "wszystkie zaznaczone profile") + "\r\n";
  return wynik;
}

}  // namespace zen
