#pragma once
// What documents and reports ask of the main window before they read the
// project: the drawing made anew (target "in") and the bills of materials
// brought up to date. The main window implements it; with none set nothing
// is refreshed.
namespace zen {

class ProjectRefresh {
public:
  virtual ~ProjectRefresh() = default;
  // Makes the drawing and the bills of materials current; false when the
  // drawing could not be made (its message has been shown).
  virtual bool uaktualnij_projekt() { return true; }
};

}  // namespace zen
