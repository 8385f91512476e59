/*
 * Builds a dialog from a table of control definitions and keeps its widgets in step with the
 * form's store. A change made in a plain field goes from the widget's signal to a store setter,
 * then to zmieniono(), which tells the form and refreshes the view; grid cells go through the
 * form's siatka_EditDone() instead. odswiez() carries values the other way, and wczytywanie_ is
 * set meanwhile so that writing to a widget is not taken for an edit. Construction waits for
 * zbuduj(), which must run before anything touches the tree or the pages. Buttons pass through
 * nacisnieto(), and closing ends in done(), which settles the form's modal result.
 */
#include "ui/options_view.h"

#include "configuration/cad_palette.h"
#include "configuration/ttopcje.h"
#include "ui/key_filter.h"
#include "ui/options_grids.h"
#include "ui/qt_translation.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTextBlock>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <map>
#include <type_traits>

namespace zen::ui {

namespace {

// Properties that tie an editing widget to its control (and a grid editor to its row).
constexpr const char* kKontrolka = "zen_control";
// Tested with isValid(), not by value, so a grid editor on row 0 still differs from a plain field,
// which lacks the property altogether.
constexpr const char* kWiersz = "zen_row";

// The buttons and the form's handler each one runs.
struct Obsluga {
  std::string_view name;
  void (Ttopcje::*handler)();
};
// Names are matched exactly. A button that is neither listed here nor b_Cancel is built without a
// click handler and stays disabled whatever the store says.
constexpr Obsluga kObslugi[] = {
    {"b_OK", &Ttopcje::b_OKClick},
    {"b_Save", &Ttopcje::b_SaveClick},
    {"b_PreferencesOpen", &Ttopcje::b_PreferencesOpenClick},
    {"b_PreferencesSaveAs", &Ttopcje::b_PreferencesSaveAsClick},
    {"b_Default", &Ttopcje::b_DefaultClick},
    {"sb_ClearSettingsFile", &Ttopcje::sb_ClearSettingsFileClick},
    {"sb_DefaultInfotableChoose", &Ttopcje::sb_DefaultInfotableChooseClick},
    {"sb_DocsExplore", &Ttopcje::sb_DocsExploreClick},
    {"sb_ConfigExplore", &Ttopcje::sb_ConfigExploreClick},
    {"sb_ChangeDocsDirectory", &Ttopcje::sb_ChangeDocsDirectoryClick},
    {"sb_ChangeConfigDirectory", &Ttopcje::sb_ChangeConfigDirectoryClick},
    {"sb_Folder", &Ttopcje::sb_FolderClick},
};

// Returns a pointer to a member function of the form, or nullptr for a name that is not in the
// table; przycisk() relies on the null to mark the button.
void (Ttopcje::*obsluga(std::string_view name))() {
  for (const Obsluga& o : kObslugi)
    if (o.name == name) return o.handler;
  return nullptr;
}

// Colours are kept as 0x00BBGGRR (kolor_qt in ui/qt_services.h).
std::uint32_t kolor_z_qt(const QColor& c) {
  // Red goes to the lowest byte: red 255, green 128, blue 0 gives 0x000080FF. Alpha is dropped.
  return static_cast<std::uint32_t>(c.red()) | static_cast<std::uint32_t>(c.green()) << 8 |
         static_cast<std::uint32_t>(c.blue()) << 16;
}

// The colour is set by style sheet because many native styles ignore a button's palette colour.
void pokaz_kolor(QPushButton* panel, std::uint32_t kolor) {
  const QColor tlo = kolor_qt(kolor);
  // Lightness runs from 0 to 255, so the dark half gets white text and the light half black, which
  // keeps the caption readable on its own colour.
  const QColor tekst = tlo.lightness() < 128 ? Qt::white : Qt::black;
  panel->setStyleSheet(QString("QPushButton { background-color: %1; color: %2; border: 1px solid palette(mid);"
                               " padding: 4px 12px; min-width: 60px; }")
                           .arg(tlo.name(), tekst.name()));
}

// Controls laid out on the row of the control before them.
bool ciag_wiersza(std::string_view name) {
  // A listed name only takes effect when an earlier control stands in the same form layout;
  // otherwise zbuduj_strone() gives it an ordinary row.
  static constexpr std::string_view kNames[] = {"cb_FlowUnitT", "e_Slope",         "e_AutoDiameter", "Edit1",
                                                "e_AutoTrenchSlope", "p_AutoColor", "cb_AODDependency"};
  for (std::string_view n : kNames)
    if (n == name) return true;
  return false;
}

// Check cells hold these glyphs; they are switched, not typed.
bool znak_pola_wyboru(const std::string& text) { return text == "ţ" || text == "¨"; }

}  // namespace

// The form is held by reference, so it must outlive the dialog. drzewo_ stays null until zbuduj()
// runs, and that null is the test for "not built yet".
OptionsView::OptionsView(Ttopcje& form, QWidget* parent) : QDialog(parent), form_(form) {
  setObjectName("Ttopcje");
  // The view shows the registry's texts itself, pages built or not.
  setProperty("zen_own_texts", true);
  setWindowTitle(to_qt(form.Caption));
  resize(900, 640);
  // The pages are built when the dialog is first shown (or asked for a
  // widget): most runs of the program never open it, and building its
  // hundreds of controls would delay the main window.
}

// Setting drzewo_ first makes later calls return at once. The tree, the stack and the caption
// label must all exist before the odswiez() at the end, which writes to them.
void OptionsView::zbuduj() {
  if (drzewo_ != nullptr) return;
  drzewo_ = new QTreeWidget;
  drzewo_->setObjectName("tv_Config");
  drzewo_->setHeaderHidden(true);
  QTreeWidgetItem* galaz = nullptr;
  for (const OptionsTreeNode& n : options_tree()) {
    // The tree is at most two levels deep: a node of level 0 or 1 starts a branch, and deeper ones
    // hang from the latest branch. Levels 1, 2, 3, 1 give a branch with two children, then a
    // second branch.
    auto* item = n.level <= 1 || galaz == nullptr ? new QTreeWidgetItem(drzewo_) : new QTreeWidgetItem(galaz);
    if (n.level <= 1) galaz = item;
    item->setText(0, to_qt(n.text));
    // The first role holds the number handed to tv_ConfigChange(); the second holds the page,
    // which pokaz_strone() uses to find the node for a page.
    item->setData(0, Qt::UserRole, n.node);
    item->setData(0, Qt::UserRole + 1, n.page);
  }
  drzewo_->expandAll();

  strony_ = new QStackedWidget;
  // pokaz_strone() uses form_.strona both as the position in this stack and as the index into
  // options_pages(), so pages must be added in the order of that list.
  for (const OptionsPage& p : options_pages()) {
    auto* przewijanie = new QScrollArea;
    przewijanie->setObjectName(to_qt(p.name));
    przewijanie->setWidgetResizable(true);
    przewijanie->setFrameShape(QFrame::NoFrame);
    przewijanie->setWidget(zbuduj_strone(p.index));
    strony_->addWidget(przewijanie);
  }

  // The page's caption above the page.
  tytul_strony_ = new QLabel;
  tytul_strony_->setObjectName("l_PageCaption");
  tytul_strony_->setStyleSheet("font-weight: bold; padding: 4px;");
  auto* prawa = new QWidget;
  auto* prawy_uklad = new QVBoxLayout(prawa);
  prawy_uklad->setContentsMargins(0, 0, 0, 0);
  prawy_uklad->addWidget(tytul_strony_);
  prawy_uklad->addWidget(strony_, 1);
  auto* podzial = new QSplitter;
  podzial->addWidget(drzewo_);
  podzial->addWidget(prawa);
  podzial->setStretchFactor(1, 1);
  podzial->setSizes({200, 700});
  auto* uklad = new QVBoxLayout(this);
  uklad->addWidget(podzial, 1);
  zbuduj_przyciski(uklad);

  // A node picked by the user goes to the form first, and the view then shows whichever page the
  // form holds. The guard stops selections made by pokaz_strone() from being reported back.
  connect(drzewo_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    if (wczytywanie_ || item == nullptr) return;
    form_.tv_ConfigChange(item->data(0, Qt::UserRole).toInt());
    pokaz_strone();
  });
  // The widgets have no store values until this first refresh; it runs under the loading guard, so
  // filling them does not count as editing.
  odswiez();
}

// Lays out the page in one pass over its controls, so their order in the table decides the layout.
// The locals below remember the open form, row and previous field, which lets a control join what
// came before it.
QWidget* OptionsView::zbuduj_strone(int page) {
  auto* strona = new QWidget;
  auto* uklad = new QVBoxLayout(strona);
  QFormLayout* luzne = nullptr;                   // rows outside any frame, in progress
  std::map<std::string, QFormLayout*> ramki;      // frames by group name or caption
  QHBoxLayout* wiersz = nullptr;                  // a row of labels and buttons in progress
  QFormLayout* wiersz_w = nullptr;
  bool wiersz_z_etykieta = false;
  QWidget* poprzedni = nullptr;                   // the field of the row before
  QFormLayout* poprzedni_w = nullptr;
  QHBoxLayout* ciag = nullptr;                    // that row, once a control continues it
  bool rosnie = false;                            // a grid takes the page's free height

  const auto formularz = [](QFormLayout* f) {
    f->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    return f;
  };
  // Closing the loose form here makes later unframed rows start a new one below the frame; reusing
  // the old one would put them above it and break the table's order.
  const auto nowa_ramka = [&](const std::string& tytul, const std::string& name) {
    auto* ramka = new QGroupBox(to_qt(tytul), strona);
    if (!name.empty()) ramka->setObjectName(to_qt(name));
    auto* f = formularz(new QFormLayout(ramka));
    uklad->addWidget(ramka);
    luzne = nullptr;
    return std::pair{ramka, f};
  };

  for (const Control* c : form_.kontrolki.page(page)) {
    const ControlDef& def = *c->def;
    // A hidden control gets no widget and no entry in widoki_, so widget() returns nullptr for it
    // and refreshes pass it by.
    if (!def.visible) continue;
    Widok widok;
    widok.name = def.name;
    if (def.kind == ControlKind::Group) {
      auto [ramka, f] = nowa_ramka(def.caption, def.name);
      // A frame is registered under its name and its caption because members may refer to it by
      // either: group_name is looked up when present, group otherwise.
      ramki[def.name] = f;
      if (!def.caption.empty()) ramki[def.caption] = f;
      widok.widget = ramka;
      widok.ramka = ramka;
      widoki_.push_back(std::move(widok));
      continue;
    }
    QFormLayout* cel = nullptr;
    const std::string& grupa = def.group_name.empty() ? def.group : def.group_name;
    if (!grupa.empty()) {
      auto it = ramki.find(grupa);
      // A group with no frame so far gets one at its first member, titled with def.group. It has
      // no entry in widoki_, so odswiez_widok() never retitles it.
      if (it == ramki.end()) it = ramki.emplace(grupa, nowa_ramka(def.group, {}).second).first;
      cel = it->second;
    } else if (def.kind != ControlKind::Grid) {
      if (luzne == nullptr) {
        luzne = formularz(new QFormLayout);
        uklad->addLayout(luzne);
      }
      cel = luzne;
    }
    QWidget* rodzic = cel != nullptr && cel->parentWidget() != nullptr ? cel->parentWidget() : strona;
    QWidget* w = utworz(def.name, rodzic, widok);
    // Used for kinds that do not draw their own caption. The buddy link lets the caption's
    // mnemonic focus the field, and keeping the label in widok lets a refresh grey and translate
    // it with the field.
    const auto podpis = [&]() -> QLabel* {
      if (def.caption.empty()) return nullptr;
      auto* label = new QLabel(to_qt(def.caption), rodzic);
      label->setObjectName(to_qt(def.name + "_Label"));
      label->setBuddy(w);
      widok.etykieta = label;
      return label;
    };

    if (cel == nullptr) {
      // A grid outside any frame: as high as the page allows.
      uklad->addWidget(w, 1);
      luzne = nullptr;
      rosnie = true;
    } else if (def.kind == ControlKind::Label || def.kind == ControlKind::Button) {
      // A label and the buttons that act on it share one row.
      const bool etykieta = def.kind == ControlKind::Label;
      // A second label opens a new row, as does a change of form. Label, button, button, label
      // gives one row with the first three and another for the last label.
      if (wiersz == nullptr || wiersz_w != cel || (etykieta && wiersz_z_etykieta)) {
        wiersz = new QHBoxLayout;
        wiersz->addStretch();
        cel->addRow(wiersz);
        wiersz_w = cel;
        wiersz_z_etykieta = false;
      }
      // The row ends in a stretch item, so new widgets go in just before it. The label has factor
      // 1 and takes the spare width, leaving the buttons at their own size.
      wiersz->insertWidget(wiersz->count() - 1, w, etykieta ? 1 : 0);
      wiersz_z_etykieta = wiersz_z_etykieta || etykieta;
    } else if (ciag_wiersza(def.name) && poprzedni != nullptr && poprzedni_w == cel) {
      // The control stands on the row of the one before it.
      if (ciag == nullptr) {
        // The first continuation turns the previous field's cell into a container holding both
        // controls; later ones reuse it through ciag.
        auto* pojemnik = new QWidget(rodzic);
        ciag = new QHBoxLayout(pojemnik);
        ciag->setContentsMargins(0, 0, 0, 0);
        // replaceWidget() hands back the layout item it took out, and the caller must delete it.
        // The field itself survives and moves into the container on the next line.
        delete cel->replaceWidget(poprzedni, pojemnik);
        ciag->addWidget(poprzedni);
        ciag->addStretch();
      }
      if (QLabel* label = podpis()) ciag->insertWidget(ciag->count() - 1, label);
      ciag->insertWidget(ciag->count() - 1, w);
    } else {
      // Check, radio and panel widgets draw their own caption and a grid has none here, so they
      // span the row. Other kinds get a caption label, or an empty one that still keeps the field
      // in the field column.
      switch (def.kind) {
        case ControlKind::Check:
        case ControlKind::Radio:
        case ControlKind::Grid:
        case ControlKind::Panel: cel->addRow(w); break;
        default:
          if (QLabel* label = podpis()) cel->addRow(label, w);
          else cel->addRow(QString(), w);
          break;
      }
      ciag = nullptr;
    }
    // A control of another kind ends the shared row, so a later label or button starts a fresh one
    // below it.
    if (def.kind != ControlKind::Label && def.kind != ControlKind::Button) wiersz = nullptr;
    // A continuation control does not become the previous field, so several in a row all join the
    // same first field.
    if (!ciag_wiersza(def.name)) {
      poprzedni = w;
      poprzedni_w = cel;
    }
    widoki_.push_back(std::move(widok));
  }
  // Pushes the rows to the top of a page; with a growing grid the stretch would compete for the
  // height meant for the grid.
  if (!rosnie) uklad->addStretch();
  return strona;
}

// Builds the bottom row from the controls of page -1, handling just groups and buttons. A group
// must come before its buttons in the table: frames are found by caption, and a button whose frame
// is not there yet goes to the right-hand end.
void OptionsView::zbuduj_przyciski(QLayout* layout) {
  auto* dol = new QHBoxLayout;
  std::map<std::string, QHBoxLayout*> ramki;
  std::vector<QWidget*> prawe;
  for (const Control* c : form_.kontrolki.page(-1)) {
    const ControlDef& def = *c->def;
    Widok widok;
    widok.name = def.name;
    if (def.kind == ControlKind::Group) {
      auto* ramka = new QGroupBox(to_qt(def.caption), this);
      ramka->setObjectName(to_qt(def.name));
      ramki[def.caption] = new QHBoxLayout(ramka);
      dol->addWidget(ramka);
      widok.widget = ramka;
      widok.ramka = ramka;
    } else if (def.kind == ControlKind::Button) {
      const auto it = ramki.find(def.group);
      QWidget* w = utworz(def.name, it == ramki.end() ? this : it->second->parentWidget(), widok);
      if (it != ramki.end()) it->second->addWidget(w);
      else prawe.push_back(w);
    } else {
      continue;
    }
    widoki_.push_back(std::move(widok));
  }
  dol->addStretch();
  // Added after the stretch, so the unframed buttons sit at the right, and aligned to the bottom
  // because the frames beside them are taller.
  for (QWidget* w : prawe) dol->addWidget(w, 0, Qt::AlignBottom);
  if (auto* box = qobject_cast<QBoxLayout*>(layout)) box->addLayout(dol);
}

QWidget* OptionsView::przycisk(const std::string& name, QWidget* parent) {
  const Control& c = form_.kontrolki.at(name);
  QAbstractButton* b = nullptr;
  if (c.page() >= 0) {
    // The speed buttons of the pages: a short caption, or a picture when they have none.
    auto* t = new QToolButton(parent);
    if (!c.def->caption.empty()) {
      t->setText(to_qt(c.def->caption));
    } else {
      const bool przegladaj = name == "sb_DocsExplore" || name == "sb_ConfigExplore";
      t->setIcon(style()->standardIcon(przegladaj ? QStyle::SP_DirOpenIcon : QStyle::SP_DialogOpenButton));
    }
    b = t;
  } else {
    auto* p = new QPushButton(to_qt(c.def->caption), parent);
    // Inside a QDialog push buttons are auto-default, so Enter could press whichever has the
    // focus. With that off, b_OK is the one that answers Enter.
    p->setAutoDefault(false);
    if (name == "b_OK") p->setDefault(true);
    b = p;
  }
  if (name == "b_Cancel") {
    // Cancel bypasses nacisnieto(): no form handler runs and the focused edit is not finished
    // first. reject() leads to done(), which sets the cancel result.
    connect(b, &QAbstractButton::clicked, this, &QDialog::reject);
  } else if (auto handler = obsluga(name)) {
    connect(b, &QAbstractButton::clicked, this, [this, handler] { nacisnieto(handler); });
  } else {
    // Read by odswiez_widok(), which keeps the button disabled even when the store has it enabled.
    b->setProperty("zen_no_handler", true);
  }
  return b;
}

// Creates the widget for one control and connects its edits to the store, without setting its
// current value; odswiez_widok() does that. The lambdas copy name because they outlive this call.
// The widget type chosen for a kind must match the cast made for that kind in odswiez_widok().
QWidget* OptionsView::utworz(const std::string& name, QWidget* parent, Widok& widok) {
  const Control& c = form_.kontrolki.at(name);
  const ControlDef& def = *c.def;
  QWidget* w = nullptr;
  switch (def.kind) {
    case ControlKind::Check: {
      auto* box = new QCheckBox(to_qt(def.caption), parent);
      connect(box, &QCheckBox::toggled, this, [this, name](bool on) {
        if (wczytywanie_) return;
        form_.kontrolki.set_checked(name, on);
        zmieniono(name);
      });
      w = box;
      break;
    }
    case ControlKind::Edit: {
      auto* edit = new QLineEdit(parent);
      if (def.max_length > 0) edit->setMaxLength(def.max_length);
      // Fields with a key filter or a length limit hold short values, so they are kept narrow;
      // free text may use the full width.
      if (def.filter != KeyFilter::None || def.max_length > 0) edit->setMaximumWidth(140);
      // This tag is what eventFilter() and zakoncz_edycje() look for; without it, leaving the
      // field would not reach control_exit().
      edit->setProperty(kKontrolka, to_qt(name));
      edit->installEventFilter(this);
      if (def.filter != KeyFilter::None) filtruj_pole(edit, filtr_opcji(name));
      connect(edit, &QLineEdit::textChanged, this, [this, name](const QString& text) {
        if (wczytywanie_) return;
        form_.kontrolki.set_text(name, from_qt(text));
        zmieniono(name);
      });
      w = edit;
      break;
    }
    case ControlKind::Memo: {
      auto* memo = new QPlainTextEdit(parent);
      memo->setProperty(kKontrolka, to_qt(name));
      memo->installEventFilter(this);
      memo->setMinimumHeight(240);
      connect(memo, &QPlainTextEdit::textChanged, this, [this, name, memo] {
        if (wczytywanie_) return;
        form_.kontrolki.set_text(name, from_qt(memo->toPlainText()));
        zmieniono(name);
      });
      w = memo;
      break;
    }
    case ControlKind::Combo: {
      auto* combo = new QComboBox(parent);
      combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
      if (def.read_as_text) {
        // Read by its text: the text may be one that the list does not hold.
        combo->setEditable(true);
        connect(combo, &QComboBox::currentTextChanged, this, [this, name](const QString& text) {
          if (wczytywanie_) return;
          form_.kontrolki.set_text(name, from_qt(text));
          zmieniono(name);
        });
      } else {
        connect(combo, &QComboBox::currentIndexChanged, this, [this, name](int index) {
          if (wczytywanie_) return;
          form_.kontrolki.set_item_index(name, index);
          zmieniono(name);
        });
      }
      // A combo without a key filter is left untagged, so leaving it does not call control_exit().
      if (def.filter != KeyFilter::None) {
        combo->setProperty(kKontrolka, to_qt(name));
        combo->installEventFilter(this);
        filtruj_pole(combo, filtr_opcji(name));
      }
      w = combo;
      break;
    }
    case ControlKind::Radio: {
      QWidget* ramka = nullptr;
      QBoxLayout* uklad = nullptr;
      // Without a caption the buttons stand side by side with no frame; with one they are stacked
      // in a titled box.
      if (def.caption.empty()) {
        ramka = new QWidget(parent);
        uklad = new QHBoxLayout(ramka);
        uklad->setContentsMargins(0, 0, 0, 0);
      } else {
        ramka = new QGroupBox(to_qt(def.caption), parent);
        uklad = new QVBoxLayout(ramka);
      }
      auto* grupa = new QButtonGroup(ramka);
      for (std::size_t i = 0; i < c.items.size(); ++i) {
        auto* radio = new QRadioButton(to_qt(c.items[i]), ramka);
        radio->setObjectName(to_qt(name + "_" + std::to_string(i)));
        // The button's id is its item index, so the id that idClicked reports can go straight to
        // the store and button(c.index) finds the choice again.
        grupa->addButton(radio, static_cast<int>(i));
        uklad->addWidget(radio);
      }
      if (def.caption.empty()) uklad->addStretch();
      // idClicked comes from clicks and not from setChecked(), so a refresh does not set it off.
      connect(grupa, &QButtonGroup::idClicked, this, [this, name](int index) {
        if (wczytywanie_) return;
        form_.kontrolki.set_item_index(name, index);
        zmieniono(name);
      });
      widok.radio = grupa;
      w = ramka;
      break;
    }
    case ControlKind::Spin:
    case ControlKind::TrackBar: {
      // A whole number within the control's range: the spin's value or the track bar's position.
      const auto liczba = [&](auto* widget) {
        // The range is set before the signal is connected, so a value moved by the new limits
        // cannot be mistaken for an edit.
        widget->setRange(def.min, def.max);
        using Widget = std::remove_pointer_t<decltype(widget)>;
        connect(widget, &Widget::valueChanged, this, [this, name](int value) {
          if (wczytywanie_) return;
          form_.kontrolki.set_value(name, value);
          zmieniono(name);
        });
        return widget;
      };
      if (def.kind == ControlKind::Spin) w = liczba(new QSpinBox(parent));
      else w = liczba(new QSlider(Qt::Horizontal, parent));
      break;
    }
    case ControlKind::Grid: {
      // The smaller of the two keeps the body row count from going negative: with FixedRows 1 and
      // RowCount 0 it gives 0, not -1 rows.
      const int fixed_rows = std::min(c.grid.FixedRows, c.grid.RowCount);
      auto* table = new QTableWidget(parent);
      table->setItemDelegate(new SiatkaDelegate(form_, this, name, fixed_rows, table));
      table->horizontalHeader()->setStretchLastSection(true);
      table->horizontalHeader()->setMinimumSectionSize(40);
      table->setMinimumHeight(200);
      table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 8);
      // The table leaves out the fixed rows, so its row 0 is grid row 1 when one row is fixed.
      // fixed_rows is captured at build time while odswiez_siatke() works it out afresh, so the
      // count must not change once the grid exists.
      connect(table, &QTableWidget::itemChanged, this, [this, name, fixed_rows](QTableWidgetItem* item) {
        if (wczytywanie_) return;
        // The form fills, filters and writes the edit through; the grid shows what it made of it.
        form_.siatka_EditDone(name, item->column(), item->row() + fixed_rows, from_qt(item->text()));
        odswiez();
      });
      // The callback lets the grid's helper ask for a full refresh; the pointer is kept so that
      // odswiez() can renew its lists.
      siatki_.push_back(new ObslugaSiatki(form_, table, name, [this] { odswiez(); }));
      w = table;
      break;
    }
    case ControlKind::Panel: {
      auto* panel = new QPushButton(to_qt(def.caption), parent);
      panel->setAutoDefault(false);
      panel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
      connect(panel, &QPushButton::clicked, this, [this, name] { wybierz_kolor(name); });
      w = panel;
      break;
    }
    case ControlKind::Label: {
      auto* label = new QLabel(parent);
      // A long path must not widen the page; the hint shows it whole.
      label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
      label->setMinimumWidth(80);
      w = label;
      break;
    }
    case ControlKind::Button: w = przycisk(name, parent); break;
    // An unlisted kind still gets a blank widget, because odswiez_widok() uses widok.widget
    // without a null check.
    default: w = new QWidget(parent); break;
  }
  w->setObjectName(to_qt(name));
  widok.widget = w;
  return w;
}

QTreeWidget* OptionsView::tv_Config() {
  zbuduj();
  return drzewo_;
}

QStackedWidget* OptionsView::strony() {
  zbuduj();
  return strony_;
}

// Searches by control name and returns the outer widget: for a radio group that is the frame
// around the buttons, not one of them.
QWidget* OptionsView::widget(const std::string& name) {
  zbuduj();
  for (const Widok& w : widoki_)
    if (w.name == name) return w.widget;
  return nullptr;
}

void OptionsView::odswiez() {
  setWindowTitle(to_qt(form_.Caption));
  // Pages not built yet show the store's values when they are.
  if (drzewo_ == nullptr) return;
  // A plain flag, not a counter: a nested odswiez() would clear it early, so nothing in this
  // stretch may start another refresh.
  wczytywanie_ = true;
  // The tree's nodes in the interface language.
  if (const platform::Component* wezly = form_.component("tv_Config")) {
    // The iterator visits a parent before its children, the order in which the nodes were created,
    // so the k-th node takes the k-th text. The shorter of the two ends the loop.
    std::size_t k = 0;
    for (QTreeWidgetItemIterator it(drzewo_); *it != nullptr && k < wezly->items.size(); ++it, ++k)
      if ((*it)->text(0) != to_qt(wezly->items[k])) (*it)->setText(0, to_qt(wezly->items[k]));
  }
  for (const Widok& w : widoki_) odswiez_widok(w);
  for (ObslugaSiatki* s : siatki_) s->odswiez_listy();
  wczytywanie_ = false;
  pokaz_strone();
}

// Runs for the whole view after a single keystroke, so values are compared first and written only
// when they differ; this leaves the caret and selection of the field being typed in alone.
void OptionsView::odswiez_widok(const Widok& widok) {
  const OptionStore& k = form_.kontrolki;
  const Control& c = k.at(widok.name);
  QWidget* w = widok.widget;
  // An old tooltip also triggers the write, so a hint that has become empty is cleared.
  if (!c.hint.empty() || !w->toolTip().isEmpty()) w->setToolTip(to_qt(c.hint));
  const bool enabled = k.enabled(widok.name) && !w->property("zen_no_handler").toBool();
  w->setEnabled(enabled);
  if (widok.etykieta != nullptr) widok.etykieta->setEnabled(enabled);
  // Captions in the interface language.
  if (auto* label = qobject_cast<QLabel*>(widok.etykieta); label != nullptr && label->text() != to_qt(c.caption))
    label->setText(to_qt(c.caption));
  // An empty caption leaves the title given at build time.
  if (widok.ramka != nullptr && !c.caption.empty()) widok.ramka->setTitle(to_qt(c.caption));
  // Covers check boxes, buttons and colour panels alike. The empty caption is skipped so that a
  // button showing just a picture does not gain text.
  if (auto* przycisk = qobject_cast<QAbstractButton*>(w); przycisk != nullptr && !c.caption.empty())
    przycisk->setText(to_qt(c.caption));
  // Only texts change here; the number of buttons was fixed at build time, and an item beyond it
  // has no button and is skipped.
  if (widok.radio != nullptr)
    for (std::size_t i = 0; i < c.items.size(); ++i)
      if (QAbstractButton* b = widok.radio->button(static_cast<int>(i))) b->setText(to_qt(c.items[i]));
  if (auto* ramka = qobject_cast<QGroupBox*>(w); ramka != nullptr && widok.radio != nullptr)
    ramka->setTitle(to_qt(c.caption));

  switch (c.kind()) {
    case ControlKind::Check: {
      auto* box = static_cast<QCheckBox*>(w);
      if (box->isChecked() != c.checked) box->setChecked(c.checked);
      break;
    }
    case ControlKind::Edit: {
      auto* edit = static_cast<QLineEdit*>(w);
      // setText() moves the caret to the end and drops the undo history, so it must not run when
      // the text already matches.
      if (edit->text() != to_qt(c.text)) edit->setText(to_qt(c.text));
      break;
    }
    case ControlKind::Memo: {
      auto* memo = static_cast<QPlainTextEdit*>(w);
      if (memo->toPlainText() != to_qt(c.text)) memo->setPlainText(to_qt(c.text));
      break;
    }
    case ControlKind::Combo: {
      auto* combo = static_cast<QComboBox*>(w);
      QStringList items;
      for (const std::string& item : c.items) items << to_qt(item);
      // The list is rebuilt only when an entry or the count differs, since clear() also loses the
      // current choice. The lines after it put the choice back from the store.
      bool same = combo->count() == items.size();
      for (int i = 0; same && i < combo->count(); ++i) same = combo->itemText(i) == items[i];
      if (!same) {
        combo->clear();
        combo->addItems(items);
      }
      if (combo->isEditable()) {
        if (combo->currentText() != to_qt(c.text)) combo->setEditText(to_qt(c.text));
      } else if (combo->currentIndex() != c.index) {
        combo->setCurrentIndex(c.index);
      }
      break;
    }
    case ControlKind::Radio: {
      // An index with no matching button means nothing is chosen. An exclusive group refuses to
      // uncheck its last button, so exclusivity is lifted for that one step.
      QAbstractButton* wybrany = widok.radio->button(c.index);
      if (wybrany != nullptr) {
        wybrany->setChecked(true);
      } else if (QAbstractButton* stary = widok.radio->checkedButton()) {
        widok.radio->setExclusive(false);
        stary->setChecked(false);
        widok.radio->setExclusive(true);
      }
      break;
    }
    case ControlKind::Spin: {
      auto* spin = static_cast<QSpinBox*>(w);
      // The widget clamps a number outside its range, and the loading guard keeps the clamped
      // number from being written back to the store.
      if (spin->value() != c.index) spin->setValue(c.index);
      break;
    }
    case ControlKind::TrackBar: {
      auto* suwak = static_cast<QSlider*>(w);
      if (suwak->value() != c.index) suwak->setValue(c.index);
      break;
    }
    case ControlKind::Grid: odswiez_siatke(static_cast<QTableWidget*>(w), widok.name); break;
    case ControlKind::Panel: pokaz_kolor(static_cast<QPushButton*>(w), c.colour); break;
    case ControlKind::Label: {
      auto* label = static_cast<QLabel*>(w);
      if (label->text() != to_qt(c.text)) label->setText(to_qt(c.text));
      break;
    }
    default: break;
  }
}

void OptionsView::odswiez_siatke(QTableWidget* table, const std::string& name) {
  // The fixed row gives the column titles; fixed columns are shown grey and read only.
  const OptionStore& k = form_.kontrolki;
  const GridCells& g = k.grid(name);
  // Grid rows split into titles and body: RowCount 5 with FixedRows 1 gives 4 table rows, table
  // row 0 showing grid row 1.
  const int fixed_rows = std::min(g.FixedRows, g.RowCount);
  const int rows = g.RowCount - fixed_rows;
  const int cols = g.ColCount;
  if (table->rowCount() != rows) table->setRowCount(rows);
  if (table->columnCount() != cols) table->setColumnCount(cols);
  // Rows that may be dragged are dragged by their header.
  if (name != "sag_Layers" && name != "sag_TableContent") table->verticalHeader()->hide();

  const auto tekst = [](QTableWidgetItem* item, const std::string& text) {
    if (item->text() != to_qt(text)) item->setText(to_qt(text));
  };
  for (int c = 0; c < cols; ++c) {
    if (table->horizontalHeaderItem(c) == nullptr) table->setHorizontalHeaderItem(c, new QTableWidgetItem);
    // Only the first fixed row supplies titles; a grid without fixed rows gets blank ones.
    tekst(table->horizontalHeaderItem(c), fixed_rows > 0 ? g.cell(c, 0) : std::string());
  }
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      const std::string& text = g.cell(c, r + fixed_rows);
      QTableWidgetItem* item = table->item(r, c);
      // Items are made once and reused, so the grey of the fixed columns is set only at creation.
      if (item == nullptr) {
        item = new QTableWidgetItem;
        if (c < g.FixedCols) item->setBackground(palette().button());
        table->setItem(r, c, item);
      }
      tekst(item, text);
      // The store's cells are addressed by column, then row including the fixed ones, whereas
      // QTableWidget takes row, then column.
      const bool wybieralna = c >= g.FixedCols && k.cell_selectable(name, c, r + fixed_rows);
      const RodzajKomorki rodzaj = form_.rodzaj_komorki(name, c);
      // Media and screen colours are chosen in their pickers, check cells switched.
      const bool wpisywana = rodzaj == RodzajKomorki::Tekst || rodzaj == RodzajKomorki::KolorCad;
      if (rodzaj == RodzajKomorki::Media) {
        const QString podpowiedz = to_qt(form_.podpowiedz_mediow(text));
        if (item->toolTip() != podpowiedz) item->setToolTip(podpowiedz);
      }
      // Flags are worked out afresh because a cell's text decides them too: one holding a check
      // glyph can be selected but not typed into, and a fixed cell is merely enabled.
      Qt::ItemFlags flags = Qt::ItemIsEnabled;
      if (wybieralna) flags |= Qt::ItemIsSelectable;
      if (wybieralna && wpisywana && !znak_pola_wyboru(text)) flags |= Qt::ItemIsEditable;
      if (item->flags() != flags) item->setFlags(flags);
    }
  }
}

// Follows form_.strona: shows that page and its caption, then moves the tree to a matching node. A
// number outside the stack leaves the page and caption as they are.
void OptionsView::pokaz_strone() {
  const int strona = form_.strona;
  if (strona >= 0 && strona < strony_->count()) {
    strony_->setCurrentIndex(strona);
    // The caption without its menu-letter mark.
    QString podpis = to_qt(form_.text(options_pages()[static_cast<std::size_t>(strona)].name));
    // A doubled ampersand stands for a real one, so it is parked as character 1 while the single
    // marks are removed: "A && &B" becomes "A & B".
    podpis.replace("&&", QChar(1)).remove('&').replace(QChar(1), '&');
    tytul_strony_->setText(podpis);
  }
  QTreeWidgetItem* biezacy = drzewo_->currentItem();
  // When several nodes lead to the same page, this keeps the one the user picked; the search below
  // would jump to the first of them.
  if (biezacy != nullptr && biezacy->data(0, Qt::UserRole + 1).toInt() == strona) return;
  for (QTreeWidgetItemIterator it(drzewo_); *it != nullptr; ++it) {
    if ((*it)->data(0, Qt::UserRole + 1).toInt() != strona) continue;
    // Without the guard, selecting the node would call tv_ConfigChange() as if the user had
    // clicked it.
    wczytywanie_ = true;
    drzewo_->setCurrentItem(*it);
    wczytywanie_ = false;
    return;
  }
}

// Call it after the store setter, so that the form's handler sees the new value. The handler may
// alter other controls or their enabling, so the whole view is refreshed and not just this widget.
void OptionsView::zmieniono(const std::string& name) {
  form_.control_changed(name);
  // Qt's own texts follow the language at once.
  if (name == "cb_Language") ustaw_jezyk_qt(form_.jezyk());
  odswiez();
}

// The order matters: finish the focused edit, clear the old modal result, run the handler, then
// read the result. A result left from before would close the dialog after a handler that meant it
// to stay open.
void OptionsView::nacisnieto(void (Ttopcje::*handler)()) {
  zakoncz_edycje();
  form_.ModalResult = platform::mrNone;
  (form_.*handler)();
  if (form_.ModalResult != platform::mrNone) {
    done(form_.ModalResult);
    return;
  }
  odswiez();
}

void OptionsView::zakoncz_edycje() {
  // Enter or a shortcut can press a button while an edit keeps the focus, so its FocusOut has not
  // come. The climb through the parents finds the tagged control when the focus is on an inner
  // part of it, and passes over grid editors.
  for (QWidget* w = QApplication::focusWidget(); w != nullptr && w != this; w = w->parentWidget()) {
    const QVariant name = w->property(kKontrolka);
    if (!name.isValid() || w->property(kWiersz).isValid()) continue;
    form_.control_exit(from_qt(name.toString()));
    return;
  }
}

void OptionsView::wybierz_kolor(const std::string& name) {
  const QColor kolor = QColorDialog::getColor(kolor_qt(form_.kontrolki.colour(name)), this);
  // Cancelling the colour dialog gives an invalid colour; the store is then left untouched.
  if (!kolor.isValid()) return;
  form_.kontrolki.set_colour(name, kolor_z_qt(kolor));
  zmieniono(name);
}

FiltrZnaku OptionsView::filtr_opcji(const std::string& name, int row) {
  // Captured by value because the filter is kept and called long after this returns. A row of -1
  // means the control is not a grid.
  return [this, name, row](char32_t znak, const std::string& tekst) { return form_.key_press(name, znak, row, tekst); };
}

// Handles tagged widgets in order: the key filter for grid editors, the memo's line swap, then
// leaving a field. Returning true swallows the event; other paths pass it on to the base class.
bool OptionsView::eventFilter(QObject* watched, QEvent* event) {
  const QVariant kontrolka = watched->property(kKontrolka);
  if (!kontrolka.isValid()) return QDialog::eventFilter(watched, event);
  const std::string name = from_qt(kontrolka.toString());
  const QVariant wiersz = watched->property(kWiersz);
  // A grid's cell editor types and pastes through its column's key filter.
  if (wiersz.isValid() && filtruj_klawisz(watched, event, filtr_opcji(name, wiersz.toInt()))) return true;

  if (event->type() == QEvent::KeyPress) {
    auto* e = static_cast<QKeyEvent*>(event);
    // Ctrl+Shift+Down / Up in the data-list memo exchange the caret's line with its neighbour.
    auto* memo = qobject_cast<QPlainTextEdit*>(watched);
    if (memo != nullptr && name == "mm" && e->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) &&
        (e->key() == Qt::Key_Down || e->key() == Qt::Key_Up)) {
      const bool down = e->key() == Qt::Key_Down;
      const int line = memo->textCursor().blockNumber();
      // The text is compared before and after to learn whether a swap took place; when it did not,
      // the caret stays where it was.
      const std::string before = form_.kontrolki.text(name);
      form_.mm_swap_lines(line, down);
      if (form_.kontrolki.text(name) != before) {
        zmieniono(name);
        QTextCursor cursor(memo->document()->findBlockByNumber(down ? line + 1 : line - 1));
        memo->setTextCursor(cursor);
      }
      // Swallowed even when nothing moved; otherwise the memo would treat the keys as a selection
      // command.
      return true;
    }
    return QDialog::eventFilter(watched, event);
  }

  if (event->type() == QEvent::FocusOut && !wiersz.isValid()) {
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    // Opening a context menu or switching to another window is not leaving the field, as the focus
    // comes back to it; control_exit() there would act on half-typed text.
    if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
      form_.control_exit(name);
      // Shows whatever the form made of the text on leaving. The event still goes on to the base
      // class below, so the widget handles its own loss of focus.
      odswiez();
    }
  }
  return QDialog::eventFilter(watched, event);
}

void OptionsView::showEvent(QShowEvent* event) {
  zbuduj();
  // done() leaves a result behind, so it is cleared at each showing; otherwise closing by Escape
  // next time would repeat the previous answer.
  form_.ModalResult = platform::mrNone;
  odswiez();
  // Columns as wide as their texts; the last one fills the rest.
  for (QTableWidget* table : findChildren<QTableWidget*>())
    for (int c = 0; c + 1 < table->columnCount(); ++c) table->resizeColumnToContents(c);
  QDialog::showEvent(event);
}

// Reached from nacisnieto() with a result already set by a handler, and from Qt's own closing with
// none.
void OptionsView::done(int result) {
  // Closing by the title bar or Escape is a cancel; a handler's result stands.
  if (form_.ModalResult == platform::mrNone) form_.ModalResult = result >= platform::mrOk ? result : platform::mrCancel;
  form_.Visible = false;
  // The language chosen (or read with a settings file) holds for Qt's own texts too.
  ustaw_jezyk_qt(form_.jezyk());
  // Passes on the form's result, not the argument, so the caller of exec() gets the same number
  // that the form holds.
  QDialog::done(form_.ModalResult);
}

}  // namespace zen::ui
