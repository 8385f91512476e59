// Every writer of a file kept in the ANSI code page, handed a character that
// windows-1250 lacks: what its reader gives back is the text written, never a
// "?" in place of the character.
#include "documents/templates.h"
#include "documents/ttwarnings.h"
#include "drawing/containers.h"
#include "drawing/dxf_reader.h"
#include "drawing/entities.h"
#include "model/encoding.h"
#include "model/ini_text.h"
#include "quantities/biblioteka_pozycji.h"
#include "quantities/katalog_rms.h"
#include "support/files.h"
#include "support/temp_dir.h"
#include "support/test_program.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace zen::program_code_page_writers_test {
namespace {

// The UTF-8 byte order mark as raw bytes, so the tests can compare the head of a file byte for
// byte.
const std::string kBom = "\xEF\xBB\xBF";

// Runs through the shell with both output streams dropped, so the status is all that comes back, 0
// for success. The arguments go in unquoted, so a path in them must hold no spaces.
int driver(const std::string& args) {
  return std::system((std::string(ZEN_BINARY_DIR) + "/zen-driver " + args + " >/dev/null 2>&1").c_str());
}

// A library in the code page with a position of its own, which must come
// through the change of encoding whole.
std::string biblioteka_ansi(const test::TempDir& dir) {
  const std::string plik = dir.file("knrw.ini");
  test::zapisz_plik(plik, utf8_to_cp1250("[Wykop ręczny]\r\nopis=żółw\r\n"));
  return plik;
}

// The positions of a library file as the estimate window loads them; the
// position written must stand beside the one that was there.
std::vector<koszt_pozycja> wczytane(const std::string& plik) {
  const auto d = read_ini_file(plik);
  if (!d) return {};
  std::vector<koszt_pozycja> p = pozycje_z_biblioteki(*d);
  // Two positions: the one from biblioteka_ansi and the one just written. A [format] section added
  // by the change to UTF-8 must not count as a third. EXPECT rather than ASSERT, since ASSERT
  // needs a function returning void.
  EXPECT_EQ(p.size(), 2u);
  for (const koszt_pozycja& q : p)
    if (q.klucz == "Wykop ręczny") {
      EXPECT_EQ(q.opis, "żółw");
    }
  return p;
}

// One round trip: write_and_read takes UTF-8 text, passes it through a writer and its reader, and
// returns what was read. A reader that finds nothing gives "(none)", which equals no tested text,
// so the comparison fails.
struct Writer {
  const char* name;
  std::function<std::string(const std::string&)> write_and_read;
};

const std::vector<Writer>& writers() {
  // Built once, at the first call. The lambdas capture nothing and make their own directory or
  // program for each text, so no run sees the files of another.
  static const std::vector<Writer> w{
      {"library position's description",
       [](const std::string& t) {
         test::TempDir dir;
         const std::string plik = biblioteka_ansi(dir);
         koszt_pozycja p;
         p.klucz = "Rura";
         p.opis = t;
         koszt_material m;
         m.rodzaj = u'r';
         m.main.kod = 7;
         m.norma = 0.25;
         p.materialy = {m};
         EXPECT_TRUE(zapisz_pozycje_biblioteki(plik, p, ','));
         // Written again with plain text, the file keeps what it holds.
         koszt_pozycja druga = p;
         druga.klucz = "Studnia";
         druga.opis = "Studnia";
         EXPECT_TRUE(zapisz_pozycje_biblioteki(plik, druga, ','));
         // The material must outlive both the change of encoding and the second write, not just
         // the description beside it.
         EXPECT_EQ(elementy_pozycji(load_ini(plik), "Rura").size(), 1u);
         for (const koszt_pozycja& q : pozycje_z_biblioteki(load_ini(plik)))
           if (q.klucz == "Rura") return q.opis;
         return std::string("(none)");
       }},
      {"library position's key",
       [](const std::string& t) {
         test::TempDir dir;
         const std::string plik = biblioteka_ansi(dir);
         koszt_pozycja p;
         p.klucz = "KNR " + t;
         EXPECT_TRUE(zapisz_pozycje_biblioteki(plik, p, ','));
         for (const koszt_pozycja& q : wczytane(plik))
           if (q.klucz != "Wykop ręczny") return q.klucz.substr(4);
         return std::string("(none)");
       }},
      {"library alias",
       [](const std::string& t) {
         test::TempDir dir;
         const std::string plik = biblioteka_ansi(dir);
         EXPECT_TRUE(zapisz_alias_biblioteki(plik, "Inna", t));
         // Called for its checks only: the alias section counts as the second position, and the
         // old one must be unharmed.
         wczytane(plik);
         return load_ini(plik).read("Inna", "alias");
       }},
      {"text document",
       [](const std::string& t) { return decode_text(bajty_dokumentu(t, "txt"), TextEncoding::ansi); }},
      {"RMS catalogue",
       [](const std::string& t) {
         koszt_material m;
         m.rodzaj = u'm';
         m.main.kod = 12;
         m.main.jedn = 20;
         m.main.nazwa = t;
         m.cena = 150;
         std::vector<koszt_material> wynik;
         // The catalogue's text goes straight from writer to reader, without a file between them.
         EXPECT_TRUE(czytaj_tekst_rms(tekst_katalogu_rms({m}), wynik).ok);
         return wynik.empty() ? std::string("(none)") : wynik[0].main.nazwa;
       }},
      {"drawing text and layer",
       [](const std::string& t) {
         StringSink sink;
         Text_({0, 0, 1}, {3, 4, 0}, {}, t, 3.5, 1, 7, 0, 0).write_to_DXF(sink, "Opisy " + t);
         // The entity writes only its own groups, so the section and end marks that the reader
         // needs are put around it here.
         const std::string bajty =
             "0\r\nSECTION\r\n2\r\nENTITIES\r\n" + sink.bytes() + "0\r\nENDSEC\r\n0\r\nEOF\r\n";
         DXF_Reader reader(bajty);
         EXPECT_TRUE(reader.read_file());
         const auto warstwy = reader.release_control_of_layers();
         for (const auto& warstwa : warstwy)
           if (const Entity_List* l = warstwa->find_list("Text_"); l && !l->entities.empty()) {
             EXPECT_EQ(warstwa->layer_name, "Opisy " + t);
             // The cast to a reference throws if the entity under "Text_" is of another type,
             // which fails the test.
             return dynamic_cast<const Text_&>(*l->entities[0]).textstr;
           }
         return std::string("(none)");
       }},
      {"warnings log",
       [](const std::string& t) {
         test::TestProgram program;
         Program& p = program.p();
         p.tWarnings->lb_err_Items = {"0=" + t};
         p.tWarnings->FormClose();
         const std::string tekst =
             decode_text(test::bajty_pliku(p.katalog_konfiguracji + "error.log"), TextEncoding::ansi);
         // Drops the leading "0=" and the closing CR LF, two bytes each. For "h ≥ 1,20 m", 12
         // bytes in UTF-8, the log holds 16 and substr(2, 12) gives the text back.
         return tekst.substr(2, tekst.size() - 4);
       }},
      {"driver's calculation scheme copy",
       [](const std::string& t) {
         test::TempDir dir;
         test::zapisz_plik(dir.file("in.ini"), kBom + "[Rura]\r\nopis=" + t + "\r\n");
         EXPECT_EQ(driver("scheme-copy " + dir.file("in.ini") + " " + dir.file("out.ini")), 0);
         // The decoder is asked for the code page, so it must tell from the bytes themselves that
         // the copy is in UTF-8.
         return IniDocument::parse(decode_text(test::bajty_pliku(dir.file("out.ini")), TextEncoding::ansi))
             .read("Rura", "opis");
       }},
      {"driver's library copy",
       [](const std::string& t) {
         test::TempDir dir;
         // No byte order mark here: utf=1 alone declares the encoding. The literal is split after
         // \xA4 because a hex escape takes in every hex digit that follows, so the 1 or 7 would
         // become part of it.
         test::zapisz_plik(dir.file("in.ini"), "[format]\r\nutf=1\r\n[Rura]\r\nopis=" + t + "\r\n1=r\xC2\xA4" "1\xC2\xA4" "7\r\n");
         EXPECT_EQ(driver("library-copy " + dir.file("in.ini") + " " + dir.file("out.ini")), 0);
         const IniDocument d = load_ini(dir.file("out.ini"));
         EXPECT_EQ(pozycje_z_biblioteki(d).size(), 1u);
         return d.read("Rura", "opis");
       }},
  };
  return w;
}

TEST(CodePageWriters, TextsTheCodePageLacksReadBackWhole) {
  // Each text has a character outside windows-1250: Ø, ≥, ², the Cyrillic letters, and an emoji
  // that takes four bytes in UTF-8. Some also hold – or Polish letters that the code page has, so
  // both kinds must survive together.
  for (const char* tekst : {"Rura Ø160 – PE", "h ≥ 1,20 m", "F = 2,5 m²", "Труба стальная", "Łódź 😀"})
    for (const Writer& w : writers()) {
      // Names the writer and the text in any failure below, including the checks made inside the
      // lambda.
      SCOPED_TRACE(std::string(w.name) + ": " + tekst);
      EXPECT_EQ(w.write_and_read(tekst), tekst);
    }
}

// Text the code page holds keeps the files in it, without a mark.
TEST(CodePageWriters, CodePageTextKeepsTheCodePage) {
  const std::string tekst = "Wykop ręczny – żółw ±";
  EXPECT_EQ(bajty_dokumentu(tekst, "txt"), utf8_to_cp1250(tekst));
  EXPECT_EQ(encode_ansi_or_utf8(tekst), utf8_to_cp1250(tekst));
  // The contrast to the line above: a single character that the code page lacks turns the whole
  // result into marked UTF-8.
  EXPECT_EQ(encode_ansi_or_utf8("Ø"), kBom + "Ø");
  StringSink sink;
  write_text_group(sink, 1, tekst);
  EXPECT_EQ(sink.bytes(), "1\r\n" + utf8_to_cp1250(tekst) + "\r\n");
  test::TempDir dir;
  const std::string plik = biblioteka_ansi(dir);
  koszt_pozycja p;
  p.klucz = "Rura";
  p.opis = tekst;
  ASSERT_TRUE(zapisz_pozycje_biblioteki(plik, p, ','));
  const std::string bajty = test::bajty_pliku(plik);
  // rfind from position 0 can match only at the head, so any result other than 0 means the file
  // does not start with the mark.
  EXPECT_NE(bajty.rfind(kBom, 0), 0u);
  EXPECT_EQ(bajty.find("[format]"), std::string::npos);
  EXPECT_NE(bajty.find(utf8_to_cp1250(tekst)), std::string::npos);
}

// A library in the code page that takes a character it lacks turns UTF-8,
// marked at its head, and stays so.
TEST(CodePageWriters, LibraryTurnsUtf8MarkedAtItsHead) {
  test::TempDir dir;
  const std::string plik = biblioteka_ansi(dir);
  koszt_pozycja p;
  p.klucz = "Rura";
  p.opis = "Rura Ø160";
  ASSERT_TRUE(zapisz_pozycje_biblioteki(plik, p, ','));
  const std::string bajty = test::bajty_pliku(plik);
  // Only the head is compared, as the new position follows it. The old section must be converted
  // too, since one file cannot mix both encodings.
  EXPECT_EQ(bajty.rfind(kBom + "[format]\r\nutf=1\r\n[Wykop ręczny]\r\nopis=żółw\r\n", 0), 0u);
  ASSERT_TRUE(usun_pozycje_biblioteki(plik, "Rura"));
  // With Ø160 gone the rest would fit the code page again, yet the mark and the [format] section
  // stay. Here the whole file is compared, so nothing of the removed position may be left.
  EXPECT_EQ(test::bajty_pliku(plik), kBom + "[format]\r\nutf=1\r\n[Wykop ręczny]\r\nopis=żółw\r\n");
}

}  // namespace
}  // namespace zen::program_code_page_writers_test
