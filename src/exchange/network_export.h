#pragma once
// The network as engine input files: the water mains as an EPANET ".inp" file
// and the sewers as a SWMM ".inp" file. Both read the drawn profiles of the
// open project and change nothing in it. Sections hold TAB-separated fields,
// lines end CR LF, every number is written with "." whatever the locale.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace zen {

struct ProjectContext;

// What the export takes from the floors above, filled by the program context.
struct UslugiEksportu {
  // Sets the nodes' pump flags afresh (a bill-of-materials run); unset, the
  // flags stay as the last run left them.
  std::function<void()> zestawienie_materialow;
  // Lays the plan schematic out afresh, so that every drawn node has its
  // position; gives the reason when it failed (nothing is then written).
  // Unset, the positions stay as the last layout left them.
  std::function<std::string()> uklad_schematu;
  // A node's position in the plan schematic (profile, node index), nothing
  // while no schematic has placed it; unset, no node has one.
  std::function<std::optional<std::pair<double, double>>(std::uint16_t tab, std::uint16_t wez)> poz_schematu;
};

struct WynikEksportu {
  bool zapisany = false;
  std::string tekst;  // the file's text (UTF-8)
  std::string blad;   // why nothing was written
};

// The texts of the two files; `blad` set when nothing may be written (no
// drawn profile of the network's kind holding nodes, a water network without
// a reservoir, a name the engines refuse, a pipe of no length or no diameter).
// The sewer file's outfalls are the nodes that no conduit or pump leaves.
WynikEksportu tekst_epanet(const ProjectContext& program, const UslugiEksportu& uslugi);
WynikEksportu tekst_swmm(const ProjectContext& program, const UslugiEksportu& uslugi);

// Refreshes the pump flags, builds the text and writes it atomically to
// `plik` (UTF-8 without a byte-order mark). `zapisany` only when the file was written.
WynikEksportu create_epa_water(ProjectContext& program, const UslugiEksportu& uslugi, const std::string& plik);
WynikEksportu create_epa_swmm(ProjectContext& program, const UslugiEksportu& uslugi, const std::string& plik);

}  // namespace zen
