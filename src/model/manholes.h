#pragma once
// The project's manholes: the computed part of each manhole rebuilt from the
// nodes it is bound to (by node name, or by its link list), its reset and
// disconnection, and the pass that recomputes every manhole before a drawing.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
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
// Names are kept as hashes, in sorted tables: a pass over a large project
// makes no string and no list per node; every answer is checked against the
// name it stands for, so two names of one hash never mix.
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
  // name it was indexed with, its place in the tables is known without a
  // search.
  void dla_wezlow(Miejsce wezel, std::string_view nazwa, const std::function<void(Miejsce)>& f) const;
  // The first manhole bound to the node name `nazwa`, -1 when none.
  int studzienka(std::string_view nazwa) const;
  // The same for node `wez` of profile `tab`, named `nazwa`: the answer is
  // kept with the node, so asking again for it costs no hashing.
  int studzienka_wezla(std::uint16_t tab, std::uint16_t wez, std::string_view nazwa) const;
  // The manholes' node names changed: look them up again.
  void odswiez_nazwy_studzienek();

private:
  static std::uint64_t hasz(std::string_view nazwa) { return std::hash<std::string_view>{}(nazwa); }
  // Entries (each with its `hasz`) kept sorted, with a directory of where the
  // entries of each run of leading hash bits begin: a look-up reads the one or
  // two entries of its run, with no search over the table.
  template <class Wpis>
  class Tablica {
  public:
    std::vector<Wpis> wpisy;
    // Sorts the entries (in linear time: by run, then within each run) and
    // makes the directory; after every change of `wpisy`.
    void uloz();
    // The entries of hash `h`.
    std::span<const Wpis> rowne(std::uint64_t h) const;

  private:
    std::size_t run(std::uint64_t h) const { return bity_ == 0 ? 0 : static_cast<std::size_t>(h >> (64 - bity_)); }
    int bity_ = 0;
    std::vector<std::uint32_t> poczatki_;
    std::vector<std::uint32_t> kursory_;
    std::vector<Wpis> robocze_;
  };
  void indeksuj(std::size_t tab);
  const ProjectContext& program_;
  // The nodes of every profile by the hash of their name, in hash, profile
  // and node order, and the hashes each profile was indexed with, in node
  // order (a profile whose names hash the same is indexed already).
  struct WpisWezla {
    std::uint64_t hasz;
    Miejsce miejsce;
    auto operator<=>(const WpisWezla&) const = default;
  };
  Tablica<WpisWezla> wezly_;
  std::vector<std::vector<std::uint64_t>> hasze_profilu_;
  // The manholes bound to a node name by its hash, in hash and list order.
  struct WpisStudzienki {
    std::uint64_t hasz;
    int indeks;
    auto operator<=>(const WpisStudzienki&) const = default;
  };
  Tablica<WpisStudzienki> studzienki_;
  // Where the entries of a node's name hash begin in `wezly_` and in
  // `studzienki_` (brak: none), per profile and node, in node order: a pass
  // reads them in the order it goes, while a search of the tables would read
  // their memory at random. Made again whenever either table changes.
  static constexpr std::uint32_t brak = ~std::uint32_t{0};
  struct Pozycja {
    std::uint32_t wezly = brak;
    std::uint32_t studzienki = brak;
  };
  std::vector<std::vector<Pozycja>> pozycje_;
  bool studzienki_w_pozycjach_ = false;
  void ustal_pozycje();
  // The place of node (tab, wez) when it still holds the name `nazwa` hashed
  // as when indexed, else null; `h` the hash of `nazwa`.
  const Pozycja* pozycja(std::uint16_t tab, std::uint16_t wez, std::uint64_t h) const;
  // Calls `f` with the nodes of the entries from `od` on that hash `h` and
  // name `nazwa`, their records asked for before any is read.
  void wezly_od(const WpisWezla* od, std::uint64_t h, std::string_view nazwa, const std::function<void(Miejsce)>& f) const;
  // The answers of studzienka_wezla(), per profile and node, with the name
  // asked for; an answer holds while the manholes' names are the ones it was
  // given under (their look-up's generation).
  struct Odpowiedz {
    std::string nazwa;
    int wynik = -1;
    std::uint32_t pokolenie = 0;
  };
  mutable std::vector<std::vector<Odpowiedz>> wezlow_;
  std::uint32_t pokolenie_ = 0;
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
  bool liczona(int idx) const {
    return static_cast<std::size_t>(idx) < tylko_.size() && tylko_[static_cast<std::size_t>(idx)] != 0;
  }
};

// The profiles of the nodes a manhole's link list names.
std::vector<std::uint16_t> profile_linkow(const ProjectContext& program, int idx_);

// The index of the manholes' pass that lives for `program`, null when none.
IndeksStudzienek* indeks_przebiegu(const ProjectContext& program);

}  // namespace zen
