/*
 * Checks how objects of each kind are saved to ini files and read back. A test writes a file,
 * either with the saver or by hand, reads it through the helper that picks the reader for the
 * kind, and compares records, warnings or raw bytes. The cases cover full round trips, defaults
 * and old forms, values out of range, the path of the next tank, and saving over an existing file.
 * Each test has its own temporary folder.
 */
#include "objects/object_file.h"

#include "model/encoding.h"
#include "platform/atomic_file.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace zen::objects_object_file_test {
namespace {

// Gives the raw bytes, so comparisons also cover encoding and line ends.
std::string bajty(const std::string& sciezka) {
  std::string b;
  EXPECT_TRUE(platform::read_file(sciezka, b)) << sciezka;
  return b;
}

// Stores the text as given, without any conversion, so a test can set up a file that the saver
// itself would not produce.
void zapisz(const std::string& sciezka, std::string_view tekst) {
  ASSERT_TRUE(platform::write_file_atomic(sciezka, tekst));
}

PlikObiektu czytaj(const std::string& sciezka) {
  auto f = wczytaj_plik_obiektu(sciezka);
  EXPECT_TRUE(f.has_value()) << sciezka;
  // A failed read is reported above; the empty object lets the test go on without touching an
  // empty optional.
  return f ? *f : PlikObiektu{};
}

// Reads the file back into a fresh working object of the kind and the
// parameter texts.
struct Odczyt {
  obiekt_roboczy_t r;
  // Filled only for kinds kept as parameter texts; for tanks, manholes and pipes it stays empty.
  TekstyParametrow teksty;
  std::vector<std::string> ostrzezenia;
};
Odczyt odczytaj(const std::string& sciezka, std::string_view rodzaj) {
  Odczyt o;
  PlikObiektu f = czytaj(sciezka);
  // The reader follows the kind passed in, not the type stored in the file. Three kinds have a
  // record and a reader of their own, and all others go through czytaj_dane_vars.
  if (rodzaj == "osadnik") czytaj_dane_osadnik(f, o.r.osadnik, o.r, std::nullopt);
  else if (rodzaj == "sump") czytaj_dane_studzienka(f, o.r.studzienka, o.r, std::nullopt);
  else if (rodzaj == "pipe") czytaj_dane_typosz(f, o.r.typosz, o.r, std::nullopt, ',');
  else o.teksty = czytaj_dane_vars(f, o.r, std::nullopt, ',');
  // Taken only now, because the readers add their warnings to f while they run.
  o.ostrzezenia = f.ostrzezenia;
  return o;
}

class ObjectFiles : public ::testing::Test {
protected:
  test::TempDir dir;
};

TEST_F(ObjectFiles, EveryKindWritesReadsBackEqualAndWritesAgainTheSameBytes) {
  struct Przypadek {
    const char* nazwa;
    const char* rodzaj;
    // Sets only what is special to the case, after the common head is filled. The folder is passed
    // for the case that needs a full path inside it.
    std::function<void(obiekt_roboczy_t&, TekstyParametrow&, const std::string& folder)> ustaw;
  };
  const std::vector<Przypadek> przypadki = {
      {"tank_equal_radii", "osadnik",
       [](obiekt_roboczy_t& r, TekstyParametrow&, const std::string& folder) {
         r.adds.typ = "osadnik";
         r.osadnik.volume = 2000;
         r.osadnik.length = 2400;
         r.osadnik.width = 1200;
         r.osadnik.r_top = {150, 150};
         r.osadnik.height_outlet_bottom = -20;
         r.osadnik.wlazy[1] = {600, 0, 900, 250, 400, 300, 100, -1};
         r.osadnik.partition2_height = -5;
         // The full path is set here, but the file stores only the name. The reader has to put the
         // folder back for the records to be equal.
         r.osadnik.file_next = folder + "/dalej.zeo";
       }},
      {"tank_two_radii", "osadnik",
       [](obiekt_roboczy_t& r, TekstyParametrow&, const std::string&) {
         r.adds.typ = "filtr";
         r.osadnik.r_top = {100, 250};
         r.osadnik.distance_to_next = 0;
         // 65535 is the largest unsigned 16-bit value and has to come back whole.
         r.osadnik.thickness = 65535;
       }},
      {"manhole", "sump",
       [](obiekt_roboczy_t& r, TekstyParametrow&, const std::string&) {
         r.adds.typ = "sump";
         r.studzienka.max_extension_count = -1;  // "brak"
         r.studzienka.fittings = "zas;wod;r;";
         r.studzienka.fittings_count = 3;
         r.studzienka.kind = u'ż';
         r.studzienka.thickness = 800;
         r.studzienka.bottom_thickness = 1200;
         r.studzienka.height_ordinate = -2500;
         r.studzienka.anchor2ground = 1;
         r.studzienka.drop_corr_y = -30;
       }},
      {"pipes_none", "pipe", [](obiekt_roboczy_t& r, TekstyParametrow&, const std::string&) { r.adds.typ = "pipe"; }},
      {"pipes_two", "pipe",
       [](obiekt_roboczy_t& r, TekstyParametrow&, const std::string&) {
         r.adds.typ = "pipe";
         r.typosz.srednice = {"110", "160"};
         r.typosz.grubosci = {"3,2", "4,7"};
         // Items may hold | themselves, so the list is stored with another mark, ¤, after each
         // item, as the check of the diameter key below shows.
         r.typosz.indeksy = {"a|b", "c"};
         r.typosz.dlugosci = {"3000|6000", "6000"};
         r.typosz.sdr = "17";
         r.typosz.medium = "w";
       }},
      {"building", "budynek",
       [](obiekt_roboczy_t& r, TekstyParametrow& t, const std::string&) {
         r.adds.typ = "budynek";
         t.var = "1,2|105,5;108,3||0,25||1|30|0|0,4||0,5|75|";
       }},
      {"gutter", "rynna",
       [](obiekt_roboczy_t& r, TekstyParametrow& t, const std::string&) {
         r.adds.typ = "rynna";
         t.var = "|||||1||0|||||";
         t.var2 = "120|";
       }},
      {"stack", "pion",
       [](obiekt_roboczy_t& r, TekstyParametrow& t, const std::string&) {
         r.adds.typ = "pion";
         t.var = "160|3,5||1|0|1|0|";
       }},
      {"group", "grupa", [](obiekt_roboczy_t& r, TekstyParametrow&, const std::string&) { r.adds.typ = "grupa"; }},
  };
  for (const Przypadek& c : przypadki) {
    SCOPED_TRACE(c.nazwa);
    obiekt_roboczy_t r;
    TekstyParametrow teksty;
    // Polish letters in the head make each case depend on the encoding as well.
    r.main.nazwa = std::string("Zażółć ") + c.nazwa;
    r.adds.opis = "gęślą jaźń";
    r.adds.producent = "Łódź";
    r.adds.indeks = "X-1";
    r.adds.material = "PVC";
    r.adds.data = "2026-12-12";
    r.adds.kolor = 0x00123456;
    c.ustaw(r, teksty, dir.str());
    const std::string rodzaj = c.rodzaj;
    const std::string pierwszy = dir.file(std::string(c.nazwa) + ".zeo");
    const std::string drugi = dir.file(std::string(c.nazwa) + "_2.zeo");
    ASSERT_TRUE(zapisz_obiekt(pierwszy, r, r.adds.typ, teksty).zapisany);
    Odczyt o = odczytaj(pierwszy, rodzaj);
    EXPECT_TRUE(o.ostrzezenia.empty());
    EXPECT_EQ(o.r.main.nazwa, r.main.nazwa);
    EXPECT_EQ(o.r.adds, r.adds);
    // The kind record's own head comes from the file too.
    r.osadnik.main = r.studzienka.main = r.typosz.main = r.main;
    r.osadnik.adds = r.studzienka.adds = r.typosz.adds = r.adds;
    if (rodzaj == "osadnik") EXPECT_EQ(o.r.osadnik, r.osadnik);
    else if (rodzaj == "sump") EXPECT_EQ(o.r.studzienka, r.studzienka);
    else if (rodzaj == "pipe") EXPECT_EQ(o.r.typosz, r.typosz);
    else EXPECT_EQ(o.teksty, teksty);
    o.r.osadnik.file_next = r.osadnik.file_next;
    ASSERT_TRUE(zapisz_obiekt(drugi, o.r, o.r.adds.typ, o.teksty).zapisany);
    // Equal records show that no field was lost. Equal bytes also show that the order of keys, the
    // form of numbers and the encoding do not drift when a file is read and saved again.
    EXPECT_EQ(bajty(drugi), bajty(pierwszy));
  }
  // New files are windows-1250 without [format], key by key as the writer orders them.
  const std::string tank = bajty(dir.file("tank_two_radii.zeo"));
  EXPECT_EQ(tank.find("[format]"), std::string::npos);
  EXPECT_NE(tank.find(utf8_to_cp1250("name=Zażółć tank_two_radii\r\n")), std::string::npos);
  EXPECT_NE(tank.find("r_top=100/250\r\n"), std::string::npos);
  // Equal radii are written as one number, different ones as two joined by a slash, as in the case
  // before.
  EXPECT_NE(bajty(dir.file("tank_equal_radii.zeo")).find("r_top=150\r\nr_bottom=0\r\nfile_next=dalej.zeo\r\n"),
            std::string::npos);
  EXPECT_NE(bajty(dir.file("manhole.zeo")).find("max_extension_count=-1\r\n"), std::string::npos);
  EXPECT_NE(bajty(dir.file("pipes_two.zeo")).find(utf8_to_cp1250("diameter=110¤160¤\r\n")), std::string::npos);
  EXPECT_NE(bajty(dir.file("pipes_none.zeo")).find("diameter=\r\n"), std::string::npos);
  EXPECT_NE(bajty(dir.file("gutter.zeo")).find("calc_basement_bottom_depth_from_0floor=\r\n"), std::string::npos)
      << "an off flag is written empty";
}

TEST_F(ObjectFiles, ReaderDefaultsAndTheFormsOfOldFiles) {
  const std::string plik = dir.file("stara.zeo");
  zapisz(plik, "[object]\r\ntype=sump\r\nname=S\r\nthickness=900\r\nfittings=r;zz\r\ninlets=1|2\x1E\r\n"
               "color=clRed\r\nhide=1\r\n");
  Odczyt o = odczytaj(plik, "sump");
  const mat_studzienka& s = o.r.studzienka;
  // Neither the diameter nor the kind is in the file, so these are the reader's defaults.
  EXPECT_EQ(s.diameter, 200);
  EXPECT_EQ(s.kind, u'0');
  EXPECT_EQ(s.bottom_thickness, 900) << "no bottom thickness: as thick as the wall";
  EXPECT_EQ(s.fittings, "r;zz");
  // The count is worked out from the text, where the last item may lack its mark.
  EXPECT_EQ(s.fittings_count, 2);
  EXPECT_EQ(s.inlets, "1|2\x1E");
  // The lowest byte holds red, so clRed is 0x0000FF.
  EXPECT_EQ(s.adds.kolor, 0x0000FFu);
  EXPECT_EQ(s.adds.ukryj, 1);
  EXPECT_EQ(o.r.adds, s.adds) << "the working head holds what was read";

  // The node read for gives its name and id.
  PlikObiektu f = czytaj(plik);
  // A fresh object, so nothing can be left over from the read above.
  obiekt_roboczy_t r;
  czytaj_dane_studzienka(f, r.studzienka, r, WezelObiektu{"W7", 42});
  EXPECT_EQ(r.studzienka.adds.wezly, "W7");
  EXPECT_EQ(r.adds.id_wezla, 42);

  // Parameter values with either separator; "auto" and empty reals stay empty.
  zapisz(plik, "[object]\r\ntype=Pion\r\ndiameter=1.5\r\nheight=2,25\r\nroof=1\r\n");
  // Both separators come out as the comma passed to the reader. A height key that is there gives
  // its field, the missing real after it stays empty, and missing flags become 0. The capital in
  // Pion does not matter.
  EXPECT_EQ(odczytaj(plik, "pion").teksty.var, "1,5|2,25||1|0|0|0|");
  zapisz(plik, "[object]\r\ntype=pion\r\nroof=0\r\n");
  EXPECT_EQ(odczytaj(plik, "pion").teksty.var, "") << "nothing but zeros and empties: stored empty";
}

TEST_F(ObjectFiles, ValuesBeyondTheirFieldKeepTheDefaultWithAWarning) {
  const std::string plik = dir.file("zly.zeo");
  // The values fail in different ways: too large, negative, not a number, or bad in one half of a
  // pair. The good height among them shows that one refusal does not stop the reading.
  zapisz(plik, "[object]\r\ntype=osadnik\r\nlength=70000\r\nwidth=-1\r\nvolume=abc\r\ndistance_to_next=99999\r\n"
               "cover1_max_extension_count=300\r\nheight=1500\r\nr_top=x/5\r\n");
  const Odczyt o = odczytaj(plik, "osadnik");
  EXPECT_EQ(o.r.osadnik.length, 0);
  EXPECT_EQ(o.r.osadnik.width, 0);
  EXPECT_EQ(o.r.osadnik.volume, 0);
  // Refused values fall back to the field's own default, which is 500 here and not 0.
  EXPECT_EQ(o.r.osadnik.distance_to_next, 500);
  EXPECT_EQ(o.r.osadnik.wlazy[0].max_extension_count, 0);
  EXPECT_EQ(o.r.osadnik.height, 1500);
  // One bad half discards the pair, so the valid 5 is not kept either.
  EXPECT_EQ(o.r.osadnik.r_top, (std::array<std::int32_t, 2>{0, 0}));
  ASSERT_EQ(o.ostrzezenia.size(), 6u);
  // A warning has to name both the file and the quoted key, so that the user can find the value.
  const auto nazywa = [&](const char* klucz) {
    return std::any_of(o.ostrzezenia.begin(), o.ostrzezenia.end(), [&](const std::string& w) {
      return w.find(plik) != std::string::npos && w.find(std::string("\"") + klucz + "\"") != std::string::npos;
    });
  };
  for (const char* klucz : {"length", "width", "volume", "distance_to_next", "cover1_max_extension_count", "r_top"})
    EXPECT_TRUE(nazywa(klucz)) << klucz;
}

TEST_F(ObjectFiles, TheNextTankIsFoundBesideTheFileReadAndNeverElsewhere) {
  const std::string plik = dir.file("lancuch.zeo");
  const std::string folder = dir.path().string();
  // name stored, expected path ("" = none)
  const std::vector<std::pair<std::string, std::string>> przypadki = {
      {"b.zeo", folder + "/b.zeo"},
      {"C:\\inne\\miejsce\\b.zeo", folder + "/b.zeo"},
      {"../../etc/passwd", folder + "/passwd"},
      {"..", ""},
      {"sub/..", ""},
      {"", ""},
  };
  for (const auto& [zapisana, oczekiwana] : przypadki) {
    // Only the part after the last slash or backslash is used, joined to the folder of the file
    // being read. A last part of .. names no file and gives an empty path, as an empty value does.
    // The files named are not created here, so the path is made without looking for them.
    zapisz(plik, "[object]\r\ntype=osadnik\r\nfile_next=" + zapisana + "\r\n");
    EXPECT_EQ(odczytaj(plik, "osadnik").r.osadnik.file_next, oczekiwana) << zapisana;
  }
}

TEST_F(ObjectFiles, SavingKeepsOtherKeysAndTheEncodingAndRefusesWhatTheCodePageLacks) {
  const std::string plik = dir.file("bib.zeo");
  zapisz(plik, "[object]\r\ntype=sump\r\nhide=1\r\nwlasny=x\r\n");
  obiekt_roboczy_t r;
  r.adds.typ = "sump";
  r.main.nazwa = "Studnia ąę";
  ASSERT_TRUE(zapisz_obiekt(plik, r, "sump").zapisany);
  PlikObiektu f = czytaj(plik);
  // The working object sets neither of these keys, yet both survive, so saving updates the file it
  // finds instead of replacing its contents.
  EXPECT_EQ(f.ini.read("object", "hide"), "1");
  EXPECT_EQ(f.ini.read("object", "wlasny"), "x");
  EXPECT_EQ(f.ini.read("object", "name"), "Studnia ąę");

  // A file with a byte-order mark stays UTF-8 and takes any text.
  const std::string utf = dir.file("utf.zeo");
  // The first three bytes are the UTF-8 byte-order mark. Without it the Cyrillic name below would
  // be refused, as the next part shows for windows-1250.
  zapisz(utf, "\xEF\xBB\xBF[object]\r\ntype=budynek\r\n");
  r.main.nazwa = "Дом";
  ASSERT_TRUE(zapisz_obiekt(utf, r, "budynek").zapisany);
  EXPECT_EQ(bajty(utf).substr(0, 3), "\xEF\xBB\xBF");
  EXPECT_EQ(czytaj(utf).ini.read("object", "name"), "Дом");

  // windows-1250 cannot hold it: nothing is written, the key and the character are named.
  const std::string przed = bajty(plik);
  // Characters that a lenient conversion might swap for a lookalike, such as ² for 2, have to be
  // refused too.
  for (const char* znak : {"Д", "Ø", "≥", "²"}) {
    r.main.nazwa = std::string("Studnia ") + znak;
    const WynikZapisuObiektu w = zapisz_obiekt(plik, r, "sump");
    EXPECT_FALSE(w.zapisany) << znak;
    EXPECT_NE(w.blad.find("\"name\""), std::string::npos) << w.blad;
    EXPECT_NE(w.blad.find(std::string("(znak \"") + znak + "\")"), std::string::npos) << w.blad;
    // The refusal must leave the old file as it was, byte for byte, and not cut short or partly
    // updated.
    EXPECT_EQ(bajty(plik), przed);
  }
}

}  // namespace
}  // namespace zen::objects_object_file_test
