// The profile tabs under the node grid, the profile commands of the "Profil"
// menu and the tab pop-up, the page change and the small actions that only
// open another window.
#include "configuration/settings_sections.h"
#include "configuration/ttopcje.h"
#include "exchange/ttwstaw_tab.h"
#include "mainwindow/main_context.h"
#include "mainwindow/tform1.h"
#include "mainwindow/ttoprog.h"
#include "mainwindow/undo.h"
#include "annotations/ttkolizje.h"
#include "annotations/ttpipesystem.h"
#include "model/flows.h"
#include "model/profile_list.h"
#include "model/project.h"
#include "model/recalc.h"
#include "model/utils.h"
#include "model/warnings.h"
#include "quantities/ttkosztorys.h"
#include "quantities/ttsearch.h"

#include <algorithm>
#include <array>

namespace zen {

namespace {

// Strip colours of the network types in the order "wkdgcmi" (0x00BBGGRR):
// the screen colours of CAD colours 5, 34, 84, 2, 200, 112 and 9.
constexpr std::array<kolor_ekranu, 7> kKoloryTypow{0xFF0000, 0x004F90, 0x009020, 0x00FFFF,
                                                  0xFF00BF, 0x60CF00, 0xBFBFBF};

// The items of the network-type combo, in the order "wkdgcmi".
const std::array<const char*, 7> kTypySieci{"wodociąg", "deszcz", "kanalizacja", "gazociąg",
                                            "ciepłociąg", "melioracja", "inny"};

}  // namespace

namespace {

// A text of the language file, its default without one.
std::string tekst_jezyka(const MainContext& program, std::string_view sekcja, std::string_view klucz,
                         std::string_view domyslny) {
  if (!program.okno_opcji || program.okno_opcji->plik_jezyka.empty()) return std::string(domyslny);
  return ini_czytaj_zapisz(program.okno_opcji->plik_jezyka, sekcja, klucz, domyslny);
}

}  // namespace

// The label is built from the draw flag and the name, as in "[+] A" or "[-] A", and the main
// profile gets a second pair of brackets, "[[+]] A". An index past the last profile gives an empty
// text.
std::string TForm1::tabs_name_create(std::uint16_t tab_idx_) const {
  if (tab_idx_ >= program_.odcinki.size()) return {};
  const odcinek& o = program_.odcinki[tab_idx_];
  std::string znak = o.rysuj != 0 ? "[+]" : "[-]";
  // A profil_glowny of -1 means that no profile is main; it equals no tab index, since the
  // unsigned index is widened to int before the comparison.
  if (program_.biezacy_projekt.profil_glowny == static_cast<int>(tab_idx_)) znak = "[" + znak + "]";
  return znak + " " + o.nazwa;
}

// Rebuilds the whole tab list, so it is the one to call when the number of profiles has changed.
// The wanted tab is cut to the last one: asking for 2 when two tabs are left selects 1. The return
// on an empty list comes before that subtraction, which would otherwise wrap.
void TForm1::tabs_odswiez(std::uint16_t active_tab) {
  tabs.clear();
  for (std::uint16_t i = 0; i < program_.odcinki.size(); ++i) tabs.push_back(tabs_name_create(i));
  if (tabs.empty()) return;
  sb_LockTabShifting_Enabled = tabs.size() > 1;
  // The selected profile is shown as a click on its tab shows it (after an
  // open, a delete, a copy): the flows and its computed values are current
  // before anything of it is seen.
  tab_profile_newChange(std::min<std::uint16_t>(active_tab, static_cast<std::uint16_t>(tabs.size() - 1)));
}

// Rewrites the labels in place without changing the selection or recalculating, which is enough
// when only a flag, a name or the order has changed. Both sizes bound the loop, so a tab list that
// does not match the profiles is not overrun.
void TForm1::tabs_odswiez_nazwy() {
  for (std::uint16_t i = 0; i < tabs.size() && i < program_.odcinki.size(); ++i) tabs[i] = tabs_name_create(i);
  if (zmieniono) zmieniono(ZmianaOkna::zakladki);
}

// The full change of profile: tab_index (the tab shown) and biezacy_odcinek (the profile edited)
// are set together here, while idz_do_profilu can move the first alone. An index without a profile
// changes nothing.
void TForm1::tab_profile_newChange(std::uint16_t index) {
  if (index >= program_.odcinki.size()) return;
  tab_index = index;
  program_.biezacy_odcinek = index;
  przypisz_wartosci_z_odcinka_do_kontrolek();
  // Nodes start at grid row 2, so row 5 stands for node 3; rows 0 and 1 are taken as node 0
  // instead of going negative.
  odcinek_2_panel(static_cast<std::uint16_t>(std::max(sg1.Row - 2, 0)));
  // A calculated column that shows manhole bottoms needs the manholes of the
  // profile's "sump" nodes built afresh.
  const odcinek& o = program_.odcinki[index];
  if (!o.wezly.empty() && program_.odswiez_studzienke && program_.okno_opcji) {
    const std::string& formula = program_.okno_opcji->zmienne.formula_kolumny_wyliczeniowej;
    // The formula is searched as plain text, and either of the two spellings is enough to rebuild
    // the "sump" nodes.
    if (formula.find("@_td_rzedna_dna") != std::string::npos || formula.find("@_td_rzedne_dna") != std::string::npos)
      for (std::uint16_t i = 0; i < o.wezly.size(); ++i)
        if (program_.odcinki[index].wezly[i].obiekt == "sump") program_.odswiez_studzienke(index, i);
  }
  // The flows come first, then the values of this profile, then the colours and the cell
  // selection; the notification is last, so its handler meets the finished state.
  przelicz_przeplywy(program_);
  przelicz(index, true, brak_kolumny);
  koloruj_kolumny();
  sg1SelectCell(sg1.Col, sg1.Row);
  if (zmieniono) zmieniono(ZmianaOkna::zakladki);
}

// The colour follows the profile's network type. A tab without a profile gets the grey of the last
// entry, and so does a type index beyond the table, because it is cut to 6.
kolor_ekranu TForm1::kolor_paska_zakladki(std::uint16_t tab) const {
  if (tab >= program_.odcinki.size()) return kKoloryTypow[6];
  const std::uint8_t i = getflowindex(program_.odcinki[tab].networktype);
  return kKoloryTypow[std::min<std::size_t>(i, kKoloryTypow.size() - 1)];
}

// Names the first and last node of the profile; with a single node both halves are the same. The
// test for an empty node list must stay ahead of front() and back().
std::string TForm1::tab_profile_hint(std::uint16_t tab) const {
  if (tab >= program_.odcinki.size() || program_.odcinki[tab].wezly.empty()) return {};
  const auto& w = program_.odcinki[tab].wezly;
  return "[" + w.front().wez + "] " + w.front().kom + " - [" + w.back().wez + "] " + w.back().kom;
}

// Tells whether the shown tab may be dropped on tab `nad`: not while the lock is checked, not on
// itself and not outside the tabs, where a negative value is refused too. Without the options
// window nothing is locked.
bool TForm1::tab_profile_kursor_przeciagania(int nad) const {
  const bool zablokowane = program_.okno_opcji && program_.okno_opcji->kontrolki.checked({kOknoGlowne, "sb_LockTabShifting"});
  return !zablokowane && nad >= 0 && nad != tab_index && static_cast<std::size_t>(nad) < tabs.size();
}

void TForm1::tab_profileMouseUp(int nad) {
  // The drop passes the same test as the drag cursor, so the two cannot disagree, and `nad` is
  // known to be a valid tab index before it is narrowed.
  if (!tab_profile_kursor_przeciagania(nad)) return;
  przenies_profil(tab_index, static_cast<std::uint16_t>(nad));
}

bool TForm1::przenies_profil(std::uint16_t z, std::uint16_t na) {
  // The data is moved first; when that is refused, the selection, the flags and the labels stay as
  // they were.
  if (!profil_przenies(program_, z, na)) return false;
  // The moved profile stays current at its new place.
  program_.biezacy_odcinek = na;
  // Both indices take the new place, since labels and profiles are matched by position and the old
  // index now belongs to another profile.
  tab_index = na;
  // The profiles' order decides which of several joins and branch nodes counts.
  przelicz_projekt(program_);
  program_.flagi_projektu[f_zmodyfikowany] = 1;
  a_ProjectSave_Enabled = true;
  tabs_odswiez_nazwy();
  return true;
}

// Returns true only when the profile is gone. With `odswiez_tabs` false the tab list and tab_index
// are not brought up to date here, so the caller has to do it. `bez_pytania` skips the question
// but not the rule that one profile must remain.
bool TForm1::profile_delete(std::uint16_t tab_idx_, bool bez_pytania, bool odswiez_tabs) {
  if (program_.odcinki.size() < 2) {
    program_.messages().show(
        formatuj_s(read_lang_msg(program_, "msg_LastProfileDeleteError",
                                 "Projekt musi zawierać przynajmniej jeden profil.%sWybrany profil nie zostanie usunięty."),
                   "\n"),
        program_.tytul_programu, platform::Icon::Warning);
    return false;
  }
  if (tab_idx_ >= program_.odcinki.size()) return false;
  if (!bez_pytania) {
    // The text holds two "%s": the inner call fills in the line break, the outer one the profile's
    // name.
    const std::string pytanie = formatuj_s(
        formatuj_s(read_lang_msg(program_, "msg_ProfileDeleteQuestion", "Czy na pewno usunąć profil: %s\"%s\"?"), "\n"),
        program_.odcinki[tab_idx_].nazwa);
    if (program_.messages().ask(pytanie, program_.tytul_programu, platform::Buttons::YesNo,
                                platform::Icon::Question) != platform::Answer::Yes)
      return false;
  }
  if (!usun_profil(program_, tab_idx_)) return false;
  przelicz_projekt(program_);
  program_.flagi_projektu[f_zmodyfikowany] = 1;
  a_ProjectSave_Enabled = true;
  // The old index is passed on purpose: after a delete it points at the following profile, and
  // tabs_odswiez cuts it when the last one went. Deleting tab 2 of three selects tab 1.
  if (odswiez_tabs) tabs_odswiez(tab_index);
  return true;
}

// Returns the index of the copy, or brak_indeksu when the limit is reached or the copy is not
// made; in both cases the project is not marked as modified.
std::uint16_t TForm1::profil_duplikuj(std::uint16_t tab, bool odswiez_tabs) {
  if (!miejsce_na_profil()) return brak_indeksu;
  const std::uint16_t nowy = profil_duplikuj_dane(program_, tab);
  if (nowy == brak_indeksu) return nowy;
  program_.flagi_projektu[f_zmodyfikowany] = 1;
  a_ProjectSave_Enabled = true;
  if (odswiez_tabs) tabs_odswiez(nowy);
  return nowy;
}

// Asked before a profile is added by insert, duplicate or split. It shows the message itself, so
// callers only have to stop on false. With the count equal to limit_profili there is already no
// room.
bool TForm1::miejsce_na_profil() {
  if (program_.odcinki.size() < limit_profili) return true;
  program_.messages().show(komunikat_limitu_profili(program_), program_.tytul_programu, platform::Icon::Warning);
  return false;
}

void TForm1::Dodajodcinek1Click() {
  if (!miejsce_na_profil()) return;
  if (!program_.twstaw_tab) return;
  program_.twstaw_tab->Caption = tekst_jezyka(program_, "twstaw_tab", "twstaw_tab", "Wstaw profil");
  // The insert and rename commands share this window and differ in its caption and this tag, 1
  // here and 0 for the rename. Both are set anew on each use, before FormShow, because the window
  // keeps the values of the previous one.
  program_.twstaw_tab->l_ProfileName_Tag = 1;
  program_.twstaw_tab->FormShow();
  program_.twstaw_tab->ShowModal();
}

void TForm1::a_ProfileDuplicateExecute() {
  // Falls back to the first profile when tab_index points past the end.
  profil_duplikuj(tab_index < program_.odcinki.size() ? tab_index : 0, true);
}

void TForm1::a_ProfileDeleteExecute() { profile_delete(tab_index, false, true); }

void TForm1::mi_ChangeNameClick() {
  if (!program_.twstaw_tab) return;
  program_.twstaw_tab->Caption = tekst_jezyka(program_, "twstaw_tab", "twstaw_tab_Rename", "Zmień nazwę");
  program_.twstaw_tab->l_ProfileName_Tag = 0;
  program_.twstaw_tab->FormShow();
  program_.twstaw_tab->ShowModal();
}

void TForm1::a_ProfileMarkAsMainExecute() {
  std::int16_t& glowny = program_.biezacy_projekt.profil_glowny;
  // Works as a switch: with tab 2 shown, a main profile of 2 becomes -1 (none), and any other
  // value becomes 2. There is thus at most one main profile.
  glowny = glowny == static_cast<int>(tab_index) ? -1 : static_cast<std::int16_t>(tab_index);
  program_.flagi_projektu[f_zmodyfikowany] = 1;
  a_ProjectSave_Enabled = true;
  tabs_odswiez_nazwy();
}

namespace {

// Sets every profile's draw flag by its index.
template <class F>
void ustaw_rysowanie(std::vector<odcinek>& odcinki, F rysuj) {
  for (std::size_t i = 0; i < odcinki.size(); ++i) odcinki[i].rysuj = rysuj(i) ? 1 : 0;
}

}  // namespace

void TForm1::mi_that1Click() {
  if (program_.biezacy_odcinek >= program_.odcinki.size()) return;
  // Flips the menu's own check mark and copies it to the profile. pm_tabsPopup sets that mark from
  // the current profile beforehand; a mark left from another profile would flip the wrong way.
  mi_Draw_Checked = !mi_Draw_Checked;
  program_.odcinki[program_.biezacy_odcinek].rysuj = mi_Draw_Checked ? 1 : 0;
  tabs_odswiez_nazwy();
}

void TForm1::mi_only1Click() {
  const std::size_t b = program_.biezacy_odcinek;
  ustaw_rysowanie(program_.odcinki, [b](std::size_t i) { return i == b; });
  tabs_odswiez_nazwy();
}

void TForm1::mi_OnlyTheSameTypeClick() {
  if (program_.biezacy_odcinek >= program_.odcinki.size()) return;
  const char16_t typ = program_.odcinki[program_.biezacy_odcinek].networktype;
  // Every flag is overwritten, not only those of other types. The current profile matches its own
  // type, so at least that one stays drawn.
  for (odcinek& o : program_.odcinki) o.rysuj = o.networktype == typ ? 1 : 0;
  tabs_odswiez_nazwy();
}

void TForm1::mi_AllWithout1Click() {
  const std::size_t b = program_.biezacy_odcinek;
  // The reverse of mi_only1Click: with three profiles and the second one current, the flags become
  // 1, 0, 1.
  ustaw_rysowanie(program_.odcinki, [b](std::size_t i) { return i != b; });
  tabs_odswiez_nazwy();
}

void TForm1::mi_AllClick() {
  ustaw_rysowanie(program_.odcinki, [](std::size_t) { return true; });
  tabs_odswiez_nazwy();
}

void TForm1::pm_tabsPopup() {
  // The states shared with the "Profil" menu are refreshed first, and before the index test, so
  // they are set even without a current profile.
  mi_ProfileClick();
  if (program_.biezacy_odcinek >= program_.odcinki.size()) return;
  const odcinek& o = program_.odcinki[program_.biezacy_odcinek];
  mi_Draw_Checked = o.rysuj != 0;
  const std::string wzor = tekst_jezyka(program_, "Form1", "mi_OnlyTheSameType", "Tylko profile typu: %s");
  mi_OnlyTheSameType_Caption = formatuj_s(wzor, kTypySieci[std::min<std::size_t>(getflowindex(o.networktype), 6)]);
}

void TForm1::mi_ProfileClick() {
  a_ProfileMarkAsMain_Enabled = program_.odcinki.size() > 1;
  a_ProfileMarkAsMain_Checked = program_.biezacy_projekt.profil_glowny == static_cast<int>(program_.biezacy_odcinek);
  odswiez_rozdzielenie();
  // The import is closed only for a project of one profile that czypuste reports as empty.
  mi_ImportCrossingsFromDxfFile_Enabled = !(program_.odcinki.size() == 1 && czypuste(program_, 0, 0));
}

void TForm1::odswiez_rozdzielenie() {
  // A split needs at least two nodes. The index is tested first, so the profile is not read when
  // there is none.
  a_ProfileSplit_Enabled =
      program_.biezacy_odcinek < program_.odcinki.size() && program_.odcinki[program_.biezacy_odcinek].wezly.size() > 1;
}

// The common ending of split, join and reverse. An unchanged result leaves the undo lists, the
// flags and the tabs alone. `aktywna` is the profile to show afterwards and must be an index valid
// after the change.
void TForm1::po_przeksztalceniu(const WynikPrzeksztalcenia& wynik, std::uint16_t aktywna) {
  if (!wynik.zmieniono) return;
  // The undo and redo lists get the same moves, so that their entries follow the nodes to their
  // new places.
  przenies_wpisy(lista_cofnij, wynik.przeniesione);
  przenies_wpisy(lista_ponow, wynik.przeniesione);
  program_.flagi_projektu[f_zmodyfikowany] = 1;
  a_ProjectSave_Enabled = true;
  przelicz_projekt(program_);
  // The crossings follow the recalculated profiles and their chainages.
  if (program_.tkolizje) {
    program_.tkolizje->odswiez_kolizje(aktywna);
    // The second profile touched is refreshed only when it differs from the active one and exists;
    // after a join both are the same, so one refresh is enough.
    if (wynik.profil != aktywna && wynik.profil < program_.odcinki.size()) program_.tkolizje->odswiez_kolizje(wynik.profil);
  }
  // The number of profiles may have changed, so the tabs are rebuilt rather than renamed. The
  // preview follows, once the active profile is set.
  tabs_odswiez(aktywna);
  if (ts_DrawingPreview_Visible || tb_PreviewOnOff_Down) ts_DrawingPreviewShow();
}

// With `zmiana` the profile is really changed, with recalculation. Without it tab_index and
// biezacy_odcinek may differ afterwards, and a_ProfileJoinExecute reads them as two separate
// profiles.
void TForm1::idz_do_profilu(std::uint16_t tab, bool zmiana) {
  if (tab >= program_.odcinki.size()) return;
  if (zmiana) {
    tab_profile_newChange(tab);
    return;
  }
  // Only the tab: the current profile stays the one being edited.
  tab_index = tab;
  if (zmieniono) zmieniono(ZmianaOkna::zakladki);
}

void TForm1::idz_do_wezla(std::uint16_t wez) {
  // Column 0 is used when the node column's position lies outside the grid.
  const int kolumna = pozycja(k_wez) < kolumny_siatki ? pozycja(k_wez) : 0;
  sg1SelectCell(kolumna, wez + 2);
  if (zmieniono) zmieniono(ZmianaOkna::siatka);
}

void TForm1::a_ProfileSplitExecute() {
  const std::uint16_t b = program_.biezacy_odcinek;
  if (b >= program_.odcinki.size()) return;
  // An edit still open in a cell is closed before the row is read and the nodes are cut.
  if (zakoncz_edycje) zakoncz_edycje();
  const int wez = sg1.Row - 2;
  // Rows 0 and 1 give a negative number and row 2 gives node 0; none of them leaves a node in
  // front of the cut.
  if (wez <= 0) return;
  podziel_profil(b, static_cast<std::uint16_t>(wez));
}

bool TForm1::podziel_profil(std::uint16_t tab, std::uint16_t wez) {
  if (tab >= program_.odcinki.size()) return false;
  // The second part is a new profile: refused before anything is cut.
  if (!miejsce_na_profil()) return false;
  const WynikPrzeksztalcenia wynik = profil_podziel(program_, tab, wez, true, true);
  // The first part keeps the index `tab` and stays the one shown.
  po_przeksztalceniu(wynik, tab);
  return wynik.zmieniono;
}

bool TForm1::polacz_profile(std::uint16_t cel, std::uint16_t dolaczany) {
  if (cel >= program_.odcinki.size() || dolaczany >= program_.odcinki.size()) return false;
  const WynikPrzeksztalcenia wynik = profil_polacz(program_, cel, dolaczany, true, true);
  // The joined profile is current.
  po_przeksztalceniu(wynik, wynik.profil);
  return wynik.zmieniono;
}

bool TForm1::odwroc_profil(std::uint16_t tab) {
  if (tab >= program_.odcinki.size()) return false;
  const WynikPrzeksztalcenia wynik = odwroc_kolejnosc(program_, tab);
  po_przeksztalceniu(wynik, tab);
  return wynik.zmieniono;
}

void TForm1::a_ProfileJoinExecute() {
  if (!program_.tSearch) return;
  if (zakoncz_edycje) zakoncz_edycje();
  // Remembered before the window opens, because the choice made there comes back through
  // tab_index.
  const std::uint16_t dolaczany = program_.biezacy_odcinek;
  // Tag 1 opens the search window to choose the join target; a_SearchNodeProfilExecute uses 0 for
  // a plain search.
  program_.tSearch->Tag = 1;
  program_.tSearch->FormShow();
  if (program_.tSearch->ShowModal() != platform::mrOk) {
    // On a cancel the tab goes back to the profile being edited, undoing a choice already shown.
    tab_index = dolaczany;
    if (zmieniono) zmieniono(ZmianaOkna::zakladki);
    return;
  }
  const std::uint16_t cel = tab_index;
  // Here tab_index already equals the edited profile, so no tab has to be put back.
  if (cel == dolaczany) {
    program_.messages().show(read_lang_msg(program_, "msg_JoinSameProfile", "Nie można dołączyć profilu do niego samego."),
                             program_.tytul_programu, platform::Icon::Warning);
    return;
  }
  // The current profile is appended to the chosen one. A refused join restores the tab just as a
  // cancel does.
  if (!polacz_profile(cel, dolaczany)) {
    tab_index = dolaczany;
    if (zmieniono) zmieniono(ZmianaOkna::zakladki);
  }
}

void TForm1::a_ProfileChangeOrderExecute() {
  const std::uint16_t b = program_.biezacy_odcinek;
  if (b >= program_.odcinki.size()) return;
  if (zakoncz_edycje) zakoncz_edycje();
  odwroc_profil(b);
}

// Showing another page is only looking: the project stays as saved.
void TForm1::PageControl1Change(int strona) {
  // Page 0 is the data grid, 1 the information table and 2 the preview. The side panel works on
  // pages 0 and 2, so it is refreshed only there.
  const bool dane = strona == 0;
  const bool podglad = strona == 2;
  ts_Data_Visible = dane;
  mi_ObjectInsert_Enabled = dane;
  a_Node_Enabled = dane;
  tb_dane1_Visible = dane;
  tb_podglad1_Visible = podglad;
  a_Panel_Enabled = dane || podglad;
  if (a_Panel_Enabled) panClick(false);
  mi_InfoTable_Enabled = strona == 1;
  tb_metryka1_Visible = strona == 1;
}

void TForm1::SpeedButton5Click() {
  if (program_.toprog) program_.toprog->ShowModal();
}

void TForm1::SpeedButton8Click() {
  if (program_.okno_opcji) program_.okno_opcji->pokaz();
}

void TForm1::a_CalculationExecute() {
  if (program_.tKosztorys) program_.tKosztorys->ShowModal();
}

void TForm1::a_SearchNodeProfilExecute() {
  if (!program_.tSearch) return;
  // Set each time, as a join done earlier leaves the tag at 1.
  program_.tSearch->Tag = 0;
  program_.tSearch->FormShow();
  program_.tSearch->ShowModal();
}

void TForm1::a_PipeSystemExecute() {
  if (program_.tPipeSystem) program_.tPipeSystem->pokaz();
}

}  // namespace zen
