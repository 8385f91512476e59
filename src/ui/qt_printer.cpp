/*
 * Prints pages on a system printer, into a PDF held in memory, or into the rows of a BMP.
 * QtPrinters remembers the current printer and the layouts that were set, and configure() puts
 * them on the QPrinter that a query, the setup dialog or a new job works with. A job takes
 * begin_page, then drawing on the returned canvas or one begin_band after another, and at last
 * finish. A band is painted into an image and passed on when the next band, page or the end comes.
 */
#include "ui/qt_printer.h"

#include "platform/atomic_file.h"
#include "ui/qt_canvas.h"
#include "ui/qt_services.h"

#include <QBuffer>
#include <QImage>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

#include <string_view>
#include <vector>

namespace zen::ui {

namespace {

constexpr const char* kPlikowa = "PDF";
// Used both for the PDF writer and for the printer that page() measures, so that sizes computed
// from page() fit the file: 210 mm are 210 / 25.4 * 600, about 4961 pixels.
constexpr int kRozdzielczoscPliku = 600;

QPageLayout a4() {
  return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

// A 24-bit BMP assembled top-down, row by row, and written whole through the
// safe writer once it is complete.
class BmpWriter {
public:
  // Fixes the header, sizes included, before any row exists, so the rows() calls that follow must
  // add up to exactly this height. Pieces of an earlier page are dropped.
  void open(int width, int height) {
    width_ = width;
    pieces_.clear();
    // BMP rows are padded to a multiple of four bytes: a width of 5 gives 15 bytes, and (15 + 3) &
    // ~3 = 16.
    const std::uint32_t stride = (static_cast<std::uint32_t>(width) * 3 + 3) & ~3u;
    const std::uint32_t image = stride * static_cast<std::uint32_t>(height);
    std::string h(54, '\0');
    h[0] = 'B';
    h[1] = 'M';
    const auto put32 = [&h](int at, std::uint32_t v) {
      for (int i = 0; i < 4; ++i) h[static_cast<std::size_t>(at + i)] = static_cast<char>(v >> (8 * i));
    };
    put32(2, 54 + image);
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(width));
    put32(22, static_cast<std::uint32_t>(-height));  // negative: rows top to bottom
    h[26] = 1;
    h[28] = 24;
    put32(34, image);
    put32(38, 11811);  // 300 dpi
    put32(42, 11811);
    pieces_.push_back(std::move(h));
  }
  // Bands are appended as they come, with no row number, so they must arrive from the top down and
  // be at least width_ pixels wide.
  void rows(const QImage& band) {
    const QImage rgb = band.convertToFormat(QImage::Format_RGB888);
    const std::size_t stride = (static_cast<std::size_t>(width_) * 3 + 3) & ~std::size_t{3};
    std::string& out = pieces_.emplace_back(stride * static_cast<std::size_t>(rgb.height()), '\0');
    for (int y = 0; y < rgb.height(); ++y) {
      const uchar* s = rgb.constScanLine(y);
      char* row = out.data() + stride * static_cast<std::size_t>(y);
      for (int x = 0; x < width_; ++x) {  // BMP keeps blue, green, red
        row[static_cast<std::size_t>(x) * 3] = static_cast<char>(s[x * 3 + 2]);
        row[static_cast<std::size_t>(x) * 3 + 1] = static_cast<char>(s[x * 3 + 1]);
        row[static_cast<std::size_t>(x) * 3 + 2] = static_cast<char>(s[x * 3]);
      }
    }
  }
  bool commit(const std::string& path) {
    std::vector<std::string_view> views(pieces_.begin(), pieces_.end());
    const bool ok = platform::write_file_atomic(path, views);
    pieces_.clear();
    return ok;
  }

private:
  int width_ = 0;
  std::vector<std::string> pieces_;
};

class QtPrintJob final : public platform::PrintJob {
public:
  QtPrintJob(const QtPrinters& owner, const platform::PrintJobRequest& r) : request_(r) {
    if (!r.file.empty() && !bitmap_file()) {
      // A PDF file is made in memory and written whole by the safe writer
      // when the document ends: a print that fails or is killed leaves the
      // file as it was.
      buffer_.open(QIODevice::WriteOnly);
      pdf_ = std::make_unique<QPdfWriter>(&buffer_);
      pdf_->setResolution(kRozdzielczoscPliku);
      owner.configure(printer_);  // the file printer's page
      pdf_->setPageLayout(printer_.pageLayout());
      pdf_->setTitle(to_qt(r.title));
      device_ = pdf_.get();
    } else {
      owner.configure(printer_);
      printer_.setDocName(to_qt(r.title));
      printer_.setCopyCount(std::max(1, r.copies));
      device_ = &printer_;
    }
  }
  // A job dropped before finish() writes no file: the bytes stay in memory and go with it.
  ~QtPrintJob() override {
    if (band_painter_.isActive()) band_painter_.end();
    if (painter_.isActive()) painter_.end();
  }
  // Needs a name before a lower-case extension: "a.bmp" is a bitmap, ".bmp" alone is not.
  bool bitmap_file() const {
    return request_.file.size() > 4 && request_.file.compare(request_.file.size() - 4, 4, ".bmp") == 0;
  }
  // A null result is not an error by itself: bitmaps and raster pages have no page canvas and go
  // on with begin_band(). An open band goes out first, while page_ still describes its own page.
  Canvas* begin_page(const platform::PageRequest& page) override {
    flush_band();
    page_ = page;
    if (bitmap_file()) {
      bmp_.open(page.width, page.height);
      return nullptr;
    }
    // Beginning the painter already opens the first page, so newPage() is called from the second
    // page on.
    if (!painter_.isActive()) {
      if (!painter_.begin(device_)) {
        failed_ = true;
        return nullptr;
      }
    } else {
      device_->newPage();
    }
    // A clip set on the page before would otherwise still cut this one.
    painter_.setClipping(false);
    if (page.raster) return nullptr;
    canvas_ = std::make_unique<QtCanvas>(painter_, QFont(to_qt(page.font)));
    // Paper shows small texts: every text in glyphs.
    canvas_->smallest_readable_text = 0;
    return canvas_.get();
  }
  Canvas* begin_band(int y, int h) override {
    flush_band();
    if (failed_) return nullptr;
    band_ = QImage(std::max(1, page_.width), std::max(1, h), QImage::Format_RGB32);
    band_.fill(Qt::white);
    band_y_ = y;
    band_painter_.begin(&band_);
    band_canvas_ = std::make_unique<QtCanvas>(band_painter_, QFont(to_qt(page_.font)));
    band_canvas_->smallest_readable_text = 0;
    return band_canvas_.get();
  }
  // The rectangle is in page pixels, right and bottom exclusive. A band's image starts at band_y_,
  // so a top of 1200 in a band at 1000 becomes 200. The band is asked first because the page's
  // painter stays active during a band.
  void set_clip(const platform::DeviceRect& r) override {
    if (band_painter_.isActive())
      band_painter_.setClipRect(QRect(r.left, r.top - band_y_, r.right - r.left, r.bottom - r.top));
    else if (painter_.isActive())
      painter_.setClipRect(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top));
  }
  void end_page() override { flush_band(); }
  bool finish(std::string& error) override {
    flush_band();
    canvas_.reset();
    const auto file_error = [&] {
      error = request_.file_write_error + request_.file;
      return false;
    };
    // No painter was begun for a bitmap; its collected rows are written here. file_error() returns
    // false, so it sets the message and the result together.
    if (bitmap_file()) return bmp_.commit(request_.file) || file_error();
    if (painter_.isActive() && !painter_.end()) failed_ = true;
    if (failed_) {
      error = request_.file.empty() ? request_.printer_error + from_qt(printer_.printerName())
                                    : request_.file_write_error + request_.file;
      return false;
    }
    if (pdf_) {
      pdf_.reset();  // ends the document in the buffer
      const QByteArray& bytes = buffer_.data();
      if (!platform::write_file_atomic(request_.file,
                                       std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))))
        return file_error();
    }
    return true;
  }

private:
  // An active band painter marks an open band, so a call with none open does nothing. The canvas
  // goes before the painter it refers to, and the painter ends before the image is read.
  void flush_band() {
    if (!band_painter_.isActive()) return;
    band_canvas_.reset();
    band_painter_.end();
    QImage band = page_.black_white
                      ? band_.convertToFormat(QImage::Format_Mono, Qt::MonoOnly | Qt::ThresholdDither)
                      : band_;
    if (bitmap_file()) bmp_.rows(band);
    else painter_.drawImage(QRect(0, band_y_, band_.width(), band_.height()), band);
    band_ = QImage();
  }

  platform::PrintJobRequest request_;
  QPrinter printer_{QPrinter::HighResolution};
  QBuffer buffer_;
  // Declared after buffer_ and so destroyed before it: the writer may still write to the buffer
  // when it goes.
  std::unique_ptr<QPdfWriter> pdf_;
  QPagedPaintDevice* device_ = nullptr;
  QPainter painter_;
  std::unique_ptr<QtCanvas> canvas_;
  platform::PageRequest page_;
  QImage band_;
  QPainter band_painter_;
  std::unique_ptr<QtCanvas> band_canvas_;
  int band_y_ = 0;
  BmpWriter bmp_;
  bool failed_ = false;
};

}  // namespace

QtPrinters::QtPrinters(bool with_system) : with_system_(with_system) {}

std::vector<std::string> QtPrinters::names() const {
  std::vector<std::string> out;
  if (with_system_)
    for (const QString& n : QPrinterInfo::availablePrinterNames()) out.push_back(from_qt(n));
  out.push_back(kPlikowa);
  return out;
}

bool QtPrinters::is_file_printer() const { return current_name() == kPlikowa; }

// A layout that was set wins; without one the file printer has A4 and a system printer is asked
// for its own default.
QPageLayout QtPrinters::layout() const {
  const auto it = layouts_.find(current_name());
  if (it != layouts_.end()) return it->second;
  if (is_file_printer()) return a4();
  QPrinter p;
  p.setPrinterName(to_qt(current_name()));
  return p.pageLayout();
}

void QtPrinters::set_page_layout(const QPageLayout& l) { layouts_[current_name()] = l; }

void QtPrinters::configure(QPrinter& printer) const {
  if (is_file_printer()) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setResolution(kRozdzielczoscPliku);
  } else {
    printer.setPrinterName(to_qt(current_name()));
  }
  printer.setFullPage(false);
  // Applied last, because the printer or output format chosen above decides which pages and
  // margins are possible.
  printer.setPageLayout(layout());
}

// Offsets and the full size are in pixels, the printable size in millimetres. At 600 dpi a left
// margin of 10 mm gives ofs_x = 10 / 25.4 * 600, about 236.2.
std::optional<platform::parametry_drukarki> QtPrinters::page() const {
  if (names().empty()) return std::nullopt;
  QPrinter printer(QPrinter::HighResolution);
  configure(printer);
  const QPageLayout l = printer.pageLayout();
  // From millimetres, so that a page of whole millimetres stays exact.
  const double dpi = printer.resolution();
  const QRectF full = l.fullRect(QPageLayout::Millimeter);
  const QRectF paint = l.paintRect(QPageLayout::Millimeter);
  const auto px = [dpi](double mm) { return mm / 25.4 * dpi; };
  platform::parametry_drukarki p;
  p.dpi_x = p.dpi_y = dpi;
  p.ofs_x = px(paint.left() - full.left());
  p.ofs_y = px(paint.top() - full.top());
  p.fiz_szer = px(full.width());
  p.fiz_wys = px(full.height());
  p.szer_mm = paint.width();
  p.wys_mm = paint.height();
  return p;
}

bool QtPrinters::landscape() const { return layout().orientation() == QPageLayout::Landscape; }

void QtPrinters::set_landscape(bool on) {
  QPageLayout l = layout();
  l.setOrientation(on ? QPageLayout::Landscape : QPageLayout::Portrait);
  set_page_layout(l);
}

// The dialog works on a temporary printer; its page is stored only when the dialog is accepted.
bool QtPrinters::setup_dialog() {
  QPrinter printer(QPrinter::HighResolution);
  configure(printer);
  QPageSetupDialog dialog(&printer);
  if (dialog.exec() != QDialog::Accepted) return false;
  set_page_layout(printer.pageLayout());
  return true;
}

// The job takes its settings while it is made, so a later change of printer or page does not touch
// it. A printer that cannot be opened shows only in finish().
std::unique_ptr<platform::PrintJob> QtPrinters::begin_job(const platform::PrintJobRequest& request,
                                                          std::string& error) {
  if (names().empty()) {
    error = request.no_printer;
    return nullptr;
  }
  return std::make_unique<QtPrintJob>(*this, request);
}

}  // namespace zen::ui
