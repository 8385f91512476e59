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
#include <string_view>
#include <vector>

namespace zen {

struct OptionsContext;

// The names of the network types, in letter order, and the caption of the
// menu item "Wszystkie profile", as the main window shows them in the language
// chosen; the built-in Polish ones while there is no main window.
struct NazwySieci {
  std::vector<std::string> typy;
  std::string wszystkie = "Wszystkie profile";
};
NazwySieci nazwy_sieci_okna(const OptionsContext& program);
// A media set as readable names in the language chosen (the media cells' hints).
std::string media_w_jezyku(const OptionsContext& program, std::string_view media);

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
  OptionsContext& program_;
};

}  // namespace zen
