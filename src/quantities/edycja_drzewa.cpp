// The editing of the estimate window's tree and library list: inserting,
// adding, deleting, editing, copying and moving positions and elements.
#include "configuration/options_context.h"
#include "model/warnings.h"
#include "quantities/biblioteka_pozycji.h"
#include "quantities/kosztorysuj.h"
#include "quantities/ttadd.h"
#include "quantities/ttkosztorys.h"

namespace zen {

// The estimate the tree works on, or null when the current index lies outside the list, as it does
// with no estimate open. The pointer goes into the list itself, so fetch it again after anything
// that can add or remove estimates.
kosztorys* TtKosztorys::biezacy_kosztorys() {
  auto& lista = program_.kosztorysy_projektu.lista_kosztorysow;
  return program_.koszty.biezacy_kosztorys < lista.size() ? &lista[program_.koszty.biezacy_kosztorys] : nullptr;
}

// Turns the selected node into the pair of element index and position index that an insertion goes
// in front of. An element node gives index 0, the head of its positions, which also suits an
// element without positions. No value comes back without a valid selection or estimate.
std::optional<std::pair<int, int>> TtKosztorys::miejsce_wstawienia(bool pytaj) {
  if (tv_koszt_Selected < 0 || tv_koszt_Selected >= static_cast<int>(tv_koszt.size())) return std::nullopt;
  const kosztorys* e = biezacy_kosztorys();
  const Wezel& w = tv_koszt[static_cast<std::size_t>(tv_koszt_Selected)];
  if (e == nullptr || w.element < 0 || static_cast<std::size_t>(w.element) >= e->elementy.size()) return std::nullopt;
  if (w.pozycja < 0) return std::pair{w.element, 0};
  const auto n = static_cast<int>(e->elementy[static_cast<std::size_t>(w.element)].pozycje.size());
  // Insertion goes before the selected position, so the end of an element is reachable only
  // through this question. With three positions and the last one (2) selected, yes gives 3 and any
  // other answer gives 2.
  if (pytaj && w.pozycja == n - 1) {
    const std::string pytanie = read_lang_msg(program_, "msg_ItemAddOnEnd", "Wstawić na końcu?");
    if (program_.messages().ask(pytanie, program_.tytul_programu, platform::Buttons::YesNo,
                                platform::Icon::Question) == platform::Answer::Yes)
      return std::pair{w.element, w.pozycja + 1};
  }
  return std::pair{w.element, w.pozycja};
}

// Puts `poz` at a place taken from miejsce_wstawienia for the tree as it stands, then rebuilds the
// tree and selects the new node. It does not call przelicz itself: the callers recompute, directly
// or through the edit or deletion that follows. False means the tree was not rebuilt.
bool TtKosztorys::wstaw_pozycje(const koszt_pozycja& poz, std::pair<int, int> miejsce, bool z_biblioteki) {
  kosztorys* e = biezacy_kosztorys();
  if (e == nullptr) return false;
  const auto el = static_cast<std::uint16_t>(miejsce.first);
  const auto nr = static_cast<std::uint16_t>(miejsce.second);
  if (z_biblioteki) {
    kosztorysy& k = program_.kosztorysy_projektu;
    // The library is read from its file at every insertion, not taken from the list loaded in
    // memory.
    const IniDocument biblioteka = load_ini(k.library);
    std::vector<error_spec> ostrzezenia;
    KontekstBiblioteki kb;
    kb.biblioteka = &biblioteka;
    kb.koszty = &k;
    kb.rozwijacz = program_.rozwijacz_znacznikow;
    kb.separator = program_.ustawienia_modelu.forma.separator;
    kb.nr_kosztorysu = program_.koszty.biezacy_kosztorys;
    kb.ostrzezenia = &ostrzezenia;
    // An unreadable item value in the library ends the insertion here. The warnings gathered up to
    // that point are dropped, since the return comes before they are handed to error_add.
    try {
      koszt_wstaw_pozycje(*e, el, nr, poz, &kb);
    } catch (const BladPozycji& b) {
      program_.messages().show(b.what(), program_.tytul_programu, platform::Icon::Error);
      return false;
    }
    for (const error_spec& o : ostrzezenia) error_add(program_, o);
  } else {
    // A copied position goes in as it was copied, its items included.
    auto& pozycje = e->elementy[el].pozycje;
    // An index equal to the number of positions is valid and appends.
    pozycje.insert(pozycje.begin() + nr, poz);
    e->zmieniony = true;
  }
  odswiez_drzewo();
  // Rebuilding renumbers the nodes, so the new position is looked up by its element and position
  // indices.
  for (std::size_t i = 0; i < tv_koszt.size(); ++i)
    if (tv_koszt[i].element == miejsce.first && tv_koszt[i].pozycja == miejsce.second) {
      zaznacz_wezel(static_cast<int>(i));
      break;
    }
  return true;
}

// `pytaj` also chooses the source: true takes the library entry selected in the list and prompts
// for its quantity, false takes the clipboard. The same flag goes on to wstaw_pozycje as
// `z_biblioteki`.
void TtKosztorys::lb_knrsDblClick(bool pytaj) {
  // An empty tree offers no place to insert, so a double click on the list opens the library entry
  // for editing, and a paste does nothing.
  if (tv_koszt.empty()) {
    if (pytaj) {
      cel = Cel::biblioteka;
      a_ItemEditExecute();
    }
    return;
  }
  koszt_pozycja poz;
  if (pytaj) {
    const koszt_pozycja* lib = pozycja_listy(lb_knrs_ItemIndex);
    if (lib == nullptr || tAdd == nullptr) return;
    tAdd->FormShow(lib->klucz);
    // A quantity that does not read as a number is refused, whoever closed
    // the prompt: nothing goes in.
    if (tAdd->ShowModal() != platform::mrOk || !tAdd->b_OKClick()) return;
    // Only the key and the two prompted values are set here; wstaw_pozycje passes the library
    // document along with them. Both values are dereferenced untested, which relies on b_OKClick
    // having accepted them.
    poz.klucz = lib->klucz;
    poz.ilosc = *tAdd->ilosc();
    poz.par1_wart = *tAdd->par1_wart();
  } else {
    if (!pozycja_w_schowku) return;
    poz = schowek;
  }
  // The place is settled after the quantity, so a cancelled prompt never leads to the question
  // about the end.
  const auto miejsce = miejsce_wstawienia(true);
  if (!miejsce || !wstaw_pozycje(poz, *miejsce, pytaj)) return;
  przelicz();
  odswiez_drzewo();
}

// Inserts an empty position first and edits it in place, so a dialog that is not confirmed has to
// be undone by deleting it again. For the library nothing is inserted beforehand.
void TtKosztorys::a_ItemAddExecute() {
  if (cel == Cel::biblioteka) {
    edytuj(EdytorPozycji::Otwarcie::nowa_biblioteka);
    return;
  }
  const auto miejsce = miejsce_wstawienia(false);
  if (!miejsce || !wstaw_pozycje(koszt_pozycja{}, *miejsce, false)) return;
  // The tree shows the new position, selected, while its dialog is open.
  Refresh();
  // The deletion acts on the selected node, which is the new position because wstaw_pozycje
  // selected it. edytuj also gives false when the dialog is absent or already shown, and the
  // position is removed then too.
  if (!edytuj(EdytorPozycji::Otwarcie::pozycja)) a_ItemDeleteExecute(false);
}

void TtKosztorys::a_ElemAddExecute() {
  kosztorysy& k = program_.kosztorysy_projektu;
  // Read before koszt_wstaw_element, after which the list may no longer be empty.
  const bool bylo_puste = k.lista_kosztorysow.empty();
  koszt_element nowy;
  nowy.opis = "ELEMENT";
  nowy.ilosc = 1;
  const std::uint16_t nr = koszt_wstaw_element(k, program_.koszty, program_.koszty.biezacy_kosztorys, nowy);
  if (bylo_puste) tabs_odswiez(program_.koszty.biezacy_kosztorys);
  odswiez_drzewo();
  for (std::size_t i = 0; i < tv_koszt.size(); ++i)
    if (tv_koszt[i].element == nr && tv_koszt[i].pozycja < 0) zaznacz_wezel(static_cast<int>(i));
}

// Deletes the selected library entry, file first: when the file cannot be written, the list on
// screen stays as it was.
bool TtKosztorys::usun_z_biblioteki() {
  const koszt_pozycja* lib = pozycja_listy(lb_knrs_ItemIndex);
  if (lib == nullptr) return false;
  const std::string pytanie = wypelnij_komunikat(
      read_lang_msg(program_, "msg_ItemDeleteQuestion", "Czy napewno usunąć: %s\"%s\"?"), {"\r", lib->opis});
  if (program_.messages().ask(pytanie, program_.tytul_programu, platform::Buttons::YesNo,
                              platform::Icon::Question) != platform::Answer::Yes)
    return false;
  const std::string& plik = program_.kosztorysy_projektu.library;
  if (!usun_pozycje_biblioteki(plik, lib->klucz)) {
    program_.messages().show(
        wypelnij_komunikat(read_lang_msg(program_, "msg_LibraryNotSaved", "Nie można zapisać biblioteki pozycji: %s"),
                           {plik}),
        program_.tytul_programu, platform::Icon::Error);
    return false;
  }
  // Keeps the selection on the same row after reloading. With five rows and the last one (4)
  // deleted, four remain and row 3 is selected; an emptied list gives -1.
  const int stary = lb_knrs_ItemIndex;
  LoadKnrFile(plik);
  const int n = static_cast<int>(lb_knrs_Items.size());
  lb_knrs_ItemIndex = n == 0 ? -1 : std::min(stary, n - 1);
  return true;
}

// Deletes from the library or the tree, whichever `cel` names. `pytaj` counts for the tree alone,
// since the library branch asks in either case; false serves the withdrawn new position and the
// second half of a move.
void TtKosztorys::a_ItemDeleteExecute(bool pytaj) {
  if (cel == Cel::biblioteka) {
    usun_z_biblioteki();
    return;
  }
  const int wybrany = tv_koszt_Selected;
  if (wybrany < 0 || wybrany >= static_cast<int>(tv_koszt.size())) return;
  const Wezel w = tv_koszt[static_cast<std::size_t>(wybrany)];
  if (pytaj) {
    const std::string pytanie = wypelnij_komunikat(
        read_lang_msg(program_, "msg_ItemDeleteQuestion", "Czy napewno usunąć: %s\"%s\"?"), {"\r", w.tekst});
    if (program_.messages().ask(pytanie, program_.tytul_programu, platform::Buttons::YesNo,
                                platform::Icon::Question) != platform::Answer::Yes)
      return;
  }
  if (w.pozycja < 0) el_delete(static_cast<std::uint16_t>(w.element));
  else poz_delete(static_cast<std::uint16_t>(w.element), static_cast<std::uint16_t>(w.pozycja));
  odswiez_drzewo();
  // The node before the deleted one keeps its index.
  zaznacz_wezel(wybrany > 0 ? wybrany - 1 : (tv_koszt.empty() ? -1 : 0));
}

// Removes an element with all its positions, provided the selected node is an element node. The
// tree is still the old one on return, so the caller must rebuild it.
void TtKosztorys::el_delete(std::uint16_t el_idx) {
  kosztorys* e = biezacy_kosztorys();
  if (e == nullptr || el_idx >= e->elementy.size()) return;
  if (tv_koszt_Selected < 0 || tv_koszt[static_cast<std::size_t>(tv_koszt_Selected)].pozycja >= 0) return;
  e->elementy.erase(e->elementy.begin() + el_idx);
  e->zmieniony = true;
  przelicz();
}

// The counterpart of el_delete for one position: it does nothing while an element node is
// selected. Later positions of the element move down by one index, which the old tree does not
// show until it is rebuilt.
void TtKosztorys::poz_delete(std::uint16_t el_idx, std::uint16_t poz_idx) {
  kosztorys* e = biezacy_kosztorys();
  if (e == nullptr || el_idx >= e->elementy.size()) return;
  auto& pozycje = e->elementy[el_idx].pozycje;
  if (poz_idx >= pozycje.size()) return;
  if (tv_koszt_Selected < 0 || tv_koszt[static_cast<std::size_t>(tv_koszt_Selected)].pozycja < 0) return;
  pozycje.erase(pozycje.begin() + poz_idx);
  e->zmieniony = true;
  przelicz();
}

// Works from a position node too: the selection first climbs to the element's own node, because
// a_ItemDeleteExecute deletes what is selected. Setting `cel` keeps that call away from the
// library.
void TtKosztorys::a_ElemDeleteExecute() {
  if (tv_koszt_Selected < 0 || tv_koszt_Selected >= static_cast<int>(tv_koszt.size())) return;
  cel = Cel::drzewo;
  const int element = tv_koszt[static_cast<std::size_t>(tv_koszt_Selected)].element;
  for (std::size_t i = 0; i < tv_koszt.size(); ++i)
    if (tv_koszt[i].element == element && tv_koszt[i].pozycja < 0) zaznacz_wezel(static_cast<int>(i));
  a_ItemDeleteExecute(true);
}

// Opens the dialog and, once it is confirmed, updates the view the edit touched: estimate and
// tree, a single library entry, or the whole library list. False covers a cancelled dialog as well
// as one that could not be opened.
bool TtKosztorys::edytuj(EdytorPozycji::Otwarcie co) {
  using O = EdytorPozycji::Otwarcie;
  if (tKosztorysPoz == nullptr || tKosztorysPoz->pokazany()) return false;
  const bool z_listy = co == O::biblioteka || co == O::duplikat;
  const koszt_pozycja* lib = z_listy ? pozycja_listy(lb_knrs_ItemIndex) : nullptr;
  if (z_listy && lib == nullptr) return false;
  if ((co == O::pozycja || co == O::element) && tv_koszt_Selected < 0) return false;
  const bool ok = tKosztorysPoz->edytuj(co, wybrana_pozycja.element, wybrana_pozycja.pozycja, lib);
  if (!ok) return false;
  if (co == O::pozycja || co == O::element) {
    // The dialog's own recomputation favours the edited position; the tree
    // shows the ordinary one.
    przelicz();
    odswiez_drzewo();
  } else if (co == O::biblioteka && !tKosztorysPoz->nowy_klucz()) {
    // The entry's index comes from its address, so `lib` must still point into
    // `pozycje_biblioteki`; reloading that list before this line would break it. An unchanged key
    // keeps the sort order, so replacing one entry is enough.
    const auto indeks = static_cast<std::size_t>(lib - program_.koszty.pozycje_biblioteki.data());
    program_.koszty.pozycje_biblioteki[indeks] = program_.koszty.pozycja_robocza;
  } else {
    // A new entry, a duplicate or a changed key can alter the order, so the list is refreshed
    // whole. The row number is restored, not the key, so the row may now hold a different entry.
    const int stary = lb_knrs_ItemIndex;
    RefreshKnrList();
    if (stary < static_cast<int>(lb_knrs_Items.size())) lb_knrs_ItemIndex = stary;
  }
  return true;
}

void TtKosztorys::a_ItemEditExecute() {
  using O = EdytorPozycji::Otwarcie;
  if (cel == Cel::biblioteka) {
    if (!lb_knrs_Items.empty()) edytuj(O::biblioteka);
    return;
  }
  if (tv_koszt_Selected < 0 || tv_koszt_Selected >= static_cast<int>(tv_koszt.size())) return;
  edytuj(tv_koszt[static_cast<std::size_t>(tv_koszt_Selected)].pozycja < 0 ? O::element : O::pozycja);
}

void TtKosztorys::a_ItemDuplicateExecute() {
  if (cel == Cel::biblioteka) edytuj(EdytorPozycji::Otwarcie::duplikat);
}

// Edits the element even when one of its positions is selected, by moving the selection to the
// element's node first. Unlike a_ItemEditExecute it does not look at `cel`.
void TtKosztorys::mi_CalcElEditClick() {
  if (tv_koszt_Selected < 0 || tv_koszt_Selected >= static_cast<int>(tv_koszt.size())) return;
  const int element = tv_koszt[static_cast<std::size_t>(tv_koszt_Selected)].element;
  for (std::size_t i = 0; i < tv_koszt.size(); ++i)
    if (tv_koszt[i].element == element && tv_koszt[i].pozycja < 0) zaznacz_wezel(static_cast<int>(i));
  edytuj(EdytorPozycji::Otwarcie::element);
}

// An element that has positions is not edited: `rozwin_wezel` is raised instead. Positions and
// empty elements open the dialog. The flag is cleared first so that no early return leaves an old
// value behind.
void TtKosztorys::tv_kosztDblClick() {
  rozwin_wezel = false;
  const kosztorys* e = biezacy_kosztorys();
  if (e == nullptr || tv_koszt_Selected < 0 || tv_koszt_Selected >= static_cast<int>(tv_koszt.size())) return;
  const Wezel& w = tv_koszt[static_cast<std::size_t>(tv_koszt_Selected)];
  if (w.pozycja < 0 && !e->elementy[static_cast<std::size_t>(w.element)].pozycje.empty()) {
    rozwin_wezel = true;
    return;
  }
  cel = Cel::drzewo;
  a_ItemEditExecute();
}

// Copies the position by value, so deleting it afterwards does not harm the clipboard. A selected
// element marks the clipboard as empty; with no selection it stays untouched.
void TtKosztorys::a_ItemCopyExecute() {
  if (biezacy_kosztorys() == nullptr || tv_koszt_Selected < 0 || tv_koszt_Selected >= static_cast<int>(tv_koszt.size()))
    return;
  const koszt_pozycja* p = tv_koszt[static_cast<std::size_t>(tv_koszt_Selected)].pozycja >= 0 ? pozycja_wybrana() : nullptr;
  pozycja_w_schowku = p != nullptr;
  if (p) schowek = *p;
}

// The copy comes before the question, so a position stays on the clipboard even when the user
// declines the deletion.
void TtKosztorys::a_ItemCutExecute() {
  cel = Cel::drzewo;
  // An element is copied to no clipboard, but cut deletes it all the same
  // once the user says yes.
  a_ItemCopyExecute();
  a_ItemDeleteExecute(true);
}

void TtKosztorys::a_ItemPasteExecute() {
  if (pozycja_w_schowku) lb_knrsDblClick(false);
}

// A drop needs a node beneath it. Library entries may land on any node, while from the tree only a
// position can be dragged, not an element.
bool TtKosztorys::tv_kosztDragOver(bool z_drzewa, int nad) const {
  if (nad < 0 || nad >= static_cast<int>(tv_koszt.size())) return false;
  if (!z_drzewa) return true;
  return tv_koszt_Selected >= 0 && tv_koszt_Selected < static_cast<int>(tv_koszt.size()) &&
         tv_koszt[static_cast<std::size_t>(tv_koszt_Selected)].pozycja >= 0;
}

// The dragged node is the one selected on entry, so nothing may change the selection before it has
// been saved.
void TtKosztorys::tv_kosztDragDrop(bool z_drzewa, int nad) {
  if (!tv_kosztDragOver(z_drzewa, nad)) return;
  if (!z_drzewa) {
    zaznacz_wezel(nad);
    lb_knrsDblClick(true);
    return;
  }
  cel = Cel::drzewo;
  // A move: the dragged position is inserted at the drop node and then
  // removed from where it was. The user's clipboard is left as it was.
  const koszt_pozycja zachowany = schowek;
  const bool zachowany_w_schowku = pozycja_w_schowku;
  // A copy, because the selection moves to the drop node and the insertion rebuilds `tv_koszt`.
  const Wezel zrodlo = tv_koszt[static_cast<std::size_t>(tv_koszt_Selected)];
  a_ItemCopyExecute();
  zaznacz_wezel(nad);
  const auto miejsce = miejsce_wstawienia(true);
  if (miejsce && wstaw_pozycje(schowek, *miejsce, false)) {
    // The source moved one down when the copy went in before it in its element.
    int stara = zrodlo.pozycja;
    // Dragging position 3 onto position 1 of the same element puts the copy at 1 and pushes the
    // source to 4, so 4 is deleted.
    if (miejsce->first == zrodlo.element && miejsce->second <= stara) ++stara;
    for (std::size_t i = 0; i < tv_koszt.size(); ++i)
      if (tv_koszt[i].element == zrodlo.element && tv_koszt[i].pozycja == stara) {
        zaznacz_wezel(static_cast<int>(i));
        a_ItemDeleteExecute(false);
        break;
      }
    // Select the moved position where it now stands.
    int nowa = miejsce->second;
    // Dragging position 1 onto position 3 puts the copy at 3; removing the source at 1 then brings
    // it down to 2. A source behind the copy, or in another element, changes nothing.
    if (miejsce->first == zrodlo.element && zrodlo.pozycja < nowa) --nowa;
    for (std::size_t i = 0; i < tv_koszt.size(); ++i)
      if (tv_koszt[i].element == miejsce->first && tv_koszt[i].pozycja == nowa) zaznacz_wezel(static_cast<int>(i));
  }
  // Reached whether or not the insertion succeeded, so a refused move restores the clipboard too.
  schowek = zachowany;
  pozycja_w_schowku = zachowany_w_schowku;
}

}  // namespace zen
