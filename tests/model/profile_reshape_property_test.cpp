// Split then join, and reverse twice, over generated profiles give the
// profile back.
#include "model/profile_reshape.h"

#include "model/project.h"
#include "support/profile_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace zen::model_profile_reshape_property_test {
namespace {

class ReshapeProperties : public test::ProfilTest {
protected:
  // The seed is fixed and googletest builds a new fixture for each test, so a failing case number
  // comes back on the next run with the same standard library. An added or moved draw changes the
  // profiles after it.
  std::mt19937 los{20261212};
  double miedzy(double a, double b) { return std::uniform_real_distribution<double>(a, b)(los); }
  int calkowita(int a, int b) { return std::uniform_int_distribution<int>(a, b)(los); }

  // A profile of 3 to 9 named nodes with entered values, entries and a tank
  // hanging from random nodes and a manhole of its first inner node.
  void generuj(std::uint8_t tryb_odleglosci) {
    p.odcinki.clear();
    // Manholes belong to the project, not to a profile, so clearing the profiles leaves those of
    // the previous case behind.
    p.biezacy_projekt.studzienki_projektu.clear();
    // Three nodes at least, so there is an inner node to cut at.
    const int n = calkowita(3, 9);
    odcinek o;
    o.idp = 1;
    o.nazwa = "g";
    o.stala = 3;
    o.stala_odleglosci = tryb_odleglosci;
    o.pl2r_wart = static_cast<std::uint8_t>(calkowita(0, 1));
    double odl = 0;
    for (int i = 0; i < n; ++i) {
      wezel w = czysty_wezel(p);
      w.id = static_cast<std::uint16_t>(i + 1);
      w.wez = "N" + std::to_string(i);
      w.odl = odl;
      // odl is the running sum of dlug; the last node starts no section and has length 0.
      w.dlug = i + 1 < n ? std::round(miedzy(5, 60)) : 0;
      odl += w.dlug;
      w.dno = {std::round(miedzy(100, 110) * 100) / 100, 0};
      // Some nodes get a step of 0.3 between s1 and s2, which a reversal has to turn round and a
      // second one turn back.
      w.dno.s2 = w.dno.s1 - (calkowita(0, 1) ? 0.3 : 0);
      w.fi = {200, 200};
      w.mat = calkowita(0, 1) ? "PVC" : "PE";
      w.flow = calkowita(0, 2);
      o.wezly.push_back(w);
    }
    const double koniec = odl;
    for (int e = 0; e < 4; ++e) {
      const auto& w = o.wezly[static_cast<std::size_t>(calkowita(0, n - 1))];
      kolizja k;
      k.wezel_id = w.id;
      k.odl_wezla = w.odl;
      // Relative to its node, so it may be negative; added to w.odl it stays between 0 and the end
      // of the profile.
      k.odleglosc = std::round(miedzy(-w.odl, koniec - w.odl));
      o.kolizje.push_back(k);
      oslonowa s;
      s.wezel_id = w.id;
      s.odl_wezla = w.odl;
      // For a node less than 5 m before the end the upper limit would be negative, below the lower
      // one, which the distribution does not allow; max makes it 0.
      s.odleglosc = std::round(miedzy(0, std::max(0.0, koniec - w.odl - 5)));
      s.dlugosc = 5;
      o.oslonowe.push_back(s);
    }
    mat_osadnik t;
    t.adds.id_wezla = o.wezly[static_cast<std::size_t>(calkowita(0, n - 1))].id;
    o.osadniki.push_back(t);
    mat_studzienka m;
    // Links to profile id 1 and node id 2, the node named N1; \x1E closes the entry.
    m.inlets = "1|2\x1E";
    p.biezacy_projekt.studzienki_projektu.push_back(m);
    p.odcinki.push_back(o);
  }

  // Entry chainages, sorted.
  static std::vector<double> lancuchy(const odcinek& o) {
    // The distance along the profile, odl_wezla + odleglosc, does not depend on which node an
    // entry hangs from, and sorting takes out the order in the lists.
    std::vector<double> e;
    for (const kolizja& k : o.kolizje) e.push_back(k.odl_wezla + k.odleglosc);
    for (const oslonowa& s : o.oslonowe) e.push_back(s.odl_wezla + s.odleglosc);
    std::sort(e.begin(), e.end());
    return e;
  }
};

TEST_F(ReshapeProperties, ReverseTwiceGivesTheProfileBackButTheLastSection) {
  for (int i = 0; i < 60; ++i) {
    generuj(static_cast<std::uint8_t>(i % 2));
    // A copy, because the reversals change the profile in place.
    const odcinek przed = p.odcinki[0];
    odwroc_kolejnosc(p, 0);
    odwroc_kolejnosc(p, 0);
    const odcinek& po = p.odcinki[0];
    ASSERT_EQ(po.wezly.size(), przed.wezly.size());
    for (std::size_t n = 0; n < po.wezly.size(); ++n) {
      SCOPED_TRACE(testing::Message() << "case " << i << " node " << n);
      EXPECT_EQ(po.wezly[n].id, przed.wezly[n].id);
      EXPECT_EQ(po.wezly[n].wez, przed.wezly[n].wez);
      EXPECT_NEAR(po.wezly[n].odl, przed.wezly[n].odl, 1e-9);
      EXPECT_EQ(po.wezly[n].dno, przed.wezly[n].dno);
      // The last node has no section after it, so its length and material are not expected back.
      if (n + 1 < po.wezly.size()) {
        EXPECT_NEAR(po.wezly[n].dlug, przed.wezly[n].dlug, 1e-9);
        EXPECT_EQ(po.wezly[n].mat, przed.wezly[n].mat);
      }
    }
    EXPECT_EQ(po.pl2r_wart, przed.pl2r_wart);
    for (std::size_t k = 0; k < po.kolizje.size(); ++k) {
      EXPECT_EQ(po.kolizje[k].wezel_id, przed.kolizje[k].wezel_id);
      EXPECT_NEAR(po.kolizje[k].odleglosc, przed.kolizje[k].odleglosc, 1e-9);
    }
    EXPECT_EQ(po.osadniki[0].adds.id_wezla, przed.osadniki[0].adds.id_wezla);
  }
}

TEST_F(ReshapeProperties, SplitThenJoinGivesTheNodesEntriesAndManholesBack) {
  for (int i = 0; i < 60; ++i) {
    generuj(static_cast<std::uint8_t>(i % 2));
    const odcinek przed = p.odcinki[0];
    // From the second node to the last but one, so there is a section on both sides of the cut; 3
    // nodes leave k = 1 as the one choice.
    const auto k = static_cast<std::uint16_t>(calkowita(1, static_cast<int>(przed.wezly.size()) - 2));
    ASSERT_TRUE(profil_podziel(p, 0, k, true, true).zmieniono);
    ASSERT_EQ(p.odcinki.size(), 2u);
    ASSERT_TRUE(profil_polacz(p, 0, 1, true, true).zmieniono);
    ASSERT_EQ(p.odcinki.size(), 1u);
    const odcinek& po = p.odcinki[0];
    ASSERT_EQ(po.wezly.size(), przed.wezly.size()) << "case " << i;
    for (std::size_t n = 0; n < po.wezly.size(); ++n) {
      SCOPED_TRACE(testing::Message() << "case " << i << " cut " << k << " node " << n);
      EXPECT_EQ(po.wezly[n].wez, przed.wezly[n].wez);
      EXPECT_NEAR(po.wezly[n].odl, przed.wezly[n].odl, 1e-9);
      EXPECT_EQ(po.wezly[n].dno, przed.wezly[n].dno);
      EXPECT_EQ(po.wezly[n].mat, przed.wezly[n].mat);
      EXPECT_NEAR(po.wezly[n].dlug, przed.wezly[n].dlug, 1e-9);
    }
    const std::vector<double> a = lancuchy(przed), b = lancuchy(po);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t e = 0; e < a.size(); ++e) EXPECT_NEAR(a[e], b[e], 1e-9);
    ASSERT_EQ(po.osadniki.size(), 1u);
    // The tank and the manhole still hang from the nodes of the same names.
    const auto nazwa = [](const odcinek& o, std::uint16_t id) {
      for (const wezel& w : o.wezly)
        if (w.id == id) return w.wez;
      // The lambda's return type is deduced, so both returns must agree, hence the std::string
      // around the literal.
      return std::string("?");
    };
    EXPECT_EQ(nazwa(po, po.osadniki[0].adds.id_wezla), nazwa(przed, przed.osadniki[0].adds.id_wezla));
    const std::string& linki = p.biezacy_projekt.studzienki_projektu[0].inlets;
    ASSERT_EQ(linki.find('|'), 1u);
    EXPECT_EQ(linki.substr(0, 2), "1|");
    // The node is compared by name, so its id may differ after the join; stoi stops at the
    // separator behind the number.
    EXPECT_EQ(nazwa(po, static_cast<std::uint16_t>(std::stoi(linki.substr(2)))), "N1");
    // One separator means one link, neither lost nor doubled, even when the cut goes through N1.
    EXPECT_EQ(std::count(linki.begin(), linki.end(), '\x1E'), 1);
  }
}

}  // namespace
}  // namespace zen::model_profile_reshape_property_test
