// The main window's built-in Polish texts, registered as its components: the
// menus and their commands, the tool bars' buttons, the pages and the panels.
// The node grid's column titles are not among them: they come from the column
// titles of the language ([Columns]) when the columns are built. After a switch
// of language the window's settings in the options' store take the new texts.
#include "configuration/controls.h"
#include "configuration/option_store.h"
#include "configuration/ttopcje.h"
#include "mainwindow/main_context.h"
#include "mainwindow/object_insert.h"
#include "mainwindow/tform1.h"
#include "objects/treatment_plant.h"

namespace zen {

// Fills the component list in three passes: the fixed table below, then this window's entries of
// the control table, and last the insert menu's items. The fixed table must go first, because the
// second pass skips a captioned setting whose name is already registered. texts_changed later
// walks the same list to hand the texts on to the options' store.
void TForm1::zarejestruj_teksty() {
  using K = platform::ComponentKind;
  // An entry is the component's name, its kind, its text and, where there is one, a hint. An "&"
  // in a text marks the access key, and "%s" is left in place for the code that shows the caption
  // to fill. The names are the keys under which texts_changed looks for a matching setting, so
  // renaming one here breaks that link without any message.
  add_components({
      // The pages.
      {"ts_Data", K::Caption, "&Dane"},
      {"ts_InfoTable", K::Caption, "&Metryka"},
      {"ts_DrawingPreview", K::Caption, "&Podgląd"},
      {"ts_SewageTreatmentPlant", K::Caption, "&Oczyszczalnia ścieków"},
      // The treatment-plant page.
      {"gb_System", K::Caption, "Układ"},
      {"ts_Drainage", K::Caption, "drenaż"},
      {"ts_SandFilter", K::Caption, "filtr"},
      {"l_DrainageBedsAmount", K::Label, "Ilość poletek:"},
      {"l_DistanceBetweenPipes", K::Label, "Rozstaw drenów [m]:"},
      {"l_SandLayer", K::Label, "Piach [m]:"},
      {"l_GravelLayer", K::Label, "Żwir [m]:"},
      {"sb_LockTabShifting", K::Caption, "Blokuj", "Wciśnij by zablokować możliwość przenoszenia zakładek profili"},
      // The menu "Projekt" and its tool bar.
      {"mm_project", K::Caption, "&Projekt"},
      {"tb_projekt", K::Caption, "Projekt"},
      {"a_ProjectNew", K::Action, "&Nowy"},
      {"a_ProjectOpen", K::Action, "Otwórz..."},
      {"a_ProjectSave", K::Action, "Zapisz"},
      {"mi_SaveAs", K::Caption, "Zapisz jako..."},
      {"a_ProjectData", K::Action, "O projekcie..."},
      {"a_Configuration", K::Action, "&Konfiguracja"},
      {"a_Calculation", K::Action, "Kosztorys"},
      {"a_PipeSystem", K::Action, "Typoszereg rur"},
      {"a_TerrainDescription", K::Action, "Opis terenu"},
      {"mi_Import", K::Caption, "&Importuj...", "Import danych z innych formatów plików"},
      {"mi_Export", K::Caption, "&Eksportuj...", "Eksport danych do innych formatów plików"},
      {"a_Exit", K::Action, "Za&kończ"},
      {"a_Panel", K::Action, "Pokaż/ukryj panel"},
      {"a_Undo", K::Action, "Cofnij"},
      {"a_Redo", K::Action, "Ponów"},
      // The menu "Węzeł".
      {"mm_node", K::Caption, "Węzeł"},
      {"mi_CellGroup", K::Caption, "Komórka"},
      {"a_CellCopy", K::Action, "Kopiuj"},
      {"a_CellCut", K::Action, "Wytnij"},
      {"a_CellPaste", K::Action, "Wklej"},
      {"mi_NodeGroup", K::Caption, "Cały węzeł"},
      {"a_NodeCopy", K::Action, "&Kopiuj"},
      {"a_NodePaste", K::Action, "Wkl&ej"},
      {"a_NodeCut", K::Action, "W&ytnij"},
      {"a_NodeInsert", K::Action, "&Wstaw"},
      {"a_NodeAdd", K::Action, "&Dodaj"},
      {"a_NodeDelete", K::Action, "&Usuń"},
      {"a_NodePasteFrom", K::Action, "Wklej z...", "Wklej dane z wybranego węzła"},
      {"a_NodeInterpolation", K::Action, "Interpoluj rzędną terenu", "Interpoluj rzędną terenu w wybranym węźle"},
      // The menu "Wstaw obiekt".
      {"mi_ObjectInsert", K::Caption, "Wstaw &obiekt"},
      {"a_ObjectEdit", K::Action, "Edytuj obiekt"},
      {"a_Objects", K::Action, "Obiekty"},
      {"a_Sumps", K::Action, "Studzienki"},
      // The menu "Profil" and the tab pop-up.
      {"mi_Profile", K::Caption, "Profil"},
      {"a_ProfileNew", K::Action, "Wstaw profil"},
      {"a_ProfileDuplicate", K::Action, "Powiel profil"},
      {"a_ProfileDelete", K::Action, "Usuń profil"},
      {"a_ProfileRename", K::Action, "Zmień nazwę"},
      {"a_ProfileMarkAsMain", K::Action, "Oznacz jako główny"},
      {"a_SearchNodeProfil", K::Action, "Szukaj"},
      {"a_ProfileChangeOrder", K::Action, "Odwróć kolejność danych"},
      {"a_ProfileJoin", K::Action, "Dołącz do profilu..."},
      {"a_ProfileSplit", K::Action, "Rozdziel w bieżącym węźle na dwa profile"},
      {"mi_Draw", K::Caption, "Uwzględnij"},
      {"mi_that1", K::Caption, "Bieżący profil (włącz/wyłącz)"},
      {"mi_only1", K::Caption, "Tylko bieżący profil"},
      {"mi_OnlyTheSameType", K::Caption, "Tylko profile typu: %s"},
      {"mi_AllWithout1", K::Caption, "Wszystkie profile oprócz bieżącego"},
      {"mi_All", K::Caption, "Wszystkie profile"},
      {"mi_ImportFromDxfFile", K::Caption, "Import współrzędnych z pliku DXF..."},
      {"mi_ImportCrossingsFromDxfFile", K::Caption, "Import kolizji z pliku DXF..."},
      {"mi_ImportBoundariesFromDxfFile", K::Caption, "Import granic działek z pliku DXF..."},
      {"mi_SearchAndAddCrossings", K::Caption, "Wyszukaj i dodaj kolizje \"powiązane\""},
      {"mi_RemoveAutoCrossings", K::Caption, "Usuń automatycznie dodane kolizje..."},
      {"mi_RemoveAutoCrossingsFromCurrentProfile", K::Caption, "z bieżacego profilu"},
      {"mi_RemoveAutoCrossingsFromProject", K::Caption, "z całego projektu"},
      {"mi_RemoveAutoBoundaries", K::Caption, "Usuń automatycznie dodane granice działek..."},
      {"mi_RemoveAutoBoundariesFromCurrentProfile", K::Caption, "z bieżącego profilu"},
      {"mi_RemoveAutoBoundariesFromProject", K::Caption, "z całego projektu"},
      // The menu "Rysunek".
      {"mm_draw", K::Caption, "&Rysunek"},
      {"a_DrawOpenCad", K::Action, "&Otwórz rysunek w aplikacji CAD"},
      {"a_DrawMake", K::Action, "&Utwórz", "Utwórz plik z profilem"},
      {"a_Print", K::Action, "&Drukuj..."},
      {"mi_PrinterSetup", K::Caption, "&Ustawienia drukarki..."},
      // The menu "Narzędzia".
      {"mm_tools", K::Caption, "&Narzędzia"},
      {"a_Templates", K::Action, "Dokumenty skojarzone", "Generowanie dokumentów na podstawie szablonów"},
      {"pm_rec_skojarzone", K::Caption, "Ostatnie szablony"},
      {"a_SewageTreatmentPlant", K::Action, "Oczyszczalnia ścieków"},
      {"a_Warnings", K::Action, "Ostrzeżenia i błędy"},
      {"a_UserWarnings", K::Action, "Sprawdzenie"},
      {"a_Statistic", K::Action, "&Statystyki", "Statystyka utworzonego profilu"},
      {"tb_edytory", K::Caption, "Edytory"},
      {"a_Crossing", K::Action, "Edytor kolizji"},
      {"a_ProtectingTubes", K::Action, "Edytor rur osłonowych"},
      {"a_CrossSections", K::Action, "Edytor przekrojów"},
      {"a_BoundaryDescription", K::Action, "Granice działek"},
      {"a_Ordinates", K::Action, "Dodatkowe rzędne"},
      {"mi_StayOnTop", K::Caption, "Zawsze na wierzchu"},
      // The menu "Pomoc".
      {"mm_help", K::Caption, "Pomo&c"},
      {"a_Autor", K::Action, "&O programie"},
      {"a_Upgrades", K::Action, "Sprawdź aktualizacje", "Sprawdź w internecie dostępność nowych wersji programu Zentaril"},
      // The node grid's pop-up.
      {"a_AdjustColWidths", K::Action, "Dopasuj szerokość kolumn"},
      {"mi_InterpolationBetweenNodes", K::Caption, "Interpoluj pomiędzy węzłami"},
      {"mi_SlopeInterpolation", K::Caption, "Spadek"},
      {"mi_ColExchange", K::Caption, "Wymiana danych"},
      {"mi_ChangeValue", K::Caption, "Zmień wartość"},
      {"sb_CopyToClipboard", K::Caption, "Kopiuj tabelę do schowka"},
      {"pm_dane_wezel", K::Caption, "Węzeł"},
      // The side panel: the current profile's settings.
      {"cb_CalculateTerrainFromDepth", K::Caption, "Teren z zagłębienia"},
      {"cb_PipellTerrain", K::Caption, "Rura równolegle do terenu"},
      {"cb_CompareLevel", K::Caption, "Poziom porówn. [m n.p.m.]"},
      {"cb_CustomXScale", K::Caption, "Skala X                             1:"},
      {"l_StartX", K::Label, "Przesunięcie X [mm]"},
      {"l_StartY", K::Label, "Przesunięcie Y [mm]"},
      {"l_StartAngle", K::Label, "Kąt początkowy [°]"},
      {"l_NodeDescription", K::Label, "Opis węzła:"},
      {"l_SectionDescription", K::Label, "Opis odcinka:"},
      {"l_NodeWithSumpDescription", K::Label, "Opis węzła ze studzienką:"},
      {"cb_CrossingDescLikeInEditor", K::Caption, "Jak w edytorze"},
      {"cb_ProtectingPipeDescLikeInEditor", K::Caption, "Jak w edytorze"},
      // The preview page's tool bar.
      {"tb_PreviewOnOff", K::Caption, "Podgląd w oknie"},
      {"a_Zin", K::Action, "Powiększ"},
      {"a_Zout", K::Action, "Pomniejsz"},
      {"a_Zprevious", K::Action, "Widok poprzedni"},
      {"a_Zreset", K::Action, "Widok oryginalny"},
      {"tb_PreviewProfile", K::Caption, "Podgląd profilu"},
      {"tb_PreviewScheme", K::Caption, "Podgląd schematu"},
      {"tb_PreviewSump", K::Caption, "Studzienki"},
      {"tb_PreviewCrossSection", K::Caption, "Podgląd przekroju"},
      {"tb_HideCrossing", K::Caption, "Ukryj kolizje"},
      {"tb_HideProtectingPipes", K::Caption, "Ukryj rury osłonowe"},
      {"tb_HideCrossSections", K::Caption, "Ukryj przekroje"},
      {"tb_HideBoundaryDesc", K::Caption, "Ukryj granice działek"},
      {"tb_HidePageBorders", K::Caption, "Ukryj podział na strony"},
      {"tb_TableContent", K::Caption, "Tabela"},
      // The title-block page's tool bar; a hint's part after "|" is the status bar's.
      {"a_it_TemplateNew", K::Action, "&Nowa", "Nowy szablon"},
      {"a_it_TemplateOpen", K::Action, "&Otwórz", "Otwórz szablon|UWAGA! Wczytanie szablonu usuwa obecny"},
      {"a_it_TemplateSave", K::Action, "&Zapisz", "Zapisz szablon|Zapisz szablon do pliku"},
      {"a_it_TextboxInsert", K::Action, "&Wstaw pole", "Wstaw pole tekstowe do metryki"},
      {"a_it_TextboxDelete", K::Action, "&Usuń pole", "Usuń wybrane pole tekstowe z metryki"},
      {"a_it_TitleList", K::Action, "&Lista tytułów", "Włącz/wyłącz listę tytułów"},
      {"a_it_TextboxMove", K::Action, "Zmień &położenie", "Zmień położenie zaznaczonego pola tekstowego"},
      {"a_it_TextboxResize", K::Action, "Zmień &rozmiar", "Zmień rozmiar zaznaczonego pola tekstowego"},
      {"a_it_ChangeLeft", K::Action, "←", "w lewo"},
      {"a_it_ChangeRight", K::Action, "→", "w prawo"},
      {"a_it_ChangeUp", K::Action, "↑", "do góry"},
      {"a_it_ChangeDown", K::Action, "↓", "do dołu"},
      {"tb_x10", K::Caption, "x10", "Krok 10 pikseli"},
      {"a_it_WithoutInfoTable", K::Action, "&Bez metryki", "Nie umieszczaj metryki w generowanym rysunku"},
  });
  // The side panel's network type and radio groups, with the items of the control table.
  for (const ControlDef& d : control_table()) {
    // The control table also describes settings of other windows; their texts are not registered
    // here.
    if (d.window != kOknoGlowne) continue;
    platform::Component c;
    c.name = d.name;
    c.items = d.items;
    if (d.name == "cb_NetworkType") {
      // The list gets its items but no caption, which is why texts_changed leaves the stored
      // caption of a list alone.
      c.kind = K::List;
    } else if (d.name == "rg_ManuallyValue" || d.name == "rg_ManuallyValueDistance" || d.name == "rg_PipeOrdinateMode") {
      // The three groups share one branch because they carry both items and a caption. The
      // captions are given here and not taken from the control table; the distance group has an
      // empty one.
      c.kind = K::RadioGroup;
      c.caption = d.name == "rg_ManuallyValue" ? "Wartość wprowadzana ręcznie"
                  : d.name == "rg_PipeOrdinateMode" ? "Rzędna rury"
                                                    : "";
    } else if (!d.caption.empty() && component(d.name) == nullptr) {
      // The captions of the window's other settings (the treatment-plant page's).
      c.kind = K::Caption;
      // This branch is reached only for a setting with a caption that no earlier entry registered,
      // so a text given in the fixed table wins over the one in the control table.
      c.caption = d.caption;
      // The items were copied above before the kind was known. A plain caption must not carry
      // them, so they are dropped again.
      c.items.clear();
    } else {
      // What is left is a setting without a caption, or one that already has its component;
      // neither needs a second entry.
      continue;
    }
    // The component is built anew on each pass of the loop, so it can be moved away here.
    add_component(std::move(c));
  }
  // The cross-section choice is built by hand because its items are data and not texts of the
  // program: it starts without items and carries only a hint.
  platform::Component przekroje;
  przekroje.name = "cb_CrossSections";
  przekroje.kind = K::List;
  // With this flag off, texts_changed does not copy the component's items into the options' store.
  // Otherwise a switch of language would replace the stored section names with the empty list
  // registered here.
  przekroje.translated_items = false;  // the sections' names
  przekroje.hint = "Wybierz przekrój";
  add_component(std::move(przekroje));
  // The insert menu's items: the captions of the object kinds, and the item
  // that takes the node's object away (its kind has no caption of its own).
  for (const PozycjaWstawiania& p : menu_wstawiania())
    add_components({{p.nazwa, K::Caption, p.podpis.empty() ? std::string_view("(bez obiektu)") : p.podpis}});
}

// Carries the component texts, once they are in the new language, to the places that keep their
// own copies: the options' store, the object kinds' captions and the treatment-plant page. The
// window is refreshed last, when these copies already agree with the components.
void TForm1::texts_changed() {
  // The settings of this window live in the options' store, where the drawing
  // and the views read their captions and items: they follow the language.
  if (program_.okno_opcji != nullptr) {
    // The store is reached through the options window, so without that window this step is skipped
    // while the steps after it still run.
    OptionStore& k = program_.okno_opcji->kontrolki;
    for (const platform::Component& c : components) {
      // A setting is identified by window and component name together, so a control of the same
      // name in another window is not touched.
      const ControlKey klucz{kOknoGlowne, c.name};
      // Many components, such as menus and actions, have no setting behind them, so the entry is
      // looked up first and a miss is passed over. Grids are passed over too, for their contents
      // are not texts of the language.
      const Control* s = k.find(klucz);
      if (s == nullptr || s->kind() == ControlKind::Grid) continue;
      // The lookup above gives read-only access; the writable entry is fetched only once it is
      // known to exist.
      Control& z = k.at(klucz);
      // List components are registered without a caption, so copying theirs would blank the one in
      // the store.
      if (c.kind != platform::ComponentKind::List) z.caption = c.caption;
      // Items are copied for radio groups and for lists whose items are texts of the program. A
      // list holding the user's own names, such as cb_CrossSections, keeps what the store has. The
      // selected index is not written here, so the new items have to keep the order of the old
      // ones for a choice to mean the same.
      if (c.kind == platform::ComponentKind::RadioGroup || (c.kind == platform::ComponentKind::List && c.translated_items))
        z.items = c.items;
    }
  }
  // The object kinds' captions follow the insert menu's.
  for (const PozycjaWstawiania& p : menu_wstawiania())
    if (const platform::Component* c = component(p.nazwa); c != nullptr && !c->caption.empty() && !p.podpis.empty())
      program_.podpisy[std::string(p.nazwa)] = c->caption;
  // The treatment-plant page's computed texts, in the new language.
  ts_SewageTreatmentPlant.aktual();
  // The filter part of the page is shown again after the page's own update, so that both are in
  // the new language before the window is refreshed.
  ts_SewageTreatmentPlant.pokaz_filtr();
  Refresh();
}

}  // namespace zen
