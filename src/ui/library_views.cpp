/*
 * Qt faces for form objects that keep the state: two dialogs, one for the object library and one
 * for the manholes, and the main window's object insertion menu. A user's action is written into
 * the form's fields, a handler of the form runs, and odswiez then copies the form back into the
 * widgets. While odswiez writes, wczytywanie_ is set, so that signals raised by the renewal itself
 * do not come back to the form as clicks. The lists hold the lines' texts, but their painting asks
 * the form for the look of a row by its number, so the rows of a list and of its form must agree.
 */
#include "ui/library_views.h"

#include "mainwindow/object_insert.h"
#include "mainwindow/tform1.h"
#include "objects/ttobjects.h"
#include "objects/ttsumps.h"
#include "platform/keys.h"
#include "program/program.h"
#include "ui/key_filter.h"
#include "ui/node_grid_view.h"
#include "ui/views.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QApplication>
#include <QMouseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QVBoxLayout>

#include <functional>
#include <map>

namespace zen::ui {

namespace {

// Paints a line of a list as its form says.
class RysujLinie final : public QStyledItemDelegate {
public:
  using Wyglad = std::function<WygladLinii(int row, bool selected)>;
  // `odstep` is the indent of the text in pixels from the line's left edge. A list whose lines
  // carry a box needs room for it: the box's outline ends 15 pixels in, so an indent of 20 clears
  // it.
  RysujLinie(Wyglad wyglad, int odstep, QObject* parent)
      : QStyledItemDelegate(parent), wyglad_(std::move(wyglad)), odstep_(odstep) {}
  // The base class does not paint here, so a selected line shows only what the callback's colours
  // give it; there is no highlight or focus frame from the style. The text drawn is also the
  // callback's, not the one stored in the item.
  void paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& index) const override {
    const WygladLinii w = wyglad_(index.row(), (opt.state & QStyle::State_Selected) != 0);
    // The view uses one painter for many lines, so the pen set below must not leak into the next
    // one.
    p->save();
    p->fillRect(opt.rect, kolor_qt(w.tlo));
    if (w.pole) {
      const QRect pole(opt.rect.left() + 3, opt.rect.top() + 2, 12, opt.rect.height() - 3);
      p->fillRect(pole, kolor_qt(*w.pole));
      p->setPen(Qt::black);
      p->drawRect(pole);
    }
    p->setPen(kolor_qt(w.tekst));
    p->drawText(opt.rect.adjusted(odstep_, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, to_qt(w.napis));
    p->restore();
  }

private:
  Wyglad wyglad_;
  int odstep_;
};

// The manholes list: a line dragged with the mouse and released on another
// line reorders the manholes. The drag is the list's own (press, move,
// release), so that it needs nothing of the desktop's drag and drop.
class ListaStudzienek final : public QListWidget {
public:
  // `po` runs after a drop, once the form has had its say about the new order. The form is held by
  // reference and must outlive the list.
  ListaStudzienek(TtSumps& form, std::function<void()> po, QWidget* parent)
      : QListWidget(parent), form_(form), po_(std::move(po)) {}

protected:
  // The base class goes first: it may change the current line, which runs the form's click and
  // renews the list. The row is taken after that, from the list as it then stands. Another button,
  // or a press below the last line, gives -1 and no drag can begin.
  void mousePressEvent(QMouseEvent* event) override {
    QListWidget::mousePressEvent(event);
    wcisniety_ = event->button() == Qt::LeftButton ? indexAt(event->position().toPoint()).row() : -1;
    start_ = event->position().toPoint();
    ciagniecie_ = false;
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    // A move event has no button of its own, so the held ones are asked through buttons().
    if (wcisniety_ >= 0 && (event->buttons() & Qt::LeftButton)) {
      // Until the mouse has gone far enough the press is still a click. With a start distance of
      // 10, a move of 6 across and 3 down (9) does nothing yet, and 6 across and 4 down (10)
      // starts the drag.
      if (!ciagniecie_ && (event->position().toPoint() - start_).manhattanLength() >= QApplication::startDragDistance()) {
        ciagniecie_ = true;
        viewport()->setCursor(Qt::DragMoveCursor);
      }
      // While dragging, the line under the mouse is not chosen: the dragged one stays.
      if (ciagniecie_) return;
    }
    QListWidget::mouseMoveEvent(event);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    // The drag's state is copied out and cleared before the base class handles the release, so the
    // list is ready for the next press whichever way this method ends.
    const bool upuszczenie = ciagniecie_ && event->button() == Qt::LeftButton;
    const int z = wcisniety_;
    wcisniety_ = -1;
    ciagniecie_ = false;
    viewport()->unsetCursor();
    QListWidget::mouseReleaseEvent(event);
    if (!upuszczenie) return;
    const QModelIndex cel = indexAt(event->position().toPoint());
    // A release outside the lines is passed on as -1, and one on the starting line as two equal
    // rows; what these mean is left to the form. `z` is a real row here, since a drag starts only
    // from one.
    form_.lb_sumpsDragDrop(z, cel.isValid() ? cel.row() : -1);
    po_();
  }

private:
  TtSumps& form_;
  std::function<void()> po_;
  int wcisniety_ = -1;  // the line the left button was pressed on
  // The place of the press, against which the drag distance is measured.
  QPoint start_;
  bool ciagniecie_ = false;
};

QString tekst(const platform::Form& f, std::string_view nazwa) { return to_qt(f.text(nazwa)); }

// Renews the lines of a list in place: only lines past the new count go, so
// a click's renewal keeps the item under the mouse and the second click of a
// double-click falls on the same line.
void odnow_linie(QListWidget* lista, const std::vector<std::string>& linie) {
  // Going from 5 lines to 3 removes rows 4 and 3 and keeps the items of rows 0 to 2; going from 3
  // to 5 adds two at the end. takeItem hands the item over to the caller, hence the delete.
  const auto n = static_cast<int>(linie.size());
  while (lista->count() > n) delete lista->takeItem(lista->count() - 1);
  for (int r = 0; r < n; ++r) {
    const QString t = to_qt(linie[static_cast<std::size_t>(r)]);
    if (QListWidgetItem* pozycja = lista->item(r)) {
      if (pozycja->text() != t) pozycja->setText(t);
    } else {
      lista->addItem(t);
    }
  }
  // The colours come from the form at painting time and can change while every text stays the
  // same, so a repaint is asked for in any case.
  lista->viewport()->update();
}

}  // namespace

// ---------------------------------------------------------------------------
// The object library

ObjectsView::ObjectsView(TtObjects& form, QWidget* parent) : QDialog(parent), form_(form) {
  // The constructor only builds and connects the widgets; the lists, the title and the status are
  // filled by odswiez, which has to run before the window has anything to show.
  setObjectName("TtObjects");
  auto* uklad = new QVBoxLayout(this);
  auto* pasek = new QToolBar(this);
  podglad_ = pasek->addAction(tekst(form_, "tb_Preview"));
  podglad_->setObjectName("tb_Preview");
  connect(podglad_, &QAction::triggered, this, [this] {
    form_.tb_PreviewClick();
    odswiez();
  });
  QAction* ukryj = pasek->addAction(tekst(form_, "tb_HideShowItem"));
  ukryj->setObjectName("tb_HideShowItem");
  connect(ukryj, &QAction::triggered, this, [this] {
    form_.tb_HideShowItemClick();
    odswiez();
  });
  wszystkie_ = pasek->addAction(tekst(form_, "tb_ShowAllItems"));
  wszystkie_->setObjectName("tb_ShowAllItems");
  wszystkie_->setCheckable(true);
  // toggled also comes from the setChecked in odswiez, which is why the flag is checked. The
  // form's field is set before its handler runs.
  connect(wszystkie_, &QAction::toggled, this, [this](bool on) {
    if (wczytywanie_) return;
    form_.tb_ShowAllItems_Down = on;
    form_.tb_ShowAllItemsClick();
    odswiez();
  });
  uklad->addWidget(pasek);

  auto* siatka = new QGridLayout;
  siatka->addWidget(new QLabel(tekst(form_, "l_Search"), this), 0, 0);
  szukaj_ = new QLineEdit(this);
  szukaj_->setObjectName("e_Search");
  szukaj_->installEventFilter(this);
  siatka->addWidget(szukaj_, 0, 1);
  znaleziono_ = new QLabel(this);
  znaleziono_->setObjectName("l_Found");
  siatka->addWidget(znaleziono_, 0, 2);
  siatka->addWidget(new QLabel(tekst(form_, "l_Description"), this), 1, 0);
  opis_ = new QComboBox(this);
  opis_->setObjectName("cb_Description");
  opis_->setEditable(true);
  // A typed template is the template, not a new entry of the list.
  opis_->setInsertPolicy(QComboBox::NoInsert);
  siatka->addWidget(opis_, 1, 1, 1, 2);
  uklad->addLayout(siatka);
  // textEdited comes from the user's typing and not from setText, so the renewal cannot start a
  // search and no flag is needed.
  connect(szukaj_, &QLineEdit::textEdited, this, [this](const QString& t) {
    form_.e_Search = from_qt(t);
    form_.e_SearchChange();
    odswiez();
  });
  connect(opis_, &QComboBox::activated, this, [this](int i) {
    form_.cb_Description_ItemIndex = i;
    form_.cb_DescriptionChange();
    odswiez();
  });
  // This comes on Enter and also when the field loses the focus, so the template is applied again
  // even if its text is the same.
  connect(opis_->lineEdit(), &QLineEdit::editingFinished, this, [this] {
    if (wczytywanie_) return;
    form_.ustaw_szablon(from_qt(opis_->currentText()));
    form_.odswiez_obiekty();
    odswiez();
  });

  auto* listy = new QHBoxLayout;
  rodzaje_ = new QListWidget(this);
  rodzaje_->setObjectName("lb_Kinds");
  rodzaje_->setMaximumWidth(200);
  // The lines of the kinds have a small indent; those of the objects below get 20 pixels, which
  // leaves room for the box.
  rodzaje_->setItemDelegate(
      new RysujLinie([this](int r, bool s) { return form_.lb_KindsDrawItem(r, s); }, 4, rodzaje_));
  obiekty_ = new QListWidget(this);
  obiekty_->setObjectName("lb_Objects");
  obiekty_->setItemDelegate(
      new RysujLinie([this](int r, bool s) { return form_.lb_ObjectsDrawItem(r, s); }, 20, obiekty_));
  obiekty_->installEventFilter(this);
  listy->addWidget(rodzaje_);
  listy->addWidget(obiekty_, 1);
  uklad->addLayout(listy, 1);
  // Row -1 means that no line is current, as when the list is emptied, and is not a choice to pass
  // on.
  connect(rodzaje_, &QListWidget::currentRowChanged, this, [this](int r) {
    if (wczytywanie_ || r < 0) return;
    form_.lb_Kinds_ItemIndex = r;
    form_.lb_KindsClick();
    odswiez();
  });
  connect(obiekty_, &QListWidget::currentRowChanged, this, [this](int r) {
    if (wczytywanie_ || r < 0) return;
    form_.lb_Objects_ItemIndex = r;
    form_.lb_ObjectsClick();
    odswiez();
  });
  connect(obiekty_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* pozycja) {
    // The entry double-clicked is the one taken, whatever was selected.
    const int r = obiekty_->row(pozycja);
    if (r >= 0 && r != form_.lb_Objects_ItemIndex) {
      form_.lb_Objects_ItemIndex = r;
      form_.lb_ObjectsClick();
    }
    // The form tells a preview (the window browses) from a confirmation.
    form_.lb_ObjectsDblClick();
    // Only a form that has set mrOk closes the window; in every other case it stays open and is
    // renewed.
    if (form_.ModalResult == platform::mrOk) accept();
    else odswiez();
  });

  auto* rzad = new QHBoxLayout;
  status_ = new QLabel(this);
  status_->setObjectName("sb");
  rzad->addWidget(status_, 1);
  auto* b_ok = new QPushButton(tekst(form_, "b_OK"), this);
  b_ok->setObjectName("b_OK");
  auto* b_anuluj = new QPushButton(tekst(form_, "b_Cancel"), this);
  b_anuluj->setObjectName("b_Cancel");
  rzad->addWidget(b_ok);
  rzad->addWidget(b_anuluj);
  uklad->addLayout(rzad);
  connect(b_ok, &QPushButton::clicked, this, [this] { ok(); });
  connect(b_anuluj, &QPushButton::clicked, this, [this] { reject(); });
  resize(640, 480);
}

// The form's own handler runs before the result is set and the dialog closed, so it still works
// with the window open.
void ObjectsView::ok() {
  form_.b_OKClick();
  form_.ModalResult = platform::mrOk;
  accept();
}

void ObjectsView::closeEvent(QCloseEvent* event) { QDialog::closeEvent(event); }

// Watches two widgets: the search field, whose keys may move the selection in the object list, and
// the object list, whose F3 belongs to the form.
bool ObjectsView::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* k = static_cast<QKeyEvent*>(event);
    if (watched == szukaj_) {
      const int key = klawisz_z_qt(k->key());
      const int przed = form_.lb_Objects_ItemIndex;
      form_.e_SearchKeyDown(key, (k->modifiers() & Qt::ControlModifier) != 0);
      // The form does not say whether it used the key; a changed selection tells it. If the index
      // went from 4 to 5, the key is swallowed and the list renewed; if it stayed 4, the key goes
      // on to the search field as usual.
      if (form_.lb_Objects_ItemIndex != przed) {
        odswiez();
        return true;
      }
    } else if (watched == obiekty_ && k->key() == Qt::Key_F3) {
      form_.lb_ObjectsKeyDown(klawisz::F3);
      odswiez();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void ObjectsView::odswiez() {
  // Set for the whole renewal: setCurrentRow and setChecked below raise the same signals as a
  // user's click.
  wczytywanie_ = true;
  setWindowTitle(to_qt(form_.Caption));
  odnow_linie(rodzaje_, form_.lb_Kinds_Items);
  // The row is set after the lines, because it must already exist in the list to become current.
  if (rodzaje_->currentRow() != form_.lb_Kinds_ItemIndex) rodzaje_->setCurrentRow(form_.lb_Kinds_ItemIndex);
  odnow_linie(obiekty_, form_.lb_Objects_Items);
  if (obiekty_->currentRow() != form_.lb_Objects_ItemIndex) obiekty_->setCurrentRow(form_.lb_Objects_ItemIndex);
  // setText puts the cursor at the end, so an equal text is left alone; otherwise typing in the
  // middle of the word would throw the cursor out after each letter.
  if (szukaj_->text() != to_qt(form_.e_Search)) szukaj_->setText(to_qt(form_.e_Search));
  znaleziono_->setText(to_qt(form_.l_Found_Caption));
  opis_->clear();
  for (const std::string& o : form_.cb_Description_Items) opis_->addItem(to_qt(o));
  // Clearing and refilling an editable combo box changes its edit text too, so the form's template
  // is put in last.
  opis_->setEditText(to_qt(form_.cb_Description_Text()));
  podglad_->setEnabled(form_.tb_Preview_Enabled);
  wszystkie_->setChecked(form_.tb_ShowAllItems_Down);
  status_->setText(to_qt(form_.sb_Text));
  wczytywanie_ = false;
}

// ---------------------------------------------------------------------------
// The manholes window

SumpsView::SumpsView(TtSumps& form, QWidget* parent) : QDialog(parent), form_(form) {
  setObjectName("TtSumps");
  auto* uklad = new QVBoxLayout(this);
  auto* pasek = new QToolBar(this);
  // The order of this table is shared: the shortcuts below, akcje_ and the enabled flags in
  // odswiez are matched to it by index. A new action needs its place in all of them.
  const std::array<std::pair<const char*, std::function<void()>>, 6> akcje = {{
      {"a_Add", [this] { form_.a_AddExecute(); }},
      {"a_Edit", [this] { form_.a_EditExecute(); }},
      {"a_Delete", [this] { form_.a_DeleteExecute(); }},
      {"a_Duplicate", [this] { form_.a_DuplicateExecute(); }},
      {"a_UnconnectFromNode", [this] { form_.a_UnconnectFromNodeExecute(); }},
      {"a_ConnectToNode", [this] { form_.a_ConnectToNodeExecute(); }},
  }};
  // An empty text means no shortcut. a_Delete has none because the Delete key goes through
  // keyPressEvent to the form.
  const std::array<const char*, 6> skroty = {"Ins", "F3", "", "Ctrl+D", "Ctrl+Shift+J", "Ctrl+J"};
  for (std::size_t i = 0; i < akcje.size(); ++i) {
    QAction* a = pasek->addAction(tekst(form_, akcje[i].first));
    a->setObjectName(akcje[i].first);
    if (*skroty[i] != '\0') a->setShortcut(QKeySequence(skroty[i]));
    // The function is copied into the connection, since the table is local to the constructor.
    connect(a, &QAction::triggered, this, [this, f = akcje[i].second] {
      f();
      odswiez();
    });
    akcje_[i] = a;
  }
  // Kept outside akcje_, so odswiez never changes whether it is enabled.
  QAction* kopiuj = pasek->addAction(tekst(form_, "mi_Copy2Clipboard"));
  kopiuj->setObjectName("mi_Copy2Clipboard");
  kopiuj->setShortcut(QKeySequence("Ctrl+C"));
  connect(kopiuj, &QAction::triggered, this, [this] { form_.mi_Copy2ClipboardClick(); });
  uklad->addWidget(pasek);

  auto* rzad = new QHBoxLayout;
  rzad->addWidget(new QLabel(tekst(form_, "l_Template"), this));
  szablon_ = new QComboBox(this);
  szablon_->setObjectName("cb_Template");
  szablon_->setEditable(true);
  szablon_->setInsertPolicy(QComboBox::NoInsert);
  rzad->addWidget(szablon_, 1);
  uklad->addLayout(rzad);
  connect(szablon_, &QComboBox::activated, this, [this](int i) {
    form_.cb_Template_ItemIndex = i;
    form_.cb_TemplateClick();
    odswiez();
  });
  // As in the object library: Enter or a lost focus applies the typed template, after which the
  // form builds its list anew.
  connect(szablon_->lineEdit(), &QLineEdit::editingFinished, this, [this] {
    if (wczytywanie_) return;
    form_.ustaw_szablon(from_qt(szablon_->currentText()));
    form_.tworz_liste();
    odswiez();
  });

  lista_ = new ListaStudzienek(form_, [this] { odswiez(); }, this);
  lista_->setObjectName("lb_sumps");
  lista_->setItemDelegate(new RysujLinie(
      [this](int r, bool s) {
        // The form's drawing handler is not told about the selection, so the background of a
        // selected line is replaced here; the rest of the look stays the form's.
        WygladLinii w = form_.lb_sumpsDrawItem(r);
        if (s) w.tlo = 0xD77800;  // the selection's blue
        return w;
      },
      3, lista_));
  // The context menu is made of the list's own actions. They are the same objects as on the
  // toolbar, so both are enabled and disabled together.
  lista_->setContextMenuPolicy(Qt::ActionsContextMenu);
  for (QAction* a : akcje_) lista_->addAction(a);
  lista_->addAction(kopiuj);
  uklad->addWidget(lista_, 1);
  connect(lista_, &QListWidget::currentRowChanged, this, [this](int r) {
    if (wczytywanie_ || r < 0) return;
    form_.lb_sumps_ItemIndex = r;
    form_.lb_sumpsClick();
    odswiez();
  });
  connect(lista_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* pozycja) {
    // The manhole double-clicked is the one shown, whatever was selected.
    const int r = lista_->row(pozycja);
    // The form is brought to the double-clicked row first, because a_EditExecute is given no row.
    if (r >= 0 && r != form_.lb_sumps_ItemIndex) {
      form_.lb_sumps_ItemIndex = r;
      form_.lb_sumpsClick();
    }
    form_.a_EditExecute();
    odswiez();
  });

  auto* szukaj = new QGroupBox(tekst(form_, "gb_Search"), this);
  szukaj->setObjectName("gb_Search");
  auto* s = new QGridLayout(szukaj);
  // The captions of the choice come from the form's component. Without it, or with too few items
  // in it, the buttons are still made, but with empty captions.
  const platform::Component* rg = form_.component("rg_ShowConnected");
  s->addWidget(new QLabel(rg != nullptr ? to_qt(rg->caption) : QString(), szukaj), 0, 0);
  for (std::size_t i = 0; i < pokaz_.size(); ++i) {
    pokaz_[i] = new QRadioButton(rg != nullptr && i < rg->items.size() ? to_qt(rg->items[i]) : QString(), szukaj);
    s->addWidget(pokaz_[i], 0, static_cast<int>(i) + 1);
    connect(pokaz_[i], &QRadioButton::toggled, this, [this, i](bool on) {
      // One choice raises the signal twice, from the button going off and from the one going on;
      // only the latter counts.
      if (wczytywanie_ || !on) return;
      form_.rg_ShowConnected_ItemIndex = static_cast<int>(i);
      form_.rg_ShowConnectedClick();
      odswiez();
    });
  }
  // Another shared order: the targets in the textEdited handler below and the values and error
  // flags in odswiez follow it by index. The number fields must stay the first three, as the key
  // filter goes by i < 3.
  const std::array<const char*, 6> nazwy = {"e_ShowDiameterFrom", "e_ShowDiameterTo", "e_ShowBackdropBiggerThan",
                                            "e_SearchName",       "e_SearchMaterial", "e_SearchNodeName"};
  // Five labels for six fields: the first one serves both ends of the diameter range.
  const std::array<const char*, 5> etykiety = {"l_SearchDiameters", "l_ShowBackdropBiggerThan", "l_SearchName",
                                               "l_SearchMaterial", "l_SearchNodeName"};
  for (std::size_t i = 0; i < pola_.size(); ++i) {
    pola_[i] = new QLineEdit(szukaj);
    pola_[i]->setObjectName(nazwy[i]);
    // The three number fields: the real-number filter, typed and pasted.
    if (i < 3)
      filtruj_pole(pola_[i], filtr_znaku([this](char32_t znak, const std::string& tekst) {
                     // One handler of the form serves all three number fields; it gets the
                     // character and the text of the field it is typed into. A 0 from it drops the
                     // character with a beep.
                     return form_.e_ShowDiameterToKeyPress(znak, tekst);
                   }));
    connect(pola_[i], &QLineEdit::textEdited, this, [this, i](const QString& t) {
      std::string* cel[] = {&form_.e_ShowDiameterFrom, &form_.e_ShowDiameterTo, &form_.e_ShowBackdropBiggerThan,
                            &form_.e_SearchName,       &form_.e_SearchMaterial, &form_.e_SearchNodeName};
      *cel[i] = from_qt(t);
      // The form's list is built anew after each edit, so the search narrows as one types.
      form_.tworz_liste();
      odswiez();
    });
  }
  s->addWidget(new QLabel(tekst(form_, etykiety[0]), szukaj), 1, 0);
  s->addWidget(pola_[0], 1, 1);
  s->addWidget(pola_[1], 1, 2);
  // From here a label's field is one index further on, because the first label took two. Label 1
  // goes to row 2 with field 2, and label 4 to row 5 with field 5.
  for (std::size_t i = 1; i < etykiety.size(); ++i) {
    auto* l = new QLabel(tekst(form_, etykiety[i]), szukaj);
    l->setWordWrap(true);
    s->addWidget(l, static_cast<int>(i) + 1, 0);
    s->addWidget(pola_[i + 1], static_cast<int>(i) + 1, 1, 1, 3);
  }
  uklad->addWidget(szukaj);
  status_ = new QLabel(this);
  status_->setObjectName("sb");
  uklad->addWidget(status_);
  resize(520, 600);
}

void SumpsView::keyPressEvent(QKeyEvent* event) {
  const int key = klawisz_z_qt(event->key());
  // Told to the form before FormKeyDown, so that it can tell a key meant for the template from one
  // meant for the list.
  form_.cb_Template_Focused = szablon_->hasFocus();
  // These three keys do not reach QDialog, whose own handling of Enter would press a default
  // button. Escape closes the window after the form has seen it; the other two are followed by a
  // renewal.
  if (key == klawisz::Enter || key == klawisz::Escape || key == klawisz::Delete) {
    form_.FormKeyDown(key);
    if (key == klawisz::Escape) reject();
    else odswiez();
    return;
  }
  QDialog::keyPressEvent(event);
}

void SumpsView::closeEvent(QCloseEvent* event) { QDialog::closeEvent(event); }

void SumpsView::odswiez() {
  wczytywanie_ = true;
  // The flag takes effect when the window is next shown.
  if (!isVisible()) setWindowFlag(Qt::WindowStaysOnTopHint, form_.FormStyle_StayOnTop);
  setWindowTitle(to_qt(form_.Caption));
  QFont czcionka = lista_->font();
  // A size of 0 or less keeps the font the list already has.
  if (form_.lb_sumps_FontSize > 0) czcionka.setPointSize(form_.lb_sumps_FontSize);
  lista_->setFont(czcionka);
  // The lines are renewed in place while their number stays: a click's
  // renewal keeps the item under the mouse, so that the second click of a
  // double-click falls on the same line.
  const auto n = static_cast<int>(form_.lb_sumps_Items.size());
  // A changed number, say from 10 to 9, drops every item and the loop below makes them anew.
  // Clearing leaves no current row, which the flag and the check for r < 0 keep from the form.
  if (lista_->count() != n) lista_->clear();
  for (int r = 0; r < n; ++r) {
    const QString t = to_qt(form_.lb_sumps_Items[static_cast<std::size_t>(r)]);
    QListWidgetItem* pozycja = lista_->item(r);
    // An item made with the list as its parent adds itself at the end, so going up from 0 puts it
    // in row r.
    if (pozycja == nullptr) pozycja = new QListWidgetItem(t, lista_);
    else if (pozycja->text() != t) pozycja->setText(t);
    // Only the height of the hint matters; the form decides it, and 0 leaves it to the list.
    if (form_.lb_sumps_ItemHeight > 0) pozycja->setSizeHint(QSize(0, form_.lb_sumps_ItemHeight));
  }
  if (lista_->currentRow() != form_.lb_sumps_ItemIndex) lista_->setCurrentRow(form_.lb_sumps_ItemIndex);
  lista_->viewport()->update();
  // The same order as in the object library: the items first and the edit text after them, as
  // refilling the box overwrites it.
  szablon_->clear();
  for (const std::string& t : form_.cb_Template_Items) szablon_->addItem(to_qt(t));
  szablon_->setEditText(to_qt(form_.cb_Template_Text));
  // An index outside the three buttons is brought to the nearest one: -1 checks the first, 5 the
  // last.
  pokaz_[static_cast<std::size_t>(std::clamp(form_.rg_ShowConnected_ItemIndex, 0, 2))]->setChecked(true);
  const std::array<const std::string*, 6> wartosci = {&form_.e_ShowDiameterFrom, &form_.e_ShowDiameterTo,
                                                      &form_.e_ShowBackdropBiggerThan, &form_.e_SearchName,
                                                      &form_.e_SearchMaterial,    &form_.e_SearchNodeName};
  const std::array<bool, 6> bledy = {form_.e_ShowDiameterFrom_Error, form_.e_ShowDiameterTo_Error,
                                     form_.e_ShowBackdropBiggerThan_Error, false, false, false};
  for (std::size_t i = 0; i < pola_.size(); ++i) {
    // Again only a differing text is set, to keep the cursor where the user is typing.
    if (pola_[i]->text() != to_qt(*wartosci[i])) pola_[i]->setText(to_qt(*wartosci[i]));
    // A field that is not a number is marked and filters nothing.
    pola_[i]->setStyleSheet(bledy[i] ? "QLineEdit { background: #FFC0C0; }" : QString());
  }
  // In the order of akcje_; adding a manhole is possible at any time, the rest is as the form
  // says.
  const std::array<bool, 6> wlaczone = {true,
                                        form_.a_Edit_Enabled,
                                        form_.a_Delete_Enabled,
                                        form_.a_Duplicate_Enabled,
                                        form_.a_UnconnectFromNode_Enabled,
                                        form_.a_ConnectToNode_Enabled};
  for (std::size_t i = 0; i < akcje_.size(); ++i) akcje_[i]->setEnabled(wlaczone[i]);
  status_->setText(to_qt(form_.sb_SimpleText));
  wczytywanie_ = false;
}

// ---------------------------------------------------------------------------
// The main window's menu "Wstaw &obiekt"

void MainWindowView::dodaj_menu_obiektow() {
  auto* menu = menuBar()->addMenu(QString());
  menu->setObjectName("mi_ObjectInsert");
  // Read once, as the menu is built, and kept by the handlers, so the object must exist by then
  // and live as long as the menu. With a null pointer an insertion entry does nothing at all.
  WstawianieObiektow* wst = program_.wstawianie_obiektow.get();
  std::map<std::string_view, QMenu*> podmenu;
  // Holds addresses of the table's entries, and the captions are read through them whenever the
  // menu opens, so the table must outlive the menu.
  std::vector<std::pair<QAction*, const PozycjaWstawiania*>> pozycje;
  for (const PozycjaWstawiania& p : menu_wstawiania()) {
    if (!p.widoczna) continue;
    // An entry with neither an object nor a parent is a submenu; its caption is set through its
    // menuAction, like that of any other entry.
    if (!p.ma_obiekt && p.rodzic.empty()) {
      QMenu* m = menu->addMenu(QString());
      // The name is passed with its length, as a view's data need not end in a zero.
      m->setObjectName(QString::fromUtf8(p.nazwa.data(), static_cast<qsizetype>(p.nazwa.size())));
      podmenu[p.nazwa] = m;
      pozycje.emplace_back(m->menuAction(), &p);
      continue;
    }
    // A parent must stand in the table before its children and be visible, for only then is its
    // submenu in the map. Looking up an absent name would put a null menu there.
    QMenu* cel = p.rodzic.empty() ? menu : podmenu[p.rodzic];
    QAction* a = cel->addAction(QString());
    a->setObjectName(QString::fromUtf8(p.nazwa.data(), static_cast<qsizetype>(p.nazwa.size())));
    pozycje.emplace_back(a, &p);
    // All insertion entries share one handler of the form; the name carried along tells it which
    // object to insert.
    connect(a, &QAction::triggered, this, [this, wst, nazwa = p.nazwa] {
      if (wst == nullptr) return;
      wst->mi_InspectionChamberClick(nazwa);
      odswiez();
      data_->odswiez_wszystko();
    });
  }
  menu->addSeparator();
  // For entries outside the table: runs the handler, then renews the window and the data views
  // just as an insertion does.
  const auto akcja = [this, menu](const char* nazwa, std::function<void()> handler) {
    QAction* a = menu->addAction(QString());
    a->setObjectName(nazwa);
    connect(a, &QAction::triggered, this, [this, handler] {
      handler();
      odswiez();
      data_->odswiez_wszystko();
    });
  };
  akcja("a_ObjectEdit", [wst] {
    if (wst != nullptr) wst->a_ObjectEditExecute();
  });
  akcja("a_Objects", [wst] {
    if (wst != nullptr) wst->a_ObjectsExecute();
  });
  akcja("a_Sumps", [this] { form_.a_SumpsExecute(); });
  // The kinds' captions follow the language: they are read as the menu opens.
  const auto podpisy = [this, pozycje] {
    for (const auto& [a, p] : pozycje) a->setText(to_qt(form_.text(p->nazwa)));
  };
  // Gives the entries their captions at once, before the menu has ever been opened.
  podpisy();
  connect(menu, &QMenu::aboutToShow, this, podpisy);
}

}  // namespace zen::ui
