/*
 * Checks user-written rules from the bottom up: splitting a formula into two sides, comparing the
 * two numbers, filling in the message, then running whole rules over a small program. The first
 * three tests call free functions on plain values. The fixture tests build two profiles, pass
 * rules to sprawdz_reguly and read the outcome from p.lista_ostrzezen, the program's shared
 * warning list. A fixture test therefore sets up terrain and names before running its rules, and
 * reads messages only afterwards.
 */
#include "documents/user_rules.h"
#include "model/warnings.h"
#include "support/profile_builder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace zen::documents_user_rules_test {
namespace {

constexpr double nan_ = std::numeric_limits<double>::quiet_NaN();

// The operator is chosen by its place in the list, not in the text. So "a<=b<c" splits at "<=" and
// leaves "b<c" whole on the right, while "a<>b" splits at ">" and leaves "a<" on the left. An
// empty left side is accepted, an empty right side is not.
TEST(UserRuleFormula, SplitsAtTheFirstOperatorOfTheListOnlyIntoTwoSides) {
  struct Case {
    const char* formula;
    bool podzielona;
    const char* op;
    const char* lewa;
    const char* prawa;
  };
  const Case cases[] = {
      {"@_td_rzedna_terenu>2", true, ">", "@_td_rzedna_terenu", "2"},
      {"a>=b", true, ">=", "a", "b"},
      {"a<>b", true, ">", "a<", "b"},  // ">" comes before "<"
      {"1=1", true, "=", "1", "1"},
      {"a<=b<c", true, "<=", "a", "b<c"},
      {"a>b>c", false, "", "", ""},  // the operator twice
      {"a>b>", true, ">", "a", "b"},  // a trailing line end makes no line
      {"abc", false, "", "", ""},
      {"a>", false, "", "", ""},
      {">b", true, ">", "", "b"},
  };
  for (const Case& c : cases) {
    const auto p = podziel_formule(c.formula);
    // A fatal check, since the parts read below exist only when the formula was split.
    ASSERT_EQ(p.has_value(), c.podzielona) << c.formula;
    if (!p) continue;
    EXPECT_EQ(p->op, c.op) << c.formula;
    EXPECT_EQ(p->lewa, c.lewa) << c.formula;
    EXPECT_EQ(p->prawa, c.prawa) << c.formula;
  }
}

// With a NaN on either side the four ordering operators fire, and "=" does not, even for two NaNs.
TEST(UserRuleFormula, ComparisonsAndTheNotANumberRule) {
  struct Case {
    const char* op;
    double l, r;
    bool fires;
  };
  const Case cases[] = {
      {"<", 1, 2, true},     {"<", 2, 2, false},  {"<=", 2, 2, true}, {">", 3, 2, true},   {">", 2, 2, false},
      {">=", 2, 2, true},    {"=", 2, 2, true},   {"=", 2, 3, false}, {"<", nan_, 1, true}, {">", 1, nan_, true},
      {"<=", nan_, nan_, true}, {">=", nan_, 0, true}, {"=", nan_, nan_, false}, {"=", 1, nan_, false},
  };
  for (const Case& c : cases) EXPECT_EQ(regula_spelniona(c.op, c.l, c.r), c.fires) << c.op << " " << c.l << " " << c.r;
}

TEST(UserRuleFormula, MessagePlaceholdersAreReplacedInOnePass) {
  EXPECT_EQ(komunikat_reguly("Głęboko: @vl m w @n (@s)", "Ul. Leśna", "S2", 2.5, 2, ','), "Głęboko: 2,5 m w S2 (Ul. Leśna)");
  EXPECT_EQ(komunikat_reguly("@vmin..@vmax @vr", "p", "n", 3, 1.25, '.'), "1.25..3 1.25");
  // A name holding a placeholder stays as written.
  EXPECT_EQ(komunikat_reguly("@n: @vl", "p", "@vl@s", 1, 2, '.'), "@vl@s: 1");
  // Not a number: the smaller and the larger are the left value.
  const std::string m = komunikat_reguly("@vmin/@vmax", "p", "n", 4, nan_, '.');
  // Both halves are compared apart, so with 4 and NaN the text must read "4/4".
  EXPECT_EQ(m.substr(0, m.find('/')), "4");
  EXPECT_EQ(m.substr(m.find('/') + 1), "4");
}

// A program with two profiles: "Deszczowy" (network "k") of three nodes with
// terrain 1.5, 2.5 and 3, and "Woda" (network "w") of two nodes with terrain 4.
class UserRules : public test::ProfilTest {
protected:
  void SetUp() override {
    ProfilTest::SetUp();
    odcinek& a = test::profil_z_wezlami(p, {0, 10, 20}, 0);
    a.nazwa = "Deszczowy";
    a.networktype = u'k';
    const double teren[] = {1.5, 2.5, 3};
    // Both values of the pair are equal, so the expected results hold whichever one a rule reads.
    for (std::size_t i = 0; i < 3; ++i) a.wezly[i].ter_obl = {teren[i], teren[i]};
    // The one node given a name; messages show the others by their distance, as "20,00".
    a.wezly[1].wez = "S2";
    odcinek& b = test::profil_z_wezlami(p, {0, 5}, 1);
    b.nazwa = "Woda";
    b.networktype = u'w';
    for (wezel& w : b.wezly) w.ter_obl = {4, 4};
  }
  // Moves the rules into the fixture, so they outlive the call, and returns the number of warnings
  // reported by the run.
  std::size_t sprawdz(std::vector<rule_def> r) {
    reguly = std::move(r);
    return sprawdz_reguly(p, reguly, ',');
  }
  std::vector<std::string> komunikaty() const {
    std::vector<std::string> m;
    // Keeps only kind 'u', so warnings of another kind in the shared list do not disturb the
    // comparison.
    for (const error_spec& e : p.lista_ostrzezen)
      if (e.kind == u'u') m.push_back(e.message);
    return m;
  }
  std::vector<rule_def> reguly;
};

// By default the rule covers both profiles ("a"); a narrower choice lists network letters, each
// followed by a comma, as in "k,w,".
rule_def regula(std::string formula, std::string media = "a", std::string opis = "@s/@n") {
  rule_def r;
  r.opis = std::move(opis);
  r.formula = std::move(formula);
  r.media = std::move(media);
  r.kolor = 0x00FF00;
  return r;
}

TEST_F(UserRules, EachRuleTestsTheProfilesOfItsMediaAtEveryNode) {
  using V = std::vector<std::string>;
  struct Case {
    rule_def r;
    V want;
  };
  const Case cases[] = {
      {regula("@_td_rzedna_terenu>2", "k,", "Głęboko: @vl m w @n (@s)"),
       V{"Głęboko: 2,5 m w S2 (Deszczowy)", "Głęboko: 3 m w 20,00 (Deszczowy)"}},
      {regula("@_td_rzedna_terenu>2", "w,", "@vl"), V{"4", "4"}},
      {regula("@_td_rzedna_terenu>2", "a", "@s"), V{"Deszczowy", "Deszczowy", "Woda", "Woda"}},
      {regula("@_td_rzedna_terenu=@_td_rzedna_terenu", "k,w,", "@n"), V{"0,00", "S2", "20,00", "0,00", "5,00"}},
      {regula("@_td_rzedna_terenu<2.0", "a", "@vl<@vr"), V{"1,5<2"}},   // "." becomes the separator
      {regula("@_nazwa_profilu>0", "a"), V{}},                          // a side with letters
      {regula("@_td_rzedna_terenu<>1", "a"), V{}},                        // left side "1,5<" does not evaluate
      {regula("1/0>0", "a"), V{}},                                      // an evaluation error: no number
      {regula("@_td_rzedna_terenu>2>3", "a"), V{}},                       // the operator twice
      {regula("@_td_rzedna_terenu>2", "d,"), V{}},                        // no profile of that network
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sprawdz({c.r}), c.want.size()) << c.r.formula << " " << c.r.media;
    // The cases share one program, so this also shows that a run drops the messages of the run
    // before it.
    EXPECT_EQ(komunikaty(), c.want) << c.r.formula << " " << c.r.media;
  }
}

TEST_F(UserRules, AWarningCarriesItsPlaceAndColourAndRunningTwiceAddsItOnce) {
  error_add(p, {u'd', "d", "inne", 0, 0, kolor_bledu});
  rule_def wylaczona = regula("1>0");
  // Enabled, this rule would hold at all five nodes and add five more warnings.
  wylaczona.wlaczona = false;
  sprawdz({regula("@_td_rzedna_terenu>3.5", "w,", "x"), wylaczona});
  EXPECT_EQ(sprawdz({regula("@_td_rzedna_terenu>3.5", "w,", "x"), wylaczona}), 2u);
  // One foreign warning plus two from the second run; without replacement the list would hold
  // five.
  ASSERT_EQ(p.lista_ostrzezen.size(), 3u);
  EXPECT_EQ(p.lista_ostrzezen[0].kind, u'd');
  // Index 2 is the second node of "Woda", hence profile 1 and node 1 below.
  const error_spec& e = p.lista_ostrzezen[2];
  EXPECT_EQ(e.kind, u'u');
  EXPECT_EQ(e.label, "u");
  EXPECT_EQ(e.profile, 1);
  EXPECT_EQ(e.node, 1);
  EXPECT_EQ(e.colour, 0x00FF00u);
}

TEST_F(UserRules, AFailedSideDoesNotReuseThePreviousNodesValue) {
  // The middle node's side cannot be evaluated (a division by zero); taking
  // the first node's 20 there would fire.
  p.odcinki[0].wezly[1].ter_obl = {1, 1};
  p.odcinki[0].wezly[2].ter_obl = {2, 2};
  // With terrain 1.5, 1 and 2 the left side is 10/0.5 = 20, then no value, then 10/1 = 10, so the
  // first and last nodes fire.
  EXPECT_EQ(sprawdz({regula("10/(@_td_rzedna_terenu-1)>4", "k,", "@n")}), 2u);
  EXPECT_EQ(komunikaty(), (std::vector<std::string>{"0,00", "20,00"}));
}

}  // namespace
}  // namespace zen::documents_user_rules_test
