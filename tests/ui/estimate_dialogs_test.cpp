// The estimate window's dialogs as a user meets them, the window opened from
// the main window's "Kosztorys": the estimate's kind chosen from its list is
// kept and saved; the quantity prompt refuses a text that is no number; the
// position dialog shows the tabs its kind has, whole, in any order of opening,
// says a refused number once with its range, and a cancelled item change
// leaves the window's totals as stored; the warnings of a second "Utwórz"
// come over the new estimate.
// With ZEN_SCREENSHOT_DIR set, the dialogs are saved there as pictures.
#include "configuration/ttopcje.h"
#include "documents/ttwarnings.h"
#include "mainwindow/tform1.h"
#include "model/encoding.h"
#include "model/ini_text.h"
#include "platform/atomic_file.h"
#include "program/program.h"
#include "quantities/ttadd.h"
#include "quantities/ttkosztorys.h"
#include "quantities/ttkosztoryspoz.h"
#include "quantities/ttkosztorysprop.h"
#include "quantities/ttmaterialprop.h"
#include "support/examples.h"
#include "ui/application.h"
#include "ui/estimate_view.h"
#include "ui/views.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

#include <functional>

#include "screenshot.h"
#include "test_home.h"
#include "until.h"
#include "while_open.h"

namespace {

// Every message box is read and answered as a user who reads it: "Nie" to a
// question, OK to a message.
class Komunikaty {
public:
  Komunikaty()
      : pokazane_([this](QMessageBox* box) {
          teksty << box->text();
          QMetaObject::invokeMethod(
              box,
              [box] {
                QAbstractButton* b = box->button(QMessageBox::No);
                if (b == nullptr) b = box->button(QMessageBox::Ok);
                if (b == nullptr) b = box->buttons().value(0);
                if (b) b->click();
              },
              Qt::QueuedConnection);
        }) {}
  QStringList teksty;

private:
  zen::test::WhenShown<QMessageBox> pokazane_;
};

// The program started in a home of its own, with an estimate scheme, a
// position library and a catalogue of its own: a scheme of one element with
// two library positions ("Wykop" 25 m3, "Rura PVC" 10 m), both with items.
struct Sesja {
  QTemporaryDir folder;
  zen::ui::Application app{{}};
  zen::Program& p;
  Komunikaty komunikaty;
  Sesja() : p((app.start(), app.program())) { pliki(); }
  // The scheme, library and catalogue of the test (a project opened reads
  // the settings' own again).
  void pliki() {
    const std::string dane = ZEN_SOURCE_DATA_DIR "/../tests/data/";
    zen::kosztorysy& k = p.kosztorysy_projektu;
    k.template_ = plik("scheme.ini", "[Roboty ziemne]\nel=1\n[Wykop]\nq=25\n[Rura PVC]\nq=10\n");
    k.library = zen::test::kopia_pliku(dane + "estimate/knrw.ini");
    k.catalog = zen::test::kopia_pliku(dane + "catalog/katalog-1250.rms");
  }
  std::string plik(const char* nazwa, const std::string& tresc) const {
    const std::string sciezka = folder.path().toStdString() + "/" + nazwa;
    zen::platform::write_file_atomic(sciezka, tresc);
    return sciezka;
  }
  zen::ui::EstimateView* okno() { return qobject_cast<zen::ui::EstimateView*>(app.views().view_of(*p.tKosztorys)); }
  QDialog* dialog(zen::platform::Form& form) { return qobject_cast<QDialog*>(app.views().view_of(form)); }
  // Opens the estimate window from the main window's "Kosztorys" and runs
  // `w_oknie` in it; the window is closed again, its estimates not saved.
  // (The offscreen platform gives the activation back to no window when a
  // dialog over it closes: what acts on the control a click focuses opens
  // the window again, as a user may.)
  void w_kosztorysie(const std::function<void(zen::ui::EstimateView*)>& w_oknie) {
    zen::ui::EstimateView* v = okno();
    QVERIFY(v != nullptr);
    while_open(v, [this, v, w_oknie] {
      w_oknie(v);
      // Closing offers the new estimates for saving; "Nie" is no message of the test's.
      const qsizetype n = komunikaty.teksty.size();
      v->reject();
      if (komunikaty.teksty.size() == n + 1 && komunikaty.teksty.back().startsWith("Istnieją niezapisane kosztorysy"))
        komunikaty.teksty.removeLast();
    });
    app.views().main_window().findChild<QAction*>("a_Calculation")->trigger();
    QVERIFY(!v->isVisible());
  }
  // "Utwórz" in the estimate window's menu "Kosztorys".
  void utworz(zen::ui::EstimateView* v) { v->akcja("a_CalcMake")->trigger(); }
  // The tree node whose text ends with `tekst`; null when none does.
  static QTreeWidgetItem* wezel(zen::ui::EstimateView* v, const QString& tekst) {
    for (QTreeWidgetItem* it : v->tv_koszt()->findItems(tekst, Qt::MatchEndsWith | Qt::MatchRecursive)) return it;
    return nullptr;
  }
  // Clicks the node and presses Enter, which opens it in the position dialog.
  static void otworz_wezel(zen::ui::EstimateView* v, QTreeWidgetItem* it) {
    QTreeWidget* drzewo = v->tv_koszt();
    drzewo->scrollToItem(it);
    QTest::mouseClick(drzewo->viewport(), Qt::LeftButton, {}, drzewo->visualItemRect(it).center());
    QTest::keyClick(drzewo, Qt::Key_Return);
  }
  // Clicks the library entry that contains `tekst` and presses `klawisz`.
  static void w_bibliotece(zen::ui::EstimateView* v, const QString& tekst, Qt::KeyboardModifiers m) {
    QVERIFY(v->isActiveWindow());
    QListWidget* lista = v->lb_knrs();
    QListWidgetItem* it = lista->findItems(tekst, Qt::MatchContains).value(0);
    QVERIFY(it != nullptr);
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(it).center());
    QTest::keyClick(lista, Qt::Key_Return, m);
  }
  // The window's three totals: the node's value, the estimate's and all estimates'.
  static QStringList sumy(zen::ui::EstimateView* v) {
    return {v->findChild<QLabel*>("l_Descr")->text(), v->findChild<QLabel*>("l_Sum")->text(),
            v->findChild<QLabel*>("l_SumAll")->text()};
  }
};

// The tabs of the position dialog: their texts, each whole inside the tab bar
// (no scroll arrows), each reachable by a click.
void tabs_whole(QDialog* dialog, const QStringList& oczekiwane) {
  auto* strony = dialog->findChild<QTabWidget*>("pg_CalcPosEdit");
  QTabBar* pasek = strony->tabBar();
  QStringList widoczne;
  for (int i = 0; i < pasek->count(); ++i)
    if (pasek->isTabVisible(i)) widoczne << pasek->tabText(i);
  QCOMPARE(widoczne, oczekiwane);
  for (QToolButton* strzalka : pasek->findChildren<QToolButton*>()) QVERIFY(!strzalka->isVisible());
  for (int i = 0; i < pasek->count(); ++i) {
    const QRect r = pasek->tabRect(i);
    QVERIFY2(pasek->rect().contains(r), qPrintable(pasek->tabText(i)));
    QVERIFY2(r.width() > pasek->fontMetrics().horizontalAdvance(pasek->tabText(i)), qPrintable(pasek->tabText(i)));
    QTest::mouseClick(pasek, Qt::LeftButton, {}, r.center());
    QCOMPARE(strony->currentIndex(), i);
  }
  QTest::mouseClick(pasek, Qt::LeftButton, {}, pasek->tabRect(0).center());
}

}  // namespace

class EstimateDialogsTest : public QObject {
  Q_OBJECT
private slots:
  // "Typ kosztorysu" chosen from its list, by the mouse or by Alt+Down, Down
  // and Enter: the box shows it, OK stores it, and "Zapisz" writes it into
  // the settings file.
  void theKindChosenFromTheListIsKept_data() {
    QTest::addColumn<bool>("mysza");
    QTest::addRow("mouse") << true;
    QTest::addRow("keys") << false;
  }
  void theKindChosenFromTheListIsKept() {
    QFETCH(bool, mysza);
    Sesja t;
    // The user's list of kinds, as the options' data lists keep it.
    t.p.okno_opcji->zmienne.listy_autouzupelniania[8] = "Inwestorski¤Ofertowy¤Powykonawczy";
    t.p.kosztorysy_projektu.kind = "Stary";
    QDialog* parametry = t.dialog(*t.p.tKosztorysProp);
    QVERIFY(parametry != nullptr);
    auto* rodzaj = parametry->findChild<QComboBox*>("cb_CalcKind");
    t.w_kosztorysie([&](zen::ui::EstimateView* v) {
      while_open(parametry, [&] {
        QCOMPARE(rodzaj->currentText(), QString("Stary"));
        QAbstractItemView* lista = rodzaj->view();
        if (mysza) {
          QStyleOptionComboBox o;
          o.initFrom(rodzaj);
          o.editable = true;
          const QRect strzalka =
              rodzaj->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxArrow, rodzaj);
          QTest::mouseClick(rodzaj, Qt::LeftButton, {}, strzalka.center());
          UNTIL_VERIFY(lista->isVisible());
          // The list ignores the release of the click that opened it for a
          // moment: clicked again until it takes the choice, as a user does.
          const QPoint ofertowy = lista->visualRect(lista->model()->index(1, 0)).center();
          QVERIFY(zen::test::until([&] {
            QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, ofertowy);
            return !lista->isVisible();
          }));
        } else {
          QTest::mouseClick(rodzaj->lineEdit(), Qt::LeftButton);
          QVERIFY(rodzaj->hasFocus());
          QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::AltModifier);
          UNTIL_VERIFY(lista->isVisible());
          for (int i = 0; i < 3 && lista->currentIndex().row() != 1; ++i) QTest::keyClick(lista, Qt::Key_Down);
          QTest::keyClick(lista, Qt::Key_Return);
        }
        UNTIL_VERIFY(!lista->isVisible());
        QCOMPARE(rodzaj->currentText(), QString("Ofertowy"));
        screenshot(parametry, "estimate-kind-chosen");
        QTest::mouseClick(parametry->findChild<QPushButton*>("b_OK"), Qt::LeftButton);
      });
      v->akcja("a_CalcProp")->trigger();
      QCOMPARE(t.p.kosztorysy_projektu.kind, std::string("Ofertowy"));
      // Shown again, the box holds the kind; "Zapisz" writes it.
      while_open(parametry, [&] {
        QCOMPARE(rodzaj->currentText(), QString("Ofertowy"));
        QTest::mouseClick(parametry->findChild<QPushButton*>("b_Save"), Qt::LeftButton);
      });
      v->akcja("a_CalcProp")->trigger();
    });
    QCOMPARE(zen::load_ini(t.p.katalog_konfiguracji + "zentaril.ini").read("calc", "kind"), std::string("Ofertowy"));
    QVERIFY(t.komunikaty.teksty.isEmpty());
  }

  // "Podaj ilość...": a quantity the key filter lets through but that is no
  // number is refused with the conversion message, the prompt stays, and
  // nothing is inserted; a number typed over it goes in.
  void theQuantityPromptRefusesATextThatIsNoNumber() {
    Sesja t;
    const QChar sep(t.p.ustawienia_modelu.forma.separator);
    QDialog* prompt = t.dialog(*t.p.tAdd);
    QVERIFY(prompt != nullptr);
    t.w_kosztorysie([&](zen::ui::EstimateView* v) {
      t.utworz(v);
      const auto pozycje = [&t] { return t.p.kosztorysy_projektu.lista_kosztorysow.at(0).elementy.at(0).pozycje; };
      QCOMPARE(pozycje().size(), std::size_t{2});
      QTreeWidgetItem* wykop = Sesja::wezel(v, "Wykop mechaniczny");
      QVERIFY(wykop != nullptr);
      QTest::mouseClick(v->tv_koszt()->viewport(), Qt::LeftButton, {}, v->tv_koszt()->visualItemRect(wykop).center());
      bool bylo = false;
      while_open(prompt, [&] {
        bylo = true;
        auto* ilosc = prompt->findChild<QLineEdit*>("e_ilosc");
        QCOMPARE(QApplication::focusWidget(), ilosc);
        QTest::keyClicks(ilosc, QString("2") + sep + "5-");
        QCOMPARE(ilosc->text(), QString("2") + sep + "5-");
        QTest::mouseClick(prompt->findChild<QPushButton*>("b_OK"), Qt::LeftButton);
        QCOMPARE(t.komunikaty.teksty, QStringList{QString("\"2") + sep + "5-\" nie jest poprawną liczbą."});
        // Still there, the refused text selected for typing over.
        QVERIFY(prompt->isVisible());
        QCOMPARE(ilosc->selectedText(), QString("2") + sep + "5-");
        screenshot(prompt, "quantity-prompt-refused");
        QTest::keyClick(ilosc, Qt::Key_Escape);
      });
      Sesja::w_bibliotece(v, "Rura PVC", Qt::NoModifier);
      QVERIFY(bylo);
      QCOMPARE(pozycje().size(), std::size_t{2});
    });
    // Typed over with a number, the position goes in with that quantity.
    t.w_kosztorysie([&](zen::ui::EstimateView* v) {
      const auto pozycje = [&t] { return t.p.kosztorysy_projektu.lista_kosztorysow.at(0).elementy.at(0).pozycje; };
      QCOMPARE(v->tv_koszt()->currentItem()->text(0), QString("1. Wykop mechaniczny"));
      while_open(prompt, [&] {
        auto* ilosc = prompt->findChild<QLineEdit*>("e_ilosc");
        QTest::keyClicks(ilosc, QString("2") + sep + "5");
        QTest::keyClick(ilosc, Qt::Key_Return);
      });
      Sesja::w_bibliotece(v, "Rura PVC", Qt::NoModifier);
      QCOMPARE(pozycje().size(), std::size_t{3});
      QCOMPARE(pozycje()[0].ilosc, 2.5);
      QCOMPARE(pozycje()[0].klucz, std::string("Rura PVC"));
      QCOMPARE(t.komunikaty.teksty.size(), 1);
    });
  }

  // An element opened first, then estimate positions and library positions in
  // turn: each shows the tabs its kind has, whole and reachable.
  void thePositionDialogShowsItsTabsWholeInAnyOrder() {
    Sesja t;
    QDialog* dialog = t.dialog(*t.p.tKosztorysPoz);
    QVERIFY(dialog != nullptr);
    t.w_kosztorysie([&](zen::ui::EstimateView* v) { t.utworz(v); });
    struct Otwarcie {
      const char* co;
      QStringList strony;
    };
    const Otwarcie kolejno[] = {
        {"element", {"Główne"}},
        {"Wykop mechaniczny", {"Główne", "RMS"}},
        {"library:Rura PVC", {"Główne", "RMS", "Inne"}},
        {"Rura PVC 160 w wykopie", {"Główne", "RMS"}},
        {"element", {"Główne"}},
        {"library:Wykop", {"Główne", "RMS", "Inne"}},
    };
    for (const Otwarcie& o : kolejno) {
      const QString co = o.co;
      bool bylo = false;
      t.w_kosztorysie([&](zen::ui::EstimateView* v) {
        while_open(dialog, [&] {
          bylo = true;
          tabs_whole(dialog, o.strony);
          // The additions and items of an estimate or library position are at hand.
          if (o.strony.size() > 1) {
            QTabBar* pasek = dialog->findChild<QTabWidget*>("pg_CalcPosEdit")->tabBar();
            QTest::mouseClick(pasek, Qt::LeftButton, {}, pasek->tabRect(1).center());
            QVERIFY(dialog->findChild<QLineEdit*>("e_rp")->isVisible());
            QVERIFY(dialog->findChild<QTableWidget*>("sag_Details")->isVisible());
            screenshot(dialog, co.startsWith("library:") ? "position-dialog-library" : "position-dialog-estimate");
          }
          QTest::mouseClick(dialog->findChild<QPushButton*>("b_Cancel"), Qt::LeftButton);
        });
        if (co == "element") Sesja::otworz_wezel(v, v->tv_koszt()->topLevelItem(0));
        else if (co.startsWith("library:")) Sesja::w_bibliotece(v, co.mid(8), Qt::ControlModifier);
        else Sesja::otworz_wezel(v, Sesja::wezel(v, co));
      });
      QVERIFY2(bylo, o.co);
    }
    QVERIFY(t.komunikaty.teksty.isEmpty());
  }

  // An item's price changed through the item dialog, then "Anuluj" in the
  // position dialog: the estimate window's three totals are the stored ones.
  void aCancelledItemChangeLeavesTheStoredTotals() {
    Sesja t;
    QDialog* dialog = t.dialog(*t.p.tKosztorysPoz);
    QDialog* skladnik = t.dialog(*t.p.tMaterialProp);
    QVERIFY(dialog != nullptr && skladnik != nullptr);
    t.w_kosztorysie([&](zen::ui::EstimateView* v) {
      t.utworz(v);
      QTreeWidgetItem* rura = Sesja::wezel(v, "Rura PVC 160 w wykopie");
      QVERIFY(rura != nullptr);
      QTest::mouseClick(v->tv_koszt()->viewport(), Qt::LeftButton, {}, v->tv_koszt()->visualItemRect(rura).center());
      const QStringList przed = Sesja::sumy(v);
      QVERIFY(przed[1].contains("563"));
      QStringList w_trakcie;
      while_open(dialog, [&] {
        auto* strony = dialog->findChild<QTabWidget*>("pg_CalcPosEdit");
        QTest::mouseClick(strony->tabBar(), Qt::LeftButton, {}, strony->tabBar()->tabRect(1).center());
        auto* pozycje = dialog->findChild<QTableWidget*>("sag_Details");
        // The material, "Rura PVC 160", is the second item.
        QCOMPARE(pozycje->item(2, 2)->text(), QString("Rura PVC 160"));
        while_open(skladnik, [&] {
          auto* cena = skladnik->findChild<QLineEdit*>("e_Price");
          QCOMPARE(QApplication::focusWidget(), cena);
          QTest::keyClicks(cena, "100");
          QTest::mouseClick(skladnik->findChild<QPushButton*>("b_OK"), Qt::LeftButton);
        });
        // The item's row clicked, Enter opens it.
        QTest::mouseClick(pozycje->viewport(), Qt::LeftButton, {}, pozycje->visualItemRect(pozycje->item(2, 2)).center());
        QTest::keyClick(pozycje, Qt::Key_Return);
        QVERIFY(!skladnik->isVisible());
        w_trakcie = Sesja::sumy(v);
        QTest::mouseClick(dialog->findChild<QPushButton*>("b_Cancel"), Qt::LeftButton);
      });
      Sesja::otworz_wezel(v, rura);
      // While the change stood, the window followed it; cancelled, the stored totals.
      QVERIFY(w_trakcie.size() == 3 && w_trakcie[1] != przed[1]);
      QCOMPARE(Sesja::sumy(v), przed);
      QCOMPARE(t.p.kosztorysy_projektu.lista_kosztorysow[0].elementy[0].pozycje[1].materialy[1].cena, 1250u);
    });
    QVERIFY(t.komunikaty.teksty.isEmpty());
  }

  // A catalogue table of 70000 and an addition of 700 %, each typed and left:
  // one message, naming the field's range; the box shows the value kept.
  void aRefusedNumberIsSaidOnceWithItsRange() {
    Sesja t;
    const QChar sep(t.p.ustawienia_modelu.forma.separator);
    QDialog* dialog = t.dialog(*t.p.tKosztorysPoz);
    QVERIFY(dialog != nullptr);
    t.w_kosztorysie([&](zen::ui::EstimateView* v) {
      t.utworz(v);
      while_open(dialog, [&] {
        auto* tabela = dialog->findChild<QLineEdit*>("e_KnrTab");
        QCOMPARE(tabela->text(), QString("218"));
        QTest::mouseClick(tabela, Qt::LeftButton);
        tabela->selectAll();
        QTest::keyClicks(tabela, "70000");
        QTest::keyClick(tabela, Qt::Key_Return);
        UNTIL_COMPARE(tabela->text(), QString("218"));
        QCOMPARE(t.komunikaty.teksty,
                 QStringList{"Wartość \"70000\" jest poza zakresem pola (od 0 do 65535)."});
        QTest::mouseClick(dialog->findChild<QPushButton*>("b_OK"), Qt::LeftButton);
      });
      Sesja::otworz_wezel(v, Sesja::wezel(v, "Wykop mechaniczny"));
      // The dialog opened afresh (the offscreen platform leaves it inactive
      // once a message box over it has closed, and Tab would move nothing).
      while_open(dialog, [&] {
        auto* strony = dialog->findChild<QTabWidget*>("pg_CalcPosEdit");
        QTest::mouseClick(strony->tabBar(), Qt::LeftButton, {}, strony->tabBar()->tabRect(1).center());
        auto* rp = dialog->findChild<QLineEdit*>("e_rp");
        const QString bylo = rp->text();
        QTest::mouseClick(rp, Qt::LeftButton);
        rp->selectAll();
        QTest::keyClicks(rp, "700");
        QTest::keyClick(rp, Qt::Key_Tab);
        UNTIL_COMPARE(rp->text(), bylo);
        QCOMPARE(t.komunikaty.teksty.size(), 2);
        QCOMPARE(t.komunikaty.teksty[1],
                 QString("Wartość \"700\" jest poza zakresem pola (od 0 do 655") + sep + "35).");
        QTest::mouseClick(dialog->findChild<QPushButton*>("b_OK"), Qt::LeftButton);
      });
      Sesja::otworz_wezel(v, Sesja::wezel(v, "Wykop mechaniczny"));
      const zen::koszt_pozycja& wykop = t.p.kosztorysy_projektu.lista_kosztorysow[0].elementy[0].pozycje[0];
      QCOMPARE(int(wykop.kat_tab), 218);
      QCOMPARE(int(wykop.pomR), 500);
    });
    QCOMPARE(t.komunikaty.teksty.size(), 2);
  }

  // A second "Utwórz" that finds positions missing from the library: the
  // warnings window opens over the new estimate (its tree, its tab, its
  // total), and a click on a warning selects the node of that tree.
  void theWarningsOfASecondUtworzComeOverTheNewEstimate() {
    Sesja t;
    QVERIFY(t.p.Form1->otworz(zen::test::kopia_przykladu("kanalizacja-ul-lesna.zen"), false));
    t.pliki();
    QDialog* ostrzezenia = t.dialog(*t.p.tWarnings);
    QVERIFY(ostrzezenia != nullptr);
    QStringList drzewo, zakladki;
    int zakladka = -1, razy = 0;
    bool drugi = false;
    QString suma, wybrany;
    // The warnings of the second "Utwórz" are read.
    const zen::test::WhenShown<QDialog> pokazane([&](QDialog* d) {
      if (d != ostrzezenia) return;
      if (!drugi || ++razy != 1) {
        QMetaObject::invokeMethod(d, [d] { d->reject(); }, Qt::QueuedConnection);
        return;
      }
      QMetaObject::invokeMethod(
          d,
          [&] {
            zen::ui::EstimateView* v = t.okno();
            for (int i = 0; i < v->tv_koszt()->topLevelItemCount(); ++i) drzewo << v->tv_koszt()->topLevelItem(i)->text(0);
            for (int i = 0; i < v->tab_koss()->count(); ++i) zakladki << v->tab_koss()->tabText(i);
            zakladka = v->tab_koss()->currentIndex();
            suma = v->findChild<QLabel*>("l_Sum")->text();
            auto* lista = ostrzezenia->findChild<QListWidget*>("lb_err");
            QListWidgetItem* rura = lista->findItems("rura ochronna stal 400", Qt::MatchContains).value(0);
            if (rura != nullptr) {
              QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(rura).center());
              if (QTreeWidgetItem* it = v->tv_koszt()->currentItem()) wybrany = it->text(0);
            }
            screenshot(v, "estimate-under-warnings");
            ostrzezenia->reject();
          },
          Qt::QueuedConnection);
    });
    t.w_kosztorysie([&](zen::ui::EstimateView* v) {
      t.utworz(v);
      QCOMPARE(v->tv_koszt()->topLevelItemCount(), 1);
      // The scheme of the example's test data, with positions the library lacks.
      t.p.kosztorysy_projektu.template_ =
          zen::test::kopia_pliku(ZEN_SOURCE_DATA_DIR "/../tests/data/estimate/scheme.ini");
      drugi = true;
      t.utworz(v);
      QCOMPARE(razy, 1);
      QCOMPARE(drzewo, (QStringList{"1. Roboty ziemne.", "2. Rurociąg.", "3. Studnie."}));
      QCOMPARE(zakladki.size(), 2);
      QCOMPARE(zakladka, 1);
      QCOMPARE(suma, v->findChild<QLabel*>("l_Sum")->text());
      QVERIFY(suma.contains("8 203"));
      QCOMPARE(wybrany, QString("3. rura ochronna stal 400"));
    });
  }
};

ZEN_UI_TEST_MAIN(EstimateDialogsTest)
#include "estimate_dialogs_test.moc"
