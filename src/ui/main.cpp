// The program's entry point: the application object, the program's windows and the message loop.
#include "platform/memory.h"
#include "ui/application.h"

#include <QApplication>

int main(int argc, char** argv) {
  zen::platform::keep_freed_memory();
  QApplication application(argc, argv);
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  zen::ui::Application zentaril(std::move(arguments));
  return zentaril.run();
}
