/*
 * Shows the project's pipe systems as a list and assigns them to profiles as defaults. A line's
 * index is also the system's position in the project, while profiles and nodes refer to a system
 * by its number, so removing one shifts positions but not those references. The actions change the
 * project data, then refill the list and recompute the node references, and where needed the
 * values and grid colours. Dialogs and main-window data come through the callbacks in `uslugi`,
 * each tested before use because it may be unset.
 */
#include "annotations/ttpipesystem.h"

#include "configuration/options_context.h"
#include "configuration/ttopcje.h"
#include "model/flows.h"
#include "model/language_format.h"
#include "model/pipe_systems.h"
#include "model/warnings.h"
#include "platform/keys.h"

#include <algorithm>
#include <filesystem>
#include <tuple>

namespace zen {

namespace {

// The first `n` characters of a UTF-8 text.
std::string poczatek_utf8(const std::string& s, std::size_t n) {
  // Steps over one lead byte and then its continuation bytes (10xxxxxx), so a letter is never cut
  // in half. For "łąka" and n = 2, `i` goes 0, 2, 4 and the result is "łą". A shorter text comes
  // back whole.
  std::size_t i = 0;
  for (std::size_t znaki = 0; i < s.size() && znaki < n; ++znaki) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
  }
  return s.substr(0, i);
}

}  // namespace

TtPipeSystem::TtPipeSystem(OptionsContext& program) : Form("TtPipeSystem", "Typoszereg rur"), program_(program) {
  Name = "tPipeSystem";
  add_components({{"a_Add", platform::ComponentKind::Action, "Dodaj..."},
                  {"a_Edit", platform::ComponentKind::Action, "Edytuj..."},
                  {"a_Delete", platform::ComponentKind::Action, "Usuń..."},
                  {"a_SetAsDefault", platform::ComponentKind::Action, "Ustaw jako domyślny"},
                  {"a_SetAsDefaultForAllTheSameType", platform::ComponentKind::Action, "Ustaw jako domyślny dla typu"},
                  {"a_SetAsDefaultForAll", platform::ComponentKind::Action, "Ustaw jako domyślny dla wszystkich"}});
  // The list shows the project's systems: the language never touches it.
  platform::Component lista;
  lista.name = "lb_System";
  lista.kind = platform::ComponentKind::List;
  lista.tag = 100;
  add_component(std::move(lista));
}

// FormClose runs here whatever the modal result, so closing with Escape, which only calls Close,
// still recomputes the references.
int TtPipeSystem::pokaz() {
  FormShow();
  const int wynik = ShowModal();
  FormClose();
  return wynik;
}

// Checks the index against the displayed lines, not the project's systems. The two can differ
// until odswiez runs, so callers either refill the list first or test the position again.
int TtPipeSystem::wybrany() const {
  return lb_System_ItemIndex >= 0 && static_cast<std::size_t>(lb_System_ItemIndex) < lb_System_Items.size()
             ? lb_System_ItemIndex
             : -1;
}

void TtPipeSystem::FormShow() {
  if (program_.biezacy_odcinek < program_.odcinki.size()) {
    const char16_t typ = program_.odcinki[program_.biezacy_odcinek].networktype;
    // The count includes the current profile, so the action needs at least one other of its type:
    // with types d, d, k it is on for a d profile (2) and off for k (1).
    const auto ile = std::count_if(program_.odcinki.begin(), program_.odcinki.end(),
                                   [typ](const odcinek& o) { return o.networktype == typ; });
    a_SetAsDefaultForAllTheSameType_Enabled = ile > 1;
  }
  a_SetAsDefaultForAll_Enabled = program_.odcinki.size() > 1;
  // Without this callback the list keeps its initial font size and row height.
  if (uslugi.wyglad_siatki) std::tie(lb_System_FontSize, lb_System_ItemHeight) = uslugi.wyglad_siatki();
  odswiez();
}

void TtPipeSystem::odswiez() {
  // No selection (-1) turns into the first line. An index that no longer fits becomes -1: with
  // index 2 and only two systems left, 2 < 2 fails. An empty list also ends at -1.
  const int zaznaczony = std::max(lb_System_ItemIndex, 0);
  lb_System_Items.clear();
  for (const mat_rura_typosz& t : program_.biezacy_projekt.typoszeregi)
    lb_System_Items.push_back(std::to_string(t.main.kod) + "=" + t.main.nazwa);
  lb_System_ItemIndex = static_cast<std::size_t>(zaznaczony) < lb_System_Items.size() ? zaznaczony : -1;
  Refresh();
}

// The `zen::` is needed: inside the class the bare name finds this two-argument member and hides
// the free function.
void TtPipeSystem::odswiez_idx_w_odc(int odc_, int wez_) { zen::odswiez_idx_w_odc(program_, odc_, wez_); }

TtPipeSystem::WygladLinii TtPipeSystem::lb_SystemDrawItem(int idx) const {
  WygladLinii w;
  const auto& systemy = program_.biezacy_projekt.typoszeregi;
  // A line without a system behind it gets the default look: white, no text, not bold.
  if (idx < 0 || static_cast<std::size_t>(idx) >= systemy.size()) return w;
  const mat_rura_typosz& t = systemy[static_cast<std::size_t>(idx)];
  w.kolor = t.adds.kolor;
  w.tekst = t.main.nazwa + " [" + t.adds.producent + "]";
  w.pogrubiona = program_.biezacy_odcinek < program_.odcinki.size() &&
                 program_.odcinki[program_.biezacy_odcinek].main_typosz_id == t.main.kod;
  return w;
}

bool TtPipeSystem::lb_SystemKeyDown(int key) {
  switch (key) {
    case klawisz::Escape: Close(); return true;
    case klawisz::Enter: a_EditExecute(); return true;
    case klawisz::Delete: a_DeleteExecute(); return true;
    case klawisz::Insert: a_AddExecute(); return true;
    default: return false;
  }
}

void TtPipeSystem::FormClose() {
  // With no systems left, a node's own number can refer to nothing. The nodes are reset to -1, the
  // profile's default, before the recomputation reads them.
  if (program_.biezacy_projekt.typoszeregi.empty())
    for (odcinek& o : program_.odcinki)
      for (wezel& w : o.wezly) w.tidx = -1;
  odswiez_idx_w_odc(-1, -1);
}

std::string TtPipeSystem::szukaj_w_bibliotece() const {
  if (program_.biezacy_odcinek >= program_.odcinki.size()) return {};
  const char16_t typ = program_.odcinki[program_.biezacy_odcinek].networktype;
  // This network type has no preset, so the library opens with an empty search.
  if (typ == u'i') return {};
  // Only the file name is compared, so the folder of the language file does not matter.
  if (typ == u'd' && program_.okno_opcji != nullptr &&
      std::filesystem::path(program_.okno_opcji->plik_jezyka).filename() == "english.lng")
    return "sew";
  // Cut by characters, not bytes, since the type names may hold Polish letters.
  return poczatek_utf8(nazwa_typu(typ), 3);
}

// The main window's name wins. Without that callback the name comes from the editor settings, and
// an index past their end gives an empty text.
std::string TtPipeSystem::nazwa_typu(char16_t typ) const {
  if (uslugi.nazwa_typu_sieci) return uslugi.nazwa_typu_sieci(typ);
  const auto& typy = program_.ustawienia_edytorow.typy_sieci;
  const std::size_t i = getflowindex(typ);
  return i < typy.size() ? typy[i] : std::string();
}

void TtPipeSystem::a_AddExecute() {
  auto& systemy = program_.biezacy_projekt.typoszeregi;
  // Tested before the library opens, so the user does not choose a system that cannot be added.
  if (systemy.size() >= kMaksTyposzeregow) {
    program_.messages().show(formatuj_jezyk(read_lang_msg(program_, "msg_PipeSystemsLimit",
                                                          "Projekt może zawierać maks. %d typoszeregów"),
                                            {kMaksTyposzeregow}),
                             program_.tytul_programu);
    return;
  }
  // The library itself appends the system; a missing callback or a cancelled choice leaves the
  // list as it was.
  if (!uslugi.dodaj_z_biblioteki || !uslugi.dodaj_z_biblioteki(szukaj_w_bibliotece())) return;
  // The first system of a project becomes the current profile's default.
  if (systemy.size() == 1) {
    // Set before the call, because a_SetAsDefaultExecute refills the list first and keeps this
    // index, which then selects the new system.
    lb_System_ItemIndex = 0;
    a_SetAsDefaultExecute();
  } else {
    odswiez();
  }
}

void TtPipeSystem::a_EditExecute() {
  const int idx = wybrany();
  auto& systemy = program_.biezacy_projekt.typoszeregi;
  // The position is tested against the systems too, since wybrany knows only the displayed lines.
  if (idx < 0 || static_cast<std::size_t>(idx) >= systemy.size() || !uslugi.edytuj) return;
  // Nodes and profiles name the system by its number, which an edit keeps.
  const std::int32_t numer = systemy[static_cast<std::size_t>(idx)].main.kod;
  if (!uslugi.edytuj(idx)) return;
  // The size is tested again because the dialog ran in between. `systemy` refers to the vector,
  // not to an element, so it still holds if the dialog replaced or moved entries.
  if (static_cast<std::size_t>(idx) < systemy.size()) systemy[static_cast<std::size_t>(idx)].main.kod = numer;
  przelicz_biezacy();
  odswiez();
}

void TtPipeSystem::a_DeleteExecute() {
  if (wybrany() >= 0) usun(wybrany());
}

void TtPipeSystem::usun(int idx_) {
  auto& systemy = program_.biezacy_projekt.typoszeregi;
  if (idx_ < 0 || static_cast<std::size_t>(idx_) >= systemy.size()) return;
  // The question shows the line as listed, number and name; if the list is shorter than the
  // project, the number alone.
  const std::string linia = static_cast<std::size_t>(idx_) < lb_System_Items.size()
                                ? lb_System_Items[static_cast<std::size_t>(idx_)]
                                : std::to_string(systemy[static_cast<std::size_t>(idx_)].main.kod);
  const std::string pytanie = formatuj_jezyk(
      read_lang_msg(program_, "msg_PipeSystemDeleteQuestion", "Na pewno usunąć typoszereg z projektu?"), {linia});
  if (program_.messages().ask(pytanie, program_.tytul_programu, platform::Buttons::YesNo, platform::Icon::Question) !=
      platform::Answer::Yes)
    return;
  // Read before the erase: afterwards `idx_` belongs to the next system, or to none.
  const std::int32_t numer = systemy[static_cast<std::size_t>(idx_)].main.kod;
  systemy.erase(systemy.begin() + idx_);
  // Nodes of the removed system go back to their profile's default; the
  // profiles' defaults stay as they are.
  for (odcinek& o : program_.odcinki)
    for (wezel& w : o.wezly)
      if (w.tidx == numer) w.tidx = -1;
  lb_System_ItemIndex = std::max(idx_ - 1, 0);
  odswiez();
  // Recomputes the current profile only; the other profiles follow when FormClose runs over all of
  // them.
  odswiez_idx_w_odc(program_.biezacy_odcinek, -1);
  if (uslugi.koloruj_komorki) uslugi.koloruj_komorki();
}

void TtPipeSystem::przelicz_biezacy() {
  // The main window may not exist; the values are then left alone and only the colouring is asked
  // for.
  if (program_.okno_glowne != nullptr) program_.okno_glowne->przelicz(program_.biezacy_odcinek, false, 255);
  if (uslugi.koloruj_komorki) uslugi.koloruj_komorki();
}

void TtPipeSystem::a_SetAsDefaultExecute(bool przelacz) {
  // Has to come first: it matches the lines to the project's systems, so the index from wybrany
  // can be used on them below without another range test.
  odswiez();
  const int idx = wybrany();
  if (program_.biezacy_odcinek >= program_.odcinki.size()) return;
  odcinek& o = program_.odcinki[program_.biezacy_odcinek];
  if (przelacz && idx >= 0) {
    const auto numer = static_cast<std::uint16_t>(program_.biezacy_projekt.typoszeregi[static_cast<std::size_t>(idx)].main.kod);
    // Works as a toggle. With 3 as the profile's default, selecting system 5 sets 5, and selecting
    // system 3 again clears the default to kBrakTyposzeregu.
    o.main_typosz_id = o.main_typosz_id == numer ? kBrakTyposzeregu : numer;
  }
  odswiez_idx_w_odc(program_.biezacy_odcinek, -1);
  przelicz_biezacy();
  Refresh();
}

void TtPipeSystem::SetAsDefault(bool for_all) {
  if (program_.biezacy_odcinek >= program_.odcinki.size()) return;
  const char16_t typ = program_.odcinki[program_.biezacy_odcinek].networktype;
  // The trailing space belongs to the inserted text: the message has "%sw projekcie" with no gap,
  // so an empty name leaves no double space.
  const std::string typ_tekst =
      for_all ? std::string() : "\"" + nazwa_typu(typ) + "\" ";
  const std::string pytanie = formatuj_jezyk(
      read_lang_msg(program_, "msg_SetPipeSystemForAll", "Czy przypisać wybrany typoszereg do wszystkich profili %sw projekcie?"),
      {typ_tekst});
  if (program_.messages().ask(pytanie, program_.tytul_programu, platform::Buttons::YesNo, platform::Icon::Question) !=
      platform::Answer::Yes)
    return;
  if (const int idx = wybrany(); idx >= 0 && static_cast<std::size_t>(idx) < program_.biezacy_projekt.typoszeregi.size()) {
    const auto numer = static_cast<std::uint16_t>(program_.biezacy_projekt.typoszeregi[static_cast<std::size_t>(idx)].main.kod);
    // Assigns without toggling, unlike a_SetAsDefaultExecute: a profile that already has this
    // system keeps it.
    for (odcinek& o : program_.odcinki)
      if (for_all || o.networktype == typ) o.main_typosz_id = numer;
  }
  // Covers all profiles and nodes, because the assignment may have changed more than the current
  // profile.
  odswiez_idx_w_odc(-1, -1);
  przelicz_biezacy();
  odswiez();
}

}  // namespace zen
