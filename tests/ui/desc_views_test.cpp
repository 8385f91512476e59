// The views of the project description window and of the title-block page
// follow their headless forms, and their edits reach the model.
#include "mainwindow/tform1.h"
#include "mainwindow/ttdane.h"
#include "platform/fakes.h"
#include "program/program.h"
#include "ui/tdane_view.h"
#include "ui/title_block_page.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>

#include "until.h"

namespace {

// A fixed list of two workers; the remaining places hold empty strings. The four texts of a worker
// go to columns 1 to 4 of the staff table.
class Pracownicy final : public zen::ListaPracownikow {
public:
  std::array<std::array<std::string, 4>, zen::ilosc_projektantow> pracownicy() const override {
    std::array<std::array<std::string, 4>, zen::ilosc_projektantow> lista;
    lista[0] = {"Anna Nowak", "Kierownik", "A-1", "sanitarna"};
    lista[1] = {"Adam Żak", "Projektant", "B-2", "drogowa"};
    return lista;
  }
  void pokaz_strone_kadry() override {}
};

}  // namespace

// Each test gets a new program on fake services, made in init and torn down in cleanup, so no
// model state passes between tests. Only the temporary home directory is shared. The first test
// works on the page and its model together, the second on the dialog, its form and the project.
class DescViewsTest : public QObject {
  Q_OBJECT
private:
  QTemporaryDir home_;
  std::unique_ptr<zen::platform::FakeServices> fakes_;
  std::unique_ptr<zen::Program> program_;
  std::unique_ptr<zen::ProgramScope> scope_;

private slots:
  void init() {
    // Each object is built on the one before: the program takes the fakes' services, the scope
    // takes the program, and the windows are created last, inside that scope.
    fakes_ = std::make_unique<zen::platform::FakeServices>(home_.path().toStdString(), ZEN_SOURCE_DATA_DIR "/");
    program_ = std::make_unique<zen::Program>(fakes_->services());
    scope_ = std::make_unique<zen::ProgramScope>(*program_);
    program_->create_windows();
  }
  void cleanup() {
    // Torn down in reverse order, so that nothing outlives what it was built on.
    scope_.reset();
    program_.reset();
    fakes_.reset();
  }

  void titleBlockPageFollowsTheModel() {
    zen::TsInfoTable& model = program_->Form1->ts_InfoTable;
    zen::ui::TitleBlockPage page(model);
    page.resize(1100, 700);
    page.show();
    QVERIFY(zen::test::exposed(&page));

    page.a_it_TextboxInsert()->trigger();
    auto* box = qobject_cast<QPlainTextEdit*>(page.pole("tabs1"));
    QVERIFY(box != nullptr);
    QCOMPARE(box->geometry(), QRect(5, 5, 185, 19));
    box->setFocus();
    // Focus arrives through the event loop, hence the wait. The nudge button below moves the box
    // that the model holds as active.
    UNTIL_COMPARE(model.aktywne_pole, std::string("tabs1"));
    QTest::keyClicks(box, "Ab");
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClick(box, Qt::Key_Tab);
    box->insertPlainText(QString::fromUtf8("ż"));
    // Return starts a new line, and Tab is kept as a character in the text instead of moving the
    // focus.
    QCOMPARE(model.metryka.pole(1)->linie, (std::vector<std::string>{"Ab", "\tż"}));

    // The nudge buttons move the box through the model.
    const auto actions = page.toolbar()->actions();
    QAction* right = nullptr;
    for (QAction* a : actions)
      if (a->objectName() == "a_it_ChangeRight") right = a;
    QVERIFY(right != nullptr);
    right->trigger();
    // One step to the right from the initial left edge: 5 + 1 = 6.
    QCOMPARE(model.metryka.pole(1)->left, 6);
    QCOMPARE(box->x(), 6);

    // Ctrl+drag moves it too.
    QWidget* viewport = box->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, Qt::ControlModifier, QPoint(3, 3));
    // The move event is built by hand because QTest::mouseMove takes neither a button nor
    // modifiers, and the drag needs both.
    QMouseEvent move(QEvent::MouseMove, QPointF(43, 23), viewport->mapToGlobal(QPointF(43, 23)), Qt::LeftButton,
                     Qt::LeftButton, Qt::ControlModifier);
    QApplication::sendEvent(viewport, &move);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::ControlModifier, QPoint(43, 23));
    // The pointer went from (3, 3) to (43, 23), so the box moves by 40 and 20: left 6 + 40 = 46,
    // top 5 + 20 = 25. The release adds no further movement.
    QCOMPARE(model.metryka.pole(1)->left, 46);
    QCOMPARE(model.metryka.pole(1)->top, 25);

    // The title list appears and its text reaches the model; deleting removes it.
    page.a_it_TitleList()->trigger();
    auto* combo = qobject_cast<QComboBox*>(page.pole("tabs0"));
    QVERIFY(combo != nullptr);
    QCOMPARE(combo->currentText(), QString::fromUtf8("BIOLOGICZNA OCZYSZCZALNIA ŚCIEKÓW"));
    combo->setEditText("PROFIL");
    QCOMPARE(model.metryka.pole(0)->tekst, std::string("PROFIL"));
    // The same action works as a switch: triggered again, it takes the list away and unchecks
    // itself.
    page.a_it_TitleList()->trigger();
    QVERIFY(page.pole("tabs0") == nullptr);
    QVERIFY(!page.a_it_TitleList()->isChecked());
  }

  void descriptionDialogEditsTheProjectAndOffersWorkers() {
    zen::Ttdane& form = *program_->tdane;
    Pracownicy pracownicy;
    form.set_lista_pracownikow(&pracownicy);
    // The project is filled before pokaz_dane, which brings its data into the form the view is
    // built on.
    program_->biezacy_projekt.dane.inwestor = "Gmina";
    form.pokaz_dane();
    zen::ui::TdaneView view(*program_, form);
    view.show();
    QVERIFY(zen::test::exposed(&view));

    QCOMPARE(view.sag_MainData()->item(0, 1)->text(), QString("Gmina"));
    QCOMPARE(view.sag_MainData()->item(10, 0)->text(), QString::fromUtf8("Nr działki"));
    // Setting the item's text counts as an edit: it passes through the form to the project without
    // any further call.
    view.sag_MainData()->item(9, 1)->setText("Kórnik");
    QCOMPARE(program_->biezacy_projekt.dane.gmina, std::string("Kórnik"));

    // Typing in the name column offers the workers; Enter takes one.
    QTableWidget* kadra = view.sag_dane_kadra();
    kadra->setFocus();
    kadra->setCurrentCell(0, 1);
    kadra->editItem(kadra->item(0, 1));
    // The table creates its cell editor as a child of the viewport once editItem has been called.
    auto* editor = kadra->viewport()->findChild<QLineEdit*>();
    QVERIFY(editor != nullptr);
    QTest::keyClicks(editor, "ad");
    QVERIFY(view.lb_listy()->isVisible());
    // The match ignores case: "ad" finds "Adam Żak" and passes over "Anna Nowak", the first in the
    // list.
    QCOMPARE(view.lb_listy()->currentItem()->text(), QString::fromUtf8("Adam Żak"));
    QTest::keyClick(editor, Qt::Key_Return);
    QVERIFY(!view.lb_listy()->isVisible());
    QCOMPARE(kadra->item(0, 1)->text(), QString::fromUtf8("Adam Żak"));
    QCOMPARE(kadra->item(0, 4)->text(), QString("drogowa"));
    // Taking a suggestion fills the whole row, not just the name, and the form holds the same four
    // texts.
    QCOMPARE(form.kadra()[0], (zen::wiersz_kadry{"Adam Żak", "Projektant", "B-2", "drogowa"}));
    view.accept();
    QVERIFY(!form.Visible);
  }
};

int main(int argc, char** argv) {
  // Set before QApplication is constructed, since that is when the platform is chosen. A value
  // already in the environment is kept, so the tests can also run on a real display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  DescViewsTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "desc_views_test.moc"
