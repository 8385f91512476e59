#include "mainwindow/ttnewvalue.h"

#include "configuration/cad_palette.h"
#include "configuration/ttopcje.h"
#include "mainwindow/main_context.h"
#include "mainwindow/tform1.h"
#include "model/columns.h"
#include "model/encoding.h"
#include "model/flows.h"
#include "model/node_columns.h"
#include "model/number_forms.h"
#include "model/profile_geometry.h"
#include "model/project.h"
#include "model/utils.h"
#include "model/warnings.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace zen {

namespace {

// The pairs that count as not entered while both sides are empty: a change by
// a factor or a shift leaves them so.
dwie_wart* para_linii(wezel& w, std::uint8_t id) {
  switch (id) {
    case k_ter: return &w.ter;
    case k_terp: return &w.terp;
    case k_lin: return &w.lin;
    case k_lin2: return &w.lin2;
    default: return nullptr;
  }
}

// How a node's stored value of a column relates to the value the grid shows
// and the user types: pipe ordinates and depths at the profile's reference,
// slopes in the chosen slope unit, flows in the chosen flow unit.
struct Wyswietlanie {
  dwie_wart przesuniecie{0, 0};
  double mnoznik = 1;
  bool odwrotnosc = false;  // slopes shown as 100 / slope

  double pokazana(double v, double p) const {
    if (odwrotnosc) return v == 0 ? 0 : 100 / v;
    return v * mnoznik + p;
  }
  double zapisana(double v, double p) const {
    if (odwrotnosc) return v == 0 ? 0 : 100 / v;
    return (v - p) / mnoznik;
  }
  dwie_wart pokazana(const dwie_wart& v) const {
    return {pokazana(v.s1, przesuniecie.s1), pokazana(v.s2, przesuniecie.s2)};
  }
  dwie_wart zapisana(const dwie_wart& v) const {
    return {zapisana(v.s1, przesuniecie.s1), zapisana(v.s2, przesuniecie.s2)};
  }
};

Wyswietlanie wyswietlanie(const MainContext& program, std::uint16_t tab, std::size_t i, std::uint8_t id, bool w_panelu) {
  Wyswietlanie w;
  if (!program.okno_opcji) return w;
  const OptionStore& k = program.okno_opcji->kontrolki;
  const odcinek& o = program.odcinki[tab];
  const auto n = static_cast<long>(i);
  switch (id) {
    case k_dno: {
      const double m = k.checked("cb_AlwaysShowBottomPipe") && !w_panelu ? 0 : o.rzedna;
      w.przesuniecie = {fi(o, n - 1, Strona::s1) * m / 2000, fi(o, n, Strona::s1) * m / 2000};
      break;
    }
    case k_zag: {
      const double m = k.checked("cb_DepthAlways2BottomPipe") ? 0 : o.rzedna;
      w.przesuniecie = {-fi(o, n - 1, Strona::s1) * m / 2000, -fi(o, n, Strona::s1) * m / 2000};
      break;
    }
    case k_spad: {
      const int tryb = k.item_index("cb_GradientMode");
      if (tryb == 1) w.mnoznik = 10;
      w.odwrotnosc = tryb == 2;
      break;
    }
    case k_flow: {
      const double f = program.okno_opcji->zmienne.mnoznik_przeplywu;
      if (f != 0) w.mnoznik = f;
      break;
    }
    default: break;
  }
  return w;
}

std::optional<double> liczba(std::string_view tekst) {
  const std::string t = popraw_separator(tekst, '.');
  const auto p = t.find_first_not_of(" \t");
  if (p == std::string::npos) return std::nullopt;
  return parse_real(std::string_view(t).substr(p, t.find_last_not_of(" \t") - p + 1), '.');
}

}  // namespace

bool TtNewValue::tekstowa() const {
  return program_.Form1 && Tag >= 0 && Tag < 256 && program_.Form1->kolumna_tekstowa(static_cast<std::uint8_t>(Tag));
}

void TtNewValue::FormShow() {
  std::string tytul;
  if (program_.Form1 && program_.okno_opcji && Tag >= 0 && Tag < static_cast<int>(liczba_kolumn))
    tytul = program_.okno_opcji->zmienne.nazwy_kolumn[program_.Form1->kolejnosc_w_siatce[static_cast<std::size_t>(Tag)] % 100];
  rg_ChangeInSelection_Column_Item1 = read_lang_msg(program_, "msg_ColumnName", "kolumnie:") + " \"" + tytul + "\"";
  std::string typ;
  if (program_.biezacy_odcinek < program_.odcinki.size()) {
    const std::uint8_t i = getflowindex(program_.odcinki[program_.biezacy_odcinek].networktype);
    if (i < nazwy_typow_sieci().size()) typ = nazwy_typow_sieci()[i];
  }
  rg_ChangeInCurrent_All_Item1 =
      wypelnij_komunikat(read_lang_msg(program_, "msg_ProfilesType", "profilach typu: %s"), {typ});
  const bool tekst = tekstowa();
  if (tekst) {
    rg_NewValue = 0;
    cb_CondLowerThan = cb_CondBiggerThan = false;
  }
  rg_NewValue_Enabled = cb_CondLowerThan_Enabled = cb_CondBiggerThan_Enabled = !tekst;
  rg_ChangeInSelection_ColumnClick();
}

void TtNewValue::rg_ChangeInSelection_ColumnClick() {
  rg_ChangeInCurrent_All_Enabled = rg_ChangeInSelection_Column == 1 && program_.odcinki.size() > 1;
}

char32_t TtNewValue::e_NewValueKeyPress(char32_t key) const {
  if (!tekstowa() && (key == U',' || key == U'.'))
    return static_cast<char32_t>(program_.okno_opcji ? program_.okno_opcji->separator : default_separator);
  return key;
}

void TtNewValue::b_OKClick() {
  if (!program_.Form1 || Tag < 0 || Tag >= static_cast<int>(liczba_kolumn)) return;
  TForm1& okno = *program_.Form1;
  const std::uint8_t id = okno.id_na_pozycji(Tag);
  if (id >= liczba_kolumn) return;
  const std::string_view klucz = klucze_logiczne[id];
  const bool tekst = tekstowa();

  std::optional<double> nowa;
  if (!tekst) {
    nowa = liczba(e_NewValue);
    if (!nowa) {
      // The window stays open, so the value can be put right.
      program_.messages().ask(read_lang_msg(program_, "msg_WrongDataFormat", "Niepoprawny format danych") +
                                  ": \n\" " + tekst_w_komunikacie(e_NewValue) + " \"",
                              program_.tytul_programu, platform::Buttons::Ok, platform::Icon::Error);
      return;
    }
  }
  const bool warunek_pusty = e_CurrentValue.empty();
  const std::optional<double> warunek = tekst || warunek_pusty ? std::nullopt : liczba(e_CurrentValue);
  const bool z_warunkiem = !warunek_pusty && (tekst || warunek);
  const double granica = warunek.value_or(0);
  const double rowna = zaokraglij(6, granica);

  // The selection belongs to the current profile: only a whole column reaches
  // other profiles.
  const bool zaznaczenie = rg_ChangeInSelection_Column == 0;
  const std::uint16_t biezacy = program_.biezacy_odcinek;
  const char16_t typ = biezacy < program_.odcinki.size() ? program_.odcinki[biezacy].networktype : u'i';
  const int zakres = zaznaczenie ? 0 : rg_ChangeInCurrent_All;

  for (std::size_t t = 0; t < program_.odcinki.size(); ++t) {
    if ((zakres == 0 && t != biezacy) || (zakres == 1 && program_.odcinki[t].networktype != typ)) continue;
    const auto tab = static_cast<std::uint16_t>(t);
    auto& wezly = program_.odcinki[t].wezly;
    if (wezly.empty()) continue;
    std::size_t od = 0, do_ = wezly.size() - 1;
    if (zaznaczenie) {
      const int gora = std::max(std::min(okno.sg1.Selection.Top, okno.sg1.Selection.Bottom) - 2, 0);
      const int dol = std::max(okno.sg1.Selection.Top, okno.sg1.Selection.Bottom) - 2;
      if (dol < 0) continue;
      od = static_cast<std::size_t>(gora);
      do_ = std::min(static_cast<std::size_t>(dol), wezly.size() - 1);
    }
    copy2tempSimple(program_, klucz, tab);
    std::vector<bool> zmieniony(wezly.size(), false);
    for (std::size_t i = od; i <= do_ && i < wezly.size(); ++i) {
      wezel& w = wezly[i];
      // The values are compared and changed as the grid shows them.
      const Wyswietlanie jak = wyswietlanie(program_, tab, i, id, !okno.w_siatce(static_cast<std::uint8_t>(Tag)));
      if (tekst) {
        if (z_warunkiem && !(cb_CondEqual && w.temp_tekst == e_CurrentValue)) continue;
        w.temp_tekst = e_NewValue;
        zmieniony[i] = true;
        continue;
      }
      if (z_warunkiem) {
        const double v = jak.pokazana(w.temp).s1;
        const bool nan = std::isnan(v);
        const bool trafia = (cb_CondLowerThan && (nan || v < granica)) || (cb_CondEqual && !nan && zaokraglij(6, v) == rowna) ||
                            (cb_CondBiggerThan && (nan || v > granica));
        if (!trafia) continue;
      }
      const dwie_wart* wpisana = para_linii(w, id);
      if (rg_NewValue == 0) {
        w.temp = jak.zapisana({*nowa, *nowa});
      } else {
        // A factor or a shift changes what was entered; an ordinate never
        // entered stays so.
        if (wpisana && pusta_para(program_, *wpisana)) continue;
        const dwie_wart baza = jak.pokazana(wpisana ? *wpisana : w.temp);
        w.temp = jak.zapisana(rg_NewValue == 1 ? dwie_wart{baza.s1 * *nowa, baza.s2 * *nowa}
                                               : dwie_wart{baza.s1 + *nowa, baza.s2 + *nowa});
      }
      zmieniony[i] = true;
    }
    temp2copySimple(program_, klucz, tab);
    for (std::size_t i = 0; i < wezly.size(); ++i)
      if (dwie_wart* p = para_linii(wezly[i], id); p && zmieniony[i]) *p = wezly[i].temp;
  }

  program_.flagi_projektu[f_zmodyfikowany] = 1;
  okno.a_ProjectSave_Enabled = true;
  okno.przelicz(biezacy, false, brak_kolumny);
  okno.odswiez_podglad_plywajacy();
  ModalResult = platform::mrOk;
  Close();
}

void TtNewValue::b_CancelClick() {
  ModalResult = platform::mrCancel;
  Close();
}

// ---------------------------------------------------------------------------
// The main window's command "Zmień wartość"

void TForm1::mi_ChangeValueClick(bool z_panelu) {
  TtNewValue* okno = program_.tNewValue;
  if (!okno) return;
  const int pozycja = z_panelu ? static_cast<int>(pozycja_wiersza_panelu(sag_Panel.Row)) : sg1.Selection.Left;
  if (pozycja < 0 || pozycja >= static_cast<int>(liczba_kolumn)) return;
  const std::uint8_t id = id_na_pozycji(pozycja);
  if (id == k_pipe || id == k_sflow || id == k_kol || id == k_osl || id == k_user1) {
    // These columns show what the program computes: there is nothing to change.
    program_.messages().show(read_lang_msg(program_, "msg_ComputedColumn",
                                           "Wartości tej kolumny są obliczane przez program i nie można ich zmienić."),
                             program_.tytul_programu);
    return;
  }
  okno->Tag = pozycja;
  if (okno->tekstowa()) okno->rg_NewValue = 0;
  okno->rg_NewValue_Enabled = !okno->tekstowa();
  if (okno->e_NewValue.empty())
    okno->e_NewValue = z_panelu ? sag_Panel.Cells(2, sag_Panel.Row) : sg1.Cells(sg1.Selection.Left, sg1.Selection.Top);
  okno->FormShow();
  okno->ShowModal();
}

}  // namespace zen
