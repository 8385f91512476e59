#pragma once
// The Qt views of the casing-pipe, terrain-description and plot-boundary
// editors: the family's dialog (tool buttons, node filter, grid, suggestion
// list, popup menu) bound to each editor's headless form.
#include <QDialog>

#include <memory>

namespace zen {
class Ttoslonowe;
class TtTerrainDesc;
class TtBoundaryDesc;
}  // namespace zen

namespace zen::ui {

std::unique_ptr<QDialog> widok_oslonowych(Ttoslonowe& form);
std::unique_ptr<QDialog> widok_opisow_terenu(TtTerrainDesc& form);
std::unique_ptr<QDialog> widok_granic(TtBoundaryDesc& form);

}  // namespace zen::ui
