#include "ui/list_editor_view.h"

#include "annotations/ttcopy.h"
#include "annotations/ttkolizje.h"
#include "ui/placed_list_views.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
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

namespace zen::ui {

namespace {

void wypelnij(QComboBox* c, const std::vector<std::string>& items, int index) {
  c->clear();
  for (const std::string& s : items) c->addItem(to_qt(s));
  c->setCurrentIndex(index);
}

}  // namespace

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
  przycisk("tb_CrossingAdd", "a_CrossingInsert", nullptr, [this] { form_.a_CrossingInsertExecute(); });
  przycisk("tb_CrossingDelete", "a_CrossingDelete", nullptr, [this] { form_.a_CrossingDeleteExecute(); });
  przycisk("tb_MoveItemUp", nullptr, "▲", [this] { form_.tb_MoveItemUpClick(); });
  przycisk("tb_MoveItemDown", nullptr, "▼", [this] { form_.tb_MoveItemDownClick(); });
  przycisk("tb_LinkCreate", "a_LinkCreate", nullptr, [this] { form_.a_LinkCreateExecute(); });
  pasek->addWidget(etykieta("l_From"));
  od_ = new QComboBox(this);
  od_->setObjectName("cb_wez_1");
  pasek->addWidget(od_);
  pasek->addWidget(etykieta("l_To"));
  do_ = new QComboBox(this);
  do_->setObjectName("cb_wez_2");
  pasek->addWidget(do_);
  pasek->addWidget(etykieta("l_Medium"));
  medium_ = new QComboBox(this);
  medium_->setObjectName("cb_medium");
  medium_->setEditable(true);
  pasek->addWidget(medium_);
  // The radio group: its title and its two buttons' texts come from the registry.
  auto* rg_PipeOrdinateMode = new QGroupBox(this);
  rg_PipeOrdinateMode->setObjectName("rg_PipeOrdinateMode");
  auto* rg_uklad = new QHBoxLayout(rg_PipeOrdinateMode);
  auto* dna = new QRadioButton(rg_PipeOrdinateMode);
  auto* osi = new QRadioButton(rg_PipeOrdinateMode);
  dna->setChecked(form.rg_PipeOrdinateMode == 0);
  osi->setChecked(form.rg_PipeOrdinateMode == 1);
  rg_uklad->addWidget(dna);
  rg_uklad->addWidget(osi);
  pasek->addWidget(rg_PipeOrdinateMode);
  pasek->addStretch();
  uklad->addLayout(pasek);

  sag_ = new QTableWidget(this);
  sag_->setObjectName("sag");
  sag_->verticalHeader()->hide();
  sag_->horizontalHeader()->hide();
  sag_->installEventFilter(this);
  uklad->addWidget(sag_, 1);
  lista_ = new QListWidget(sag_);
  lista_->setObjectName("lb_listy");
  lista_->hide();
  status_ = new QLabel(this);
  status_->setObjectName("sb");
  uklad->addWidget(status_);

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
  connect(osi, &QRadioButton::toggled, this, [this](bool on) {
    if (!wczytywanie_) form_.rg_PipeOrdinateModeClick(on ? 1 : 0);
  });
  connect(sag_, &QTableWidget::currentCellChanged, this, [this](int row, int col, int, int) {
    if (!wczytywanie_ && row >= 0) form_.sagSelectCell(col, row);
  });
  connect(sag_, &QTableWidget::cellChanged, this, [this](int row, int col) {
    if (wczytywanie_) return;
    form_.sag.set_cell(col, row, from_qt(sag_->item(row, col)->text()));
    form_.sagAfterEdit(col, row);
  });
  connect(sag_, &QTableWidget::cellDoubleClicked, this, [this](int row, int col) {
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
    form_.sag.Col = col;
    form_.sag.Row = row;
    form_.sagClick();
    form_.sagMouseUp(col, row);
  });

  // The suggestion list: a click selects, a double-click or Enter chooses, Esc hides.
  lista_->installEventFilter(this);
  connect(lista_, &QListWidget::currentRowChanged, this, [this](int i) {
    if (!wczytywanie_) form_.lb_listy_ItemIndex = i;
  });
  connect(lista_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    form_.lb_listy_ItemIndex = lista_->row(item);
    form_.lb_listyDblClick();
    sag_->setFocus();
  });

  // The popup menu of the grid, its entries in the form's order.
  menu_ = new QMenu(this);
  menu_->setObjectName("pm_kolizje");
  const auto pozycja = [this](const char* nazwa, const char* tekst, auto akcja) {
    QAction* a = menu_->addAction(QString::fromUtf8(tekst));
    a->setObjectName(nazwa);
    connect(a, &QAction::triggered, this, [this, akcja] {
      akcja();
      odswiez();
    });
    return a;
  };
  pozycja("a_CrossingInsert", "Wstaw", [this] { form_.a_CrossingInsertExecute(); });
  pozycja("a_CrossingDelete", "Usuń", [this] { form_.a_CrossingDeleteExecute(); });
  menu_->addSeparator();
  pozycja("a_CrossingCopyValue", "Kopiuj wartość", [this] { form_.a_CrossingCopyValueExecute(); });
  pozycja("a_CrossingPasteValue", "Wklej wartość", [this] { form_.a_CrossingPasteValueExecute(); });
  menu_->addSeparator();
  pozycja("a_CrossingCopy", "Kopiuj kolizję", [this] { form_.a_CrossingCopyExecute(); });
  pozycja("a_CrossingCut", "Wytnij kolizję", [this] { form_.a_CrossingCutExecute(); });
  pozycja("a_CrossingPaste", "Wklej kolizję", [this] { form_.a_CrossingPasteExecute(); });
  menu_->addSeparator();
  pozycja("sb_CopyToClipboard", "Kopiuj tabelę do schowka", [this] { form_.sb_CopyToClipboardClick(); });
  QAction* polacz = pozycja("a_LinkCreate", "Utwórz połączenie z innym profilem w  projekcie",
                            [this] { form_.a_LinkCreateExecute(); });
  polacz->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
  pozycja("a_LinkDelete", "Usuń połączenie", [this] { form_.a_LinkDeleteExecute(); });
  menu_->addSeparator();
  pozycja("mi_Automatic", "Automat", [this] { form_.mi_AutomaticClick(); })->setCheckable(true);
  sag_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(sag_, &QTableWidget::customContextMenuRequested, this, [this](const QPoint& p) {
    const QModelIndex i = sag_->indexAt(p);
    if (i.isValid() && i.row() >= form_.sag.FixedRows) form_.sagSelectCell(i.column(), i.row());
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
  if (auto* a = menu_->findChild<QAction*>("mi_Automatic")) a->setChecked(form_.mi_Automatic_Checked);
}

void KolizjeView::odswiez() {
  wczytywanie_ = true;
  const TStringGrid& g = form_.sag;
  wypelnij_siatke(sag_, form_);
  wypelnij(od_, form_.cb_wez_1_Items, form_.cb_wez_1_ItemIndex);
  wypelnij(do_, form_.cb_wez_2_Items, form_.cb_wez_2_ItemIndex);
  if (medium_->count() != static_cast<int>(form_.cb_medium_Items.size())) {
    wypelnij(medium_, form_.cb_medium_Items, -1);
    medium_->setEditText(to_qt(form_.cb_medium_Text));
  }
  status_->setText(to_qt(form_.sb_Panel0));
  lista_->clear();
  for (const std::string& s : form_.lb_listy_Items) lista_->addItem(to_qt(s));
  lista_->setCurrentRow(form_.lb_listy_ItemIndex);
  lista_->setVisible(form_.lb_listy_Visible);
  if (form_.lb_listy_Visible) {
    const QRect r = sag_->visualItemRect(sag_->item(g.Row, g.Col));
    lista_->setGeometry(r.left(), r.bottom() + 1, 200, 120);
  }
  wczytywanie_ = false;
}

bool KolizjeView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lista_ && event->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(event)->key();
    const int key = k == Qt::Key_Return || k == Qt::Key_Enter ? klawisz::Enter
                    : k == Qt::Key_Escape                     ? klawisz::Escape
                                                              : 0;
    if (key != 0) {
      form_.lb_listyKeyDown(key);
      sag_->setFocus();
      return true;
    }
  }
  if (watched == sag_ && event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers m = k->modifiers();
    int key = 0;
    switch (k->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter: key = klawisz::Enter; break;
      case Qt::Key_Escape: key = klawisz::Escape; break;
      case Qt::Key_Up: key = klawisz::Up; break;
      case Qt::Key_Down: key = klawisz::Down; break;
      case Qt::Key_Insert: key = klawisz::Insert; break;
      case Qt::Key_Delete: key = klawisz::Delete; break;
      case Qt::Key_Space: key = klawisz::Space; break;
      case Qt::Key_C: key = klawisz::C; break;
      case Qt::Key_V: key = klawisz::V; break;
      default: break;
    }
    if (key != 0 && form_.sagKeyDown(key, m & Qt::ShiftModifier, m & Qt::ControlModifier, m & Qt::AltModifier)) {
      odswiez();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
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
    form_.lb_ProfileList_ItemIndex = i;
    form_.lb_ProfileListChange();
  });
  connect(wezly_, &QListWidget::currentRowChanged, this, [this](int i) {
    if (!wczytywanie_) form_.lb_NodeList_ItemIndex = i;
  });
  connect(nowy_, &QCheckBox::toggled, this, [this](bool on) { form_.cb_Copy2NewNode = on; });
  connect(odl_, &QLineEdit::textEdited, this, [this](const QString& t) { form_.e_DistanceToCrossing = from_qt(t); });
  const auto potwierdz = [this] {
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

}  // namespace zen::ui
