#pragma once
// Node quantities named by a column key: read and written one node at a time,
// and copied for a whole profile into each node's work pair `temp` (or its work
// text `temp_tekst`) and back. The value-change dialog changes a whole column
// through these copies; the table under the profile fills each of its rows
// through `copy2temp`.
#include "model/records.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zen {

struct ProjectContext;

// The value of a node quantity: a pair, a single number (in `para.s1`) or a text.
struct wartosc_kolumny {
  enum class rodzaj : std::uint8_t { para, liczba, tekst };
  rodzaj typ = rodzaj::liczba;
  dwie_wart para;
  std::string tekst;
};

// The column key of a key or of one of its longer names ("teren", "teren_proj",
// "linia", "linia2", "zaglebienie", "dlugosc", "odleglosc", "spadek"); the text
// itself for any other.
std::string_view krotki_klucz(std::string_view klucz);

// The quantity of node `wez` of profile `tab` named by a column key (or its
// longer name); none for an unknown key or a node out of range. The ordinates
// "ter", "terp", "lin" and "lin2" are the values in force. Computed columns are
// read too: "sflow", "user1" (the calculated column), "pipe" (the section's
// pipe-system id, -1 = the profile's main one), "kol" and "osl" (crossings and
// casing pipes within the section after the node).
std::optional<wartosc_kolumny> czytaj_kolumne(const ProjectContext& program, std::uint16_t tab, std::uint16_t wez,
                                              std::string_view klucz);
// The same by logical column id (k_ter, k_fi, ...), for a caller that reads
// many nodes and has the id already.
std::optional<wartosc_kolumny> czytaj_kolumne_logiczna(const ProjectContext& program, std::uint16_t tab,
                                                       std::uint16_t wez, std::uint8_t id);

// Reads one numeric column (by logical id) of many nodes: the field is found
// once, not for every node. A pair as it stands, a single number on both
// sides, as czytaj_kolumne_logiczna reads them; nothing for a text column and
// for the columns counted from the profile ("kol", "osl").
class CzytnikLiczby {
public:
  CzytnikLiczby() = default;  // reads nothing
  explicit CzytnikLiczby(std::uint8_t id);
  bool czyta() const { return rodzaj_ != Rodzaj::brak; }
  dwie_wart operator()(const wezel& w) const {
    const auto obie = [](double x) { return dwie_wart{x, x}; };
    switch (rodzaj_) {
      case Rodzaj::para: return w.*para_;
      case Rodzaj::liczba: return obie(w.*liczba_);
      case Rodzaj::skala: return obie(w.scale);
      case Rodzaj::przeplyw: return obie(w.sflow);
      case Rodzaj::obliczona: return obie(w.oblicz);
      case Rodzaj::system_rur: return obie(w.tidx);
      case Rodzaj::brak: break;
    }
    return {};
  }

private:
  enum class Rodzaj : std::uint8_t { brak, para, liczba, skala, przeplyw, obliczona, system_rur };
  dwie_wart wezel::*para_ = nullptr;
  double wezel::*liczba_ = nullptr;
  Rodzaj rodzaj_ = Rodzaj::brak;
};

// Writes a quantity named by a key: a pair both sides, a single number from
// `para.s1` ("scale" rounded to a whole number), a text. False, changing
// nothing, for an unknown key, a node out of range, a value of the wrong kind
// and the computed columns ("pipe", "kol", "osl", "sflow", "user1").
bool zapisz_kolumne(ProjectContext& program, std::uint16_t tab, std::uint16_t wez, std::string_view klucz,
                    const wartosc_kolumny& wartosc);

// Copies the quantity named by `kol` of every node of profile `tab` into the
// node's `temp` (pairs both sides, single numbers into `temp.s1`) or, for text
// keys, its `temp_tekst`. An unknown key copies nothing. True.
bool copy2tempSimple(ProjectContext& program, std::string_view kol, std::uint16_t tab);
// Copies `temp` (or `temp_tekst`) of every node back into the quantity named by
// `kol`; the computed columns take nothing back. True.
bool temp2copySimple(ProjectContext& program, std::string_view kol, std::uint16_t tab);

// Fills `temp` (or `temp_tekst`) of every node of profile `tab` with the value
// of a row of the table under the profile: the row id `kol` ("teren",
// "teren_proj", "linia", "linia2", "dno", "dno_wykopu", "wierzch_obsypki",
// "zaglebienie", "odleglosc", "dlugosc", "skala", "przeplyw_odc", "przeplyw",
// "objetosc", "obj_wykopu", "user") with the row's flag `w_wezle` (the value
// belongs to the node rather than to the section after it) and, for "user", its
// formula. True when the row turned out to be a text row; false, changing
// nothing, for a profile that does not exist or has no nodes.
bool copy2temp(ProjectContext& program, std::string_view kol, std::uint16_t tab, bool w_wezle,
               std::string_view formula = {});

// Fills `temp` (or `temp_tekst`) of the nodes of profile `tab` from a user row
// of the table under the profile: its formula, tags expanded for each node, is
// a text when it expands to nothing or holds ":" or a letter, else a number.
// With `w_wezle` the value belongs to the node and a second expansion at level
// 2 gives `temp.s2`; else it belongs to the section after the node (the last
// node has none) and `temp.s2` = `temp.s1`. A formula that fails to evaluate
// gives 0 at that node, never a value left by another node or row. True when
// the row turned out to be a text row.
bool wypelnij_wiersz_uzytkownika(ProjectContext& program, std::uint16_t tab, std::string_view formula, bool w_wezle);

// Index of the node whose chainage is exactly `odl`; brak_indeksu when none.
std::uint16_t is_node(const ProjectContext& program, double odl, std::uint16_t odc_);

}  // namespace zen
