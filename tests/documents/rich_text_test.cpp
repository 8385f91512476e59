/*
 * Checks the RTF of the rich edit from outside and from inside. The first test fills two template
 * lines into the program's own rich edit, saves its RTF, lets unrtf turn the file into HTML and
 * searches the decoded text; the second searches the raw RTF of a RichText built by hand. The
 * helpers serve the first test only, which needs unrtf on the machine.
 */
#include "documents/rich_text.h"
#include "documents/ttskojarzone.h"
#include "model/encoding.h"
#include "program/program.h"
#include "support/test_program.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>

namespace zen::documents_rich_text_test {
namespace {

// The HTML that `unrtf --html` makes of an RTF file.
std::string unrtf_html(const std::string& rtf_path) {
  std::string out;
  FILE* pipe = ::popen(("unrtf --html '" + rtf_path + "' 2>/dev/null").c_str(), "r");
  if (!pipe) return out;
  char buf[4096];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) out.append(buf, n);
  ::pclose(pipe);
  return out;
}

// Character references of the HTML back to UTF-8.
std::string decode_entities(const std::string& html) {
  static const std::map<std::string, char32_t> named = {
      {"oacute", U'ó'}, {"Oacute", U'Ó'}, {"amp", U'&'}, {"lt", U'<'}, {"gt", U'>'}, {"quot", U'"'}};
  std::string out;
  for (std::size_t i = 0; i < html.size(); ++i) {
    const std::size_t end = html[i] == '&' ? html.find(';', i) : std::string::npos;
    // A reference whose semicolon is more than 10 bytes on counts as plain text. In "&oacute;" the
    // distance is 7, so it is decoded.
    if (end == std::string::npos || end - i > 10) {
      out += html[i];
      continue;
    }
    const std::string ref = html.substr(i + 1, end - i - 1);
    // Only decimal numbers are read: "&#322;" gives 322, which is ł. An unknown name goes back
    // unchanged.
    if (!ref.empty() && ref[0] == '#') append_utf8(out, static_cast<char32_t>(std::stoul(ref.substr(1))));
    else if (const auto it = named.find(ref); it != named.end()) append_utf8(out, it->second);
    else out += html.substr(i, end - i + 1);
    i = end;
  }
  return out;
}

TEST(RichText, ADocumentReadBackByAWordProcessorFilter) {
  test::TestProgram t;
  Program& p = t.p();
  p.biezacy_projekt.dane.inwestor = "Gmina Łódź";
  p.biezacy_projekt.dane.inwestycja = "Sieć {wod-kan} \\ 2";
  Ttskojarzone& e = *p.tskojarzone;
  e.re.clear();
  e.re.CurrText().font = "Times New Roman";
  e.wypelnij_linie("Inwestor: @_inwestor, zażółć gęślą jaźń", "rtf", 0, 0, 0, 0);
  e.wypelnij_linie("Zadanie:\t@_inwestycja~.", "rtf", 0, 0, 0, 0);

  const test::TempDir dir;
  const std::string path = dir.str() + "/dokument.rtf";
  // The temporary stream closes at the end of this statement, so the file is complete before unrtf
  // opens it.
  std::ofstream(path, std::ios::binary) << e.re.rtf();
  const std::string html = unrtf_html(path);
  ASSERT_NE(html.find("<body>"), std::string::npos) << "unrtf is not installed or failed:\n" << html;
  const std::string tekst = decode_entities(html);
  EXPECT_NE(tekst.find("Inwestor: <b>Gmina Łódź</b>, zażółć gęślą jaźń<br>"), std::string::npos) << tekst;
  EXPECT_NE(tekst.find("<b>Sieć {wod-kan} \\ 2</b>~.<br>"), std::string::npos) << tekst;
  EXPECT_NE(tekst.find("Times New Roman"), std::string::npos) << tekst;
}

TEST(RichText, EscapesAndParagraphs) {
  RichText r;
  // CR LF and a lone LF each give one \par. The byte 1 is left out of the RTF, yet tekst() still
  // returns it.
  r.wstaw("a{b}\\c\r\nd\ne\tf\x01");
  r.Attrib("Arial", "Ż😀");
  // The emoji is U+1F600, the pair D83D DE00; as signed 16-bit numbers that is 55357 - 65536 =
  // -10179 and 56832 - 65536 = -8704.
  const std::string rtf = r.rtf();
  EXPECT_NE(rtf.find("a\\{b\\}\\\\c\\par\nd\\par\ne\\tab f\\plain"), std::string::npos) << rtf;
  // Beyond ASCII: a Unicode escape with its code-page byte; beyond 16 bits a surrogate pair.
  EXPECT_NE(rtf.find("\\b \\u379\\'af\\u-10179?\\u-8704?"), std::string::npos) << rtf;
  EXPECT_EQ(r.tekst(), "a{b}\\c\r\nd\ne\tf\x01Ż😀");
  // A font name keeps its letters the same way, the code page's and the others.
  r.Attrib("Łuk Ø", "x");
  EXPECT_NE(r.rtf().find("\\fcharset238 \\u321\\'a3uk \\u216?;}"), std::string::npos) << r.rtf();
}

}  // namespace
}  // namespace zen::documents_rich_text_test
