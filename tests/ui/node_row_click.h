#pragma once
// Clicks the row of node `i` of the current profile in the main window's node
// grid, as the user picks the node a command acts on.
#include <QAbstractItemModel>
#include <QTableView>
#include <QWidget>
#include <QtTest>

#include "until.h"

inline void kliknij_wiersz_wezla(QWidget& glowne, int i) {
  auto* sg1 = glowne.findChild<QTableView*>("sg1");
  QVERIFY(sg1 != nullptr);
  UNTIL_VERIFY(sg1->model()->rowCount() > i);
  const QModelIndex cel = sg1->model()->index(i, 0);
  sg1->scrollTo(cel);
  zen::test::settle();
  QTest::mouseClick(sg1->viewport(), Qt::LeftButton, {}, sg1->visualRect(cel).center());
  zen::test::settle();
  QCOMPARE(sg1->currentIndex().row(), i);
}
