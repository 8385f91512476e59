/*
 * Builds two dialogs as thin faces over form objects: a filterable grid of crossings with its
 * buttons and popup menu, and a chooser of a profile, a node and a distance. User input is copied
 * into the form's fields and the form's handler is called; odswiez then carries the form's state
 * back into the widgets. While it fills them, wczytywanie_ is true, so the guarded slots ignore
 * the signals the filling raises. Typing inside grid cells goes through PisanieWSiatce, which
 * calls odswiez back when an editor closes. Both dialogs hold their form by reference, so the form
 * must outlive them.
 */
#include "ui/list_editor_view.h"

#include "annotations/ttcopy.h"
#include "annotations/ttkolizje.h"
#include "ui/key_filter.h"
#include "ui/list_grid_typing.h"
#include "ui/placed_list_views.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <initializer_list>

namespace zen::ui {

namespace {

// Clearing and adding items moves the combo's current index and emits its signals, so callers set
// wczytywanie_ first. The wanted index goes in last because Qt selects item 0 by itself when the
// first item enters an empty combo; -1 leaves nothing selected.
void wypelnij(QComboBox* c, const std::vector<std::string>& items, int index) {
  c->clear();
  for (const std::string& s : items) c->addItem(to_qt(s));
  c->setCurrentIndex(index);
}

}  // namespace

// The widgets come first, then the connections, and odswiez runs last because it uses pisanie_ and
// nearly all the widgets made here.
KolizjeView::KolizjeView(Ttkolizje& form, QWidget* parent) : QDialog(parent), form_(form) {
  setObjectName("Ttkolizje");
  setWindowTitle(to_qt(form.Caption));
  resize(989, 335);
  setMinimumSize(844, 362);
  auto* uklad = new QVBoxLayout(this);
  auto* pasek = new QHBoxLayout;
  // A button of an action shows the action's text (from the registry, by its name).
  const auto przycisk = [this, pasek](const char* nazwa, const char* akcja_nazwa, const char* tekst, auto akcja) {
    auto* b = new QToolButton(this);
    b->setObjectName(nazwa);
    // With an action name the button takes its text and enabled state from a QAction, and tekst
    // may be null; without one the button carries tekst itself and has no default action, which
    // odswiez checks for.
    if (akcja_nazwa != nullptr) {
      auto* a = new QAction(this);
      a->setObjectName(akcja_nazwa);
      b->setDefaultAction(a);
      connect(a, &QAction::triggered, this, akcja);
    } else {
      b->setText(QString::fromUtf8(tekst));
      connect(b, &QToolButton::clicked, this, akcja);
    }
    pasek->addWidget(b);
    return b;
  };
  const auto etykieta = [this](const char* nazwa) {
    auto* l = new QLabel(this);
    l->setObjectName(nazwa);
    return l;
  };
  dodaj_ = przycisk("tb_CrossingAdd", "a_CrossingInsert", nullptr, [this] { form_.a_CrossingInsertExecute(); });
  usun_ = przycisk("tb_CrossingDelete", "a_CrossingDelete", nullptr, [this] { form_.a_CrossingDeleteExecute(); });
  w_gore_ = przycisk("tb_MoveItemUp", nullptr, "▲", [this] { form_.tb_MoveItemUpClick(); });
  w_dol_ = przycisk("tb_MoveItemDown", nullptr, "▼", [this] { form_.tb_MoveItemDownClick(); });
  auto* polaczenie =
      przycisk("tb_LinkCreate", "a_LinkCreate", nullptr, [this] { form_.a_LinkCreateExecute(); });
  polaczenie->setToolButtonStyle(Qt::ToolButtonTextOnly);
  // The buttons on a row of their own: the link's long caption shows whole.
  pasek->addStretch();
  uklad->addLayout(pasek);
  auto* filtry = new QHBoxLayout;
  filtry->addWidget(etykieta("l_From"));
  od_ = new QComboBox(this);
  od_->setObjectName("cb_wez_1");
  filtry->addWidget(od_);
  filtry->addWidget(etykieta("l_To"));
  do_ = new QComboBox(this);
  do_->setObjectName("cb_wez_2");
  filtry->addWidget(do_);
  filtry->addWidget(etykieta("l_Medium"));
  medium_ = new QComboBox(this);
  medium_->setObjectName("cb_medium");
  // An editable combo reports typed text as well as picked items through currentTextChanged, so
  // the medium filter follows each keystroke.
  medium_->setEditable(true);
  filtry->addWidget(medium_);
  // The radio group: its title and its two buttons' texts come from the registry.
  auto* rg_PipeOrdinateMode = new QGroupBox(this);
  rg_PipeOrdinateMode->setObjectName("rg_PipeOrdinateMode");
  auto* rg_uklad = new QHBoxLayout(rg_PipeOrdinateMode);
  auto* dna = new QRadioButton(rg_PipeOrdinateMode);
  auto* osi = new QRadioButton(rg_PipeOrdinateMode);
  dna->setObjectName("rg_PipeOrdinateMode_0");
  osi->setObjectName("rg_PipeOrdinateMode_1");
  dna_ = dna;
  osi_ = osi;
  rg_uklad->addWidget(dna);
  rg_uklad->addWidget(osi);
  filtry->addWidget(rg_PipeOrdinateMode);
  filtry->addStretch();
  uklad->addLayout(filtry);

  sag_ = new QTableWidget(this);
  sag_->setObjectName("sag");
  sag_->verticalHeader()->hide();
  sag_->horizontalHeader()->hide();
  uklad->addWidget(sag_, 1);
  // A child of the table, not of the layout: pokaz_liste places it in the table's coordinates so
  // that it floats over the cells.
  lista_ = new QListWidget(sag_);
  lista_->setObjectName("lb_listy");
  lista_->hide();
  // Owned by sag_, which it takes as its QObject parent, so there is no delete for it here. It
  // needs the table and the list to exist already.
  pisanie_ = new PisanieWSiatce<Ttkolizje>(form_, sag_, lista_, [this] { odswiez(); });
  // The status bar: the count of the crossings shown, then why the last
  // committed cell was refused.
  auto* pasek_stanu = new QHBoxLayout;
  status_ = new QLabel(this);
  status_->setObjectName("sb");
  status_->setMinimumWidth(50);
  pasek_stanu->addWidget(status_);
  podpowiedz_ = new QLabel(this);
  podpowiedz_->setObjectName("sb_Hint");
  pasek_stanu->addWidget(podpowiedz_, 1);
  uklad->addLayout(pasek_stanu);

  // Whichever of the three filters changed, all three are copied before the one handler runs, so
  // the form never filters on a mix of new and stale values.
  const auto filtr = [this] {
    if (wczytywanie_) return;
    form_.cb_wez_1_ItemIndex = od_->currentIndex();
    form_.cb_wez_2_ItemIndex = do_->currentIndex();
    form_.cb_medium_Text = from_qt(medium_->currentText());
    form_.cb_wez_1Change();
  };
  connect(od_, &QComboBox::currentIndexChanged, this, filtr);
  connect(do_, &QComboBox::currentIndexChanged, this, filtr);
  connect(medium_, &QComboBox::currentTextChanged, this, filtr);
  // Two radio buttons under one parent exclude each other, so listening to the second is enough:
  // switching it on means mode 1, switching it off means the first was chosen, mode 0.
  connect(osi, &QRadioButton::toggled, this, [this](bool on) {
    if (!wczytywanie_) form_.rg_PipeOrdinateModeClick(on ? 1 : 0);
  });
  // The cell the user makes current and the range dragged or widened from it.
  connect(sag_, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
    if (!wczytywanie_ && row >= 0) zaznaczenie_do_formy(sag_, form_);
  });
  connect(sag_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
    if (!wczytywanie_) zaznaczenie_do_formy(sag_, form_);
  });
  // Qt gives row then column, the form's grid takes column then row. The text is stored before
  // sagAfterEdit, which is told only the position of the cell.
  connect(sag_, &QTableWidget::cellChanged, this, [this](int row, int col) {
    if (wczytywanie_) return;
    form_.sag.set_cell(col, row, from_qt(sag_->item(row, col)->text()));
    form_.sagAfterEdit(col, row);
  });
  connect(sag_, &QTableWidget::cellDoubleClicked, this, [this](int row, int col) {
    if (wczytywanie_ || row < form_.sag.FixedRows) return;
    form_.sag.Col = col;
    form_.sag.Row = row;
    form_.sagDblClick();
  });
  // A click on a title cell selects its column; a released click on a data
  // cell re-enables editing and toggles the check columns.
  connect(sag_, &QTableWidget::cellClicked, this, [this](int row, int col) {
    if (wczytywanie_) return;
    if (row < form_.sag.FixedRows) {
      form_.sagFixedCellClick(col, row);
      return;
    }
    // sagClick takes no position, so the clicked cell is made the form's current one first.
    form_.sag.Col = col;
    form_.sag.Row = row;
    form_.sagClick();
    form_.sagMouseUp(col, row);
  });

  // The popup menu of the grid, its entries in the form's order.
  menu_ = new QMenu(this);
  menu_->setObjectName("pm_kolizje");
  const auto pozycja = [this](const char* nazwa, auto akcja) {
    QAction* a = menu_->addAction(to_qt(form_.text(nazwa)));
    a->setObjectName(nazwa);
    // The handler is captured by copy because the connection outlives this call. The refresh after
    // it shows whatever the handler changed in the form.
    connect(a, &QAction::triggered, this, [this, akcja] {
      akcja();
      odswiez();
    });
    return a;
  };
  pozycja("a_CrossingInsert", [this] { form_.a_CrossingInsertExecute(); });
  pozycja("a_CrossingDelete", [this] { form_.a_CrossingDeleteExecute(); });
  menu_->addSeparator();
  pozycja("a_CrossingCopyValue", [this] { form_.a_CrossingCopyValueExecute(); });
  pozycja("a_CrossingPasteValue", [this] { form_.a_CrossingPasteValueExecute(); });
  menu_->addSeparator();
  pozycja("a_CrossingCopy", [this] { form_.a_CrossingCopyExecute(); });
  pozycja("a_CrossingCut", [this] { form_.a_CrossingCutExecute(); });
  pozycja("a_CrossingPaste", [this] { form_.a_CrossingPasteExecute(); });
  menu_->addSeparator();
  pozycja("sb_CopyToClipboard", [this] { form_.sb_CopyToClipboardClick(); });
  QAction* polacz = pozycja("a_LinkCreate", [this] { form_.a_LinkCreateExecute(); });
  polacz->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
  pozycja("a_LinkDelete", [this] { form_.a_LinkDeleteExecute(); });
  menu_->addSeparator();
  // Checkable, so that the mark przygotuj_menu sets can show.
  pozycja("mi_Automatic", [this] { form_.mi_AutomaticClick(); })->setCheckable(true);
  sag_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(sag_, &QTableWidget::customContextMenuRequested, this, [this](const QPoint& p) {
    // The press has made its cell current; a range it fell in stays.
    if (!wczytywanie_) zaznaczenie_do_formy(sag_, form_);
    // The entries are set before the menu opens. The position arrives in the viewport's
    // coordinates, hence the mapping through the viewport and not the table.
    przygotuj_menu();
    menu_->popup(sag_->viewport()->mapToGlobal(p));
  });
  // Ctrl+L links the current crossing from anywhere in the dialog.
  auto* ctrl_l = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_L), this);
  connect(ctrl_l, &QShortcut::activated, this, [this] {
    form_.a_LinkCreateExecute();
    odswiez();
  });
  odswiez();
}

// The form's popup handler runs first, so the flags read below are those it leaves for the current
// cell. Entries are found by the object name pozycja gave them; the search stays within menu_
// because the toolbar's actions share some of these names but belong to the dialog. An entry not
// listed here keeps its enabled state.
void KolizjeView::przygotuj_menu() {
  form_.pm_kolizjePopup();
  const std::pair<const char*, bool> stany[] = {{"a_CrossingCopy", form_.a_CrossingCopy_Enabled},
                                                {"a_CrossingCut", form_.a_CrossingCut_Enabled},
                                                {"a_CrossingPaste", form_.a_CrossingPaste_Enabled},
                                                {"a_CrossingCopyValue", form_.a_CrossingCopyValue_Enabled},
                                                {"a_LinkCreate", form_.a_LinkCreate_Enabled},
                                                {"a_LinkDelete", form_.a_LinkDelete_Enabled},
                                                {"a_CrossingInsert", form_.wstaw_Enabled},
                                                {"a_CrossingDelete", form_.usun_Enabled}};
  for (const auto& [nazwa, wlaczona] : stany)
    if (auto* a = menu_->findChild<QAction*>(nazwa)) a->setEnabled(wlaczona);
  // A click flips the mark by itself; setting it from the form on each opening keeps the two in
  // step.
  if (auto* a = menu_->findChild<QAction*>("mi_Automatic")) a->setChecked(form_.mi_Automatic_Checked);
}

void KolizjeView::odswiez() {
  // An open cell editor keeps its cell: only the suggestion list follows the form.
  if (pisanie_->edytuje()) {
    pisanie_->pokaz_liste();
    // What is skipped here is made up later: closing the editor queues another odswiez, which then
    // fills the whole view.
    return;
  }
  // Without the flag, clearing od_ would report index -1, and filtr would write that into the form
  // before the right index had been read from it.
  wczytywanie_ = true;
  wypelnij_siatke(sag_, form_);
  wypelnij(od_, form_.cb_wez_1_Items, form_.cb_wez_1_ItemIndex);
  wypelnij(do_, form_.cb_wez_2_Items, form_.cb_wez_2_ItemIndex);
  // Refilled only when the number of items differs, as on the first fill, so a refresh set off by
  // typing leaves the user's text and cursor alone. The text is set after the fill, which empties
  // the edit field.
  if (medium_->count() != static_cast<int>(form_.cb_medium_Items.size())) {
    wypelnij(medium_, form_.cb_medium_Items, -1);
    medium_->setEditText(to_qt(form_.cb_medium_Text));
  }
  status_->setText(to_qt(form_.sb_Panel0));
  podpowiedz_->setText(to_qt(form_.sb_Hint));
  // Insert and the moves only while the filter shows the whole list.
  const std::pair<QToolButton*, bool> stany[] = {
      {dodaj_, form_.wstaw_Enabled}, {usun_, form_.usun_Enabled}, {w_gore_, form_.przesun_Enabled},
      {w_dol_, form_.przesun_Enabled}};
  for (const auto& [b, wlaczony] : stany) {
    // The move buttons have no action, so the button itself is set as well.
    if (QAction* a = b->defaultAction()) a->setEnabled(wlaczony);
    b->setEnabled(wlaczony);
  }
  const int tryb = form_.rg_PipeOrdinateMode();
  // Qt refuses to uncheck the checked button of an exclusive group. Going from mode 0 to 1, the
  // first call does nothing and the second checks osi_, which unchecks dna_.
  dna_->setChecked(tryb == 0);
  osi_->setChecked(tryb == 1);
  wczytywanie_ = false;
  // The list has a guard of its own, wypelnianie_, so it can be filled after the flag is dropped.
  pisanie_->pokaz_liste();
}

CopyView::CopyView(Ttcopy& form, QWidget* parent) : QDialog(parent), form_(form) {
  setObjectName("Ttcopy");
  setWindowTitle(to_qt(form.Caption));
  auto* uklad = new QVBoxLayout(this);
  profile_ = new QComboBox(this);
  profile_->setObjectName("lb_ProfileList");
  uklad->addWidget(profile_);
  auto* l_CopyFromNode = new QLabel(this);
  l_CopyFromNode->setObjectName("l_CopyFromNode");
  uklad->addWidget(l_CopyFromNode);
  wezly_ = new QListWidget(this);
  wezly_->setObjectName("lb_NodeList");
  uklad->addWidget(wezly_, 1);
  nowy_ = new QCheckBox(this);
  nowy_->setObjectName("cb_Copy2NewNode");
  uklad->addWidget(nowy_);
  l_odl_ = new QLabel(this);
  l_odl_->setObjectName("l_DistanceToCrossing");
  uklad->addWidget(l_odl_);
  odl_ = new QLineEdit(this);
  odl_->setObjectName("e_DistanceToCrossing");
  uklad->addWidget(odl_);
  auto* przyciski = new QHBoxLayout;
  auto* ok = new QPushButton(this);
  ok->setObjectName("sb_Ok");
  auto* anuluj = new QPushButton(this);
  anuluj->setObjectName("sb_Cancel");
  przyciski->addStretch();
  przyciski->addWidget(ok);
  przyciski->addWidget(anuluj);
  uklad->addLayout(przyciski);
  connect(profile_, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (wczytywanie_) return;
    // The index is stored before the handler, which takes no argument, is called.
    form_.lb_ProfileList_ItemIndex = i;
    form_.lb_ProfileListChange();
  });
  connect(wezly_, &QListWidget::currentRowChanged, this, [this](int i) {
    if (!wczytywanie_) form_.lb_NodeList_ItemIndex = i;
  });
  // No guard is needed: odswiez sets the box from this same field, so the value written back is
  // the one already there. The distance below uses textEdited, which setText does not emit.
  connect(nowy_, &QCheckBox::toggled, this, [this](bool on) { form_.cb_Copy2NewNode = on; });
  connect(odl_, &QLineEdit::textEdited, this, [this](const QString& t) { form_.e_DistanceToCrossing = from_qt(t); });
  // The distance takes a number only: its keys and pastes pass the form's
  // filter. Enter and Escape in the lists, the check box and the distance go
  // to the form.
  filtruj_pole(odl_, filtr_znaku([this](char32_t k, const std::string& tekst) {
                 // The handler receives only the character, so the text it is to be judged against
                 // goes into the form first.
                 form_.e_DistanceToCrossing = tekst;
                 return form_.e_DistanceToCrossingKeyPress(k);
               }));
  for (QWidget* w : std::initializer_list<QWidget*>{wezly_, nowy_, profile_, odl_}) w->installEventFilter(this);
  const auto potwierdz = [this] {
    // The form decides whether the choice stands. If it is still visible after the click handler,
    // the dialog stays open too.
    form_.sb_OkClick();
    if (!form_.Visible) accept();
  };
  connect(wezly_, &QListWidget::itemDoubleClicked, this, potwierdz);
  connect(ok, &QPushButton::clicked, this, potwierdz);
  connect(anuluj, &QPushButton::clicked, this, [this] {
    form_.sb_CancelClick();
    reject();
  });
  odswiez();
}

void CopyView::odswiez() {
  wczytywanie_ = true;
  wypelnij(profile_, form_.lb_ProfileList_Items, form_.lb_ProfileList_ItemIndex);
  // Clearing the list reports row -1; the guard keeps that out of lb_NodeList_ItemIndex, which is
  // read only after the items are in.
  wezly_->clear();
  for (const std::string& s : form_.lb_NodeList_Items) wezly_->addItem(to_qt(s));
  wezly_->setCurrentRow(form_.lb_NodeList_ItemIndex);
  nowy_->setChecked(form_.cb_Copy2NewNode);
  nowy_->setVisible(form_.cb_Copy2NewNode_Visible);
  l_odl_->setVisible(form_.e_DistanceToCrossing_Visible);
  odl_->setVisible(form_.e_DistanceToCrossing_Visible);
  odl_->setText(to_qt(form_.e_DistanceToCrossing));
  wczytywanie_ = false;
}

// Catches Enter and Escape before the watched widget and QDialog's own handling of them. If the
// form takes the key, the event ends here even when the form stays visible, so Qt cannot close the
// dialog on its own. Once the form has closed, mrOk becomes accept and any other result reject.
// Keys the form declines go on as usual.
bool CopyView::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && watched != this) {
    const int key = klawisz_listy(static_cast<QKeyEvent*>(event)->key());
    if ((key == klawisz::Enter || key == klawisz::Escape) && form_.lb_NodeListKeyDown(key)) {
      // The form closed itself, confirmed or not; a refused distance keeps it open.
      if (!form_.Visible) {
        if (form_.ModalResult == platform::mrOk) accept();
        else reject();
      }
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace zen::ui
