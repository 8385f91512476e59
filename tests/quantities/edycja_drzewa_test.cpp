#include "configuration/language.h"
#include "configuration/options_context.h"
#include "program/program.h"
#include "quantities/biblioteka_pozycji.h"
#include "quantities/ttadd.h"
#include "quantities/ttkosztorys.h"
#include "quantities/ttkosztoryspoz.h"
#include "support/estimate_builder.h"
#include "support/files.h"
#include "support/test_program.h"

#include <gtest/gtest.h>

#include <functional>

namespace zen::quantities_edycja_drzewa_test {
namespace {

using platform::Answer;
using O = EdytorPozycji::Otwarcie;

// A position dialog that answers as told and records how it was opened.
struct FakeEditor final : EdytorPozycji {
  std::vector<O> otwarcia;
  bool odpowiedz = true;
  bool nowy = false;
  std::function<void()> w_trakcie;
  bool edytuj(O co, int, int, const koszt_pozycja*) override {
    otwarcia.push_back(co);
    if (w_trakcie) w_trakcie();
    return odpowiedz;
  }
  bool nowy_klucz() const override { return nowy; }
  bool pokazy = false;
  bool pokazany() const override { return pokazy; }
};

struct TreeEditing : ::testing::Test {
  test::TestProgram t;
  FakeEditor editor;
  TtKosztorys& okno = *t.p().tKosztorys;

  void SetUp() override {
    const std::string lib = t.home.file("knrw.ini");
    test::zapisz_plik(lib,
                      "[format]\nutf=1\n[A]\nopis=Wykop\nkat_jedn=40\n1=r\xC2\xA4" "2.5\xC2\xA4" "1\n"
                      "[B]\nopis=Zasyp\nkat_jedn=60\n");
    t.p().kosztorysy_projektu.library = lib;
    t.p().kosztorysy_projektu.lista_kosztorysow = {test::przykladowy_kosztorys("k", 2, 2, 1)};
    okno.tKosztorysPoz = &editor;
    okno.FormShow();
    okno.tabs_odswiez(0);
    okno.utworz_drzewo();
  }
  kosztorys& e() { return t.p().kosztorysy_projektu.lista_kosztorysow[0]; }
  std::vector<std::string> opisy(int el) {
    std::vector<std::string> w;
    for (const koszt_pozycja& p : e().elementy[static_cast<std::size_t>(el)].pozycje) w.push_back(p.opis);
    return w;
  }
  int wezel(int el, int poz) {
    for (std::size_t i = 0; i < okno.tv_koszt.size(); ++i)
      if (okno.tv_koszt[i].element == el && okno.tv_koszt[i].pozycja == poz) return static_cast<int>(i);
    return -1;
  }
};

TEST_F(TreeEditing, InsertsFromTheLibraryAtTheTargetOfTheSelectedNode) {
  struct Przypadek {
    int element, pozycja;
    std::optional<Answer> na_koncu;  // the answer to "insert at the end?", when asked
    int oczekiwany;                  // the index the new position takes
  };
  const Przypadek przypadki[] = {
      {0, -1, std::nullopt, 0},       // an element: its first position
      {0, 0, std::nullopt, 0},        // a position: before it
      {1, 1, Answer::Yes, 2},         // the last position: after it on Yes
      {1, 1, Answer::No, 1},          // ... before it on No
  };
  for (const Przypadek& p : przypadki) {
    SetUp();
    okno.cel = TtKosztorys::Cel::drzewo;
    okno.zaznacz_wezel(wezel(p.element, p.pozycja));
    okno.lb_knrs_ItemIndex = 0;  // "A"
    t.fakes.window_host.modal_results = {platform::mrOk};
    t.fakes.window_host.during_modal = nullptr;
    t.fakes.messages.asked.clear();
    if (p.na_koncu) t.fakes.messages.answers = {*p.na_koncu};
    okno.tAdd->e_ilosc = "3";
    t.fakes.window_host.during_modal = [&](platform::Form& f) {
      static_cast<TtAdd&>(f).e_ilosc = "3";
      return platform::mrOk;
    };
    t.fakes.window_host.modal_results.clear();
    okno.lb_knrsDblClick();
    EXPECT_EQ(t.fakes.messages.asked.size(), p.na_koncu ? 1u : 0u);
    const auto& poz = e().elementy[static_cast<std::size_t>(p.element)].pozycje;
    ASSERT_EQ(poz.size(), 3u);
    const koszt_pozycja& nowa = poz[static_cast<std::size_t>(p.oczekiwany)];
    EXPECT_EQ(nowa.klucz, "A");
    EXPECT_EQ(nowa.opis, "Wykop");  // filled from the library
    EXPECT_EQ(nowa.ilosc, 3);
    ASSERT_EQ(nowa.materialy.size(), 1u);
    EXPECT_EQ(okno.wybrana_pozycja.pozycja, p.oczekiwany);
    EXPECT_TRUE(e().zmieniony);
  }
}

TEST_F(TreeEditing, TheQuantityPromptNamesTheUnitAndACancelInsertsNothing) {
  TtAdd& add = *okno.tAdd;
  add.FormShow("A");
  EXPECT_EQ(add.l_Quantity, "Ilość [m]:");
  EXPECT_EQ(add.l_KnrDescription, "Wykop");
  EXPECT_EQ(add.e_ilosc, "1");
  EXPECT_EQ(add.e_par1, "0");
  EXPECT_FALSE(add.e_par1_Visible);
  add.e_ilosc = "";
  EXPECT_EQ(add.ilosc(), 0);
  // The quantity caption is the position dialog's, in the language shown.
  tlumacz_formularz(load_ini(std::string(ZEN_SOURCE_DATA_DIR) + "/lang/english.lng"), *t.p().tKosztorysPoz);
  add.FormShow("A");
  EXPECT_EQ(add.l_Quantity, "Quantity [m]:");

  okno.zaznacz_wezel(wezel(0, 0));
  okno.lb_knrs_ItemIndex = 0;
  t.fakes.window_host.modal_results = {platform::mrCancel};
  okno.lb_knrsDblClick();
  EXPECT_EQ(e().elementy[0].pozycje.size(), 2u);

  // Only an empty box is 0: any other text that does not read as a number is
  // refused with the conversion message naming it, and nothing goes in.
  for (const char* tekst : {"2,5-", "-", ",", "1,2,5"}) {
    SCOPED_TRACE(tekst);
    t.fakes.messages.asked.clear();
    t.fakes.window_host.during_modal = [&add, tekst](platform::Form& f) {
      if (&f == &add) add.e_ilosc = tekst;
      return platform::mrOk;
    };
    okno.lb_knrsDblClick();
    EXPECT_EQ(e().elementy[0].pozycje.size(), 2u);
    ASSERT_EQ(t.fakes.messages.asked.size(), 1u);
    EXPECT_EQ(t.fakes.messages.asked[0].text, "\"" + std::string(tekst) + "\" nie jest poprawną liczbą.");
    EXPECT_EQ(add.pole_bledu, "e_ilosc");
  }
  t.fakes.window_host.during_modal = nullptr;
}

TEST_F(TreeEditing, AnEmptyTreeOpensTheLibraryPositionInsteadOfInserting) {
  t.p().kosztorysy_projektu.lista_kosztorysow.clear();
  okno.utworz_drzewo();
  okno.lb_knrs_ItemIndex = 0;
  okno.lb_knrsDblClick();
  EXPECT_EQ(editor.otwarcia, std::vector<O>{O::biblioteka});
}

TEST_F(TreeEditing, ANewPositionStartsEmptyAndGoesUnaskedWhenCancelled) {
  okno.zaznacz_wezel(wezel(1, 1));
  t.p().koszty.pozycja_robocza.spec = "ST-09";
  editor.w_trakcie = [&] {
    const koszt_pozycja& nowa = e().elementy[1].pozycje[1];
    EXPECT_EQ(nowa, koszt_pozycja{});  // empty in every field, inserted before the last one unasked
  };
  editor.odpowiedz = false;
  okno.a_ItemAddExecute();
  EXPECT_TRUE(t.fakes.messages.asked.empty());
  EXPECT_EQ(opisy(1), (std::vector<std::string>{"Roboty 2.1", "Roboty 2.2"}));
  EXPECT_EQ(editor.otwarcia, std::vector<O>{O::pozycja});

  editor.odpowiedz = true;
  editor.w_trakcie = nullptr;
  okno.a_ItemAddExecute();
  EXPECT_EQ(e().elementy[1].pozycje.size(), 3u);
}

TEST_F(TreeEditing, DeletesAfterTheQuestionAndSelectsTheNodeBefore) {
  okno.zaznacz_wezel(wezel(0, 1));
  t.fakes.messages.answers = {Answer::No};
  okno.a_ItemDeleteExecute();
  EXPECT_EQ(e().elementy[0].pozycje.size(), 2u);
  ASSERT_EQ(t.fakes.messages.asked.size(), 1u);
  EXPECT_NE(t.fakes.messages.asked[0].text.find("Roboty 1.2"), std::string::npos);

  t.fakes.messages.answers = {Answer::Yes};
  okno.a_ItemDeleteExecute();
  EXPECT_EQ(opisy(0), std::vector<std::string>{"Roboty 1.1"});
  EXPECT_EQ(okno.tv_koszt_Selected, wezel(0, 0));

  // The element action deletes the element of a selected position.
  okno.zaznacz_wezel(wezel(1, 0));
  okno.a_ElemDeleteExecute();
  ASSERT_EQ(e().elementy.size(), 1u);
  EXPECT_EQ(e().elementy[0].opis, "Element 1");

  okno.a_ElemAddExecute();
  ASSERT_EQ(e().elementy.size(), 2u);
  EXPECT_EQ(e().elementy[1].opis, "ELEMENT");
  EXPECT_EQ(e().elementy[1].ilosc, 1);
  EXPECT_EQ(okno.tv_koszt_Selected, wezel(1, -1));
}

TEST_F(TreeEditing, DeletesALibraryPositionFromTheFileAndReselects) {
  okno.cel = TtKosztorys::Cel::biblioteka;
  okno.lb_knrs_ItemIndex = 1;  // "B"
  okno.a_ItemDeleteExecute();
  const IniDocument plik = load_ini(t.p().kosztorysy_projektu.library);
  EXPECT_FALSE(plik.has_section("B"));
  EXPECT_TRUE(plik.has_section("A"));
  // The list keeps the old place, taken by the last item; the "format"
  // section, which names the file's encoding, is no position.
  EXPECT_TRUE(plik.has_section("format"));
  ASSERT_EQ(okno.lb_knrs_Items.size(), 1u);
  EXPECT_EQ(okno.lb_knrs_ItemIndex, 0);
  okno.a_ItemDeleteExecute();  // the last item: the list is empty
  EXPECT_TRUE(okno.lb_knrs_Items.empty());
  EXPECT_EQ(okno.lb_knrs_ItemIndex, -1);
}

TEST_F(TreeEditing, CopyCutAndPasteUseTheirOwnClipboard) {
  koszt_pozycja& zrodlo = e().elementy[0].pozycje[0];
  zrodlo.klucz = "BRAK";  // a key the library lacks, with items edited by hand
  zrodlo.materialy[0].norma = 7;
  okno.zaznacz_wezel(wezel(0, 0));
  okno.a_ItemCopyExecute();
  EXPECT_TRUE(okno.pozycja_w_schowku);
  // Opening the position dialog leaves the copy as it was.
  editor.w_trakcie = [&] { t.p().koszty.pozycja_robocza = koszt_pozycja{}; };
  okno.a_ItemEditExecute();

  okno.zaznacz_wezel(wezel(1, -1));
  okno.a_ItemPasteExecute();
  const koszt_pozycja& wklejona = e().elementy[1].pozycje[0];
  EXPECT_EQ(wklejona.opis, "Roboty 1.1");
  ASSERT_EQ(wklejona.materialy.size(), 1u);
  EXPECT_EQ(wklejona.materialy[0].norma, 7);
  EXPECT_TRUE(t.p().lista_ostrzezen.empty());

  // Cut asks the delete question.
  t.fakes.messages.asked.clear();
  okno.zaznacz_wezel(wezel(0, 1));
  okno.a_ItemCutExecute();
  EXPECT_EQ(t.fakes.messages.asked.size(), 1u);
  EXPECT_EQ(opisy(0), std::vector<std::string>{"Roboty 1.1"});

  // Copying an element empties the clipboard: nothing more is pasted.
  okno.zaznacz_wezel(wezel(0, -1));
  okno.a_ItemCopyExecute();
  EXPECT_FALSE(okno.pozycja_w_schowku);
  okno.a_ItemPasteExecute();
  EXPECT_EQ(e().elementy[0].pozycje.size(), 1u);

  // Cut on an element copies nothing and deletes the element once the user says yes.
  t.fakes.messages.answers = {Answer::No};
  okno.a_ItemCutExecute();
  EXPECT_EQ(e().elementy.size(), 2u);
  t.fakes.messages.answers = {Answer::Yes};
  okno.a_ItemCutExecute();
  ASSERT_EQ(e().elementy.size(), 1u);
  EXPECT_EQ(e().elementy[0].opis, "Element 2");
  EXPECT_FALSE(okno.pozycja_w_schowku);
}

TEST_F(TreeEditing, ADragMovesThePositionUnasked) {
  struct Przypadek {
    int z_el, z_poz, na_el, na_poz;
    std::vector<std::string> el0, el1;
  };
  const Przypadek przypadki[] = {
      // Down within its element: before the last position, the question answered No.
      {0, 0, 0, 1, {"Roboty 1.1", "Roboty 1.2"}, {"Roboty 2.1", "Roboty 2.2"}},
      // Up within its element.
      {1, 1, 1, 0, {"Roboty 1.1", "Roboty 1.2"}, {"Roboty 2.2", "Roboty 2.1"}},
      // Onto another element: its first position.
      {0, 1, 1, -1, {"Roboty 1.1"}, {"Roboty 1.2", "Roboty 2.1", "Roboty 2.2"}},
  };
  for (const Przypadek& p : przypadki) {
    SetUp();
    t.fakes.messages.asked.clear();
    t.fakes.messages.answers = {Answer::No};
    okno.zaznacz_wezel(wezel(p.z_el, p.z_poz));
    EXPECT_TRUE(okno.tv_kosztDragOver(true, wezel(p.na_el, p.na_poz)));
    okno.tv_kosztDragDrop(true, wezel(p.na_el, p.na_poz));
    EXPECT_EQ(opisy(0), p.el0);
    EXPECT_EQ(opisy(1), p.el1);
    for (const auto& a : t.fakes.messages.asked) EXPECT_EQ(a.text.find("usunąć"), std::string::npos);
    EXPECT_FALSE(okno.pozycja_w_schowku);
  }
  // A drag from the tree needs a selected position.
  okno.zaznacz_wezel(wezel(0, -1));
  EXPECT_FALSE(okno.tv_kosztDragOver(true, wezel(1, 0)));
  EXPECT_TRUE(okno.tv_kosztDragOver(false, wezel(1, 0)));
}

TEST_F(TreeEditing, AfterOkTheTotalsAreThoseOfAnOrdinaryRecomputation) {
  okno.zaznacz_wezel(wezel(0, 0));
  editor.w_trakcie = [&] { e().elementy[0].pozycje[0].ilosc = 10; };
  okno.a_ItemEditExecute();
  const kosztorysy po_oknie = t.p().kosztorysy_projektu;
  ASSERT_TRUE(okno.przelicz());
  EXPECT_EQ(t.p().kosztorysy_projektu.lista_kosztorysow[0].elementy[0].wartosc,
            po_oknie.lista_kosztorysow[0].elementy[0].wartosc);

  // A library entry kept under its key takes the edited working position.
  okno.cel = TtKosztorys::Cel::biblioteka;
  okno.lb_knrs_ItemIndex = 1;
  editor.w_trakcie = [&] {
    t.p().koszty.pozycja_robocza = t.p().koszty.pozycje_biblioteki[1];
    t.p().koszty.pozycja_robocza.opis = "Zasyp piaskiem";
  };
  okno.a_ItemEditExecute();
  EXPECT_EQ(t.p().koszty.pozycje_biblioteki[1].opis, "Zasyp piaskiem");
  okno.a_ItemDuplicateExecute();
  EXPECT_EQ(editor.otwarcia.back(), O::duplikat);
}

TEST_F(TreeEditing, DoubleClickEnterAndTheElementEditOpenTheRightThing) {
  e().elementy[1].pozycje.clear();
  okno.utworz_drzewo();
  struct Przypadek {
    const char* co;
    int element, pozycja;
    std::vector<O> otwarcia;
    bool rozwin;
  };
  const Przypadek przypadki[] = {
      {"double click", 0, 0, {O::pozycja}, false},
      {"double click", 0, -1, {}, true},  // an element with positions expands instead
      {"double click", 1, -1, {O::element}, false},
      {"enter", 0, 1, {O::pozycja}, false},
      {"element edit", 0, 1, {O::element}, false},
  };
  for (const Przypadek& p : przypadki) {
    editor.otwarcia.clear();
    okno.tv_kosztMouseDown_Prawy(wezel(p.element, p.pozycja));  // a right click selects the node
    const std::string co = p.co;
    if (co == "double click") okno.tv_kosztDblClick();
    else if (co == "enter") okno.tv_kosztKeyDown_Enter();
    else okno.mi_CalcElEditClick();
    EXPECT_EQ(editor.otwarcia, p.otwarcia) << co << " " << p.element << "/" << p.pozycja;
    EXPECT_EQ(okno.rozwin_wezel, p.rozwin) << co;
  }
  // The element edit selects the element of the position first.
  EXPECT_EQ(okno.tv_koszt_Selected, wezel(0, -1));
  // Nothing opens while the dialog is already showing.
  editor.otwarcia.clear();
  editor.pokazy = true;
  okno.a_ItemEditExecute();
  EXPECT_TRUE(editor.otwarcia.empty());
}

}  // namespace
}  // namespace zen::quantities_edycja_drzewa_test
