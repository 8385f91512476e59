#pragma once
// Putting an object on the current node of the node grid: the insert menu
// "Wstaw &obiekt", the object column's pick list, the library's tanks (with
// their chains of further tanks), the catalogue's treatment objects and the
// manholes; and the actions that edit the node's object, browse the library
// and list the manholes.
#include <span>
#include <string>
#include <string_view>

namespace zen {

struct MainContext;
class TtObjects;
class TtObjectProp;

// One item of the insert menu.
struct PozycjaWstawiania {
  std::string_view nazwa;     // the control's name
  std::string_view podpis;    // its Polish caption
  int help_context = 0;       // 1: a top-level entry of the pick list
  bool widoczna = true;
  std::string_view obiekt;    // the keyword written to the node
  bool ma_obiekt = true;      // false: the caption itself is written
  std::string_view rodzic;    // the submenu it stands in ("" the menu itself)
};

// The items of the insert menu in menu order, submenus' items after them.
std::span<const PozycjaWstawiania> menu_wstawiania();

class WstawianieObiektow {
public:
  explicit WstawianieObiektow(MainContext& program) : program_(program) {}
  TtObjects* biblioteka = nullptr;
  TtObjectProp* wlasciwosci = nullptr;

  // A click on the insert-menu item named `nazwa`.
  void mi_InspectionChamberClick(std::string_view nazwa);
  // The insertion: `typ_ob` is a menu caption in lower case or a pick-list
  // entry; ".." only fills the pick list.
  void obiekty(const std::string& typ_ob);
  // "Edytuj obiekt": the property dialog on the node's object.
  void a_ObjectEditExecute();
  // "Obiekty": the library in browse mode.
  void a_ObjectsExecute();

private:
  MainContext& program_;
  std::string podpis(const PozycjaWstawiania& p) const;
  void wstaw_z_katalogu(const std::string& nazwa);
  void wstaw_osadnik();
  // Opens the library filtered to the node's keyword; without OK the previous
  // keyword goes back into the node. True when confirmed.
  bool z_biblioteki();
};

}  // namespace zen
