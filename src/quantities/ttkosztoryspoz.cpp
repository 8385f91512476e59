#include "quantities/ttkosztoryspoz.h"

#include "configuration/options_context.h"
#include "model/ini_text.h"
#include "model/number_forms.h"
#include "model/unit_codes.h"
#include "model/warnings.h"
#include "quantities/biblioteka_pozycji.h"
#include "quantities/katalog_rms.h"
#include "model/write_failure_text.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace zen {

namespace {

struct Jednostka {
  int kod;
  char wymiar;
  int wykladnik;
};

constexpr Jednostka jednostki[] = {
    {20, 'i', 0},  {21, 'i', 0},  {33, 'c', 0},  {34, 'c', 3},  {40, 'd', 0},  {43, 'd', 3},  {45, 'd', -1},
    {46, 'd', -2}, {50, 'p', 0},  {52, 'p', 4},  {60, 'o', 0},  {66, 'o', -3}, {90, 'i', 0},  {101, 'i', 0},
    {107, 'i', 0}, {108, 'i', 0}, {110, 'i', 0}, {123, 'i', 0}, {125, 'i', 0}, {148, 'i', 0}, {149, 'i', 0},
    {172, 'i', 0}, {178, 'i', 0}, {190, 'i', 0},
};

const Jednostka* jednostka(int kod) {
  for (const Jednostka& j : jednostki)
    if (j.kod == kod) return &j;
  return nullptr;
}

// A number typed in the dialog: the program's separator, or the other one.
std::optional<double> liczba(const std::string& tekst, char separator) {
  if (auto v = parse_real(tekst, separator)) return v;
  return parse_real_any(tekst);
}

std::string tekst_procentu(long double czesc, long double calosc, char separator, int* miernik) {
  if (calosc == 0) {
    *miernik = 0;
    return "0";
  }
  const double udzial = static_cast<double>(czesc / calosc * 100);
  *miernik = static_cast<int>(std::lround(udzial));
  return format_fixed(udzial, 1, separator);
}

}  // namespace

char wymiary_jednostek(int kod) {
  const Jednostka* j = jednostka(kod);
  return j ? j->wymiar : '\0';
}

int wykladniki_jednostek(int kod) {
  const Jednostka* j = jednostka(kod);
  return j ? j->wykladnik : 0;
}

TtKosztorysPoz::TtKosztorysPoz(OptionsContext& program)
    : Form("TtKosztorysPoz", "Pozycja - edycja danych"), program_(program) {
  using K = platform::ComponentKind;
  add_components({
      {"ts_Main", K::Caption, "Główne"},
      {"ts_RMS", K::Caption, "RMS"},
      {"ts_Other", K::Caption, "Inne"},
      {"a_ItemInsert", K::Action, "Insert", "Insert an item from Catalog"},
      {"a_ItemEdit", K::Action, "Edit", "Edit an item"},
      {"a_ItemDelete", K::Action, "Delete", "Delete selected item"},
      {"a_ItemChange", K::Action, "Change"},
      {"l_rp", K::Label, "RP [%]:"},
      {"l_mp", K::Label, "MP [%]:"},
      {"l_sp", K::Label, "SP [%]:"},
      {"pColor", K::Label, "Kliknij by wybrać kolor..."},
      {"l_Color", K::Label, "Kolor pozycji w katalogu nakładów: "},
      {"l_ExtraParameterDescription", K::Label, "Opis dodatkowego parametru: "},
      {"l_Percentage", K::Label, "Percentage C/E [%]: "},
      {"b_Cancel", K::Caption, "Anuluj"},
      {"b_OK", K::Caption, "&OK"},
      // The row captions of the position grid.
      {"sag_Position_0", K::Label, "Podstawa"},
      {"sag_Position_1", K::Label, "Klucz"},
      {"sag_Position_2", K::Label, "Opis"},
      {"sag_Position_3", K::Label, "Ilość"},
      {"sag_Position_4", K::Label, "Jednostka"},
      {"sag_Position_5", K::Label, "Specyfikacja"},
      {"sag_Position_6", K::Label, "Wartość netto"},
      {"sag_Position_7", K::Label, "Stawka VAT [%]"},
      {"sag_Position_8", K::Label, "VAT"},
      {"sag_Position_9", K::Label, "Wartość brutto"},
  });
}

koszt_pozycja& TtKosztorysPoz::robocza() { return program_.koszty.pozycja_robocza; }

char TtKosztorysPoz::separator() const { return program_.ustawienia_modelu.forma.separator; }

RoundingMode TtKosztorysPoz::tryb() const { return program_.ustawienia_modelu.forma.zaokraglanie; }

const koszt_element* TtKosztorysPoz::element_biezacy() const {
  const auto& lista = program_.kosztorysy_projektu.lista_kosztorysow;
  if (program_.koszty.biezacy_kosztorys >= lista.size() || element < 0) return nullptr;
  const kosztorys& e = lista[program_.koszty.biezacy_kosztorys];
  return static_cast<std::size_t>(element) < e.elementy.size() ? &e.elementy[static_cast<std::size_t>(element)]
                                                                 : nullptr;
}

std::optional<edytowana_pozycja> TtKosztorysPoz::edycja() const {
  // The opening counts as showing: the first values shown already follow the
  // edit-time rule, as every later refresh does.
  if (!calc_show || !(Visible || otwieranie_) || anulowany_ || element_biezacy() == nullptr) return std::nullopt;
  edytowana_pozycja e;
  e.element = static_cast<std::uint16_t>(element);
  if (poz_show) {
    if (pozycja < 0 || static_cast<std::size_t>(pozycja) >= element_biezacy()->pozycje.size()) return std::nullopt;
    e.pozycja = static_cast<std::uint16_t>(pozycja);
  } else {
    e.rodzaj = edytowana_pozycja::Rodzaj::element;
  }
  return e;
}

void TtKosztorysPoz::blad_liczby(const std::string& tekst) {
  program_.messages().show(
      wypelnij_komunikat(read_lang_msg(program_, "msg_NotANumber", "\"%s\" nie jest poprawną liczbą."), {tekst}),
      program_.tytul_programu, platform::Icon::Error);
}

void TtKosztorysPoz::blad_zakresu(const std::string& tekst, const std::string& od, const std::string& do_) {
  program_.messages().show(
      wypelnij_komunikat(read_lang_msg(program_, "msg_ValueOutOfRangeOfField",
                                       "Wartość \"%s\" jest poza zakresem pola (od %d do %d)."),
                         {tekst, od, do_}),
      program_.tytul_programu, platform::Icon::Error);
}

// --- Opening ---

void TtKosztorysPoz::FormShow(Otwarcie co, int element_, int pozycja_, const koszt_pozycja* biblioteka) {
  element = element_;
  pozycja = pozycja_;
  anulowany_ = false;
  for (std::size_t r = 0; r < sag_Position.size(); ++r) {
    sag_Position[r] = r == 0 ? sag_Position[r] : std::string();
    sag_Position_Captions[r] = text("sag_Position_" + std::to_string(r));
  }
  koszt_pozycja& p = robocza();
  pColor_Color = clWhite;
  p.kolor = clWhite;
  p.klucz = p.klucz.size() > 1 && p.klucz[0] == '!' ? p.klucz.substr(1) : "?";
  // Every field starts afresh, the extra parameter and the free reference
  // included, so nothing of an earlier position leaks into this one.
  const std::string klucz = p.klucz;
  p = koszt_pozycja{};
  p.klucz = klucz;
  p.kat_nazwa.clear();
  calc_show = co == Otwarcie::pozycja || co == Otwarcie::element;
  poz_show = co != Otwarcie::element;
  nowy_klucz_ = co == Otwarcie::nowa_biblioteka;
  p_Percentage_Visible = calc_show;
  ts_Other_Visible = !calc_show;

  if (!calc_show && !nowy_klucz_ && biblioteka != nullptr) {
    p.klucz = biblioteka->klucz;
    if (!p.klucz.empty()) {
      const std::string& plik = program_.kosztorysy_projektu.library;
      const IniDocument dokument = load_ini(plik);
      p = koszt_czytaj_poz_from_ini(dokument, p.klucz, p);
      p.ilosc = 0;
      pColor_Color = p.kolor;
      if (dokument.has_section(p.klucz)) {
        std::vector<element_biblioteki> elementy;
        try {
          elementy = elementy_pozycji(dokument, p.klucz, nullptr, teksty_bledow_kosztow(program_));
        } catch (const BladPozycji& b) {
          program_.messages().show(b.what(), program_.tytul_programu, platform::Icon::Error);
        }
        for (const element_biblioteki& e : elementy) {
          koszt_material m = koszt_wyszukaj_rms(program_.kosztorysy_projektu, e.rodzaj, e.indeks);
          const std::string norma = e.norma.empty() ? "0" : e.norma;
          if (norma.find('@') != std::string::npos) {
            m.norma = 0;
            m.norma_txt = norma;
          } else {
            m.norma = parse_real_any(norma).value_or(0);
            m.norma_txt.clear();
          }
          p.materialy.push_back(m);
        }
      }
      if (co == Otwarcie::duplikat) {
        const std::string stary = p.klucz;
        for (int n = 1;; ++n)
          if (!dokument.has_section(stary + std::to_string(n))) {
            p.klucz = stary + std::to_string(n);
            break;
          }
        nowy_klucz_ = true;
      }
    }
  } else if (calc_show) {
    if (const koszt_element* el = element_biezacy()) {
      if (poz_show) {
        if (pozycja >= 0 && static_cast<std::size_t>(pozycja) < el->pozycje.size())
          p = el->pozycje[static_cast<std::size_t>(pozycja)];
      } else {
        p.opis = el->opis;
        p.ilosc = el->ilosc;
        p.spec = el->spec;
      }
    }
  }
  nowy_od_otwarcia_ = nowy_klucz_;
  klucz_otwarcia_ = p.klucz;
  narzuty_przyjete_ = {p.pomR, p.pomM, p.pomS};
  otwieranie_ = true;
  PozRefresh();
  otwieranie_ = false;
}

bool TtKosztorysPoz::edytuj(Otwarcie co, int element_, int pozycja_, const koszt_pozycja* biblioteka) {
  robocza().klucz.clear();
  FormShow(co, element_, pozycja_, biblioteka);
  return ShowModal() == platform::mrOk;
}

bool TtKosztorysPoz::dodaj_do_biblioteki(const std::string& klucz) {
  robocza().klucz = "!" + klucz;
  FormShow(Otwarcie::nowa_biblioteka, -1, -1, nullptr);
  return ShowModal() == platform::mrOk;
}

// --- Showing ---

void TtKosztorysPoz::PozRefresh() {
  ts_RMS_Visible = poz_show;
  e_Knr_Visible = poz_show;
  const wynik_przeliczenia w = przelicz(program_.kosztorysy_projektu, program_.koszty, tryb(), edycja());
  if (!w.ok) program_.messages().show(w.blad, program_.tytul_programu, platform::Icon::Error);
  const koszt_pozycja& p = robocza();
  const char sep = separator();
  const koszt_element* el = element_biezacy();
  const auto& lista = program_.kosztorysy_projektu.lista_kosztorysow;
  const kosztorys* e =
      program_.koszty.biezacy_kosztorys < lista.size() ? &lista[program_.koszty.biezacy_kosztorys] : nullptr;
  if (poz_show) {
    e_KnrName = p.kat_nazwa;
    e_KnrNr = p.kat_nr;
    e_KnrTab = std::to_string(p.kat_tab);
    e_KnrCol = std::to_string(p.kat_kol);
    e_KnrRow = std::to_string(p.kat_wer);
    const int vat = calc_show && el ? el->parametry.n_vat : 0;
    sag_Position = {koszt_zwroc_knr(p),
                    p.klucz,
                    p.opis,
                    format_fixed(p.ilosc, 2, sep),
                    koszt_jedn2txt(static_cast<std::uint8_t>(p.kat_jedn)),
                    p.spec,
                    format_f(p.wartosc.netto / 100.0, sep),
                    std::to_string(vat),
                    format_f(p.wartosc.vat / 100.0, sep),
                    format_f(p.wartosc.brutto / 100.0, sep)};
    e_rp = format_f(p.pomR / 100.0, sep);
    e_mp = format_f(p.pomM / 100.0, sep);
    e_sp = format_f(p.pomS / 100.0, sep);
    e_ExtraParameterDescription = p.par1;
    MatRefresh();
    if (calc_show && el && e) {
      l_PercentElementValue = tekst_procentu(p.wartosc.netto, el->wartosc.netto, sep, &g_e);
      l_PercentCalcValue = tekst_procentu(p.wartosc.netto, e->wartosc.netto, sep, &g_c);
    }
  } else if (el) {
    sag_Position = {" - ",
                    "",
                    p.opis,
                    format_f(p.ilosc, sep),
                    " - ",
                    p.spec,
                    format_f(el->wartosc.netto / 100.0, sep),
                    std::to_string(el->parametry.n_vat),
                    format_f(el->wartosc.vat / 100.0, sep),
                    format_f(el->wartosc.brutto / 100.0, sep)};
    if (e) l_PercentCalcValue = tekst_procentu(el->wartosc.netto, e->wartosc.netto, sep, &g_c);
  }
  Refresh();
}

bool TtKosztorysPoz::sag_PositionCanEdit(int row) const {
  switch (row) {
    case 1: return !calc_show;
    case 2: case 4: case 5: return true;
    case 3: return calc_show;
    // A fixed value belongs to an estimate position only.
    case 6: case 9: return calc_show && poz_show && program_.kosztorysy_projektu.CalculationMode == 0;
    default: return false;
  }
}

TtKosztorysPoz::KolorKomorki TtKosztorysPoz::sag_PositionKolor(int row) const {
  switch (row) {
    case 1: return calc_show ? KolorKomorki::szary : KolorKomorki::czarny;
    case 2: return KolorKomorki::granatowy;
    case 3: return calc_show ? KolorKomorki::czarny : KolorKomorki::szary;
    case 6: case 9:
      if (program_.kosztorysy_projektu.CalculationMode != 0) return KolorKomorki::szary;
      return program_.koszty.pozycja_robocza.wartosc.wart_netto != 0 ? KolorKomorki::granatowy : KolorKomorki::czarny;
    case 7: case 8: return KolorKomorki::szary;
    default: return KolorKomorki::czarny;
  }
}

// --- Editing ---

void TtKosztorysPoz::sag_DetailsAfterEdit(int row) {
  const char sep = separator();
  if (sag_Position[3].empty()) sag_Position[3] = "0";
  if (sag_Position[6].empty()) sag_Position[6] = "0";
  // Everything is read before anything is stored: a refused cell changes nothing.
  std::optional<double> ilosc = poz_show || calc_show ? liczba(sag_Position[3], sep) : std::optional<double>(0);
  if (!ilosc) {
    blad_liczby(sag_Position[3]);
    PozRefresh();
    return;
  }
  koszt_pozycja& p = robocza();
  // A new or duplicated position stays new; a loaded one is new once its key differs.
  if (row == 1) nowy_klucz_ = nowy_od_otwarcia_ || sag_Position[1] != klucz_otwarcia_;
  if (poz_show) {
    p.klucz = sag_Position[1];
    p.kat_jedn = koszt_txt2jedn(sag_Position[4]);
  }
  p.opis = sag_Position[2];
  p.ilosc = *ilosc;
  p.spec = sag_Position[5];
  if ((row == 6 || row == 9) && sag_PositionCanEdit(row)) {
    const std::optional<double> wpisana = liczba(sag_Position[static_cast<std::size_t>(row)], sep);
    const std::int64_t stary = row == 6 ? p.wartosc.netto : p.wartosc.brutto;
    if (!wpisana || *wpisana == 0) {
      // The fixed value goes from the working position only; the stored
      // position keeps it until OK.
      p.wartosc.wart_netto = 0;
    } else if (round_to_int(*wpisana * 100, tryb()) != stary) {
      const std::int32_t vat_stawka = element_biezacy() ? element_biezacy()->parametry.n_vat : 0;
      const std::int32_t setne = round_to_int(*wpisana * 100, tryb());
      p.wartosc.wart_netto = row == 6 ? setne : round_to_int(setne / (1 + vat_stawka / 100.0), tryb());
      p.wartosc.netto = p.wartosc.wart_netto;
      p.wartosc.vat = round_to_int(static_cast<double>(static_cast<std::int64_t>(vat_stawka) * p.wartosc.netto) / 100,
                                   tryb());
      p.wartosc.brutto = p.wartosc.netto + p.wartosc.vat;
    }
  }
  // The norms take the five decimals the grid shows.
  for (koszt_material& m : p.materialy)
    if (m.norma_txt.empty()) m.norma = parse_real_point(format_fixed(m.norma, 5, '.')).value_or(m.norma);
  PozRefresh();
}

KeyFilterResult TtKosztorysPoz::sag_PositionKeyPress(int row, char32_t key, std::string_view tekst) const {
  if (row == 3 || row == 6 || row == 9) return filtr_klawisza_liczby(key, tekst, separator());
  return {key, false};
}

KeyFilterResult TtKosztorysPoz::e_rpKeyPress(char32_t key, std::string_view tekst) const {
  return filtr_klawisza_liczby(key, tekst, separator());
}

void TtKosztorysPoz::e_KnrNameExit() {
  const auto tab = parse_int(e_KnrTab);
  const auto kol = parse_int(e_KnrCol);
  const auto wer = parse_int(e_KnrRow);
  for (const auto& [wartosc, tekst, gorna] : {std::tuple{tab, e_KnrTab, 65535}, std::tuple{kol, e_KnrCol, 255},
                                              std::tuple{wer, e_KnrRow, 255}})
    if (!wartosc || *wartosc < 0 || *wartosc > gorna) {
      if (wartosc) blad_zakresu(tekst, "0", std::to_string(gorna));
      else blad_liczby(tekst);
      PozRefresh();
      return;
    }
  koszt_pozycja& p = robocza();
  p.kat_nazwa = e_KnrName;
  p.kat_nr = e_KnrNr;
  p.kat_tab = static_cast<std::uint16_t>(*tab);
  p.kat_kol = static_cast<std::uint8_t>(*kol);
  p.kat_wer = static_cast<std::uint8_t>(*wer);
  sag_Position[0] = koszt_zwroc_knr(p);
  Refresh();
}

bool TtKosztorysPoz::czytaj_narzuty(bool zglos) {
  const char sep = separator();
  koszt_pozycja& p = robocza();
  const std::array<std::pair<const std::string*, std::uint16_t*>, 3> pola{
      {{&e_rp, &p.pomR}, {&e_mp, &p.pomM}, {&e_sp, &p.pomS}}};
  for (const auto& [tekst, pole] : pola) {
    if (tekst->empty()) {
      *pole = 0;
      continue;
    }
    const std::optional<double> v = liczba(*tekst, sep);
    if (!v || *v < 0 || *v > 655.35) {
      if (!zglos) continue;
      if (v) blad_zakresu(*tekst, "0", format_fixed(655.35, 2, sep));
      else blad_liczby(*tekst);
      return false;
    }
    *pole = static_cast<std::uint16_t>(round_to_int(*v * 100, tryb()));
  }
  return true;
}

void TtKosztorysPoz::e_rpChange() {
  // Said once, on leaving the box; while typing a refused text changes nothing.
  czytaj_narzuty(false);
}

void TtKosztorysPoz::e_rpExit() {
  koszt_pozycja& p = robocza();
  if (czytaj_narzuty(true)) {
    narzuty_przyjete_ = {p.pomR, p.pomM, p.pomS};
  } else {
    // Refused: the additions are again what they were before this editing,
    // not what a part of the refused text gave while it was typed.
    p.pomR = narzuty_przyjete_[0];
    p.pomM = narzuty_przyjete_[1];
    p.pomS = narzuty_przyjete_[2];
  }
  PozRefresh();
}

void TtKosztorysPoz::e_ExtraParameterDescriptionExit() { robocza().par1 = e_ExtraParameterDescription; }

void TtKosztorysPoz::pColorClick() {
  if (program_.platform.colour_dialog == nullptr) return;
  if (const auto kolor = program_.platform.colour_dialog->choose(pColor_Color)) {
    pColor_Color = *kolor;
    robocza().kolor = *kolor;
    Refresh();
  }
}

// --- Items ---

void TtKosztorysPoz::MatRefresh() {
  const koszt_pozycja& p = robocza();
  sag_Details.assign(1, {"Typ", "Indeks", "Nazwa", "Jedn.", "Nakład", "Limit", "Wartość b/n"});
  const auto& k = program_.kosztorysy_projektu;
  for (const koszt_material& m : p.materialy) {
    double wartosc = m.cena / 100.0 * m.norma * p.ilosc;
    if (m.rodzaj == u'm') wartosc *= k.CorM;
    if (m.rodzaj == u's') wartosc *= k.CorS;
    sag_Details.push_back({std::string(1, static_cast<char>(m.rodzaj)), std::to_string(m.main.kod), m.main.nazwa,
                           koszt_jedn2txt(static_cast<std::uint8_t>(m.main.jedn)),
                           m.norma_txt.empty() ? format_fixed(m.norma, 5, separator()) : m.norma_txt,
                           format_fixed(m.norma * p.ilosc, 4, separator()), format_fixed(wartosc, 2, separator())});
  }
  if (p.materialy.empty()) sag_Details.push_back({});
  sag_Details_Row = std::clamp(sag_Details_Row, 1, static_cast<int>(sag_Details.size()) - 1);
}

TtKosztorysPoz::KolorNormy TtKosztorysPoz::sag_DetailsKolorNormy(int row) const {
  const auto& m = program_.koszty.pozycja_robocza.materialy;
  if (row < 1 || static_cast<std::size_t>(row) > m.size()) return KolorNormy::czarny;
  const koszt_material& s = m[static_cast<std::size_t>(row - 1)];
  if (s.norma != 0) return KolorNormy::czarny;
  return s.norma_txt.empty() ? KolorNormy::czerwony : KolorNormy::niebieski;
}

void TtKosztorysPoz::MatInsert(const koszt_material& mat, bool na_koncu, bool wstaw) {
  auto& lista = robocza().materialy;
  const std::size_t biezacy = static_cast<std::size_t>(std::max(sag_Details_Row - 1, 0));
  if (wstaw) {
    if (lista.size() >= 255) return;
    koszt_material nowy = mat;
    nowy.norma = 0;
    const std::size_t gdzie = na_koncu ? lista.size() : std::min(biezacy, lista.size());
    lista.insert(lista.begin() + static_cast<std::ptrdiff_t>(gdzie), nowy);
  } else if (biezacy < lista.size()) {
    koszt_material& stary = lista[biezacy];
    koszt_material nowy = mat;
    nowy.norma = stary.norma;
    // An item with a formula keeps it: the formula is what the norm is made of.
    if (!stary.norma_txt.empty()) nowy.norma_txt = stary.norma_txt;
    const int a = stary.main.jedn;
    const int b = mat.main.jedn;
    if (a != b && a >= 20 && a <= 190 && b >= 20 && b <= 190) {
      if (wymiary_jednostek(a) == wymiary_jednostek(b)) {
        const std::string pytanie = wypelnij_komunikat(
            read_lang_msg(program_, "msg_Recalculate",
                          "Wybrany składnik posiada inną jednostkę niż zastępowany.%sPrzeliczyć nakład?"),
            {"\r\n"});
        if (program_.messages().ask(pytanie, program_.tytul_programu, platform::Buttons::YesNo,
                                    platform::Icon::Question) == platform::Answer::Yes)
          nowy.norma = stary.norma *
                       static_cast<double>(std::pow(10.0f, static_cast<float>(wykladniki_jednostek(a) -
                                                                              wykladniki_jednostek(b))));
      } else {
        program_.messages().show(
            wypelnij_komunikat(read_lang_msg(program_, "msg_RecalculateInfo",
                                             "Wybrany składnik posiada inną jednostkę niż zastępowany.%sNależy "
                                             "wykonać ew. korektę nakładu."),
                               {"\r\n"}),
            program_.tytul_programu, platform::Icon::Warning);
      }
    }
    stary = nowy;
  }
  MatRefresh();
  Refresh();
}

void TtKosztorysPoz::mat_delete(int mat_idx) {
  auto& lista = robocza().materialy;
  if (mat_idx < 0 || static_cast<std::size_t>(mat_idx) >= lista.size()) return;
  lista.erase(lista.begin() + mat_idx);
}

void TtKosztorysPoz::sag_DetailsRowMoved(int FromIndex, int ToIndex) {
  auto& lista = robocza().materialy;
  const int n = static_cast<int>(lista.size());
  const int z = FromIndex - 1;
  const int na = ToIndex - 1;
  if (z < 0 || na < 0 || z >= n || na >= n || z == na) return;
  koszt_material m = lista[static_cast<std::size_t>(z)];
  lista.erase(lista.begin() + z);
  lista.insert(lista.begin() + na, m);
  MatRefresh();
  // The moved item stays the current one.
  sag_Details_Row = ToIndex;
}

void TtKosztorysPoz::zamien_biezacy_material(const koszt_material& mat) {
  auto& lista = robocza().materialy;
  const std::size_t biezacy = static_cast<std::size_t>(std::max(sag_Details_Row - 1, 0));
  if (biezacy < lista.size()) lista[biezacy] = mat;
  MatRefresh();
}

void TtKosztorysPoz::a_ItemInsertExecute() {
  if (katalog) katalog->wybierz(*this, true);
  PozRefresh();
}

void TtKosztorysPoz::a_ItemChangeExecute() {
  if (katalog && !robocza().materialy.empty()) katalog->wybierz(*this, false);
  PozRefresh();
}

void TtKosztorysPoz::a_ItemEditExecute() {
  if (katalog && !robocza().materialy.empty()) katalog->edytuj_skladnik(*this, sag_Details_Row - 1);
  PozRefresh();
}

void TtKosztorysPoz::a_ItemDeleteExecute() {
  mat_delete(sag_Details_Row - 1);
  MatRefresh();
  Refresh();
}

// --- Closing ---

platform::Answer TtKosztorysPoz::zapisz_do_biblioteki(bool nowy_klucz, kolor_ekranu kolor) {
  koszt_pozycja poz = program_.koszty.pozycja_robocza;
  poz.kolor = kolor;
  if (poz.klucz.empty()) return platform::Answer::No;
  const std::string& plik = program_.kosztorysy_projektu.library;
  if (nowy_klucz && load_ini(plik).has_section(poz.klucz)) {
    const std::string pytanie = wypelnij_komunikat(
        read_lang_msg(program_, "msg_ItemExistsQuestion",
                      "Pozycja o nazwie: \"%s\" już istnieje.%sCzy obecną zapisać zamiast istniejącej?"),
        {poz.klucz, "\n"});
    const platform::Answer a = program_.messages().ask(pytanie, program_.tytul_programu,
                                                       platform::Buttons::YesNoCancel, platform::Icon::Question);
    if (a != platform::Answer::Yes) return a;
  }
  if (!zapisz_pozycje_biblioteki(plik, poz, program_.ustawienia_modelu.forma.separator)) {
    program_.messages().show(
        wypelnij_komunikat(read_lang_msg(program_, "msg_LibraryNotSaved", "Nie można zapisać biblioteki pozycji: %s"),
                           {plik}) +
            opis_bledu_zapisu(program_.komunikaty_jezyka),
        program_.tytul_programu, platform::Icon::Error);
    return platform::Answer::Cancel;
  }
  if (nowy_klucz) LoadKnrFile(program_.koszty, plik);
  return platform::Answer::Yes;
}

void TtKosztorysPoz::b_OKClick() {
  if (calc_show) {
    auto& lista = program_.kosztorysy_projektu.lista_kosztorysow;
    if (program_.koszty.biezacy_kosztorys < lista.size() && element_biezacy() != nullptr) {
      kosztorys& e = lista[program_.koszty.biezacy_kosztorys];
      koszt_element& el = e.elementy[static_cast<std::size_t>(element)];
      const koszt_pozycja& p = robocza();
      if (poz_show) {
        if (pozycja >= 0 && static_cast<std::size_t>(pozycja) < el.pozycje.size())
          el.pozycje[static_cast<std::size_t>(pozycja)] = p;
      } else {
        el.opis = p.opis;
        el.ilosc = p.ilosc;
        el.spec = p.spec;
      }
      e.zmieniony = true;
    }
  } else if (zapisz_do_biblioteki(nowy_klucz_, pColor_Color) == platform::Answer::Cancel) {
    return;
  }
  ModalResult = platform::mrOk;
}

void TtKosztorysPoz::b_CancelClick() {
  anulowany_ = true;
  if (tKosztorys != nullptr) {
    // The estimate window's own recomputation: its totals, the tree and the
    // node's value return to the stored estimate at once.
    tKosztorys->przelicz();
    tKosztorys->odswiez_drzewo();
    tKosztorys->Refresh();
  } else {
    const wynik_przeliczenia w = przelicz(program_.kosztorysy_projektu, program_.koszty, tryb());
    if (!w.ok) program_.messages().show(w.blad, program_.tytul_programu, platform::Icon::Error);
  }
  ModalResult = platform::mrCancel;
}

}  // namespace zen
