// The current profile's settings in the side panel: showing them, the
// handlers of their controls and the questions that copy a value to every
// profile; the few controls of the treatment-plant page the window handles.
#include "configuration/settings_sections.h"
#include "configuration/ttopcje.h"
#include "mainwindow/main_context.h"
#include "mainwindow/tform1.h"
#include "model/flows.h"
#include "model/number_forms.h"
#include "model/warnings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

namespace zen {

namespace {

// Cell (1,1) of this options grid holds the default X scale. The panel shows it for a profile
// without a scale of its own, and e_ProfileXScaleExit writes it.
constexpr ControlKey kSkalaDomyslna{kOknoOpcji, "sag_DrawingProperties"};
// A letter's position is its item in cb_NetworkType, so the order here must match the combo's:
// item 2 stores 'd'. The last letter also stands for every item outside 0 to 5.
constexpr const char* kLiteryTypow = "wkdgcmi";

ControlKey kontrolka(const char* nazwa) { return {kOknoGlowne, nazwa}; }

// The rule controls alone: entry rule, fixed distance, pipe ordinate and the
// pipe-parallel box, with the boxes they enable.
void pokaz_reguly(OptionStore& k, const odcinek& o) {
  k.set_checked(kontrolka("cb_PipellTerrain"), o.rownol != 0);
  // A stored value past the last item is shown as the last one, and the profile itself is not
  // corrected: rzedna 7 shows item 2 and stays 7.
  k.set_item_index(kontrolka("rg_PipeOrdinateMode"), std::min<int>(o.rzedna, 2));
  // With the pipe parallel to the terrain the entry rule is fixed at 1 by cb_PipellTerrainClick,
  // so the group is locked while the box is ticked.
  k.at(kontrolka("rg_ManuallyValue")).enabled = o.rownol == 0;
  k.set_item_index(kontrolka("rg_ManuallyValue"), std::min<int>(o.stala, 3));
  k.set_item_index(kontrolka("rg_ManuallyValueDistance"), std::min<int>(o.stala_odleglosci, 1));
  k.at(kontrolka("cb_CalculateTerrainFromDepth")).enabled = o.stala == 1;
}

}  // namespace

// Fills the side panel from the profile at tab_index. Handlers also call it to undo a refused text
// or to show what a changed switch implies, so it must stay free of writes to the profile.
void TForm1::przypisz_wartosci_z_odcinka_do_kontrolek() {
  if (!program_.okno_opcji || tab_index >= program_.odcinki.size()) return;
  OptionStore& k = program_.okno_opcji->kontrolki;
  const char sep = program_.okno_opcji->separator;
  const odcinek& o = program_.odcinki[tab_index];
  // The values go into the controls only: no handler runs, so the profile
  // keeps what it holds (a level with more decimals than shown included) and
  // the project is not marked modified.
  k.set_checked(kontrolka("rb_FlowDirectionLR"), o.pl2r_wart != 0);
  k.set_checked(kontrolka("rb_FlowDirectionRL"), o.pl2r_wart == 0);
  k.set_text(kontrolka("e_CompareLevel"), format_fixed(o.poziom_wart, 2, sep));
  k.set_checked(kontrolka("cb_CompareLevel"), o.poziom != 0);
  k.at(kontrolka("e_CompareLevel")).enabled = o.poziom != 0;
  // The profile's own scale needs both the switch and a value other than 0. A profile just
  // switched to its own scale with pskalax still 0 therefore shows the default from the options
  // grid.
  k.set_text(kontrolka("e_ProfileXScale"), o.pskala != 0 && o.pskalax != 0 ? std::to_string(o.pskalax)
                                                                            : k.grid(kSkalaDomyslna).cell(1, 1));
  k.set_checked(kontrolka("cb_CustomXScale"), o.pskala != 0);
  k.at(kontrolka("e_ProfileXScale")).enabled = o.pskala != 0;
  pokaz_reguly(k, o);
  // An empty network letter shows as "inny".
  k.set_item_index(kontrolka("cb_NetworkType"), std::min<int>(getflowindex(o.networktype == 0 ? u'i' : o.networktype), 6));
  // CR() decides where the start point lives: 1 is the first pair of the project's start_xy, 3 the
  // second pair, anything else the profile's own fields. e_CompareLevelChange writes by the same
  // mapping, so the two must change together.
  double x = o.startX;
  double y = o.startY;
  const auto& xy = program_.biezacy_projekt.start_xy;
  if (CR() == 1) {
    x = xy[0];
    y = xy[1];
  } else if (CR() == 3) {
    x = xy[2];
    y = xy[3];
  }
  k.set_text(kontrolka("e_StartX"), format_real(x, sep));
  k.set_text(kontrolka("e_StartY"), format_real(y, sep));
  // The angle belongs to mode 2 only. In the other modes 0 is shown whatever the profile holds,
  // and a typed angle does not reach the profile.
  k.set_text(kontrolka("e_StartAngle"), CR() == 2 ? format_real(o.startAngle, sep) : "0");
  if (zmieniono) zmieniono(ZmianaOkna::panel);
}

// A settings read leaves the open project's profiles as they are: the panel
// shows the current profile's own rules again.
void TForm1::ustawienia_wczytane() {
  if (!program_.okno_opcji || tab_index >= program_.odcinki.size()) return;
  pokaz_reguly(program_.okno_opcji->kontrolki, program_.odcinki[tab_index]);
  if (zmieniono) zmieniono(ZmianaOkna::panel);
}

// Gives the current profile the rules remembered in the options. The values go to biezacy_odcinek
// while the panel is refilled from tab_index, so both must already name the new profile when this
// is called.
void TForm1::przyjmij_reguly_nowego_profilu() {
  const std::uint16_t b = program_.biezacy_odcinek;
  if (!program_.okno_opcji || b >= program_.odcinki.size()) return;
  const ZmienneOpcji& z = program_.okno_opcji->zmienne;
  odcinek& o = program_.odcinki[b];
  // Capped to the same ranges as in pokaz_reguly, so a value out of range in the options never
  // gets into the profile.
  o.stala = std::min<std::uint8_t>(z.stala_nowego_profilu, 3);
  o.stala_odleglosci = std::min<std::uint8_t>(z.stala_odleglosci_nowego_profilu, 1);
  o.rzedna = std::min<std::uint8_t>(z.rzedna_nowego_profilu, 2);
  o.rownol = z.rownol_nowego_profilu ? 1 : 0;
  przypisz_wartosci_z_odcinka_do_kontrolek();
  // The grid's tint follows the profile's rules at once.
  koloruj_kolumny();
}

// The flag and the save action are switched on together. Handlers call this only after their
// guards have passed, so a call that changes nothing leaves the project unmodified.
void TForm1::oznacz_zmiane() {
  program_.flagi_projektu[f_zmodyfikowany] = 1;
  a_ProjectSave_Enabled = true;
}

void TForm1::cb_NetworkTypeChange(int item) {
  const std::uint16_t b = program_.biezacy_odcinek;
  if (!program_.okno_opcji || b >= program_.odcinki.size()) return;
  program_.okno_opcji->kontrolki.set_item_index(kontrolka("cb_NetworkType"), item);
  odcinek& o = program_.odcinki[b];
  // Item 5 gives 'm'. Item 6, and -1 for no selection, both give 'i'.
  o.networktype = item >= 0 && item <= 5 ? static_cast<char16_t>(kLiteryTypow[item]) : u'i';
  // The direction step comes first and runs even without nodes; the sums are run only when there
  // is at least one node. rb_FlowDirectionLRClick keeps the same order.
  przelicz_przeplywy_ustalenie_kierunku_sumowania(program_, b);
  if (!o.wezly.empty()) przelicz_przeplywy_tylko_suma(program_, b);
  oznacz_zmiane();
  odswiez_dane(b, b, false);
  // The tab's colour strip follows the type.
  if (zmieniono) zmieniono(ZmianaOkna::zakladki);
}

// The control takes the item as given, but the profile takes it clamped to 0 to 2. Without the
// clamp, -1 for no selection would become 255 in the cast to a byte.
void TForm1::rg_PipeOrdinateModeClick(int item) {
  const std::uint16_t b = program_.biezacy_odcinek;
  if (!program_.okno_opcji || b >= program_.odcinki.size()) return;
  program_.okno_opcji->kontrolki.set_item_index(kontrolka("rg_PipeOrdinateMode"), item);
  // Stored first: the recalculation reads the profile's own reference. The
  // reference chosen is also the one the next new project's profile takes
  // once the settings are saved.
  program_.odcinki[b].rzedna = static_cast<std::uint8_t>(std::clamp(item, 0, 2));
  program_.okno_opcji->zmienne.rzedna_nowego_profilu = program_.odcinki[b].rzedna;
  oznacz_zmiane();
  przelicz(b, false, brak_kolumny);
}

// z_kontrolki tells a click on the box from a call made by the program: only a tick by click asks
// first, because it costs the entered slopes and depths. Unticking never asks.
void TForm1::cb_PipellTerrainClick(bool zaznaczone, bool z_kontrolki) {
  if (!program_.okno_opcji || tab_index >= program_.odcinki.size()) return;
  OptionStore& k = program_.okno_opcji->kontrolki;
  if (zaznaczone && z_kontrolki) {
    const std::string pytanie = formatuj_s(
        read_lang_msg(program_, "msg_PipeParallelTerrainQuestion",
                      "Obecne wartości spadku oraz zagłębienia zostaną utracone.%sKontynuować?"),
        "\n");
    if (program_.messages().ask(pytanie, program_.tytul_programu, platform::Buttons::YesNo,
                                platform::Icon::Question) != platform::Answer::Yes)
      zaznaczone = false;
  }
  // A refusal does not leave the method. It goes on as an untick, which also clears the box that
  // the click had already ticked.
  k.set_checked(kontrolka("cb_PipellTerrain"), zaznaczone);
  odcinek& o = program_.odcinki[tab_index];
  if (zaznaczone) {
    // The depth is entered along a pipe that follows the terrain.
    k.set_item_index(kontrolka("rg_ManuallyValue"), 1);
    o.stala = 1;
    k.at(kontrolka("cb_CalculateTerrainFromDepth")).enabled = true;
    if (ts_Data_Visible && fokus_w_siatce) fokus_w_siatce();
  }
  // Unticking only frees the group again. The entry rule stays at 1, since the rule chosen before
  // the tick is not remembered.
  k.at(kontrolka("rg_ManuallyValue")).enabled = !zaznaczone;
  o.rownol = zaznaczone ? 1 : 0;
  oznacz_zmiane();
  koloruj_kolumny();
  // The call carries only the profile's index, so rownol and stala must be stored before it for
  // the recalculation to see the new rules.
  przelicz(tab_index, false, brak_kolumny);
  // The entry rule's group and the terrain-from-depth box follow the tick at once.
  if (zmieniono) zmieniono(ZmianaOkna::panel);
}

// The switch and the level are separate fields: unticking leaves poziom_wart alone, so a later
// tick brings the same level back.
void TForm1::cb_CompareLevelClick(bool zaznaczone) {
  if (!program_.okno_opcji || tab_index >= program_.odcinki.size()) return;
  OptionStore& k = program_.okno_opcji->kontrolki;
  k.set_checked(kontrolka("cb_CompareLevel"), zaznaczone);
  k.at(kontrolka("e_CompareLevel")).enabled = zaznaczone;
  program_.odcinki[tab_index].poziom = zaznaczone ? 1 : 0;
  oznacz_zmiane();
  // The level's edit is typed into as soon as the box is ticked.
  if (zmieniono) zmieniono(ZmianaOkna::panel);
}

void TForm1::cb_CustomXScaleClick(bool zaznaczone) {
  if (!program_.okno_opcji || tab_index >= program_.odcinki.size()) return;
  program_.okno_opcji->kontrolki.set_checked(kontrolka("cb_CustomXScale"), zaznaczone);
  program_.odcinki[tab_index].pskala = zaznaczone ? 1 : 0;
  oznacz_zmiane();
  // The whole panel is refilled because the switch changes which scale the edit shows. pskalax
  // survives an untick, so ticking again shows the earlier scale.
  przypisz_wartosci_z_odcinka_do_kontrolek();
}

// Serves several edits, and the name picks the field to write. The text is checked as a number
// before anything is stored, so a rejected text leaves the profile, the project and the modified
// flag as they were.
void TForm1::e_CompareLevelChange(const std::string& nazwa, const std::string& tekst) {
  if (!program_.okno_opcji || tab_index >= program_.odcinki.size()) return;
  OptionStore& k = program_.okno_opcji->kontrolki;
  const ControlKey klucz{kOknoGlowne, nazwa};
  if (!k.find(klucz)) return;
  odcinek& o = program_.odcinki[tab_index];
  // An empty text or a lone minus stands for 0; anything else unreadable
  // keeps the stored value and the edit shows it again.
  const std::optional<double> liczba =
      tekst.empty() || tekst == "-" ? std::optional<double>(0.0) : parse_real_any(tekst);
  const bool skala = nazwa == "e_ProfileXScale";
  // The scale is later rounded to a 32-bit integer, hence the bound of 2147483647. A typed
  // 3000000000 fails here and, being digits only, is left in the edit without a message while the
  // profile keeps its old scale.
  const bool poprawna = liczba && std::isfinite(*liczba) &&
                        (!skala || std::fabs(*liczba) <= static_cast<double>(std::numeric_limits<std::int32_t>::max()));
  if (!poprawna) {
    // A number still being typed waits; a pasted text that is no number is refused.
    if (tekst.find_first_not_of("0123456789-.,") == std::string::npos) return;
    program_.messages().show(
        formatuj_s(read_lang_msg(program_, "msg_NotANumber", "Wartość \"%s\" nie jest liczbą."), tekst),
        program_.tytul_programu, platform::Icon::Warning);
    przypisz_wartosci_z_odcinka_do_kontrolek();
    return;
  }
  // Kept as typed, without reformatting, so that a number can be finished character by character.
  // The profile's own form appears when the panel is next refilled.
  k.set_text(klucz, tekst);
  oznacz_zmiane();
  const double v = *liczba;
  auto& xy = program_.biezacy_projekt.start_xy;
  if (nazwa == "e_CompareLevel") {
    o.poziom_wart = v;
  } else if (skala) {
    // While the profile uses the default scale the number stays in the control alone.
    // e_ProfileXScaleExit reads it from there.
    if (o.pskala != 0) o.pskalax = round_to_int(v);
  } else if (nazwa == "e_StartX" || nazwa == "e_StartY") {
    // The offset within a pair: 0 for X, 1 for Y. In mode 3 the Y edit therefore writes xy[3].
    // Modes 1 and 3 change a point of the project, not of this profile alone.
    const int os = nazwa == "e_StartX" ? 0 : 1;
    if (CR() == 1) xy[static_cast<std::size_t>(os)] = v;
    else if (CR() == 3) xy[static_cast<std::size_t>(2 + os)] = v;
    else (os == 0 ? o.startX : o.startY) = v;
  } else if (nazwa == "e_StartAngle") {
    if (CR() == 2) o.startAngle = v;
  }
}

// Offers to copy the level once the edit is left; with a single profile there is nobody to copy
// to. The value itself is already in the profile, stored by e_CompareLevelChange.
void TForm1::e_CompareLevelExit() {
  const std::uint16_t b = program_.biezacy_odcinek;
  if (program_.odcinki.size() <= 1 || b >= program_.odcinki.size()) return;
  if (program_.messages().ask(read_lang_msg(program_, "msg_WriteCompareLevelToAllProfiles",
                                            "Czy przypisać tą wartość poziomu porównawczego do pozostałych profili?"),
                              program_.tytul_programu, platform::Buttons::YesNo,
                              platform::Icon::Question) != platform::Answer::Yes)
    return;
  const odcinek& z = program_.odcinki[b];
  // The on/off switch is copied along with the level, so profiles that showed no level may start
  // to show one. The loop also passes over the source, where the copy changes nothing.
  for (odcinek& o : program_.odcinki) {
    o.poziom = z.poziom;
    o.poziom_wart = z.poziom_wart;
  }
  oznacz_zmiane();
}

// Makes the scale of the edit the default one and turns the profiles' own scales off. With three
// profiles, 500 typed and Yes answered, cell (1,1) becomes 500, every pskala becomes 0 and each
// profile shows 500. After No the profile keeps its own scale.
void TForm1::e_ProfileXScaleExit() {
  const std::uint16_t b = program_.biezacy_odcinek;
  if (!program_.okno_opcji || b >= program_.odcinki.size()) return;
  OptionStore& k = program_.okno_opcji->kontrolki;
  // The scale typed, else the profile's own: never 0 or an unreadable text as
  // the default scale.
  std::int32_t n = program_.odcinki[b].pskalax;
  if (const auto typed = parse_int(k.text(kontrolka("e_ProfileXScale"))); typed && *typed > 0) n = *typed;
  const auto nowa_domyslna = [&] {
    // n can still be 0 or less when the text is unusable and the profile never had a scale. The
    // default is then left as it is.
    if (n <= 0) return;
    k.grid(kSkalaDomyslna).set_cell(1, 1, std::to_string(n));
    // The typed settings follow the grid.
    k.rules();
  };
  if (program_.odcinki.size() == 1) {
    nowa_domyslna();
    k.set_checked("cb_Fit2Page", false);
    // Comes after the default is written, because this call refills the panel from the grid's
    // cell. It also marks the project modified.
    cb_CustomXScaleClick(false);
  } else if (program_.messages().ask(read_lang_msg(program_, "msg_WriteXScaleToAllProfiles",
                                                   "Czy przypisać tą wartość skali X do pozostałych profili?"),
                                     program_.tytul_programu, platform::Buttons::YesNo,
                                     platform::Icon::Question) == platform::Answer::Yes) {
    nowa_domyslna();
    for (odcinek& o : program_.odcinki) o.pskala = 0;
    cb_CustomXScaleClick(false);
  }
  odswiez_dane(b, b, false);
}

void TForm1::rb_FlowDirectionLRClick(bool lewa_do_prawej) {
  if (!program_.okno_opcji || tab_index >= program_.odcinki.size()) return;
  OptionStore& k = program_.okno_opcji->kontrolki;
  // Both buttons are set by hand, so that exactly one of them is on.
  k.set_checked(kontrolka("rb_FlowDirectionLR"), lewa_do_prawej);
  k.set_checked(kontrolka("rb_FlowDirectionRL"), !lewa_do_prawej);
  program_.odcinki[tab_index].pl2r_wart = lewa_do_prawej ? 1 : 0;
  const std::uint16_t b = program_.biezacy_odcinek;
  if (b >= program_.odcinki.size()) return;
  przelicz_przeplywy_ustalenie_kierunku_sumowania(program_, b);
  if (!program_.odcinki[b].wezly.empty()) przelicz_przeplywy_tylko_suma(program_, b);
  oznacz_zmiane();
  odswiez_dane(b, b, false);
}

void TForm1::cb_CalculateTerrainFromDepthClick(bool zaznaczone) {
  const std::uint16_t b = program_.biezacy_odcinek;
  if (!program_.okno_opcji || b >= program_.odcinki.size()) return;
  program_.okno_opcji->kontrolki.set_checked(kontrolka("cb_CalculateTerrainFromDepth"), zaznaczone);
  // The terrain computed from the depths is what the file holds.
  oznacz_zmiane();
  przelicz(b, false, brak_kolumny);
  if (mapa_kolumn[k_ter] != mapa_kolumn[k_dno]) koloruj_kolumny();
}

// The method is not told which key was pressed, so the caller must choose the key that leads here.
// The level and scale edits hand the focus back to the grid; other controls remake the preview.
bool TForm1::e_CompareLevelKeyDown(const std::string& nazwa) {
  if (nazwa == "e_CompareLevel" || nazwa == "e_ProfileXScale") {
    if (fokus_w_siatce) fokus_w_siatce();
    return true;
  }
  // The start edits and the description boxes remake the preview.
  tb_PreviewProfileClick("Form1");
  return true;
}

char32_t TForm1::e_CompareLevelKeyPress(const std::string& nazwa, char32_t key, std::string_view tekst) const {
  const char sep = program_.okno_opcji ? program_.okno_opcji->separator : default_separator;
  // The scale is a whole number without a sign, so a minus that passes the integer filter is
  // turned into 0. The other edits accept a real number with the separator set in the options.
  if (nazwa == "e_ProfileXScale") {
    const KeyFilterResult r = filtr_klawisza_calkowitej(key);
    return r.key == U'-' ? 0 : r.key;
  }
  return filtr_klawisza_liczby(key, tekst, sep).key;
}

void TForm1::cb_CrossingDescLikeInEditorClick(bool zaznaczone) {
  if (!program_.okno_opcji) return;
  OptionStore& k = program_.okno_opcji->kontrolki;
  k.set_checked(kontrolka("cb_CrossingDescLikeInEditor"), zaznaczone);
  // The user's own description is only locked, not cleared, so it is there again after unticking.
  k.at(kontrolka("e_CrossingDescription")).enabled = !zaznaczone;
  oznacz_zmiane();
  // Remade last: the preview makes its drawing within this call, so the choice has to be stored by
  // then.
  tb_PreviewProfileClick("Form1");
}

void TForm1::cb_ProtectingPipeDescLikeInEditorClick(bool zaznaczone) {
  if (!program_.okno_opcji) return;
  OptionStore& k = program_.okno_opcji->kontrolki;
  k.set_checked(kontrolka("cb_ProtectingPipeDescLikeInEditor"), zaznaczone);
  // Works as in cb_CrossingDescLikeInEditorClick: the text is locked but kept.
  k.at(kontrolka("e_ProtectingPipeDescription")).enabled = !zaznaczone;
  oznacz_zmiane();
  tb_PreviewProfileClick("Form1");
}

namespace {

// The list of the options that fills a description combo.
int lista_opisu(const std::string& combo) {
  // The numbers index listy_autouzupelniania and are also the items of cb_listy in the options, so
  // they must agree with both. For any other combo -1 makes pozycje_opisu return no items.
  if (combo == "cb_NodeDescription") return 5;
  if (combo == "cb_NodeWithSumpDescription") return 11;
  if (combo == "cb_SectionDescription") return 6;
  return -1;
}

// The options' tree node of the page of editable lists.
constexpr int kStronaList = 12;

}  // namespace

// Cuts the stored list at its separators, skips empty stretches and adds the item for the editor.
// "A¤¤B" gives A, B and the editor item; an empty list gives the editor item alone.
std::vector<std::string> TForm1::pozycje_opisu(const std::string& combo) const {
  std::vector<std::string> pozycje;
  const int lista = lista_opisu(combo);
  if (!program_.okno_opcji || lista < 0) return pozycje;
  std::string_view tekst = program_.okno_opcji->zmienne.listy_autouzupelniania[static_cast<std::size_t>(lista)];
  const std::string_view separator = "\u00A4";
  while (!tekst.empty()) {
    // Without a further separator find returns npos, and the minimum turns that into the rest of
    // the text as the last item. The same cap below keeps remove_prefix from going past the end,
    // which would be undefined behaviour.
    const std::size_t koniec = std::min(tekst.find(separator), tekst.size());
    if (koniec > 0) pozycje.emplace_back(tekst.substr(0, koniec));
    tekst.remove_prefix(std::min(koniec + separator.size(), tekst.size()));
  }
  // The last item opens the list's editor, in the interface language.
  pozycje.push_back(muv_CustomizeList());
  return pozycje;
}

void TForm1::cb_NodeDescriptionChange(const std::string& combo, int item) {
  const std::vector<std::string> pozycje = pozycje_opisu(combo);
  if (pozycje.empty() || item < 0 || static_cast<std::size_t>(item) >= pozycje.size()) return;
  // The options window exists here: without it pozycje_opisu returns nothing and the method has
  // already left.
  Ttopcje& o = *program_.okno_opcji;
  // The position marks the editor item, not its text. With three items, item 2 opens the editor,
  // and neither the stored description nor the modified flag changes.
  if (static_cast<std::size_t>(item) + 1 == pozycje.size()) {
    o.tv_ConfigChange(kStronaList);
    o.kontrolki.set_item_index("cb_listy", lista_opisu(combo));
    o.pokaz_liste_danych();
    o.pokaz();
    if (zmieniono) zmieniono(ZmianaOkna::panel);
    return;
  }
  // Choosing the text already stored must not mark the project modified.
  if (o.kontrolki.text(kontrolka(combo.c_str())) == pozycje[static_cast<std::size_t>(item)]) return;
  o.kontrolki.set_text(kontrolka(combo.c_str()), pozycje[static_cast<std::size_t>(item)]);
  oznacz_zmiane();
}

// Stores the text without remaking the preview at each change; e_CompareLevelKeyDown remakes it
// for these edits.
void TForm1::e_ElementDescriptionChange(const std::string& nazwa, const std::string& tekst) {
  if (!program_.okno_opcji || (nazwa != "e_CrossingDescription" && nazwa != "e_ProtectingPipeDescription")) return;
  program_.okno_opcji->kontrolki.set_text(kontrolka(nazwa.c_str()), tekst);
  oznacz_zmiane();
}

void TForm1::sg_FirstSumpSelectCell(int row) {
  if (!program_.okno_opcji) return;
  GridCells& g = program_.okno_opcji->kontrolki.grid(kontrolka("sg_FirstSump"));
  // Checked before the marks are cleared, so a row outside the grid cannot leave it with no first
  // sump.
  if (row < 0 || row >= g.RowCount) return;
  // Exactly one first sump is marked.
  for (int r = 0; r < g.RowCount; ++r) g.set_cell(0, r, "");
  g.set_cell(0, row, "+");
  program_.okno_opcji->kontrolki.rules();
}

void TForm1::sg_LastSumpSelectCell(int row) {
  if (!program_.okno_opcji) return;
  GridCells& g = program_.okno_opcji->kontrolki.grid(kontrolka("sg_LastSump"));
  if (row < 0 || row >= g.RowCount) return;
  // Each row toggles on its own, unlike the first-sump grid, so several rows or none may be
  // marked.
  g.set_cell(0, row, g.cell(0, row).empty() ? "+" : "");
  // Called after the cell is set, so that the settings derived from the grid follow the new mark.
  program_.okno_opcji->kontrolki.rules();
}

// Any text in the cell counts as a mark, not just "+". Without the options window the row gets the
// unmarked colour.
kolor_ekranu TForm1::sg_FirstSumpDrawCell(const std::string& grid, int row) const {
  constexpr kolor_ekranu zielony = 0x00FF00;
  constexpr kolor_ekranu zolty = 0x00FFFF;
  if (!program_.okno_opcji) return zolty;
  const GridCells& g = program_.okno_opcji->kontrolki.grid({kOknoGlowne, grid});
  return g.cell(0, row).empty() ? zolty : zielony;
}

void TForm1::e_ElectrLengthExit() {
  if (!program_.okno_opcji) return;
  OptionStore& k = program_.okno_opcji->kontrolki;
  // Filled in on leaving rather than while typing, so the user can empty the edit before entering
  // a new length.
  if (k.text(kontrolka("e_ElectrLength")).empty()) k.set_text(kontrolka("e_ElectrLength"), "0");
}

}  // namespace zen
