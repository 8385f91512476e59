#include "ui/placed_list_views.h"

#include "annotations/ttboundarydesc.h"
#include "annotations/ttoslonowe.h"
#include "annotations/ttterraindesc.h"
#include "ui/qt_services.h"

#include <QAction>
#include <QComboBox>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>
#include <type_traits>

namespace zen::ui {

namespace {

int klawisz_formy(int qt) {
  switch (qt) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return klawisz::Enter;
    case Qt::Key_Escape: return klawisz::Escape;
    case Qt::Key_Up: return klawisz::Up;
    case Qt::Key_Down: return klawisz::Down;
    case Qt::Key_Left: return klawisz::Left;
    case Qt::Key_Right: return klawisz::Right;
    case Qt::Key_Insert: return klawisz::Insert;
    case Qt::Key_Delete: return klawisz::Delete;
    case Qt::Key_Space: return klawisz::Space;
    case Qt::Key_C: return klawisz::C;
    case Qt::Key_V: return klawisz::V;
    default: return 0;
  }
}

// A tool button's glyph as an icon: the button's caption is the language's
// (empty), its hint says what it does.
QIcon znak(const QString& tekst) {
  QPixmap obraz(18, 18);
  obraz.fill(Qt::transparent);
  QPainter p(&obraz);
  QFont f = p.font();
  f.setBold(true);
  f.setPixelSize(16);
  p.setFont(f);
  p.drawText(obraz.rect(), Qt::AlignCenter, tekst);
  return QIcon(obraz);
}

// The cell editor: its opening and closing tell the form whether a cell is edited.
class Edytor final : public QStyledItemDelegate {
public:
  Edytor(QObject* parent, bool& edytuje, QObject* filtr, std::function<void()> po_edycji)
      : QStyledItemDelegate(parent), edytuje_(edytuje), filtr_(filtr), po_edycji_(std::move(po_edycji)) {}
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QWidget* e = QStyledItemDelegate::createEditor(parent, option, index);
    if (e) e->installEventFilter(filtr_);
    edytuje_ = true;
    return e;
  }
  void destroyEditor(QWidget* editor, const QModelIndex& index) const override {
    edytuje_ = false;
    QStyledItemDelegate::destroyEditor(editor, index);
    // The grid shows what the commit stored once the editor has gone.
    QTimer::singleShot(0, parent(), po_edycji_);
  }

private:
  bool& edytuje_;
  QObject* filtr_;
  std::function<void()> po_edycji_;
};

template <class F>
class WidokEdytora final : public QDialog, public RefreshableView {
public:
  WidokEdytora(F& form, const char* dodaj, const char* usun, const char* menu) : form_(form) {
    setObjectName(to_qt(form.class_name()));
    setWindowTitle(to_qt(form.Caption));
    resize(760, 360);
    auto* uklad = new QVBoxLayout(this);
    auto* pasek = new QHBoxLayout;
    const auto przycisk = [this, pasek](const char* nazwa, const char* tekst, auto akcja) {
      auto* b = new QToolButton(this);
      b->setObjectName(nazwa);
      b->setText(QString::fromUtf8(tekst));
      connect(b, &QToolButton::clicked, this, [this, akcja] {
        akcja();
        odswiez();
      });
      pasek->addWidget(b);
      return b;
    };
    dodaj_ = przycisk(dodaj, "", [this] { form_.wstaw_akcja(); });
    dodaj_->setIcon(znak("+"));
    usun_ = przycisk(usun, "", [this] { form_.usun_akcja(); });
    usun_->setIcon(znak(QString::fromUtf8("−")));
    if constexpr (std::is_same_v<F, Ttoslonowe>) {
      przycisk("tb_MoveItemUp", "▲", [this] { form_.tb_MoveItemUpClick(); });
      przycisk("tb_MoveItemDown", "▼", [this] { form_.tb_MoveItemDownClick(); });
    }
    auto* od_etykieta = new QLabel(this);
    od_etykieta->setObjectName("l_From");
    pasek->addWidget(od_etykieta);
    od_ = new QComboBox(this);
    od_->setObjectName("cb_wez_1");
    od_->setMinimumContentsLength(10);
    pasek->addWidget(od_);
    auto* do_etykieta = new QLabel(this);
    do_etykieta->setObjectName("l_To");
    pasek->addWidget(do_etykieta);
    do_ = new QComboBox(this);
    do_->setObjectName("cb_wez_2");
    do_->setMinimumContentsLength(10);
    pasek->addWidget(do_);
    pasek->addStretch();
    uklad->addLayout(pasek);

    sag_ = new QTableWidget(this);
    sag_->setObjectName("sag");
    sag_->verticalHeader()->hide();
    sag_->horizontalHeader()->hide();
    sag_->setItemDelegate(new Edytor(sag_, edytuje_, this, [this] {
      form_.sag.EditorMode = false;
      odswiez();
    }));
    sag_->installEventFilter(this);
    uklad->addWidget(sag_, 1);
    lista_ = new QListWidget(sag_);
    lista_->setObjectName("lb_listy");
    lista_->installEventFilter(this);
    lista_->hide();

    if constexpr (std::is_same_v<F, TtTerrainDesc>) {
      auto* dol = new QHBoxLayout;
      auto* l = new QLabel(this);
      l->setObjectName("l_TerrainHatchingAs");
      l->setText(QString::fromUtf8(
          "Kreskowanie terenu poza powyżej zdefiniowanymi opisami oraz innymi wykluczeniami (np. studzienkami):"));
      dol->addWidget(l);
      kreskowanie_ = new QComboBox(this);
      kreskowanie_->setObjectName("cb_TerrainHatchingAs");
      dol->addWidget(kreskowanie_);
      dol->addStretch();
      uklad->addLayout(dol);
      connect(kreskowanie_, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!wczytywanie_ && i >= 0) form_.cb_TerrainHatchingAsChange(i);
      });
    }

    const auto filtr = [this] {
      if (wczytywanie_) return;
      form_.cb_wez_1_ItemIndex = od_->currentIndex();
      form_.cb_wez_2_ItemIndex = do_->currentIndex();
      form_.cb_wez_1Change();
    };
    connect(od_, &QComboBox::currentIndexChanged, this, filtr);
    connect(do_, &QComboBox::currentIndexChanged, this, filtr);
    connect(sag_, &QTableWidget::currentCellChanged, this, [this](int row, int col, int, int) {
      if (!wczytywanie_ && row >= 0) form_.sagSelectCell(col, row);
    });
    connect(sag_, &QTableWidget::cellChanged, this, [this](int row, int col) {
      if (wczytywanie_) return;
      form_.sag.set_cell(col, row, from_qt(sag_->item(row, col)->text()));
      form_.sagAfterEdit(col, row);
      odswiez();
    });
    connect(sag_, &QTableWidget::cellDoubleClicked, this, [this](int row, int col) {
      form_.sag.Col = col;
      form_.sag.Row = row;
      form_.sagDblClick();
    });
    connect(sag_, &QTableWidget::cellClicked, this, [this](int row, int col) {
      if (wczytywanie_) return;
      if (row < form_.sag.FixedRows) form_.sagFixedCellClick(col, row);
      else form_.sagClick();
    });
    connect(lista_, &QListWidget::currentRowChanged, this, [this](int i) {
      if (!wczytywanie_) form_.lb_listy_ItemIndex = i;
    });
    connect(lista_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
      form_.lb_listy_ItemIndex = lista_->row(item);
      wybierz();
    });

    menu_ = new QMenu(this);
    menu_->setObjectName(menu);
    QAction* kopiuj = menu_->addAction(QString::fromUtf8("Kopiuj tabelę do schowka"));
    kopiuj->setObjectName("sb_CopyToClipboard");
    connect(kopiuj, &QAction::triggered, this, [this] { form_.sb_CopyToClipboardClick(); });
    if constexpr (std::is_same_v<F, TtBoundaryDesc>) {
      menu_->addSeparator();
      QAction* automat = menu_->addAction(QString::fromUtf8("Z automatu"));
      automat->setObjectName("mi_Automatic");
      automat->setCheckable(true);
      connect(automat, &QAction::triggered, this, [this] {
        form_.mi_AutomaticClick();
        odswiez();
      });
      connect(menu_, &QMenu::aboutToShow, this, [this, automat] {
        form_.pm_opisyPopup();
        automat->setChecked(form_.mi_Automatic_Checked);
      });
    }
    sag_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(sag_, &QTableWidget::customContextMenuRequested, this, [this](const QPoint& p) {
      const QModelIndex i = sag_->indexAt(p);
      if (i.isValid() && i.row() >= form_.sag.FixedRows) form_.sagSelectCell(i.column(), i.row());
      menu_->popup(sag_->viewport()->mapToGlobal(p));
    });
    odswiez();
  }

  void odswiez() override {
    // An open cell editor keeps its cell: only the suggestion list follows the form.
    if (edytuje_) {
      pokaz_liste();
      return;
    }
    wczytywanie_ = true;
    const TStringGrid& g = form_.sag;
    QFont czcionka = sag_->font();
    if (g.FontSize > 0) czcionka.setPointSize(std::max(g.FontSize, 6));
    sag_->setFont(czcionka);
    if (g.DefaultRowHeight > 0) sag_->verticalHeader()->setDefaultSectionSize(std::max(g.DefaultRowHeight, 8));
    wypelnij_siatke(sag_, form_);
    wypelnij(od_, form_.cb_wez_1_Items, form_.cb_wez_1_ItemIndex);
    wypelnij(do_, form_.cb_wez_2_Items, form_.cb_wez_2_ItemIndex);
    dodaj_->setEnabled(form_.wstaw_Enabled);
    usun_->setEnabled(form_.usun_Enabled);
    if constexpr (std::is_same_v<F, TtTerrainDesc>) {
      wypelnij(kreskowanie_, form_.cb_TerrainHatchingAs_Items, form_.cb_TerrainHatchingAs_ItemIndex);
    }
    wczytywanie_ = false;
    pokaz_liste();
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      auto* k = static_cast<QKeyEvent*>(event);
      const Qt::KeyboardModifiers m = k->modifiers();
      const int key = klawisz_formy(k->key());
      if (watched == lista_) {
        if (key == klawisz::Enter) {
          wybierz();
          return true;
        }
        if (key == klawisz::Escape) {
          form_.lb_listyKeyDown(key);
          sag_->setFocus();
          return true;
        }
      } else if (auto* e = qobject_cast<QLineEdit*>(watched)) {
        return klawisz_edytora(e, k, key, m);
      } else if (watched == sag_ && key != 0 &&
                 form_.sagKeyDown(key, m & Qt::ShiftModifier, m & Qt::ControlModifier, m & Qt::AltModifier)) {
        odswiez();
        return true;
      }
    } else if (event->type() == QEvent::KeyRelease) {
      if (auto* e = qobject_cast<QLineEdit*>(watched)) {
        // The suggestions follow the text typed so far.
        form_.sag.EditorMode = true;
        form_.sag.set_cell(form_.sag.Col, form_.sag.Row, from_qt(e->text()));
        form_.sagKeyUp(klawisz_formy(static_cast<QKeyEvent*>(event)->key()));
        pokaz_liste();
      }
    }
    return QDialog::eventFilter(watched, event);
  }

private:
  F& form_;
  QTableWidget* sag_ = nullptr;
  QComboBox* od_ = nullptr;
  QComboBox* do_ = nullptr;
  QComboBox* kreskowanie_ = nullptr;
  QListWidget* lista_ = nullptr;
  QMenu* menu_ = nullptr;
  QToolButton* dodaj_ = nullptr;
  QToolButton* usun_ = nullptr;
  QLineEdit* edytor_ = nullptr;
  bool wczytywanie_ = false;
  bool edytuje_ = false;

  static void wypelnij(QComboBox* c, const std::vector<std::string>& items, int index) {
    c->clear();
    for (const std::string& s : items) c->addItem(to_qt(s));
    c->setCurrentIndex(index);
  }

  // Keys of the open cell editor: the list's keys while it shows, the
  // member's copy and paste, and the key filter of the column.
  bool klawisz_edytora(QLineEdit* e, QKeyEvent* k, int key, Qt::KeyboardModifiers m) {
    edytor_ = e;
    const bool ctrl = m & Qt::ControlModifier;
    const bool lista = form_.lb_listy_Visible &&
                       (key == klawisz::Enter || key == klawisz::Escape || key == klawisz::Up || key == klawisz::Down);
    if (lista || (ctrl && (key == klawisz::C || key == klawisz::V))) {
      form_.sag.EditorMode = true;
      form_.sag.set_cell(form_.sag.Col, form_.sag.Row, from_qt(e->text()));
      if (lista && key == klawisz::Enter) {
        wybierz();
        return true;
      }
      const bool wziety = form_.sagKeyDown(key, m & Qt::ShiftModifier, ctrl, m & Qt::AltModifier);
      if (ctrl && key == klawisz::V) e->setText(to_qt(form_.sag.cell(form_.sag.Col, form_.sag.Row)));
      pokaz_liste();
      return wziety;
    }
    const QString t = k->text();
    if (t.size() != 1 || ctrl) return false;
    const char32_t z = t.at(0).unicode();
    const char32_t wynik = form_.sagKeyPress(z, from_qt(e->text()));
    if (wynik == 0) return true;
    if (wynik != z) {
      e->insert(QString::fromUcs4(&wynik, 1));
      return true;
    }
    return false;
  }

  // Chooses the list's selected item for the cell being edited.
  void wybierz() {
    if (edytuje_ && edytor_) {
      form_.sag.set_cell(form_.sag.Col, form_.sag.Row, from_qt(edytor_->text()));
      // The choice is stored by the form; the editor closes without committing.
      emit sag_->itemDelegate()->closeEditor(edytor_, QAbstractItemDelegate::NoHint);
      edytor_ = nullptr;
    }
    form_.lb_listyDblClick();
    odswiez();
    sag_->setFocus();
  }

  void pokaz_liste() {
    const bool bylo = wczytywanie_;
    wczytywanie_ = true;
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
    wczytywanie_ = bylo;
  }
};

}  // namespace

std::unique_ptr<QDialog> widok_oslonowych(Ttoslonowe& form) {
  return std::make_unique<WidokEdytora<Ttoslonowe>>(form, "tb_ProtectingTubesAdd", "tb_ProtectingTubesDelete",
                                                    "pm_oslonowe");
}

std::unique_ptr<QDialog> widok_opisow_terenu(TtTerrainDesc& form) {
  return std::make_unique<WidokEdytora<TtTerrainDesc>>(form, "tb_TerrainDescAdd", "tb_TerrainDescDelete", "pm_opisy");
}

std::unique_ptr<QDialog> widok_granic(TtBoundaryDesc& form) {
  return std::make_unique<WidokEdytora<TtBoundaryDesc>>(form, "tb_BoundaryDescAdd", "tb_BoundaryDescDelete",
                                                        "pm_opisy");
}

}  // namespace zen::ui
