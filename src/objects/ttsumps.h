#pragma once
// Headless form class of the window TtSumps, the project's manholes: a list
// filtered by connection, diameter, drop, name, material and node name, each
// line described by a template; add, edit, duplicate, delete, connect,
// disconnect, reorder by dragging and copy the list to the clipboard.
#include "objects/ttobjects.h"
#include "platform/form.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zen {

struct OptionsContext;
class TtObjectProp;
class TtObjects;

class TtSumps : public platform::Form {
public:
  explicit TtSumps(OptionsContext& program);
  void FormCreate() override;

  // --- Controls ---
  // "<manhole index>=Studz. fi <diameter> m" per shown manhole.
  std::vector<std::string> lb_sumps_Items;
  int lb_sumps_ItemIndex = -1;
  int lb_sumps_FontSize = 8;
  int lb_sumps_ItemHeight = 16;
  std::vector<std::string> cb_Template_Items;
  std::string cb_Template_Text = "[@_ts_wezel] fi @_ts_srednica m, @_ts_nazwa ";
  int cb_Template_ItemIndex = -1;
  bool cb_Template_Focused = false;
  // The template typed; the list's last entry, which opens the list's
  // editor, leaves the template as it was.
  void ustaw_szablon(const std::string& tekst);
  int rg_ShowConnected_ItemIndex = 0;  // all, connected, unconnected
  std::string e_ShowDiameterFrom, e_ShowDiameterTo, e_ShowBackdropBiggerThan;
  std::string e_SearchName, e_SearchMaterial, e_SearchNodeName;
  // The number fields whose text is not a number: marked, and they filter nothing.
  bool e_ShowDiameterFrom_Error = false, e_ShowDiameterTo_Error = false, e_ShowBackdropBiggerThan_Error = false;
  std::string sb_SimpleText;
  bool a_Edit_Enabled = false, a_Delete_Enabled = false, a_Duplicate_Enabled = false;
  bool a_ConnectToNode_Enabled = false, a_UnconnectFromNode_Enabled = false;
  std::string a_UnconnectFromNode_ShortCut;
  // The main window's form style: the window stays on top while the main window does.
  bool FormStyle_StayOnTop = false;

  // --- Handlers ---
  void FormShow();
  void tworz_liste();
  void cb_TemplateClick();
  void lb_sumpsClick();
  WygladLinii lb_sumpsDrawItem(int index) const;
  // A drag from line `z` dropped on line `na` (-1: no line under the point).
  void lb_sumpsDragDrop(int z, int na);
  void mi_Copy2ClipboardClick();
  void a_AddExecute();
  void a_EditExecute();
  void a_DeleteExecute();
  void a_DuplicateExecute();
  void a_UnconnectFromNodeExecute();
  void a_ConnectToNodeExecute();
  void rg_ShowConnectedClick() { tworz_liste(); }
  // The real-number filter of the three number fields: the key to put in, 0 to refuse it.
  char32_t e_ShowDiameterToKeyPress(char32_t key, std::string_view tekst) const;
  // Enter repaints, Esc closes, Delete deletes unless the template has the
  // focus. True when the key was taken.
  bool FormKeyDown(int key);
  void FormClose();

  // The manhole index of line `line`; -1 for a line out of range.
  int indeks_linii(int line) const;
  // Builds the list with manhole `wybrana` chosen when it is shown.
  void tworz_liste_z(int wybrana);
  // The template expanded for manhole `idx` (empty when it gives nothing).
  std::string opis_studzienki(int idx) const;

  // --- Ways to the other windows, filled by the program ---
  TtObjects* biblioteka = nullptr;
  TtObjectProp* wlasciwosci = nullptr;
  // The node chooser, modally, connecting manhole `idx` to the node chosen.
  std::function<void(int idx)> podlacz_do_wezla;
  // Whether the main window shows its drawing preview page.
  std::function<bool()> podglad_widoczny;
  // Shows the drawing of manhole `idx` in the preview (unset: nothing).
  std::function<void(int idx)> pokaz_studzienke;
  // The node grid's font size and default row height (unset: the list keeps its own).
  std::function<std::pair<int, int>()> wyglad_siatki;

private:
  OptionsContext& program_;
  std::string pozycja(std::size_t idx) const;
  // Whether the selected line's manhole may be disconnected.
  bool mozna_odlaczyc(int idx) const;
};

}  // namespace zen
