#pragma once
// With ZEN_SCREENSHOT_DIR=<folder> set, a view test keeps a picture of a
// window there as NAME.png (rendered from the widget, so any platform will do;
// run under a real display to see the system's fonts and style).
#include <QString>
#include <QWidget>
#include <QtGlobal>

inline void screenshot(QWidget* window, const char* name) {
  const QString folder = qEnvironmentVariable("ZEN_SCREENSHOT_DIR");
  if (folder.isEmpty()) return;
  window->grab().save(folder + "/" + name + ".png");
}
