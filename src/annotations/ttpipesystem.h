#pragma once
// Headless form class of the window TtPipeSystem: the project's pipe systems.
// It adds them from the object library, edits them in the property dialog,
// deletes them, and sets the default system of the current profile, of the
// profiles of its network type or of every profile.
#include "model/mat_stat.h"
#include "platform/form.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace zen {

struct OptionsContext;

// What the window asks of the windows above it; the program context fills it.
struct UslugiTyposzeregow {
  // The object library filtered to the kind "pipe", its search field preset
  // to `szukaj`; its confirmation appends the chosen system to the project.
  // True when a system was chosen.
  std::function<bool(const std::string& szukaj)> dodaj_z_biblioteki;
  // The property dialog editing the project's system at position `idx`; true
  // when it was confirmed (it has stored the system then).
  std::function<bool(int idx)> edytuj;
  // The name the main window's network-type list shows for a network letter.
  std::function<std::string(char16_t)> nazwa_typu_sieci;
  // The node grid's colours again.
  std::function<void()> koloruj_komorki;
  // The node grid's font size and default row height.
  std::function<std::pair<int, int>()> wyglad_siatki;
};

class TtPipeSystem : public platform::Form {
public:
  explicit TtPipeSystem(OptionsContext& program);

  UslugiTyposzeregow uslugi;

  // Shows the window modally; its closing recomputes the nodes' references.
  int pokaz();

  // "%d=%s": number and name of every system, in the project's order.
  std::vector<std::string> lb_System_Items;
  int lb_System_ItemIndex = -1;
  int lb_System_FontSize = 8;
  int lb_System_ItemHeight = 24;
  bool a_SetAsDefaultForAll_Enabled = false;
  bool a_SetAsDefaultForAllTheSameType_Enabled = false;

  // How line `idx` is drawn: the colour box, the text "name [producer]", bold
  // for the current profile's default.
  struct WygladLinii {
    kolor_ekranu kolor = clWhite;
    std::string tekst;
    bool pogrubiona = false;
  };
  WygladLinii lb_SystemDrawItem(int idx) const;

  void FormShow();
  // Rebuilds the list from the project's systems, keeping the selected line.
  void odswiez();
  // Recomputes the nodes' pipe-system and diameter positions (-1: all).
  void odswiez_idx_w_odc(int odc_, int wez_);
  // Esc closes, Enter edits, Delete deletes, Insert adds. True when taken.
  bool lb_SystemKeyDown(int key);
  void FormClose();

  void a_AddExecute();
  void a_EditExecute();
  void a_DeleteExecute();
  // Deletes the system of line `idx_` after a question.
  void usun(int idx_);
  // Refills the list; with `przelacz` the selected system becomes the current
  // profile's default, or stops being it when it already is. Then the current
  // profile's nodes and values are recomputed. The property dialog's OK runs
  // it without `przelacz`.
  void a_SetAsDefaultExecute(bool przelacz = true);
  void a_SetAsDefaultForAllTheSameTypeExecute() { SetAsDefault(false); }
  void a_SetAsDefaultForAllExecute() { SetAsDefault(true); }
  // The selected system becomes the default of every profile (`for_all`) or
  // of every profile of the current profile's network type, after a question.
  void SetAsDefault(bool for_all);

  // The library's search preset for the current profile's network type.
  std::string szukaj_w_bibliotece() const;

private:
  OptionsContext& program_;
  int wybrany() const;
  std::string nazwa_typu(char16_t typ) const;
  void przelicz_biezacy();
};

}  // namespace zen
