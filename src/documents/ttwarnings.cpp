#include "documents/ttwarnings.h"

#include "configuration/options_context.h"
#include "configuration/ttopcje.h"
#include "model/encoding.h"
#include "model/number_forms.h"
#include "model/warnings.h"
#include "platform/atomic_file.h"
#include "platform/derived_file.h"
#include "model/write_failure_text.h"

#include <array>
#include <charconv>

namespace zen {

namespace {

// The logical columns the check requires, and whether the last node needs them
// too (length, slope and diameter belong to the section after a node).
struct Wymagana {
  kolumna id;
  bool na_ostatnim;
};
constexpr std::array<Wymagana, 7> wymagane = {{{k_ter, true},
                                               {k_dno, true},
                                               {k_zag, true},
                                               {k_dlug, false},
                                               {k_spad, false},
                                               {k_fi, false},
                                               {k_odl, true}}};

std::string male_ascii(std::string t) {
  for (char& c : t)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return t;
}

}  // namespace

bool TtWarnings::err_lok(std::uint16_t, std::uint16_t) {
  error_del(program_, u'd');
  if (widok == nullptr) return true;
  bool wynik = true;
  const int wiersze = widok->wiersze_siatki();
  const int kolumny = widok->kolumny_siatki();
  const std::string komentarz =
      male_ascii(program_.okno_opcji ? program_.okno_opcji->zmienne.nazwy_kolumn[rk_kom] : "Komentarz");
  const std::string etykieta = read_lang_msg(program_, "msg_NoValueError", "brak wartości");
  for (int wiersz = 2; wiersz < wiersze; ++wiersz) {
    const bool ostatni = wiersz == wiersze - 1;
    for (int kol = 0; kol < kolumny; ++kol) {
      bool wymagany = false;
      for (const Wymagana& w : wymagane)
        if (program_.mapa_kolumn[w.id] == kol && (w.na_ostatnim || !ostatni)) wymagany = true;
      if (!wymagany || !widok->komorka(kol, wiersz).empty()) continue;
      wynik = false;
      error_spec e;
      e.kind = u'd';
      e.label = etykieta;
      e.message = wypelnij_komunikat("[%s], %s: %d", {widok->komorka(kol, 0), komentarz, format_int(wiersz - 1)});
      e.profile = static_cast<std::uint16_t>(kol);
      e.node = static_cast<std::uint16_t>(wiersz);
      e.colour = kolor_bledu;
      error_add(program_, e);
    }
  }
  return wynik;
}

void TtWarnings::wypelnij() {
  lb_err_Items.clear();
  for (std::size_t i = 0; i < program_.lista_ostrzezen.size(); ++i) {
    const error_spec& e = program_.lista_ostrzezen[i];
    lb_err_Items.push_back(format_int(static_cast<std::int64_t>(i)) + "=" + e.label + " | " + e.message);
  }
  if (lb_err_ItemIndex >= static_cast<int>(lb_err_Items.size())) lb_err_ItemIndex = -1;
}

void TtWarnings::FormShow() {
  err_lok();
  wypelnij();
  if (!Visible) return;
  if (widok) widok->pokaz_dane();
  if (lb_err_ItemIndex < 0 && !lb_err_Items.empty()) lb_err_ItemIndex = 0;
  sb_GoToNode_Enabled = true;
}

int TtWarnings::pokaz() {
  lb_err_ItemIndex = -1;
  Visible = true;
  FormShow();
  const int wynik = ShowModal();
  FormClose();
  return wynik;
}

void TtWarnings::FormClose() {
  if (lb_err_Items.empty()) return;
  std::string tekst;
  for (const std::string& linia : lb_err_Items) tekst += linia + "\r\n";
  const std::string plik = program_.katalog_konfiguracji + "error.log";
  // The name is the program's own: a link standing there is replaced, not written through.
  if (!platform::write_derived_file_atomic(plik, encode_ansi_or_utf8(tekst)))
    program_.messages().show(wypelnij_komunikat(
                                 read_lang_msg(program_, "msg_FileSaveError", "Nie można zapisać pliku %s"), {plik}) +
                                 opis_bledu_zapisu(program_.komunikaty_jezyka),
                             program_.tytul_programu, platform::Icon::Error);
}

TtWarnings::WygladPozycji TtWarnings::lb_errDrawItem(int index, int szerokosc_etykiety) const {
  WygladPozycji w;
  w.pudelko_prawa = szerokosc_etykiety + 8;
  w.tekst_x = szerokosc_etykiety + 12;
  if (index < 0 || index >= static_cast<int>(lb_err_Items.size())) return w;
  const std::string& tekst = lb_err_Items[static_cast<std::size_t>(index)];
  std::size_t numer = 0;
  const auto [koniec, blad] = std::from_chars(tekst.data(), tekst.data() + tekst.size(), numer);
  if (blad == std::errc{} && numer < program_.lista_ostrzezen.size()) {
    const error_spec& e = program_.lista_ostrzezen[numer];
    w.etykieta = e.label;
    w.komunikat = e.message;
    w.kolor = e.colour;
  } else {
    // An item whose warning is gone shows its text as it stands.
    w.komunikat = std::string(koniec, tekst.data() + tekst.size());
  }
  return w;
}

const error_spec* TtWarnings::wybrany() const {
  if (lb_err_ItemIndex < 0 || lb_err_ItemIndex >= static_cast<int>(lb_err_Items.size())) return nullptr;
  const std::string& tekst = lb_err_Items[static_cast<std::size_t>(lb_err_ItemIndex)];
  std::size_t numer = 0;
  const auto [koniec, blad] = std::from_chars(tekst.data(), tekst.data() + tekst.size(), numer);
  if (blad != std::errc{} || koniec == tekst.data() + tekst.size() || *koniec != '=') return nullptr;
  if (numer >= program_.lista_ostrzezen.size()) return nullptr;
  return &program_.lista_ostrzezen[numer];
}

void TtWarnings::pokaz_kom(bool dbl) {
  const error_spec* e = wybrany();
  if (e == nullptr) return;
  if (e->kind == u'k') {
    if (kosztorys && kosztorys->na_ekranie()) kosztorys->zaznacz_wezel(e->profile);
    return;
  }
  if (widok == nullptr) return;
  // A place that is no longer there (the profile or node deleted since, or
  // never computed) leads nowhere.
  const bool profil_jest = e->profile < program_.odcinki.size();
  const bool wezel_jest = profil_jest && e->node < program_.odcinki[e->profile].wezly.size();
  const int wiersz_wezla = e->node + 2;
  switch (e->kind) {
    case u'2': {
      if (!profil_jest) return;
      const std::uint16_t profil = e->profile;
      const std::uint8_t teren = program_.mapa_kolumn[k_ter];
      widok->pokaz_profil(profil);
      if (dbl) widok->dodaj_wezel();
      widok->zaznacz(teren < widok->kolumny_siatki() ? teren : -1, widok->wiersze_siatki() - 1);
      return;
    }
    case u'd':
      if (e->profile >= widok->kolumny_siatki() || e->node < 2 || e->node >= widok->wiersze_siatki()) return;
      widok->zaznacz(e->profile, e->node);
      return;
    case u'l':
      if (!wezel_jest) return;
      widok->pokaz_profil(e->profile);
      widok->zaznacz(-1, wiersz_wezla);
      return;
    case u'r':
    case u'u':
      if (!wezel_jest) return;
      widok->pokaz_profil(e->profile);
      widok->zaznacz(0, wiersz_wezla);
      return;
    // A profile of length 0: the node whose chainage brings it back; an
    // object: its cell.
    case u'o':
    case u's': {
      const std::uint8_t kolumna = program_.mapa_kolumn[e->kind == u'o' ? k_odl : k_obiekt];
      if (!wezel_jest || kolumna >= widok->kolumny_siatki()) return;
      widok->pokaz_profil(e->profile);
      widok->zaznacz(kolumna, wiersz_wezla);
      return;
    }
    default:
      return;
  }
}

void TtWarnings::lb_errDblClick() {
  pokaz_kom(true);
  Close();
}

void TtWarnings::pm_WarningsPopup() {
  const bool kosztorys_widoczny = kosztorys != nullptr && kosztorys->na_ekranie();
  a_AddPositionToRMS_Visible = mi_UseExistingItem_Visible = N_Estimate_Visible = mi_AddToIgnored_Visible =
      kosztorys_widoczny;
}

void TtWarnings::a_AddPositionToRMSClick() {
  const error_spec* e = wybrany();
  if (e == nullptr || kosztorys == nullptr) return;
  kosztorys->dodaj_pozycje("!" + e->message, 20);
}

void TtWarnings::mi_UseExistingItemClick() {
  const error_spec* e = wybrany();
  if (e == nullptr || kosztorys == nullptr) return;
  // The warning is answered once the library holds the alias.
  if (!kosztorys->uzyj_istniejacej(e->message)) return;
  lb_err_Items.erase(lb_err_Items.begin() + lb_err_ItemIndex);
  if (lb_err_ItemIndex >= static_cast<int>(lb_err_Items.size())) lb_err_ItemIndex = static_cast<int>(lb_err_Items.size()) - 1;
  Refresh();
}

void TtWarnings::mi_AddToIgnoredClick() {
  const error_spec* e = wybrany();
  if (e == nullptr || kosztorys == nullptr) return;
  kosztorys->dodaj_do_ignorowanych(e->message);
}

void TtWarnings::mi_Copy2ClipboardClick() {
  std::string tekst;
  for (std::size_t i = 0; i < lb_err_Items.size(); ++i) {
    if (i > 0) tekst += "\r\n";
    tekst += lb_err_Items[i];
  }
  if (program_.platform.clipboard) program_.platform.clipboard->set_text(tekst);
}

}  // namespace zen
