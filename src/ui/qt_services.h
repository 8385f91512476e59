#pragma once
// The platform services implemented with Qt.
#include "ui/qt_printer.h"
#include "platform/services.h"

#include <QColor>
#include <QObject>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

class QWidget;

namespace zen::ui {

class QtMessages final : public platform::Messages {
public:
  platform::Answer ask(const std::string& text, const std::string& caption, platform::Buttons buttons,
                       platform::Icon icon) override;
};

class QtFileDialogs final : public platform::FileDialogs {
public:
  std::optional<std::string> open_file(const platform::FileDialogRequest& request) override;
  std::vector<std::string> open_files(const platform::FileDialogRequest& request) override;
  std::optional<std::string> save_file(const platform::FileDialogRequest& request) override;
  std::optional<ChosenFile> save_file_typed(const platform::FileDialogRequest& request) override;
  std::optional<std::string> choose_folder(const std::string& caption, const std::string& initial_dir) override;
};

class QtClipboard final : public platform::Clipboard {
public:
  std::string text() const override;
  void set_text(const std::string& text) override;
};

class QtTimer final : public platform::Timer {
public:
  QtTimer();
  void set_interval(int milliseconds) override;
  int interval() const override;
  void set_enabled(bool enabled) override;
  bool enabled() const override;
  void set_on_timer(std::function<void()> handler) override;

private:
  QTimer timer_;
  std::function<void()> handler_;
};

class QtTimers final : public platform::Timers {
public:
  std::unique_ptr<platform::Timer> create() override { return std::make_unique<QtTimer>(); }
};

class QtShell final : public platform::Shell {
public:
  platform::OpenResult open_with_default(const std::string& path) override;
  bool open_url(const std::string& url) override;
  bool start_program(const std::string& program, const std::vector<std::string>& args) override;
};

// A view that shows its form's state again when the core reports a change.
class RefreshableView {
public:
  virtual ~RefreshableView() = default;
  virtual void odswiez() = 0;
};

class QtFonts final : public platform::Fonts {
public:
  std::vector<std::string> scalable_families() const override;
};

class QtColourDialog final : public platform::ColourDialog {
public:
  std::optional<std::uint32_t> choose(std::uint32_t initial) override;
};

class QtScreens final : public platform::Screens {
public:
  std::vector<platform::ScreenRect> monitors() const override;
};

// Maps each form to its view and shows or hides it.
class QtWindowHost final : public platform::WindowHost {
public:
  void bind(platform::Form& form, QWidget* view) { views_[&form] = view; }
  // The view is made by `make` when it is first asked for (shown, refreshed or
  // looked up), so a window the user never opens costs the start nothing.
  void bind_later(platform::Form& form, std::function<QWidget*()> make) { makers_[&form] = std::move(make); }
  // Forgets every view (their owner is going away).
  void unbind_all() {
    views_.clear();
    makers_.clear();
    teksty_.clear();
  }
  QWidget* view(platform::Form& form) const;
  void show(platform::Form& form) override;
  void hide(platform::Form& form) override;
  int show_modal(platform::Form& form) override;
  void refresh(platform::Form& form) override;

private:
  mutable std::map<platform::Form*, QWidget*> views_;
  mutable std::map<platform::Form*, std::function<QWidget*()>> makers_;
  // The texts generation each view shows.
  mutable std::map<platform::Form*, int> teksty_;
};

// All Qt services together, owned by the program start.
struct QtServices {
  QtMessages messages;
  QtFileDialogs file_dialogs;
  QtClipboard clipboard;
  QtTimers timers;
  QtShell shell;
  std::unique_ptr<platform::IniUserStore> user_store;
  QtWindowHost window_host;
  QtScreens screens;
  QtFonts fonts;
  QtColourDialog colour_dialog;
  QtPrinters printers;
  platform::Services services();
};

QString to_qt(const std::string& text);
std::string from_qt(const QString& text);
// A colour kept as 0x00BBGGRR.
QColor kolor_qt(std::uint32_t colour);

}  // namespace zen::ui
