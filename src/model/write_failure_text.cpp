#include "model/write_failure_text.h"

#include "model/warnings.h"
#include "platform/atomic_file.h"

#include <cerrno>
#include <cstring>

namespace zen {

std::string powod_bledu_zapisu(const StringList& komunikaty, int error) {
  switch (error) {
    case 0: return {};
    case ENOSPC:
    case EDQUOT: return read_lang_msg(komunikaty, "msg_ReasonNoSpace", "brak miejsca na dysku");
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY: return read_lang_msg(komunikaty, "msg_ReasonReadOnly", "plik lub folder tylko do odczytu");
    case ENOENT:
    case ENOTDIR: return read_lang_msg(komunikaty, "msg_ReasonNoFolder", "folder nie istnieje");
    case EISDIR:
    case EINVAL: return read_lang_msg(komunikaty, "msg_ReasonNotAFile", "w tym miejscu jest folder lub urządzenie, nie plik");
    case ENAMETOOLONG:
    case ELOOP: return read_lang_msg(komunikaty, "msg_ReasonBadPath", "niepoprawna ścieżka pliku");
    default:
      return read_lang_msg(komunikaty, "msg_ReasonSystemError", "błąd systemu:") + " " + std::strerror(error);
  }
}

std::string opis_bledu_zapisu(const StringList& komunikaty) {
  const platform::WriteFailure& failure = platform::last_write_failure();
  if (failure.error == 0) return {};
  std::string tekst = "\n" + read_lang_msg(komunikaty, "msg_SaveFailureReason", "Przyczyna:") + " " +
                      powod_bledu_zapisu(komunikaty, failure.error) + ".";
  if (failure.target_existed)
    tekst += "\n" + read_lang_msg(komunikaty, "msg_FileKept", "Poprzednia zawartość pliku pozostała nienaruszona.");
  return tekst;
}

}  // namespace zen
