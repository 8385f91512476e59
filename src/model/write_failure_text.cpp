/*
 * Turns a failed save, read or lock attempt into a phrase in the interface language, with a Polish
 * text beside each message key as the fallback. The failure comes from the platform layer's
 * last-failure records or from a look at the lock path, and what stands at the path is named in
 * preference to the bare error number. powod_bledu_zapisu is the common end of the chain: the
 * save, read and lock texts fall back to it. The records describe the calling thread's last
 * operation, so the text has to be built before that thread saves or reads again.
 */
#include "model/write_failure_text.h"

#include "model/language_format.h"
#include "model/warnings.h"
#include "platform/atomic_file.h"
#include "platform/file_lock.h"

#include <cerrno>
#include <cstring>

namespace zen {

namespace {

// What stands where a file was wanted, in the user's words; empty for a file.
std::string powod_rodzaju(const StringList& komunikaty, platform::FileKind kind) {
  // An empty result tells the callers that the kind explains nothing and the error number has to.
  switch (kind) {
    case platform::FileKind::folder:
      return read_lang_msg(komunikaty, "msg_ReadReasonFolder", "w tym miejscu jest folder, nie plik");
    case platform::FileKind::fifo:
      return read_lang_msg(komunikaty, "msg_ReadReasonFifo", "to jest kolejka FIFO, nie zwykły plik");
    case platform::FileKind::device:
      return read_lang_msg(komunikaty, "msg_ReadReasonDevice", "to jest urządzenie, nie zwykły plik");
    case platform::FileKind::socket:
    case platform::FileKind::other:
      return read_lang_msg(komunikaty, "msg_ReadReasonNotAFile", "to nie jest zwykły plik");
    case platform::FileKind::regular: break;
  }
  return {};
}

}  // namespace

std::string powod_bledu_zapisu(const StringList& komunikaty, int error) {
  // EAGAIN and EWOULDBLOCK are the same number on Linux, so a separate case for the latter would
  // not compile here.
  switch (error) {
    case 0: return {};
    case ENOSPC:
    case EDQUOT: return read_lang_msg(komunikaty, "msg_ReasonNoSpace", "brak miejsca na dysku");
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY: return read_lang_msg(komunikaty, "msg_ReasonReadOnly", "plik lub folder tylko do odczytu");
    case ENOENT: return read_lang_msg(komunikaty, "msg_ReasonNoFolder", "folder nie istnieje");
    case ENOTDIR: return read_lang_msg(komunikaty, "msg_ReasonFileNotFolder", "w miejscu folderu jest plik");
    case EISDIR:
    case EINVAL: return read_lang_msg(komunikaty, "msg_ReasonNotAFile", "w tym miejscu jest folder lub urządzenie, nie plik");
    case ENAMETOOLONG:
    case ELOOP: return read_lang_msg(komunikaty, "msg_ReasonBadPath", "niepoprawna ścieżka pliku");
    case EIO: return read_lang_msg(komunikaty, "msg_ReasonIo", "błąd odczytu lub zapisu urządzenia");
    case EBUSY:
    case EAGAIN: return read_lang_msg(komunikaty, "msg_ReasonBusy", "plik lub urządzenie jest zajęte");
    case EMFILE:
    case ENFILE: return read_lang_msg(komunikaty, "msg_ReasonTooManyOpen", "otwartych jest zbyt wiele plików");
    case ENOMEM: return read_lang_msg(komunikaty, "msg_ReasonNoMemory", "brak pamięci");
    case EFBIG: return read_lang_msg(komunikaty, "msg_ReasonTooBig", "plik byłby zbyt duży");
    case ETIMEDOUT: return read_lang_msg(komunikaty, "msg_ReasonNetwork", "dysk sieciowy nie odpowiada");
    default: {
      // The system's own text is in its language, not the interface's: the
      // error's name is given, which stays the same in every language.
      const char* nazwa = ::strerrorname_np(error);
      // strerrorname_np is a GNU extension that returns null for a number it does not know: EBADF
      // gives "błąd systemu: EBADF", an unknown 9999 gives "błąd systemu: 9999".
      return read_lang_msg(komunikaty, "msg_ReasonSystemError", "błąd systemu:") + " " +
             (nazwa ? std::string(nazwa) : std::to_string(error));
    }
  }
}

std::string powod_bledu_blokady(const StringList& komunikaty, const std::string& plik, int error) {
  // The path is looked at after the attempt failed, so the answer tells what stands there now.
  // `error` counts only in the default branch, when the site itself explains nothing.
  const platform::LockSite site = platform::lock_site(plik);
  switch (site.kind) {
    case platform::LockSiteKind::link:
      return read_lang_msg(komunikaty, "msg_LockSiteLink", "w tym miejscu jest dowiązanie symboliczne, nie plik blokady");
    case platform::LockSiteKind::folder:
      return read_lang_msg(komunikaty, "msg_LockSiteFolder", "w tym miejscu jest folder, nie plik blokady");
    case platform::LockSiteKind::fifo:
      return read_lang_msg(komunikaty, "msg_LockSiteFifo", "w tym miejscu jest kolejka FIFO, nie plik blokady");
    case platform::LockSiteKind::device:
      return read_lang_msg(komunikaty, "msg_LockSiteDevice", "w tym miejscu jest urządzenie, nie plik blokady");
    case platform::LockSiteKind::other:
      return read_lang_msg(komunikaty, "msg_LockSiteOther", "w tym miejscu jest gniazdo lub inny plik specjalny, nie plik blokady");
    case platform::LockSiteKind::not_empty:
      // The arguments stand in the order of the placeholders: the size for %d, then the owner for
      // %s.
      return formatuj_jezyk(read_lang_msg(komunikaty, "msg_LockSiteNotEmpty",
                                          "w tym miejscu jest plik z zawartością (bajtów: %d, właściciel: %s), "
                                          "a plik blokady jest pusty; program go nie zmieni ani nie usunie"),
                            {static_cast<std::int64_t>(site.size), site.owner});
    case platform::LockSiteKind::foreign:
      return formatuj_jezyk(read_lang_msg(komunikaty, "msg_LockSiteForeign",
                                          "plik blokady należy do innego konta (%s), które nie pozwala go otworzyć"),
                            {site.owner});
    default: return powod_bledu_zapisu(komunikaty, error);
  }
}

std::string opis_bledu_zapisu(const StringList& komunikaty) {
  const platform::WriteFailure& failure = platform::last_write_failure();
  if (failure.error == 0) return {};
  // A folder or a FIFO where the file should go is named for what it is.
  const std::string rodzaj = powod_rodzaju(komunikaty, failure.kind);
  // The kind wins over the number because EISDIR alone would give the vaguer "folder or device"
  // phrase. With kind folder the line reads "Przyczyna: w tym miejscu jest folder, nie plik.";
  // with kind regular and ENOSPC it reads "Przyczyna: brak miejsca na dysku."
  std::string tekst = "\n" + read_lang_msg(komunikaty, "msg_SaveFailureReason", "Przyczyna:") + " " +
                      (rodzaj.empty() ? powod_bledu_zapisu(komunikaty, failure.error) : rodzaj) + ".";
  if (failure.target_existed)
    tekst += "\n" + read_lang_msg(komunikaty, "msg_FileKept", "Poprzednia zawartość pliku pozostała nienaruszona.");
  return tekst;
}

std::string opis_bledu_odczytu(const StringList& komunikaty) {
  const platform::ReadFailure& failure = platform::last_read_failure();
  std::string powod = powod_rodzaju(komunikaty, failure.kind);
  // For a kind other than regular the phrase is already in `powod` and the error number is
  // ignored. For a regular one `powod` is still empty, and the inner switch fills it or returns.
  switch (failure.kind) {
    case platform::FileKind::regular:
      switch (failure.error) {
        case 0: return {};
        // ENOENT and the permission errors get words of their own, since powod_bledu_zapisu would
        // speak of a missing folder or a read-only file, which fits a save and not a read.
        case ENOENT: powod = read_lang_msg(komunikaty, "msg_ReadReasonMissing", "plik nie istnieje"); break;
        case EACCES:
        case EPERM: powod = read_lang_msg(komunikaty, "msg_ReadReasonNoPermission", "brak uprawnień do odczytu"); break;
        default: powod = powod_bledu_zapisu(komunikaty, failure.error); break;
      }
      break;
    default: break;
  }
  return "\n" + read_lang_msg(komunikaty, "msg_SaveFailureReason", "Przyczyna:") + " " + powod + ".";
}

std::string komunikat_nieodczytanego_pliku(const StringList& komunikaty, const std::string& plik) {
  // The reason is appended after the path has been filled in, so its text is never taken for a
  // part of the pattern.
  return wypelnij_komunikat(read_lang_msg(komunikaty, "msg_FileNotFound", "Nie można odczytać pliku: %s"), {plik}) +
         opis_bledu_odczytu(komunikaty);
}

}  // namespace zen
