/*
 * Draws the cells of the options grids and carries their mouse, key, focus and drag events to the
 * form. The delegate asks the form for a cell's kind and colours at paint time, while the event
 * handler turns Qt signals and filtered events into calls on the form. After an event the form has
 * acted on, the grid is refilled first and the drop-down lists are placed second, since their
 * position is taken from the cells. Both classes convert between the view's rows, which start
 * below the fixed rows, and the form's rows, which count them.
 */
#include "ui/options_grids.h"

#include "configuration/cad_palette.h"
#include "configuration/ttopcje.h"
#include "model/colour_text.h"
#include "model/number_forms.h"
#include "ui/qt_services.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTableWidget>

namespace zen::ui {

namespace {

// Property names set on a cell editor, so that the event filter can tell which grid and which form
// row a key came from.
constexpr const char* kKontrolka = "zen_control";
constexpr const char* kWiersz = "zen_row";

// The grids whose rows the user may drag to another place.
bool przesuwalne(const std::string& name) { return name == "sag_Layers" || name == "sag_TableContent"; }

// drawRect with a one-pixel pen paints one pixel past the width and height, so the outline is
// shrunk by one to stay inside the filled area.
void ramka(QPainter* painter, const QRect& r, const QColor& kolor) {
  painter->fillRect(r, kolor);
  painter->setPen(Qt::black);
  painter->drawRect(r.adjusted(0, 0, -1, -1));
}

}  // namespace

// The form is held by reference and the filter by plain pointer, so both must outlive the
// delegate. fixed_rows is added to a view row to get the form's row: with 1, view row 0 is form
// row 1.
SiatkaDelegate::SiatkaDelegate(Ttopcje& form, QObject* filtr, std::string name, int fixed_rows, QObject* parent)
    : QStyledItemDelegate(parent), form_(form), filtr_(filtr), name_(std::move(name)), fixed_rows_(fixed_rows) {}

QWidget* SiatkaDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const {
  // Returning null tells Qt to open no editor, which keeps the column read-only however the edit
  // was started.
  if (Ttopcje::tylko_do_odczytu(name_, index.column())) return nullptr;
  QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
  if (editor != nullptr) {
    editor->setProperty(kKontrolka, to_qt(name_));
    editor->setProperty(kWiersz, index.row() + fixed_rows_);
    editor->installEventFilter(filtr_);
  }
  return editor;
}

// The base call fills the option from the item first; the form's colours then override it. A
// selected row returns before that, so the highlight isn't covered by the row's own colour.
void SiatkaDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
  QStyledItemDelegate::initStyleOption(option, index);
  const int row = index.row() + fixed_rows_;
  if ((option->state & QStyle::State_Selected) != 0) return;
  if (const auto tlo = form_.tlo_wiersza(name_, row)) option->backgroundBrush = kolor_qt(*tlo);
  if (form_.szary_tekst(name_, index.column(), row)) option->palette.setColor(QPalette::Text, Qt::darkGray);
}

QSize SiatkaDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QSize s = QStyledItemDelegate::sizeHint(option, index);
  if (form_.rodzaj_komorki(name_, index.column()) == RodzajKomorki::KolorCad) {
    // The number starts 24 pixels in, right of the swatch (see paint).
    const int liczba = option.fontMetrics.horizontalAdvance(index.data().toString());
    // Swatch and gap take 24 pixels, and 6 are left after the number: a number 14 pixels wide asks
    // for 44. A wider size from Qt is kept.
    s.setWidth(std::max(s.width(), 24 + liczba + 6));
  }
  return s;
}

void SiatkaDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const std::string tekst = from_qt(index.data().toString());
  const RodzajKomorki rodzaj = form_.rodzaj_komorki(name_, index.column());
  if (rodzaj == RodzajKomorki::Tekst || tekst.empty()) {
    // Qt's own painting, with the row's colours from initStyleOption.
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  QStyleOptionViewItem opt = option;
  // Fetches the row's background into a copy, as the option passed in is const and doesn't carry
  // the form's colours yet.
  initStyleOption(&opt, index);
  const bool zaznaczona = (option.state & QStyle::State_Selected) != 0;
  painter->save();
  const QRect r = option.rect;
  // The background is chosen in order: the highlight when selected, then the row's own colour if
  // it has one, then the palette's base.
  painter->fillRect(r, zaznaczona ? option.palette.highlight() : opt.backgroundBrush.style() != Qt::NoBrush
                                                                     ? opt.backgroundBrush
                                                                     : option.palette.base());
  const QColor pismo = zaznaczona ? option.palette.highlightedText().color() : option.palette.text().color();
  switch (rodzaj) {
    case RodzajKomorki::KolorCad: {
      // A swatch 10 to 20 pixels from the left edge, 3 in from top and bottom,
      // and the number right of it; an index outside the palette shows its number only.
      const auto n = parse_int64(tekst);
      int x = r.left() + 4;
      // Text that is no number, or one such as 0 or 256, skips the swatch and leaves the number 4
      // pixels from the edge. The check also guards the palette lookup below.
      if (n && *n >= 1 && *n <= 255) {
        const RGB& c = paleta_cad()[static_cast<std::size_t>(*n)];
        ramka(painter, QRect(r.left() + 10, r.top() + 3, 10, r.height() - 6), QColor(c.r, c.g, c.b));
        x = r.left() + 24;
      }
      painter->setPen(pismo);
      painter->drawText(QRect(x, r.top(), r.right() - x, r.height()), Qt::AlignVCenter | Qt::AlignLeft, to_qt(tekst));
      break;
    }
    case RodzajKomorki::KolorEkranu: {
      // Text that doesn't parse as a colour leaves just the background.
      if (const auto kolor = tekst_na_kolor(tekst))
        ramka(painter, QRect(r.center().x() - 5, r.top() + 3, 10, r.height() - 6), kolor_qt(*kolor));
      break;
    }
    case RodzajKomorki::Media: {
      // A box per network type the set holds, in letter order.
      for (std::size_t k = 0; k < litery_typow_sieci.size(); ++k) {
        const std::string kawalek{litery_typow_sieci[k], ','};
        // The text "a" draws every box. Otherwise a letter counts only with a comma right after
        // it, so the last letter of a set needs its comma too.
        if (tekst != "a" && tekst.find(kawalek) == std::string::npos) continue;
        const RGB& c = paleta_cad()[kolory_sieci[k]];
        // A box's place depends on its letter's index, not on how many are drawn: index 2 starts
        // 22 pixels in, even when the first two are absent. Boxes are 7 wide with a gap of 3, so
        // the same type lines up down the column.
        painter->fillRect(QRect(r.left() + 2 + 10 * static_cast<int>(k), r.top() + 3, 7, r.height() - 6),
                          QColor(c.r, c.g, c.b));
      }
      break;
    }
    case RodzajKomorki::Wybor: {
      QStyleOptionViewItem check = opt;
      check.rect = QRect(r.center().x() - 7, r.center().y() - 7, 14, 14);
      // Both state flags are cleared before one is set, so that the indicator is never on and off
      // at once.
      check.state = (check.state & ~(QStyle::State_On | QStyle::State_Off)) |
                    (tekst == "ţ" ? QStyle::State_On : QStyle::State_Off);
      QApplication::style()->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &check, painter);
      break;
    }
    // Text cells returned before the switch; the case keeps the list of kinds complete.
    case RodzajKomorki::Tekst: break;
  }
  painter->restore();
}

// Owned by the table, so it goes away with it. The filter sits on two widgets because keys and
// focus changes arrive at the table, but mouse events at its viewport.
ObslugaSiatki::ObslugaSiatki(Ttopcje& form, QTableWidget* table, std::string name, std::function<void()> odswiez)
    : QObject(table), form_(form), table_(table), viewport_(table->viewport()), name_(std::move(name)), odswiez_(std::move(odswiez)) {
  table_->installEventFilter(this);
  viewport_->installEventFilter(this);
  connect(table_, &QTableWidget::currentCellChanged, this, [this](int row, int col) {
    // Qt reports -1 when no cell is current, for example after the grid is emptied; the form isn't
    // told of that.
    if (row >= 0 && col >= 0) form_.siatka_SelectCell(name_, col, wiersz(row));
  });
  connect(table_, &QTableWidget::cellClicked, this, [this](int row, int col) {
    form_.siatka_Click(name_, col, wiersz(row));
    po_zdarzeniu();
  });

  // The pop-up menu of the grid's actions.
  bool ma_akcje = false;
  for (const AkcjaSiatki& a : Ttopcje::akcje_siatek()) ma_akcje = ma_akcje || a.siatka == name_;
  if (ma_akcje) {
    table_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(table_, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
      // exec blocks until the menu closes, so the menu can live on the stack and its actions run
      // while it still exists.
      QMenu menu(table_);
      const char* nazwa = name_ == "sag_TableContent" ? "pm_Titles"
                          : name_ == "sag_Rules"      ? "pm_Rules"
                          : name_ == "sag_Layers"     ? "pm_Layers"
                                                      : "pm_Lines";
      menu.setObjectName(nazwa);
      for (const AkcjaSiatki& a : Ttopcje::akcje_siatek()) {
        if (a.siatka != name_) continue;
        QAction* akcja = menu.addAction(to_qt(std::string(a.caption)));
        akcja->setObjectName(to_qt(std::string(a.name)));
        akcja->setToolTip(to_qt(std::string(a.hint)));
        const std::string n(a.name);
        connect(akcja, &QAction::triggered, this, [this, n] {
          form_.akcja(n);
          po_zdarzeniu();
        });
      }
      menu.setToolTipsVisible(true);
      menu.exec(table_->viewport()->mapToGlobal(p));
    });
  }

  if (przesuwalne(name_)) {
    QHeaderView* naglowek = table_->verticalHeader();
    naglowek->setSectionsMovable(true);
    connect(naglowek, &QHeaderView::sectionMoved, this, [this, naglowek](int, int stary, int nowy) {
      // moveSection below emits this same signal again; the flag makes that nested call return at
      // once instead of reporting a second move.
      if (przenoszenie_) return;
      // The grid keeps its rows in place; the form moves the record and the grid is refilled.
      przenoszenie_ = true;
      // Undoes the drag in the header, so visual and logical rows stay equal. Dragging row 4 to 1
      // moves section 1 back to 4, and only then does the form hear of 4 to 1, each shifted by the
      // fixed rows.
      naglowek->moveSection(nowy, stary);
      przenoszenie_ = false;
      form_.siatka_RowMoved(name_, wiersz(stary), wiersz(nowy));
      po_zdarzeniu();
      const GridCells& g = form_.kontrolki.grid(name_);
      table_->setCurrentCell(g.Row - wiersz(0), g.Col);
    });
  }

  // Each grid gets its own set of these lists. As children of the viewport they can be placed
  // directly in cell coordinates.
  for (const char* lista_name : {"cb_warstwy", "cb_LineType", "cb_LineName", "cb_Precision"}) {
    auto* combo = new QComboBox(table_->viewport());
    combo->setObjectName(QString(lista_name) + "_" + to_qt(name_));
    combo->hide();
    combo->installEventFilter(this);
    // While it is dropped down its keys reach the list of the pop-up.
    combo->view()->installEventFilter(this);
    const std::string n = lista_name;
    // activated fires for a user's choice only, not for setCurrentIndex, so refreshing a list
    // never commits a value.
    connect(combo, &QComboBox::activated, this, [this, n](int index) {
      form_.lista_Commit(n, index);
      table_->setFocus();
      po_zdarzeniu();
    });
    listy_[n] = combo;
    widoki_list_[n] = combo->view();
  }
}

// View row to form row. The offset is capped by the row count, so an empty grid adds 0; wiersz(0)
// gives the offset itself.
int ObslugaSiatki::wiersz(int widoczny) const {
  return widoczny + std::min(form_.kontrolki.grid(name_).FixedRows, form_.kontrolki.grid(name_).RowCount);
}

// Null for a name that isn't among the lists; the key handler relies on this when the form asked
// for no focus change.
QComboBox* ObslugaSiatki::lista(const std::string& name) const {
  const auto it = listy_.find(name);
  return it == listy_.end() ? nullptr : it->second;
}

void ObslugaSiatki::po_zdarzeniu() {
  odswiez_();
  odswiez_listy();
  // A switch in one cell recolours its whole row.
  viewport_->update();
}

void ObslugaSiatki::odswiez_listy() {
  const int fixed = wiersz(0);
  for (auto& wpis : listy_) {
    const auto& n = wpis.first;
    auto* combo = wpis.second;
    const ListaKomorki& l = form_.lista(n);
    // The form keeps one state per list name, while every grid has a combo of that name. Only the
    // grid the state points at shows it.
    if (!l.widoczna || l.siatka != name_) {
      combo->hide();
      continue;
    }
    const Control& c = form_.kontrolki.at(n);
    QStringList items;
    for (const std::string& item : c.items) items << to_qt(item);
    const QSignalBlocker blokada(combo);
    // The items are rebuilt only when they differ, so an open pop-up isn't emptied by each
    // refresh. Counts are compared first, which keeps the item-by-item check within range.
    if (combo->count() != items.size() || [&] {
          for (int i = 0; i < combo->count(); ++i)
            if (combo->itemText(i) != items[i]) return true;
          return false;
        }()) {
      combo->clear();
      combo->addItems(items);
    }
    // Set after any rebuild, because clear and addItems change the current index.
    combo->setCurrentIndex(c.index);
    // Where the form places it over the cell.
    const QRect r = table_->visualRect(table_->model()->index(l.row - fixed, l.col));
    // The form's offsets and extra width apply to the cell's rectangle. The height grows to the
    // combo's own hint when the row is lower than that.
    combo->setGeometry(r.left() + l.lewo, r.top() + l.gora, r.width() + l.poszerzenie,
                       std::max(r.height(), combo->sizeHint().height()));
    combo->show();
  }
}

bool ObslugaSiatki::eventFilter(QObject* watched, QEvent* event) {
  using K = KlawiszSiatki;
  const auto klawisz = [](int key) -> std::optional<K> {
    switch (key) {
      case Qt::Key_Down: return K::Down;
      case Qt::Key_Up: return K::Up;
      case Qt::Key_Insert: return K::Insert;
      case Qt::Key_Delete: return K::Delete;
      case Qt::Key_Return:
      case Qt::Key_Enter: return K::Enter;
      case Qt::Key_Space: return K::Space;
      case Qt::Key_Escape: return K::Escape;
      default: return std::nullopt;
    }
  };
  const QEvent::Type typ = event->type();
  // Only these events are handled; the others also arrive while the grid is being
  // destroyed, when its parts must not be asked for anything.
  if (typ != QEvent::KeyPress && typ != QEvent::MouseButtonDblClick && typ != QEvent::MouseButtonRelease &&
      typ != QEvent::FocusOut)
    return false;
  // The drop-down lists: their keys go to the form.
  for (auto& [n, combo] : listy_) {
    QWidget* widok = widoki_list_[n];
    if (typ != QEvent::KeyPress || (watched != combo && watched != widok)) continue;
    const auto k = klawisz(static_cast<QKeyEvent*>(event)->key());
    if (!k) return false;
    // A list the mouse dropped down goes on from the item highlighted in it.
    if (watched == widok) form_.lista_Rozwinieta(n, combo->view()->currentIndex().row());
    // A key the form doesn't take goes on to Qt's own handling of the list.
    if (!form_.lista_KeyDown(n, *k)) return false;
    // The list drops down and closes as the form says, its choice shown in the pop-up.
    if (!form_.lista(n).rozwinieta) combo->hidePopup();
    if (*k == K::Enter) table_->setFocus();
    po_zdarzeniu();
    if (form_.lista(n).rozwinieta && combo->isVisible()) {
      // The pop-up is opened after the refresh, when the combo has its items and place. Moving the
      // view's index only highlights the item and commits nothing.
      if (!combo->view()->isVisible()) combo->showPopup();
      combo->view()->setCurrentIndex(combo->model()->index(combo->currentIndex(), 0));
    }
    return true;
  }
  if (watched == viewport_) {
    const auto pozycja = [&]() -> QModelIndex {
      return table_->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
    };
    if (event->type() == QEvent::MouseButtonDblClick) {
      const QModelIndex index = pozycja();
      if (!index.isValid()) return false;
      // True keeps the double click from Qt's own handling; false lets it through. The grid is
      // refreshed in both cases, as the form may have changed something either way.
      if (form_.siatka_DblClick(name_, index.column(), wiersz(index.row()))) {
        po_zdarzeniu();
        return true;
      }
      po_zdarzeniu();
      return false;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
      const QModelIndex index = pozycja();
      if (index.isValid()) {
        form_.siatka_MouseUp(name_, index.column(), wiersz(index.row()));
        po_zdarzeniu();
      }
      // The release is passed on even when the form was told, since Qt needs it to emit
      // cellClicked. The form therefore gets MouseUp before Click.
      return false;
    }
    return false;
  }
  if (watched != table_) return false;
  if (event->type() == QEvent::KeyPress) {
    // While a cell is edited its editor has the keys; these reach the grid only outside editing.
    const auto k = klawisz(static_cast<QKeyEvent*>(event)->key());
    if (!k) return false;
    // Cleared before the call, so a name left by an earlier key can't move the focus now, and
    // copied right after it, before the refresh calls into the form again.
    form_.fokus_listy.clear();
    const bool wziete = form_.siatka_KeyDown(name_, *k);
    const std::string fokus = form_.fokus_listy;
    if (!wziete && *k == K::Enter) {
      // Enter stays in the grid (it never closes the dialog): on a cell the
      // user may type into, it opens the editor; an Enter its editor passed
      // on has ended the edit already.
      const QModelIndex biezaca = table_->currentIndex();
      if (QApplication::focusWidget() == table_ && biezaca.isValid() && (biezaca.flags() & Qt::ItemIsEditable) != 0)
        table_->edit(biezaca);
      return true;
    }
    // Keys not taken, such as arrows, fall through to the table's own navigation.
    if (!wziete) return false;
    po_zdarzeniu();
    const GridCells& g = form_.kontrolki.grid(name_);
    // The form may have moved its current row, so the view follows it once the rows are refilled.
    // Focus goes to the list last, after the refresh has made it visible.
    table_->setCurrentCell(g.Row - wiersz(0), g.Col);
    if (QComboBox* combo = lista(fokus)) combo->setFocus();
    return true;
  }
  if (event->type() == QEvent::FocusOut) {
    // Leaving for the grid's own editor or lists is no leaving.
    QWidget* nowy = QApplication::focusWidget();
    if (nowy != nullptr && (nowy == table_ || table_->isAncestorOf(nowy))) return false;
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    // A menu opening or a switch to another window takes the focus only for a while, so the form
    // isn't told that the grid was left.
    if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) return false;
    form_.siatka_Exit(name_);
    po_zdarzeniu();
  }
  return false;
}

}  // namespace zen::ui
