#pragma once
// The Qt views of the casing-pipe, terrain-description and plot-boundary
// editors: the family's dialog (tool buttons, node filter, grid, suggestion
// list, popup menu) bound to each editor's headless form.
#include "platform/string_grid.h"
#include "ui/list_grid_typing.h"
#include "ui/qt_services.h"

#include <QDialog>
#include <QFont>
#include <QTableWidget>

#include <memory>

namespace zen {
class Ttoslonowe;
class TtTerrainDesc;
class TtBoundaryDesc;
}  // namespace zen

namespace zen::ui {

// The text a list editor's cell shows: the check columns keep their state
// as the glyphs "ţ" (ticked) and "¨" (clear), shown as a check mark and as
// nothing; any other text as it is.
QString tekst_komorki_listy(const std::string& tekst);

// Fills table `t` from the grid of a list editor `form`: titles greyed,
// cells read-only where the form says, its fonts, colours and hints.
template <class F>
void wypelnij_siatke(QTableWidget* t, F& form) {
  const TStringGrid& g = form.sag;
  t->setColumnCount(g.ColCount);
  t->setRowCount(g.RowCount);
  for (int c = 0; c < g.ColCount; ++c) {
    t->setColumnWidth(c, g.ColWidth(c));
    for (int r = 0; r < g.RowCount; ++r) {
      auto* item = new QTableWidgetItem(tekst_komorki_listy(g.cell(c, r)));
      if (r < g.FixedRows) {
        item->setFlags(Qt::ItemIsEnabled);
        item->setBackground(QColor(0xF0, 0xF0, 0xF0));
      } else {
        if (!form.sagCanEdit(c, r)) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        const auto w = form.sagGetCellParams(c, r);
        QFont f = item->font();
        f.setItalic(w.kursywa);
        if (w.czerwony_pogrubiony) {
          f.setBold(true);
          item->setForeground(Qt::red);
        }
        item->setFont(f);
        if (w.tlo) item->setBackground(kolor_qt(*w.tlo));
        item->setToolTip(to_qt(form.sagGetHintText(c, r)));
      }
      if (g.ColAlignment(c) == Wyrownanie::prawo) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      if (g.ColAlignment(c) == Wyrownanie::srodek) item->setTextAlignment(Qt::AlignCenter);
      t->setItem(r, c, item);
    }
  }
  pokaz_zaznaczenie(t, g);
}

std::unique_ptr<QDialog> widok_oslonowych(Ttoslonowe& form);
std::unique_ptr<QDialog> widok_opisow_terenu(TtTerrainDesc& form);
std::unique_ptr<QDialog> widok_granic(TtBoundaryDesc& form);

}  // namespace zen::ui
