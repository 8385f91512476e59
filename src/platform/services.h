#pragma once
// Everything through which the core reaches the outside, in one bundle.
#include "platform/clipboard.h"
#include "platform/colour_dialog.h"
#include "platform/file_dialogs.h"
#include "platform/folders.h"
#include "platform/fonts.h"
#include "platform/form.h"
#include "platform/messages.h"
#include "platform/printer.h"
#include "platform/screens.h"
#include "platform/shell.h"
#include "platform/timers.h"
#include "platform/user_store.h"

namespace zen::platform {

struct Services {
  Messages* messages = nullptr;
  FileDialogs* file_dialogs = nullptr;
  Clipboard* clipboard = nullptr;
  Timers* timers = nullptr;
  Shell* shell = nullptr;
  UserStore* user_store = nullptr;
  WindowHost* window_host = nullptr;
  Screens* screens = nullptr;
  ColourDialog* colour_dialog = nullptr;  // none: no colour can be chosen
  Fonts* fonts = nullptr;  // none: the font list holds the fonts folder's files only
  Printers* printers = nullptr;  // none: no printer is installed
  Environment environment;
  // The system's locale name ("pl_PL"): the language chosen when none is stored.
  std::string locale_name = "pl_PL";
  // The program's own folder: where the shipped data (language files, factory
  // settings, templates, the seed of the configuration folder) lies.
  std::string program_folder;
};

}  // namespace zen::platform
