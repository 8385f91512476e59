#include "mainwindow/tform1.h"
#include "platform/config_seed.h"
#include "platform/folders.h"
#include "program/program.h"
#include "support/test_program.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <cstdio>
#include <functional>
#include <optional>

namespace fs = std::filesystem;

namespace zen::program_start_test {
namespace {

TEST(Folders, WithNothingStoredTheDesktopFoldersAreMadeAndTheConfigurationSeeded) {
  test::TestProgram t;
  const std::string home = t.home.str();
  EXPECT_EQ(t.p().katalog_konfiguracji, home + "/.config/zentaril/");
  EXPECT_EQ(t.p().katalog_dokumentow, home + "/Documents/Zentaril/");
  EXPECT_EQ(t.p().katalog_projektow, home + "/Documents/Zentaril/projects/");
  EXPECT_EQ(t.p().katalog_kosztorysow, home + "/Documents/Zentaril/calculations/");
  // The dialogs start there: both are made at start.
  EXPECT_TRUE(fs::is_directory(t.p().katalog_projektow));
  EXPECT_TRUE(fs::is_directory(t.p().katalog_kosztorysow));
  EXPECT_TRUE(fs::is_directory(t.p().katalog_konfiguracji + "objects"));
  EXPECT_TRUE(fs::is_directory(t.p().katalog_konfiguracji + "templates"));
  EXPECT_EQ(t.p().tytul_programu, "Zentaril");
  EXPECT_TRUE(t.fakes.messages.asked.empty());
}

// Where the home comes from, and a home that is no folder: refused with a
// message naming it, the program's folder serves and nothing is made.
TEST(Folders, TheHomeIsTheAccountsWhenUnsetAndOneThatIsNoFolderIsRefusedWithNothingMade) {
  const std::optional<std::string> konto = platform::account_home();
  ASSERT_TRUE(konto.has_value());
  const struct {
    const char* nazwa;
    std::function<std::optional<std::string>(const std::string& home)> dom;  // $HOME; none: unset
    bool xdg;            // XDG_CONFIG_HOME and XDG_DOCUMENTS_DIR set within the test's folder
    bool odmowa;         // refused with a message
    const char* powod;   // the reason it gives
  } przypadki[] = {
      {"unset", [](const std::string&) { return std::nullopt; }, false, false, ""},
      {"missing", [](const std::string& h) { return h + "/gone"; }, false, true, "folder nie istnieje"},
      {"a file", [](const std::string& h) { return h + "/plik"; }, false, true, "w miejscu folderu jest plik"},
      {"relative", [](const std::string&) { return std::string("wzgledny"); }, false, true,
       "to nie jest pełna ścieżka"},
      {"missing with both XDG folders set", [](const std::string& h) { return h + "/gone"; }, true, false, ""},
  };
  for (const auto& c : przypadki) {
    SCOPED_TRACE(c.nazwa);
    test::TestProgram t(false);
    const std::string h = t.home.str();
    std::FILE* f = std::fopen((h + "/plik").c_str(), "w");
    std::fclose(f);
    auto& env = t.fakes.environment;
    env.erase("XDG_CONFIG_HOME");
    env.erase("XDG_DOCUMENTS_DIR");
    if (c.xdg) {
      env["XDG_CONFIG_HOME"] = h + "/xdg-config";
      env["XDG_DOCUMENTS_DIR"] = h + "/xdg-docs";
    }
    if (const auto dom = c.dom(h)) env["HOME"] = *dom;
    else env.erase("HOME");
    const platform::Environment srodowisko = t.fakes.services().environment;
    if (!c.dom(h)) {
      // The account's home, read only: a test makes nothing in the real home.
      EXPECT_EQ(platform::home_folder(srodowisko).path, *konto);
      EXPECT_EQ(platform::default_configuration_folder(srodowisko), *konto + "/.config/zentaril/");
      EXPECT_EQ(platform::default_documents_folder(srodowisko).rfind(*konto, 0), 0u);
      continue;
    }
    t.p().create_windows();
    if (c.odmowa) {
      EXPECT_TRUE(platform::user_store_path(srodowisko).empty());
      // The refusal alone, in the interface's language; the program's own
      // folder is no broken installation.
      ASSERT_EQ(t.fakes.messages.asked.size(), 1u) << t.fakes.messages.asked.back().text;
      EXPECT_EQ(t.fakes.messages.asked[0].text, "Katalog domowy \"" + *c.dom(h) + "\" nie może być użyty: " + c.powod +
                                                    ".\nUstawienia i dokumenty nie zostaną w nim utworzone.");
      EXPECT_EQ(t.p().katalog_konfiguracji, t.p().katalog_programu);
      EXPECT_EQ(t.p().katalog_dokumentow, t.p().katalog_programu);
      EXPECT_FALSE(fs::exists(h + "/gone"));
      EXPECT_TRUE(fs::is_regular_file(h + "/plik"));
    } else {
      EXPECT_EQ(t.p().katalog_konfiguracji, h + "/xdg-config/zentaril/");
      EXPECT_EQ(t.p().katalog_dokumentow, h + "/xdg-docs/Zentaril/");
      EXPECT_TRUE(t.fakes.messages.asked.empty());
      EXPECT_FALSE(fs::exists(h + "/gone"));
    }
  }
}

TEST(Folders, StoredFoldersAndTitleAreUsedWhenTheyExist) {
  test::TestProgram t(false);
  const std::string docs = t.home.str() + "/moje";
  const std::string config = t.home.str() + "/konf";
  fs::create_directories(docs);
  fs::create_directories(config + "/objects");
  t.fakes.user_store.values = {{"userdocs_dir_v2", docs}, {"userconfig_dir_v2", config}, {"name", "Projektant"}};
  t.p().create_windows();
  EXPECT_EQ(t.p().katalog_dokumentow, docs + "/");
  EXPECT_EQ(t.p().katalog_konfiguracji, config + "/");
  EXPECT_EQ(t.p().tytul_programu, "Projektant");
  EXPECT_TRUE(t.fakes.messages.asked.empty());
}

TEST(Folders, AStoredFolderThatIsGoneFallsBackAndAConfigurationWithoutObjectsWarns) {
  test::TestProgram t(false);
  const std::string config = t.home.str() + "/konf";
  fs::create_directories(config);  // exists, but has no "objects"
  t.fakes.user_store.values = {{"userdocs_dir_v2", t.home.str() + "/gone"}, {"userconfig_dir_v2", config}};
  t.p().create_windows();
  EXPECT_EQ(t.p().katalog_dokumentow, t.home.str() + "/Documents/Zentaril/");
  EXPECT_EQ(t.p().katalog_konfiguracji, config + "/");
  ASSERT_EQ(t.fakes.messages.asked.size(), 1u);
  EXPECT_NE(t.fakes.messages.asked[0].text.find("nie został odnaleziony."), std::string::npos);
  // Start-up goes on.
  EXPECT_EQ(t.p().odcinki.size(), 1u);
}

TEST(Folders, WhenNoFolderCanBeMadeTheProgramsFolderIsUsed) {
  test::TestProgram t(false);
  // A file where the XDG folders would go makes them impossible to create.
  std::FILE* f = std::fopen((t.home.str() + "/.config").c_str(), "w");
  std::fclose(f);
  f = std::fopen((t.home.str() + "/Documents").c_str(), "w");
  std::fclose(f);
  t.p().create_windows();
  EXPECT_EQ(t.p().katalog_konfiguracji, t.p().katalog_programu);
  EXPECT_EQ(t.p().katalog_dokumentow, t.p().katalog_programu);
  // Nothing is made among the program's files: the dialogs start in its folder.
  EXPECT_EQ(t.p().katalog_projektow, t.p().katalog_programu);
  EXPECT_FALSE(fs::exists(t.p().katalog_programu + "projects"));
}

// Seeding the configuration folder completes or leaves nothing: a start with
// the shipped data missing makes no folder (the program's folder serves, with
// the warning), and the next start with the data back seeds it whole. A
// folder whose seeding never completed gets what it misses; one that
// completed keeps what the user removed removed.
TEST(Folders, AStartWithoutTheShippedDataLeavesNothingAndTheNextSeedsTheFolder) {
  test::TempDir home;
  test::TempDir instalacja;
  const std::string program_folder = instalacja.str() + "/";
  const std::string config = home.str() + "/.config/zentaril/";
  const auto start = [&](const std::function<void(Program&, platform::FakeServices&)>& sprawdz) {
    platform::FakeServices fakes(home.str(), program_folder);
    Program p(fakes.services());
    ProgramScope scope(p);
    p.create_windows();
    sprawdz(p, fakes);
  };
  const auto ostrzezono = [](const platform::FakeServices& fakes) {
    for (const auto& m : fakes.messages.asked)
      if (m.text.find("nie został odnaleziony") != std::string::npos) return true;
    return false;
  };
  start([&](Program& p, platform::FakeServices& fakes) {
    EXPECT_FALSE(fs::exists(config));
    EXPECT_EQ(p.katalog_konfiguracji, program_folder);
    EXPECT_TRUE(ostrzezono(fakes));
  });
  if (fs::exists(home.path() / ".config")) {
    for (const auto& e : fs::directory_iterator(home.path() / ".config")) {
      EXPECT_EQ(e.path().filename().string().find("zentaril"), std::string::npos) << e.path();
    }
  }

  fs::copy(std::string(ZEN_SOURCE_DATA_DIR) + "/config", instalacja.path() / "config", fs::copy_options::recursive);
  start([&](Program& p, platform::FakeServices& fakes) {
    EXPECT_EQ(p.katalog_konfiguracji, config);
    EXPECT_FALSE(ostrzezono(fakes));
  });
  EXPECT_TRUE(fs::is_directory(config + "objects"));
  EXPECT_TRUE(fs::is_regular_file(config + "catalog.rms"));
  EXPECT_FALSE(fs::is_empty(config + "templates"));
  for (const auto& e : fs::directory_iterator(home.path() / ".config")) {
    EXPECT_EQ(e.path().filename().string().find(".seeding"), std::string::npos) << e.path();
  }

  // Left incomplete by an earlier start: what is missing comes back.
  fs::remove_all(config + "templates");
  fs::remove(config + std::string(platform::kSeededMarker));
  start([&](Program&, platform::FakeServices& fakes) { EXPECT_FALSE(ostrzezono(fakes)); });
  EXPECT_FALSE(fs::is_empty(config + "templates"));
  // Complete: a file the user removed stays removed.
  fs::remove(config + "catalog.rms");
  start([](Program&, platform::FakeServices&) {});
  EXPECT_FALSE(fs::exists(config + "catalog.rms"));
}

TEST(Folders, XdgVariablesAndUserDirsAreHonoured) {
  test::TempDir home;
  std::map<std::string, std::string> vars{{"HOME", home.str()}};
  auto env = [&](const std::string& n) -> std::optional<std::string> {
    auto it = vars.find(n);
    if (it == vars.end()) return std::nullopt;
    return it->second;
  };
  EXPECT_EQ(platform::xdg_config_home(env), home.str() + "/.config");
  EXPECT_EQ(platform::xdg_documents_dir(env), home.str() + "/Documents");
  fs::create_directories(home.path() / ".config");
  std::FILE* f = std::fopen((home.str() + "/.config/user-dirs.dirs").c_str(), "w");
  std::fputs("# comment\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumenty\"\n", f);
  std::fclose(f);
  EXPECT_EQ(platform::xdg_documents_dir(env), home.str() + "/Dokumenty");
  vars["XDG_CONFIG_HOME"] = "/etc/x";
  vars["XDG_DOCUMENTS_DIR"] = "/srv/docs";
  EXPECT_EQ(platform::xdg_config_home(env), "/etc/x");
  EXPECT_EQ(platform::user_store_path(env), "/etc/x/Quelto/Zentaril.conf");
  EXPECT_EQ(platform::default_documents_folder(env), "/srv/docs/Zentaril/");
  vars["XDG_CONFIG_HOME"] = "relative";  // not absolute: ignored
  EXPECT_EQ(platform::xdg_config_home(env), home.str() + "/.config");
}

}  // namespace
}  // namespace zen::program_start_test
