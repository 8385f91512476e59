#pragma once
// Object records whose data do not fit in a node's parameter texts: a tank of a
// profile, a project manhole and a pipe system. Dimensions are whole millimetres,
// wall and bottom thicknesses tenths of a millimetre, tank volumes litres.
#include "model/mat_stat.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zen {

// One cover (access shaft) of a tank.
struct mat_osadnik_wlaz {
  std::uint16_t width = 0;                               // width or inner diameter
  std::uint16_t length = 0;                              // 0 = circular cover of diameter `width`
  std::uint16_t distance_from_left = 0;
  std::uint16_t extension_height = 0;                    // height of one extension ring
  std::uint16_t height = 0;                              // height of the cover shaft
  std::uint16_t filter_diameter = 0;                     // 0 = no filter
  std::uint16_t filter_top_to_pipe_bottom_distance = 0;
  std::int8_t max_extension_count = 0;                   // -1 none, 0 automatic, n at most n
  bool operator==(const mat_osadnik_wlaz&) const = default;
};

// A septic tank or other tank-like object of a profile, matched to its node by
// the node id of its head. A length of 0 means a circular tank of diameter `width`.
struct mat_osadnik {
  mat_main main;
  mat_adds adds;
  std::array<std::int32_t, 2> r_top{};                  // rounding radius of the upper corners, left and right
  std::int16_t height_outlet_bottom = 0;
  std::int32_t volume = 0;                               // litres
  std::uint16_t length = 0;
  std::uint16_t width = 0;
  std::uint16_t height = 0;
  std::uint16_t height_inlet_bottom = 0;
  std::uint16_t inlet_diameter = 0;
  std::uint16_t r_bottom = 0;
  std::uint16_t distance_to_next = 500;                  // gap to the next tank of a chain
  std::uint16_t partition1_left = 0;
  std::uint16_t partition2_left = 0;
  std::uint16_t base1_width = 0;
  std::uint16_t base1_height = 0;
  std::uint16_t base1_distance_from_left = 0;
  std::uint16_t base2_width = 0;
  std::uint16_t base2_distance_from_right = 0;
  std::uint16_t basement_width = 0;
  std::uint16_t basement_length = 0;
  std::uint16_t basement_height = 0;
  std::uint16_t thickness = 0;                           // 0.1 mm
  std::int16_t partition1_height = 0;
  std::int16_t partition2_height = 0;
  std::uint16_t catalogue_code = 0;                      // set only by the outside tank catalogue
  std::string file_next;                                 // object file of the next tank of a chain
  std::array<mat_osadnik_wlaz, 3> wlazy{};               // covers 1, 2, 3
  bool operator==(const mat_osadnik&) const = default;
};

// Bottom ordinate of a manhole connected to no node.
inline constexpr std::int32_t dno_niepodlaczonej_studzienki = 5000000;

// A project manhole, shared by every node of the same name in every profile.
struct mat_studzienka {
  mat_main main;
  mat_adds adds;
  std::uint8_t anchor2ground = 0;                        // align the cover with the terrain
  std::uint8_t without_bottom = 0;
  std::uint8_t drop = 0;                                 // drop connection wanted
  std::int8_t max_extension_count = 0;                   // -1 none, 0 automatic, n at most n
  std::uint8_t extension_rings = 0;                      // computed by the manhole drawing
  std::uint16_t computed_height = 0;                     // computed
  std::uint16_t height_all = 0;                          // total height; 0 = from the nodes
  std::uint16_t diameter = 200;                          // inner diameter
  std::uint16_t cover_diameter = 0;
  std::uint16_t cover_height = 0;
  std::uint16_t cone_height = 0;
  std::uint16_t thickness = 0;                           // 0.1 mm
  std::uint16_t bottom_thickness = 0;                    // 0.1 mm
  std::uint16_t filter_diameter = 0;
  std::uint16_t filter_top_to_pipe_bottom_distance = 0;
  std::uint16_t drop_diameter = 0;                       // 0 = as the pipe
  std::int16_t signed_drop_diameter = 0;                 // computed
  std::int16_t drop_corr_y = 0;
  std::int16_t height_bottom2inlet = 0;
  std::int16_t cover_distance_from_border = 0;
  std::int16_t extension_height = 0;
  std::int16_t height_above_terrain = 0;
  std::int16_t fittings_raise = 0;                       // raise of the fittings
  std::uint8_t fittings_count = 0;
  std::int32_t height_ordinate = 0;                      // bottom ordinate given by the user; 0 = not given
  std::int32_t bottom_ordinate = dno_niepodlaczonej_studzienki;  // computed
  std::string inlets;           // link list: "<profile id>|<node id>" entries, each followed by U+001E
  std::string extra_inflow;     // an additional inflow: "ordinate/diameter/angle/link"
  std::string inlet_nodes;      // computed
  std::string inlet_angles;     // computed
  std::string inlet_inverts;    // computed, items followed by U+001E
  std::string fittings;         // fitting codes, each followed by ";"
  std::string inlet_diameters;  // computed
  char16_t kind = u'0';         // kind letter, '0' = none
  std::uint8_t pending_volume = 0;
  std::uint8_t pending_drawing = 0;
  bool operator==(const mat_studzienka&) const = default;
};

// A pipe system (series) of the project. The four lists are parallel: entry i
// of each belongs to diameter i. The system's id is the code of its head.
struct mat_rura_typosz {
  mat_main main;
  mat_adds adds;
  std::vector<std::string> grubosci;   // wall thicknesses, mm ("thickness")
  std::vector<std::string> indeksy;    // catalogue indexes per diameter, "|"-joined ("indexes")
  std::vector<std::string> dlugosci;   // pipe lengths per diameter in mm, "|"-joined ("length")
  std::vector<std::string> srednice;   // diameters, mm ("diameter")
  std::string klasa;                   // "class"
  std::string sdr;
  std::string sn;
  std::string pn;
  std::string roughness;
  std::string medium;                  // "w", "g", "s", "h" or any other text
  std::string mop;
  bool operator==(const mat_rura_typosz&) const = default;
};

}  // namespace zen
