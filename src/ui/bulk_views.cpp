/*
 * Shows three form objects as Qt dialogs and passes the user's input back to them; what a click or
 * key means is decided by the forms. The two editing dialogs copy the form's fields into their
 * widgets when shown, and do_formy copies the widgets back before a confirming handler runs,
 * because the handlers are not given the widgets' values. The about dialog reads its texts once,
 * while it is built. The forms are held by reference and must outlive their dialogs.
 */
#include "ui/bulk_views.h"

#include "mainwindow/node_grid.h"
#include "mainwindow/ttcols.h"
#include "mainwindow/ttnewvalue.h"
#include "mainwindow/ttoprog.h"
#include "ui/key_filter.h"
#include "ui/node_grid_view.h"
#include "ui/qt_services.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <initializer_list>
#include <iterator>
#include <utility>
#include <vector>

namespace zen::ui {

namespace {

// The target list's items, painted as the form says.
class PozycjaKolumnyDelegate final : public QStyledItemDelegate {
public:
  PozycjaKolumnyDelegate(const Ttcols& form, QObject* parent) : QStyledItemDelegate(parent), form_(form) {}
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const bool wybrana = (option.state & QStyle::State_Selected) != 0;
    // The model row is used as the form's item index, so the list must hold its rows in the order
    // of lb_ColumnList_Items.
    const WygladPozycjiListy w = form_.lb_ColumnListDrawItem(index.row(), wybrana);
    // The view paints its other items with the same painter, so the pen set below must not stay
    // behind.
    p->save();
    p->fillRect(option.rect, w.podswietlona ? option.palette.color(QPalette::Highlight) : kolor_qt(w.tlo));
    p->setPen(kolor_qt(w.czcionka));
    // Just the left edge moves: with lewo 10, a rectangle from x 0 to 200 gives text from 10 to
    // 200.
    p->drawText(option.rect.adjusted(w.lewo, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, to_qt(w.tekst));
    p->restore();
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // The width still follows the item's text, while the height is the form's fixed one.
    return {QStyledItemDelegate::sizeHint(option, index).width(), Ttcols::lb_ColumnList_ItemHeight};
  }

private:
  const Ttcols& form_;
};

// Radio buttons of one choice, laid out in `uklad` inside `box`.
// The box takes the group's name: its caption and the buttons' texts come from the form.
QButtonGroup* grupa(QGroupBox* box, QBoxLayout* uklad, int ile, const char* nazwa) {
  // Both the group and its buttons are children of the box and are deleted with it.
  box->setObjectName(nazwa);
  auto* g = new QButtonGroup(box);
  g->setObjectName(nazwa);
  for (int i = 0; i < ile; ++i) {
    auto* r = new QRadioButton(box);
    r->setObjectName(QString("%1_%2").arg(nazwa).arg(i));
    // The id is the button's index, so checkedId() can be stored in the form as it is. Without it
    // Qt hands out negative ids and button(i) finds nothing.
    g->addButton(r, i);
    uklad->addWidget(r);
  }
  return g;
}

// The row of buttons at the foot of a dialog, right-aligned, named as the form names them.
std::vector<QPushButton*> przyciski(QWidget* okno, QBoxLayout* uklad,
                                    std::initializer_list<const char*> nazwy) {
  // Buttons come back in the order of `nazwy`; callers pick them by position, so a changed name
  // list needs its indices changed too.
  std::vector<QPushButton*> wynik;
  auto* rzad = new QHBoxLayout;
  rzad->addStretch();
  for (const char* nazwa : nazwy) {
    auto* b = new QPushButton(okno);
    b->setObjectName(nazwa);
    rzad->addWidget(b);
    wynik.push_back(b);
  }
  uklad->addLayout(rzad);
  return wynik;
}

QLabel* etykieta(QWidget* okno, const char* nazwa) {
  auto* l = new QLabel(okno);
  l->setObjectName(nazwa);
  return l;
}

// An index without a button, such as -1, leaves the present choice as it was.
void zaznacz(QButtonGroup* g, int i) {
  if (QAbstractButton* b = g->button(i)) b->setChecked(true);
}

}  // namespace

// ---------------------------------------------------------------------------

ColsView::ColsView(Ttcols& form, QWidget* parent) : QDialog(parent), form_(form) {
  setObjectName("Ttcols");
  setWindowTitle(to_qt(form.Caption));
  auto* uklad = new QVBoxLayout(this);
  auto* z = new QHBoxLayout;
  z->addWidget(etykieta(this, "Label1"));
  zrodlo_ = new QLabel(this);
  zrodlo_->setObjectName("st_ColFrom");
  QFont f = zrodlo_->font();
  f.setBold(true);
  zrodlo_->setFont(f);
  z->addWidget(zrodlo_, 1);
  uklad->addLayout(z);
  uklad->addWidget(etykieta(this, "Label2"));
  lista_ = new QListWidget(this);
  lista_->setObjectName("lb_ColumnList");
  // setItemDelegate does not take ownership; the list as parent is what deletes the delegate.
  lista_->setItemDelegate(new PozycjaKolumnyDelegate(form_, lista_));
  // The filter lets the form see a key before the list acts on it.
  lista_->installEventFilter(this);
  uklad->addWidget(lista_, 1);
  tylko_biezacy_ = new QCheckBox(this);
  tylko_biezacy_->setObjectName("cb_OnlyCurrentNode");
  uklad->addWidget(tylko_biezacy_);
  auto* box = new QGroupBox(this);
  // The number of buttons follows the form's item array, so a new item there gets its button here.
  tryb_ = grupa(box, new QVBoxLayout(box), static_cast<int>(std::size(Ttcols::rg_SourceColData_Items)), "rg_SourceColData");
  uklad->addWidget(box);
  const auto dol = przyciski(this, uklad, {"sb_Ok", "sb_Cancel"});
  QPushButton* ok = dol[0];
  QPushButton* anuluj = dol[1];
  resize(340, 420);

  connect(lista_, &QListWidget::itemDoubleClicked, this, [this] {
    do_formy();
    form_.lb_ColumnListDblClick();
  });
  connect(ok, &QPushButton::clicked, this, [this] {
    do_formy();
    form_.sb_OkClick();
  });
  // Cancel copies nothing, but the form may already hold the values written by earlier key presses
  // in the list.
  connect(anuluj, &QPushButton::clicked, this, [this] { form_.sb_CancelClick(); });
}

void ColsView::showEvent(QShowEvent* event) {
  zrodlo_->setText(to_qt(form_.st_ColFrom));
  // The dialog can be shown again, and without clearing the columns would be listed twice.
  lista_->clear();
  for (const std::string& s : form_.lb_ColumnList_Items) lista_->addItem(to_qt(s));
  // The row can be selected only once the items exist, so this follows the filling.
  lista_->setCurrentRow(form_.lb_ColumnList_ItemIndex);
  tylko_biezacy_->setChecked(form_.cb_OnlyCurrentNode);
  zaznacz(tryb_, form_.rg_SourceColData);
  lista_->setFocus();
  QDialog::showEvent(event);
}

void ColsView::do_formy() {
  // With no current row this stores -1, unlike the radio choice below, where -1 for nothing
  // checked becomes 0.
  form_.lb_ColumnList_ItemIndex = lista_->currentRow();
  form_.cb_OnlyCurrentNode = tylko_biezacy_->isChecked();
  form_.rg_SourceColData = std::max(tryb_->checkedId(), 0);
}

bool ColsView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lista_ && event->type() == QEvent::KeyPress) {
    // The fields are copied before the list handles the key: on Down from row 2 the form sees 2,
    // and the list moves to 3 only if the form declines the key.
    const int vk = klawisz_z_qt(static_cast<QKeyEvent*>(event)->key());
    do_formy();
    if (form_.lb_ColumnListKeyDown(vk)) return true;
  }
  return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------

NewValueView::NewValueView(TtNewValue& form, QWidget* parent) : QDialog(parent), form_(form) {
  setObjectName("TtNewValue");
  setWindowTitle(to_qt(form.Caption));
  auto* uklad = new QVBoxLayout(this);
  auto* gora = new QHBoxLayout;
  auto* box_zakres = new QGroupBox(this);
  zakres_ = grupa(box_zakres, new QVBoxLayout(box_zakres), 2, "rg_ChangeInSelection_Column");
  gora->addWidget(box_zakres);
  auto* box_profile = new QGroupBox(this);
  profile_ = grupa(box_profile, new QVBoxLayout(box_profile), 3, "rg_ChangeInCurrent_All");
  gora->addWidget(box_profile);
  uklad->addLayout(gora);

  auto* box_nowa = new QGroupBox(this);
  auto* nowa_uklad = new QHBoxLayout(box_nowa);
  auto* wybory = new QVBoxLayout;
  // The buttons go into a column of their own, since the box's layout is a row that also holds the
  // edit field.
  nowa_ = grupa(box_nowa, wybory, 3, "rg_NewValue");
  nowa_uklad->addLayout(wybory);
  e_nowa_ = new QLineEdit(box_nowa);
  e_nowa_->setObjectName("e_NewValue");
  nowa_uklad->addWidget(e_nowa_, 1, Qt::AlignVCenter);
  uklad->addWidget(box_nowa);

  auto* box_warunek = new QGroupBox(this);
  box_warunek->setObjectName("GroupBox1");
  auto* warunek = new QHBoxLayout(box_warunek);
  auto* pola = new QVBoxLayout;
  mniejsza_ = new QCheckBox(box_warunek);
  mniejsza_->setObjectName("cb_CondLowerThan");
  rowna_ = new QCheckBox(box_warunek);
  rowna_->setObjectName("cb_CondEqual");
  wieksza_ = new QCheckBox(box_warunek);
  wieksza_->setObjectName("cb_CondBiggerThan");
  pola->addWidget(mniejsza_);
  pola->addWidget(rowna_);
  pola->addWidget(wieksza_);
  warunek->addLayout(pola);
  e_obecna_ = new QLineEdit(box_warunek);
  e_obecna_->setObjectName("e_CurrentValue");
  warunek->addWidget(e_obecna_, 1, Qt::AlignVCenter);
  uklad->addWidget(box_warunek);

  const auto dol = przyciski(this, uklad, {"b_OK", "b_Cancel"});
  QPushButton* ok = dol[0];
  QPushButton* anuluj = dol[1];
  // Enter in either edit field then presses OK.
  ok->setDefault(true);
  // Unless the column holds text, "," and "." become the decimal separator.
  for (QLineEdit* e : {e_nowa_, e_obecna_})
    filtruj_pole(e, filtr_znaku([this](char32_t znak, const std::string&) { return form_.e_NewValueKeyPress(znak); }));

  connect(zakres_, &QButtonGroup::idClicked, this, [this] {
    // During a refresh the widgets are half filled, and do_formy would write that mixture into the
    // form.
    if (wczytywanie_) return;
    // What was typed or ticked must reach the form first, because odswiez rewrites all these
    // widgets from it and would otherwise discard it.
    do_formy();
    form_.rg_ChangeInSelection_ColumnClick();
    odswiez();
  });
  connect(ok, &QPushButton::clicked, this, [this] {
    do_formy();
    form_.b_OKClick();
  });
  connect(anuluj, &QPushButton::clicked, this, [this] { form_.b_CancelClick(); });
}

void NewValueView::odswiez() {
  wczytywanie_ = true;
  // The second button's caption is reread on every refresh, as the form can change it. The button
  // must exist: there is no null check as in zaznacz.
  zakres_->button(1)->setText(to_qt(form_.rg_ChangeInSelection_Column_Item1));
  zaznacz(zakres_, form_.rg_ChangeInSelection_Column);
  profile_->button(1)->setText(to_qt(form_.rg_ChangeInCurrent_All_Item1));
  zaznacz(profile_, form_.rg_ChangeInCurrent_All);
  for (QAbstractButton* b : profile_->buttons()) b->setEnabled(form_.rg_ChangeInCurrent_All_Enabled);
  zaznacz(nowa_, form_.rg_NewValue);
  // The buttons are disabled one by one because the box also contains e_nowa_, which would be
  // disabled along with it.
  for (QAbstractButton* b : nowa_->buttons()) b->setEnabled(form_.rg_NewValue_Enabled);
  e_nowa_->setText(to_qt(form_.e_NewValue));
  e_obecna_->setText(to_qt(form_.e_CurrentValue));
  mniejsza_->setChecked(form_.cb_CondLowerThan);
  mniejsza_->setEnabled(form_.cb_CondLowerThan_Enabled);
  rowna_->setChecked(form_.cb_CondEqual);
  wieksza_->setChecked(form_.cb_CondBiggerThan);
  wieksza_->setEnabled(form_.cb_CondBiggerThan_Enabled);
  wczytywanie_ = false;
}

void NewValueView::showEvent(QShowEvent* event) {
  // The refresh comes first, since setting the text drops the selection; with all of it selected,
  // typing replaces the old value.
  odswiez();
  e_nowa_->selectAll();
  e_nowa_->setFocus();
  QDialog::showEvent(event);
}

void NewValueView::do_formy() {
  form_.rg_ChangeInSelection_Column = std::max(zakres_->checkedId(), 0);
  form_.rg_ChangeInCurrent_All = std::max(profile_->checkedId(), 0);
  form_.rg_NewValue = std::max(nowa_->checkedId(), 0);
  // Both values go over as typed text; nothing is converted to a number here.
  form_.e_NewValue = from_qt(e_nowa_->text());
  form_.e_CurrentValue = from_qt(e_obecna_->text());
  form_.cb_CondLowerThan = mniejsza_->isChecked();
  form_.cb_CondEqual = rowna_->isChecked();
  form_.cb_CondBiggerThan = wieksza_->isChecked();
}

// ---------------------------------------------------------------------------

AboutView::AboutView(Ttoprog& form, QWidget* parent) : QDialog(parent) {
  setObjectName("Ttoprog");
  setWindowTitle(to_qt(form.Caption));
  auto* uklad = new QVBoxLayout(this);
  auto* nazwa = new QLabel(to_qt(form.l_Version()), this);
  nazwa->setObjectName("l_Version");
  QFont f = nazwa->font();
  f.setBold(true);
  f.setPointSize(f.pointSize() + 4);
  nazwa->setFont(f);
  uklad->addWidget(nazwa);
  uklad->addWidget(etykieta(this, "Label1"));
  // The text is shown as HTML, so characters such as "<" and "&" are escaped. The "#" target
  // merely makes it a link: the click arrives as linkActivated and the form handles it.
  kontakt_ = new QLabel(QString("<a href=\"#\">%1</a>").arg(to_qt(form.l_MailToAutor()).toHtmlEscaped()), this);
  kontakt_->setObjectName("l_MailToAutor");
  kontakt_->setToolTip(QString::fromUtf8(Ttoprog::l_MailToAutor_Hint));
  kontakt_->setCursor(Qt::PointingHandCursor);
  connect(kontakt_, &QLabel::linkActivated, this, [&form] { form.l_MailToAutorClick(); });
  uklad->addWidget(kontakt_);
  // The returned vector is temporary, but the button belongs to the dialog and outlives it.
  QPushButton* anuluj = przyciski(this, uklad, {"sb_Cancel"})[0];
  connect(anuluj, &QPushButton::clicked, this, [&form] { form.sb_CancelClick(); });
}

}  // namespace zen::ui
