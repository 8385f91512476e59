#include "ui/templates_view.h"

#include "documents/ttskojarzone.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

namespace zen::ui {

namespace {

// Virtual-key code of a Qt key the window handles; 0 for the others.
int klawisz(int key) {
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 0x0D;
    case Qt::Key_Escape: return 0x1B;
    case Qt::Key_Left: return 0x25;
    case Qt::Key_Up: return 0x26;
    case Qt::Key_Right: return 0x27;
    case Qt::Key_Down: return 0x28;
    default: return 0;
  }
}

// Paints each template item as the form describes it: the title, and the
// document type in a box at the right.
class PozycjaSzablonu final : public QStyledItemDelegate {
public:
  explicit PozycjaSzablonu(Ttskojarzone& form, QObject* parent) : QStyledItemDelegate(parent), form_(form) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const bool zaznaczona = (option.state & QStyle::State_Selected) != 0;
    const Ttskojarzone::WygladPozycji w = form_.cb_TemplatesDrawItem(index.row(), zaznaczona);
    const QRect r = option.rect;
    painter->save();
    painter->fillRect(r, kolor_qt(w.tlo));
    painter->setPen(kolor_qt(w.kolor_tytulu));
    painter->drawText(r.adjusted(3, 0, -30, 0), Qt::AlignLeft | Qt::AlignTop, to_qt(w.tytul));
    const QRect pole(r.right() - 26, r.top() + 2, 24, r.height() - 4);
    painter->fillRect(pole, kolor_qt(w.tlo_typu));
    QFont f = painter->font();
    f.setBold(false);
    painter->setFont(f);
    painter->setPen(Qt::white);
    painter->drawText(pole, Qt::AlignHCenter | Qt::AlignVCenter, to_qt(w.typ));
    painter->restore();
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return {QStyledItemDelegate::sizeHint(option, index).width(), 18};
  }

private:
  Ttskojarzone& form_;
};

}  // namespace

SkojarzoneView::SkojarzoneView(Ttskojarzone& form, QWidget* parent) : QDialog(parent), form_(form) {
  setObjectName("Ttskojarzone");
  setWindowTitle(to_qt(form.Caption));
  resize(460, 420);
  auto* uklad = new QVBoxLayout(this);
  auto* gora = new QHBoxLayout;
  auto* etykieta = new QLabel(this);
  etykieta->setObjectName("l_Search");
  gora->addWidget(etykieta);
  szukaj_ = new QLineEdit(this);
  szukaj_->setObjectName("e_Search");
  gora->addWidget(szukaj_, 1);
  auto* edytuj = new QToolButton(this);
  edytuj->setObjectName("sb_TemplateEdit");
  auto* ukryj = new QToolButton(this);
  ukryj->setObjectName("sb_TemplateHide");
  ukryte_ = new QToolButton(this);
  ukryte_->setObjectName("sb_ShowHiddenTemplates");
  ukryte_->setCheckable(true);
  gora->addWidget(edytuj);
  gora->addWidget(ukryj);
  gora->addWidget(ukryte_);
  uklad->addLayout(gora);
  lista_ = new QListWidget(this);
  lista_->setObjectName("cb_Templates");
  lista_->setItemDelegate(new PozycjaSzablonu(form_, lista_));
  lista_->setUniformItemSizes(true);
  uklad->addWidget(lista_, 1);
  auto* dol = new QHBoxLayout;
  auto* utworz = new QPushButton(this);
  utworz->setObjectName("sb_Make");
  utworz->setAutoDefault(false);
  auto* anuluj = new QPushButton(this);
  anuluj->setObjectName("sb_Cancel");
  anuluj->setAutoDefault(false);
  dol->addStretch(1);
  dol->addWidget(utworz);
  dol->addWidget(anuluj);
  uklad->addLayout(dol);
  status_ = new QLabel(this);
  status_->setObjectName("sb_Status");
  status_->setFrameShape(QFrame::StyledPanel);
  uklad->addWidget(status_);

  connect(szukaj_, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (wczytywanie_) return;
    form_.e_Search = from_qt(t);
    form_.e_SearchChange();
  });
  connect(lista_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (wczytywanie_) return;
    form_.cb_Templates_ItemIndex = row;
    form_.cb_TemplatesClick();
  });
  connect(lista_, &QListWidget::itemDoubleClicked, this, [this] { form_.sb_MakeClick(); });
  connect(utworz, &QPushButton::clicked, this, [this] { form_.sb_MakeClick(); });
  connect(anuluj, &QPushButton::clicked, this, [this] { form_.sb_CancelClick(); });
  connect(edytuj, &QToolButton::clicked, this, [this] { form_.sb_TemplateEditClick(); });
  connect(ukryj, &QToolButton::clicked, this, [this] { form_.sb_TemplateHideClick(); });
  connect(ukryte_, &QToolButton::toggled, this, [this](bool on) {
    if (wczytywanie_) return;
    form_.sb_ShowHiddenTemplates_Down = on;
    form_.sb_ShowHiddenTemplatesClick();
  });
  lista_->installEventFilter(this);
  szukaj_->installEventFilter(this);
  odswiez();
}

void SkojarzoneView::odswiez() {
  wczytywanie_ = true;
  // The items are made again only when they changed: a click that selects an
  // item must not lose the item under the pointer.
  bool te_same = lista_->count() == static_cast<int>(form_.cb_Templates_Items.size());
  for (int i = 0; te_same && i < lista_->count(); ++i)
    te_same = lista_->item(i)->text() == to_qt(form_.cb_Templates_Items[static_cast<std::size_t>(i)]);
  if (!te_same) {
    lista_->clear();
    for (const std::string& pozycja : form_.cb_Templates_Items) lista_->addItem(to_qt(pozycja));
  }
  lista_->setCurrentRow(form_.cb_Templates_ItemIndex);
  if (form_.cb_Templates_ItemIndex < 0) lista_->clearSelection();
  if (szukaj_->text() != to_qt(form_.e_Search)) szukaj_->setText(to_qt(form_.e_Search));
  ukryte_->setChecked(form_.sb_ShowHiddenTemplates_Down);
  status_->setText(to_qt(form_.sb_Status));
  wczytywanie_ = false;
}

void SkojarzoneView::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  odswiez();
  szukaj_->setFocus();
}

bool SkojarzoneView::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  const auto* k = static_cast<const QKeyEvent*>(event);
  const int kod = klawisz(k->key());
  if (kod == 0) return QDialog::eventFilter(watched, event);
  const bool shift = (k->modifiers() & Qt::ShiftModifier) != 0;
  const bool ctrl = (k->modifiers() & Qt::ControlModifier) != 0;
  const bool alt = (k->modifiers() & Qt::AltModifier) != 0;
  if (watched == szukaj_) form_.e_SearchKeyDown(kod, shift, ctrl, alt);
  else if (kod == 0x0D || kod == 0x1B) form_.cb_TemplatesKeyDown(kod, shift, ctrl, alt);
  else return QDialog::eventFilter(watched, event);
  return true;
}

void SkojarzoneView::reject() {
  // Esc and the window's close button: the window only hides.
  form_.FormKeyDown(0x1B);
  QDialog::reject();
}

}  // namespace zen::ui
