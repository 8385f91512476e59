#include "quantities/statystyka.h"
#include "support/profile_builder.h"

#include <gtest/gtest.h>

namespace zen::test {
namespace {

class Statystyka : public ProfilTest {
protected:
  // Nodes with the given depths and slopes of the sections after them.
  odcinek& profil(std::size_t tab, std::initializer_list<double> zag, std::initializer_list<double> spad) {
    std::vector<double> x;
    for (std::size_t i = 0; i < zag.size(); ++i) x.push_back(10.0 * static_cast<double>(i));
    odcinek& o = profil_z_wezlami(p, {}, tab);
    for (std::size_t i = 0; i < x.size(); ++i) {
      wezel w = czysty_wezel(p);
      w.id = static_cast<std::uint16_t>(i + 1);
      w.odl = x[i];
      w.dlug = i + 1 < x.size() ? 10 : 0;
      w.zag = {zag.begin()[i], zag.begin()[i]};
      if (i < spad.size()) w.spad = spad.begin()[i];
      o.wezly.push_back(w);
    }
    return o;
  }
  void licz() { pro_stat(p, UstawieniaIlosci{}); }
};

TEST_F(Statystyka, ProfileWithOneNode) {
  odcinek& o = profil(0, {1.2}, {});
  licz();
  EXPECT_EQ(o.stat_dlugosc, 0);
  EXPECT_EQ(o.stat_ilosc_odcinkow, 0);
  EXPECT_EQ(o.stat_odcinek_maks, 0);
  EXPECT_EQ(o.stat_spadek_maks, 0);
  EXPECT_EQ(o.stat_spadek_min, 0);
  EXPECT_EQ(o.stat_spadek_maks_wezel, -1);  // no node holds it
  EXPECT_EQ(o.stat_zaglebienie_maks, 1.2);
}

TEST_F(Statystyka, SlopesComparedByAbsoluteValue) {
  odcinek& o = profil(0, {1, 2, 3}, {10, -12});
  licz();
  EXPECT_EQ(o.stat_spadek_maks, 12);
  EXPECT_EQ(o.stat_spadek_maks_wezel, 1);
  EXPECT_EQ(o.stat_spadek_min, 10);
  EXPECT_EQ(p.biezacy_projekt.stat_spadek_maks.wartosc, 12);
  EXPECT_EQ(o.stat_dlugosc, 20);
  EXPECT_EQ(o.stat_ilosc_odcinkow, 2);
}

TEST_F(Statystyka, ProjectExtremesOverDrawnProfiles) {
  profil(0, {1, 3, 2}, {1, 1});
  profil(1, {3, 1}, {1});  // the same largest depth: the first profile keeps it
  profil(2, {9, 0.5}, {50});
  p.odcinki[2].rysuj = 0;  // not drawn: its own statistics only
  licz();
  const projekt& pr = p.biezacy_projekt;
  EXPECT_EQ(pr.stat_zaglebienie_maks.wartosc, 3);
  EXPECT_EQ(pr.stat_zaglebienie_maks.profil, 0);
  EXPECT_EQ(pr.stat_zaglebienie_maks.wezel, 1);
  EXPECT_EQ(pr.stat_zaglebienie_min.wartosc, 1);
  EXPECT_EQ(pr.stat_spadek_maks.wartosc, 1);
  EXPECT_EQ(pr.stat_dlugosc, 30);
  EXPECT_EQ(pr.stat_ilosc_odcinkow, 3);
  EXPECT_EQ(p.odcinki[2].stat_zaglebienie_maks, 9);
}

TEST_F(Statystyka, ProjectWithoutDepthsReportsZero) {
  p.odcinki.assign(2, odcinek{});
  for (odcinek& o : p.odcinki) o.rysuj = 1;
  licz();
  EXPECT_EQ(p.biezacy_projekt.stat_zaglebienie_maks.wartosc, 0);
  EXPECT_EQ(p.biezacy_projekt.stat_zaglebienie_min.wartosc, 0);
  EXPECT_EQ(p.biezacy_projekt.stat_spadek_min.wartosc, 0);
}

}  // namespace
}  // namespace zen::test
