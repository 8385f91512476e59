#pragma once
// Typing into the grid of a placed-list editor, one way for every editor of
// the family: the open cell editor tells the form it edits, each key passes
// the column's key filter, the suggestion list follows the text typed so far,
// Enter chooses from the list (a node chosen places the entry at it) or
// commits the cell and moves on, Esc hides the list; the grid's own keys
// (insert, delete, move, copy, close) go to the form while no cell is edited.
#include "platform/keys.h"
#include "platform/string_grid.h"
#include "ui/key_filter.h"
#include "ui/qt_services.h"

#include <QAbstractItemDelegate>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace zen::ui {

// The form's code of a Qt key; 0 for a key the forms do not take.
int klawisz_listy(int qt_key);

// A list grid's table selects one range of cells, dragged, widened with
// Shift or taken whole with Ctrl+A; its rows and columns are the grid's.
void zakresy_tabeli(QTableWidget* t);
// The range selected in table `t`: the selected cells' bounds when they hold
// the current cell, else the current cell alone; rows counted from
// `wiersze_stale`, the grid's fixed rows that the table does not show.
TGridRect zakres_tabeli(const QAbstractItemView* t, int wiersze_stale = 0);
// Shows grid `g`'s current cell and its selected range in table `t`.
void pokaz_zaznaczenie(QTableWidget* t, const TStringGrid& g);

// Hands form `form` what the user made current and selected in its table
// `t`: a cell made current selects it alone, then the range follows (a
// press moves the current cell before it selects, a drag selects first).
template <class F>
void zaznaczenie_do_formy(const QTableWidget* t, F& form) {
  const QModelIndex biezaca = t->currentIndex();
  if (!biezaca.isValid()) return;
  if (biezaca.column() != form.sag.Col || biezaca.row() != form.sag.Row)
    form.sagSelectCell(biezaca.column(), biezaca.row());
  form.sag.Selection = zakres_tabeli(t);
}

// The cell editor of a list grid: its opening and closing tell whether a
// cell is being edited, and its keys go to `klawisze` before the delegate's
// own handling (which would commit on Enter and close on Esc); `edycja`
// learns of each opening (with the cell) and closing.
class EdytorKomorkiListy final : public QStyledItemDelegate {
public:
  using Klawisze = std::function<bool(QObject*, QEvent*)>;
  using Edycja = std::function<void(bool otwarty, const QModelIndex& komorka)>;
  EdytorKomorkiListy(QObject* parent, Klawisze klawisze, Edycja edycja)
      : QStyledItemDelegate(parent), klawisze_(std::move(klawisze)), edycja_(std::move(edycja)) {}
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void destroyEditor(QWidget* editor, const QModelIndex& index) const override;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  Klawisze klawisze_;
  Edycja edycja_;
};

template <class F>
class PisanieWSiatce final : public QObject {
public:
  // `odswiez` shows the form again in the view (it calls `pokaz_liste` itself
  // while a cell is edited).
  PisanieWSiatce(F& form, QTableWidget* sag, QListWidget* lista, std::function<void()> odswiez)
      : QObject(sag), form_(form), sag_(sag), lista_(lista), odswiez_(std::move(odswiez)) {
    zakresy_tabeli(sag_);
    sag_->setEditTriggers(sag_->editTriggers() | QAbstractItemView::AnyKeyPressed);
    sag_->setItemDelegate(new EdytorKomorkiListy(
        sag_, [this](QObject* o, QEvent* e) { return klawisz_komorki(o, e); },
        [this](bool otwarty, const QModelIndex& komorka) {
          edytuje_ = otwarty;
          if (otwarty) {
            // What the cell showed before the typing: Esc shows it again.
            kolumna_ = komorka.column();
            wiersz_ = komorka.row();
            przed_ = form_.sag.cell(kolumna_, wiersz_);
            return;
          }
          edytor_ = nullptr;
          form_.sag.EditorMode = false;
          // The grid shows what the commit stored once the editor has gone.
          QTimer::singleShot(0, this, [this] { odswiez_(); });
        }));
    sag_->installEventFilter(this);
    lista_->installEventFilter(this);
    QObject::connect(lista_, &QListWidget::currentRowChanged, this, [this](int i) {
      if (!wypelnianie_) form_.lb_listy_ItemIndex = i;
    });
    QObject::connect(lista_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
      form_.lb_listy_ItemIndex = lista_->row(item);
      wybierz();
    });
  }

  // True while a cell editor is open: the view then leaves its cells alone.
  bool edytuje() const { return edytuje_; }

  // The suggestion list as the form has it, under (or above) the edited cell.
  void pokaz_liste() {
    wypelnianie_ = true;
    lista_->clear();
    for (const std::string& s : form_.lb_listy_Items) lista_->addItem(to_qt(s));
    lista_->setCurrentRow(form_.lb_listy_ItemIndex);
    lista_->setVisible(form_.lb_listy_Visible);
    if (form_.lb_listy_Visible && sag_->item(form_.sag.Row, form_.sag.Col)) {
      const QRect r = sag_->visualItemRect(sag_->item(form_.sag.Row, form_.sag.Col));
      const int szer = 200, wys = 120;
      // Past the grid's right edge the list ends at the cell's right edge;
      // under the cell, or above it when it would not fit below.
      const int x = r.left() + szer > sag_->viewport()->width() ? r.right() - szer : r.left();
      const int y = r.bottom() + 1 + wys > sag_->viewport()->height() ? r.top() - wys : r.bottom() + 1;
      lista_->setGeometry(std::max(x, 0), std::max(y, 0), szer, wys);
      lista_->scrollToItem(lista_->item(std::max(form_.lb_listy_TopIndex, 0)), QAbstractItemView::PositionAtTop);
      lista_->raise();
    }
    wypelnianie_ = false;
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      auto* k = static_cast<QKeyEvent*>(event);
      const Qt::KeyboardModifiers m = k->modifiers();
      const int key = klawisz_listy(k->key());
      if (watched == lista_) {
        if (key == klawisz::Enter && form_.lb_listy_ItemIndex >= 0) {
          wybierz();
          return true;
        }
        if (key == klawisz::Escape) {
          form_.lb_listyKeyDown(key);
          odswiez_();
          sag_->setFocus();
          return true;
        }
      } else if (watched == sag_ && key != 0 && !edytuje_) {
        bool shift = m & Qt::ShiftModifier;
        // Shift+Down fills the next row from this one; on the last row there
        // is none, and it appends an entry as Down does there.
        if (key == klawisz::Down && shift && !(m & (Qt::ControlModifier | Qt::AltModifier)) &&
            form_.sag.Row == form_.sag.RowCount - 1)
          shift = false;
        if (form_.sagKeyDown(key, shift, m & Qt::ControlModifier, m & Qt::AltModifier)) {
          odswiez_();
          return true;
        }
      }
    }
    return QObject::eventFilter(watched, event);
  }

private:
  F& form_;
  QTableWidget* sag_;
  QListWidget* lista_;
  std::function<void()> odswiez_;
  QLineEdit* edytor_ = nullptr;
  bool edytuje_ = false;
  bool wypelnianie_ = false;
  bool zatwierdza_ = false;
  // The cell being edited and the text it showed when its editor opened: the
  // form's grid takes each key typed (for the suggestions), and Esc, which
  // stores nothing, gives the cell back what the entry holds.
  int kolumna_ = -1;
  int wiersz_ = -1;
  std::string przed_;

  // The form's own commit of the open cell (Enter, the list's keys, Ctrl+C
  // and Ctrl+V): a message box it raises takes the focus from the cell
  // editor, and the editor must not then commit the cell a second time.
  template <class Fn>
  auto w_zatwierdzeniu(Fn&& fn) {
    struct Flaga {
      bool& b;
      bool dawna;
      ~Flaga() { b = dawna; }
    } flaga{zatwierdza_, zatwierdza_};
    zatwierdza_ = true;
    return fn();
  }

  // The open cell editor's events; true when taken.
  bool klawisz_komorki(QObject* watched, QEvent* event) {
    auto* e = qobject_cast<QLineEdit*>(watched);
    if (e == nullptr) return false;
    // Losing the focus to a box raised by the form's commit commits nothing.
    if (event->type() == QEvent::FocusOut && zatwierdza_) return true;
    // A text pasted into the cell (but through the member's Ctrl+V) or dropped
    // into it goes in as if typed, through the column's key filter.
    const auto* klawisz = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event) : nullptr;
    const bool wklejenie =
        klawisz != nullptr && klawisz->matches(QKeySequence::Paste) && !(klawisz->modifiers() & Qt::ControlModifier);
    if ((klawisz == nullptr || wklejenie) &&
        filtruj_klawisz(watched, event, filtr_znaku([this](char32_t znak, const std::string& tekst) {
                          return form_.sagKeyPress(znak, tekst);
                        })))
      return true;
    if (event->type() == QEvent::KeyPress) {
      auto* k = static_cast<QKeyEvent*>(event);
      return klawisz_edytora(e, k, klawisz_listy(k->key()), k->modifiers());
    }
    if (event->type() == QEvent::KeyRelease) {
      // The suggestions follow the text typed so far.
      edytor_ = e;
      form_.sag.EditorMode = true;
      form_.sag.set_cell(form_.sag.Col, form_.sag.Row, from_qt(e->text()));
      form_.sagKeyUp(klawisz_listy(static_cast<QKeyEvent*>(event)->key()));
      pokaz_liste();
    }
    return false;
  }

  // Keys of the open cell editor: the list's keys while it shows, Enter
  // committing and moving on, the member's copy and paste, and the column's
  // key filter for what is typed.
  bool klawisz_edytora(QLineEdit* e, QKeyEvent* k, int key, Qt::KeyboardModifiers m) {
    edytor_ = e;
    const bool ctrl = m & Qt::ControlModifier;
    const bool lista = form_.lb_listy_Visible &&
                       (key == klawisz::Enter || key == klawisz::Escape || key == klawisz::Up || key == klawisz::Down);
    // Enter chooses the item the list has selected; with none (an emptied
    // node cell) it commits the cell as typed.
    if (lista && key == klawisz::Enter && form_.lb_listy_ItemIndex >= 0) {
      wybierz();
      return true;
    }
    if (key == klawisz::Enter && !ctrl) {
      // The form commits the cell and moves to the next column (a new entry
      // after the last cell); the editor closes without committing again.
      form_.sag.EditorMode = true;
      form_.sag.set_cell(form_.sag.Col, form_.sag.Row, from_qt(e->text()));
      w_zatwierdzeniu([&] { return form_.sagKeyDown(key, m & Qt::ShiftModifier, false, m & Qt::AltModifier); });
      zamknij_edytor();
      odswiez_();
      sag_->setFocus();
      return true;
    }
    if (lista || (ctrl && (key == klawisz::C || key == klawisz::V))) {
      form_.sag.EditorMode = true;
      form_.sag.set_cell(form_.sag.Col, form_.sag.Row, from_qt(e->text()));
      const bool wziety =
          w_zatwierdzeniu([&] { return form_.sagKeyDown(key, m & Qt::ShiftModifier, ctrl, m & Qt::AltModifier); });
      if (ctrl && key == klawisz::V) e->setText(to_qt(form_.sag.cell(form_.sag.Col, form_.sag.Row)));
      // A member's own paste stores the cell: Esc then keeps what it stored.
      if (ctrl && key == klawisz::V && wziety) przed_ = form_.sag.cell(kolumna_, wiersz_);
      pokaz_liste();
      return wziety;
    }
    if (key == klawisz::Escape && !ctrl) {
      // Esc drops what was typed: the cell shows the entry again, and the
      // delegate closes the editor without a commit.
      form_.sag.set_cell(kolumna_, wiersz_, przed_);
      return false;
    }
    const std::optional<char32_t> wpisany = wpisany_znak(k->text());
    if (!wpisany || ctrl) return false;
    // The filter judges the text the key will change: a selection is replaced.
    QString dotad = e->text();
    if (e->hasSelectedText()) dotad.remove(e->selectionStart(), e->selectedText().size());
    const char32_t z = *wpisany;
    const char32_t wynik = form_.sagKeyPress(z, from_qt(dotad));
    if (wynik == 0) return true;
    if (wynik != z) {
      e->insert(QString::fromUcs4(&wynik, 1));
      return true;
    }
    return false;
  }

  void zamknij_edytor() {
    if (!edytuje_ || edytor_ == nullptr) return;
    QLineEdit* e = edytor_;
    edytor_ = nullptr;
    emit sag_->itemDelegate()->closeEditor(e, QAbstractItemDelegate::NoHint);
  }

  // Chooses the list's selected item for the cell being edited.
  void wybierz() {
    if (edytuje_ && edytor_) form_.sag.set_cell(form_.sag.Col, form_.sag.Row, from_qt(edytor_->text()));
    // The choice is stored by the form; the editor closes without committing.
    zamknij_edytor();
    w_zatwierdzeniu([&] { form_.lb_listyDblClick(); });
    odswiez_();
    sag_->setFocus();
  }
};

}  // namespace zen::ui
