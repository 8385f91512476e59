#pragma once
// The project file (".zen", and the autosave file "autosave.~ze"): one section
// "[p<i>]" per profile with its header keys, its node columns, its placed lists
// and its tanks; the section "[sumps]" with the project's manholes; one section
// "[pipe<k>]" per pipe system; then the settings subset "plik" and the title
// block. Lines end with CR LF; the file is UTF-8 with its byte-order mark and
// [format] "utf=1" (a file whose "utf" is not "1" reads as windows-1250).
//
// Value forms of the project part: flags "1"/"0"; value pairs "%.10g/%.10g",
// both sides always; slopes "%.10g"; other reals in the default real-to-text
// form; reals carry the program's decimal separator and are read with "." and
// "," alike. A node column is the nodes' values in node order, each followed by
// "¤"; a list entry is its fields joined by "¤". Texts of columns and list
// entries never hold "¤" or a line break: the writer puts a space in their place.
//
// Reading is staged: the project part is read into a `WczytanyProjekt` without
// touching the open project, so that a file that does not read leaves the open
// project as it was. The file is parsed once; every look-up stays within its
// own section.
#include "model/ini_text.h"
#include "model/model_settings.h"
#include "model/number_forms.h"
#include "model/records.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zen {

struct ProjectContext;
class StringList;

// How numbers are written and read, from the options.
FormaLiczb forma_liczb(const ProjectContext& program);

// A project file that cannot be read: what is wrong and its line (0 when the
// whole file is meant).
class BladPlikuProjektu : public std::runtime_error {
public:
  BladPlikuProjektu(const std::string& opis, int linia, bool zgloszony = false)
      : std::runtime_error(opis), linia_(linia), zgloszony_(zgloszony) {}
  int linia() const { return linia_; }
  // The reader has already shown its own message (a count beyond the limits).
  bool zgloszony() const { return zgloszony_; }

private:
  int linia_;
  bool zgloszony_;
};

// An item that the cell-value decoder could not read: it reads as 0 and the
// reading goes on; the open reports these items together.
struct BlednaPozycja {
  int linia = 0;
  std::string tekst;
};

// A profile whose "wiersze" gives another number of nodes than its node
// columns hold: the profile's nodes are still "wiersze" minus 2 (none below 0).
struct NiezgodneWiersze {
  std::string profil;
  std::string wiersze;    // the key's value as written ("3" when missing)
  std::size_t w_listach;  // the most items a node column holds
  std::size_t wczytane;   // the nodes the profile got
};

// What one reading of a file works with and collects.
struct KontekstOdczytu {
  FormaLiczb forma;
  // Nodes the reading may still create. A file cannot declare far more nodes
  // than its text could describe: see budzet_wezlow().
  std::size_t budzet_wezlow = maks_wezlow;
  std::vector<BlednaPozycja> bledne;
  // Header keys whose value was no whole number, lay past what their field
  // takes, or named a profile id already taken: each took its default.
  std::vector<BlednaPozycja> domyslne;
  std::vector<NiezgodneWiersze> niezgodne_wiersze;
  // Shows the message of a count beyond its limit; none in headless reads.
  ProjectContext* program = nullptr;
};

// The nodes that a file of `rozmiar` bytes may declare in all: every written
// node takes far more than 32 bytes, and any file may hold one full profile.
std::size_t budzet_wezlow(std::size_t rozmiar);

// The items counted, for the user: the language file's text `klucz` (the
// Polish `domyslny` without one) with `wstawka` in place of its "%s".
struct NazwaPozycji {
  std::string_view klucz;
  std::string_view domyslny;
  std::string wstawka;
};

// Refuses a count read from a file beyond `limit` (a message through the
// program when the context has one) by raising BladPlikuProjektu.
void sprawdz_liczbe(KontekstOdczytu& kontekst, std::size_t liczba, std::size_t limit, const NazwaPozycji& nazwa,
                    int linia);

// The project part of a file as read.
struct WczytanyProjekt {
  std::vector<odcinek> odcinki;  // empty when the file has no section [p0]
  std::vector<mat_studzienka> studzienki;
  std::vector<mat_rura_typosz> typoszeregi;
  std::int16_t profil_glowny = -1;
};

// ---------------------------------------------------------------------------
// Writing

// Appends the project part (profiles, manholes, pipe systems) to `linie`.
void zapisz_czesc_projektu(const ProjectContext& program, StringList& linie);

// The lines of a whole project file as bytes: UTF-8 with the byte-order mark,
// CR LF after each line, in pieces of about a megabyte that follow one another
// (a large project is never joined into one text).
std::vector<std::string> bajty_pliku_projektu(const StringList& linie);

// A text as a column item or list field: "¤", CR and LF become spaces.
std::string tekst_pozycji(std::string_view tekst);
// Whether a character may be typed into a text that the file keeps as a column
// item or list field: any but "¤", CR and LF.
bool znak_dozwolony_w_pozycji(char32_t znak);
// A text typed or pasted into such a field, without the characters it cannot hold.
std::string bez_znakow_niedozwolonych_w_pozycji(std::string_view tekst);

// ---------------------------------------------------------------------------
// Reading. Every function raises BladPlikuProjektu when a whole number, a real
// of a list or header, or a count cannot be taken.

// The project part of a parsed file.
WczytanyProjekt czytaj_czesc_projektu(const IniDocument& dokument, KontekstOdczytu& kontekst);

// The default of every profile's main pipe system: [inne] "main_typosz_id", an
// id of 0..65535 (255 none) or -1 (none); a value past them is noted in
// `kontekst` as damaged and gives none.
std::uint16_t domyslny_typoszereg_profili(const IniDocument& dokument, KontekstOdczytu& kontekst);

// Reads profile section `sekcja_nr` into `o`: sets its header fields, replaces
// its nodes and tanks and appends the placed-list entries. While a profile is
// inserted from another file (`wstawianie`) its id "idp" is not read.
// `main_typosz_id` is the default of the profile's main pipe system ([inne]
// "main_typosz_id" of the same file).
void odczytaj_tabele(const IniDocument& dokument, int sekcja_nr, odcinek& o, KontekstOdczytu& kontekst,
                     std::uint16_t main_typosz_id, bool wstawianie = false);

// The node-column look-up: the line of key `ktora` (compared with case) within
// the first 50 lines after the header of profile section `tab_nr`, never past
// that section; nullptr when not there.
const IniLine* odczytaj_kolumne_dlugi_tekst(const IniDocument& dokument, std::string_view ktora, int tab_nr);

// Distributes the items of node column `ktora` (a column key, or "typosz_temp"
// for the derived pipe-system indexes) over the nodes of `o`, from the first
// node on; `linia` is the column's line, for messages. Returns the number of
// items the column holds (also those beyond the last node).
std::size_t odczytaj_kolumne(std::string_view ktora, odcinek& o, std::string_view teksty, int linia,
                      KontekstOdczytu& kontekst);

// A "[sumps]" value into a manhole record: when it holds "¤", each field
// present is assigned; the others keep what the record held.
void linia2sump(std::string_view linia_z_ini, mat_studzienka& s, int linia, KontekstOdczytu& kontekst);

// Whether a parsed file is a project file at all: it holds a profile or
// pipe-system section, or one of the sections every saved project file holds
// (and the settings part of one). A text with none of them (a picture, an
// empty file, any other file) is no project.
bool ma_sekcje_projektu(const IniDocument& dokument);
// Whether a parsed file of the project form holds a profile ("[p<N>]") or a
// pipe-system ("[pipe<N>]") section. Every saved project file begins with its
// first profile, so even one cut short holds it; a settings file holds the
// settings sections a project file carries, but never a profile.
bool ma_profil_projektu(const IniDocument& dokument);
// The sections every saved project file holds that `dokument` lacks, as
// "[p0]", "[sumps]", "[format]", "[dane_proj]", "[rozne]", in that order: a
// file cut short lacks those written after the cut.
std::vector<std::string> brakujace_sekcje(const IniDocument& dokument);

// Splits a text at "¤": every part, the last one (after the last "¤") included.
std::vector<std::string_view> podziel_pozycje(std::string_view tekst);

}  // namespace zen
