// The main window's actions that open the editors of the placed lists.
#include "annotations/ttboundarydesc.h"
#include "annotations/ttkolizje.h"
#include "annotations/ttordinates.h"
#include "annotations/ttoslonowe.h"
#include "annotations/ttprzekroje.h"
#include "annotations/ttterraindesc.h"
#include "mainwindow/main_context.h"
#include "mainwindow/node_commands.h"
#include "mainwindow/tform1.h"
#include "model/interpolation.h"
#include "model/warnings.h"

#include <algorithm>

namespace zen {

namespace {
// No working line is prepared for the editor.
constexpr int kBezLinii = -1;
}  // namespace

// Opens the way for a list editor. It refuses when the data page is not shown or the current
// profile has fewer than two nodes. Success has side effects: the project is marked modified and
// empty nodes are deleted, so callers test it last, after the enabled flag and the editor pointer,
// and a disabled action changes nothing.
bool TForm1::przygotuj_edytor(int linia) {
  if (!ts_Data_Visible) return false;
  const std::uint16_t tab = program_.biezacy_odcinek;
  if (tab >= program_.odcinki.size() || program_.odcinki[tab].wezly.size() < 2) {
    program_.messages().show(read_lang_msg(program_, "msg_AddNodesFirst",
                                           "Najpierw należy w tabeli Dane dodać przynajmniej dwa węzły."),
                             program_.tytul_programu);
    return false;
  }
  program_.flagi_projektu[f_zmodyfikowany] = 1;
  a_ProjectSave_Enabled = true;
  // The narrowing cast is reached only with a real line; kBezLinii is -1 and would turn into 255.
  if (linia != kBezLinii) odswiez_linie_terenu(program_, tab, static_cast<std::uint8_t>(linia));
  kasowanie_pustych(program_);
  return true;
}

void TForm1::tb_kolizjeClick() {
  if (!a_Crossing_Enabled || program_.tkolizje == nullptr || !przygotuj_edytor(linia_terenu_proj)) return;
  program_.tkolizje->otworz();
  // Grid rows 0 and 1 are titles, so row 5 is node 3. The max matters because a row below 2 would
  // give a negative number that the cast wraps to a huge node index.
  odcinek_2_panel(static_cast<std::uint16_t>(std::max(sg1.Row - 2, 0)));
}

// Each action opens its editor only while it is enabled and the editor exists.
void TForm1::a_ProtectingTubesExecute() {
  if (a_ProtectingTubes_Enabled && program_.toslonowe && przygotuj_edytor(kBezLinii)) program_.toslonowe->otworz();
}

void TForm1::a_CrossSectionsExecute() {
  if (!a_CrossSections_Enabled || program_.tprzekroje == nullptr || !przygotuj_edytor(linia_terenu_proj)) return;
  program_.tprzekroje->otworz();
}

void TForm1::a_TerrainDescriptionExecute() {
  if (a_TerrainDescription_Enabled && program_.tTerrainDesc && przygotuj_edytor(kBezLinii))
    program_.tTerrainDesc->otworz();
}

void TForm1::a_BoundaryDescriptionExecute() {
  if (a_BoundaryDescription_Enabled && program_.tBoundaryDesc && przygotuj_edytor(linia_terenu))
    program_.tBoundaryDesc->otworz();
}

void TForm1::a_OrdinatesExecute() {
  if (!a_Ordinates_Enabled || program_.tOrdinates == nullptr || !przygotuj_edytor(kBezLinii)) return;
  program_.tOrdinates->otworz();
  // Closing recalculated the profile.
  odcinek_2_panel(static_cast<std::uint16_t>(std::max(sg1.Row - 2, 0)));
}

// A click on the form toggles the side panel, but only on the two pages that have one.
// panClick(true) flips the panel's visibility itself, so tb_panel_Down is flipped beside it to
// stay in step.
void TForm1::FormClick() {
  if (ts_Data_Visible || ts_DrawingPreview_Visible) {
    tb_panel_Down = !tb_panel_Down;
    panClick(true);
  }
}

}  // namespace zen
