#include "ui/session_end.h"

#include "mainwindow/tform1.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace zen::ui {

namespace {

// The signals that end the session: a logout or shutdown, a closed terminal,
// Ctrl+C in the terminal that started the program.
constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

// The write end of the pipe the handler writes to; -1 while none is installed.
volatile std::sig_atomic_t pipe_in = -1;

void on_signal(int) {
  const int saved = errno;
  const char byte = 1;
  if (pipe_in >= 0) {
    const ssize_t written = ::write(pipe_in, &byte, 1);
    static_cast<void>(written);
  }
  errno = saved;
}

void set_handler(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(signal, &action, nullptr);
}

}  // namespace

SessionEnd::SessionEnd(TForm1& form, QObject* parent) : QObject(parent), form_(form) {
  if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) return;
  pipe_in = pipe_[1];
  notifier_ = new QSocketNotifier(pipe_[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &SessionEnd::signalled);
  for (const int signal : kSignals) set_handler(signal, on_signal);
}

SessionEnd::~SessionEnd() {
  for (const int signal : kSignals) set_handler(signal, SIG_DFL);
  pipe_in = -1;
  delete notifier_;
  for (int fd : pipe_)
    if (fd >= 0) ::close(fd);
}

void SessionEnd::signalled() {
  char bytes[16];
  while (::read(pipe_[0], bytes, sizeof bytes) > 0) {
  }
  notifier_->setEnabled(false);
  ended_ = true;
  form_.koniec_sesji();
  // Leaves the loops without closing the windows, which would ask about
  // saving: the main one, or a question's before the main one runs.
  QCoreApplication::exit(0);
  for (const int signal : kSignals) set_handler(signal, SIG_DFL);
}

}  // namespace zen::ui
