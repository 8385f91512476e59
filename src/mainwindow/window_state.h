#pragma once
// The main window's keyboard shortcuts, and the rule that keeps a window on
// the desktop's monitors.
#include "platform/screens.h"

#include <span>
#include <string_view>
#include <vector>

namespace zen {

// A command of the main window and its keys, in the portable form "Ctrl+Shift+C"
// ("Num++" is the "+" key of the numeric keypad).
struct Skrot {
  std::string_view polecenie;
  std::string_view klawisze;
};

// The shortcuts of the window definition and those bound at creation, which
// replace the window definition's for the same command.
std::span<const Skrot> skroty_okna_glownego();

// Keeps a window's top-left corner on the desktop: over all monitors the
// smallest left and top edges and the largest right and bottom edges, each
// starting from 0. A left edge before the smallest left or past the largest
// right becomes the smallest left; a top edge likewise with the tops and bottoms.
void utrzymaj_na_ekranach(int& left, int& top, const std::vector<platform::ScreenRect>& monitory);

}  // namespace zen
