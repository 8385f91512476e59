#pragma once
// Headless form class of the window TtObjects, the object library: the saved
// object files under the configuration folder's "objects" folder, listed by
// kind, searched, hidden and shown, previewed in the property dialog and, on
// OK, handed to the caller through the working object records.
#include "model/mat_stat.h"
#include "platform/form.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zen {

struct OptionsContext;
class TtObjectProp;

// How one line of a list is painted.
struct WygladLinii {
  kolor_ekranu tlo = clWhite;
  kolor_ekranu tekst = clNavy;
  std::optional<kolor_ekranu> pole;  // the entry's colour box
  std::string napis;
};

class TtObjects : public platform::Form {
public:
  explicit TtObjects(OptionsContext& program);
  void FormCreate() override;

  // Opens the library modally filtered to `rodzaj` (a kind keyword, "pipe"
  // for pipe systems) and returns the file chosen with OK; the object is then
  // in the working record of its kind.
  std::optional<std::string> wybierz(const std::string& rodzaj);

  // --- Controls ---
  std::vector<std::string> lb_Kinds_Items;    // kind keywords, sorted
  int lb_Kinds_ItemIndex = -1;
  std::vector<std::string> lb_Objects_Items;  // "<library index>=<description>"
  int lb_Objects_ItemIndex = -1;
  std::string e_Search;
  std::string l_Found_Caption = "Znaleziono: ";
  std::string l_Found_Hint;  // the kind filter given by the caller
  std::vector<std::string> cb_Description_Items;
  int cb_Description_ItemIndex = -1;
  // The description template, the text of `cb_Description`. It is kept among
  // the options' controls, where the settings read it at start and from
  // where the closing of the main window writes it.
  std::string cb_Description_Text() const;
  // The template typed or chosen; the list's last entry, which opens the
  // list's editor, leaves the template as it was.
  void ustaw_szablon(const std::string& tekst);
  bool tb_Preview_Enabled = true;
  bool tb_ShowAllItems_Down = false;
  std::string sb_Text;
  // The node's object keyword before an insertion: what a cancelled insertion puts back.
  std::string Hint;

  // The library index of the selected entry and the entries left out as hidden.
  std::uint16_t cidx = 0;
  std::uint16_t hidden_objects = 0;

  // --- Handlers ---
  void FormShow();
  // Collects the object files under `DirStart` (folders beginning with "." and
  // "RECYCLED" in any case are skipped; no linked folder is followed) into the
  // library, and their kinds into `lb_Kinds_Items` with `OnlyKinds`.
  void FindFiles(const std::string& DirStart, std::string_view Filename, bool SubDir, bool OnlyKinds);
  void odswiez_obiekty();
  void lb_KindsClick();
  void lb_ObjectsClick();
  void lb_ObjectsDblClick();
  void lb_ObjectsKeyDown(int key);
  WygladLinii lb_ObjectsDrawItem(int index, bool selected) const;
  WygladLinii lb_KindsDrawItem(int index, bool selected) const;
  void e_SearchKeyDown(int key, bool ctrl);
  void e_SearchChange();
  void cb_DescriptionChange();
  void tb_PreviewClick();
  void tb_HideShowItemClick();
  void tb_ShowAllItemsClick();
  // OK: hands the chosen object over, then the window closes with OK.
  void b_OKClick();
  void FormClose();
  void czysc_Mat_osad_temp();
  void czysc_Mat_stud_temp();

  // The library index of list line `line`; -1 for a line out of range.
  int indeks_linii(int line) const;

  // --- Ways to the other windows, filled by the program ---
  TtObjectProp* wlasciwosci = nullptr;
  // Whether the manholes window is showing (unset: it is not).
  std::function<bool()> okno_studzienek_widoczne;
  // The main grid's current row (node + 2); unset: the first node.
  std::function<int()> biezacy_wiersz;

private:
  OptionsContext& program_;
  std::string filtr_;
  // The template while the program has no options dialog.
  std::string szablon_bez_opcji_;
  bool filtr_osadnikowy_ = false;
  // The descriptions of the entries under the template they were made with.
  std::string szablon_opisow_;
  std::vector<std::optional<std::string>> opisy_;
  const std::string& opis(std::size_t i, const std::string& szablon);
  int biezacy_wezel() const;
  std::string wybrany_rodzaj() const;
};

}  // namespace zen
