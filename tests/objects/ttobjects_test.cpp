#include "objects/ttobjects.h"

#include "configuration/ttopcje.h"
#include "model/ini_text.h"
#include "objects/object_file.h"
#include "objects/ttobjectprop.h"
#include "platform/keys.h"
#include "support/profile_builder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace zen::objects_ttobjects_test {
namespace {

namespace fs = std::filesystem;

// A library tree: tanks of two kinds, a manhole, fittings, a recycled folder
// and a folder link that points back up.
class Library : public test::ProfilTest {
protected:
  void SetUp() override {
    test::ProfilTest::SetUp();
    test::profil_z_wezlami(p, {0, 10, 20});
    root = p.katalog_konfiguracji + "objects/";
    fs::remove_all(root);  // a library of its own in place of the shipped one
    fs::create_directories(root);
    zeo("tanks/os1.zeo", "type=osadnik\nname=Osadnik 2000\nproducer=Ekol\nlength=2000\nwidth=1000\n");
    zeo("tanks/sep.ZEO", "type=separatoro\nname=Separator K\nlength=1500\n");
    zeo("tanks/Recycled/old.zeo", "type=osadnik\nname=Stary\n");
    zeo("RECYCLED/old2.zeo", "type=osadnik\nname=Stary 2\n");
    zeo("sumps/s1.zeo", "type=sump\nname=Studnia 1000\ndiameter=1000\ndescription=betonowa\n");
    zeo("fit/z.zeo", "type=zasuwa\nname=Zasuwa 100\n");
    zeo("notype.zeo", "name=Bez rodzaju\n");
    std::error_code ec;
    fs::create_directory_symlink(root, root + "tanks/loop", ec);
    d.biezacy_wiersz = [this] { return wiersz; };
    p.tObjectProp->biezacy_wiersz = [this] { return wiersz; };
  }
  void zeo(const std::string& nazwa, const std::string& klucze) {
    fs::create_directories(fs::path(root + nazwa).parent_path());
    std::ofstream(root + nazwa) << "[object]\n" << klucze;
  }
  void otworz(const std::string& filtr) {
    d.l_Found_Hint = filtr;
    d.FormShow();
  }
  // The names of the listed entries.
  std::vector<std::string> nazwy() const {
    std::vector<std::string> w;
    for (int i = 0; i < static_cast<int>(d.lb_Objects_Items.size()); ++i)
      w.push_back(p.biblioteka_obiektow[static_cast<std::size_t>(d.indeks_linii(i))].lob.ms.main.nazwa);
    return w;
  }
  void wybierz_nazwe(const std::string& nazwa) {
    const auto n = nazwy();
    const auto it = std::find(n.begin(), n.end(), nazwa);
    ASSERT_NE(it, n.end()) << nazwa;
    d.lb_Objects_ItemIndex = static_cast<int>(it - n.begin());
    d.lb_ObjectsClick();
  }
  std::string root;
  TtObjects& d = *p.tObjects;
  int wiersz = 2;
  obiekt_roboczy_t& r = p.biezacy_projekt.obiekt_roboczy;
};

TEST_F(Library, ScanSkipsRecycledAndLinkedFoldersAndFiltersTankKinds) {
  otworz("osadnik");
  // Tank-like kinds come with the tank filter; nothing of the recycled
  // folders, and the link back up is not followed (each file once).
  ASSERT_EQ(d.lb_Kinds_Items, (std::vector<std::string>{"osadnik", "separatoro"})) ;
  EXPECT_EQ(d.lb_Kinds_Items[static_cast<std::size_t>(d.lb_Kinds_ItemIndex)], "osadnik");
  EXPECT_EQ(p.biblioteka_obiektow.size(), 5u);
  EXPECT_EQ(nazwy(), std::vector<std::string>{"Osadnik 2000"});
  // The line is the template with the entry's own name, description and producer.
  EXPECT_EQ(d.lb_ObjectsDrawItem(0, false).napis, "Osadnik 2000  [Ekol]");
  EXPECT_EQ(d.lb_Objects_ItemIndex, 0);
  EXPECT_EQ(d.sb_Text, "os1.zeo");
  EXPECT_EQ(d.l_Found_Caption, "Znaleziono: 1 oraz ukrytych: 0");

  // No filter: every kind, fittings under their group word; a file without a kind under none.
  d.FormClose();
  EXPECT_TRUE(p.biblioteka_obiektow.empty());
  otworz("");
  EXPECT_EQ(d.lb_Kinds_Items, (std::vector<std::string>{"armatura", "osadnik", "separatoro", "sump"}));
  d.lb_Kinds_ItemIndex = 0;
  d.lb_KindsClick();
  EXPECT_EQ(nazwy(), std::vector<std::string>{"Zasuwa 100"});
  EXPECT_EQ(d.lb_KindsDrawItem(0, false).napis, "armatura");

  // The manhole filter lists manholes only.
  d.FormClose();
  otworz("sump");
  EXPECT_EQ(d.lb_Kinds_Items, std::vector<std::string>{"sump"});
}

TEST_F(Library, MissingFolderGivesAnEmptyLibrary) {
  fs::remove_all(root);
  otworz("osadnik");
  EXPECT_TRUE(d.lb_Kinds_Items.empty());
  EXPECT_TRUE(d.lb_Objects_Items.empty());
  EXPECT_EQ(d.l_Found_Caption, "Znaleziono: 0 oraz ukrytych: 0");
}

TEST_F(Library, HidingWritesTheFlagKeepsOtherKeysAndShowAllListsItRed) {
  otworz("osadnik");
  d.tb_HideShowItemClick();
  EXPECT_TRUE(d.lb_Objects_Items.empty());
  EXPECT_EQ(d.l_Found_Caption, "Znaleziono: 0 oraz ukrytych: 1");
  const auto plik = wczytaj_plik_obiektu(root + "tanks/os1.zeo");
  ASSERT_TRUE(plik);
  EXPECT_EQ(plik->ini.read("object", "hide"), "1");
  EXPECT_EQ(plik->ini.read("object", "producer"), "Ekol");
  EXPECT_EQ(plik->ini.read("object", "length"), "2000");

  d.tb_ShowAllItems_Down = true;
  d.tb_ShowAllItemsClick();
  ASSERT_EQ(nazwy(), std::vector<std::string>{"Osadnik 2000"});
  EXPECT_EQ(d.lb_ObjectsDrawItem(0, false).tekst, clRed);
  EXPECT_EQ(d.lb_ObjectsDrawItem(0, true).tlo, clNavy);
  d.lb_Objects_ItemIndex = 0;
  d.tb_HideShowItemClick();
  EXPECT_EQ(wczytaj_plik_obiektu(root + "tanks/os1.zeo")->ini.read("object", "hide"), "0");
  EXPECT_EQ(d.lb_ObjectsDrawItem(0, false).tekst, clNavy);
}

TEST_F(Library, SearchFiltersByDescriptionAndArrowsWrap) {
  zeo("tanks/os2.zeo", "type=osadnik\nname=Osadnik 3000\n");
  zeo("tanks/os3.zeo", "type=osadnik\nname=Zbiornik B\n");
  otworz("osadnik");
  ASSERT_EQ(d.lb_Objects_Items.size(), 3u);
  d.e_Search = "OSADNIK";
  d.e_SearchChange();
  EXPECT_EQ(nazwy(), (std::vector<std::string>{"Osadnik 2000", "Osadnik 3000"}));
  d.e_Search.clear();
  d.e_SearchChange();

  struct Krok {
    int key;
    bool ctrl;
    int po;
  };
  d.lb_Objects_ItemIndex = 0;
  for (const Krok k : {Krok{klawisz::Up, false, 2}, Krok{klawisz::Down, false, 0}, Krok{klawisz::Left, false, 1},
                       Krok{klawisz::Right, false, 0}, Krok{klawisz::End, false, 2}, Krok{klawisz::Up, true, 0},
                       Krok{klawisz::Left, true, 2}, Krok{klawisz::Home, false, 0}}) {
    d.e_SearchKeyDown(k.key, k.ctrl);
    EXPECT_EQ(d.lb_Objects_ItemIndex, k.po) << k.key << " " << k.ctrl;
  }
}

TEST_F(Library, OkReadsAWholeFreshRecordAndBrowsingStoresNothing) {
  // A manhole read after one with an extra inflow and a fittings raise has neither.
  r.studzienka.extra_inflow = "100/200/0/x";
  r.studzienka.fittings_raise = 300;
  r.osadnik.catalogue_code = 17;
  p.odcinki[0].wezly[0].obiekt = "sump";
  otworz("sump");
  d.b_OKClick();
  EXPECT_EQ(r.studzienka.diameter, 1000);
  EXPECT_TRUE(r.studzienka.extra_inflow.empty());
  EXPECT_EQ(r.studzienka.fittings_raise, 0);
  ASSERT_EQ(p.biezacy_projekt.studzienki_projektu.size(), 1u);
  EXPECT_EQ(p.biezacy_projekt.studzienki_projektu[0].main.nazwa, "Studnia 1000");
  EXPECT_EQ(p.odcinki[0].wezly[0].kom, "betonowa");
  d.FormClose();

  otworz("osadnik");
  d.czysc_Mat_osad_temp();
  EXPECT_EQ(r.osadnik.catalogue_code, 0);

  // Browsing: OK changes neither the working records nor the project.
  const auto przed = p.biezacy_projekt.studzienki_projektu;
  const auto wezly = p.odcinki[0].wezly;
  d.FormClose();
  d.Tag = 1;
  otworz("");
  d.b_OKClick();
  EXPECT_EQ(p.biezacy_projekt.studzienki_projektu, przed);
  EXPECT_EQ(p.odcinki[0].wezly[0].kom, wezly[0].kom);
  EXPECT_TRUE(p.odcinki[0].osadniki.empty());
  d.FormClose();
  EXPECT_EQ(d.Tag, 0);
}

TEST_F(Library, FittingsGoOntoTheNodeWithTheirParameters) {
  zeo("fit/h.zeo", "type=hydrant podz.\nname=Hydrant 80\ndescription=DN80\n");
  p.odcinki[0].wezly[1].obiekt = "armatura";
  wiersz = 3;
  otworz("armatura");
  wybierz_nazwe("Hydrant 80");
  d.b_OKClick();
  EXPECT_EQ(p.odcinki[0].wezly[1].obiekt, "hydrant podz.");
  EXPECT_EQ(p.odcinki[0].wezly[1].kom, "DN80");
}

TEST_F(Library, DoubleClickPreviewsInBrowseModeAndTheDialogStoresNothing) {
  d.Tag = 1;
  otworz("");
  d.lb_Kinds_ItemIndex = 3;  // sump
  d.lb_KindsClick();
  std::vector<std::string> pokazane;
  t.fakes.window_host.during_modal = [&](platform::Form& f) {
    pokazane.push_back(f.class_name());
    if (auto* o = dynamic_cast<TtObjectProp*>(&f)) o->b_OKClick();
    return platform::mrOk;
  };
  d.lb_ObjectsDblClick();
  EXPECT_EQ(pokazane, std::vector<std::string>{"TtObjectProp"});
  EXPECT_EQ(r.studzienka.diameter, 1000);
  EXPECT_TRUE(p.biezacy_projekt.studzienki_projektu.empty());
  // F3 previews too; not while the property dialog is showing.
  d.lb_ObjectsKeyDown(klawisz::F3);
  EXPECT_EQ(pokazane.size(), 2u);
  p.tObjectProp->Visible = true;
  d.FormShow();
  EXPECT_FALSE(d.tb_Preview_Enabled);
}

TEST_F(Library, ChoosingByKindReturnsTheFile) {
  t.fakes.window_host.during_modal = [&](platform::Form& f) {
    if (&f != &d) return static_cast<int>(platform::mrCancel);
    d.b_OKClick();
    return static_cast<int>(platform::mrOk);
  };
  const auto plik = d.wybierz("osadnik");
  ASSERT_TRUE(plik);
  EXPECT_EQ(fs::path(*plik).filename(), "os1.zeo");
  EXPECT_TRUE(p.biblioteka_obiektow.empty());
  t.fakes.window_host.during_modal = [](platform::Form&) { return static_cast<int>(platform::mrCancel); };
  EXPECT_FALSE(d.wybierz("osadnik"));
}

// The list's last entry opens the list's editor and is never the template:
// with no templates of the user's, the template stays as it was; with some,
// an empty template takes the first and the editor's entry goes back to it.
TEST_F(Library, TheEditorEntryIsNeverTheTemplate) {
  auto& listy = p.okno_opcji->zmienne.listy_autouzupelniania;
  listy[12].clear();
  d.ustaw_szablon("");
  otworz("osadnik");
  ASSERT_EQ(d.cb_Description_Items.size(), 1u);
  EXPECT_EQ(d.cb_Description_Text(), "");
  EXPECT_EQ(d.lb_ObjectsDrawItem(0, false).napis, "Osadnik 2000 [Ekol]");
  d.ustaw_szablon("@_obj_name");
  d.ustaw_szablon(d.cb_Description_Items.back());
  EXPECT_EQ(d.cb_Description_Text(), "@_obj_name");
  d.cb_Description_ItemIndex = 0;
  d.cb_DescriptionChange();
  EXPECT_EQ(d.cb_Description_Text(), "@_obj_name");
  EXPECT_EQ(d.lb_ObjectsDrawItem(0, false).napis, "Osadnik 2000");
  // The template is the options' control, which the settings read and the closing writes.
  EXPECT_EQ(p.okno_opcji->kontrolki.text({"TtObjects", "cb_Description"}), "@_obj_name");

  d.FormClose();
  listy[12] = "@_obj_producer¤@_obj_code¤";
  d.ustaw_szablon("");
  otworz("osadnik");
  EXPECT_EQ(d.cb_Description_Text(), "@_obj_producer");
  d.ustaw_szablon("@_obj_name");
  d.cb_Description_ItemIndex = static_cast<int>(d.cb_Description_Items.size()) - 1;
  d.cb_DescriptionChange();
  EXPECT_EQ(d.cb_Description_Text(), "@_obj_producer");
  EXPECT_EQ(d.lb_ObjectsDrawItem(0, false).napis, "Ekol");
}

}  // namespace
}  // namespace zen::objects_ttobjects_test
