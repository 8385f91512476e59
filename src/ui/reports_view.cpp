#include "ui/reports_view.h"

#include "documents/ttraport.h"
#include "documents/ttwarnings.h"

#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolTip>
#include <QVBoxLayout>

namespace zen::ui {

namespace {

// Paints each warning as the form lays it out: a white item, the label in a
// box of the warning's colour, then the message. The selection is not shown.
class WarningDelegate final : public QStyledItemDelegate {
public:
  WarningDelegate(TtWarnings& form, QObject* parent) : QStyledItemDelegate(parent), form_(form) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QFontMetrics fm(option.font);
    const std::string etykieta = form_.lb_errDrawItem(index.row(), 0).etykieta;
    const auto w = form_.lb_errDrawItem(index.row(), fm.horizontalAdvance(to_qt(etykieta)));
    const QRect r = option.rect;
    painter->save();
    painter->setFont(option.font);
    painter->fillRect(r, Qt::white);
    painter->fillRect(QRect(QPoint(r.left() + w.pudelko_lewa, r.top()),
                            QPoint(r.left() + w.pudelko_prawa - 1, r.bottom() - w.odstep_dolu)),
                      kolor_qt(w.kolor));
    painter->setPen(option.palette.color(QPalette::WindowText));
    painter->drawText(QRect(r.left() + w.etykieta_x, r.top(), r.width(), r.height()), Qt::AlignVCenter,
                      to_qt(w.etykieta));
    painter->setPen(Qt::black);
    painter->drawText(QRect(r.left() + w.tekst_x, r.top(), r.width() - w.tekst_x, r.height()), Qt::AlignVCenter,
                      to_qt(w.komunikat));
    painter->restore();
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return {QStyledItemDelegate::sizeHint(option, index).width(), 18};
  }

private:
  TtWarnings& form_;
};

QTableWidgetItem* komorka(const std::string& tekst, bool edytowalna) {
  auto* item = new QTableWidgetItem(to_qt(tekst));
  if (!edytowalna) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
  return item;
}

}  // namespace

WarningsView::WarningsView(TtWarnings& form, QWidget* parent) : QDialog(parent), form_(form) {
  setObjectName("TtWarnings");
  setWindowTitle(to_qt(form.Caption));
  resize(640, 360);
  auto* uklad = new QVBoxLayout(this);
  lista_ = new QListWidget(this);
  lista_->setObjectName("lb_err");
  QFont font("Tahoma");
  font.setPixelSize(13);
  lista_->setFont(font);
  lista_->setUniformItemSizes(true);
  lista_->setItemDelegate(new WarningDelegate(form_, lista_));
  lista_->setContextMenuPolicy(Qt::CustomContextMenu);
  uklad->addWidget(lista_, 1);

  menu_ = new QMenu(this);
  menu_->setObjectName("pm_Warnings");
  QAction* dodaj = menu_->addAction(QString());
  dodaj->setObjectName("a_AddPositionToRMS");
  QAction* istniejaca = menu_->addAction(QString());
  istniejaca->setObjectName("mi_UseExistingItem");
  QAction* separator = menu_->addSeparator();
  QAction* ignoruj = menu_->addAction(QString());
  ignoruj->setObjectName("mi_AddToIgnored");
  QAction* kopiuj = menu_->addAction(QString());
  kopiuj->setObjectName("mi_Copy2Clipboard");
  connect(dodaj, &QAction::triggered, this, [this] { form_.a_AddPositionToRMSClick(); });
  connect(istniejaca, &QAction::triggered, this, [this] { form_.mi_UseExistingItemClick(); });
  connect(ignoruj, &QAction::triggered, this, [this] { form_.mi_AddToIgnoredClick(); });
  connect(kopiuj, &QAction::triggered, this, [this] { form_.mi_Copy2ClipboardClick(); });
  connect(menu_, &QMenu::aboutToShow, this, [this, dodaj, istniejaca, separator, ignoruj] {
    form_.pm_WarningsPopup();
    dodaj->setVisible(form_.a_AddPositionToRMS_Visible);
    istniejaca->setVisible(form_.mi_UseExistingItem_Visible);
    separator->setVisible(form_.N_Estimate_Visible);
    ignoruj->setVisible(form_.mi_AddToIgnored_Visible);
  });
  connect(lista_, &QListWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { menu_->popup(lista_->viewport()->mapToGlobal(p)); });

  auto* przyciski = new QHBoxLayout;
  idz_ = new QPushButton(this);
  idz_->setObjectName("sb_GoToNode");
  auto* ok = new QPushButton(this);
  ok->setObjectName("b_OK");
  ok->setDefault(true);
  przyciski->addWidget(idz_);
  przyciski->addStretch();
  przyciski->addWidget(ok);
  uklad->addLayout(przyciski);

  connect(lista_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (!wczytywanie_) form_.lb_err_ItemIndex = row;
  });
  connect(lista_, &QListWidget::itemClicked, this, [this] { form_.lb_errClick(); });
  connect(lista_, &QListWidget::itemDoubleClicked, this, [this] { form_.lb_errDblClick(); });
  connect(idz_, &QPushButton::clicked, this, [this] { form_.sb_GoToNodeClick(); });
  connect(ok, &QPushButton::clicked, this, [this] { form_.b_OKClick(); });
}

void WarningsView::odswiez() {
  wczytywanie_ = true;
  lista_->clear();
  for (const std::string& item : form_.lb_err_Items) lista_->addItem(to_qt(item));
  lista_->setCurrentRow(form_.lb_err_ItemIndex);
  idz_->setEnabled(form_.sb_GoToNode_Enabled);
  wczytywanie_ = false;
}

void WarningsView::showEvent(QShowEvent* event) {
  odswiez();
  lista_->setFocus();
  QDialog::showEvent(event);
}

StatisticsView::StatisticsView(Ttraport& form, QWidget* parent) : QDialog(parent), form_(form) {
  setObjectName("Ttraport");
  setWindowTitle(to_qt(form.Caption));
  resize(560, 480);
  auto* uklad = new QVBoxLayout(this);
  profile_ = new QComboBox(this);
  profile_->setObjectName("lb_ProfileList");
  uklad->addWidget(profile_);
  auto* wiersz_sieci = new QHBoxLayout;
  l_siec_ = new QLabel(this);
  l_siec_->setObjectName("l_NetworkType");
  siec_ = new QComboBox(this);
  siec_->setObjectName("cb_NetworkType");
  wiersz_sieci->addWidget(l_siec_);
  wiersz_sieci->addWidget(siec_, 1);
  uklad->addLayout(wiersz_sieci);

  strony_ = new QTabWidget(this);
  strony_->setObjectName("PageControl1");
  stat_ = new QTableWidget(Ttraport::liczba_wierszy, 3, this);
  stat_->setObjectName("sag_Stat");
  stat_->setSelectionBehavior(QAbstractItemView::SelectRows);
  stat_->setSelectionMode(QAbstractItemView::SingleSelection);
  stat_->horizontalHeader()->hide();
  stat_->verticalHeader()->hide();
  stat_->horizontalHeader()->setStretchLastSection(true);
  stat_->setColumnWidth(0, 220);
  stat_->setMouseTracking(true);
  stat_->viewport()->installEventFilter(this);
  mat_ = new QTableWidget(this);
  mat_->setObjectName("sag_mat");
  mat_->setColumnCount(3);
  // The titles stand in the header, whose edges the user drags to size the columns.
  mat_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  mat_->horizontalHeader()->setMinimumSectionSize(8);
  mat_->verticalHeader()->hide();
  strony_->addTab(stat_, QString());
  strony_->widget(0)->setObjectName("ts_Stat");
  strony_->addTab(mat_, QString());
  uklad->addWidget(strony_, 1);

  auto* przyciski = new QHBoxLayout;
  idz_ = new QPushButton(this);
  idz_->setObjectName("sb_GoToNode");
  auto* kopiuj = new QPushButton(this);
  kopiuj->setObjectName("sb_CopyToClipboard");
  auto* ok = new QPushButton(this);
  ok->setObjectName("b_OK");
  ok->setDefault(true);
  przyciski->addWidget(idz_);
  przyciski->addWidget(kopiuj);
  przyciski->addStretch();
  przyciski->addWidget(ok);
  uklad->addLayout(przyciski);

  connect(profile_, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (wczytywanie_) return;
    form_.lb_ProfileList_ItemIndex = i;
    form_.lb_ProfileListChange();
    odswiez();
  });
  connect(siec_, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (wczytywanie_) return;
    form_.cb_NetworkType_ItemIndex = i;
    form_.cb_NetworkTypeChange();
    odswiez();
  });
  connect(strony_, &QTabWidget::currentChanged, this, [this](int i) {
    if (wczytywanie_) return;
    form_.PageControl1Change(i == 1 ? Ttraport::Strona::materialy : Ttraport::Strona::statystyka);
    odswiez();
  });
  connect(stat_, &QTableWidget::cellClicked, this, [this](int row, int) {
    form_.sag_StatClick(row);
    odswiez();
  });
  connect(stat_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
    form_.sag_StatClick(row);
    form_.sag_StatDblClick();
  });
  connect(mat_, &QTableWidget::cellChanged, this, [this](int row, int col) {
    // Grid row r shows row r + 1 of the form's grid; its row 0 is the header.
    const auto wiersz = static_cast<std::size_t>(row) + 1;
    if (wczytywanie_ || row < 0 || wiersz >= form_.sag_mat.size() || col < 0 || col > 2) return;
    form_.sag_mat[wiersz][static_cast<std::size_t>(col)] = from_qt(mat_->item(row, col)->text());
  });
  connect(idz_, &QPushButton::clicked, this, [this] { form_.sb_GoToNodeClick(); });
  connect(kopiuj, &QPushButton::clicked, this, [this] { form_.sb_CopyToClipboardClick(); });
  connect(ok, &QPushButton::clicked, this, [this] { form_.b_OKClick(); });
}

void StatisticsView::odswiez() {
  wczytywanie_ = true;
  profile_->clear();
  for (const std::string& p : form_.lb_ProfileList_Items) profile_->addItem(to_qt(p));
  profile_->setCurrentIndex(form_.lb_ProfileList_ItemIndex);
  siec_->clear();
  for (const std::string& s : form_.cb_NetworkType_Items) siec_->addItem(to_qt(s));
  siec_->setCurrentIndex(form_.cb_NetworkType_ItemIndex);
  siec_->setEnabled(form_.cb_NetworkType_Enabled);
  l_siec_->setEnabled(form_.l_NetworkType_Enabled);
  for (int r = 0; r < Ttraport::liczba_wierszy; ++r)
    for (int c = 0; c < 3; ++c)
      stat_->setItem(r, c, komorka(form_.sag_Stat[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)], false));
  mat_->setRowCount(std::max(static_cast<int>(form_.sag_mat.size()) - 1, 0));
  for (std::size_t c = 0; c < 3; ++c)
    mat_->setHorizontalHeaderItem(static_cast<int>(c),
                                  new QTableWidgetItem(form_.sag_mat.empty() ? QString() : to_qt(form_.sag_mat[0][c])));
  for (std::size_t r = 1; r < form_.sag_mat.size(); ++r)
    for (std::size_t c = 0; c < 3; ++c)
      mat_->setItem(static_cast<int>(r) - 1, static_cast<int>(c), komorka(form_.sag_mat[r][c], true));
  strony_->setCurrentIndex(form_.PageControl1_ActivePage == Ttraport::Strona::materialy ? 1 : 0);
  idz_->setEnabled(form_.sb_GoToNode_Enabled);
  wczytywanie_ = false;
  szerokosci();
}

void StatisticsView::szerokosci() {
  form_.FormResize(mat_->viewport()->width());
  for (int c = 0; c < 3; ++c) mat_->setColumnWidth(c, std::max(form_.sag_mat_ColWidths[static_cast<std::size_t>(c)], 8));
}

void StatisticsView::showEvent(QShowEvent* event) {
  odswiez();
  QDialog::showEvent(event);
}

void StatisticsView::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  szerokosci();
}

bool StatisticsView::event(QEvent* event) {
  // Losing the focus to another window closes the statistics.
  if (event->type() == QEvent::WindowDeactivate && isVisible()) form_.FormDeactivate();
  return QDialog::event(event);
}

bool StatisticsView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == stat_->viewport() && event->type() == QEvent::MouseMove) {
    const auto* m = static_cast<QMouseEvent*>(event);
    form_.sag_StatMouseMove(stat_->rowAt(m->position().toPoint().y()));
    stat_->setToolTip(to_qt(form_.sag_Stat_Hint));
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace zen::ui
