#pragma once
// The project's manholes: the computed part of each manhole rebuilt from the
// nodes it is bound to (by node name, or by its link list), its reset and
// disconnection, and the pass that recomputes every manhole before a drawing.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zen {

struct ProjectContext;
class IndeksStudzienek;

// Recomputes one manhole. With `idx_` -1 it is the manhole of node `wez` of
// profile `tab`; with a given index the reference node is (`tab`, `wez`) when
// the manhole's link list lists it, else the first drawn node the list lists.
// `najpierw_zeruj` resets it first. A reset manhole rebuilds its inlet lists
// and bottom; every call redoes the bottom overrides, the node's lowest
// bottom, the drop, the height and the fittings count. Returns the manhole's
// index, -1 when the node has none. `indeks` (optional) answers the name
// look-ups of a pass over the whole project. With `tylko` (per manhole: 1 to
// compute) a manhole it does not mark is only found, not recomputed.
int odswiez_studzienke(ProjectContext& program, int tab, int wez, int idx_, bool najpierw_zeruj,
                       IndeksStudzienek* indeks = nullptr, const std::vector<char>* tylko = nullptr);

// The number of fittings in a fittings list: one per ";"-ended code, a last
// code without ";" counted too; held to what the count field holds.
std::uint8_t liczba_armatury(std::string_view fittings);

// Resets the computed part of one manhole (nothing for an index past the list).
void zeruj_studzienke(ProjectContext& program, std::size_t idx_);
// Resets every manhole.
void zeruj_studzienki(ProjectContext& program);
// Disconnects a manhole: no node name, an empty link list, reset. Nothing for
// an index outside the list.
void odlacz_studzienke(ProjectContext& program, int idx_);

// The name look-ups of one recomputation pass over the project: the nodes of
// all profiles by name and the first manhole of each node name. Profiles are
// indexed again as the pass enters them (their recalculation may name nodes).
// Names are kept as hashes: each node holds the number of its name's group,
// the groups numbered as their names first come in profile and node order, and
// each group lists its nodes side by side and chains its manholes. A pass in
// node order reads the index in the order it goes; it makes no string and no
// list per node; every answer is checked against the name it stands for, so
// two names of one hash never mix. The manholes' names are checked against a
// copy the index keeps side by side, made whenever it names them: while the
// index lives a manhole's name changes only through the look-ups, which name
// them again (a list of another length is read in the records themselves).
class IndeksStudzienek {
public:
  explicit IndeksStudzienek(const ProjectContext& program);
  // Indexes again every profile up to `tab` not yet entered.
  void wejdz(std::size_t tab);
  // A node: its profile and its place in the profile.
  struct Miejsce {
    std::uint16_t tab;
    std::uint16_t wez;
    auto operator<=>(const Miejsce&) const = default;
  };
  // Calls `f` with every node named `nazwa` in every profile, in profile and
  // node order; `f` must leave the profiles' node lists as they are.
  void dla_wezlow(std::string_view nazwa, const std::function<void(Miejsce)>& f) const;
  // The same for the name `nazwa` of node `wezel`: while the node holds the
  // name it was indexed with, its group is known without a search.
  void dla_wezlow(Miejsce wezel, std::string_view nazwa, const std::function<void(Miejsce)>& f) const;
  // The first manhole bound to the node name `nazwa`, -1 when none.
  int studzienka(std::string_view nazwa) const;
  // The same for node `wez` of profile `tab`, named `nazwa`: the first
  // manhole of the node's group answers without hashing when it bears the name.
  int studzienka_wezla(std::uint16_t tab, std::uint16_t wez, std::string_view nazwa) const;
  // The manholes' node names changed: look them up again.
  void odswiez_nazwy_studzienek();
  // Asks the memory for what recomputing the manhole of node `wezel` reads
  // (only a request: nothing is changed), in steps each of which reads only
  // what the step before asked for: `etap` 0 the node's entry in the index
  // and its record, 1 its group, 2 the records of the nodes of its name and
  // its manhole's record, 3 the texts the manhole's record points to.
  static constexpr int etapy_zamowienia = 4;
  void zamow(Miejsce wezel, int etap) const;
  // Whether node `wezel` was a "sump" node when its profile was indexed last.
  bool byl_sump(Miejsce wezel) const;
  // The number of nodes of profile `tab` as last indexed.
  std::size_t wezlow_profilu(std::size_t tab) const {
    return tab + 1 < poczatki_.size() ? poczatki_[tab + 1] - poczatki_[tab] : 0;
  }

private:
  static std::uint64_t hasz(std::string_view nazwa) { return std::hash<std::string_view>{}(nazwa); }
  static constexpr std::uint32_t brak = ~std::uint32_t{0};
  // The flat number of node (tab, wez) as last indexed, brak when none.
  std::uint32_t numer(std::uint16_t tab, std::uint16_t wez) const {
    return tab + 1u < poczatki_.size() && wez < poczatki_[tab + 1u] - poczatki_[tab] ? poczatki_[tab] + wez : brak;
  }
  // The group of hash `h`, brak when none; dodaj_grupe() makes one when none.
  std::uint32_t grupa(std::uint64_t h) const;
  std::uint32_t dodaj_grupe(std::uint64_t h);
  // Makes the groups again from the hashes the nodes and the manholes hold.
  void grupuj();
  // Hangs the manholes on the groups of their names' hashes, in list order.
  void zawies_studzienki();
  // The hash of each manhole's node name, and whether it names one at all.
  void nazwij_studzienki();
  // Reads the names of profile `tab` again.
  void indeksuj(std::size_t tab);
  // Calls `f` with the nodes of group `g` that bear the name `nazwa`, their
  // records asked for before any is read.
  void wezly_grupy(std::uint32_t g, std::string_view nazwa, const std::function<void(Miejsce)>& f) const;
  // The first manhole of group `g` named `nazwa`, -1 when none.
  int studzienka_grupy(std::uint32_t g, std::string_view nazwa) const;
  // Whether manhole `i` bears the node name `nazwa` (false past the list):
  // in the copy, or in its record.
  // Defined, and used, in manholes.cpp only.
  inline bool nazwana(std::size_t i, std::string_view nazwa) const;
  bool nazwana_w_rekordzie(std::size_t i, std::string_view nazwa) const;

  const ProjectContext& program_;
  // Profile t's nodes are numbered from poczatki_[t] on, in node order.
  std::vector<std::uint32_t> poczatki_;
  // Per node: its name's hash when indexed, its group, whether it was a "sump" node.
  struct Wezel {
    std::uint64_t hasz;
    std::uint32_t grupa;
    std::uint32_t sump;
  };
  std::vector<Wezel> wezly_;
  // A group: its hash, where its nodes stand in `czlonkowie_` and how many,
  // and its first manhole (-1: none).
  struct Grupa {
    std::uint64_t hasz;
    std::uint32_t od;
    std::uint32_t ile;
    std::int32_t studzienka;
  };
  std::vector<Grupa> grupy_;
  std::vector<Miejsce> czlonkowie_;
  // Open addressing by hash: a group's number + 1 per slot, 0 free.
  std::vector<std::uint32_t> sloty_;
  // Per manhole: its name's hash (with whether it has a name) and the next
  // manhole of its group, -1 at the end.
  std::vector<std::uint64_t> hasze_studzienek_;
  std::vector<char> nazwane_studzienki_;
  // The manholes' node names as last named, one after another: manhole i's
  // from od_nazw_[i] to od_nazw_[i + 1].
  std::string nazwy_studzienek_;
  std::vector<std::uint32_t> od_nazw_;
  std::vector<std::int32_t> nastepna_studzienka_;
  long wejscie_ = -1;
};

// One recomputation pass before a drawing: resets every manhole, then
// recomputes the manhole of each "sump" node it is given, profile by profile
// in list order. While it lives the project looks its manholes up by name in
// the pass's index (the drawing that follows the pass finds each node's
// manhole without scanning them all).
class PrzebiegStudzienek {
public:
  explicit PrzebiegStudzienek(ProjectContext& program);
  // The pass of a drawing that shows only some manholes: those the "sump"
  // nodes of `profile` find, and manhole `studzienka` (-1: none). Only they
  // are reset and recomputed, each as the whole pass would; every node given
  // still finds its manhole, with all that finding does to the project.
  PrzebiegStudzienek(ProjectContext& program, const std::vector<std::uint16_t>& profile, int studzienka);
  ~PrzebiegStudzienek();
  PrzebiegStudzienek(const PrzebiegStudzienek&) = delete;
  PrzebiegStudzienek& operator=(const PrzebiegStudzienek&) = delete;
  int odswiez(std::uint16_t tab, std::uint16_t wez);
  // Whether a node of those profiles found a manhole other than the ones
  // foreseen, which was therefore not recomputed (never for a whole pass).
  bool pominieta() const { return pominieta_; }

private:
  ProjectContext& program_;
  IndeksStudzienek indeks_;
  // For a pass of some manholes: which ones it computes, and the profiles.
  bool czesciowy_ = false;
  std::vector<char> tylko_;
  std::vector<char> profile_;
  bool pominieta_ = false;
  // The node the last call foresaw as the next one and asked the memory for.
  IndeksStudzienek::Miejsce nastepny_{0xFFFF, 0xFFFF};
  void zamawiaj(std::uint16_t tab, std::uint16_t wez);
  bool liczona(int idx) const {
    return static_cast<std::size_t>(idx) < tylko_.size() && tylko_[static_cast<std::size_t>(idx)] != 0;
  }
};

// The profiles of the nodes a manhole's link list names.
std::vector<std::uint16_t> profile_linkow(const ProjectContext& program, int idx_);

// The index of the manholes' pass that lives for `program`, null when none.
IndeksStudzienek* indeks_przebiegu(const ProjectContext& program);

// Lends `indeks` (that of a pass living on another thread for `program`) to
// this thread while it lives: for work of the pass's thread done on the
// pool's threads, which only looks manholes up. Null, or a thread with a
// pass of its own for the program, lends nothing.
class PozyczonyPrzebieg {
public:
  PozyczonyPrzebieg(const ProjectContext& program, IndeksStudzienek* indeks);
  ~PozyczonyPrzebieg();
  PozyczonyPrzebieg(const PozyczonyPrzebieg&) = delete;
  PozyczonyPrzebieg& operator=(const PozyczonyPrzebieg&) = delete;

private:
  const ProjectContext* program_;
  IndeksStudzienek* indeks_;
};

}  // namespace zen
