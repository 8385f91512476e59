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

  // Auto-fill of a new node (none where the option's box is empty or unreadable).
  // "Spadek [%]" with its mode 0 "jak w poprzednim węźle", 1 "inny: " and the slope.
  bool cb_Drop = true;
  std::uint8_t rg_AutoDrop = 1;
  std::optional<double> Edit1 = 2.0;
  // The material ("Materiał", above) as in the previous node, else the first
  // item of the data list "Materiały" (items joined by "¤").
  bool cb_AutoFillMaterialLikePrevious = true;
  std::string lista_materialow;
  // "Średnica [mm]" with its mode 0 "jak w poprzednim węźle", 1 "inna: " and the diameter.
  bool cb_Diameter = true;
  std::uint8_t rg_AutoDiameter = 0;
  std::optional<double> e_AutoDiameter = 110;
  // The trench width of the mode "stała:" (the width mode and addition are above).
  std::optional<double> e_szer = 0.5;

  // Flow totals: the outlet of a joining profile takes its pipe invert ("Przeliczaj
  // rzędne rury w przyłączach na podstawie danych z profilu głównego"), except
  // at a manhole, and its terrain ("Przeliczaj rzędne terenu w przyłączach ...")
  // from the node it joins.
  bool cb_CalculateInvertsAccordToMainSection = false;
  bool cb_DontCalculateNodeWithManholeObject = true;
  bool cb_CalculateTerrainAccordToMainSection = false;

  // The table under the profile: "Zawsze pokazuj rzędną DNA rury" (the pipe
  // ordinate row shows the invert whatever the profile's reference); depth
  // measured to the profile's reference (1) or always to the pipe bottom (0);
  // bedding and surround heights in metres; the display factor of flows held in m3/h.
  bool cb_AlwaysShowBottomPipe = false;
  std::uint8_t zaglebienie_wg_rzednej = 0;
  double wysokosc_podsypki = 0;
  double wysokosc_obsypki = 0;
  double mnoznik_przeplywu = 1;
};

}  // namespace zen
