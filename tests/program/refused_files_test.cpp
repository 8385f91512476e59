// Files the user points the program at that are not what they claim to be (a
// picture, a letter) are refused with a reason instead of being read as empty
// files, and what the program held stays as it was.
#include "configuration/ttopcje.h"
#include "documents/ttskojarzone.h"
#include "mainwindow/tform1.h"
#include "platform/atomic_file.h"
#include "quantities/ttkosztorys.h"
#include "quantities/ttkosztorysoptions.h"
#include "support/profile_builder.h"
#include "support/test_program.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace zen {
namespace {

const std::string kObrazek("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\0\x01", 20);
const std::string kList = "Drogi Janie,\r\nprzesyłam kosztorys.\r\n";

struct Przypadek {
  const char* opis;
  const char* rodzaj;  // as the message names it
  // Points the program at `plik`.
  std::function<void(test::TestProgram&, const std::string& plik)> uzyj;
  // What the file would change, the same before and after a refusal.
  std::function<std::string(test::TestProgram&)> stan;
};

TEST(OdrzuconePliki, AFileThatIsNotOfItsKindIsRefusedWithAReason) {
  const Przypadek przypadki[] = {
      {"settings file", "plik ustawień",
       [](test::TestProgram& t, const std::string& plik) {
         t.fakes.file_dialogs.open_answers = {plik};
         t.p().okno_opcji->b_PreferencesOpenClick();
       },
       [](test::TestProgram& t) {
         return t.p().okno_opcji->kontrolki.text("l_FileSettings") +
                std::to_string(t.p().okno_opcji->kontrolki.value("se_AutoSave"));
       }},
      {"calculation scheme", "schemat kalkulacji",
       [](test::TestProgram& t, const std::string& plik) {
         t.fakes.file_dialogs.open_answers = {plik};
         t.p().tKosztorysOptions->sb_ChooseTemplateFileClick(TtKosztorysOptions::Plik::szablon);
       },
       [](test::TestProgram& t) { return t.p().tKosztorysOptions->e_CalcTemplate_Hint; }},
      {"position library", "biblioteka pozycji",
       [](test::TestProgram& t, const std::string& plik) {
         t.fakes.file_dialogs.open_answers = {plik};
         t.p().tKosztorysOptions->sb_ChooseTemplateFileClick(TtKosztorysOptions::Plik::biblioteka);
       },
       [](test::TestProgram& t) { return t.p().tKosztorysOptions->e_CalcLibrary_Hint; }},
      {"calculation scheme at estimate making", "schemat kalkulacji",
       [](test::TestProgram& t, const std::string& plik) {
         test::profil_z_wezlami(t.p(), {0, 30});
         t.p().kosztorysy_projektu.template_ = plik;
         EXPECT_FALSE(t.p().tKosztorys->a_CalcMakeExecute());
       },
       [](test::TestProgram& t) { return std::to_string(t.p().kosztorysy_projektu.lista_kosztorysow.size()); }},
      {"title-block template", "szablon metryki",
       [](test::TestProgram& t, const std::string& plik) {
         t.fakes.file_dialogs.open_answers = {plik};
         t.p().Form1->ts_InfoTable.a_it_TemplateOpenExecute();
       },
       [](test::TestProgram& t) {
         return std::to_string(t.p().Form1->ts_InfoTable.metryka.first_empty("tabs"));
       }},
      {"document template", "szablon dokumentu",
       [](test::TestProgram& t, const std::string& plik) {
         EXPECT_FALSE(t.p().tskojarzone->wypelnij_wzorzec(plik, false));
       },
       [](test::TestProgram& t) { return t.p().tskojarzone->dokument; }},
  };
  for (const Przypadek& c : przypadki) {
    for (const std::string& zawartosc : {kObrazek, kList}) {
      const bool obrazek = zawartosc == kObrazek;
      // A letter is text, which a document template may be.
      if (!obrazek && std::string(c.rodzaj) == "szablon dokumentu") continue;
      SCOPED_TRACE(std::string(c.opis) + (obrazek ? ", a picture" : ", a letter"));
      test::TestProgram t;
      const std::string plik = t.home.file(obrazek ? "zdjecie.ini" : "list.ini");
      ASSERT_TRUE(platform::write_file_atomic(plik, zawartosc));
      t.p().Form1->FormShow();
      const std::string przed = c.stan(t);
      t.fakes.messages.asked.clear();
      c.uzyj(t, plik);
      EXPECT_EQ(c.stan(t), przed) << "nothing taken from the file";
      ASSERT_FALSE(t.fakes.messages.asked.empty());
      const std::string& tekst = t.fakes.messages.asked.back().text;
      EXPECT_NE(tekst.find("Nie użyto pliku " + plik + ": to nie jest " + c.rodzaj + "."), std::string::npos) << tekst;
      EXPECT_NE(tekst.find(obrazek ? "Zawiera bajty, których nie ma w pliku tekstowym."
                                   : std::string(c.rodzaj) == "plik ustawień"
                                         ? "Nie ma w nim sekcji pliku ustawień."
                                         : "Nie zaczyna się od nazwy sekcji w nawiasach kwadratowych."),
                std::string::npos)
          << tekst;
      EXPECT_EQ(tekst.find('\x1A'), std::string::npos) << "no raw bytes of the file";
    }
  }
}

}  // namespace
}  // namespace zen
