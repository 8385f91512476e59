// Every number box of the options, the treatment-plant page and the manholes
// window takes what a user types or pastes through its key filter: "." and ","
// become the locale's separator, letters are refused, a second separator too,
// and a paste goes in as if typed (a tab or a line end in it dropped). What
// the box then shows is what the program stored.
#include "configuration/controls.h"
#include "configuration/ttopcje.h"
#include "mainwindow/tform1.h"
#include "objects/ttsumps.h"
#include "program/program.h"
#include "ui/application.h"
#include "ui/library_views.h"
#include "ui/options_view.h"
#include "ui/views.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <QtTest>

#include "test_home.h"
#include "until.h"
#include "while_open.h"

#include <functional>
#include <memory>

namespace {

// One entry into a box: typed, or put on the clipboard and pasted with
// Ctrl+V; what a real-number box and a whole-number box then show ("S" is
// the locale's decimal separator).
struct Wpis {
  const char* opis;
  QString tekst;
  bool wklejony;
  QString liczba;
  QString calkowita;
};

const Wpis kWpisy[] = {
    {"typed point", "1.5", false, "1S5", "15"},
    {"typed comma", "1,5", false, "1S5", "15"},
    {"typed letters", "2a5b", false, "25", "25"},
    {"typed second separator", "1.5,2", false, "1S52", "152"},
    {"pasted with a tab", "x7\t8 9", true, "789", "789"},
    {"pasted point and line end", "-3.25\n", true, "-3S25", "-325"},
};

QString separator() {
  const QString s = QLocale::system().decimalPoint();
  return s == "," ? s : QString(".");
}

// Empties `pole` with the keys, then types or pastes the entry.
void wpisz(QLineEdit* pole, const Wpis& w) {
  pole->setFocus();
  QTest::keyClick(pole, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(pole, Qt::Key_Backspace);
  QCOMPARE(pole->text(), QString());
  if (w.wklejony) {
    QApplication::clipboard()->setText(w.tekst);
    QTest::keyClick(pole, Qt::Key_V, Qt::ControlModifier);
  } else {
    QTest::keyClicks(pole, w.tekst);
  }
}

// Every entry into `pole`: it shows what the filter lets through, and
// `zapisany` (after `zatwierdz`) gives the same text.
void kazdy_wpis(QLineEdit* pole, bool calkowita, const std::function<QString()>& zapisany,
                const std::function<void()>& zatwierdz = {}) {
  QVERIFY(pole != nullptr);
  QVERIFY2(pole->isEnabled(), qPrintable(pole->objectName()));
  for (const Wpis& w : kWpisy) {
    wpisz(pole, w);
    if (zatwierdz) zatwierdz();
    QString oczekiwany = calkowita ? w.calkowita : w.liczba;
    oczekiwany.replace("S", separator());
    const QString gdzie = pole->objectName() + ": " + w.opis;
    QVERIFY2(pole->text() == oczekiwany, qPrintable(gdzie + " shows " + pole->text()));
    QVERIFY2(zapisany() == oczekiwany, qPrintable(gdzie + " stored " + zapisany()));
  }
}

}  // namespace

class NumberBoxesTest : public QObject {
  Q_OBJECT
private:
  std::unique_ptr<zen::ui::Application> app_;
  zen::Program* p_ = nullptr;

  QAction* akcja(const char* nazwa) { return app_->views().main_window().findChild<QAction*>(nazwa); }

private slots:
  void init() {
    app_ = std::make_unique<zen::ui::Application>(std::vector<std::string>{});
    app_->start();
    p_ = &app_->program();
    QVERIFY(zen::test::active(&app_->views().main_window()));
  }
  void cleanup() {
    p_->flagi_projektu[zen::f_zmodyfikowany] = 0;
    app_.reset();
  }

  // "Konfiguracja": every edit with a key filter, the scale step among them.
  void everyNumberBoxOfTheOptions() {
    auto* v = qobject_cast<zen::ui::OptionsView*>(app_->views().view_of(*p_->okno_opcji));
    QVERIFY(v != nullptr);
    zen::Ttopcje& o = *p_->okno_opcji;
    int pola = 0;
    bool bylo = false;
    while_open(v, [&] {
      bylo = true;
      // The scale step is enabled by its tick.
      auto* dopasuj = qobject_cast<QCheckBox*>(v->widget("cb_Fit2Page"));
      QVERIFY(dopasuj != nullptr);
      if (!dopasuj->isChecked()) QTest::mouseClick(dopasuj, Qt::LeftButton, {}, QPoint(5, dopasuj->height() / 2));
      QVERIFY(dopasuj->isChecked());
      for (const zen::Control& c : o.kontrolki.controls()) {
        if (c.window() != zen::kOknoOpcji || c.kind() != zen::ControlKind::Edit || !c.def->visible ||
            c.def->filter == zen::KeyFilter::None)
          continue;
        auto* pole = qobject_cast<QLineEdit*>(v->widget(c.name()));
        // A box its tick leaves disabled takes no key at all.
        if (pole == nullptr || !pole->isEnabled()) continue;
        const std::string nazwa = c.name();
        const auto zapisany = [&o, nazwa] { return QString::fromStdString(o.kontrolki.text(nazwa)); };
        if (nazwa == "e_skala_krot") {
          // The scale step takes only the whole steps the settings reader
          // takes (a step out of them is refused with a message when the box
          // is left): the entries that give one go through the same filter.
          for (const Wpis& w : {kWpisy[2], kWpisy[4]}) {
            wpisz(pole, w);
            QCOMPARE(pole->text(), w.liczba);
            QCOMPARE(zapisany(), w.liczba);
          }
          ++pola;
          continue;
        }
        kazdy_wpis(pole, c.def->filter == zen::KeyFilter::Integer, zapisany);
        if (QTest::currentTestFailed()) return;
        ++pola;
      }
      v->reject();
    });
    akcja("a_Configuration")->trigger();
    QVERIFY(bylo);
    QVERIFY2(pola >= 10, qPrintable(QString::number(pola)));
  }

  // The treatment-plant page: the trench spacing, the bedding layers and the
  // vent's and power line's lengths; the spacing is the one the totals use.
  void everyNumberBoxOfTheTreatmentPlantPage() {
    auto& okno = app_->views().main_window();
    if (!p_->Form1->ts_SewageTreatmentPlant.ts_SewageTreatmentPlant_TabVisible()) akcja("a_SewageTreatmentPlant")->trigger();
    auto* strona = okno.findChild<QWidget*>("ts_SewageTreatmentPlant");
    QVERIFY(strona != nullptr);
    zen::Ttopcje& o = *p_->okno_opcji;
    for (const char* nazwa :
         {"e_DistanceBetweenPipes", "e_SandLayerHeight", "e_GravelLayerHeight", "e_VentLength", "e_ElectrLength"}) {
      auto* pole = strona->findChild<QLineEdit*>(nazwa);
      kazdy_wpis(
          pole, false, [&o, nazwa] { return QString::fromStdString(o.kontrolki.text({zen::kOknoGlowne, nazwa})); },
          [pole] { QTest::keyClick(pole, Qt::Key_Return); });
      if (QTest::currentTestFailed()) return;
    }
    // The last entry, -3,25 m, is the spacing the drainage field is sized with.
    QCOMPARE(o.zmienne.odstep_miedzy_rurami, -3.25);
  }

  // The manholes window's three number fields.
  void everyNumberBoxOfTheManholesWindow() {
    auto* v = qobject_cast<zen::ui::SumpsView*>(app_->views().view_of(*p_->tSumps));
    QVERIFY(v != nullptr);
    zen::TtSumps& f = *p_->tSumps;
    bool bylo = false;
    while_open(v, [&] {
      bylo = true;
      const std::pair<const char*, std::string zen::TtSumps::*> pola[] = {
          {"e_ShowDiameterFrom", &zen::TtSumps::e_ShowDiameterFrom},
          {"e_ShowDiameterTo", &zen::TtSumps::e_ShowDiameterTo},
          {"e_ShowBackdropBiggerThan", &zen::TtSumps::e_ShowBackdropBiggerThan}};
      for (const auto& [nazwa, pole_formy] : pola) {
        kazdy_wpis(v->findChild<QLineEdit*>(nazwa), false,
                   [&f, pole_formy = pole_formy] { return QString::fromStdString(f.*pole_formy); });
        if (QTest::currentTestFailed()) return;
      }
      v->reject();
    });
    akcja("a_Sumps")->trigger();
    QVERIFY(bylo);
  }

  // "Wklej" of a number box's context menu pastes as Ctrl+V does.
  void aPasteFromTheContextMenuIsFiltered() {
    auto* v = qobject_cast<zen::ui::SumpsView*>(app_->views().view_of(*p_->tSumps));
    QVERIFY(v != nullptr);
    bool bylo = false;
    while_open(v, [&] {
      auto* pole = v->findChild<QLineEdit*>("e_ShowDiameterTo");
      QVERIFY(pole != nullptr);
      QApplication::clipboard()->setText("x1.5\t");
      // The user's choice in the menu, once it is up.
      QTimer::singleShot(0, pole, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu != nullptr);
        // The paste item names its key after a tab.
        const QString klawisz = "\t" + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
        QAction* wklej = nullptr;
        for (QAction* a : menu->actions())
          if (a->text().endsWith(klawisz)) wklej = a;
        if (wklej != nullptr && wklej->isEnabled()) {
          wklej->trigger();
          bylo = true;
        }
        menu->close();
      });
      const QPoint srodek = pole->rect().center();
      QContextMenuEvent menu(QContextMenuEvent::Mouse, srodek, pole->mapToGlobal(srodek));
      QApplication::sendEvent(pole, &menu);
      QCOMPARE(pole->text(), "1" + separator() + "5");
      QCOMPARE(QString::fromStdString(p_->tSumps->e_ShowDiameterTo), pole->text());
      v->reject();
    });
    akcja("a_Sumps")->trigger();
    QVERIFY(bylo);
  }

  // A text dropped on a number box goes in as typed, where it was dropped.
  void aTextDroppedOnANumberBoxIsFiltered() {
    auto& okno = app_->views().main_window();
    if (!p_->Form1->ts_SewageTreatmentPlant.ts_SewageTreatmentPlant_TabVisible()) akcja("a_SewageTreatmentPlant")->trigger();
    auto* pole = okno.findChild<QLineEdit*>("e_DistanceBetweenPipes");
    QVERIFY(pole != nullptr);
    wpisz(pole, kWpisy[0]);
    QMimeData dane;
    dane.setText("a2.\t5");
    const QPoint koniec(pole->width() - 3, pole->height() / 2);
    // The box takes the drag as it enters, then the drop.
    QDragEnterEvent wejscie(koniec, Qt::CopyAction, &dane, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pole, &wejscie);
    QVERIFY(wejscie.isAccepted());
    QDropEvent upuszczenie(koniec, Qt::CopyAction, &dane, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pole, &upuszczenie);
    QVERIFY(upuszczenie.isAccepted());
    // The box held a separator already: the dropped one is refused.
    QCOMPARE(pole->text(), "1" + separator() + "525");
  }
};

ZEN_UI_TEST_MAIN(NumberBoxesTest)
#include "number_boxes_test.moc"
