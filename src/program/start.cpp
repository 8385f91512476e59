#include "program/start.h"

#include "model/project_context.h"
#include "model/utils.h"
#include "model/write_failure_text.h"
#include "model/warnings.h"
#include "platform/config_seed.h"
#include "platform/folders.h"

#include <cerrno>

namespace zen {

namespace {

// The folder named in the store when it exists, else the default one: made
// when missing, or, with a `seed`, seeded all or nothing from it (a default
// folder whose seeding never completed gets what it misses at each start
// until it does); else the program's folder.
std::string wybierz_folder(ProjectContext& program, const char* nazwa, const std::string& domyslny,
                           const std::string& seed) {
  if (auto stored = program.platform.user_store->read(nazwa); stored && platform::folder_exists(*stored))
    return platform::with_trailing_slash(*stored);
  if (!seed.empty()) {
    platform::seed_configuration_folder(seed, domyslny);
    return platform::folder_exists(domyslny) ? domyslny : program.katalog_programu;
  }
  if (domyslny.empty()) return program.katalog_programu;
  if (platform::folder_exists(domyslny) || platform::make_folder(domyslny)) return domyslny;
  return program.katalog_programu;
}

}  // namespace

std::optional<std::string> odmowa_katalogu_domowego(const ProjectContext& program) {
  const auto& env = program.platform.environment;
  if (!platform::default_configuration_folder(env).empty() && !platform::default_documents_folder(env).empty())
    return std::nullopt;
  const platform::HomeFolder dom = platform::home_folder(env);
  if (dom.named.empty())
    return wypelnij_komunikat(read_lang_msg(program, "msg_HomeFolderNone",
                                            "Nie wiadomo, gdzie jest katalog domowy: zmienna HOME nie jest "
                                            "ustawiona, a konto nie wskazuje żadnego.%s"
                                            "Ustawienia i dokumenty nie zostaną w nim utworzone."),
                              {"\n"});
  std::string powod;
  switch (dom.error) {
    case ENOENT: powod = read_lang_msg(program, "msg_ReasonNoFolder", "folder nie istnieje"); break;
    case ENOTDIR:
      powod = read_lang_msg(program, "msg_ReasonFileNotFolder", "w miejscu folderu jest plik");
      break;
    case EINVAL: powod = read_lang_msg(program, "msg_ReasonNotAbsolute", "to nie jest pełna ścieżka"); break;
    case EACCES:
    case EPERM:
      powod = read_lang_msg(program, "msg_ReadReasonNoPermission", "brak uprawnień do odczytu");
      break;
    default: powod = powod_bledu_zapisu(program.komunikaty_jezyka, dom.error); break;
  }
  const std::string tekst = read_lang_msg(program, "msg_HomeFolderRefused",
                                          "Katalog domowy \"%s\" nie może być użyty: %s.%s"
                                          "Ustawienia i dokumenty nie zostaną w nim utworzone.");
  return wypelnij_komunikat(tekst, {dom.named, powod, "\n"});
}

void przygotuj_foldery(ProjectContext& program) {
  const auto& env = program.platform.environment;

  program.katalog_dokumentow =
      wybierz_folder(program, "userdocs_dir_v2", platform::default_documents_folder(env), "");
  program.katalog_konfiguracji = wybierz_folder(program, "userconfig_dir_v2",
                                                platform::default_configuration_folder(env),
                                                program.katalog_programu + "config/");
  program.tytul_programu = program.platform.user_store->read("name").value_or("Zentaril");
  if (program.tytul_programu.empty()) program.tytul_programu = "Zentaril";
  // A home folder that does not exist is never made: the program works from
  // its own folder and says why.
  const auto odmowa = odmowa_katalogu_domowego(program);
  if (odmowa) program.messages().show(*odmowa, program.tytul_programu, platform::Icon::Warning);
  // Without a home the program works from its own folder, and that says
  // enough: the installation is not at fault.
  if (!odmowa && !platform::folder_exists(program.katalog_konfiguracji + "objects")) {
    const std::string tekst = read_lang_msg(
        program, "msg_ConfigFolderNotFound",
        "Katalog zawierający m.in. definicje obiektów oraz szablony wydruków nie został odnaleziony.%s"
        "Pomóc może ponowne zainstalowanie programu.");
    program.messages().show(zamien_tekst("%s", "\n", tekst), program.tytul_programu, platform::Icon::None);
  }
  program.katalog_projektow = program.katalog_dokumentow + "projects/";
  program.katalog_kosztorysow = program.katalog_dokumentow + "calculations/";
}

}  // namespace zen
