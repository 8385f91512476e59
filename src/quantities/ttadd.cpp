/*
 * Runs the prompt for the quantity and optional parameter of a library position. FormShow reads
 * the position, builds the labels and resets both boxes; ilosc and par1_wart parse the box texts
 * anew at each call. b_OKClick relies on those two to close the prompt or to name the first box
 * that does not read as a number.
 */
#include "quantities/ttadd.h"

#include "configuration/options_context.h"
#include "model/number_forms.h"
#include "model/unit_codes.h"
#include "model/warnings.h"
#include "quantities/biblioteka_pozycji.h"

namespace zen {

namespace {

// Only an empty box counts as 0; any other text reads as a number or not at all.
std::optional<double> liczba_pola(const std::string& tekst, char separator) {
  if (tekst.empty()) return 0.0;
  // The separator set in the program is tried first, then parse_real_any gets the same text.
  if (const auto v = parse_real(tekst, separator)) return v;
  return parse_real_any(tekst);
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
  // Without a position dialog the caption is empty and the label starts at the unit bracket.
  const std::string wiersz = tKosztorysPoz != nullptr ? tKosztorysPoz->text("sag_Position_3") : std::string();
  l_Quantity = wiersz + " [" + koszt_jedn2txt(static_cast<std::uint8_t>(poz.kat_jedn)) + "]:";
  // The parameter box shows when the position names a parameter, and that name then replaces the
  // general label.
  e_par1_Visible = !poz.par1.empty();
  l_Parameter = e_par1_Visible ? poz.par1 : text("l_Parameter");
  e_par1 = "0";
  e_ilosc = "1";
}

KeyFilterResult TtAdd::e_iloscKeyPress(char32_t key, std::string_view tekst) const {
  return filtr_klawisza_liczby(key, tekst, program_.ustawienia_modelu.forma.separator);
}

std::optional<double> TtAdd::ilosc() const {
  return liczba_pola(e_ilosc, program_.ustawienia_modelu.forma.separator);
}

std::optional<double> TtAdd::par1_wart() const {
  return liczba_pola(e_par1, program_.ustawienia_modelu.forma.separator);
}

bool TtAdd::b_OKClick() {
  // Cleared first so that a box named by an earlier click is not reported again.
  pole_bledu.clear();
  const std::string* tekst = nullptr;
  if (!ilosc()) {
    pole_bledu = "e_ilosc";
    tekst = &e_ilosc;
  } else if (e_par1_Visible && !par1_wart()) {
    // Reached when the quantity is good, so one message appears even if both boxes are wrong. A
    // hidden parameter box is not checked.
    pole_bledu = "e_par1";
    tekst = &e_par1;
  }
  if (tekst == nullptr) {
    ModalResult = platform::mrOk;
    return true;
  }
  program_.messages().show(
      wypelnij_komunikat(read_lang_msg(program_, "msg_NotANumber", "\"%s\" nie jest poprawną liczbą."), {*tekst}),
      program_.tytul_programu, platform::Icon::Error);
  return false;
}

}  // namespace zen
