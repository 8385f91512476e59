/*
 * Works on the project's list of profiles: free numbers, moves, deletions, copies and new ids.
 * profil_glowny is a position in the list, not an id, so an operation that shifts profiles has to
 * shift it too, and the tests compare it after the change. nazwane rebuilds the list before a
 * case, and one-letter names let kolejnosc show the order as a single word.
 */
#include "model/profile_list.h"

#include "model/project.h"
#include "support/profile_builder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zen::model_profile_list_test {
namespace {

class ProfileList : public test::ProfilTest {
protected:
  // Profiles named by the letters, ids 1, 2, ...
  void nazwane(std::vector<std::string> nazwy) {
    p.odcinki.clear();
    for (std::size_t i = 0; i < nazwy.size(); ++i) {
      odcinek o;
      o.nazwa = nazwy[i];
      o.idp = static_cast<std::uint16_t>(i + 1);
      p.odcinki.push_back(o);
    }
  }
  std::string kolejnosc() const {
    std::string s;
    for (const odcinek& o : p.odcinki) s += o.nazwa;
    return s;
  }
};

TEST_F(ProfileList, SmallestFreeNumberIsCaseSensitiveAndExact) {
  // A name has to match to the letter, so "Profil2", "profil 1" and "profil01" do not use up the
  // numbers 2 and 1.
  const struct {
    std::vector<std::string> nazwy;
    std::uint16_t oczekiwany;
  } przypadki[] = {
      {{"profil1", "profil3"}, 2},
      {{"profil1", "Profil2"}, 2},
      {{"profil2", "profil 1", "profil01"}, 1},
      {{}, 1},
  };
  for (const auto& c : przypadki) {
    nazwane(c.nazwy);
    EXPECT_EQ(new_profil_number(p, "profil"), c.oczekiwany);
  }
  std::vector<std::string> wszystkie;
  for (int i = 1; i <= 254; ++i) wszystkie.push_back("profil" + std::to_string(i));
  nazwane(wszystkie);
  EXPECT_EQ(new_profil_number(p, "profil"), 255);
}

TEST_F(ProfileList, MovesKeepTheMainProfile) {
  const struct {
    std::uint16_t z, na;
    const char* wynik;
    std::int16_t glowny;  // c was main at 2
  } przypadki[] = {{0, 2, "bcad", 1}, {3, 1, "adbc", 3}, {2, 0, "cabd", 0}, {1, 1, "abcd", 2}};
  for (const auto& c : przypadki) {
    // na is the place after the move: taking a from 0 to 2 gives bcad, where c, the main profile,
    // stands at 1. A move to the same place or past the end returns false and keeps the order.
    nazwane({"a", "b", "c", "d"});
    p.biezacy_projekt.profil_glowny = 2;
    EXPECT_EQ(profil_przenies(p, c.z, c.na), c.z != c.na);
    EXPECT_EQ(kolejnosc(), c.wynik);
    EXPECT_EQ(p.biezacy_projekt.profil_glowny, c.glowny);
  }
  EXPECT_FALSE(profil_przenies(p, 0, 4));
  EXPECT_EQ(kolejnosc(), "abcd");
}

TEST_F(ProfileList, DeletesShiftOrClearTheMainProfile) {
  const struct {
    std::uint16_t usun;
    std::int16_t glowny;
  } przypadki[] = {{0, 0}, {2, 1}, {1, -1}};
  for (const auto& c : przypadki) {
    nazwane({"a", "b", "c"});
    p.biezacy_projekt.profil_glowny = 1;
    ASSERT_TRUE(usun_profil(p, c.usun));
    // b is main at 1: removing a brings it to 0, removing c leaves it, and removing b itself sets
    // -1, no main profile.
    EXPECT_EQ(p.biezacy_projekt.profil_glowny, c.glowny);
  }
}

TEST_F(ProfileList, DuplicateCopiesDataAfterItsSourceWithANewId) {
  nazwane({"profil1", "profil2", "profil4"});
  odcinek& b = test::profil_z_wezlami(p, {0, 10, 30}, 1);
  b.networktype = u'k';
  b.poziom_wart = 123.456;
  b.pskala = 1;
  b.pskalax = 500;
  b.stala_odleglosci = 1;
  b.startX = 7;
  b.kolizje.push_back(kolizja{});
  b.osadniki.push_back(mat_osadnik{});
  b.materialy.push_back(mat_stat{});
  p.biezacy_projekt.profil_glowny = 2;

  const std::uint16_t k = profil_duplikuj_dane(p, 1);
  ASSERT_EQ(k, 2);
  ASSERT_EQ(p.odcinki.size(), 4u);
  // Fetched after the call, since inserting into a vector may move its elements and leave b
  // dangling.
  const odcinek& z = p.odcinki[1];
  const odcinek& c = p.odcinki[2];
  EXPECT_EQ(c.nazwa, "profil3");
  EXPECT_EQ(c.idp, 4);
  EXPECT_EQ(c.networktype, u'k');
  EXPECT_EQ(c.poziom_wart, 123.456);
  EXPECT_EQ(c.pskalax, 500);
  EXPECT_EQ(c.stala_odleglosci, 1);
  ASSERT_EQ(c.wezly.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(c.wezly[i].id, z.wezly[i].id);
  EXPECT_EQ(c.kolizje.size(), 1u);
  EXPECT_EQ(c.osadniki.size(), 1u);
  // The copy is not complete: materialy and startX start afresh although the source has them set.
  EXPECT_TRUE(c.materialy.empty());
  EXPECT_EQ(c.startX, 0);
  // The main profile stays "profil4", one place further on.
  EXPECT_EQ(p.biezacy_projekt.profil_glowny, 3);
  EXPECT_EQ(profil_duplikuj_dane(p, 9), brak_indeksu);
}

TEST_F(ProfileList, NewIdsNeverReuseAnIdOfADeletedProfileOrALink) {
  nazwane({"a", "b", "c"});
  // A crossing links to a profile id 9 that no longer exists.
  p.odcinki[0].kolizje.push_back(kolizja{});
  p.odcinki[0].kolizje.back().profil_pol = 9;
  // The highest number among ids and links is 9, hence 10. The call itself uses up the 10, which
  // is why the profile made below gets 11.
  EXPECT_EQ(nastepny_idp(p), 10);
  p.odcinki[0].kolizje.clear();
  // Given out once, never again in this run, even after its profile is gone.
  const std::uint16_t nowy = prof_kreator(p, 2, "d", true, false);
  EXPECT_EQ(p.odcinki[nowy].idp, 11);
  ASSERT_TRUE(usun_profil(p, nowy));
  EXPECT_EQ(p.odcinki[prof_kreator(p, 2, "e", true, false)].idp, 12);

  // The top of the range used up: the smallest id nothing names.
  p.odcinki[0].idp = 65535;
  p.odcinki[1].idp = 1;
  p.odcinki[2].idp = 2;
  // One past 65535 does not fit 16 bits, so the answer comes from the bottom: 1 and 2 are in use
  // and 3 is free.
  EXPECT_EQ(nastepny_idp(p), 3);
}

}  // namespace
}  // namespace zen::model_profile_list_test
