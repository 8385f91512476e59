#include "exchange/ttwstaw_tab.h"

#include "configuration/options_context.h"
#include "model/encoding.h"
#include "model/exchange_folder.h"
#include "model/lowercase.h"
#include "model/number_forms.h"
#include "model/profile_list.h"
#include "model/project.h"
#include "model/project_file.h"
#include "model/read_messages.h"
#include "model/recalc.h"
#include "model/string_list.h"
#include "model/warnings.h"
#include "model/write_failure_text.h"
#include "platform/atomic_file.h"
#include "platform/file_dialogs.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>

namespace zen {

namespace {

std::string nazwa_pliku(const std::string& sciezka) {
  const std::size_t k = sciezka.find_last_of("/\\");
  return k == std::string::npos ? sciezka : sciezka.substr(k + 1);
}

bool konczy_sie(const std::string& tekst, std::string_view koncowka) {
  const std::string male = male_ascii(tekst);
  return male.size() >= koncowka.size() && male.compare(male.size() - koncowka.size(), koncowka.size(), koncowka) == 0;
}

// The entries of a link list ("<profile id>|<node id>", each followed by
// U+001E) as the copies see them: an entry of a copied profile names its copy;
// an entry of another profile is kept when `inne` says so, else dropped.
std::string linki_kopii(std::string_view linki, const std::map<std::int32_t, std::uint16_t>& kopie, bool inne) {
  std::string wynik;
  while (!linki.empty()) {
    const std::size_t koniec = std::min(linki.find('\x1E'), linki.size());
    const std::string_view wpis = linki.substr(0, koniec);
    linki.remove_prefix(std::min(koniec + 1, linki.size()));
    const std::size_t kreska = wpis.find('|');
    const auto idp = kreska == std::string_view::npos ? std::nullopt : parse_int(wpis.substr(0, kreska));
    if (const auto k = idp ? kopie.find(*idp) : kopie.end(); k != kopie.end())
      wynik += std::to_string(k->second) + std::string(wpis.substr(kreska)) + '\x1E';
    else if (inne && !wpis.empty())
      wynik += std::string(wpis) + '\x1E';
  }
  return wynik;
}

}  // namespace

void Ttwstaw_tab::wyczysc_zrodlo() {
  zrodlo_biezace_ = false;
  zrodlo_rozmiar_ = 0;
  zrodlo_.reset();
  zrodlo_txt_.clear();
  zrodlo_plik_.clear();
  lb_odcinki.clear();
  lb_odcinki_Selected.clear();
  lb_odcinki_ItemIndex = -1;
}

void Ttwstaw_tab::FormShow() {
  wyczysc_zrodlo();
  rb_InsertFromCurrentFile = rb_InsertFromFile = false;
  st_FileName.clear();
  se_Quantity = 1;
  const bool wstaw = l_ProfileName_Tag == 1;
  gb_InsertFromFile_Enabled = wstaw;
  cb_InsertBefore_Enabled = wstaw;
  Height = wstaw ? 381 : 100;
  e_tab_nazwa.clear();
  if (!wstaw && program_.biezacy_odcinek < program_.odcinki.size())
    e_tab_nazwa = program_.odcinki[program_.biezacy_odcinek].nazwa;
  Refresh();
}

void Ttwstaw_tab::rb_InsertFromCurrentFileClick() {
  rb_InsertFromCurrentFile = true;
  rb_InsertFromFile = false;
  wyczysc_zrodlo();
  // The open project as its file would hold it.
  StringList linie;
  zapisz_czesc_projektu(program_, linie);
  std::string tekst;
  for (std::size_t i = 0; i < linie.size(); ++i) {
    tekst += linie[i];
    tekst += '\n';
  }
  zrodlo_ = IniDocument::parse(tekst);
  zrodlo_rozmiar_ = tekst.size();
  zrodlo_biezace_ = true;
  for (const odcinek& o : program_.odcinki) lb_odcinki.push_back(o.nazwa);
  lb_odcinki_Selected.assign(lb_odcinki.size(), false);
  lb_odcinki_ItemIndex = lb_odcinki.empty() ? -1 : 0;
  st_FileName.clear();
  Refresh();
}

void Ttwstaw_tab::sb_ChooseFileClick() {
  rb_InsertFromCurrentFile = false;
  rb_InsertFromFile = true;
  if (program_.platform.file_dialogs == nullptr) return;
  platform::FileDialogRequest prosba;
  prosba.title = read_lang_msg(program_, "d_ProjectOpen", "Otwórz projekt");
  prosba.filter = read_lang_msg(program_, "d_ProjectOpenFilter",
                                "projekt zentaril (.zen)|*.zen|projekt zentaril 1.x (.txt)|*.txt");
  prosba.initial_dir = katalog_wymiany(program_);
  const auto plik = program_.platform.file_dialogs->open_file(prosba);
  if (!plik) return;
  wybierz_plik(*plik);
}

bool Ttwstaw_tab::wybierz_plik(const std::string& plik) {
  wyczysc_zrodlo();
  st_FileName = nazwa_pliku(plik);
  const auto odrzuc = [&](const std::string& tekst) {
    program_.messages().show(tekst, program_.tytul_programu, platform::Icon::Warning);
    st_FileName.clear();
    Refresh();
    return false;
  };
  if (konczy_sie(plik, ".txt")) {
    // An old project is read when it is inserted; what is no file is refused now.
    if (!platform::check_regular_file(plik)) return odrzuc(komunikat_nieodczytanego_pliku(program_.komunikaty_jezyka, plik));
    zrodlo_txt_ = plik;
    lb_odcinki.push_back("odcinek1");
  } else {
    // Only a regular file is read: a FIFO would hold the window, a device
    // would fill the memory.
    std::string bajty;
    if (!platform::read_file(plik, bajty)) return odrzuc(komunikat_nieodczytanego_pliku(program_.komunikaty_jezyka, plik));
    IniDocument zrodlo = IniDocument::parse(decode_text(bajty, TextEncoding::ansi));
    // A drawing or a settings file has no profile to insert: it is no project.
    if (!ma_sekcje_projektu(zrodlo) || !ma_profil_projektu(zrodlo))
      return odrzuc(tekst_w_komunikacie(plik, 200) + "\n" +
                    (ma_sekcje_projektu(zrodlo)
                         ? read_lang_msg(program_, "msg_NotAProjectFileNoProfile",
                                         "To nie jest plik projektu: nie ma w nim żadnego profilu.")
                         : read_lang_msg(program_, "msg_NotAProjectFile",
                                         "To nie jest plik projektu: nie ma w nim żadnej sekcji pliku projektu.")));
    zrodlo_ = std::move(zrodlo);
    zrodlo_plik_ = plik;
    zrodlo_rozmiar_ = bajty.size();
    for (int k = 0; zrodlo_->has_section("p" + std::to_string(k)); ++k)
      lb_odcinki.push_back(
          zrodlo_->first_value("p" + std::to_string(k), "nazwa").value_or("profil" + std::to_string(k + 1)));
  }
  lb_odcinki_Selected.assign(lb_odcinki.size(), false);
  lb_odcinki_ItemIndex = lb_odcinki.empty() ? -1 : 0;
  Refresh();
  return true;
}

void Ttwstaw_tab::lb_odcinkiDblClick() {
  if (lb_odcinki_ItemIndex >= 0 && static_cast<std::size_t>(lb_odcinki_ItemIndex) < lb_odcinki.size())
    e_tab_nazwa = lb_odcinki[static_cast<std::size_t>(lb_odcinki_ItemIndex)];
  Refresh();
}

void Ttwstaw_tab::lb_odcinkiKeyDown(char32_t key, bool ctrl) {
  if (ctrl && (key == U'A' || key == U'a')) {
    lb_odcinki_Selected.assign(lb_odcinki.size(), true);
    Refresh();
  }
}

Ttwstaw_tab::Wstawienie Ttwstaw_tab::wstaw_kopie(std::set<std::uint16_t>& nowe_idp, KontekstOdczytu& kontekst) {
  auto& odcinki = program_.odcinki;
  kontekst = KontekstOdczytu{};
  kontekst.forma = forma_liczb(program_);
  kontekst.program = &program_;
  // Each round reads the source once: the nodes it may declare are what its
  // text could describe, for all its profiles together.
  kontekst.budzet_wezlow = budzet_wezlow(zrodlo_rozmiar_);
  const std::uint16_t main_typosz_id = domyslny_typoszereg_profili(*zrodlo_, kontekst);
  // The source's profile ids and their copies' ids; the names of the copied nodes.
  std::map<std::int32_t, std::uint16_t> kopie;
  std::set<std::uint16_t> idp_rundy;
  std::set<std::string> nazwy_wezlow;
  for (std::size_t k = 0; k < lb_odcinki.size(); ++k) {
    if (k >= lb_odcinki_Selected.size() || !lb_odcinki_Selected[k]) continue;
    const int biezacy = std::min<int>(program_.biezacy_odcinek, static_cast<int>(odcinki.size()) - 1);
    const int ind = biezacy - (cb_InsertBefore ? 1 : 0);
    const std::uint16_t nowy = prof_kreator(program_, static_cast<std::int16_t>(ind), e_tab_nazwa, false, false);
    if (nowy == brak_indeksu) return Wstawienie::limit_profili;
    program_.biezacy_odcinek = nowy;
    nowe_idp.insert(odcinki[nowy].idp);
    idp_rundy.insert(odcinki[nowy].idp);
    const std::string sekcja = "p" + std::to_string(k);
    try {
      odczytaj_tabele(*zrodlo_, static_cast<int>(k), odcinki[nowy], kontekst, main_typosz_id, true);
    } catch (const BladPlikuProjektu& e) {
      // A count past the limits has been said by the reader already.
      if (!e.zgloszony()) program_.messages().show(e.what(), program_.tytul_programu, platform::Icon::Warning);
      return Wstawienie::blad_odczytu;
    } catch (const std::exception& e) {
      program_.messages().show(e.what(), program_.tytul_programu, platform::Icon::Warning);
      return Wstawienie::blad_odczytu;
    }
    if (!e_tab_nazwa.empty()) odcinki[nowy].nazwa = e_tab_nazwa;
    kopie.emplace(zrodlo_->read_int(sekcja, "idp", static_cast<std::int32_t>(k) + 1), odcinki[nowy].idp);
    for (const wezel& w : odcinki[nowy].wezly)
      if (!w.wez.empty()) nazwy_wezlow.insert(w.wez);
  }
  // The copies' crossings linked to another profile of the source: to its
  // copy, or to no profile when that one stayed in another file.
  for (odcinek& o : odcinki) {
    if (!idp_rundy.contains(o.idp)) continue;
    for (kolizja& c : o.kolizje) {
      if (c.profil_pol == 0) continue;
      if (const auto it = kopie.find(c.profil_pol); it != kopie.end()) {
        c.profil_pol = it->second;
      } else if (!zrodlo_biezace_) {
        c.profil_pol = c.wezel_pol = 0;
        c.odl_pol = 0;
      }
    }
  }
  // The source's manholes of the copied nodes: those bound to a copied node
  // by its name (the manhole's node list) or by a link. A manhole is added
  // once: not when the project holds one bound to the same node already. The
  // bindings the project holds are gathered once, so that each source manhole
  // is looked up, not compared with every manhole of the project.
  auto& studzienki = program_.biezacy_projekt.studzienki_projektu;
  std::unordered_set<std::string> po_nazwach;
  std::unordered_set<std::string> po_linkach;
  for (const mat_studzienka& m : studzienki) {
    if (!m.adds.wezly.empty()) po_nazwach.insert(m.adds.wezly);
    else po_linkach.insert(m.inlets);
  }
  std::vector<mat_studzienka> nowe;
  if (const IniSection* s = zrodlo_->section("sumps")) {
    // The first line of each key, as a look-up of the key finds it.
    std::unordered_map<std::string, const IniLine*> linie;
    linie.reserve(s->lines.size());
    for (const IniLine& l : s->lines)
      if (l.has_value) linie.try_emplace(male_ascii(l.key), &l);
    const int naglowek = s->header_lines.empty() ? 0 : s->header_lines.front();
    for (std::size_t j = 0;; ++j) {
      const auto linia = linie.find("m_st" + std::to_string(j));
      if (linia == linie.end()) break;
      mat_studzienka st;
      try {
        linia2sump(linia->second->value, st, naglowek, kontekst);
      } catch (const std::exception&) {
        continue;
      }
      std::string linki = linki_kopii(st.inlets, kopie, zrodlo_biezace_);
      const bool po_nazwie = !st.adds.wezly.empty() && nazwy_wezlow.contains(st.adds.wezly);
      if (!po_nazwie && (!st.adds.wezly.empty() || linki_kopii(st.inlets, kopie, false).empty())) continue;
      if (po_nazwie ? !po_nazwach.insert(st.adds.wezly).second : !po_linkach.insert(linki).second) continue;
      st.inlets = std::move(linki);
      nowe.push_back(std::move(st));
    }
  }
  // Manholes past what the project file holds: the insert is refused, the
  // message names the counts.
  if (!miejsce_na_studzienki(program_, nowe.size())) return Wstawienie::limit_studzienek;
  studzienki.insert(studzienki.end(), std::make_move_iterator(nowe.begin()), std::make_move_iterator(nowe.end()));
  return Wstawienie::wstawiono;
}

std::size_t Ttwstaw_tab::profili_na_runde() const {
  if (!zrodlo_ || lb_odcinki.empty()) return 1;
  std::size_t ile = 0;
  for (std::size_t k = 0; k < lb_odcinki.size() && k < lb_odcinki_Selected.size(); ++k)
    ile += lb_odcinki_Selected[k] ? 1 : 0;
  return ile;
}

void Ttwstaw_tab::sb_okClick() {
  auto& odcinki = program_.odcinki;
  if (odcinki.empty()) return;
  if (l_ProfileName_Tag == 1) {
    const int ile = std::clamp(se_Quantity, 1, 200);
    const auto limit = [&] {
      program_.messages().show(komunikat_limitu_profili(program_), program_.tytul_programu, platform::Icon::Warning);
    };
    // Profiles past the limit: refused before anything changes.
    if (odcinki.size() + static_cast<std::size_t>(ile) * profili_na_runde() > limit_profili) {
      limit();
      ModalResult = platform::mrCancel;
      Close();
      return;
    }
    // What the insert changes, so that one stopped on its way is taken back whole.
    const std::uint16_t biezacy_przed = program_.biezacy_odcinek;
    const std::int16_t glowny_przed = program_.biezacy_projekt.profil_glowny;
    const std::size_t studzienek_przed = program_.biezacy_projekt.studzienki_projektu.size();
    std::set<std::uint16_t> nowe_idp;
    bool wstawiono = true;
    // Every round reads the source alike: the first one's read is told.
    std::optional<KontekstOdczytu> odczyt;
    for (int i = 0; i < ile && wstawiono; ++i) {
      if (zrodlo_ && !lb_odcinki.empty()) {
        KontekstOdczytu kontekst;
        const Wstawienie w = wstaw_kopie(nowe_idp, kontekst);
        if (!odczyt) odczyt = std::move(kontekst);
        if (w == Wstawienie::limit_profili) limit();
        wstawiono = w == Wstawienie::wstawiono;
        continue;
      }
      const int biezacy = std::min<int>(program_.biezacy_odcinek, static_cast<int>(odcinki.size()) - 1);
      const int ind = biezacy - (cb_InsertBefore ? 1 : 0);
      const std::string nazwa =
          e_tab_nazwa.empty() ? "profil" + std::to_string(new_profil_number(program_, "profil")) : e_tab_nazwa;
      const std::uint16_t nowy = prof_kreator(program_, static_cast<std::int16_t>(ind), nazwa, false, false);
      if (nowy == brak_indeksu) {
        limit();
        wstawiono = false;
        break;
      }
      program_.biezacy_odcinek = nowy;
      nowe_idp.insert(odcinki[nowy].idp);
      // An old text project fills the new profile with its nodes.
      if (!zrodlo_txt_.empty() && wstaw_stary_plik && !wstaw_stary_plik(zrodlo_txt_)) wstawiono = false;
      if (!zrodlo_txt_.empty() && !e_tab_nazwa.empty()) odcinki[nowy].nazwa = e_tab_nazwa;
    }
    if (!wstawiono) {
      // Taken back whole: the project is as it was before OK.
      for (std::size_t i = odcinki.size(); i-- > 0;)
        if (nowe_idp.contains(odcinki[i].idp)) usun_profil(program_, static_cast<std::uint16_t>(i));
      auto& studzienki = program_.biezacy_projekt.studzienki_projektu;
      if (studzienki.size() > studzienek_przed)
        studzienki.erase(studzienki.begin() + static_cast<std::ptrdiff_t>(studzienek_przed), studzienki.end());
      program_.biezacy_projekt.profil_glowny = glowny_przed;
      program_.biezacy_odcinek = std::min<std::uint16_t>(biezacy_przed, static_cast<std::uint16_t>(odcinki.size() - 1));
      ModalResult = platform::mrCancel;
      if (program_.okno_glowne) program_.okno_glowne->tabs_odswiez(program_.biezacy_odcinek);
      Close();
      return;
    }
    program_.flagi_projektu[f_zmodyfikowany] = 1;
    // What the read took other than the file held, as opening the file says it.
    if (odczyt && !zrodlo_biezace_) pokaz_komunikaty_odczytu(program_, zrodlo_plik_, *odczyt);
  } else if (program_.biezacy_odcinek < odcinki.size()) {
    odcinki[program_.biezacy_odcinek].nazwa = e_tab_nazwa;
    program_.flagi_projektu[f_zmodyfikowany] = 1;
  }
  ModalResult = platform::mrOk;
  // Profiles inserted or renamed change the joins by name.
  przelicz_projekt(program_);
  if (program_.okno_glowne) program_.okno_glowne->tabs_odswiez(program_.biezacy_odcinek);
  Close();
}

}  // namespace zen
