#include "ui/views.h"

#include "configuration/ttopcje.h"
#include "mainwindow/tform1.h"
#include "mainwindow/ttcols.h"
#include "mainwindow/ttnewvalue.h"
#include "mainwindow/ttoprog.h"
#include "mainwindow/window_state.h"
#include "objects/ttobjectprop.h"
#include "program/program.h"
#include "program/windows.h"
#include "ui/bulk_views.h"
#include "ui/catalogue_view.h"
#include "ui/form_texts.h"
#include "ui/dxf_import_view.h"
#include "ui/import_view.h"
#include "ui/library_views.h"
#include "ui/list_editor_view.h"
#include "ui/section_views.h"
#include "ui/node_grid_view.h"
#include "ui/object_views.h"
#include "ui/pipe_views.h"
#include "ui/options_view.h"
#include "ui/pickers_view.h"
#include "ui/placed_list_views.h"
#include "ui/preview_page.h"
#include "ui/print_view.h"
#include "ui/profile_tabs_view.h"
#include "ui/qt_services.h"
#include "ui/estimate_view.h"
#include "ui/position_view.h"
#include "ui/reports_view.h"
#include "ui/tdane_view.h"
#include "ui/templates_view.h"
#include "ui/title_block_page.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QAction>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPalette>
#include <QElapsedTimer>
#include <QTimer>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zen::ui {

namespace {

// The keyboard's focus is in a box that takes typed text.
bool pole_tekstu() {
  const QWidget* w = QApplication::focusWidget();
  return qobject_cast<const QLineEdit*>(w) != nullptr || qobject_cast<const QAbstractSpinBox*>(w) != nullptr ||
         qobject_cast<const QTextEdit*>(w) != nullptr || qobject_cast<const QPlainTextEdit*>(w) != nullptr;
}

}  // namespace

MainWindowView::MainWindowView(Program& program, TForm1& form) : program_(program), form_(form) {
  setObjectName("Form1");
  setWindowTitle(to_qt(form.Caption));
  // The placement the form read from the settings at its creation.
  setGeometry(form.Left, form.Top, form.Width, form.Height);
  if (form.WindowState_Maximized) setWindowState(Qt::WindowMaximized);
  // The main page control: the title-block page among the main window's pages.
  auto* pages = new QTabWidget(this);
  pages->setObjectName("PageControl1");
  strony_ = pages;
  data_ = new DataPage(form, pages);
  pages->addTab(data_, QString());
  auto* metryka = new TitleBlockPage(form.ts_InfoTable, pages);
  metryka->setObjectName("ts_InfoTable");
  pages->addTab(metryka, QString());
  auto* podglad = new PreviewPage(program, form, pages);
  podglad_ = podglad;
  pages->addTab(podglad, QString());
  setCentralWidget(pages);
  // The treatment-plant page, first, while its action is checked.
  auto* oczyszczalnia = new TreatmentPlantPage(form, program.okno_opcji->kontrolki, pages);
  oczyszczalnia_ = oczyszczalnia;
  pages->insertTab(0, oczyszczalnia, QString());
  pages->setTabVisible(0, form.ts_SewageTreatmentPlant.ts_SewageTreatmentPlant_TabVisible());
  pages->setCurrentWidget(data_);
  connect(pages, &QTabWidget::currentChanged, this, [this, pages, podglad, metryka, oczyszczalnia](int) {
    if (pages->currentWidget() == oczyszczalnia) oczyszczalnia->odswiez();
    form_.ts_Data_Visible = pages->currentWidget() == data_;
    const bool widoczny = pages->currentWidget() == podglad;
    // The strip and the side panel stand on the page showing, data or preview.
    data_->panel_na_stronie(widoczny ? podglad->miejsce_panelu() : nullptr);
    if (widoczny != form_.ts_DrawingPreview_Visible) podglad->pokazana(widoczny);
    form_.PageControl1Change(pages->currentWidget() == data_       ? 0
                             : pages->currentWidget() == metryka ? 1
                             : pages->currentWidget() == podglad ? 2
                                                                 : 3);
    odswiez_akcje();
  });
  // The current profile's settings under the side panel's grid.
  data_->ustaw_panel_ustawien(new ProfileSettingsPanel(form_, program.okno_opcji->kontrolki, data_));
  // The lock of the tab order, beside the tabs.
  auto* blokada = new QToolButton(data_);
  blokada->setObjectName("sb_LockTabShifting");
  blokada->setCheckable(true);
  blokada->setChecked(program.okno_opcji->kontrolki.checked({kOknoGlowne, "sb_LockTabShifting"}));
  connect(blokada, &QToolButton::toggled, this, [this](bool on) {
    program_.okno_opcji->kontrolki.set_checked({kOknoGlowne, "sb_LockTabShifting"}, on);
  });
  data_->pasek_zakladek()->insertWidget(0, blokada);
  form_.fokus_w_siatce = [this] { fokus_w_siatce(); };
  form_.fokus_na_podgladzie = [this] {
    if (form_.p_Panel_Visible) data_->sag_Panel()->setFocus(Qt::OtherFocusReason);
    else podglad_->fokus();
  };
  form_.a_ExitExecute = [this] { close(); };
  bar_ = new QLabel(this);
  bar_->setObjectName("Bar");
  bar_->setAutoFillBackground(true);
  statusBar()->addWidget(bar_, 1);
  sprawdzenie_zapisu_ = new QTimer(this);
  sprawdzenie_zapisu_->setObjectName("t_SaveCheck");
  sprawdzenie_zapisu_->setSingleShot(true);
  sprawdzenie_zapisu_->setInterval(0);
  connect(sprawdzenie_zapisu_, &QTimer::timeout, this, [this] { sprawdz_zapis(); });
  form_.zmieniono = [this, pages](ZmianaOkna zmiana) {
    odswiez_akcje();
    zaplanuj_sprawdzenie_zapisu();
    if (zmiana == ZmianaOkna::strona_danych) pages->setCurrentWidget(data_);
    if (zmiana == ZmianaOkna::pasek) pokaz_pasek();
    else data_->odswiez(zmiana);
  };
  // The side panel's action "Pokaż/ukryj panel".
  auto* a_Panel = new QAction(this);
  a_Panel->setObjectName("a_Panel");
  a_Panel->setShortcut(QKeySequence(Qt::Key_F4));
  connect(a_Panel, &QAction::triggered, this, [this] { form_.panClick(true); });
  addAction(a_Panel);
  // Undo and redo of cell edits ("Cofnij", "Ponów"); their shortcuts come with
  // the window's other shortcuts below.
  a_Undo_ = new QAction(this);
  a_Undo_->setObjectName("a_Undo");
  connect(a_Undo_, &QAction::triggered, this, [this] { form_.a_UndoExecute(); });
  a_Redo_ = new QAction(this);
  a_Redo_->setObjectName("a_Redo");
  connect(a_Redo_, &QAction::triggered, this, [this] { form_.a_RedoExecute(); });
  for (QAction* a : {a_Undo_, a_Redo_}) {
    a->setEnabled(false);
    addAction(a);
  }
  // "&Utwórz" (in no menu; its shortcut comes with the window's others below):
  // makes the drawing and shows it in the preview, as the preview page does.
  auto* a_DrawMake = new QAction(this);
  a_DrawMake->setObjectName("a_DrawMake");
  connect(a_DrawMake, &QAction::triggered, this, [this] {
    data_->zakoncz_edycje();
    form_.rysuj_do_podgladu();
    podglad_->odswiez();
  });
  addAction(a_DrawMake);
  qApp->installEventFilter(this);

  auto* projekt = menuBar()->addMenu(QString());
  projekt->setObjectName("mm_project");
  QAction* a_ProjectNew = projekt->addAction(QString());
  a_ProjectNew->setObjectName("a_ProjectNew");
  a_ProjectNew->setShortcut(QKeySequence("Ctrl+N"));
  connect(a_ProjectNew, &QAction::triggered, this, [this] {
    form_.sb_nowy_projektClick();
    // A new project is typed into at once.
    fokus_w_siatce();
  });
  QAction* a_ProjectOpen = projekt->addAction(QString());
  a_ProjectOpen->setObjectName("a_ProjectOpen");
  a_ProjectOpen->setShortcut(QKeySequence("Ctrl+O"));
  connect(a_ProjectOpen, &QAction::triggered, this, [this] { form_.PJSB_otworzClick(); });
  a_ProjectSave_ = projekt->addAction(QString());
  a_ProjectSave_->setObjectName("a_ProjectSave");
  a_ProjectSave_->setShortcut(QKeySequence("Ctrl+S"));
  connect(a_ProjectSave_, &QAction::triggered, this, [this] { form_.a_ProjectSaveExecute(); });
  QAction* mi_SaveAs = projekt->addAction(QString());
  mi_SaveAs->setObjectName("mi_SaveAs");
  connect(mi_SaveAs, &QAction::triggered, this, [this] { form_.mi_SaveAsClick(); });
  projekt->addSeparator();
  for (std::size_t i = 0; i < recent_.size(); ++i) {
    recent_[i] = projekt->addAction(QString());
    recent_[i]->setObjectName(QString("plik%1").arg(i + 1));
    connect(recent_[i], &QAction::triggered, this, [this, i] { form_.plik1Click(i); });
  }
  projekt->addSeparator();
  QAction* a_ProjectData = projekt->addAction(QString());
  a_ProjectData->setObjectName("a_ProjectData");
  connect(a_ProjectData, &QAction::triggered, this, [this] { form_.a_ProjectDataExecute(); });
  QAction* a_Configuration = projekt->addAction(QString());
  a_Configuration->setObjectName("a_Configuration");
  connect(a_Configuration, &QAction::triggered, this, [this] { program_.okno_opcji->pokaz(); });
  QAction* a_Calculation = projekt->addAction(QString());
  a_Calculation->setObjectName("a_Calculation");
  connect(a_Calculation, &QAction::triggered, this, [this] { form_.a_CalculationExecute(); });
  QAction* a_PipeSystem = projekt->addAction(QString());
  a_PipeSystem->setObjectName("a_PipeSystem");
  connect(a_PipeSystem, &QAction::triggered, this, [this] { form_.a_PipeSystemExecute(); });
  projekt->addSeparator();
  QAction* mi_Import = projekt->addAction(QString());
  mi_Import->setObjectName("mi_Import");
  connect(mi_Import, &QAction::triggered, this, [this] { form_.mi_ImportClick(); });
  QAction* mi_Export = projekt->addAction(QString());
  mi_Export->setObjectName("mi_Export");
  connect(mi_Export, &QAction::triggered, this, [this] { form_.mi_ExportClick(); });
  projekt->addSeparator();
  QAction* a_Exit = projekt->addAction(QString());
  a_Exit->setObjectName("a_Exit");
  connect(a_Exit, &QAction::triggered, this, &QWidget::close);
  auto* pomoc = menuBar()->addMenu(QString());
  pomoc->setObjectName("mm_help");
  QAction* a_Autor = pomoc->addAction(QString());
  a_Autor->setObjectName("a_Autor");
  connect(a_Autor, &QAction::triggered, this, [this] { form_.SpeedButton5Click(); });
  // The tool bar of the project's commands.
  auto* pasek = addToolBar(QString());
  pasek->setObjectName("tb_projekt");
  for (QAction* a : {a_ProjectNew, a_ProjectOpen, a_ProjectSave_, a_ProjectData, a_Configuration, a_Calculation})
    pasek->addAction(a);
  // The node menu "Węzeł": the cell and node clipboard and the node commands.
  auto* wezel = menuBar()->addMenu(QString());
  wezel->setObjectName("mm_node");
  mm_node_ = wezel;
  const auto polecenie = [this, wezel](const char* nazwa, auto handler) {
    QAction* a = wezel->addAction(QString());
    a->setObjectName(nazwa);
    connect(a, &QAction::triggered, this, [this, handler] {
      handler();
      odswiez_akcje();
    });
    return a;
  };
  // Undo and redo of cell edits first; then the two clipboard groups, each
  // under a heading that says whether it takes the cell or the whole node.
  wezel->addAction(a_Undo_);
  wezel->addAction(a_Redo_);
  wezel->addSection(QString())->setObjectName("mi_CellGroup");
  polecenie("a_CellCopy", [this] { form_.a_CellCopyExecute(); });
  polecenie("a_CellCut", [this] { form_.a_CellCutExecute(); });
  polecenie("a_CellPaste", [this] { form_.a_CellPasteExecute(); });
  wezel->addSection(QString())->setObjectName("mi_NodeGroup");
  // In the order of the cell's group: copy, cut, paste.
  polecenie("a_NodeCopy", [this] { form_.mm_copyClick(); });
  polecenie("a_NodeCut", [this] { form_.a_NodeCutExecute(); });
  polecenie("a_NodePaste", [this] {
    form_.mm_pasteClick((QApplication::keyboardModifiers() & Qt::ControlModifier) != 0 &&
                        (QApplication::keyboardModifiers() & Qt::ShiftModifier) == 0);
  });
  wezel->addSeparator();
  polecenie("a_NodeInsert", [this] { form_.Wstaw1Click(); })->setShortcut(QKeySequence(Qt::Key_Insert));
  polecenie("a_NodeAdd", [this] { form_.Dodaj1Click(); });
  QAction* a_NodeDelete = polecenie("a_NodeDelete", [this] { form_.Usu1Click(); });
  a_NodeDelete_ = a_NodeDelete;
  // Opening the menu runs its own action, which offers deletion only when the
  // profile has a node.
  connect(wezel, &QMenu::aboutToShow, this, [this, a_NodeDelete] {
    form_.a_NodeExecute();
    a_NodeDelete->setEnabled(form_.a_Node_Enabled && form_.a_NodeDelete_Enabled);
  });
  polecenie("a_NodePasteFrom", [this] { form_.a_NodePasteFromExecute(); });
  polecenie("a_NodeInterpolation", [this] { form_.a_NodeInterpolationExecute(); });
  dodaj_menu_profilu();
  dodaj_menu_obiektow();
  mi_ObjectInsert_ = findChild<QMenu*>("mi_ObjectInsert");
  auto* rysunek = menuBar()->addMenu(QString());
  rysunek->setObjectName("mm_draw");
  QAction* a_DrawOpenCad = rysunek->addAction(QString());
  a_DrawOpenCad->setObjectName("a_DrawOpenCad");
  connect(a_DrawOpenCad, &QAction::triggered, this, [this] { form_.SpeedButton10Click(); });
  rysunek->addSeparator();
  QAction* a_Print = rysunek->addAction(QString());
  a_Print->setObjectName("a_Print");
  a_Print->setShortcut(QKeySequence("Ctrl+P"));
  connect(a_Print, &QAction::triggered, this, [this] { form_.sb_printClick(); });
  QAction* mi_PrinterSetup = rysunek->addAction(QString());
  mi_PrinterSetup->setObjectName("mi_PrinterSetup");
  connect(mi_PrinterSetup, &QAction::triggered, this, [this] { form_.mi_PrinterSetupClick(); });
  // Documents from templates, with the recent templates in a submenu.
  auto* narzedzia = menuBar()->addMenu(QString());
  narzedzia->setObjectName("mm_tools");
  QAction* a_Templates = narzedzia->addAction(QString());
  a_Templates->setObjectName("a_Templates");
  connect(a_Templates, &QAction::triggered, this, [this] { form_.a_TemplatesExecute(); });
  QMenu* pm_rec_skojarzone = narzedzia->addMenu(QString());
  pm_rec_skojarzone->setObjectName("pm_rec_skojarzone");
  for (std::size_t i = 0; i < recent_templates_.size(); ++i) {
    recent_templates_[i] = pm_rec_skojarzone->addAction(QString());
    recent_templates_[i]->setObjectName(QString("plis%1").arg(i + 1));
    connect(recent_templates_[i], &QAction::triggered, this, [this, i] { form_.plis1Click(i); });
  }
  narzedzia->addSeparator();
  a_SewageTreatmentPlant_ = narzedzia->addAction(QString());
  a_SewageTreatmentPlant_->setObjectName("a_SewageTreatmentPlant");
  a_SewageTreatmentPlant_->setCheckable(true);
  connect(narzedzia, &QMenu::aboutToShow, this, [this] { pokaz_strone_oczyszczalni(); });
  connect(a_SewageTreatmentPlant_, &QAction::triggered, this, [this, pages, oczyszczalnia] {
    const bool pokaz = form_.ts_SewageTreatmentPlant.a_SewageTreatmentPlantExecute();
    pokaz_strone_oczyszczalni();
    if (pokaz) {
      oczyszczalnia->odswiez();
      pages->setCurrentWidget(oczyszczalnia);
    }
  });
  narzedzia->addSeparator();
  // The warnings, the user's warning rules and the statistics.
  a_Warnings_ = narzedzia->addAction(QString());
  a_Warnings_->setObjectName("a_Warnings");
  connect(a_Warnings_, &QAction::triggered, this, [this] { form_.a_WarningsExecute(); });
  QAction* a_UserWarnings = narzedzia->addAction(QString());
  a_UserWarnings->setObjectName("a_UserWarnings");
  connect(a_UserWarnings, &QAction::triggered, this, [this] {
    form_.a_UserWarningsExecute();
    odswiez_akcje();
  });
  QAction* a_Statistic = narzedzia->addAction(QString());
  a_Statistic->setObjectName("a_Statistic");
  connect(a_Statistic, &QAction::triggered, this, [this] {
    form_.SpeedButton9Click((QApplication::keyboardModifiers() & Qt::ControlModifier) != 0);
    odswiez_akcje();
  });
  connect(narzedzia, &QMenu::aboutToShow, this, [this] { odswiez(); });
  narzedzia->addSeparator();
  // The editors of the lists placed along the profile: each checks the
  // profile's nodes and prepares its working line before it opens. Their
  // shortcuts come with the window's other shortcuts below.
  auto* edytory = addToolBar(QString());
  edytory->setObjectName("tb_edytory");
  const auto edytor = [this, narzedzia, edytory](const char* nazwa, void (TForm1::*handler)()) {
    QAction* a = narzedzia->addAction(QString());
    a->setObjectName(nazwa);
    connect(a, &QAction::triggered, this, [this, handler] {
      data_->zakoncz_edycje();
      (form_.*handler)();
      odswiez();
    });
    edytory->addAction(a);
  };
  edytor("a_Crossing", &TForm1::tb_kolizjeClick);
  edytor("a_ProtectingTubes", &TForm1::a_ProtectingTubesExecute);
  edytor("a_CrossSections", &TForm1::a_CrossSectionsExecute);
  edytor("a_TerrainDescription", &TForm1::a_TerrainDescriptionExecute);
  edytor("a_BoundaryDescription", &TForm1::a_BoundaryDescriptionExecute);
  edytor("a_Ordinates", &TForm1::a_OrdinatesExecute);
  narzedzia->addSeparator();
  QAction* mi_StayOnTop = narzedzia->addAction(QString());
  mi_StayOnTop->setObjectName("mi_StayOnTop");
  mi_StayOnTop->setCheckable(true);
  connect(mi_StayOnTop, &QAction::triggered, this, [this, mi_StayOnTop] {
    form_.mi_StayOnTopClick();
    mi_StayOnTop->setChecked(form_.mi_StayOnTop_Checked);
    setWindowFlag(Qt::WindowStaysOnTopHint, form_.mi_StayOnTop_Checked);
    show();
  });
  QAction* a_Upgrades = pomoc->addAction(QString());
  a_Upgrades->setObjectName("a_Upgrades");
  connect(a_Upgrades, &QAction::triggered, this, [this] { form_.a_UpgradesExecute(); });
  // The shortcuts of the commands the window has.
  for (const Skrot& skrot : skroty_okna_glownego())
    if (auto* action = findChild<QAction*>(QString::fromLatin1(skrot.polecenie.data(),
                                                               static_cast<qsizetype>(skrot.polecenie.size()))))
      action->setShortcut(QKeySequence::fromString(
          QString::fromLatin1(skrot.klawisze.data(), static_cast<qsizetype>(skrot.klawisze.size())),
          QKeySequence::PortableText));
  // The form may have changed without telling: the menu shows "Zapisz" as
  // leaving would answer.
  connect(projekt, &QMenu::aboutToShow, this, [this] {
    form_.odswiez_zapisz();
    odswiez();
  });
  // Whatever a command changed, "Zapisz" says so: a road that does not mark
  // the project is caught by what its file would hold.
  for (QAction* a : findChildren<QAction*>()) connect(a, &QAction::triggered, this, [this] { po_poleceniu(); });
  pokaz_teksty(this, form_);
  odswiez();
}

void MainWindowView::po_poleceniu() {
  if (po_poleceniu_zaplanowane_) return;
  po_poleceniu_zaplanowane_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        po_poleceniu_zaplanowane_ = false;
        sprawdz_zapis();
      },
      Qt::QueuedConnection);
}

void MainWindowView::zaplanuj_sprawdzenie_zapisu() {
  // The check's own report of what it found asks for no other.
  if (!sprawdzam_zapis_) sprawdzenie_zapisu_->start();
}

void MainWindowView::sprawdz_zapis() {
  sprawdzenie_zapisu_->stop();
  QElapsedTimer czas;
  czas.start();
  sprawdzam_zapis_ = true;
  form_.odswiez_zapisz();
  sprawdzam_zapis_ = false;
  // A check that took long waits for a pause from then on, so that typing
  // never waits for it; a quick one follows every key.
  sprawdzenie_zapisu_->setInterval(czas.elapsed() > 10 ? 300 : 0);
  odswiez_akcje();
}

void MainWindowView::dodaj_menu_profilu() {
  auto* profil = menuBar()->addMenu(QString());
  profil->setObjectName("mi_Profile");
  const auto akcja = [this](const char* nazwa, auto handler) {
    auto* a = new QAction(this);
    a->setObjectName(nazwa);
    connect(a, &QAction::triggered, this, [this, handler] {
      data_->zakoncz_edycje();
      handler();
      odswiez_akcje();
    });
    return a;
  };
  QAction* nowy = akcja("a_ProfileNew", [this] { form_.Dodajodcinek1Click(); });
  QAction* powiel = akcja("a_ProfileDuplicate", [this] { form_.a_ProfileDuplicateExecute(); });
  QAction* usun = akcja("a_ProfileDelete", [this] { form_.a_ProfileDeleteExecute(); });
  QAction* nazwa = akcja("a_ProfileRename", [this] { form_.mi_ChangeNameClick(); });
  a_ProfileMarkAsMain_ = akcja("a_ProfileMarkAsMain", [this] { form_.a_ProfileMarkAsMainExecute(); });
  a_ProfileMarkAsMain_->setCheckable(true);
  QAction* szukaj = akcja("a_SearchNodeProfil", [this] { form_.a_SearchNodeProfilExecute(); });
  szukaj->setShortcut(QKeySequence("Ctrl+F"));
  QAction* odwroc = akcja("a_ProfileChangeOrder", [this] { form_.a_ProfileChangeOrderExecute(); });
  QAction* dolacz = akcja("a_ProfileJoin", [this] { form_.a_ProfileJoinExecute(); });
  a_ProfileSplit_ = akcja("a_ProfileSplit", [this] { form_.a_ProfileSplitExecute(); });
  for (QAction* a : {nowy, powiel, usun, nazwa, a_ProfileMarkAsMain_, odwroc, dolacz, a_ProfileSplit_}) profil->addAction(a);
  profil->addSeparator();
  profil->addAction(szukaj);
  // Routes from DXF files, and the automatic crossings and plot boundaries.
  profil->addSeparator();
  for (const char* pozycja : {"mi_ImportFromDxfFile", "mi_ImportCrossingsFromDxfFile", "mi_ImportBoundariesFromDxfFile"}) {
    QAction* a = akcja(pozycja, [this, pozycja] { form_.mi_ImportFromDxfFileClick(pozycja); });
    profil->addAction(a);
    if (std::string_view(pozycja) == "mi_ImportCrossingsFromDxfFile") mi_ImportCrossingsFromDxfFile_ = a;
  }
  profil->addAction(akcja("mi_SearchAndAddCrossings", [this] { form_.mi_SearchAndAddCrossingsClick(); }));
  QMenu* kolizje = profil->addMenu(QString());
  kolizje->setObjectName("mi_RemoveAutoCrossings");
  kolizje->addAction(akcja("mi_RemoveAutoCrossingsFromCurrentProfile",
                           [this] { form_.mi_RemoveAutoCrossingsFromCurrentProfileClick(); }));
  kolizje->addAction(
      akcja("mi_RemoveAutoCrossingsFromProject", [this] { form_.mi_RemoveAutoCrossingsFromProjectClick(); }));
  QMenu* granice = profil->addMenu(QString());
  granice->setObjectName("mi_RemoveAutoBoundaries");
  granice->addAction(akcja("mi_RemoveAutoBoundariesFromCurrentProfile",
                           [this] { form_.mi_RemoveAutoBoundariesFromCurrentProfileClick(); }));
  granice->addAction(
      akcja("mi_RemoveAutoBoundariesFromProject", [this] { form_.mi_RemoveAutoBoundariesFromProjectClick(); }));
  connect(profil, &QMenu::aboutToShow, this, [this] {
    form_.mi_ProfileClick();
    odswiez_akcje();
  });

  // The tab pop-up: the same commands and the draw filters of "Uwzględnij".
  pm_tabs_ = new QMenu(this);
  pm_tabs_->setObjectName("pm_tabs");
  for (QAction* a : {nowy, powiel, usun, nazwa, a_ProfileMarkAsMain_, odwroc, dolacz}) pm_tabs_->addAction(a);
  mi_Draw_ = pm_tabs_->addMenu(QString());
  mi_Draw_->setObjectName("mi_Draw");
  mi_Draw_->addAction(akcja("mi_that1", [this] { form_.mi_that1Click(); }));
  mi_Draw_->addAction(akcja("mi_only1", [this] { form_.mi_only1Click(); }));
  mi_OnlyTheSameType_ = akcja("mi_OnlyTheSameType", [this] { form_.mi_OnlyTheSameTypeClick(); });
  mi_Draw_->addAction(mi_OnlyTheSameType_);
  mi_Draw_->addAction(akcja("mi_AllWithout1", [this] { form_.mi_AllWithout1Click(); }));
  mi_Draw_->addAction(akcja("mi_All", [this] { form_.mi_AllClick(); }));
  connect(pm_tabs_, &QMenu::aboutToShow, this, [this] {
    form_.pm_tabsPopup();
    mi_OnlyTheSameType_->setText(to_qt(form_.mi_OnlyTheSameType_Caption));
    mi_Draw_->menuAction()->setCheckable(true);
    mi_Draw_->menuAction()->setChecked(form_.mi_Draw_Checked);
    odswiez_akcje();
  });
  if (auto* pasek = qobject_cast<ProfileTabBar*>(data_->tab_profile()))
    pasek->pm_tabs = [this](const QPoint& gdzie) { pm_tabs_->popup(gdzie); };
}

MainWindowView::~MainWindowView() {
  qApp->removeEventFilter(this);
  // The side panel goes down with its own page.
  data_->panel_na_stronie(nullptr);
  form_.zmieniono = nullptr;
  form_.fokus_w_siatce = nullptr;
  form_.fokus_na_podgladzie = nullptr;
  form_.a_ExitExecute = nullptr;
}

void MainWindowView::pokaz_pasek() {
  bar_->setText(to_qt(form_.Bar_Panel0.empty() ? form_.Bar_SimpleText : form_.Bar_Panel0));
  QPalette paleta = bar_->palette();
  paleta.setColor(QPalette::Window, form_.Bar_Color == clBtnFace ? statusBar()->palette().color(QPalette::Window)
                                                                 : kolor_qt(form_.Bar_Color));
  bar_->setPalette(paleta);
}

void MainWindowView::odswiez_akcje() {
  form_.odswiez_zapisz_z_flagi();
  a_ProjectSave_->setEnabled(form_.a_ProjectSave_Enabled);
  form_.odswiez_rozdzielenie();
  if (a_ProfileSplit_) a_ProfileSplit_->setEnabled(form_.a_ProfileSplit_Enabled);
  if (mi_ImportCrossingsFromDxfFile_) mi_ImportCrossingsFromDxfFile_->setEnabled(form_.mi_ImportCrossingsFromDxfFile_Enabled);
  if (a_ProfileMarkAsMain_) {
    a_ProfileMarkAsMain_->setEnabled(form_.a_ProfileMarkAsMain_Enabled);
    a_ProfileMarkAsMain_->setChecked(form_.a_ProfileMarkAsMain_Checked);
  }
  if (a_Warnings_) a_Warnings_->setEnabled(form_.a_Warnings_Enabled);
  pokaz_strone_oczyszczalni();
  odswiez_strone();
}

void MainWindowView::pokaz_strone_oczyszczalni() {
  auto* pages = qobject_cast<QTabWidget*>(strony_);
  if (pages == nullptr || oczyszczalnia_ == nullptr) return;
  const bool pokaz = form_.ts_SewageTreatmentPlant.ts_SewageTreatmentPlant_TabVisible();
  if (a_SewageTreatmentPlant_ != nullptr) a_SewageTreatmentPlant_->setChecked(pokaz);
  const int i = pages->indexOf(oczyszczalnia_);
  if (pages->isTabVisible(i) == pokaz) return;
  // The page goes away from under the user to the data page, not to whichever page follows it.
  if (!pokaz && pages->currentWidget() == oczyszczalnia_) pages->setCurrentWidget(data_);
  pages->setTabVisible(i, pokaz);
}

namespace {

// A menu, its submenus and all their commands, keys included, enabled or not.
void wlacz_menu(QMenu* menu, bool wlaczone) {
  menu->menuAction()->setEnabled(wlaczone);
  for (QAction* a : menu->actions()) {
    if (a->menu() != nullptr) wlacz_menu(a->menu(), wlaczone);
    else a->setEnabled(wlaczone);
  }
}

}  // namespace

void MainWindowView::odswiez_strone() {
  // The node menu (undo and redo of cell edits with it) and the object menu
  // act on the node grid: from their menus and by their keys only while the
  // data page shows. Off it, Insert, Ctrl+3 and Ctrl+Z are the keys of the
  // page that shows ("Widok poprzedni" on the preview).
  const bool dane = form_.a_Node_Enabled;
  if (mm_node_ != nullptr) wlacz_menu(mm_node_, dane);
  if (mi_ObjectInsert_ != nullptr) wlacz_menu(mi_ObjectInsert_, form_.mi_ObjectInsert_Enabled);
  a_Undo_->setEnabled(dane && form_.a_Undo_Enabled);
  a_Redo_->setEnabled(dane && form_.a_Redo_Enabled);
  if (a_NodeDelete_ != nullptr) a_NodeDelete_->setEnabled(dane && form_.a_NodeDelete_Enabled);
  // The side panel stands on the data and preview pages only.
  if (auto* a_Panel = findChild<QAction*>("a_Panel", Qt::FindDirectChildrenOnly)) a_Panel->setEnabled(form_.a_Panel_Enabled);
}

void MainWindowView::fokus_w_siatce() { data_->fokus(); }

bool MainWindowView::skrot_okna(QObject* watched, QKeyEvent* k) {
  auto* w = qobject_cast<QWidget*>(watched);
  if (w == nullptr || w->window() != this || k->key() == Qt::Key_unknown) return false;
  // Insert typed into a text box is the box's own key, not the node insertion.
  if (k->key() == Qt::Key_Insert && qobject_cast<QLineEdit*>(watched) != nullptr) {
    k->accept();
    return true;
  }
  const QKeySequence klawisze(k->keyCombination());
  for (QAction* a : findChildren<QAction*>())
    if (!a->shortcut().isEmpty() && a->shortcut() == klawisze) {
      // The window's shortcuts come before a cell editor's own keys: what is
      // typed is committed first, so the command acts on it (Ctrl+S saves it,
      // Ctrl+Z takes it back), and the command's state follows the form's.
      // "Zapisz" answers at once whether there is work to save, however
      // quickly the key followed the edit.
      data_->zakoncz_edycje();
      if (a == a_ProjectSave_) form_.odswiez_zapisz();
      odswiez_akcje();
      return true;
    }
  return false;
}

bool MainWindowView::eventFilter(QObject* watched, QEvent* event) {
  // Not accepted, the override lets the shortcut through to the action.
  if (event->type() == QEvent::ShortcutOverride && skrot_okna(watched, static_cast<QKeyEvent*>(event))) return true;
  // A key reaches the window it was typed in first, then its widgets: the hook
  // sees it once, at the window.
  if (event->type() == QEvent::KeyPress && qobject_cast<QWindow*>(watched) != nullptr) {
    const auto* k = static_cast<const QKeyEvent*>(event);
    // The keypad's plus and minus zoom the preview, typed into this window or
    // into the floating preview, but not into a text box; a key that zoomed
    // is used up.
    if ((k->modifiers() & Qt::KeypadModifier) && (k->key() == Qt::Key_Plus || k->key() == Qt::Key_Minus) &&
        (watched == windowHandle() || watched == podglad_->okno()->windowHandle()) && !pole_tekstu() &&
        form_.klawisz_zoomu(k->key() == Qt::Key_Plus))
      return true;
    TForm1::TMsg msg;
    msg.key_down = true;
    msg.key = klawisz_z_qt(k->key());
    msg.ctrl = (k->modifiers() & Qt::ControlModifier) != 0;
    form_.Active = QApplication::activeWindow() != nullptr;
    bool handled = false;
    form_.AppMessage(msg, handled);
  }
  // A key or a click may have changed the project (a typed cell, a paste, a
  // command, a box of the title block, a row of the preview's table menu, an
  // edit in any other window): the actions that follow its state ("Zapisz",
  // undo and redo) are brought up to date once the event is handled,
  // whatever handled it, and "Zapisz" to what the project's file would hold
  // once the user pauses.
  if (event->type() == QEvent::KeyRelease || event->type() == QEvent::MouseButtonRelease) {
    QMetaObject::invokeMethod(this, [this] { odswiez_akcje(); }, Qt::QueuedConnection);
    zaplanuj_sprawdzenie_zapisu();
  }
  // A click on the window's own surface, where no control stands (as beside
  // the pages' tabs): the form shows or hides the side panel, on the data and
  // preview pages. The click is the surface's: it goes on to no other widget.
  if ((event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease) &&
      (watched == this || watched == strony_)) {
    auto* w = static_cast<QWidget*>(watched);
    auto* m = static_cast<QMouseEvent*>(event);
    const QPoint p = m->position().toPoint();
    if (m->button() == Qt::LeftButton && w->childAt(p) == nullptr) {
      if (event->type() == QEvent::MouseButtonPress) {
        wcisnieta_powierzchnia_ = watched;
      } else if (wcisnieta_powierzchnia_ == watched) {
        wcisnieta_powierzchnia_ = nullptr;
        if (w->rect().contains(p)) form_.FormClick();
      }
      event->accept();
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void MainWindowView::odswiez() {
  setWindowTitle(to_qt(form_.Caption));
  odswiez_akcje();
  // The treatment-plant page's computed texts (after a switch of language too).
  if (auto* oczyszczalnia = findChild<TreatmentPlantPage*>()) oczyszczalnia->odswiez();
  for (std::size_t i = 0; i < recent_.size(); ++i) {
    recent_[i]->setText(QString("&%1 ").arg(i + 1) + to_qt(form_.PM_rec.podpis(i)));
    recent_[i]->setToolTip(to_qt(form_.PM_rec.pliki[i]));
    recent_[i]->setVisible(form_.PM_rec.widoczny(i));
  }
  for (std::size_t i = 0; i < recent_templates_.size(); ++i) {
    const ListaOstatnich& szablony = form_.pm_rec_skojarzone;
    recent_templates_[i]->setText(QString("&%1 ").arg(i + 1) + to_qt(szablony.podpis(i)));
    recent_templates_[i]->setToolTip(to_qt(szablony.pliki[i]));
    recent_templates_[i]->setVisible(szablony.widoczny(i));
  }
}

void MainWindowView::closeEvent(QCloseEvent* event) {
  if (!form_.FormCloseQuery()) {
    event->ignore();
    return;
  }
  // The window's state as the closing writes it.
  form_.WindowState_Maximized = isMaximized();
  const QRect g = normalGeometry();
  form_.Left = g.left();
  form_.Top = g.top();
  form_.Width = g.width();
  form_.Height = g.height();
  form_.FormClose();
  event->accept();
  QApplication::quit();
}

FormView::FormView(platform::Form& form, QWidget* parent) : QDialog(parent), form_(form) {
  setObjectName(to_qt(form.class_name()));
  setWindowTitle(to_qt(form.Caption));
  auto* layout = new QVBoxLayout(this);
  podpis_ = new QLabel(to_qt(form.Caption), this);
  layout->addWidget(podpis_);
}

void FormView::odswiez() { podpis_->setText(to_qt(form_.Caption)); }

void FormView::closeEvent(QCloseEvent* event) {
  // Closing a dialog only hides it; its form lives on.
  form_.Visible = false;
  QDialog::closeEvent(event);
}

Views::Views(Program& program, QtWindowHost& host) : host_(host) {
  // The main window is built at once; a dialog's view when it is first needed.
  for (platform::Form* form : program.okna()) {
    if (form == program.Form1.get()) {
      main_ = std::make_unique<MainWindowView>(program, *program.Form1);
      host.bind(*form, main_.get());
    } else if (form == program.tPreview.get()) {
      // The floating preview is the preview page's own window.
      host.bind(*form, main_->podglad().okno());
    } else {
      host.bind_later(*form, [this, &program, form]() -> QWidget* {
        std::unique_ptr<QWidget> view;
        if (form == program.okno_opcji.get()) view = std::make_unique<OptionsView>(*program.okno_opcji);
        else if (form == program.tdane.get()) view = std::make_unique<TdaneView>(program, *program.tdane);
        else if (form == program.tkolory.get()) view = std::make_unique<KoloryView>(*program.tkolory);
        else if (form == program.tMedia.get()) view = std::make_unique<MediaView>(*program.tMedia);
        else if (form == program.tcols.get()) view = std::make_unique<ColsView>(*program.tcols);
        else if (form == program.tNewValue.get()) view = std::make_unique<NewValueView>(*program.tNewValue);
        else if (form == program.toprog.get()) view = std::make_unique<AboutView>(*program.toprog);
        else if (form == program.tustawienia_wydruku.get())
          view = std::make_unique<WydrukView>(*program.tustawienia_wydruku);
        else if (form == program.tWarnings.get()) view = std::make_unique<WarningsView>(*program.tWarnings);
        else if (form == program.traport.get()) view = std::make_unique<StatisticsView>(*program.traport);
        else if (form == program.tskojarzone.get()) view = std::make_unique<SkojarzoneView>(*program.tskojarzone);
        else if (form == program.twstaw_tab.get()) view = std::make_unique<TwstawTabView>(*program.twstaw_tab);
        else if (form == program.tSearch.get()) view = std::make_unique<TtSearchView>(*program.tSearch);
        else if (form == program.tImport.get()) view = std::make_unique<ImportView>(*program.tImport);
        else if (form == program.tDXFImport.get()) view = std::make_unique<DxfImportView>(*program.tDXFImport);
        else if (form == program.tKosztorys.get())
          view = std::make_unique<EstimateView>(program, *program.tKosztorys);
        else if (form == program.tKosztorysProp.get())
          view = std::make_unique<EstimatePropView>(*program.tKosztorysProp);
        else if (form == program.tKosztorysOptions.get())
          view = std::make_unique<EstimateOptionsView>(*program.tKosztorysOptions);
        else if (form == program.tKosztorysAlias.get())
          view = std::make_unique<EstimateAliasView>(*program.tKosztorysAlias);
        else if (form == program.tKosztorysPoz.get())
          view = std::make_unique<PositionView>(*program.tKosztorysPoz);
        else if (form == program.tAdd.get()) view = std::make_unique<AddView>(*program.tAdd);
        else if (form == program.tMaterials.get()) view = std::make_unique<MaterialsView>(*program.tMaterials);
        else if (form == program.tMaterialProp.get())
          view = std::make_unique<MaterialPropView>(*program.tMaterialProp);
        else if (form == program.tkolizje.get()) view = std::make_unique<KolizjeView>(*program.tkolizje);
        else if (form == program.tcopy.get()) view = std::make_unique<CopyView>(*program.tcopy);
        else if (form == program.tprzekroje.get()) view = widok_przekrojow(*program.tprzekroje);
        else if (form == program.tOrdinates.get()) view = widok_rzednych(*program.tOrdinates);
        else if (form == program.tGeo.get()) view = std::make_unique<GeoView>(*program.tGeo);
        else if (form == program.toslonowe.get()) view = widok_oslonowych(*program.toslonowe);
        else if (form == program.tTerrainDesc.get()) view = widok_opisow_terenu(*program.tTerrainDesc);
        else if (form == program.tBoundaryDesc.get()) view = widok_granic(*program.tBoundaryDesc);
        else if (form == program.tObjectProp.get()) view = std::make_unique<ObjectPropView>(*program.tObjectProp);
        else if (form == program.tObjects.get()) view = std::make_unique<ObjectsView>(*program.tObjects);
        else if (form == program.tSumps.get()) view = std::make_unique<SumpsView>(*program.tSumps);
        else if (form == program.tarmatura.get()) view = std::make_unique<ArmaturaView>(*program.tarmatura);
        else if (form == program.tPipesParams.get()) view = std::make_unique<PipesParamsView>(*program.tPipesParams);
        else if (form == program.tPipeSystem.get()) view = std::make_unique<PipeSystemView>(*program.tPipeSystem);
        else view = std::make_unique<FormView>(*form);
        dialogs_.push_back(std::move(view));
        return dialogs_.back().get();
      });
    }
  }
}

Views::~Views() {
  host_.unbind_all();
  dialogs_.clear();
  main_.reset();
}

QWidget* Views::view_of(platform::Form& form) const { return host_.view(form); }

}  // namespace zen::ui
