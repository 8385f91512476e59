#pragma once
// Headless form class of the media picker TtMedia ("Media"): the network types
// a line kind or a rule applies to, as a media set ("a", or letters each
// followed by ",").
//
//   std::optional<std::string> zestaw = program.tMedia->wybierz("w,k,");  // nothing when cancelled
#include "platform/form.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace zen {

struct OptionsContext;

class TtMedia : public platform::Form {
public:
  explicit TtMedia(OptionsContext& program);

  // The check list: the network types' names in letter order and their check
  // marks; its hint carries the media set in and out.
  std::vector<std::string> clb_Media_Items;
  std::array<bool, 7> clb_Media_Checked{};
  std::string clb_Media_Hint;
  std::string cb_CheckAll_Caption = "Zaznacz/odznacz wszystkie";
  bool cb_CheckAll = false;

  // Opens the picker modally on `media` and gives the set confirmed; nothing
  // when cancelled.
  std::optional<std::string> wybierz(const std::string& media);

  // Shown: the names again, and the marks of the set in the hint ("a" and the
  // empty set check every type; a letter of no network type is ignored).
  void FormShow();
  void cb_CheckAllClick();
  // The hint becomes the set of the checked types; the picker closes with OK.
  void b_OKClick();
  void b_CancelClick();

private:
  [[maybe_unused]] OptionsContext& program_;
};

}  // namespace zen
