#pragma once
// Runs `inside` once a modal dialog is up; a dialog left open by a failed
// check is rejected, so the test ends with its failure.
#include <QDialog>
#include <QObject>
#include <QTimer>
#include <QtTest>

#include <functional>

#include "until.h"

inline void while_open(QDialog* dialog, const std::function<void()>& inside) {
  QTimer::singleShot(0, dialog, [dialog, inside] {
    [&] {
      QVERIFY(zen::test::exposed(dialog));
      inside();
    }();
    if (QTest::currentTestFailed() && dialog->isVisible()) dialog->reject();
  });
}
