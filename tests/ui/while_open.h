#pragma once
// Runs `inside` once a modal dialog is up; a dialog left open is rejected
// after ten seconds, so a test never hangs on it.
#include <QDialog>
#include <QObject>
#include <QTimer>
#include <QtTest>

#include <functional>

inline void while_open(QDialog* dialog, const std::function<void()>& inside) {
  auto* safety = new QTimer(dialog);
  safety->setSingleShot(true);
  QObject::connect(safety, &QTimer::timeout, dialog, &QDialog::reject);
  safety->start(10000);
  QTimer::singleShot(0, dialog, [dialog, inside] {
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    inside();
  });
}
