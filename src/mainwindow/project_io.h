#pragma once
// Opening and saving the project file. The main window's handlers
// (mainwindow/tform1.h: a_ProjectSaveExecute, mi_SaveAsClick, t_SaveTimer,
// otworz, PJSB_otworzClick, plik1Click, czy_zapis) ask the questions and keep
// the caption and the flags; these functions do the work.
//
// Saving never deletes the old file before the new one is complete: the text
// is written to a temporary file beside it and renamed over it. Opening reads
// the whole file before it changes anything, so a file that does not read
// leaves the open project, its file name and the caption as they were; it
// never rewrites the file it reads.
#include "model/utils.h"
#include "platform/atomic_file.h"
#include "platform/file_lock.h"

#include <chrono>
#include <string>
#include <vector>

namespace zen {

struct MainContext;

// This instance's autosave file in the configuration folder: "autosave.~ze",
// or "autosave-<n>.~ze" while other instances run (see zajmij_autozapis).
std::string plik_autozapisu(const MainContext& program);

// Chooses this instance's autosave in its configuration folder and takes the
// lock that tells other instances it is in use ("<autosave>.lock"), held until
// zwolnij_autozapis or the end of the process. Among the autosaves no running
// instance holds it takes the one left most recently by an instance that did
// not close (so that it is offered for recovery and, recovered or not, becomes
// this instance's own), else the first free one. An autosave a running
// instance holds is never chosen, offered or deleted by another. Where no lock
// can be made at all (a folder that cannot be written) the first name serves
// unlocked; when every name is held, the instance has none (an empty name).
// The instance's drawing file (plik_rysunku) and its copy for the CAD
// program take the autosave's number.
void zajmij_autozapis(MainContext& program);
// The instance ends: its lock goes, its autosave file stays where it is, its
// drawing file is removed.
void zwolnij_autozapis(MainContext& program);

// The main window's caption while `plik` is open: "___<title>___ - <name>".
std::string podpis_okna(const MainContext& program, const std::string& plik);
// Its caption for a project without a file: "___<title>___".
std::string podpis_okna_bez_pliku(const MainContext& program);

// The file name the save dialog proposes: the options' file-name pattern
// filled with the project's values, blanks as "_", Polish letters in plain
// Latin and the characters a file name must not hold dropped.
std::string proponowana_nazwa_pliku(MainContext& program);

// The whole file: the project part, then the settings subset "plik" and the
// title-block sections, built in the shared line list `linie_robocze` (cleared
// first), as bytes: UTF-8 with the byte-order mark, CR LF. `plik` is the path
// the text is meant for. The bytes come in pieces that follow one another.
std::vector<std::string> tekst_pliku_projektu(MainContext& program, const std::string& plik);

// A fingerprint of the bytes a save would write now. The main window keeps
// the one of the project as opened or last saved: a project only looked at
// (tabs and pages changed, dialogs closed unchanged, profiles recalculated to
// the values they hold) still has it, and leaving it asks nothing.
std::size_t odcisk_projektu(MainContext& program);

// Writes the open project to `plik`: drops the tanks whose node no longer
// holds a tank-like object, keeps the dated safety copy `plik`.err of the old
// file (renewed after 4 days, or when smaller), writes the whole text through
// a temporary file renamed over `plik`, and deletes the ".err" copy again when
// it did not exist before or is 4 or more days old. False when the file could
// not be written; the old file is then untouched, and no copy is made of a
// file that cannot be replaced. `nazwa_programu`: the program made the name
// itself (the autosave, "<name>.txt.zen"), so a link standing there is
// replaced, not written through; a name the user chose follows its link.
// `odcisk`, when given, receives the fingerprint of what was written, as
// odcisk_projektu gives it for the project saved under `plik`; `stempel` the
// stamp of the file as written (see zmieniony_poza_programem).
//
// The test whether the file changed (`test`) and its replacement are one step
// against other instances and windows: with a `test` both are made under the
// save lock of `plik` (blokada_zapisu), which a second save of the same file
// waits for, at most `test->czekanie`. A file found changed is not written:
// the save returns false with `test->zmieniony` set; nor is one whose lock
// another instance held that long, or whose lock could not be taken unless
// the user agreed (`test->bez_blokady`): false with `test->blad_blokady` set.
// A save without a test (the program's own files) takes no lock.
struct TestZapisu;
bool zapisz_plik_projektu(MainContext& program, const std::string& plik, const Clock& zegar = system_clock(),
                          bool nazwa_programu = false, std::size_t* odcisk = nullptr,
                          platform::FileStamp* stempel = nullptr, TestZapisu* test = nullptr);

// How long a save waits for another one of the same file before it asks.
inline constexpr std::chrono::milliseconds kCzekanieNaZapis{5000};

// How long the saves of the window `program` wait while another one of the
// same file holds its lock, before they ask (kCzekanieNaZapis until set;
// tests set their own). Forgotten with the window (zwolnij_autozapis).
void ustaw_czekanie_na_zapis(const MainContext& program, std::chrono::milliseconds czekanie);
std::chrono::milliseconds czekanie_na_zapis(const MainContext& program);

// What a save tests just before it writes.
struct TestZapisu {
  // The file as the user last knew it (zmieniony_poza_programem); nothing: no test.
  std::optional<platform::FileStamp> oczekiwany;
  // Set by the save: the file is no longer that one, and nothing was written.
  bool zmieniony = false;
  // The stamp the file had then; nothing when it could not be read.
  std::optional<platform::FileStamp> zastany;
  // How long the save waits for the lock while another save holds it.
  std::chrono::milliseconds czekanie = kCzekanieNaZapis;
  // The user agreed to save although the lock could not be taken.
  bool bez_blokady = false;
  // Set by the save when it wrote nothing for its lock: EWOULDBLOCK when
  // another save held it past `czekanie`, else why it could not be taken
  // (0 otherwise). The lock file meant.
  int blad_blokady = 0;
  std::string plik_blokady;
};

// The lock under which a save of `plik` tests the file and replaces it: the
// file "<folder>/.~<name>.lock" beside the project file (its name and folder
// with links resolved), which every instance that can write the project can
// take, whatever account or configuration folder it runs with. Where that one
// cannot be made, a lock file in the configuration folder's "locks/", named by
// the project's full path, guards at least this account's instances. A name
// too long for ".~" and ".lock" around it takes a bounded form of it. Waits
// at most `czekanie` while another save holds it.
struct BlokadaZapisu {
  std::optional<platform::FileLock> przy_pliku;
  std::optional<platform::FileLock> w_koncie;
  // 0: the lock beside the file is held; EWOULDBLOCK: another save held a lock
  // past the wait; else why the lock beside the file could not be taken.
  int blad = 0;
  // The lock file beside the project.
  std::string plik;
};
BlokadaZapisu blokada_zapisu(const MainContext& program, const std::string& plik, std::chrono::milliseconds czekanie);
// The name of the lock file beside the project file `plik`.
std::string plik_blokady_zapisu(const std::string& plik);

// Whether the file `plik` is no longer what this window read or wrote there
// last (`stempel`): another window or program saved it since. A file that is
// gone, or a stamp never taken, counts as unchanged. `zastany`, when given,
// receives the stamp of the file as it is now.
bool zmieniony_poza_programem(const std::string& plik, const std::optional<platform::FileStamp>& stempel,
                              std::optional<platform::FileStamp>* zastany = nullptr);

// The project's file as the window `program` last read or wrote it: its
// stamp is kept, so that a save over a file changed since asks first, and the
// lock (zablokuj_projekt) follows it; with `ostrzez` the user is told when
// another instance holds it already. Both go with bez_pliku_w_oknie, a new
// project, or the instance's end (zwolnij_autozapis).
void plik_w_oknie(MainContext& program, const std::string& plik, const std::optional<platform::FileStamp>& stempel,
                  bool ostrzez);
void bez_pliku_w_oknie(const MainContext& program);
// The stamp kept for `plik`, however it is spelt (platform::same_file);
// nothing when the window did not read or write that file.
std::optional<platform::FileStamp> stempel_pliku(const MainContext& program, const std::string& plik);

// The project file an autosave stands for: its path and its stamp as the
// window last read or wrote it (no stamp: never read or written there). Kept
// beside the autosave in "<autosave>.name", so that a recovered project goes
// back under its own name and a save over a file changed since still asks.
struct PlikAutozapisu {
  std::string plik;
  std::optional<platform::FileStamp> stempel;
};
// Writes (an empty `plik`: removes) the record beside the autosave `autozapis`.
void zapisz_plik_autozapisu(const std::string& autozapis, const PlikAutozapisu& zapis);
// The record beside `autozapis`; nothing when there is none.
std::optional<PlikAutozapisu> czytaj_plik_autozapisu(const std::string& autozapis);

// The lock by which a running instance says it holds the project `plik`
// open: a lock file in the configuration folder's "locks/", named by the
// project's full path, held while the project stays open in this window and
// let go by the system however the instance ends. `inny` tells whether another
// instance (or another window) holds it already; then nothing is returned.
// `blad` receives the system's error when the lock could not be made at all
// (EINVAL: something other than a lock file stands at its name), else 0.
std::optional<platform::FileLock> zablokuj_projekt(const MainContext& program, const std::string& plik, bool& inny,
                                                   int* blad = nullptr);

// Opens `plikn` as the project (".zen", ".~ze" and any other name: the
// project form; ".txt": the old text form). With `tylko_odcinek` only the node
// data of an old text file are read into the current profile. Makes the dated
// safety copy `plikn`.bak when the option asks for it. Reports a file that does
// not read, naming the file and the line, and returns false with nothing changed.
// `stempel`, when given, receives the stamp of the bytes read. A file the
// program made itself (the autosave being recovered) gets no safety copy
// with `bez_kopii`.
bool otworz_plik_projektu(MainContext& program, const std::string& plikn, bool tylko_odcinek,
                          const Clock& zegar = system_clock(), platform::FileStamp* stempel = nullptr,
                          bool bez_kopii = false);
// The same for the file's bytes, already read.
bool otworz_projekt_z_bajtow(MainContext& program, const std::string& plikn, std::string bajty, bool tylko_odcinek,
                             const Clock& zegar = system_clock(), bool bez_kopii = false);

// What a project just read needs before it is shown: the values completed
// from the entered ones (the terrains and lines in force of every profile)
// made current, so the grid, the tags, the rules and a split see them at once.
// Entered values stay as read and the project is not marked modified. The
// open runs it once, after the profiles are in place and before the tabs are
// built; everything else derived from the project on opening belongs here too.
void odswiez_po_otwarciu(MainContext& program);

// The action "Nowy" after its save question: the project replaced by a new one.
void nowy_projekt(MainContext& program);

}  // namespace zen
