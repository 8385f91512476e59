#pragma once
// Qt's own texts (the standard buttons of message boxes, the file dialogs) in
// the program's interface language.
#include <string>

namespace zen::ui {

// "polski" installs Qt's Polish translation; any other language leaves Qt's
// own English. A language already in force changes nothing. Without the
// translation files Qt stays in English.
void ustaw_jezyk_qt(const std::string& jezyk);

}  // namespace zen::ui
