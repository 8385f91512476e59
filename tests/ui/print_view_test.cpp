// Printing through Qt: the file printer's page, whole documents written into
// PDF and BMP files, and the print dialog's view.
#include "drawing/print_run.h"
#include "platform/atomic_file.h"
#include "platform/fakes.h"
#include "program/program.h"
#include "program/windows.h"
#include "ui/print_view.h"
#include "ui/qt_printer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QtTest>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>

#include "test_home.h"
#include "until.h"

namespace {

using namespace zen;

int pdf_pages(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return -1;
  const QString text = QString::fromLatin1(f.readAll());
  return static_cast<int>(text.count(QRegularExpression("/Type\\s*/Page[^s]")));
}

// A program over fake services, the file printer, and a drawing of one line
// across 0..w x 0..100 millimetres.
struct Print : PodgladWydruku {
  QTemporaryDir dir;
  // The configuration folder, where the print settings are kept: the test's
  // own, so that no run leaves them in the working folder for the next.
  QTemporaryDir config;
  platform::FakeServices fakes{dir.path().toStdString()};
  Program program{fakes.services()};
  ProgramScope scope{program};
  ui::QtPrinters printers{false};
  DrawingPreview preview;
  Ttustawienia_wydruku* d = nullptr;

  explicit Print(double w) {
    program.create_windows();
    program.katalog_konfiguracji = config.path().toStdString() + "/";
    fakes.messages.asked.clear();  // the start's own notes
    program.platform.printers = &printers;
    const std::string dxf = dir.path().toStdString() + "/r.dxf";
    std::ofstream(dxf, std::ios::binary) << "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\nP\n10\n0\n20\n0\n11\n"
                                         << w << "\n21\n100\n0\nTEXT\n8\nP\n10\n10\n20\n10\n40\n5\n1\nW1\n"
                                         << "0\nENDSEC\n0\nEOF\n";
    preview.wgraj_rysunek(dxf, true, std::nullopt, nullptr);
    d = program.tustawienia_wydruku.get();
    d->podglad = this;
    d->pobierz_param_strony();
    d->e_mm = "1";
    d->e_jedn = "1";
    d->cb_PrintToFile = true;
  }
  void wczytaj_rysunek() override {}
  const DrawingPreview& rysunek() const override { return preview; }
  // Every page into the file `name` of the folder: the dialog chooses the
  // last one, and each other is added as a click on it adds it.
  WynikWydruku all_pages(const QString& name = "print.pdf") { return into(dir.filePath(name).toStdString()); }
  WynikWydruku into(const std::string& file) {
    d->odswiez_kartki();
    for (int r = 0; r < d->sg_kartki.RowCount; ++r)
      for (int c = 0; c < d->sg_kartki.ColCount; ++c)
        if (d->sg_kartki.cell(c, r) != "+") d->sg_kartkiMouseUp(c, r);
    ZlecenieWydruku z;
    z.tytul = "test.zen";
    z.plik = file;
    return drukuj_strony(*d, preview, printers, z);
  }
};

class PrintTest : public QObject {
  Q_OBJECT

private slots:
  void theFilePrinterHasAnA4PageUnlessSetUp() {
    ui::QtPrinters p(false);
    QCOMPARE(p.names(), std::vector<std::string>{"PDF"});
    const auto a4 = p.page();
    QVERIFY(a4);
    QCOMPARE(qRound(a4->szer_mm), 210);
    QCOMPARE(qRound(a4->fiz_wys / a4->dpi_y * 72 * 100), 84189);
    p.set_page_layout(QPageLayout(QPageSize(QPageSize::A3), QPageLayout::Landscape, QMarginsF()));
    QVERIFY(p.landscape());
    const auto a3 = p.page();
    QCOMPARE(qRound(a3->fiz_szer / a3->dpi_x * 72 * 100), 119055);
  }

  void pagesGoIntoOnePdfThatTheNextPrintReplaces() {
    Print x(380);  // 200 mm printable: two pages across
    const WynikWydruku w = x.all_pages();
    QVERIFY2(w.blad.empty(), w.blad.c_str());
    QCOMPARE(w.strony, 2);
    const QString pdf = x.dir.path() + "/print.pdf";
    QCOMPARE(w.pliki, std::vector<std::string>{pdf.toStdString()});
    QCOMPARE(pdf_pages(pdf), 2);
    QVERIFY(QFileInfo(pdf).size() > 500);
    x.preview.emax.x = 150;  // narrower: one page now
    QCOMPARE(x.all_pages().strony, 1);
    QCOMPARE(pdf_pages(pdf), 1);
    QCOMPARE(QDir(x.dir.path()).entryList(QDir::Files), QStringList({"print.pdf", "r.dxf"}));
  }

  // A PDF printed over a file keeps what the safe writer keeps of every file:
  // a read-only file stays, the mode stays, a link chosen in the dialog is
  // followed, and a full disk leaves the old file and says why printing failed.
  void aPrintedPdfKeepsTheTargetsProtections() {
    struct Case {
      const char* name;
      std::function<std::string(const QString& dir)> prepare;  // the file chosen
      bool printed;
      const char* reason;  // in the message when not printed
      std::function<void(const QString& dir)> check;
    };
    const auto old_file = [](const QString& path, QFile::Permissions mode) {
      QFile f(path);
      f.open(QIODevice::WriteOnly);
      f.write("old");
      f.close();
      f.setPermissions(mode);
      return path.toStdString();
    };
    const auto holds_old = [](const QString& path) {
      QFile f(path);
      return f.open(QIODevice::ReadOnly) && f.readAll() == "old";
    };
    const QFile::Permissions rw = QFile::ReadOwner | QFile::WriteOwner;
    const std::vector<Case> cases = {
        {"read-only", [&](const QString& d) { return old_file(d + "/a.pdf", QFile::ReadOwner | QFile::ReadGroup); },
         false, "tylko do odczytu", [&](const QString& d) { QVERIFY(holds_old(d + "/a.pdf")); }},
        {"private", [&](const QString& d) { return old_file(d + "/a.pdf", rw); }, true, "",
         [&](const QString& d) {
           QCOMPARE(pdf_pages(d + "/a.pdf"), 2);
           namespace fs = std::filesystem;
           QVERIFY(fs::status((d + "/a.pdf").toStdString()).permissions() ==
                   (fs::perms::owner_read | fs::perms::owner_write));
         }},
        {"link to a file", [&](const QString& d) {
           old_file(d + "/real.pdf", rw);
           QFile::link(d + "/real.pdf", d + "/link.pdf");
           return (d + "/link.pdf").toStdString();
         }, true, "", [&](const QString& d) {
           QVERIFY(QFileInfo(d + "/link.pdf").isSymLink());
           QCOMPARE(pdf_pages(d + "/real.pdf"), 2);
         }},
        {"link to a file not made yet", [&](const QString& d) {
           QFile::link(d + "/new.pdf", d + "/link.pdf");
           return (d + "/link.pdf").toStdString();
         }, true, "", [&](const QString& d) { QCOMPARE(pdf_pages(d + "/new.pdf"), 2); }},
        {"full disk", [&](const QString& d) {
           platform::set_atomic_write_fault(
               [](platform::AtomicWriteStep step, const std::string&) { return step == platform::AtomicWriteStep::write ? ENOSPC : 0; });
           return old_file(d + "/a.pdf", rw);
         }, false, "brak miejsca na dysku", [&](const QString& d) { QVERIFY(holds_old(d + "/a.pdf")); }},
    };
    for (const Case& c : cases) {
      Print x(380);
      const QString folder = x.dir.path() + "/out";
      QDir().mkpath(folder);
      const std::string file = c.prepare(folder);
      const WynikWydruku w = x.into(file);
      platform::set_atomic_write_fault({});
      QVERIFY2(w.blad.empty() == c.printed, (std::string(c.name) + ": " + w.blad).c_str());
      if (!c.printed) {
        QVERIFY2(w.blad.find(file) != std::string::npos && w.blad.find(c.reason) != std::string::npos,
                 (std::string(c.name) + ": " + w.blad).c_str());
        QVERIFY(w.pliki.empty());
      }
      c.check(folder);
      for (const QString& n : QDir(folder).entryList(QDir::Files | QDir::System))
        QVERIFY2(!n.contains(".tmp"), (std::string(c.name) + ": " + n.toStdString()).c_str());
    }
  }

  void rasterPagesGoIntoBitmapsBandByBand() {
    Print x(380);
    x.d->cb_PrintMode = 1;
    const WynikWydruku w = x.all_pages("print.bmp");
    QVERIFY2(w.blad.empty(), w.blad.c_str());
    QCOMPARE(w.pliki.size(), std::size_t{2});
    QFile bmp(QString::fromStdString(w.pliki[1]));
    QVERIFY(bmp.fileName().endsWith("print_2.bmp"));
    QVERIFY(bmp.open(QIODevice::ReadOnly));
    QImageReader::setAllocationLimit(0);  // a page at 600 dpi is bigger than the default limit
    const QImage image = QImage::fromData(bmp.readAll(), "BMP");
    QVERIFY(!image.isNull());
    QVERIFY(image.height() > 1000);
    // Something was painted: not every pixel is white.
    bool ink = false;
    for (int y = 0; y < image.height() && !ink; y += 7)
      for (int x2 = 0; x2 < image.width() && !ink; x2 += 3) ink = image.pixel(x2, y) != qRgb(255, 255, 255);
    QVERIFY(ink);
  }

  void theDialogShowsThePagesAndKeepsAWrongScale() {
    Print x(380);
    x.d->odswiez_kartki();
    ui::WydrukView view(*x.d);
    view.odswiez();
    QCOMPARE(view.l_CurrentPrinter()->text(), QString("PDF"));
    QCOMPARE(view.sg_kartki()->columnCount(), 2);
    // The last page is chosen; a click adds another.
    QCOMPARE(view.sg_kartki()->item(0, 1)->background().color(), QColor(Qt::yellow));
    QCOMPARE(view.sg_kartki()->item(0, 0)->background().color(), QColor(Qt::white));
    view.show();
    QVERIFY(zen::test::exposed(&view));
    QTableWidget* grid = view.sg_kartki();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(0, 0)).center());
    UNTIL_COMPARE(grid->item(0, 0)->background().color(), QColor(Qt::yellow));
    QCOMPARE(x.d->sg_kartki.Cells, (std::vector<std::string>{"+", "+"}));
    x.d->e_mm = "0";
    view.odswiez();
    view.findChild<QPushButton*>("b_Print")->click();
    QVERIFY(view.isVisible());  // the dialog stays
    QCOMPARE(x.fakes.messages.asked.size(), std::size_t{1});
    QVERIFY(x.fakes.messages.asked[0].text.find("mm wydruku") != std::string::npos);
  }
};

}  // namespace

ZEN_UI_TEST_MAIN(PrintTest)
#include "print_view_test.moc"
