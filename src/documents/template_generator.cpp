// Making documents from templates: the header, the block tree filled from the
// project, the document written beside the settings and opened.
#include "configuration/options_context.h"
#include "documents/ttskojarzone.h"
#include "model/number_forms.h"
#include "model/text_file_check.h"
#include "model/warnings.h"
#include "model/write_failure_text.h"
#include "platform/atomic_file.h"
#include "platform/derived_file.h"
#include "platform/folders.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>

namespace zen {

namespace {

// The item order of a profile's crossings: by chainage, equal chainages in list order.
std::vector<int> kolejnosc_kolizji(const odcinek& o) {
  std::vector<int> idx(o.kolizje.size());
  for (std::size_t i = 0; i < idx.size(); ++i) idx[i] = static_cast<int>(i);
  auto pikietaz = [&](int i) {
    const kolizja& k = o.kolizje[static_cast<std::size_t>(i)];
    return k.odl_wezla + k.odleglosc;
  };
  std::stable_sort(idx.begin(), idx.end(), [&](int a, int b) { return pikietaz(a) < pikietaz(b); });
  return idx;
}

// The file name of a document (without folder and type): the project file's
// name without its type, " - " and the template's output name, so the
// documents of two projects do not take each other's place; the output name
// alone for a project without a file.
std::string nazwa_dokumentu(const std::string& plik_projektu, const std::string& nazwa_wyjscia) {
  const std::string projekt = std::filesystem::path(plik_projektu).stem().string();
  return projekt.empty() ? nazwa_wyjscia : projekt + " - " + nazwa_wyjscia;
}

std::vector<int> od_do(int pierwszy, int ile) {
  std::vector<int> v;
  for (int i = 0; i < ile; ++i) v.push_back(pierwszy + i);
  return v;
}

}  // namespace

void Ttskojarzone::set_okna(ProjectRefresh* odswiezanie, TemplateHooks* zaczepy, const EstimateSource* kosztorysy) {
  odswiezanie_ = odswiezanie;
  zaczepy_ = zaczepy;
  kosztorysy_ = kosztorysy;
}

void Ttskojarzone::komunikat(std::string_view klucz, std::string_view domyslny,
                             std::initializer_list<std::string_view> wstawki) {
  if (!program_.platform.messages) return;
  program_.messages().show(wypelnij_komunikat(read_lang_msg(program_, klucz, domyslny), wstawki),
                           program_.tytul_programu, platform::Icon::Warning);
}

head_info Ttskojarzone::info_plik(const std::string& plik) {
  std::string bajty;
  const std::string tekst = platform::read_file(plik, bajty) ? tekst_szablonu(bajty) : std::string();
  return czytaj_naglowek(tekst, plik, re.CurrText().font, re.CurrText().size,
                         [&](std::string_view w) { return wypelnij_linie(w, "txt", 0, 0, 0, 0); });
}

std::optional<std::vector<int>> Ttskojarzone::instancje_bloku(std::string_view nazwa,
                                                              std::span<const int> rodzice) const {
  const OptionsContext& p = program_;
  const int bez_odcinka = static_cast<int>(p.biezacy_odcinek);
  // The profile of a list block: the enclosing block's number, else the current profile.
  auto profil = [&]() -> const odcinek* {
    const int i = rodzice.empty() ? bez_odcinka : rodzice[0];
    if (i < 0 || static_cast<std::size_t>(i) >= p.odcinki.size()) return nullptr;
    return &p.odcinki[static_cast<std::size_t>(i)];
  };
  auto rozmiar = [](const auto& v) { return static_cast<int>(v.size()); };
  if (nazwa == "prof") return p.odcinki.empty() ? std::vector<int>{} : std::vector<int>{bez_odcinka};
  if (nazwa == "profs") return od_do(0, rozmiar(p.odcinki));
  if (nazwa == "sump") return od_do(0, rozmiar(p.biezacy_projekt.studzienki_projektu));
  if (nazwa == "amat") {
    const int k = zaczepy_ ? zaczepy_->cb_NetworkType() : 0;
    const auto& lista = k >= 1 && k <= 7 ? p.biezacy_projekt.materialy_sieci[static_cast<std::size_t>(k - 1)]
                                         : p.biezacy_projekt.materialy;
    return od_do(0, rozmiar(lista));
  }
  if (nazwa == "mat" || nazwa == "dan" || nazwa == "osl" || nazwa == "kol") {
    const odcinek* o = profil();
    if (!o) return std::vector<int>{};
    if (nazwa == "mat") return od_do(0, rozmiar(o->materialy));
    if (nazwa == "dan") return od_do(0, rozmiar(o->wezly));
    if (nazwa == "osl") return od_do(0, rozmiar(o->oslonowe));
    return kolejnosc_kolizji(*o);
  }
  const EstimateSource* k = kosztorysy_;
  if (!k || k->ilosc_kosztorysow() <= 0) return std::nullopt;
  auto rodzic = [&](std::size_t i) { return i < rodzice.size() ? rodzice[i] : -1; };
  if (nazwa == "rms_r" || nazwa == "rms_m" || nazwa == "rms_s") return od_do(0, k->ilosc_rms(nazwa.back()));
  if (nazwa == "element_all") return od_do(0, k->ilosc_super_elementow());
  if (nazwa == "position_all")
    return rodzic(0) < 0 ? std::vector<int>{} : od_do(0, k->ilosc_super_pozycji(rodzic(0)));
  if (nazwa == "calculation")
    return k->print_OnlyActiveTab() ? std::vector<int>{k->biezacy_kosztorys()} : od_do(0, k->ilosc_kosztorysow());
  if (nazwa == "element") return rodzic(0) < 0 ? std::vector<int>{} : od_do(0, k->ilosc_elementow(rodzic(0)));
  if (nazwa == "position")
    return rodzic(1) < 0 ? std::vector<int>{} : od_do(0, k->ilosc_pozycji(rodzic(1), rodzic(0)));
  if (nazwa == "material")
    return rodzic(2) < 0 ? std::vector<int>{} : od_do(0, k->ilosc_materialow(rodzic(2), rodzic(1), rodzic(0)));
  return std::nullopt;
}

bool Ttskojarzone::wypelnij_wzorzec(const std::string& zmienna, bool run_it) {
  calc_no_ = el_no_ = pos_no_ = pos_tab_no_ = 0;
  re.clear();
  std::string bajty;
  if (!platform::read_file(zmienna, bajty)) {
    if (platform::last_read_failure().error == ENOENT)
      komunikat("msg_FileMissing", "Pliku nie znaleziono: %s%s",
                {"\r\n", zmienna + opis_bledu_odczytu(program_.komunikaty_jezyka)});
    else if (program_.platform.messages)
      program_.messages().show(komunikat_nieodczytanego_pliku(program_.komunikaty_jezyka, zmienna),
                               program_.tytul_programu, platform::Icon::Warning);
    return false;
  }
  // A template is text: a picture or an archive under its name would become
  // a document of garbage.
  if (const ZawartoscPliku z = sprawdz_plik_tekstowy(bajty, false); z != ZawartoscPliku::tekst) {
    if (program_.platform.messages)
      program_.messages().show(
          komunikat_odrzuconego_pliku(program_, zmienna, "msg_KindDocumentTemplate", "szablon dokumentu", z),
          program_.tytul_programu, platform::Icon::Warning);
    return false;
  }
  const std::string tekst = tekst_szablonu(bajty);
  const head_info h = czytaj_naglowek(tekst, zmienna, re.CurrText().font, re.CurrText().size,
                                      [&](std::string_view w) { return wypelnij_linie(w, "txt", 0, 0, 0, 0); });
  if (h.zly_rozmiar) {
    komunikat("msg_TemplateBadFontSize",
              "Szablon %s:%s rozmiar czcionki \"%s\" nie jest liczbą całkowitą od 0 do 255.",
              {zmienna, "\r\n", *h.zly_rozmiar});
    return false;
  }
  // The type is also the document's extension: a shared template must not
  // make a program file and have the desktop run it.
  if (h.typ != "txt" && h.typ != "htm" && h.typ != "rtf") {
    komunikat("msg_TemplateBadType",
              "Szablon %s:%s typ dokumentu \"%s\" jest niedozwolony (dozwolone: txt, htm, rtf).",
              {zmienna, "\r\n", h.typ});
    return false;
  }
  re.CurrText().font = h.czcionka;
  re.CurrText().size = h.rozmiar_czcionki;

  const std::string tresc = tresc_szablonu(tekst, h.linie_naglowka);
  if (tresc.find_first_not_of(" \t\r\n") == std::string::npos) return false;
  std::string podzielony = rozdziel_znaczniki(tresc, h.typ);
  const bool rtf = h.typ == "rtf";
  const bool z_blokami = podzielony.find("\x0E_") != std::string::npos;

  tv_wzr.clear();
  std::vector<std::string> linie_dokumentu;
  if (!rtf || z_blokami) {
    if (!z_blokami) podzielony += "\r\n\x0E_\x0F";
    drzewo_kreator(podzielony, tv_wzr);
    drzewo_replikator(tv_wzr, [this](std::string_view n, std::span<const int> r) { return instancje_bloku(n, r); });
    const auto pomin = [this](std::string_view n, int l1, int l2, int l3) {
      if (!kosztorysy_ || kosztorysy_->ilosc_kosztorysow() <= 0) return false;
      if (l1 < 0 || l1 >= kosztorysy_->ilosc_kosztorysow() || l2 < 0 || l2 >= kosztorysy_->ilosc_elementow(l1) ||
          l3 < 0 || l3 >= kosztorysy_->ilosc_pozycji(l1, l2))
        return false;
      const auto narzut = kosztorysy_->narzuty(l1, l2, l3);
      return (n == "add_r" && narzut[0] == 0) || (n == "add_m" && narzut[1] == 0) || (n == "add_s" && narzut[2] == 0);
    };
    for (const WpisDokumentu& w : wpisy_dokumentu(tv_wzr, pomin, static_cast<int>(program_.biezacy_odcinek)))
      linie_dokumentu.push_back(
          wypelnij_linie(bez_znacznikow(w.wezel->opis), h.typ, w.l1, w.l2, w.l3, w.wpis_listy ? -1 : w.l4));
  } else {
    // Without blocks a rich-text document is the template's lines, one paragraph each.
    for_each_line(podzielony, [&](std::string_view l, int) { wypelnij_linie(l, "rtf", 0, 0, 0, 0); });
  }

  // Documents go to the user's documents folder, where a user looks for them,
  // under a name that tells the projects apart; one the user may have edited
  // is not replaced unasked.
  platform::make_folder(program_.katalog_dokumentow);
  const std::string sciezka =
      program_.katalog_dokumentow + nazwa_dokumentu(program_.plik_projektu, h.nazwa_pliku) + "." + h.typ;
  std::error_code blad;
  if (std::filesystem::exists(std::filesystem::symlink_status(sciezka, blad)) && program_.platform.messages &&
      program_.messages().ask(wypelnij_komunikat(read_lang_msg(program_, "msg_DocumentReplaceQuestion",
                                                               "Dokument %s już istnieje.%sZastąpić go?"),
                                                 {sciezka, "\r\n"}),
                              program_.tytul_programu, platform::Buttons::YesNo,
                              platform::Icon::Question) != platform::Answer::Yes)
    return false;
  std::string wynik;
  if (rtf) {
    wynik = re.rtf();
  } else {
    std::string tekst_dok;
    for (const std::string& l : linie_dokumentu) tekst_dok += l + "\r\n";
    wynik = bajty_dokumentu(tekst_dok, h.typ);
  }
  // The name is the program's own: a link standing there is replaced, not written through.
  if (!platform::write_derived_file_atomic(sciezka, wynik)) {
    komunikat("msg_DocumentWriteError", "Nie można zapisać dokumentu:%s%s",
              {"\r\n", sciezka + opis_bledu_zapisu(program_.komunikaty_jezyka)});
    return false;
  }
  dokument = sciezka;
  if (zaczepy_) zaczepy_->dokument_zapisany(sciezka);
  if (!run_it || !program_.platform.shell) return true;
  switch (program_.platform.shell->open_with_default(sciezka)) {
    case platform::OpenResult::Ok: break;
    case platform::OpenResult::NoAssociation: {
      // The document is written all the same: say where it is.
      const std::filesystem::path p(sciezka);
      komunikat("msg_DocumentNoApplication",
                "Dokument zapisano w pliku %s%sw katalogu %s%sNa tym komputerze żaden program nie otwiera plików tego "
                "typu.",
                {p.filename().string(), "\r\n", p.parent_path().string(), "\r\n"});
      break;
    }
    case platform::OpenResult::Failed:
      komunikat("msg_DocumentOpenError", "Nie można otworzyć dokumentu:%s%s", {"\r\n", sciezka});
      break;
  }
  return true;
}

bool Ttskojarzone::generuj(const std::string& plik) {
  const bool zrobiony = wypelnij_wzorzec(plik, true);
  if (zaczepy_) zaczepy_->szablon_uzyty(plik);
  return zrobiony;
}

}  // namespace zen
