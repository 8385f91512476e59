#include "quantities/plik_kosztorysu.h"

#include "configuration/options_context.h"
#include "configuration/settings_file.h"
#include "model/encoding.h"
#include "model/number_forms.h"
#include "model/project_description.h"
#include "model/utils.h"
#include "model/warnings.h"
#include "model/write_failure_text.h"
#include "platform/atomic_file.h"
#include "quantities/biblioteka_pozycji.h"
#include "quantities/kosztorysuj.h"
#include "quantities/przeliczenie.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <limits>

namespace zen {

namespace {

// A value on one line: the line breaks inside it become spaces.
std::string jedna_linia(std::string_view tekst) {
  std::string s(tekst);
  std::replace(s.begin(), s.end(), '\r', ' ');
  std::replace(s.begin(), s.end(), '\n', ' ');
  return s;
}

std::string bez_koncowych_spacji(std::string_view tekst) {
  while (!tekst.empty() && (tekst.back() == ' ' || tekst.back() == '\t')) tekst.remove_suffix(1);
  return std::string(tekst);
}

std::string wartosc_elementu(const koszt_material& m, char separator) {
  std::string w;
  append_utf8(w, m.rodzaj);
  char jedn[16];
  std::snprintf(jedn, sizeof jedn, "%.3d", static_cast<int>(m.main.jedn));
  w += separator_pol;
  w += std::to_string(m.main.kod);
  w += separator_pol;
  w += jedn;
  w += separator_pol;
  w += format_fixed(m.norma, 5, separator);
  w += separator_pol;
  w += std::to_string(m.cena);
  w += separator_pol;
  w += jedna_linia(bez_koncowych_spacji(m.main.nazwa));
  return w;
}

// A value that cannot be read: the text `wzor` of the language filled with
// the place (section and key) and what stands there.
struct BladOdczytu : std::runtime_error {
  BladOdczytu(const std::string& wzor, std::string_view sekcja, std::string_view klucz, std::string_view co)
      : std::runtime_error(
            wypelnij_komunikat(wzor, {"[" + tekst_w_komunikacie(sekcja) + "] \"" + tekst_w_komunikacie(klucz) + "\"",
                                      tekst_w_komunikacie(co)})) {}
};

double real_z(const IniDocument& d, std::string_view sek, std::string_view klucz, const TekstyBledowKosztow& t) {
  const std::string tekst = d.read(sek, klucz, "0");
  const auto v = parse_real_any(tekst);
  if (!v) throw BladOdczytu(t.nie_liczba, sek, klucz, tekst);
  return *v;
}

std::int64_t calkowita_z(std::string_view tekst, std::int64_t od, std::int64_t do_, std::string_view sek,
                         std::string_view klucz, const TekstyBledowKosztow& t) {
  const auto v = parse_int64(tekst);
  if (!v) throw BladOdczytu(t.nie_calkowita, sek, klucz, tekst);
  if (*v < od || *v > do_) throw BladOdczytu(t.poza_zakresem, sek, klucz, tekst);
  return *v;
}

std::string tytul_okna(const OptionsContext& program) { return "___" + program.tytul_programu + "___"; }

std::string nazwa_pliku(const std::string& plik) { return std::filesystem::path(plik).filename().string(); }

// Asks for the file of a never-saved estimate; the chosen name with ".kst".
bool wybierz_plik(OptionsContext& program, kosztorys& e, const std::string& proponowana) {
  if (!program.platform.file_dialogs) return false;
  platform::FileDialogRequest r;
  r.filter = read_lang_msg(program, "d_CalcSaveFilter", "kosztorys zentaril (.kst)|*.kst");
  r.title = read_lang_msg(program, "d_CalcSave", "Zapisz kosztorys");
  r.file_name = proponowana;
  r.initial_dir = program.katalog_kosztorysow;
  r.default_ext = "kst";
  const auto wybor = program.platform.file_dialogs->save_file(r);
  if (!wybor) return false;
  std::filesystem::path p(*wybor);
  std::error_code ec;
  if (std::filesystem::exists(p, ec)) program.katalog_kosztorysow = p.parent_path().string() + "/";
  p.replace_extension(".kst");
  e.plik = p.string();
  return true;
}

// Writes one estimate and tells the user when it was not written.
void zapisz_z_komunikatem(OptionsContext& program, std::uint16_t nr) {
  const kosztorys& e = program.kosztorysy_projektu.lista_kosztorysow[nr];
  switch (Koszt_zapisz(program, nr, e.plik)) {
    case wynik_zapisu_kosztorysu::zapisany:
      break;
    case wynik_zapisu_kosztorysu::bez_elementow:
      program.messages().show(
          wypelnij_komunikat(read_lang_msg(program, "msg_CalcEmptyNotSaved",
                                           "Kosztorys nie ma elementów i nie został zapisany: %s"),
                             {e.plik}),
          program.tytul_programu, platform::Icon::Warning);
      break;
    case wynik_zapisu_kosztorysu::blad_zapisu:
      program.messages().show(
          wypelnij_komunikat(read_lang_msg(program, "msg_CalcNotSaved", "Nie można zapisać kosztorysu: %s"),
                             {e.plik}) +
              opis_bledu_zapisu(program.komunikaty_jezyka),
          program.tytul_programu, platform::Icon::Error);
      break;
  }
}

}  // namespace

std::string tekst_kosztorysu(OptionsContext& program, std::uint16_t kos_nr) {
  const kosztorys& e = program.kosztorysy_projektu.lista_kosztorysow.at(kos_nr);
  const char sep = program.ustawienia_modelu.forma.separator;
  zapisz_opcje_ll(program, "", "koszt", true);
  std::vector<std::string> linie(program.linie_robocze.lines.begin(), program.linie_robocze.lines.end());
  linie.push_back("[dane_proj]");
  for (std::string& l : linie_dane_proj(e.dane_proj)) linie.push_back(jedna_linia(l));
  linie.push_back("[format]");
  linie.push_back("utf=1");
  std::size_t j = 0;
  for (std::size_t k = 0; k < e.elementy.size(); ++k) {
    const koszt_element& el = e.elementy[k];
    const koszt_parametry& n = el.parametry;
    linie.push_back("[e" + std::to_string(k + 1) + "]");
    linie.push_back("opis=" + jedna_linia(el.opis));
    linie.push_back("ilosc=" + format_real(el.ilosc, sep));
    linie.push_back("spec=" + jedna_linia(el.spec));
    linie.push_back("n_vat=" + std::to_string(n.n_vat));
    const std::pair<const char*, double> stawki[] = {{"n_kpR", n.n_kpR},   {"n_kzM", n.n_kzM}, {"n_kpS", n.n_kpS},
                                                    {"n_zR", n.n_zR},     {"n_zM", n.n_zM},   {"n_zS", n.n_zS},
                                                    {"n_zkpR", n.n_zkpR}, {"n_zkzM", n.n_zkzM}, {"n_zkpS", n.n_zkpS}};
    for (const auto& [klucz, v] : stawki) linie.push_back(std::string(klucz) + "=" + format_real(v, sep));
    for (const koszt_pozycja& p : el.pozycje) {
      linie.push_back("[p" + std::to_string(++j) + "]");
      linie.push_back("el_idx=" + std::to_string(k + 1));
      linie.push_back("pomR=" + std::to_string(p.pomR));
      linie.push_back("pomM=" + std::to_string(p.pomM));
      linie.push_back("pomS=" + std::to_string(p.pomS));
      linie.push_back("opis=" + jedna_linia(p.opis));
      linie.push_back("spec=" + jedna_linia(p.spec));
      linie.push_back("ilosc=" + format_real(p.ilosc, sep));
      if (!p.knr_nr.empty()) linie.push_back("knr_nr=" + jedna_linia(p.knr_nr));
      linie.push_back("kat_nr=" + jedna_linia(p.kat_nr));
      linie.push_back("kat_jedn=" + std::to_string(p.kat_jedn));
      linie.push_back("kat_nazwa=" + jedna_linia(p.kat_nazwa));
      linie.push_back("kat_tab=" + std::to_string(p.kat_tab));
      linie.push_back("kat_kol=" + std::to_string(p.kat_kol));
      linie.push_back("kat_wer=" + std::to_string(p.kat_wer));
      if (p.wartosc.wart_netto != 0) linie.push_back("wart_netto=" + std::to_string(p.wartosc.wart_netto));
      std::size_t m = 0;
      for (const koszt_material& it : p.materialy)
        linie.push_back("m" + std::to_string(++m) + "=" + wartosc_elementu(it, sep));
    }
  }
  std::string tekst;
  for (const std::string& l : linie) {
    tekst += l;
    tekst += "\r\n";
  }
  return encode_text(tekst, TextEncoding::utf8, true);
}

wynik_zapisu_kosztorysu Koszt_zapisz(OptionsContext& program, std::uint16_t kos_nr, const std::string& plik) {
  kosztorys& e = program.kosztorysy_projektu.lista_kosztorysow.at(kos_nr);
  if (e.elementy.empty()) return wynik_zapisu_kosztorysu::bez_elementow;
  if (!platform::write_file_atomic(plik, tekst_kosztorysu(program, kos_nr)))
    return wynik_zapisu_kosztorysu::blad_zapisu;
  e.zmieniony = false;
  return wynik_zapisu_kosztorysu::zapisany;
}

std::optional<kosztorys> czytaj_kosztorys(const IniDocument& d, const std::string& nazwa, std::string* blad,
                                          const TekstyBledowKosztow& t) {
  kosztorys e;
  e.plik = nazwa;
  try {
    for (const IniSection& s : d.sections()) {
      const std::string& sek = s.name;
      if (sek.empty()) continue;
      if (sek[0] == 'e') {
        koszt_element el;
        el.opis = d.read(sek, "opis", "Element");
        el.ilosc = real_z(d, sek, "ilosc", t);
        el.spec = d.read(sek, "spec");
        koszt_wstaw_element(e, el);
      } else if (sek[0] == 'p') {
        koszt_pozycja p = koszt_czytaj_poz_from_ini(d, sek, koszt_pozycja{});
        p.ilosc = real_z(d, sek, "ilosc", t);
        const auto el_idx = calkowita_z(d.read(sek, "el_idx", "0"), 1, static_cast<std::int64_t>(e.elementy.size()),
                                        sek, "el_idx", t);
        const auto el_nr = static_cast<std::uint16_t>(el_idx - 1);
        const auto poz_nr = koszt_wstaw_pozycje(
            e, el_nr, static_cast<std::uint16_t>(e.elementy[el_nr].pozycje.size()), p, nullptr);
        for (int n = 1;; ++n) {
          const std::string klucz = "m" + std::to_string(n);
          const auto v = d.value(sek, klucz);
          if (!v) break;
          if (v->empty()) continue;
          const std::vector<std::string_view> pola = podziel_pola(*v);
          if (pola.size() < 5 || pola[0].empty()) throw BladOdczytu(t.za_malo_pol, sek, klucz, *v);
          koszt_material m;
          m.rodzaj = static_cast<char16_t>(decode_utf8(pola[0], 0).code_point);
          m.main.kod = static_cast<std::int32_t>(
              calkowita_z(pola[1], 0, std::numeric_limits<std::int32_t>::max(), sek, klucz, t));
          m.main.jedn = static_cast<std::uint8_t>(calkowita_z(pola[2], 0, 255, sek, klucz, t));
          const auto norma = parse_real_any(trim_blanks(pola[3]));
          if (!norma) throw BladOdczytu(t.norma, sek, klucz, pola[3]);
          m.norma = *norma;
          m.cena = static_cast<std::uint32_t>(
              calkowita_z(pola[4], 0, std::numeric_limits<std::uint32_t>::max(), sek, klucz, t));
          m.cena_kat = m.cena;
          if (pola.size() >= 6) m.main.nazwa = std::string(pola[5]);
          koszt_wstaw_material(e, el_nr, poz_nr, m);
        }
      }
    }
  } catch (const std::exception& ex) {
    if (blad) *blad = ex.what();
    return std::nullopt;
  }
  e.dane_proj = czytaj_dane_proj(d);
  e.zmieniony = false;
  e.znak = 1;
  return e;
}

bool ma_sekcje_kosztorysu(const IniDocument& d) {
  for (const IniSection& s : d.sections()) {
    const std::string nazwa = to_lower(s.name);
    if (nazwa == "dane_proj" || nazwa == "format" || nazwa == "calc") return true;
    if (nazwa.size() > 1 && (nazwa[0] == 'e' || nazwa[0] == 'p') &&
        nazwa.find_first_not_of("0123456789", 1) == std::string::npos)
      return true;
  }
  return false;
}

bool Koszt_otworz(OptionsContext& program, const std::string& plik, std::string* blad) {
  const TekstyBledowKosztow teksty = teksty_bledow_kosztow(program);
  std::string bajty;
  if (!platform::read_file(plik, bajty)) {
    if (blad) *blad = komunikat_nieodczytanego_pliku(program.komunikaty_jezyka, plik);
    return false;
  }
  const IniDocument d = decode_ini(bajty);
  if (!ma_sekcje_kosztorysu(d)) {
    // A picture or an empty file would open as an empty estimate named after it.
    if (blad)
      *blad = wypelnij_komunikat(read_lang_msg(program, "msg_NotAnEstimateFile", "To nie jest plik kosztorysu: %s"), {plik});
    return false;
  }
  std::string powod;
  std::optional<kosztorys> e = czytaj_kosztorys(d, plik, &powod, teksty);
  if (!e) {
    if (blad) *blad = plik + ": " + powod;
    return false;
  }
  czytaj_opcje_z_dokumentu(program, d, "koszt", plik);
  kosztorysy& k = program.kosztorysy_projektu;
  e->parametry = k.parametry;
  e->JobRate = k.JobRate;
  k.lista_kosztorysow.push_back(std::move(*e));
  program.koszty.biezacy_kosztorys = static_cast<std::uint16_t>(k.lista_kosztorysow.size() - 1);
  return true;
}

std::string proponowana_nazwa_kosztorysu(const std::string& tekst) {
  return usun_znaki_niedozwolone(bez_polskich_znakow(zamien_wszystkie(" ", "_", tekst)));
}

bool zapisz_kosztorys_nr(OptionsContext& program, std::uint16_t nr) {
  kosztorysy& k = program.kosztorysy_projektu;
  if (nr >= k.lista_kosztorysow.size()) return false;
  kosztorys& e = k.lista_kosztorysow[nr];
  // The name is proposed from the estimate's own description, so that each
  // estimate gets its own name.
  if (e.plik.empty())
    wybierz_plik(program, e, proponowana_nazwa_kosztorysu(e.dane_proj.miejscowosc + "-" + e.dane_proj.inwestor));
  if (e.plik.empty()) return false;
  zapisz_z_komunikatem(program, nr);
  return true;
}

std::string a_CalcSaveExecute(OptionsContext& program) {
  kosztorysy& k = program.kosztorysy_projektu;
  if (k.lista_kosztorysow.empty()) return tytul_okna(program);
  const std::uint16_t nr = std::min<std::uint16_t>(program.koszty.biezacy_kosztorys,
                                                   static_cast<std::uint16_t>(k.lista_kosztorysow.size() - 1));
  zapisz_kosztorys_nr(program, nr);
  return tytul_okna(program) + " - " + nazwa_pliku(k.lista_kosztorysow[nr].plik);
}

std::string a_CalcSaveAsExecute(OptionsContext& program) {
  kosztorysy& k = program.kosztorysy_projektu;
  if (k.lista_kosztorysow.empty()) return tytul_okna(program);
  const std::uint16_t nr = std::min<std::uint16_t>(program.koszty.biezacy_kosztorys,
                                                   static_cast<std::uint16_t>(k.lista_kosztorysow.size() - 1));
  const std::string dawny = k.lista_kosztorysow[nr].plik;
  k.lista_kosztorysow[nr].plik.clear();
  std::string podpis = a_CalcSaveExecute(program);
  kosztorys& e = k.lista_kosztorysow[nr];
  if (e.plik.empty()) {
    e.plik = dawny;
    podpis = tytul_okna(program) + " - " + nazwa_pliku(dawny);
  }
  return podpis;
}

std::optional<std::string> a_CalcOpenExecute(OptionsContext& program) {
  if (!program.platform.file_dialogs) return std::nullopt;
  platform::FileDialogRequest r;
  r.filter = read_lang_msg(program, "d_CalcOpenFilter", "kosztorys zentaril (.kst)|*.kst");
  r.title = read_lang_msg(program, "d_CalcOpen", "Otwórz kosztorys");
  r.initial_dir = program.katalog_kosztorysow;
  const std::vector<std::string> pliki = program.platform.file_dialogs->open_files(r);
  if (pliki.empty()) return std::nullopt;
  std::error_code ec;
  if (std::filesystem::exists(pliki.front(), ec))
    program.katalog_kosztorysow = std::filesystem::path(pliki.front()).parent_path().string() + "/";
  std::vector<std::string> bledy;
  for (const std::string& plik : pliki) {
    std::string blad;
    if (!Koszt_otworz(program, plik, &blad)) bledy.push_back(blad);
  }
  if (!bledy.empty()) {
    std::string tekst = read_lang_msg(program, "msg_CalcNotRead", "Nie można odczytać kosztorysu:");
    for (const std::string& b : bledy) tekst += "\n" + b;
    program.messages().show(tekst, program.tytul_programu, platform::Icon::Error);
  }
  const wynik_przeliczenia w = przelicz(program.kosztorysy_projektu, program.koszty,
                                        program.ustawienia_modelu.forma.zaokraglanie);
  if (!w.ok) program.messages().show(w.blad, program.tytul_programu, platform::Icon::Error);
  return tytul_okna(program);
}

std::string a_CalcSaveAllExecute(OptionsContext& program) {
  kosztorysy& k = program.kosztorysy_projektu;
  const std::size_t n = k.lista_kosztorysow.size();
  for (std::size_t i = 0; i < n; ++i) zapisz_kosztorys_nr(program, static_cast<std::uint16_t>(i));
  if (k.lista_kosztorysow.empty()) return tytul_okna(program);
  const std::size_t nr = std::min<std::size_t>(program.koszty.biezacy_kosztorys, n - 1);
  return tytul_okna(program) + " - " + nazwa_pliku(k.lista_kosztorysow[nr].plik);
}

platform::Answer czy_zapis_kosztorys(OptionsContext& program) {
  const kosztorysy& k = program.kosztorysy_projektu;
  if (k.lista_kosztorysow.empty()) return platform::Answer::No;
  const std::size_t nr = std::min<std::size_t>(program.koszty.biezacy_kosztorys, k.lista_kosztorysow.size() - 1);
  const kosztorys& e = k.lista_kosztorysow[nr];
  if (!e.zmieniony || e.elementy.empty()) return platform::Answer::No;
  const platform::Answer a =
      program.messages().ask(read_lang_msg(program, "msg_FileSaveQuestion", "Czy zapisać bieżące dane?"),
                             program.tytul_programu, platform::Buttons::YesNoCancel, platform::Icon::Question);
  if (a == platform::Answer::Yes) a_CalcSaveExecute(program);
  return a;
}

}  // namespace zen
