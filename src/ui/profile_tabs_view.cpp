/*
 * Builds the widgets of the profile tab strip, the settings panel, the insert or rename dialog and
 * the search window, and hands user actions to form objects that hold the state. The settings
 * panel reads its values back from the option store in odswiez, using one name both as the
 * widget's object name and as the store key. The two dialogs copy form fields into widgets when
 * shown and copy input back before calling a form handler. Where a programmatic change would look
 * like user input, the wczytywanie_ flag silences the handler. The forms are held by reference and
 * must outlive the views.
 */
#include "ui/profile_tabs_view.h"

#include "configuration/option_store.h"
#include "exchange/ttwstaw_tab.h"
#include "quantities/ttsearch.h"
#include "mainwindow/tform1.h"
#include "ui/key_filter.h"
#include "ui/node_grid_view.h"
#include "ui/qt_services.h"

#include <QButtonGroup>

#include <algorithm>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QVBoxLayout>

namespace zen::ui {

namespace {

// Store keys pair the main window's name with the control's name, so a bare widget name is enough
// throughout the panel.
ControlKey kontrolka(const std::string& nazwa) { return {kOknoGlowne, nazwa}; }

// The description combos of the schematic and their labels.
constexpr std::pair<const char*, const char*> kOpisySchematu[] = {
    {"cb_NodeDescription", "l_NodeDescription"},
    {"cb_SectionDescription", "l_SectionDescription"},
    {"cb_NodeWithSumpDescription", "l_NodeWithSumpDescription"}};

// The "Jak w edytorze" boxes and the description edits they disable.
constexpr std::pair<const char*, const char*> kOpisyElementow[] = {
    {"cb_CrossingDescLikeInEditor", "e_CrossingDescription"},
    {"cb_ProtectingPipeDescLikeInEditor", "e_ProtectingPipeDescription"}};

}  // namespace

ProfileTabBar::ProfileTabBar(TForm1& form, QWidget* parent) : QTabBar(parent), form_(form) {
  setObjectName("tab_profile");
  setShape(QTabBar::RoundedSouth);
  setExpanding(false);
  // Without tracking, move events arrive only while a button is held, and the hint would not
  // follow a pointer that merely passes over the tabs.
  setMouseTracking(true);
}

// Draws each tab completely and does not call the base class, so style changes to the tab bar have
// no effect here. Captions and the current index still come from QTabBar, while the strip colour
// is asked of the form by tab index.
void ProfileTabBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  for (int i = 0; i < count(); ++i) {
    const QRect r = tabRect(i);
    const bool aktywna = i == currentIndex();
    p.fillRect(r, aktywna ? QColor(255, 255, 255) : QColor(240, 240, 240));
    p.setPen(Qt::black);
    // The active caption sits four pixels lower than the others: for a tab whose top is 0 its text
    // box starts at 2 instead of -2. The box is four pixels shorter than the tab, the height of
    // the colour strip that covers the tab's last four rows.
    const int y = r.top() + (aktywna ? 2 : -2);
    p.drawText(QRect(r.left() + 3, y, r.width() - 3, r.height() - 4), Qt::AlignVCenter | Qt::AlignLeft, tabText(i));
    // The strip in the colour of the profile's network type.
    p.fillRect(QRect(r.left(), r.bottom() - 3, r.width(), 4), kolor_qt(form_.kolor_paska_zakladki(static_cast<std::uint16_t>(i))));
  }
}

void ProfileTabBar::mouseMoveEvent(QMouseEvent* event) {
  // tabAt gives -1 beside the tabs; the previous hint then stays, because a negative index must
  // not be cast to the form's unsigned one.
  const int nad = tabAt(event->position().toPoint());
  if (nad >= 0) setToolTip(to_qt(form_.tab_profile_hint(static_cast<std::uint16_t>(nad))));
  // While the left button is down the form decides on each move whether the place under the
  // pointer shows the drag cursor. It is also asked with -1, when the pointer is beside the tabs.
  if ((event->buttons() & Qt::LeftButton) != 0)
    setCursor(form_.tab_profile_kursor_przeciagania(nad) ? Qt::DragMoveCursor : Qt::ArrowCursor);
  QTabBar::mouseMoveEvent(event);
}

void ProfileTabBar::mouseReleaseEvent(QMouseEvent* event) {
  // The base class finishes its own handling of the release before the form acts on it. The form
  // receives -1 when the button is released off the tabs.
  QTabBar::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton) form_.tab_profileMouseUp(tabAt(event->position().toPoint()));
  setCursor(Qt::ArrowCursor);
}

void ProfileTabBar::contextMenuEvent(QContextMenuEvent* event) {
  // Calling an empty std::function would throw, so an unset menu is skipped.
  if (pm_tabs) pm_tabs(event->globalPos());
}

// Creates the widgets once, connects them and ends with a refresh. Object names matter here:
// odswiez looks several widgets up by them and uses the same names as store keys.
ProfileSettingsPanel::ProfileSettingsPanel(TForm1& form, OptionStore& kontrolki, QWidget* parent)
    : QWidget(parent), form_(form), k_(kontrolki) {
  auto* uklad = new QVBoxLayout(this);
  uklad->setContentsMargins(0, 0, 0, 0);
  dane_ = new QGroupBox(this);
  dane_->setObjectName("gb_DataPanel");
  auto* d = new QVBoxLayout(dane_);
  typ_ = new QComboBox(dane_);
  typ_->setObjectName("cb_NetworkType");
  for (const std::string& item : k_.at(kontrolka("cb_NetworkType")).def->items) typ_->addItem(to_qt(item));
  d->addWidget(typ_);
  // Connected after the items are added, since the first added item moves the index from -1 to 0
  // and would otherwise reach the form. The signal also fires for setCurrentIndex, hence the test
  // of the flag.
  connect(typ_, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (!wczytywanie_) form_.cb_NetworkTypeChange(i);
  });

  // Builds one box of radio buttons from the store's item list. Each button's id is its item's
  // position, so the id from a click can be written to the store as an item index and a stored
  // index finds its button again.
  const auto grupa = [this](const char* nazwa, QGroupBox*& pole) {
    pole = new QGroupBox(dane_);
    pole->setObjectName(nazwa);
    auto* l = new QVBoxLayout(pole);
    auto* g = new QButtonGroup(pole);
    const auto& items = k_.at(kontrolka(nazwa)).def->items;
    for (std::size_t i = 0; i < items.size(); ++i) {
      auto* b = new QRadioButton(to_qt(items[i]), pole);
      g->addButton(b, static_cast<int>(i));
      l->addWidget(b);
    }
    return g;
  };
  // Receives the boxes that are needed only for the layout; the box of rg_ManuallyValue is kept in
  // gr_reczna_ because a refresh enables or disables it.
  QGroupBox* pole = nullptr;
  reczna_ = grupa("rg_ManuallyValue", gr_reczna_);
  d->addWidget(gr_reczna_);
  odleglosc_ = grupa("rg_ManuallyValueDistance", pole);
  d->addWidget(pole);
  rzedna_ = grupa("rg_PipeOrdinateMode", pole);
  d->addWidget(pole);
  // The new index goes into the store before the form is called, because the handler's argument
  // tells only which of the two groups was clicked (false here, true for the distance group) and
  // not the choice.
  connect(reczna_, &QButtonGroup::idClicked, this, [this](int i) {
    if (wczytywanie_) return;
    k_.set_item_index(kontrolka("rg_ManuallyValue"), i);
    form_.rg_ManuallyValueClick(false);
  });
  connect(odleglosc_, &QButtonGroup::idClicked, this, [this](int i) {
    if (wczytywanie_) return;
    k_.set_item_index(kontrolka("rg_ManuallyValueDistance"), i);
    form_.rg_ManuallyValueClick(true);
  });
  // Here the index is passed to the form directly and the view leaves the store alone.
  connect(rzedna_, &QButtonGroup::idClicked, this, [this](int i) {
    if (!wczytywanie_) form_.rg_PipeOrdinateModeClick(i);
  });

  const auto pole_wyboru = [this, d](const char* nazwa) {
    auto* c = new QCheckBox(dane_);
    c->setObjectName(nazwa);
    d->addWidget(c);
    return c;
  };
  teren_z_zagl_ = pole_wyboru("cb_CalculateTerrainFromDepth");
  rownolegle_ = pole_wyboru("cb_PipellTerrain");
  poziom_ = pole_wyboru("cb_CompareLevel");
  d->addWidget(edycja("e_CompareLevel", dane_));
  skala_ = pole_wyboru("cb_CustomXScale");
  d->addWidget(edycja("e_ProfileXScale", dane_));
  // These boxes use clicked, which setChecked does not emit. A refresh can therefore set them
  // without calling the form, and the handlers need no flag.
  connect(teren_z_zagl_, &QCheckBox::clicked, this, [this](bool on) { form_.cb_CalculateTerrainFromDepthClick(on); });
  connect(rownolegle_, &QCheckBox::clicked, this, [this](bool on) { form_.cb_PipellTerrainClick(on, true); });
  connect(poziom_, &QCheckBox::clicked, this, [this](bool on) { form_.cb_CompareLevelClick(on); });
  connect(skala_, &QCheckBox::clicked, this, [this](bool on) { form_.cb_CustomXScaleClick(on); });

  // Radio buttons exclude each other within one parent, so the pair has a container of its own.
  auto* kierunek = new QWidget(dane_);
  auto* kl = new QHBoxLayout(kierunek);
  kl->setContentsMargins(0, 0, 0, 0);
  lp_ = new QRadioButton("-->", kierunek);
  lp_->setObjectName("rb_FlowDirectionLR");
  pl_ = new QRadioButton("<--", kierunek);
  pl_->setObjectName("rb_FlowDirectionRL");
  kl->addWidget(lp_);
  kl->addWidget(pl_);
  d->addWidget(kierunek);
  connect(lp_, &QRadioButton::clicked, this, [this] { form_.rb_FlowDirectionLRClick(true); });
  connect(pl_, &QRadioButton::clicked, this, [this] { form_.rb_FlowDirectionLRClick(false); });
  uklad->addWidget(dane_);

  podglad_ = new QGroupBox(this);
  podglad_->setObjectName("gb_PreviewPanel");
  auto* f = new QFormLayout(podglad_);
  // Each label over its box: the panel is narrow.
  f->setRowWrapPolicy(QFormLayout::WrapAllRows);
  // The labels' texts come from the registry, by their names.
  const auto etykieta = [](const char* nazwa, QWidget* rodzic) {
    auto* l = new QLabel(rodzic);
    l->setObjectName(nazwa);
    return l;
  };
  f->addRow(etykieta("l_StartX", podglad_), edycja("e_StartX", podglad_));
  f->addRow(etykieta("l_StartY", podglad_), edycja("e_StartY", podglad_));
  f->addRow(etykieta("l_StartAngle", podglad_), edycja("e_StartAngle", podglad_));
  // The descriptions of the schematic, chosen from the options' lists.
  for (const auto& [nazwa, etykieta_opisu] : kOpisySchematu) {
    auto* c = new QComboBox(podglad_);
    c->setObjectName(nazwa);
    // As wide as the panel, however long a description is.
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(8);
    // Enter remakes the preview, as in the start edits.
    c->installEventFilter(this);
    f->addRow(etykieta(etykieta_opisu, podglad_), c);
    const std::string n = nazwa;
    // The activated signal comes only from a user's choice, not from filling the list or setting
    // the index in a refresh.
    connect(c, &QComboBox::activated, this, [this, n, c](int i) {
      // The form's items by their text: the description in force may stand first.
      const std::vector<std::string> pozycje = form_.pozycje_opisu(n);
      // Combo rows can be shifted against the form's items. With one extra description inserted at
      // row 0, row 3 is the form's item 2, and only the text identifies it. The extra description
      // itself is not found, so choosing it calls no handler and just refreshes the panel.
      const auto it = std::find(pozycje.begin(), pozycje.end(), from_qt(c->itemText(i)));
      if (it != pozycje.end()) form_.cb_NodeDescriptionChange(n, static_cast<int>(it - pozycje.begin()));
      odswiez();
    });
  }
  // The descriptions of crossings and casing pipes: as in their editor, or their own.
  for (const auto& [wybor, opis] : kOpisyElementow) {
    auto* c = new QCheckBox(podglad_);
    c->setObjectName(wybor);
    auto* e = new QLineEdit(podglad_);
    e->setObjectName(opis);
    f->addRow(c);
    f->addRow(e);
    // Both rows share this loop, so the name decides once which of the two form handlers the check
    // box calls.
    const bool kolizje = std::string_view(wybor) == "cb_CrossingDescLikeInEditor";
    connect(c, &QCheckBox::clicked, this, [this, kolizje](bool on) {
      if (kolizje) form_.cb_CrossingDescLikeInEditorClick(on);
      else form_.cb_ProtectingPipeDescLikeInEditorClick(on);
    });
    const std::string nazwa = opis;
    // The textEdited signal is not emitted by setText, so a refresh does not send the text back to
    // the form.
    connect(e, &QLineEdit::textEdited, this,
            [this, nazwa](const QString& t) { form_.e_ElementDescriptionChange(nazwa, from_qt(t)); });
    // These edits have no event filter installed, so Enter is served by this signal instead of by
    // eventFilter.
    connect(e, &QLineEdit::returnPressed, this, [this] { form_.tb_PreviewProfileClick("Form1"); });
  }
  uklad->addWidget(podglad_);
  // Must stay last: the refresh dereferences widgets found by name without a null test, so they
  // must exist by now.
  odswiez();
}

// Makes an edit whose typing, key filter, Enter key and exit go to form handlers shared by several
// edits. The name passed along tells the form which edit is meant, and it must be one that the
// form and the store know.
QLineEdit* ProfileSettingsPanel::edycja(const char* nazwa, QWidget* rodzic) {
  auto* e = new QLineEdit(rodzic);
  e->setObjectName(nazwa);
  e->installEventFilter(this);
  const std::string n = nazwa;
  // Each typed or pasted character passes the edit's key filter.
  filtruj_pole(e, filtr_znaku([this, n](char32_t znak, const std::string& tekst) {
                 return form_.e_CompareLevelKeyPress(n, znak, tekst);
               }));
  connect(e, &QLineEdit::textEdited, this, [this, n](const QString& t) { form_.e_CompareLevelChange(n, from_qt(t)); });
  // Comes on Enter and when the edit loses the focus. A refresh that disables a focused edit can
  // take the focus away and so raise it, which the flag keeps from the form. Only two of the edits
  // have an exit step; for the start edits nothing happens.
  connect(e, &QLineEdit::editingFinished, this, [this, n] {
    if (wczytywanie_) return;
    if (n == "e_CompareLevel") form_.e_CompareLevelExit();
    else if (n == "e_ProfileXScale") form_.e_ProfileXScaleExit();
  });
  return e;
}

// Watches the description combos and the edits made by edycja for Enter, and names the widget to
// the form. The two kinds differ in whether the key goes on to the widget afterwards.
bool ProfileSettingsPanel::eventFilter(QObject* watched, QEvent* event) {
  if (auto* c = qobject_cast<QComboBox*>(watched); c != nullptr && event->type() == QEvent::KeyPress) {
    const auto* k = static_cast<QKeyEvent*>(event);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      form_.e_CompareLevelKeyDown(from_qt(c->objectName()));
      // The key is consumed, so neither the combo nor a parent widget acts on it as well.
      return true;
    }
  }
  auto* e = qobject_cast<QLineEdit*>(watched);
  if (e == nullptr || event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  const auto* klawisz = static_cast<QKeyEvent*>(event);
  // Enter is reported to the form first and then still reaches the edit, because false is
  // returned. The edit's own editingFinished handler therefore runs after the form's key handler.
  if (klawisz->key() == Qt::Key_Return || klawisz->key() == Qt::Key_Enter)
    form_.e_CompareLevelKeyDown(from_qt(e->objectName()));
  return false;
}

// Brings the whole panel in line with the form and the store. The flag stays set from the first
// line to the last, so that changes made here are not taken for the user's. Handlers in this class
// mostly do not refresh by themselves, so a caller that changes the store has to call this to show
// the result.
void ProfileSettingsPanel::odswiez() {
  wczytywanie_ = true;
  dane_->setVisible(form_.gb_DataPanel_Visible);
  podglad_->setVisible(form_.gb_PreviewPanel_Visible);
  // This call emits currentIndexChanged when the index differs, which is the case the flag has to
  // cover.
  typ_->setCurrentIndex(k_.item_index(kontrolka("cb_NetworkType")));
  // An index without a button, such as -1 for no choice, yields null, and the group then keeps its
  // present button.
  for (auto [grupa, nazwa] : {std::pair{reczna_, "rg_ManuallyValue"}, std::pair{odleglosc_, "rg_ManuallyValueDistance"},
                              std::pair{rzedna_, "rg_PipeOrdinateMode"}})
    if (QAbstractButton* b = grupa->button(k_.item_index(kontrolka(nazwa)))) b->setChecked(true);
  gr_reczna_->setEnabled(k_.enabled(kontrolka("rg_ManuallyValue")));
  for (auto [pole, nazwa] : {std::pair{rownolegle_, "cb_PipellTerrain"}, std::pair{poziom_, "cb_CompareLevel"},
                             std::pair{skala_, "cb_CustomXScale"}, std::pair{teren_z_zagl_, "cb_CalculateTerrainFromDepth"}}) {
    pole->setChecked(k_.checked(kontrolka(nazwa)));
    pole->setEnabled(k_.enabled(kontrolka(nazwa)));
  }
  // Qt ignores setChecked(false) on the checked button of an exclusive pair. Going from left-right
  // to right-left, the first call does nothing and the second checks pl_, which releases lp_.
  lp_->setChecked(k_.checked(kontrolka("rb_FlowDirectionLR")));
  pl_->setChecked(k_.checked(kontrolka("rb_FlowDirectionRL")));
  for (const auto& opis : kOpisySchematu) {
    const char* nazwa = opis.first;
    auto* c = findChild<QComboBox*>(nazwa);
    // The list is rebuilt on each refresh, because the form's descriptions may have changed and an
    // earlier extra row has to go.
    c->clear();
    for (const std::string& p : form_.pozycje_opisu(nazwa)) c->addItem(to_qt(p));
    const QString wybrany = to_qt(k_.text(kontrolka(nazwa)));
    int i = c->findText(wybrany);
    // A description in force that is missing from the list is added on top: with items A and B and
    // a stored text C, the rows become C, A, B and the index is 0. An empty stored text that is
    // not found leaves the index at -1, so nothing is shown as chosen.
    if (i < 0 && !wybrany.isEmpty()) {
      c->insertItem(0, wybrany);
      i = 0;
    }
    c->setCurrentIndex(i);
    c->setEnabled(k_.enabled(kontrolka(nazwa)));
  }
  for (const auto& [wybor, opis] : kOpisyElementow) {
    findChild<QCheckBox*>(wybor)->setChecked(k_.checked(kontrolka(wybor)));
    auto* e = findChild<QLineEdit*>(opis);
    const QString t = to_qt(k_.text(kontrolka(opis)));
    // setText moves the caret to the end and drops the undo history, so it is called only when the
    // text really differs. A refresh in the middle of typing then does not disturb the user.
    if (e->text() != t) e->setText(t);
    // The edit's state follows the check box alone: checked disables the edit, whatever the
    // store's enabled state for the edit is.
    e->setEnabled(!k_.checked(kontrolka(wybor)));
  }
  // These names must be the ones given to edycja in the constructor, or findChild returns null.
  for (const char* nazwa : {"e_CompareLevel", "e_ProfileXScale", "e_StartX", "e_StartY", "e_StartAngle"}) {
    auto* e = findChild<QLineEdit*>(nazwa);
    const QString t = to_qt(k_.text(kontrolka(nazwa)));
    if (e->text() != t) e->setText(t);
    e->setEnabled(k_.enabled(kontrolka(nazwa)));
  }
  wczytywanie_ = false;
}

TwstawTabView::TwstawTabView(Ttwstaw_tab& form, QWidget* parent) : QDialog(parent), form_(form) {
  setObjectName("Ttwstaw_tab");
  auto* uklad = new QVBoxLayout(this);
  auto* f = new QFormLayout;
  nazwa_ = new QLineEdit(this);
  nazwa_->setObjectName("e_tab_nazwa");
  auto* l_nazwa = new QLabel(this);
  l_nazwa->setObjectName("Label1");
  f->addRow(l_nazwa, nazwa_);
  krotnosc_ = new QSpinBox(this);
  krotnosc_->setObjectName("se_Quantity");
  // QSpinBox clamps to its range, so the form receives a number from 1 to 200, and a form value of
  // 0 would be shown as 1.
  krotnosc_->setRange(1, 200);
  auto* l_krotnosc = new QLabel(this);
  l_krotnosc->setObjectName("Label2");
  f->addRow(l_krotnosc, krotnosc_);
  uklad->addLayout(f);
  przed_ = new QCheckBox(this);
  przed_->setObjectName("cb_InsertBefore");
  uklad->addWidget(przed_);
  z_pliku_ = new QGroupBox(this);
  z_pliku_->setObjectName("gb_InsertFromFile");
  auto* zrodlo = new QVBoxLayout(z_pliku_);
  auto* wybor = new QHBoxLayout;
  z_biezacego_ = new QRadioButton(this);
  z_biezacego_->setObjectName("rb_InsertFromCurrentFile");
  z_istniejacego_ = new QRadioButton(this);
  z_istniejacego_->setObjectName("rb_InsertFromFile");
  auto* grupa = new QButtonGroup(this);
  grupa->addButton(z_biezacego_);
  grupa->addButton(z_istniejacego_);
  wybor->addWidget(z_biezacego_);
  wybor->addWidget(z_istniejacego_);
  wybor->addStretch(1);
  zrodlo->addLayout(wybor);
  odcinki_ = new QListWidget(this);
  odcinki_->setObjectName("lb_odcinki");
  odcinki_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  zrodlo->addWidget(odcinki_, 1);
  plik_ = new QLabel(this);
  plik_->setObjectName("st_FileName");
  zrodlo->addWidget(plik_);
  uklad->addWidget(z_pliku_, 1);
  // The form prepares the list and file name for the chosen source first; only then does
  // pokaz_zrodlo copy them into the widgets.
  connect(z_biezacego_, &QRadioButton::clicked, this, [this] {
    form_.rb_InsertFromCurrentFileClick();
    pokaz_zrodlo();
  });
  // A click on a radio button that is already checked still emits clicked, so the user can choose
  // another file without switching sources.
  connect(z_istniejacego_, &QRadioButton::clicked, this, [this] {
    form_.sb_ChooseFileClick();
    pokaz_zrodlo();
  });
  // Ctrl+A in the list goes to the form, which selects every profile.
  odcinki_->installEventFilter(this);
  // The form's handler takes no argument, so the row is stored first. The handler may change the
  // profile name, which is why the edit is filled again afterwards.
  connect(odcinki_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    form_.lb_odcinki_ItemIndex = odcinki_->row(item);
    form_.lb_odcinkiDblClick();
    nazwa_->setText(to_qt(form_.e_tab_nazwa));
  });
  auto* przyciski = new QDialogButtonBox(this);
  QPushButton* ok = przyciski->addButton(QString(), QDialogButtonBox::AcceptRole);
  ok->setObjectName("sb_ok");
  QPushButton* anuluj = przyciski->addButton(QString(), QDialogButtonBox::RejectRole);
  anuluj->setObjectName("sb_cancel");
  uklad->addWidget(przyciski);
  // Every input is copied into the form before sb_okClick, which takes no arguments and can see
  // only the form's fields. The dialog closes after the call.
  connect(ok, &QPushButton::clicked, this, [this] {
    form_.e_tab_nazwa = from_qt(nazwa_->text());
    form_.se_Quantity = krotnosc_->value();
    form_.cb_InsertBefore = przed_->isChecked();
    zaznaczenie_do_formy();
    form_.sb_okClick();
    accept();
  });
  connect(anuluj, &QPushButton::clicked, this, [this] {
    // The form keeps its own result beside that of the dialog, so both are set.
    form_.ModalResult = platform::mrCancel;
    reject();
  });
}

// Loads the form's present fields each time the dialog appears, so one instance can serve several
// uses. The tag value 1 means inserting; with another value the count and position are disabled
// and the source box is hidden, which leaves the name to edit.
void TwstawTabView::showEvent(QShowEvent* event) {
  setWindowTitle(to_qt(form_.Caption));
  nazwa_->setText(to_qt(form_.e_tab_nazwa));
  nazwa_->selectAll();
  krotnosc_->setValue(form_.se_Quantity);
  przed_->setChecked(form_.cb_InsertBefore);
  const bool wstaw = form_.l_ProfileName_Tag == 1;
  przed_->setEnabled(wstaw);
  z_pliku_->setEnabled(wstaw);
  krotnosc_->setEnabled(wstaw);
  z_pliku_->setVisible(wstaw);
  for (QRadioButton* r : {z_biezacego_, z_istniejacego_}) {
    r->setAutoExclusive(false);
    r->setChecked(false);
    r->setAutoExclusive(true);
  }
  pokaz_zrodlo();
  // When inserting, the height only grows: 300 becomes 381, while 500 stays. Otherwise the dialog
  // shrinks to its hint, now without the source box.
  resize(width(), wstaw ? std::max(height(), 381) : sizeHint().height());
  QDialog::showEvent(event);
}

bool TwstawTabView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == odcinki_ && event->type() == QEvent::KeyPress) {
    const auto* k = static_cast<const QKeyEvent*>(event);
    if (k->key() == Qt::Key_A && (k->modifiers() & Qt::ControlModifier)) {
      // The form works on its own selection flags, so the list's selection is copied in before the
      // key is passed and copied back after it. Returning true keeps the list from handling Ctrl+A
      // a second time.
      zaznaczenie_do_formy();
      form_.lb_odcinkiKeyDown(U'A', true);
      zaznaczenie_z_formy();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TwstawTabView::zaznaczenie_do_formy() {
  // The flags are rebuilt to the length of the form's list, all false, so that none survive from
  // an earlier source. With three names in the form and two rows in the widget, the third flag
  // simply stays false.
  form_.lb_odcinki_Selected.assign(form_.lb_odcinki.size(), false);
  for (int i = 0; i < odcinki_->count() && static_cast<std::size_t>(i) < form_.lb_odcinki.size(); ++i)
    form_.lb_odcinki_Selected[static_cast<std::size_t>(i)] = odcinki_->item(i)->isSelected();
}

void TwstawTabView::zaznaczenie_z_formy() {
  // Bounded by both lengths, as the form's handler may have left fewer flags than there are rows.
  for (int i = 0; i < odcinki_->count() && static_cast<std::size_t>(i) < form_.lb_odcinki_Selected.size(); ++i)
    odcinki_->item(i)->setSelected(form_.lb_odcinki_Selected[static_cast<std::size_t>(i)]);
}

void TwstawTabView::pokaz_zrodlo() {
  odcinki_->clear();
  // Rows are added in the form's order, so a row number is also an index into lb_odcinki. The
  // selection copies and the double click rely on this.
  for (const std::string& n : form_.lb_odcinki) odcinki_->addItem(to_qt(n));
  // The caret on the first item, nothing selected.
  if (odcinki_->count() > 0) odcinki_->setCurrentRow(0, QItemSelectionModel::NoUpdate);
  plik_->setText(to_qt(form_.st_FileName));
}

namespace {

// Paints each search result as the form describes it.
class WynikWyszukiwania final : public QStyledItemDelegate {
public:
  // The form is held by reference and must outlive the list that uses the delegate.
  WynikWyszukiwania(TtSearch& form, QObject* parent) : QStyledItemDelegate(parent), form_(form) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const bool zaznaczony = (option.state & QStyle::State_Selected) != 0;
    // The list's own focus, not the item's: typing in the search box leaves
    // the chosen row drawn as selected.
    const bool fokus = option.widget && option.widget->hasFocus();
    // The row number is passed as the index of the result, so the list must hold exactly one row
    // per result in the form's order.
    const TtSearch::WygladWyniku w =
        form_.l_ResultsDrawItem(static_cast<std::size_t>(index.row()), zaznaczony, fokus);
    const QRect r = option.rect;
    // The view uses the same painter for its other rows, so the pen set here must not leak out.
    painter->save();
    painter->fillRect(r, kolor_qt(w.tlo));
    painter->setPen(kolor_qt(w.kolor_tekstu));
    painter->drawText(r.adjusted(w.lewy_margines, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, to_qt(w.tekst));
    painter->restore();
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // The width follows the item's text; the height is the form's fixed one.
    return {QStyledItemDelegate::sizeHint(option, index).width(), TtSearch::l_Results_ItemHeight};
  }

private:
  TtSearch& form_;
};

}  // namespace

TtSearchView::TtSearchView(TtSearch& form, QWidget* parent) : QDialog(parent), form_(form) {
  setObjectName("TtSearch");
  auto* uklad = new QVBoxLayout(this);
  auto* gora = new QHBoxLayout;
  szukaj_ = new QLineEdit(this);
  szukaj_->setObjectName("e_Search");
  szukaj_->installEventFilter(this);
  idz_ = new QPushButton(this);
  idz_->setObjectName("b_GoTo");
  // Enter in the search box presses this button, since the event filter lets that key through.
  idz_->setDefault(true);
  gora->addWidget(szukaj_, 1);
  gora->addWidget(idz_);
  uklad->addLayout(gora);
  lista_ = new QListWidget(this);
  lista_->setObjectName("l_Results");
  // setItemDelegate takes no ownership; the list as parent deletes the delegate.
  lista_->setItemDelegate(new WynikWyszukiwania(form_, lista_));
  uklad->addWidget(lista_, 1);
  sb_ = new QLabel(this);
  sb_->setObjectName("sb");
  uklad->addWidget(sb_);
  resize(360, 420);
  // textChanged also fires for setText, unlike textEdited, so filling the box in showEvent has to
  // be covered by the flag.
  connect(szukaj_, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (wczytywanie_) return;
    form_.e_Search = from_qt(t);
    form_.e_SearchChange();
    wyniki();
  });
  connect(lista_, &QListWidget::currentRowChanged, this, [this](int i) {
    // Clearing the list reports row -1, which is no choice. Afterwards only the status text is
    // renewed: rebuilding the list here would delete its items from inside its own signal.
    if (wczytywanie_ || i < 0) return;
    form_.l_Results_ItemIndex = i;
    form_.l_ResultsClick();
    sb_->setText(to_qt(form_.sb));
  });
  connect(lista_, &QListWidget::itemDoubleClicked, this, [this] { idz(); });
  connect(idz_, &QPushButton::clicked, this, [this] { idz(); });
}

// Closes the window only when the form has set its result to mrOk; otherwise the window stays open
// for another search.
void TtSearchView::idz() {
  form_.b_GoToClick();
  if (form_.ModalResult == platform::mrOk) done(platform::mrOk);
}

// Rebuilds the list, button state and status text from the form. The flag keeps the row changes
// caused by clearing, filling and selecting from being handled as clicks on a result.
void TtSearchView::wyniki() {
  wczytywanie_ = true;
  lista_->clear();
  // The delegate draws the text itself, but the item still needs it for the width in sizeHint.
  for (std::size_t i = 0; i < form_.l_Results.size(); ++i) lista_->addItem(to_qt(form_.l_ResultsDrawItem(i, false, false).tekst));
  lista_->setCurrentRow(form_.l_Results_ItemIndex);
  idz_->setEnabled(form_.b_GoTo_Enabled);
  sb_->setText(to_qt(form_.sb));
  wczytywanie_ = false;
}

void TtSearchView::showEvent(QShowEvent* event) {
  // The last search text is restored without starting a new search; wyniki then shows the results
  // that the form still holds.
  wczytywanie_ = true;
  szukaj_->setText(to_qt(form_.e_Search));
  wczytywanie_ = false;
  wyniki();
  szukaj_->setFocus();
  QDialog::showEvent(event);
}

// Lets the arrow keys walk through the results while the focus stays in the search box. The form
// moves its own index and the list is rebuilt to show it.
bool TtSearchView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == szukaj_ && event->type() == QEvent::KeyPress) {
    const auto* k = static_cast<QKeyEvent*>(event);
    const bool ctrl = (k->modifiers() & Qt::ControlModifier) != 0;
    // Up and Right choose the previous result, Down and Left the next; with no
    // result Left and Right move in the text as usual.
    const int key = k->key();
    // Up and Down are taken even with no results, because a single-line edit has little use for
    // them. Left and Right are taken only when there is a result to move to.
    const bool strzalka = key == Qt::Key_Up || key == Qt::Key_Down ||
                          ((key == Qt::Key_Left || key == Qt::Key_Right) && !form_.l_Results.empty());
    if (strzalka) {
      form_.e_SearchKeyDown(key == Qt::Key_Up || key == Qt::Key_Right, ctrl);
      wyniki();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace zen::ui
