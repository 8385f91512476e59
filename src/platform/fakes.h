#pragma once
// Stand-ins for the platform services, for tests and headless runs. Each one
// records what the core asked and answers from a script.
#include "platform/services.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace zen::platform {

struct AskedMessage {
  std::string text;
  std::string caption;
  Buttons buttons;
  Icon icon;
};

class FakeMessages final : public Messages {
public:
  // Answers given in turn; when none is left, `default_answer` (or the first
  // button's own answer when that does not fit the box).
  std::deque<Answer> answers;
  Answer default_answer = Answer::Yes;
  std::vector<AskedMessage> asked;
  Answer ask(const std::string& text, const std::string& caption, Buttons buttons, Icon icon) override;
};

class FakeFileDialogs final : public FileDialogs {
public:
  std::deque<std::optional<std::string>> open_answers, save_answers, folder_answers;
  std::vector<FileDialogRequest> requests;
  std::optional<std::string> open_file(const FileDialogRequest& request) override;
  std::optional<std::string> save_file(const FileDialogRequest& request) override;
  // The filter entry each typed save answers with (0 when none is queued).
  std::deque<int> filter_answers;
  std::optional<ChosenFile> save_file_typed(const FileDialogRequest& request) override {
    auto path = save_file(request);
    const int index = filter_answers.empty() ? 0 : filter_answers.front();
    if (!filter_answers.empty()) filter_answers.pop_front();
    if (!path) return std::nullopt;
    return ChosenFile{std::move(*path), index};
  }
  // Answers of the multiple-selection dialog; when none is left, open_answers serve one file each.
  std::deque<std::vector<std::string>> open_many_answers;
  std::vector<std::string> open_files(const FileDialogRequest& request) override;
  std::optional<std::string> choose_folder(const std::string& caption, const std::string& initial_dir) override;
};

class FakeClipboard final : public Clipboard {
public:
  std::string content;
  std::string text() const override { return content; }
  void set_text(const std::string& text) override { content = text; }
};

class FakeTimer final : public Timer {
public:
  void set_interval(int milliseconds) override { interval_ = milliseconds; }
  int interval() const override { return interval_; }
  void set_enabled(bool enabled) override { enabled_ = enabled; }
  bool enabled() const override { return enabled_; }
  void set_on_timer(std::function<void()> handler) override { handler_ = std::move(handler); }
  // Fires the timer as if its interval had passed (only while enabled).
  void fire() {
    if (enabled_ && handler_) handler_();
  }

private:
  int interval_ = 1000;
  bool enabled_ = true;
  std::function<void()> handler_;
};

class FakeTimers final : public Timers {
public:
  std::vector<FakeTimer*> created;  // owned by whoever asked for them
  std::unique_ptr<Timer> create() override;
};

class FakeShell final : public Shell {
public:
  OpenResult open_result = OpenResult::Ok;
  std::vector<std::string> opened;
  std::vector<std::string> urls;
  std::vector<std::pair<std::string, std::vector<std::string>>> started;
  OpenResult open_with_default(const std::string& path) override;
  bool open_url(const std::string& url) override {
    urls.push_back(url);
    return true;
  }
  bool start_program(const std::string& program, const std::vector<std::string>& args) override;
};

class FakeUserStore final : public UserStore {
public:
  std::map<std::string, std::string> values;
  std::optional<std::string> read(const std::string& name) const override;
  bool write(const std::string& name, const std::string& value) override;
};

class FakeColourDialog final : public ColourDialog {
public:
  std::deque<std::optional<std::uint32_t>> answers;  // in turn, then cancelled
  std::vector<std::uint32_t> opened_on;
  std::optional<std::uint32_t> choose(std::uint32_t initial) override {
    opened_on.push_back(initial);
    if (answers.empty()) return std::nullopt;
    auto answer = answers.front();
    answers.pop_front();
    return answer;
  }
};

class FakeFonts final : public Fonts {
public:
  std::vector<std::string> families;
  std::vector<std::string> scalable_families() const override { return families; }
};

class FakeWindowHost final : public WindowHost {
public:
  std::deque<int> modal_results;  // answered in turn, then mrCancel
  // When set, acts as the user of a modal window once the queued results are used up.
  std::function<int(Form&)> during_modal;
  std::vector<std::string> shown_modal;
  void show(Form&) override {}
  void hide(Form&) override {}
  void refresh(Form&) override {}
  int show_modal(Form& form) override;
};

// Monitors as a test sets them; one of 1920 x 1080 at the origin unless told otherwise.
class FakeScreens final : public Screens {
public:
  std::vector<ScreenRect> rects{{0, 0, 1920, 1080}};
  std::vector<ScreenRect> monitors() const override { return rects; }
};

// Printers as a test lists them (none unless told), recording every document
// with its pages and bands. Pages paint on `canvas` when a test sets one.
struct FakePage {
  PageRequest request;
  std::vector<std::pair<int, int>> bands;  // y and height of each raster band
  std::vector<DeviceRect> clips;
};
struct FakeDocument {
  PrintJobRequest request;
  std::vector<FakePage> pages;
  bool finished = false;
};

class FakePrinters final : public Printers {
public:
  std::vector<std::string> printers;
  int current_index = 0;
  parametry_drukarki parametry;
  bool is_landscape = false;
  bool setup_answer = true;
  int setups = 0;
  Canvas* canvas = nullptr;
  std::string fail_begin;   // set: documents cannot be opened, with this error
  std::vector<FakeDocument> documents;

  bool file_printer = false;
  std::vector<std::string> names() const override { return printers; }
  bool prints_to_file() const override { return file_printer; }
  int current() const override { return current_index; }
  void set_current(int index) override { current_index = index; }
  std::optional<parametry_drukarki> page() const override;
  bool landscape() const override { return is_landscape; }
  void set_landscape(bool on) override { is_landscape = on; }
  bool setup_dialog() override {
    ++setups;
    return setup_answer;
  }
  std::unique_ptr<PrintJob> begin_job(const PrintJobRequest& request, std::string& error) override;
  // A printer of an A4 page at 300 dpi with 5 mm unprintable on every side.
  static parametry_drukarki a4_300dpi();
};

// A full set of fakes with a fixed environment (HOME and XDG folders under `home`).
struct FakeServices {
  explicit FakeServices(const std::string& home = "/nonexistent-home", const std::string& program_folder = "");
  FakeMessages messages;
  FakeFileDialogs file_dialogs;
  FakeClipboard clipboard;
  FakeTimers timers;
  FakeShell shell;
  FakeUserStore user_store;
  FakeWindowHost window_host;
  FakeScreens screens;
  FakeFonts fonts;
  FakeColourDialog colour_dialog;
  std::string locale_name = "pl_PL";
  FakePrinters printers;
  std::map<std::string, std::string> environment;
  Services services();

private:
  std::string program_folder_;
};

}  // namespace zen::platform
