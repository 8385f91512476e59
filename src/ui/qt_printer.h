#pragma once
// The printers through Qt: the CUPS queues plus a file printer "PDF" (A4
// unless set up), so that a machine without a printer still prints to a file.
// Vector pages are painted with a QPainter on the QPrinter; raster pages are
// painted into 24-bit images of one band each and sent band by band.
#include "platform/printer.h"

#include <QPageLayout>
#include <QString>

#include <map>
#include <memory>

class QPrinter;

namespace zen::ui {

class QtPrinters final : public platform::Printers {
public:
  // `with_system` false lists only the file printer (tests, the driver).
  explicit QtPrinters(bool with_system = true);
  std::vector<std::string> names() const override;
  int current() const override { return current_; }
  bool prints_to_file() const override { return is_file_printer(); }
  void set_current(int index) override { current_ = index; }
  std::optional<platform::parametry_drukarki> page() const override;
  bool landscape() const override;
  void set_landscape(bool on) override;
  bool setup_dialog() override;
  std::unique_ptr<platform::PrintJob> begin_job(const platform::PrintJobRequest& request,
                                                std::string& error) override;
  // The page of the current printer (size, orientation, margins).
  void set_page_layout(const QPageLayout& layout);

  // Sets up a printer object for the current printer with its page.
  void configure(QPrinter& printer) const;

private:
  bool is_file_printer() const;
  QPageLayout layout() const;
  bool with_system_;
  int current_ = 0;
  std::map<std::string, QPageLayout> layouts_;
};

}  // namespace zen::ui
