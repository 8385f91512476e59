// The estimate window's view: the library list follows the search edit and
// the alias item, and "Utwórz" shows the new estimate in the tree.
#include "mainwindow/tform1.h"
#include "model/encoding.h"
#include "platform/atomic_file.h"
#include "platform/fakes.h"
#include "program/program.h"
#include "program/windows.h"
#include "ui/estimate_view.h"
#include "test_home.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTreeWidget>
#include <QtTest>

class EstimateViewTest : public QObject {
  Q_OBJECT
private slots:
  void theLibraryListFiltersAndUtworzFillsTheTree() {
    QTemporaryDir home;
    zen::platform::FakeServices fakes{home.path().toStdString(), ZEN_SOURCE_DATA_DIR "/"};
    zen::Program program{fakes.services()};
    zen::ProgramScope scope{program};
    program.create_windows();
    program.Form1->FormShow();
    const std::string dir = home.path().toStdString() + "/";
    zen::kosztorysy& k = program.kosztorysy_projektu;
    k.library = dir + "knrw.ini";
    k.template_ = dir + "scheme.ini";
    zen::platform::write_file_atomic(
        k.library, zen::utf8_to_cp1250("[Wykop]\nopis=Wykop ręczny\n[Rura]\nopis=Rura PVC\n[Inna]\nalias=Rura\n"));
    zen::platform::write_file_atomic(k.template_, "[Roboty]\nel=1\n[Wykop]\nq=3\n");

    zen::ui::EstimateView view(program, *program.tKosztorys);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QCOMPARE(view.lb_knrs()->count(), 2);
    QCOMPARE(view.lb_knrs()->item(0)->text(), QString("Rura - Rura PVC"));
    QTest::keyClicks(view.e_search(), "WYKOP R");
    QCOMPARE(view.lb_knrs()->count(), 1);
    QCOMPARE(view.lb_knrs()->item(0)->text(), QString("Wykop - Wykop ręczny"));
    view.e_search()->selectAll();
    QTest::keyClick(view.e_search(), Qt::Key_Backspace);
    view.findChild<QAction*>("mi_ShowAliases")->trigger();
    QCOMPARE(view.lb_knrs()->count(), 3);

    view.findChild<QAction*>("a_CalcMake")->trigger();
    QCOMPARE(k.lista_kosztorysow.size(), std::size_t{1});
    QCOMPARE(view.tv_koszt()->topLevelItemCount(), 1);
    QTreeWidgetItem* element = view.tv_koszt()->topLevelItem(0)->child(0);
    QCOMPARE(element->text(0), QString("Roboty"));
    QCOMPARE(element->child(0)->text(0), QString("Wykop ręczny"));
    QCOMPARE(element->child(0)->text(1), QString("3"));
  }
};

ZEN_UI_TEST_MAIN(EstimateViewTest)
#include "estimate_view_test.moc"
