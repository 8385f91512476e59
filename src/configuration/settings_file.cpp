#include "configuration/settings_file.h"

#include "configuration/options_context.h"
#include "configuration/settings_calc_plant_autofill.h"
#include "configuration/settings_hooks.h"
#include "configuration/settings_keys.h"
#include "configuration/settings_sections.h"
#include "configuration/settings_tables.h"
#include "configuration/ttopcje.h"
#include "model/encoding.h"
#include "model/fnv_hash.h"
#include "model/ini_text.h"
#include "model/text_file_check.h"
#include "model/title_block_page.h"
#include "model/warnings.h"
#include "model/write_failure_text.h"
#include "platform/atomic_file.h"
#include "platform/folders.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <set>
#include <stdexcept>

namespace zen {

namespace {

// The list writer's sink: lines appended to the shared line list.
class ListSink final : public SettingsSink {
public:
  explicit ListSink(StringList& lines) : lines_(lines) {}
  void section(const std::string& name) override { lines_.add("[" + name + "]"); }
  void put(const std::string& key, const std::string& value) override {
    // A value is one line: line breaks inside it would start new keys.
    std::string line = key + "=" + value;
    for (char& c : line)
      if (c == '\r' || c == '\n') c = ' ';
    lines_.add(std::move(line));
  }
  void erase_section(const std::string&) override {}
  bool is_list() const override { return true; }

private:
  StringList& lines_;
};

// The in-place writer's sink: keys set into the file's document.
class DocumentSink final : public SettingsSink {
public:
  explicit DocumentSink(IniDocument& document) : document_(document) {}
  void section(const std::string& name) override {
    current_ = name;
    document_.add_section(name);
  }
  void put(const std::string& key, const std::string& value) override { document_.set(current_, key, value); }
  void erase_section(const std::string& name) override { document_.erase_section(name); }
  bool is_list() const override { return false; }

private:
  IniDocument& document_;
  std::string current_;
};

// A sink that only notes what a writer claims: the keys it sets and the
// sections it rewrites whole. It stands for the in-place writer.
class WlasnoscSink final : public SettingsSink {
public:
  void section(const std::string& name) override { current_ = to_lower(name); }
  void put(const std::string& key, const std::string& value) override {
    (void)value;
    klucze_.insert(current_ + '\n' + to_lower(key));
  }
  void erase_section(const std::string& name) override { cale_.insert(to_lower(name)); }
  bool is_list() const override { return false; }

  bool klucz(std::string_view sekcja, std::string_view key) const {
    return klucze_.contains(to_lower(sekcja) + '\n' + to_lower(key));
  }
  bool cala(std::string_view sekcja) const { return cale_.contains(to_lower(sekcja)); }

private:
  std::string current_;
  std::set<std::string> klucze_;
  std::set<std::string> cale_;
};

Ttopcje& okno(OptionsContext& program) {
  if (!program.okno_opcji) throw std::logic_error("the options dialog does not exist yet");
  return *program.okno_opcji;
}

const KeyTable& tabela_flagi_kosztow() {
  static const KeyTable t{"calc",
                          {KeyRow("SaveCalcParamsInZEN", P, 0, Form::Flag,
                                  Bind{[](const Stan& s) -> Value { return s.kosztorys().SaveCalcParamsInZEN; },
                                       [](Stan& s, const Value& v) {
                                         s.kosztorys().SaveCalcParamsInZEN = detail::as_bool(v);
                                       }},
                                  Def::flag(false))}};
  return t;
}

// The cost parameters travel with this word.
bool z_parametrami_kosztow(Slowo slowo, bool f) {
  return slowo == Slowo::opcje || (slowo == Slowo::koszt && !f) || (slowo == Slowo::plik && f);
}

// Steps 2 to 7 of both writers, in their order.
void zapisz(SettingsSink& sink, Stan& s, const std::string& plik) {
  const Slowo w = s.slowo;
  const Slowa bit = bit_slowa(w);
  const bool opcje_lub_plik = w == Slowo::opcje || w == Slowo::plik;
  if (w == Slowo::opcje_koszt) sekcje::zapisz_calc_okno(sink, s);
  if (z_parametrami_kosztow(w, s.kosztorys().SaveCalcParamsInZEN)) sekcje::zapisz_calc_parametry(sink, s);
  if (opcje_lub_plik) {
    sekcje::zapisz_uklad_wentylacja(sink, s);
    zapisz_klucze(sink, s, tabela_inne(), bit, blok(O | P));
    zapisz_klucze(sink, s, tabela_format(), bit, blok(O | P));
    sekcje::zapisz_autouzup_1(sink, s);
    sekcje::zapisz_warstwy_linie_font(sink, s);
    sekcje::zapisz_drawing_titles(sink, s);
  }
  if (w == Slowo::opcje) {
    sekcje::zapisz_columns_nazwa_rys_firma(sink, s);
    zapisz_klucze(sink, s, tabela_inne(), O, blok(O));
    sekcje::zapisz_rysunek(sink, s);
    sekcje::zapisz_autouzup_2(sink, s);
    sekcje::zapisz_autofilling(sink, s);
    sekcje::zapisz_dane_kolumn(sink, s);
    sekcje::zapisz_crossing_colors_rules(sink, s);
  }
  if (opcje_lub_plik || w == Slowo::close) sekcje::zapisz_table_content(sink, s);
  if (w == Slowo::plik) {
    zapisz_klucze(sink, s, tabela_flagi_kosztow(), P, nullptr);
    sekcje::zapisz_dane_proj(sink, s, plik);
    zapisz_klucze(sink, s, tabela_format(), P, blok(P));
    zapisz_klucze(sink, s, tabela_inne(), P, blok(P));
    sekcje::zapisz_uklad_oczyszczalnia(sink, s);
  }
}

Stan stan_programu(OptionsContext& program, Ttopcje& o, PolaProjektu& pola, Slowo slowo) {
  return Stan{program, o.kontrolki, o.zmienne, pola, slowo, o.jezyk(), o.separator};
}

void ostrzez_o_blednych(OptionsContext& program, const std::vector<std::string>& bledne, const std::string& nazwa) {
  constexpr std::size_t kPokazane = 10;
  std::string lista;
  for (std::size_t i = 0; i < bledne.size() && i < kPokazane; ++i) lista += "\n" + bledne[i];
  if (bledne.size() > kPokazane) lista += "\n...";
  const std::string wzor = read_lang_msg(
      program, "msg_SettingsFileDamaged",
      "Plik ustawień \"%s\" zawiera błędne wartości. Przyjęto dla nich wartości domyślne:");
  program.messages().show(formatuj_s(wzor, nazwa) + lista, program.tytul_programu, platform::Icon::Warning);
}

// Steps 2 to 9 of the reader, on copies that replace the live state at the end.
void czytaj(OptionsContext& program, const IniDocument& dokument, Slowo w, const std::string& nazwa) {
  Ttopcje& o = okno(program);
  OptionStore kontrolki = o.kontrolki;
  ZmienneOpcji zmienne = o.zmienne;
  kosztorysy koszty = program.kosztorysy_projektu;
  PolaProjektu pola = pola_projektu(program);
  Stan s{program, kontrolki, zmienne, pola, w, o.jezyk(), o.separator};
  s.dokument = &dokument;
  s.koszty = &koszty;
  const Slowa bit = bit_slowa(w);

  // 2. Once on, the flag stays on; no read turns it off. A language switch
  // leaves it alone: it decides what the open project's file carries.
  if (w != Slowo::koszt && w != Slowo::lang && !koszty.SaveCalcParamsInZEN)
    koszty.SaveCalcParamsInZEN = dokument.read_flag("calc", "SaveCalcParamsInZEN", false);
  // 3, 4. Cost-window keys and cost parameters.
  if (w == Slowo::opcje) sekcje::czytaj_calc_okno(s);
  if (z_parametrami_kosztow(w, koszty.SaveCalcParamsInZEN)) sekcje::czytaj_calc_parametry(s);
  // 5. What "opcje" and "plik" share: what a project file carries. A language
  // switch takes none of it again, so the open project keeps its own values
  // (its scales, lines, layers, table rows), which it prints and saves.
  if (w == Slowo::opcje || w == Slowo::plik) {
    czytaj_klucze(s, tabela_inne(), bit, czytane(O | P));
    czytaj_klucze(s, tabela_format(), bit, [](const KeyRow& r) { return (r.read & L) != 0; });
    sekcje::czytaj_uklad_wentylacja(s);
    sekcje::czytaj_autouzup_teren(s);
    czytaj_klucze(s, tabela_inne(), bit, czytane(O | P | L));
    sekcje::czytaj_warstwy_linie(s);
    sekcje::czytaj_font_siatka(s);
    sekcje::czytaj_autouzup_wezel(s);
    sekcje::czytaj_drawing_titles_tab(s);
    sekcje::czytaj_table_content(s);
  }
  // 6. The language-dependent sections.
  if (w == Slowo::opcje || w == Slowo::lang) {
    czytaj_klucze(s, tabela_inne(), bit, czytane(O | L));
    sekcje::czytaj_sekcje_jezyka(s);
  }
  // 7. The rest of the options.
  if (w == Slowo::opcje) {
    czytaj_klucze(s, tabela_inne(), O, czytane(O));
    czytaj_klucze(s, tabela_program(), O, nullptr);
    sekcje::czytaj_reszta_opcji(s);
  }
  // 8. What only a project file carries.
  if (w == Slowo::plik) {
    czytaj_klucze(s, tabela_format(), P, czytane(P));
    sekcje::czytaj_dane_proj(s);
    czytaj_klucze(s, tabela_inne(), P, czytane(P));
    sekcje::czytaj_uklad_oczyszczalnia(s);
  }

  // The whole file is read: the copies take the place of the live state.
  o.kontrolki = std::move(kontrolki);
  o.zmienne = std::move(zmienne);
  program.kosztorysy_projektu = std::move(koszty);
  zapisz_pola_projektu(program, pola);
  if (!s.bledne.empty()) ostrzez_o_blednych(program, s.bledne, nazwa);
  // 9. Then what the read does beyond the store, once the options it uses are in force.
  o.var2contr("");
  zastosuj_skutki(program, s.skutki);
  if (program.okno_glowne) program.okno_glowne->ustawienia_wczytane();
}

// The list writer replaces a whole settings file with the subset "opcje".
// What the file holds beyond that subset (the recent files, the print
// settings, the window's state and the column widths that the closing
// writes, the import folders, keys of other programs' versions) is carried
// into the lines from `od` on, so that a save loses none of it. A key belongs
// to the subset when the in-place writer of the subset sets it, a section when
// that writer rewrites it whole (and the drawing names while the subset
// writes them); a key the lines hold already is not written twice.
void zachowaj_cudze_klucze(OptionsContext& program, Ttopcje& o, const std::string& plik, std::size_t od) {
  const IniDocument stary = load_ini(plik);
  if (stary.sections().empty()) return;
  PolaProjektu pola = pola_projektu(program);
  Stan s = stan_programu(program, o, pola, Slowo::opcje);
  WlasnoscSink wlasne;
  zapisz(wlasne, s, plik);
  StringList& linie = program.linie_robocze;
  std::string tekst;
  for (std::size_t i = od; i < linie.size(); ++i) {
    tekst += linie[i];
    tekst += '\n';
  }
  const IniDocument zapisane = IniDocument::parse(tekst);
  for (const IniSection& sekcja : stary.sections()) {
    if (wlasne.cala(sekcja.name) || (equals_ignore_case(sekcja.name, "nazwa_rys") && zapisane.has_section("nazwa_rys")))
      continue;
    bool naglowek = false;
    for (const IniLine& line : sekcja.lines) {
      // A key written twice reads as its last line: that one is carried.
      if (!line.has_value || stary.find(sekcja.name, line.key) != &line) continue;
      if (wlasne.klucz(sekcja.name, line.key) || zapisane.has_key(sekcja.name, line.key)) continue;
      if (!naglowek) linie.add("[" + sekcja.name + "]");
      naglowek = true;
      linie.add(line.key + "=" + ini_value_text(line.value));
    }
  }
}

}  // namespace

void zastosuj_skutki(OptionsContext& program, const SkutkiOdczytu& skutki) {
  if (skutki.bez_metryki && program.ts_InfoTable) program.ts_InfoTable->ustaw_bez_metryki(*skutki.bez_metryki);
  if (skutki.przypisz_kolumny && program.okno_glowne) program.okno_glowne->przypisz_kolumny(0);
  if (skutki.panel_oczyszczalni && program.okno_glowne) {
    if (*skutki.panel_oczyszczalni == 0) program.okno_glowne->aktual();
    else if (*skutki.panel_oczyszczalni == 1) program.okno_glowne->aktual_filtr();
  }
}

void zapisz_opcje_ll(OptionsContext& program, const std::string& plik, std::string_view typ, bool clear_ll) {
  Ttopcje& o = okno(program);
  if (clear_ll) program.linie_robocze.clear();
  PolaProjektu pola = pola_projektu(program);
  Stan s = stan_programu(program, o, pola, slowo_z_tekstu(typ));
  const std::size_t od = program.linie_robocze.size();
  ListSink sink(program.linie_robocze);
  zapisz(sink, s, plik);
  sekcje::zachowaj_sekcje(sink, s, plik);
  sekcje::zachowaj_opcje_kosztorysu(sink, s, plik);
  if (s.slowo == Slowo::opcje && !plik.empty()) zachowaj_cudze_klucze(program, o, plik, od);
}

bool zapisz_opcje(OptionsContext& program, const std::string& plik, std::string_view typ) {
  Ttopcje& o = okno(program);
  IniDocument dokument = load_ini(plik);
  PolaProjektu pola = pola_projektu(program);
  Stan s = stan_programu(program, o, pola, slowo_z_tekstu(typ));
  DocumentSink sink(dokument);
  zapisz(sink, s, plik);
  return write_ini_file(plik, std::move(dokument));
}

void czytaj_opcje_z_tekstu(OptionsContext& program, std::string_view bajty, std::string_view typ,
                           const std::string& nazwa) {
  TextEncoding uzyte = TextEncoding::ansi;
  const IniDocument dokument = decode_ini(bajty, &uzyte);
  program.kodowanie_pliku = uzyte;
  czytaj(program, dokument, slowo_z_tekstu(typ), nazwa);
}

void czytaj_opcje_z_dokumentu(OptionsContext& program, const IniDocument& dokument, std::string_view typ,
                              const std::string& nazwa) {
  czytaj(program, dokument, slowo_z_tekstu(typ), nazwa);
}

void czytaj_opcje(OptionsContext& program, const std::string& plik, std::string_view typ) {
  std::string bajty;
  if (!platform::read_file(plik, bajty)) {
    bajty.clear();
    // A file not yet made gives the defaults in silence; one that is there
    // and cannot be read gives them with the reason.
    std::error_code error;
    if (std::filesystem::exists(plik, error))
      program.messages().show(
          wypelnij_komunikat(read_lang_msg(program, "msg_SettingsUnreadable",
                                           "Nie można odczytać ustawień z pliku: %s%sUżyto ustawień domyślnych."),
                             {plik, opis_bledu_odczytu(program.komunikaty_jezyka) + "\n"}),
          program.tytul_programu, platform::Icon::Warning);
  }
  czytaj_opcje_z_tekstu(program, bajty, typ, plik);
}

std::optional<std::string_view> linia_do_porownania(std::string_view linia, bool& w_tytulach) {
  if (linia.size() >= 2 && linia.front() == '[' && linia.back() == ']') {
    const std::string_view sekcja = linia.substr(1, linia.size() - 2);
    w_tytulach = false;
    for (const std::string_view p : przedrostki_sekcji_jezyka()) {
      if (sekcja.size() <= p.size() || !equals_ignore_case(sekcja.substr(0, p.size()), p)) continue;
      w_tytulach = equals_ignore_case(p, "drawing_titles_");
      return linia.substr(0, p.size() + 1);
    }
    return linia;
  }
  if (w_tytulach) return std::nullopt;
  return linia;
}

bool zapisz_linie_robocze(OptionsContext& program, const std::string& plik) {
  return platform::write_file_atomic(plik, encode_text(program.linie_robocze.text(), TextEncoding::utf8, true));
}

std::string domyslny_plik_ustawien(const OptionsContext& program) {
  return program.katalog_konfiguracji + "zentaril.ini";
}

std::string plik_ustawien(const OptionsContext& program) {
  const std::string& zwiazany = program.biezacy_projekt.plik_konfiguracji;
  if (zwiazany.empty()) return domyslny_plik_ustawien(program);
  std::error_code error;
  if (!std::filesystem::exists(zwiazany, error)) return zwiazany;  // made by its first write
  std::string bajty;
  if (!std::filesystem::is_regular_file(zwiazany, error) || !platform::read_file(zwiazany, bajty) ||
      !czyta_sie_jak_plik_ustawien(bajty))
    return domyslny_plik_ustawien(program);
  return zwiazany;
}

namespace {

// The sections settings files hold; a name ending in "_" is followed by a language.
constexpr std::string_view kSekcjeUstawien[] = {
    "format", "inne", "program", "calc", "calc_r", "calc_m", "calc_s", "uklad", "autouzup", "warstwy", "linie",
    "lines", "font", "nazwa_rys", "firma", "rysunek", "dane", "dane_szer", "dane_prec", "dane_proj", "pliki",
    "pliki_metryka", "pliki_skojarzone", "drukowanie", "drawing_titles_", "columns_", "autofilling_",
    "crossingcolors_", "rules_", "table_content_"};

bool sekcja_ustawien(std::string_view nazwa) {
  const std::string male = to_lower(std::string(nazwa));
  for (const std::string_view s : kSekcjeUstawien) {
    if (s.back() == '_' ? male.size() > s.size() && male.compare(0, s.size(), s) == 0 : male == s) return true;
  }
  return false;
}

std::string_view bez_odstepow(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// The key under which the user store keeps the answer for one file.
std::string klucz_zgody(const std::string& plik) {
  std::error_code error;
  const std::filesystem::path pelna = std::filesystem::weakly_canonical(plik, error);
  const std::string nazwa = error ? plik : pelna.string();
  const std::uint64_t skrot = fnv1a(nazwa);
  static constexpr char kCyfry[] = "0123456789abcdef";
  std::string klucz = "settings_file_";
  for (int i = 60; i >= 0; i -= 4) klucz += kCyfry[(skrot >> i) & 0xF];
  return klucz;
}

}  // namespace

bool czyta_sie_jak_plik_ustawien(std::string_view bajty) {
  if (bajty.substr(0, 3) == "\xEF\xBB\xBF") bajty.remove_prefix(3);
  bool sekcja = false;
  while (!bajty.empty()) {
    const std::size_t koniec = bajty.find('\n');
    const std::string_view linia = bez_odstepow(bajty.substr(0, koniec));
    bajty.remove_prefix(koniec == std::string_view::npos ? bajty.size() : koniec + 1);
    // Binary bytes, or a line end inside a line (its writer would split it):
    // of the control characters only TAB and the item separator U+001E.
    if (!std::all_of(linia.begin(), linia.end(), [](char c) { return bajt_tekstu(c) && c != '\r' && c != '\f'; }))
      return false;
    if (linia.empty() || linia.front() == ';') continue;
    if (linia.front() == '[' && linia.back() == ']') {
      if (!sekcja_ustawien(bez_odstepow(linia.substr(1, linia.size() - 2)))) return false;
      sekcja = true;
    } else if (!sekcja || linia.find('=') == std::string_view::npos) {
      return false;
    }
  }
  return sekcja;
}

std::optional<std::string> odmowa_pliku_ustawien(const OptionsContext& program, const std::string& plik,
                                                 std::string_view bajty) {
  if (czyta_sie_jak_plik_ustawien(bajty)) return std::nullopt;
  const ZawartoscPliku z = sprawdz_plik_tekstowy(bajty, true) == ZawartoscPliku::binarna
                               ? ZawartoscPliku::binarna
                               : ZawartoscPliku::bez_sekcji_ustawien;
  return komunikat_odrzuconego_pliku(program, plik, "msg_KindSettingsFile", "plik ustawień", z);
}

std::optional<bool> zgoda_na_plik_ustawien(const OptionsContext& program, const std::string& plik) {
  if (!program.platform.user_store) return std::nullopt;
  const auto zapisana = program.platform.user_store->read(klucz_zgody(plik));
  if (!zapisana || zapisana->empty()) return std::nullopt;
  return *zapisana == "1";
}

void zapamietaj_zgode_na_plik_ustawien(OptionsContext& program, const std::string& plik, bool zgoda) {
  if (program.platform.user_store) program.platform.user_store->write(klucz_zgody(plik), zgoda ? "1" : "0");
}

std::string plik_ustawien_fabrycznych(const OptionsContext& program) {
  const std::string w_konfiguracji = program.katalog_konfiguracji + "nofile.ini";
  std::error_code error;
  if (std::filesystem::is_regular_file(w_konfiguracji, error)) return w_konfiguracji;
  return program.katalog_programu + "nofile.ini";
}

void czytaj_ustawienia_startowe(OptionsContext& program) {
  TextEncoding uzyte = TextEncoding::ansi;
  const IniDocument dokument = load_ini(domyslny_plik_ustawien(program), &uzyte);
  program.kodowanie_ustawien = uzyte;
  const auto folder = [&](const char* key, const std::string& fallback) {
    std::string value = dokument.read("inne", key, fallback);
    return platform::with_trailing_slash(value.empty() ? fallback : value);
  };
  program.katalog_projektow = folder("userzendir", program.katalog_dokumentow + "projects/");
  program.katalog_kosztorysow = folder("usercalcdir", program.katalog_dokumentow + "calculations/");
  // The open and save dialogs start in these folders: one that is missing is
  // made, and one that cannot be made gives way to the documents folder. While
  // the documents folder is the program's own (no folder of the user's could
  // be had), nothing is made among the program's files.
  const bool w_programie = program.katalog_dokumentow == program.katalog_programu;
  for (std::string* katalog : {&program.katalog_projektow, &program.katalog_kosztorysow})
    if (!platform::folder_exists(*katalog) && (w_programie || !platform::make_folder(*katalog)))
      *katalog = program.katalog_dokumentow;
}

}  // namespace zen
