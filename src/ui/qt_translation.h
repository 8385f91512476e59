#pragma once
// Qt's own texts (the standard buttons of message boxes, the file dialogs) in
// the program's interface language.
#include <functional>
#include <string>

namespace zen::ui {

// "polski" installs Qt's Polish translation; any other language leaves Qt's
// own English. A language already in force changes nothing. Without the
// translation files Qt stays in English.
void ustaw_jezyk_qt(const std::string& jezyk);

// Where the program's language is read: every message box and file dialog
// takes it as it opens (`jezyk_qt_jak_programu`), so one shown while the
// settings are still being read (the recovery question at start) speaks the
// language they just set. None: Qt's language is left as it is.
void ustaw_zrodlo_jezyka_qt(std::function<std::string()> zrodlo);
void jezyk_qt_jak_programu();

}  // namespace zen::ui
