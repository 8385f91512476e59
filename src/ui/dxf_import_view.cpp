/*
 * Shows the DXF import form as a dialog with a searchable layer list and the import options, and
 * reports the progress of the import in a second window. showEvent fills the controls from the
 * form; ok copies them back, runs a form handler and closes the dialog only if that handler set
 * ModalResult to mrOk. The search is done by the form, and the list is rebuilt from its result.
 * The constructor gives the form two callbacks, one that shows progress and tells whether to go
 * on, and one that hides the window.
 */
#include "ui/dxf_import_view.h"

#include "exchange/ttdxfimport.h"
#include "ui/form_texts.h"
#include "ui/key_filter.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace zen::ui {

// Captions are read from the form once, here; the lists and values are filled at each showing.
DxfImportView::DxfImportView(TtDXFImport& form, QWidget* parent) : QDialog(parent), form_(form) {
  setObjectName("TtDXFImport");
  setMinimumSize(420, 260);
  resize(460, 460);
  auto* uklad = new QVBoxLayout(this);
  auto* l_Layers = new QLabel(tekst(form, "l_Layers"), this);
  l_Layers->setObjectName("l_Layers");
  uklad->addWidget(l_Layers);
  lb_Layers_ = new QListWidget(this);
  lb_Layers_->setObjectName("lb_Layers");
  uklad->addWidget(lb_Layers_, 1);
  auto* f = new QFormLayout;
  e_Search_ = new QLineEdit(this);
  e_Search_->setObjectName("e_Search");
  auto* l_Search = new QLabel(tekst(form, "l_Search"), this);
  l_Search->setObjectName("l_Search");
  f->addRow(l_Search, e_Search_);
  cb_Precision_ = new QComboBox(this);
  cb_Precision_->setObjectName("cb_Precision");
  auto* l_Precision = new QLabel(tekst(form, "l_Precision"), this);
  l_Precision->setObjectName("l_Precision");
  f->addRow(l_Precision, cb_Precision_);
  uklad->addLayout(f);

  gb_ImportAs_ = new QGroupBox(tekst(form, "gb_ImportAs"), this);
  gb_ImportAs_->setObjectName("gb_ImportAs");
  auto* ia = new QFormLayout(gb_ImportAs_);
  cb_NetworkType_ = new QComboBox(this);
  cb_NetworkType_->setObjectName("cb_NetworkType");
  auto* l_NetworkType = new QLabel(tekst(form, "l_NetworkType"), this);
  l_NetworkType->setObjectName("l_NetworkType");
  ia->addRow(l_NetworkType, cb_NetworkType_);
  cb_Z_ = new QComboBox(this);
  cb_Z_->setObjectName("cb_Z");
  auto* l_Z = new QLabel(tekst(form, "l_Z"), this);
  l_Z->setObjectName("l_Z");
  ia->addRow(l_Z, cb_Z_);
  uklad->addWidget(gb_ImportAs_);

  gb_ImportCrossingsAs_ = new QGroupBox(tekst(form, "gb_ImportCrossingsAs"), this);
  gb_ImportCrossingsAs_->setObjectName("gb_ImportCrossingsAs");
  auto* ic = new QFormLayout(gb_ImportCrossingsAs_);
  cb_Medium_ = new QComboBox(this);
  cb_Medium_->setObjectName("cb_Medium");
  // The user may enter a medium that is not in the list, which is why do_formy passes this box's
  // text and not its index.
  cb_Medium_->setEditable(true);
  auto* l_Medium = new QLabel(tekst(form, "l_Medium"), this);
  l_Medium->setObjectName("l_Medium");
  ic->addRow(l_Medium, cb_Medium_);
  e_Depth_ = new QLineEdit(this);
  e_Depth_->setObjectName("e_Depth");
  // The depth passes the keys and pastes the form's filter lets through.
  filtruj_pole(e_Depth_, filtr_znaku([this](char32_t znak, const std::string& tekst) {
                 // The text goes into the form before the key is judged, so the handler can take
                 // both into account. Here tekst is the lambda's parameter and hides the function
                 // that supplies captions.
                 form_.e_Depth = tekst;
                 return form_.e_DepthKeyPress(znak);
               }));
  auto* l_Depth = new QLabel(tekst(form, "l_Depth"), this);
  l_Depth->setObjectName("l_Depth");
  ic->addRow(l_Depth, e_Depth_);
  uklad->addWidget(gb_ImportCrossingsAs_);

  cb_ForceNodeNames_ = new QCheckBox(tekst(form, "cb_ForceNodeNamesForExistingProfiles"), this);
  cb_ForceNodeNames_->setObjectName("cb_ForceNodeNamesForExistingProfiles");
  uklad->addWidget(cb_ForceNodeNames_);

  // The box just arranges the buttons. Its accepted signal is left unconnected, because OK must
  // not close the dialog before the form has agreed.
  auto* przyciski = new QDialogButtonBox(this);
  QPushButton* b_OK = przyciski->addButton(tekst(form, "b_OK"), QDialogButtonBox::AcceptRole);
  b_OK->setObjectName("b_OK");
  b_OK->setDefault(true);
  QPushButton* b_Cancel = przyciski->addButton(tekst(form, "b_Cancel"), QDialogButtonBox::RejectRole);
  b_Cancel->setObjectName("b_Cancel");
  uklad->addWidget(przyciski);

  connect(e_Search_, &QLineEdit::textEdited, this, [this](const QString& t) {
    form_.e_Search = from_qt(t);
    form_.e_SearchChange();
    odswiez();
  });
  connect(lb_Layers_, &QListWidget::itemDoubleClicked, this, [this] { ok(&TtDXFImport::lb_LayersDblClick); });
  connect(b_OK, &QPushButton::clicked, this, [this] { ok(&TtDXFImport::b_OKClick); });
  connect(b_Cancel, &QPushButton::clicked, this, [this] {
    form_.b_CancelClick();
    reject();
  });
  form_.pokaz_postep = [this](std::size_t zrobione, std::size_t wszystkie) { return pokaz_postep(zrobione, wszystkie); };
  // The window is kept for the next import. If none was ever created, there is nothing to hide.
  form_.ukryj_postep = [this] {
    if (postep_ == nullptr) return;
    postep_->reset();
    postep_->hide();
  };
}

// The delay is stored for a window created later and also applied to one that already exists.
void DxfImportView::ustaw_czas_do_postepu(int ms) {
  czas_do_postepu_ = ms;
  if (postep_ != nullptr) postep_->setMinimumDuration(ms);
}

// Scales the progress to 1000 steps, so 250 of 2000 gives 125. The window is created at the first
// report and used again afterwards; the result turns false once the user cancels.
bool DxfImportView::pokaz_postep(std::size_t zrobione, std::size_t wszystkie) {
  constexpr int kKroki = 1000;
  if (postep_ == nullptr) {
    // A window of its own (this dialog is closed by now) that goes with it.
    postep_ = new QProgressDialog(to_qt(form_.tekst_postepu()), tekst(form_, "b_Cancel"), 0, kKroki, this);
    postep_->setObjectName("pd_DxfImport");
    postep_->setWindowTitle(windowTitle());
    postep_->setWindowModality(Qt::ApplicationModal);
    // Without these two settings the window would reset and hide itself on reaching 1000, before
    // ukryj_postep is called.
    postep_->setAutoReset(false);
    postep_->setAutoClose(false);
    postep_->setMinimumDuration(czas_do_postepu_);
  }
  // Zero done marks a new run. The reset clears a cancellation left from the previous one, which
  // would otherwise stop this import at its first report.
  if (zrobione == 0) postep_->reset();
  // A total of 0 is counted as 1, which avoids a division by zero.
  const auto wartosc = static_cast<int>(static_cast<double>(zrobione) / static_cast<double>(std::max<std::size_t>(wszystkie, 1)) * kKroki);
  postep_->setValue(std::clamp(wartosc, 0, kKroki));
  // Lets a click on Cancel arrive, so that the answer below is up to date.
  QApplication::processEvents();
  return !postep_->wasCanceled();
}

// Most choices go back as an index, which is -1 when nothing is selected.
void DxfImportView::do_formy() {
  form_.lb_Layers_ItemIndex = lb_Layers_->currentRow();
  form_.e_Search = from_qt(e_Search_->text());
  form_.cb_Precision_ItemIndex = cb_Precision_->currentIndex();
  form_.cb_NetworkType_ItemIndex = cb_NetworkType_->currentIndex();
  form_.cb_Z_ItemIndex = cb_Z_->currentIndex();
  form_.cb_Medium_Text = from_qt(cb_Medium_->currentText());
  form_.e_Depth = from_qt(e_Depth_->text());
  form_.cb_ForceNodeNamesForExistingProfiles = cb_ForceNodeNames_->isChecked();
}

// OK and a double click on a layer share these steps and differ only in the handler passed in. The
// values must be copied before it runs, and any result other than mrOk leaves the dialog open.
void DxfImportView::ok(void (TtDXFImport::*potwierdz)()) {
  do_formy();
  (form_.*potwierdz)();
  if (form_.ModalResult == platform::mrOk) accept();
}

void DxfImportView::showEvent(QShowEvent* event) {
  // A leftover mrOk from the last showing would let ok close the dialog even though the handler
  // had refused.
  form_.ModalResult = platform::mrNone;
  wczytywanie_ = true;
  setWindowTitle(to_qt(form_.Caption));
  e_Search_->setText(to_qt(form_.e_Search));
  // Each list is emptied before it is filled, as the dialog can be shown more than once.
  cb_Precision_->clear();
  for (const std::string& p : form_.cb_Precision_Items) cb_Precision_->addItem(to_qt(p));
  cb_Precision_->setCurrentIndex(form_.cb_Precision_ItemIndex);
  cb_NetworkType_->clear();
  for (const std::string& t : form_.cb_NetworkType_Items) cb_NetworkType_->addItem(to_qt(t));
  cb_NetworkType_->setCurrentIndex(form_.cb_NetworkType_ItemIndex);
  cb_Z_->clear();
  // Each entry shows the title and carries the key as its data.
  for (const auto& [klucz, tytul] : form_.cb_Z_Items) cb_Z_->addItem(to_qt(tytul), to_qt(klucz));
  cb_Z_->setCurrentIndex(form_.cb_Z_ItemIndex);
  cb_Medium_->clear();
  for (const std::string& m : form_.cb_Medium_Items) cb_Medium_->addItem(to_qt(m));
  // In an editable box this sets the text even if no entry matches it.
  cb_Medium_->setCurrentText(to_qt(form_.cb_Medium_Text));
  e_Depth_->setText(to_qt(form_.e_Depth));
  cb_ForceNodeNames_->setChecked(form_.cb_ForceNodeNamesForExistingProfiles);
  // Hidden controls have still been filled above, so do_formy copies their values back unchanged.
  gb_ImportAs_->setVisible(form_.gb_ImportAs_Visible);
  gb_ImportCrossingsAs_->setVisible(form_.gb_ImportCrossingsAs_Visible);
  cb_ForceNodeNames_->setVisible(form_.cb_ForceNodeNamesForExistingProfiles_Visible);
  wczytywanie_ = false;
  odswiez();
  lb_Layers_->setFocus();
  QDialog::showEvent(event);
}

// The row is selected last, since clearing the list drops the current one; an index of -1 leaves
// none selected.
void DxfImportView::odswiez() {
  lb_Layers_->clear();
  for (const std::string& w : form_.lb_Layers_Items) lb_Layers_->addItem(to_qt(w));
  lb_Layers_->setCurrentRow(form_.lb_Layers_ItemIndex);
}

}  // namespace zen::ui
