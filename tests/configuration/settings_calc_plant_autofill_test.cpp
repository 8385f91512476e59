/*
 * Checks how cost, treatment-plant and autofill settings are written to and read from ini text.
 * Six key tables bind each ini key to program state, and a subset word such as "opcje", "plik" or
 * "koszt" selects which rows are written or read. Two writers are compared: zapisz_opcje changes a
 * file in place, while zapisz_opcje_ll builds a list of lines in the program. The round-trip suite
 * changes bound keys in one program and reads them into a second; the remaining tests fix key
 * order, defaults, damaged values and side effects.
 */
#include "configuration/settings_calc_plant_autofill.h"

#include "configuration/options_context.h"
#include "configuration/settings_file.h"
#include "configuration/ttopcje.h"
#include "model/ini_text.h"
#include "platform/atomic_file.h"
#include "program/program.h"
#include "support/options_test.h"
#include "support/test_program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

namespace zen::configuration_settings_calc_plant_autofill_test {
namespace {

using test::TestProgram;

// Both zmien_klucze and wartosci walk this list, so a table added here is changed and compared
// without further work. The autofill section is split over two tables.
std::vector<const KeyTable*> tabele() {
  return {&tabela_calc_okno(),           &tabela_calc_parametry(), &tabela_uklad_wentylacja(),
          &tabela_uklad_oczyszczalnia(), &tabela_autouzup_1(),     &tabela_autouzup_2()};
}

// Runs f on a state assembled from the options window and a local set of project fields. Those
// fields are taken out of the program first and put back afterwards; without the last call,
// changes f makes to them would be lost.
template <typename F>
void na_stanie(Program& p, F&& f) {
  Ttopcje& o = *p.okno_opcji;
  PolaProjektu pola = pola_projektu(p);
  Stan s{p, o.kontrolki, o.zmienne, pola, Slowo::opcje, o.jezyk(), o.separator};
  f(s);
  zapisz_pola_projektu(p, pola);
}

// Gives every key that `written` writes and `read` reads a value other than
// its built-in one, through its own binding, as the user's edits would.
// The cost parameters only while `koszty`.
void zmien_klucze(Program& p, Slowa written, Slowa read, bool koszty) {
  na_stanie(p, [&](Stan& s) {
    int n = 0;
    for (const KeyTable* t : tabele()) {
      // Cost parameters are skipped when the tested word does not carry them, as they would then
      // differ between the two programs.
      if (t == &tabela_calc_parametry() && !koszty) continue;
      for (const KeyRow& row : t->rows) {
        // A row must be both written by the one word and read by the other; a change to any other
        // row could not come back.
        if ((row.written & written) == 0 || (row.read & read) == 0) continue;
        const Value old = row.bind.get(s);
        Value nowa;
        // These two texts are masks of six characters, so a free text would not do. They differ
        // from each other, which would expose a swap of the two keys.
        if (row.key == "u_dr_st_roz" || row.key == "u_dr_st_zam") {
          nowa = std::string(row.key == "u_dr_st_roz" ? "101001" : "010110");
        } else {
          switch (row.form) {
            // Each branch moves away from the old value: a flag is inverted, and an integer
            // becomes 1 if it was 0 and 0 otherwise. Texts carry Polish letters, a space and their
            // own key, so encoding errors and mixed-up keys show. Other numbers grow with n,
            // giving 2.5 for n = 0 and 3.0 for n = 2, so that rows differ from one another.
            case Form::Flag: nowa = !detail::as_bool(old); break;
            case Form::Int: nowa = std::int64_t{detail::as_int(old) == 0 ? 1 : 0}; break;
            case Form::Text: nowa = "łąka ż_" + row.key; break;
            default: nowa = 2.5 + 0.25 * n; break;
          }
        }
        row.bind.set(s, nowa);
        // Follow-up work tied to a key has to run here too, as the value is set directly and not
        // by the reader.
        if (row.after_read) row.after_read(s);
        ++n;
      }
    }
  });
  // Runs after na_stanie has put the project fields back, so it works on the changed state.
  p.okno_opcji->var2contr("");
}

// The text of every key of these sections, as the program holds it.
std::map<std::string, std::string> wartosci(Program& p) {
  // The section is part of the map key, so equal key names in different sections stay apart.
  std::map<std::string, std::string> all;
  na_stanie(p, [&](Stan& s) {
    for (const KeyTable* t : tabele())
      for (const KeyRow& row : t->rows)
        all["[" + t->section + "] " + row.key] = format_value(row.form, row.bind.get(s), s.separator);
  });
  return all;
}

// The quantity never appears in the summary lines checked below, but it decides whether some items
// are written at all.
koszt_material pozycja(std::string nazwa, std::int32_t kod, std::uint8_t jedn, double ilosc, std::uint32_t cena) {
  koszt_material m;
  m.main.nazwa = std::move(nazwa);
  m.main.kod = kod;
  m.main.jedn = jedn;
  m.main.ilosc = ilosc;
  m.cena = cena;
  return m;
}

// ---------------------------------------------------------------------------
// What one subset word writes, the same word (or the word that reads it) reads
// back: the same store and the same cost record, through both writers.

struct Podzbior {
  const char* nazwa;
  const char* zapis;    // word written
  const char* odczyt;   // word read
  Slowa zapisane;       // rows changed: written with...
  Slowa czytane;        // ... and read with
  bool f;               // the cost parameters travel with the project
  bool koszty = true;   // the word carries the cost parameters
  bool nic = false;     // the word reads none of the rows changed: the reader keeps its own
};

class SectionRoundTrip : public ::testing::TestWithParam<Podzbior> {};

TEST_P(SectionRoundTrip, TheWordReadsBackWhatItWrote) {
  const Podzbior c = GetParam();
  // Each word is tried with both writers, since they are separate paths to the same file contents.
  for (const bool w_miejscu : {false, true}) {
    SCOPED_TRACE(w_miejscu ? "in place" : "list");
    // Both programs start from the built-in settings of one home folder.
    TestProgram a;
    // This file holds only a format section. Reading it as "opcje" puts both programs on the same
    // built-in settings before anything is changed.
    const std::string pusty = a.home.str() + "/pusty.ini";
    ASSERT_TRUE(platform::write_file_atomic(pusty, "[format]\nutf=1\n"));
    czytaj_opcje(a.p(), pusty, "opcje");
    a.p().kosztorysy_projektu.SaveCalcParamsInZEN = c.f;
    zmien_klucze(a.p(), c.zapisane, c.czytane, c.koszty);
    // One summary item is added so that the writers have a summary to put out; the reader is
    // expected to leave it behind.
    a.p().kosztorysy_projektu.zestawienie_r = {pozycja("Robotnik", 1, 3, 2, 2500)};
    const std::string plik = a.home.str() + "/podzbior.ini";
    if (w_miejscu) {
      ASSERT_TRUE(zapisz_opcje(a.p(), plik, c.zapis));
    } else {
      // The list writer only fills the program's working lines, and a second call is needed to
      // store them in the file.
      zapisz_opcje_ll(a.p(), plik, c.zapis, true);
      ASSERT_TRUE(zapisz_linie_robocze(a.p(), plik));
    }

    // The second program shares the home folder but holds its own state, so equal values can only
    // have come through the file.
    TestProgram b(a.home);
    czytaj_opcje(b.p(), pusty, "opcje");
    const auto przed = wartosci(b.p());
    czytaj_opcje(b.p(), plik, c.odczyt);
    // An empty list of messages means that no value written by the first program was taken for a
    // damaged one.
    EXPECT_TRUE(b.fakes.messages.asked.empty());
    if (c.nic) {
      // This first makes sure the file really differs from the reader's settings; otherwise
      // unchanged values would prove nothing.
      EXPECT_NE(przed, wartosci(a.p()));
      EXPECT_EQ(wartosci(b.p()), przed);
      continue;
    }
    EXPECT_EQ(wartosci(b.p()), wartosci(a.p()));
    EXPECT_EQ(test::roznice(a.p().okno_opcji->kontrolki, b.p().okno_opcji->kontrolki), std::vector<std::string>{});
    // The summaries are written only.
    kosztorysy oczekiwany = a.p().kosztorysy_projektu;
    // Everything else in the cost record must match, so only the summary is removed from the
    // expected copy.
    oczekiwany.zestawienie_r.clear();
    EXPECT_EQ(b.p().kosztorysy_projektu, oczekiwany);
  }
}

// The written and read words may differ: "opcje_koszt" is read back with "opcje". A project
// without costs has both the flag and koszty off, because "plik" carries cost parameters only
// while the flag is on. In the "lang" case the changed rows are those a project reads, and the
// reader must keep its own.
INSTANTIATE_TEST_SUITE_P(
    Subsets, SectionRoundTrip,
    ::testing::Values(Podzbior{"opcje", "opcje", "opcje", O, O, false},
                      Podzbior{"plik_bez_kosztow", "plik", "plik", P, P, false, false},
                      Podzbior{"plik_z_kosztami", "plik", "plik", P, P, true},
                      Podzbior{"koszt", "koszt", "koszt", C, C, false},
                      Podzbior{"opcje_koszt", "opcje_koszt", "opcje", K, O, false},
                      // A language switch takes none of what a project carries again.
                      Podzbior{"lang", "opcje", "lang", O, P, false, true, true}),
    [](const ::testing::TestParamInfo<Podzbior>& i) { return std::string(i.param.nazwa); });

// ---------------------------------------------------------------------------

struct CalcPlantAutofill : test::OptionsTest {
  // A failed assertion here ends only this helper, not the test that called it.
  void plik(std::string_view text) { ASSERT_TRUE(platform::write_file_atomic(path, text)); }
  // The result is parsed from the working lines in memory, so these checks see the list writer's
  // output without going through a file.
  IniDocument zapisane(const char* word) {
    zapisz_opcje_ll(p, path, word, true);
    return IniDocument::parse(p.linie_robocze.text());
  }
  std::vector<std::string> linie_sekcji(const IniDocument& d, const char* sekcja) {
    // Lines without a value are left out, and a missing section gives an empty list.
    std::vector<std::string> linie;
    if (const IniSection* s = d.section(sekcja))
      for (const IniLine& l : s->lines)
        if (l.has_value) linie.push_back(l.key + "=" + l.value);
    return linie;
  }
  kosztorysy& ko = p.kosztorysy_projektu;
};

// The keys of one section in the order a writer put them, of every block of it.
std::vector<std::string> klucze(const IniDocument& d, const char* sekcja) {
  // Unlike linie_sekcji, this goes through all sections, since [autouzup] may occur as more than
  // one block.
  std::vector<std::string> k;
  for (const IniSection& s : d.sections())
    if (s.name == sekcja)
      for (const IniLine& l : s.lines)
        if (l.has_value) k.push_back(l.key);
  return k;
}

TEST_F(CalcPlantAutofill, EachWriterKeepsItsOrder) {
  using V = std::vector<std::string>;
  struct Przypadek {
    const char* word;
    const char* sekcja;
    V lista, w_miejscu;
  };
  const V rates{"kpR", "kpS", "zR", "zM", "zS", "zkpR", "zkpS"};
  // Joins two key lists, so the shared rates can be placed in the middle for one writer and at the
  // end for the other.
  const auto z = [](V a, const V& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const Przypadek przypadki[] = {
      {"opcje_koszt", "calc",
       {"print_OnlyActiveTab", "ContinuousPosNumbering", "IgnoredMessage", "AmericanRounding", "template", "library",
        "catalog"},
       {"print_OnlyActiveTab", "ContinuousPosNumbering", "template", "library", "catalog", "IgnoredMessage",
        "AmericanRounding"}},
      {"koszt", "calc", z(z({"SingleJobRate", "kind", "CorM", "CorS", "JobRate"}, rates), {"CalculationMode", "vat"}),
       z({"kind", "CorM", "CorS", "SingleJobRate", "JobRate", "CalculationMode", "vat"}, rates)},
      {"plik", "autouzup", {"bauto_proj_ground_level", "bwezel", "bauto_proj_ground_level_like_exist"},
       {"bauto_proj_ground_level", "bauto_proj_ground_level_like_exist", "bwezel"}},
  };
  for (const Przypadek& c : przypadki) {
    SCOPED_TRACE(c.word);
    EXPECT_EQ(klucze(zapisane(c.word), c.sekcja), c.lista);
    // The file is removed so that the in-place writer starts from nothing and the order found is
    // its own, not that of an earlier file.
    std::filesystem::remove(path);
    ASSERT_TRUE(zapisz_opcje(p, path, c.word));
    EXPECT_EQ(klucze(load_ini(path), c.sekcja), c.w_miejscu);
  }
  // The second [autouzup] block: in place "bspadek" comes before "spadek_typ".
  std::filesystem::remove(path);
  ASSERT_TRUE(zapisz_opcje(p, path, "opcje"));
  const V w_pliku = klucze(load_ini(path), "autouzup");
  // Gives the position of a key in the written order, so that two keys can be compared by place.
  const auto at = [&w_pliku](const char* k) { return std::find(w_pliku.begin(), w_pliku.end(), k) - w_pliku.begin(); };
  EXPECT_LT(at("bspadek"), at("spadek_typ"));
  const V lista = klucze(zapisane("opcje"), "autouzup");
  // The count covers the keys of all [autouzup] blocks together.
  EXPECT_EQ(lista.size(), 22u);
  EXPECT_EQ(lista[3], "auto_trench_width");
  EXPECT_LT(std::find(lista.begin(), lista.end(), "spadek_typ"), std::find(lista.begin(), lista.end(), "bspadek"));
}

TEST_F(CalcPlantAutofill, JobRateIsHundredthsWhateverTheSeparator) {
  for (const char separator : {',', '.'}) {
    for (const char* tekst : {"45,5", "45.5"}) {
      // The separator is set anew for each text, so all four pairings are tried: either mark is
      // accepted on reading, and the current one is used on writing.
      o.ustaw_separator(separator);
      plik(std::string("[calc]\nJobRate=") + tekst + "\n");
      czytaj_opcje(p, path, "opcje");
      EXPECT_EQ(ko.JobRate, 4550) << separator << " " << tekst;
      // 45.5 is held as 4550 hundredths and comes back with two decimals, as "45,50" or "45.50".
      EXPECT_EQ(zapisane("opcje").read("calc", "JobRate"), std::string("45") + separator + "50");
    }
  }
}

TEST_F(CalcPlantAutofill, DamagedCostValuesTakeTheirDefaultsInOneWarning) {
  // Set beforehand and absent from the file, so the check below can tell a kept kind from a reset
  // one.
  ko.kind = "inwestorski";
  // Four values are unusable: a text for a number, a mode above 2, a rate above 255, and 30000000,
  // which as hundredths would be 3000000000 and exceed a 32-bit integer. Two good ones follow, to
  // show that reading goes on.
  plik("[calc]\nCorM=abc\nCalculationMode=3\nvat=256\nJobRate=30000000\nCorS=1,5\nzkpS=7\n");
  czytaj_opcje(p, path, "opcje");
  EXPECT_EQ(ko.CorM, 1);
  EXPECT_EQ(ko.CalculationMode, 1);
  EXPECT_EQ(ko.parametry.n_vat, 0);  // no rate
  EXPECT_EQ(ko.JobRate, 0);
  // The read went on, and a missing kind stays what it was.
  EXPECT_EQ(ko.CorS, 1.5);
  EXPECT_EQ(ko.parametry.n_zkpS, 7);
  EXPECT_EQ(ko.kind, "inwestorski");
  // The four damaged keys share one message, which must quote each of them with its value.
  ASSERT_EQ(t.fakes.messages.asked.size(), 1u);
  for (const char* key : {"CorM=abc", "CalculationMode=3", "vat=256", "JobRate=30000000"})
    EXPECT_NE(t.fakes.messages.asked[0].text.find(key), std::string::npos) << key;
  // At the edges of their ranges the values are taken.
  plik("[calc]\nCalculationMode=2\nvat=255\nJobRate=-21474836,48\n");
  czytaj_opcje(p, path, "opcje");
  EXPECT_EQ(ko.CalculationMode, 2);
  EXPECT_EQ(ko.parametry.n_vat, 255);
  EXPECT_EQ(ko.JobRate, INT32_MIN);
}

TEST_F(CalcPlantAutofill, SummariesNumberTheItemsWritten) {
  // In this summary an item with quantity 0 is still written, and the numbering starts from 0.
  ko.zestawienie_r = {pozycja("Robotnik", 7, 3, 0, 2550), pozycja("Cieśla", 8, 3, 1, 3000)};
  // Here numbering starts from 1 and counts only the items written: "Zero" and "Brak" are skipped,
  // so "Piasek" gets 2 and not 3. A NaN quantity is neither zero nor negative, and that item is
  // written.
  ko.zestawienie_m = {pozycja("Rura", 11, 2, 4, 1000), pozycja("Zero", 12, 2, 0, 1),
                      pozycja("Piasek", 13, 5, 0.5, 40), pozycja("Brak", 14, 2, -1, 1),
                      pozycja("Nieznana", 15, 2, std::nan(""), 9)};
  const IniDocument d = zapisane("opcje");
  EXPECT_EQ(linie_sekcji(d, "calc_r"), (std::vector<std::string>{"0=7¤3¤Robotnik¤2550", "1=8¤3¤Cieśla¤3000"}));
  EXPECT_EQ(linie_sekcji(d, "calc_m"),
            (std::vector<std::string>{"1=11¤2¤Rura¤1000", "2=13¤5¤Piasek¤40", "3=15¤2¤Nieznana¤9"}));
  EXPECT_EQ(d.section("calc_s"), nullptr);  // an empty summary is not written

  // In place, an older, longer summary leaves no line behind.
  plik("[calc_m]\n1=a\n2=b\n3=c\n4=d\n5=e\n[calc_s]\n1=x\n");
  ASSERT_TRUE(zapisz_opcje(p, path, "opcje"));
  const IniDocument w_pliku = load_ini(path);
  EXPECT_EQ(linie_sekcji(w_pliku, "calc_m"), linie_sekcji(d, "calc_m"));
  EXPECT_EQ(w_pliku.section("calc_s"), nullptr);
}

TEST_F(CalcPlantAutofill, TheFlagMovesTheCostParametersBetweenProjectAndEstimate) {
  // Without an item, a missing [calc_m] would say nothing about the flag.
  ko.zestawienie_m = {pozycja("Rura", 11, 2, 4, 1000)};
  EXPECT_TRUE(zapisane("koszt").has_key("calc", "JobRate"));
  EXPECT_FALSE(zapisane("plik").has_key("calc", "JobRate"));
  // From here the parameters and summaries belong to the project file, and the estimate gets
  // neither section.
  ko.SaveCalcParamsInZEN = true;
  const IniDocument estimate = zapisane("koszt");
  EXPECT_EQ(estimate.section("calc"), nullptr);
  EXPECT_EQ(estimate.section("calc_m"), nullptr);
  const IniDocument projekt = zapisane("plik");
  EXPECT_TRUE(projekt.has_key("calc", "JobRate"));
  EXPECT_EQ(projekt.read("calc", "SaveCalcParamsInZEN"), "1");
  EXPECT_NE(projekt.section("calc_m"), nullptr);
  // Opening an estimate while the flag is on reads no cost parameters.
  plik("[calc]\nJobRate=12\n");
  // JobRate still has its starting 0, so reading 12 would be seen at once; with the flag off the
  // same file gives 1200 hundredths.
  czytaj_opcje(p, path, "koszt");
  EXPECT_EQ(ko.JobRate, 0);
  ko.SaveCalcParamsInZEN = false;
  czytaj_opcje(p, path, "koszt");
  EXPECT_EQ(ko.JobRate, 1200);
}

TEST_F(CalcPlantAutofill, OptionsSaveWritesNoEstimateOptionsAndKeepsTheFilesOwn) {
  // Set to true so that there is something the options Save could wrongly write.
  ko.print_OnlyActiveTab = true;
  o.b_SaveClick();
  const std::string ini = domyslny_plik_ustawien(p);
  IniDocument d = load_ini(ini);
  EXPECT_TRUE(d.has_key("calc", "JobRate"));
  // The loop goes through the table itself, so a key added to it later is covered as well.
  for (const KeyRow& row : tabela_calc_okno().rows) EXPECT_FALSE(d.has_key("calc", row.key)) << row.key;

  // Set by the estimate options in place, they outlive the next options Save.
  ASSERT_TRUE(zapisz_opcje(p, ini, "opcje_koszt"));
  ko.print_OnlyActiveTab = false;
  o.b_SaveClick();
  d = load_ini(ini);
  EXPECT_EQ(d.read("calc", "print_OnlyActiveTab"), "1");
  czytaj_opcje(p, ini, "opcje");
  EXPECT_TRUE(ko.print_OnlyActiveTab);
}

// A main window that counts the refreshes of the treatment-plant panels.
struct PanelsCounted : MainWindowHooks {
  // drenaz counts aktual calls and filtr counts aktual_filtr calls; the other hooks do nothing
  // beyond satisfying the interface.
  int drenaz = 0, filtr = 0;
  void ustaw_t_Save() override {}
  void resajz(std::uint8_t) override {}
  void przypisz_kolumny(std::uint8_t) override {}
  bool przelicz(std::uint16_t, bool, std::uint8_t) override { return true; }
  void odswiez_podglad_rysunku() override {}
  void aktual() override { ++drenaz; }
  void aktual_filtr() override { ++filtr; }
};

TEST_F(CalcPlantAutofill, TreatmentPlantKeys) {
  PanelsCounted panele;
  // The program gets a pointer to a local object, so it is cleared again before the test ends.
  p.okno_glowne = &panele;
  const auto g = [&](const char* name) -> const GridCells& { return k.grid({kOknoGlowne, name}); };
  const auto v = [&](const char* name) { return k.value({kOknoGlowne, name}); };

  // No [uklad]: the defaults (a value kept in its control's range), and the drainage field shown again.
  k.set_value({kOknoGlowne, "se_DrainageMinLength"}, 100);
  k.set_text({kOknoGlowne, "e_VentLength"}, "3");
  plik("[format]\nutf=1\n");
  czytaj_opcje(p, path, "plik");
  EXPECT_EQ(k.text({kOknoGlowne, "e_VentLength"}), "0");
  EXPECT_EQ(v("se_DrainageMinLength"), 48);
  EXPECT_EQ(v("tb_DrainageTrenchAmount"), 3);
  EXPECT_EQ(v("tb_SandFilterLength"), 6);
  EXPECT_TRUE(k.checked({kOknoGlowne, "rb_VentWallInside"}));
  EXPECT_EQ(panele.drenaz, 1);
  EXPECT_EQ(panele.filtr, 0);

  // The masks: a short one gives no manhole past its end; the end grid alone is not read.
  plik("[uklad]\nu_dr_st_roz=01\nu_dr_st_zam=100001\nu_active=1\nu_went=2.5\nu_fi_dlug=20\n");
  czytaj_opcje(p, path, "plik");
  EXPECT_EQ(g("sg_FirstSump").cell(0, 1), "+");
  for (int r : {0, 2, 3, 4, 5}) EXPECT_EQ(g("sg_FirstSump").cell(0, r), "") << r;
  EXPECT_EQ(g("sg_LastSump").cell(0, 0), "+");
  EXPECT_EQ(g("sg_LastSump").cell(0, 5), "+");
  EXPECT_EQ(k.text({kOknoGlowne, "e_VentLength"}), "2,5");
  EXPECT_EQ(v("tb_SandFilterLength"), 20);
  // Naming page 1 refreshes the filter panel; the drainage panel is not counted here.
  EXPECT_EQ(panele.filtr, 1);
  EXPECT_EQ(zapisane("plik").read("uklad", "u_dr_st_zam"), "100001");
  // The page named is kept while the page is hidden, and written back.
  EXPECT_EQ(k.item_index({kOknoGlowne, "PageControl2"}), 1);
  EXPECT_EQ(zapisane("plik").read("uklad", "u_active"), "1");

  // A copy is taken because g returns a reference, which would follow any change made by the read.
  const GridCells przed = g("sg_FirstSump");
  plik("[uklad]\nu_dr_st_zam=111111\n");
  czytaj_opcje(p, path, "plik");
  EXPECT_EQ(g("sg_FirstSump"), przed);
  // The file offers a full mask, yet row 1 stays empty: the end mask is not applied without the
  // start mask.
  EXPECT_EQ(g("sg_LastSump").cell(0, 1), "");

  // While the page is shown, -1 selects none and refreshes no panel.
  plik("[inne]\noczyszczalnia=1\n[uklad]\nu_active=1\n");
  czytaj_opcje(p, path, "plik");
  EXPECT_EQ(k.item_index({kOknoGlowne, "PageControl2"}), 1);
  plik("[inne]\noczyszczalnia=1\n[uklad]\nu_active=-1\nu_fi_szer=2\n");
  czytaj_opcje(p, path, "plik");
  EXPECT_EQ(k.item_index({kOknoGlowne, "PageControl2"}), -1);
  EXPECT_EQ(v("tb_SandFilterWidth"), 2);
  // The counts run over the whole test. Drainage was refreshed by the first and third reads, which
  // name no page, the filter by the two reads naming page 1, and the last read, with -1, added to
  // neither.
  EXPECT_EQ(panele.drenaz, 2);
  EXPECT_EQ(panele.filtr, 2);
  EXPECT_TRUE(t.fakes.messages.asked.empty());
  p.okno_glowne = nullptr;
}

// "u_active" goes through the reader of every integer key: a number naming no
// page, or no whole number, gives the first page and is named; the read goes on.
TEST_F(CalcPlantAutofill, ADamagedActivePageIsNamedAndGivesTheFirst) {
  const auto v_fi_szer = [&] { return k.value({kOknoGlowne, "tb_SandFilterWidth"}); };
  PanelsCounted panele;
  p.okno_glowne = &panele;
  struct Przypadek {
    const char* wartosc;
    int strona;
    bool uszkodzona;
  };
  // Damaged values include numbers just outside the accepted -1 to 1, an empty text, "1.0", which
  // is not written as a whole number, and one too long for an integer.
  for (const Przypadek& c : {Przypadek{"0", 0, false}, Przypadek{"1", 1, false}, Przypadek{"-1", -1, false},
                             Przypadek{"2", 0, true}, Przypadek{"5", 0, true}, Przypadek{"-2", 0, true},
                             Przypadek{"abc", 0, true}, Przypadek{"", 0, true}, Przypadek{"1.0", 0, true},
                             Przypadek{"99999999999999999999", 0, true}}) {
    SCOPED_TRACE(c.wartosc);
    t.fakes.messages.asked.clear();
    // Starts from a page other than the expected one: 1 when 0 or -1 is awaited, 0 when 1 is. A
    // read that left the page alone would therefore fail.
    k.set_item_index({kOknoGlowne, "PageControl2"}, 1 - std::max(c.strona, 0));
    panele.drenaz = panele.filtr = 0;
    // Cleared on each pass, so the 2 found afterwards must come from the key that follows
    // u_active.
    k.set_value({kOknoGlowne, "tb_SandFilterWidth"}, 0);
    plik(std::string("[inne]\noczyszczalnia=1\n[uklad]\nu_active=") + c.wartosc + "\nu_fi_szer=2\n");
    czytaj_opcje(p, path, "plik");
    EXPECT_EQ(k.item_index({kOknoGlowne, "PageControl2"}), c.strona);
    EXPECT_EQ(v_fi_szer(), 2) << "the read goes on";
    // Just one panel is refreshed, the one on the resulting page, and none for -1; a damaged value
    // counts as page 0.
    EXPECT_EQ(panele.drenaz, c.strona == 0 ? 1 : 0);
    EXPECT_EQ(panele.filtr, c.strona == 1 ? 1 : 0);
    if (c.uszkodzona) {
      ASSERT_EQ(t.fakes.messages.asked.size(), 1u);
      EXPECT_NE(t.fakes.messages.asked[0].text.find(std::string("u_active=") + c.wartosc), std::string::npos)
          << t.fakes.messages.asked[0].text;
    } else {
      EXPECT_TRUE(t.fakes.messages.asked.empty());
    }
  }
  p.okno_glowne = nullptr;
}

TEST_F(CalcPlantAutofill, NoAutofillSectionGivesTheBuiltInAutofill) {
  // Every control is first moved away from its built-in value, so the checks after the read show a
  // real reset and not values that were never touched.
  k.set_item_index("rg_NodePrefix", 1);
  k.set_text("e_wez", "k");
  k.set_item_index("rg_AutoDrop", 0);
  k.set_text("Edit1", "5");
  k.set_item_index("rg_AutoDiameter", 1);
  k.set_text("e_AutoDiameter", "200");
  k.set_item_index("rg_AutoTrenchWidth", 2);
  k.set_checked("cb_AutoTrenchSlope", true);
  plik("[format]\nutf=1\n");
  czytaj_opcje(p, path, "opcje");
  EXPECT_EQ(k.item_index("rg_NodePrefix"), 0);
  EXPECT_EQ(k.text("e_wez"), "s");
  EXPECT_EQ(k.item_index("rg_AutoDrop"), 1);
  EXPECT_EQ(k.text("Edit1"), "2,00");
  EXPECT_EQ(k.item_index("rg_AutoDiameter"), 0);
  EXPECT_EQ(k.text("e_AutoDiameter"), "110");
  EXPECT_EQ(k.item_index("rg_AutoTrenchWidth"), 1);
  EXPECT_FALSE(k.checked("cb_AutoTrenchSlope"));
}

TEST_F(CalcPlantAutofill, AProjectCarriesTheFirstAutofillBlockOnly) {
  // The first three keys are taken by a project. "wezel_text" and "bspadek" stand in the same
  // section but are not read with "plik", so "e_wez" keeps "s" and "cb_Drop" stays checked.
  plik("[autouzup]\nbwezel=0\nbauto_proj_ground_level=0\nbauto_proj_ground_level_like_exist=1\n"
       "wezel_text=zz\nbspadek=0\n");
  czytaj_opcje(p, path, "plik");
  EXPECT_FALSE(k.checked("cb_Node"));
  EXPECT_FALSE(k.checked("cb_TerrainProj"));
  EXPECT_EQ(k.item_index("cb_AutoTerrainProjLikeTerrainExist"), 1);
  EXPECT_EQ(k.text("e_wez"), "s");
  EXPECT_TRUE(k.checked("cb_Drop"));
}

TEST_F(CalcPlantAutofill, FlowUnitsGiveTheFactorAndStayChosen) {
  struct Przypadek {
    int v, t;
    double mnoznik;
    const char* jednostka;
  };
  // The factors are those from m3/h: one m3/h is 1000 dm3 in 3600 s, or 24 m3 in a day.
  for (const Przypadek c : {Przypadek{1, 3, 1000.0 / 3600, "dm3/s"}, Przypadek{0, 0, 24, "m3/d"}}) {
    plik("[autouzup]\nflow_unit_V=" + std::to_string(c.v) + "\nflow_unit_t=" + std::to_string(c.t) +
         "\ngradientmode=1\n");
    czytaj_opcje(p, path, "opcje");
    EXPECT_DOUBLE_EQ(z.mnoznik_przeplywu, c.mnoznik);
    EXPECT_EQ(k.item_index("cb_FlowUnitV"), c.v);
    EXPECT_EQ(k.item_index("cb_FlowUnitT"), c.t);
    // Both flow columns, the single and the summed one, must show the same unit.
    EXPECT_EQ(z.jednostki_kolumn[kKolumnaPrzeplyw], c.jednostka);
    EXPECT_EQ(z.jednostki_kolumn[kKolumnaPrzeplywSuma], c.jednostka);
    EXPECT_EQ(k.item_index("cb_GradientMode"), 1);
  }

  // Saved, and read by the program started again: still dm3/s, shown with its factor.
  k.set_item_index("cb_FlowUnitV", 1);
  k.set_item_index("cb_FlowUnitT", 3);
  // Units and factor are derived from the two lists, so the window is told of the change before
  // saving.
  o.control_changed("cb_FlowUnitV");
  o.b_SaveClick();
  EXPECT_EQ(z.jednostki_kolumn[kKolumnaPrzeplyw], "dm3/s");
  // A new program over the same home folder reads only what the Save left there; units and factor
  // must be worked out again from the stored choices.
  TestProgram po(t.home);
  czytaj_opcje(po.p(), domyslny_plik_ustawien(po.p()), "opcje");
  const Ttopcje& znowu = *po.p().okno_opcji;
  EXPECT_EQ(znowu.kontrolki.item_index("cb_FlowUnitV"), 1);
  EXPECT_EQ(znowu.kontrolki.item_index("cb_FlowUnitT"), 3);
  EXPECT_EQ(znowu.zmienne.jednostki_kolumn[kKolumnaPrzeplyw], "dm3/s");
  EXPECT_DOUBLE_EQ(znowu.zmienne.mnoznik_przeplywu, 1000.0 / 3600);
}

}  // namespace
}  // namespace zen::configuration_settings_calc_plant_autofill_test
