/*
 * Keeps three dialogs in step with their form objects. A signal or a filtered key calls the form,
 * and odswiez then rebuilds the widgets from the form's fields. During the rebuild wczytywanie_ is
 * set, so its signals are not written back as user input. Selection moves are copied into the form
 * at once, and the rebuild restores the selection from there. In the pipe table, text in an open
 * cell editor has to be committed before an action or OK runs, which zakoncz_edycje does. The
 * forms are held by reference and must outlive the dialogs.
 */
#include "ui/pipe_views.h"

#include "ui/key_filter.h"

#include "annotations/ttarmatura.h"
#include "annotations/ttpipesparams.h"
#include "annotations/ttpipesystem.h"
#include "platform/keys.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace zen::ui {

namespace {

// The fittings lists: the selected line navy with white text, the others white
// with black text; the name only, 3 pixels in.
class RysunekArmatury final : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // The item keeps the form's line unchanged, and tekst_linii derives the visible text at paint
  // time. The painter is shared with the other lines, so its state is saved and restored.
  void paint(QPainter* p, const QStyleOptionViewItem& opcje, const QModelIndex& indeks) const override {
    const bool zaznaczona = (opcje.state & QStyle::State_Selected) != 0;
    p->save();
    p->fillRect(opcje.rect, zaznaczona ? QColor(0, 0, 128) : QColor(Qt::white));
    p->setPen(zaznaczona ? Qt::white : Qt::black);
    p->drawText(opcje.rect.adjusted(3, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                to_qt(Ttarmatura::tekst_linii(from_qt(indeks.data().toString()))));
    p->restore();
  }
};

// A pipe system's line: its colour box, "name [producer]", bold for the
// current profile's default.
class RysunekTyposzeregu final : public QStyledItemDelegate {
public:
  // The form is read again at each paint, so it must live as long as the list that uses this
  // delegate.
  RysunekTyposzeregu(TtPipeSystem& form, QObject* parent) : QStyledItemDelegate(parent), form_(form) {}
  void paint(QPainter* p, const QStyleOptionViewItem& opcje, const QModelIndex& indeks) const override {
    const bool zaznaczona = (opcje.state & QStyle::State_Selected) != 0;
    // The line is looked up by row number and the item's own text is not drawn, so list rows must
    // stay in the order of the form's lines.
    const TtPipeSystem::WygladLinii w = form_.lb_SystemDrawItem(indeks.row());
    const QRect r = opcje.rect;
    p->save();
    p->fillRect(r, opcje.palette.color(zaznaczona ? QPalette::Highlight : QPalette::Base));
    // A QRect made from two points includes both corners: the box is 14 pixels wide, from left + 2
    // to left + 15. In a row 20 pixels high with top 0, bottom is 19, so the box runs from 2 to
    // 18.
    p->fillRect(QRect(QPoint(r.left() + 2, r.top() + 2), QPoint(r.left() + 15, r.bottom() - 1)), kolor_qt(w.kolor));
    QFont czcionka = opcje.font;
    czcionka.setBold(w.pogrubiona);
    p->setFont(czcionka);
    p->setPen(zaznaczona ? QColor(Qt::white) : opcje.palette.color(QPalette::Text));
    // Text starts at left + 20, which leaves four free pixels after the colour box.
    p->drawText(r.adjusted(20, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop, to_qt(w.tekst));
    p->restore();
  }
  // The form's item height is a lower bound: with 16 pixels from the font and 20 from the form the
  // row gets 20, while a larger font still gets the room it needs.
  QSize sizeHint(const QStyleOptionViewItem& opcje, const QModelIndex& indeks) const override {
    QSize s = QStyledItemDelegate::sizeHint(opcje, indeks);
    s.setHeight(std::max(s.height(), form_.lb_System_ItemHeight));
    return s;
  }

private:
  TtPipeSystem& form_;
};

// The pipe table's cell editors report the keys typed to the view.
class EdytorRur final : public QStyledItemDelegate {
public:
  EdytorRur(QObject* widok, QObject* parent) : QStyledItemDelegate(parent), widok_(widok) {}
  // The view's filter sees just the editor and no model index, so the column travels with the
  // editor as the property zen_col. PipesParamsView::eventFilter reads it back to pick the
  // column's key rules.
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& opcje, const QModelIndex& indeks) const override {
    QWidget* e = QStyledItemDelegate::createEditor(parent, opcje, indeks);
    e->setProperty("zen_col", indeks.column());
    e->installEventFilter(widok_);
    return e;
  }

private:
  QObject* widok_;
};

// Clearing, filling and selecting can all send currentRowChanged, so callers set their loading
// flag around this call.
void wypelnij(QListWidget* lista, const std::vector<std::string>& linie, int zaznaczona) {
  lista->clear();
  for (const std::string& l : linie) lista->addItem(to_qt(l));
  // An index of -1 leaves the list without a current row.
  lista->setCurrentRow(zaznaczona);
}

// Translates a Qt key into the form's key code. Return and the keypad's Enter give the same code,
// and a key without a counterpart gives 0.
int klawisz_zen(int qt) {
  switch (qt) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return klawisz::Enter;
    case Qt::Key_Escape: return klawisz::Escape;
    case Qt::Key_Delete: return klawisz::Delete;
    case Qt::Key_Insert: return klawisz::Insert;
    case Qt::Key_Down: return klawisz::Down;
    case Qt::Key_C: return klawisz::C;
    case Qt::Key_V: return klawisz::V;
    default: return 0;
  }
}

QPushButton* przycisk(QWidget* rodzic, const char* nazwa, const char* tekst) {
  auto* b = new QPushButton(tekst, rodzic);
  b->setObjectName(nazwa);
  return b;
}

}  // namespace

// ---------------------------------------------------------------------------

ArmaturaView::ArmaturaView(Ttarmatura& form, QWidget* parent) : QDialog(parent), form_(form) {
  setObjectName("Ttarmatura");
  setWindowTitle(to_qt(form.Caption));
  auto* uklad = new QVBoxLayout(this);
  auto* listy = new QHBoxLayout;
  // Builds one column, a label above its list, and returns the list so that its signals can be
  // connected below.
  auto kolumna = [&](const char* etykieta, const char* tekst, const char* nazwa) {
    auto* k = new QVBoxLayout;
    auto* l = new QLabel(tekst, this);
    l->setObjectName(etykieta);
    auto* lista = new QListWidget(this);
    lista->setObjectName(nazwa);
    // A view does not take ownership of its delegate, so the list is made its parent and deletes
    // it.
    lista->setItemDelegate(new RysunekArmatury(lista));
    lista->installEventFilter(this);
    k->addWidget(l);
    k->addWidget(lista);
    listy->addLayout(k);
    return lista;
  };
  katalog_ = kolumna("Label1", "Katalog: ", "lb_catalog");
  wybrana_ = kolumna("Label2", "Wybrana:", "lb_choosen");
  uklad->addLayout(listy);
  auto* rzad = new QHBoxLayout;
  rzad->addStretch();
  QPushButton* ok = przycisk(this, "b_OK", "OK");
  QPushButton* anuluj = przycisk(this, "b_Cancel", "Anuluj");
  rzad->addWidget(ok);
  rzad->addWidget(anuluj);
  uklad->addLayout(rzad);
  // Keeps the form's index on the current row, so its handlers know which line is meant. Changes
  // during a refill are skipped.
  connect(katalog_, &QListWidget::currentRowChanged, this, [this](int r) {
    if (!wczytywanie_) form_.lb_catalog_ItemIndex = r;
  });
  connect(wybrana_, &QListWidget::currentRowChanged, this, [this](int r) {
    if (!wczytywanie_) form_.lb_choosen_ItemIndex = r;
  });
  // The first press has already made the row current, so the form's index is set before this
  // handler runs. The refresh covers both lists.
  connect(katalog_, &QListWidget::itemDoubleClicked, this, [this] {
    form_.lb_catalogDblClick();
    odswiez();
  });
  connect(ok, &QPushButton::clicked, this, [this] {
    // The form's handler runs before accept, so the form is up to date by the time the dialog
    // closes.
    form_.b_OKClick();
    accept();
  });
  connect(anuluj, &QPushButton::clicked, this, [this] {
    form_.b_CancelClick();
    reject();
  });
  setFixedSize(380, 300);
  odswiez();
}

void ArmaturaView::odswiez() {
  wczytywanie_ = true;
  wypelnij(katalog_, form_.lb_catalog_Items, form_.lb_catalog_ItemIndex);
  wypelnij(wybrana_, form_.lb_choosen_Items, form_.lb_choosen_ItemIndex);
  wczytywanie_ = false;
}

// The form's return value says whether it took the key. A taken key ends here after a refresh;
// others go on to the list, so ordinary navigation still works.
bool ArmaturaView::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = klawisz_zen(static_cast<QKeyEvent*>(event)->key());
    const bool wziety = watched == katalog_ ? form_.lb_catalogKeyDown(key)
                        : watched == wybrana_ ? form_.lb_choosenKeyDown(key)
                                              : false;
    if (wziety) {
      odswiez();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------

PipesParamsView::PipesParamsView(TtPipesParams& form, QWidget* parent) : QDialog(parent), form_(form) {
  setObjectName("TtPipesParams");
  setWindowTitle(to_qt(form.Caption));
  auto* uklad = new QVBoxLayout(this);
  auto* pasek = new QToolBar(this);
  pasek->setObjectName("ToolBar1");
  // Makes an action whose object name is also the key to its caption in the form. The handler is
  // given as a member function pointer and is followed by a refresh.
  auto akcja = [this](const char* nazwa, void (TtPipesParams::*h)()) {
    auto* a = new QAction(to_qt(form_.text(nazwa)), this);
    a->setObjectName(nazwa);
    connect(a, &QAction::triggered, this, [this, h] {
      // Commits an open editor first, so the handler works with the text just typed, and before
      // odswiez replaces the cells.
      zakoncz_edycje();
      (form_.*h)();
      odswiez();
    });
    return a;
  };
  QAction* dodaj = akcja("a_AddPipe", &TtPipesParams::a_AddPipeExecute);
  QAction* wstaw = akcja("a_InsertPipe", &TtPipesParams::a_InsertPipeExecute);
  QAction* usun = akcja("a_RemovePipe", &TtPipesParams::a_RemovePipeExecute);
  QAction* wklej = akcja("a_Paste", &TtPipesParams::a_PasteExecute);
  QAction* kopiuj = akcja("a_Copy", &TtPipesParams::a_CopyExecute);
  // Copy is left off the tool bar; it is offered in the context menu below.
  for (QAction* a : {dodaj, wstaw, usun, wklej}) pasek->addAction(a);
  uklad->addWidget(pasek);

  siatka_ = new QTableWidget(this);
  siatka_->setObjectName("sag_Pipes");
  siatka_->setColumnCount(kKolumnyRur);
  siatka_->verticalHeader()->hide();
  siatka_->setSelectionMode(QAbstractItemView::ContiguousSelection);
  siatka_->setContextMenuPolicy(Qt::CustomContextMenu);
  siatka_->installEventFilter(this);
  siatka_->setItemDelegate(new EdytorRur(this, siatka_));
  for (int c = 0; c < kKolumnyRur; ++c) siatka_->setColumnWidth(c, form.sag_Pipes.ColWidth(c));
  auto* menu = new QMenu(this);
  menu->setObjectName("pm_sag");
  menu->addActions({dodaj, wstaw, usun});
  menu->addSeparator();
  menu->addActions({wklej, kopiuj});
  connect(siatka_, &QWidget::customContextMenuRequested, this,
          [this, menu](const QPoint& p) { menu->exec(siatka_->viewport()->mapToGlobal(p)); });
  // The form's row 0 holds the titles, which are the Qt header here, so table row 0 is form row 1.
  // A negative row means there is no current cell.
  connect(siatka_, &QTableWidget::currentCellChanged, this, [this](int row, int col, int, int) {
    if (wczytywanie_ || row < 0) return;
    form_.sag_Pipes.Row = row + 1;
    form_.sag_Pipes.Col = col;
  });
  connect(siatka_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    if (wczytywanie_) return;
    // The form decides whether the text is accepted. An edit in table row 2, column 1 is passed as
    // column 1, row 3.
    if (!form_.sag_PipesAfterEdit(item->column(), item->row() + 1, from_qt(item->text()))) {
      // A refused text: the cell shows again what it holds, the line tells why.
      wczytywanie_ = true;
      // Setting the text sends itemChanged again; the flag keeps the restored text from being
      // handled as another edit.
      item->setText(to_qt(form_.sag_Pipes.Cells(item->column(), item->row() + 1)));
      wczytywanie_ = false;
      podpowiedz_->setText(to_qt(form_.sb_Hint));
      return;
    }
    // The shading follows the group starts.
    if (item->column() == 0) odswiez();
  });
  uklad->addWidget(siatka_, 1);
  podpowiedz_ = new QLabel(this);
  podpowiedz_->setObjectName("sb_Hint");
  podpowiedz_->setWordWrap(true);
  uklad->addWidget(podpowiedz_);

  auto* rzad = new QHBoxLayout;
  rzad->addStretch();
  QPushButton* ok = przycisk(this, "b_OK", "OK");
  QPushButton* anuluj = przycisk(this, "b_Cancel", "Anuluj");
  rzad->addWidget(ok);
  rzad->addWidget(anuluj);
  uklad->addLayout(rzad);
  connect(ok, &QPushButton::clicked, this, [this] {
    // Same order as for the actions: the open editor's text must be in the form before b_OKClick
    // runs.
    zakoncz_edycje();
    form_.b_OKClick();
    accept();
  });
  connect(anuluj, &QPushButton::clicked, this, [this] { reject(); });
  resize(4 * 114 + 40, 360);
  odswiez();
}

// Clicking a tool button does not take the focus from a cell editor, so its text could still be
// pending. Moving the focus to the grid makes the delegate commit it, which runs the itemChanged
// handler before this method returns.
void PipesParamsView::zakoncz_edycje() {
  // An open cell editor that loses the focus hands its text to the grid.
  QWidget* f = QApplication::focusWidget();
  if (f != nullptr && f != siatka_ && siatka_->isAncestorOf(f)) siatka_->setFocus();
}

// The cancel button, Escape and closing the window all come through reject, so the form's cancel
// handler runs for each of them.
void PipesParamsView::reject() {
  form_.b_CancelClick();
  QDialog::reject();
}

void PipesParamsView::odswiez() {
  wczytywanie_ = true;
  const TStringGrid& g = form_.sag_Pipes;
  QStringList tytuly;
  for (int c = 0; c < kKolumnyRur; ++c) tytuly << to_qt(g.Cells(c, 0));
  siatka_->setHorizontalHeaderLabels(tytuly);
  // The title row is not counted: a form grid with RowCount 4 gives three table rows, filled from
  // form rows 1 to 3.
  siatka_->setRowCount(g.RowCount - 1);
  for (int r = 1; r < g.RowCount; ++r) {
    const bool cien = form_.wiersz_zacieniony(r);
    for (int c = 0; c < kKolumnyRur; ++c) {
      auto* item = new QTableWidgetItem(to_qt(g.Cells(c, r)));
      // Items are made anew at each refresh, so a row that has lost its shading needs no reset.
      if (cien) item->setBackground(kolor_qt(TtPipesParams::kKolorGrupy));
      // The table deletes the item that is replaced, so a pointer to a table item must not be used
      // after a refresh.
      siatka_->setItem(r - 1, c, item);
    }
  }
  // A form row that is the title row or lies past the end is not selected.
  if (g.Row >= 1 && g.Row < g.RowCount) siatka_->setCurrentCell(g.Row - 1, g.Col);
  podpowiedz_->setText(to_qt(form_.sb_Hint));
  wczytywanie_ = false;
}

// Serves two kinds of watched objects: the line edits EdytorRur creates, whose input is filtered
// by column, and the grid, whose keys may be commands of the form.
bool PipesParamsView::eventFilter(QObject* watched, QEvent* event) {
  if (auto* edytor = qobject_cast<QLineEdit*>(watched)) {
    // Keys typed or pasted into a cell editor pass the column's filter.
    const int kolumna = edytor->property("zen_col").toInt();
    return filtruj_klawisz(watched, event, [this, kolumna](char32_t key, const std::string& tekst) {
      const KeyFilterResult f = form_.sag_PipesKeyPress(kolumna, key, tekst);
      // The hint is updated for accepted input too, so an earlier message gives way to what the
      // form now says.
      podpowiedz_->setText(to_qt(form_.sb_Hint));
      return f;
    });
  }
  if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  auto* k = static_cast<QKeyEvent*>(event);
  if (watched == siatka_) {
    const int key = klawisz_zen(k->key());
    // Keys typed into an editor have left through the branch above, so at this point the grid
    // itself has the key.
    form_.sag_Pipes.EditorMode = false;
    // Unmapped keys skip the form. The Ctrl state is passed along because the key code alone
    // cannot tell C from Ctrl+C.
    if (key != 0 && form_.sag_PipesKeyDown(key, (k->modifiers() & Qt::ControlModifier) != 0)) {
      odswiez();
      return true;
    }
    // A Down the form did not take still goes on to the grid; the refresh first brings in the rows
    // as the form now has them.
    if (key == klawisz::Down) odswiez();
  }
  return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------

PipeSystemView::PipeSystemView(TtPipeSystem& form, QWidget* parent) : QDialog(parent), form_(form) {
  setObjectName("TtPipeSystem");
  setWindowTitle(to_qt(form.Caption));
  auto* uklad = new QVBoxLayout(this);
  auto* pasek = new QToolBar(this);
  pasek->setObjectName("tb_typosz");
  // The actions' captions come from the form's registry, by their names.
  auto akcja = [this, pasek](const char* nazwa, auto h) {
    QAction* a = pasek->addAction(to_qt(form_.text(nazwa)));
    a->setObjectName(nazwa);
    connect(a, &QAction::triggered, this, [this, h] {
      h(form_);
      odswiez();
    });
    return a;
  };
  akcja("a_Add", [](TtPipeSystem& f) { f.a_AddExecute(); });
  akcja("a_Edit", [](TtPipeSystem& f) { f.a_EditExecute(); });
  akcja("a_Delete", [](TtPipeSystem& f) { f.a_DeleteExecute(); });
  akcja("a_SetAsDefault", [](TtPipeSystem& f) { f.a_SetAsDefaultExecute(); });
  dla_typu_ = akcja("a_SetAsDefaultForAllTheSameType",
                    [](TtPipeSystem& f) { f.a_SetAsDefaultForAllTheSameTypeExecute(); });
  dla_wszystkich_ = akcja("a_SetAsDefaultForAll",
                          [](TtPipeSystem& f) { f.a_SetAsDefaultForAllExecute(); });
  uklad->addWidget(pasek);
  lista_ = new QListWidget(this);
  lista_->setObjectName("lb_System");
  lista_->setItemDelegate(new RysunekTyposzeregu(form_, lista_));
  lista_->installEventFilter(this);
  uklad->addWidget(lista_, 1);
  // Actions and keys work from the form's index, so it follows the current row except during a
  // refill.
  connect(lista_, &QListWidget::currentRowChanged, this, [this](int r) {
    if (!wczytywanie_) form_.lb_System_ItemIndex = r;
  });
  // A double click edits the line just as the a_Edit action does.
  connect(lista_, &QListWidget::itemDoubleClicked, this, [this] {
    form_.a_EditExecute();
    odswiez();
  });
  resize(660, 320);
  odswiez();
}

void PipeSystemView::odswiez() {
  wczytywanie_ = true;
  QFont f = lista_->font();
  // A size of 0 or less keeps the font size the list already has.
  if (form_.lb_System_FontSize > 0) f.setPointSize(form_.lb_System_FontSize);
  lista_->setFont(f);
  wypelnij(lista_, form_.lb_System_Items, form_.lb_System_ItemIndex);
  // The delegate fetches colour and boldness from the form while painting, so a change there shows
  // only after a repaint.
  lista_->viewport()->update();
  dla_typu_->setEnabled(form_.a_SetAsDefaultForAllTheSameType_Enabled);
  dla_wszystkich_->setEnabled(form_.a_SetAsDefaultForAll_Enabled);
  wczytywanie_ = false;
}

// Unmapped keys reach the form as 0. A key it does not take goes on to the list.
bool PipeSystemView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lista_ && event->type() == QEvent::KeyPress) {
    if (form_.lb_SystemKeyDown(klawisz_zen(static_cast<QKeyEvent*>(event)->key()))) {
      odswiez();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace zen::ui
