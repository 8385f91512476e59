/*
 * One node picker serves three purposes, chosen by cel_: copying a node, linking a crossing to a
 * node, or attaching a manhole to one. pokaz records the purpose, FormShow fills the profile and
 * node lists and preselects an existing crossing link, and lb_NodeListDblClick carries out the
 * choice. That handler checks the profile and node indexes before calling polacz_kolizje or
 * podlacz_studzienke, which use them unchecked. Links are stored as profile and node ids, while
 * the lists work with positions, so each direction needs a conversion.
 */
#include "annotations/ttcopy.h"

#include "annotations/placed_list.h"
#include "annotations/ttkolizje.h"
#include "model/encoding.h"
#include "model/lowercase.h"
#include "model/manholes.h"
#include "model/number_forms.h"
#include "model/object_kinds.h"
#include "model/project_context.h"
#include "model/utils.h"
#include "model/warnings.h"

#include <algorithm>

namespace zen {

Ttcopy::Ttcopy(ProjectContext& projekt) : Form("Ttcopy", "Wybierz węzeł"), projekt_(projekt) {
  using K = platform::ComponentKind;
  add_component(komponent("l_CopyFromNode", K::Label, "Skopiuj dane z węzła:"));
  add_component(komponent("cb_Copy2NewNode", K::Caption, "do nowego węzła"));
  add_component(komponent("l_DistanceToCrossing", K::Label, "Odległość od wybranego węzła do miejsca kolizji [m]: "));
  add_component(komponent("sb_Ok", K::Caption, "&OK"));
  add_component(komponent("sb_Cancel", K::Caption, "&Anuluj"));
}

void Ttcopy::pokaz(CelWyboru cel, int studzienka) {
  // Both fields are set before FormShow, which decides from cel_ what to show; studzienka_ matters
  // only when a manhole is attached.
  cel_ = cel;
  studzienka_ = studzienka;
  FormShow();
  Form::ShowModal();
}

void Ttcopy::wypelnij_wezly() {
  // With no profile selected the first one is used. lb_NodeListDblClick applies the same rule, so
  // the nodes shown belong to the profile acted on.
  const int tab = std::max(lb_ProfileList_ItemIndex, 0);
  const char sep = projekt_.ustawienia_modelu.forma.separator;
  lb_NodeList_Items = linie_tekstu(tworz_liste_wezlow(
      projekt_, static_cast<std::uint16_t>(tab), okno ? okno->tytul_kolumny_odleglosci() : "Odległość", sep));
  // An index kept from the previous profile would point at an unrelated node.
  lb_NodeList_ItemIndex = -1;
}

void Ttcopy::FormShow() {
  if (okno) {
    FontSize = okno->rozmiar_czcionki();
    ItemHeight = okno->wysokosc_wiersza() - 2;
  }
  lb_ProfileList_Items = linie_tekstu(tworz_liste_profili(projekt_, false));
  const int biezacy = okno ? okno->biezaca_zakladka() : projekt_.biezacy_odcinek;
  lb_ProfileList_ItemIndex = biezacy < static_cast<int>(lb_ProfileList_Items.size()) ? biezacy : -1;
  wypelnij_wezly();
  cb_Copy2NewNode_Visible = cel_ == CelWyboru::wezel;
  e_DistanceToCrossing_Visible = cel_ == CelWyboru::kolizja;
  if (cel_ != CelWyboru::kolizja || tkolizje == nullptr) {
    e_DistanceToCrossing = "0";
    return;
  }
  const kolizja* k = tkolizje->wpis_wiersza(tkolizje->sag.Row);
  // A profile id of 0 marks a crossing that is not linked yet, so there is nothing to preselect.
  if (k == nullptr || k->profil_pol == 0) {
    e_DistanceToCrossing = "0";
    return;
  }
  const auto& o = projekt_.odcinki;
  const auto p = std::find_if(o.begin(), o.end(), [&](const odcinek& x) { return x.idp == k->profil_pol; });
  if (p == o.end()) return;
  const auto w = std::find_if(p->wezly.begin(), p->wezly.end(), [&](const wezel& x) { return x.id == k->wezel_pol; });
  if (w == p->wezly.end()) return;
  lb_ProfileList_ItemIndex = static_cast<int>(p - o.begin());
  // The node list must be refilled after the profile index is set and before the node index is,
  // because refilling resets the node selection to -1.
  wypelnij_wezly();
  lb_NodeList_ItemIndex = static_cast<int>(w - p->wezly.begin());
  e_DistanceToCrossing = format_real(k->odl_pol, projekt_.ustawienia_modelu.forma.separator);
}

void Ttcopy::lb_ProfileListChange() {
  wypelnij_wezly();
  Refresh();
}

bool Ttcopy::lb_NodeListKeyDown(int key) {
  if (key == klawisz::Enter) {
    lb_NodeListDblClick();
    return true;
  }
  if (key == klawisz::Escape) {
    Close();
    return true;
  }
  return false;
}

char32_t Ttcopy::e_DistanceToCrossingKeyPress(char32_t key) const {
  return filtr_klawisza_liczby(key, e_DistanceToCrossing, projekt_.ustawienia_modelu.forma.separator).key;
}

void Ttcopy::zakoncz() {
  ModalResult = platform::mrOk;
  Close();
}

void Ttcopy::lb_NodeListDblClick() {
  // With no nodes to choose from, the dialog closes with OK and changes nothing.
  if (lb_NodeList_Items.empty()) {
    zakoncz();
    return;
  }
  const int tab = std::max(lb_ProfileList_ItemIndex, 0);
  if (static_cast<std::size_t>(tab) >= projekt_.odcinki.size()) return;
  // Tested against the nodes themselves, not the list lines, because the index is later used on
  // the node vector.
  const bool wybrany = lb_NodeList_ItemIndex >= 0 &&
                       static_cast<std::size_t>(lb_NodeList_ItemIndex) < projekt_.odcinki[tab].wezly.size();
  if (cel_ == CelWyboru::wezel) {
    if (okno) {
      // Node positions become grid rows by adding 2: node 0 is row 2, node 3 is row 5. No
      // selection gives -1 + 2 = 1, which the maximum raises to 2, so the first node is copied.
      okno->kopiuj_wezel(static_cast<std::uint16_t>(tab), std::max(lb_NodeList_ItemIndex + 2, 2));
      // The source is copied before the insertion and pasted after it, so adding a node cannot
      // change which one is read.
      if (cb_Copy2NewNode) okno->wstaw_wezel();
      okno->wklej_wezel();
    }
    zakoncz();
    return;
  }
  // Linking and connecting need a chosen node; without one OK does nothing.
  if (!wybrany) return;
  const auto wez = static_cast<std::uint16_t>(lb_NodeList_ItemIndex);
  if (cel_ == CelWyboru::kolizja) {
    // False means the distance could not be read; returning here skips zakoncz and keeps the
    // dialog open for a correction.
    if (!polacz_kolizje(static_cast<std::uint16_t>(tab), wez)) return;
  } else {
    podlacz_studzienke(static_cast<std::uint16_t>(tab), wez);
  }
  zakoncz();
}

// Links the crossing in the current grid row to the chosen node and, for a node of another
// profile, offers to add the matching crossing there. Declining that offer still returns true,
// because the link itself is already stored.
bool Ttcopy::polacz_kolizje(std::uint16_t tab, std::uint16_t wez) {
  if (tkolizje == nullptr) return true;
  const char sep = projekt_.ustawienia_modelu.forma.separator;
  if (e_DistanceToCrossing.empty()) e_DistanceToCrossing = "0";
  // An unreadable distance changes nothing: the message, and the dialog stays.
  double odl = 0;
  try {
    // Conversion comes before any record is touched, so a failure leaves no half-made link.
    odl = to_real(e_DistanceToCrossing, sep);
  } catch (const ConversionError& e) {
    projekt_.messages().show(e.what(), projekt_.tytul_programu, platform::Icon::Error);
    return false;
  }
  const int i = tkolizje->indeks_wiersza(tkolizje->sag.Row);
  if (i < 0) return true;
  const std::uint16_t biezacy = projekt_.biezacy_odcinek;
  odcinek& wybrany = projekt_.odcinki[tab];
  const std::uint16_t id = wybrany.wezly[wez].id;
  kolizja& k = projekt_.odcinki[biezacy].kolizje[static_cast<std::size_t>(i)];
  // A node of the current profile moves the crossing itself. A node of another profile fills only
  // the link fields, and the crossing keeps its own place.
  if (tab == biezacy) {
    k.wezel_id = id;
    k.odleglosc = odl;
  } else {
    k.profil_pol = wybrany.idp;
    k.wezel_pol = id;
    k.odl_pol = odl;
  }
  tkolizje->odswiez_1_kolizje(static_cast<std::uint16_t>(i), static_cast<std::uint16_t>(tkolizje->sag.Row), biezacy);
  if (tab == biezacy) return true;
  // Copied after the redraw call, so the duplicate test and the mirrored crossing use the record
  // as that call leaves it.
  const kolizja kopia = projekt_.odcinki[biezacy].kolizje[static_cast<std::size_t>(i)];
  const bool jest = std::any_of(wybrany.kolizje.begin(), wybrany.kolizje.end(), [&](const kolizja& x) {
    // Distances are compared exactly, so 2.5 and 2.51 at the same node count as two crossings.
    return x.wezel_id == kopia.wezel_pol && x.odleglosc == kopia.odl_pol;
  });
  if (jest) return true;
  const std::string pytanie = wypelnij_komunikat(
      read_lang_msg(projekt_, "msg_LinkCrossingDuplicate", "Czy dodać połączoną kolizję również w profilu: \"%s\"?"),
      {wybrany.nazwa});
  if (projekt_.messages().ask(pytanie, projekt_.tytul_programu, platform::Buttons::YesNo, platform::Icon::Question) !=
      platform::Answer::Yes)
    return true;
  // A full list stops only the mirrored crossing; the link made above stays, and the message
  // reports 1 entry left out.
  if (wybrany.kolizje.size() >= maks_wezlow) {
    projekt_.messages().show(
        wypelnij_komunikat(read_lang_msg(projekt_, "msg_CrossingsPastLimit",
                                         "Nie dodano wszystkich znalezionych kolizji: lista kolizji profilu może mieć "
                                         "najwyżej %d pozycji."),
                           {std::to_string(maks_wezlow)}) +
            "\n" +
            wypelnij_komunikat(read_lang_msg(projekt_, "msg_ListPastLimitProfile", "profil \"%s\": na liście %d, pominięto %d"),
                               {tekst_w_komunikacie(wybrany.nazwa), std::to_string(wybrany.kolizje.size()), "1"}),
        projekt_.tytul_programu, platform::Icon::Warning);
    return true;
  }
  kolizja lustro;
  lustro.kat = 0;
  lustro.medium = " ";
  // Own place and link target swap sides. If a crossing at node 4, 2.5 m, in profile 1 is linked
  // to node 7, 1 m, in profile 2, the new one lies at node 7, 1 m, and points back to profile 1,
  // node 4, 2.5 m.
  lustro.wezel_id = kopia.wezel_pol;
  lustro.odleglosc = kopia.odl_pol;
  lustro.profil_pol = projekt_.odcinki[biezacy].idp;
  lustro.wezel_pol = kopia.wezel_id;
  lustro.odl_pol = kopia.odleglosc;
  // The size is read before the push, so with three crossings already in the list the new one gets
  // 3.
  lustro.lp = static_cast<std::uint16_t>(wybrany.kolizje.size());
  wybrany.kolizje.push_back(lustro);
  return true;
}

void Ttcopy::podlacz_studzienke(std::uint16_t tab, std::uint16_t wez) {
  auto& studzienki = projekt_.biezacy_projekt.studzienki_projektu;
  if (studzienka_ < 0 || static_cast<std::size_t>(studzienka_) >= studzienki.size()) return;
  odcinek& o = projekt_.odcinki[tab];
  wezel& w = o.wezly[wez];
  // Only manholes are looked for: a node without an object is looked up as the manhole node it becomes.
  int znaleziona = -1;
  // Remembered now, because the object text is changed below and can no longer tell whether the
  // node was empty.
  const bool pusty = w.obiekt.empty();
  if (pusty || male_litery(w.obiekt) == "sump") {
    if (pusty) w.obiekt = "sump";
    znaleziona = znajdz_obiekt(projekt_, tab, wez);
    // The trial kind is removed before the question, so a refusal leaves the node as it was.
    if (pusty) w.obiekt.clear();
  }
  if (znaleziona >= 0) {
    const std::string pytanie = read_lang_msg(projekt_, "msg_SumpExchange",
                                              "Wybrany węzeł ma już przypisaną studzienkę. Odłączyć ją i dołączyć bieżącą?");
    if (projekt_.messages().ask(pytanie, projekt_.tytul_programu, platform::Buttons::OkCancel,
                                platform::Icon::Question) != platform::Answer::Ok)
      return;
    // The manhole found at the node is detached before the new link is written, so the two do not
    // share the node.
    odlacz_studzienke(projekt_, znaleziona);
  }
  if (pusty) w.obiekt = "sump";
  // Taken only now, so no reference into the manhole list is held across odlacz_studzienke.
  mat_studzienka& s = studzienki[static_cast<std::size_t>(studzienka_)];
  s.adds.wezly = w.wez;
  // Assigned, not appended: links the manhole had before are replaced by this single one.
  s.inlets = wpis_linku(o.idp, w.id) + '\x1E';
  // Resets the level, so none from an earlier node remains when odswiez_studzienke runs; that call
  // comes last because it needs the finished link.
  s.bottom_ordinate = dno_niepodlaczonej_studzienki;
  odswiez_studzienke(projekt_, tab, wez, -1, false);
}

}  // namespace zen
