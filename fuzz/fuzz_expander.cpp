// Fuzzes the "@_" placeholder expander and its tag dictionary over a small
// project. The first byte picks the decimal separator, the output type and the
// mode index; the next two bytes the profile and node indexes (some outside
// the lists); the rest is the text. Filling must never throw, the result holds
// no "~", and the rich-text buffer stays writable.
#include "configuration/ttopcje.h"
#include "documents/amount_in_words.h"
#include "documents/ttskojarzone.h"
#include "fuzz_program.h"
#include "model/project.h"

#include "../tests/support/estimate_builder.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

zen::Program& program() {
  static zen::fuzz::FuzzProgram fp = [] {
    zen::fuzz::FuzzProgram f("zen-fuzz-expander");
    zen::Program& p = *f.program;
    p.biezacy_projekt.dane.inwestor = "Gmina Łódź";
    p.biezacy_projekt.dane.wlas1 = "1234,56";
    p.odcinki.resize(2);
    for (std::size_t t = 0; t < p.odcinki.size(); ++t) {
      zen::odcinek& o = p.odcinki[t];
      o.nazwa = "Profil " + std::to_string(t);
      for (int i = 0; i < 3; ++i) {
        zen::wezel w = zen::czysty_wezel(p);
        w.id = static_cast<std::uint16_t>(i + 1);
        w.ter_obl = {100.5 + i, 100.75 + i};
        w.obiekt = i == 1 ? "rurociąg" : "sump";
        w.var = "200|1,5";
        w.kom = i == 2 ? "@_td_komentarz ~ @_v1" : "Węzeł @_td_rzedna_terenu|1";
        o.wezly.push_back(w);
      }
      o.przekroje.resize(1);
    }
    p.biezacy_projekt.studzienki_projektu.resize(1);
    // Two estimates, a summary of each kind and a position library for the estimate tags.
    zen::kosztorysy& k = p.kosztorysy_projektu;
    k.lista_kosztorysow = {zen::test::przykladowy_kosztorys("a", 2, 3, 4), zen::test::przykladowy_kosztorys("b", 1, 2, 0)};
    k.zestawienie_r = k.lista_kosztorysow[0].elementy[0].pozycje[0].materialy;
    k.zestawienie_m = k.zestawienie_r;
    p.koszty.super_elementy = k.lista_kosztorysow[0].elementy;
    p.koszty.pozycje_biblioteki = k.lista_kosztorysow[0].elementy[1].pozycje;
    return f;
  }();
  return *fp.program;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  zen::Program& p = program();
  zen::Ttskojarzone& e = *p.tskojarzone;
  static constexpr std::array<int, 5> kTryby = {0, 1, 2, 11111, -1};
  static constexpr std::array<const char*, 3> kTypy = {"txt", "htm", "rtf"};
  p.okno_opcji->separator = (data[0] & 1) ? ',' : '.';
  const char* typ = kTypy[(data[0] >> 1) % kTypy.size()];
  const int l4 = kTryby[(data[0] >> 3) % kTryby.size()];
  // l1 from -1 to 2, or 65535: the position library.
  const int l1 = data[1] % 5 == 4 ? 65535 : static_cast<int>(data[1] % 5) - 1;
  p.kosztorysy_projektu.print_OnlyActiveTab = (data[0] & 0x40) != 0;
  const int l2 = static_cast<int>(data[2] % 5) - 1;
  const std::string tekst(reinterpret_cast<const char*>(data + 3), size - 3);

  const std::string wynik = e.wypelnij_linie(tekst, typ, l1, l2, l2 + 1, l4);
  if (wynik.find('~') != std::string::npos) std::abort();
  if (zen::nazwa_znacznika(tekst, "@_").size() > tekst.size()) std::abort();
  // The buffer is written out and emptied after every input, so that each
  // run frees what it made and the leak check stays on.
  (void)e.re.rtf();
  e.re.clear();
  e.diagnostyka.clear();
  return 0;
}
