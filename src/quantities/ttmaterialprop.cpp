/*
 * Edits one cost item, labour, material or equipment, and on OK stores it where the RodzajRekordu
 * given at opening says: over a catalogue entry, into the edited position, into the matching items
 * of every estimate, or as a new catalogue entry. FormCreate has to run before PrepareToShow,
 * which blanks a unit missing from its list. PrepareToShow keeps the record in temp_mat and the
 * price text in cena_pokazana_; b_OKClick builds a new record from the controls and checks it
 * against these two.
 */
#include "quantities/ttmaterialprop.h"

#include "configuration/options_context.h"
#include "configuration/ttopcje.h"
#include "model/encoding.h"
#include "model/number_forms.h"
#include "model/unit_codes.h"
#include "model/language_format.h"
#include "model/warnings.h"
#include "platform/keys.h"
#include "quantities/katalog_rms.h"
#include "quantities/ttmaterials.h"

#include <algorithm>
#include <cmath>

namespace zen {

namespace {

using platform::ComponentKind;

// The order is that of the rg_Kind buttons, 0 labour, 1 material, 2 equipment; an index outside
// these, such as -1, counts as material.
char16_t rodzaj_z_indeksu(int i) { return i == 0 ? u'r' : i == 2 ? u's' : u'm'; }

}  // namespace

TtMaterialProp::TtMaterialProp(OptionsContext& program) : Form("TtMaterialProp", "Material"), program_(program) {
  Name = "tMaterialProp";
  add_components({
      {"l_Kind", ComponentKind::Label, "Typ: "},
      {"l_Index", ComponentKind::Label, "Index: "},
      {"l_Name", ComponentKind::Label, "Name: "},
      {"l_Unit", ComponentKind::Label, "Unit: "},
      {"l_Price", ComponentKind::Label, "Price net.: "},
      {"b_CopyPriceFromCatalogue", ComponentKind::Caption, "Copy from cat."},
      {"l_Naklad", ComponentKind::Label, "Nakład: "},
      {"gb_MaterialCalcProp", ComponentKind::Caption, "Calculation "},
      {"l_Limit", ComponentKind::Label, "Limit: "},
      {"l_Total", ComponentKind::Label, "Total net. b/n [zł]: "},
      {"l_Percent", ComponentKind::Label, "Percentage C/E/P [%]: "},
      {"b_Cancel", ComponentKind::Caption, "Anuluj"},
      {"b_OK", ComponentKind::Caption, "OK"},
  });
  add_items("rg_Kind", ComponentKind::RadioGroup, {"Robocizna", "Materiał", "Sprzęt"});
  component("rg_Kind")->caption = "Typ: ";
}

char TtMaterialProp::separator() const {
  return program_.okno_opcji ? program_.okno_opcji->separator : default_separator;
}

std::string TtMaterialProp::tekst(std::string_view klucz, std::string_view domyslny) const {
  return wypelnij_komunikat(read_lang_msg(program_, klucz, domyslny), {"\r\n"});
}

void TtMaterialProp::FormCreate() {
  cb_Unit_Items.clear();
  // A code is listed only when its text converts back to the same code. Where two codes share a
  // text only one of them can stay, so the box holds no duplicates.
  for (unsigned kod = 20; kod <= 190; ++kod) {
    const std::string t = koszt_jedn2txt(static_cast<std::uint8_t>(kod));
    if (koszt_txt2jedn(t) == kod) cb_Unit_Items.push_back(t);
  }
  std::sort(cb_Unit_Items.begin(), cb_Unit_Items.end());
}

TtMaterialProp::WygladJednostki TtMaterialProp::cb_UnitDrawItem(const std::string& tekst) {
  std::string kod = std::to_string(koszt_txt2jedn(tekst));
  while (kod.size() < 3) kod.insert(kod.begin(), '0');
  return {tekst, kod};
}

// A record with unit 0 counts as blank and gets default values. The indices c, e and p find the
// position for the calculation group; one beyond its list is allowed and leaves the quantity and
// the shares that depend on it at 0.
void TtMaterialProp::PrepareToShow(const koszt_material& tmat, std::size_t c, std::size_t e, std::size_t p,
                                   bool show_calc_group, RodzajRekordu co) {
  const kosztorysy& k = program_.kosztorysy_projektu;
  const char sep = separator();
  temp_mat = tmat;
  rodzaj = co;
  // A catalogue entry edited in the catalogue has no other catalogue price to take.
  b_CopyPriceFromCatalogue_Visible = co == RodzajRekordu::wpis_zestawienia || co == RodzajRekordu::pozycji;
  // Without the calculation group the limit is the record's own quantity, which b_OKClick reads
  // back for catalogue entries; with it the field takes the norm times the position's quantity
  // further down.
  if (!show_calc_group) {
    l_LimitValue = format_fixed(tmat.main.ilosc, 4, sep);
    Height = 260;
  }
  if (tmat.main.jedn != 0) {
    if (tmat.rodzaj == u'm') rg_Kind = 1;
    else if (tmat.rodzaj == u'r') rg_Kind = 0;
    else if (tmat.rodzaj == u's') rg_Kind = 2;
    e_Index = std::to_string(tmat.main.kod);
    e_Name = tmat.main.nazwa;
    const std::string jedn = koszt_jedn2txt(tmat.main.jedn);
    cb_Unit = std::find(cb_Unit_Items.begin(), cb_Unit_Items.end(), jedn) != cb_Unit_Items.end() ? jedn : "";
    // Prices are kept in hundredths without the correction factor and shown with it: 1250 at a
    // factor of 1.2 shows as 15.00. b_OKClick divides by the factor again.
    e_Price = format_f(tmat.cena / 100.0 * korekta_ceny(k, tmat.rodzaj), sep);
    l_Price_Blue = co == RodzajRekordu::wpis_zestawienia && tmat.cena != tmat.cena_kat;
    e_Naklad = !tmat.norma_txt.empty() ? tmat.norma_txt : format_fixed(tmat.norma, 5, sep);
    if (show_calc_group) {
      double ilosc = 0;
      const koszt_wartosc* w_kosztorysu = nullptr;
      const koszt_wartosc* w_elementu = nullptr;
      const koszt_wartosc* w_pozycji = nullptr;
      if (c < k.lista_kosztorysow.size()) {
        w_kosztorysu = &k.lista_kosztorysow[c].wartosc;
        if (e < k.lista_kosztorysow[c].elementy.size()) {
          const koszt_element& el = k.lista_kosztorysow[c].elementy[e];
          w_elementu = &el.wartosc;
          if (p < el.pozycje.size()) {
            w_pozycji = &el.pozycje[p].wartosc;
            ilosc = el.pozycje[p].ilosc;
          }
        }
      }
      l_LimitValue = format_fixed(tmat.norma * ilosc, 4, sep);
      l_TotalValue = format_fixed(tmat.cena / 100.0 * tmat.norma * ilosc, 2, sep);
      // The amount stays in hundredths because it is divided by netto directly. A price of 1250, a
      // norm of 0.25 and a quantity of 40 make 12500; against a netto of 50000 the share is 25.0.
      const double kwota = tmat.cena * tmat.norma * ilosc;
      const RoundingMode tryb = program_.ustawienia_modelu.forma.zaokraglanie;
      // A share of a net value of 0 is shown as 0, never as the last item's.
      const auto udzial = [&](const koszt_wartosc* w, std::string& etykieta, int& wskaznik) {
        etykieta = format_fixed(0, 1, sep);
        wskaznik = 0;
        if (w == nullptr || w->netto == 0) return;
        const double procent = kwota / w->netto * 100;
        etykieta = format_fixed(procent, 1, sep);
        wskaznik = static_cast<int>(round_to_int64(procent, tryb).value_or(0));
      };
      udzial(w_pozycji, l_PercentPosValue, g_p);
      udzial(w_elementu, l_PercentElementValue, g_e);
      udzial(w_kosztorysu, l_PercentCalcValue, g_c);
      Height = 370;
    }
  } else {
    rg_Kind = 1;
    e_Index.clear();
    e_Name.clear();
    cb_Unit = koszt_jedn2txt(20);
    e_Price = format_f(0, sep);
    e_Naklad = l_LimitValue = format_fixed(0, 4, sep);
    l_TotalValue = format_fixed(0, 2, sep);
    l_PercentCalcValue = l_PercentElementValue = l_PercentPosValue = format_fixed(0, 1, sep);
    g_c = g_e = g_p = 0;
    l_Price_Blue = false;
  }
  // The heights set above are for 96 dots per inch: 370 becomes 555 at 144.
  Height = static_cast<int>(std::lround(Height * PixelsPerInch / 96.0));
  gb_MaterialCalcProp_Visible = show_calc_group;
  cena_pokazana_ = e_Price;
  fokus = "e_Price";
  ModalResult = platform::mrNone;
}

char32_t TtMaterialProp::e_PriceKeyPress(char32_t key) const {
  // Either key gives the set separator, so a comma and a point can both be typed; other keys pass
  // unchanged.
  return key == U',' || key == U'.' ? static_cast<char32_t>(separator()) : key;
}

KeyFilterResult TtMaterialProp::e_IndexKeyPress(char32_t key, bool ctrl) const {
  if (ctrl) return {key, false};
  return filtr_klawisza_calkowitej(key);
}

void TtMaterialProp::b_CopyPriceFromCatalogueClick() {
  // The lookup uses the index the dialog was opened with, not one typed since; without the
  // tMaterials window the item's own price is used.
  const std::uint32_t cena = tMaterials ? tMaterials->Znajdz_cene_w_Katalogu(temp_mat.main.kod, temp_mat.cena)
                                        : temp_mat.cena;
  e_Price = format_f(cena / 100.0, separator());
}

bool TtMaterialProp::FormKeyDown(int key) {
  if (key != klawisz::Enter) return false;
  // b_OKClick leaves the window open, so Enter closes it after an accepted record. The key counts
  // as handled even when the record is refused.
  if (b_OKClick()) Close();
  return true;
}

bool TtMaterialProp::b_OKClick() {
  kosztorysy& k = program_.kosztorysy_projektu;
  stan_kosztow& stan = program_.koszty;
  const char sep = separator();
  const std::string& tytul = program_.tytul_programu;
  ModalResult = platform::mrNone;
  // The record from the controls.
  koszt_material R;
  R.rodzaj = rodzaj_z_indeksu(rg_Kind);
  const auto indeks = parse_int(e_Index);
  const auto limit = parse_real(popraw_separator(l_LimitValue, sep), sep);
  if (!indeks || !limit) {
    program_.messages().show(formatuj_jezyk(read_lang_msg(program_, "msg_ValueIsNotANumber", "'%s' nie jest poprawną liczbą"),
                                            {!indeks ? e_Index : l_LimitValue}),
                             tytul, platform::Icon::Error);
    fokus = !indeks ? "e_Index" : "e_Price";
    return false;
  }
  R.main.kod = *indeks;
  R.main.nazwa = e_Name;
  R.main.jedn = koszt_txt2jedn(cb_Unit);
  if (cb_Unit.empty()) R.main.jedn = 20;
  const RoundingMode tryb = program_.ustawienia_modelu.forma.zaokraglanie;
  if (temp_mat.main.jedn != 0 && e_Price == cena_pokazana_) {
    // An untouched price box keeps the price exactly: the corrected text
    // shown would not always give it back.
    R.cena = temp_mat.cena;
  } else if (!e_Price.empty()) {
    // The typed price is taken in hundredths and freed of the factor of the kind now chosen: 15.00
    // at 1.2 gives 1500 / 1.2 = 1250. A text that does not read, or a result outside 32 unsigned
    // bits, gives 0 without a message.
    const double kwota = static_cast<double>(parse_int64(cyfry_kwoty(e_Price, sep)).value_or(0));
    const auto cena = round_to_int64(kwota / korekta_ceny(k, R.rodzaj), tryb);
    R.cena = cena && *cena >= 0 && *cena <= 0xFFFFFFFFll ? static_cast<std::uint32_t>(*cena) : 0;
  }
  // This value lasts only in the two catalogue cases, where it equals the price; the position and
  // estimate cases below set their own.
  R.cena_kat = l_Price_Blue ? 0 : R.cena;
  if (!e_Naklad.empty()) {
    if (const auto n = parse_real(popraw_separator(e_Naklad, sep), sep)) {
      R.norma = *n;
    } else {
      R.norma = 0;
      R.norma_txt = e_Naklad;
    }
  }
  // Another entry of the catalogue already holding the index.
  const auto zajety = [&](std::optional<std::size_t> poza) {
    for (std::size_t i = 0; i < k.katalog_rms.size(); ++i)
      if (k.katalog_rms[i].main.kod == R.main.kod && (!poza || i != *poza)) return true;
    return false;
  };
  const auto odmowa_indeksu = [&] {
    program_.messages().show(tekst("msg_ItemAlreadyExists",
                                   "Pozycja o wybranym indeksie już istnieje w katalogu.%sNależy wybrać inny."),
                             tytul, platform::Icon::Information);
    fokus = "e_Index";
    return false;
  };
  switch (rodzaj) {
    case RodzajRekordu::wpis_katalogu: {
      if (indeks_katalogu >= k.katalog_rms.size()) return false;
      // The index is checked only when it was changed, so an entry that keeps its own can be
      // saved.
      if (R.main.kod != temp_mat.main.kod && zajety(indeks_katalogu)) return odmowa_indeksu();
      R.norma = 0;
      R.norma_txt.clear();
      R.main.ilosc = *limit;
      k.katalog_rms[indeks_katalogu] = R;
      stan.katalog_zmieniony = true;
      break;
    }
    case RodzajRekordu::pozycji: {
      // An item of a position keeps its own catalogue price.
      R.cena_kat = temp_mat.cena_kat;
      // The limit box may show the norm times the position's quantity, so the item's own quantity
      // comes from the opened record instead.
      R.main.ilosc = temp_mat.main.ilosc;
      OdbiorcaPozycji* o = tMaterials ? tMaterials->odbiorca : nullptr;
      if (o) o->zamien_biezacy_material(R);
      if (tMaterials) tMaterials->przelicz_kosztorysy();
      if (o) o->PozRefresh();
      break;
    }
    case RodzajRekordu::wpis_zestawienia: {
      // The question is put only when the price differed from the catalogue one at opening. After
      // No the items stay as they are, yet the dialog still ends with OK.
      bool zmien = true;
      if (l_Price_Blue)
        zmien = program_.messages().ask(tekst("msg_CalcVariesPrice",
                                              "W kosztorysie dla wybranego materiału przypisane są różne ceny.%sCzy "
                                              "zmienić je na podaną?"),
                                        tytul, platform::Buttons::YesNo,
                                        platform::Icon::Question) == platform::Answer::Yes;
      if (zmien)
        for (kosztorys& kosz : k.lista_kosztorysow)
          for (koszt_element& el : kosz.elementy)
            for (koszt_pozycja& poz : el.pozycje)
              for (koszt_material& m : poz.materialy) {
                // Items are matched by the index held at opening, so a changed index is carried
                // into each of them. Each keeps its own norm, formula and quantity, while its
                // catalogue price becomes the new price.
                if (m.main.kod != temp_mat.main.kod) continue;
                koszt_material nowy = R;
                nowy.norma = m.norma;
                nowy.norma_txt = m.norma_txt;
                nowy.main.ilosc = m.main.ilosc;
                nowy.cena_kat = R.cena;
                // Compared before the move, so only estimates whose items really change are
                // marked.
                if (!(m == nowy)) kosz.zmieniony = true;
                m = std::move(nowy);
              }
      if (tMaterials) tMaterials->przelicz_kosztorysy();
      break;
    }
    case RodzajRekordu::nowy_w_katalogu: {
      R.main.ilosc = *limit;
      if (zajety(std::nullopt)) return odmowa_indeksu();
      koszt_dodaj_material_do_katalogu(k, stan, R);
      break;
    }
  }
  // Reached only when nothing was refused; the list is refreshed after the store so that it can
  // show the new data.
  if (tMaterials) tMaterials->RefreshList(true);
  ModalResult = platform::mrOk;
  return true;
}

}  // namespace zen
