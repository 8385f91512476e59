#pragma once
// Why a save failed, told to the user in the interface language.
#include <string>

namespace zen {

class StringList;

// The lines that follow "cannot save the file": the system's reason for the
// calling thread's last failed save and, when a previous file stood at the
// target, that it was left as it was. Each line begins with a line break;
// empty after a good save.
std::string opis_bledu_zapisu(const StringList& komunikaty);
// The reason alone ("brak miejsca na dysku", ...) for the system error `error`.
std::string powod_bledu_zapisu(const StringList& komunikaty, int error);

// Why the lock file `plik` could not be taken (error `error` of the taking),
// told by what stands there: a link, a folder, a FIFO, a device, a file with
// something in it, another account's file this one may not open; the
// system's reason when it is none of these.
std::string powod_bledu_blokady(const StringList& komunikaty, const std::string& plik, int error);

// The line that follows "cannot read the file": why the calling thread's last
// read_file failed (a folder, a FIFO or a device in place of a file, the
// system's error), beginning with a line break; empty when the last read was good.
std::string opis_bledu_odczytu(const StringList& komunikaty);

// The refusal of the file `plik` that the calling thread's last read_file
// could not read: "Nie można odczytać pliku: <plik>" and why, as above. Every
// reader of a file the user names, in the windows and in the driver alike,
// refuses it in these words.
std::string komunikat_nieodczytanego_pliku(const StringList& komunikaty, const std::string& plik);

}  // namespace zen
