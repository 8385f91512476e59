#pragma once
// What the project's routines tell the window that shows the project: the grid
// to refresh, a hint for the status bar, a profile created, the profiles
// cleared, the pipe systems changed. Every method does nothing by default, so a
// context without a main window (the driver, a test) runs the same routines.
#include <cstdint>
#include <string>

namespace zen {

class ProjectObserver {
public:
  virtual ~ProjectObserver() = default;
  // Writes the nodes of the profiles `from_tab` … `to_tab` into the node grid;
  // with `clear_last_row` the section cells of the last row are emptied.
  virtual void odswiez_dane(std::uint16_t /*from_tab*/, std::uint16_t /*to_tab*/, bool /*clear_last_row*/) {}
  // A short message on the status bar.
  virtual void show_hint(const std::string& /*text_*/) {}
  // A profile was created at index `nowy`.
  virtual void profil_utworzony(std::uint16_t /*nowy*/, bool /*odswiez_tabs*/) {}
  // The project was reset to one empty profile.
  virtual void profile_wyczyszczone(bool /*odswiez_tabs*/) {}
  // The project's pipe systems may have changed (a recalculation starts).
  virtual void odswiez_typoszeregi() {}
};

}  // namespace zen
