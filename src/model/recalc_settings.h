#pragma once
// The options that the profile recalculation, the ordinate interpolation and
// the drawing factors read. The options dialog fills one of these when its
// values are confirmed, so every text is already parsed here: the calculation
// never meets an unreadable number half-way. Fields carry the names of the
// controls they come from; the defaults are the factory settings.
#include <cstdint>
#include <optional>
#include <string>

namespace zen {

struct UstawieniaPrzeliczenia {
  // "Licz długość i kąt na podstawie współrzędnych"
  bool CalcLengthAngleFromCoords = true;
  // "Teren projektowany", and its choice: 0 "jeżeli pusty", 1 "zawsze".
  bool cb_TerrainProj = true;
  std::uint8_t cb_AutoTerrainProjLikeTerrainExist = 0;
  // "Interpolacja rzędnej ...": existing terrain, design terrain, line 1, line 2, pipe invert.
  bool cb_InterpolationGroundExists = true;
  bool cb_InterpolationGroundProj = true;
  bool cb_InterpolationLine1 = true;
  bool cb_InterpolationLine2 = true;
  bool cb_InterpolationPipeBottom = true;
  // "Ekstrapolacja rzędnej ...": existing and design terrain.
  bool cb_ExtrapolationGroundExists = true;
  bool cb_ExtrapolationGroundProj = true;
  // "Zagłębienie licz w stosunku do terenu projektowanego"
  bool cb_CalculateDepthToProjGroundLevel = false;
  // At a ditch ("rów") node, depth and invert relative to the terrain rather than the ditch bottom.
  bool cb_WhereTrenchCalculateDepthToGroundLevel = false;
  // "Szerokość wykopu [m]" with its mode: 0 "jak w poprzednim węźle", 1 "stała:",
  // 2 "średnica zwiększona o:" and that addition in metres (none when its box is empty).
  bool cb_TrenchWidth = true;
  std::uint8_t rg_AutoTrenchWidth = 1;
  std::optional<double> e_AutoAdd2Diameter = 0.5;
  // "Nachylenie ścian 1: " with the ratio n.
  bool cb_AutoTrenchSlope = false;
  double e_AutoTrenchSlope = 1.5;
  // "Węzeł": name unnamed nodes; prefix 0 "Automatyczny" (from the object) or 1 "Stały:" (`e_wez`).
  bool cb_Node = true;
  std::uint8_t rg_NodePrefix = 0;
  std::string e_wez = "s";
  // "Inkrementacja" and "Jedna dla całego projektu".
  bool cb_NodeIncrementation = true;
  bool cb_WholeProjectNodeIncrementation = true;
  // "Materiał": the material follows the node's pipe system.
  bool cb_Material = true;
  // Main window check box: with depths entered, the depth rule writes the entered
  // terrain from invert and depth instead of the invert.
  bool cb_CalculateTerrainFromDepth = false;
  // Rounding of pipe ordinates to 10^-6 m upwards (on) or to the nearest, ties to even.
  bool cb_RoundingModeE = true;
  // +1, or -1 when "Dodatnia wartość spadku - rura wznosząca" is on.
  std::int8_t mnoznik_spadku = 1;
  // Drawing unit: item index of "mm", "cm", "dm", "m", "dam", "hm", "km".
  std::uint8_t cb_jedn = 0;
  // Default horizontal scale denominator of profiles (the drawing-properties grid, profile column).
  std::int32_t domyslna_skala_x = 200;
};

// The options the recomputation of the project's manholes reads; the slope
// sign comes from UstawieniaPrzeliczenia::mnoznik_spadku.
struct UstawieniaStudzienek {
  // "Zaznaczaj dopływy z wyłączonych profili": profiles that are not drawn add their inlets too.
  bool cb_MarkInletsFromDeactivatedProfiles = false;
  // "przepad_od": a drop is drawn when the depth differs by more than this (mm).
  std::int32_t przepad_od = 500;
};

}  // namespace zen
