#include "configuration/drawing_tables.h"
#include "configuration/settings_file.h"
#include "configuration/ttkolory.h"
#include "configuration/ttmedia.h"
#include "configuration/ttopcje.h"
#include "drawing/draw_make.h"
#include "mainwindow/tform1.h"
#include "model/ini_text.h"
#include "program/program.h"
#include "platform/atomic_file.h"
#include "support/profile_builder.h"
#include "support/options_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace zen::configuration_settings_drawing_test {
namespace {

constexpr const char* RS = "\x1E";
constexpr const char* kOn = "ţ";
constexpr const char* kOff = "¨";

struct SettingsDrawing : test::OptionsTest {
  GridCells& warstwy() { return k.grid("sag_Layers"); }
  GridCells& teksty() { return k.grid("sag_Fonts"); }
  std::vector<linia_def>& linie() { return z.definicje_linii; }

  // A layer row appended with its five cells.
  void dodaj_warstwe(const std::string& nazwa, const std::string& kolor, const std::string& typ,
                     const std::string& grubosc, const std::string& blokada) {
    GridCells& g = warstwy();
    g.set_row_count(g.RowCount + 1);
    const int r = g.RowCount - 1;
    g.set_cell(0, r, std::to_string(r));
    g.set_cell(1, r, nazwa);
    g.set_cell(2, r, kolor);
    g.set_cell(3, r, typ);
    g.set_cell(4, r, grubosc);
    g.set_cell(5, r, blokada);
  }

  // What the user changed on the three pages: layers, fixed and user line kinds,
  // every text-kind cell, the font, its folder and the flags.
  void edytuj() {
    warstwy().set_row_count(2);
    warstwy().set_cell(1, 1, "0");
    linie() = domyslne_definicje_linii();
    dodaj_warstwe("Rury", "3", line_type_items()[1], "1", kOn);
    dodaj_warstwe("Opisy_2", "250", line_type_items()[4], "2", kOff);
    linie()[0].kolor_linii = 256;
    linie()[3].rysuj_linie = false;
    linie()[9].jak_rura = false;
    linie()[14].warstwa_linii = "Rury";
    linie()[11].media_linii = "w,k,";
    linia_def u1{"linia", "Linia wody", "Opisy_2", "d,g,", 34, true, true};
    linia_def u2{"user", "Rów", "0", "a", 256, false, false};
    linie().push_back(u1);
    linie().push_back(u2);
    for (int r = 1; r <= 8; ++r)
      for (int c = 1; c <= 5; ++c) teksty().set_cell(c, r, std::to_string(r * 10 + c) + (c == 4 ? "%" : ""));
    k.set_text("cb_fonts", "isocp.shx");
    k.set_text("lab_kat", "/usr/share/cad/fonts");
    k.set_checked("cb_DescriptionOnLeft", true);
    k.set_checked("cb_TextHeightInTableLikeForType", false);
    k.set_checked("cb_TextColorInTableLikeForType", false);
  }

  void zapisz(bool lista, const char* slowo = "opcje") {
    if (lista) {
      zapisz_opcje_ll(p, path, slowo, true);
      ASSERT_TRUE(zapisz_linie_robocze(p, path));
    } else {
      ASSERT_TRUE(zapisz_opcje(p, path, slowo));
    }
  }

  void czytaj_z(const std::string& tekst, const char* slowo = "opcje") {
    ASSERT_TRUE(platform::write_file_atomic(path, "[format]\nutf=1\n" + tekst));
    czytaj_opcje(p, path, slowo);
  }

  std::size_t ostrzezenia() const { return t.fakes.messages.asked.size(); }
};

// Written by either writer, read by "opcje" into a fresh program: every layer,
// line kind, text-kind cell and font key comes back.
TEST_F(SettingsDrawing, OptionsRoundTripWithEitherWriter) {
  for (const bool lista : {true, false}) {
    SCOPED_TRACE(lista ? "list writer" : "in-place writer");
    test::TestProgram b(t.home);
    Ttopcje& ob = *b.p().okno_opcji;
    edytuj();
    zapisz(lista);
    czytaj_opcje(b.p(), path, "opcje");
    EXPECT_EQ(ob.kontrolki.grid("sag_Layers"), warstwy());
    EXPECT_EQ(ob.kontrolki.grid("sag_Fonts"), teksty());
    EXPECT_EQ(ob.zmienne.definicje_linii, linie());
    RefreshSag_Lines(k, linie());
    EXPECT_EQ(ob.kontrolki.grid("sag_Lines"), k.grid("sag_Lines"));
    for (const char* c : {"cb_fonts", "lab_kat"}) EXPECT_EQ(ob.kontrolki.text(c), k.text(c)) << c;
    for (const char* c : {"cb_DescriptionOnLeft", "cb_TextHeightInTableLikeForType", "cb_TextColorInTableLikeForType"})
      EXPECT_EQ(ob.kontrolki.checked(c), k.checked(c)) << c;
    EXPECT_EQ(ob.kontrolki.at("cb_warstwy").items, (std::vector<std::string>{"0", "Rury", "Opisy_2"}));
    std::filesystem::remove(path);
  }
}

TEST_F(SettingsDrawing, LinesGridShowsTheKinds) {
  edytuj();
  czytaj_z("");  // the kinds as read: fixed at their defaults, no user kinds
  EXPECT_EQ(linie(), domyslne_definicje_linii());
  edytuj();
  o.FormShow();
  const GridCells& g = k.grid("sag_Lines");
  ASSERT_EQ(g.RowCount, 18);
  EXPECT_EQ(g.cell(0, 1), "Teren istniejący");  // fixed kinds keep their names
  EXPECT_EQ(g.cell(0, 16), "Linia wody");
  EXPECT_EQ(g.cell(0, 17), "Rów");
  EXPECT_EQ(g.cell(1, 4), kOff);
  EXPECT_EQ(g.cell(2, 1), "256");
  EXPECT_EQ(g.cell(3, 16), "Opisy_2");
  EXPECT_EQ(g.cell(4, 16), kOn);
  EXPECT_EQ(g.cell(5, 12), "w,k,");
}

// A change of language reads the user kinds with all seven fields, so the next
// save writes them as they were.
TEST_F(SettingsDrawing, LanguageSwitchKeepsUserKindsWhole) {
  edytuj();
  zapisz(true);
  const std::string przed = load_ini(path).to_text();
  const std::vector<linia_def> zapisane = linie();
  linie().resize(liczba_linii_stalych);
  k.set_text("cb_Language", "english");
  // The switch itself takes no line kinds: they are the open project's.
  czytaj_opcje(p, path, "lang");
  EXPECT_EQ(linie().size(), liczba_linii_stalych);
  // Read in the other language, the user kinds come back whole.
  czytaj_opcje(p, path, "opcje");
  EXPECT_EQ(linie(), zapisane);
  k.set_text("cb_Language", "polski");
  zapisz(false);
  const IniDocument po = load_ini(path);
  for (const char* sekcja : {"warstwy", "linie", "lines"}) {
    const IniDocument d = IniDocument::parse(przed);
    ASSERT_NE(d.section(sekcja), nullptr) << sekcja;
    for (const IniLine& l : d.section(sekcja)->lines) EXPECT_EQ(po.read(sekcja, l.key), l.value) << l.key;
  }
}

TEST_F(SettingsDrawing, KeyOrderOfEachWriter) {
  edytuj();
  zapisz_opcje_ll(p, path, "plik", true);
  std::vector<std::string> sekcje, font;
  std::string biezaca;
  for (const std::string& l : p.linie_robocze.lines) {
    if (l.empty()) continue;
    if (l.front() == '[') {
      biezaca = l;
      if (l == "[warstwy]" || l == "[linie]" || l == "[lines]" || l == "[font]") sekcje.push_back(l);
    } else if (biezaca == "[font]") {
      font.push_back(l.substr(0, l.find('=')));
    }
  }
  EXPECT_EQ(sekcje, (std::vector<std::string>{"[warstwy]", "[linie]", "[lines]", "[font]"}));
  ASSERT_EQ(font.size(), 45u);
  EXPECT_EQ(font[0], "dir");
  EXPECT_EQ(font[1], "nazwa");
  EXPECT_EQ(font[2], "pro_wys");
  EXPECT_EQ(font[8], "opi_kol");
  EXPECT_EQ(font[41], "sch_war");
  EXPECT_EQ(font[42], "opisy");
  EXPECT_EQ(font[44], "kolor_jak_typ");

  // The in-place writer into a new file: the five other keys before the grid.
  zapisz(false);
  const IniDocument d = load_ini(path);
  const IniSection* f = d.section("font");
  ASSERT_NE(f, nullptr);
  std::vector<std::string> klucze;
  for (const IniLine& l : f->lines)
    if (l.has_value) klucze.push_back(l.key);
  ASSERT_EQ(klucze.size(), 45u);
  EXPECT_EQ(std::vector<std::string>(klucze.begin(), klucze.begin() + 6),
            (std::vector<std::string>{"dir", "nazwa", "opisy", "opisy_jak_typ", "kolor_jak_typ", "pro_wys"}));
  EXPECT_EQ(d.read("linie", "rysuj"), "ţţţ¨ţţţţţ¨ţţţ¨¨");
  EXPECT_EQ(d.read("lines", "line_1"), "0¤user¤Rów¤256¤a¤0¤0");
  EXPECT_EQ(d.read("warstwy", "w1"), std::string("Rury") + RS + "3" + RS + "1" + RS + "1" + RS + kOn);
}

// Writing in place rewrites the three list sections whole: kinds and layers
// deleted since leave no keys behind; with no user kinds there is no [lines].
TEST_F(SettingsDrawing, InPlaceWriterLeavesNoStaleKeys) {
  edytuj();
  zapisz(false);
  linie().resize(liczba_linii_stalych);
  warstwy().set_row_count(2);
  zapisz(false);
  const IniDocument d = load_ini(path);
  EXPECT_FALSE(d.has_section("lines"));
  EXPECT_TRUE(d.has_key("warstwy", "w0"));
  EXPECT_FALSE(d.has_key("warstwy", "w1"));
  czytaj_opcje(p, path, "opcje");
  EXPECT_EQ(linie().size(), liczba_linii_stalych);
}

TEST_F(SettingsDrawing, ProjectReadLeavesFontFolderFontAndFlags) {
  edytuj();
  zapisz(true, "plik");
  k.set_text("cb_fonts", "arial");
  k.set_text("lab_kat", "x");
  k.set_checked("cb_DescriptionOnLeft", false);
  teksty().set_cell(1, 1, "5");
  czytaj_opcje(p, path, "plik");
  EXPECT_EQ(k.text("cb_fonts"), "arial");
  EXPECT_EQ(k.text("lab_kat"), "x");
  EXPECT_FALSE(k.checked("cb_DescriptionOnLeft"));
  EXPECT_EQ(teksty().cell(1, 1), "11");  // the grid travels with the project
}

// Reading [linie] and [lines]: what each value gives the line kinds.
struct LinieCase {
  const char* name;
  const char* ini;
  std::size_t kinds;          // kinds after the read
  std::vector<std::uint16_t> colours;  // of kinds 0.. (as many as given)
  const char* drawn;          // "1"/"0" per kind 0.. (as many as given)
  bool warned;
};

TEST_F(SettingsDrawing, ReadingLineKinds) {
  const std::vector<LinieCase> cases{
      {"no sections", "", 15, {94, 7, 40, 12, 190, 8, 8, 8, 5, 9, 1, 7, 7, 40, 64}, "111111111011100", false},
      {"three colours", "[linie]\nkolory=1\x1E" "2\x1E" "3\x1E\n", 15, {1, 2, 3, 12, 190}, "", false},
      {"empty colour item takes the default", "[linie]\nkolory=1\x1E\x1E" "3\x1E\n", 15, {1, 7, 3}, "", false},
      {"colour not a number", "[linie]\nkolory=x\x1E" "5\x1E\n", 15, {94, 5}, "", true},
      {"colours outside 1..256 do not wrap", "[linie]\nkolory=65537\x1E" "0\x1E" "256\x1E\n", 15, {94, 7, 256}, "",
       true},
      {"two draw glyphs", "[linie]\nrysuj=ţţ\n", 15, {}, "111111111011100", false},
      {"draw glyphs off", "[linie]\nrysuj=¨¨¨\n", 15, {}, "000111111011100", false},
      {"gap in user kinds", "[lines]\nline_0=1¤a¤A¤3¤a¤0¤0\nline_2=1¤b¤B¤3¤a¤0¤0\n", 16, {}, "", false},
      {"user kind of too few fields", "[lines]\nline_0=0¤teren\n", 16, {}, "", false},
      {"user kind with no fields", "[lines]\nline_0=\nline_1=1¤a¤A¤3¤a¤0¤0\n", 16, {}, "", true},
      {"user colour not a number", "[lines]\nline_0=1¤a¤A¤zz¤a¤0¤0\n", 15, {}, "", true},
      {"user colour beyond 256", "[lines]\nline_0=1¤a¤A¤300¤a¤0¤0\n", 16, {}, "", true},
  };
  for (const LinieCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t przed = ostrzezenia();
    linie().push_back(nowa_linia_uzytkownika());  // every read replaces the user kinds
    czytaj_z(c.ini);
    ASSERT_EQ(linie().size(), c.kinds);
    for (std::size_t i = 0; i < c.colours.size(); ++i) EXPECT_EQ(linie()[i].kolor_linii, c.colours[i]) << i;
    for (std::size_t i = 0; c.drawn[i] != '\0'; ++i) EXPECT_EQ(linie()[i].rysuj_linie, c.drawn[i] == '1') << i;
    for (std::size_t i = 0; i < liczba_linii_stalych; ++i) EXPECT_EQ(linie()[i].nazwa_linii, linie_stale()[i].klucz);
    EXPECT_EQ(ostrzezenia() > przed, c.warned);
  }
}

TEST_F(SettingsDrawing, UserKindFieldsAndTheirDefaults) {
  czytaj_z("[lines]\nline_0=0¤teren¤Teren¤12¤k,¤Rury\nline_1=1¤x¤Opis\nline_2=1¤y¤Y¤300¤a¤0¤0\n");
  ASSERT_EQ(linie().size(), 18u);
  EXPECT_EQ(linie()[15], (linia_def{"teren", "Teren", "Rury", "k,", 12, false, true}));  // six fields: like the pipe
  EXPECT_EQ(linie()[16], (linia_def{"x", "Opis", "0", "a", 1, true, true}));
  EXPECT_EQ(linie()[17].kolor_linii, 1);
  EXPECT_EQ(k.grid("sag_Lines").RowCount, 19);
}

// Reading [warstwy]: the layers grid from row 1 as name, colour, line type, weight, lock.
struct WarstwyCase {
  const char* name;
  const char* ini;
  std::vector<std::vector<std::string>> rows;  // cells 1..5 from row 1
  bool warned;
};

TEST_F(SettingsDrawing, ReadingLayers) {
  const std::string ciagla = line_type_items()[0];
  const std::string kreskowa = line_type_items()[1];
  const std::vector<WarstwyCase> cases{
      {"no section", "", {{"Linie", "1", ciagla, "1", kOff}}, false},
      {"full rows", "[warstwy]\nw0=0\x1E" "7\x1E" "0\x1E" "1\x1E" "ţ\nw1=A\x1E" "3\x1E" "1\x1E" "2\x1E" "¨\n",
       {{"0", "7", ciagla, "1", kOn}, {"A", "3", kreskowa, "2", kOff}}, false},
      {"short values padded", "[warstwy]\nw0=A\nw1=B\x1E" "5\n", {{"A", "1", ciagla, "1", kOff}, {"B", "5", ciagla, "1", kOff}},
       false},
      {"later values of one or six fields passed over",
       "[warstwy]\nw0=A\x1E" "1\nw1=B\nw2=C\x1E" "1\x1E" "0\x1E" "1\x1E" "¨\x1E" "x\nw3=D\x1E" "2\n",
       {{"A", "1", ciagla, "1", kOff}, {"D", "2", ciagla, "1", kOff}}, false},
      {"gap ends the list", "[warstwy]\nw0=A\x1E" "1\nw2=C\x1E" "1\n", {{"A", "1", ciagla, "1", kOff}}, false},
      {"line type past the list", "[warstwy]\nw0=A\x1E" "1\x1E" "9\n", {{"A", "1", ciagla, "1", kOff}}, true},
      {"line type not a number", "[warstwy]\nw0=A\x1E" "1\x1E" "q\n", {{"A", "1", ciagla, "1", kOff}}, true},
  };
  for (const WarstwyCase& c : cases) {
    SCOPED_TRACE(c.name);
    dodaj_warstwe("stara", "1", ciagla, "1", kOff);
    const std::size_t przed = ostrzezenia();
    czytaj_z(c.ini);
    ASSERT_EQ(warstwy().RowCount, static_cast<int>(c.rows.size()) + 1);
    for (std::size_t r = 0; r < c.rows.size(); ++r) {
      EXPECT_EQ(warstwy().cell(0, static_cast<int>(r) + 1), std::to_string(r + 1));
      for (std::size_t col = 0; col < 5; ++col)
        EXPECT_EQ(warstwy().cell(static_cast<int>(col) + 1, static_cast<int>(r) + 1), c.rows[r][col]) << r << "," << col;
    }
    EXPECT_EQ(ostrzezenia() > przed, c.warned);
  }
}

// A layer whose line type is none of the pictures is written as continuous; an
// empty lock cell reads back as unlocked.
TEST_F(SettingsDrawing, UnknownLineTypeAndEmptyLockReadBackAsDefaults) {
  dodaj_warstwe("A", "2", "kropki", "1", "");
  zapisz(true);
  czytaj_opcje(p, path, "opcje");
  EXPECT_EQ(warstwy().cell(3, 2), line_type_items()[0]);
  EXPECT_EQ(warstwy().cell(5, 2), kOff);
}

TEST_F(SettingsDrawing, FontIsChosenFromTheListWithoutRegardToCase) {
  t.fakes.fonts.families = {"Tahoma", "arial"};
  czytaj_z("[font]\nnazwa=TAHOMA\n");
  EXPECT_EQ(k.at("cb_fonts").items, (std::vector<std::string>{"arial", "Tahoma"}));
  EXPECT_EQ(k.text("cb_fonts"), "Tahoma");
  EXPECT_EQ(k.item_index("cb_fonts"), 1);
  czytaj_z("[font]\nnazwa=romans.shx\n");  // not in the list: kept as it is
  EXPECT_EQ(k.text("cb_fonts"), "romans.shx");
  czytaj_z("");
  EXPECT_EQ(k.text("cb_fonts"), "arial");
  EXPECT_EQ(k.text("lab_kat"), "\\fonts");
  EXPECT_EQ(teksty().cell(4, 2), "100%");
  EXPECT_EQ(teksty().cell(3, 8), "18");
}

// The grids of the drawing pages open the pickers on a double click; what is
// chosen lands in the cell, and for the lines in their kinds, which the next
// save writes.
TEST_F(SettingsDrawing, DoubleClicksOpenThePickersAndEditsReachTheLineKinds) {
  o.FormShow();
  int najwyzszy = 0;
  t.fakes.window_host.during_modal = [&](platform::Form& f) {
    if (&f == p.tkolory.get()) {
      najwyzszy = p.tkolory->se_kolor_MaxValue;
      p.tkolory->ustaw_kolor(300);  // kept within what the grid allows
      p.tkolory->sb_okClick();
    } else {
      p.tMedia->clb_Media_Checked.fill(false);
      p.tMedia->clb_Media_Checked[2] = true;
      p.tMedia->b_OKClick();
    }
    return f.ModalResult;
  };
  EXPECT_TRUE(o.siatka_DblClick("sag_Lines", 2, 2));
  EXPECT_EQ(najwyzszy, 256);
  EXPECT_EQ(linie()[1].kolor_linii, 256);
  EXPECT_TRUE(o.siatka_DblClick("sag_Layers", 2, 1));
  EXPECT_EQ(najwyzszy, 255);
  EXPECT_EQ(warstwy().cell(2, 1), "255");
  EXPECT_TRUE(o.siatka_DblClick("sag_Fonts", 2, 8));
  EXPECT_EQ(teksty().cell(2, 8), "256");
  EXPECT_TRUE(o.siatka_DblClick("sag_Lines", 5, 15));
  EXPECT_EQ(linie()[14].media_linii, "d,");
  EXPECT_EQ(k.grid("sag_Lines").cell(5, 15), "d,");
  EXPECT_TRUE(o.siatka_DblClick("sag_Lines", 1, 1));
  EXPECT_FALSE(linie()[0].rysuj_linie);
  EXPECT_TRUE(o.siatka_DblClick("sag_Layers", 5, 1));
  EXPECT_EQ(warstwy().cell(5, 1), kOn);
  // Cells the form does not take are edited as usual.
  EXPECT_FALSE(o.siatka_DblClick("sag_Lines", 3, 1));
  EXPECT_FALSE(o.siatka_DblClick("sag_Lines", 0, 1));
  EXPECT_FALSE(o.siatka_DblClick("sag_TableContent", 2, 1));

  // A typed layer, and a colour emptied, go through to the kinds.
  k.grid("sag_Lines").set_cell(3, 2, "Rury");
  k.grid("sag_Lines").set_cell(2, 3, "");
  o.control_changed("sag_Lines");
  EXPECT_EQ(linie()[1].warstwa_linii, "Rury");
  EXPECT_EQ(linie()[2].kolor_linii, 1);
  EXPECT_EQ(k.grid("sag_Lines").cell(2, 3), "1");
  zapisz(true);
  czytaj_opcje(p, path, "opcje");
  EXPECT_EQ(linie()[1].warstwa_linii, "Rury");
  EXPECT_EQ(linie()[14].media_linii, "d,");
}

// The font list: the fonts folder's files above the machine's fonts; the font
// read from the settings is chosen in it after the list is filled.
TEST_F(SettingsDrawing, FontListFromTheMachineAndTheFontsFolder) {
  const std::string folder = t.home.str() + "/fonts";
  std::filesystem::create_directories(folder + "/podkatalog");
  for (const char* plik : {"ROMANS.SHX", "txt.shx", "readme"}) ASSERT_TRUE(platform::write_file_atomic(folder + "/" + plik, "x"));
  t.fakes.fonts.families = {"Tahoma", "Arial", "Tahoma", "DejaVu Sans"};
  const std::vector<std::string> lista{"romans.shx", "txt.shx", "Arial", "DejaVu Sans", "Tahoma"};

  czytaj_z("[font]\ndir=" + folder + "\nnazwa=ROMANS.shx\n");
  EXPECT_EQ(k.at("cb_fonts").items, lista);
  EXPECT_EQ(k.text("cb_fonts"), "romans.shx");
  czytaj_z("[font]\ndir=" + folder + "\n");
  EXPECT_EQ(k.text("cb_fonts"), "Arial");

  // Another folder chosen with the button fills the list again.
  t.fakes.fonts.families = {"Liberation Sans"};
  k.set_text("cb_fonts", "Tahoma");
  t.fakes.file_dialogs.folder_answers = {folder + "/podkatalog"};
  o.sb_FolderClick();
  EXPECT_EQ(k.text("lab_kat"), folder + "/podkatalog");
  EXPECT_EQ(k.at("cb_fonts").items, std::vector<std::string>{"Liberation Sans"});
  EXPECT_EQ(k.text("cb_fonts"), "Tahoma");  // no "arial" to choose: the font stays
}

// A text-kind cell or a scale the options dialog would not take is a damaged
// value when read, from a settings file and from a project alike: the key's
// default, and the key named in the warning. What the dialog takes is kept.
TEST_F(SettingsDrawing, TextKindsAndScalesOutsideWhatTheDialogTakesTakeTheirDefaults) {
  const struct {
    const char* sekcja;
    const char* klucz;
    GridCells& (*siatka)(OptionStore&);  // none: the scale step's edit
    int kolumna, wiersz;
    const char* domyslna;
    const char* dopuszczone;  // the values of the table below it keeps, by their index
  } klucze[] = {
      {"font", "pro_wys", [](OptionStore& s) -> GridCells& { return s.grid("sag_Fonts"); }, 1, 1, "19", ""},
      {"font", "kol_kol", [](OptionStore& s) -> GridCells& { return s.grid("sag_Fonts"); }, 2, 4, "84", "3"},
      {"font", "sch_ods", [](OptionStore& s) -> GridCells& { return s.grid("sag_Fonts"); }, 3, 8, "18", "3"},
      {"font", "opi_sze", [](OptionStore& s) -> GridCells& { return s.grid("sag_Fonts"); }, 4, 2, "100%", ""},
      {"format", "skalax", [](OptionStore& s) -> GridCells& { return s.grid("sag_DrawingProperties"); }, 1, 1,
       "200", ""},
      {"format", "skalay_schemat",
       [](OptionStore& s) -> GridCells& { return s.grid("sag_DrawingProperties"); }, 3, 2, "100", ""},
      {"format", "krot_x", nullptr, 0, 0, "50", ""},
  };
  const char* wartosci[] = {"abc", "", "-1", "0", "2147483648", "1e300", "0,0001", "12abc", "7.5"};
  for (const char* slowo : {"opcje", "plik"}) {
    for (const auto& c : klucze) {
      const auto komorka = [&]() -> std::string {
        return c.siatka ? c.siatka(k).cell(c.kolumna, c.wiersz) : k.text("e_skala_krot");
      };
      for (std::size_t i = 0; i < std::size(wartosci); ++i) {
        const std::string wpis = std::string(c.klucz) + "=" + wartosci[i];
        SCOPED_TRACE(std::string(slowo) + " [" + c.sekcja + "] " + wpis);
        // What the cell held before must not survive either.
        if (c.siatka) c.siatka(k).set_cell(c.kolumna, c.wiersz, "77");
        else k.set_text("e_skala_krot", "77");
        t.fakes.messages.asked.clear();
        czytaj_z("[" + std::string(c.sekcja) + "]\n" + wpis + "\n", slowo);
        const bool dopuszczona = std::string_view(c.dopuszczone).find(static_cast<char>('0' + i)) != std::string::npos;
        if (dopuszczona) {
          EXPECT_EQ(komorka(), wartosci[i]);
          EXPECT_TRUE(t.fakes.messages.asked.empty());
          continue;
        }
        EXPECT_EQ(komorka(), c.domyslna);
        ASSERT_EQ(t.fakes.messages.asked.size(), 1u);
        const std::string& tekst = t.fakes.messages.asked[0].text;
        EXPECT_NE(tekst.find("zawiera błędne wartości"), std::string::npos) << tekst;
        EXPECT_NE(tekst.find("[" + std::string(c.sekcja) + "] " + wpis), std::string::npos) << tekst;
      }
    }
  }
  // The bounds themselves, and a width factor written without its "%", are kept.
  t.fakes.messages.asked.clear();
  czytaj_z("[font]\npro_wys=1000\nopi_sze=1\nkol_kol=256\nkom_ods=1000\nkol_sze=90\n[format]\nskalax=100000\n"
           "krot_x=5000\n");
  EXPECT_TRUE(t.fakes.messages.asked.empty());
  EXPECT_EQ(teksty().cell(1, 1), "1000");
  EXPECT_EQ(teksty().cell(4, 2), "1");
  EXPECT_EQ(teksty().cell(2, 4), "256");
  EXPECT_EQ(teksty().cell(3, 3), "1000");
  EXPECT_EQ(teksty().cell(4, 4), "90");
  EXPECT_EQ(k.grid("sag_DrawingProperties").cell(1, 1), "100000");
  EXPECT_EQ(k.text("e_skala_krot"), "5000");
}

// The text-kind grid keeps a cell whose number the reader would refuse, and
// says why; what lies within the column's range is taken.
TEST_F(SettingsDrawing, TheTextKindGridTakesOnlyWhatTheReaderTakes) {
  const struct {
    int kolumna;
    const char* wpisany;
    const char* w_komorce;  // none: refused, the cell keeps "7"
  } przypadki[] = {
      {1, "0", nullptr},     {1, "1001", nullptr}, {1, "1000", "1000"}, {2, "257", nullptr},
      {2, "256", "256"},     {3, "0", "0"},        {4, "0", nullptr},   {4, "150", "150%"},
  };
  for (const auto& c : przypadki) {
    SCOPED_TRACE(std::to_string(c.kolumna) + ": " + c.wpisany);
    teksty().set_cell(c.kolumna, 3, "7");
    t.fakes.messages.asked.clear();
    o.siatka_EditDone("sag_Fonts", c.kolumna, 3, c.wpisany);
    EXPECT_EQ(teksty().cell(c.kolumna, 3), c.w_komorce ? c.w_komorce : "7");
    EXPECT_EQ(t.fakes.messages.asked.size(), c.w_komorce ? 0u : 1u);
    if (c.w_komorce == nullptr && !t.fakes.messages.asked.empty()) {
      EXPECT_NE(t.fakes.messages.asked[0].text.find("poza zakresem tej kolumny"), std::string::npos);
    }
  }
}

// A project whose settings hold damaged text kinds and scales draws exactly
// as one that holds none of those keys.
TEST_F(SettingsDrawing, ADrawingOfDamagedTextKindsAndScalesIsTheDefaultOne) {
  test::profil_z_wezlami(p, {0, 30, 70});
  const auto rysunek = [this](const std::string& ustawienia) {
    czytaj_z(ustawienia, "plik");
    std::string dxf;
    EXPECT_TRUE(p.Form1->draw_make("in"));
    EXPECT_TRUE(platform::read_file(p.katalog_konfiguracji + "rysunek.dxf", dxf));
    return dxf;
  };
  const std::string domyslny = rysunek("[inne]\nodstep=15\n");
  ASSERT_FALSE(domyslny.empty());
  t.fakes.messages.asked.clear();
  const std::string uszkodzony =
      rysunek("[font]\npro_wys=-2147483648\npro_sze=abc\nopi_ods=1e300\nkom_kol=x\ndter_wys=0\n"
              "[format]\nskalax=0,0001\nskalay=\nskalax_przekroj=2147483648\n");
  ASSERT_EQ(t.fakes.messages.asked.size(), 1u);
  EXPECT_NE(t.fakes.messages.asked[0].text.find("pro_wys=-2147483648"), std::string::npos);
  EXPECT_TRUE(uszkodzony == domyslny) << "the damaged settings drew something else than the defaults";
}

// One reading of each number of the drawing settings: the settings reader's
// check, the options dialog and the drawing take the same texts, and refuse the
// same. Blanks around a decimal number are taken; a hexadecimal number or an
// exponent is no number of these settings anywhere.
TEST_F(SettingsDrawing, TheCheckTheDialogAndTheDrawingAgreeOnEveryNumber) {
  test::profil_z_wezlami(p, {0, 30, 70});
  const struct {
    const char* sekcja;
    const char* klucz;
    const char* siatka;  // none: the scale step's edit
    int kolumna, wiersz;
    const char* domyslna;
  } komorki[] = {
      {"font", "pro_wys", "sag_Fonts", 1, 1, "19"},
      {"font", "pro_kol", "sag_Fonts", 2, 1, "7"},
      {"font", "pro_ods", "sag_Fonts", 3, 1, "4"},
      {"font", "pro_sze", "sag_Fonts", 4, 1, "90%"},
      {"format", "skalay", "sag_DrawingProperties", 1, 2, "100"},
      {"format", "skalax_schemat", "sag_DrawingProperties", 3, 1, "100"},
      {"format", "krot_x", nullptr, 0, 0, "50"},
  };
  const struct {
    const char* tekst;
    bool liczba;  // taken as 12
  } wartosci[] = {{"0x10", false}, {"$10", false}, {"1e2", false}, {" 12", true}, {"12 ", true}, {"12", true}};
  const auto rysunek = [this](bool udany) {
    std::filesystem::remove(p.katalog_konfiguracji + "rysunek.dxf");
    t.fakes.messages.asked.clear();
    EXPECT_EQ(p.Form1->draw_make("in"), udany);
    std::string dxf;
    platform::read_file(p.katalog_konfiguracji + "rysunek.dxf", dxf);
    return dxf;
  };
  for (const auto& c : komorki) {
    const auto komorka = [&]() -> std::string {
      return c.siatka ? k.grid(c.siatka).cell(c.kolumna, c.wiersz) : k.text("e_skala_krot");
    };
    const auto wpisz = [&](const std::string& v) {
      if (c.siatka) k.grid(c.siatka).set_cell(c.kolumna, c.wiersz, v);
      else k.set_text("e_skala_krot", v);
    };
    // Whether the control holds 12, with the blanks and the "%" it may keep.
    const auto dwanascie = [&] {
      std::string t = komorka();
      std::erase_if(t, [](char z) { return z == ' ' || z == '%'; });
      return t == "12";
    };
    // The drawing of 12 to compare with, every other setting as the reads below leave it.
    czytaj_z("[" + std::string(c.sekcja) + "]\n" + c.klucz + "=12\n", "opcje");
    const std::string z_liczba = c.siatka ? rysunek(true) : std::string();
    for (const auto& v : wartosci) {
      SCOPED_TRACE(std::string(c.klucz) + "=\"" + v.tekst + "\"");
      // The check of the settings reader.
      wpisz("77");
      t.fakes.messages.asked.clear();
      czytaj_z("[" + std::string(c.sekcja) + "]\n" + c.klucz + "=" + v.tekst + "\n", "opcje");
      if (v.liczba) {
        EXPECT_TRUE(dwanascie()) << komorka();
      } else {
        EXPECT_EQ(komorka(), c.domyslna);
      }
      EXPECT_EQ(t.fakes.messages.asked.size(), v.liczba ? 0u : 1u);
      // The dialog: a grid cell keeps what it held, the scale step takes its default.
      wpisz("77");
      t.fakes.messages.asked.clear();
      if (c.siatka) {
        o.siatka_EditDone(c.siatka, c.kolumna, c.wiersz, v.tekst);
        if (!v.liczba) {
          EXPECT_EQ(komorka(), "77");
        }
      } else {
        k.set_text("e_skala_krot", v.tekst);
        o.control_exit("e_skala_krot");
        if (!v.liczba) {
          EXPECT_EQ(komorka(), "50");
        }
      }
      if (v.liczba) {
        EXPECT_TRUE(dwanascie()) << komorka();
      }
      ASSERT_EQ(t.fakes.messages.asked.size(), v.liczba ? 0u : 1u);
      if (!v.liczba) {
        EXPECT_NE(t.fakes.messages.asked[0].text.find("poza zakresem"), std::string::npos);
      }
      // The drawing, of the text put in the store by other means.
      wpisz(v.tekst);
      if (!c.siatka) {
        EXPECT_EQ(ustawienia_rysowania_z_opcji(k).krok_skali, v.liczba ? 12 : 50);
      } else if (v.liczba) {
        EXPECT_TRUE(rysunek(true) == z_liczba) << "drawn otherwise than 12";
      } else if (std::string_view(c.siatka) == "sag_Fonts") {
        rysunek(false);
        ASSERT_EQ(t.fakes.messages.asked.size(), 1u);
        EXPECT_NE(t.fakes.messages.asked[0].text.find("sag_Fonts (" + std::to_string(c.kolumna) + ", " +
                                                      std::to_string(c.wiersz) + ") = \"" + v.tekst + "\""),
                  std::string::npos)
            << t.fakes.messages.asked[0].text;
      } else {
        // A scale the check refuses is drawn as the check's default.
        const std::string odrzucona = rysunek(true);
        wpisz(c.domyslna);
        EXPECT_TRUE(rysunek(true) == odrzucona) << "drawn otherwise than the default";
      }
    }
    wpisz(c.domyslna);
  }
}

// The scale grid refuses, with the range, a denominator the settings reader
// would refuse; the title rows take any text.
TEST_F(SettingsDrawing, TheScaleGridTakesOnlyWhatTheReaderTakes) {
  const struct {
    int kolumna, wiersz;
    const char* wpisany;
    bool przyjety;
  } przypadki[] = {
      {1, 1, "0", false},  {1, 2, "-5", false},       {2, 1, "100001", false}, {3, 2, "", false},
      {2, 2, "abc", false}, {1, 1, "1", true},         {3, 1, "100000", true},  {2, 2, "250", true},
      {1, 3, "PLAN", true}, {2, 4, "", true},
  };
  for (const auto& c : przypadki) {
    SCOPED_TRACE(std::to_string(c.kolumna) + ", " + std::to_string(c.wiersz) + ": " + c.wpisany);
    GridCells& g = k.grid("sag_DrawingProperties");
    g.set_cell(c.kolumna, c.wiersz, "7");
    t.fakes.messages.asked.clear();
    o.siatka_EditDone("sag_DrawingProperties", c.kolumna, c.wiersz, c.wpisany);
    EXPECT_EQ(g.cell(c.kolumna, c.wiersz), c.przyjety ? c.wpisany : "7");
    ASSERT_EQ(t.fakes.messages.asked.size(), c.przyjety ? 0u : 1u);
    if (!c.przyjety) {
      EXPECT_NE(t.fakes.messages.asked[0].text.find("od 1 do 100000"), std::string::npos)
          << t.fakes.messages.asked[0].text;
    }
  }
  // The scale step: leaving it with a step the reader refuses gives the default, and says so.
  for (const char* krok : {"0", "-5", "5001", "", "2,5"}) {
    SCOPED_TRACE(krok);
    t.fakes.messages.asked.clear();
    k.set_text("e_skala_krot", krok);
    o.control_exit("e_skala_krot");
    EXPECT_EQ(k.text("e_skala_krot"), "50");
    ASSERT_EQ(t.fakes.messages.asked.size(), 1u);
    EXPECT_NE(t.fakes.messages.asked[0].text.find("od 1 do 5000. Przyjęto 50."), std::string::npos)
        << t.fakes.messages.asked[0].text;
  }
  for (const char* krok : {"1", "5000", "25"}) {
    t.fakes.messages.asked.clear();
    k.set_text("e_skala_krot", krok);
    o.control_exit("e_skala_krot");
    EXPECT_EQ(k.text("e_skala_krot"), krok);
    EXPECT_TRUE(t.fakes.messages.asked.empty());
  }
}

TEST_F(SettingsDrawing, ValidLayerIsExactlyAGridName) {
  dodaj_warstwe("rura", "1", "", "1", kOff);
  EXPECT_EQ(valid_warstwa(k, "rura"), "rura");
  EXPECT_EQ(valid_warstwa(k, "Rura"), "0");
  EXPECT_EQ(valid_warstwa(k, ""), "0");
}

}  // namespace
}  // namespace zen::configuration_settings_drawing_test
