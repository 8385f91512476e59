/*
 * Shows the print settings dialog as Qt widgets over a form object that holds the settings and
 * their rules. A change made in a widget is written into the form's field; where other settings
 * may depend on it, a handler of the form then runs and odswiez copies the form back into the
 * widgets. The widgets therefore hold no settings of their own, and the form must outlive the
 * dialog. The Print button closes the dialog only when the form accepts the settings, while Cancel
 * closes it at once.
 */
#include "ui/print_view.h"

#include "drawing/ttustawienia_wydruku.h"
#include "ui/key_filter.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zen::ui {

namespace {

// A group box of `count` radio buttons; its caption and the buttons' texts come from the form.
QButtonGroup* radio_group(QWidget* parent, QVBoxLayout* into, const char* name, int count) {
  // The ids run from 0 to count - 1 and are the very numbers the form stores: idClicked hands one
  // over, and button(id) finds the button again in odswiez. With a count of 3 the ids are 0, 1 and
  // 2.
  auto* box = new QGroupBox(parent);
  box->setObjectName(name);
  auto* l = new QVBoxLayout(box);
  auto* group = new QButtonGroup(box);
  for (int i = 0; i < count; ++i) {
    auto* r = new QRadioButton(box);
    l->addWidget(r);
    group->addButton(r, i);
  }
  into->addWidget(box);
  return group;
}

QLabel* label(QWidget* parent, const char* name) {
  auto* l = new QLabel(parent);
  l->setObjectName(name);
  return l;
}

}  // namespace

// Signals are connected only after a widget has its items, range or pages, because setting those
// up can itself emit a change. The closing odswiez touches nearly every member, so it has to come
// after all of them are created.
WydrukView::WydrukView(Ttustawienia_wydruku& form, QWidget* parent) : QDialog(parent), form_(form) {
  setObjectName("Ttustawienia_wydruku");
  setWindowTitle(to_qt(form.Caption));
  auto* uklad = new QVBoxLayout(this);
  PageControl1_ = new QTabWidget(this);
  PageControl1_->setObjectName("PageControl1");
  uklad->addWidget(PageControl1_);

  // Page "&Skala".
  auto* skala = new QWidget(PageControl1_);
  auto* ls = new QVBoxLayout(skala);
  // Ties a check box to a bool of the form given as a member pointer. The field is written before
  // the handler runs, so the handler sees the new state; a null handler means the value is only
  // stored.
  const auto check = [this](QWidget* page, const char* name, bool Ttustawienia_wydruku::* field,
                            void (Ttustawienia_wydruku::*handler)()) {
    auto* c = new QCheckBox(page);
    c->setObjectName(name);
    connect(c, &QCheckBox::toggled, this, [this, field, handler](bool on) {
      form_.*field = on;
      if (handler) (form_.*handler)();
      odswiez();
    });
    return c;
  };
  cb_CenterOnPage_ = check(skala, "cb_CenterOnPage", &Ttustawienia_wydruku::cb_CenterOnPage, nullptr);
  cb_Fit_ = check(skala, "cb_Fit", &Ttustawienia_wydruku::cb_Fit, &Ttustawienia_wydruku::cb_FitClick);
  cb_Auto_ = check(skala, "cb_Auto", &Ttustawienia_wydruku::cb_Auto, &Ttustawienia_wydruku::cb_AutoClick);
  ls->addWidget(cb_CenterOnPage_);
  ls->addWidget(cb_Fit_);
  ls->addWidget(cb_Auto_);
  auto* skala_pola = new QHBoxLayout;
  // The edits are created with the dialog as parent; adding their layout to the page's layout
  // moves them, and the labels between them, onto the page.
  e_mm_ = edit("e_mm", &Ttustawienia_wydruku::e_mm, true);
  e_jedn_ = edit("e_jedn", &Ttustawienia_wydruku::e_jedn, true);
  skala_pola->addWidget(e_mm_);
  skala_pola->addWidget(label(skala, "Label1"));
  skala_pola->addWidget(e_jedn_);
  skala_pola->addWidget(label(skala, "Label2"));
  ls->addLayout(skala_pola);
  sg_kartki_ = new QTableWidget(skala);
  sg_kartki_->setObjectName("sg_kartki");
  sg_kartki_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  sg_kartki_->horizontalHeader()->hide();
  sg_kartki_->verticalHeader()->hide();
  sg_kartki_->horizontalHeader()->setDefaultSectionSize(24);
  sg_kartki_->verticalHeader()->setDefaultSectionSize(24);
  // The filter lets the space bar mark pages in the grid, as a click does.
  sg_kartki_->installEventFilter(this);
  connect(sg_kartki_, &QTableWidget::cellClicked, this, [this](int row, int col) {
    // Qt reports the row first, the form takes the column first.
    form_.sg_kartkiMouseUp(col, row);
    odswiez();
  });
  ls->addWidget(sg_kartki_, 1);
  PageControl1_->addTab(skala, QString());

  // Page "&Marginesy".
  auto* marg = new QWidget(PageControl1_);
  auto* lm = new QVBoxLayout(marg);
  auto* pola = new QFormLayout;
  e_ml_ = edit("e_ml", &Ttustawienia_wydruku::e_ml, false);
  e_mr_ = edit("e_mr", &Ttustawienia_wydruku::e_mr, false);
  e_mt_ = edit("e_mt", &Ttustawienia_wydruku::e_mt, false);
  e_md_ = edit("e_md", &Ttustawienia_wydruku::e_md, false);
  pola->addRow(label(marg, "Label3"), e_ml_);
  pola->addRow(label(marg, "Label4"), e_mr_);
  pola->addRow(label(marg, "Label5"), e_mt_);
  pola->addRow(label(marg, "Label6"), e_md_);
  lm->addLayout(pola);
  rg_Borders_ = radio_group(marg, lm, "rg_Borders", 3);
  // Only stored, with no handler and no refresh.
  connect(rg_Borders_, &QButtonGroup::idClicked, this, [this](int id) { form_.rg_Borders = id; });
  PageControl1_->addTab(marg, QString());

  // Page "&Inne".
  auto* inne = new QWidget(PageControl1_);
  auto* li = new QVBoxLayout(inne);
  auto* metoda = new QHBoxLayout;
  metoda->addWidget(label(inne, "Label7"));
  cb_PrintMode_ = new QComboBox(inne);
  cb_PrintMode_->setObjectName("cb_PrintMode");
  // Adding the first item makes it current and emits currentIndexChanged. Connected earlier, that
  // would overwrite the form's stored mode with 0.
  cb_PrintMode_->addItems({QString(), QString()});
  connect(cb_PrintMode_, &QComboBox::currentIndexChanged, this, [this](int i) {
    form_.cb_PrintMode = i;
    form_.cb_PrintModeChange();
    odswiez();
  });
  metoda->addWidget(cb_PrintMode_);
  li->addLayout(metoda);
  rg_PenWidth_ = radio_group(inne, li, "rg_PenWidth", 2);
  connect(rg_PenWidth_, &QButtonGroup::idClicked, this, [this](int id) {
    form_.rg_PenWidth = id;
    form_.rg_PenWidthClick();
    odswiez();
  });
  se_PenWidth_ = new QSpinBox(inne);
  se_PenWidth_->setObjectName("se_PenWidth");
  // Raising the minimum to 1 moves the box from its initial 0 and emits valueChanged, so the range
  // is set before connecting; otherwise the form's pen width would become 1.
  se_PenWidth_->setRange(1, 15);
  connect(se_PenWidth_, &QSpinBox::valueChanged, this, [this](int v) { form_.se_PenWidth = v; });
  li->addWidget(se_PenWidth_);
  cb_BlacknWhite_ = check(inne, "cb_BlacknWhite", &Ttustawienia_wydruku::cb_BlacknWhite, nullptr);
  cb_PrintToFile_ = check(inne, "cb_PrintToFile", &Ttustawienia_wydruku::cb_PrintToFile, nullptr);
  li->addWidget(cb_BlacknWhite_);
  li->addWidget(cb_PrintToFile_);
  li->addStretch();
  PageControl1_->addTab(inne, QString());
  // Connected after the last addTab, since the first page added becomes current and emits this
  // signal, at a time when odswiez would still meet null pointers.
  connect(PageControl1_, &QTabWidget::currentChanged, this, [this](int page) {
    form_.PageControl1Change(page);
    odswiez();
  });

  auto* dol = new QHBoxLayout;
  l_CurrentPrinter_ = new QLabel(this);
  l_CurrentPrinter_->setObjectName("l_CurrentPrinter");
  b_PrinterSetup_ = new QPushButton(this);
  b_PrinterSetup_->setObjectName("b_PrinterSetup");
  connect(b_PrinterSetup_, &QPushButton::clicked, this, [this] {
    form_.b_PrinterSetupClick();
    odswiez();
  });
  se_Copies_ = new QSpinBox(this);
  se_Copies_->setObjectName("se_Copies");
  se_Copies_->setRange(0, 9999);
  // Waits for Enter or the loss of focus, so the form does not get a half-typed number. It is
  // given the text of the box, not its value.
  connect(se_Copies_, &QSpinBox::editingFinished, this, [this] {
    form_.se_CopiesExit(from_qt(se_Copies_->text()));
    odswiez();
  });
  dol->addWidget(l_CurrentPrinter_, 1);
  dol->addWidget(b_PrinterSetup_);
  dol->addWidget(se_Copies_);
  uklad->addLayout(dol);
  auto* przyciski = new QHBoxLayout;
  auto* b_Print = new QPushButton(this);
  b_Print->setObjectName("b_Print");
  b_Print->setDefault(true);
  auto* b_Cancel = new QPushButton(this);
  b_Cancel->setObjectName("b_Cancel");
  connect(b_Print, &QPushButton::clicked, this, [this] {
    // The copies are handed over once more, as the button can be pressed while the box still has
    // the focus and editingFinished has not come.
    form_.se_CopiesExit(from_qt(se_Copies_->text()));
    // On a refusal the dialog stays open and shows whatever the form has changed.
    if (form_.b_PrintClick()) done(platform::mrOk);
    else odswiez();
  });
  // The fields already written stay as they are in the form; only the result code tells the caller
  // of the cancelling.
  connect(b_Cancel, &QPushButton::clicked, this, [this] { done(platform::mrCancel); });
  przyciski->addStretch();
  przyciski->addWidget(b_Print);
  przyciski->addWidget(b_Cancel);
  uklad->addLayout(przyciski);
  odswiez();
}

// Makes an edit bound to a string of the form. A scale edit also runs e_mmChange and refreshes the
// dialog, while a margin is only stored as typed.
QLineEdit* WydrukView::edit(const char* name, std::string Ttustawienia_wydruku::* field, bool scale) {
  auto* e = new QLineEdit(this);
  e->setObjectName(name);
  // The scale's boxes and the margins' each pass their keys and pastes through
  // their own filter: "," and "." become the separator, other characters are
  // refused.
  if (scale)
    filtruj_pole(e, [this](char32_t key, const std::string& tekst) { return form_.e_mmKeyPress(key, tekst); });
  else
    filtruj_pole(e, [this](char32_t key, const std::string& tekst) { return form_.e_mlKeyPress(key, tekst); });
  // textEdited comes from the user's editing and not from setText, so odswiez can write into these
  // boxes without blocking their signals.
  connect(e, &QLineEdit::textEdited, this, [this, field, scale](const QString& text) {
    form_.*field = from_qt(text);
    if (scale) {
      form_.e_mmChange();
      odswiez();
    }
  });
  return e;
}

// The form may have been changed while the dialog was hidden, so it is read again at each showing.
void WydrukView::showEvent(QShowEvent* event) {
  odswiez();
  QDialog::showEvent(event);
}

bool WydrukView::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  auto* k = static_cast<QKeyEvent*>(event);
  if (watched == sg_kartki_) {
    if (k->key() == Qt::Key_Space) {
      // The form works on its own current cell, so the table's is copied there before the key is
      // passed on.
      form_.sg_kartki.Col = sg_kartki_->currentColumn();
      form_.sg_kartki.Row = sg_kartki_->currentRow();
      form_.sg_kartkiKeyDown(' ');
      odswiez();
      // True keeps the space from the table's own key handling; the other keys go on to the table,
      // so the arrows still move the current cell.
      return true;
    }
    return false;
  }
  return QDialog::eventFilter(watched, event);
}

void WydrukView::odswiez() {
  // setChecked, setValue and setCurrentIndex emit the signals that call the form's handlers and
  // this method again; the blockers stop that until the method returns. The radio groups and the
  // grid need none, as idClicked and cellClicked come from clicks.
  const QSignalBlocker b1(cb_CenterOnPage_), b2(cb_Fit_), b3(cb_Auto_), b4(cb_PrintMode_), b5(se_PenWidth_),
      b6(cb_BlacknWhite_), b7(cb_PrintToFile_), b8(se_Copies_), b9(PageControl1_);
  cb_CenterOnPage_->setChecked(form_.cb_CenterOnPage);
  cb_CenterOnPage_->setEnabled(form_.cb_CenterOnPage_Enabled);
  cb_Fit_->setChecked(form_.cb_Fit);
  cb_Auto_->setChecked(form_.cb_Auto);
  cb_Auto_->setEnabled(form_.cb_Auto_Enabled);
  // Writes only a text that differs, because setText moves the cursor to the end. Typing 5 inside
  // "100" to get "1500" stores "1500" in the form, so the box is left alone and the cursor stays
  // in place.
  const auto tekst = [](QLineEdit* e, const std::string& t) {
    if (from_qt(e->text()) != t) e->setText(to_qt(t));
  };
  tekst(e_mm_, form_.e_mm);
  tekst(e_jedn_, form_.e_jedn);
  e_mm_->setEnabled(form_.e_mm_Enabled);
  e_jedn_->setEnabled(form_.e_jedn_Enabled);
  tekst(e_ml_, form_.e_ml);
  tekst(e_mr_, form_.e_mr);
  tekst(e_mt_, form_.e_mt);
  tekst(e_md_, form_.e_md);
  const SiatkaStron& g = form_.sg_kartki;
  // Shrinking the table deletes the items cut off, and growing it leaves new cells without an
  // item; the loop creates those, and the table owns them.
  sg_kartki_->setColumnCount(g.ColCount);
  sg_kartki_->setRowCount(g.RowCount);
  for (int r = 0; r < g.RowCount; ++r)
    for (int c = 0; c < g.ColCount; ++c) {
      auto* item = sg_kartki_->item(r, c);
      if (item == nullptr) {
        item = new QTableWidgetItem;
        sg_kartki_->setItem(r, c, item);
      }
      // The form's grid is addressed by column, then row. A page is chosen only when its cell
      // holds exactly "+"; any other content shows as an empty white cell.
      const bool wybrana = g.cell(c, r) == "+";
      item->setText(wybrana ? "+" : "");
      item->setBackground(wybrana ? QColor(Qt::yellow) : QColor(Qt::white));
    }
  // button() returns null for a number without a button, and the earlier choice then stays
  // visible.
  if (auto* b = rg_Borders_->button(form_.rg_Borders)) b->setChecked(true);
  cb_PrintMode_->setCurrentIndex(form_.cb_PrintMode);
  if (auto* b = rg_PenWidth_->button(form_.rg_PenWidth)) b->setChecked(true);
  // The box limits what it shows to 1 to 15: a form value of 20 appears as 15, and with the
  // signals blocked the form keeps 20.
  se_PenWidth_->setValue(form_.se_PenWidth);
  se_PenWidth_->setEnabled(form_.se_PenWidth_Enabled);
  cb_BlacknWhite_->setChecked(form_.cb_BlacknWhite);
  cb_BlacknWhite_->setEnabled(form_.cb_BlacknWhite_Enabled);
  cb_PrintToFile_->setChecked(form_.cb_PrintToFile);
  l_CurrentPrinter_->setText(to_qt(form_.l_CurrentPrinter));
  b_PrinterSetup_->setEnabled(form_.b_PrinterSetup_Enabled);
  se_Copies_->setValue(form_.se_Copies);
}

}  // namespace zen::ui
