#include "ui/views.h"

#include "configuration/ttopcje.h"
#include "mainwindow/tform1.h"
#include "model/program.h"
#include "model/windows.h"
#include "ui/options_view.h"
#include "ui/qt_services.h"
#include "ui/tdane_view.h"
#include "ui/title_block_page.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zen::ui {

MainWindowView::MainWindowView(Program& program, TForm1& form) : program_(program), form_(form) {
  setObjectName("Form1");
  setWindowTitle(to_qt(form.Caption));
  resize(1000, 700);
  // The main page control: the title-block page among the main window's pages.
  auto* pages = new QTabWidget(this);
  pages->setObjectName("PageControl1");
  auto* metryka = new TitleBlockPage(form.ts_InfoTable, pages);
  metryka->setObjectName("ts_InfoTable");
  pages->addTab(metryka, "&Metryka");
  setCentralWidget(pages);
  statusBar();

  auto* projekt = menuBar()->addMenu("&Projekt");
  QAction* a_ProjectNew = projekt->addAction("&Nowy");
  a_ProjectNew->setObjectName("a_ProjectNew");
  a_ProjectNew->setShortcut(QKeySequence("Ctrl+N"));
  connect(a_ProjectNew, &QAction::triggered, this, [this] { form_.sb_nowy_projektClick(); });
  QAction* a_ProjectOpen = projekt->addAction("Otwórz...");
  a_ProjectOpen->setObjectName("a_ProjectOpen");
  a_ProjectOpen->setShortcut(QKeySequence("Ctrl+O"));
  connect(a_ProjectOpen, &QAction::triggered, this, [this] { form_.PJSB_otworzClick(); });
  a_ProjectSave_ = projekt->addAction("Zapisz");
  a_ProjectSave_->setObjectName("a_ProjectSave");
  a_ProjectSave_->setShortcut(QKeySequence("Ctrl+S"));
  connect(a_ProjectSave_, &QAction::triggered, this, [this] { form_.a_ProjectSaveExecute(); });
  QAction* mi_SaveAs = projekt->addAction("Zapisz jako...");
  mi_SaveAs->setObjectName("mi_SaveAs");
  connect(mi_SaveAs, &QAction::triggered, this, [this] { form_.mi_SaveAsClick(); });
  projekt->addSeparator();
  for (std::size_t i = 0; i < recent_.size(); ++i) {
    recent_[i] = projekt->addAction(QString());
    recent_[i]->setObjectName(QString("plik%1").arg(i + 1));
    connect(recent_[i], &QAction::triggered, this, [this, i] { form_.plik1Click(i); });
  }
  projekt->addSeparator();
  QAction* a_ProjectData = projekt->addAction("O projekcie...");
  a_ProjectData->setObjectName("a_ProjectData");
  connect(a_ProjectData, &QAction::triggered, this, [this] { form_.a_ProjectDataExecute(); });
  QAction* a_Configuration = projekt->addAction("&Konfiguracja");
  a_Configuration->setObjectName("a_Configuration");
  connect(a_Configuration, &QAction::triggered, this, [this] { program_.okno_opcji->pokaz(); });
  projekt->addSeparator();
  QAction* a_Exit = projekt->addAction("Za&kończ");
  a_Exit->setObjectName("a_Exit");
  connect(a_Exit, &QAction::triggered, this, &QWidget::close);
  // The form may have changed without telling (an edit enables saving).
  connect(projekt, &QMenu::aboutToShow, this, [this] { odswiez(); });
  odswiez();
}

void MainWindowView::odswiez() {
  setWindowTitle(to_qt(form_.Caption));
  a_ProjectSave_->setEnabled(form_.a_ProjectSave_Enabled);
  for (std::size_t i = 0; i < recent_.size(); ++i) {
    recent_[i]->setText(QString("&%1 ").arg(i + 1) + to_qt(form_.PM_rec.podpis(i)));
    recent_[i]->setToolTip(to_qt(form_.PM_rec.pliki[i]));
    recent_[i]->setVisible(form_.PM_rec.widoczny(i));
  }
}

void MainWindowView::closeEvent(QCloseEvent* event) {
  if (!form_.FormCloseQuery()) {
    event->ignore();
    return;
  }
  form_.FormClose();
  event->accept();
  QApplication::quit();
}

FormView::FormView(platform::Form& form, QWidget* parent) : QDialog(parent), form_(form) {
  setObjectName(to_qt(form.class_name()));
  setWindowTitle(to_qt(form.Caption));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(to_qt(form.Caption), this));
}

void FormView::closeEvent(QCloseEvent* event) {
  // Closing a dialog only hides it; its form lives on.
  form_.Visible = false;
  QDialog::closeEvent(event);
}

Views::Views(Program& program, QtWindowHost& host) : host_(host) {
  for (platform::Form* form : program.okna()) {
    if (form == program.Form1.get()) {
      main_ = std::make_unique<MainWindowView>(program, *program.Form1);
      host.bind(*form, main_.get());
    } else if (form == program.okno_opcji.get()) {
      auto view = std::make_unique<OptionsView>(*program.okno_opcji);
      host.bind(*form, view.get());
      dialogs_.push_back(std::move(view));
    } else if (form == program.tdane.get()) {
      auto view = std::make_unique<TdaneView>(program, *program.tdane);
      host.bind(*form, view.get());
      dialogs_.push_back(std::move(view));
    } else {
      auto view = std::make_unique<FormView>(*form);
      host.bind(*form, view.get());
      dialogs_.push_back(std::move(view));
    }
  }
}

Views::~Views() = default;

QWidget* Views::view_of(platform::Form& form) const { return host_.view(form); }

}  // namespace zen::ui
