// Printing through Qt: the file printer's page, whole documents written into
// PDF and BMP files, and the print dialog's view.
#include "drawing/print_run.h"
#include "platform/fakes.h"
#include "program/program.h"
#include "program/windows.h"
#include "ui/print_view.h"
#include "ui/qt_printer.h"

#include <QApplication>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QtTest>

#include <fstream>

#include "test_home.h"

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
  platform::FakeServices fakes{dir.path().toStdString()};
  Program program{fakes.services()};
  ProgramScope scope{program};
  ui::QtPrinters printers{false};
  DrawingPreview preview;
  Ttustawienia_wydruku* d = nullptr;

  explicit Print(double w) {
    program.create_windows();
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
  WynikWydruku all_pages() {
    d->odswiez_kartki();
    d->sg_kartki.Cells.assign(d->sg_kartki.Cells.size(), "+");
    ZlecenieWydruku z;
    z.tytul = "test.zen";
    z.katalog = dir.path().toStdString() + "/";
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
    QVERIFY(!QFile::exists(pdf + ".tmp~"));
  }

  void rasterPagesGoIntoBitmapsBandByBand() {
    Print x(380);
    x.d->cb_PrintMode = 1;
    const WynikWydruku w = x.all_pages();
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
    QCOMPARE(view.sg_kartki()->item(0, 1)->background().color(), QColor(Qt::yellow));
    QCOMPARE(view.sg_kartki()->item(0, 0)->background().color(), QColor(Qt::white));
    x.d->e_mm = "0";
    view.odswiez();
    view.show();
    view.findChild<QPushButton*>("b_Print")->click();
    QVERIFY(view.isVisible());  // the dialog stays
    QCOMPARE(x.fakes.messages.asked.size(), std::size_t{1});
    QVERIFY(x.fakes.messages.asked[0].text.find("mm wydruku") != std::string::npos);
  }
};

}  // namespace

ZEN_UI_TEST_MAIN(PrintTest)
#include "print_view_test.moc"
