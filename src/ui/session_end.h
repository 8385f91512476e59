#pragma once
// The end of the session by a signal: SIGTERM, SIGHUP and SIGINT (a logout,
// a shutdown, a closed terminal, Ctrl+C in it) end the program as a quit with
// no one to ask.
// The handler only writes a byte to a pipe; the event loop reads it (the
// loop of a question being asked too) and ends the main window's session
// (TForm1::koniec_sesji), then leaves every loop. The signals then have their
// default action again: should the program still run, a second one ends it.
#include <QObject>

class QSocketNotifier;

namespace zen {
class TForm1;
}

namespace zen::ui {

class SessionEnd : public QObject {
  Q_OBJECT
public:
  // Installs the handlers of SIGTERM, SIGHUP and SIGINT for the process; one at a time.
  explicit SessionEnd(TForm1& form, QObject* parent = nullptr);
  // Gives the signals back their default action.
  ~SessionEnd() override;
  SessionEnd(const SessionEnd&) = delete;
  SessionEnd& operator=(const SessionEnd&) = delete;
  // A signal ended the session: the program ends, also when it came before
  // the event loop ran (while a question of the start was asked).
  bool ended() const { return ended_; }

private:
  void signalled();
  TForm1& form_;
  bool ended_ = false;
  QSocketNotifier* notifier_ = nullptr;
  int pipe_[2] = {-1, -1};
};

}  // namespace zen::ui
