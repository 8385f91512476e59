#include "quantities/ttadd.h"

#include "configuration/options_context.h"
#include "model/number_forms.h"
#include "model/unit_codes.h"
#include "quantities/biblioteka_pozycji.h"

namespace zen {

namespace {

double liczba_pola(const std::string& tekst, char separator) {
  if (tekst.empty()) return 0;
  return parse_real(tekst, separator).value_or(parse_real_any(tekst).value_or(0));
}

}  // namespace

TtAdd::TtAdd(OptionsContext& program) : Form("TtAdd", "Podaj ilość..."), program_(program) {
  using K = platform::ComponentKind;
  add_components({
      {"l_Parameter", K::Label, "Parametr"},
      {"b_Cancel", K::Caption, "Anuluj"},
      {"b_OK", K::Caption, "&OK"},
  });
}

void TtAdd::FormShow(const std::string& klucz) {
  const koszt_pozycja poz = koszt_czytaj_poz_from_ini(program_.kosztorysy_projektu.library, klucz, koszt_pozycja{});
  l_KnrName = koszt_zwroc_knr(poz);
  l_KnrDescription = poz.opis;
  const std::string wiersz = tKosztorysPoz != nullptr ? tKosztorysPoz->text("sag_Position_3") : std::string();
  l_Quantity = wiersz + " [" + koszt_jedn2txt(static_cast<std::uint8_t>(poz.kat_jedn)) + "]:";
  e_par1_Visible = !poz.par1.empty();
  l_Parameter = e_par1_Visible ? poz.par1 : text("l_Parameter");
  e_par1 = "0";
  e_ilosc = "1";
}

KeyFilterResult TtAdd::e_iloscKeyPress(char32_t key, std::string_view tekst) const {
  return filtr_klawisza_liczby(key, tekst, program_.ustawienia_modelu.forma.separator);
}

double TtAdd::ilosc() const { return liczba_pola(e_ilosc, program_.ustawienia_modelu.forma.separator); }

double TtAdd::par1_wart() const { return liczba_pola(e_par1, program_.ustawienia_modelu.forma.separator); }

}  // namespace zen
