#pragma once
// Shows the main window at the size given and clicks the drawing page's tab,
// as a user does; true once the preview holds its drawing (within ten seconds).
#include "mainwindow/tform1.h"
#include "program/program.h"
#include "ui/application.h"
#include "ui/zoom_panel.h"

#include "support/examples.h"

#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

#include "until.h"

inline bool otworz_strone_podgladu(zen::ui::Application& app, int szerokosc, int wysokosc) {
  QWidget& glowne = app.views().main_window();
  glowne.resize(szerokosc, wysokosc);
  glowne.show();
  if (!zen::test::exposed(&glowne)) return false;
  auto* strony = glowne.findChild<QTabWidget*>();
  if (strony == nullptr) return false;
  const int strona = strony->indexOf(glowne.findChild<QWidget*>("ts_DrawingPreview"));
  if (strona < 0) return false;
  QTabBar* zakladki = strony->tabBar();
  QTest::mouseClick(zakladki, Qt::LeftButton, {}, zakladki->tabRect(strona).center());
  const zen::TForm1& f = *app.program().Form1;
  return zen::test::until([&] { return f.podglad.DXF_main != nullptr && f.podglad.database_loaded; });
}

// Opens a copy of example `przyklad` and the drawing page at 1200 x 800; the
// visible panel that shows the drawing, null when a step fails.
inline zen::ui::Zoom_panel* panel_przykladu(zen::ui::Application& app, const char* przyklad) {
  if (!app.program().Form1->otworz(zen::test::kopia_przykladu(przyklad), false)) return nullptr;
  if (!otworz_strone_podgladu(app, 1200, 800)) return nullptr;
  auto* panel = app.views().main_window().findChild<zen::ui::Zoom_panel*>();
  return panel != nullptr && panel->isVisible() ? panel : nullptr;
}
