/*
 * Shows the estimate window, its parameters and cost options dialogs and the alias picker as Qt
 * widgets over form objects that keep the state and carry out the commands. A user action first
 * puts the needed values into the form, then calls a handler of the form, and after most handlers
 * odswiez() fills the widgets from the form's fields again. Filling widgets makes them emit
 * signals too, so the estimate window marks its refreshes with odswiezanie_, and the dialogs use
 * QSignalBlocker where an echo would overwrite the form. Show events fill the widgets before they
 * appear.
 */
#include "ui/estimate_view.h"

#include "mainwindow/tform1.h"
#include "program/program.h"
#include "quantities/ttkosztorys.h"
#include "quantities/ttkosztorysalias.h"
#include "quantities/ttkosztorysoptions.h"
#include "quantities/ttkosztorysprop.h"
#include "quantities/ttmaterials.h"
#include "ui/form_texts.h"
#include "ui/key_filter.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QDropEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <functional>

namespace zen::ui {

namespace {

// The actions of the estimate window: name, shortcut and handler. Those
// without a handler here are bound to the catalogue window below ("RMS" and
// the catalogue file actions) or stay disabled ("Import" does nothing).
struct OpisAkcji {
  // Serves both as the action's object name and as its key in akcje_, so it must be unique: a
  // second entry with the same name would take the first one's place in the map.
  const char* nazwa;
  // An empty string means no shortcut. The constructor looks at the first character, so this must
  // not be null.
  const char* skrot;
  void (TtKosztorys::*handler)();
};

// Adds the named actions to a menu or tool bar; an empty name adds a separator.
template <class Cel>
void dodaj_akcje(Cel* cel, std::initializer_list<const char*> nazwy, const std::map<std::string, QAction*>& akcje) {
  // at() throws for a name that is not in the map, so the actions have to exist before a menu or
  // tool bar is filled from them.
  for (const char* n : nazwy) {
    if (*n) cel->addAction(akcje.at(n));
    else cel->addSeparator();
  }
}

// Sets the object name but no caption and no position; the caller puts the button into a layout.
QPushButton* przycisk(QWidget* parent, const char* nazwa) {
  auto* b = new QPushButton(parent);
  b->setObjectName(nazwa);
  return b;
}

// The buttons "Anuluj", "Zapisz" (the default) and "OK" in a row under the dialog.
struct PrzyciskiZapisu {
  QPushButton* anuluj;
  QPushButton* zapisz;
  QPushButton* ok;
};
// The struct is filled by position and the callers unpack it by position as [anuluj, zapisz, ok].
// Changing the order of its fields without changing both would connect the buttons to the wrong
// handlers. The clicks are connected by the caller.
PrzyciskiZapisu przyciski_zapisu(QDialog* okno, QVBoxLayout* uklad) {
  auto* rzad = new QHBoxLayout;
  rzad->addStretch(1);
  const PrzyciskiZapisu p{przycisk(okno, "b_Cancel"), przycisk(okno, "b_Save"), przycisk(okno, "b_OK")};
  // Enter in a field of the dialog presses this button, unless another auto-default button has the
  // focus.
  p.zapisz->setDefault(true);
  for (QPushButton* b : {p.anuluj, p.zapisz, p.ok}) rzad->addWidget(b);
  uklad->addLayout(rzad);
  return p;
}

// Tab pages take the texts registered under their object names.
void podpisz_strony(QTabWidget* strony, const platform::Form& form) {
  // Call it once the pages are added and have their object names: the dialogs add them with empty
  // titles, and a page added later would stay without one.
  for (int i = 0; i < strony->count(); ++i) strony->setTabText(i, tekst(form, from_qt(strony->widget(i)->objectName())));
}

}  // namespace

// Creates the actions first, because the menus and tool bar look them up by name, then the
// widgets, and most connections after the widgets they join. The lists, tabs and labels stay empty
// until showEvent() calls odswiez().
EstimateView::EstimateView(Program& program, TtKosztorys& form, QWidget* parent)
    : QDialog(parent), program_(program), form_(form) {
  setObjectName("TtKosztorys");
  setWindowTitle(to_qt(form.Caption));
  resize(980, 600);
  auto* uklad = new QVBoxLayout(this);
  uklad->setContentsMargins(3, 0, 3, 3);

  static const OpisAkcji opisy[] = {
      {"a_CalcMakeDifferential", "", &TtKosztorys::a_CalcMakeDifferentialExecute},
      {"a_CalcOpen", "Ctrl+O", &TtKosztorys::a_CalcOpenExecute},
      {"a_CalcClose", "Ctrl+W", &TtKosztorys::a_CalcCloseExecute},
      {"a_CalcSave", "Ctrl+S", &TtKosztorys::a_CalcSaveExecute},
      {"a_CalcSaveAs", "", &TtKosztorys::a_CalcSaveAsExecute},
      {"a_CalcSaveAll", "", &TtKosztorys::a_CalcSaveAllExecute},
      {"a_CalcPreview", "", &TtKosztorys::a_CalcPreviewExecute},
      {"a_NegativeValueCalc", "", &TtKosztorys::a_NegativeValueCalcExecute},
      {"a_CalcZero", "", &TtKosztorys::a_CalcZeroExecute},
      {"a_CalcRecalc", "", &TtKosztorys::a_CalcRecalcExecute},
      {"a_CalcProp", "", &TtKosztorys::a_CalcPropExecute},
      {"a_SearchCalc", "Ctrl+F", &TtKosztorys::a_SearchCalcExecute},
      {"a_CalcOptions", "", &TtKosztorys::a_CalcOptionsExecute},
      {"a_CalcPrintAll", "", &TtKosztorys::a_CalcPrintAllExecute},
      {"tb_CalculationData", "", &TtKosztorys::tb_CalculationDataClick},
      {"mi_ItemsCollapseAll", "", &TtKosztorys::mi_ItemsCollapseAllClick},
      {"mi_ItemsExpandAll", "", &TtKosztorys::mi_ItemsExpandAllClick},
      // Tree editing, and the catalogue file actions of the catalogue window.
      {"a_ElemAdd", "", &TtKosztorys::a_ElemAddExecute},
      {"mi_ElemAdd", "", &TtKosztorys::a_ElemAddExecute},
      {"a_ElemDelete", "", &TtKosztorys::a_ElemDeleteExecute},
      {"mi_CalcElEdit", "", &TtKosztorys::mi_CalcElEditClick},
      {"a_ItemAdd", "Ins", &TtKosztorys::a_ItemAddExecute},
      {"a_ItemDuplicate", "", &TtKosztorys::a_ItemDuplicateExecute},
      {"mi_CalcItInsertFromCat", "", &TtKosztorys::mi_CalcItInsertFromCatClick},
      {"a_ItemDelete", "Del", &TtKosztorys::a_ItemDeleteClick},
      {"a_ItemEdit", "", &TtKosztorys::a_ItemEditExecute},
      {"a_ItemCopy", "Ctrl+C", &TtKosztorys::a_ItemCopyExecute},
      {"a_ItemCut", "Ctrl+X", &TtKosztorys::a_ItemCutExecute},
      {"a_ItemPaste", "Ctrl+V", &TtKosztorys::a_ItemPasteExecute},
      {"tb_RMS", "", nullptr},
      {"a_CatalogNew", "", nullptr},
      {"a_CatalogLoad", "", nullptr},
      {"a_CatalogAdd", "", nullptr},
      {"a_CatalogSave", "", nullptr},
      {"a_CatalogSaveAs", "", nullptr},
      {"a_CatalogClose", "", nullptr},
      {"a_Import", "", nullptr},
  };
  for (const OpisAkcji& o : opisy) {
    auto* a = new QAction(this);
    a->setObjectName(o.nazwa);
    if (*o.skrot) {
      a->setShortcut(QKeySequence(o.skrot));
      // The shortcut works while the focus is in this window or a child of it. That depends on the
      // action being added to the window itself, which addAction() below does.
      a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    }
    // The handler pointer is copied into the lambda, and wykonaj() adds the steps shared by the
    // commands: choosing the target before the call and redrawing after it.
    if (o.handler) connect(a, &QAction::triggered, this, [this, h = o.handler] { wykonaj(h); });
    else a->setEnabled(false);
    addAction(a);
    akcje_[o.nazwa] = a;
  }
  // "RMS" and the catalogue file actions: the catalogue window's.
  if (TtMaterials* katalog = program_.tMaterials.get()) {
    // Binds an action that the table left disabled, so without a catalogue window these actions
    // stay grey. The name must be in the table: operator[] would add a null entry for an unknown
    // one, and the next line uses the pointer. The lambdas keep the raw pointer katalog, so the
    // catalogue object has to live as long as this view can trigger them.
    const auto wiaz = [this](const char* nazwa, std::function<void()> f) {
      QAction* a = akcje_[nazwa];
      a->setEnabled(true);
      connect(a, &QAction::triggered, this, [this, f] {
        f();
        odswiez();
      });
    };
    wiaz("tb_RMS", [katalog] { katalog->tb_RMSClick(); });
    wiaz("a_CatalogNew", [katalog] { katalog->a_CatalogNewExecute(); });
    wiaz("a_CatalogLoad", [katalog] { katalog->a_CatalogLoadExecute(); });
    wiaz("a_CatalogAdd", [katalog] { katalog->a_CatalogAddExecute(); });
    wiaz("a_CatalogSave", [katalog] { katalog->a_CatalogSaveExecute(); });
    wiaz("a_CatalogSaveAs", [katalog] { katalog->a_CatalogSaveAsExecute(); });
    wiaz("a_CatalogClose", [katalog] { katalog->a_CatalogCloseExecute(); });
  }
  // "Utwórz" and "Nowy" report their result.
  auto* make = new QAction(this);
  make->setObjectName("a_CalcMake");
  make->setShortcut(QKeySequence("Ctrl+D"));
  // This bypasses wykonaj(), so form_.cel keeps its last setting while the handler runs; odswiez()
  // sets it again afterwards by way of odswiez_akcje(). The same holds for a_CalcNew below.
  connect(make, &QAction::triggered, this, [this] {
    form_.a_CalcMakeExecute();
    odswiez();
  });
  addAction(make);
  akcje_["a_CalcMake"] = make;
  auto* nowy = new QAction(this);
  nowy->setObjectName("a_CalcNew");
  nowy->setShortcut(QKeySequence("Ctrl+N"));
  connect(nowy, &QAction::triggered, this, [this] {
    form_.a_CalcNewExecute();
    odswiez();
  });
  addAction(nowy);
  akcje_["a_CalcNew"] = nowy;
  auto* zwin = akcje_["mi_ItemsCollapseAll"];
  auto* rozwin = akcje_["mi_ItemsExpandAll"];

  // The main menu.
  auto* menu = new QMenuBar(this);
  uklad->setMenuBar(menu);
  QMenu* m_calc = menu->addMenu(QString());
  m_calc->setObjectName("mi_Calc");
  dodaj_akcje(m_calc, {"a_CalcMake", "a_CalcMakeDifferential", "", "a_CalcNew", "a_CalcOpen", "a_CalcSave",
                        "a_CalcSaveAs", "a_CalcPreview", "", "a_NegativeValueCalc", "", "a_CalcZero", "a_CalcRecalc",
                        "a_CalcProp", "a_SearchCalc", "", "a_CalcClose"}, akcje_);
  QMenu* m_el = menu->addMenu(QString());
  m_el->setObjectName("mi_CalcElement");
  for (const char* n : {"a_ElemAdd", "a_ElemDelete", "mi_CalcElEdit"}) m_el->addAction(akcje_[n]);
  QMenu* m_poz = menu->addMenu(QString());
  m_poz->setObjectName("mi_CalcItem");
  for (const char* n : {"a_ItemAdd", "a_ItemDuplicate", "mi_CalcItInsertFromCat", "a_ItemDelete", "a_ItemEdit"})
    m_poz->addAction(akcje_[n]);

  // The tool bar.
  auto* pasek = new QToolBar(this);
  pasek->setObjectName("ToolBar1");
  pasek->setToolButtonStyle(Qt::ToolButtonTextOnly);
  uklad->addWidget(pasek);
  dodaj_akcje(pasek, {"a_CalcMake", "", "a_CalcNew", "a_CalcOpen", "a_CalcClose", "a_CalcSave", "a_CalcSaveAs",
                        "a_CalcSaveAll", "tb_CalculationData", ""}, akcje_);
  auto* podglad = new QToolButton(pasek);
  podglad->setObjectName("tb_Preview");
  // The button itself starts the preview, and the arrow beside it opens the list of templates; the
  // two do not trigger each other.
  podglad->setPopupMode(QToolButton::MenuButtonPopup);
  connect(podglad, &QToolButton::clicked, this, [this] { wykonaj(&TtKosztorys::a_CalcPreviewExecute); });
  // The drop-down lists the main window's recent templates.
  auto* ostatnie = new QMenu(podglad);
  // The list is built each time the menu is about to open, so it follows changes in the main
  // window without being told of them.
  connect(ostatnie, &QMenu::aboutToShow, this, [this, ostatnie] {
    // clear() also deletes the actions this menu owns, and their connections go with them, so
    // repeated openings do not pile up old entries.
    ostatnie->clear();
    if (!program_.Form1) return;
    const ListaOstatnich& szablony = program_.Form1->pm_rec_skojarzone;
    for (std::size_t i = 0; i < szablony.pliki.size(); ++i) {
      if (!szablony.widoczny(i)) continue;
      // The number is the place in the full list, not in the menu: if the second of three entries
      // is hidden, the menu shows 1 and 3. The same index i goes to plis1Click(), so the two stay
      // in step. The number is filled in before the caption is joined on, so a "%1" in a file name
      // is left as it is.
      QAction* a = ostatnie->addAction(QString("&%1 ").arg(i + 1) + to_qt(szablony.podpis(i)));
      connect(a, &QAction::triggered, this, [this, i] { program_.Form1->plis1Click(i); });
    }
  });
  podglad->setMenu(ostatnie);
  pasek->addWidget(podglad);
  pasek->addSeparator();
  pasek->addAction(akcje_["a_CalcProp"]);
  pasek->addAction(akcje_["tb_RMS"]);
  pasek->addSeparator();
  pasek->addAction(akcje_["a_CalcOptions"]);

  // Left half: the tree, the tabs under it, the three labels.
  auto* srodek = new QHBoxLayout;
  uklad->addLayout(srodek, 1);
  auto* lewa = new QVBoxLayout;
  srodek->addLayout(lewa, 1);
  drzewo_ = new QTreeWidget(this);
  drzewo_->setObjectName("tv_koszt");
  drzewo_->setHeaderHidden(true);
  drzewo_->setContextMenuPolicy(Qt::CustomContextMenu);
  lewa->addWidget(drzewo_, 1);
  auto* pm_tv = new QMenu(drzewo_);
  pm_tv->setObjectName("pm_tvCalc");
  dodaj_akcje(pm_tv, {"a_ItemCut", "a_ItemCopy", "a_ItemPaste", "", "a_ItemAdd", "a_ItemDelete", "a_ItemEdit", "",
                        "mi_ElemAdd", "", "mi_ItemsCollapseAll", "mi_ItemsExpandAll"}, akcje_);
  connect(drzewo_, &QWidget::customContextMenuRequested, this, [this, pm_tv](const QPoint& p) {
    // A right click on a node makes it current first, which tells the form through
    // currentItemChanged, so the menu's commands meet the node under the mouse. A click on empty
    // space keeps the current node.
    if (QTreeWidgetItem* it = drzewo_->itemAt(p)) drzewo_->setCurrentItem(it);
    pm_tv->exec(drzewo_->viewport()->mapToGlobal(p));
  });
  auto* rzad = new QHBoxLayout;
  auto* pierwsza = new QToolButton(this);
  pierwsza->setObjectName("sb_FirstTab");
  pierwsza->setArrowType(Qt::LeftArrow);
  zakladki_ = new QTabBar(this);
  zakladki_->setObjectName("tab_koss");
  zakladki_->setShape(QTabBar::RoundedSouth);
  zakladki_->setExpanding(false);
  zakladki_->setUsesScrollButtons(true);
  auto* ostatnia = new QToolButton(this);
  ostatnia->setObjectName("sb_LastTab");
  ostatnia->setArrowType(Qt::RightArrow);
  rzad->addWidget(pierwsza);
  rzad->addWidget(zakladki_, 1);
  rzad->addWidget(ostatnia);
  lewa->addLayout(rzad);
  opis_ = new QLabel(this);
  opis_->setObjectName("l_Descr");
  suma_ = new QLabel(this);
  suma_->setObjectName("l_Sum");
  suma_wszystkich_ = new QLabel(this);
  suma_wszystkich_->setObjectName("l_SumAll");
  QFont gruba = suma_->font();
  gruba.setBold(true);
  suma_->setFont(gruba);
  suma_wszystkich_->setFont(gruba);
  suma_wszystkich_->setStyleSheet("color: navy");
  // The labels never widen the left half: tree and library share the width equally.
  for (QLabel* l : {opis_, suma_, suma_wszystkich_}) {
    l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    lewa->addWidget(l);
  }

  // Right half: the library list and its search box.
  auto* prawa = new QVBoxLayout;
  srodek->addLayout(prawa, 1);
  lista_ = new QListWidget(this);
  lista_->setObjectName("lb_knrs");
  lista_->setContextMenuPolicy(Qt::CustomContextMenu);
  lista_->setMouseTracking(true);
  prawa->addWidget(lista_, 1);
  szukaj_ = new QLineEdit(this);
  szukaj_->setObjectName("e_search");
  QFont duza = szukaj_->font();
  duza.setPixelSize(16);
  szukaj_->setFont(duza);
  // The filter is installed after drzewo_ and lista_ are created, because eventFilter()
  // dereferences drzewo_ for events other than key presses.
  szukaj_->installEventFilter(this);
  lista_->installEventFilter(this);
  prawa->addWidget(szukaj_);
  auto* pm_calc = new QMenu(lista_);
  pm_calc->setObjectName("pm_Calc");
  aliasy_ = new QAction(this);
  aliasy_->setObjectName("mi_ShowAliases");
  aliasy_->setCheckable(true);
  // These are the same QAction objects as in the other menus. What they act on depends on
  // form_.cel, which follows the focus, and not on the menu they were chosen from.
  for (const char* n : {"a_ItemAdd", "a_ItemDuplicate", "a_ItemDelete", "a_ItemEdit"}) pm_calc->addAction(akcje_[n]);
  pm_calc->addSeparator();
  pm_calc->addAction(aliasy_);
  connect(lista_, &QWidget::customContextMenuRequested, this, [this, pm_calc](const QPoint& p) {
    // The item actions of this menu act on the library.
    lista_->setFocus();
    pm_calc->exec(lista_->viewport()->mapToGlobal(p));
  });

  auto* przyciski = new QHBoxLayout;
  przyciski->addStretch(1);
  QPushButton* ok = przycisk(this, "b_OK");
  QPushButton* anuluj = przycisk(this, "b_Cancel");
  przyciski->addWidget(ok);
  przyciski->addWidget(anuluj);
  uklad->addLayout(przyciski);
  // OK, Cancel and Esc all end in done(), which tells the form that the window closes.
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(anuluj, &QPushButton::clicked, this, &QDialog::reject);

  connect(zakladki_, &QTabBar::currentChanged, this, [this](int i) {
    // Rebuilding the tabs in odswiez() emits this signal as well. The first tab added to an empty
    // bar becomes current, so without the flag an index of 2 in the form would be overwritten with
    // 0 before it was read. An index of -1 means that the bar has become empty.
    if (odswiezanie_ || i < 0) return;
    form_.tab_koss_TabIndex = i;
    form_.tab_koss_Change();
    odswiez();
  });
  // The tabs' pop-up: a right click chooses the tab, then offers its commands.
  auto* pm_tabs = new QMenu(zakladki_);
  pm_tabs->setObjectName("pm_tab_koss");
  pm_tabs->addAction(akcje_["a_NegativeValueCalc"]);
  zakladki_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(zakladki_, &QWidget::customContextMenuRequested, this, [this, pm_tabs](const QPoint& p) {
    const int i = zakladki_->tabAt(p);
    if (i < 0) return;
    // If this changes the tab, the slot above runs before the call returns, so the form has
    // already switched to that tab when the menu opens.
    zakladki_->setCurrentIndex(i);
    // Needed for the case where the clicked tab was current already: no change is signalled then,
    // and the tick would not be brought up to date.
    odswiez_akcje();
    pm_tabs->popup(zakladki_->mapToGlobal(p));
  });
  // A click flips the tick before triggered is emitted; the refresh in wykonaj() then sets it from
  // the estimate's sign, so the tick shows the real state even if the handler changed nothing.
  // setChecked() does not emit triggered, so the refresh cannot start the command again.
  akcje_["a_NegativeValueCalc"]->setCheckable(true);
  connect(pierwsza, &QToolButton::clicked, this, [this] { wykonaj(&TtKosztorys::sb_FirstTabClick); });
  connect(ostatnia, &QToolButton::clicked, this, [this] { wykonaj(&TtKosztorys::sb_LastTabClick); });
  connect(drzewo_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* it) {
    if (odswiezanie_) return;
    // The item carries its index in form_.tv_koszt, and -1 tells the form that no node is current.
    form_.zaznacz_wezel(it ? it->data(0, Qt::UserRole).toInt() : -1);
    // Just the labels are redrawn. A full odswiez() would delete the tree's items, the new current
    // one among them, inside the tree's own signal.
    odswiez_etykiety();
  });
  // Both actions are already connected to wykonaj(), and Qt calls slots in the order they were
  // connected. The handler and the rebuilding of the tree therefore come first, and the folding is
  // applied to the new nodes; the other way round the rebuild would discard it.
  connect(zwin, &QAction::triggered, drzewo_, &QTreeWidget::collapseAll);
  connect(rozwin, &QAction::triggered, drzewo_, &QTreeWidget::expandAll);
  // textEdited comes from typing and not from setText(), so odswiez() can write the box without
  // filtering the library a second time.
  connect(szukaj_, &QLineEdit::textEdited, this, [this](const QString& t) {
    form_.e_search = from_qt(t);
    form_.RefreshKnrList();
    odswiez_liste();
  });
  // Unlike textEdited, toggled is also emitted when odswiez() changes the tick by setChecked().
  // The value then comes from the form, so writing it back changes nothing there.
  connect(aliasy_, &QAction::toggled, this, [this](bool on) {
    form_.mi_ShowAliases = on;
    form_.RefreshKnrList();
    odswiez_liste();
  });
  // A click on the row that is already current does not emit currentRowChanged, so the index is
  // passed here too. The title is read again because the handler may have changed the caption.
  connect(lista_, &QListWidget::itemClicked, this, [this] {
    form_.lb_knrs_ItemIndex = lista_->currentRow();
    form_.lb_knrsClick();
    setWindowTitle(to_qt(form_.Caption));
  });
  // Goes by the action, so a double click, Enter and the menu share one path through wykonaj().
  connect(lista_, &QListWidget::itemDoubleClicked, this, [this] { akcje_["mi_CalcItInsertFromCat"]->trigger(); });
  connect(lista_, &QListWidget::currentRowChanged, this, [this](int r) {
    // Clearing and refilling the list changes its current row; without this test odswiez_liste()
    // would lose the index it is about to restore.
    if (odswiezanie_) return;
    form_.lb_knrs_ItemIndex = r;
    // The hint belongs to the whole list and follows its current row, not the row under the mouse.
    lista_->setToolTip(to_qt(form_.lb_knrs_Hint()));
  });
  // Each command acts on the control that has the focus when it runs,
  // however the focus came there (a click, Tab, a menu).
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* teraz) {
    // A null widget means that the application lost the focus. That case, other windows and the
    // menu bar leave the target alone, so a command chosen from the main menu still acts on the
    // control the user came from.
    if (teraz == nullptr || !isAncestorOf(teraz) || qobject_cast<QMenuBar*>(teraz)) return;
    // Every other widget of this window counts as the tree: moving from the search box to a
    // button, for example, makes the tree the target.
    fokus_biblioteki_ = teraz == lista_ || teraz == szukaj_;
    ustal_cel();
  });
  connect(m_el, &QMenu::aboutToShow, this, [this] { odswiez_akcje(); });
  connect(m_poz, &QMenu::aboutToShow, this, [this] { odswiez_akcje(); });
  connect(m_calc, &QMenu::aboutToShow, this, [this] { odswiez_akcje(); });
  connect(pm_tv, &QMenu::aboutToShow, this, [this] { odswiez_akcje(); });
  connect(pm_calc, &QMenu::aboutToShow, this, [this] { odswiez_akcje(); });

  // Positions move by dragging them in the tree; library positions are
  // dragged from the list onto a node. The form does the move itself.
  drzewo_->setDragEnabled(true);
  drzewo_->setAcceptDrops(true);
  drzewo_->setDragDropMode(QAbstractItemView::DragDrop);
  // The form decides what a double click on a node does, so the tree must not also fold it by
  // itself; the slot below does the folding when the form asks for it.
  drzewo_->setExpandsOnDoubleClick(false);
  // Drag and drop events arrive at the viewport, but keys arrive at the tree itself, so the filter
  // has to sit on both.
  drzewo_->viewport()->installEventFilter(this);
  drzewo_->installEventFilter(this);
  lista_->setDragEnabled(true);
  lista_->setDragDropMode(QAbstractItemView::DragOnly);
  connect(drzewo_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* it) {
    form_.cel = TtKosztorys::Cel::drzewo;
    form_.tv_kosztDblClick();
    // The node is just folded or unfolded. The return skips odswiez(), which would build the tree
    // anew and lose this change.
    if (form_.rozwin_wezel) {
      it->setExpanded(!it->isExpanded());
      return;
    }
    odswiez();
  });
}

// Tells the form which control its commands mean. It runs before a handler and before the enabled
// states are asked for, so both are judged for the same control.
void EstimateView::ustal_cel() {
  form_.cel = fokus_biblioteki_ ? TtKosztorys::Cel::biblioteka : TtKosztorys::Cel::drzewo;
}

// Brings ticks and enabled states up to date. The menus call it just before they open, since the
// selection, the clipboard or the focus may have changed since the last full refresh.
void EstimateView::odswiez_akcje() {
  ustal_cel();
  // "Kosztorys ujemny" is ticked while the current estimate is negative.
  const kosztorysy& k = program_.kosztorysy_projektu;
  const std::size_t biezacy = program_.koszty.biezacy_kosztorys;
  // The range test comes first and guards the index: with no estimates the size is 0, 0 < 0 is
  // false, and the list is not read. The command then stays unticked.
  akcje_["a_NegativeValueCalc"]->setChecked(biezacy < k.lista_kosztorysow.size() &&
                                            k.lista_kosztorysow[biezacy].znak < 0);
  akcje_["a_ElemDelete"]->setEnabled(form_.a_ElemDelete_Enabled());
  akcje_["mi_CalcElEdit"]->setEnabled(form_.mi_CalcElEdit_Enabled());
  akcje_["a_ItemDuplicate"]->setEnabled(form_.a_ItemDuplicate_Enabled());
  akcje_["a_ItemPaste"]->setEnabled(form_.a_ItemPaste_Enabled());
}

// Finishes a drop: z_drzewa is true for a position moved within the tree and false for one from
// the library. The point is in viewport coordinates, and a drop below the last node passes -1 to
// the form.
void EstimateView::upusc_na(bool z_drzewa, const QPoint& punkt) {
  form_.tv_kosztDragDrop(z_drzewa, wezel_pod(punkt));
  odswiez();
}

// Returns the index that odswiez_drzewo() stored in the node, or -1 where there is none. It points
// into form_.tv_koszt, so it holds until that list changes; the tree must be rebuilt before it is
// asked again.
int EstimateView::wezel_pod(const QPoint& punkt) const {
  QTreeWidgetItem* it = drzewo_->itemAt(punkt);
  return it ? it->data(0, Qt::UserRole).toInt() : -1;
}

// Gives null for an unknown name. It uses find() because operator[] would insert an empty entry
// and cannot be used in a const method. The window keeps ownership of the action.
QAction* EstimateView::akcja(const std::string& nazwa) const {
  const auto it = akcje_.find(nazwa);
  return it == akcje_.end() ? nullptr : it->second;
}

// The common path of the commands. The target is set first so that the handler works on the
// control in use, and everything is redrawn afterwards because the view is not told what the
// handler changed.
void EstimateView::wykonaj(void (TtKosztorys::*handler)()) {
  ustal_cel();
  (form_.*handler)();
  odswiez();
}

// Builds the library list anew. Row i shows entry i of form_.lb_knrs_Items, so row numbers and
// form indexes can be exchanged without conversion; keep one row for each entry.
void EstimateView::odswiez_liste() {
  odswiezanie_ = true;
  lista_->clear();
  for (int i = 0; i < static_cast<int>(form_.lb_knrs_Items.size()); ++i) {
    auto* it = new QListWidgetItem(to_qt(form_.lb_knrs_Tekst(i)), lista_);
    // An entry without a position gives null and keeps the plain look. Otherwise the row takes the
    // position's colour, and aliases are set in italics.
    if (const koszt_pozycja* p = form_.pozycja_listy(i)) {
      it->setBackground(kolor_qt(p->kolor));
      if (p->opis == "alias") {
        QFont f = it->font();
        f.setItalic(true);
        it->setFont(f);
      }
    }
    // This size replaces the measured one: each row is 15 pixels high, and a width of 0 keeps long
    // texts from widening the list's scroll range.
    it->setSizeHint(QSize(0, 15));
  }
  // Restores the form's choice after clear() dropped it; an index of -1 leaves no row current.
  lista_->setCurrentRow(form_.lb_knrs_ItemIndex);
  // The flag is a plain bool, not a counter, so it ends up false even if the caller had set it.
  // Call this after a guarded stretch, as odswiez() does, and not inside one.
  odswiezanie_ = false;
}

// Turns the form's flat list into two levels. An entry with pozycja below 0 opens an element at
// the top, and the entries after it become its children: -1, 0, 1, -1, 0 gives two elements, the
// first with two positions and the second with one. A position that comes before any element
// stands at the top level itself.
void EstimateView::odswiez_drzewo() {
  odswiezanie_ = true;
  drzewo_->clear();
  QTreeWidgetItem* element = nullptr;
  QTreeWidgetItem* wybrany = nullptr;
  for (int i = 0; i < static_cast<int>(form_.tv_koszt.size()); ++i) {
    const TtKosztorys::Wezel& w = form_.tv_koszt[static_cast<std::size_t>(i)];
    QTreeWidgetItem* it = w.pozycja < 0 || element == nullptr ? new QTreeWidgetItem(drzewo_)
                                                              : new QTreeWidgetItem(element);
    if (w.pozycja < 0) element = it;
    it->setText(0, to_qt(w.tekst));
    // The index, not a pointer, links the node to the form; the selection slot and wezel_pod()
    // read it back.
    it->setData(0, Qt::UserRole, i);
    if (i == form_.tv_koszt_Selected) wybrany = it;
  }
  // Must follow the loop, since expandAll() affects the nodes that exist at that moment. Folding
  // done by hand is not kept over a rebuild.
  if (form_.tv_koszt_Rozwiniete) drzewo_->expandAll();
  odswiez_akcje();
  // Still under the flag: this choice came from the form and need not be reported back to it by
  // zaznacz_wezel().
  if (wybrany) drzewo_->setCurrentItem(wybrany);
  odswiezanie_ = false;
}

// Copies texts the form has already worked out, so it can run alone after a change of node,
// without a rebuild. A colour other than the two named ones shows as black.
void EstimateView::odswiez_etykiety() {
  opis_->setText(to_qt(form_.l_Descr));
  const char* kolor = form_.l_Descr_Kolor == TtKosztorys::KolorObmiaru::czerwony    ? "red"
                      : form_.l_Descr_Kolor == TtKosztorys::KolorObmiaru::niebieski ? "blue"
                                                                                     : "black";
  opis_->setStyleSheet(QString("color: %1").arg(kolor));
  suma_->setText(to_qt(form_.l_Sum));
  suma_wszystkich_->setText(to_qt(form_.l_SumAll));
}

// Fills the whole window from the form. Tabs, search text and alias tick are set under the flag;
// the list and the tree then guard themselves, and the labels come last.
void EstimateView::odswiez() {
  setWindowTitle(to_qt(form_.Caption));
  odswiezanie_ = true;
  while (zakladki_->count() > 0) zakladki_->removeTab(0);
  for (const std::string& t : form_.tab_koss_Tabs) zakladki_->addTab(to_qt(t));
  // Comes after the tabs are added, because QTabBar ignores an index it does not have yet.
  zakladki_->setCurrentIndex(form_.tab_koss_TabIndex);
  // The text is compared first because setText() moves the cursor to the end, which would disturb
  // someone typing in the middle of a word.
  if (szukaj_->text() != to_qt(form_.e_search)) szukaj_->setText(to_qt(form_.e_search));
  // This can emit toggled, whose slot calls odswiez_liste() and so clears odswiezanie_. It
  // therefore has to stay the last step of the guarded part: tabs rebuilt after it would be taken
  // for the user's choice.
  aliasy_->setChecked(form_.mi_ShowAliases);
  odswiezanie_ = false;
  odswiez_liste();
  odswiez_drzewo();
  odswiez_etykiety();
}

// FormShow() runs before odswiez(), so the widgets take the state the form has prepared for this
// showing and not the one left from the last.
void EstimateView::showEvent(QShowEvent* event) {
  form_.FormShow();
  odswiez();
  QDialog::showEvent(event);
}

// The form hears of the closing while the window is still shown; the base class then hides it and
// sets the result.
void EstimateView::done(int result) {
  form_.FormClose();
  QDialog::done(result);
}

// Watches the search box, the library list, the tree and the tree's viewport. Returning true ends
// the event there, so the widget itself does not see it.
bool EstimateView::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(event);
    if (watched == szukaj_ && (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down)) {
      // The form moves its own index and the list follows, while the focus stays in the search box
      // so that typing can go on. The row change writes the same index back and renews the hint.
      form_.e_searchKeyDown(k->key() == Qt::Key_Up);
      lista_->setCurrentRow(form_.lb_knrs_ItemIndex);
      return true;
    }
    if (watched == lista_ || watched == szukaj_) {
      // Enter inserts the chosen library position, Ctrl+Enter edits it.
      if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        const bool ctrl = (k->modifiers() & Qt::ControlModifier) != 0;
        akcje_[ctrl ? "a_ItemEdit" : "mi_CalcItInsertFromCat"]->trigger();
        // The key must stop here: passed on, Enter would reach the dialog, which could press one
        // of its buttons and close the window.
        return true;
      }
    }
    if (watched == drzewo_ && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
      wykonaj(&TtKosztorys::tv_kosztKeyDown_Enter);
      return true;
    }
  } else if (watched == drzewo_->viewport() &&
             (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove)) {
    // Qt's drag enter and drag move events both derive from QDropEvent, so one cast serves for the
    // two.
    auto* d = static_cast<QDropEvent*>(event);
    const bool z_drzewa = d->source() == drzewo_;
    const int nad = wezel_pod(d->position().toPoint());
    // Entering is accepted on the source alone, because Qt sends no move events to a widget that
    // refused the entry. Whether the node under the mouse can take the position is asked on each
    // move, so one refused node does not end the drag.
    if ((z_drzewa || d->source() == lista_) && (event->type() == QEvent::DragEnter || form_.tv_kosztDragOver(z_drzewa, nad))) {
      // An element opens while something is dragged over it, so the positions inside can be
      // reached without letting go.
      if (QTreeWidgetItem* it = drzewo_->itemAt(d->position().toPoint()); it && it->childCount() > 0) it->setExpanded(true);
      d->acceptProposedAction();
    } else {
      d->ignore();
    }
    // Keeps the tree's own drag code out, which would otherwise judge the target by its own rules.
    return true;
  } else if (watched == drzewo_->viewport() && event->type() == QEvent::Drop) {
    auto* d = static_cast<QDropEvent*>(event);
    const bool z_drzewa = d->source() == drzewo_;
    if (z_drzewa || d->source() == lista_) {
      upusc_na(z_drzewa, d->position().toPoint());
      // The form moved the data; the view's own move is not wanted.
      d->setDropAction(Qt::IgnoreAction);
      // Use accept() and not acceptProposedAction() here: the latter would set the proposed action
      // again, and after a move the source view removes the rows it dragged.
      d->accept();
    }
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

// --- The parameters dialog ---

EstimatePropView::EstimatePropView(TtKosztorysProp& form, QWidget* parent) : QDialog(parent), form_(form) {
  setObjectName("TtKosztorysProp");
  setWindowTitle(to_qt(form.Caption));
  resize(470, 330);
  auto* uklad = new QVBoxLayout(this);
  // The pages are added as main 0, prices 1 and parameters 2. odswiez() uses these numbers to open
  // the page of a refused field, so the order must not change alone.
  strony_ = new QTabWidget(this);
  uklad->addWidget(strony_);

  auto* glowne = new QWidget;
  glowne->setObjectName("ts_Main");
  auto* g = new QGridLayout(glowne);
  zapisz_z_projektem_ = new QCheckBox(glowne);
  zapisz_z_projektem_->setObjectName("cb_SaveCalcParamsInZEN");
  g->addWidget(zapisz_z_projektem_, 0, 0, 1, 3);
  auto* l_kind = new QLabel(glowne);
  l_kind->setObjectName("l_CalcKind");
  rodzaj_ = new QComboBox(glowne);
  rodzaj_->setObjectName("cb_CalcKind");
  rodzaj_->setEditable(true);
  // The list of kinds starts empty and is filled when the box gets the focus; until then the box
  // shows just the text set by odswiez().
  rodzaj_->installEventFilter(this);
  QPushButton* dostosuj = przycisk(glowne, "b_ListCustomize");
  g->addWidget(l_kind, 1, 0);
  g->addWidget(rodzaj_, 1, 1);
  g->addWidget(dostosuj, 1, 2);
  g->setRowStretch(2, 1);
  strony_->addTab(glowne, QString());

  auto* ceny = new QWidget;
  ceny->setObjectName("ts_Prices");
  auto* c = new QGridLayout(ceny);
  const char* etykiety[] = {"l_Materials", "l_CorrectionRateM", "l_Tools", "l_CorrectionRateS"};
  for (int i = 0; i < 4; ++i) {
    auto* l = new QLabel(ceny);
    l->setObjectName(etykiety[i]);
    // Two labels to a row: i = 0 and 1 go to row 0, columns 0 and 1, and i = 2 and 3 to row 1.
    // Column 2 is left for the fields.
    c->addWidget(l, i / 2, i % 2);
  }
  cor_m_ = new QLineEdit(ceny);
  cor_m_->setObjectName("e_CorM");
  cor_s_ = new QLineEdit(ceny);
  cor_s_->setObjectName("e_CorS");
  c->addWidget(cor_m_, 0, 2);
  c->addWidget(cor_s_, 1, 2);
  jednolita_ = new QCheckBox(ceny);
  jednolita_->setObjectName("cb_SingleJobRate");
  stawka_ = new QLineEdit(ceny);
  stawka_->setObjectName("e_JobRate");
  // The correction rates and the job rate take real numbers, typed or pasted.
  for (QLineEdit* e : {cor_m_, cor_s_, stawka_})
    filtruj_pole(e, [this](char32_t key, const std::string& tekst) { return form_.e_JobRateKeyPress(key, tekst); });
  c->addWidget(jednolita_, 2, 0, 1, 2);
  c->addWidget(stawka_, 2, 2);
  auto* metoda = new QGroupBox(ceny);
  metoda->setObjectName("rg_CalculationMode");
  auto* m = new QHBoxLayout(metoda);
  const platform::Component* rg = form.component("rg_CalculationMode");
  // Button i stands for rg_CalculationMode == i. Sharing one parent makes the radio buttons
  // exclude each other.
  for (int i = 0; i < 3; ++i) {
    metody_[i] = new QRadioButton(metoda);
    // Without the registered component, or with fewer than three items in it, the remaining
    // buttons are created without a caption.
    if (rg && i < static_cast<int>(rg->items.size())) metody_[i]->setText(to_qt(rg->items[static_cast<std::size_t>(i)]));
    m->addWidget(metody_[i]);
  }
  c->addWidget(metoda, 3, 0, 1, 3);
  strony_->addTab(ceny, QString());

  auto* narzuty = new QWidget;
  narzuty->setObjectName("ts_Params");
  auto* n = new QVBoxLayout(narzuty);
  parametry_ = new QTableWidget(TtKosztorysProp::wiersze_parametrow, 2, narzuty);
  parametry_->setObjectName("sag_Params");
  parametry_->horizontalHeader()->hide();
  parametry_->verticalHeader()->hide();
  parametry_->setColumnWidth(0, 350);
  parametry_->setColumnWidth(1, 50);
  parametry_->horizontalHeader()->setStretchLastSection(true);
  parametry_->verticalHeader()->setDefaultSectionSize(22);
  // The cell editors take the grid's key filter.
  parametry_->setItemDelegate(new FiltrowanyEdytor(this, parametry_));
  n->addWidget(parametry_);
  strony_->addTab(narzuty, QString());
  podpisz_strony(strony_, form);

  const auto [anuluj, zapisz, ok] = przyciski_zapisu(this, uklad);
  connect(anuluj, &QPushButton::clicked, this, [this] { form_.b_CancelClick(); });
  connect(ok, &QPushButton::clicked, this, [this] {
    do_formy();
    // A false result means that the form did not take the values; the refresh then leads the user
    // to the field it names in blad_pole.
    if (!form_.b_OKClick()) odswiez();
  });
  connect(zapisz, &QPushButton::clicked, this, [this] {
    do_formy();
    // Visible is tested as well, so that no refresh moves the focus about in a dialog that the
    // handler has closed.
    if (!form_.b_SaveClick() && form_.Visible) odswiez();
  });
  connect(dostosuj, &QPushButton::clicked, this, [this] { form_.b_ListCustomizeClick(); });
}

// Hands the texts over as typed, without converting them to numbers, so a refused value can be
// shown again unchanged.
void EstimatePropView::do_formy() {
  form_.cb_SaveCalcParamsInZEN = zapisz_z_projektem_->isChecked();
  form_.cb_CalcKind = from_qt(rodzaj_->currentText());
  form_.e_CorM = from_qt(cor_m_->text());
  form_.e_CorS = from_qt(cor_s_->text());
  form_.cb_SingleJobRate = jednolita_->isChecked();
  form_.e_JobRate = from_qt(stawka_->text());
  // If no button is checked, the form keeps the mode it had.
  for (int i = 0; i < 3; ++i)
    if (metody_[i]->isChecked()) form_.rg_CalculationMode = i;
  for (int r = 0; r < TtKosztorysProp::wiersze_parametrow; ++r) {
    const QTableWidgetItem* it = parametry_->item(r, 1);
    // item() gives null for a cell that was not filled yet, and that counts as an empty text.
    form_.sag_Params[static_cast<std::size_t>(r)] = it ? from_qt(it->text()) : std::string();
  }
}

void EstimatePropView::odswiez() {
  setWindowTitle(to_qt(form_.Caption));
  zapisz_z_projektem_->setChecked(form_.cb_SaveCalcParamsInZEN);
  rodzaj_->setEditText(to_qt(form_.cb_CalcKind));
  cor_m_->setText(to_qt(form_.e_CorM));
  cor_s_->setText(to_qt(form_.e_CorS));
  jednolita_->setChecked(form_.cb_SingleJobRate);
  stawka_->setText(to_qt(form_.e_JobRate));
  // A mode outside 0 to 2 leaves the buttons as they are, because it would index past metody_.
  if (form_.rg_CalculationMode >= 0 && form_.rg_CalculationMode <= 2) metody_[form_.rg_CalculationMode]->setChecked(true);
  for (int r = 0; r < TtKosztorysProp::wiersze_parametrow; ++r) {
    auto* opis = new QTableWidgetItem(to_qt(form_.sag_Params_Opisy[static_cast<std::size_t>(r)]));
    opis->setFlags(opis->flags() & ~Qt::ItemIsEditable);
    // The table owns its items and deletes the old one here, so a pointer to an item does not
    // outlive a refresh.
    parametry_->setItem(r, 0, opis);
    parametry_->setItem(r, 1, new QTableWidgetItem(to_qt(form_.sag_Params[static_cast<std::size_t>(r)])));
  }
  // A refused field keeps the user there.
  if (form_.blad_pole == "e_CorM" || form_.blad_pole == "e_CorS" || form_.blad_pole == "e_JobRate") {
    // The page comes to the front first, as a field on a hidden page cannot take the focus. The
    // text is selected so that typing replaces it.
    strony_->setCurrentIndex(1);
    QLineEdit* pole = form_.blad_pole == "e_CorM" ? cor_m_ : form_.blad_pole == "e_CorS" ? cor_s_ : stawka_;
    pole->setFocus();
    pole->selectAll();
  } else if (form_.blad_pole == "sag_Params") {
    strony_->setCurrentIndex(2);
    parametry_->setCurrentCell(form_.blad_wiersz, 1);
    parametry_->setFocus();
  }
}

// Lets the form prepare its list of kinds and rewrites the box only when that list differs from
// what the box holds, so an unchanged list is left undisturbed.
void EstimatePropView::odswiez_rodzaje() {
  form_.cb_CalcKindEnter();
  QStringList rodzaje;
  for (const std::string& i : form_.cb_CalcKind_Items) rodzaje << to_qt(i);
  QStringList byly;
  for (int i = 0; i < rodzaj_->count(); ++i) byly << rodzaj_->itemText(i);
  if (rodzaje == byly) return;
  // The text in the box stays as typed or chosen.
  const QString tekst = rodzaj_->currentText();
  const QSignalBlocker blokada(rodzaj_);
  rodzaj_->clear();
  rodzaj_->addItems(rodzaje);
  // clear() emptied the text, and filling an empty box may choose its first entry, so the saved
  // text has to go back in last.
  rodzaj_->setEditText(tekst);
}

// Edits dropped by Cancel were not passed to the form, so filling the fields at each showing
// replaces them with the form's values.
void EstimatePropView::showEvent(QShowEvent* event) {
  odswiez();
  QDialog::showEvent(event);
}

bool EstimatePropView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == rodzaj_ && event->type() == QEvent::FocusIn) {
    // The kind list is filled afresh whenever the box gets the focus, but for
    // the focus its own list gives back on closing: a choice is still being
    // made then, and emptying the list under it would lose it.
    if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) odswiez_rodzaje();
    // The event goes on to the box, which still has to take the focus itself.
    return false;
  }
  // A cell editor of the parameters' grid.
  if (filtruj_klawisz(watched, event, [this](char32_t key, const std::string& tekst) {
        // The current row tells the form which parameter the key is meant for; the cell editor
        // does not know its row.
        return form_.sag_ParamsKeyPress(parametry_->currentRow(), key, tekst);
      }))
    return true;
  return QDialog::eventFilter(watched, event);
}

// --- The cost options ---

EstimateOptionsView::EstimateOptionsView(TtKosztorysOptions& form, QWidget* parent) : QDialog(parent), form_(form) {
  setObjectName("TtKosztorysOptions");
  setWindowTitle(to_qt(form.Caption));
  resize(460, 320);
  auto* uklad = new QVBoxLayout(this);
  auto* strony = new QTabWidget(this);
  uklad->addWidget(strony);
  auto* opcje = new QWidget;
  opcje->setObjectName("ts_Options");
  auto* g = new QGridLayout(opcje);
  tylko_biezaca_ = new QCheckBox(opcje);
  tylko_biezaca_->setObjectName("cb_OnlyActiveTab");
  ciagla_ = new QCheckBox(opcje);
  ciagla_->setObjectName("cb_ContinuousPosNumbering");
  g->addWidget(tylko_biezaca_, 0, 0, 1, 4);
  g->addWidget(ciagla_, 1, 0, 1, 4);
  // One file row: the object names of its label, path field and buttons, and the value that tells
  // the form which file is meant. A null edytuj means that the row has no edit button.
  struct Wiersz {
    const char* etykieta;
    const char* pole;
    const char* wybierz;
    const char* edytuj;
    TtKosztorysOptions::Plik plik;
  };
  // The order is shared with pliki_ and with the arrays of texts and hints in odswiez(); a row
  // added or moved here must be changed there too.
  const Wiersz wiersze[] = {
      {"l_CalcTemplate", "e_CalcTemplate", "sb_ChooseTemplateFile", "sb_EditTemplateFile",
       TtKosztorysOptions::Plik::szablon},
      {"l_CalcLibrary", "e_CalcLibrary", "sb_ChooseLibraryFile", "sb_EditLibraryFile",
       TtKosztorysOptions::Plik::biblioteka},
      {"l_Catalog", "e_Catalog", "sb_ChooseCatalogFile", nullptr, TtKosztorysOptions::Plik::katalog},
  };
  for (int i = 0; i < 3; ++i) {
    const Wiersz& w = wiersze[i];
    auto* l = new QLabel(opcje);
    l->setObjectName(w.etykieta);
    pliki_[i] = new QLineEdit(opcje);
    pliki_[i]->setObjectName(w.pole);
    // The path changes just by way of the form's file choice, which is why do_formy() does not
    // read these fields.
    pliki_[i]->setReadOnly(true);
    auto* wybierz = new QToolButton(opcje);
    wybierz->setObjectName(w.wybierz);
    // The file kind is copied into the lambda, because w refers to a local array that is gone by
    // the time of a click.
    connect(wybierz, &QToolButton::clicked, this, [this, p = w.plik] {
      form_.sb_ChooseTemplateFileClick(p);
      odswiez();
    });
    // Rows 0 and 1 hold the check boxes, so i = 0 to 2 lands in rows 2 to 4, and the rounding box
    // follows in row 5.
    g->addWidget(l, i + 2, 0);
    g->addWidget(pliki_[i], i + 2, 1);
    g->addWidget(wybierz, i + 2, 2);
    if (w.edytuj) {
      auto* edytuj = new QToolButton(opcje);
      edytuj->setObjectName(w.edytuj);
      connect(edytuj, &QToolButton::clicked, this, [this, p = w.plik] { form_.sb_EditTemplateFileClick(p); });
      g->addWidget(edytuj, i + 2, 3);
    }
  }
  zaokraglenia_ = new QCheckBox(opcje);
  zaokraglenia_->setObjectName("cb_RoundingCorrection");
  g->addWidget(zaokraglenia_, 5, 0, 1, 4);
  g->setRowStretch(6, 1);
  strony->addTab(opcje, QString());
  auto* ign = new QWidget;
  ign->setObjectName("ts_Ignored");
  auto* v = new QVBoxLayout(ign);
  ignorowane_ = new QPlainTextEdit(ign);
  ignorowane_->setObjectName("m_IgnoredList");
  informuj_ = new QCheckBox(ign);
  informuj_->setObjectName("cb_IgnoredPositionMessages");
  v->addWidget(ignorowane_, 1);
  v->addWidget(informuj_);
  strony->addTab(ign, QString());
  podpisz_strony(strony, form);
  // The list's edits count at once: the estimate build reads it.
  connect(ignorowane_, &QPlainTextEdit::textChanged, this, [this] {
    form_.m_IgnoredList.clear();
    // Blank lines are dropped and the others trimmed: the lines " a ", "" and "b" give the two
    // entries "a" and "b".
    for (const QString& l : ignorowane_->toPlainText().split('\n'))
      if (!l.trimmed().isEmpty()) form_.m_IgnoredList.push_back(from_qt(l.trimmed()));
  });

  const auto [anuluj, zapisz, ok] = przyciski_zapisu(this, uklad);
  connect(anuluj, &QPushButton::clicked, this, [this] { form_.b_CancelClick(); });
  connect(ok, &QPushButton::clicked, this, [this] {
    do_formy();
    form_.b_OKClick();
  });
  connect(zapisz, &QPushButton::clicked, this, [this] {
    do_formy();
    form_.b_SaveClick();
  });
}

// Takes the check boxes alone. The paths are set by the form itself, and the ignored list is
// passed on at each edit.
void EstimateOptionsView::do_formy() {
  form_.cb_OnlyActiveTab = tylko_biezaca_->isChecked();
  form_.cb_ContinuousPosNumbering = ciagla_->isChecked();
  form_.cb_RoundingCorrection = zaokraglenia_->isChecked();
  form_.cb_IgnoredPositionMessages = informuj_->isChecked();
}

void EstimateOptionsView::odswiez() {
  setWindowTitle(to_qt(form_.Caption));
  tylko_biezaca_->setChecked(form_.cb_OnlyActiveTab);
  ciagla_->setChecked(form_.cb_ContinuousPosNumbering);
  zaokraglenia_->setChecked(form_.cb_RoundingCorrection);
  informuj_->setChecked(form_.cb_IgnoredPositionMessages);
  const std::string* teksty[] = {&form_.e_CalcTemplate, &form_.e_CalcLibrary, &form_.e_Catalog};
  const std::string* podpowiedzi[] = {&form_.e_CalcTemplate_Hint, &form_.e_CalcLibrary_Hint, &form_.e_Catalog_Hint};
  for (int i = 0; i < 3; ++i) {
    pliki_[i]->setText(to_qt(*teksty[i]));
    pliki_[i]->setToolTip(to_qt(*podpowiedzi[i]));
  }
  QString linie;
  for (const std::string& k : form_.m_IgnoredList) linie += to_qt(k) + "\n";
  // Each entry ends with a newline, so "a" and "b" make "a\nb\n". The text is replaced just when
  // it differs, because setPlainText() resets the cursor and the undo history.
  if (ignorowane_->toPlainText() != linie) {
    // Without the blocker textChanged would clear m_IgnoredList and fill it again from the text
    // just made out of it.
    const QSignalBlocker blokada(ignorowane_);
    ignorowane_->setPlainText(linie);
  }
}

void EstimateOptionsView::showEvent(QShowEvent* event) {
  odswiez();
  QDialog::showEvent(event);
}

// --- The alias picker ---

EstimateAliasView::EstimateAliasView(TtKosztorysAlias& form, QWidget* parent) : QDialog(parent), form_(form) {
  setObjectName("TtKosztorysAlias");
  setWindowTitle(to_qt(form.Caption));
  resize(560, 420);
  auto* uklad = new QVBoxLayout(this);
  lista_ = new QListWidget(this);
  lista_->setObjectName("lb_knrs");
  uklad->addWidget(lista_, 1);
  auto* rzad = new QHBoxLayout;
  auto* l = new QLabel(this);
  l->setObjectName("l_Search");
  szukaj_ = new QLineEdit(this);
  szukaj_->setObjectName("e_search");
  szukaj_->installEventFilter(this);
  lista_->installEventFilter(this);
  rzad->addWidget(l);
  rzad->addWidget(szukaj_, 1);
  QPushButton* anuluj = przycisk(this, "b_Cancel");
  QPushButton* ok = przycisk(this, "b_OK");
  rzad->addWidget(anuluj);
  rzad->addWidget(ok);
  uklad->addLayout(rzad);
  connect(szukaj_, &QLineEdit::textEdited, this, [this](const QString& t) {
    form_.e_search = from_qt(t);
    form_.e_searchChange();
    odswiez();
  });
  // The row is written to the form without a test, so code that refills the list has to block its
  // signals, as odswiez() does.
  connect(lista_, &QListWidget::currentRowChanged, this, [this](int r) { form_.lb_knrs_ItemIndex = r; });
  connect(lista_, &QListWidget::itemDoubleClicked, this, [this] { form_.lb_knrsDblClick(); });
  // OK, a double click and Enter all choose through the same handler.
  connect(ok, &QPushButton::clicked, this, [this] { form_.lb_knrsDblClick(); });
  connect(anuluj, &QPushButton::clicked, this, [this] {
    // The result is set before Close(), so it is already in place while the form closes.
    form_.ModalResult = platform::mrCancel;
    form_.Close();
  });
}

void EstimateAliasView::odswiez() {
  setWindowTitle(to_qt(form_.Caption));
  // Without the blocker clear() would report row -1 and overwrite the form's index before it is
  // restored below. It lasts to the end of the method, so restoring the row is silent too.
  const QSignalBlocker blokada(lista_);
  lista_->clear();
  for (int i = 0; i < static_cast<int>(form_.lb_knrs_Items.size()); ++i) {
    auto* it = new QListWidgetItem(to_qt(form_.lb_knrsTekst(i)), lista_);
    if (const koszt_pozycja* p = form_.pozycja_listy(i)) it->setBackground(kolor_qt(p->kolor));
    it->setSizeHint(QSize(0, 16));
  }
  lista_->setCurrentRow(form_.lb_knrs_ItemIndex);
  if (szukaj_->text() != to_qt(form_.e_search)) szukaj_->setText(to_qt(form_.e_search));
}

void EstimateAliasView::showEvent(QShowEvent* event) {
  odswiez();
  // Typing filters at once, without a click into the box.
  szukaj_->setFocus();
  QDialog::showEvent(event);
}

bool EstimateAliasView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == szukaj_ && event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(event);
    if (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down) {
      form_.e_searchKeyDown(k->key() == Qt::Key_Up);
      // The list follows the index the form has just moved, and the focus stays in the search box.
      lista_->setCurrentRow(form_.lb_knrs_ItemIndex);
      return true;
    }
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      form_.lb_knrsDblClick();
      // Stops Enter from reaching the dialog, which would otherwise press one of its auto-default
      // buttons.
      return true;
    }
  }
  // Enter in the list chooses, as a double click does.
  if (watched == lista_ && event->type() == QEvent::KeyPress) {
    const int klawisz = static_cast<QKeyEvent*>(event)->key();
    if (klawisz == Qt::Key_Return || klawisz == Qt::Key_Enter) {
      form_.lb_knrsDblClick();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace zen::ui
