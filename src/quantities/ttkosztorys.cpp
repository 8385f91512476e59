/*
 * Drives the estimate window: tabs for the open estimates, a tree of elements and positions, the
 * library list, and the actions that create, save, close and recompute. The data live in the
 * shared program state; the window keeps derived captions, labels and rows, which the actions
 * rebuild after a change. The usual order is recompute, then tabs, then tree, because tabs_odswiez
 * may correct the current estimate index and the tree is built from that index. tv_kosztChange
 * ends each tree update and fills the labels for the selected node.
 */
#include "quantities/ttkosztorys.h"

#include "configuration/options_context.h"
#include "configuration/settings_file.h"
#include "configuration/ttopcje.h"
#include "model/language_format.h"
#include "model/unit_codes.h"
#include "model/warnings.h"
#include "quantities/biblioteka_pozycji.h"
#include "quantities/katalog_rms.h"
#include "quantities/teksty_bledow.h"
#include "quantities/kosztorysuj.h"
#include "quantities/plik_kosztorysu.h"
#include "quantities/ttkosztorysoptions.h"
#include "quantities/ttkosztorysprop.h"
#include "quantities/ttsearch.h"

#include <cmath>
#include <filesystem>

namespace zen {

namespace {

std::string nazwa_pliku(const std::string& plik) { return std::filesystem::path(plik).filename().string(); }

// Totals are kept in hundredths, so 12345 is shown as 123,45. With no estimate the label is empty
// instead of showing zeros.
std::string suma_do_pokazania(const OptionsContext& program) {
  const char separator = program.okno_opcji ? program.okno_opcji->separator : default_separator;
  if (program.kosztorysy_projektu.lista_kosztorysow.empty()) return {};
  const koszt_wartosc& w = program.kosztorysy_projektu.wartosc;
  return tekst_sumy(program.komunikaty_jezyka, format_kwoty(w.netto / 100.0, separator),
                    format_kwoty(w.brutto / 100.0, separator));
}

}  // namespace

std::string format_kwoty(double kwota, char separator) {
  std::string t = format_fixed(std::fabs(kwota), 2, separator);
  // The last three characters are the separator and two decimals; what lies before them is the
  // whole part to be grouped.
  const std::size_t kropka = t.size() - 3;
  std::string wynik;
  for (std::size_t i = 0; i < kropka; ++i) {
    // A space goes in where the digits left are a multiple of three: 1234567.5 has 7 whole digits,
    // so spaces precede digits 1 and 4 (counted from 0), giving "1 234 567,50 zł".
    if (i > 0 && (kropka - i) % 3 == 0) wynik += ' ';
    wynik += t[i];
  }
  wynik += t.substr(kropka);
  // A value that rounds to zero shows no minus sign.
  if (kwota < 0 && wynik.find_first_not_of("0 ,.") != std::string::npos) wynik.insert(0, "-");
  return wynik + " zł";
}

TtKosztorys::TtKosztorys(OptionsContext& program) : Form("TtKosztorys", "Kosztorys"), program_(program) {
  // Comes before the tabs, whose captions use the text "mi_Calc".
  zarejestruj_teksty();
  tabs_odswiez(0);
}

std::string TtKosztorys::tytul() const { return "___" + program_.tytul_programu + "___"; }

char TtKosztorys::separator() const {
  return program_.okno_opcji ? program_.okno_opcji->separator : default_separator;
}

std::string TtKosztorys::podpis_kosztorysu() const {
  const auto& lista = program_.kosztorysy_projektu.lista_kosztorysow;
  if (lista.empty()) return tytul();
  // The index is held to the last estimate in case the list has become shorter. Users see it
  // counted from 1, so index 2 of three gives "[3/3]".
  const std::size_t nr = std::min<std::size_t>(program_.koszty.biezacy_kosztorys, lista.size() - 1);
  return tytul() + " - [" + std::to_string(nr + 1) + "/" + std::to_string(lista.size()) + "] " +
         nazwa_pliku(lista[nr].plik);
}

bool TtKosztorys::przelicz(const std::optional<edytowana_pozycja>& edycja) {
  const RoundingMode tryb = program_.ustawienia_modelu.forma.zaokraglanie;
  // The namespace prefix is required: a plain call would find this method itself. When the pass
  // fails the stored values are unchanged, so the total label is left alone too.
  const wynik_przeliczenia w = zen::przelicz(program_.kosztorysy_projektu, program_.koszty, tryb, edycja);
  if (!w.ok) {
    program_.messages().show(w.blad, program_.tytul_programu, platform::Icon::Error);
    return false;
  }
  l_SumAll = suma_do_pokazania(program_);
  return true;
}

void TtKosztorys::a_NegativeValueCalcExecute() {
  zen::a_NegativeValueCalcExecute(program_.kosztorysy_projektu, program_.koszty);
  // The project totals depend on the sign, and the tab caption shows it, so both are renewed. The
  // tree has the same nodes and keeps its selection.
  przelicz();
  tabs_odswiez(program_.koszty.biezacy_kosztorys);
  odswiez_drzewo();
}

void TtKosztorys::a_CalcMakeDifferentialExecute() {
  std::string blad;
  const auto podpis =
      zen::a_CalcMakeDifferentialExecute(program_.kosztorysy_projektu, program_.koszty,
                                         program_.ustawienia_modelu.forma.zaokraglanie, program_.tytul_programu, &blad);
  // The new estimate is already recomputed and current here, so what remains is to show it. No
  // caption and no error text means there was nothing to merge, and the window stays as it was.
  if (podpis) {
    Caption = *podpis;
    l_SumAll = suma_do_pokazania(program_);
    tabs_odswiez(program_.koszty.biezacy_kosztorys);
    utworz_drzewo();
  } else if (!blad.empty()) {
    program_.messages().show(blad, program_.tytul_programu, platform::Icon::Error);
  }
}

// --- Showing and closing ---

void TtKosztorys::FormShow() {
  pozycja_w_schowku = false;
  program_.koszty.pozycje_zignorowane.clear();
  LoadKnrFile(program_.kosztorysy_projektu.library);
  kosztorysy& k = program_.kosztorysy_projektu;
  // A catalogue that cannot be read is said at once, not found empty later.
  if (k.katalog_rms.empty() && !k.catalog.empty()) {
    const wynik_czytania_rms w =
        koszt_czytaj_katalog_rms(k, program_.koszty, k.catalog, false, {}, teksty_bledow_kosztow(program_));
    if (!w.ok) program_.messages().show(w.blad, program_.tytul_programu, platform::Icon::Error);
  }
}

void TtKosztorys::zapisz_zmienione() {
  kosztorysy& k = program_.kosztorysy_projektu;
  bool zmienione = false;
  for (const kosztorys& e : k.lista_kosztorysow) zmienione = zmienione || e.zmieniony;
  if (!zmienione) return;
  // "Nie" holds until an estimate changes.
  if (odmowa_zapisu_ && *odmowa_zapisu_ == k.lista_kosztorysow) return;
  const std::string pytanie = wypelnij_komunikat(
      read_lang_msg(program_, "msg_SaveUnsavedCalcs", "Istnieją niezapisane kosztorysy.%sZapisać je?"), {"\r"});
  if (program_.messages().ask(pytanie, program_.tytul_programu, platform::Buttons::YesNo,
                              platform::Icon::Question) != platform::Answer::Yes) {
    // A full copy of the list, not a flag: closing again with the same data asks nothing, while a
    // changed estimate makes the comparison fail and the question return.
    odmowa_zapisu_ = k.lista_kosztorysow;
    return;
  }
  // Agreeing to save drops the remembered refusal, so it can't silence a later question.
  odmowa_zapisu_.reset();
  for (std::size_t i = 0; i < k.lista_kosztorysow.size(); ++i) {
    if (!k.lista_kosztorysow[i].zmieniony) continue;
    // The caption changes for an estimate that was saved; after several, it names the last of
    // them.
    if (zapisz_kosztorys_nr(program_, static_cast<std::uint16_t>(i)))
      Caption = tytul() + " - " + nazwa_pliku(k.lista_kosztorysow[i].plik);
  }
  tabs_odswiez(program_.koszty.biezacy_kosztorys);
}

void TtKosztorys::FormClose() {
  program_.koszty.pozycje_zignorowane.clear();
  // Saving comes before Close, so the question is asked while the window is still open.
  zapisz_zmienione();
  Close();
}

// --- Tabs ---

void TtKosztorys::tabs_odswiez(std::uint16_t active_tab) {
  const auto& lista = program_.kosztorysy_projektu.lista_kosztorysow;
  tab_koss_Tabs.clear();
  if (lista.empty()) {
    // A blank placeholder keeps at least one tab, so the index computed below is never -1.
    tab_koss_Tabs.push_back("   ");
  } else {
    const std::string menu = text("mi_Calc");
    for (std::size_t i = 0; i < lista.size(); ++i) {
      const kosztorys& e = lista[i];
      // The investor names the tab, or else the menu text with a number counted from 1. A second
      // estimate without investor, changed and negative, reads "[-] " + menu text + "2 *".
      std::string podpis = !e.dane_proj.inwestor.empty() ? e.dane_proj.inwestor : menu + std::to_string(i + 1);
      // The search keeps the mark from appearing twice when the investor's name already contains
      // it; the same holds for "[-]" below.
      if (e.zmieniony && podpis.find('*') == std::string::npos) podpis += " *";
      if (e.znak == -1 && podpis.find("[-]") == std::string::npos) podpis = "[-] " + podpis;
      tab_koss_Tabs.push_back(podpis);
    }
  }
  const int n = static_cast<int>(tab_koss_Tabs.size());
  // Asking for tab 3 when there are two selects tab 1, the last.
  tab_koss_TabIndex = active_tab < n ? active_tab : n - 1;
  // Writes the corrected index back, so callers can pass an index that a removal has left too
  // high. With an empty list the stored index is not touched.
  if (!lista.empty()) program_.koszty.biezacy_kosztorys = static_cast<std::uint16_t>(tab_koss_TabIndex);
}

void TtKosztorys::tab_koss_Change() {
  const auto& lista = program_.kosztorysy_projektu.lista_kosztorysow;
  // The caller sets the tab index first. The placeholder tab belongs to no estimate and must not
  // change the current one.
  if (tab_koss_TabIndex >= 0 && static_cast<std::size_t>(tab_koss_TabIndex) < lista.size())
    program_.koszty.biezacy_kosztorys = static_cast<std::uint16_t>(tab_koss_TabIndex);
  // Built after the index is stored, since the tree shows the current estimate.
  utworz_drzewo();
  if (!lista.empty()) Caption = podpis_kosztorysu();
}

void TtKosztorys::idz_do_kosztorysu(int tab) {
  if (tab < 0 || tab >= static_cast<int>(tab_koss_Tabs.size())) return;
  tab_koss_TabIndex = tab;
  tab_koss_Change();
}

void TtKosztorys::sb_FirstTabClick() { idz_do_kosztorysu(0); }

// With the placeholder alone this is tab 0, which is still a valid target.
void TtKosztorys::sb_LastTabClick() { idz_do_kosztorysu(static_cast<int>(tab_koss_Tabs.size()) - 1); }

// --- Tree ---

namespace {

// The node texts of estimate `e`: elements "%d. %s.", positions "%d. %s".
std::vector<TtKosztorys::Wezel> wezly_drzewa(const kosztorys& e, bool ciagla) {
  // A flat list in display order: an element, then its positions. A position index of -1 marks the
  // element's own node.
  std::vector<TtKosztorys::Wezel> wezly;
  int nr_poz = 0;
  for (std::size_t i = 0; i < e.elementy.size(); ++i) {
    const koszt_element& el = e.elementy[i];
    wezly.push_back({static_cast<int>(i), -1, std::to_string(i + 1) + ". " + el.opis + "."});
    // Two elements with two positions each are numbered 1, 2, 1, 2, or 1, 2, 3, 4 when numbering
    // is continuous.
    if (!ciagla) nr_poz = 0;
    for (std::size_t j = 0; j < el.pozycje.size(); ++j)
      wezly.push_back({static_cast<int>(i), static_cast<int>(j), std::to_string(++nr_poz) + ". " + el.pozycje[j].opis});
  }
  return wezly;
}

const kosztorys* biezacy(const OptionsContext& program) {
  const auto& lista = program.kosztorysy_projektu.lista_kosztorysow;
  // An index past the end gives null and is not moved to the last estimate. The pointer holds
  // until the list changes.
  return program.koszty.biezacy_kosztorys < lista.size() ? &lista[program.koszty.biezacy_kosztorys] : nullptr;
}

}  // namespace

void TtKosztorys::utworz_drzewo() {
  tv_koszt.clear();
  tv_koszt_Selected = -1;
  if (const kosztorys* e = biezacy(program_))
    tv_koszt = wezly_drzewa(*e, program_.kosztorysy_projektu.ContinuousPosNumbering);
  // A fresh tree selects its first node, and the call below then fills the labels, or clears them
  // when there is no node.
  if (!tv_koszt.empty()) tv_koszt_Selected = 0;
  tv_kosztChange();
}

void TtKosztorys::odswiez_drzewo() {
  const kosztorys* e = biezacy(program_);
  if (e == nullptr) {
    utworz_drzewo();
    return;
  }
  std::vector<Wezel> nowe = wezly_drzewa(*e, program_.kosztorysy_projektu.ContinuousPosNumbering);
  // The nodes the tree holds keep their place; a tree that no longer matches
  // the data (an element or position added or removed) is built afresh.
  if (nowe.size() != tv_koszt.size()) {
    const int wybrany = tv_koszt_Selected;
    tv_koszt = std::move(nowe);
    // The selection is kept by its place in the list: node 7 of a tree cut to 5 nodes becomes 4,
    // and an empty tree gives -1.
    tv_koszt_Selected = wybrany < static_cast<int>(tv_koszt.size()) ? wybrany : static_cast<int>(tv_koszt.size()) - 1;
  } else {
    tv_koszt = std::move(nowe);
  }
  tv_kosztChange();
}

void TtKosztorys::zaznacz_wezel(int indeks) {
  // An index outside the tree means no selection, which clears the labels in tv_kosztChange.
  tv_koszt_Selected = indeks >= 0 && indeks < static_cast<int>(tv_koszt.size()) ? indeks : -1;
  tv_kosztChange();
}

const koszt_pozycja* TtKosztorys::pozycja_wybrana() const {
  const kosztorys* e = biezacy(program_);
  // The remembered selection may be older than the current data, so both indexes are checked
  // before use. A selected element has position -1 and gives null.
  if (e == nullptr || wybrana_pozycja.element < 0 || wybrana_pozycja.pozycja < 0) return nullptr;
  if (static_cast<std::size_t>(wybrana_pozycja.element) >= e->elementy.size()) return nullptr;
  const koszt_element& el = e->elementy[static_cast<std::size_t>(wybrana_pozycja.element)];
  if (static_cast<std::size_t>(wybrana_pozycja.pozycja) >= el.pozycje.size()) return nullptr;
  return &el.pozycje[static_cast<std::size_t>(wybrana_pozycja.pozycja)];
}

void TtKosztorys::tv_kosztChange() {
  const kosztorys* e = biezacy(program_);
  if (tv_koszt.empty() || tv_koszt_Selected < 0 || e == nullptr) {
    l_Descr.clear();
    l_Sum.clear();
    l_SumAll.clear();
    l_Descr_Kolor = KolorObmiaru::czarny;
    return;
  }
  const Wezel& w = tv_koszt[static_cast<std::size_t>(tv_koszt_Selected)];
  // Must be set before pozycja_wybrana is called below, because that method reads it.
  wybrana_pozycja = {w.element, w.pozycja};
  const char sep = separator();
  if (!e->elementy.empty()) {
    if (w.pozycja >= 0) {
      if (const koszt_pozycja* p = pozycja_wybrana()) {
        // The "[m] " mark depends on wart_netto, the field that koszt_zeruj sets to 0, so zeroing
        // the prices removes the mark.
        l_Descr = std::string(p->wartosc.wart_netto != 0 ? "[m] " : "") +
                  formatuj_jezyk(read_lang_msg(program_, "msg_CalcPositionLabel",
                                               "Obmiar: %s %s, Wartość pozycji netto z narz.: %s [%s]"),
                                 {format_fixed(p->ilosc, 2, sep), koszt_jedn2txt(static_cast<std::uint8_t>(p->kat_jedn)),
                                  format_kwoty(p->wartosc.netto / 100.0, sep), koszt_zwroc_knr(*p)});
        // Tests the exact quantity, not the rounded text: 0.001 is shown as 0,00 and still gets
        // the colour of a positive amount.
        l_Descr_Kolor = p->ilosc > 0   ? KolorObmiaru::czarny
                        : p->ilosc == 0 ? KolorObmiaru::czerwony
                                        : KolorObmiaru::niebieski;
      }
    } else if (static_cast<std::size_t>(w.element) < e->elementy.size()) {
      l_Descr = formatuj_jezyk(
          read_lang_msg(program_, "msg_CalcElementLabel", "Wartość elementu netto z narz.: %s"),
          {format_kwoty(e->elementy[static_cast<std::size_t>(w.element)].wartosc.netto / 100.0, sep)});
      l_Descr_Kolor = KolorObmiaru::czarny;
    }
  }
  // Shows the sums of the whole estimate, whichever node is selected.
  l_Sum = tekst_sumy(program_.komunikaty_jezyka, format_kwoty(e->wartosc.netto / 100.0, sep),
                     format_kwoty(e->wartosc.brutto / 100.0, sep));
}

// --- Estimate actions ---

void TtKosztorys::koszt_nowy() {
  program_.kosztorysy_projektu.lista_kosztorysow.clear();
  // The remembered refusal belonged to the estimates just dropped.
  odmowa_zapisu_.reset();
  program_.koszty.biezacy_kosztorys = 0;
  tabs_odswiez(0);
  tv_koszt.clear();
  tv_koszt_Selected = -1;
  tv_kosztChange();
  Caption = tytul();
  // Reads the "koszt" options again from the default settings file, provided the options window
  // exists.
  if (program_.okno_opcji) czytaj_opcje(program_, domyslny_plik_ustawien(program_), "koszt");
}

bool TtKosztorys::a_CalcNewExecute() {
  kosztorysy& k = program_.kosztorysy_projektu;
  const std::string pytanie = read_lang_msg(program_, "msg_FileSaveQuestion", "Czy zapisać bieżące dane?");
  for (std::size_t i = 0; i < k.lista_kosztorysow.size(); ++i) {
    const kosztorys& e = k.lista_kosztorysow[i];
    // An estimate without changes or without elements is passed over without a question.
    if (!e.zmieniony || e.elementy.empty()) continue;
    // Brings the estimate to the front, so the user sees which one the question is about.
    idz_do_kosztorysu(static_cast<int>(i));
    const platform::Answer a = program_.messages().ask(pytanie, program_.tytul_programu,
                                                       platform::Buttons::YesNoCancel, platform::Icon::Question);
    if (a == platform::Answer::Cancel) {
      // Cancelling keeps all estimates open. Those saved by an earlier answer stay saved, so the
      // tabs are renewed.
      tabs_odswiez(program_.koszty.biezacy_kosztorys);
      return false;
    }
    if (a == platform::Answer::Yes) zapisz_kosztorys_nr(program_, static_cast<std::uint16_t>(i));
  }
  koszt_nowy();
  return true;
}

void TtKosztorys::a_CalcCloseExecute() {
  kosztorysy& k = program_.kosztorysy_projektu;
  if (k.lista_kosztorysow.empty()) return;
  // Cancel leaves the estimate open; any other answer goes on to remove it.
  if (czy_zapis_kosztorys(program_) == platform::Answer::Cancel) return;
  const std::size_t nr = std::min<std::size_t>(program_.koszty.biezacy_kosztorys, k.lista_kosztorysow.size() - 1);
  k.lista_kosztorysow.erase(k.lista_kosztorysow.begin() + static_cast<std::ptrdiff_t>(nr));
  if (k.lista_kosztorysow.empty()) {
    koszt_nowy();
    return;
  }
  // The neighbour that moves into the gap becomes current: removing index 1 of three leaves 1,
  // removing index 2 leaves 1 as well.
  const std::size_t nowy = std::min(nr, k.lista_kosztorysow.size() - 1);
  program_.koszty.biezacy_kosztorys = static_cast<std::uint16_t>(nowy);
  // The project totals still include the removed estimate until this pass.
  przelicz();
  tabs_odswiez(static_cast<std::uint16_t>(nowy));
  utworz_drzewo();
  Caption = podpis_kosztorysu();
}

void TtKosztorys::koszt_zeruj(std::uint16_t kos_nr) {
  auto& lista = program_.kosztorysy_projektu.lista_kosztorysow;
  if (kos_nr >= lista.size()) return;
  kosztorys& e = lista[kos_nr];
  for (koszt_element& el : e.elementy)
    for (koszt_pozycja& p : el.pozycje) {
      // Clears the inputs, that is the net value of the position and both prices of its materials;
      // the sums derived from them follow from the recomputation below. Quantities stay. There is
      // no question here, as a_CalcZeroExecute asks before calling.
      p.wartosc.wart_netto = 0;
      for (koszt_material& m : p.materialy) m.cena = m.cena_kat = 0;
    }
  e.zmieniony = true;
  przelicz();
  tabs_odswiez(program_.koszty.biezacy_kosztorys);
  odswiez_drzewo();
}

void TtKosztorys::a_CalcZeroExecute() {
  if (program_.kosztorysy_projektu.lista_kosztorysow.empty()) return;
  const std::string pytanie =
      read_lang_msg(program_, "msg_CalcZeroAll", "Czy wyzerować wszystkie ceny w bieżącym kosztorysie?");
  if (program_.messages().ask(pytanie, program_.tytul_programu, platform::Buttons::YesNo,
                              platform::Icon::Question) == platform::Answer::Yes)
    koszt_zeruj(program_.koszty.biezacy_kosztorys);
}

void TtKosztorys::a_CalcRecalcExecute() {
  // The stored mode decides, not what the parameters dialog last showed.
  if (program_.kosztorysy_projektu.CalculationMode != 2) przelicz();
  // Runs in mode 2 as well, so the labels follow the stored values even when nothing is
  // recomputed.
  odswiez_drzewo();
}

void TtKosztorys::tb_CalculationDataClick() {
  kosztorysy& k = program_.kosztorysy_projektu;
  if (k.lista_kosztorysow.empty()) {
    // With no estimate open, koszt_init runs first and the tabs and tree are rebuilt from its
    // result before the data are shown.
    koszt_init(k, program_.koszty);
    tabs_odswiez(program_.koszty.biezacy_kosztorys);
    utworz_drzewo();
  }
  if (otoczenie) otoczenie->pokaz_dane_projektu();
  // The investor's name is a tab caption and may have been edited, so the tabs are rebuilt. The
  // lower bound matters because -1 would turn into 65535 in the cast.
  tabs_odswiez(static_cast<std::uint16_t>(std::max(tab_koss_TabIndex, 0)));
}

void TtKosztorys::generuj_wydruk(bool blind, bool /*only_preview*/) {
  kosztorysy& k = program_.kosztorysy_projektu;
  if (k.lista_kosztorysow.empty()) return;
  if (k.print_OnlyActiveTab) {
    const std::size_t nr = std::min<std::size_t>(program_.koszty.biezacy_kosztorys, k.lista_kosztorysow.size() - 1);
    // Puts the current estimate's totals in place of the project's for the printout. They stay
    // there until the next recomputation restores the project's own.
    k.wartosc = k.lista_kosztorysow[nr].wartosc;
  }
  if (otoczenie)
    otoczenie->generuj_wzorzec(program_.katalog_konfiguracji +
                               (blind ? "templates/kosztorys_slepy.wzr" : "templates/kosztorys.wzr"));
}

void TtKosztorys::a_CalcPreviewExecute() {
  if (otoczenie) otoczenie->pokaz_szablony();
}

void TtKosztorys::a_CalcPropExecute() {
  if (!tKosztorysProp) return;
  // Fills the dialog from the current data before it opens. Without the dialog the action does
  // nothing.
  tKosztorysProp->FormShow();
  tKosztorysProp->ShowModal();
}

void TtKosztorys::a_CalcOptionsExecute() {
  if (!tKosztorysOptions) return;
  tKosztorysOptions->FormShow();
  tKosztorysOptions->ShowModal();
}

void TtKosztorys::a_SearchCalcExecute() {
  if (!tSearch) return;
  // The search window needs this window while it is open; the link is cleared after the modal run
  // so that it can't outlive it.
  tSearch->kosztorysy = this;
  tSearch->FormShow();
  tSearch->ShowModal();
  tSearch->kosztorysy = nullptr;
}

// --- The library list ---

void TtKosztorys::LoadKnrFile(const std::string& plik_) {
  // The rows hold indexes into the library, so they are rebuilt when the load reports success;
  // otherwise the list stays.
  if (zen::LoadKnrFile(program_.koszty, plik_)) RefreshKnrList();
}

void TtKosztorys::RefreshKnrList() {
  // A row is just a library index such as "12=", and its text is made on request by lb_knrs_Tekst.
  // Any change of the library or the filter therefore needs a new list, whose first row is
  // selected.
  lb_knrs_Items.clear();
  for (const std::size_t i : filtr_listy_knr(program_.koszty.pozycje_biblioteki, e_search, mi_ShowAliases))
    lb_knrs_Items.push_back(std::to_string(i) + "=");
  lb_knrs_ItemIndex = lb_knrs_Items.empty() ? -1 : 0;
}

const koszt_pozycja* TtKosztorys::pozycja_listy(int i) const {
  if (i < 0 || static_cast<std::size_t>(i) >= lb_knrs_Items.size()) return nullptr;
  // Takes the digits before "=", so "12=" gives 12. The number is checked against the library,
  // because the rows may be older than it.
  const auto idx = parse_int(lb_knrs_Items[static_cast<std::size_t>(i)].substr(
      0, lb_knrs_Items[static_cast<std::size_t>(i)].find('=')));
  const auto& lib = program_.koszty.pozycje_biblioteki;
  if (!idx || *idx < 0 || static_cast<std::size_t>(*idx) >= lib.size()) return nullptr;
  return &lib[static_cast<std::size_t>(*idx)];
}

std::string TtKosztorys::lb_knrs_Tekst(int i) const {
  const koszt_pozycja* p = pozycja_listy(i);
  if (p == nullptr) return {};
  // A description of exactly "alias" marks an entry that is shown by its key, without number or
  // unit.
  if (p->opis == "alias") return "[Alias] " + p->klucz;
  return "[" + koszt_zwroc_knr(*p) + "] " + p->opis + " [" + koszt_jedn2txt(static_cast<std::uint8_t>(p->kat_jedn)) +
         "]";
}

std::string TtKosztorys::lb_knrs_Hint() const {
  const koszt_pozycja* p = pozycja_listy(lb_knrs_ItemIndex);
  return p ? p->opis : std::string();
}

void TtKosztorys::lb_knrsClick() {
  cel = Cel::biblioteka;
  Caption = tytul() + " - " + nazwa_pliku(program_.kosztorysy_projektu.library);
}

void TtKosztorys::e_searchKeyDown(bool w_gore) {
  const int n = static_cast<int>(lb_knrs_Items.size());
  if (n == 0) return;
  // The selection stops at the first and last row and does not wrap round.
  lb_knrs_ItemIndex = w_gore ? std::max(lb_knrs_ItemIndex - 1, 0) : std::min(lb_knrs_ItemIndex + 1, n - 1);
}

// --- Making, saving and opening ---

void TtKosztorys::po_zmianie_listy() {
  // Set before the tree is built, because tv_kosztChange clears this label when there is no node
  // to show.
  l_SumAll = suma_do_pokazania(program_);
  tabs_odswiez(program_.koszty.biezacy_kosztorys);
  utworz_drzewo();
}

bool TtKosztorys::a_CalcMakeExecute() {
  // Without a source to cost from nothing is made, and the caller gets false.
  if (!zrodlo_kosztorysowania) return false;
  static const std::vector<std::string> zadne;
  // The window shows the new estimate before any message or warning about it.
  const auto pokaz_nowy = [this] {
    po_zmianie_listy();
    Caption = podpis_kosztorysu();
    // The warnings of missing positions point into the tree: every node shown.
    for (const error_spec& o : program_.lista_ostrzezen)
      if (o.kind == kBrakPozycji) tv_koszt_Rozwiniete = true;
    Refresh();
  };
  // The refresh is handed over as a callback, and an empty list stands in when no ignored
  // positions are set.
  return kosztorysuj(program_, *zrodlo_kosztorysowania, pozycje_ignorowane ? *pozycje_ignorowane : zadne, pokaz_nowy);
}

void TtKosztorys::a_CalcSaveExecute() {
  Caption = zen::a_CalcSaveExecute(program_);
  // Renews the tab marks, which follow each estimate's changed flag.
  tabs_odswiez(program_.koszty.biezacy_kosztorys);
}

void TtKosztorys::a_CalcSaveAsExecute() {
  Caption = zen::a_CalcSaveAsExecute(program_);
  tabs_odswiez(program_.koszty.biezacy_kosztorys);
}

void TtKosztorys::a_CalcOpenExecute() {
  // No caption means nothing was opened, and the window keeps its present contents.
  if (const auto podpis = zen::a_CalcOpenExecute(program_)) {
    po_zmianie_listy();
    Caption = *podpis;
  }
}

void TtKosztorys::a_CalcSaveAllExecute() {
  Caption = zen::a_CalcSaveAllExecute(program_);
  tabs_odswiez(program_.koszty.biezacy_kosztorys);
}

}  // namespace zen
