// Profiles drawn apart on the pool's threads and joined in order make the
// drawing and leave the project as drawing them one after another does.
#include "configuration/option_store.h"
#include "drawing/draw_make.h"
#include "mainwindow/tform1.h"
#include "model/instance_files.h"
#include "model/manholes.h"
#include "model/object_kinds.h"
#include "model/project_context.h"
#include "model/tag_expander.h"
#include "platform/atomic_file.h"
#include "profile_drawing/profile_drawing.h"
#include "support/examples.h"
#include "support/profile_drawing_run.h"
#include "symbols/symbols.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

namespace zen::profile_drawing_profiles_apart_test {
namespace {

class ProfileOsobno : public test::RysunekTest {
protected:
  // The drawing's file and what the drawing leaves in the project, as text.
  std::string rysuj(bool rownolegle, std::size_t* przyjete = nullptr, std::string* blad = nullptr) {
    ZmienneOpcji& z = p.okno_opcji->zmienne;
    RysunekProfilu rys(p, z.wiersze_tabeli, z.definicje_linii,
                       ustawienia_profilu_z_opcji(p.okno_opcji->kontrolki, p.ustawienia_modelu.forma.separator));
    SymboleRysunku symbole(p);
    rys.ustaw_symbole(&symbole);
    rys.ustaw_rownolegle(rownolegle);
    const WynikRysunku w = test::rysuj_z_profilem(p, rys);
    if (przyjete) *przyjete = rys.czesci_przyjete();
    if (blad) *blad = w.blad;
    std::string out;
    if (w.zapisany) {
      EXPECT_TRUE(platform::read_file(plik_rysunku(p), out));
    }
    out += "\n--- warnings\n";
    for (const error_spec& e : p.lista_ostrzezen)
      out += std::to_string(e.kind) + " " + e.label + " " + e.message + " " + std::to_string(e.profile) + "/" +
             std::to_string(e.node) + "\n";
    out += "--- profiles\n";
    for (const odcinek& o : p.odcinki) {
      out += std::to_string(o.poziom_wart) + " " + std::to_string(o.materialy_rys.size()) + ":";
      for (const mat_stat& m : o.materialy_rys) out += " " + m.main.nazwa + "=" + std::to_string(m.main.ilosc);
      for (const wezel& n : o.wezly)
        out += " " + std::to_string(n.ilosc_nadbudow) + "/" + std::to_string(n.znacznik_wpisu) + "/" +
               std::to_string(n.obiekt_idx);
      out += "\n";
    }
    out += "--- manholes\n";
    for (const mat_studzienka& m : p.biezacy_projekt.studzienki_projektu)
      out += m.adds.wezly + " " + std::to_string(m.extension_rings) + "\n";
    const mat_studzienka& r = p.biezacy_projekt.obiekt_roboczy.studzienka;
    out += "working " + r.adds.wezly + " " + std::to_string(r.diameter) + " " + std::to_string(r.extension_rings) + "\n";
    for (const dane_pod_profil& d : z.wiersze_tabeli)
      out += d.id + " " + std::to_string(d.narysowany) + " " + std::to_string(d.pozycja_y) + "\n";
    return out;
  }
};

// The sewer example's profile many times over, under the same node names (so
// that their manholes are shared, and the last profile drawn sets their ring
// counts), with a manhole missing in some and other drops and fittings.
TEST_F(ProfileOsobno, TheJoinedDrawingAndTheProjectAreThoseOfOneProfileAfterAnother) {
  ASSERT_TRUE(p.Form1->otworz(test::kopia_przykladu("kanalizacja-ul-lesna.zen"), false));
  // Each kind of text of its own height: a text measures with the font the
  // text before it left.
  GridCells& czcionki = p.okno_opcji->kontrolki.grid("sag_Fonts");
  for (int r = 2; r <= 8; ++r) czcionki.set_cell(1, r, std::to_string(19 + 3 * r));
  const odcinek wzor = p.odcinki[0];
  for (int k = 0; k < 11; ++k) {
    odcinek o = wzor;
    o.idp = static_cast<std::uint16_t>(100 + k);
    o.nazwa = wzor.nazwa + " " + std::to_string(k);
    // Terrain and depths differ from profile to profile.
    for (wezel& n : o.wezly) {
      n.ter_obl.s1 += 0.37 * k;
      n.ter_obl.s2 += 0.37 * k;
      n.terp_obl.s1 += 0.41 * k;
      n.terp_obl.s2 += 0.41 * k;
    }
    if (k % 4 == 1) o.wezly[1].wez = "bez studzienki " + std::to_string(k);
    // Bends, each drawn as an arc block named by its profile.
    if (k % 3 == 0) o.wezly[2].rad = 60;
    if (k % 5 == 2) o.rysuj = 0;
    // A profile with no node names and objects ends with another text than
    // the others: the one after it, drawn apart, took the wrong font on
    // trust and is drawn again in its turn.
    if (k == 6)
      for (wezel& n : o.wezly) {
        n.wez.clear();
        n.obiekt.clear();
      }
    p.odcinki.push_back(o);
  }
  const std::string kolejno = rysuj(false);
  // Which profiles are drawn apart depends on when the pool's threads take
  // them: drawn until some are, each drawing the same.
  std::size_t przyjete = 0;
  for (int proba = 0; proba < 50 && przyjete == 0; ++proba) {
    const std::string osobno = rysuj(true, &przyjete);
    ASSERT_EQ(osobno.size(), kolejno.size());
    ASSERT_TRUE(osobno == kolejno);
  }
  EXPECT_GT(przyjete, 0u);
  // Drawn again one after another, nothing changes.
  EXPECT_TRUE(rysuj(false) == kolejno);
  EXPECT_NE(kolejno.find("brak przypisanej studzienki"), std::string::npos);
  EXPECT_NE(kolejno.find("\r\nARC_4_2_"), std::string::npos);
  // A comment with a tag, which the project's one expander fills, keeps the
  // profiles drawn one after another.
  struct Rozwijacz : TagExpander {
    std::string wypelnij_linie(std::string_view t, std::string_view, int l1, int l2, int, int) override {
      return "[" + std::to_string(l1) + "." + std::to_string(l2) + "] " + std::string(t);
    }
  } rozwijacz;
  p.rozwijacz_znacznikow = &rozwijacz;
  p.odcinki[4].wezly[2].kom = "@_stat_dlugosc|1 m";
  const std::string ze_znacznikiem = rysuj(false);
  EXPECT_NE(ze_znacznikiem.find("[4.2] "), std::string::npos);
  EXPECT_TRUE(rysuj(true, &przyjete) == ze_znacznikiem);
  EXPECT_EQ(przyjete, 0u);
  p.rozwijacz_znacznikow = nullptr;
}

// A sump whose name no manhole bears finds its manhole by the manhole's link
// list, which takes the node's name as it is drawn: the profiles are then drawn
// one after another, whether the manholes' pass looks the names up or not.
TEST_F(ProfileOsobno, ASumpFoundByALinkListKeepsTheProfilesOneAfterAnother) {
  for (const bool z_przebiegiem : {false, true})
    for (const bool z_linkiem : {false, true}) {
      SCOPED_TRACE(std::string(z_przebiegiem ? "pass" : "no pass") + (z_linkiem ? ", link" : ""));
      ASSERT_TRUE(p.Form1->otworz(test::kopia_przykladu("kanalizacja-ul-lesna.zen"), false));
      const odcinek wzor = p.odcinki[0];
      for (int k = 0; k < 5; ++k) {
        odcinek o = wzor;
        o.idp = static_cast<std::uint16_t>(100 + k);
        p.odcinki.push_back(o);
      }
      if (z_linkiem) {
        odcinek& o = p.odcinki[3];
        wezel& n = o.wezly[2];
        auto& st = p.biezacy_projekt.studzienki_projektu;
        const auto m = std::find_if(st.begin(), st.end(), [&](const mat_studzienka& s) { return s.adds.wezly == n.wez; });
        ASSERT_NE(m, st.end());
        n.wez = "S-przemianowana";
        dopisz_link(m->inlets, o.idp, n.id);
      }
      std::optional<PrzebiegStudzienek> przebieg;
      if (z_przebiegiem) przebieg.emplace(p);
      std::size_t przyjete = 0;
      for (int proba = 0; proba < (z_linkiem ? 3 : 50) && przyjete == 0; ++proba) rysuj(true, &przyjete);
      EXPECT_EQ(przyjete > 0, !z_linkiem);
    }
}

// A profile that cannot be drawn stops the drawing with its own reason,
// drawn apart or not (the profiles after it may have been drawn already).
TEST_F(ProfileOsobno, AProfileThatCannotBeDrawnStopsTheDrawingAsItDoesOneAfterAnother) {
  ASSERT_TRUE(p.Form1->otworz(test::kopia_przykladu("kanalizacja-ul-lesna.zen"), false));
  const odcinek wzor = p.odcinki[0];
  for (int k = 0; k < 6; ++k) p.odcinki.push_back(wzor);
  p.odcinki[4].wezly[2].obiekt = "rurociąg";
  p.odcinki[4].wezly[2].var = "x|";
  std::string blad_kolejno, blad_osobno;
  rysuj(false, nullptr, &blad_kolejno);
  rysuj(true, nullptr, &blad_osobno);
  EXPECT_NE(blad_kolejno.find("Profil 5"), std::string::npos) << blad_kolejno;
  EXPECT_EQ(blad_osobno, blad_kolejno);
}

}  // namespace
}  // namespace zen::profile_drawing_profiles_apart_test
