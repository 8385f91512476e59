#include "program/start.h"

#include "configuration/settings_file.h"
#include "mainwindow/tform1.h"
#include "program/program.h"
#include "program/windows.h"
#include "model/project.h"
#include "model/utils.h"
#include "model/warnings.h"

namespace zen {

namespace {

// The folder named in the store when it exists, else the default one made
// (seeded from `seed` when given and newly made), else the program's folder.
std::string wybierz_folder(Program& program, const char* nazwa, const std::string& domyslny,
                           const std::string& seed) {
  if (auto stored = program.platform.user_store->read(nazwa); stored && platform::folder_exists(*stored))
    return platform::with_trailing_slash(*stored);
  const bool byl = platform::folder_exists(domyslny);
  if (byl || platform::make_folder(domyslny)) {
    if (!byl && !seed.empty()) platform::seed_folder(seed, domyslny);
    return domyslny;
  }
  return program.katalog_programu;
}

}  // namespace

void przygotuj_foldery(Program& program) {
  const auto& env = program.platform.environment;
  program.katalog_dokumentow =
      wybierz_folder(program, "userdocs_dir_v2", platform::default_documents_folder(env), "");
  program.katalog_konfiguracji = wybierz_folder(program, "userconfig_dir_v2",
                                                platform::default_configuration_folder(env),
                                                program.katalog_programu + "config/");
  program.tytul_programu = program.platform.user_store->read("name").value_or("Zentaril");
  if (program.tytul_programu.empty()) program.tytul_programu = "Zentaril";
  if (!platform::folder_exists(program.katalog_konfiguracji + "objects")) {
    const std::string tekst = read_lang_msg(
        program, "msg_ConfigFolderNotFound",
        "Katalog zawierający m.in. definicje obiektów oraz szablony wydruków nie został odnaleziony.%s"
        "Pomóc może ponowne zainstalowanie programu.");
    program.messages().show(zamien_tekst("%s", "\n", tekst), program.tytul_programu, platform::Icon::None);
  }
  program.katalog_projektow = program.katalog_dokumentow + "projects/";
  program.katalog_kosztorysow = program.katalog_dokumentow + "calculations/";
}

void nowy_projekt(Program& program) {
  TForm1& form = *program.Form1;
  form.Caption = "___" + program.tytul_programu + "___";
  // The new project has no file: the next save asks for a name.
  program.plik_projektu.clear();
  program.biezacy_projekt.profil_glowny = -1;
  kasowanie_profili(program, true);
  program.tdane->pokaz_dane();
  form.czysc_tabele();
  form.ts_InfoTable.nowa_metryka();
  form.odcinek_2_panel(0);
  // The user's stored settings, from the default file even while another is bound.
  czytaj_opcje(program, domyslny_plik_ustawien(program), "opcje");
  program.flagi_projektu[f_zmodyfikowany] = 0;
  form.a_ProjectSave_Enabled = false;
  form.tryb_wspolrzednych = 1;
  program.tKosztorys->koszt_nowy();
  form.sb_LockTabShifting_Enabled = program.odcinki.size() > 1;
  form.Refresh();
}

}  // namespace zen
