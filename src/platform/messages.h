#pragma once
// Questions and message boxes: the core asks, the user interface answers.
#include <string>

namespace zen::platform {

// OkAllCancel: OK, "OK for all" (the same answer to every like question that
// follows) and Cancel.
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, OkAllCancel };
enum class Icon { None, Information, Warning, Error, Question };
enum class Answer { Ok, Cancel, Yes, No, OkAll };

class Messages {
public:
  virtual ~Messages() = default;
  // Shows `text` in a modal box captioned `caption` and returns the button pressed.
  // Closing the box without a button answers Cancel (or No where there is no Cancel).
  virtual Answer ask(const std::string& text, const std::string& caption, Buttons buttons,
                     Icon icon) = 0;
  // Plain information box with one OK button.
  void show(const std::string& text, const std::string& caption, Icon icon = Icon::Information) {
    ask(text, caption, Buttons::Ok, icon);
  }
};

}  // namespace zen::platform
