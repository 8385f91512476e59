#include "annotations/ttpipesystem.h"
#include "objects/ttobjects.h"
#include "support/profile_builder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace zen::program_pipe_system_library_test {
namespace {

namespace fs = std::filesystem;

// "Dodaj..." of the pipe-systems window goes through the object library the
// program wires to it: the chosen file becomes the project's first system and
// the current profile's default; a cancelled library adds nothing.
class PipeSystemLibrary : public test::ProfilTest {};

TEST_F(PipeSystemLibrary, TheChosenSystemIsAppendedAndBecomesTheDefault) {
  test::profil_z_wezlami(p, {0, 10, 20});
  const std::string katalog = p.katalog_konfiguracji + "objects/pipes/";
  fs::remove_all(p.katalog_konfiguracji + "objects/");  // a library of its own in place of the shipped one
  fs::create_directories(katalog);
  std::ofstream(katalog + "pvc.zeo") << "[object]\ntype=pipe\nname=PVC-U SN8\nproducer=Rurex\n"
                                        "diameter=110\xA4" "160\xA4\nlength=3000\xA4" "6000\xA4\n";  // windows-1250 "¤"
  ASSERT_NE(p.tPipeSystem, nullptr);
  ASSERT_NE(p.tObjects, nullptr);

  std::string szukane = "-";
  t.fakes.window_host.during_modal = [&](platform::Form& okno) {
    if (&okno != p.tObjects.get()) return static_cast<int>(platform::mrCancel);
    szukane = p.tObjects->e_Search;
    if (p.tObjects->lb_Objects_Items.empty()) return static_cast<int>(platform::mrCancel);
    p.tObjects->lb_Objects_ItemIndex = 0;
    p.tObjects->lb_ObjectsClick();
    p.tObjects->b_OKClick();
    return static_cast<int>(platform::mrOk);
  };
  p.tPipeSystem->a_AddExecute();
  ASSERT_EQ(p.biezacy_projekt.typoszeregi.size(), 1u);
  const mat_rura_typosz& s = p.biezacy_projekt.typoszeregi[0];
  EXPECT_EQ(s.main.nazwa, "PVC-U SN8");
  EXPECT_EQ(s.srednice, (std::vector<std::string>{"110", "160"}));
  EXPECT_EQ(p.odcinki[p.biezacy_odcinek].main_typosz_id, static_cast<std::uint16_t>(s.main.kod));
  EXPECT_NE(szukane, "-");

  t.fakes.window_host.during_modal = [](platform::Form&) { return static_cast<int>(platform::mrCancel); };
  p.tPipeSystem->a_AddExecute();
  EXPECT_EQ(p.biezacy_projekt.typoszeregi.size(), 1u);
}

}  // namespace
}  // namespace zen::program_pipe_system_library_test
