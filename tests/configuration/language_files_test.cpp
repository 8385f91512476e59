// The shipped language files against the program: every text the windows
// register, every message the sources ask for and every single text other
// parts read is in both files, and the two files hold the same keys.
#include "configuration/language.h"
#include "configuration/language_keys.h"
#include "configuration/ttopcje.h"
#include "model/columns.h"
#include "model/encoding.h"
#include "model/ini_text.h"
#include "objects/ttobjectprop.h"
#include "program/program.h"
#include "support/test_program.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace zen::configuration_language_files_test {
namespace {

namespace fs = std::filesystem;

std::string lowered(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// "section/key" of every keyed line, sections compared without case as the reader does.
std::set<std::string> klucze(const IniDocument& d) {
  std::set<std::string> k;
  for (const IniSection& s : d.sections())
    for (const IniLine& l : s.lines)
      if (l.has_value) k.insert(lowered(s.name + "/" + l.key));
  return k;
}

IniDocument plik(const std::string& nazwa) {
  const auto d = read_ini_file(std::string(ZEN_SOURCE_DATA_DIR) + "/lang/" + nazwa);
  EXPECT_TRUE(d.has_value()) << nazwa;
  return d.value_or(IniDocument{});
}

std::vector<std::string> roznica(const std::set<std::string>& a, const std::set<std::string>& b) {
  std::vector<std::string> r;
  for (const std::string& k : a)
    if (!b.contains(k)) r.push_back(k);
  return r;
}

TEST(LanguageFiles, BothFilesHoldEveryKeyTheProgramWrites) {
  test::TestProgram t;
  Program& p = t.p();
  std::vector<KolumnaJezyka> kolumny;
  for (std::size_t j = 0; j < kLiczbaKolumn; ++j)
    kolumny.push_back({identyfikatory_kolumn()[j], "t", "u"});
  const std::set<std::string> programu = klucze(IniDocument::parse(plik_jezyka_z_okien(p.okna(), kolumny)));
  const std::set<std::string> polskie = klucze(plik("polski.lng"));
  const std::set<std::string> angielskie = klucze(plik("english.lng"));
  EXPECT_EQ(roznica(programu, polskie), std::vector<std::string>{});
  EXPECT_EQ(roznica(programu, angielskie), std::vector<std::string>{});
  EXPECT_EQ(roznica(polskie, angielskie), std::vector<std::string>{});
  EXPECT_EQ(roznica(angielskie, polskie), std::vector<std::string>{});
  // Every window and the main window's menus are among them.
  EXPECT_TRUE(programu.contains("form1/a_projectnew"));
  EXPECT_TRUE(programu.contains("topcje/tv_config"));
  EXPECT_TRUE(programu.contains("messages/msg_langfilemissing"));
}

// The customise entry of the value lists is told from the values by its
// leading blanks: the generated file and both shipped files keep them.
TEST(LanguageFiles, CustomizeEntryKeepsItsLeadingBlanks) {
  test::TestProgram t;
  const std::string polski = "            dostosuj listę...";
  const IniDocument wygenerowany = IniDocument::parse(plik_jezyka_z_okien(t.p().okna(), {}));
  EXPECT_EQ(wygenerowany.read("MostUsedValues", "muv_CustomizeList"), polski);
  const std::string katalog = std::string(ZEN_SOURCE_DATA_DIR) + "/lang/";
  EXPECT_EQ(muv_CustomizeList(katalog + "polski.lng"), polski);
  EXPECT_EQ(muv_CustomizeList(katalog + "english.lng"), "            customise list...");
  EXPECT_EQ(muv_CustomizeList(""), polski);
}

// The object dialog takes a language's row titles only when a block has as
// many titles as rows: a shipped block of another length would leave its rows
// in Polish without a word.
TEST(LanguageFiles, EveryTitleBlockHasOneTitlePerRow) {
  for (const char* nazwa : {"polski.lng", "english.lng"}) {
    const IniDocument jezyk = plik(nazwa);
    for (const auto& [klucz, tytuly] : TtObjectProp::bloki_tytulow()) {
      const std::string wartosc = jezyk.read("MostUsedValues", klucz, "");
      std::size_t ile = 1;
      for (std::size_t i = wartosc.find("¤"); i != std::string::npos; i = wartosc.find("¤", i + 1)) ++ile;
      EXPECT_EQ(ile, tytuly.size()) << nazwa << " " << klucz << ": " << wartosc;
      // English translates the block; Polish gives the built-in titles.
      std::string polskie;
      for (const std::string& tytul : tytuly) polskie += (polskie.empty() ? "" : "¤") + tytul;
      EXPECT_EQ(wartosc == polskie, std::string(nazwa) == "polski.lng") << nazwa << " " << klucz;
    }
  }
}

// The text of C++ string literals joined, escapes undone.
std::string literaly(const std::string& kod) {
  std::string wynik;
  static const std::regex literal(R"re("((?:[^"\\]|\\.)*)")re");
  for (auto it = std::sregex_iterator(kod.begin(), kod.end(), literal); it != std::sregex_iterator(); ++it) {
    const std::string s = (*it)[1];
    for (std::size_t i = 0; i < s.size(); ++i) {
      if (s[i] == '\\' && i + 1 < s.size()) {
        ++i;
        wynik += s[i] == 'n' ? '\n' : s[i] == 't' ? '\t' : s[i];
      } else {
        wynik += s[i];
      }
    }
  }
  return wynik;
}

TEST(LanguageFiles, EveryMessageTheSourcesAskForIsInTheTableWithItsPolishText) {
  std::map<std::string, std::string> tabela;
  for (const TekstJezyka& k : komunikaty_programu()) tabela[std::string(k.klucz)] = k.tekst;
  // A message key in quotes, followed by its Polish default (one literal or several joined).
  static const std::regex wywolanie(R"re("((?:msg|d)_[A-Za-z0-9_]+)"\s*,\s*((?:"(?:[^"\\]|\\.)*"\s*)+))re");
  const fs::path zrodla = fs::path(ZEN_SOURCE_DATA_DIR).parent_path() / "src";
  // A key may be asked for in several places, each with its own default: the
  // table holds one of them.
  std::map<std::string, std::set<std::string>> wolane;
  for (const auto& e : fs::recursive_directory_iterator(zrodla)) {
    if (!e.is_regular_file() || (e.path().extension() != ".cpp" && e.path().extension() != ".h")) continue;
    if (e.path().filename() == "language_keys.cpp") continue;
    std::ifstream in(e.path());
    std::stringstream kod;
    kod << in.rdbuf();
    const std::string tekst = kod.str();
    for (auto it = std::sregex_iterator(tekst.begin(), tekst.end(), wywolanie); it != std::sregex_iterator(); ++it) {
      const std::string klucz = (*it)[1];
      EXPECT_TRUE(tabela.contains(klucz)) << klucz << " (" << e.path().filename() << ") belongs in language_keys.cpp";
      wolane[klucz].insert(literaly((*it)[2]));
    }
  }
  EXPECT_GT(wolane.size(), 50u);
  for (const auto& [klucz, domyslne] : wolane) {
    if (!tabela.contains(klucz)) continue;
    EXPECT_TRUE(domyslne.contains(tabela[klucz])) << klucz << ": " << tabela[klucz];
  }
}

// A single text the sources read by section and key with a Polish default
// (a menu caption with a column's title, a drawing's title) is in both
// shipped files: a key missing from one leaves that language in Polish.
TEST(LanguageFiles, EverySingleTextTheSourcesReadIsInBothFiles) {
  std::set<std::string> w_plikach[2] = {klucze(plik("polski.lng")), klucze(plik("english.lng"))};
  // tekst_jezyka(p, "section", "key", ...), ini_czytaj_zapisz(<the language file>, "section", "key", ...)
  // and podpis_z_tytulem(p, "key", ...), which reads the main window's section.
  static const std::regex sekcja_i_klucz(
      R"re((tekst_jezyka|ini_czytaj_zapisz)\(\s*([^,()]*),\s*"([A-Za-z0-9_]+)"\s*,\s*"([A-Za-z0-9_]+)")re");
  static const std::regex z_tytulem(R"re(podpis_z_tytulem\(\s*[^,()]*,\s*"([A-Za-z0-9_]+)")re");
  const fs::path zrodla = fs::path(ZEN_SOURCE_DATA_DIR).parent_path() / "src";
  std::set<std::string> czytane;
  for (const auto& e : fs::recursive_directory_iterator(zrodla)) {
    if (!e.is_regular_file() || (e.path().extension() != ".cpp" && e.path().extension() != ".h")) continue;
    std::ifstream in(e.path());
    std::stringstream kod;
    kod << in.rdbuf();
    const std::string tekst = kod.str();
    for (auto it = std::sregex_iterator(tekst.begin(), tekst.end(), sekcja_i_klucz); it != std::sregex_iterator();
         ++it) {
      const bool jezyka = (*it)[1] == "tekst_jezyka" || std::string((*it)[2]).find("plik_jezyka") != std::string::npos;
      if (jezyka) czytane.insert(lowered(std::string((*it)[3]) + "/" + std::string((*it)[4])));
    }
    for (auto it = std::sregex_iterator(tekst.begin(), tekst.end(), z_tytulem); it != std::sregex_iterator(); ++it)
      czytane.insert(lowered("Form1/" + std::string((*it)[1])));
  }
  // The file name pattern has no shipped text: both languages propose the built-in one.
  czytane.erase("topcje/e_filenamepattern");
  EXPECT_GT(czytane.size(), 10u);
  EXPECT_TRUE(czytane.contains("form1/mi_col2panel"));
  for (const std::string& k : czytane)
    for (int j = 0; j < 2; ++j) EXPECT_TRUE(w_plikach[j].contains(k)) << k << (j == 0 ? " polski.lng" : " english.lng");
}

}  // namespace
}  // namespace zen::configuration_language_files_test
