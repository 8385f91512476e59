/*
 * Finds which pipe system a node uses and where its diameter stands in that system's list, and
 * gives numbers to new systems. The refresh goes over the selected profiles and nodes: it picks a
 * system number, turns that into a position in the project's list, then looks the diameter up by
 * its text.
 */
#include "model/pipe_systems.h"

#include "model/number_forms.h"

#include <algorithm>

namespace zen {

int pozycja_typoszeregu(const std::vector<mat_rura_typosz>& systemy, int numer) {
  if (numer < 0) return -1;
  for (std::size_t i = 0; i < systemy.size(); ++i)
    if (systemy[i].main.kod == numer) return static_cast<int>(i);
  return -1;
}

int numer_typoszeregu_wezla(const odcinek& o, const wezel& w) {
  // Number 0 is a real choice here; only a negative tidx falls back to the profile's default.
  if (w.tidx >= 0) return w.tidx;
  return o.main_typosz_id == kBrakTyposzeregu ? -1 : o.main_typosz_id;
}

std::string tekst_srednicy(const dwie_wart& fi) {
  if (fi.s1 != fi.s2) return format_fixed(fi.s1, 0, '.') + "/" + format_fixed(fi.s2, 0, '.');
  return format_fixed(fi.s1, 0, '.');
}

namespace {

void odswiez_wezel(const std::vector<mat_rura_typosz>& systemy, const odcinek& o, wezel& w) {
  // Clearing both positions first means an early return leaves -1, not a stale index.
  w.typosz_idx = -1;
  w.typosz_fi_idx = -1;
  if (systemy.empty()) return;
  w.typosz_idx = pozycja_typoszeregu(systemy, numer_typoszeregu_wezla(o, w));
  if (w.typosz_idx < 0) return;
  const auto& srednice = systemy[static_cast<std::size_t>(w.typosz_idx)].srednice;
  // The match is textual: a list entry must be spelled just as tekst_srednicy writes it.
  const auto it = std::find(srednice.begin(), srednice.end(), tekst_srednicy(w.fi));
  if (it != srednice.end()) w.typosz_fi_idx = static_cast<std::int32_t>(it - srednice.begin());
}

}  // namespace

void odswiez_idx_w_odc(ProjectState& program, int odc_, int wez_) {
  const auto& systemy = program.biezacy_projekt.typoszeregi;
  for (std::size_t t = 0; t < program.odcinki.size(); ++t) {
    if (odc_ >= 0 && static_cast<std::size_t>(odc_) != t) continue;
    odcinek& o = program.odcinki[t];
    for (std::size_t n = 0; n < o.wezly.size(); ++n) {
      if (wez_ >= 0 && static_cast<std::size_t>(wez_) != n) continue;
      odswiez_wezel(systemy, o, o.wezly[n]);
    }
  }
}

std::optional<std::uint16_t> nowy_numer_typoszeregu(std::uint16_t& nastepny, const std::vector<mat_rura_typosz>& systemy) {
  // A project whose counter lags behind its systems (an older file) still
  // gets numbers of its own for new systems.
  while (nastepny <= kNajwyzszyNumerTyposzeregu &&
         (nastepny == kBrakTyposzeregu || pozycja_typoszeregu(systemy, nastepny) >= 0))
    ++nastepny;
  if (nastepny > kNajwyzszyNumerTyposzeregu) return std::nullopt;
  // After 32767 the counter rests at 32768, which still fits 16 bits, so the next call returns
  // none.
  return nastepny++;
}

}  // namespace zen
