/*
 * Shows the catalogue window and the dialog for one catalogue item as Qt widgets over form
 * objects, which hold the state and decide what an action does. A user action copies what the form
 * needs out of the widgets, calls a form handler and then redraws from the form through odswiez or
 * wypelnij. The grid keeps no rows of its own: MaterialsModel asks the form for its cells, so it
 * has to be reset once the rows have changed. While the catalogue window sets its own controls,
 * odswiezanie_ keeps their signals from coming back as user input. The item dialog closes with OK
 * only when the form accepts the values.
 */
#include "ui/catalogue_view.h"

#include "platform/keys.h"
#include "quantities/ttmaterialprop.h"
#include "quantities/ttmaterials.h"
#include "ui/form_texts.h"
#include "ui/key_filter.h"
#include "ui/qt_canvas.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFont>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>

namespace zen::ui {

namespace {

// Radio buttons in a named group box, numbered from 0.
QButtonGroup* grupa_radiowa(QGroupBox* box, int n) {
  // The box owns the group, the layout and the buttons. A button's id is the very number the form
  // stores, so button(id) and idClicked convert between the two without a table.
  auto* grupa = new QButtonGroup(box);
  auto* uklad = new QHBoxLayout(box);
  for (int i = 0; i < n; ++i) {
    auto* r = new QRadioButton(box);
    grupa->addButton(r, i);
    uklad->addWidget(r);
  }
  return grupa;
}

// The label starts without text and carries just its object name, which is why pokaz_teksty runs
// after all of the labels exist.
QLabel* etykieta(const char* nazwa, QWidget* rodzic) {
  auto* l = new QLabel(rodzic);
  l->setObjectName(nazwa);
  return l;
}

// The unit list draws each unit's code as three grey digits beside its text.
class JednostkaDelegate final : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Paints the whole row without calling the base class, so the background and the selection
  // colours have to be handled here. The text starts 3 pixels from the left edge and the code at
  // 62, which lines the codes up in a column whatever the length of the text.
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const bool wybrany = option.state & QStyle::State_Selected;
    p->fillRect(option.rect, wybrany ? option.palette.highlight() : QBrush(Qt::white));
    const auto w = TtMaterialProp::cb_UnitDrawItem(from_qt(index.data().toString()));
    const QRect r = option.rect;
    p->setPen(wybrany ? option.palette.highlightedText().color() : QColor(Qt::black));
    p->drawText(r.adjusted(3, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, to_qt(w.tekst));
    // The code keeps its grey even in a selected row, where the text takes the highlight colour.
    p->setPen(Qt::gray);
    p->drawText(r.adjusted(62, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, to_qt(w.kod));
  }
};

}  // namespace

MaterialsModel::MaterialsModel(TtMaterials& form, QObject* parent) : QAbstractTableModel(parent), form_(form) {}

// The table is flat: a valid parent means that Qt asks for the children of a cell, and there are
// none.
int MaterialsModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(form_.wiersze.size());
}

int MaterialsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : TtMaterials::kKolumn; }

QVariant MaterialsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int col = index.column();
  switch (role) {
    // Cells takes the column first and the row second, the reverse of the usual QModelIndex order.
    case Qt::DisplayRole: return to_qt(form_.Cells(col, index.row()));
    case Qt::TextAlignmentRole:
      if (col == TtMaterials::kTyp || col == TtMaterials::kJednostka) return int(Qt::AlignCenter);
      if (col == TtMaterials::kIndeks || col == TtMaterials::kCena || col == TtMaterials::kIlosc)
        return int(Qt::AlignRight | Qt::AlignVCenter);
      return {};
    // Colour and weight come from the same query of the form, which is made once for each of the
    // two roles.
    case Qt::ForegroundRole: return QtCanvas::to_qcolor(form_.sag_matsGetCellParams(col, index.row()).kolor);
    case Qt::FontRole: {
      // An empty variant leaves the cell in the view's own font.
      if (!form_.sag_matsGetCellParams(col, index.row()).pogrubienie) return {};
      QFont f;
      f.setBold(true);
      return f;
    }
    default: return {};
  }
}

// Vertical headers number the rows from 1, so section 0 gives 1. Column titles are the items of
// the form's component "sag_mats"; when the component is absent or has fewer items than there are
// columns, the title stays empty.
QVariant MaterialsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Vertical) return section + 1;
  const platform::Component* c = form_.component("sag_mats");
  if (c == nullptr || section < 0 || static_cast<std::size_t>(section) >= c->items.size()) return {};
  return to_qt(c->items[static_cast<std::size_t>(section)]);
}

// Nothing stands between the two calls because the rows live in the form. The reset makes the
// attached view read everything again, and it also drops the selection and the current row, which
// wypelnij then restores from the form.
void MaterialsModel::przeladuj() {
  beginResetModel();
  endResetModel();
}

// The change signals of the filters, tabs and grid are connected after the controls are built and
// captioned, so that setting them up does not run the form's handlers.
MaterialsView::MaterialsView(TtMaterials& form, QWidget* parent) : QDialog(parent), form_(form) {
  setObjectName("TtMaterials");
  resize(900, 620);
  auto* uklad = new QVBoxLayout(this);
  auto* pasek = new QMenuBar(this);
  uklad->setMenuBar(pasek);

  QMenu* katalog = pasek->addMenu(QString());
  katalog->setObjectName("mi_Catalog");
  QMenu* import = nullptr;
  {
    // The file actions of the catalogue; the window's own keys reach them.
    const auto dodaj = [&](const char* nazwa, auto wywolanie, const char* skrot) {
      QAction* a = katalog->addAction(QString());
      a->setObjectName(nazwa);
      if (skrot) a->setShortcut(QKeySequence(skrot));
      // The handler is captured by value, since dodaj and its arguments are gone by the time the
      // action is triggered. odswiez follows because the handler changes the form, not the
      // widgets.
      connect(a, &QAction::triggered, this, [this, wywolanie] {
        wywolanie(form_);
        odswiez();
      });
      return a;
    };
    dodaj("a_CatalogNew", [](TtMaterials& f) { f.a_CatalogNewExecute(); }, "Ctrl+N");
    dodaj("a_CatalogLoad", [](TtMaterials& f) { f.a_CatalogLoadExecute(); }, "Ctrl+O");
    dodaj("a_CatalogAdd", [](TtMaterials& f) { f.a_CatalogAddExecute(); }, nullptr);
    dodaj("a_CatalogSave", [](TtMaterials& f) { f.a_CatalogSaveExecute(); }, "Ctrl+S");
    dodaj("a_CatalogSaveAs", [](TtMaterials& f) { f.a_CatalogSaveAsExecute(); }, nullptr);
    import = katalog->addMenu(QString());
    import->setObjectName("mi_CatImport");
    // The two import items are made by hand because dodaj adds to the main catalogue menu and
    // these belong in its submenu.
    QAction* s = import->addAction(QString());
    s->setObjectName("mi_CatImportS");
    connect(s, &QAction::triggered, this, [this] {
      form_.mi_CatImportSClick();
      odswiez();
    });
    QAction* m = import->addAction(QString());
    m->setObjectName("mi_CatImportM");
    connect(m, &QAction::triggered, this, [this] {
      form_.mi_CatImportMClick();
      odswiez();
    });
    dodaj("a_CatalogClose", [](TtMaterials& f) { f.a_CatalogCloseExecute(); }, nullptr);
  }
  QMenu* material = pasek->addMenu(QString());
  material->setObjectName("mi_Material");
  // The context menu holds the same QAction objects as the material menu, so an action's enabled
  // state is common to both.
  QMenu* podreczne = new QMenu(this);
  // Unlike dodaj, this helper copies the selection into the form first, as the material handlers
  // work on rows. The handler also receives the view, because deleting has to pass on whether the
  // search box has the focus.
  const auto dodaj_m = [&](const char* nazwa, auto wywolanie, const char* skrot) {
    QAction* a = material->addAction(QString());
    a->setObjectName(nazwa);
    // The search box keeps Delete for its text (it takes the key before the shortcut).
    if (skrot) a->setShortcut(QKeySequence(skrot));
    connect(a, &QAction::triggered, this, [this, wywolanie] {
      zaznaczenie_do_formy();
      wywolanie(form_, *this);
      odswiez();
    });
    podreczne->addAction(a);
    return a;
  };
  dodaj_m("a_MaterialAdd", [](TtMaterials& f, MaterialsView&) { f.a_MaterialAddExecute(); }, "Insert");
  dodaj_m("a_MaterialEdit", [](TtMaterials& f, MaterialsView&) { f.a_MaterialEditExecute(false); }, nullptr);
  dodaj_m("a_MaterialDelete",
          [](TtMaterials& f, MaterialsView& v) { f.a_MaterialDeleteExecute(v.e_search()->hasFocus()); }, "Delete");
  dodaj_m("a_PricesCopyCat2Calc", [](TtMaterials& f, MaterialsView&) { f.a_PricesCopyCat2CalcExecute(); }, nullptr);
  dodaj_m("a_PriceCopyCat2Calc", [](TtMaterials& f, MaterialsView&) { f.a_PriceCopyCat2CalcExecute(); }, nullptr);
  dodaj_m("a_PriceCopyCalc2Cat", [](TtMaterials& f, MaterialsView&) { f.a_PriceCopyCalc2CatExecute(); }, nullptr);
  // Both menus bring the enabled states up to date just before they open, so these match the
  // selection of that moment.
  connect(material, &QMenu::aboutToShow, this, [this] { stan_menu(); });
  connect(podreczne, &QMenu::aboutToShow, this, [this] { stan_menu(); });
  QMenu* kosztorys = pasek->addMenu(QString());
  kosztorys->setObjectName("mi_Calc");
  QAction* nowy = kosztorys->addAction(QString());
  nowy->setObjectName("a_CreateCatalogFromCalcBase");
  connect(nowy, &QAction::triggered, this, [this] {
    form_.a_CreateCatalogFromCalcBaseExecute();
    odswiez();
  });

  // Both tabs start without text; wypelnij renews the first one's title at each refill.
  zakladki_ = new QTabBar(this);
  zakladki_->setObjectName("tc_CatCal");
  zakladki_->addTab(QString());
  zakladki_->addTab(QString());
  uklad->addWidget(zakladki_);

  // Filters.
  auto* filtry = new QGroupBox(this);
  filtry->setObjectName("gb_Filters");
  auto* f = new QGridLayout(filtry);
  f->addWidget(etykieta("l_search", filtry), 0, 0);
  szukaj_ = new QLineEdit(filtry);
  szukaj_->setObjectName("e_search");
  // The filter sees Up, Down, Enter and the Ctrl keys before the line edit does, so the form can
  // use them while the user types.
  szukaj_->installEventFilter(this);
  f->addWidget(szukaj_, 0, 1);
  auto* w_czym = new QGroupBox(filtry);
  w_czym->setObjectName("rg_SearchIn");
  szukaj_w_ = grupa_radiowa(w_czym, 3);
  f->addWidget(w_czym, 1, 0, 1, 2);
  auto* gdzie = new QGroupBox(filtry);
  gdzie->setObjectName("rg_SearchWide");
  szukaj_gdzie_ = grupa_radiowa(gdzie, 2);
  f->addWidget(gdzie, 2, 0, 1, 2);
  auto* pokaz = new QGroupBox(filtry);
  pokaz->setObjectName("gb_Show");
  auto* p = new QHBoxLayout(pokaz);
  // Each pair holds the address of a member and an object name. The loop creates the check box and
  // stores it through the address, so these members are null until here.
  for (auto [wsk, nazwa] : {std::pair{&cb_r_, "cb_r"}, std::pair{&cb_m_, "cb_m"}, std::pair{&cb_s_, "cb_s"},
                            std::pair{&uzyte_, "cb_OnlyUsed"}, std::pair{&zerowe_, "cb_OnlyWithZeroPrice"}}) {
    *wsk = new QCheckBox(pokaz);
    (*wsk)->setObjectName(nazwa);
    p->addWidget(*wsk);
  }
  f->addWidget(pokaz, 0, 2, 2, 1);
  auto* sort = new QHBoxLayout;
  sort->addWidget(etykieta("l_SortBy", filtry));
  sortuj_ = new QComboBox(filtry);
  sortuj_->setObjectName("cb_SortBy");
  // The form stores just the index, so the order of the entries matters. Adding the first entry
  // moves the current index from -1 to 0; the signal is not connected yet, so the form's choice
  // stays untouched.
  sortuj_->addItems({QString(), QString(), QString(), QString()});
  sort->addWidget(sortuj_);
  f->addLayout(sort, 2, 2);
  uklad->addWidget(filtry);

  tabela_ = new QTableView(this);
  tabela_->setObjectName("sag_mats");
  model_ = new MaterialsModel(form_, tabela_);
  tabela_->setModel(model_);
  tabela_->setSelectionBehavior(QAbstractItemView::SelectRows);
  // The form keeps the selection as one range, Sel_Top to Sel_Bottom, so a selection with gaps
  // could not be passed on.
  tabela_->setSelectionMode(QAbstractItemView::ContiguousSelection);
  tabela_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tabela_->verticalHeader()->setDefaultSectionSize(20);
  tabela_->verticalHeader()->hide();
  for (int c = 0; c < TtMaterials::kKolumn; ++c) tabela_->setColumnWidth(c, TtMaterials::kSzerokosci[c]);
  // The column is hidden rather than left out, which keeps the model's column numbers equal to the
  // form's constants.
  tabela_->setColumnHidden(TtMaterials::kIdx, true);
  tabela_->setContextMenuPolicy(Qt::CustomContextMenu);
  // Needed for Copy and Enter, which the form handles instead of the table.
  tabela_->installEventFilter(this);
  uklad->addWidget(tabela_, 1);

  auto* dol = new QHBoxLayout;
  znaleziono_ = new QLabel(this);
  znaleziono_->setObjectName("l_Found");
  suma_ = new QLabel(this);
  suma_->setObjectName("l_SumAll");
  suma_->setStyleSheet("color: navy; font-weight: bold;");
  pb_ = new QProgressBar(this);
  pb_->setObjectName("pb");
  pb_->setVisible(false);
  auto* anuluj = new QPushButton(this);
  anuluj->setObjectName("b_Cancel");
  auto* ok = new QPushButton(this);
  ok->setObjectName("b_OK");
  dol->addWidget(znaleziono_);
  dol->addWidget(suma_, 1);
  dol->addWidget(pb_);
  dol->addWidget(anuluj);
  dol->addWidget(ok);
  uklad->addLayout(dol);
  // The controls above were created without captions, so this comes after the last of them.
  pokaz_teksty(this, form_);

  // A scroll area reports the position relative to its viewport, so it is the viewport that maps
  // it to the screen.
  connect(tabela_, &QWidget::customContextMenuRequested, this,
          [this, podreczne](const QPoint& pos) { podreczne->popup(tabela_->viewport()->mapToGlobal(pos)); });
  connect(tabela_, &QAbstractItemView::doubleClicked, this, [this] {
    zaznaczenie_do_formy();
    // Holding Ctrl during the double click sets the argument that the menu's edit action passes as
    // false.
    form_.a_MaterialEditExecute(QApplication::keyboardModifiers() & Qt::ControlModifier);
    odswiez();
  });
  // The table's own sorting is not used: the form orders its rows, and the reset grid then reads
  // them in the new order.
  connect(tabela_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int col) {
    form_.sortuj(col);
    model_->przeladuj();
    odswiez();
  });
  // Has to follow setModel, which gives the table a new selection model. Here just the title is
  // read again; a full refill would set the selection anew from within its own signal.
  connect(tabela_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
    if (odswiezanie_) return;
    zaznaczenie_do_formy();
    setWindowTitle(to_qt(form_.Caption));
  });
  connect(zakladki_, &QTabBar::currentChanged, this, [this](int i) {
    if (odswiezanie_) return;
    form_.tc_CatCal_TabIndex = i;
    form_.tc_CatCalChange();
    wypelnij();
  });
  // textEdited fires for the user's edits and not for setText, so no check of odswiezanie_ is
  // needed. wypelnij is called instead of odswiez, as the filter controls already show what the
  // user chose.
  connect(szukaj_, &QLineEdit::textEdited, this, [this](const QString& t) {
    form_.e_search = from_qt(t);
    form_.FormShow();
    wypelnij();
  });
  // idClicked, too, comes from clicks and not from setChecked, so it needs no guard.
  connect(szukaj_w_, &QButtonGroup::idClicked, this, [this](int id) {
    form_.rg_SearchIn = id;
    form_.FormShow();
    wypelnij();
  });
  connect(szukaj_gdzie_, &QButtonGroup::idClicked, this, [this](int id) {
    form_.rg_SearchWide = id;
    form_.rg_SearchWideClick();
    wypelnij();
  });
  // toggled also fires when odswiez calls setChecked, hence the guard. Without it the first box
  // set would copy the old state of the others over the form's values.
  for (QCheckBox* c : {cb_r_, cb_m_, cb_s_, uzyte_, zerowe_})
    connect(c, &QCheckBox::toggled, this, [this] {
      if (odswiezanie_) return;
      form_.cb_r = cb_r_->isChecked();
      form_.cb_m = cb_m_->isChecked();
      form_.cb_s = cb_s_->isChecked();
      form_.cb_OnlyUsed = uzyte_->isChecked();
      form_.cb_OnlyWithZeroPrice = zerowe_->isChecked();
      form_.FormShow();
      wypelnij();
    });
  // This signal also fires for setCurrentIndex in odswiez, so it needs the guard as well.
  connect(sortuj_, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (odswiezanie_) return;
    form_.cb_SortBy = i;
    form_.FormShow();
    wypelnij();
  });
  // Goes through the overridden reject, which asks the form before the window closes.
  connect(anuluj, &QPushButton::clicked, this, [this] { reject(); });
  connect(ok, &QPushButton::clicked, this, [this] { form_.b_OKClick(); });
  // Lets the bar repaint while a long handler is still running. User input is held back, because a
  // click or key delivered now could start another form action in the middle of the first.
  form_.pokaz_postep = [this] {
    pb_->setVisible(form_.pb_Visible);
    pb_->setValue(form_.pb_Position);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  };
}

// The selection goes to the form first, since mi_MaterialClick answers for the form's rows and not
// for the table's.
void MaterialsView::stan_menu() {
  zaznaczenie_do_formy();
  const TtMaterials::StanMenu s = form_.mi_MaterialClick();
  const auto ustaw = [this](const char* nazwa, bool wlaczona) {
    // Actions are looked up by the object names given in the constructor. A name that matches
    // nothing changes nothing and raises no error, so the two lists have to be kept in step.
    for (QAction* a : findChildren<QAction*>(nazwa)) a->setEnabled(wlaczona);
  };
  ustaw("a_PriceCopyCalc2Cat", s.a_PriceCopyCalc2Cat);
  ustaw("a_PriceCopyCat2Calc", s.a_PriceCopyCat2Calc);
  ustaw("a_PricesCopyCat2Calc", s.a_PricesCopyCat2Calc);
  ustaw("a_MaterialAdd", s.a_MaterialAdd);
  ustaw("a_MaterialDelete", s.a_MaterialDelete);
  ustaw("a_MaterialEdit", s.a_MaterialEdit);
}

// Passes the current row and the selected rows to the form. It has to run before a handler that
// works on either of them.
void MaterialsView::zaznaczenie_do_formy() {
  const QModelIndexList wiersze = tabela_->selectionModel()->selectedRows();
  const QModelIndex biezacy = tabela_->currentIndex();
  // The current row goes first because an empty selection falls back to form_.Row, which makes a
  // range of that single row.
  if (biezacy.isValid()) form_.sag_matsSelectCell(biezacy.row());
  if (wiersze.isEmpty()) {
    form_.Sel_Top = form_.Sel_Bottom = form_.Row;
    return;
  }
  // Qt does not promise the rows in ascending order, so the ends are searched for: rows 7, 5 and 6
  // give the range 5 to 7.
  int od = wiersze.front().row(), do_ = od;
  for (const QModelIndex& i : wiersze) {
    od = std::min(od, i.row());
    do_ = std::max(do_, i.row());
  }
  form_.Sel_Top = od;
  form_.Sel_Bottom = do_;
}

// Redraws the grid, the tabs and the line below from the form, leaving the filters alone. The flag
// is up throughout, because restoring the current row, the range and the tab emits signals; a slot
// run halfway would write a partly restored selection back into the form.
void MaterialsView::wypelnij() {
  odswiezanie_ = true;
  model_->przeladuj();
  // One test drives two columns. When quantities are shown, the price column also grows to twice
  // its width plus 20 pixels, so 70 would become 160.
  tabela_->setColumnHidden(TtMaterials::kIlosc, !form_.kolumna_ilosci_widoczna());
  // A summary's price may be a range of two prices.
  tabela_->setColumnWidth(TtMaterials::kCena, form_.kolumna_ilosci_widoczna() ? 2 * TtMaterials::kSzerokosci[TtMaterials::kCena] + 20
                                                                            : TtMaterials::kSzerokosci[TtMaterials::kCena]);
  // A negative row means that there is no current row, and the selection then stays empty after
  // the reset.
  if (form_.Row >= 0) {
    // The ends may come in either order and may be negative. With 7 and 5 the range is 5 to 7;
    // with -1 and -1 top becomes 0 and bottom stays -1, and the second std::max below turns that
    // into row 0 alone.
    const int top = std::max(0, std::min(form_.Sel_Top, form_.Sel_Bottom));
    const int bottom = std::max(form_.Sel_Top, form_.Sel_Bottom);
    // Setting the current cell changes the selection by itself, so the stored range is selected
    // after it and replaces the result.
    tabela_->setCurrentIndex(model_->index(form_.Row, TtMaterials::kNazwa));
    // The range spans all columns, the hidden ones too, since selectedRows reports a row only when
    // every column of it is selected.
    QItemSelection zakres(model_->index(top, 0), model_->index(std::max(top, bottom), TtMaterials::kKolumn - 1));
    tabela_->selectionModel()->select(zakres, QItemSelectionModel::ClearAndSelect);
    tabela_->scrollTo(model_->index(form_.Row, 0));
  }
  zakladki_->setCurrentIndex(form_.tc_CatCal_TabIndex);
  zakladki_->setTabText(0, to_qt(form_.tab_katalogu()));
  znaleziono_->setText(to_qt(form_.l_Found));
  suma_->setText(to_qt(form_.l_SumAll));
  suma_->setVisible(form_.l_SumAll_Visible);
  pb_->setVisible(form_.pb_Visible);
  odswiezanie_ = false;
}

// Copies the whole form into the controls: title, search text and filters here, the rest through
// wypelnij.
void MaterialsView::odswiez() {
  odswiezanie_ = true;
  setWindowTitle(to_qt(form_.Caption));
  // The text is set only when it differs, because setText moves the cursor to the end and would
  // disturb someone typing.
  if (szukaj_->text() != to_qt(form_.e_search)) szukaj_->setText(to_qt(form_.e_search));
  // An id without a button gives null, and the group then keeps its present choice.
  if (QAbstractButton* b = szukaj_w_->button(form_.rg_SearchIn)) b->setChecked(true);
  if (QAbstractButton* b = szukaj_gdzie_->button(form_.rg_SearchWide)) b->setChecked(true);
  cb_r_->setChecked(form_.cb_r);
  cb_m_->setChecked(form_.cb_m);
  cb_s_->setChecked(form_.cb_s);
  uzyte_->setChecked(form_.cb_OnlyUsed);
  zerowe_->setChecked(form_.cb_OnlyWithZeroPrice);
  sortuj_->setCurrentIndex(form_.cb_SortBy);
  // The flag is a plain bool and wypelnij lowers it at its end, so wypelnij is called after the
  // guarded part and not inside it.
  odswiezanie_ = false;
  wypelnij();
}

// The form prepares itself first, since odswiez can show only what the form already holds.
void MaterialsView::showEvent(QShowEvent* event) {
  form_.pokazanie();
  odswiez();
  szukaj_->setFocus();
  QDialog::showEvent(event);
}

void MaterialsView::closeEvent(QCloseEvent* event) {
  if (!form_.FormCloseQuery()) {
    // Qt treats a close event as accepted unless told otherwise, so a refusal by the form has to
    // be stated.
    event->ignore();
    return;
  }
  form_.Visible = false;
  QDialog::closeEvent(event);
}

// Escape and the Cancel button arrive here. ModalResult is set only after the form has agreed to
// close.
void MaterialsView::reject() {
  if (!form_.FormCloseQuery()) return;
  form_.ModalResult = platform::mrCancel;
  QDialog::reject();
}

// Translates keys pressed in the search box or the grid into the form's key codes. It returns
// true, which ends Qt's own handling, only when the key has been used.
bool MaterialsView::eventFilter(QObject* obj, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(obj, event);
  auto* k = static_cast<QKeyEvent*>(event);
  if (obj == tabela_ && k->matches(QKeySequence::Copy)) {
    // The rows the user selected, not the current cell alone.
    zaznaczenie_do_formy();
    form_.kopiuj_zaznaczenie();
    // Stops the event here, or the table would go on to put its current cell on the clipboard.
    return true;
  }
  const bool ctrl = k->modifiers() & Qt::ControlModifier;
  // Zero means that the key is not for the form. Tab and A count only with Ctrl, so plain Tab
  // still moves the focus and a plain letter still goes into the text.
  int klucz = 0;
  switch (k->key()) {
    case Qt::Key_Up: klucz = klawisz::Up; break;
    case Qt::Key_Down: klucz = klawisz::Down; break;
    case Qt::Key_Return:
    case Qt::Key_Enter: klucz = klawisz::Enter; break;
    case Qt::Key_Tab: klucz = ctrl ? klawisz::Tab : 0; break;
    case Qt::Key_A: klucz = ctrl ? 'A' : 0; break;
    default: break;
  }
  if (klucz == 0) return QDialog::eventFilter(obj, event);
  zaznaczenie_do_formy();
  bool uzyty = false;
  // The search box offers all of the translated keys to the form, the grid just Enter; the arrows
  // in the grid stay with Qt, which moves the current row.
  if (obj == szukaj_) uzyty = form_.e_searchKeyDown(klucz, ctrl);
  else if (obj == tabela_ && klucz == klawisz::Enter) uzyty = form_.sag_matsKeyDown(klucz, ctrl);
  if (!uzyty) return QDialog::eventFilter(obj, event);
  // The handler may have closed the window. A hidden one is not redrawn, as showEvent does that at
  // the next opening.
  if (isVisible()) odswiez();
  return true;
}

// Builds the item dialog without values; showEvent fills them in each time the dialog is shown.
MaterialPropView::MaterialPropView(TtMaterialProp& form, QWidget* parent) : QDialog(parent), form_(form) {
  setObjectName("TtMaterialProp");
  auto* uklad = new QVBoxLayout(this);
  auto* rodzaj = new QGroupBox(this);
  rodzaj->setObjectName("rg_Kind");
  rodzaj_ = grupa_radiowa(rodzaj, 3);
  uklad->addWidget(rodzaj);
  auto* pola = new QFormLayout;
  indeks_ = new QLineEdit(this);
  indeks_->setObjectName("e_Index");
  // The index takes whole numbers.
  filtruj_pole(indeks_, [this](char32_t znak, const std::string&) { return form_.e_IndexKeyPress(znak, false); });
  nazwa_ = new QLineEdit(this);
  nazwa_->setObjectName("e_Name");
  jednostka_ = new QComboBox(this);
  jednostka_->setObjectName("cb_Unit");
  // The delegate draws just the drop-down list. The items keep their whole text, which is what
  // do_formy reads and odswiez searches for.
  jednostka_->setItemDelegate(new JednostkaDelegate(jednostka_));
  cena_ = new QLineEdit(this);
  cena_->setObjectName("e_Price");
  // "," and "." become the decimal separator in the price and the outlay.
  const FiltrZnaku kwota =
      filtr_znaku([this](char32_t znak, const std::string&) { return form_.e_PriceKeyPress(znak); });
  filtruj_pole(cena_, kwota);
  z_katalogu_ = new QPushButton(this);
  z_katalogu_->setObjectName("b_CopyPriceFromCatalogue");
  // Push buttons in a dialog can take Enter for themselves. Turning that off here and on b_Cancel
  // leaves Enter to b_OK.
  z_katalogu_->setAutoDefault(false);
  auto* wiersz_ceny = new QHBoxLayout;
  wiersz_ceny->addWidget(cena_, 1);
  wiersz_ceny->addWidget(z_katalogu_);
  naklad_ = new QLineEdit(this);
  naklad_->setObjectName("e_Naklad");
  filtruj_pole(naklad_, kwota);
  // Kept as a member, unlike the other captions, because odswiez changes its colour.
  l_Price_ = etykieta("l_Price", this);
  pola->addRow(etykieta("l_Index", this), indeks_);
  pola->addRow(etykieta("l_Name", this), nazwa_);
  pola->addRow(etykieta("l_Unit", this), jednostka_);
  pola->addRow(l_Price_, wiersz_ceny);
  pola->addRow(etykieta("l_Naklad", this), naklad_);
  uklad->addLayout(pola);

  obliczenia_ = new QGroupBox(this);
  obliczenia_->setObjectName("gb_MaterialCalcProp");
  auto* o = new QGridLayout(obliczenia_);
  limit_ = new QLabel(obliczenia_);
  limit_->setObjectName("l_LimitValue");
  wartosc_ = new QLabel(obliczenia_);
  wartosc_->setObjectName("l_TotalValue");
  o->addWidget(etykieta("l_Limit", obliczenia_), 0, 0);
  o->addWidget(limit_, 0, 1);
  o->addWidget(etykieta("l_Total", obliczenia_), 1, 0);
  o->addWidget(wartosc_, 1, 1);
  o->addWidget(etykieta("l_Percent", obliczenia_), 2, 0);
  int kol = 1;
  // Each tuple gives a label, the bar beneath it and their object names. kol runs through 1, 2 and
  // 3, as column 0 holds the row's caption.
  for (auto [l, g, nazwa, gauge] : {std::tuple{&udzial_c_, &g_c_, "l_PercentCalcValue", "g_c"},
                                    std::tuple{&udzial_e_, &g_e_, "l_PercentElementValue", "g_e"},
                                    std::tuple{&udzial_p_, &g_p_, "l_PercentPosValue", "g_p"}}) {
    *l = new QLabel(obliczenia_);
    (*l)->setObjectName(nazwa);
    *g = new QProgressBar(obliczenia_);
    (*g)->setObjectName(gauge);
    (*g)->setTextVisible(false);
    (*g)->setRange(0, 100);
    (*g)->setStyleSheet("QProgressBar { background: #ffffe1; } QProgressBar::chunk { background: green; }");
    o->addWidget(*l, 2, kol);
    o->addWidget(*g, 3, kol);
    ++kol;
  }
  uklad->addWidget(obliczenia_);
  auto* przyciski = new QHBoxLayout;
  auto* anuluj = new QPushButton(this);
  anuluj->setObjectName("b_Cancel");
  anuluj->setAutoDefault(false);
  auto* ok = new QPushButton(this);
  ok->setObjectName("b_OK");
  przyciski->addStretch(1);
  przyciski->addWidget(anuluj);
  przyciski->addWidget(ok);
  uklad->addLayout(przyciski);
  pokaz_teksty(this, form_);

  // The typed values go to the form first, so the handler works with what the user sees. Just the
  // price is read back, which leaves the other boxes as typed.
  connect(z_katalogu_, &QPushButton::clicked, this, [this] {
    do_formy();
    form_.b_CopyPriceFromCatalogueClick();
    cena_->setText(to_qt(form_.e_Price));
  });
  connect(ok, &QPushButton::clicked, this, [this] { zatwierdz(); });
  // do_formy is not called here, so values typed since the last copy never reach the form.
  connect(anuluj, &QPushButton::clicked, this, [this] {
    form_.b_CancelClick();
    reject();
  });
}

// The reverse of odswiez. The texts are passed as typed, without being parsed or checked here.
void MaterialPropView::do_formy() {
  // checkedId is -1 when no button is checked; the form then gets 0, the first kind.
  form_.rg_Kind = std::max(0, rodzaj_->checkedId());
  form_.e_Index = from_qt(indeks_->text());
  form_.e_Name = from_qt(nazwa_->text());
  form_.cb_Unit = from_qt(jednostka_->currentText());
  form_.e_Price = from_qt(cena_->text());
  form_.e_Naklad = from_qt(naklad_->text());
}

void MaterialPropView::zatwierdz() {
  do_formy();
  // On refusal the dialog stays open and fokus tells which box to return to; any value other than
  // "e_Index" leads to the price.
  if (form_.b_OKClick()) {
    accept();
    return;
  }
  // Refused: the named box gets the focus with its text selected.
  QLineEdit* e = form_.fokus == "e_Index" ? indeks_ : cena_;
  e->setFocus();
  e->selectAll();
}

// Overwrites whatever has been typed with the form's values, so do_formy has to come first where
// edits must survive.
void MaterialPropView::odswiez() {
  setWindowTitle(to_qt(form_.Caption));
  if (QAbstractButton* b = rodzaj_->button(form_.rg_Kind)) b->setChecked(true);
  indeks_->setText(to_qt(form_.e_Index));
  nazwa_->setText(to_qt(form_.e_Name));
  // Cleared first, or a second showing would list the units twice.
  jednostka_->clear();
  for (const std::string& j : form_.cb_Unit_Items) jednostka_->addItem(to_qt(j));
  // A unit that is not in the list gives index -1: the box shows nothing, and do_formy then reads
  // an empty unit.
  jednostka_->setCurrentIndex(jednostka_->findText(to_qt(form_.cb_Unit)));
  cena_->setText(to_qt(form_.e_Price));
  l_Price_->setStyleSheet(form_.l_Price_Blue ? "color: blue;" : "color: black;");
  z_katalogu_->setVisible(form_.b_CopyPriceFromCatalogue_Visible);
  naklad_->setText(to_qt(form_.e_Naklad));
  obliczenia_->setVisible(form_.gb_MaterialCalcProp_Visible);
  limit_->setText(to_qt(form_.l_LimitValue));
  wartosc_->setText(to_qt(form_.l_TotalValue));
  udzial_c_->setText(to_qt(form_.l_PercentCalcValue));
  udzial_e_->setText(to_qt(form_.l_PercentElementValue));
  udzial_p_->setText(to_qt(form_.l_PercentPosValue));
  // A progress bar ignores a value outside its range and would keep the old one. Clamped, 130
  // shows as a full bar and -5 as an empty one.
  g_c_->setValue(std::clamp(form_.g_c, 0, 100));
  g_e_->setValue(std::clamp(form_.g_e, 0, 100));
  g_p_->setValue(std::clamp(form_.g_p, 0, 100));
  // The form sets the height; being fixed, it leaves just the width for the user to change.
  setFixedHeight(form_.Height);
  resize(420, form_.Height);
}

void MaterialPropView::showEvent(QShowEvent* event) {
  form_.FormShow();
  odswiez();
  QDialog::showEvent(event);
  // The focus and the selection come last, so that typing replaces the price at once.
  cena_->setFocus();
  cena_->selectAll();
}

void MaterialPropView::keyPressEvent(QKeyEvent* event) {
  // Enter anywhere confirms as OK does.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    zatwierdz();
    return;
  }
  // The remaining keys go to QDialog, which turns Escape into reject.
  QDialog::keyPressEvent(event);
}

}  // namespace zen::ui
