/*
 * Shows the project's manholes as a filtered list and lets the user add, edit, copy, delete,
 * reorder, connect and disconnect them. FormShow brings the calculated data up to date first, then
 * tworz_liste_z builds lines of the form "index=text", where the index points into
 * studzienki_projektu. Handlers return from a line to its manhole through indeks_linii, so a
 * change that shifts the vector must rebuild the list, while an append at the end may simply add a
 * line. The visible text is made at drawing time from the description template.
 */
#include "objects/ttsumps.h"

#include "configuration/options_context.h"
#include "configuration/ttopcje.h"
#include "configuration/value_lists.h"
#include "model/flows.h"
#include "model/language_format.h"
#include "model/lowercase.h"
#include "model/manholes.h"
#include "model/number_forms.h"
#include "model/project.h"
#include "model/recalc.h"
#include "model/utils.h"
#include "model/warnings.h"
#include "objects/object_lists.h"
#include "objects/ttobjectprop.h"
#include "platform/keys.h"

#include <algorithm>
#include <optional>

namespace zen {

namespace {

constexpr int kListaOpisowStudzienek = 10;

// An unconnected manhole is marked by a special value in its bottom ordinate, so that field is no
// real elevation until the manhole is connected.
bool niepodlaczona(const mat_studzienka& s) { return s.bottom_ordinate == dno_niepodlaczonej_studzienki; }

// A number field's value: none for an empty field; `blad` is set when the text is no number.
std::optional<double> pole_liczby(const std::string& tekst, char sep, bool& blad) {
  blad = false;
  // A field of blanks counts as empty, not as an error, and so sets no limit.
  if (trim_blanks(tekst).empty()) return std::nullopt;
  const std::optional<double> v = parse_real(trim_blanks(tekst), sep);
  blad = !v.has_value();
  return v;
}

}  // namespace

TtSumps::TtSumps(OptionsContext& program) : Form("TtSumps", "Studzienki"), program_(program) {
  Name = "tSumps";
  add_components({{"a_Add", platform::ComponentKind::Action, "Dodaj"},
                  {"a_Edit", platform::ComponentKind::Action, "Edytuj"},
                  {"a_Delete", platform::ComponentKind::Action, "Usuń"},
                  {"a_Duplicate", platform::ComponentKind::Action, "Duplikuj"},
                  {"a_UnconnectFromNode", platform::ComponentKind::Action, "Odłącz od węzła"},
                  {"a_ConnectToNode", platform::ComponentKind::Action, "Podłącz do węzła"},
                  {"mi_Copy2Clipboard", platform::ComponentKind::Caption, "Kopiuj listę do schowka"},
                  {"l_Template", platform::ComponentKind::Label, "Szablon opisu:"},
                  {"gb_Search", platform::ComponentKind::Caption, "Szukaj"},
                  {"l_SearchDiameters", platform::ComponentKind::Label, "Średnica wewnętrzna [m] od - do"},
                  {"l_ShowBackdropBiggerThan", platform::ComponentKind::Label,
                   "Różnica pomiędzy rzędnymi den najwyższego wlotu i studz. większa niż"},
                  {"l_SearchName", platform::ComponentKind::Label, "Nazwa/opis"},
                  {"l_SearchMaterial", platform::ComponentKind::Label, "Materiał"},
                  {"l_SearchNodeName", platform::ComponentKind::Label, "Nazwa węzła"}});
  // The order matters: tworz_liste_z tests the item index, 1 for connected and 2 for unconnected
  // manholes; any other index filters nothing.
  add_items("rg_ShowConnected", platform::ComponentKind::RadioGroup, {"wszystkie", "podłączone", "niepodłączone"});
  if (platform::Component* c = component("rg_ShowConnected")) c->caption = "Pokaż: ";
}

void TtSumps::FormCreate() {
  a_UnconnectFromNode_ShortCut = "Ctrl+Shift+J";
  cb_Template_ItemIndex = 0;
}

int TtSumps::indeks_linii(int line) const {
  if (line < 0 || static_cast<std::size_t>(line) >= lb_sumps_Items.size()) return -1;
  const std::string& l = lb_sumps_Items[static_cast<std::size_t>(line)];
  const int i = std::atoi(l.substr(0, l.find('=')).c_str());
  return i >= 0 && static_cast<std::size_t>(i) < program_.biezacy_projekt.studzienki_projektu.size() ? i : -1;
}

std::string TtSumps::pozycja(std::size_t idx) const {
  const mat_studzienka& s = program_.biezacy_projekt.studzienki_projektu[idx];
  const char sep = program_.okno_opcji != nullptr ? program_.okno_opcji->separator : default_separator;
  // The diameter is kept in millimetres and shown in metres: 1200 for manhole 7 gives "7=Studz. fi
  // 1.2 m" with a point as the separator. The text after "=" is what lb_sumpsDrawItem falls back
  // on when the template gives nothing.
  return formatuj_jezyk("%d=Studz. fi %g m", {static_cast<std::int64_t>(idx), s.diameter / 1000.0}, sep);
}

// ---------------------------------------------------------------------------
// Opening and the list

void TtSumps::FormShow() {
  // The order counts: the project-wide reset and the flows come before the profile loop, and in
  // the loop a profile is recalculated before its manhole nodes are refreshed. The filters and
  // descriptions made by tworz_liste then work on current values. Profiles with fewer than two
  // nodes are passed over.
  zeruj_studzienki(program_);
  przelicz_przeplywy(program_);
  PrzebiegStudzienek przebieg(program_);
  for (std::size_t tab = 0; tab < program_.odcinki.size(); ++tab) {
    if (program_.odcinki[tab].wezly.size() <= 1) continue;
    przelicz(program_, static_cast<std::uint16_t>(tab), true, 255);
    const auto& wezly = program_.odcinki[tab].wezly;
    for (std::size_t w = 0; w < wezly.size(); ++w)
      if (wezly[w].obiekt == "sump") przebieg.odswiez(static_cast<std::uint16_t>(tab), static_cast<std::uint16_t>(w));
  }
  cb_Template_Items = pozycje_listy_z_edytorem(program_, kListaOpisowStudzienek);
  lb_sumps_ItemIndex = -1;
  tworz_liste();
  // The lines look like the node grid's rows, a little lower.
  if (wyglad_siatki) {
    const auto [czcionka, wiersz] = wyglad_siatki();
    lb_sumps_FontSize = czcionka;
    lb_sumps_ItemHeight = wiersz - 2;
  }
}

// The selected line is turned into a project index before the rebuild, because line numbers change
// with the filters while the index still names the same manhole.
void TtSumps::tworz_liste() { tworz_liste_z(indeks_linii(lb_sumps_ItemIndex)); }

void TtSumps::tworz_liste_z(int wybrana) {
  const auto& st = program_.biezacy_projekt.studzienki_projektu;
  const char sep = program_.okno_opcji != nullptr ? program_.okno_opcji->separator : default_separator;
  // A field that is not a number is marked and filters nothing; the list is built whole.
  const std::optional<double> od = pole_liczby(e_ShowDiameterFrom, sep, e_ShowDiameterFrom_Error);
  const std::optional<double> do_ = pole_liczby(e_ShowDiameterTo, sep, e_ShowDiameterTo_Error);
  const std::optional<double> spadek = pole_liczby(e_ShowBackdropBiggerThan, sep, e_ShowBackdropBiggerThan_Error);
  const std::string nazwa = male_litery(e_SearchName);
  const std::string material = male_litery(e_SearchMaterial);

  lb_sumps_Items.clear();
  lb_sumps_ItemIndex = -1;
  for (std::size_t i = 0; i < st.size(); ++i) {
    const mat_studzienka& s = st[i];
    if (rg_ShowConnected_ItemIndex == 1 && niepodlaczona(s)) continue;
    if (rg_ShowConnected_ItemIndex == 2 && !niepodlaczona(s)) continue;
    // The limits are typed in metres and exclude their own values: from 1 to 1.5 keeps a diameter
    // of 1200 but drops 1000 and 1500.
    if (od && !(s.diameter > *od * 1000)) continue;
    if (do_ && !(s.diameter < *do_ * 1000)) continue;
    if (spadek) {
      // Finds the highest inlet in metres; the first readable value replaces the -1000 whatever
      // its size. With inlets at 101.5 and 102 and a bottom ordinate of 100000, the difference is
      // 102 - 100 = 2, which passes a limit of 1.5. Without a readable inlet the -1000 stays, so
      // an ordinary limit drops the manhole.
      double najwyzszy = -1000;
      bool jest = false;
      for (const std::string& v : elementy_listy(s.inlet_inverts, "\x1E")) {
        if (v.empty()) continue;
        if (const auto x = parse_real(v, sep)) najwyzszy = jest ? std::max(najwyzszy, *x) : *x, jest = true;
      }
      if (!(najwyzszy - s.bottom_ordinate / 1000.0 > *spadek)) continue;
    }
    if (!nazwa.empty() && male_litery(s.main.nazwa).find(nazwa) == std::string::npos &&
        male_litery(s.adds.opis).find(nazwa) == std::string::npos)
      continue;
    if (!material.empty() && male_litery(s.adds.material).find(material) == std::string::npos) continue;
    // Unlike the name and material filters, this one distinguishes upper and lower case.
    if (!e_SearchNodeName.empty() && s.adds.wezly.find(e_SearchNodeName) == std::string::npos) continue;
    if (static_cast<int>(i) == wybrana) lb_sumps_ItemIndex = static_cast<int>(lb_sumps_Items.size());
    lb_sumps_Items.push_back(pozycja(i));
  }
  if (lb_sumps_ItemIndex < 0 && !lb_sumps_Items.empty()) lb_sumps_ItemIndex = 0;
  sb_SimpleText = std::to_string(lb_sumps_Items.size()) + "/" + std::to_string(st.size());
  lb_sumpsClick();
  // Set again because lb_sumpsClick replaces it with the position of the selected line. After a
  // rebuild with 3 of 8 manholes listed, the bar reads "3/8" and not "1/8".
  sb_SimpleText = std::to_string(lb_sumps_Items.size()) + "/" + std::to_string(st.size());
  Refresh();
}

void TtSumps::ustaw_szablon(const std::string& tekst) {
  if (!wpis_edytora_listy(cb_Template_Items, tekst)) cb_Template_Text = tekst;
}

void TtSumps::cb_TemplateClick() {
  const int ostatni = static_cast<int>(cb_Template_Items.size()) - 1;
  if (cb_Template_ItemIndex >= 0 && cb_Template_ItemIndex == ostatni) {
    if (program_.okno_opcji != nullptr) {
      program_.okno_opcji->kontrolki.set_item_index("cb_listy", kListaOpisowStudzienek);
      program_.okno_opcji->pokaz_liste_danych();
      program_.okno_opcji->pokaz(12);
    }
    // The list as the editor left it.
    cb_Template_Items = pozycje_listy_z_edytorem(program_, kListaOpisowStudzienek);
    return;
  }
  if (cb_Template_ItemIndex >= 0 && cb_Template_ItemIndex < ostatni)
    cb_Template_Text = cb_Template_Items[static_cast<std::size_t>(cb_Template_ItemIndex)];
  tworz_liste();
}

bool TtSumps::mozna_odlaczyc(int idx) const {
  if (idx < 0) return false;
  const mat_studzienka& s = program_.biezacy_projekt.studzienki_projektu[static_cast<std::size_t>(idx)];
  // Any one trace of a connection is enough: node names, inlets or a real bottom ordinate.
  return !s.adds.wezly.empty() || !s.inlets.empty() || !niepodlaczona(s);
}

void TtSumps::lb_sumpsClick() {
  const std::size_t ile = program_.biezacy_projekt.studzienki_projektu.size();
  const bool sa = ile > 0;
  // These actions follow the number of manholes in the project, not of lines. They stay enabled
  // when the filters empty the list, so their handlers check the index themselves.
  a_Edit_Enabled = a_Delete_Enabled = a_Duplicate_Enabled = a_ConnectToNode_Enabled = sa;
  a_UnconnectFromNode_Enabled = sa && mozna_odlaczyc(indeks_linii(lb_sumps_ItemIndex));
  if (lb_sumps_ItemIndex >= 0) sb_SimpleText = std::to_string(lb_sumps_ItemIndex + 1) + "/" + std::to_string(ile);
}

std::string TtSumps::opis_studzienki(int idx) const {
  if (program_.rozwijacz_znacznikow == nullptr) return cb_Template_Text;
  return program_.rozwijacz_znacznikow->wypelnij_linie(cb_Template_Text, "txt", idx, 0, 0, 0);
}

WygladLinii TtSumps::lb_sumpsDrawItem(int index) const {
  WygladLinii w;
  const int idx = indeks_linii(index);
  if (idx < 0) return w;
  w.napis = opis_studzienki(idx);
  if (w.napis.empty()) {
    const std::string& l = lb_sumps_Items[static_cast<std::size_t>(index)];
    w.napis = l.substr(l.find('=') + 1);
  }
  const bool wolna = niepodlaczona(program_.biezacy_projekt.studzienki_projektu[static_cast<std::size_t>(idx)]);
  w.tlo = wolna ? clYellow : clWhite;
  w.tekst = clBlack;
  // Added after the fallback above, so the mark appears whichever text the line got.
  if (wolna) w.napis = "[" + read_lang_msg(program_, "msg_Unconnected", "Niepodłączona") + "] " + w.napis;
  return w;
}

void TtSumps::lb_sumpsDragDrop(int z, int na) {
  const int a = indeks_linii(z);
  const int b = indeks_linii(na);
  if (a < 0 || b < 0 || a == b) return;
  auto& st = program_.biezacy_projekt.studzienki_projektu;
  // The moved manhole takes the target's index. With A B C D, dragging A onto C removes A and
  // inserts it at 2, giving B C A D; dragging D onto B gives A D B C. Inserting at b stays within
  // range, since after the removal b is at most the vector's size.
  mat_studzienka s = std::move(st[static_cast<std::size_t>(a)]);
  st.erase(st.begin() + a);
  st.insert(st.begin() + b, std::move(s));
  // The dragged manhole stays the chosen one, now at its new place.
  tworz_liste_z(b);
}

void TtSumps::mi_Copy2ClipboardClick() {
  platform::Clipboard* schowek = program_.platform.clipboard;
  if (schowek == nullptr) return;
  schowek->set_text("");
  std::string tekst;
  for (std::size_t i = 0; i < lb_sumps_Items.size(); ++i)
    tekst += "\r\n" + opis_studzienki(indeks_linii(static_cast<int>(i)));
  if (!tekst.empty()) schowek->set_text(tekst);
}

// ---------------------------------------------------------------------------
// Actions

void TtSumps::a_AddExecute() {
  if (biblioteka == nullptr) return;
  auto& st = program_.biezacy_projekt.studzienki_projektu;
  // The count before the call tells whether the library's OK really appended a manhole, as a
  // chosen file alone does not prove it.
  const std::size_t przed = st.size();
  if (!biblioteka->wybierz("sump")) return;
  // Only a manhole the library appended is taken into the list.
  if (st.size() <= przed) return;
  // The new record starts out unconnected. It sits at the end of the vector, so the indexes in the
  // existing lines still hold and one more line is enough; the filters are not applied to it until
  // the next rebuild.
  odlacz_studzienke(program_, static_cast<int>(st.size()) - 1);
  lb_sumps_Items.push_back(pozycja(st.size() - 1));
  if (lb_sumps_ItemIndex < 0) lb_sumps_ItemIndex = static_cast<int>(lb_sumps_Items.size()) - 1;
  lb_sumpsClick();
  Refresh();
}

void TtSumps::a_EditExecute() {
  if (program_.biezacy_projekt.studzienki_projektu.empty()) return;
  const int idx = indeks_linii(lb_sumps_ItemIndex);
  // While the preview is showing, editing means pointing out the manhole there and closing this
  // window. An unconnected manhole is refused with a message and the window stays open.
  if (podglad_widoczny && podglad_widoczny()) {
    if (idx < 0) return;
    if (niepodlaczona(program_.biezacy_projekt.studzienki_projektu[static_cast<std::size_t>(idx)])) {
      program_.messages().show(read_lang_msg(program_, "msg_NotAvailableForUnpluggedManhole",
                                             "Opcja niedostępna dla niepodłączonych studzienek."),
                               program_.tytul_programu, platform::Icon::None);
      return;
    }
    if (pokaz_studzienke) pokaz_studzienke(idx);
    Close();
    return;
  }
  if (wlasciwosci == nullptr || idx < 0) return;
  wlasciwosci->otworz(CelObiektu::studzienki, 1, "sump", idx);
  Refresh();
}

void TtSumps::a_DeleteExecute() {
  const int idx = indeks_linii(lb_sumps_ItemIndex);
  if (idx < 0) return;
  const int linia = lb_sumps_ItemIndex;
  if (!usun_studzienke(program_, -1, -1, false, static_cast<std::int16_t>(idx))) return;
  // Deletion moves the later manholes down by one index. Without this reset tworz_liste would keep
  // the old index and select whichever manhole has moved into it; the line wanted is set after the
  // rebuild.
  lb_sumps_ItemIndex = -1;
  tworz_liste();
  if (!lb_sumps_Items.empty()) {
    // Selects the line above the deleted one: 4 gives 3, and 0 stays 0. The upper bound covers a
    // shorter list, and the test for an empty list keeps the range valid.
    lb_sumps_ItemIndex = std::clamp(linia - 1, 0, static_cast<int>(lb_sumps_Items.size()) - 1);
    lb_sumpsClick();
  }
  Refresh();
}

void TtSumps::a_DuplicateExecute() {
  if (lb_sumps_Items.empty()) return;
  if (lb_sumps_ItemIndex < 0) lb_sumps_ItemIndex = static_cast<int>(lb_sumps_Items.size()) - 1;
  const int idx = indeks_linii(lb_sumps_ItemIndex);
  if (idx < 0) return;
  // One more manhole: within what the project file holds, or refused with the counts.
  if (!miejsce_na_studzienki(program_, 1)) return;
  auto& st = program_.biezacy_projekt.studzienki_projektu;
  // push_back may be given an element of its own vector, even when it has to reallocate. The copy
  // carries the source's connection data, so it is detached right after; the selection stays on
  // the source.
  st.push_back(st[static_cast<std::size_t>(idx)]);
  odlacz_studzienke(program_, static_cast<int>(st.size()) - 1);
  lb_sumps_Items.push_back(pozycja(st.size() - 1));
  lb_sumpsClick();
  Refresh();
}

void TtSumps::a_UnconnectFromNodeExecute() {
  const int idx = indeks_linii(lb_sumps_ItemIndex);
  if (idx < 0) return;
  odlacz_studzienke(program_, idx);
  // Re-evaluates whether disconnecting is still possible. The list is not rebuilt, so the line
  // remains even under the filter for connected manholes until the next rebuild.
  lb_sumpsClick();
  Refresh();
}

void TtSumps::a_ConnectToNodeExecute() {
  if (program_.biezacy_projekt.studzienki_projektu.empty()) return;
  const int idx = indeks_linii(lb_sumps_ItemIndex);
  if (idx < 0) return;
  if (podlacz_do_wezla) podlacz_do_wezla(idx);
  lb_sumpsClick();
  Refresh();
}

char32_t TtSumps::e_ShowDiameterToKeyPress(char32_t key, std::string_view tekst) const {
  const char sep = program_.okno_opcji != nullptr ? program_.okno_opcji->separator : default_separator;
  return filtr_klawisza_liczby(key, tekst, sep).key;
}

bool TtSumps::FormKeyDown(int key) {
  if (key == klawisz::Enter) {
    Refresh();
    return true;
  }
  if (key == klawisz::Escape) {
    Close();
    return true;
  }
  // With the focus in the template field, Delete must edit the text there and not remove a
  // manhole.
  if (key == klawisz::Delete && !cb_Template_Focused) {
    a_DeleteExecute();
    return true;
  }
  return false;
}

void TtSumps::FormClose() {
  const std::uint16_t tab = program_.biezacy_odcinek;
  // Recalculates the current profile on leaving; the range test covers a project without one.
  if (tab < program_.odcinki.size()) przelicz(program_, tab, false, program_.mapa_kolumn[k_wez]);
  Hide();
}

}  // namespace zen
