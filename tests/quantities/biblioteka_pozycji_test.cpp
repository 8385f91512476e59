/*
 * Exercises how cost positions are read from an INI library, listed, filtered and written back,
 * with a section name serving as the position's key. Parsing cases run on text held in memory,
 * while file cases use a temporary directory and look at the bytes on disk. A section's header
 * fields and its numbered items are read by separate calls, so the write tests load the saved file
 * and compare the two halves apart. The last test drives the position dialog with scripted answers
 * in place of a user.
 */
#include "quantities/biblioteka_pozycji.h"

#include "model/encoding.h"
#include "quantities/ttkosztorys.h"
#include "quantities/ttkosztoryspoz.h"
#include "support/files.h"
#include "support/temp_dir.h"
#include "support/test_program.h"

#include <gtest/gtest.h>

namespace zen::quantities_biblioteka_pozycji_test {
namespace {

// These bytes are the UTF-8 form of U+00A4. Kept as a string of its own, it can be joined in front
// of digits; inside one literal a following "1" would be taken into the \xA4 escape.
const std::string P = "\xC2\xA4";  // the field separator of item values

IniDocument dok(std::string_view tekst) { return IniDocument::parse(tekst); }

TEST(PositionLibrary, ReaderGivesTheDefaultsAliasesAndToleratesBadValues) {
  const IniDocument d = dok(
      "[pusta]\n"
      "[wsk]\nalias=pusta\nopis=ignored\n"
      "[zle]\nkat_jedn=abc\nkat_kol=300\nkolor=nocolour\npomR=12\nwart_netto=150\n"
      "[pelna]\nopis=Wykop\nkat_nr=12\nkat_jedn=24\nkat_nazwa=KNR\nkat_tab=3\nkat_kol=2\nkat_wer=1\n"
      "knr_nr=free\npar1=h\nspec=ST-01\nkolor=clRed\n");
  // The defaults differ from the reader's own fallbacks, so the checks below tell the two sources
  // apart: opis "before" gives way to "Position" and kat_nazwa "X" to "AW".
  koszt_pozycja def;
  def.klucz = "k";
  def.ilosc = 4;
  def.opis = "before";
  def.kat_nazwa = "X";
  const koszt_pozycja pusta = koszt_czytaj_poz_from_ini(d, "pusta", def);
  EXPECT_EQ(pusta.opis, "Position");
  EXPECT_EQ(pusta.kat_jedn, 20);
  EXPECT_EQ(pusta.kat_nazwa, "AW");
  EXPECT_EQ(pusta.kolor, clWhite);
  EXPECT_EQ(pusta.klucz, "k");  // key and quantity stay those of the defaults
  EXPECT_EQ(pusta.ilosc, 4);

  // The description is the literal word "alias": neither the section's own opis nor anything from
  // the section it points to is used.
  EXPECT_EQ(koszt_czytaj_poz_from_ini(d, "wsk", def).opis, "alias");

  // One bad value does not spoil the rest of the section. kat_jedn=abc falls back to 20, the same
  // as a missing key, and kat_kol=300 becomes 0 rather than the 44 that wrapping to a byte would
  // give.
  const koszt_pozycja zle = koszt_czytaj_poz_from_ini(d, "zle", def);
  EXPECT_EQ(zle.kat_jedn, 20);
  EXPECT_EQ(zle.kat_kol, 0);
  EXPECT_EQ(zle.kolor, clWhite);
  EXPECT_EQ(zle.pomR, 12);
  EXPECT_EQ(zle.wartosc.wart_netto, 150);

  const koszt_pozycja p = koszt_czytaj_poz_from_ini(d, "pelna", def);
  EXPECT_EQ(p.opis, "Wykop");
  // kat_tab 3 is padded to "0003", and kat_kol 2 and kat_wer 1 to two digits each, giving "0201".
  // The knr_nr text "free" is not used because kat_tab is not zero.
  EXPECT_EQ(koszt_zwroc_knr(p), "KNR 12 0003-0201");
  // Red lies in the low byte, so a web-style 0xFF0000 would be wrong here.
  EXPECT_EQ(p.kolor, 0x0000FFu);
  EXPECT_EQ(p.spec, "ST-01");
  EXPECT_EQ(p.par1, "h");

  // An empty section name returns the defaults whole, opis included, unlike an existing section
  // without keys, which takes the reader's fallbacks.
  EXPECT_EQ(koszt_czytaj_poz_from_ini(d, "", def), def);
}

TEST(PositionLibrary, FileEncodingFollowsTheFormatKey) {
  test::TempDir dir;
  const std::string ansi = dir.file("ansi.ini"), utf = dir.file("utf.ini");
  // In CP1250 the letter ł is a single byte, so this file reads correctly only if the lack of
  // utf=1 selects that code page.
  test::zapisz_plik(ansi, "[a]\nopis=Rura " + utf8_to_cp1250("łuk") + "\n");
  test::zapisz_plik(utf, "[format]\nutf=1\n[a]\nopis=Rura łuk\n");
  EXPECT_EQ(koszt_czytaj_poz_from_ini(ansi, "a", {}).opis, "Rura łuk");
  EXPECT_EQ(koszt_czytaj_poz_from_ini(utf, "a", {}).opis, "Rura łuk");
  // A library that does not exist reads as empty sections.
  EXPECT_EQ(koszt_czytaj_poz_from_ini(dir.file("none.ini"), "a", {}).opis, "Position");
}

TEST(PositionLibrary, CatalogueReferenceText) {
  struct Case {
    std::uint16_t tab;
    std::string knr, nazwa, expected;
  };
  // kat_tab decides first: 3 builds the full reference even though knr_nr is filled. With 0 the
  // free text is taken, and when that is empty too, the bare catalogue name, without kat_nr "12".
  for (const Case& c : {Case{3, "free", "AW", "AW 12 0003-0201"}, Case{0, "free", "AW", "free"},
                        Case{0, "", "KNNR", "KNNR"}}) {
    koszt_pozycja p;
    p.kat_nazwa = c.nazwa;
    p.kat_nr = "12";
    p.kat_tab = c.tab;
    p.kat_kol = 2;
    p.kat_wer = 1;
    p.knr_nr = c.knr;
    EXPECT_EQ(koszt_zwroc_knr(p), c.expected);
  }
}

TEST(PositionLibrary, LoadSortsCaseBlindAndTheListFilters) {
  test::TestProgram t;
  test::TempDir dir;
  const std::string plik = dir.file("knrw.ini");
  // The sections stand out of order on purpose. A plain byte sort would give Beta, Gamma, alfa,
  // because capitals come before small letters.
  test::zapisz_plik(plik,
                    "[Gamma]\nopis=Rury PE\n[alfa]\nopis=Wykop\nkat_tab=3\nkat_nazwa=KNR\n[Beta]\nalias=alfa\n");
  TtKosztorys& okno = *t.p().tKosztorys;
  okno.LoadKnrFile(plik);
  const auto& lib = t.p().koszty.pozycje_biblioteki;
  ASSERT_EQ(lib.size(), 3u);
  EXPECT_EQ(lib[0].klucz, "alfa");
  EXPECT_EQ(lib[1].klucz, "Beta");
  EXPECT_EQ(lib[2].klucz, "Gamma");
  // The number before "=" is the index in the library, not the row. Row 1 therefore says 2, and
  // code that acts on a selected row has to go through that number.
  EXPECT_EQ(okno.lb_knrs_Items, (std::vector<std::string>{"0=", "2="}));  // the alias is hidden
  EXPECT_EQ(okno.lb_knrs_ItemIndex, 0);

  struct Case {
    std::string szukaj;
    bool aliasy;
    std::vector<std::size_t> expected;
  };
  // "0003" occurs in no field of the file; it matches the catalogue reference built from
  // kat_tab=3. "ALIAS" finds Beta through the word that an alias entry gets as its description.
  for (const Case& c : {Case{"", true, {0, 1, 2}}, Case{"rury", false, {2}}, Case{"0003", false, {0}},
                        Case{"ALIAS", true, {1}}, Case{"nothing", true, {}}}) {
    EXPECT_EQ(filtr_listy_knr(lib, c.szukaj, c.aliasy), c.expected) << c.szukaj;
  }

  // A library file that does not exist leaves the loaded one.
  okno.LoadKnrFile(dir.file("missing.ini"));
  EXPECT_EQ(t.p().koszty.pozycje_biblioteki.size(), 3u);
}

TEST(PositionLibrary, ItemsStopAtAGapAndReadTheMaterialUnit) {
  // An item value holds kind, norm and index. For a material the last three digits of the index
  // field are the unit, so 123020 means index 123, unit 20; for kind r the 7 is the whole index.
  // Key 3 is absent from section a, so its key 4 is never reached.
  const IniDocument d = dok("[a]\n1=m" + P + "1,5" + P + "123020\n2=r" + P + "0.25" + P + "7\n4=s" + P + "1" + P +
                            "9\n"
                            "[b]\n1=\n2=r" + P + "1\n3=" + P + "1" + P + "2\n4=s" + P + P + "5\n"
                            "[c]\n1=m" + P + "1" + P + "12\n"
                            "[d]\n1=r" + P + "1" + P + "x7\n");
  const auto a = elementy_pozycji(d, "a");
  ASSERT_EQ(a.size(), 2u);
  EXPECT_EQ(a[0].rodzaj, u'm');
  EXPECT_EQ(a[0].indeks, 123);
  EXPECT_EQ(a[0].norma, "1,5");
  EXPECT_EQ(a[1].rodzaj, u'r');
  EXPECT_EQ(a[1].indeks, 7);
  EXPECT_EQ(a[1].norma, "0.25");

  // Empty values are passed over; short ones and empty kinds with a note.
  std::vector<std::string> uwagi;
  // An empty value, unlike a missing key, does not end the run. Key 1 is skipped silently, key 2
  // has two fields and key 3 no kind, which makes the two notes, and key 4 is accepted with an
  // empty norm.
  const auto b = elementy_pozycji(d, "b", &uwagi);
  ASSERT_EQ(b.size(), 1u);
  EXPECT_EQ(b[0].rodzaj, u's');
  EXPECT_EQ(b[0].norma, "");
  EXPECT_EQ(uwagi.size(), 2u);

  // Section c has a material whose "12" is shorter than the three unit digits, and d an index that
  // is no number. These throw instead of leaving a note, and the message must name section and
  // key, such as [c] "1".
  for (const char* sek : {"c", "d"}) {
    try {
      elementy_pozycji(d, sek);
      ADD_FAILURE() << sek;
    } catch (const BladPozycji& e) {
      EXPECT_NE(std::string(e.what()).find(std::string("[") + sek + "] \"1\""), std::string::npos) << e.what();
    }
  }
}

// A sample that strains the writer: Polish letters in the key and in par1, "@_" marks inside plain
// text, and one item with a numeric norm beside one with a formula.
koszt_pozycja przykladowa() {
  koszt_pozycja p;
  p.klucz = "Wykop ręczny";
  p.opis = "Wykop @_x";
  p.spec = "ST-01";
  p.par1 = "głębokość";
  p.knr_nr = "KNR 2-01";
  p.kat_nr = "2-01";
  p.kat_jedn = 22;
  p.kat_nazwa = "KNR";
  p.kat_tab = 310;
  p.kat_kol = 4;
  p.kat_wer = 1;
  p.pomR = 150;
  p.kolor = 0x00FF00;
  koszt_material r;
  r.rodzaj = u'r';
  r.main.kod = 7;
  r.norma = 0.25;
  koszt_material m;
  m.rodzaj = u'm';
  m.main.kod = 123;
  m.main.jedn = 20;
  m.norma_txt = "@_ilosc*2";
  p.materialy = {r, m};
  return p;
}

TEST(PositionLibrary, WrittenPositionReadsBackTheSame) {
  test::TempDir dir;
  const std::string plik = dir.file("knrw.ini");
  const koszt_pozycja p = przykladowa();
  ASSERT_TRUE(zapisz_pozycje_biblioteki(plik, p, ','));
  const IniDocument d = load_ini(plik);
  // The reader takes klucz from the defaults and not from the section name, so without this the
  // comparison below would fail on the key.
  koszt_pozycja def;
  def.klucz = p.klucz;
  const koszt_pozycja back = koszt_czytaj_poz_from_ini(d, p.klucz, def);
  // Reading the header leaves materialy empty, so the items are removed from the expected copy and
  // checked through elementy_pozycji.
  koszt_pozycja bez_elementow = p;
  bez_elementow.materialy.clear();
  EXPECT_EQ(back, bez_elementow);
  const auto el = elementy_pozycji(d, p.klucz);
  ASSERT_EQ(el.size(), 2u);
  // A numeric norm is written with five decimals and the separator passed to the writer, here a
  // comma; a formula goes out as typed.
  EXPECT_EQ(el[0].norma, "0,25000");
  EXPECT_EQ(el[1].norma, "@_ilosc*2");
  EXPECT_EQ(el[1].indeks, 123);
  // The keys stand in their fixed order.
  const std::string tekst = d.to_text("\n");
  EXPECT_LT(tekst.find("opis="), tekst.find("spec="));
  EXPECT_LT(tekst.find("knr_nr="), tekst.find("kat_nr="));
  EXPECT_LT(tekst.find("kolor="), tekst.find("pomR="));
  EXPECT_NE(tekst.find("2=m" + P + "@_ilosc*2" + P + "123020"), std::string::npos);
  // rfind with position 0 looks at the very start alone, so any result but 0 means that the mark
  // is not there.
  EXPECT_NE(test::bajty_pliku(plik).rfind("\xEF\xBB\xBF", 0), 0u);  // a new library is ANSI, without a mark
}

TEST(PositionLibrary, RewritingKeepsTheEncodingAndDropsStaleKeys) {
  test::TempDir dir;
  const std::string ansi = dir.file("ansi.ini"), utf = dir.file("utf.ini");
  // The old items run 1, 2, 3, 5. With the gap at 4, a clean-up that stopped at the first missing
  // number would leave key 5 behind. alias and wart_netto are there to show which keys a rewrite
  // keeps.
  const std::string stare = "[Wykop ręczny]\nalias=inna\nknr_nr=old\n1=r" + P + "1" + P + "1\n2=r" + P + "1" + P +
                            "2\n3=r" + P + "1" + P + "3\n5=r" + P + "1" + P + "5\nwart_netto=10\n[inna]\nopis=ż\n";
  test::zapisz_plik(ansi, utf8_to_cp1250(stare));
  test::zapisz_plik(utf, "\xEF\xBB\xBF" + stare);
  koszt_pozycja p = przykladowa();
  // An emptied field has to remove its key, otherwise "old" would come back on the next read.
  p.knr_nr.clear();
  p.materialy.resize(1);
  for (const std::string& plik : {ansi, utf}) {
    ASSERT_TRUE(zapisz_pozycje_biblioteki(plik, p, '.'));
    const std::string bajty = test::bajty_pliku(plik);
    const bool z_bom = bajty.rfind("\xEF\xBB\xBF", 0) == 0;
    EXPECT_EQ(z_bom, plik == utf);
    if (!z_bom) {
      EXPECT_NE(bajty.find(utf8_to_cp1250("ręczny")), std::string::npos);
    }
    const IniDocument d = load_ini(plik);
    EXPECT_FALSE(d.has_key(p.klucz, "knr_nr"));
    EXPECT_FALSE(d.has_key(p.klucz, "2"));
    EXPECT_FALSE(d.has_key(p.klucz, "5"));
    EXPECT_EQ(d.read(p.klucz, "alias"), "inna");
    EXPECT_EQ(d.read(p.klucz, "wart_netto"), "10");
    EXPECT_EQ(d.read("inna", "opis"), "ż");
  }
  // Without a key there is no section to write to, so the call reports failure.
  p.klucz.clear();
  EXPECT_FALSE(zapisz_pozycje_biblioteki(ansi, p, '.'));
}

TEST(PositionLibrary, PositionDialogAsksBeforeReplacingAnExistingKey) {
  test::TestProgram t;
  test::TempDir dir;
  t.p().kosztorysy_projektu.library = dir.file("knrw.ini");
  test::zapisz_plik(t.p().kosztorysy_projektu.library, "[Wykop]\nopis=stary\n");
  TtKosztorysPoz& okno = *t.p().tKosztorysPoz;
  t.p().koszty.pozycja_robocza = przykladowa();
  t.p().koszty.pozycja_robocza.klucz = "Wykop";
  struct Case {
    platform::Answer odpowiedz;
    std::string opis;
  };
  // Yes comes last because it replaces the stored text, while No and Cancel both expect to find
  // "stary" still in the file.
  for (const Case& c : {Case{platform::Answer::No, "stary"}, Case{platform::Answer::Cancel, "stary"},
                        Case{platform::Answer::Yes, "Wykop @_x"}}) {
    t.fakes.messages.asked.clear();
    t.fakes.messages.answers = {c.odpowiedz};
    EXPECT_EQ(okno.zapisz_do_biblioteki(true, clWhite), c.odpowiedz);
    ASSERT_EQ(t.fakes.messages.asked.size(), 1u);
    EXPECT_EQ(t.fakes.messages.asked[0].text,
              "Pozycja o nazwie: \"Wykop\" już istnieje.\nCzy obecną zapisać zamiast istniejącej?");
    EXPECT_EQ(load_ini(t.p().kosztorysy_projektu.library).read("Wykop", "opis"), c.opis);
  }
  EXPECT_EQ(t.p().koszty.pozycje_biblioteki.size(), 1u);  // reloaded after the new key was written
  // A key kept from before is written without a question.
  t.fakes.messages.asked.clear();
  // The key exists in the library, yet false as first argument skips the question and the result
  // is Yes, as if the user had agreed.
  EXPECT_EQ(okno.zapisz_do_biblioteki(false, clWhite), platform::Answer::Yes);
  EXPECT_TRUE(t.fakes.messages.asked.empty());
}

}  // namespace
}  // namespace zen::quantities_biblioteka_pozycji_test
