// The template window's view: the search narrows the list, Enter makes the
// document, Ctrl+Enter asks before editing, and a template is hidden and
// restored. The desktop is faked so nothing is opened for real.
#include "documents/ttskojarzone.h"
#include "platform/fakes.h"
#include "program/program.h"
#include "ui/application.h"
#include "ui/templates_view.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include "test_home.h"
#include "while_open.h"

#include <functional>
#include <memory>

class TemplatesViewTest : public QObject {
  Q_OBJECT
private:
  std::unique_ptr<zen::ui::Application> app_;
  zen::platform::FakeShell shell_;
  zen::platform::FakeMessages messages_;
  QString folder_;

  void szablon(const QString& nazwa, const QString& tytul) {
    QFile f(folder_ + nazwa);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QString("<HEADER>\r\n<TITLE>%1</TITLE>\r\n<TYPE>txt</TYPE>\r\n<FILE_NAME>%2</FILE_NAME>\r\n</HEADER>\r\n"
                    "Inwestor: @_inwestor\r\n")
                .arg(tytul, nazwa.left(nazwa.size() - 4))
                .toUtf8());
  }

private slots:
  void initTestCase() {
    app_ = std::make_unique<zen::ui::Application>(std::vector<std::string>{});
    app_->start();
    zen::Program& p = app_->program();
    p.platform.shell = &shell_;
    p.platform.messages = &messages_;
    folder_ = QString::fromStdString(p.katalog_konfiguracji) + "templates/";
    QDir().mkpath(folder_);
    for (const QString& f : QDir(folder_).entryList(QDir::Files)) QFile::remove(folder_ + f);
    szablon("kosztorys.wzr", "Kosztorys ofertowy");
    szablon("opis.wzr", "Opis techniczny");
    szablon("zestawienie.WZR", "Zestawienie KOSztów");
  }
  void cleanupTestCase() { app_.reset(); }

  void searchEnterCtrlEnterHideAndRestore() {
    zen::Ttskojarzone& form = *app_->program().tskojarzone;
    form.FormShow();
    auto* v = qobject_cast<zen::ui::SkojarzoneView*>(app_->views().view_of(form));
    QVERIFY(v != nullptr);
    while_open(v, [&] {
      QCOMPARE(v->cb_Templates()->count(), 3);
      QCOMPARE(v->cb_Templates()->currentRow(), 0);
      QVERIFY(v->sb_Status()->text().endsWith("kosztorys.wzr"));
      // A click selects: the status bar shows the template's path.
      QListWidget* lista = v->cb_Templates();
      QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(lista->item(1)).center());
      QCOMPARE(form.cb_Templates_ItemIndex, 1);
      QVERIFY(v->sb_Status()->text().endsWith("opis.wzr"));
      // The search: "kos" in any case, nothing selected.
      QTest::keyClicks(v->e_Search(), "kos");
      QCOMPARE(v->cb_Templates()->count(), 2);
      QCOMPARE(v->cb_Templates()->currentRow(), -1);
      // Down selects the next (here the first), Enter makes its document.
      QTest::keyClick(v->e_Search(), Qt::Key_Down);
      QCOMPARE(v->cb_Templates()->currentRow(), 0);
      QTest::keyClick(v->e_Search(), Qt::Key_Return);
      QCOMPARE(shell_.opened.size(), std::size_t{1});
      QVERIFY(QString::fromStdString(shell_.opened[0]).endsWith("kosztorys.txt"));
      // Ctrl+Enter asks before the template is edited; No leaves it.
      messages_.answers = {zen::platform::Answer::No};
      QTest::keyClick(v->cb_Templates(), Qt::Key_Return, Qt::ControlModifier);
      QCOMPARE(messages_.asked.size(), std::size_t{1});
      QVERIFY(QString::fromStdString(messages_.asked[0].text).startsWith("Do edycji wybrano wzorzec: Kosztorys"));
      QCOMPARE(shell_.opened.size(), std::size_t{1});
      QGuiApplication::processEvents();
      v->grab().save(QDir::tempPath() + "/zentaril_templates_window.png");
      // Hiding the selected template moves it to ".~zr" and takes it off the list.
      messages_.answers = {zen::platform::Answer::Yes};
      v->findChild<QToolButton*>("sb_TemplateHide")->click();
      QVERIFY(QFile::exists(folder_ + "kosztorys.~zr"));
      QVERIFY(!QFile::exists(folder_ + "kosztorys.wzr"));
      QCOMPARE(v->cb_Templates()->count(), 1);
      // The hidden templates, and the way back.
      v->findChild<QToolButton*>("sb_ShowHiddenTemplates")->click();
      QCOMPARE(v->cb_Templates()->count(), 1);
      v->cb_Templates()->setCurrentRow(0);
      messages_.answers = {zen::platform::Answer::Yes};
      v->findChild<QToolButton*>("sb_TemplateHide")->click();
      QVERIFY(QString::fromStdString(messages_.asked.back().text).startsWith("Czy przywrócić szablon:"));
      QVERIFY(QFile::exists(folder_ + "kosztorys.wzr"));
      QCOMPARE(v->cb_Templates()->count(), 0);
      v->reject();
    });
    form.ShowModal();
  }
};

ZEN_UI_TEST_MAIN(TemplatesViewTest)
#include "templates_view_test.moc"
