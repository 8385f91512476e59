#include "ui/section_views.h"

#include "annotations/ttgeo.h"
#include "annotations/ttordinates.h"
#include "annotations/ttprzekroje.h"
#include "platform/keys.h"
#include "ui/key_filter.h"
#include "ui/list_grid_typing.h"

#include <QAction>
#include <QComboBox>
#include <QFont>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

namespace zen::ui {

namespace {

int klawisz_z_qt(int key) {
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return klawisz::Enter;
    case Qt::Key_Escape: return klawisz::Escape;
    case Qt::Key_Up: return klawisz::Up;
    case Qt::Key_Down: return klawisz::Down;
    case Qt::Key_Insert: return klawisz::Insert;
    case Qt::Key_Delete: return klawisz::Delete;
    case Qt::Key_C: return klawisz::C;
    default: return 0;
  }
}

class DelegatFiltru final : public QStyledItemDelegate {
public:
  DelegatFiltru(FiltrZnaku filtr, QObject* parent) : QStyledItemDelegate(parent), filtr_(std::move(filtr)) {}
  // The cell's editor types and pastes through the form's key filter.
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QWidget* w = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* e = qobject_cast<QLineEdit*>(w)) filtruj_pole(e, filtr_);
    return w;
  }

private:
  FiltrZnaku filtr_;
};

// Cells of a form's grid into a table; rows before `stale` are titles.
void wypelnij_tabele(QTableWidget* t, const TStringGrid& g, int stale,
                     const std::function<void(int col, int row, QTableWidgetItem&)>& komorka) {
  t->setColumnCount(g.ColCount);
  t->setRowCount(g.RowCount);
  for (int c = 0; c < g.ColCount; ++c) {
    t->setColumnWidth(c, g.ColWidth(c));
    for (int r = 0; r < g.RowCount; ++r) {
      auto* item = new QTableWidgetItem(to_qt(g.cell(c, r)));
      if (r < stale) {
        item->setFlags(Qt::ItemIsEnabled);
        item->setBackground(QColor(0xF0, 0xF0, 0xF0));
      } else {
        komorka(c, r, *item);
      }
      if (g.ColAlignment(c) == Wyrownanie::prawo) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      if (g.ColAlignment(c) == Wyrownanie::srodek) item->setTextAlignment(Qt::AlignCenter);
      t->setItem(r, c, item);
    }
  }
  if (g.Row < g.RowCount && g.Col < g.ColCount) t->setCurrentCell(g.Row, g.Col);
}

// The dialog of a placed-list editor `F` other than the crossings: the add and
// delete buttons, the node filter, the grid with its suggestion list and the
// table's popup menu with its copy.
template <class F>
class ListaView final : public QDialog, public RefreshableView {
public:
  ListaView(F& form, const char* dodaj, const char* usun) : form_(form) {
    setObjectName(QString::fromStdString(form.class_name()));
    setWindowTitle(to_qt(form.Caption));
    resize(720, 360);
    auto* uklad = new QVBoxLayout(this);
    auto* pasek = new QHBoxLayout;
    const auto przycisk = [&](const char* nazwa, auto akcja) {
      auto* b = new QToolButton(this);
      b->setObjectName(nazwa);
      b->setText(to_qt(form.text(nazwa)));
      if (const auto* c = form.component(nazwa)) b->setToolTip(to_qt(c->hint));
      connect(b, &QToolButton::clicked, this, [this, akcja] {
        akcja();
        odswiez();
      });
      pasek->addWidget(b);
      return b;
    };
    dodaj_ = przycisk(dodaj, [this] { form_.wstaw_akcja(); });
    usun_ = przycisk(usun, [this] { form_.usun_akcja(); });
    pasek->addWidget(new QLabel(to_qt(form.text("l_From")), this));
    od_ = new QComboBox(this);
    od_->setObjectName("cb_wez_1");
    od_->installEventFilter(this);
    pasek->addWidget(od_);
    pasek->addWidget(new QLabel(to_qt(form.text("l_To")), this));
    do_ = new QComboBox(this);
    do_->setObjectName("cb_wez_2");
    do_->installEventFilter(this);
    pasek->addWidget(do_);
    pasek->addStretch();
    uklad->addLayout(pasek);

    sag_ = new QTableWidget(this);
    sag_->setObjectName("sag");
    sag_->verticalHeader()->hide();
    sag_->horizontalHeader()->hide();
    auto* kopiuj = new QAction(to_qt(form.text("sb_CopyToClipboard")), sag_);
    kopiuj->setObjectName("sb_CopyToClipboard");
    connect(kopiuj, &QAction::triggered, this, [this] { form_.sb_CopyToClipboardClick(); });
    sag_->setContextMenuPolicy(Qt::ActionsContextMenu);
    sag_->addAction(kopiuj);
    uklad->addWidget(sag_, 1);
    lista_ = new QListWidget(sag_);
    lista_->setObjectName("lb_listy");
    lista_->hide();
    pisanie_ = new PisanieWSiatce<F>(form_, sag_, lista_, [this] { odswiez(); });
    // The status line: why the last committed cell was refused.
    podpowiedz_ = new QLabel(this);
    podpowiedz_->setObjectName("sb_Hint");
    uklad->addWidget(podpowiedz_);

    const auto filtr = [this] {
      if (wczytywanie_) return;
      form_.cb_wez_1_ItemIndex = od_->currentIndex();
      form_.cb_wez_2_ItemIndex = do_->currentIndex();
      form_.cb_wez_1Change();
      odswiez();
    };
    connect(od_, &QComboBox::currentIndexChanged, this, filtr);
    connect(do_, &QComboBox::currentIndexChanged, this, filtr);
    // The cell the user makes current and the range dragged or widened from it.
    connect(sag_, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
      if (!wczytywanie_ && row >= 0) zaznaczenie_do_formy(sag_, form_);
    });
    connect(sag_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
      if (!wczytywanie_) zaznaczenie_do_formy(sag_, form_);
    });
    connect(sag_, &QTableWidget::cellChanged, this, [this](int row, int col) {
      if (wczytywanie_) return;
      form_.sag.set_cell(col, row, from_qt(sag_->item(row, col)->text()));
      form_.sagAfterEdit(col, row);
      odswiez();
    });
    // A click on a title cell selects its column; a click on a data cell
    // re-enables editing (and, where the member has one, its release action
    // runs); a double-click is the form's too.
    connect(sag_, &QTableWidget::cellClicked, this, [this](int row, int col) {
      if (wczytywanie_) return;
      if (row < form_.sag.FixedRows) {
        form_.sagFixedCellClick(col, row);
        odswiez();
        return;
      }
      form_.sagClick();
      if constexpr (requires(F& f) { f.sagMouseUp(0, 0); }) {
        form_.sagMouseUp(col, row);
        odswiez();
      }
    });
    connect(sag_, &QTableWidget::cellDoubleClicked, this, [this](int row, int col) {
      if (wczytywanie_ || row < form_.sag.FixedRows) return;
      form_.sag.Col = col;
      form_.sag.Row = row;
      form_.sagDblClick();
    });
    odswiez();
  }

  void odswiez() override {
    // An open cell editor keeps its cell: only the suggestion list follows the form.
    if (pisanie_->edytuje()) {
      pisanie_->pokaz_liste();
      return;
    }
    wczytywanie_ = true;
    wypelnij_tabele(sag_, form_.sag, 2, [this](int c, int r, QTableWidgetItem& item) {
      if (!form_.sagCanEdit(c, r)) item.setFlags(item.flags() & ~Qt::ItemIsEditable);
      if constexpr (requires { form_.sagGetCellParams(c, r); }) {
        const auto w = form_.sagGetCellParams(c, r);
        QFont f = item.font();
        f.setBold(w.pogrubiona);
        item.setFont(f);
        if (w.tlo) item.setBackground(kolor_qt(*w.tlo));
      }
    });
    pokaz_zaznaczenie(sag_, form_.sag);
    const auto lista = [](QComboBox* c, const std::vector<std::string>& items, int index) {
      c->clear();
      for (const std::string& s : items) c->addItem(to_qt(s));
      c->setCurrentIndex(index);
    };
    lista(od_, form_.cb_wez_1_Items, form_.cb_wez_1_ItemIndex);
    lista(do_, form_.cb_wez_2_Items, form_.cb_wez_2_ItemIndex);
    dodaj_->setEnabled(form_.wstaw_Enabled);
    usun_->setEnabled(form_.usun_Enabled);
    podpowiedz_->setText(to_qt(form_.sb_Hint));
    wczytywanie_ = false;
    pisanie_->pokaz_liste();
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Esc in the node filter is the form's to judge (the ordinates keep the dialog open).
    if ((watched == od_ || watched == do_) && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
      form_.cb_wez_2KeyDown(klawisz::Escape);
      odswiez();
      return true;
    }
    return QDialog::eventFilter(watched, event);
  }

private:
  F& form_;
  QTableWidget* sag_ = nullptr;
  QComboBox* od_ = nullptr;
  QComboBox* do_ = nullptr;
  QLabel* podpowiedz_ = nullptr;
  QListWidget* lista_ = nullptr;
  QToolButton* dodaj_ = nullptr;
  QToolButton* usun_ = nullptr;
  PisanieWSiatce<F>* pisanie_ = nullptr;
  bool wczytywanie_ = false;
};

}  // namespace

std::unique_ptr<QDialog> widok_przekrojow(Ttprzekroje& form) {
  return std::make_unique<ListaView<Ttprzekroje>>(form, "tb_CrossSectionAdd", "tb_CrossSectionDelete");
}

std::unique_ptr<QDialog> widok_rzednych(TtOrdinates& form) {
  return std::make_unique<ListaView<TtOrdinates>>(form, "tb_OrdinateAdd", "tb_OrdinateDelete");
}

GeoView::GeoView(TtGeo& form, QWidget* parent) : QDialog(parent), form_(form) {
  setObjectName("TtGeo");
  setWindowTitle(to_qt(form.Caption));
  resize(640, 420);
  auto* uklad = new QVBoxLayout(this);
  auto* srodek = new QHBoxLayout;
  sag_ = new QTableWidget(this);
  sag_->setObjectName("sag_SoilProfile");
  sag_->horizontalHeader()->hide();
  // Rows are reordered by dragging their header.
  sag_->verticalHeader()->setSectionsMovable(true);
  sag_->installEventFilter(this);
  sag_->setItemDelegate(new DelegatFiltru(
      filtr_znaku([this](char32_t k, const std::string& t) { return form_.sag_SoilProfileKeyPress(k, t); }), sag_));
  srodek->addWidget(sag_, 3);
  auto* prawa = new QVBoxLayout;
  grunty_ = new QListWidget(this);
  grunty_->setObjectName("lb_SoilType");
  grunty_->installEventFilter(this);
  grunty_->setContextMenuPolicy(Qt::ActionsContextMenu);
  const std::pair<const char*, void (TtGeo::*)()> akcje[] = {{"a_AddToCurrent", &TtGeo::a_AddToCurrentExecute},
                                                            {"a_LayerAdd", &TtGeo::a_LayerAddExecute},
                                                            {"a_LayerExchange", &TtGeo::a_LayerExchangeExecute}};
  for (const auto& para : akcje) {
    const char* nazwa = para.first;
    void (TtGeo::*akcja)() = para.second;
    auto* a = new QAction(to_qt(form.text(nazwa)), grunty_);
    a->setObjectName(nazwa);
    connect(a, &QAction::triggered, this, [this, akcja] {
      form_.lb_SoilType_ItemIndex = grunty_->currentRow();
      (form_.*akcja)();
      odswiez();
    });
    grunty_->addAction(a);
  }
  prawa->addWidget(grunty_, 1);
  auto* edytuj = new QPushButton(to_qt(form.text("b_EditList")), this);
  edytuj->setObjectName("b_EditList");
  prawa->addWidget(edytuj);
  srodek->addLayout(prawa, 2);
  uklad->addLayout(srodek, 1);
  auto* dol = new QHBoxLayout;
  dol->addWidget(new QLabel(to_qt(form.text("l_WaterTableDepth")), this));
  woda_ = new QLineEdit(this);
  woda_->setObjectName("e_WaterAOD");
  filtruj_pole(woda_, filtr_znaku([this](char32_t z, const std::string& t) {
                 form_.e_WaterAOD = t;
                 return form_.e_WaterAODKeyPress(z);
               }));
  dol->addWidget(woda_);
  dol->addStretch();
  auto* ok = new QPushButton(to_qt(form.text("b_OK")), this);
  ok->setObjectName("b_OK");
  auto* anuluj = new QPushButton(to_qt(form.text("b_Cancel")), this);
  anuluj->setObjectName("b_Cancel");
  dol->addWidget(ok);
  dol->addWidget(anuluj);
  uklad->addLayout(dol);

  connect(sag_, &QTableWidget::currentCellChanged, this, [this](int row, int col, int, int) {
    if (wczytywanie_ || row < 0) return;
    form_.sag_SoilProfile.Row = row;
    form_.sag_SoilProfile.Col = col;
  });
  connect(sag_, &QTableWidget::cellChanged, this, [this](int row, int col) {
    if (wczytywanie_) return;
    form_.sag_SoilProfile.set_cell(col, row, from_qt(sag_->item(row, col)->text()));
    form_.sag_SoilProfileAfterEdit(col, row);
    odswiez();
  });
  connect(sag_->verticalHeader(), &QHeaderView::sectionMoved, this, [this](int, int z, int na) {
    if (wczytywanie_) return;
    form_.sag_SoilProfileRowMoved(z, na);
    odswiez();
  });
  connect(grunty_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    const Qt::KeyboardModifiers m = QGuiApplication::keyboardModifiers();
    form_.lb_SoilType_ItemIndex = grunty_->row(item);
    form_.lb_SoilTypeDblClick(m & Qt::ShiftModifier, m & Qt::ControlModifier);
    odswiez();
  });
  connect(woda_, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (!wczytywanie_) form_.e_WaterAOD = from_qt(t);
  });
  connect(edytuj, &QPushButton::clicked, this, [this] { form_.b_EditListClick(); });
  connect(ok, &QPushButton::clicked, this, [this] {
    if (form_.SpeedButton2Click()) accept();
  });
  connect(anuluj, &QPushButton::clicked, this, [this] {
    form_.b_CancelClick();
    reject();
  });
  odswiez();
}

void GeoView::odswiez() {
  wczytywanie_ = true;
  // Rows dragged are taken back to their places: the form has moved the cells.
  QHeaderView* h = sag_->verticalHeader();
  for (int v = 0; v < h->count(); ++v)
    if (h->logicalIndex(v) != v) h->moveSection(h->visualIndex(v), v);
  wypelnij_tabele(sag_, form_.sag_SoilProfile, 1, [](int, int, QTableWidgetItem&) {});
  if (grunty_->count() != static_cast<int>(form_.lb_SoilType_Items.size())) {
    grunty_->clear();
    for (const std::string& s : form_.lb_SoilType_Items) grunty_->addItem(to_qt(s));
  }
  grunty_->setCurrentRow(form_.lb_SoilType_ItemIndex);
  woda_->setText(to_qt(form_.e_WaterAOD));
  wczytywanie_ = false;
}

bool GeoView::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers m = k->modifiers();
    if (watched == grunty_ && klawisz_z_qt(k->key()) == klawisz::Enter) {
      form_.lb_SoilType_ItemIndex = grunty_->currentRow();
      form_.lb_SoilTypeKeyDown(klawisz::Enter, m & Qt::ShiftModifier, m & Qt::ControlModifier);
      odswiez();
      return true;
    }
    if (watched == sag_ && form_.sag_SoilProfileKeyDown(klawisz_z_qt(k->key()))) {
      odswiez();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace zen::ui
