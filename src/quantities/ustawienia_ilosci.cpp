#include "quantities/ustawienia_ilosci.h"

#include "configuration/controls.h"
#include "configuration/option_store.h"
#include "configuration/option_vars.h"
#include "configuration/options_context.h"
#include "configuration/ttopcje.h"

namespace zen {

namespace {

std::array<bool, 6> zaznaczone_wiersze(const OptionStore& opcje, const char* siatka) {
  std::array<bool, 6> wynik{};
  const ControlKey klucz{kOknoGlowne, siatka};
  if (!opcje.find(klucz)) return wynik;
  const GridCells& g = opcje.grid(klucz);
  for (int r = 0; r < static_cast<int>(wynik.size()) && r < g.RowCount; ++r)
    wynik[static_cast<std::size_t>(r)] = g.cell(0, r) == "+";
  return wynik;
}

}  // namespace

UstawieniaIlosci ustawienia_ilosci(const OptionStore& opcje, const ZmienneOpcji& z, char separator,
                                   RoundingMode zaokraglanie) {
  UstawieniaIlosci u;
  u.podsypka = z.wysokosc_podsypki;
  u.obsypka = z.wysokosc_obsypki;
  u.nachylenie = z.nachylenie_nasypu;
  u.dodatek_nasypu = z.dodatek_szerokosci_nasypu;
  u.sciana_studzienki = z.grubosc_scianki_studzienki;
  u.rozkop = z.szerokosc_rozkopu;
  u.rozstaw_drenow = z.odstep_miedzy_rurami;
  u.warstwa_piasku = z.wysokosc_warstwy_piasku;
  u.warstwa_zwiru = z.wysokosc_warstwy_zwiru;
  u.prog_przepadu = z.prog_przepadu;
  u.mnoznik_spadku = z.mnoznik_spadku < 0 ? -1 : 1;
  u.separator = separator;
  u.zaokraglanie = zaokraglanie;
  const auto liczba = [&](const char* nazwa, int domyslna) {
    const ControlKey k{kOknoGlowne, nazwa};
    return opcje.find(k) ? opcje.value(k) : domyslna;
  };
  const auto pole = [&](const char* nazwa, bool domyslne) {
    const ControlKey k{kOknoGlowne, nazwa};
    return opcje.find(k) ? opcje.checked(k) : domyslne;
  };
  u.ilosc_drenow = liczba("tb_DrainageTrenchAmount", u.ilosc_drenow);
  u.dlugosc_drenow = liczba("tb_DrainageTrenchLength", u.dlugosc_drenow);
  u.ilosc_poletek = liczba("se_DrainageBedsAmount", u.ilosc_poletek);
  u.szerokosc_filtra = liczba("tb_SandFilterWidth", u.szerokosc_filtra);
  u.dlugosc_filtra = liczba("tb_SandFilterLength", u.dlugosc_filtra);
  u.poprzeczka = pole("cb_IsEndBar", u.poprzeczka);
  u.poprzeczka_jako_dren = pole("cb_DrainageEndBar", u.poprzeczka_jako_dren);
  // An empty or unreadable vent length counts as 0.
  if (const ControlKey k{kOknoGlowne, "e_VentLength"}; opcje.find(k))
    u.dlugosc_wentylacji = parse_real_any(opcje.text(k)).value_or(0);
  u.studzienki_rozdzielcze = zaznaczone_wiersze(opcje, "sg_FirstSump");
  u.studzienki_koncowe = zaznaczone_wiersze(opcje, "sg_LastSump");
  if (const ControlKey k{kOknoOpcji, "cb_SplitPipes"}; opcje.find(k)) u.dziel_rury = opcje.checked(k);
  return u;
}

UstawieniaIlosci ustawienia_ilosci(const OptionsContext& program) {
  const FormaLiczb& f = program.ustawienia_modelu.forma;
  if (!program.okno_opcji) {
    UstawieniaIlosci u;
    u.separator = f.separator;
    u.zaokraglanie = f.zaokraglanie;
    return u;
  }
  return ustawienia_ilosci(program.okno_opcji->kontrolki, program.okno_opcji->zmienne, f.separator, f.zaokraglanie);
}

}  // namespace zen
