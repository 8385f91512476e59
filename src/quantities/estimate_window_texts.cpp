// The estimate window's built-in Polish texts, registered as its components:
// the menus, the actions, the buttons and the labels.
#include "quantities/ttkosztorys.h"

namespace zen {

// Hands add_components one table that pairs each component name with its kind and built-in text.
// The names are the link to the rest of the window, so a renamed component needs the same change
// here. No handler is attached in this table: the work of `a_ItemAdd`, for one, is in
// a_ItemAddExecute.
void TtKosztorys::zarejestruj_teksty() {
  using K = platform::ComponentKind;
  // An entry holds the name, the kind and the text; some actions, such as `a_CalcMake` and
  // `a_CatalogNew`, add a longer description as a fourth string. Names must stay distinct, but
  // texts may repeat: `a_ElemAdd` and `a_ItemAdd` both read "Dodaj", and only the menu entry
  // `mi_ElemAdd` spells out the element. The catalogue actions carry English texts. The Polish
  // letters stand directly in the literals, so the source must keep its encoding when saved.
  add_components({
      // The menus.
      {"mi_Calc", K::Caption, "Kosztorys"},
      {"mi_CalcElement", K::Caption, "Element"},
      {"mi_CalcItem", K::Caption, "Pozycja"},
      {"mi_CalcElEdit", K::Caption, "Edytuj"},
      {"mi_CalcItInsertFromCat", K::Caption, "Wstaw z katalogu"},
      {"mi_ItemsCollapseAll", K::Caption, "Zwiń wszystkie"},
      {"mi_ItemsExpandAll", K::Caption, "Rozwiń wszystkie"},
      {"mi_ShowAliases", K::Caption, "Pokaż powiązane pozycje"},
      {"mi_Catalog", K::Caption, "Katalog"},
      // The estimate actions.
      {"a_CalcMake", K::Action, "Utwórz", "Utwórz kosztorys na podstawie pliku z profilem"},
      {"a_CalcMakeDifferential", K::Action, "Utwórz różnicowy"},
      {"a_CalcNew", K::Action, "Nowy"},
      {"a_CalcOpen", K::Action, "Otwórz"},
      {"a_CalcClose", K::Action, "Zamknij"},
      {"a_CalcSave", K::Action, "Zapisz"},
      {"a_CalcSaveAs", K::Action, "Zapisz jako"},
      {"a_CalcSaveAll", K::Action, "Zapisz wsz."},
      {"a_CalcPreview", K::Action, "Podgląd"},
      {"a_NegativeValueCalc", K::Action, "Kosztorys ujemny"},
      {"a_CalcZero", K::Action, "Zeruj"},
      {"a_CalcRecalc", K::Action, "Przelicz"},
      {"a_CalcProp", K::Action, "Parametry"},
      {"a_SearchCalc", K::Action, "Szukaj"},
      {"a_CalcOptions", K::Action, "Opcje"},
      {"a_CalcPrintAll", K::Action, "Drukuj"},
      // The element and position actions.
      {"a_ElemAdd", K::Action, "Dodaj"},
      {"mi_ElemAdd", K::Caption, "Dodaj element"},
      {"a_ElemDelete", K::Action, "Usuń"},
      {"a_ItemAdd", K::Action, "Dodaj"},
      {"a_ItemDuplicate", K::Action, "Powiel"},
      {"a_ItemDelete", K::Action, "Usuń "},
      {"a_ItemEdit", K::Action, "Edytuj"},
      {"a_ItemCopy", K::Action, "Kopiuj"},
      {"a_ItemCut", K::Action, "Wytnij"},
      {"a_ItemPaste", K::Action, "Wklej"},
      // The catalogue actions.
      {"a_CatalogNew", K::Action, "New", "New catalog"},
      {"a_CatalogLoad", K::Action, "Load", "Load catalog from file"},
      {"a_CatalogAdd", K::Action, "Add", "Add materials from other catalog file"},
      {"a_CatalogSave", K::Action, "Save", "Save catalog to file"},
      {"a_CatalogSaveAs", K::Action, "Save As..."},
      {"a_CatalogClose", K::Action, "Close", "Close a catalog window"},
      {"a_Import", K::Action, "Import"},
      // The tool bar's own buttons.
      {"tb_CalculationData", K::Caption, "Dane"},
      {"tb_Preview", K::Caption, "Podgląd"},
      {"tb_RMS", K::Caption, "RMS"},
      // The labels and buttons.
      {"l_Descr", K::Label, "Obmiar:"},
      {"l_Sum", K::Label, "Razem:"},
      {"l_SumAll", K::Label, "Razem:"},
      {"b_OK", K::Caption, "OK"},
      {"b_Cancel", K::Caption, "Anuluj"},
  });
}

}  // namespace zen
