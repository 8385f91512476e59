/*
 * Edits a list of fitting codes in memory and writes it back only on OK. FormShow turns the stored
 * text into "code=name" lines, the mouse and key handlers change those lines, and b_OKClick joins
 * the codes again and stores them where FormShow read them. Both ends find the target through
 * rodzaj_listy and wezel_listy, so these must not change while the dialog is open.
 */
#include "annotations/ttarmatura.h"

#include "configuration/options_context.h"
#include "platform/keys.h"

#include <algorithm>

namespace zen {

Ttarmatura::Ttarmatura(OptionsContext& program) : Form("Ttarmatura", "Armatura"), program_(program) {
  Name = "tarmatura";
  add_components({{"Label1", platform::ComponentKind::Label, "Katalog: "},
                  {"Label2", platform::ComponentKind::Label, "Wybrana:"},
                  {"b_OK", platform::ComponentKind::Caption, "OK"},
                  {"b_Cancel", platform::ComponentKind::Caption, "Anuluj"}});
}

void Ttarmatura::FormCreate() {
  lb_catalog_Items.clear();
  for (const PozycjaArmatury& p : kKatalogArmatury) lb_catalog_Items.push_back(std::string(p.kod) + "=" + std::string(p.nazwa));
}

std::string Ttarmatura::tekst_linii(const std::string& linia) {
  // Names hold no "=", so the last one ends the code even when a stored code has one.
  const std::size_t p = linia.rfind('=');
  return p == std::string::npos ? linia : linia.substr(p + 1);
}

std::string Ttarmatura::find_value(std::string_view name_) {
  for (const PozycjaArmatury& p : kKatalogArmatury)
    if (p.kod == name_) return std::string(p.nazwa);
  return "brak";
}

int Ttarmatura::otworz(std::string rodzaj, int wezel) {
  rodzaj_listy = std::move(rodzaj);
  wezel_listy = wezel;
  // FormShow reads both fields set above, so they must come first.
  FormShow();
  return ShowModal();
}

namespace {

// Gives null for a missing profile, a negative index or one past the end. The sign test comes
// before the cast, which would turn -1 into a huge index. The pointer leads into the vector, so it
// is fetched anew for each use and not kept.
wezel* wezel_listy_w(OptionsContext& p, int wez) {
  if (p.biezacy_odcinek >= p.odcinki.size() || wez < 0) return nullptr;
  auto& wezly = p.odcinki[p.biezacy_odcinek].wezly;
  return static_cast<std::size_t>(wez) < wezly.size() ? &wezly[static_cast<std::size_t>(wez)] : nullptr;
}

}  // namespace

void Ttarmatura::FormShow() {
  lb_choosen_Items.clear();
  lb_choosen_ItemIndex = -1;
  std::string tekst;
  if (rodzaj_listy == "sump") {
    tekst = program_.biezacy_projekt.obiekt_roboczy.studzienka.fittings;
  } else if (const wezel* w = wezel_listy_w(program_, wezel_listy)) {
    // The list is the node's first parameter as stored.
    tekst = w->var.substr(0, w->var.find('|'));
  }
  // A code outside the catalogue stays in the list: "X" becomes "X=brak", and OK writes "X;" back.
  for (const std::string& kod : kody_armatury(tekst)) lb_choosen_Items.push_back(kod + "=" + find_value(kod));
  Refresh();
}

void Ttarmatura::lb_catalogDblClick() {
  if (lb_catalog_ItemIndex < 0 || static_cast<std::size_t>(lb_catalog_ItemIndex) >= lb_catalog_Items.size()) return;
  const std::string& linia = lb_catalog_Items[static_cast<std::size_t>(lb_catalog_ItemIndex)];
  if (lb_choosen_ItemIndex >= 0 && static_cast<std::size_t>(lb_choosen_ItemIndex) < lb_choosen_Items.size()) {
    // The index is left alone, so it now marks the inserted line. With lines A, B and B selected,
    // adding C gives A, C, B with C selected.
    lb_choosen_Items.insert(lb_choosen_Items.begin() + lb_choosen_ItemIndex, linia);
  } else {
    lb_choosen_Items.push_back(linia);
  }
  Refresh();
}

bool Ttarmatura::lb_catalogKeyDown(int key) {
  if (key != klawisz::Enter) return false;
  lb_catalogDblClick();
  return true;
}

bool Ttarmatura::lb_choosenKeyDown(int key) {
  if (key != klawisz::Delete) return false;
  if (lb_choosen_ItemIndex < 0 || static_cast<std::size_t>(lb_choosen_ItemIndex) >= lb_choosen_Items.size()) return true;
  lb_choosen_Items.erase(lb_choosen_Items.begin() + lb_choosen_ItemIndex);
  // Deleting the last of three lines gives min(2, 1) = 1; deleting the only line gives -1, no
  // selection.
  lb_choosen_ItemIndex = std::min(lb_choosen_ItemIndex, static_cast<int>(lb_choosen_Items.size()) - 1);
  Refresh();
  return true;
}

std::string Ttarmatura::tekst_armatury() const {
  std::string tekst;
  for (const std::string& linia : lb_choosen_Items) tekst += linia.substr(0, linia.rfind('=')) + ";";
  return tekst;
}

void Ttarmatura::b_OKClick() {
  const std::string tekst = tekst_armatury();
  std::string pokazany = tekst;
  if (rodzaj_listy == "sump") {
    mat_studzienka& s = program_.biezacy_projekt.obiekt_roboczy.studzienka;
    s.fittings = tekst;
    // The count stops at 255, since the cast alone would turn 256 into 0; the text keeps every
    // code.
    s.fittings_count = static_cast<std::uint8_t>(std::min<std::size_t>(lb_choosen_Items.size(), 255));
    pokazany = std::to_string(s.fittings_count);
  } else if (wezel* w = wezel_listy_w(program_, wezel_listy)) {
    // The list replaces the first parameter; the node's further parameters stay.
    const std::size_t koniec = w->var.find('|');
    // The kept tail starts at the bar itself: "a;|x" with the new list "b;" becomes "b;|x".
    w->var = koniec == std::string::npos ? tekst : tekst + w->var.substr(koniec);
  }
  if (pokaz_w_siatce) pokaz_w_siatce(pokazany);
  ModalResult = platform::mrOk;
  Close();
}

// The edits live only in the chosen lines, which FormShow rebuilds, so there is nothing to undo.
void Ttarmatura::b_CancelClick() {
  ModalResult = platform::mrCancel;
  Close();
}

}  // namespace zen
