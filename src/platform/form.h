#pragma once
// The headless side of a window: its caption, its visibility and the way the
// core asks the user interface to show it. Every window of the program is one
// instance of a class derived from Form; its controls' values and its handlers
// live in that class, and a view in the user interface mirrors them.
#include <string>

namespace zen::platform {

class Form;

// Shows and hides the views of forms. The Qt program supplies one; headless
// runs use the default, which only records visibility.
class WindowHost {
public:
  virtual ~WindowHost() = default;
  virtual void show(Form& form) = 0;
  virtual void hide(Form& form) = 0;
  // Shows the form modally and returns its modal result.
  virtual int show_modal(Form& form) = 0;
  // The form's state changed: its view reads it again.
  virtual void refresh(Form& form) = 0;
};

// Modal results, as the window library numbers them.
enum ModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

class Form {
public:
  Form(std::string class_name, std::string caption);
  virtual ~Form() = default;
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  const std::string& class_name() const { return class_name_; }
  std::string Caption;
  bool Visible = false;
  int ModalResult = mrNone;

  // The host through which the form is shown; nullptr shows nothing.
  void set_host(WindowHost* host) { host_ = host; }
  void Show();
  void Hide();
  // Closing a window only hides it; the instance lives until the program ends.
  void Close() { Hide(); }
  int ShowModal();
  // Tells the view that the form's state (caption, control values) changed.
  void Refresh();

  // Runs once, right after the window is created and before the next one is.
  virtual void FormCreate() {}

private:
  std::string class_name_;
  WindowHost* host_ = nullptr;
};

}  // namespace zen::platform
