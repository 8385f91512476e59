#include "ui/node_grid_view.h"

#include "ui/form_texts.h"
#include "ui/key_filter.h"
#include "ui/list_grid_typing.h"

#include "ui/profile_tabs_view.h"

#include "mainwindow/tform1.h"
#include "ui/qt_services.h"

#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QScrollArea>
#include <QMenu>
#include <QStyledItemDelegate>
#include <QApplication>
#include <QTabBar>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace zen::ui {

int klawisz_z_qt(int key) {
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return klawisz::Enter;
    case Qt::Key_Escape: return klawisz::Escape;
    case Qt::Key_PageUp: return klawisz::PageUp;
    case Qt::Key_PageDown: return klawisz::PageDown;
    case Qt::Key_End: return klawisz::End;
    case Qt::Key_Home: return klawisz::Home;
    case Qt::Key_Left: return klawisz::Left;
    case Qt::Key_Up: return klawisz::Up;
    case Qt::Key_Right: return klawisz::Right;
    case Qt::Key_Down: return klawisz::Down;
    case Qt::Key_Insert: return klawisz::Insert;
    case Qt::Key_Delete: return klawisz::Delete;
    case Qt::Key_F3: return klawisz::F3;
    case Qt::Key_F4: return klawisz::F4;
    default: return key >= Qt::Key_A && key <= Qt::Key_Z ? 'A' + (key - Qt::Key_A) : 0;
  }
}

namespace {

// Marks the cell editors of the side panel (the others are the grid's).
constexpr const char* kEdytorPanelu = "zen_edytor_panelu";

Qt::Alignment wyrownanie_qt(Wyrownanie w) {
  switch (w) {
    case Wyrownanie::lewo: return Qt::AlignLeft | Qt::AlignVCenter;
    case Wyrownanie::prawo: return Qt::AlignRight | Qt::AlignVCenter;
    default: return Qt::AlignCenter;
  }
}

// The cell editors of the grid and the panel: every key typed into one passes
// the page's key filter, the key that opened it included (the view hands that
// key to the editor once the editor exists, so the filter sees it too).
class KomorkaDelegate final : public QStyledItemDelegate {
public:
  KomorkaDelegate(QObject* filtr, bool panel, QObject* parent)
      : QStyledItemDelegate(parent), filtr_(filtr), panel_(panel) {}
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (editor != nullptr) editor->setProperty(kEdytorPanelu, panel_);
    return editor;
  }
  // The page's handling of an editor's keys (the value list, the column's key
  // filter) comes before the delegate's own, which would close the editor on
  // the Esc that only hides a shown list.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (filtr_->eventFilter(watched, event)) return true;
    return QStyledItemDelegate::eventFilter(watched, event);
  }

private:
  QObject* filtr_;
  bool panel_;
};

// Commits and closes the cell editor open in `v`, if any.
void zatwierdz_edytor(QTableView* v) {
  QWidget* editor = v->indexWidget(v->currentIndex());
  if (editor == nullptr) return;
  emit v->itemDelegate()->commitData(editor);
  emit v->itemDelegate()->closeEditor(editor);
}

// Closes the cell editor open in `v`, if any, dropping what it holds.
void porzuc_edytor(QTableView* v) {
  QWidget* editor = v->indexWidget(v->currentIndex());
  if (editor != nullptr) emit v->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
}

}  // namespace

// ---------------------------------------------------------------------------

StringGridModel::StringGridModel(TForm1& form, bool panel, QObject* parent)
    : QAbstractTableModel(parent), form_(form), panel_(panel) {}

const TStringGrid& StringGridModel::grid() const { return panel_ ? form_.sag_Panel : form_.sg1; }

int StringGridModel::wiersz(int row) const { return row + grid().FixedRows; }

int StringGridModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  return std::max(grid().RowCount - grid().FixedRows, 0);
}

int StringGridModel::columnCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  return std::max(grid().ColCount, 0);
}

QVariant StringGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int col = index.column();
  const int row = wiersz(index.row());
  switch (role) {
    // A comment keeps its line breaks as the drawing's paragraph marks "\P";
    // the cell shows them as a pilcrow between the lines.
    case Qt::DisplayRole: return to_qt(grid().Cells(col, row)).replace(QStringLiteral("\\P"), QString::fromUtf8(" ¶ "));
    case Qt::EditRole: return to_qt(grid().Cells(col, row));
    case Qt::ToolTipRole: {
      const std::string hint = panel_ ? form_.sag_PanelGetHintText(col, row) : form_.sg1GetHintText(col, row);
      return hint.empty() ? QVariant() : QVariant(to_qt(hint));
    }
    case Qt::TextAlignmentRole: return QVariant::fromValue(wyrownanie_qt(grid().ColAlignment(col)));
    case Qt::BackgroundRole:
    case Qt::ForegroundRole:
    case Qt::FontRole: {
      const WygladKomorki w = panel_ ? form_.sag_PanelGetCellParams(col, row) : form_.sg1GetCellParams(col, row);
      if (role == Qt::BackgroundRole) return kolor_qt(w.podswietlona ? w.kolor_podswietlenia : w.tlo);
      if (role == Qt::ForegroundRole) return kolor_qt(w.czcionka);
      if (!w.pogrubiona) return {};
      QFont font;
      font.setPointSize(grid().FontSize);
      font.setBold(true);
      return font;
    }
    default: return {};
  }
}

QVariant StringGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // The panel's rows are dragged by their numbers.
  if (orientation == Qt::Vertical) return panel_ && role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
  if (panel_) return role == Qt::DisplayRole ? to_qt(grid().Cells(section, 0)) : QVariant();
  if (role == Qt::DisplayRole) return to_qt(grid().Cells(section, 0) + "\n" + grid().Cells(section, 1));
  if (role == Qt::ToolTipRole) return to_qt(form_.sg1GetHintText(section, 0));
  return {};
}

Qt::ItemFlags StringGridModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
  if (panel_ ? index.column() == 2 : grid().Editing) f |= Qt::ItemIsEditable;
  return f;
}

bool StringGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole) return false;
  const std::string text = from_qt(value.toString());
  if (panel_) {
    form_.sag_PanelAfterEdit(wiersz(index.row()), text);
  } else {
    form_.sg1_commit(static_cast<std::uint8_t>(index.column()), wiersz(index.row()), text);
  }
  emit dataChanged(index, index);
  return true;
}

void StringGridModel::przeladuj() {
  beginResetModel();
  endResetModel();
}

// ---------------------------------------------------------------------------

DataPage::DataPage(TForm1& form, QWidget* parent) : QWidget(parent), form_(form) {
  setObjectName("ts_Data");
  auto* uklad = new QHBoxLayout(this);
  uklad_ = uklad;
  miejsce_panelu_ = uklad;
  uklad->setContentsMargins(0, 0, 0, 0);
  uklad->setSpacing(0);

  auto* lewa = new QVBoxLayout;
  lewa->setSpacing(0);
  sg1_ = new QTableView(this);
  sg1_->setObjectName("sg1");
  model_ = new StringGridModel(form_, false, this);
  sg1_->setModel(model_);
  sg1_->verticalHeader()->hide();
  sg1_->horizontalHeader()->setSectionsMovable(true);
  sg1_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  sg1_->setContextMenuPolicy(Qt::CustomContextMenu);
  sg1_->setWordWrap(false);
  lewa->addWidget(sg1_, 1);
  tabs_ = new ProfileTabBar(form_, this);
  pasek_zakladek_ = new QHBoxLayout;
  pasek_zakladek_->setSpacing(2);
  pasek_zakladek_->addWidget(tabs_, 1);
  lewa->addLayout(pasek_zakladek_);
  uklad->addLayout(lewa, 1);

  pan_ = new QToolButton(this);
  pan_->setObjectName("pan");
  pan_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
  pan_->setFixedWidth(form_.pan_Width + 4);
  uklad->addWidget(pan_);

  p_panel_ = new QWidget(this);
  p_panel_->setObjectName("p_Panel");
  p_panel_->setFixedWidth(form_.p_Panel_Width);
  auto* prawa = new QVBoxLayout(p_panel_);
  prawa->setContentsMargins(2, 2, 2, 2);
  profil_ = new QLabel(p_panel_);
  profil_->setObjectName("st_ProfileName");
  QFont pogrubiona = profil_->font();
  pogrubiona.setBold(true);
  profil_->setFont(pogrubiona);
  wezel_ = new QLabel(p_panel_);
  wezel_->setObjectName("l_NodeNo");
  panel_ = new QTableView(p_panel_);
  panel_->setObjectName("sag_Panel");
  model_panelu_ = new StringGridModel(form_, true, this);
  panel_->setModel(model_panelu_);
  // The rows are dragged by their numbers, the grid's columns by their titles.
  panel_->verticalHeader()->setSectionsMovable(true);
  panel_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  panel_->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
  // The panel's width and its three columns' widths are fixed: the numbers
  // take the few pixels of the value column's right edge a scroll bar would
  // otherwise stand for.
  panel_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  panel_->setContextMenuPolicy(Qt::CustomContextMenu);
  panel_->setSelectionMode(QAbstractItemView::SingleSelection);
  panel_->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::SelectedClicked);
  panel_->installEventFilter(this);
  sg1_->installEventFilter(this);
  sg1_->setItemDelegate(new KomorkaDelegate(this, false, sg1_));
  panel_->setItemDelegate(new KomorkaDelegate(this, true, panel_));
  prawa->addWidget(profil_);
  prawa->addWidget(wezel_);
  prawa->addWidget(panel_, 1);
  uklad->addWidget(p_panel_);

  form_.szerokosc_tekstu = [this](const std::string& t) { return sg1_->fontMetrics().horizontalAdvance(to_qt(t)); };
  form_.zakoncz_edycje = [this] { zakoncz_edycje(); };
  form_.porzuc_edycje = [this] {
    porzuc_edytor(sg1_);
    porzuc_edytor(panel_);
  };

  // The value list floats over the grid and the panel; it never takes the
  // focus, so the cell editor keeps its text while an entry is pressed.
  lista_ = new QListWidget(this);
  lista_->setObjectName("lb_listy");
  lista_->setFocusPolicy(Qt::NoFocus);
  QPalette paleta = lista_->palette();
  paleta.setColor(QPalette::Base, paleta.color(QPalette::ToolTipBase));
  paleta.setColor(QPalette::Text, paleta.color(QPalette::ToolTipText));
  lista_->setPalette(paleta);
  lista_->hide();
  for (QTableView* v : {sg1_, panel_})
    connect(v->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [this] {
      form_.lb_listy_Visible = false;
      lista_->hide();
    });
  connect(lista_, &QListWidget::itemPressed, this, [this](QListWidgetItem* item) {
    form_.lb_listyMouseDown(lista_->row(item));
    pokaz_liste();
    if (!form_.lb_listy_Visible) (form_.lb_listy_Hint == "sag_Panel" ? panel_ : sg1_)->setFocus();
  });

  QHeaderView* naglowek = sg1_->horizontalHeader();
  connect(naglowek, &QHeaderView::sectionMoved, this, [this](int, int stara, int nowa) {
    if (wczytywanie_) return;
    // The grid's columns always stand in their own order: the move is undone
    // here and made in the form's column order instead.
    wczytywanie_ = true;
    sg1_->horizontalHeader()->moveSection(nowa, stara);
    wczytywanie_ = false;
    form_.sg1ColumnMoved(stara, nowa);
  });
  connect(panel_->verticalHeader(), &QHeaderView::sectionMoved, this, [this](int, int stary, int nowy) {
    if (wczytywanie_) return;
    // As the grid's columns: the rows stand in their own order, the move is
    // made in the form's column order (the rows counted from the header row).
    wczytywanie_ = true;
    panel_->verticalHeader()->moveSection(nowy, stary);
    wczytywanie_ = false;
    form_.sag_PanelRowMoved(model_panelu_->wiersz(stary), model_panelu_->wiersz(nowy));
  });
  connect(naglowek, &QHeaderView::sectionResized, this, [this](int col, int, int szerokosc) {
    if (!wczytywanie_) form_.sg1.set_ColWidth(col, szerokosc);
  });
  connect(naglowek, &QHeaderView::sectionClicked, this, [this](int col) {
    if (!wczytywanie_) form_.sg1FixedCellClick(col, 0);
  });
  // A double-click on a title (or on the edge between two titles, which
  // fits the column on its left) selects that column, as its first click
  // did, and fits its width to its contents by the form's rule.
  disconnect(naglowek, &QHeaderView::sectionHandleDoubleClicked, sg1_, nullptr);
  connect(naglowek, &QHeaderView::sectionDoubleClicked, this, [this](int col) { dopasuj_kolumne(col); });
  connect(naglowek, &QHeaderView::sectionHandleDoubleClicked, this, [this](int col) { dopasuj_kolumne(col); });
  // A double-click reaches the form from the view's viewport (the event
  // filter), not through the view's own signal: the first press of a
  // double-click on another row makes that cell current and the grid is read
  // again, and the view then no longer counts the second press as a
  // double-click on the cell it pressed.
  sg1_->viewport()->installEventFilter(this);
  connect(sg1_, &QTableView::clicked, this, [this] { form_.sg1Click(false); });
  connect(sg1_, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) { menu(false, p); });
  connect(panel_, &QTableView::doubleClicked, this, [this] { form_.sag_PanelDblClick(); });
  connect(panel_, &QTableView::clicked, this, [this] { form_.sg1Click(true); });
  connect(panel_, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) { menu(true, p); });
  connect(tabs_, &QTabBar::currentChanged, this, [this](int i) {
    if (!wczytywanie_ && i >= 0) form_.tab_profile_newChange(static_cast<std::uint16_t>(i));
  });
  connect(pan_, &QToolButton::clicked, this, [this] { form_.panClick(true); });
  odswiez_wszystko();
}

DataPage::~DataPage() {
  form_.szerokosc_tekstu = nullptr;
  form_.zakoncz_edycje = nullptr;
  form_.porzuc_edycje = nullptr;
}

void DataPage::odswiez_wszystko() {
  kolumny();
  zakladki();
  uklad_panelu();
  biezaca_komorka();
}

void DataPage::odswiez(ZmianaOkna zmiana) {
  if (biezaca_z_widoku_ && (zmiana == ZmianaOkna::siatka || zmiana == ZmianaOkna::panel)) {
    // Only the current cell moved, in the grid itself: the panel shows the
    // new node and the grid repaints its rows; its texts are the same, and
    // it keeps what the user is doing in it (the start of a range).
    if (zmiana == ZmianaOkna::panel) uklad_panelu();
    naglowek_panelu();
    if (!panel_do_odswiezenia_) {
      panel_do_odswiezenia_ = true;
      QTimer::singleShot(0, this, [this] {
        panel_do_odswiezenia_ = false;
        wczytywanie_ = true;
        model_panelu_->przeladuj();
        wczytywanie_ = false;
        biezaca_komorka();
        sg1_->viewport()->update();
      });
    }
    return;
  }
  switch (zmiana) {
    case ZmianaOkna::kolumny:
    case ZmianaOkna::czcionka: kolumny(); break;
    case ZmianaOkna::zakladki: zakladki(); break;
    case ZmianaOkna::panel: uklad_panelu(); break;
    // However the current row moved, the header names its node.
    case ZmianaOkna::siatka: naglowek_panelu(); break;
    case ZmianaOkna::strona_danych: break;
    case ZmianaOkna::pasek: return;
  }
  if (wczytywanie_) return;
  // A reset while an editor commits its text would pull the model from under
  // it: the models are read again once the event that changed them is done.
  QTimer::singleShot(0, this, [this] {
    wczytywanie_ = true;
    przeladuj_modele();
    wczytywanie_ = false;
    biezaca_komorka();
  });
}

void DataPage::przeladuj_modele() {
  // Where the focus is: a view, or a cell editor open in one (its cell and the
  // text typed into it; an editor only opened, as Tab opens the next cell's,
  // holds nothing to keep).
  QWidget* fokus = QApplication::focusWidget();
  QTableView* z_fokusem = nullptr;
  for (QTableView* v : {sg1_, panel_})
    if (fokus != nullptr && (fokus == v || v->isAncestorOf(fokus))) z_fokusem = v;
  int wiersz = -1, kolumna = -1;
  QString tekst;
  if (z_fokusem != nullptr) {
    const QModelIndex i = z_fokusem->currentIndex();
    auto* edytor = qobject_cast<QLineEdit*>(z_fokusem->indexWidget(i));
    if (edytor != nullptr && edytor == fokus && edytor->isModified()) {
      wiersz = i.row();
      kolumna = i.column();
      tekst = edytor->text();
    }
  }
  model_->przeladuj();
  model_panelu_->przeladuj();
  if (z_fokusem == nullptr) return;
  // The reset closed the editor: it opens again on its cell with what was
  // typed, so the keys that follow go on into it.
  const QModelIndex i = z_fokusem->model()->index(wiersz, kolumna);
  if (i.isValid() && (i.flags() & Qt::ItemIsEditable)) {
    const bool bylo = wczytywanie_;
    wczytywanie_ = true;
    z_fokusem->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
    wczytywanie_ = bylo;
    z_fokusem->edit(i);
    if (auto* edytor = qobject_cast<QLineEdit*>(z_fokusem->indexWidget(i))) {
      edytor->setText(tekst);
      edytor->setModified(true);
      edytor->setFocus(Qt::OtherFocusReason);
      return;
    }
  }
  // A closed editor is hidden now and deleted later, the focus still its own.
  const QWidget* teraz = QApplication::focusWidget();
  if (teraz == nullptr || !teraz->isVisible() || (teraz != z_fokusem && !z_fokusem->isAncestorOf(teraz)))
    z_fokusem->setFocus(Qt::OtherFocusReason);
}

void DataPage::kolumny() {
  wczytywanie_ = true;
  przeladuj_modele();
  const TStringGrid& g = form_.sg1;
  for (int c = 0; c < g.ColCount; ++c) sg1_->setColumnWidth(c, g.ColWidth(c));
  for (int c = 0; c < 3; ++c) panel_->setColumnWidth(c, form_.sag_Panel.ColWidth(c));
  for (QTableView* v : {sg1_, panel_}) {
    QFont font = v->font();
    font.setPointSize(std::max(g.FontSize, 6));
    v->setFont(font);
    v->verticalHeader()->setDefaultSectionSize(std::max(g.DefaultRowHeight, 8));
    QFont tytul = v->horizontalHeader()->font();
    tytul.setPointSize(std::max(g.TitleFontSize, 6));
    v->horizontalHeader()->setFont(tytul);
  }
  wczytywanie_ = false;
  biezaca_komorka();
}

void DataPage::ustaw_panel_ustawien(ProfileSettingsPanel* panel) {
  ustawienia_ = panel;
  // The settings share the panel's height with its grid, scrolled when short.
  auto* przewijanie = new QScrollArea(p_panel_);
  przewijanie->setWidgetResizable(true);
  przewijanie->setFrameShape(QFrame::NoFrame);
  przewijanie->setWidget(panel);
  static_cast<QVBoxLayout*>(p_panel_->layout())->addWidget(przewijanie, 1);
  panel->odswiez();
}

void DataPage::panel_na_stronie(QBoxLayout* miejsce) {
  QBoxLayout* cel = miejsce != nullptr ? miejsce : uklad_;
  if (cel == miejsce_panelu_) return;
  // An editor open in the panel is committed before its page changes.
  zatwierdz_edytor(panel_);
  lista_->hide();
  for (QWidget* w : {static_cast<QWidget*>(pan_), p_panel_}) {
    miejsce_panelu_->removeWidget(w);
    cel->addWidget(w);
  }
  miejsce_panelu_ = cel;
  lista_->setParent(cel->parentWidget());
  lista_->hide();
  // The strip always stands; the panel as the form shows it.
  pan_->show();
  p_panel_->setVisible(form_.p_Panel_Visible);
}

void DataPage::zakladki() {
  if (ustawienia_) ustawienia_->odswiez();
  wczytywanie_ = true;
  while (tabs_->count() > 0) tabs_->removeTab(0);
  for (const std::string& t : form_.tabs) tabs_->addTab(to_qt(t));
  tabs_->setCurrentIndex(form_.tab_index);
  wczytywanie_ = false;
}

void DataPage::uklad_panelu() {
  if (ustawienia_) ustawienia_->odswiez();
  p_panel_->setVisible(form_.p_Panel_Visible);
  pan_->setText(to_qt(form_.pan_Caption));
  naglowek_panelu();
  sg1_->setSelectionMode(form_.sg1.RangeSelect ? QAbstractItemView::ContiguousSelection
                                               : QAbstractItemView::SingleSelection);
  sg1_->setEditTriggers(form_.sg1.Editing ? QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                                                QAbstractItemView::SelectedClicked
                                          : QAbstractItemView::NoEditTriggers);
}

void DataPage::naglowek_panelu() {
  profil_->setText(to_qt(form_.st_ProfileName));
  wezel_->setText(to_qt(form_.l_NodeNo));
}

void DataPage::biezaca_komorka() {
  const bool bylo = wczytywanie_;
  wczytywanie_ = true;
  const TStringGrid& g = form_.sg1;
  const QModelIndex i = model_->index(g.Row - g.FixedRows, g.Col);
  if (i.isValid()) {
    if (sg1_->currentIndex() != i) sg1_->selectionModel()->setCurrentIndex(i, QItemSelectionModel::NoUpdate);
    // The range the form holds, as long as it holds the current cell; a
    // reload of the grid forgets the view's own.
    const TGridRect r = zakres_zaznaczenia(g);
    if (zakres_widoku() != r || !sg1_->selectionModel()->hasSelection()) {
      const QItemSelection z(model_->index(r.Top - g.FixedRows, r.Left), model_->index(r.Bottom - g.FixedRows, r.Right));
      sg1_->selectionModel()->select(z, QItemSelectionModel::ClearAndSelect);
    }
  }
  const QModelIndex j = model_panelu_->index(form_.sag_Panel.Row - 1, 2);
  if (j.isValid() && panel_->currentIndex() != j)
    panel_->selectionModel()->setCurrentIndex(j, QItemSelectionModel::ClearAndSelect);
  wczytywanie_ = bylo;
  // The selection models live as long as the views; reconnecting after a
  // reset is not needed, but the first call makes the connections.
  static const char* const kPolaczone = "zen_polaczone";
  if (!sg1_->property(kPolaczone).toBool()) {
    sg1_->setProperty(kPolaczone, true);
    // A press moves the current cell before it selects, a drag selects
    // before it moves it: the form hears both, the range last.
    connect(sg1_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { zaznaczenie_do_formy(); });
    connect(sg1_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { zaznaczenie_do_formy(); });
    connect(panel_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& now) {
      if (!wczytywanie_ && now.isValid()) form_.sag_PanelSelectCell(now.column(), model_panelu_->wiersz(now.row()));
    });
  }
}

TGridRect DataPage::zakres_widoku() const { return zakres_tabeli(sg1_, form_.sg1.FixedRows); }

void DataPage::zaznaczenie_do_formy() {
  if (wczytywanie_) return;
  const QModelIndex biezaca = sg1_->currentIndex();
  if (!biezaca.isValid()) return;
  const int wiersz = model_->wiersz(biezaca.row());
  if (biezaca.column() != form_.sg1.Col || wiersz != form_.sg1.Row) {
    // Selecting the cell selects it alone in the form; the range follows.
    biezaca_z_widoku_ = true;
    form_.sg1SelectCell(biezaca.column(), wiersz);
    biezaca_z_widoku_ = false;
    uklad_panelu();
  }
  form_.sg1.Selection = zakres_widoku();
}

void DataPage::dopasuj_kolumne(int col) {
  if (wczytywanie_ || col < 0 || col >= model_->columnCount()) return;
  form_.sg1FixedCellClick(col, 0);
  form_.sg1DblClick();
}

void DataPage::menu(bool na_panelu, const QPoint& gdzie) {
  form_.pm_danePopup(na_panelu);
  const MenuDane& m = form_.pm_dane;
  QMenu pm_dane(this);
  pm_dane.setObjectName("pm_dane");
  if (m.mi_col2panel_Visible)
    pm_dane.addAction(to_qt(m.mi_col2panel_Caption), this, [this] { form_.mi_col2panelClick(); })
        ->setObjectName("mi_col2panel");
  if (m.mi_col2data_Visible)
    pm_dane.addAction(to_qt(m.mi_col2data_Caption), this, [this] { form_.mi_col2dataClick(); })
        ->setObjectName("mi_col2data");
  if (m.a_AdjustColWidths_Visible)
    pm_dane.addAction(tekst(form_, "a_AdjustColWidths"), this, [this] { form_.a_AdjustColWidthsExecute(); })
        ->setObjectName("a_AdjustColWidths");
  if (m.mi_InterpolationBetweenNodes_Visible)
    pm_dane.addAction(tekst(form_, "mi_InterpolationBetweenNodes"), this, [this] { form_.mi_InterpolationBetweenNodesClick(); })
        ->setObjectName("mi_InterpolationBetweenNodes");
  if (m.mi_SlopeInterpolation_Visible)
    pm_dane.addAction(tekst(form_, "mi_SlopeInterpolation"), this, [this] { form_.mi_SlopeInterpolationClick(); })
        ->setObjectName("mi_SlopeInterpolation");
  if (m.mi_ColExchange_Visible) {
    QAction* a = pm_dane.addAction(tekst(form_, "mi_ColExchange"), this, [this, na_panelu] { form_.mi_ColExchangeClick(na_panelu); });
    a->setObjectName("mi_ColExchange");
    a->setEnabled(m.mi_ColExchange_Enabled);
  }
  if (m.mi_ObjectEdit_Visible)
    pm_dane.addAction(tekst(form_, "a_ObjectEdit"), this, [this] {
          if (form_.a_ObjectEditExecute) form_.a_ObjectEditExecute();
        })->setObjectName("mi_ObjectEdit");
  QAction* zmien = pm_dane.addAction(tekst(form_, "mi_ChangeValue"), this, [this, na_panelu] { form_.mi_ChangeValueClick(na_panelu); });
  zmien->setObjectName("mi_ChangeValue");
  zmien->setEnabled(m.mi_ChangeValue_Enabled || na_panelu);
  // The rest is the same menu on the grid and on the panel.
  pm_dane.addAction(tekst(form_, "sb_CopyToClipboard"), this, [this] { form_.sb_CopyToClipboardClick(); })
      ->setObjectName("sb_CopyToClipboard");
  // The node commands of the window's menu "Węzeł".
  QMenu* wezel = pm_dane.addMenu(tekst(form_, "pm_dane_wezel"));
  wezel->setObjectName("pm_dane_wezel");
  form_.a_NodeExecute();
  if (QAction* a = window()->findChild<QAction*>("a_NodeDelete"))
    a->setEnabled(form_.a_Node_Enabled && form_.a_NodeDelete_Enabled);
  for (const char* nazwa : {"a_CellCopy", "a_CellCut", "a_CellPaste", "a_NodeCopy", "a_NodePaste", "a_NodeCut",
                            "a_NodeInsert", "a_NodeAdd", "a_NodeDelete"})
    if (QAction* a = window()->findChild<QAction*>(nazwa)) wezel->addAction(a);
  if (QAction* a = window()->findChild<QAction*>("a_ProfileSplit")) {
    a->setEnabled(m.a_ProfileSplit_Enabled);
    pm_dane.addAction(a);
  }
  if (pm_dane.actions().isEmpty()) return;
  QTableView* v = na_panelu ? panel_ : sg1_;
  pm_dane.exec(v->viewport()->mapToGlobal(gdzie));
}

void DataPage::enter_w_siatce() {
  form_.sg1Enter();
  biezaca_komorka();
  sg1_->setFocus(Qt::OtherFocusReason);
}

void DataPage::zakoncz_edycje() {
  zatwierdz_edytor(sg1_);
  zatwierdz_edytor(panel_);
}

void DataPage::fokus() {
  if (!sg1_->currentIndex().isValid()) biezaca_komorka();
  sg1_->setFocus(Qt::OtherFocusReason);
}

void DataPage::pokaz_liste() {
  if (!form_.lb_listy_Visible) {
    lista_->hide();
    return;
  }
  lista_->clear();
  for (const std::string& s : form_.lb_listy_Items) lista_->addItem(to_qt(s));
  lista_->setCurrentRow(form_.lb_listy_ItemIndex);
  if (QListWidgetItem* gora = lista_->item(form_.lb_listy_TopIndex))
    lista_->scrollToItem(gora, QAbstractItemView::PositionAtTop);
  lista_->setGeometry(form_.lb_listy_Left, form_.lb_listy_Top, form_.lb_listy_Width,
                      std::max(form_.lb_listy_Height, 7 * lista_->fontMetrics().height() + 2));
  lista_->show();
  lista_->raise();
}

void DataPage::klawisz_w_edytorze(QObject* edytor, QKeyEvent* k) {
  const bool na_panelu = edytor->property(kEdytorPanelu).toBool();
  QTableView* v = na_panelu ? panel_ : sg1_;
  const QRect r = v->visualRect(v->currentIndex());
  // The list floats over the page the panel stands on now.
  const QWidget* strona = lista_->parentWidget();
  const QPoint poczatek = strona->mapFromGlobal(v->viewport()->mapToGlobal(QPoint(0, 0)));
  MiejsceKomorki m;
  m.lewo = na_panelu ? r.left() : r.left() + poczatek.x();
  m.gora = r.top();
  m.dol = r.bottom();
  m.siatka_gora = poczatek.y();
  m.siatka_wysokosc = v->viewport()->height();
  m.panel_lewo = strona->mapFromGlobal(panel_->viewport()->mapToGlobal(QPoint(0, 0))).x();
  m.panel_kolumna = panel_->columnWidth(2);
  auto* linia = qobject_cast<QLineEdit*>(edytor);
  form_.sg1KeyUp(na_panelu, klawisz_z_qt(k->key()), linia ? from_qt(linia->text()) : std::string(), m);
  pokaz_liste();
}

bool DataPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == sg1_->viewport() && event->type() == QEvent::MouseButtonPress) {
    auto* m = static_cast<QMouseEvent*>(event);
    const QPersistentModelIndex cel = sg1_->indexAt(m->position().toPoint());
    // The second press of a double-click comes after the first click has
    // left one cell selected: what was selected is what the first press found.
    const QPoint komorka(cel.column(), cel.row());
    const bool drugie = cel.isValid() && komorka == wcisnieta_komorka_ &&
                        m->timestamp() - wcisniety_czas_ <= static_cast<quint64>(QApplication::doubleClickInterval());
    if (!drugie) {
      const TGridRect& s = form_.sg1.Selection;
      kolumna_przed_ = s.Left == s.Right && s.Top == 2 && s.Bottom == form_.sg1.RowCount - 1 ? s.Left : -1;
    }
    wcisniety_ = cel;
    wcisnieta_komorka_ = komorka;
    wcisniety_czas_ = m->timestamp();
    // A plain click in a range of several cells ends the range: the cell
    // clicked becomes current, alone selected. (The view would keep the range
    // and open the cell's editor, as for a click on the one selected cell.)
    if (m->button() == Qt::LeftButton && m->modifiers() == Qt::NoModifier && cel.isValid() &&
        sg1_->selectionModel()->selectedIndexes().size() > 1)
      sg1_->selectionModel()->clearSelection();
    return QWidget::eventFilter(watched, event);
  }
  if (watched == sg1_->viewport() && event->type() == QEvent::MouseButtonDblClick) {
    // A double-click on a cell: the cell is the current one, alone selected
    // (as the first press leaves it), and the form's handling follows. In a
    // column that was selected whole before the double-click began, the
    // column stays selected, so the form fits its width.
    auto* m = static_cast<QMouseEvent*>(event);
    const QPersistentModelIndex cel = sg1_->indexAt(m->position().toPoint());
    if (m->button() != Qt::LeftButton || !cel.isValid()) return QWidget::eventFilter(watched, event);
    sg1_->selectionModel()->setCurrentIndex(cel, QItemSelectionModel::NoUpdate);
    const QModelIndex gora = cel.column() == kolumna_przed_ ? model_->index(0, cel.column()) : QModelIndex(cel);
    const QModelIndex dol =
        cel.column() == kolumna_przed_ ? model_->index(model_->rowCount() - 1, cel.column()) : QModelIndex(cel);
    sg1_->selectionModel()->select(QItemSelection(gora, dol), QItemSelectionModel::ClearAndSelect);
    form_.sg1DblClick();
    // The view ends the double-click as its own while it still knows the
    // press that began it; one that lost it (the grid was read again) would
    // take the event for a new press on a selected cell and open its editor.
    return !(cel.isValid() && wcisniety_ == cel);
  }
  if (event->type() == QEvent::KeyRelease && watched->property(kEdytorPanelu).isValid()) {
    klawisz_w_edytorze(watched, static_cast<QKeyEvent*>(event));
    return QWidget::eventFilter(watched, event);
  }
  if (event->type() == QEvent::KeyPress && watched->property(kEdytorPanelu).isValid()) {
    // A key typed into a cell editor: the column's key filter decides.
    auto* k = static_cast<QKeyEvent*>(event);
    auto* edytor = qobject_cast<QLineEdit*>(watched);
    const Qt::KeyboardModifiers m = k->modifiers() & ~Qt::KeypadModifier;
    // While the value list shows, Up, Down, Enter and Esc move in it, choose
    // from it and hide it.
    const int vk = klawisz_z_qt(k->key());
    if (form_.lb_listy_Visible && m == Qt::NoModifier &&
        (vk == klawisz::Up || vk == klawisz::Down || vk == klawisz::Enter || vk == klawisz::Escape)) {
      const bool na_panelu = watched->property(kEdytorPanelu).toBool();
      bool wziety = false;
      if (na_panelu) {
        wziety = form_.lista_wartosci_klawisz(vk);
      } else {
        form_.sg1.EditorMode = true;
        wziety = form_.sg1KeyDown(vk, false, false, false);
        form_.sg1.EditorMode = false;
      }
      pokaz_liste();
      if (wziety) {
        if (!form_.lb_listy_Visible && vk == klawisz::Enter) (na_panelu ? panel_ : sg1_)->setFocus();
        return true;
      }
    }
    // Enter commits the grid's cell and moves on to the next column.
    if (!watched->property(kEdytorPanelu).toBool() && vk == klawisz::Enter && m == Qt::NoModifier) {
      zatwierdz_edytor(sg1_);
      enter_w_siatce();
      return true;
    }
    // Shift+Up/Down and Shift+Alt+Up/Down copy to the neighbouring node from
    // an open editor too: the form commits the editor first.
    if (!watched->property(kEdytorPanelu).toBool() && (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down) &&
        (m == Qt::ShiftModifier || m == (Qt::ShiftModifier | Qt::AltModifier))) {
      form_.sg1.EditorMode = true;
      form_.sg1KeyDown(klawisz_z_qt(k->key()), true, false, (m & Qt::AltModifier) != 0);
      form_.sg1.EditorMode = false;
      biezaca_komorka();
      return true;
    }
    // Insert is the editor's own key: it never goes on to the grid.
    if (k->key() == Qt::Key_Insert) return true;
    // Only a typed character passes the column's filter: Delete (whose text
    // is the control character DEL), Backspace and the like edit the text in
    // the editor. A character that shows nothing is typed too, and refused
    // by a number column as any other.
    const std::optional<char32_t> wpisany = wpisany_znak(k->text());
    if (edytor == nullptr || !wpisany || (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) != 0)
      return QWidget::eventFilter(watched, event);
    const bool na_panelu = watched->property(kEdytorPanelu).toBool();
    QString reszta = edytor->text();
    if (edytor->hasSelectedText()) reszta.remove(edytor->selectionStart(), edytor->selectedText().size());
    const char32_t znak = *wpisany;
    if (!na_panelu) form_.sg1EditorKeyPress();
    const char32_t wynik = form_.sg1KeyPress(na_panelu, znak, from_qt(reszta));
    if (wynik == znak) return QWidget::eventFilter(watched, event);
    if (wynik != 0) edytor->insert(QString::fromUcs4(&wynik, 1));
    return true;
  }
  if (watched == sg1_ && event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(event);
    const int vk = klawisz_z_qt(k->key());
    const Qt::KeyboardModifiers m = k->modifiers();
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    // (A key an open editor leaves unused comes here too: it opens nothing.)
    const bool bez_edytora = sg1_->indexWidget(sg1_->currentIndex()) == nullptr;
    // Enter moves on to the next column (in the last cell of the last row
    // it appends a node).
    if (enter && (m & ~Qt::KeypadModifier) == Qt::NoModifier) {
      if (bez_edytora) enter_w_siatce();
      return true;
    }
    // Typing or F2 start an edit from the keyboard as a click does, also
    // while the side panel keeps the grid in range selection.
    const bool tekst = wpisany_znak(k->text()).has_value() && (m & (Qt::ControlModifier | Qt::AltModifier)) == 0;
    if (bez_edytora && (tekst || k->key() == Qt::Key_F2) && m == (m & (Qt::ShiftModifier | Qt::KeypadModifier)) &&
        !form_.sg1.Editing) {
      // Only the edit triggers change: the models need no reload, which
      // would close the editor this key is about to open.
      wczytywanie_ = true;
      form_.sg1Click(false);
      wczytywanie_ = false;
      uklad_panelu();
    }
    if (vk != 0 && form_.sg1KeyDown(vk, (m & Qt::ShiftModifier) != 0, (m & Qt::ControlModifier) != 0,
                                     (m & Qt::AltModifier) != 0)) {
      biezaca_komorka();
      return true;
    }
  }
  if (watched == panel_ && event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(event);
    // While a cell editor is open the keys go to the editor, not to the view.
    form_.sag_Panel.EditorMode = false;
    const int vk = klawisz_z_qt(k->key());
    if (vk != 0 && !form_.sag_PanelKeyDown(vk, (k->modifiers() & Qt::ControlModifier) != 0)) return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace zen::ui
