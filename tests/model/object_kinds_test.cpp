/*
 * Checks the helpers that classify and name the objects standing on a profile's nodes, and those
 * that search and change nodes across profiles. Keywords go through jest_obiekt2 for group
 * membership and through obiekt2nazwa and nazwa2obiekt for display names, which follow the caption
 * table held by Form1. The Profiles fixture builds small projects in memory, and its tests read
 * the results back from the same Program: changed node fields, the last hint kept in Form1 and the
 * texts of lists. Indexes passed to the functions count from 0, while the ids the fixture gives
 * out start at 1.
 */
#include "mainwindow/tform1.h"
#include "model/node_names.h"
#include "model/object_kinds.h"
#include "support/test_program.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace zen::model_object_kinds_test {
namespace {

TEST(JestObiekt2, GroupMemberships) {
  // kind, then membership of: osadnikopodobne, budynkopodobne, studzienki, inne, armatura, vars, all
  struct Row {
    const char* kind;
    // These flags must stand in the order of groups below, because the loop pairs the two by
    // index.
    std::array<bool, 7> in;
  };
  const std::array<const char*, 7> groups = {"osadnikopodobne", "budynkopodobne", "studzienki", "inne",
                                             "armatura",        "vars",           "all"};
  // Keywords match whole and without regard to case, Polish letters included: hydrant podz. has a
  // group but hydrant has none. In these rows vars is set exactly where inne or armatura is, and
  // all wherever some other group is.
  const std::vector<Row> rows = {
      {"osadnik", {1, 0, 0, 0, 0, 0, 1}},        {"LPG_Tank", {1, 0, 0, 0, 0, 0, 1}},
      {"filtr", {1, 0, 0, 0, 0, 0, 1}},          {"Sump", {0, 0, 1, 0, 0, 0, 1}},
      {"SUMP", {0, 0, 1, 0, 0, 0, 1}},           {"wodomierzowa", {0, 0, 1, 0, 0, 0, 1}},
      {"Budynek", {0, 1, 0, 1, 0, 1, 1}},        {"Zestaw Wodomierzowy", {0, 1, 0, 1, 0, 1, 1}},
      {"Rów", {0, 0, 0, 1, 0, 1, 1}},            {"RÓW", {0, 0, 0, 1, 0, 1, 1}},
      {"pion", {0, 0, 0, 1, 0, 1, 1}},           {"zbiornikw", {0, 0, 0, 1, 0, 1, 1}},
      {"Trójnik", {0, 0, 0, 0, 1, 1, 1}},        {"hydrant podz.", {0, 0, 0, 0, 1, 1, 1}},
      {"grupa", {0, 0, 0, 0, 1, 1, 1}},          {"spust", {0, 0, 0, 0, 1, 1, 1}},
      {"pipe", {0, 0, 0, 0, 0, 0, 0}},           {"epurbloc 3000", {0, 0, 0, 0, 0, 0, 0}},
      {"", {0, 0, 0, 0, 0, 0, 0}},               {"hydrant", {0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Row& r : rows)
    for (std::size_t g = 0; g < groups.size(); ++g)
      EXPECT_EQ(jest_obiekt2(r.kind, groups[g]), r.in[g]) << r.kind << " in " << groups[g];
  // Group words are compared exactly.
  EXPECT_FALSE(jest_obiekt2("budynek", "Inne"));
  EXPECT_FALSE(jest_obiekt2("sump", "Studzienki"));
  EXPECT_FALSE(jest_obiekt2("sump", "cokolwiek"));
}

TEST(ObiektNazwa, DisplayNamesAndTheirWayBack) {
  test::TestProgram t;
  const Program& p = t.p();
  // keyword, category lists, display name
  const std::vector<std::tuple<const char*, bool, const char*>> names = {
      {"osadnik", false, "osadnik"},
      {"separatoro", true, "separator węglowodorów"},
      {"filtr", false, "filtr doczyszczający"},
      {"sump", true, "studzienka"},
      {"pipe", true, "typoszereg rur"},
      {"zasuwa", false, "zasuwa"},
      {"zasuwa", true, "armatura"},
      {"nawiertka", false, "nawiertka z zasuwą"},
      {"budynek", true, "inne"},
      {"rów", false, "rów"},
      {"armatura", false, ""},
      {"inne", false, ""},
      {"armatura", true, "armatura"},
      {"inne", true, "inne"},
      {"rewizyjna", false, "rewizyjna"},
      {"Zasuwa", false, "zasuwa"},  // no caption for a keyword in another case: lower-cased as it is
      {"Zasuwa", true, "armatura"}, // the groups lower-case it
      {"XYZ", false, "xyz"},
  };
  // The flag asks for the name of a whole category: zasuwa then becomes armatura. The category
  // words armatura and inne have a name only with the flag and give an empty text without it.
  for (const auto& [kind, lists, name] : names) EXPECT_EQ(obiekt2nazwa(p, kind, lists), name) << kind << lists;

  // The way back ignores case but is no full inverse: osadnik and zbiornik lead to the same
  // keyword, and a text that names no single object, such as Armatura, comes back unchanged,
  // capitals included.
  const std::vector<std::pair<const char*, const char*>> back = {
      {"Osadnik", "osadnik"},          {"zbiornik", "osadnik"},          {"FILTR DOCZYSZCZAJĄCY", "filtr"},
      {"Nawiertka z zasuwą", "nawiertka"}, {"Zawór spustowy", "spust"},  {"Rów", "rów"},
      {"Zawór", "Zawór"},              {"Typoszereg rur", "Typoszereg rur"}, {"Coś Innego", "Coś Innego"},
      {"Armatura", "Armatura"},
  };
  for (const auto& [name, kind] : back) EXPECT_EQ(nazwa2obiekt(p, name), kind) << name;
}

TEST(ObiektNazwa, CaptionsFollowTheMainWindowsTable) {
  test::TestProgram t;
  // A changed entry counts in both directions: the new caption is lower-cased for display and
  // recognised on the way back, and the old word Zasuwa is then an unknown text, returned as it
  // is.
  t.p().Form1->podpisy["mi_GateValve"] = "Gate valve";
  t.p().Form1->podpisy["mi_Fittings"] = "Fittings";
  EXPECT_EQ(obiekt2nazwa(t.p(), "zasuwa", false), "gate valve");
  EXPECT_EQ(obiekt2nazwa(t.p(), "kolano", true), "fittings");
  EXPECT_EQ(nazwa2obiekt(t.p(), "GATE VALVE"), "zasuwa");
  EXPECT_EQ(nazwa2obiekt(t.p(), "Zasuwa"), "Zasuwa");
  // The fixed text of the filter is no control's caption.
  EXPECT_EQ(domyslne_podpisy_obiektow().count(""), 0u);
  EXPECT_EQ(domyslne_podpisy_obiektow().at("mi_Tank"), "Zbiornik");
}

TEST(PrefiksKatalogowy, InternalWords) {
  const std::pair<std::string_view, std::string_view> slowa[] = {
      {"osadn", "epurbloc"}, {"separ", "sl-sg"},    {"zloze", "sl-fe"},  {"rozdz", "sl-rr"},
      {"zamyk", "sl-rbou"},  {"zbier", "sl-rcolv"}, {"napow", "sl-rap"},
  };
  for (const auto& [slowo, prefiks] : slowa) EXPECT_EQ(prefiks_katalogowy(slowo), prefiks) << slowo;
  // Only the whole word, in lower case: a word sharing its first letters or its length is none.
  for (const std::string_view inne : {"Osadn", "osadni", "osad", "osadm", "zbiex", "zcier", "zxoze", "rozd",
                                      "napowx", "sepa", "", "z", "inne", "xxxxx", "zaze "})
    EXPECT_FALSE(prefiks_katalogowy(inne).has_value()) << inne;
  EXPECT_EQ(prefiks_katalogowy("inne").value_or("bez zmian"), "bez zmian");
}

class Profiles : public ::testing::Test {
protected:
  // Profiles with ids 1, 2, ...; nodes with ids 1, 2, ... and no names.
  void profiles(std::size_t n, std::size_t nodes) {
    auto& o = t.p().odcinki;
    // The whole list is replaced, so a second call within a test drops the earlier profiles with
    // their node names, and references obtained from node() are no longer valid.
    o.assign(n, odcinek{});
    for (std::size_t i = 0; i < n; ++i) {
      o[i].idp = static_cast<std::uint16_t>(i + 1);
      o[i].rysuj = 1;
      o[i].nazwa = "profil" + std::to_string(i + 1);
      o[i].wezly.resize(nodes);
      for (std::size_t k = 0; k < nodes; ++k) o[i].wezly[k].id = static_cast<std::uint16_t>(k + 1);
    }
  }
  wezel& node(std::size_t prof, std::size_t n) { return t.p().odcinki[prof].wezly[n]; }
  test::TestProgram t;
};

TEST_F(Profiles, DrainSectionRunsFromADistributionBoxToAClosingBox) {
  profiles(1, 4);
  // A sump node finds its entry here by name: node 2 has wez R and so meets kind 'r', node 3 meets
  // kind 'z' through Z. Nodes 0 and 1 are judged by the catalogue word their text begins with, in
  // any case.
  auto& st = t.p().biezacy_projekt.studzienki_projektu;
  st.resize(2);
  st[0].adds.wezly = "R";
  st[0].kind = u'r';
  st[1].adds.wezly = "Z";
  st[1].kind = u'z';
  node(0, 0).obiekt = "SL-RR 4";
  node(0, 1).obiekt = "sl-rcolv";
  node(0, 2).obiekt = "sump";
  node(0, 2).wez = "R";
  node(0, 3).obiekt = "Sump";
  node(0, 3).wez = "Z";
  // A section is named by its first node, so section 0 runs from node 0 to node 1. Both ends have
  // to fit, and an index out of range gives false.
  EXPECT_TRUE(czy_jest_drenaz(t.p(), 0, 0));   // catalogue names on both ends
  EXPECT_FALSE(czy_jest_drenaz(t.p(), 0, 1));  // starts at a collecting box
  EXPECT_TRUE(czy_jest_drenaz(t.p(), 0, 2));   // manhole kinds 'r' then 'z'
  EXPECT_FALSE(czy_jest_drenaz(t.p(), 0, 3));  // the last node has no section
  EXPECT_FALSE(czy_jest_drenaz(t.p(), 0, 200));
  EXPECT_FALSE(czy_jest_drenaz(t.p(), 5, 0));
  node(0, 3).obiekt = "rewizyjna";  // not a project manhole: kind '0'
  EXPECT_FALSE(czy_jest_drenaz(t.p(), 0, 2));
}

TEST_F(Profiles, AProfilesDrainsAreWhatEachNodeGivesWithTheSameLookUps) {
  // A profile's drains at once, against the node by node answers: manholes by
  // name and by link (which then takes the node's name), catalogue words in
  // any case, the last node, a one-node profile and one out of range.
  profiles(2, 6);
  node(1, 0).obiekt = "sump";
  t.p().odcinki[1].wezly.resize(1);
  auto& st = t.p().biezacy_projekt.studzienki_projektu;
  st.resize(3);
  st[0].adds.wezly = "R";
  st[0].kind = u'r';
  // The link 1|3 stands for profile id 1 and node id 3, which is index 2, the node called L. This
  // entry has no name of its own yet.
  st[1].inlets = "1|3\x1E";
  st[1].kind = u'z';
  st[2].adds.wezly = "Z";
  st[2].kind = u'z';
  const char* obiekty[] = {"sump", "Sump", "sump", "SL-Rr 4", "sl-rbou", "sump"};
  const char* nazwy[] = {"R", "Z", "L", "", "", "R"};
  for (std::size_t i = 0; i < 6; ++i) {
    node(0, i).obiekt = obiekty[i];
    node(0, i).wez = nazwy[i];
  }
  // The look-ups write to the project: they set obiekt_idx in nodes and can name a linked manhole.
  // Both parts are therefore copied here and put back before drenaze_profilu runs, or the second
  // way would start from what the first one left.
  const auto profile = t.p().odcinki;
  const auto studzienki = st;
  std::vector<char> po_wezle;
  for (std::uint16_t i = 0; i < 6; ++i) po_wezle.push_back(czy_jest_drenaz(t.p(), 0, i) ? 1 : 0);
  // Section 0 runs from kind 'r' to kind 'z' and section 3 from sl-rr to sl-rbou. Section 2 starts
  // at the linked manhole, which is of kind 'z', and so fails like the ones starting at Z and at
  // sl-rbou.
  EXPECT_EQ(po_wezle, (std::vector<char>{1, 0, 0, 1, 0, 0}));
  const auto po_pojedynczych = t.p().odcinki;
  t.p().odcinki = profile;
  st = studzienki;
  EXPECT_EQ(drenaze_profilu(t.p(), 0), po_wezle);
  EXPECT_EQ(st[1].adds.wezly, "L");  // the linked manhole took its node's name, as node by node
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(node(0, i).obiekt_idx, po_pojedynczych[0].wezly[i].obiekt_idx);
  EXPECT_EQ(drenaze_profilu(t.p(), 1), std::vector<char>{0});
  EXPECT_EQ(node(1, 0).obiekt_idx, -1);  // no section: not looked up, as node by node
  EXPECT_TRUE(drenaze_profilu(t.p(), 7).empty());
}

TEST_F(Profiles, AllProfilesDrawn) {
  profiles(3, 0);
  EXPECT_TRUE(wszystkie_profile_wlaczone(t.p()));
  t.p().odcinki[1].rysuj = 0;
  EXPECT_FALSE(wszystkie_profile_wlaczone(t.p()));
}

TEST_F(Profiles, FindingANodeByNameTakesTheLastProfileThatHasOne) {
  profiles(6, 3);
  node(1, 2).wez = "A";
  node(4, 0).wez = "A";
  node(4, 1).wez = "A";
  // The pair holds the profile index and the node index. Profiles 1 and 4 both have the name; the
  // later profile wins, but within it the first matching node, 0 and not 1.
  EXPECT_EQ(znajdz_wezel(t.p(), "A", false, 0, 0), std::make_pair(4, 0));
  EXPECT_EQ(znajdz_wezel(t.p(), "A", false, 4, 0), std::make_pair(1, 2));   // skips the current profile
  EXPECT_EQ(znajdz_wezel(t.p(), "A", true, 4, 0), std::make_pair(4, 1));    // ... or only its node
  EXPECT_EQ(znajdz_wezel(t.p(), "a", true, 0, -1), std::make_pair(-1, -1)); // names compare exactly
}

TEST_F(Profiles, AnEditGoesToTheSameNamedNodesOfOtherDrawnProfiles) {
  profiles(4, 2);
  for (std::size_t p = 0; p < 4; ++p) node(p, 1).wez = "W1";
  t.p().biezacy_odcinek = 0;
  t.p().biezacy_projekt.profil_glowny = 2;
  t.p().odcinki[3].rysuj = 0;
  // Four profiles hold W1, but the current one (0), the main one (2) and the one not drawn (3) are
  // left out, so the returned count is 1. The third argument is the field's label for the hint.
  EXPECT_EQ(zmien_wartosc_wezla(t.p(), "ter", "Teren istn.", {101.5, 101.7}, "W1"), 1);
  EXPECT_EQ(node(1, 1).ter, (dwie_wart{101.5, 101.7}));
  EXPECT_EQ(node(0, 1).ter, (dwie_wart{}));  // the edited profile itself
  EXPECT_EQ(node(2, 1).ter, (dwie_wart{}));  // the main profile
  EXPECT_EQ(node(3, 1).ter, (dwie_wart{}));  // not drawn
  EXPECT_EQ(t.p().Form1->ostatnia_podpowiedz,
            "Węzeł \"W1\" znaleziono w 1 profilach. Zaktualizowano w nich pole \"Teren istn.\".");

  EXPECT_EQ(zmien_wartosc_wezla(t.p(), "wsply", "Wspł. Y", {7, 8}, "W1"), 1);
  // wsply is a single number and takes the first of the two values.
  EXPECT_EQ(node(1, 1).wsply, 7);
  t.p().Form1->ostatnia_podpowiedz.clear();
  // None of these calls finds anything to change: dno is not carried over to other profiles, and
  // an empty name does not match the unnamed first nodes. The hint was cleared just before, so
  // finding it empty afterwards shows that none was given.
  EXPECT_EQ(zmien_wartosc_wezla(t.p(), "dno", "Rzędna rury", {7, 8}, "W1"), 0);
  EXPECT_EQ(zmien_wartosc_wezla(t.p(), "ter", "Teren istn.", {7, 8}, ""), 0);
  EXPECT_EQ(zmien_wartosc_wezla(t.p(), "ter", "Teren istn.", {7, 8}, "nikt"), 0);
  EXPECT_EQ(t.p().Form1->ostatnia_podpowiedz, "");

  // The object column reaches the main profile too; one change shows no hint.
  EXPECT_EQ(zmien_wartosc_wezla_1par(t.p(), "obiekt", "Obiekt", "sump", "W1"), 2);
  EXPECT_EQ(node(2, 1).obiekt, "sump");
  EXPECT_EQ(t.p().Form1->ostatnia_podpowiedz,
            "Węzeł \"W1\" znaleziono w 2 profilach. Zaktualizowano w nich pole \"Obiekt\".");
  t.p().Form1->ostatnia_podpowiedz.clear();
  // With profile 1 out, only the main profile is left to change, and zmien_wartosc_wezla_1par
  // stays silent about a single one, whereas zmien_wartosc_wezla reported it above.
  t.p().odcinki[1].rysuj = 0;
  EXPECT_EQ(zmien_wartosc_wezla_1par(t.p(), "obiekt", "Obiekt", "zasuwa", "W1"), 1);
  EXPECT_EQ(t.p().Form1->ostatnia_podpowiedz, "");
  // The hint in the interface language.
  t.p().odcinki[1].rysuj = 1;
  t.p().komunikaty_jezyka.add("msg_NodeIsFound=Node \"%s\" found in %d profiles; field \"%s\" updated.");
  EXPECT_EQ(zmien_wartosc_wezla(t.p(), "terp", "Design ground", {5, 5}, "W1"), 1);
  EXPECT_EQ(node(1, 1).terp, (dwie_wart{5, 5}));
  EXPECT_EQ(t.p().Form1->ostatnia_podpowiedz, "Node \"W1\" found in 1 profiles; field \"Design ground\" updated.");
  // A single profile has no other profiles.
  profiles(1, 2);
  node(0, 1).wez = "W1";
  EXPECT_EQ(zmien_wartosc_wezla_1par(t.p(), "obiekt", "Obiekt", "zasuwa", "W1"), 0);
}

TEST_F(Profiles, NodeNamesAndTheListsOfChoosers) {
  profiles(2, 3);
  // An id that differs from the position shows that the short name 7.2 below is made of ids:
  // profile 7, node 2.
  t.p().odcinki[1].idp = 7;
  node(1, 0).wez = "S5";
  node(1, 0).kom = "wlot";
  node(1, 1).kom = "koniec";
  node(1, 2).odl = 12.345;
  EXPECT_EQ(tworz_nazwe_wezla(t.p(), 1, 0), "S5 - wlot");
  EXPECT_EQ(tworz_nazwe_wezla(t.p(), 1, 1), " - koniec");
  // With neither a name nor a comment the distance stands in, rounded to two decimals and written
  // with a comma unless another separator is passed.
  EXPECT_EQ(tworz_nazwe_wezla(t.p(), 1, 2), "Odległość: 12,35 m");
  EXPECT_EQ(tworz_nazwe_wezla(t.p(), 1, 2, "Chainage", '.'), "Chainage: 12.35 m");
  EXPECT_EQ(tworz_nazwe_wezla(t.p(), 1, 3), "");
  // A list line: a comment's line break mark reads as a space.
  node(1, 1).kom = "koniec\\Pkanału";
  EXPECT_EQ(tworz_nazwe_wezla(t.p(), 1, 1), " - koniec kanału");
  node(1, 1).kom = "koniec";
  EXPECT_EQ(tworz_liste_wezlow(t.p(), 1), "S5 - wlot\r\n - koniec\r\nOdległość: 12,35 m\r\n");
  EXPECT_EQ(tworz_liste_wezlow(t.p(), 2), "");
  EXPECT_EQ(tworz_nazwe_wezla_short(t.p(), 1, 0), "S5");
  EXPECT_EQ(tworz_nazwe_wezla_short(t.p(), 1, 1), "7.2");
  EXPECT_EQ(tworz_nazwe_wezla_short_new(t.p(), 1, 0), "S5");
  // For an unnamed node this variant gives the distance, where tworz_nazwe_wezla_short gives the
  // two ids.
  EXPECT_EQ(tworz_nazwe_wezla_short_new(t.p(), 1, 2, '.'), "12.35");
  EXPECT_EQ(tworz_liste_profili(t.p(), false), "profil1\r\nprofil2\r\n");
  EXPECT_EQ(tworz_liste_profili(t.p(), true), "profil1\r\nprofil2\r\nwszystkie zaznaczone profile\r\n");
  t.p().komunikaty_jezyka.add("msg_AllMarkedProfiles=all marked profiles");
  EXPECT_EQ(tworz_liste_profili(t.p(), true), "profil1\r\nprofil2\r\nall marked profiles\r\n");
  // With a single profile the closing line for all marked profiles is left out, even though it is
  // asked for.
  profiles(1, 0);
  EXPECT_EQ(tworz_liste_profili(t.p(), true), "profil1\r\n");
}

}  // namespace
}  // namespace zen::model_object_kinds_test
