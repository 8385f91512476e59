/*
 * Puts two editing views on screen: a dialog with an object's property grid, and a page for a
 * sewage treatment plant with a drainage field and a sand filter. The rules and values live
 * outside the widgets, in the form behind each view and, for the page, in the option store. A
 * user's edit is written there first, the form's handler then works out what follows from it, and
 * `odswiez` reads the result back into the widgets. While `odswiez` runs, `wczytywanie_` is set,
 * so signals caused by the refresh are not taken for edits. In the dialog, keys typed into a cell
 * pass from the delegate to `filtr_edytora` before the editor sees them.
 */
#include "ui/object_views.h"

#include "ui/key_filter.h"

#include "configuration/option_store.h"
#include "mainwindow/tform1.h"
#include "objects/treatment_plant.h"
#include "objects/ttobjectprop.h"
#include "ui/form_texts.h"
#include "ui/node_grid_view.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace zen::ui {

namespace {

// Space is given its code 0x20 here; other keys go through `klawisz_z_qt`, so a key the program
// does not handle comes out as 0.
int klawisz(const QKeyEvent* k) { return k->key() == Qt::Key_Space ? 0x20 : klawisz_z_qt(k->key()); }

// Accepts both the main Return key and the keypad's Enter. Other modifiers held along with Ctrl do
// not matter.
bool ctrl_enter(const QKeyEvent* k) {
  return (k->modifiers() & Qt::ControlModifier) != 0 && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter);
}

// A sketch: a rectangle of the form's size hatched with horizontal lines.
class Szkic final : public QWidget {
public:
  // Takes references, not values, and keeps them: the two numbers must be fields that outlive the
  // widget, never temporaries.
  Szkic(const int& szerokosc, const int& wysokosc, QWidget* parent)
      : QWidget(parent), szerokosc_(szerokosc), wysokosc_(wysokosc) {
    setMinimumSize(200, 60);
  }

protected:
  // The size is read anew at each paint, so after the form changes it a call of `update()` is
  // enough. A size of zero or less is drawn as 1, which keeps the rectangle valid.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QRect r(4, 4, std::max(szerokosc_, 1), std::max(wysokosc_, 1));
    p.setPen(Qt::black);
    p.setBrush(QBrush(Qt::black, Qt::HorPattern));
    p.drawRect(r);
  }

private:
  // Bound to the form's own fields, so the sketch has no copy that could go stale.
  const int& szerokosc_;
  const int& wysokosc_;
};

}  // namespace

// The cell editor of the property grid: its keys pass the form's filter and
// its choice list; an edit ended by the choice list is not committed again.
class EdytorWlasciwosci final : public QStyledItemDelegate {
public:
  EdytorWlasciwosci(ObjectPropView& view, TtObjectProp& form) : QStyledItemDelegate(&view), view_(view), form_(form) {}
  // Remembers the open editor for `zakoncz` and the view's key handling. `porzuc` is cleared here
  // because a choice made from the list during an earlier edit must not make this one lose its
  // text.
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QWidget* e = QStyledItemDelegate::createEditor(parent, option, index);
    e->setObjectName("sag_ObjectProps_editor");
    edytor = e;
    porzuc = false;
    return e;
  }
  // With `porzuc` set nothing reaches the model, so `itemChanged` does not fire and the value
  // chosen from the list is not overwritten by the half-typed text.
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
    if (porzuc) return;
    QStyledItemDelegate::setModelData(editor, model, index);
  }
  // The comparison keeps the late removal of an older editor from forgetting a newer one that is
  // already open.
  void destroyEditor(QWidget* editor, const QModelIndex& index) const override {
    if (editor == edytor) edytor = nullptr;
    QStyledItemDelegate::destroyEditor(editor, index);
  }
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QString tekst = index.data().toString();
    if (index.column() == 1 && (tekst == to_qt(std::string(kZaznaczone)) || tekst == to_qt(std::string(kNiezaznaczone)))) {
      // An on/off value shows as a check box, as in the options' grids.
      QStyleOptionViewItem opt = option;
      // The text is cleared after `initStyleOption` has filled it in, so the style still draws the
      // cell's background and selection but not the word behind the box.
      initStyleOption(&opt, index);
      opt.text.clear();
      const QStyle* styl = opt.widget ? opt.widget->style() : QApplication::style();
      styl->drawControl(QStyle::CE_ItemViewItem, &opt, p, opt.widget);
      QStyleOptionViewItem znak = opt;
      // A 14 by 14 box, 4 pixels from the left edge and centred in height. In a cell with top 0
      // and height 24 the centre is 11, so the box starts at 4 and ends at 17.
      znak.rect = QRect(option.rect.left() + 4, option.rect.center().y() - 7, 14, 14);
      // Both state bits are removed before one is set, as the copied option may already carry
      // either of them.
      znak.state = (znak.state & ~(QStyle::State_On | QStyle::State_Off)) |
                   (tekst == to_qt(std::string(kZaznaczone)) ? QStyle::State_On : QStyle::State_Off);
      styl->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &znak, p, opt.widget);
    } else {
      QStyledItemDelegate::paint(p, option, index);
    }
    // The grey line that parts the common rows from the kind's.
    if (form_.sag_ObjectPropsGetCellParams(index.column(), index.row() + 1).linia_nad) {
      p->save();
      // Drawn after the cell's contents, over its top 2 pixels; before them, the cell's background
      // could cover it. The row passed to the form is one higher than the model's, because row 0
      // of the form's grid is the header.
      p->fillRect(QRect(option.rect.left(), option.rect.top(), option.rect.width(), 2), QColor(0x80, 0x80, 0x80));
      p->restore();
    }
  }
  // The form's keys come before the editor's own (Enter chooses from the list).
  bool eventFilter(QObject* watched, QEvent* event) override {
    // True means the view has used up the event. Only what it leaves reaches Qt's own handling,
    // where Enter and Tab commit and Escape cancels.
    if (view_.filtr_edytora(watched, event)) return true;
    return QStyledItemDelegate::eventFilter(watched, event);
  }
  // Commits the open editor (or drops it after a choice from the list).
  void zakoncz() {
    if (edytor == nullptr) return;
    // A local copy, because `destroyEditor` clears the field while the signals are being handled.
    QWidget* e = edytor;
    // The commit must come before the close: once the editor is closed its text can no longer be
    // taken.
    emit commitData(e);
    emit closeEditor(e, QAbstractItemDelegate::NoHint);
  }
  // Mutable because Qt declares `createEditor` and `destroyEditor` const. Null means that no cell
  // is being edited.
  mutable QWidget* edytor = nullptr;
  // Set by `wybierz_z_listy` and left set until the next editor is created.
  mutable bool porzuc = false;

private:
  ObjectPropView& view_;
  TtObjectProp& form_;
};

// Builds the widgets and connects them, but leaves the grid empty; `showEvent` fills it. The form
// is held by reference and must outlive the dialog.
ObjectPropView::ObjectPropView(TtObjectProp& form, QWidget* parent) : QDialog(parent), form_(form) {
  setObjectName("TtObjectProp");
  setWindowTitle(to_qt(form.Caption));
  auto* uklad = new QVBoxLayout(this);
  auto* pasek = new QToolBar(this);
  pasek->setObjectName("tb_main");
  QAction* otworz = pasek->addAction(tekst(form, "a_ObjectFromFile"));
  otworz->setObjectName("a_ObjectFromFile");
  // Loading can replace any of the properties, so the whole grid is read again; the two save
  // actions below do not refresh.
  connect(otworz, &QAction::triggered, this, [this] {
    form_.a_ObjectFromFileExecute();
    odswiez();
  });
  QAction* jako = pasek->addAction(tekst(form, "tb_SaveAs"));
  jako->setObjectName("tb_SaveAs");
  connect(jako, &QAction::triggered, this, [this] { form_.tb_SaveAsClick(); });
  QAction* zapisz = pasek->addAction("Zapisz");
  zapisz->setObjectName("tb_Save");
  connect(zapisz, &QAction::triggered, this, [this] { form_.tb_SaveClick(); });
  uklad->addWidget(pasek);

  siatka_ = new QTableWidget(this);
  siatka_->setObjectName("sag_ObjectProps");
  siatka_->setColumnCount(2);
  siatka_->verticalHeader()->hide();
  siatka_->verticalHeader()->setDefaultSectionSize(form.sag_ObjectProps.DefaultRowHeight + 4);
  siatka_->setColumnWidth(0, form.sag_ObjectProps.ColWidth(0) + 40);
  siatka_->horizontalHeader()->setStretchLastSection(true);
  siatka_->setSelectionMode(QAbstractItemView::SingleSelection);
  siatka_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
  auto* edytor = new EdytorWlasciwosci(*this, form_);
  siatka_->setItemDelegate(edytor);
  // Catches keys pressed while no cell editor is open. Those typed in an editor come by way of the
  // delegate instead.
  siatka_->installEventFilter(this);
  uklad->addWidget(siatka_, 1);
  // `itemChanged` also fires when `odswiez` fills the cells. Without the flag each refresh would
  // be committed as an edit, and that commit would start another refresh.
  connect(siatka_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    if (!wczytywanie_ && item->column() == 1) zatwierdz(item->row() + 1, item->text());
  });
  // A row of -1 means there is no current cell and is ignored. The form's `Row` and `Col` are set
  // before its handler runs; `filtr_edytora` later uses the same `Row` to say which property is
  // being edited.
  connect(siatka_, &QTableWidget::currentCellChanged, this, [this](int row, int col, int, int) {
    if (wczytywanie_ || row < 0) return;
    form_.sag_ObjectProps.Row = row + 1;
    form_.sag_ObjectProps.Col = col;
    form_.sag_ObjectPropsSelectCell(col, row + 1);
    odswiez();
  });
  // For rows of type 'b' and 'k' a single click on the value is passed on to the form. Cells of
  // type 'b' are never given the editable flag, so no editor opens for them.
  connect(siatka_, &QTableWidget::cellClicked, this, [this](int row, int col) {
    const char typ = form_.typ_wiersza(row + 1);
    if (col == 1 && (typ == 'b' || typ == 'k')) {
      form_.sag_ObjectPropsClick(row + 1);
      odswiez();
    }
  });

  // A child of the viewport, not of the dialog, so that rectangles from `visualRect` can be used
  // as its position unchanged and it can float over the cells.
  lista_ = new QListWidget(siatka_->viewport());
  lista_->setObjectName("lb_listy");
  lista_->setStyleSheet("QListWidget { background: #FFFFE1; }");
  lista_->hide();
  connect(lista_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    // `lb_listyWybierz` takes no argument and has to find the chosen item in the form, so the
    // index is stored first.
    form_.lb_listy_ItemIndex = lista_->row(item);
    wybierz_z_listy();
  });
  przycisk_ = new QToolButton(siatka_->viewport());
  przycisk_->setObjectName("sb_ObjectParameters");
  przycisk_->setText("...");
  przycisk_->hide();
  connect(przycisk_, &QToolButton::clicked, this, [this] {
    form_.sb_ObjectParametersClick();
    odswiez();
  });

  auto* rzad = new QHBoxLayout;
  rzad->addStretch();
  auto* b_ok = new QPushButton("OK", this);
  b_ok->setObjectName("b_OK");
  auto* b_anuluj = new QPushButton("&Anuluj", this);
  b_anuluj->setObjectName("b_Cancel");
  rzad->addWidget(b_ok);
  rzad->addWidget(b_anuluj);
  uklad->addLayout(rzad);
  connect(b_ok, &QPushButton::clicked, this, [this] { ok(); });
  connect(b_anuluj, &QPushButton::clicked, this, [this] {
    form_.b_CancelClick();
    reject();
  });
  // Lets the form end an open edit by itself, for example before it reads the grid. The delegate
  // captured here is a child of this dialog.
  form_.zakoncz_edycje = [edytor] { edytor->zakoncz(); };
  resize(470, 620);
}

// The common way out for the OK button and for Ctrl+Enter in the dialog, the grid or a cell
// editor. The form's handler runs before the result is set and the dialog closes.
void ObjectPropView::ok() {
  form_.b_OKClick();
  form_.ModalResult = platform::mrOk;
  accept();
}

// The form may have been given another object since the dialog was built, so its grid is read at
// each showing. The focus goes to the grid so that typing starts an edit at once.
void ObjectPropView::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  odswiez();
  siatka_->setFocus();
}

// Copies the form's state into the widgets, never the other way. Cells are reused instead of
// rebuilt, so each property of a cell has to be set or cleared every time.
void ObjectPropView::odswiez() {
  wczytywanie_ = true;
  const TStringGrid& g = form_.sag_ObjectProps;
  setWindowTitle(to_qt(form_.Caption));
  // The form's header row is not a table row: 25 rows in the form give 24 here, and an empty grid
  // gives 0 instead of -1.
  siatka_->setRowCount(std::max(0, g.RowCount - 1));
  siatka_->setHorizontalHeaderLabels({to_qt(g.Cells(0, 0)), to_qt(g.Cells(1, 0))});
  for (int row = 1; row < g.RowCount; ++row) {
    for (int col = 0; col < 2; ++col) {
      QTableWidgetItem* item = siatka_->item(row - 1, col);
      // Rows just added by `setRowCount` have no items yet. Once created, an item belongs to the
      // table, which deletes it when its row goes.
      if (item == nullptr) {
        item = new QTableWidgetItem;
        siatka_->setItem(row - 1, col, item);
      }
      item->setText(to_qt(g.Cells(col, row)));
      const WygladWlasciwosci w = form_.sag_ObjectPropsGetCellParams(col, row);
      QFont f = siatka_->font();
      f.setBold(w.pogrubiona);
      item->setFont(f);
      // An empty QVariant removes the colour left in a reused cell by what the row showed before;
      // skipping the call would keep it.
      item->setData(Qt::BackgroundRole, w.tlo ? QVariant(QBrush(kolor_qt(*w.tlo))) : QVariant());
      item->setData(Qt::ForegroundRole, w.tekst ? QVariant(QBrush(kolor_qt(*w.tekst))) : QVariant());
      item->setTextAlignment(col == 1 ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
      Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
      // Three conditions have to hold: the value column, the form's consent for this row, and a
      // type other than 'b', which is switched by a click.
      if (col == 1 && form_.sag_ObjectPropsCanEdit(col, row) && form_.typ_wiersza(row) != 'b') flags |= Qt::ItemIsEditable;
      item->setFlags(flags);
    }
  }
  // Captions as the language gives them to the form's components.
  for (const char* nazwa : {"a_ObjectFromFile", "tb_SaveAs", "tb_Save"})
    if (auto* a = findChild<QAction*>(nazwa); a != nullptr && form_.component(nazwa) != nullptr)
      a->setText(to_qt(form_.component(nazwa)->caption));
  // A component that the form does not have leaves its button with the text from the constructor.
  for (const char* nazwa : {"b_OK", "b_Cancel"})
    if (auto* b = findChild<QPushButton*>(nazwa); b != nullptr && form_.component(nazwa) != nullptr)
      b->setText(to_qt(form_.component(nazwa)->caption));
  if (auto* a = findChild<QAction*>("a_ObjectFromFile")) a->setEnabled(form_.tb_OpenFromFile_Enabled);
  if (auto* a = findChild<QAction*>("tb_Save")) a->setEnabled(form_.tb_Save_Enabled);
  // The "..." button at the left edge of its value cell.
  if (form_.sb_ObjectParameters_Visible && form_.sb_ObjectParameters_Row >= 1) {
    // The rectangle is taken after the rows are filled, in the viewport's coordinates. The button
    // is a square whose side is the row's height.
    const QRect r = siatka_->visualRect(siatka_->model()->index(form_.sb_ObjectParameters_Row - 1, 1));
    przycisk_->setGeometry(r.left(), r.top(), r.height(), r.height());
    przycisk_->setToolTip(to_qt(form_.sb_ObjectParameters_Hint));
    przycisk_->show();
  } else {
    przycisk_->hide();
  }
  pokaz_liste();
  wczytywanie_ = false;
}

// Brings the list in line with the form's fields: it decides nothing itself and can be called
// after any handler that might have shown, moved or hidden the list.
void ObjectPropView::pokaz_liste() {
  if (!form_.lb_listy_Visible || form_.lb_listy_Row < 1) {
    lista_->hide();
    return;
  }
  lista_->clear();
  for (const std::string& p : form_.lb_listy_Items) lista_->addItem(to_qt(TtObjectProp::tekst_pozycji(p)));
  lista_->setCurrentRow(form_.lb_listy_ItemIndex);
  const QRect r = siatka_->visualRect(siatka_->model()->index(form_.lb_listy_Row - 1, 1));
  // Room for every item, with 3 pixels between lines and 4 for the frame: 5 items in a font 16
  // pixels high need 5 * 19 + 4 = 99.
  const int wysokosc = static_cast<int>(form_.lb_listy_Items.size()) * (lista_->fontMetrics().height() + 3) + 4;
  // Below the cell, or above it when it would not fit in the grid.
  int y = r.bottom() + 1;
  if (y + wysokosc > siatka_->viewport()->height()) y = r.top() - wysokosc;
  // With a cell from 200 to 223, a viewport 300 high and a list of 99, the place below would end
  // at 323, so the list starts at 200 - 99 = 101. A list taller than the space above starts at 0
  // instead of being cut off at its top.
  lista_->setGeometry(r.left(), std::max(0, y), r.width(), wysokosc);
  lista_->show();
  // The cell editor is created in the same viewport and may lie above the list.
  lista_->raise();
}

// `row` counts the header, as the form does. The text is stored first because the form's handler
// is given only the row; the refresh then shows whatever the handler made of it, in this and other
// rows.
void ObjectPropView::zatwierdz(int row, const QString& tekst) {
  form_.sag_ObjectProps.set_Cells(1, row, from_qt(tekst));
  form_.sag_ObjectPropsAfterEdit(row);
  odswiez();
}

void ObjectPropView::wybierz_z_listy() {
  auto* edytor = static_cast<EdytorWlasciwosci*>(siatka_->itemDelegate());
  // The choice sets the cell itself: the editor's text is dropped.
  edytor->porzuc = true;
  // The list can be used with no editor open. `porzuc` is already set, so a commit that the
  // closing might set off finds it and writes nothing.
  if (edytor->edytor != nullptr) emit edytor->closeEditor(edytor->edytor, QAbstractItemDelegate::NoHint);
  form_.lb_listyWybierz();
  odswiez();
  // The focus was in the closed editor or in the list; back in the grid, the arrow keys and typing
  // work on.
  siatka_->setFocus();
}

void ObjectPropView::keyPressEvent(QKeyEvent* event) {
  // Tested before QDialog gets the key, since QDialog answers Enter by pressing its default
  // button.
  if (ctrl_enter(event)) {
    ok();
    return;
  }
  QDialog::keyPressEvent(event);
}

// Returns true when the event has been used up. The order matters: pasted text, then Ctrl+Enter,
// then the open list, and only then the typed character.
bool ObjectPropView::filtr_edytora(QObject* watched, QEvent* event) {
  auto* edytor = qobject_cast<QLineEdit*>(watched);
  if (edytor == nullptr) return false;
  // A text pasted or dropped into the cell goes in as if typed.
  if ((event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) &&
      filtruj_klawisz(watched, event, filtr_znaku([this](char32_t znak, const std::string& tekst) {
                        return form_.sag_ObjectPropsKeyPress(znak, tekst);
                      })))
    return true;
  if (event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(event);
    if (ctrl_enter(k)) {
      // The open text has to reach the form before `ok` does, otherwise the dialog would close
      // with the old value.
      static_cast<EdytorWlasciwosci*>(siatka_->itemDelegate())->zakoncz();
      ok();
      return true;
    }
    if (form_.lb_listy_Visible) {
      if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        // While the list is open plain Enter chooses its current item; it does not commit the text
        // in the editor.
        wybierz_z_listy();
        return true;
      }
      const bool wziety = form_.sag_ObjectPropsKeyDown(klawisz(k), false, true);
      // The list is redrawn whether or not the form took the key, as the handler may have moved
      // the current item or closed the list.
      pokaz_liste();
      if (wziety) return true;
    }
    // Keys that type nothing, such as the arrows, skip this block and go on to the editor.
    if (const std::optional<char32_t> wpisany = wpisany_znak(k->text())) {
      const char32_t znak = *wpisany;
      QString bez_zaznaczenia = edytor->text();
      // The form judges the character against the text that will remain, because typing replaces
      // the selection. With ",5" selected in "12,5", a typed comma is checked against "12", so the
      // old comma does not count.
      if (edytor->hasSelectedText()) bez_zaznaczenia.remove(edytor->selectionStart(), edytor->selectedText().size());
      // The answer has three meanings: 0 refuses the key, the same character lets the editor
      // insert it in its usual way, and another character is inserted in its place.
      const char32_t wynik = form_.sag_ObjectPropsKeyPress(znak, from_qt(bez_zaznaczenia));
      if (wynik == 0) return true;
      if (wynik != znak) {
        edytor->insert(QString::fromUcs4(&wynik, 1));
        return true;
      }
    }
  } else if (event->type() == QEvent::KeyRelease || event->type() == QEvent::MouseButtonPress) {
    // On a key release the editor's text already contains the new character, which it does not at
    // the press. The list is rebuilt only if its visibility changed, so its current item is not
    // disturbed by each key.
    const bool bylo = form_.lb_listy_Visible;
    form_.sag_ObjectPropsKeyUp(form_.sag_ObjectProps.Row, from_qt(edytor->text()));
    if (form_.lb_listy_Visible != bylo) pokaz_liste();
  }
  return false;
}

bool ObjectPropView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == siatka_ && event->type() == QEvent::KeyPress &&
      static_cast<EdytorWlasciwosci*>(siatka_->itemDelegate())->edytor == nullptr) {
    auto* k = static_cast<QKeyEvent*>(event);
    if (ctrl_enter(k)) {
      ok();
      return true;
    }
    const int vk = klawisz(k);
    // Only these four keys are offered to the form. If it declines, the table handles the key
    // itself and may open an editor.
    if ((vk == 0x20 || vk == klawisz::Delete || vk == klawisz::Enter || vk == klawisz::F3) &&
        form_.sag_ObjectPropsKeyDown(vk, false, false)) {
      odswiez();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------

TreatmentPlantPage::TreatmentPlantPage(TForm1& form, OptionStore& kontrolki, QWidget* parent)
    : QWidget(parent), strona_(form.ts_SewageTreatmentPlant), k_(kontrolki) {
  // Object names in this page are also keys: `findChild` looks widgets up by them, and the names
  // of the number fields and sump grids are their names in the store. Renaming a widget in one
  // place alone breaks that link.
  setObjectName("ts_SewageTreatmentPlant");
  auto* uklad = new QVBoxLayout(this);
  auto* uklad_box = new QGroupBox(this);
  uklad_box->setObjectName("gb_System");
  auto* box = new QVBoxLayout(uklad_box);
  strony_ = new QTabWidget(uklad_box);
  strony_->setObjectName("PageControl2");
  box->addWidget(strony_);
  uklad->addWidget(uklad_box);

  const auto etykieta = [](const char* nazwa, QWidget* rodzic) {
    auto* l = new QLabel(rodzic);
    l->setObjectName(nazwa);
    return l;
  };
  const auto pole = [](const char* nazwa, QWidget* rodzic) {
    auto* c = new QCheckBox(rodzic);
    c->setObjectName(nazwa);
    return c;
  };
  // The head of both pages: the required minimum, the count (width) track bar
  // beside the sketch, the length track bar under it spanning the sketch's
  // widest, and the dimensions.
  struct Uklad {
    QGridLayout* siatka;
    QSpinBox* minimum;
    QSlider* pionowy;
    QSlider* poziomy;
    QLabel* wymiary;
  };
  const auto uklad_strony = [&etykieta](QWidget* strona, const char* podpis, const char* minimum, int min_minimum, int max_minimum,
                                              const char* pionowy, int max_pionowy, QWidget* szkic,
                                              const char* poziomy, int min_poziomy, int max_poziomy, int szerokosc,
                                              const char* wymiary) {
    // Takes up rows 0 to 3 of the grid, so both pages add their own controls from row 4 on.
    auto* g = new QGridLayout(strona);
    g->addWidget(etykieta(podpis, strona), 0, 0);
    auto* m = new QSpinBox(strona);
    m->setObjectName(minimum);
    m->setRange(min_minimum, max_minimum);
    g->addWidget(m, 0, 1);
    const auto suwak = [strona](Qt::Orientation o, const char* nazwa, int od, int do_) {
      auto* s = new QSlider(o, strona);
      s->setObjectName(nazwa);
      s->setTickPosition(QSlider::TicksBelow);
      s->setPageStep(1);
      s->setRange(od, do_);
      return s;
    };
    QSlider* v = suwak(Qt::Vertical, pionowy, 1, max_pionowy);
    // A vertical slider has its minimum at the bottom; inverted, it has 1 at the top and grows
    // downwards.
    v->setInvertedAppearance(true);
    g->addWidget(v, 1, 0, 2, 1, Qt::AlignRight);
    g->addWidget(szkic, 1, 1);
    QSlider* h = suwak(Qt::Horizontal, poziomy, min_poziomy, max_poziomy);
    h->setFixedWidth(szerokosc);
    g->addWidget(h, 2, 1, Qt::AlignLeft);
    // The empty third column takes the spare width, so the controls stay together on the left.
    g->setColumnStretch(2, 1);
    QLabel* l = etykieta(wymiary, strona);
    g->addWidget(l, 3, 1);
    return Uklad{g, m, v, h, l};
  };

  // The drainage field.
  auto* dren = new QWidget(strony_);
  dren->setObjectName("ts_Drainage");
  szkic_ = new Szkic(strona_.Shape1_Width, strona_.Shape1_Height, dren);
  szkic_->setObjectName("Shape1");
  // The end-sump grids stand on both sides of the sketch, one cell per
  // drainage line: a click marks the line's sump at its start or its end.
  auto* rama = new QWidget(dren);
  auto* rzad = new QHBoxLayout(rama);
  rzad->setContentsMargins(0, 0, 0, 0);
  rzad->setSpacing(1);
  const auto studzienki = [rama](const char* nazwa) {
    // Six rows, the highest number the trench slider allows; `odswiez` cuts them down to the
    // number in use.
    auto* t = new QTableWidget(6, 1, rama);
    t->setObjectName(nazwa);
    t->horizontalHeader()->hide();
    t->verticalHeader()->hide();
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The cells are buttons in effect: a click goes to the form through `cellClicked`, and neither
    // selection colours nor focus get in the way of the marks.
    t->setSelectionMode(QAbstractItemView::NoSelection);
    t->setFocusPolicy(Qt::NoFocus);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->horizontalHeader()->setMinimumSectionSize(1);
    t->horizontalHeader()->setDefaultSectionSize(16);
    t->setFixedWidth(18);
    // The rows keep the height the page gives them, below the header's own
    // minimum too, so that every line's cell shows whole; a click never
    // scrolls the cells out of line with the lines.
    t->verticalHeader()->setMinimumSectionSize(1);
    t->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    t->setAutoScroll(false);
    return t;
  };
  pierwsze_studzienki_ = studzienki("sg_FirstSump");
  ostatnie_studzienki_ = studzienki("sg_LastSump");
  rzad->addWidget(pierwsze_studzienki_, 0, Qt::AlignTop);
  rzad->addWidget(szkic_);
  rzad->addWidget(ostatnie_studzienki_, 0, Qt::AlignTop);
  connect(pierwsze_studzienki_, &QTableWidget::cellClicked, this, [this, &form](int row, int) {
    form.sg_FirstSumpSelectCell(row);
    odswiez();
  });
  connect(ostatnie_studzienki_, &QTableWidget::cellClicked, this, [this, &form](int row, int) {
    form.sg_LastSumpSelectCell(row);
    odswiez();
  });
  // Needed by `odswiez` for the colours of the sump cells, so it has to be set before the first
  // refresh at the end of the constructor.
  form_ = &form;
  // The required length runs from 1 to 480, the lines from 1 to 6 and the line length from 6 to
  // 30. The length slider is 5 * 30 + 12 = 162 pixels wide.
  const Uklad ud = uklad_strony(dren, "l_DrainageMinLength", "se_DrainageMinLength", 1, 480, "tb_DrainageTrenchAmount", 6,
                                rama, "tb_DrainageTrenchLength", 6, 30, 5 * 30 + 12, "l_DrainageDimensions");
  QGridLayout* d = ud.siatka;
  minimum_ = ud.minimum;
  nitki_ = ud.pionowy;
  dlugosc_ = ud.poziomy;
  wymiary_ = ud.wymiary;
  d->addWidget(etykieta("l_DrainageBedsAmount", dren), 4, 0);
  poletka_ = new QSpinBox(dren);
  poletka_->setObjectName("se_DrainageBedsAmount");
  poletka_->setRange(1, 4);
  d->addWidget(poletka_, 4, 1);
  d->addWidget(etykieta("l_DistanceBetweenPipes", dren), 5, 0);
  rozstaw_ = new QLineEdit(dren);
  rozstaw_->setObjectName("e_DistanceBetweenPipes");
  // The separator is passed as a function, so it is not fixed at the moment the page is built.
  filtruj_liczbe(rozstaw_, [this] { return strona_.separator(); });
  d->addWidget(rozstaw_, 5, 1);
  poprzeczka_ = pole("cb_IsEndBar", dren);
  d->addWidget(poprzeczka_, 6, 0);
  poprzeczka_dren_ = pole("cb_DrainageEndBar", dren);
  d->addWidget(poprzeczka_dren_, 6, 1);
  piezometr_ = pole("cb_DrainagePiezometer", dren);
  d->addWidget(piezometr_, 7, 0);
  dlugosc_rzeczywista_ = etykieta("l_DrainageRealLength", dren);
  d->addWidget(dlugosc_rzeczywista_, 8, 0, 1, 2);
  // The bedding layers of the drains.
  const auto liczba = [this](const char* nazwa, QWidget* rodzic) {
    auto* e = new QLineEdit(rodzic);
    e->setObjectName(nazwa);
    filtruj_liczbe(e, [this] { return strona_.separator(); });
    // Joining `liczby_` is what gets a field saved and refreshed. The loop that connects these
    // fields runs once, further down, so each has to be created before it.
    liczby_.push_back(e);
    return e;
  };
  d->addWidget(etykieta("l_SandLayer", dren), 9, 0);
  d->addWidget(liczba("e_SandLayerHeight", dren), 9, 1);
  d->addWidget(etykieta("l_GravelLayer", dren), 10, 0);
  d->addWidget(liczba("e_GravelLayerHeight", dren), 10, 1);
  strony_->addTab(dren, QString());

  // The sand filter.
  auto* filtr = new QWidget(strony_);
  filtr->setObjectName("ts_SandFilter");
  szkic_filtra_ = new Szkic(strona_.Shape2_Width, strona_.Shape2_Height, filtr);
  szkic_filtra_->setObjectName("Shape2");
  // The required area may be 0; the width runs from 1 to 6 and the length from 6 to 20, with a
  // slider of 6 * 20 + 13 = 133 pixels.
  const Uklad uf = uklad_strony(filtr, "l_SandFilterMinArea", "se_SandFilterMinArea", 0, 1000000, "tb_SandFilterWidth", 6,
                                szkic_filtra_, "tb_SandFilterLength", 6, 20, 6 * 20 + 13, "l_SandFilterDimensions");
  pole_minimum_ = uf.minimum;
  szerokosc_filtra_ = uf.pionowy;
  dlugosc_filtra_ = uf.poziomy;
  wymiary_filtra_ = uf.wymiary;
  korekta_ = pole("cb_SandFilterAutoCorrect", filtr);
  uf.siatka->addWidget(korekta_, 4, 0);
  pole_rzeczywiste_ = etykieta("l_SandFilterRealArea", filtr);
  uf.siatka->addWidget(pole_rzeczywiste_, 5, 0, 1, 2);
  strony_->addTab(filtr, QString());

  // Under the system: the vent's underground run and outlet, and the pump
  // station's power line.
  auto* reszta = new QGridLayout;
  reszta->addWidget(etykieta("l_VentLength", this), 0, 0);
  reszta->addWidget(liczba("e_VentLength", this), 0, 1);
  auto* wylot = new QGroupBox(this);
  wylot->setObjectName("gb_VentOutlet");
  auto* wylot_uklad = new QHBoxLayout(wylot);
  for (const char* nazwa : {"rb_VentWallInside", "rb_VentWallOutside"}) {
    auto* r = new QRadioButton(wylot);
    r->setObjectName(nazwa);
    wylot_uklad->addWidget(r);
    // Both keys are written at each click, so the store never holds the two outlets as chosen
    // together. `clicked` comes only from the user, not from `setChecked` in `odswiez`.
    connect(r, &QRadioButton::clicked, this, [this, nazwa] {
      k_.set_checked({kOknoGlowne, "rb_VentWallInside"}, std::string_view(nazwa) == "rb_VentWallInside");
      k_.set_checked({kOknoGlowne, "rb_VentWallOutside"}, std::string_view(nazwa) == "rb_VentWallOutside");
      odswiez();
    });
  }
  maszt_ = pole("cb_VentMast", wylot);
  wylot_uklad->addWidget(maszt_);
  reszta->addWidget(wylot, 1, 0, 1, 2);
  reszta->addWidget(etykieta("l_ElectrLength", this), 2, 0);
  reszta->addWidget(liczba("e_ElectrLength", this), 2, 1);
  reszta->setColumnStretch(2, 1);
  uklad->addLayout(reszta);
  uklad->addStretch();
  for (QLineEdit* e : liczby_)
    connect(e, &QLineEdit::editingFinished, this, [this, e] {
      // The object's name is the key in the store. The text is stored before the exit handler,
      // which works on the stored value.
      k_.set_text({kOknoGlowne, from_qt(e->objectName())}, from_qt(e->text()));
      // The power line's length left empty becomes "0".
      if (e->objectName() == "e_ElectrLength") form_->e_ElectrLengthExit();
      odswiez();
    });

  const ControlKey kStrony{kOknoGlowne, "PageControl2"};
  connect(strony_, &QTabWidget::currentChanged, this, [this, kStrony](int i) {
    if (!wczytywanie_) k_.set_item_index(kStrony, i);
  });
  // Every change goes into the store, then to the form's handler.
  const auto zmiana = [this](auto* widget, auto sygnal, const char* nazwa, auto handler) {
    // The order is fixed: the handler relies on the new value being in the store, and the refresh
    // shows what the handler corrected. The flag stops values set by `odswiez` from coming back
    // here as changes.
    connect(widget, sygnal, this, [this, nazwa, handler](int v) {
      if (wczytywanie_) return;
      k_.set_value({kOknoGlowne, nazwa}, v);
      handler();
      odswiez();
    });
  };
  zmiana(nitki_, &QSlider::valueChanged, "tb_DrainageTrenchAmount", [this] { strona_.tb_DrainageTrenchLengthChange(); });
  zmiana(dlugosc_, &QSlider::valueChanged, "tb_DrainageTrenchLength", [this] { strona_.tb_DrainageTrenchLengthChange(); });
  zmiana(poletka_, &QSpinBox::valueChanged, "se_DrainageBedsAmount", [this] { strona_.se_DrainageBedsAmountChange(); });
  zmiana(pole_minimum_, &QSpinBox::valueChanged, "se_SandFilterMinArea", [this] { strona_.tb_SandFilterLengthChange(); });
  // The two filter sliders share one handler, so the argument tells it which of them the user
  // moved.
  zmiana(szerokosc_filtra_, &QSlider::valueChanged, "tb_SandFilterWidth",
         [this] { strona_.tb_SandFilterLengthChange(SuwakFiltra::szerokosc); });
  zmiana(dlugosc_filtra_, &QSlider::valueChanged, "tb_SandFilterLength",
         [this] { strona_.tb_SandFilterLengthChange(SuwakFiltra::dlugosc); });
  // The handler is given the box's text instead of a number, and nothing is put into the store
  // here. `odswiez` leaves this box alone while it has the focus, so typing is not interrupted.
  connect(minimum_, &QSpinBox::textChanged, this, [this](const QString& tekst) {
    if (wczytywanie_) return;
    strona_.se_DrainageMinLengthChange(from_qt(tekst));
    odswiez();
  });
  // No check of `wczytywanie_` is needed: `clicked` is not emitted when the refresh calls
  // `setChecked`.
  const auto klik = [this](QCheckBox* c, const char* nazwa, auto handler) {
    connect(c, &QCheckBox::clicked, this, [this, nazwa, handler](bool on) {
      k_.set_checked({kOknoGlowne, nazwa}, on);
      handler();
      odswiez();
    });
  };
  klik(poprzeczka_, "cb_IsEndBar", [this] { strona_.cb_IsEndBarClick(); });
  klik(poprzeczka_dren_, "cb_DrainageEndBar", [this] { strona_.se_DrainageBedsAmountChange(); });
  // An empty handler means that the state is only stored and the page shown again.
  klik(piezometr_, "cb_DrainagePiezometer", [] {});
  klik(korekta_, "cb_SandFilterAutoCorrect", [] {});
  klik(maszt_, "cb_VentMast", [] {});
  connect(rozstaw_, &QLineEdit::editingFinished, this, [this] {
    k_.set_text({kOknoGlowne, "e_DistanceBetweenPipes"}, from_qt(rozstaw_->text()));
    strona_.e_DistanceBetweenPipesExit();
    odswiez();
  });
  // The page sees the sliders' keys first, so the form can use some of them to move the focus.
  for (QSlider* s : {nitki_, dlugosc_, szerokosc_filtra_, dlugosc_filtra_}) s->installEventFilter(this);
  // Run before the first refresh, which shows the texts and sketch sizes held in `strona_`.
  strona_.tb_DrainageTrenchLengthChange();
  strona_.pokaz_filtr();
  odswiez();
}

bool TreatmentPlantPage::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = klawisz(static_cast<QKeyEvent*>(event));
    std::string cel;
    // The form answers with the name of the control to go to, or with an empty text when the
    // slider is to handle the key as usual. A key that got a name is used up even if the page has
    // no such control.
    if (watched == nitki_) cel = strona_.tb_DrainageTrenchAmountKeyDown(key);
    else if (watched == dlugosc_) cel = strona_.tb_DrainageTrenchLengthKeyDown(key);
    else if (watched == szerokosc_filtra_) cel = strona_.tb_SandFilterWidthKeyDown(key);
    else if (watched == dlugosc_filtra_) cel = strona_.tb_SandFilterLengthKeyDown(key);
    if (!cel.empty()) {
      if (auto* w = findChild<QWidget*>(to_qt(cel))) w->setFocus();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// Shows the store and the form's results in all the controls. Fields the user is typing in are
// skipped, so that the cursor and the unfinished text survive.
void TreatmentPlantPage::odswiez() {
  wczytywanie_ = true;
  // Captions as the language gives them to the store's controls.
  const auto podpis = [this](const char* nazwa) { return to_qt(k_.at({kOknoGlowne, nazwa}).caption); };
  const auto c = [this](const char* nazwa) { return k_.checked({kOknoGlowne, nazwa}); };
  findChild<QLabel*>("l_DrainageMinLength")->setText(podpis("se_DrainageMinLength"));
  findChild<QLabel*>("l_SandFilterMinArea")->setText(podpis("se_SandFilterMinArea"));
  poprzeczka_->setText(podpis("cb_IsEndBar"));
  poprzeczka_dren_->setText(podpis("cb_DrainageEndBar"));
  piezometr_->setText(podpis("cb_DrainagePiezometer"));
  korekta_->setText(podpis("cb_SandFilterAutoCorrect"));
  findChild<QLabel*>("l_VentLength")->setText(podpis("e_VentLength"));
  findChild<QLabel*>("l_ElectrLength")->setText(podpis("e_ElectrLength"));
  // The title comes from the group that the first radio button belongs to in its definition.
  findChild<QGroupBox*>("gb_VentOutlet")->setTitle(to_qt(k_.at({kOknoGlowne, "rb_VentWallInside"}).def->group));
  for (const char* nazwa : {"rb_VentWallInside", "rb_VentWallOutside"}) {
    auto* r = findChild<QRadioButton*>(nazwa);
    r->setText(podpis(nazwa));
    // Qt ignores unchecking the chosen button of an exclusive pair. If the store moves from inside
    // to outside, the first call does nothing and checking the second button releases the first.
    r->setChecked(c(nazwa));
  }
  maszt_->setText(podpis("cb_VentMast"));
  maszt_->setChecked(c("cb_VentMast"));
  // Each field finds its value by its own object name; the one with the focus keeps what is being
  // typed.
  for (QLineEdit* e : liczby_)
    if (!e->hasFocus()) e->setText(to_qt(k_.text({kOknoGlowne, from_qt(e->objectName())})));
  const auto v = [this](const char* nazwa) { return k_.value({kOknoGlowne, nazwa}); };
  // An index of -1, nothing chosen, shows the first page.
  strony_->setCurrentIndex(std::max(0, k_.item_index({kOknoGlowne, "PageControl2"})));
  if (!minimum_->hasFocus()) minimum_->setValue(v("se_DrainageMinLength"));
  nitki_->setValue(v("tb_DrainageTrenchAmount"));
  dlugosc_->setValue(v("tb_DrainageTrenchLength"));
  // The limit has to be set before the value. If it drops from 2 to 1 and the value is 1, the old
  // limit would turn that value into 2.
  poletka_->setMinimum(strona_.se_DrainageBedsAmount_MinValue);
  poletka_->setValue(v("se_DrainageBedsAmount"));
  if (!rozstaw_->hasFocus()) rozstaw_->setText(to_qt(k_.text({kOknoGlowne, "e_DistanceBetweenPipes"})));
  poprzeczka_->setChecked(c("cb_IsEndBar"));
  poprzeczka_dren_->setChecked(c("cb_DrainageEndBar"));
  // Without an end bar its drain option cannot be changed, but the stored state still shows.
  poprzeczka_dren_->setEnabled(c("cb_IsEndBar"));
  piezometr_->setChecked(c("cb_DrainagePiezometer"));
  wymiary_->setText(to_qt(strona_.l_DrainageDimensions));
  dlugosc_rzeczywista_->setText(to_qt(strona_.l_DrainageRealLength));
  dlugosc_rzeczywista_->setStyleSheet(QString("color: %1").arg(kolor_qt(strona_.l_DrainageRealLength_Color).name()));
  // The sketch starts 4 pixels in from the corner, and 8 leaves the same margin on the far side: a
  // width of 162 asks for 170.
  szkic_->setMinimumSize(strona_.Shape1_Width + 8, strona_.Shape1_Height + 8);
  // Asked for explicitly, because a minimum size that does not enlarge the widget causes no
  // repaint.
  szkic_->update();
  // Held to the slider's range, so a stored 0 still gives one row and a 9 gives six.
  const int linie = std::clamp(v("tb_DrainageTrenchAmount"), 1, 6);
  for (QTableWidget* t : {pierwsze_studzienki_, ostatnie_studzienki_}) {
    const std::string nazwa = from_qt(t->objectName());
    const GridCells& g = std::as_const(k_).grid({kOknoGlowne, nazwa});
    const int wysokosc = strona_.sg_Sump_DefaultRowHeight + 1;
    t->verticalHeader()->setDefaultSectionSize(wysokosc);
    // The mark fits the row.
    if (QFont f = t->font(); f.pixelSize() != wysokosc - 2) {
      // Two pixels less than the row: a default height of 12 gives rows of 13 and a font of 11.
      f.setPixelSize(wysokosc - 2);
      t->setFont(f);
    }
    t->setRowCount(linie);
    for (int r = 0; r < linie; ++r) {
      t->setRowHeight(r, wysokosc);
      auto* item = t->item(r, 0);
      if (item == nullptr) {
        item = new QTableWidgetItem;
        item->setTextAlignment(Qt::AlignCenter);
        t->setItem(r, 0, item);
      }
      // The store's grid may have fewer rows than there are lines; the rest stay blank.
      item->setText(r < g.RowCount ? to_qt(g.cell(0, r)) : QString());
      // One handler colours both grids and tells them apart by the name.
      item->setBackground(kolor_qt(form_->sg_FirstSumpDrawCell(nazwa, r)));
    }
    // The form's height covers the cells only, so the frame is added above and below; with a frame
    // of 1 that is 2 pixels more.
    t->setFixedHeight(strona_.sg_FirstSump_Height + 2 * t->frameWidth());
    // A grid scrolled even by one row would show marks beside the wrong lines.
    t->verticalScrollBar()->setValue(0);
  }
  pole_minimum_->setValue(v("se_SandFilterMinArea"));
  szerokosc_filtra_->setValue(v("tb_SandFilterWidth"));
  dlugosc_filtra_->setValue(v("tb_SandFilterLength"));
  korekta_->setChecked(c("cb_SandFilterAutoCorrect"));
  wymiary_filtra_->setText(to_qt(strona_.l_SandFilterDimensions));
  pole_rzeczywiste_->setText(to_qt(strona_.l_SandFilterRealArea));
  pole_rzeczywiste_->setStyleSheet(QString("color: %1").arg(kolor_qt(strona_.l_SandFilterRealArea_Color).name()));
  szkic_filtra_->setMinimumSize(strona_.Shape2_Width + 8, strona_.Shape2_Height + 8);
  szkic_filtra_->update();
  // Cleared last, after the final `setValue`, so that no signal from the refresh is written to the
  // store.
  wczytywanie_ = false;
}

}  // namespace zen::ui
