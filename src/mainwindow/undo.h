#pragma once
// Undo and redo of cell edits in the node grid and the side panel, one cell at
// a time. An entry keeps the value a cell held: while it waits in the undo list
// the value from before the edit, while it waits in the redo list the value the
// undo replaced. Undoing or redoing swaps the kept value with the node's
// present one and moves the entry to the other list.
//
// An entry names its node by the profile's id and the node's own id and its
// column by the logical column id, and finds them again when it is applied, so
// reordered profiles, inserted nodes or a moved column never send it to another
// cell. An entry whose profile or node no longer exists is dropped.
#include "model/profile_reshape.h"
#include "model/records.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

namespace zen {

struct MainContext;

struct tundo {
  dwie_wart numb_;           // kept pair; single-value columns use s1 only
  std::string text_;         // kept text of the text columns
  std::uint8_t kolumna = 0;  // logical column id
  std::uint16_t idp = 0;     // id of the node's profile
  std::uint16_t id_wezla = 0;
  std::string opis;          // "<position>=<s1>/<s2>" or "<position>=<text>", for display only
};

// Index 0 is the newest entry.
using lista_edycji = std::deque<tundo>;

// The undo list keeps this many entries; the redo list has no limit.
inline constexpr std::size_t maks_cofniec = 100;

// Whether edits of a logical column are recorded: every column that stores a
// value of the node, except the object (its edits are never recorded).
bool kolumna_z_cofaniem(std::uint8_t kolumna);

// The recordable value of the column for node `wez` of profile `tab`, as an
// entry; none for a column that is not recorded or a node that does not exist.
std::optional<tundo> stan_komorki(const MainContext& program, std::uint16_t tab, std::uint16_t wez,
                                  std::uint8_t kolumna);

// Records `przed` (taken with stan_komorki before an edit) at the front of
// `cofnij` when the node's value now differs from it; the oldest entry past
// maks_cofniec is dropped. `pozycja` is the column's position, for the
// entry's description. True when an entry was recorded.
bool zapamietaj_edycje(const MainContext& program, lista_edycji& cofnij, tundo przed, std::uint8_t pozycja);

// Entries of nodes that now live under another profile or id follow them.
void przenies_wpisy(lista_edycji& lista, const std::vector<PrzeniesionyWezel>& przeniesione);

// What became of an undo or redo.
enum class wynik_cofania : std::uint8_t {
  brak,        // the list was empty
  zastosowano, // the value was swapped into its node
  pominieto    // its profile or node was gone: the entry was dropped
};

// Takes the newest entry of `z`, swaps its value into its node, makes that
// profile current and recalculates it, and puts the entry at the front of
// `do_` (trimmed to maks_cofniec with `przytnij`). An entry whose node is gone
// is dropped with a status-bar hint.
wynik_cofania przenies_edycje(MainContext& program, lista_edycji& z, lista_edycji& do_, bool przytnij);

}  // namespace zen
