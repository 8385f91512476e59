#include "ui/tdane_view.h"

#include "mainwindow/ttdane.h"
#include "program/program.h"
#include "ui/qt_services.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <utility>

namespace zen::ui {

namespace {

Klawisz klawisz(const QKeyEvent& e) {
  switch (e.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return Klawisz::Enter;
    case Qt::Key_Escape: return Klawisz::Escape;
    case Qt::Key_Up: return Klawisz::Up;
    case Qt::Key_Down: return Klawisz::Down;
    case Qt::Key_Left: return Klawisz::Left;
    case Qt::Key_Right: return Klawisz::Right;
    case Qt::Key_Delete: return Klawisz::Delete;
    case Qt::Key_Backspace: return Klawisz::Backspace;
    default: break;
  }
  const QString text = e.text();
  if (!text.isEmpty() && text.at(0).isPrint()) return Klawisz::Znak;
  return Klawisz::Inny;
}

QTableWidgetItem* komorka(const std::string& tekst, bool edytowalna) {
  auto* item = new QTableWidgetItem(to_qt(tekst));
  if (!edytowalna) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
  return item;
}

}  // namespace

// The editor of the designers grid: a line edit whose keys feed the chooser.
class KadraDelegate final : public QStyledItemDelegate {
public:
  KadraDelegate(TdaneView& view) : QStyledItemDelegate(&view), view_(view) {}
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor)) view_.edytor_kadry(line);
    return editor;
  }
  void destroyEditor(QWidget* editor, const QModelIndex& index) const override {
    if (editor == view_.edytor_) view_.edytor_ = nullptr;
    QStyledItemDelegate::destroyEditor(editor, index);
  }

protected:
  // The delegate sees the editor's keys first (it would close the editor on
  // Escape): while the chooser shows, its keys work the chooser.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == view_.edytor_ && event->type() == QEvent::KeyPress && view_.form_.lb_listy_Visible)
      return view_.klawisz_listy(static_cast<QKeyEvent*>(event));
    return QStyledItemDelegate::eventFilter(watched, event);
  }

private:
  TdaneView& view_;
};

TdaneView::TdaneView(Program& program, Ttdane& form, QWidget* parent)
    : QDialog(parent), program_(program), form_(form) {
  setObjectName("Ttdane");
  setWindowTitle(to_qt(form.Caption));
  resize(640, 520);
  auto* layout = new QVBoxLayout(this);
  strony_ = new QTabWidget(this);
  strony_->setObjectName("PageControl1");
  layout->addWidget(strony_);

  main_ = new QTableWidget(static_cast<int>(Ttdane::wiersze_danych - 1), 2);
  main_->setObjectName("sag_MainData");
  main_->verticalHeader()->hide();
  main_->horizontalHeader()->setStretchLastSection(true);
  main_->setColumnWidth(0, 200);
  main_->installEventFilter(this);
  strony_->addTab(main_, QString());

  kadra_ = new QTableWidget(static_cast<int>(ilosc_projektantow), 5);
  kadra_->setObjectName("sag_dane_kadra");
  kadra_->verticalHeader()->hide();
  kadra_->horizontalHeader()->setStretchLastSection(true);
  kadra_->setColumnWidth(0, 40);
  kadra_->setColumnWidth(1, 180);
  kadra_->setItemDelegate(new KadraDelegate(*this));
  kadra_->installEventFilter(this);
  strony_->addTab(kadra_, QString());

  lista_ = new QListWidget(this);
  lista_->setObjectName("lb_listy");
  lista_->setFocusPolicy(Qt::NoFocus);
  lista_->hide();

  auto* przyciski = new QHBoxLayout;
  // The texts come from the form's registry by these names.
  auto* czysc = new QPushButton(this);
  czysc->setObjectName("b_Clear");
  auto* wklej = new QPushButton(this);
  wklej->setObjectName("b_PasteFromFile");
  auto* zamknij = new QPushButton(this);
  zamknij->setObjectName("b_Close");
  // "Kopiuj dane" and "Wklej": the whole description through the clipboard,
  // as buttons beside the window's others and in the main grid's menu.
  auto* a_CopyData = new QAction(this);
  a_CopyData->setObjectName("a_CopyData");
  auto* a_PasteData = new QAction(this);
  a_PasteData->setObjectName("a_PasteData");
  main_->setContextMenuPolicy(Qt::ActionsContextMenu);
  main_->addAction(a_CopyData);
  main_->addAction(a_PasteData);
  auto* kopiuj = new QPushButton(this);
  kopiuj->setObjectName("a_CopyData");
  auto* wklej_dane = new QPushButton(this);
  wklej_dane->setObjectName("a_PasteData");
  connect(kopiuj, &QPushButton::clicked, a_CopyData, &QAction::trigger);
  connect(wklej_dane, &QPushButton::clicked, a_PasteData, &QAction::trigger);
  for (QPushButton* b : {czysc, wklej, kopiuj, wklej_dane, zamknij}) b->setAutoDefault(false);
  przyciski->addWidget(czysc);
  przyciski->addWidget(wklej);
  przyciski->addWidget(kopiuj);
  przyciski->addWidget(wklej_dane);
  przyciski->addStretch();
  przyciski->addWidget(zamknij);
  layout->addLayout(przyciski);

  connect(strony_, &QTabWidget::currentChanged, this, [this](int i) {
    form_.PageControl_ActivePage = i == 0 ? Ttdane::ts_Main : Ttdane::ts_Projektanci;
  });
  connect(main_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    if (wczytywanie_ || item->column() != 1) return;
    form_.sag_MainDataFinishCellEditing(item->row() + 1, from_qt(item->text()));
  });
  connect(kadra_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    if (wczytywanie_) return;
    form_.sag_dane_kadraFinishCellEditing(item->column(), item->row() + 1, from_qt(item->text()));
  });
  connect(kadra_, &QTableWidget::currentCellChanged, this, [this](int row, int col, int, int) {
    if (wczytywanie_) return;
    form_.sag_dane_kadraSelectCell(col, row + 1);
    pokaz_liste();
  });
  connect(kadra_, &QTableWidget::cellClicked, this, [this](int row, int col) {
    if (col != 1) return;
    const QTableWidgetItem* item = kadra_->item(row, col);
    form_.sag_dane_kadraKeyUp(Klawisz::Inny, col, row + 1, item ? from_qt(item->text()) : std::string());
    pokaz_liste();
  });
  connect(lista_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (!wczytywanie_) form_.lb_listy_ItemIndex = row;
  });
  connect(lista_, &QListWidget::itemDoubleClicked, this, [this] { wybierz_z_listy(); });
  connect(czysc, &QPushButton::clicked, this, [this] {
    form_.b_ClearClick();
    odswiez();
  });
  connect(wklej, &QPushButton::clicked, this, [this] {
    form_.b_PasteFromFileClick();
    odswiez();
  });
  connect(a_CopyData, &QAction::triggered, this, [this] { form_.a_CopyDataExecute(); });
  connect(a_PasteData, &QAction::triggered, this, [this] {
    form_.a_PasteDataExecute();
    odswiez();
  });
  connect(zamknij, &QPushButton::clicked, this, &QDialog::accept);
  odswiez();
}

void TdaneView::odswiez() {
  wczytywanie_ = true;
  setWindowTitle(to_qt(form_.Caption));
  main_->setHorizontalHeaderLabels({to_qt(form_.sag_MainData[0][0]), to_qt(form_.sag_MainData[1][0])});
  const QBrush kolor = form_.sag_MainData_szary ? QBrush(Qt::gray) : palette().text();
  for (int r = 0; r < main_->rowCount(); ++r) {
    const auto row = static_cast<std::size_t>(r + 1);
    main_->setItem(r, 0, komorka(form_.sag_MainData[0][row], false));
    auto* tekst = komorka(form_.sag_MainData[1][row], true);
    tekst->setForeground(kolor);
    main_->setItem(r, 1, tekst);
  }
  QStringList tytuly;
  for (const auto& kolumna : form_.sag_dane_kadra) tytuly << to_qt(kolumna[0]);
  kadra_->setHorizontalHeaderLabels(tytuly);
  for (int r = 0; r < kadra_->rowCount(); ++r) {
    for (int c = 0; c < kadra_->columnCount(); ++c) {
      const auto& tekst = form_.sag_dane_kadra[static_cast<std::size_t>(c)][static_cast<std::size_t>(r + 1)];
      if (QTableWidgetItem* item = kadra_->item(r, c); item && c > 0) {
        if (item->text() != to_qt(tekst)) item->setText(to_qt(tekst));
      } else {
        kadra_->setItem(r, c, komorka(tekst, c > 0));
      }
    }
  }
  strony_->setCurrentIndex(form_.PageControl_ActivePage == Ttdane::ts_Main ? 0 : 1);
  wczytywanie_ = false;
  pokaz_liste();
}

void TdaneView::pokaz_liste() {
  if (!form_.lb_listy_Visible) {
    lista_->hide();
    return;
  }
  wczytywanie_ = true;
  lista_->clear();
  for (const std::string& s : form_.lb_listy_Items) lista_->addItem(to_qt(s));
  lista_->setCurrentRow(form_.lb_listy_ItemIndex);
  if (QListWidgetItem* top = lista_->item(form_.lb_listy_TopIndex))
    lista_->scrollToItem(top, QAbstractItemView::PositionAtTop);
  wczytywanie_ = false;
  const QRect cell = kadra_->visualRect(kadra_->model()->index(form_.lb_listy_Row - 1, form_.lb_listy_Col));
  const QPoint under = kadra_->viewport()->mapTo(this, cell.bottomLeft());
  const int rows = std::min<int>(8, lista_->count());
  lista_->setGeometry(under.x(), under.y() + 1, std::max(cell.width(), 200),
                      rows * lista_->sizeHintForRow(0) + 2 * lista_->frameWidth());
  lista_->show();
  lista_->raise();
}

void TdaneView::edytor_kadry(QLineEdit* editor) {
  edytor_ = editor;
  editor->installEventFilter(this);
}

void TdaneView::wybierz_z_listy() {
  const int row = form_.lb_listy_Row;
  const int col = form_.lb_listy_Col;
  const bool dostosuj = form_.lb_listy_ItemIndex == static_cast<int>(form_.lb_listy_Items.size()) - 1;
  form_.lb_listyChoose();
  if (edytor_ != nullptr) {
    QLineEdit* editor = edytor_;
    if (!dostosuj) editor->setText(to_qt(form_.sag_dane_kadra[static_cast<std::size_t>(col)][static_cast<std::size_t>(row)]));
    auto* delegate = qobject_cast<QStyledItemDelegate*>(kadra_->itemDelegate());
    emit delegate->commitData(editor);
    emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
  }
  odswiez();
  kadra_->setFocus();
}

bool TdaneView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == main_ && event->type() == QEvent::KeyPress) {
    auto* e = static_cast<QKeyEvent*>(event);
    const int row = main_->currentRow() + 1;
    if (e->modifiers() == Qt::ControlModifier && e->key() == Qt::Key_C && main_->currentRow() >= 0) {
      form_.sag_MainDataCopyCell(row);
      return true;
    }
    if (e->modifiers() == Qt::ControlModifier && e->key() == Qt::Key_V && main_->currentRow() >= 0) {
      form_.sag_MainDataPasteCell(row);
      odswiez();
      return true;
    }
  }
  // The chooser shown after a click on a name cell works with the keys of
  // the grid as with those of the cell's editor: Escape hides it and leaves
  // the window open.
  if (watched == kadra_ && event->type() == QEvent::KeyPress && form_.lb_listy_Visible)
    return klawisz_listy(static_cast<QKeyEvent*>(event));
  if (watched == edytor_ && edytor_ != nullptr) {
    if (event->type() == QEvent::KeyRelease) {
      // A key the chooser took (Escape hid it) is not typed into the cell:
      // its release does not show the chooser again.
      const int klucz = static_cast<QKeyEvent*>(event)->key();
      if (std::exchange(klawisz_listy_, 0) == klucz) return QDialog::eventFilter(watched, event);
      const QModelIndex index = kadra_->currentIndex();
      form_.sag_dane_kadraKeyUp(klawisz(*static_cast<QKeyEvent*>(event)), index.column(), index.row() + 1,
                                from_qt(edytor_->text()));
      pokaz_liste();
    }
  }
  return QDialog::eventFilter(watched, event);
}

bool TdaneView::klawisz_listy(QKeyEvent* event) {
  const Klawisz k = klawisz(*event);
  if (k == Klawisz::Enter) {
    wybierz_z_listy();
    return true;
  }
  const bool swallowed = form_.lb_listyKeyDown(k);
  klawisz_listy_ = swallowed ? event->key() : 0;
  pokaz_liste();
  return swallowed;
}

void TdaneView::showEvent(QShowEvent* event) {
  odswiez();
  QDialog::showEvent(event);
}

void TdaneView::done(int result) {
  form_.FormClose();
  form_.Visible = false;
  lista_->hide();
  QDialog::done(result);
}

}  // namespace zen::ui
