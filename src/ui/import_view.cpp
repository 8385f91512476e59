#include "ui/import_view.h"

#include "exchange/ttimport.h"
#include "ui/form_texts.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zen::ui {

namespace {

// Enter in the column list assigns the chosen column, as a double click does.
class ListaKolumn final : public QListWidget {
public:
  ListaKolumn(TtImport& form, QWidget* parent) : QListWidget(parent), form_(form) {}

protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
      form_.lb_Columns_ItemIndex = currentRow();
      form_.lb_ColumnsKeyDown(0x0D);
      return;
    }
    QListWidget::keyPressEvent(event);
  }

private:
  TtImport& form_;
};

}  // namespace

ImportView::ImportView(TtImport& form, QWidget* parent) : QDialog(parent), form_(form) {
  setObjectName("TtImport");
  resize(720, 520);
  auto* uklad = new QVBoxLayout(this);

  sag_ = new QTableWidget(this);
  sag_->setObjectName("sag");
  sag_->verticalHeader()->setVisible(false);
  sag_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  sag_->setSelectionMode(QAbstractItemView::ContiguousSelection);
  uklad->addWidget(sag_, 1);

  auto* srodek = new QHBoxLayout;
  auto* separatory = new QGroupBox(this);
  auto* s = new QGridLayout(separatory);
  cb_Space_ = new QCheckBox(tekst(form, "cb_Space"), this);
  cb_Tab_ = new QCheckBox(tekst(form, "cb_Tab"), this);
  cb_Comma_ = new QCheckBox(tekst(form, "cb_Comma"), this);
  cb_Semicolon_ = new QCheckBox(tekst(form, "cb_Semicolon"), this);
  cb_Other_ = new QCheckBox(tekst(form, "cb_Other"), this);
  e_OtherSeparatorValue_ = new QLineEdit(this);
  e_OtherSeparatorValue_->setMaximumWidth(60);
  const std::pair<QWidget*, const char*> nazwy[] = {
      {cb_Space_, "cb_Space"},     {cb_Tab_, "cb_Tab"},     {cb_Comma_, "cb_Comma"},
      {cb_Semicolon_, "cb_Semicolon"}, {cb_Other_, "cb_Other"}, {e_OtherSeparatorValue_, "e_OtherSeparatorValue"}};
  for (const auto& [w, n] : nazwy) w->setObjectName(n);
  s->addWidget(cb_Space_, 0, 0);
  s->addWidget(cb_Tab_, 1, 0);
  s->addWidget(cb_Comma_, 2, 0);
  s->addWidget(cb_Semicolon_, 0, 1);
  s->addWidget(cb_Other_, 1, 1);
  s->addWidget(e_OtherSeparatorValue_, 2, 1);
  cb_SkipHeader_ = new QCheckBox(tekst(form, "cb_SkipHeader"), this);
  cb_SkipHeader_->setObjectName("cb_SkipHeader");
  se_header_count_ = new QSpinBox(this);
  se_header_count_->setObjectName("se_header_count");
  se_header_count_->setRange(0, TtImport::se_header_count_MaxValue);
  s->addWidget(cb_SkipHeader_, 3, 0);
  s->addWidget(se_header_count_, 3, 1);
  srodek->addWidget(separatory);

  auto* cel = new QGroupBox(tekst(form, "gb_Target"), this);
  cel->setObjectName("gb_Target");
  auto* c = new QVBoxLayout(cel);
  rb_ToNewProfile_ = new QRadioButton(tekst(form, "rb_ToNewProfile"), this);
  rb_ToNewProfile_->setObjectName("rb_ToNewProfile");
  rb_ToCurrentProfile_ = new QRadioButton(tekst(form, "rb_ToCurrentProfile"), this);
  rb_ToCurrentProfile_->setObjectName("rb_ToCurrentProfile");
  cb_Add_ = new QCheckBox(tekst(form, "cb_Add"), this);
  cb_Add_->setObjectName("cb_Add");
  rb_UpdateNodes_ = new QRadioButton(tekst(form, "rb_UpdateNodes"), this);
  rb_UpdateNodes_->setObjectName("rb_UpdateNodes");
  // The form keeps the three targets exclusive; the view may show none chosen.
  auto* grupa = new QButtonGroup(this);
  grupa->setExclusive(false);
  for (QRadioButton* r : {rb_ToNewProfile_, rb_ToCurrentProfile_, rb_UpdateNodes_}) grupa->addButton(r);
  c->addWidget(rb_ToNewProfile_);
  c->addWidget(rb_ToCurrentProfile_);
  c->addWidget(cb_Add_);
  c->addWidget(rb_UpdateNodes_);
  srodek->addWidget(cel);

  lb_Columns_ = new ListaKolumn(form, this);
  lb_Columns_->setObjectName("lb_Columns");
  lb_Columns_->setStyleSheet("QListWidget::item:selected { background: navy; color: white; }");
  lb_Columns_->setMinimumWidth(200);
  srodek->addWidget(lb_Columns_);
  uklad->addLayout(srodek);

  auto* przyciski = new QDialogButtonBox(this);
  b_OK_ = przyciski->addButton(tekst(form, "b_OK"), QDialogButtonBox::AcceptRole);
  b_OK_->setObjectName("b_OK");
  QPushButton* anuluj = przyciski->addButton("&Anuluj", QDialogButtonBox::RejectRole);
  anuluj->setObjectName("b_Cancel");
  auto* dol = new QHBoxLayout;
  panel0_ = new QLabel(this);
  panel0_->setObjectName("Bar_Panel0");
  panel1_ = new QLabel(this);
  panel1_->setObjectName("Bar_Panel1");
  dol->addWidget(panel0_);
  dol->addWidget(panel1_, 1);
  dol->addWidget(przyciski);
  uklad->addLayout(dol);

  for (QCheckBox* k : {cb_Space_, cb_Tab_, cb_Comma_, cb_Semicolon_, cb_Other_})
    connect(k, &QCheckBox::toggled, this, [this] {
      if (wczytywanie_) return;
      do_formy();
      form_.cb_SpaceClick();
    });
  connect(e_OtherSeparatorValue_, &QLineEdit::textEdited, this, [this] {
    do_formy();
    form_.e_OtherSeparatorValueChange();
  });
  connect(cb_SkipHeader_, &QCheckBox::toggled, this, [this] {
    if (wczytywanie_) return;
    do_formy();
    form_.cb_SkipHeaderClick();
  });
  connect(se_header_count_, &QSpinBox::valueChanged, this, [this] {
    if (wczytywanie_) return;
    do_formy();
    form_.cb_SkipHeaderClick();
  });
  for (int i = 0; QRadioButton* r : {rb_ToNewProfile_, rb_ToCurrentProfile_, rb_UpdateNodes_}) {
    connect(r, &QRadioButton::clicked, this, [this, i] {
      if (wczytywanie_) return;
      do_formy();
      form_.ustaw_cel(i);
      odswiez();
    });
    ++i;
  }
  connect(cb_Add_, &QCheckBox::toggled, this, [this] {
    if (!wczytywanie_) do_formy();
  });
  connect(sag_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int col) { form_.sagClick(col); });
  connect(sag_, &QTableWidget::cellClicked, this, [this](int, int col) { form_.sagClick(col); });
  // A column reached by the keys (Left, Right, Home, End) is chosen as a
  // clicked one is, so that the assignment goes to the column the user sees.
  connect(sag_, &QTableWidget::currentCellChanged, this, [this](int, int col, int, int stara) {
    if (wczytywanie_ || col < 0 || col == stara) return;
    form_.sagClick(col);
    pokaz_kolumne();
  });
  connect(lb_Columns_, &QListWidget::itemDoubleClicked, this, [this] {
    form_.lb_Columns_ItemIndex = lb_Columns_->currentRow();
    form_.lb_ColumnsDblClick();
  });
  connect(b_OK_, &QPushButton::clicked, this, [this] {
    do_formy();
    form_.b_OKClick();
    if (!form_.Visible && form_.ModalResult == platform::mrOk) accept();
  });
  connect(anuluj, &QPushButton::clicked, this, [this] {
    form_.ModalResult = platform::mrCancel;
    reject();
  });
}

void ImportView::do_formy() {
  form_.cb_Space = cb_Space_->isChecked();
  form_.cb_Tab = cb_Tab_->isChecked();
  form_.cb_Comma = cb_Comma_->isChecked();
  form_.cb_Semicolon = cb_Semicolon_->isChecked();
  form_.cb_Other = cb_Other_->isChecked();
  form_.e_OtherSeparatorValue = from_qt(e_OtherSeparatorValue_->text());
  form_.cb_SkipHeader = cb_SkipHeader_->isChecked();
  form_.se_header_count = se_header_count_->value();
  form_.cb_Add = cb_Add_->isChecked();
}

void ImportView::showEvent(QShowEvent* event) {
  form_.ModalResult = platform::mrNone;
  odswiez();
  QDialog::showEvent(event);
}

void ImportView::odswiez() {
  wczytywanie_ = true;
  setWindowTitle(to_qt(form_.Caption));
  // The captions as the language gives them now.
  pokaz_teksty(this, form_);
  cb_Space_->setChecked(form_.cb_Space);
  cb_Tab_->setChecked(form_.cb_Tab);
  cb_Comma_->setChecked(form_.cb_Comma);
  cb_Semicolon_->setChecked(form_.cb_Semicolon);
  cb_Other_->setChecked(form_.cb_Other);
  if (e_OtherSeparatorValue_->text() != to_qt(form_.e_OtherSeparatorValue))
    e_OtherSeparatorValue_->setText(to_qt(form_.e_OtherSeparatorValue));
  cb_SkipHeader_->setChecked(form_.cb_SkipHeader);
  se_header_count_->setValue(form_.se_header_count);
  rb_ToNewProfile_->setChecked(form_.rb_ToNewProfile);
  rb_ToCurrentProfile_->setChecked(form_.rb_ToCurrentProfile);
  cb_Add_->setChecked(form_.cb_Add);
  rb_UpdateNodes_->setChecked(form_.rb_UpdateNodes);
  rb_UpdateNodes_->setEnabled(form_.rb_UpdateNodes_Enabled);
  b_OK_->setEnabled(form_.b_OK_Enabled());

  const TStringGrid& g = form_.sag;
  sag_->setColumnCount(g.ColCount);
  sag_->setRowCount(g.RowCount - 1);
  for (int k = 0; k < g.ColCount; ++k) {
    auto* naglowek = new QTableWidgetItem(to_qt(g.Cells(k, 0)));
    QFont f = naglowek->font();
    f.setBold(static_cast<std::size_t>(k) < form_.sag_TitleBold.size() && form_.sag_TitleBold[static_cast<std::size_t>(k)]);
    naglowek->setFont(f);
    sag_->setHorizontalHeaderItem(k, naglowek);
    for (int w = 1; w < g.RowCount; ++w) sag_->setItem(w - 1, k, new QTableWidgetItem(to_qt(g.Cells(k, w))));
  }
  pokaz_kolumne();

  const int wybrany = form_.lb_Columns_ItemIndex;
  lb_Columns_->clear();
  for (const auto& e : form_.lb_Columns) lb_Columns_->addItem(to_qt(e.tekst));
  if (wybrany >= 0 && wybrany < lb_Columns_->count()) lb_Columns_->setCurrentRow(wybrany);
  panel0_->setText(to_qt(form_.Bar_Panel0));
  panel1_->setText(to_qt(form_.Bar_Panel1));
  wczytywanie_ = false;
}

void ImportView::pokaz_kolumne() {
  const TStringGrid& g = form_.sag;
  if (g.Selection.Top < 1 || g.Col < 0 || g.Col >= g.ColCount) return;
  const bool bylo = wczytywanie_;
  wczytywanie_ = true;
  sag_->clearSelection();
  sag_->setRangeSelected(QTableWidgetSelectionRange(0, g.Col, g.RowCount - 2, g.Col), true);
  const int wiersz = sag_->currentRow() >= 0 ? sag_->currentRow() : 0;
  sag_->setCurrentCell(wiersz, g.Col, QItemSelectionModel::NoUpdate);
  wczytywanie_ = bylo;
}

}  // namespace zen::ui
