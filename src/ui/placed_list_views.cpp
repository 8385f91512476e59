/*
 * Builds one kind of dialog for three forms that edit a list in a grid, with two boxes that filter
 * it. Selections, edits and clicks are written into the form, and odswiez copies the form back
 * into the widgets under wczytywanie_, so its own signals are ignored. PisanieWSiatce looks after
 * typing in the grid and the suggestion list; while it has a cell editor open, a refresh leaves
 * the grid alone. The functions at the end pick the form type and the object names.
 */
#include "ui/placed_list_views.h"

#include "annotations/ttboundarydesc.h"
#include "annotations/ttoslonowe.h"
#include "annotations/ttterraindesc.h"
#include "ui/list_grid_typing.h"
#include "ui/qt_services.h"

#include <QAction>
#include <QComboBox>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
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

// Two marker texts are replaced, one by a check mark and one by an empty text. The whole cell must
// match, so a marker followed by other text is converted like any other text.
QString tekst_komorki_listy(const std::string& tekst) {
  if (tekst == "ţ") return QString::fromUtf8("✔");
  if (tekst == "¨") return {};
  return to_qt(tekst);
}

namespace {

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

// A form type fits if it has the members used here; no common base class is needed. Members
// special to one form stand under if constexpr, so the other two compile without them. Qt's moc
// does not accept templates, so there is no Q_OBJECT and signals go to lambdas.
template <class F>
class WidokEdytora final : public QDialog, public RefreshableView {
public:
  WidokEdytora(F& form, const char* dodaj, const char* usun, const char* menu) : form_(form) {
    setObjectName(to_qt(form.class_name()));
    setWindowTitle(to_qt(form.Caption));
    resize(760, 360);
    auto* uklad = new QVBoxLayout(this);
    auto* pasek = new QHBoxLayout;
    // Makes a tool button that runs its action on the form and then refreshes the view.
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
    // The form's fixed rows are ordinary rows of this table, so both Qt headers are hidden and row
    // numbers agree on both sides.
    sag_->horizontalHeader()->hide();
    uklad->addWidget(sag_, 1);
    // A child of the grid and in no layout, so it can float over the cells.
    lista_ = new QListWidget(sag_);
    lista_->setObjectName("lb_listy");
    lista_->hide();
    // Must exist before the first odswiez, which asks it at once whether a cell is being edited.
    pisanie_ = new PisanieWSiatce<F>(form_, sag_, lista_, [this] { odswiez(); });
    // The status line: why the last committed cell was refused.
    podpowiedz_ = new QLabel(this);
    podpowiedz_->setObjectName("sb_Hint");
    uklad->addWidget(podpowiedz_);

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

    // Both indexes are stored before the form is told, so it filters by the pair on show whichever
    // box changed.
    const auto filtr = [this] {
      if (wczytywanie_) return;
      form_.cb_wez_1_ItemIndex = od_->currentIndex();
      form_.cb_wez_2_ItemIndex = do_->currentIndex();
      form_.cb_wez_1Change();
    };
    connect(od_, &QComboBox::currentIndexChanged, this, filtr);
    connect(do_, &QComboBox::currentIndexChanged, this, filtr);
    // The cell the user makes current and the range dragged or widened from it.
    connect(sag_, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
      if (!wczytywanie_ && row >= 0) zaznaczenie_do_formy(sag_, form_);
    });
    // The current cell and the selection change through separate signals; with the first alone the
    // form could keep an old range.
    connect(sag_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
      if (!wczytywanie_) zaznaczenie_do_formy(sag_, form_);
    });
    // The text is stored before sagAfterEdit runs, so the form finds it in its grid. The refresh
    // then shows what the form made of it.
    connect(sag_, &QTableWidget::cellChanged, this, [this](int row, int col) {
      if (wczytywanie_) return;
      form_.sag.set_cell(col, row, from_qt(sag_->item(row, col)->text()));
      form_.sagAfterEdit(col, row);
      odswiez();
    });
    connect(sag_, &QTableWidget::cellDoubleClicked, this, [this](int row, int col) {
      if (wczytywanie_ || row < form_.sag.FixedRows) return;
      // Sets the form's position first, since sagDblClick takes no arguments.
      form_.sag.Col = col;
      form_.sag.Row = row;
      form_.sagDblClick();
    });
    connect(sag_, &QTableWidget::cellClicked, this, [this](int row, int col) {
      if (wczytywanie_) return;
      // With FixedRows at 1, a click in row 0 counts as a title click and one in row 1 as a cell
      // click.
      if (row < form_.sag.FixedRows) form_.sagFixedCellClick(col, row);
      else form_.sagClick();
    });

    menu_ = new QMenu(this);
    menu_->setObjectName(menu);
    QAction* kopiuj = menu_->addAction(to_qt(form_.text("sb_CopyToClipboard")));
    kopiuj->setObjectName("sb_CopyToClipboard");
    connect(kopiuj, &QAction::triggered, this, [this] { form_.sb_CopyToClipboardClick(); });
    if constexpr (std::is_same_v<F, TtBoundaryDesc>) {
      menu_->addSeparator();
      QAction* automat = menu_->addAction(to_qt(form_.text("mi_Automatic")));
      automat->setObjectName("mi_Automatic");
      automat->setCheckable(true);
      connect(automat, &QAction::triggered, this, [this] {
        form_.mi_AutomaticClick();
        odswiez();
      });
      // The check mark is taken from the form each time the menu opens, after pm_opisyPopup has
      // run.
      connect(menu_, &QMenu::aboutToShow, this, [this, automat] {
        form_.pm_opisyPopup();
        automat->setChecked(form_.mi_Automatic_Checked);
      });
    }
    sag_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(sag_, &QTableWidget::customContextMenuRequested, this, [this](const QPoint& p) {
      // The press has made its cell current; a range it fell in stays.
      if (!wczytywanie_) zaznaczenie_do_formy(sag_, form_);
      // The position comes in viewport coordinates, so it is the viewport that maps it to the
      // screen.
      menu_->popup(sag_->viewport()->mapToGlobal(p));
    });
    // Comes last because it touches the widgets created above.
    odswiez();
  }

  void odswiez() override {
    // An open cell editor keeps its cell: only the suggestion list follows the form.
    if (pisanie_->edytuje()) {
      pisanie_->pokaz_liste();
      return;
    }
    wczytywanie_ = true;
    const TStringGrid& g = form_.sag;
    QFont czcionka = sag_->font();
    // Sizes have a floor: a FontSize of 4 becomes 6 points and a row height of 5 becomes 8 pixels.
    // A value of 0 or less keeps the current setting.
    if (g.FontSize > 0) czcionka.setPointSize(std::max(g.FontSize, 6));
    sag_->setFont(czcionka);
    if (g.DefaultRowHeight > 0) sag_->verticalHeader()->setDefaultSectionSize(std::max(g.DefaultRowHeight, 8));
    wypelnij_siatke(sag_, form_);
    wypelnij(od_, form_.cb_wez_1_Items, form_.cb_wez_1_ItemIndex);
    wypelnij(do_, form_.cb_wez_2_Items, form_.cb_wez_2_ItemIndex);
    dodaj_->setEnabled(form_.wstaw_Enabled);
    usun_->setEnabled(form_.usun_Enabled);
    podpowiedz_->setText(to_qt(form_.sb_Hint));
    if constexpr (std::is_same_v<F, TtTerrainDesc>) {
      wypelnij(kreskowanie_, form_.cb_TerrainHatchingAs_Items, form_.cb_TerrainHatchingAs_ItemIndex);
    }
    wczytywanie_ = false;
    pisanie_->pokaz_liste();
  }

private:
  F& form_;
  QTableWidget* sag_ = nullptr;
  QComboBox* od_ = nullptr;
  QComboBox* do_ = nullptr;
  // Stays null unless F is TtTerrainDesc, so it may be used only under that condition.
  QComboBox* kreskowanie_ = nullptr;
  QLabel* podpowiedz_ = nullptr;
  QListWidget* lista_ = nullptr;
  QMenu* menu_ = nullptr;
  QToolButton* dodaj_ = nullptr;
  QToolButton* usun_ = nullptr;
  PisanieWSiatce<F>* pisanie_ = nullptr;
  bool wczytywanie_ = false;

  // Qt makes index 0 current when the first item enters an empty box, so the index is set last; -1
  // leaves the box blank. Callers hold the loading flag.
  static void wypelnij(QComboBox* c, const std::vector<std::string>& items, int index) {
    c->clear();
    for (const std::string& s : items) c->addItem(to_qt(s));
    c->setCurrentIndex(index);
  }
};

}  // namespace

// The caller owns the dialog, which has no Qt parent, and must keep the form alive for as long as
// it exists.
std::unique_ptr<QDialog> widok_oslonowych(Ttoslonowe& form) {
  return std::make_unique<WidokEdytora<Ttoslonowe>>(form, "tb_ProtectingTubesAdd", "tb_ProtectingTubesDelete",
                                                    "pm_oslonowe");
}

// For this form type the dialog also gets the hatching box below the grid.
std::unique_ptr<QDialog> widok_opisow_terenu(TtTerrainDesc& form) {
  return std::make_unique<WidokEdytora<TtTerrainDesc>>(form, "tb_TerrainDescAdd", "tb_TerrainDescDelete", "pm_opisy");
}

// For this form type the context menu also gets the checkable mi_Automatic item.
std::unique_ptr<QDialog> widok_granic(TtBoundaryDesc& form) {
  return std::make_unique<WidokEdytora<TtBoundaryDesc>>(form, "tb_BoundaryDescAdd", "tb_BoundaryDescDelete",
                                                        "pm_opisy");
}

}  // namespace zen::ui
