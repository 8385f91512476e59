#pragma once
// One bill-of-materials row, and the head that every object record begins with.
#include <cstdint>
#include <string>

namespace zen {

// Screen colour as 0x00BBGGRR.
using kolor_ekranu = std::uint32_t;
inline constexpr kolor_ekranu clWhite = 0xFFFFFF;
inline constexpr kolor_ekranu clNavy = 0x800000;
inline constexpr kolor_ekranu clRed = 0x0000FF;
inline constexpr kolor_ekranu clYellow = 0x00FFFF;
inline constexpr kolor_ekranu clBlack = 0x000000;

struct mat_main {
  std::string nazwa;        // row name; with `kod` the key under which rows merge
  std::int32_t kod = 0;     // code (for a pipe system: its id)
  std::uint8_t jedn = 0;    // unit code
  double ilosc = 0;         // quantity in the unit
  double par1 = 0;          // summed parameter
  bool operator==(const mat_main&) const = default;
};

struct mat_adds {
  std::string opis;         // description
  std::string producent;    // producer
  std::string typ;          // object kind keyword, or a row's kind letter
  std::string indeks;       // catalogue index
  std::string wezly;        // node name or node list
  std::string material;
  std::string data;         // date
  std::uint16_t id_wezla = 0;
  std::uint8_t ukryj = 0;   // hide flag
  kolor_ekranu kolor = clWhite;
  std::uint8_t kolor_cad = 1;
  bool operator==(const mat_adds&) const = default;
};

struct mat_stat {
  mat_main main;
  mat_adds adds;
};

// Clears a descriptive block: texts empty, node id 0, white, CAD colour 1; the hide flag stays.
inline void czysc_Mat_adds(mat_adds& a) {
  const std::uint8_t ukryj = a.ukryj;
  a = mat_adds{};
  a.ukryj = ukryj;
}

}  // namespace zen
