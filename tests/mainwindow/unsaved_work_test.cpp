// Whether the project has work to save is one answer: what its file would
// hold now against what was opened or last saved. Every command and dialog
// that changes the file lights "Zapisz" when it ends and makes leaving ask,
// whether or not it marked the project; a dialog opened and closed with no
// change leaves nothing to ask about.
#include "annotations/ttboundarydesc.h"
#include "annotations/ttcopy.h"
#include "annotations/ttkolizje.h"
#include "annotations/ttordinates.h"
#include "annotations/ttoslonowe.h"
#include "annotations/ttpipesystem.h"
#include "annotations/ttprzekroje.h"
#include "annotations/ttterraindesc.h"
#include "configuration/settings_file.h"
#include "configuration/ttopcje.h"
#include "mainwindow/object_insert.h"
#include "mainwindow/project_io.h"
#include "mainwindow/tform1.h"
#include "mainwindow/ttdane.h"
#include "model/manholes.h"
#include "model/object_records.h"
#include "model/project.h"
#include "model/title_block_page.h"
#include "objects/ttobjectprop.h"
#include "objects/ttobjects.h"
#include "objects/ttsumps.h"
#include "platform/keys.h"
#include "program/windows.h"
#include "support/examples.h"
#include "support/options_test.h"
#include "support/test_program.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace zen::mainwindow_unsaved_work_test {
namespace {

namespace fs = std::filesystem;
using platform::Form;

// The example sewer opened from a copy: six manholes on its nodes S1 to S6,
// a crossing, a casing pipe, a terrain description and two boundaries.
struct Sesja {
  test::TestProgram t;
  Program& p = t.p();
  TForm1& f = *p.Form1;
  std::string plik = test::kopia_przykladu("kanalizacja-ul-lesna.zen");
  Sesja() {
    f.ts_Data_Visible = true;
    EXPECT_TRUE(f.otworz(plik, false));
  }
  // What the user does in each modal window as it opens (mrCancel: closes it).
  void uzytkownik(std::function<int(Form&)> w_oknie) { t.fakes.window_host.during_modal = std::move(w_oknie); }
  // Leaving the project: true when it asked (the answer is No).
  bool pyta_przy_wyjsciu() {
    t.fakes.messages.asked.clear();
    t.fakes.messages.answers = {platform::Answer::No};
    EXPECT_EQ(f.czy_zapis(), platform::mrNo);
    return !t.fakes.messages.asked.empty();
  }
  odcinek& o() { return p.odcinki[0]; }
  obiekt_roboczy_t& roboczy() { return p.biezacy_projekt.obiekt_roboczy; }
};

constexpr int kOk = platform::mrOk;
constexpr int kAnuluj = platform::mrCancel;

// A line typed into column `col` of a placed-list editor: into a new entry
// (`nowy`) or the first one.
template <class Edytor>
void wpisz(Edytor& ed, bool nowy, int col, const std::string& tekst) {
  if (nowy) ed.wstaw_akcja();
  else ed.sag.Row = 2;
  ed.sag.Col = col;
  ed.sag.set_cell(col, ed.sag.Row, tekst);
  ed.sagAfterEdit(col, ed.sag.Row);
}

template <class Edytor>
void usun_pierwszy(Sesja& s, Edytor& ed) {
  s.t.fakes.messages.answers = {platform::Answer::Yes};
  ed.sag.Row = 2;
  ed.usun_akcja();
}

struct Droga {
  std::string nazwa;
  // Made and saved before the command, so the command starts from a saved project.
  std::function<void(Sesja&)> przygotuj;
  std::function<void(Sesja&)> polecenie;
  bool zmienia = true;
};

// A placed-list editor's three rows: add, delete and edit of a text column.
template <class Edytor>
std::vector<Droga> drogi_edytora(const std::string& nazwa, void (TForm1::*otworz)(),
                                 std::function<Edytor&(Program&)> edytor, int col,
                                 std::function<void(Sesja&)> wpis = {}) {
  const auto w_edytorze = [otworz, edytor](std::function<void(Sesja&, Edytor&)> co) {
    return [otworz, edytor, co](Sesja& s) {
      s.uzytkownik([&s, edytor, co](Form& okno) {
        if (&okno == &edytor(s.p)) co(s, edytor(s.p));
        return kAnuluj;
      });
      (s.f.*otworz)();
    };
  };
  return {
      {nazwa + ": add", nullptr, w_edytorze([col](Sesja&, Edytor& ed) { wpisz(ed, true, col, "nowy wpis"); })},
      {nazwa + ": delete", wpis, w_edytorze([](Sesja& s, Edytor& ed) { usun_pierwszy(s, ed); })},
      {nazwa + ": edit", wpis, w_edytorze([col](Sesja&, Edytor& ed) { wpisz(ed, false, col, "zmieniony"); })},
      {nazwa + ": opened and closed", wpis, w_edytorze([](Sesja&, Edytor&) {}), false},
  };
}

// The manholes window opened from the main window, `co` done in it.
std::function<void(Sesja&)> w_oknie_studzienek(std::function<void(Sesja&, TtSumps&)> co,
                                               std::function<int(Sesja&, Form&)> w_innym = {}) {
  return [co, w_innym](Sesja& s) {
    s.uzytkownik([&s, co, w_innym](Form& okno) {
      if (&okno == s.p.tSumps.get()) {
        co(s, *s.p.tSumps);
        return kAnuluj;
      }
      return w_innym ? w_innym(s, okno) : kAnuluj;
    });
    s.f.a_SumpsExecute();
  };
}

std::vector<Droga> drogi() {
  std::vector<Droga> d;
  // --- The manholes window ---
  d.push_back({"manholes: Dodaj",
               [](Sesja& s) {
                 const std::string folder = s.p.katalog_konfiguracji + "objects/";
                 fs::remove_all(folder);
                 fs::create_directories(folder);
                 std::ofstream(folder + "s.zeo") << "[object]\ntype=sump\nname=Nowa\ndiameter=1600\n";
               },
               w_oknie_studzienek([](Sesja&, TtSumps& w) { w.a_AddExecute(); },
                                  [](Sesja& s, Form& okno) {
                                    if (&okno != s.p.tObjects.get()) return kAnuluj;
                                    s.p.tObjects->b_OKClick();
                                    return kOk;
                                  })});
  d.push_back({"manholes: Usuń", nullptr, w_oknie_studzienek([](Sesja& s, TtSumps& w) {
                 s.t.fakes.messages.answers = {platform::Answer::Yes};
                 w.lb_sumps_ItemIndex = 0;
                 w.a_DeleteExecute();
               })});
  d.push_back({"manholes: Duplikuj", nullptr, w_oknie_studzienek([](Sesja&, TtSumps& w) {
                 w.lb_sumps_ItemIndex = 0;
                 w.a_DuplicateExecute();
               })});
  d.push_back({"manholes: Podłącz through the node chooser", [](Sesja& s) { odlacz_studzienke(s.p, 0); },
               w_oknie_studzienek(
                   [](Sesja&, TtSumps& w) {
                     w.lb_sumps_ItemIndex = 0;
                     w.a_ConnectToNodeExecute();
                   },
                   [](Sesja& s, Form& okno) {
                     if (&okno != s.p.tcopy.get()) return kAnuluj;
                     Ttcopy& c = *s.p.tcopy;
                     EXPECT_EQ(c.cel(), CelWyboru::studzienka);
                     c.lb_ProfileList_ItemIndex = 0;
                     c.lb_ProfileListChange();
                     c.lb_NodeList_ItemIndex = 0;
                     c.lb_NodeListDblClick();
                     return kOk;
                   })});
  d.push_back({"manholes: Odłącz od węzła", nullptr, w_oknie_studzienek([](Sesja&, TtSumps& w) {
                 w.lb_sumps_ItemIndex = 0;
                 w.a_UnconnectFromNodeExecute();
               })});
  d.push_back({"manholes: reordered by a drag", nullptr,
               w_oknie_studzienek([](Sesja&, TtSumps& w) { w.lb_sumpsDragDrop(0, 2); })});
  d.push_back({"manholes: opened and closed", nullptr, w_oknie_studzienek([](Sesja&, TtSumps&) {}), false});

  // --- The object property dialog (F3 on a node, the pipe-systems window) ---
  const auto w_wlasciwosciach = [](std::function<void(Sesja&)> co, bool ok) {
    return [co, ok](Sesja& s, Form& okno) {
      if (&okno != s.p.tObjectProp.get()) return kAnuluj;
      co(s);
      if (!ok) return kAnuluj;
      s.p.tObjectProp->b_OKClick();
      return kOk;
    };
  };
  const auto f3 = [](std::function<int(Sesja&, Form&)> w_oknie) {
    return [w_oknie](Sesja& s) {
      s.uzytkownik([&s, w_oknie](Form& okno) { return w_oknie(s, okno); });
      s.f.sg1.Row = 3;  // the node S2
      s.f.sg1KeyDown(klawisz::F3, false, false, false);
    };
  };
  d.push_back({"object dialog: OK on a manhole", nullptr,
               f3(w_wlasciwosciach([](Sesja& s) { s.roboczy().main.nazwa = "studnia S2 zmieniona"; }, true))});
  d.push_back({"object dialog: closed on a manhole", nullptr, f3(w_wlasciwosciach([](Sesja&) {}, false)), false});
  const auto zbiornik = [](Sesja& s) {
    s.o().wezly[1].obiekt = "osadnik";
    mat_osadnik os;
    os.adds.id_wezla = s.o().wezly[1].id;
    os.length = 2000;
    os.width = 1800;
    s.o().osadniki.push_back(os);
  };
  d.push_back({"object dialog: OK on a tank", zbiornik,
               f3(w_wlasciwosciach([](Sesja& s) { s.roboczy().osadnik.length = 2500; }, true))});
  d.push_back({"object dialog: closed on a tank", zbiornik, f3(w_wlasciwosciach([](Sesja&) {}, false)), false});
  const auto system_rur = [](Sesja& s) {
    mat_rura_typosz t;
    t.main.kod = 1;
    t.main.nazwa = "PVC-U lity";
    t.srednice = {"160", "200"};
    s.p.biezacy_projekt.typoszeregi.push_back(t);
  };
  const auto w_systemach = [](std::function<int(Sesja&, Form&)> w_wlasciwosciach_) {
    return [w_wlasciwosciach_](Sesja& s) {
      s.uzytkownik([&s, w_wlasciwosciach_](Form& okno) {
        if (&okno != s.p.tPipeSystem.get()) return w_wlasciwosciach_(s, okno);
        s.p.tPipeSystem->lb_System_ItemIndex = 0;
        s.p.tPipeSystem->a_EditExecute();
        return kAnuluj;
      });
      s.f.a_PipeSystemExecute();
    };
  };
  d.push_back({"object dialog: OK on a pipe system", system_rur,
               w_systemach(w_wlasciwosciach([](Sesja& s) { s.roboczy().main.nazwa = "PVC-U SN8"; }, true))});
  d.push_back({"pipe systems: opened and closed", system_rur,
               w_systemach(w_wlasciwosciach([](Sesja&) {}, false)), false});

  // --- "Wstaw obiekt" on a node ---
  d.push_back({"Wstaw obiekt: (bez obiektu) on a manhole's node", nullptr, [](Sesja& s) {
                 s.f.sg1.Row = 3;
                 s.p.wstawianie_obiektow->mi_InspectionChamberClick("mi_blank");
               }});

  // --- The node chooser's paste ---
  const auto wybor_wezla = [](bool ok) {
    return [ok](Sesja& s) {
      s.uzytkownik([&s, ok](Form& okno) {
        if (&okno != s.p.tcopy.get() || !ok) return kAnuluj;
        Ttcopy& c = *s.p.tcopy;
        c.lb_ProfileList_ItemIndex = 0;
        c.lb_ProfileListChange();
        c.lb_NodeList_ItemIndex = 4;  // S5 into S2
        c.lb_NodeListDblClick();
        return kOk;
      });
      s.f.sg1.Row = 3;
      s.f.a_NodePasteFromExecute();
    };
  };
  d.push_back({"node chooser: paste", nullptr, wybor_wezla(true)});
  d.push_back({"node chooser: opened and closed", nullptr, wybor_wezla(false), false});

  // --- The placed-list editors ---
  for (Droga& droga : drogi_edytora<Ttkolizje>("crossings", &TForm1::tb_kolizjeClick,
                                           [](Program& p) -> Ttkolizje& { return *p.tkolizje; }, 0))
    d.push_back(std::move(droga));
  for (Droga& droga : drogi_edytora<Ttoslonowe>("casing pipes", &TForm1::a_ProtectingTubesExecute,
                                            [](Program& p) -> Ttoslonowe& { return *p.toslonowe; }, 3))
    d.push_back(std::move(droga));
  for (Droga& droga : drogi_edytora<TtTerrainDesc>("terrain descriptions", &TForm1::a_TerrainDescriptionExecute,
                                               [](Program& p) -> TtTerrainDesc& { return *p.tTerrainDesc; }, 1))
    d.push_back(std::move(droga));
  for (Droga& droga : drogi_edytora<TtBoundaryDesc>("boundaries", &TForm1::a_BoundaryDescriptionExecute,
                                                [](Program& p) -> TtBoundaryDesc& { return *p.tBoundaryDesc; }, 1))
    d.push_back(std::move(droga));
  for (Droga& droga : drogi_edytora<Ttprzekroje>("cross-sections", &TForm1::a_CrossSectionsExecute,
                                             [](Program& p) -> Ttprzekroje& { return *p.tprzekroje; }, 0,
                                             [](Sesja& s) {
                                               przekroj pr;
                                               pr.nazwa = "A-A";
                                               pr.wezel_id = 1;
                                               pr.odleglosc = 5;
                                               s.o().przekroje.push_back(pr);
                                             }))
    d.push_back(std::move(droga));
  for (Droga& droga : drogi_edytora<TtOrdinates>("ordinates", &TForm1::a_OrdinatesExecute,
                                             [](Program& p) -> TtOrdinates& { return *p.tOrdinates; }, 2,
                                             [](Sesja& s) {
                                               rzedne_npm rz;
                                               rz.para = {112.5, 112.5};
                                               rz.odleglosc = 5;
                                               rz.wezel_id = 1;
                                               rz.opis = "pikieta";
                                               s.o().rzedne.push_back(rz);
                                             }))
    d.push_back(std::move(droga));

  // --- The options dialog and the language switch ---
  // The user's settings draw at 1:500; the project's file says 1:200.
  const auto ustawienia_500 = [](Sesja& s) {
    std::ofstream(domyslny_plik_ustawien(s.p), std::ios::binary) << "[format]\r\nutf=1\r\nskalax=500\r\n";
  };
  const auto w_opcjach = [](bool przelacz) {
    return [przelacz](Sesja& s) {
      s.uzytkownik([&s, przelacz](Form& okno) {
        if (&okno != s.p.okno_opcji.get() || !przelacz) return kAnuluj;
        s.p.okno_opcji->kontrolki.set_text("cb_Language", "english");
        s.p.okno_opcji->control_changed("cb_Language");
        return kAnuluj;
      });
      s.p.okno_opcji->pokaz();
    };
  };
  d.push_back({"language switch to english", ustawienia_500, w_opcjach(true), false});
  d.push_back({"options: opened and closed", ustawienia_500, w_opcjach(false), false});
  d.push_back({"O projekcie: opened and closed", nullptr, [](Sesja& s) {
                 s.uzytkownik([](Form&) { return kAnuluj; });
                 s.f.a_ProjectDataExecute();
               },
               false});
  return d;
}

TEST(UnsavedWork, EveryCommandThatChangesTheFileLightsSaveAndLeavingAsks) {
  for (const Droga& c : drogi()) {
    SCOPED_TRACE(c.nazwa);
    Sesja s;
    if (c.przygotuj) {
      c.przygotuj(s);
      ASSERT_TRUE(s.f.a_ProjectSaveExecute());
    }
    ASSERT_FALSE(s.f.a_ProjectSave_Enabled);
    ASSERT_FALSE(s.f.niezapisane_zmiany());
    c.polecenie(s);
    // Every row but the insertion goes through its window.
    EXPECT_EQ(s.t.fakes.window_host.shown_modal.empty(), c.nazwa.starts_with("Wstaw obiekt"));
    if (!c.zmienia) {
      EXPECT_FALSE(s.pyta_przy_wyjsciu());
      continue;
    }
    EXPECT_TRUE(s.f.a_ProjectSave_Enabled);
    // The flag is only a hint: leaving asks from what the file would hold.
    s.p.flagi_projektu[f_zmodyfikowany] = 0;
    EXPECT_TRUE(s.pyta_przy_wyjsciu());
  }
}

// A language switch changes the language alone: the open project keeps its own
// scale, lines and table rows though the settings file says otherwise, its
// file stays as it is, "Zapisz" stays out and leaving asks nothing; the
// project's values are what the drawing takes and what "Zapisz" writes. The
// language's own settings follow it.
TEST(UnsavedWork, TheLanguageSwitchKeepsTheProjectsOwnValues) {
  Sesja s;
  const auto tresc = [](const std::string& plik) {
    std::stringstream t;
    t << std::ifstream(plik, std::ios::binary).rdbuf();
    return t.str();
  };
  std::ofstream(domyslny_plik_ustawien(s.p), std::ios::binary)
      << "[format]\r\nutf=1\r\nskalax=500\r\n[inne]\r\nodstep=40\r\n";
  const std::string przed = tresc(s.plik);
  const std::string ustawienia = tresc(domyslny_plik_ustawien(s.p));
  const OptionStore& k = s.p.okno_opcji->kontrolki;
  const std::vector<dane_pod_profil> wiersze = s.p.okno_opcji->zmienne.wiersze_tabeli;
  const std::vector<linia_def> linie = s.p.okno_opcji->zmienne.definicje_linii;
  s.uzytkownik([&s](Form& okno) {
    if (&okno == s.p.okno_opcji.get()) {
      s.p.okno_opcji->kontrolki.set_text("cb_Language", "english");
      s.p.okno_opcji->control_changed("cb_Language");
    }
    return kAnuluj;
  });
  s.p.okno_opcji->pokaz();
  ASSERT_EQ(s.p.okno_opcji->jezyk(), "english");
  EXPECT_EQ(k.grid("sag_DrawingProperties").cell(1, 1), "200");
  EXPECT_EQ(s.p.okno_opcji->zmienne.odstep_profili, 15);
  EXPECT_TRUE(s.p.okno_opcji->zmienne.wiersze_tabeli == wiersze);
  EXPECT_TRUE(s.p.okno_opcji->zmienne.definicje_linii == linie);
  // The drawing's title is the language's.
  EXPECT_EQ(k.grid("sag_DrawingProperties").cell(1, 3), "LONGITUDINAL PROFILE");
  EXPECT_FALSE(s.f.a_ProjectSave_Enabled);
  EXPECT_FALSE(s.pyta_przy_wyjsciu());
  EXPECT_EQ(tresc(s.plik), przed);
  // The settings keep the choice of language, and nothing of the project.
  EXPECT_EQ(tresc(domyslny_plik_ustawien(s.p)), "\xEF\xBB\xBF" + ustawienia + "lang=0\r\n");
  // Saved anyway, the file holds the project's scale.
  ASSERT_TRUE(s.f.a_ProjectSaveExecute());
  const std::string zapisany = tresc(s.plik);
  EXPECT_NE(zapisany.find("skalax=200"), std::string::npos);
  EXPECT_EQ(zapisany.find("skalax=500"), std::string::npos);
  EXPECT_NE(zapisany.find("odstep=15"), std::string::npos);
  EXPECT_FALSE(s.pyta_przy_wyjsciu());
}

// Every settings read of the dialog ("Przywróć pierwotną", "Otwórz..." and
// "X") shows what it read at once; "Anuluj" after it leaves the project and
// the settings as they were before: nothing to save, the file as it was.
TEST(UnsavedWork, ASettingsReadThenCancelChangesNothing) {
  const auto tresc = [](const std::string& plik) {
    std::stringstream t;
    t << std::ifstream(plik, std::ios::binary).rdbuf();
    return t.str();
  };
  const struct {
    const char* nazwa;
    void (*odczyt)(Ttopcje&);
    const char* skala;  // the scale the read shows
  } odczyty[] = {
      {"Przywróć pierwotną", [](Ttopcje& o) { o.b_DefaultClick(); }, "200"},
      {"Otwórz...", [](Ttopcje& o) { o.b_PreferencesOpenClick(); }, "1000"},
      {"X", [](Ttopcje& o) { o.sb_ClearSettingsFileClick(); }, "500"},
  };
  for (const auto& c : odczyty) {
    SCOPED_TRACE(c.nazwa);
    Sesja s;
    const std::string ustawienia = domyslny_plik_ustawien(s.p);
    std::ofstream(ustawienia, std::ios::binary) << "[format]\r\nutf=1\r\nskalax=500\r\n[inne]\r\nodstep=40\r\n";
    const std::string inne = s.t.home.str() + "/inne.ini";
    std::ofstream(inne, std::ios::binary) << "[format]\r\nutf=1\r\nskalax=1000\r\n[calc]\r\nvat=8\r\n";
    s.t.fakes.file_dialogs.open_answers = {inne};
    s.t.fakes.messages.answers = {platform::Answer::Yes};
    const std::string przed = tresc(s.plik);
    const std::string ustawien = tresc(ustawienia);
    const OptionStore kontrolki = s.p.okno_opcji->kontrolki;
    const ZmienneOpcji zmienne = s.p.okno_opcji->zmienne;
    const koszt_parametry koszty = s.p.kosztorysy_projektu.parametry;
    std::string pokazana;
    s.uzytkownik([&](Form& okno) {
      if (&okno == s.p.okno_opcji.get()) {
        c.odczyt(*s.p.okno_opcji);
        pokazana = s.p.okno_opcji->kontrolki.grid("sag_DrawingProperties").cell(1, 1);
      }
      return kAnuluj;
    });
    s.p.okno_opcji->pokaz();
    EXPECT_EQ(pokazana, c.skala);
    EXPECT_EQ(test::roznice(s.p.okno_opcji->kontrolki, kontrolki), std::vector<std::string>{});
    EXPECT_TRUE(s.p.okno_opcji->zmienne == zmienne);
    EXPECT_TRUE(s.p.kosztorysy_projektu.parametry == koszty);
    EXPECT_FALSE(s.f.a_ProjectSave_Enabled);
    EXPECT_FALSE(s.pyta_przy_wyjsciu());
    EXPECT_EQ(tresc(s.plik), przed);
    EXPECT_EQ(tresc(ustawienia), ustawien);
    // "Tak" to always using the file opened, then "Anuluj": no consent stays.
    EXPECT_EQ(zgoda_na_plik_ustawien(s.p, inne), std::nullopt);
  }
}

// "Zapisz" is the one answer, both ways: a change no road marked lights it
// at the next check, a change undone puts it out again, as a save does; the
// modified flag follows the same answer, and only lights "Zapisz" at once
// between two checks.
TEST(UnsavedWork, SaveFollowsTheFileNotTheFlag) {
  Sesja s;
  EXPECT_FALSE(s.f.odswiez_zapisz());
  const std::string komentarz = s.o().wezly[2].kom;
  s.o().wezly[2].kom = "bez znacznika";
  s.f.odswiez_zapisz_z_flagi();
  EXPECT_FALSE(s.f.a_ProjectSave_Enabled) << "the cheap step looks at the flag alone";
  EXPECT_TRUE(s.f.odswiez_zapisz());
  EXPECT_TRUE(s.f.a_ProjectSave_Enabled);
  EXPECT_EQ(s.p.flagi_projektu[f_zmodyfikowany], 1);
  // Typed back as it was: nothing to save, nothing asked.
  s.o().wezly[2].kom = komentarz;
  EXPECT_FALSE(s.f.odswiez_zapisz());
  EXPECT_FALSE(s.f.a_ProjectSave_Enabled);
  EXPECT_EQ(s.p.flagi_projektu[f_zmodyfikowany], 0);
  EXPECT_FALSE(s.pyta_przy_wyjsciu());
  // A road that marks without changing anything: lit at once, out at the check.
  s.f.po_edycji();
  EXPECT_TRUE(s.f.a_ProjectSave_Enabled);
  EXPECT_FALSE(s.f.odswiez_zapisz());
  EXPECT_FALSE(s.f.a_ProjectSave_Enabled);
  s.o().wezly[2].kom = "zapisany";
  EXPECT_TRUE(s.f.odswiez_zapisz());
  ASSERT_TRUE(s.f.a_ProjectSaveExecute());
  EXPECT_FALSE(s.f.a_ProjectSave_Enabled);
  EXPECT_FALSE(s.f.odswiez_zapisz());
  EXPECT_FALSE(s.pyta_przy_wyjsciu());
  // A new project is its own start: nothing to save until it changes.
  s.f.sb_nowy_projektClick();
  EXPECT_FALSE(s.f.odswiez_zapisz());
  EXPECT_FALSE(s.f.a_ProjectSave_Enabled);
}

// The autosave of a project that has a file, recovered at the next start:
// the project takes back its file's name, yet the work is saved nowhere but
// in the autosave. Leaving asks, and a session end keeps the autosave.
TEST(UnsavedWork, RecoveredWorkOfAProjectWithAFileIsUnsavedUntilSaved) {
  test::TempDir dom;
  const std::string plik = test::kopia_przykladu("kanalizacja-ul-lesna.zen");
  const auto tresc = [](const std::string& sciezka) {
    std::stringstream s;
    s << std::ifstream(sciezka, std::ios::binary).rdbuf();
    return s.str();
  };
  const std::string przed = tresc(plik);
  std::string autozapis;
  {
    test::TestProgram pierwszy(dom);
    pierwszy.p().Form1->FormShow();
    ASSERT_TRUE(pierwszy.p().Form1->otworz(plik, false));
    pierwszy.p().odcinki[0].wezly[1].kom = "odzyskana praca";
    pierwszy.p().Form1->t_SaveTimer();
    autozapis = plik_autozapisu(pierwszy.p());
    ASSERT_TRUE(fs::is_regular_file(autozapis));
    // The program ends without closing: the autosave stays.
  }
  test::TestProgram drugi(dom);
  TForm1& f = *drugi.p().Form1;
  drugi.fakes.messages.answers = {platform::Answer::Yes};
  f.FormShow();
  ASSERT_EQ(drugi.fakes.messages.asked.size(), 1u);
  EXPECT_EQ(drugi.p().plik_projektu, plik);
  EXPECT_EQ(drugi.p().odcinki[0].wezly[1].kom, "odzyskana praca");
  EXPECT_TRUE(f.a_ProjectSave_Enabled);
  drugi.p().flagi_projektu[f_zmodyfikowany] = 0;
  EXPECT_TRUE(f.niezapisane_zmiany());
  drugi.fakes.messages.asked.clear();
  drugi.fakes.messages.answers = {platform::Answer::Cancel};
  EXPECT_FALSE(f.FormCloseQuery());
  EXPECT_EQ(drugi.fakes.messages.asked.size(), 1u);
  f.koniec_sesji();
  ASSERT_TRUE(fs::is_regular_file(autozapis));
  EXPECT_NE(tresc(autozapis).find("odzyskana praca"), std::string::npos);
  EXPECT_EQ(tresc(plik), przed);
  // Saved under its name, it is the file's work: nothing is left to ask.
  ASSERT_TRUE(f.a_ProjectSaveExecute());
  EXPECT_NE(tresc(plik).find("odzyskana praca"), std::string::npos);
  EXPECT_FALSE(f.niezapisane_zmiany());
}

// A project of no nodes has work to lose all the same: what its file would
// hold decides, not a count of nodes. After "O projekcie" changed its
// investor, a manhole was added or a setting changed, leaving asks and a
// session end keeps the work in the autosave; with nothing changed, neither.
TEST(UnsavedWork, AProjectWithoutNodesIsAskedAboutByWhatItsFileWouldHold) {
  struct Wiersz {
    std::string nazwa;
    std::function<void(test::TestProgram&)> zmiana;
    std::string w_pliku;  // what the autosave holds after the session's end
  };
  const auto w_oknie = [](test::TestProgram& t, Form* okno, std::function<int()> co) {
    t.fakes.window_host.during_modal = [okno, co](Form& o) { return &o == okno ? co() : kAnuluj; };
  };
  const std::vector<Wiersz> wiersze = {
      {"nothing changed", nullptr, ""},
      {"O projekcie: the investor",
       [&w_oknie](test::TestProgram& t) {
         w_oknie(t, t.p().tdane.get(), [&t] {
           t.p().tdane->sag_MainDataFinishCellEditing(1, "Gmina Leśna");
           return kAnuluj;
         });
         t.p().Form1->a_ProjectDataExecute();
       },
       "inwestor=Gmina Leśna"},
      {"manholes: Dodaj",
       [](test::TestProgram& t) {
         Program& p = t.p();
         const std::string folder = p.katalog_konfiguracji + "objects/";
         fs::remove_all(folder);
         fs::create_directories(folder);
         std::ofstream(folder + "s.zeo") << "[object]\ntype=sump\nname=Nowa\ndiameter=1600\n";
         t.fakes.window_host.during_modal = [&p](Form& okno) {
           if (&okno == p.tSumps.get()) p.tSumps->a_AddExecute();
           if (&okno != p.tObjects.get()) return kAnuluj;
           p.tObjects->b_OKClick();
           return kOk;
         };
         p.Form1->a_SumpsExecute();
         ASSERT_EQ(p.biezacy_projekt.studzienki_projektu.size(), 1u);
       },
       "Nowa"},
      {"options: the pipe description",
       [&w_oknie](test::TestProgram& t) {
         w_oknie(t, t.p().okno_opcji.get(), [&t] {
           t.p().okno_opcji->kontrolki.set_text("e_PipeDescription", "rura @d w osłonie");
           t.p().okno_opcji->b_OKClick();
           return kOk;
         });
         t.p().okno_opcji->pokaz();
       },
       "rura @d w osłonie"},
  };
  for (const Wiersz& w : wiersze) {
    SCOPED_TRACE(w.nazwa);
    test::TestProgram t;
    TForm1& f = *t.p().Form1;
    f.FormShow();
    const std::string autozapis = plik_autozapisu(t.p());
    ASSERT_FALSE(autozapis.empty());
    // The timer has written the project as it started.
    f.t_SaveTimer();
    ASSERT_TRUE(fs::is_regular_file(autozapis));
    if (w.zmiana) w.zmiana(t);
    ASSERT_TRUE(t.p().odcinki.size() == 1 && t.p().odcinki[0].wezly.empty());
    const bool zmieniony = static_cast<bool>(w.zmiana);
    EXPECT_EQ(f.niezapisane_zmiany(), zmieniony);
    EXPECT_EQ(f.a_ProjectSave_Enabled, zmieniony);
    // Zakończ (and Alt+F4, Nowy): asked, and Cancel keeps the project.
    t.fakes.messages.asked.clear();
    t.fakes.messages.answers = {platform::Answer::Cancel};
    EXPECT_EQ(f.FormCloseQuery(), !zmieniony);
    EXPECT_EQ(t.fakes.messages.asked.size(), zmieniony ? 1u : 0u);
    // A logout: the work stays in the autosave for the next start.
    f.koniec_sesji();
    EXPECT_EQ(fs::is_regular_file(autozapis), zmieniony);
    if (zmieniony) {
      std::stringstream tekst;
      tekst << std::ifstream(autozapis, std::ios::binary).rdbuf();
      EXPECT_NE(tekst.str().find(w.w_pliku), std::string::npos);
    }
  }
}

// A view only shows: looking at a cross-section in the preview of a saved
// project changes nothing the file holds, so neither "Zapisz" nor leaving
// has anything to save. A row of the preview's table menu is a setting the
// project's file carries: switched, both say so; switched back, neither.
TEST(UnsavedWork, ThePreviewOnlyShowsAndItsTableMenuChangesTheFile) {
  Sesja s;
  for (const auto& [nazwa, odl] : {std::pair{"A", 10.0}, std::pair{"B", 0.3}}) {
    przekroj pr;
    pr.nazwa = nazwa;
    pr.wezel_id = 2;
    pr.odleglosc = odl;
    pr.odl_wezla = 42.5;
    s.o().przekroje.push_back(pr);
  }
  ASSERT_TRUE(s.f.a_ProjectSaveExecute());
  s.f.Zoombox.set_client_size(540, 440);
  s.f.ts_DrawingPreview_Visible = true;
  s.f.ts_DrawingPreviewShow(true);
  s.f.cb_CrossSections_ItemIndex = 1;
  s.f.cb_CrossSectionsChange();
  ASSERT_TRUE(s.f.tb_PreviewCrossSection_Down);
  s.f.tb_PreviewProfile_Down = true;
  s.f.tb_PreviewCrossSection_Down = false;
  s.f.tb_PreviewProfileClick("tb_PreviewProfile");
  EXPECT_FALSE(s.f.odswiez_zapisz());
  EXPECT_FALSE(s.f.a_ProjectSave_Enabled);
  EXPECT_FALSE(s.pyta_przy_wyjsciu());

  ASSERT_FALSE(s.f.pm_TableContent().empty());
  s.f.pm_TableContentClick(0);
  EXPECT_TRUE(s.f.odswiez_zapisz());
  EXPECT_TRUE(s.f.a_ProjectSave_Enabled);
  EXPECT_TRUE(s.pyta_przy_wyjsciu());
  s.f.pm_TableContentClick(0);
  EXPECT_FALSE(s.f.odswiez_zapisz());
  EXPECT_FALSE(s.f.a_ProjectSave_Enabled);
  EXPECT_FALSE(s.pyta_przy_wyjsciu());
}

// Text typed into a title-block box of a saved project is an edit: "Zapisz"
// lights at once and the save writes it; typed back, nothing is left to save.
TEST(UnsavedWork, TitleBlockEditsLightSaveAndAreSaved) {
  Sesja s;
  TsInfoTable& metryka = s.f.ts_InfoTable;
  if (metryka.metryka.pole(1) == nullptr) {
    metryka.a_it_TextboxInsertExecute();
    ASSERT_TRUE(s.f.a_ProjectSaveExecute());
  }
  ASSERT_FALSE(s.f.a_ProjectSave_Enabled);
  const std::vector<std::string> bylo = metryka.metryka.pole(1)->linie;
  metryka.zmieniono_linie("tabs1", {"Projekt budowlany", "Etap II"});
  EXPECT_TRUE(s.f.a_ProjectSave_Enabled);
  EXPECT_TRUE(s.f.niezapisane_zmiany());
  metryka.zmieniono_linie("tabs1", bylo);
  EXPECT_FALSE(s.f.odswiez_zapisz());
  metryka.zmieniono_linie("tabs1", {"Projekt budowlany", "Etap II"});
  ASSERT_TRUE(s.f.a_ProjectSaveExecute());
  std::stringstream zapisany;
  zapisany << std::ifstream(s.plik, std::ios::binary).rdbuf();
  EXPECT_NE(zapisany.str().find("x0=Projekt¤budowlany"), std::string::npos);
  EXPECT_NE(zapisany.str().find("x1=Etap¤II"), std::string::npos);
  EXPECT_FALSE(s.f.niezapisane_zmiany());
}

}  // namespace
}  // namespace zen::mainwindow_unsaved_work_test
