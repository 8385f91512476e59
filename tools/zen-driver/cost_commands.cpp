// Cost-estimate commands of the driver: the catalogue file, the calculation
// scheme, the position library, the estimate file and the estimate made from a
// project.
#include "driver.h"

#include "model/encoding.h"
#include "model/ini_text.h"
#include "platform/atomic_file.h"
#include "model/text_file_check.h"
#include "model/utils.h"

#include "model/number_forms.h"
#include "quantities/biblioteka_pozycji.h"
#include "quantities/import_cennika.h"
#include "quantities/katalog_rms.h"
#include "quantities/kosztorysuj.h"
#include "quantities/plik_kosztorysu.h"
#include "quantities/teksty_bledow.h"
#include "quantities/ustawienia_ilosci.h"
#include "quantities/zestawienie.h"
#include "quantities/ttkosztorys.h"

#include <filesystem>
#include <iostream>

namespace zen::driver {

namespace {

// Reads the catalogue IN and writes it to OUT, as the catalogue window's open and save do.
int polecenie_catalog_copy(const std::vector<std::string>& args) {
  if (args.size() != 2) return 2;
  Sesja s = sesja_wlasna();
  kosztorysy k;
  stan_kosztow stan;
  const wynik_czytania_rms w = koszt_czytaj_katalog_rms(k, stan, args[0], false, {}, teksty_bledow_kosztow(*s.program));
  if (!w.ok) {
    std::cerr << "zen-driver: " << w.blad << "\n";
    return 1;
  }
  if (!koszt_zapisz_katalog_rms(k, stan, args[1])) {
    return odmowa_zapisu(s.program.get(), args[1]);
  }
  return 0;
}

// Reads the catalogue IN, merges the price list LIST of kind m (materials) or
// s (equipment) into it, as the catalogue window's import does, and writes it
// to OUT. A refused list writes nothing.
int polecenie_catalog_import(const std::vector<std::string>& args) {
  if (args.size() != 4 || (args[0] != "m" && args[0] != "s")) return 2;
  Sesja s = sesja_wlasna();
  const TekstyBledowKosztow teksty = teksty_bledow_kosztow(*s.program);
  kosztorysy k;
  stan_kosztow stan;
  const wynik_czytania_rms w = koszt_czytaj_katalog_rms(k, stan, args[2], false, {}, teksty);
  if (!w.ok) {
    std::cerr << "zen-driver: " << w.blad << "\n";
    return 1;
  }
  const char16_t rodzaj = args[0] == "m" ? u'm' : u's';
  const wynik_importu_cennika i = koszt_import_sekocenbud(k, stan, rodzaj, args[1], RoundingMode::upward, {}, teksty);
  if (i.brak_pliku) return odmowa_odczytu(s.program.get(), args[1]);
  if (!i.ok) {
    std::cerr << "zen-driver: " << i.blad << "\n";
    return 1;
  }
  if (!koszt_zapisz_katalog_rms(k, stan, args[3])) {
    return odmowa_zapisu(s.program.get(), args[3]);
  }
  std::cout << "added " << i.dodane << ", priced " << i.zmienione << "\n";
  return 0;
}

// Reads the calculation scheme IN as the estimate creation reads it (the ANSI
// code page unless a byte-order mark names another) and writes its sections
// and keys to OUT in the ANSI code page with CR LF line ends (in UTF-8 with its
// byte-order mark when the code page cannot hold a text).
int polecenie_scheme_copy(const std::vector<std::string>& args) {
  if (args.size() != 2) return 2;
  Sesja s = sesja_wlasna();
  std::string bajty;
  if (!czytaj_plik(*s.program, args[0], bajty)) return 1;
  if (const ZawartoscPliku z = sprawdz_plik_tekstowy(bajty, true); z != ZawartoscPliku::tekst)
    return odmowa_rodzaju(*s.program, args[0], "msg_KindCalcScheme", "schemat kalkulacji", z);
  const IniDocument schemat = IniDocument::parse(decode_text(bajty, TextEncoding::ansi));
  if (!platform::write_file_atomic(args[1], encode_ansi_or_utf8(schemat.to_text()))) {
    return odmowa_zapisu(s.program.get(), args[1]);
  }
  return 0;
}

// Reads every position of the library IN, in the order of its sections, and
// writes each with the library writer of the position dialog into OUT (made
// anew). Norms that are numbers are written with the locale's separator,
// formulas as they stand.
int polecenie_library_copy(const std::vector<std::string>& args) {
  if (args.size() != 2) return 2;
  Sesja s = sesja_wlasna();
  std::string bajty;
  if (!czytaj_plik(*s.program, args[0], bajty)) return 1;
  if (const ZawartoscPliku z = sprawdz_plik_tekstowy(bajty, true); z != ZawartoscPliku::tekst)
    return odmowa_rodzaju(*s.program, args[0], "msg_KindPositionLibrary", "biblioteka pozycji", z);
  const auto plik = read_ini_file(args[0]);
  if (!plik) return odmowa_odczytu(s.program.get(), args[0]);
  const char sep = separator_z_lokalizacji();
  std::error_code ec;
  std::filesystem::remove(args[1], ec);
  try {
    for (const IniSection& sekcja : plik->sections()) {
      if (equals_ignore_case(sekcja.name, "format")) continue;
      // A section that stands for another is written as the alias dialog writes it.
      if (const auto cel = plik->value(sekcja.name, "alias")) {
        if (!zapisz_alias_biblioteki(args[1], sekcja.name, *cel)) {
          return odmowa_zapisu(s.program.get(), args[1]);
        }
        continue;
      }
      koszt_pozycja pusta;
      pusta.klucz = sekcja.name;
      koszt_pozycja poz = koszt_czytaj_poz_from_ini(*plik, sekcja.name, pusta);
      std::vector<std::string> uwagi;
      int n = 0;
      for (const element_biblioteki& e : elementy_pozycji(*plik, sekcja.name, &uwagi)) {
        while (plik->value(sekcja.name, std::to_string(++n)).value_or("").empty()) {}
        koszt_material m;
        m.rodzaj = e.rodzaj;
        m.main.kod = e.indeks;
        if (e.rodzaj == u'm') {
          const std::string wartosc = plik->value(sekcja.name, std::to_string(n)).value_or("");
          const std::vector<std::string_view> pola = podziel_pola(wartosc);
          const std::string_view indeks = trim_blanks(pola[2]);
          m.main.jedn = static_cast<std::uint8_t>(std::stoi(std::string(indeks.substr(indeks.size() - 3))));
        }
        if (e.norma.find('@') != std::string::npos) m.norma_txt = e.norma;
        else m.norma = e.norma.empty() ? 0.0 : liczba(popraw_separator(e.norma, '.'));
        poz.materialy.push_back(std::move(m));
      }
      for (const std::string& u : uwagi) std::cerr << "zen-driver: " << u << "\n";
      if (!zapisz_pozycje_biblioteki(args[1], poz, sep)) {
        return odmowa_zapisu(s.program.get(), args[1]);
      }
    }
  } catch (const std::exception& e) {
    std::cerr << "zen-driver: " << e.what() << "\n";
    return 1;
  }
  return 0;
}

// Reads the estimate file IN and writes it to OUT, as "Otwórz" and "Zapisz" do.
int polecenie_estimate_copy(const std::vector<std::string>& args) {
  if (args.size() != 2) return 2;
  Sesja s = sesja_wlasna();
  std::string blad;
  if (!Koszt_otworz(*s.program, args[0], &blad)) {
    std::cerr << "zen-driver: " << blad << "\n";
    return 1;
  }
  const auto nr = s.program->koszty.biezacy_kosztorys;
  if (Koszt_zapisz(*s.program, nr, args[1]) != wynik_zapisu_kosztorysu::zapisany) {
    return odmowa_zapisu(s.program.get(), args[1]);
  }
  return 0;
}

std::string kwota(std::int32_t setne, char sep) { return format_fixed(setne / 100.0, 2, sep); }

void wypisz_wartosc(const koszt_wartosc& w, char sep) {
  std::cout << " netto " << kwota(w.netto, sep) << " vat " << kwota(w.vat, sep) << " brutto " << kwota(w.brutto, sep)
            << "\n";
}

void wypisz_drzewo(const kosztorysy& k, char sep) {
  for (std::size_t i = 0; i < k.lista_kosztorysow.size(); ++i) {
    const kosztorys& e = k.lista_kosztorysow[i];
    std::cout << "estimate " << i + 1 << ":";
    wypisz_wartosc(e.wartosc, sep);
    for (std::size_t el = 0; el < e.elementy.size(); ++el) {
      const koszt_element& x = e.elementy[el];
      std::cout << "  element " << el + 1 << " \"" << x.opis << "\" x " << format_real(x.ilosc, sep) << ":";
      wypisz_wartosc(x.wartosc, sep);
      for (std::size_t p = 0; p < x.pozycje.size(); ++p) {
        const koszt_pozycja& y = x.pozycje[p];
        std::cout << "    position " << p + 1 << " [" << y.klucz << "] \"" << y.opis << "\" " << koszt_zwroc_knr(y)
                  << " x " << format_real(y.ilosc, sep) << " " << koszt_jedn2txt(static_cast<std::uint8_t>(y.kat_jedn))
                  << " par " << format_real(y.par1_wart, sep) << ":";
        wypisz_wartosc(y.wartosc, sep);
        for (const koszt_material& m : y.materialy) {
          std::cout << "      ";
          std::cout << static_cast<char>(m.rodzaj) << " " << m.main.kod << " \"" << m.main.nazwa << "\" norm "
                    << format_fixed(m.norma, 5, sep) << " price " << kwota(static_cast<std::int32_t>(m.cena), sep)
                    << "\n";
        }
      }
    }
  }
}

// The project is drawn once before the estimate is made; the driver shows no window.
class ZrodloSterownika final : public ZrodloKosztorysowania {
public:
  explicit ZrodloSterownika(Program& p) : p_(p) {}
  void rysuj() override {}
  void zestawienie_materialow(int typ) override { zen::zestawienie_materialow(p_, typ, ustawienia_ilosci(p_)); }
  void pokaz_ostrzezenia() override {}

private:
  Program& p_;
};

// Makes an estimate of the project PROJECT with the calculation scheme, the
// position library and the catalogue given, and prints its tree with values.
int polecenie_estimate_make(const std::vector<std::string>& args) {
  if (args.size() != 4) return 2;
  Sesja s = sesja_wlasna();
  Program& p = *s.program;
  if (!otworz_i_rysuj(s, args[0])) return 1;
  p.kosztorysy_projektu.template_ = args[1];
  p.kosztorysy_projektu.library = args[2];
  const wynik_czytania_rms w =
      koszt_czytaj_katalog_rms(p.kosztorysy_projektu, p.koszty, args[3], false, {}, teksty_bledow_kosztow(p));
  if (!w.ok) {
    std::cerr << "zen-driver: " << w.blad << "\n";
    return 1;
  }
  ZrodloSterownika zrodlo(p);
  const bool ok = kosztorysuj(p, zrodlo, {});
  wypisz_komunikaty(s.fakes->messages);
  if (!ok) return 1;
  const char sep = p.ustawienia_modelu.forma.separator;
  wypisz_drzewo(p.kosztorysy_projektu, sep);
  for (const error_spec& e : p.lista_ostrzezen)
    if (e.kind == u'k') std::cout << "warning " << e.label << ": " << e.message << " (row " << e.profile << ")\n";
  return 0;
}

constexpr Command kPolecenia[] = {
    {"catalog-copy", "catalog-copy IN OUT             reads a labour, material and equipment catalogue and writes it",
     polecenie_catalog_copy},
    {"catalog-import", "catalog-import m|s LIST IN OUT  merges a materials or equipment price list into a catalogue",
     polecenie_catalog_import},
    {"scheme-copy", "scheme-copy IN OUT              reads a calculation scheme and writes it", polecenie_scheme_copy},
    {"library-copy", "library-copy IN OUT             reads a position library and writes it position by position",
     polecenie_library_copy},
    {"estimate-copy", "estimate-copy IN OUT            reads an estimate file and writes it", polecenie_estimate_copy},
    {"estimate-make", "estimate-make PROJECT SCHEME LIBRARY CATALOG\n"
                      "                                 makes an estimate of a project and prints its tree",
     polecenie_estimate_make},
};

}  // namespace

std::span<const Command> cost_commands() { return kPolecenia; }

}  // namespace zen::driver
