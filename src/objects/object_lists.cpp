#include "objects/object_lists.h"

#include "configuration/options_context.h"
#include "model/lowercase.h"
#include "model/object_kinds.h"
#include "model/utils.h"
#include "model/warnings.h"

#include <algorithm>
#include <string>

namespace zen {

int liczba_profili_studzienki(const OptionsContext& program, std::size_t idx) {
  const auto& st = program.biezacy_projekt.studzienki_projektu;
  if (idx >= st.size()) return 0;
  const mat_studzienka& s = st[idx];
  int liczba = 0;
  for (const odcinek& o : program.odcinki) {
    const bool uzyta = std::any_of(o.wezly.begin(), o.wezly.end(), [&](const wezel& n) {
      if (male_litery(n.obiekt) != "sump") return false;
      return (!n.wez.empty() && n.wez == s.adds.wezly) || link_zawiera(s.inlets, o.idp, n.id);
    });
    if (uzyta) ++liczba;
  }
  return liczba;
}

bool usun_studzienke(OptionsContext& program, int tab, int wez, bool bez_potwierdzenia, std::int16_t idx_) {
  auto& st = program.biezacy_projekt.studzienki_projektu;
  int idx = idx_;
  if (idx_ == -1) {
    if (tab < 0 || wez < 0 || tab > 65535 || wez > 65535) return false;
    idx = znajdz_obiekt(program, static_cast<std::uint16_t>(tab), static_cast<std::uint16_t>(wez));
  }
  if (idx < 0 || static_cast<std::size_t>(idx) >= st.size()) return false;
  const int profile = liczba_profili_studzienki(program, static_cast<std::size_t>(idx));
  if (!bez_potwierdzenia && profile != 0) {
    std::string pytanie = read_lang_msg(program, "msg_SumpDeleteQuestion",
                                        "Na pewno usunąć studzienkę? %sLiczba profili, w których ona występuje: %d");
    pytanie = zamien_tekst("%d", std::to_string(profile), zamien_tekst("%s", "\n", pytanie));
    if (program.messages().ask(pytanie, program.tytul_programu, platform::Buttons::YesNo,
                               platform::Icon::Question) != platform::Answer::Yes)
      return false;
  }
  st.erase(st.begin() + idx);
  return true;
}

void usun_osadnik(OptionsContext& program, int tab, std::uint16_t wez, bool /*bez_potwierdzenia*/, std::int16_t idx_) {
  if (tab < 0 || static_cast<std::size_t>(tab) >= program.odcinki.size()) return;
  auto& osadniki = program.odcinki[static_cast<std::size_t>(tab)].osadniki;
  int idx = idx_ == -1 ? znajdz_obiekt(program, static_cast<std::uint16_t>(tab), wez) : idx_;
  if (idx < 0 || static_cast<std::size_t>(idx) >= osadniki.size()) return;
  osadniki.erase(osadniki.begin() + idx);
}

void usun_nieuzywane_osadniki(OptionsContext& program, std::uint16_t tab) {
  if (tab >= program.odcinki.size()) return;
  odcinek& o = program.odcinki[tab];
  // A tank goes when a node of its id holds something that is not tank-like; a
  // tank whose node id no node carries stays (it may yet be bound again).
  for (std::size_t i = o.osadniki.size(); i-- > 0;) {
    const std::uint16_t id = o.osadniki[i].adds.id_wezla;
    const bool inny_obiekt = std::any_of(o.wezly.begin(), o.wezly.end(), [&](const wezel& n) {
      return n.id == id && !jest_obiekt2(n.obiekt, "osadnikopodobne");
    });
    if (inny_obiekt) o.osadniki.erase(o.osadniki.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

}  // namespace zen
