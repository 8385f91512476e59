#pragma once
// The printers: which there are, the current one with its page, the setup
// dialog, and print jobs that hand out a canvas per page (or per band of a
// raster page). The core computes every page; the implementation only opens
// documents and paints where it is told.
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zen {
class Canvas;
}

namespace zen::platform {

// The page of the current printer in its own pixels: the offsets of the
// printable area, the resolution, the physical page and the printable size in
// millimetres.
struct parametry_drukarki {
  double ofs_x = 0;
  double ofs_y = 0;
  double dpi_x = 0;
  double dpi_y = 0;
  double fiz_szer = 0;
  double fiz_wys = 0;
  double szer_mm = 0;
  double wys_mm = 0;
  // The printable area in pixels.
  int page_width() const { return static_cast<int>(szer_mm / 25.4 * dpi_x + 0.5); }
  int page_height() const { return static_cast<int>(wys_mm / 25.4 * dpi_y + 0.5); }
  friend bool operator==(const parametry_drukarki&, const parametry_drukarki&) = default;
};

// A device rectangle: left, top, right, bottom.
struct DeviceRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  friend bool operator==(const DeviceRect&, const DeviceRect&) = default;
};

// What a document is and where it goes.
struct PrintJobRequest {
  std::string title;
  int copies = 1;
  // Empty: the current printer; otherwise the file written (a PDF for vector
  // pages, a 24-bit BMP for a raster page).
  std::string file;
  // What a failing job reports, in the user's language: the file's or the
  // printer's name follows the first two.
  std::string file_write_error;
  std::string printer_error;
  std::string no_printer;
};

// One page: its size in printer pixels and the clip of everything painted.
struct PageRequest {
  int width = 0;
  int height = 0;
  DeviceRect clip;
  bool raster = false;
  bool black_white = false;  // raster pages only
  std::string font = "Arial";  // the face of the page's texts
};

class PrintJob {
public:
  virtual ~PrintJob() = default;
  // Starts a page. A vector page answers its canvas, which covers the whole
  // page; a raster page answers none and is painted band by band.
  virtual Canvas* begin_page(const PageRequest& page) = 0;
  // A band of a raster page: the canvas covers rows y .. y + h (its row 0 is
  // page row y) and is sent when the next band starts or the page ends.
  virtual Canvas* begin_band(int y, int h) = 0;
  // Clips what is painted from now on to a rectangle of the page.
  virtual void set_clip(const DeviceRect& page_rect) = 0;
  virtual void end_page() = 0;
  // Ends the document; false (with `error` set) when it could not be sent or written.
  virtual bool finish(std::string& error) = 0;
};

class Printers {
public:
  virtual ~Printers() = default;
  // The names of the printers; empty when there is none.
  virtual std::vector<std::string> names() const = 0;
  // Index into names(); an index past the end means the first.
  virtual int current() const = 0;
  virtual void set_current(int index) = 0;
  bool installed() const { return !names().empty(); }
  // The current printer writes a file, which the user names at each print.
  virtual bool prints_to_file() const { return false; }
  std::string current_name() const {
    const auto n = names();
    if (n.empty()) return {};
    const int i = current();
    return n[i >= 0 && static_cast<std::size_t>(i) < n.size() ? static_cast<std::size_t>(i) : 0];
  }
  // The page of the current printer; nothing without a printer.
  virtual std::optional<parametry_drukarki> page() const = 0;
  virtual bool landscape() const = 0;
  virtual void set_landscape(bool on) = 0;
  // The page-setup dialog of the current printer; true when accepted.
  virtual bool setup_dialog() = 0;
  // Opens a document; nothing (with `error` set) when it cannot be opened.
  virtual std::unique_ptr<PrintJob> begin_job(const PrintJobRequest& request, std::string& error) = 0;
};

}  // namespace zen::platform
