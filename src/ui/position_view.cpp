/*
 * Builds two Qt dialogs, PositionView and AddView, each over a headless form that holds the values
 * and the rules. In PositionView a widget's signal copies its text or row into the form, calls the
 * form's handler, and in most cases ends with odswiez, which writes the form's state back into the
 * widgets. That refill and the handlers' messages set off further signals, so flags shared by the
 * slots tell the user's changes from the program's own. AddView is simpler: it is filled when
 * shown and hands its texts over on OK.
 */
#include "ui/position_view.h"

#include "quantities/ttadd.h"
#include "quantities/ttkosztoryspoz.h"
#include "ui/form_texts.h"
#include "ui/key_filter.h"

#include <QAction>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace zen::ui {

namespace {

// The parent owns the button. It is made without a caption, so the object name is what identifies
// it.
QPushButton* przycisk(QWidget* parent, const char* nazwa) {
  auto* b = new QPushButton(parent);
  b->setObjectName(nazwa);
  return b;
}

// The buttons "Anuluj" and "OK" (the default) in a row under the dialog.
std::pair<QPushButton*, QPushButton*> anuluj_i_ok(QDialog* okno, QVBoxLayout* uklad) {
  auto* rzad = new QHBoxLayout;
  rzad->addStretch(1);
  QPushButton* anuluj = przycisk(okno, "b_Cancel");
  QPushButton* ok = przycisk(okno, "b_OK");
  ok->setDefault(true);
  rzad->addWidget(anuluj);
  rzad->addWidget(ok);
  uklad->addLayout(rzad);
  // Callers unpack the pair by position: Cancel first, OK second, the order in which the buttons
  // stand in the row.
  return {anuluj, ok};
}

// The lowest byte is red, then green, then blue: 0x0000FF gives QColor(255, 0, 0) and 0xFF0000
// gives QColor(0, 0, 255). Bits above the 24th are dropped.
QColor kolor_ekranu_qt(std::uint32_t k) { return QColor(k & 0xFF, (k >> 8) & 0xFF, (k >> 16) & 0xFF); }

}  // namespace

// Creates and connects the widgets but does not fill them: values and tab captions come with
// odswiez. The form is held by reference and has to outlive the dialog.
PositionView::PositionView(TtKosztorysPoz& form, QWidget* parent) : QDialog(parent), form_(form) {
  setObjectName("TtKosztorysPoz");
  resize(640, 460);
  auto* uklad = new QVBoxLayout(this);
  strony_ = new QTabWidget(this);
  strony_->setObjectName("pg_CalcPosEdit");
  uklad->addWidget(strony_, 1);

  // "Główne": the catalogue reference edits over the position grid.
  auto* glowne = new QWidget;
  glowne_ = glowne;
  glowne->setObjectName("ts_Main");
  auto* ug = new QVBoxLayout(glowne);
  auto* rzad_knr = new QHBoxLayout;
  const char* nazwy_knr[] = {"e_KnrName", "e_KnrNr", "e_KnrTab", "e_KnrCol", "e_KnrRow"};
  for (int i = 0; i < 5; ++i) {
    knr_[i] = new QLineEdit(glowne);
    knr_[i]->setObjectName(nazwy_knr[i]);
    QFont f = knr_[i]->font();
    f.setBold(true);
    knr_[i]->setFont(f);
    // The table, column and row numbers take whole numbers.
    if (i >= 2) filtruj_pole(knr_[i], [](char32_t key, const std::string&) { return TtKosztorysPoz::e_KnrTabKeyPress(key); });
    rzad_knr->addWidget(knr_[i]);
    // One exit handler serves the five boxes, so the texts of the whole reference are copied
    // before it runs, whichever box was left. The odswiezanie_ test matters because odswiez may
    // hide a box that has the focus, which ends its editing as if the user had left it.
    connect(knr_[i], &QLineEdit::editingFinished, this, [this] {
      if (odswiezanie_ || zglaszanie_) return;
      form_.e_KnrName = from_qt(knr_[0]->text());
      form_.e_KnrNr = from_qt(knr_[1]->text());
      form_.e_KnrTab = from_qt(knr_[2]->text());
      form_.e_KnrCol = from_qt(knr_[3]->text());
      form_.e_KnrRow = from_qt(knr_[4]->text());
      zglos([this] { form_.e_KnrNameExit(); });
      odswiez();
    });
  }
  ug->addLayout(rzad_knr);
  pozycja_ = new QTableWidget(10, 2, glowne);
  pozycja_->setObjectName("sag_Position");
  pozycja_->horizontalHeader()->hide();
  pozycja_->verticalHeader()->hide();
  pozycja_->setColumnWidth(0, 120);
  pozycja_->horizontalHeader()->setStretchLastSection(true);
  pozycja_->setWordWrap(true);
  pozycja_->setItemDelegate(new FiltrowanyEdytor(this, pozycja_));
  ug->addWidget(pozycja_, 1);
  // Also emitted when odswiez puts new items into the grid; without the flag each refill would be
  // written back to the form and start another refill. Column 0 holds captions, so only column 1
  // is taken as input, and the row number is the index into sag_Position.
  connect(pozycja_, &QTableWidget::cellChanged, this, [this](int row, int col) {
    if (odswiezanie_ || col != 1) return;
    form_.sag_Position[static_cast<std::size_t>(row)] = from_qt(pozycja_->item(row, 1)->text());
    form_.sag_DetailsAfterEdit(row);
    odswiez();
  });
  // The caption stays empty here; odswiez looks it up by the page's object name.
  strony_->addTab(glowne, QString());

  // "RMS": the item actions, the additions and the items grid.
  auto* rms = new QWidget;
  rms_ = rms;
  rms->setObjectName("ts_RMS");
  auto* ur = new QVBoxLayout(rms);
  auto* pasek = new QToolBar(rms);
  struct Akcja {
    const char* nazwa;
    void (TtKosztorysPoz::*handler)();
  };
  for (const Akcja& a : {Akcja{"a_ItemInsert", &TtKosztorysPoz::a_ItemInsertExecute},
                         Akcja{"a_ItemEdit", &TtKosztorysPoz::a_ItemEditExecute},
                         Akcja{"a_ItemDelete", &TtKosztorysPoz::a_ItemDeleteExecute},
                         Akcja{"a_ItemChange", &TtKosztorysPoz::a_ItemChangeExecute}}) {
    auto* akcja = new QAction(this);
    akcja->setObjectName(a.nazwa);
    // The handler pointer is captured by value because the list the loop runs over is gone by the
    // time an action is triggered.
    connect(akcja, &QAction::triggered, this, [this, h = a.handler] {
      // Row 0 of the items grid is its title row and currentRow() is -1 when nothing is current,
      // so both become row 1, while row 4 stays 4.
      form_.sag_Details_Row = std::max(skladniki_->currentRow(), 1);
      (form_.*h)();
      odswiez();
    });
    pasek->addAction(akcja);
  }
  ur->addWidget(pasek);
  auto* rzad_narz = new QHBoxLayout;
  const char* nazwy_narz[] = {"e_rp", "e_mp", "e_sp"};
  const char* etykiety_narz[] = {"l_rp", "l_mp", "l_sp"};
  for (int i = 0; i < 3; ++i) {
    auto* l = new QLabel(rms);
    l->setObjectName(etykiety_narz[i]);
    narzuty_[i] = new QLineEdit(rms);
    narzuty_[i]->setObjectName(nazwy_narz[i]);
    filtruj_pole(narzuty_[i], [this](char32_t key, const std::string& tekst) { return form_.e_rpKeyPress(key, tekst); });
    rzad_narz->addWidget(l);
    rzad_narz->addWidget(narzuty_[i]);
    // textEdited comes from the user's typing and not from setText, so this slot needs no flag. It
    // does not refill the dialog, which leaves the text being typed alone.
    connect(narzuty_[i], &QLineEdit::textEdited, this, [this] {
      form_.e_rp = from_qt(narzuty_[0]->text());
      form_.e_mp = from_qt(narzuty_[1]->text());
      form_.e_sp = from_qt(narzuty_[2]->text());
      form_.e_rpChange();
    });
    connect(narzuty_[i], &QLineEdit::editingFinished, this, [this] {
      if (odswiezanie_ || zglaszanie_) return;
      zglos([this] { form_.e_rpExit(); });
      odswiez();
      // Left, each box shows the addition the position holds.
      const std::string* narz[] = {&form_.e_rp, &form_.e_mp, &form_.e_sp};
      // odswiez passes over a box that has the focus, and Enter ends the editing without moving
      // the focus. The box just finished would then keep its typed text, so the three are set here
      // regardless of focus.
      for (int j = 0; j < 3; ++j) narzuty_[j]->setText(to_qt(*narz[j]));
    });
  }
  ur->addLayout(rzad_narz);
  skladniki_ = new QTableWidget(rms);
  skladniki_->setObjectName("sag_Details");
  skladniki_->setSelectionBehavior(QAbstractItemView::SelectRows);
  // Cells are not edited in place: a double click or Enter opens the item through
  // a_ItemEditExecute.
  skladniki_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  skladniki_->verticalHeader()->setSectionsMovable(true);
  skladniki_->horizontalHeader()->hide();
  skladniki_->installEventFilter(this);
  ur->addWidget(skladniki_, 1);
  connect(skladniki_, &QTableWidget::cellDoubleClicked, this, [this](int row) {
    form_.sag_Details_Row = row;
    form_.a_ItemEditExecute();
    odswiez();
  });
  // Before a drag each row stands at its own number, so the old and new positions are also row
  // numbers. Dragging row 3 to 1 gives z = 3 and na = 1: the section goes back from 1 to 3, then
  // the form is told to move 3 to 1. Moving it back emits this signal again, which przenoszenie_
  // stops.
  connect(skladniki_->verticalHeader(), &QHeaderView::sectionMoved, this, [this](int, int z, int na) {
    if (przenoszenie_ || odswiezanie_) return;
    // The grid keeps its rows in place: the form moves the item, the grid is
    // refilled, and the moved item's row becomes current.
    przenoszenie_ = true;
    skladniki_->verticalHeader()->moveSection(na, z);
    przenoszenie_ = false;
    form_.sag_DetailsRowMoved(z, na);
    odswiez();
    // With no current cell the column is -1, which would make the index invalid and leave no row
    // current, so column 0 is used.
    skladniki_->setCurrentCell(form_.sag_Details_Row, std::max(skladniki_->currentColumn(), 0));
  });
  strony_->addTab(rms, QString());

  // "Inne": the colour panel and the extra-parameter description.
  auto* inne = new QWidget;
  inne_ = inne;
  inne->setObjectName("ts_Other");
  auto* ui = new QFormLayout(inne);
  kolor_ = new QFrame(inne);
  kolor_->setObjectName("pColor");
  kolor_->setFrameShape(QFrame::Box);
  kolor_->setMinimumHeight(24);
  // Without this the frame would not paint the palette's Window colour, which odswiez sets to show
  // the chosen colour.
  kolor_->setAutoFillBackground(true);
  // A QFrame has no click signal, so the mouse press is caught in eventFilter.
  kolor_->installEventFilter(this);
  auto* l_kolor = new QLabel(inne);
  l_kolor->setObjectName("l_Color");
  ui->addRow(l_kolor, kolor_);
  parametr_ = new QLineEdit(inne);
  parametr_->setObjectName("e_ExtraParameterDescription");
  auto* l_par = new QLabel(inne);
  l_par->setObjectName("l_ExtraParameterDescription");
  ui->addRow(l_par, parametr_);
  connect(parametr_, &QLineEdit::editingFinished, this, [this] {
    form_.e_ExtraParameterDescription = from_qt(parametr_->text());
    form_.e_ExtraParameterDescriptionExit();
  });
  strony_->addTab(inne, QString());

  // The shares and the buttons.
  udzialy_ = new QWidget(this);
  udzialy_->setObjectName("p_Percentage");
  auto* up = new QHBoxLayout(udzialy_);
  auto* l_udz = new QLabel(udzialy_);
  l_udz->setObjectName("l_Percentage");
  udzial_c_ = new QLabel(udzialy_);
  udzial_c_->setObjectName("l_PercentCalcValue");
  udzial_e_ = new QLabel(udzialy_);
  udzial_e_->setObjectName("l_PercentElementValue");
  g_c_ = new QProgressBar(udzialy_);
  g_c_->setObjectName("g_c");
  g_e_ = new QProgressBar(udzialy_);
  g_e_->setObjectName("g_e");
  for (QProgressBar* g : {g_c_, g_e_}) {
    g->setTextVisible(false);
    // Green on the information-background colour, as in the item dialog.
    g->setStyleSheet("QProgressBar { background: #ffffe1; } QProgressBar::chunk { background: green; }");
  }
  up->addWidget(l_udz);
  up->addWidget(udzial_c_);
  up->addWidget(g_c_);
  up->addWidget(udzial_e_);
  up->addWidget(g_e_);
  uklad->addWidget(udzialy_);
  auto [anuluj, ok] = anuluj_i_ok(this, uklad);
  // The form decides whether OK is accepted: the dialog stays open unless ModalResult is mrOk
  // after the handler.
  connect(ok, &QPushButton::clicked, this, [this] {
    form_.b_OKClick();
    if (form_.ModalResult == platform::mrOk) QDialog::done(platform::mrOk);
  });
  // reject() ends in done() below, which tells the form of the cancelling, so this button, Escape
  // and the window's close button take one path.
  connect(anuluj, &QPushButton::clicked, this, [this] { reject(); });
}

void PositionView::pokaz_strony() {
  // The pages the position's kind has, in their order. They are taken out of
  // the tab bar and put back rather than hidden: a tab bar told which tabs
  // to hide while the dialog is not on the screen may keep the layout of an
  // earlier opening, with a tab missing or cut.
  std::vector<QWidget*> nowe{glowne_};
  if (form_.ts_RMS_Visible) nowe.push_back(rms_);
  if (form_.ts_Other_Visible) nowe.push_back(inne_);
  std::vector<QWidget*> byly;
  for (int i = 0; i < strony_->count(); ++i) byly.push_back(strony_->widget(i));
  // Nothing is rebuilt when the wanted pages already stand in the bar, so an ordinary refill does
  // not disturb the tabs.
  if (byly == nowe) return;
  // Remembered before the removal, which changes the current page. removeTab does not delete the
  // page widget, so a page left out now can be added again later.
  QWidget* biezaca = strony_->currentWidget();
  while (strony_->count() > 0) strony_->removeTab(0);
  // Pages come back without captions, which is why odswiez calls this method before it sets the
  // tab texts.
  for (QWidget* strona : nowe) strony_->addTab(strona, QString());
  // If the earlier page is no longer among them, the main page stays current, being the first one
  // added to the emptied tab widget.
  if (std::find(nowe.begin(), nowe.end(), biezaca) != nowe.end()) strony_->setCurrentWidget(biezaca);
}

void PositionView::zglos(const std::function<void()>& handler) {
  // A message box that takes the focus from the edit finishes its editing a
  // second time; that second end is the same one, said once.
  zglaszanie_ = true;
  // Runs to its end before the flag is cleared. The reference and addition edits share the flag,
  // so leaving any of them meanwhile is ignored too; their slots test it before calling here,
  // which keeps calls from nesting.
  handler();
  zglaszanie_ = false;
}

// Reached from reject() with a result other than mrOk. The form hears of the cancelling before the
// window closes, unless it has already accepted.
void PositionView::done(int result) {
  // Closing the window any other way than OK is Cancel.
  if (result != platform::mrOk && form_.ModalResult != platform::mrOk) form_.b_CancelClick();
  QDialog::done(result);
}

// Takes the events of three sources: the colour frame, the line edits that open inside the
// position grid, and the items grid. Returning true swallows the event; the rest goes on to
// QDialog.
bool PositionView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == kolor_ && event->type() == QEvent::MouseButtonPress) {
    form_.pColorClick();
    odswiez();
    return true;
  }
  // Typed and pasted keys of the position grid's cells.
  if (auto* pole = qobject_cast<QLineEdit*>(watched); pole != nullptr && pozycja_->isAncestorOf(pole) &&
      filtruj_klawisz(watched, event, [this](char32_t key, const std::string& tekst) {
        // The current row is the one whose cell is being edited, so the form can judge the key by
        // the kind of value in that row.
        return form_.sag_PositionKeyPress(pozycja_->currentRow(), key, tekst);
      }))
    return true;
  if (watched == skladniki_ && event->type() == QEvent::KeyPress) {
    const int klawisz = static_cast<QKeyEvent*>(event)->key();
    // The same clamping as for the tool bar actions: no current row, or the title row, counts as
    // row 1.
    form_.sag_Details_Row = std::max(skladniki_->currentRow(), 1);
    if (klawisz == Qt::Key_Delete) form_.a_ItemDeleteExecute();
    else if (klawisz == Qt::Key_Insert) form_.a_ItemInsertExecute();
    else if (klawisz == Qt::Key_Return || klawisz == Qt::Key_Enter) form_.a_ItemEditExecute();
    else return QDialog::eventFilter(watched, event);
    // Reached after Delete, Insert or Enter only; other keys have returned above and still work as
    // usual in the grid, the arrows for instance.
    odswiez();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

// Writes the whole state of the form into the widgets. The flag stays set from the first line to
// the last, so the signals set off by new items, hidden edits and moved rows are not taken for the
// user's input.
void PositionView::odswiez() {
  odswiezanie_ = true;
  setWindowTitle(to_qt(form_.Caption));
  pokaz_strony();
  for (int i = 0; i < strony_->count(); ++i) strony_->setTabText(i, tekst(form_, from_qt(strony_->widget(i)->objectName())));
  for (int r = 0; r < 10; ++r) {
    auto* podpis = new QTableWidgetItem(to_qt(form_.sag_Position_Captions[static_cast<std::size_t>(r)]));
    // Enabled alone means that a caption can be neither selected nor edited.
    podpis->setFlags(Qt::ItemIsEnabled);
    pozycja_->setItem(r, 0, podpis);
    auto* wartosc = new QTableWidgetItem(to_qt(form_.sag_Position[static_cast<std::size_t>(r)]));
    Qt::ItemFlags flagi = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (form_.sag_PositionCanEdit(r)) flagi |= Qt::ItemIsEditable;
    wartosc->setFlags(flagi);
    const auto kolor = form_.sag_PositionKolor(r);
    wartosc->setForeground(kolor == TtKosztorysPoz::KolorKomorki::szary        ? QColor(Qt::gray)
                           : kolor == TtKosztorysPoz::KolorKomorki::granatowy ? QColor(0, 0, 128)
                                                                               : QColor(Qt::black));
    // Of the ten rows, numbered from 0, this makes rows 3 and 6 to 9 bold.
    if (r >= 6 || r == 3) {
      QFont f = wartosc->font();
      f.setBold(true);
      wartosc->setFont(f);
    }
    // The table owns its items and deletes the one replaced, so a pointer to a cell's item must
    // not be kept across a refill.
    pozycja_->setItem(r, 1, wartosc);
  }
  const std::string* knr[] = {&form_.e_KnrName, &form_.e_KnrNr, &form_.e_KnrTab, &form_.e_KnrCol, &form_.e_KnrRow};
  for (int i = 0; i < 5; ++i) {
    knr_[i]->setText(to_qt(*knr[i]));
    knr_[i]->setVisible(form_.e_Knr_Visible);
  }
  const std::string* narz[] = {&form_.e_rp, &form_.e_mp, &form_.e_sp};
  // A box being typed in keeps its text; setting it from the form would overwrite the entry and
  // move the cursor.
  for (int i = 0; i < 3; ++i)
    if (!narzuty_[i]->hasFocus()) narzuty_[i]->setText(to_qt(*narz[i]));
  // Rows dragged are taken back to their places: the form has moved the items,
  // and the grid shows them in the order it holds.
  QHeaderView* naglowek = skladniki_->verticalHeader();
  // Going upwards, the positions below v are already right and each move brings row v down to its
  // place. An order of 2, 0, 1 becomes 0, 2, 1 at v = 0 and 0, 1, 2 at v = 1. The sectionMoved
  // signals this emits are ignored because odswiezanie_ is set.
  for (int v = 0; v < naglowek->count(); ++v)
    if (naglowek->logicalIndex(v) != v) naglowek->moveSection(naglowek->visualIndex(v), v);
  const auto& szczegoly = form_.sag_Details;
  skladniki_->setRowCount(static_cast<int>(szczegoly.size()));
  skladniki_->setColumnCount(7);
  for (int r = 0; r < static_cast<int>(szczegoly.size()); ++r)
    for (int c = 0; c < 7; ++c) {
      auto* it = new QTableWidgetItem(to_qt(szczegoly[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]));
      // Row 0 keeps the default colour as the title row; below it columns 5 and 6 are grey, and
      // column 4 takes the colour the form gives for that row.
      if (r > 0 && (c == 5 || c == 6)) it->setForeground(Qt::gray);
      if (r > 0 && c == 4) {
        const auto k = form_.sag_DetailsKolorNormy(r);
        it->setForeground(k == TtKosztorysPoz::KolorNormy::czerwony    ? QColor(Qt::red)
                          : k == TtKosztorysPoz::KolorNormy::niebieski ? QColor(Qt::blue)
                                                                       : QColor(Qt::black));
      }
      skladniki_->setItem(r, c, it);
    }
  parametr_->setText(to_qt(form_.e_ExtraParameterDescription));
  QPalette paleta = kolor_->palette();
  paleta.setColor(QPalette::Window, kolor_ekranu_qt(form_.pColor_Color));
  kolor_->setPalette(paleta);
  udzialy_->setVisible(form_.p_Percentage_Visible);
  udzial_c_->setText(to_qt(form_.l_PercentCalcValue));
  udzial_e_->setText(to_qt(form_.l_PercentElementValue));
  udzial_e_->setVisible(form_.poz_show);
  g_e_->setVisible(form_.poz_show);
  // QProgressBar ignores a value outside its range and would keep showing the previous one.
  // Clamped, 130 fills the bar and -5 empties it.
  g_c_->setValue(std::clamp(form_.g_c, 0, 100));
  g_e_->setValue(std::clamp(form_.g_e, 0, 100));
  odswiezanie_ = false;
}

// The form receives the typed texts on OK alone; cancelling closes the dialog without writing to
// it.
AddView::AddView(TtAdd& form, QWidget* parent) : QDialog(parent), form_(form) {
  setObjectName("TtAdd");
  setWindowFlag(Qt::Tool);
  auto* uklad = new QVBoxLayout(this);
  nazwa_ = new QLabel(this);
  nazwa_->setObjectName("l_KnrName");
  QFont f = nazwa_->font();
  f.setBold(true);
  nazwa_->setFont(f);
  opis_ = new QLabel(this);
  opis_->setObjectName("l_KnrDescription");
  opis_->setWordWrap(true);
  opis_->setStyleSheet("background-color: #ffffe1");
  uklad->addWidget(nazwa_);
  uklad->addWidget(opis_);
  auto* siatka = new QFormLayout;
  ilosc_etykieta_ = new QLabel(this);
  ilosc_etykieta_->setObjectName("l_Quantity");
  ilosc_ = new QLineEdit(this);
  ilosc_->setObjectName("e_ilosc");
  // The quantity and the parameter take real numbers only.
  const FiltrZnaku liczba = [this](char32_t key, const std::string& tekst) { return form_.e_iloscKeyPress(key, tekst); };
  filtruj_pole(ilosc_, liczba);
  parametr_etykieta_ = new QLabel(this);
  parametr_etykieta_->setObjectName("l_Parameter");
  parametr_ = new QLineEdit(this);
  parametr_->setObjectName("e_par1");
  // Both boxes share one filter, which is given the text of the box along with the key.
  filtruj_pole(parametr_, liczba);
  siatka->addRow(ilosc_etykieta_, ilosc_);
  siatka->addRow(parametr_etykieta_, parametr_);
  uklad->addLayout(siatka);
  auto [anuluj, ok] = anuluj_i_ok(this, uklad);
  connect(ok, &QPushButton::clicked, this, [this] {
    // Copied before b_OKClick, which judges the form's fields and not the widgets. A false result
    // keeps the dialog open, and pole_bledu names the box at fault; any name but "e_par1" leads to
    // the quantity.
    form_.e_ilosc = from_qt(ilosc_->text());
    form_.e_par1 = from_qt(parametr_->text());
    if (form_.b_OKClick()) {
      done(platform::mrOk);
      return;
    }
    // The refused box keeps the user there, its text selected.
    QLineEdit* pole = form_.pole_bledu == "e_par1" ? parametr_ : ilosc_;
    pole->setFocus();
    pole->selectAll();
  });
  connect(anuluj, &QPushButton::clicked, this, &QDialog::reject);
}

void AddView::showEvent(QShowEvent* event) {
  // Filled at each showing, so text left over from a cancelled entry gives way to the form's
  // values. The focus and the selection come after, so that typing replaces the quantity offered.
  odswiez();
  QDialog::showEvent(event);
  ilosc_->setFocus();
  ilosc_->selectAll();
}

// Needs no flag as in PositionView, because no slot listens to changes of these two edits.
void AddView::odswiez() {
  setWindowTitle(to_qt(form_.Caption));
  nazwa_->setText(to_qt(form_.l_KnrName));
  opis_->setText(to_qt(form_.l_KnrDescription));
  ilosc_etykieta_->setText(to_qt(form_.l_Quantity));
  parametr_etykieta_->setText(to_qt(form_.l_Parameter));
  parametr_etykieta_->setVisible(form_.e_par1_Visible);
  parametr_->setVisible(form_.e_par1_Visible);
  ilosc_->setText(to_qt(form_.e_ilosc));
  // Set even when the box is hidden, since OK copies its text back in either case; a hidden
  // parameter thus returns to the form with the value it had.
  parametr_->setText(to_qt(form_.e_par1));
}

}  // namespace zen::ui
