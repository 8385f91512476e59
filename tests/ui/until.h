#pragma once
// Waiting in a view test for what the program does, with no time bound: the
// test goes on as soon as the state is reached, however slow the machine is.
// A state never reached is a hang, which ctest's timeout stops.
#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>
#include <QtTest>

#include <functional>
#include <limits>
#include <utility>

namespace zen::test {

inline constexpr int kBezLimitu = std::numeric_limits<int>::max();

// Processes events until `condition` holds.
template <typename Condition>
bool until(Condition condition) {
  return QTest::qWaitFor(condition, kBezLimitu);
}

// Delivers the events that are pending and those they post in turn (a
// layout, a resize, a repaint, a step the program left for the event loop).
inline void settle() {
  for (int pass = 0; pass < 3; ++pass) {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// Processes events until the widget's window is on the screen / active.
inline bool exposed(QWidget* widget) { return QTest::qWaitForWindowExposed(widget, kBezLimitu); }
inline bool active(QWidget* widget) { return QTest::qWaitForWindowActive(widget, kBezLimitu); }

// While it lives, calls `shown` with each widget of type W as the widget is
// shown: for a window that comes and goes on its own, such as a progress.
template <typename W>
class WhenShown final : public QObject {
public:
  explicit WhenShown(std::function<void(W*)> shown) : shown_(std::move(shown)) { qApp->installEventFilter(this); }
  ~WhenShown() override { qApp->removeEventFilter(this); }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show)
      if (auto* w = qobject_cast<W*>(watched)) shown_(w);
    return false;
  }

private:
  std::function<void(W*)> shown_;
};

}  // namespace zen::test

// QVERIFY and QCOMPARE once the program has come to the state they check.
#define UNTIL_VERIFY(expr)                                           \
  do {                                                               \
    (void)zen::test::until([&] { return static_cast<bool>(expr); }); \
    QVERIFY(expr);                                                   \
  } while (false)

#define UNTIL_COMPARE(actual, expected)                                   \
  do {                                                                    \
    (void)zen::test::until([&] { return (actual) == (expected); });       \
    QCOMPARE(actual, expected);                                           \
  } while (false)
