/*
 * Puts a colour picker and a media picker on screen for form objects that hold the choices. User
 * input calls the form's handlers, and odswiez copies the form's fields back into the widgets.
 * While it copies, wczytywanie_ is set, so the change signals this causes are not taken for user
 * input. The forms are held by reference and must outlive their dialogs. The OK and cancel buttons
 * only call the form; the click itself does not close the dialog.
 */
#include "ui/pickers_view.h"

#include "configuration/cad_palette.h"
#include "configuration/ttkolory.h"
#include "configuration/ttmedia.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zen::ui {

namespace {

// Side of a square swatch in pixels; section sizes and the fixed size of a grid both derive from
// it.
constexpr int kBokPola = 18;

// Text that does not parse as a whole number, such as an empty cell, takes 0xFFFFFF and skips the
// CAD palette.
QColor kolor_indeksu(const std::string& tekst) {
  bool ok = false;
  const int n = to_qt(tekst).toInt(&ok);
  return kolor_qt(ok ? kolor_cad_na_ekran(n) : 0xFFFFFF);
}

}  // namespace

KoloryView::KoloryView(Ttkolory& form, QWidget* parent) : QDialog(parent), form_(form) {
  setObjectName("Ttkolory");
  setWindowTitle(to_qt(form.Caption));
  auto* uklad = new QVBoxLayout(this);
  main_ = siatka(form.sag_MainColors);
  main_->setObjectName("sag_MainColors");
  colors_ = siatka(form.sag_Colors);
  colors_->setObjectName("sag_Colors");
  grays_ = siatka(form.sag_GrayScale);
  grays_->setObjectName("sag_GrayScale");
  uklad->addWidget(main_);
  uklad->addWidget(colors_);
  uklad->addWidget(grays_);

  auto* wybor = new QHBoxLayout;
  spin_ = new QSpinBox(this);
  spin_->setObjectName("se_kolor");
  // With the filter, Enter and Escape are seen here before the spin box can act on them.
  spin_->installEventFilter(this);
  panel_ = new QLabel(this);
  panel_->setObjectName("p_kolor");
  // The label then paints its background from QPalette::Window, the role odswiez sets to the
  // chosen colour.
  panel_->setAutoFillBackground(true);
  panel_->setAlignment(Qt::AlignCenter);
  panel_->setMinimumSize(80, 24);
  bylayer_ = new QLabel(this);
  bylayer_->setObjectName("st_bylayer");
  bylayer_->setToolTip("256");
  // A QLabel has no clicked signal, so eventFilter turns its mouse presses into calls of the form.
  bylayer_->installEventFilter(this);
  wybor->addWidget(spin_);
  wybor->addWidget(panel_, 1);
  wybor->addWidget(bylayer_);
  uklad->addLayout(wybor);

  auto* przyciski = new QHBoxLayout;
  auto* ok = new QPushButton(this);
  ok->setObjectName("sb_ok");
  auto* anuluj = new QPushButton(this);
  anuluj->setObjectName("sb_Cancel");
  przyciski->addStretch();
  przyciski->addWidget(ok);
  przyciski->addWidget(anuluj);
  uklad->addLayout(przyciski);

  connect(spin_, &QSpinBox::valueChanged, this, [this](int v) {
    if (!wczytywanie_) form_.ustaw_kolor(v);
  });
  connect(ok, &QPushButton::clicked, this, [this] { form_.sb_okClick(); });
  connect(anuluj, &QPushButton::clicked, this, [this] { form_.sb_CancelClick(); });
  odswiez();
}

// The handlers connected here keep a reference to cells, so the cells must live as long as the
// table. Qt counts row first and the form column first, hence the swapped arguments.
QTableWidget* KoloryView::siatka(const GridCells& cells) {
  auto* t = new QTableWidget(cells.RowCount, cells.ColCount, this);
  t->horizontalHeader()->hide();
  t->verticalHeader()->hide();
  t->horizontalHeader()->setMinimumSectionSize(kBokPola);
  t->horizontalHeader()->setDefaultSectionSize(kBokPola);
  t->verticalHeader()->setMinimumSectionSize(kBokPola);
  t->verticalHeader()->setDefaultSectionSize(kBokPola);
  t->setEditTriggers(QAbstractItemView::NoEditTriggers);
  t->setSelectionMode(QAbstractItemView::SingleSelection);
  t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Both scroll bars are off, so the fixed size has to show the whole grid: 10 columns give 10 *
  // 18 + 2 = 182 pixels.
  t->setFixedSize(cells.ColCount * kBokPola + 2, cells.RowCount * kBokPola + 2);
  t->installEventFilter(this);
  for (int r = 0; r < cells.RowCount; ++r)
    for (int c = 0; c < cells.ColCount; ++c) {
      auto* item = new QTableWidgetItem;
      item->setBackground(kolor_indeksu(cells.cell(c, r)));
      // The tooltip is also the key by which odswiez finds the swatch of the chosen colour.
      item->setToolTip(to_qt(cells.cell(c, r)));
      t->setItem(r, c, item);
    }
  connect(t, &QTableWidget::cellClicked, this, [this, &cells](int r, int c) { form_.sag_Click(cells, c, r); });
  connect(t, &QTableWidget::cellDoubleClicked, this, [this, &cells](int r, int c) { form_.sag_DblClick(cells, c, r); });
  // A key that moves the highlight chooses the swatch it lands on, as a click
  // does; the highlight a grid takes on getting the focus chooses nothing.
  connect(t, &QTableWidget::currentCellChanged, this, [this, &cells](int r, int c) {
    // Row and column are -1 when the highlight is cleared, which is no swatch to choose.
    if (klawisz_w_siatce_ && r >= 0 && c >= 0) form_.sag_Click(cells, c, r);
  });
  return t;
}

void KoloryView::odswiez() {
  wczytywanie_ = true;
  // The range goes first because a spin box clamps its value: with Qt's default maximum of 99, a
  // colour of 200 would be cut to 99.
  spin_->setRange(1, form_.se_kolor_MaxValue);
  spin_->setValue(form_.se_kolor);
  spin_->setToolTip(to_qt(form_.se_kolor_Hint));
  QPalette p = panel_->palette();
  p.setColor(QPalette::Window, kolor_qt(form_.p_kolor_Color));
  panel_->setPalette(p);
  panel_->setText(to_qt(form_.p_kolor_Caption));
  bylayer_->setEnabled(form_.st_bylayer_Enabled);
  // The highlight stands on the swatch of the colour chosen (none for "Jak
  // Warstwa"), so an arrow key moves on from it; the other grids highlight nothing.
  const QString wybrany = QString::number(form_.se_kolor);
  for (QTableWidget* t : {main_, colors_, grays_}) {
    QTableWidgetItem* cel = nullptr;
    // The search does not stop at a match, so of two swatches with the same index the later one
    // gets the highlight.
    for (int r = 0; r < t->rowCount(); ++r)
      for (int c = 0; c < t->columnCount(); ++c)
        if (t->item(r, c) != nullptr && t->item(r, c)->toolTip() == wybrany) cel = t->item(r, c);
    // An invalid index clears the current cell, so a highlight from an earlier choice does not
    // stay behind.
    if (cel != nullptr) t->setCurrentItem(cel);
    else t->setCurrentIndex(QModelIndex());
  }
  wczytywanie_ = false;
}

// Reads the answer off the highlights, so it is reliable right after odswiez; a click also gives a
// grid a current cell.
QTableWidget* KoloryView::siatka_wybranego() const {
  for (QTableWidget* t : {main_, colors_, grays_})
    if (t->currentItem() != nullptr) return t;
  return nullptr;
}

// The form may have changed since construction, so the refresh comes first, and the choice of
// focus then reads the new highlights.
void KoloryView::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  odswiez();
  // The keys go to the grid of the colour the picker opened with.
  if (QTableWidget* t = siatka_wybranego()) t->setFocus();
  else spin_->setFocus();
}

// Passes Escape to the form as 27 and Enter as 13. If key_down returns false, QDialog's own
// handling of the key applies.
void KoloryView::keyPressEvent(QKeyEvent* event) {
  const int key = event->key() == Qt::Key_Escape ? 27
                  : event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ? 13
                                                                                    : 0;
  if (key != 0 && form_.key_down(key)) return;
  QDialog::keyPressEvent(event);
}

bool KoloryView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == bylayer_) {
    // Qt sends a press before the double-click event, so st_bylayerClick has already run when
    // st_bylayerDblClick is called.
    if (event->type() == QEvent::MouseButtonPress) form_.st_bylayerClick();
    if (event->type() == QEvent::MouseButtonDblClick) form_.st_bylayerDblClick();
  } else if (event->type() == QEvent::KeyPress) {
    // Enter and Escape in the spin edit and the grids confirm and cancel.
    auto* k = static_cast<QKeyEvent*>(event);
    if (k->key() == Qt::Key_Escape || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      // The form gets the spin's value before the key, for Escape as well as for Enter.
      if (watched == spin_) form_.ustaw_kolor(spin_->value());
      keyPressEvent(k);
      // Stops the key here; passed on, it could reach the dialog a second time through its parent
      // chain.
      return true;
    }
    // The event sent below enters this filter again. The flag lets that second pass through to the
    // grid; without it the call would recurse without end.
    if (auto* t = qobject_cast<QTableWidget*>(watched); t != nullptr && !klawisz_w_siatce_) {
      // The grid handles the key itself, with the choice following its highlight.
      klawisz_w_siatce_ = true;
      // sendEvent returns after the grid has handled the key, so the flag covers just the
      // highlight moves this key causes.
      QCoreApplication::sendEvent(t, event);
      klawisz_w_siatce_ = false;
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

MediaView::MediaView(TtMedia& form, QWidget* parent) : QDialog(parent), form_(form) {
  setObjectName("TtMedia");
  setWindowTitle(to_qt(form.Caption));
  auto* uklad = new QVBoxLayout(this);
  lista_ = new QListWidget(this);
  lista_->setObjectName("clb_Media");
  uklad->addWidget(lista_);
  wszystkie_ = new QCheckBox(this);
  wszystkie_->setObjectName("cb_CheckAll");
  uklad->addWidget(wszystkie_);
  auto* przyciski = new QHBoxLayout;
  auto* ok = new QPushButton(this);
  ok->setObjectName("b_OK");
  // QDialog clicks the default button on Enter, so Enter confirms.
  ok->setDefault(true);
  auto* anuluj = new QPushButton(this);
  anuluj->setObjectName("b_Cancel");
  przyciski->addStretch();
  przyciski->addWidget(ok);
  przyciski->addWidget(anuluj);
  uklad->addLayout(przyciski);

  connect(lista_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    const int i = lista_->row(item);
    // The list of check flags may be shorter than the list of items; ticking a row beyond it
    // changes nothing in the form.
    if (wczytywanie_ || i < 0 || i >= static_cast<int>(form_.clb_Media_Checked.size())) return;
    form_.clb_Media_Checked[static_cast<std::size_t>(i)] = item->checkState() == Qt::Checked;
  });
  // Unlike toggled, clicked is not sent by setChecked, so a refresh cannot trigger this handler.
  connect(wszystkie_, &QCheckBox::clicked, this, [this](bool on) {
    form_.cb_CheckAll = on;
    form_.cb_CheckAllClick();
  });
  connect(ok, &QPushButton::clicked, this, [this] { form_.b_OKClick(); });
  connect(anuluj, &QPushButton::clicked, this, [this] { form_.b_CancelClick(); });
  odswiez();
}

void MediaView::odswiez() {
  wczytywanie_ = true;
  lista_->clear();
  for (std::size_t i = 0; i < form_.clb_Media_Items.size(); ++i) {
    // Each type with a box in its network colour.
    QPixmap pudelko(10, 10);
    // A row beyond the end of kolory_sieci takes colour index 0.
    pudelko.fill(kolor_qt(kolor_cad_na_ekran(i < kolory_sieci.size() ? kolory_sieci[i] : 0)));
    auto* item = new QListWidgetItem(QIcon(pudelko), to_qt(form_.clb_Media_Items[i]), lista_);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // The item is already in the list, so this sends itemChanged, which the loading flag
    // suppresses. A missing flag shows as unchecked.
    item->setCheckState(i < form_.clb_Media_Checked.size() && form_.clb_Media_Checked[i] ? Qt::Checked
                                                                                       : Qt::Unchecked);
  }
  wszystkie_->setChecked(form_.cb_CheckAll);
  wczytywanie_ = false;
}

// Escape goes to the form's cancel handler in place of QDialog's reject.
void MediaView::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    form_.b_CancelClick();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace zen::ui
