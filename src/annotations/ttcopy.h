#pragma once
// Headless form class of the node chooser "Wybierz węzeł": one node of one
// profile of the project is picked to place or link a crossing, to connect a
// manhole, or to paste a node from. The caller says which.
#include "annotations/editor_host.h"
#include "platform/form.h"

#include <string>
#include <vector>

namespace zen {

struct ProjectContext;
class Ttkolizje;

enum class CelWyboru {
  kolizja,     // the crossing of the crossings editor's current row
  studzienka,  // a project manhole to connect to the node
  wezel,       // the node to paste into the main grid's current node
};

class Ttcopy : public platform::Form {
public:
  explicit Ttcopy(ProjectContext& projekt);

  // The main window's side and the crossings editor.
  OknoEdytorow* okno = nullptr;
  Ttkolizje* tkolizje = nullptr;

  std::vector<std::string> lb_ProfileList_Items;
  int lb_ProfileList_ItemIndex = -1;
  std::vector<std::string> lb_NodeList_Items;
  int lb_NodeList_ItemIndex = -1;
  int FontSize = 8;
  int ItemHeight = 22;
  // "do nowego węzła": keeps its state from one opening to the next.
  bool cb_Copy2NewNode = false;
  bool cb_Copy2NewNode_Visible = false;
  std::string e_DistanceToCrossing = "0";
  bool e_DistanceToCrossing_Visible = false;

  // Opens the dialog for `cel`; `studzienka` is the manhole to connect. Every
  // opener comes this way, so each opening states its own target and fills
  // the lists afresh: a bare ShowModal would reuse the last opener's target.
  void pokaz(CelWyboru cel, int studzienka = -1);
  int ShowModal() = delete;
  CelWyboru cel() const { return cel_; }

  void FormShow();
  void lb_ProfileListChange();
  // OK, a double-click on the list and Enter: the confirmed choice.
  void lb_NodeListDblClick();
  void sb_OkClick() { lb_NodeListDblClick(); }
  void sb_CancelClick() { Close(); }
  // Enter confirms, Escape closes; true when the key was taken.
  bool lb_NodeListKeyDown(int key);
  char32_t e_DistanceToCrossingKeyPress(char32_t key) const;

private:
  ProjectContext& projekt_;
  CelWyboru cel_ = CelWyboru::wezel;
  int studzienka_ = -1;
  void wypelnij_wezly();
  bool polacz_kolizje(std::uint16_t tab, std::uint16_t wez);
  void podlacz_studzienke(std::uint16_t tab, std::uint16_t wez);
  void zakoncz();
};

}  // namespace zen
