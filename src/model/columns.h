#pragma once
// The node columns. The node grid shows one node per row and one node quantity
// per column, out of a fixed table of 27 column kinds. The user may reorder the
// kinds and move some of them into the side panel, so code names a column in
// one of three ways:
//  - by its key ("ter", "dno", ...), the index of the key in `klucze_kolumn`
//    being the column kind;
//  - by its logical id, a fixed number whose order differs from the kinds for
//    ids 12 to 18 (see `klucze_logiczne`);
//  - by its current position, what a grid column index or a "column" argument
//    holds; `mapa_kolumn`[logical id] gives it.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace zen {

inline constexpr std::size_t liczba_kolumn = 27;

// A position (or kind, or logical id) that names no column; as the edited
// column of a recalculation it stands for every column.
inline constexpr std::uint8_t brak_kolumny = 255;

// The keys, in the order of the column kinds.
inline constexpr std::array<std::string_view, liczba_kolumn> klucze_kolumn = {
    "ter", "dno",  "zag", "dlug", "spad", "pipe", "mat",   "fi",    "odl",   "obiekt", "kom",   "wez", "terp", "kat",
    "lin", "lin2", "kol", "osl",  "szer", "flow", "sflow", "scale", "wsplx", "wsply",  "user1", "rad", "rad_h"};

// Column kinds: the indexes of the column tables (keys, titles, units, English
// ids, widths, decimals), in the order of `klucze_kolumn`.
enum rodzaj_kol : std::uint8_t {
  rk_ter = 0, rk_dno, rk_zag, rk_dlug, rk_spad, rk_pipe, rk_mat, rk_fi, rk_odl, rk_obiekt, rk_kom, rk_wez,
  rk_terp, rk_kat, rk_lin, rk_lin2, rk_kol, rk_osl, rk_szer,
  rk_flow, rk_sflow, rk_scale, rk_wsplx, rk_wsply, rk_user1, rk_rad, rk_rad_h
};

// Logical ids of the columns.
enum kolumna : std::uint8_t {
  k_ter = 0, k_dno, k_zag, k_dlug, k_spad, k_pipe, k_mat, k_fi, k_odl, k_obiekt, k_kom, k_wez,
  k_lin, k_lin2, k_kat, k_kol, k_osl, k_szer, k_terp,
  k_flow, k_sflow, k_scale, k_wsplx, k_wsply, k_user1, k_rad, k_rad_h
};

// The keys in the order of the logical ids.
inline constexpr std::array<std::string_view, liczba_kolumn> klucze_logiczne = {
    "ter", "dno",  "zag", "dlug", "spad", "pipe", "mat", "fi",  "odl",   "obiekt", "kom",   "wez", "lin", "lin2",
    "kat", "kol",  "osl", "szer", "terp", "flow", "sflow", "scale", "wsplx", "wsply", "user1", "rad", "rad_h"};

// Column kind of a key; none for any other text.
constexpr std::optional<std::uint8_t> rodzaj_kolumny(std::string_view klucz) {
  for (std::size_t i = 0; i < liczba_kolumn; ++i)
    if (klucze_kolumn[i] == klucz) return static_cast<std::uint8_t>(i);
  return std::nullopt;
}

// Logical id of a key; none for any other text.
constexpr std::optional<std::uint8_t> kolumna_logiczna(std::string_view klucz) {
  for (std::size_t i = 0; i < liczba_kolumn; ++i)
    if (klucze_logiczne[i] == klucz) return static_cast<std::uint8_t>(i);
  return std::nullopt;
}

// Column kind of a logical id (brak_kolumny for an id out of range).
constexpr std::uint8_t rodzaj_kolumny_logicznej(std::uint8_t id) {
  if (id >= liczba_kolumn) return brak_kolumny;
  return *rodzaj_kolumny(klucze_logiczne[id]);
}

static_assert(rodzaj_kolumny_logicznej(k_lin) == rk_lin && rodzaj_kolumny_logicznej(k_terp) == rk_terp &&
              rodzaj_kolumny_logicznej(k_kat) == rk_kat && rodzaj_kolumny_logicznej(k_rad_h) == rk_rad_h);

// Whether cells of the column kind are texts: "mat", "obiekt", "kom", "wez".
constexpr bool rodzaj_tekstowy(std::uint8_t rodzaj) {
  if (rodzaj >= liczba_kolumn) return false;
  const std::string_view k = klucze_kolumn[rodzaj];
  return k == "mat" || k == "obiekt" || k == "kom" || k == "wez";
}

// The column order: one byte per position, the kind at that position, plus 100
// when the column stands in the side panel instead of the grid.
using kolejnosc_kolumn_t = std::array<std::uint8_t, liczba_kolumn>;
// The map from logical id to position.
using mapa_kolumn_t = std::array<std::uint8_t, liczba_kolumn>;

// The map of an order. A kind that the order does not hold (a damaged order from
// a settings file) maps to brak_kolumny.
constexpr mapa_kolumn_t buduj_mape_kolumn(const kolejnosc_kolumn_t& kolejnosc) {
  mapa_kolumn_t mapa{};
  for (auto& m : mapa) m = brak_kolumny;
  for (std::size_t id = 0; id < liczba_kolumn; ++id) {
    const std::uint8_t rodzaj = rodzaj_kolumny_logicznej(static_cast<std::uint8_t>(id));
    for (std::size_t poz = 0; poz < liczba_kolumn; ++poz) {
      if (kolejnosc[poz] % 100 == rodzaj) {
        mapa[id] = static_cast<std::uint8_t>(poz);
        break;
      }
    }
  }
  return mapa;
}

// The order of the kinds themselves: every kind at its own position, as the
// built-in layout has them (it only moves kinds 14 to 26 into the side panel).
constexpr kolejnosc_kolumn_t kolejnosc_rodzajow() {
  kolejnosc_kolumn_t k{};
  for (std::size_t i = 0; i < liczba_kolumn; ++i) k[i] = static_cast<std::uint8_t>(i);
  return k;
}

// Position of the column of `klucz` in a map; brak_kolumny for an unknown key.
constexpr std::uint8_t pozycja_klucza(const mapa_kolumn_t& mapa, std::string_view klucz) {
  const auto id = kolumna_logiczna(klucz);
  return id ? mapa[*id] : brak_kolumny;
}

// Key of the column at a position of an order; empty when none stands there.
constexpr std::string_view klucz_na_pozycji(const kolejnosc_kolumn_t& kolejnosc, std::uint8_t pozycja) {
  if (pozycja >= liczba_kolumn) return {};
  const std::uint8_t rodzaj = kolejnosc[pozycja] % 100;
  return rodzaj < liczba_kolumn ? klucze_kolumn[rodzaj] : std::string_view{};
}

}  // namespace zen
