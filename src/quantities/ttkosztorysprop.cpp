/*
 * Edits the cost settings of the project: values go from the cost record into text controls and,
 * on OK, back again. FormShow fills the controls, b_OKClick reads them back, and b_SaveClick adds
 * writing the options file, so FormShow has to run before either. The table stawki ties grid rows
 * 1 to 7 to the rate fields in both directions. Both directions also use the decimal separator of
 * the options window, or the default one when there is none.
 */
#include "quantities/ttkosztorysprop.h"

#include "configuration/options_context.h"
#include "configuration/settings_file.h"
#include "configuration/table_rows.h"
#include "configuration/ttopcje.h"
#include "model/encoding.h"
#include "model/number_forms.h"
#include "model/utils.h"
#include "model/warnings.h"
#include "quantities/ttkosztorys.h"

#include <limits>
#include <optional>

namespace zen {

namespace {

// The rate fields of rows 1 to 7.
constexpr std::array<double koszt_parametry::*, 7> stawki{&koszt_parametry::n_kpR, &koszt_parametry::n_kpS,
                                                          &koszt_parametry::n_zR,  &koszt_parametry::n_zM,
                                                          &koszt_parametry::n_zS,  &koszt_parametry::n_zkpR,
                                                          &koszt_parametry::n_zkpS};

// The list of estimate kinds among the options' data lists.
constexpr int lista_rodzajow = 8;

}  // namespace

TtKosztorysProp::TtKosztorysProp(OptionsContext& program)
    : Form("TtKosztorysProp", "Parametry kosztorysu"), program_(program) {
  using K = platform::ComponentKind;
  add_components({{"ts_Main", K::Caption, "Główne"},
                  {"ts_Prices", K::Caption, "Ceny"},
                  {"ts_Params", K::Caption, "Narzuty"},
                  {"cb_SaveCalcParamsInZEN", K::Caption, "Zapisz parametry kosztorysu z projektem (w pliku ZEN)"},
                  {"l_CalcKind", K::Label, "Typ kosztorysu: "},
                  {"b_ListCustomize", K::Caption, "..."},
                  {"l_Materials", K::Label, "Materiały: "},
                  {"l_CorrectionRateM", K::Label, "Współczynnik korygujący: "},
                  {"l_Tools", K::Label, "Sprzęt: "},
                  {"l_CorrectionRateS", K::Label, "Współczynnik korygujący: "},
                  {"cb_SingleJobRate", K::Caption, "Jednolita stawka roboczogodziny [zł]: "},
                  {"b_Cancel", K::Caption, "Anuluj"},
                  {"b_Save", K::Caption, "Zapisz"},
                  {"b_OK", K::Caption, "&OK"}});
  // The order of the items is the value kept in CalculationMode, 0 to 2, because OK stores the
  // chosen index as it is.
  platform::Component metoda;
  metoda.name = "rg_CalculationMode";
  metoda.kind = K::RadioGroup;
  metoda.caption = "Metoda obliczeń";
  metoda.items = {"Uproszczona", "Szczegółowa", "Nie przeliczaj"};
  add_component(std::move(metoda));
  // The row captions, which the language may replace.
  platform::Component opisy;
  opisy.name = "sag_Params";
  opisy.kind = K::List;
  // Item 0 is the VAT row and item i + 1 belongs to stawki[i], so a row moved here has to move in
  // that table too.
  opisy.items = {"Podatek VAT [%]",
                 "Koszty pośrednie od robocizny [%]",
                 "Koszty pośrednie od sprzętu [%]",
                 "Zysk od robocizny [%]",
                 "Zysk od materiałów [%]",
                 "Zysk od sprzętu [%]",
                 "Zysk od kosztów pośrednich robocizny [%]",
                 "Zysk od kosztów pośrednich sprzętu [%]"};
  add_component(std::move(opisy));
}

void TtKosztorysProp::FormShow() {
  const kosztorysy& k = program_.kosztorysy_projektu;
  const char sep = program_.okno_opcji ? program_.okno_opcji->separator : default_separator;
  cb_SaveCalcParamsInZEN = k.SaveCalcParamsInZEN;
  cb_CalcKind = k.kind;
  cb_SingleJobRate = k.SingleJobRate;
  rg_CalculationMode = k.CalculationMode <= 2 ? k.CalculationMode : 0;
  e_CorM = format_fixed(k.CorM, 6, sep);
  e_CorS = format_fixed(k.CorS, 6, sep);
  std::int32_t stawka = k.JobRate;
  const koszt_parametry* p = &k.parametry;
  if (!k.lista_kosztorysow.empty()) {
    // The index is held to the last estimate, so a current number beyond the list, such as 3 with
    // two estimates, still shows estimate 1.
    const std::size_t nr = std::min<std::size_t>(program_.koszty.biezacy_kosztorys, k.lista_kosztorysow.size() - 1);
    stawka = k.lista_kosztorysow[nr].JobRate;
    p = &k.lista_kosztorysow[nr].parametry;
  }
  // The job rate is kept in hundredths: 2550 is shown as 25.50 with the set separator.
  e_JobRate = format_fixed(stawka / 100.0, 2, sep);
  sag_Params[0] = std::to_string(p->n_vat);
  for (std::size_t i = 0; i < stawki.size(); ++i) sag_Params[i + 1] = format_fixed(p->*stawki[i], 2, sep);
  if (const platform::Component* c = component("sag_Params"))
    for (std::size_t i = 0; i < sag_Params_Opisy.size() && i < c->items.size(); ++i) sag_Params_Opisy[i] = c->items[i];
  blad_pole.clear();
  blad_wiersz = -1;
}

bool TtKosztorysProp::b_OKClick() {
  kosztorysy& k = program_.kosztorysy_projektu;
  const char sep = program_.okno_opcji ? program_.okno_opcji->separator : default_separator;
  blad_pole.clear();
  blad_wiersz = -1;
  auto odmowa = [&](const char* pole, int wiersz, const std::string& komunikat) {
    blad_pole = pole;
    blad_wiersz = wiersz;
    program_.messages().show(komunikat, program_.tytul_programu, platform::Icon::Error);
    return false;
  };
  auto nie_liczba = [&](const char* pole, int wiersz, const std::string& tekst) {
    return odmowa(pole, wiersz,
                  wypelnij_komunikat(read_lang_msg(program_, "msg_NotANumber", "\"%s\" nie jest poprawną liczbą."),
                                     {tekst}));
  };

  // Every field is read first; nothing is stored while one is refused.
  auto wspolczynnik = [&](const std::string& t) -> std::optional<double> {
    if (trim_blanks(t).empty()) return 1.0;
    return parse_real(trim_blanks(t), sep);
  };
  const auto corM = wspolczynnik(e_CorM);
  if (!corM) return nie_liczba("e_CorM", -1, e_CorM);
  const auto corS = wspolczynnik(e_CorS);
  if (!corS) return nie_liczba("e_CorS", -1, e_CorS);
  std::int32_t stawka = 0;
  if (!trim_blanks(e_JobRate).empty()) {
    // The amount is read as a whole number of hundredths, the unit FormShow divides by 100, and
    // must not exceed what the 32 bits of JobRate hold, 2147483647.
    const auto s = parse_int64(cyfry_kwoty(e_JobRate, sep));
    if (!s || *s > std::numeric_limits<std::int32_t>::max())
      return nie_liczba("e_JobRate", -1, e_JobRate);
    stawka = static_cast<std::int32_t>(*s);
  }
  // Left unset by an empty box, which keeps the project's VAT; the limits 0 and 255 are those of
  // the byte it is stored in.
  std::optional<std::uint8_t> vat;
  if (!trim_blanks(sag_Params[0]).empty()) {
    const auto v = parse_int(trim_blanks(sag_Params[0]));
    if (!v || *v < 0 || *v > 255)
      return odmowa("sag_Params", 0,
                    wypelnij_komunikat(read_lang_msg(program_, "msg_ValueOutOfRangeOfField",
                                                     "Wartość \"%s\" jest poza zakresem pola (od %d do %d)."),
                                       {sag_Params[0], "0", "255"}));
    vat = static_cast<std::uint8_t>(*v);
  }
  // A slot left unset by an empty row keeps the rate of k.parametry, even when the grid was filled
  // from an estimate with another rate.
  std::array<std::optional<double>, stawki.size()> nowe{};
  for (std::size_t i = 0; i < stawki.size(); ++i) {
    const std::string t(trim_blanks(sag_Params[i + 1]));
    if (t.empty()) continue;
    nowe[i] = parse_real(t, sep);
    if (!nowe[i]) return nie_liczba("sag_Params", static_cast<int>(i) + 1, t);
  }

  // Everything read: stored at once.
  k.SaveCalcParamsInZEN = cb_SaveCalcParamsInZEN;
  k.kind = cb_CalcKind;
  k.CorM = *corM;
  k.CorS = *corS;
  k.SingleJobRate = cb_SingleJobRate;
  // An index outside the three buttons, such as -1 for no choice, leaves the stored method alone.
  if (rg_CalculationMode >= 0 && rg_CalculationMode <= 2) k.CalculationMode = static_cast<std::uint8_t>(rg_CalculationMode);
  // An estimate whose labour prices or rates change is no longer as saved.
  koszt_parametry parametry = k.parametry;
  if (vat) parametry.n_vat = *vat;
  for (std::size_t i = 0; i < stawki.size(); ++i)
    if (nowe[i]) parametry.*stawki[i] = *nowe[i];
  for (kosztorys& e : k.lista_kosztorysow) {
    bool zmiana = e.JobRate != stawka;
    // A copy used for the comparison only: VAT and the seven rates are replaced in it, so no other
    // difference between the estimate and the project counts as a change.
    koszt_parametry wlasne = e.parametry;
    wlasne.n_vat = parametry.n_vat;
    for (double koszt_parametry::*s : stawki) wlasne.*s = parametry.*s;
    zmiana = zmiana || !(wlasne == e.parametry);
    // With a single rate, labour items ('r') take the job rate as both price and catalogue price.
    // Prices are unsigned, so a negative rate is written as 0. An item that already has both
    // values is skipped and does not mark its estimate.
    if (cb_SingleJobRate)
      for (koszt_element& el : e.elementy)
        for (koszt_pozycja& p : el.pozycje)
          for (koszt_material& m : p.materialy)
            if (m.rodzaj == u'r' && (m.cena != static_cast<std::uint32_t>(std::max(stawka, 0)) ||
                                     m.cena_kat != static_cast<std::uint32_t>(std::max(stawka, 0)))) {
              m.cena = m.cena_kat = static_cast<std::uint32_t>(std::max(stawka, 0));
              zmiana = true;
            }
    // The mark is only set here, so an estimate with earlier unsaved changes stays marked.
    if (zmiana) e.zmieniony = true;
  }
  k.JobRate = stawka;
  k.parametry = parametry;
  // The project record is complete by now, so the window recalculates with the new values in
  // place; without a window they are stored and no recalculation is run here.
  if (tKosztorys) {
    tKosztorys->a_CalcRecalcExecute();
    tKosztorys->tabs_odswiez(program_.koszty.biezacy_kosztorys);
  }
  ModalResult = platform::mrOk;
  Close();
  return true;
}

bool TtKosztorysProp::b_SaveClick() {
  // A refused OK ends here before the file is touched. After an accepted one the dialog is closed
  // and the project changed, even if the write then fails.
  if (!b_OKClick()) return false;
  return zapisz_opcje(program_, plik_ustawien(program_), "opcje");
}

KeyFilterResult TtKosztorysProp::e_JobRateKeyPress(char32_t key, std::string_view tekst) const {
  return filtr_klawisza_liczby(key, tekst, program_.okno_opcji ? program_.okno_opcji->separator : default_separator);
}

KeyFilterResult TtKosztorysProp::sag_ParamsKeyPress(int wiersz, char32_t key, std::string_view tekst) const {
  return wiersz == 0 ? filtr_klawisza_calkowitej(key) : e_JobRateKeyPress(key, tekst);
}

void TtKosztorysProp::cb_CalcKindEnter() {
  // The list is rebuilt on each entry, so a change made in the options dialog shows up; without
  // that window it ends up empty.
  cb_CalcKind_Items.clear();
  if (!program_.okno_opcji) return;
  const std::string& lista = program_.okno_opcji->zmienne.listy_autouzupelniania[lista_rodzajow];
  cb_CalcKind_Items = pola_tekstu(lista);
}

void TtKosztorysProp::b_ListCustomizeClick() {
  Ttopcje* o = program_.okno_opcji;
  if (!o) return;
  // The same list number as in cb_CalcKindEnter is selected first, so the options dialog comes up
  // on the list this box draws from.
  o->kontrolki.set_item_index("cb_listy", lista_rodzajow);
  o->pokaz_liste_danych();
  o->pokaz(12);
}

}  // namespace zen
