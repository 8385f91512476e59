#include "platform/fakes.h"

namespace zen::platform {

namespace {

bool fits(Answer answer, Buttons buttons) {
  switch (buttons) {
    case Buttons::Ok: return answer == Answer::Ok;
    case Buttons::OkCancel: return answer == Answer::Ok || answer == Answer::Cancel;
    case Buttons::YesNo: return answer == Answer::Yes || answer == Answer::No;
    case Buttons::YesNoCancel:
      return answer == Answer::Yes || answer == Answer::No || answer == Answer::Cancel;
    case Buttons::OkAllCancel: return answer == Answer::Ok || answer == Answer::OkAll || answer == Answer::Cancel;
  }
  return false;
}

Answer first_button(Buttons buttons) {
  return buttons == Buttons::Ok || buttons == Buttons::OkCancel || buttons == Buttons::OkAllCancel ? Answer::Ok
                                                                                                : Answer::Yes;
}

}  // namespace

Answer FakeMessages::ask(const std::string& text, const std::string& caption, Buttons buttons, Icon icon) {
  asked.push_back({text, caption, buttons, icon});
  Answer answer = default_answer;
  if (!answers.empty()) {
    answer = answers.front();
    answers.pop_front();
  }
  return fits(answer, buttons) ? answer : first_button(buttons);
}

std::optional<std::string> FakeFileDialogs::open_file(const FileDialogRequest& request) {
  requests.push_back(request);
  if (open_answers.empty()) return std::nullopt;
  auto answer = open_answers.front();
  open_answers.pop_front();
  return answer;
}

std::vector<std::string> FakeFileDialogs::open_files(const FileDialogRequest& request) {
  if (open_many_answers.empty()) return FileDialogs::open_files(request);
  requests.push_back(request);
  auto answer = open_many_answers.front();
  open_many_answers.pop_front();
  return answer;
}

std::optional<std::string> FakeFileDialogs::save_file(const FileDialogRequest& request) {
  requests.push_back(request);
  if (save_answers.empty()) return std::nullopt;
  auto answer = save_answers.front();
  save_answers.pop_front();
  return answer;
}

std::optional<std::string> FakeFileDialogs::choose_folder(const std::string& caption,
                                                          const std::string& initial_dir) {
  requests.push_back({caption, {}, initial_dir, {}, {}});
  if (folder_answers.empty()) return std::nullopt;
  auto answer = folder_answers.front();
  folder_answers.pop_front();
  return answer;
}

std::unique_ptr<Timer> FakeTimers::create() {
  auto timer = std::make_unique<FakeTimer>();
  created.push_back(timer.get());
  return timer;
}

OpenResult FakeShell::open_with_default(const std::string& path) {
  opened.push_back(path);
  return open_result;
}

bool FakeShell::start_program(const std::string& program, const std::vector<std::string>& args) {
  started.emplace_back(program, args);
  return true;
}

std::optional<std::string> FakeUserStore::read(const std::string& name) const {
  const auto it = values.find(name);
  if (it == values.end()) return std::nullopt;
  return it->second;
}

bool FakeUserStore::write(const std::string& name, const std::string& value) {
  values[name] = value;
  return true;
}

int FakeWindowHost::show_modal(Form& form) {
  shown_modal.push_back(form.class_name());
  if (modal_results.empty()) return during_modal ? during_modal(form) : mrCancel;
  const int result = modal_results.front();
  modal_results.pop_front();
  return result;
}

FakeServices::FakeServices(const std::string& home, const std::string& program_folder)
    : program_folder_(program_folder) {
  environment["HOME"] = home;
  environment["XDG_CONFIG_HOME"] = home + "/.config";
  environment["XDG_DOCUMENTS_DIR"] = home + "/Documents";
}

Services FakeServices::services() {
  Services s;
  s.messages = &messages;
  s.file_dialogs = &file_dialogs;
  s.clipboard = &clipboard;
  s.timers = &timers;
  s.shell = &shell;
  s.user_store = &user_store;
  s.window_host = &window_host;
  s.screens = &screens;
  s.fonts = &fonts;
  s.colour_dialog = &colour_dialog;
  s.locale_name = locale_name;
  s.printers = &printers;
  s.environment = [this](const std::string& name) -> std::optional<std::string> {
    const auto it = environment.find(name);
    if (it == environment.end()) return std::nullopt;
    return it->second;
  };
  s.program_folder = program_folder_;
  return s;
}

namespace {

class FakeJob final : public PrintJob {
public:
  FakeJob(FakePrinters& owner, std::size_t index) : owner_(owner), index_(index) {}
  Canvas* begin_page(const PageRequest& page) override {
    doc().pages.push_back({page, {}, {}});
    return page.raster ? nullptr : owner_.canvas;
  }
  Canvas* begin_band(int y, int h) override {
    doc().pages.back().bands.emplace_back(y, h);
    return owner_.canvas;
  }
  void set_clip(const DeviceRect& r) override { doc().pages.back().clips.push_back(r); }
  void end_page() override {}
  bool finish(std::string&) override {
    doc().finished = true;
    return true;
  }

private:
  FakeDocument& doc() { return owner_.documents[index_]; }
  FakePrinters& owner_;
  std::size_t index_;
};

}  // namespace

std::optional<parametry_drukarki> FakePrinters::page() const {
  if (printers.empty()) return std::nullopt;
  return parametry;
}

std::unique_ptr<PrintJob> FakePrinters::begin_job(const PrintJobRequest& request, std::string& error) {
  if (!fail_begin.empty()) {
    error = fail_begin;
    return nullptr;
  }
  documents.push_back({request, {}, false});
  return std::make_unique<FakeJob>(*this, documents.size() - 1);
}

parametry_drukarki FakePrinters::a4_300dpi() {
  parametry_drukarki p;
  p.dpi_x = p.dpi_y = 300;
  p.fiz_szer = 210 / 25.4 * 300;
  p.fiz_wys = 297 / 25.4 * 300;
  p.ofs_x = p.ofs_y = 5 / 25.4 * 300;
  p.szer_mm = 200;
  p.wys_mm = 287;
  return p;
}

}  // namespace zen::platform
