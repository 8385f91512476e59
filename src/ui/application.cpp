#include "ui/application.h"

#include "quantities/ttkosztorysoptions.h"

#include "configuration/ttopcje.h"
#include "mainwindow/tform1.h"
#include "ui/qt_translation.h"

#include <QApplication>
#include <QLocale>

namespace zen::ui {

Application::Application(std::vector<std::string> arguments) {
  QApplication::setApplicationName("Zentaril");
  // The program ends when its main window closes, not when its last window does.
  QApplication::setQuitOnLastWindowClosed(false);
  program_ = std::make_unique<Program>(services_.services());
  program_->argumenty = std::move(arguments);
  scope_ = std::make_unique<ProgramScope>(*program_);
  program_->create_windows();
  // Reals follow the system's decimal separator from the first reading of the settings on.
  const QString separator = QLocale::system().decimalPoint();
  if (separator == "," || separator == ".") program_->okno_opcji->ustaw_separator(separator.front().toLatin1());
  ustaw_jezyk_qt(program_->okno_opcji->jezyk());
  ustaw_zrodlo_jezyka_qt([p = program_.get()] { return p->okno_opcji->jezyk(); });
  views_ = std::make_unique<Views>(*program_, services_.window_host);
  // A logout or shutdown ends the program as a quit does.
  session_end_ = std::make_unique<SessionEnd>(*program_->Form1);
}

Application::~Application() {
  ustaw_zrodlo_jezyka_qt({});
  session_end_.reset();
  if (program_ && program_->Form1) program_->Form1->FormDestroy();
  // The ignored estimate positions are kept for the next run.
  if (program_ && program_->tKosztorysOptions) program_->tKosztorysOptions->FormDestroy();
  views_.reset();
  scope_.reset();
  program_.reset();
}

int Application::run() {
  start();
  if (ended()) return 0;
  return QApplication::exec();
}

void Application::start() {
  program_->Form1->Show();
  program_->Form1->FormShow();
  // The session ended while the start asked: the program goes no further.
  if (ended()) return;
  // The first show reads the user's settings: Qt speaks their language.
  ustaw_jezyk_qt(program_->okno_opcji->jezyk());
  // The program starts ready for typing: the focus in the node grid.
  views_->main_window().fokus_w_siatce();
}

}  // namespace zen::ui
