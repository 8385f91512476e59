#include "configuration/ttopcje.h"

#include "configuration/drawing_tables.h"
#include "configuration/recalc_options.h"

#include "configuration/options_context.h"
#include "configuration/settings_file.h"
#include "configuration/settings_keys.h"
#include "configuration/settings_sections.h"
#include "configuration/settings_tables.h"
#include "configuration/ttkolory.h"
#include "configuration/ttmedia.h"
#include "model/encoding.h"
#include "model/kosztorysy.h"
#include "model/language_format.h"
#include "model/title_block_page.h"
#include "model/warnings.h"
#include "platform/atomic_file.h"
#include "platform/folders.h"
#include "model/write_failure_text.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

namespace zen {

namespace {

constexpr const char* kListaSeparator = "¤";

template <typename T>
T calkowita_lub(std::string_view text, T fallback) {
  const auto n = parse_int64(text);
  if (!n || *n < std::numeric_limits<T>::min() || *n > std::numeric_limits<T>::max()) return fallback;
  return static_cast<T>(*n);
}

// The memo's lines joined with "¤", each item followed by it.
std::string lista_z_linii(std::string_view text) {
  std::string lista;
  for_each_line(text, [&lista](std::string_view line, int) {
    lista.append(line);
    lista += kListaSeparator;
  });
  return lista;
}

std::string linie_z_listy(std::string_view lista) { return zamien_wszystkie(kListaSeparator, "\n", lista); }

}  // namespace

Ttopcje::Ttopcje(OptionsContext& program) : Form("Ttopcje", "Konfiguracja"), program_(program) {
  losuj = [generator = std::mt19937(std::random_device{}())](int bound) mutable {
    return bound <= 1 ? 0 : std::uniform_int_distribution<int>(0, bound - 1)(generator);
  };
  ustaw_separator(separator);
  // The project's routines read these options as values of the context, which
  // follow every change of the store.
  kontrolki.on_change([this] { odswiez_ustawienia_modelu(program_, *this); });
}

void Ttopcje::ustaw_separator(char nowy) {
  separator = nowy;
  // Reals held by the edits take the separator.
  for (const Control& c : kontrolki.controls())
    if (c.def->filter == KeyFilter::Real && c.kind() == ControlKind::Edit)
      kontrolki.set_text({c.window(), c.name()}, popraw_separator(c.text, separator));
  odswiez_ustawienia_modelu(program_, *this);
}

void Ttopcje::FormCreate() {
  // The title block of a new project starts from the default template chosen here.
  program_.ts_InfoTable->domyslny_szablon = [this] { return kontrolki.hint("l_DefaultInfotableChoose"); };
  strona = 0;
  zarejestruj_kontrolki();
  kontrolki.set_item_index("cb_listy", 0);
  pokaz_liste_danych();
}

std::string Ttopcje::jezyk() const { return to_lower(kontrolki.text("cb_Language")); }

std::string Ttopcje::tekst(std::string_view section, std::string_view key, std::string_view fallback) const {
  if (plik_jezyka.empty()) return std::string(fallback);
  return ini_czytaj_zapisz(plik_jezyka, section, key, fallback);
}

std::string Ttopcje::komunikat(std::string_view key, std::string_view fallback) const {
  return read_lang_msg(program_, key, fallback);
}

void Ttopcje::tv_ConfigChange(int node) {
  for (const OptionsTreeNode& n : options_tree()) {
    if (n.node != node || n.page == strona) continue;
    strona_opuszczona(strona);
    strona = n.page;
    strona_wejscie(strona);
    return;
  }
}

void Ttopcje::FormShow() {
  var2contr("opcje");
  RefreshSag_TableContent(kontrolki, zmienne.wiersze_tabeli);
  RefreshSag_Lines(kontrolki, zmienne.definicje_linii);
  kontrolki.rules();
}

int Ttopcje::pokaz(int node) {
  if (node >= 0) tv_ConfigChange(node);
  FormShow();
  przed_odczytem_.reset();
  zgoda_po_ok_.reset();
  return ShowModal();
}

void Ttopcje::modal_closed(int wynik) {
  // Put back before the main window asks what the dialog changed.
  if (wynik != platform::mrOk && przed_odczytem_) cofnij_odczyt();
  przed_odczytem_.reset();
  zgoda_po_ok_.reset();
}

// The cost-estimate settings a settings file carries, apart from the
// estimates, the catalogue and the summaries of the same record.
struct Ttopcje::PrzedOdczytem {
  OptionStore kontrolki;
  ZmienneOpcji zmienne;
  PolaProjektu pola;
  kosztorysy koszty;
  bool bez_metryki = false;
  TextEncoding kodowanie_pliku = TextEncoding::utf8;
};

namespace {

// The settings fields of one estimate record put into another; the estimates,
// the catalogue's items and the summaries stay.
void przenies_ustawienia_kosztorysow(const kosztorysy& z, kosztorysy& na) {
  na.CalculationMode = z.CalculationMode;
  na.print_OnlyActiveTab = z.print_OnlyActiveTab;
  na.SaveCalcParamsInZEN = z.SaveCalcParamsInZEN;
  na.SingleJobRate = z.SingleJobRate;
  na.IgnoredMessage = z.IgnoredMessage;
  na.ContinuousPosNumbering = z.ContinuousPosNumbering;
  na.AmericanRounding = z.AmericanRounding;
  na.JobRate = z.JobRate;
  na.CorM = z.CorM;
  na.CorS = z.CorS;
  na.parametry = z.parametry;
  na.kind = z.kind;
  na.template_ = z.template_;
  na.library = z.library;
  na.catalog = z.catalog;
}

}  // namespace

void Ttopcje::zapamietaj_przed_odczytem() {
  // Only while the dialog is open, and only the state before its first read.
  if (!Visible || przed_odczytem_) return;
  auto p = std::make_shared<PrzedOdczytem>();
  p->kontrolki = kontrolki;
  p->zmienne = zmienne;
  p->pola = pola_projektu(program_);
  przenies_ustawienia_kosztorysow(program_.kosztorysy_projektu, p->koszty);
  p->bez_metryki = program_.ts_InfoTable != nullptr && program_.ts_InfoTable->a_it_WithoutInfoTable;
  p->kodowanie_pliku = program_.kodowanie_pliku;
  przed_odczytem_ = std::move(p);
}

void Ttopcje::cofnij_odczyt() {
  const PrzedOdczytem& p = *przed_odczytem_;
  // A language chosen since stays chosen: it is applied again over what comes back.
  const std::string jezyk_teraz = kontrolki.text("cb_Language");
  const int indeks_jezyka = kontrolki.item_index("cb_Language");
  const bool inny_jezyk = jezyk_teraz != p.kontrolki.text("cb_Language");
  kontrolki = p.kontrolki;
  zmienne = p.zmienne;
  zapisz_pola_projektu(program_, p.pola);
  przenies_ustawienia_kosztorysow(p.koszty, program_.kosztorysy_projektu);
  program_.kodowanie_pliku = p.kodowanie_pliku;
  if (program_.ts_InfoTable != nullptr && program_.ts_InfoTable->a_it_WithoutInfoTable != p.bez_metryki)
    program_.ts_InfoTable->ustaw_bez_metryki(p.bez_metryki);
  var2contr("");
  if (inny_jezyk) {
    kontrolki.set_item_index("cb_Language", indeks_jezyka);
    kontrolki.set_text("cb_Language", jezyk_teraz);
    cb_LanguageChange(false);
  }
  if (program_.okno_glowne != nullptr) {
    program_.okno_glowne->przypisz_kolumny(0);
    program_.okno_glowne->resajz(zmienne.wysokosc_czcionki_tabeli);
    program_.okno_glowne->ustawienia_wczytane();
  }
}

// ---------------------------------------------------------------------------
// Controls and variables

bool Ttopcje::contr2var() {
  OptionStore& k = kontrolki;
  ZmienneOpcji& z = zmienne;
  const auto rzeczywista = [this, &k](ControlKey key, double fallback) {
    return parse_real(k.text(key), separator).value_or(fallback);
  };
  bool zmiana = false;

  // 1, 2.
  z.nachylenie_nasypu = rzeczywista("e_Slope", 1);
  z.nasyp_ze_zboczem = k.checked("cb_Slope");
  const std::uint8_t glebokosc = k.checked("cb_DepthAlways2BottomPipe") ? 0 : 1;
  if (glebokosc != z.zaglebienie_wg_rzednej) zmiana = true;
  z.zaglebienie_wg_rzednej = glebokosc;
  // 3.
  z.dodatek_szerokosci_nasypu = rzeczywista("e_SlopeWidthAddition", 0);
  z.wysokosc_obsypki = rzeczywista("e_obsypka", 0);
  z.wysokosc_podsypki = rzeczywista("e_podsypka", 0);
  z.grubosc_scianki_studzienki = rzeczywista("e_SumpWallThickness", 0.05);
  z.wysokosc_warstwy_piasku = rzeczywista({kOknoGlowne, "e_SandLayerHeight"}, 0.4);
  z.odstep_miedzy_rurami = rzeczywista({kOknoGlowne, "e_DistanceBetweenPipes"}, 1.5);
  z.wysokosc_warstwy_zwiru = rzeczywista({kOknoGlowne, "e_GravelLayerHeight"}, 0.3);
  z.szerokosc_rozkopu = rzeczywista("e_SumpHollow", 0);
  // 4. An entry beyond what the variable holds counts as unreadable.
  z.odstep_profili = calkowita_lub<std::uint8_t>(k.text("e_odstep"), 15);
  z.prog_przepadu = calkowita_lub<std::uint16_t>(k.text("e_AutoBackdrop"), 500);
  z.szerokosc_kolumny_tytulowej = calkowita_lub<std::uint8_t>(k.text("e_TableTitleColumnWidth"), 0);
  z.dlugosc_skracania_odcinkow = rzeczywista("e_TrimSections", 2000);
  z.os_rury_od_srednicy = calkowita_lub<std::uint16_t>(k.text("e_DrawAxisFrom"), 0);
  z.odleglosc_poziomu_porownawczego = rzeczywista("e_AODDistanceFrom", 6);
  z.poziom_porownawczy_wg = static_cast<std::uint8_t>(std::max(k.item_index("cb_AODDependency"), 0));
  // 5.
  z.rozmiar_symboli = static_cast<std::uint8_t>(std::clamp(k.value("se_SymbolSize"), 0, 255));
  z.skala_symboli = z.rozmiar_symboli * 0.2 / 100;
  z.wysokosc_czcionki_tabeli = static_cast<std::uint8_t>(std::clamp(k.value("se_wys"), 0, 255));
  z.dokladnosc_tabel = static_cast<std::uint8_t>(std::max(k.item_index("cb_dokl"), 0));
  // 6.
  z.interwal_autozapisu = k.value("se_AutoSave") * 60000;
  // 7.
  program_.biezacy_projekt.plik_konfiguracji = k.hint("l_FileSettings");
  // 8. Flows are held in m3/h: volume 10^(3v), per day, hour, minute or second.
  z.mnoznik_przeplywu = mnoznik_przeplywu(k);
  // 9, 10, 11, 12.
  z.formula_kolumny_wyliczeniowej = k.text("e_CalcColumnFormula");
  k.set_checked({kOknoGlowne, "a_SewageTreatmentPlant"}, k.checked("cb_ShowSewageTreatTab"));
  z.kolor_komorki_wyliczonej = k.colour("p_AutoColor");
  z.listy_autouzupelniania = z.listy_autouzupelniania_opcji;
  // 13.
  z.media_kolizji.clear();
  const GridCells& media = k.grid("sag_CrossingsFonts");
  for (int r = 1; r < media.RowCount; ++r) z.media_kolizji.push_back(to_lower(media.cell(0, r)));
  // 14.
  const GridCells& kolumny = k.grid("sag_DataTable");
  if (kolumny.RowCount == kLiczbaKolumn + 1) {
    for (int r = 1; r <= kLiczbaKolumn; ++r) {
      const int id = z.kolejnosc_kolumn[static_cast<std::size_t>(r - 1)] % 100;
      if (id >= kLiczbaKolumn) continue;
      const auto i = static_cast<std::size_t>(id);
      z.nazwy_kolumn[i] = kolumny.cell(2, r);
      z.jednostki_kolumn[i] = kolumny.cell(3, r);
      const int dokladnosc = std::max(static_cast<int>(to_u32(kolumny.cell(4, r)).size()) - 2, 0);
      const auto miejsca = static_cast<std::uint8_t>(std::min(dokladnosc, 255));
      if (miejsca != z.miejsca_dziesietne_kolumn[i]) zmiana = true;
      z.miejsca_dziesietne_kolumn[i] = miejsca;
      if (!kolumny.cell(5, r).empty())
        z.szerokosci_kolumn[i] = calkowita_lub<std::uint16_t>(kolumny.cell(5, r), z.szerokosci_kolumn[i]);
    }
  }
  // 15, 16.
  set_calc_column_unit();
  k.set_colour({kOknoGlowne, "Zoombox"}, k.colour("p_BackgroundColor"));
  z.kolor_aktywnego_wiersza = k.colour("p_ActiveRowColor");
  odswiez_ustawienia_przeliczenia(program_);
  if (program_.okno_glowne) program_.okno_glowne->ustaw_t_Save();
  return zmiana;
}

void Ttopcje::var2contr(std::string_view typ) {
  OptionStore& k = kontrolki;
  ZmienneOpcji& z = zmienne;
  const auto g = [this](double x) { return format_real(x, separator); };
  const auto d = [](std::int64_t n) { return format_int(n); };
  const bool po_odczycie = typ.empty();
  // The column grid below shows the calculated column's unit as the formula gives it.
  set_calc_column_unit();

  if (po_odczycie || typ == "opcje") {
    k.set_value("se_wys", z.wysokosc_czcionki_tabeli);
    k.set_text("e_CalcColumnFormula", z.formula_kolumny_wyliczeniowej);
    k.set_checked("cb_ShowSewageTreatTab", k.checked({kOknoGlowne, "a_SewageTreatmentPlant"}));
    k.set_text("e_Slope", g(z.nachylenie_nasypu));
    k.set_checked("cb_Slope", z.nasyp_ze_zboczem);
    k.set_checked("cb_DepthAlways2BottomPipe", z.zaglebienie_wg_rzednej == 0);
    k.set_text("e_SlopeWidthAddition", g(z.dodatek_szerokosci_nasypu));
    k.set_text("e_obsypka", g(z.wysokosc_obsypki));
    k.set_text("e_podsypka", g(z.wysokosc_podsypki));
    k.set_text("e_SumpWallThickness", g(z.grubosc_scianki_studzienki));
    k.set_text("e_SumpHollow", g(z.szerokosc_rozkopu));
    k.set_item_index("cb_dokl", z.dokladnosc_tabel);
    k.set_text("e_odstep", d(z.odstep_profili));
    k.set_text("e_TableTitleColumnWidth", d(z.szerokosc_kolumny_tytulowej));
    k.set_text("e_TrimSections", g(z.dlugosc_skracania_odcinkow));
    k.set_value("se_SymbolSize", z.rozmiar_symboli);
    k.set_text("e_DrawAxisFrom", d(z.os_rury_od_srednicy));
    k.set_item_index("cb_AODDependency", z.poziom_porownawczy_wg);
    k.set_text("e_AODDistanceFrom", g(z.odleglosc_poziomu_porownawczego));
    k.set_text("e_AutoBackdrop", d(z.prog_przepadu));
    const int lista = k.item_index("cb_listy");
    if (lista >= 0 && lista < kLiczbaListDanych)
      k.set_text("mm", linie_z_listy(z.listy_autouzupelniania[static_cast<std::size_t>(lista)]));
    z.listy_autouzupelniania_opcji = z.listy_autouzupelniania;
    GridCells& kolumny = k.grid("sag_DataTable");
    kolumny.set_row_count(kLiczbaKolumn + 1);
    const auto& precyzje = precision_items();
    for (int r = 1; r <= kLiczbaKolumn; ++r) {
      const int id = z.kolejnosc_kolumn[static_cast<std::size_t>(r - 1)] % 100;
      for (int c = 0; c < kolumny.ColCount; ++c) kolumny.set_cell(c, r, {});
      kolumny.set_cell(0, r, d(r));
      // An order entry naming no column leaves its row empty.
      if (id >= kLiczbaKolumn) continue;
      const auto i = static_cast<std::size_t>(id);
      kolumny.set_cell(1, r, tekst("Columns", identyfikatory_kolumn()[i], z.nazwy_kolumn[i]));
      kolumny.set_cell(2, r, z.nazwy_kolumn[i]);
      kolumny.set_cell(3, r, z.jednostki_kolumn[i]);
      const std::size_t p = z.miejsca_dziesietne_kolumn[i];
      kolumny.set_cell(4, r, p < precyzje.size() ? precyzje[p] : std::string());
      kolumny.set_cell(5, r, d(z.szerokosci_kolumn[i]));
    }
  }
  // 2.
  set_calc_column_unit();
  {
    const Control& spadek = k.at("cb_GradientMode");
    const auto& jedn = z.jednostki_kolumn[kKolumnaSpadek];
    const auto it = std::find(spadek.items.begin(), spadek.items.end(), jedn);
    k.set_item_index("cb_GradientMode", it == spadek.items.end() ? 2 : static_cast<int>(it - spadek.items.begin()));
    const std::string& przeplyw = z.jednostki_kolumn[kKolumnaPrzeplyw];
    const std::size_t slash = przeplyw.find('/');
    const std::string objetosc = przeplyw.substr(0, slash);
    const std::string czas = slash == std::string::npos ? std::string() : przeplyw.substr(slash + 1);
    const auto pozycja = [&k](const char* name, const std::string& item) {
      const auto& items = k.at(name).items;
      const auto found = std::find(items.begin(), items.end(), item);
      return found == items.end() ? 0 : static_cast<int>(found - items.begin());
    };
    k.set_item_index("cb_FlowUnitV", pozycja("cb_FlowUnitV", objetosc));
    k.set_item_index("cb_FlowUnitT", pozycja("cb_FlowUnitT", czas));
  }
  // 3.
  if (po_odczycie) {
    k.set_text({kOknoGlowne, "e_SandLayerHeight"}, g(z.wysokosc_warstwy_piasku));
    k.set_text({kOknoGlowne, "e_DistanceBetweenPipes"}, g(z.odstep_miedzy_rurami));
    k.set_text({kOknoGlowne, "e_GravelLayerHeight"}, g(z.wysokosc_warstwy_zwiru));
  }
  // 4, 5.
  pokaz_powiazanie(program_.biezacy_projekt.plik_konfiguracji);
  k.set_colour("p_BackgroundColor", k.colour({kOknoGlowne, "Zoombox"}));
  for (const auto& [label, folder] : {std::pair{"l_DocsDirValue", program_.katalog_dokumentow},
                                      std::pair{"l_ConfigDirValue", program_.katalog_konfiguracji}}) {
    k.set_text(label, folder);
    k.set_hint(label, folder);
  }
  k.set_colour("p_AutoColor", z.kolor_komorki_wyliczonej);
  k.rules();
  odswiez_ustawienia_przeliczenia(program_);
}

void Ttopcje::set_calc_column_unit() {
  ZmienneOpcji& z = zmienne;
  std::string jednostka = "-";
  const std::string& formula = z.formula_kolumny_wyliczeniowej;
  struct Grupa {
    std::vector<std::string_view> znaczniki;
    int kolumna;  // -1: the unit "m3"
  };
  static const Grupa kGrupy[] = {
      {{"@_td_rzedn", "@_td_linia"}, kKolumnaTeren},
      {{"@_td_przeplyw"}, kKolumnaPrzeplyw},
      {{"@_td_spadek"}, kKolumnaSpadek},
      {{"@_td_rura_grubosc_sciany", "@_td_srednica"}, kKolumnaSrednica},
      {{"@_td_zaglebienie", "@_td_odleglosc", "@_td_dlugosc", "@_td_szerokosc", "@_td_srednica_m"}, kKolumnaDlugosc},
      {{"@_td_kat"}, kKolumnaKat},
      {{"@_td_rura_klasa", "@_td_rura_sdr", "@_td_rura_sn", "@_td_wspl"}, kKolumnaWezel},
      {{"@_td_nasyp", "@_td_objetosc_wymiany"}, -1},
  };
  for (const Grupa& grupa : kGrupy) {
    const bool jest = std::any_of(grupa.znaczniki.begin(), grupa.znaczniki.end(),
                                  [&formula](std::string_view tag) { return formula.find(tag) != std::string::npos; });
    if (!jest) continue;
    const std::string propozycja =
        grupa.kolumna < 0 ? std::string("m3") : z.jednostki_kolumn[static_cast<std::size_t>(grupa.kolumna)];
    jednostka = jednostka == "-" ? propozycja : "?";
  }
  z.jednostki_kolumn[kKolumnaWyliczeniowa] = jednostka;
}

bool Ttopcje::kier_spad() {
  const std::int8_t nowy = kontrolki.checked("cb_DropUp") ? -1 : 1;
  const bool zmiana = nowy != zmienne.mnoznik_spadku;
  zmienne.mnoznik_spadku = nowy;
  return zmiana;
}

void Ttopcje::pokaz_powiazanie(const std::string& plik) {
  const std::string wzor = tekst("topcje", "l_FileSettings", "Plik konfiguracyjny dla projektu: %s");
  if (!plik.empty()) {
    kontrolki.set_text("l_FileSettings", formatuj_s(wzor, skroc_sciezke(plik)));
    kontrolki.set_hint("l_FileSettings", plik);
    kontrolki.set_hint("b_Save", plik);
  } else {
    kontrolki.set_text("l_FileSettings", formatuj_s(wzor, tekst("MostUsedValues", "muv_Default", "Domyślny")));
    kontrolki.set_hint("l_FileSettings", {});
    kontrolki.set_hint("b_Save", domyslny_plik_ustawien(program_));
  }
}

// ---------------------------------------------------------------------------
// Buttons

void Ttopcje::b_OKClick() {
  MainWindowHooks& glowne = *program_.okno_glowne;
  bool przeliczyc = false;
  // 1.
  const int wys = kontrolki.value("se_wys");
  if (wys != zmienne.wysokosc_czcionki_tabeli) glowne.resajz(static_cast<std::uint8_t>(std::clamp(wys, 0, 255)));
  // 3, 4.
  if (kontrolki.text("e_CalcColumnFormula") != zmienne.formula_kolumny_wyliczeniowej) przeliczyc = true;
  if (contr2var()) przeliczyc = true;
  // 5.
  glowne.przypisz_kolumny(0);
  // 6. Rounding follows the option both ways.
  zmienne.zaokraglanie_w_gore = kontrolki.checked("cb_RoundingModeE");
  odswiez_ustawienia_modelu(program_, *this);
  // 7, 8, 9.
  if (kier_spad()) przeliczyc = true;
  glowne.odswiez_podglad_rysunku();
  if (przeliczyc) glowne.przelicz(program_.biezacy_odcinek, false, 255);
  if (zgoda_po_ok_) zapamietaj_zgode_na_plik_ustawien(program_, *zgoda_po_ok_, true);
  zgoda_po_ok_.reset();
  ModalResult = platform::mrOk;
  Close();
}

void Ttopcje::b_SaveClick() {
  contr2var();
  const std::string plik = plik_ustawien(program_);
  zapisz_opcje_ll(program_, plik, "opcje", true);
  if (!zapisz_linie_robocze(program_, plik)) {
    program_.messages().show(formatuj_s(komunikat("msg_FileSaveError", "Nie można zapisać pliku %s"), plik) +
                                 opis_bledu_zapisu(program_.komunikaty_jezyka),
                             program_.tytul_programu, platform::Icon::Error);
    return;
  }
  program_.kodowanie_ustawien = TextEncoding::utf8;
  b_OKClick();
}

namespace {

platform::FileDialogRequest zadanie_ustawien(const OptionsContext& program, const std::string& filtr) {
  platform::FileDialogRequest request;
  request.default_ext = "ini";
  request.filter = filtr;
  request.initial_dir = program.katalog_konfiguracji;
  return request;
}

}  // namespace

void Ttopcje::b_PreferencesSaveAsClick() {
  const std::string filtr = komunikat("d_PreferencesFilter", "Zentaril - ustawienia (*.ini)|*.ini");
  const auto plik = program_.platform.file_dialogs->save_file(zadanie_ustawien(program_, filtr));
  if (!plik) return;
  contr2var();
  zapisz_opcje_ll(program_, *plik, "opcje", true);
  if (!zapisz_linie_robocze(program_, *plik)) {
    program_.messages().show(formatuj_s(komunikat("msg_FileSaveError", "Nie można zapisać pliku %s"), *plik) +
                                 opis_bledu_zapisu(program_.komunikaty_jezyka),
                             program_.tytul_programu, platform::Icon::Error);
    return;
  }
  program_.kodowanie_ustawien = TextEncoding::utf8;
}

void Ttopcje::b_PreferencesOpenClick() {
  const std::string filtr = komunikat("d_PreferencesFilter", "Zentaril - ustawienia (*.ini)|*.ini");
  const auto plik = program_.platform.file_dialogs->open_file(zadanie_ustawien(program_, filtr));
  if (!plik) return;
  // A file that is no settings file would leave every option at its default
  // and, bound, be written over with settings.
  std::string bajty;
  if (!platform::read_file(*plik, bajty)) {
    program_.messages().show(komunikat_nieodczytanego_pliku(program_.komunikaty_jezyka, *plik),
                             program_.tytul_programu, platform::Icon::Warning);
    return;
  }
  if (const auto odmowa = odmowa_pliku_ustawien(program_, *plik, bajty)) {
    program_.messages().show(*odmowa, program_.tytul_programu, platform::Icon::Warning);
    return;
  }
  const platform::Answer answer =
      program_.messages().ask(komunikat("msg_DefaultSettingsForProject",
                                        "Czy zawsze uruchamiać wybraną konfigurację z bieżącym projektem?"),
                              program_.tytul_programu, platform::Buttons::YesNo, platform::Icon::Question);
  zapamietaj_przed_odczytem();
  czytaj_opcje(program_, *plik, "opcje");
  if (answer != platform::Answer::Yes) return;
  // The user chose this file: a project that names it later opens without
  // asking, once the dialog's OK confirms the choice.
  if (Visible) zgoda_po_ok_ = *plik;
  else zapamietaj_zgode_na_plik_ustawien(program_, *plik, true);
  program_.okno_glowne->resajz(zmienne.wysokosc_czcionki_tabeli);
  const std::string wzor = tekst("topcje", "l_SettingsFile", "Plik konfiguracyjny dla projektu: %s");
  kontrolki.set_text("l_FileSettings", formatuj_s(wzor, skroc_sciezke(*plik)));
  kontrolki.set_hint("l_FileSettings", *plik);
}

void Ttopcje::b_DefaultClick() {
  // The binding stays: the label is shown again as it was.
  const std::string powiazanie = kontrolki.hint("l_FileSettings");
  const std::string etykieta = kontrolki.text("l_FileSettings");
  zapamietaj_przed_odczytem();
  czytaj_opcje(program_, plik_ustawien_fabrycznych(program_), "opcje");
  kontrolki.set_hint("l_FileSettings", powiazanie);
  kontrolki.set_text("l_FileSettings", etykieta);
  program_.okno_glowne->resajz(zmienne.wysokosc_czcionki_tabeli);
}

void Ttopcje::sb_ClearSettingsFileClick() {
  zapamietaj_przed_odczytem();
  czytaj_opcje(program_, domyslny_plik_ustawien(program_), "opcje");
  const std::string wzor = tekst("topcje", "l_SettingsFile", "Plik konfiguracyjny dla projektu: %s");
  kontrolki.set_text("l_FileSettings", formatuj_s(wzor, "Domyślna"));
  kontrolki.set_hint("l_FileSettings", {});
}

void Ttopcje::sb_DefaultInfotableChooseClick() {
  platform::FileDialogRequest request;
  request.default_ext = "zem";
  request.filter = komunikat("d_InfotableFilter", "Zentaril - szablon metryki (*.zem)|*.zem");
  request.title = komunikat("d_InfotableOpen", "Wybierz szablon metryki");
  request.initial_dir = program_.katalog_konfiguracji + "templates/";
  const auto plik = program_.platform.file_dialogs->open_file(request);
  if (!plik) return;
  kontrolki.set_hint("l_DefaultInfotableChoose", *plik);
  const std::string wzor = tekst("topcje", "l_DefaultInfotableChoose", "Domyślna metryka %s");
  kontrolki.set_text("l_DefaultInfotableChoose", formatuj_s(wzor, skroc_sciezke(*plik)));
}

void Ttopcje::sb_DocsExploreClick() { program_.platform.shell->open_with_default(program_.katalog_dokumentow); }

void Ttopcje::sb_ConfigExploreClick() { program_.platform.shell->open_with_default(program_.katalog_konfiguracji); }

void Ttopcje::sb_ChangeDocsDirectoryClick() { zmien_katalog(true); }

void Ttopcje::sb_ChangeConfigDirectoryClick() { zmien_katalog(false); }

void Ttopcje::sb_FolderClick() {
  const auto wybrany =
      program_.platform.file_dialogs->choose_folder(komunikat("msg_ChooseFolder", "Wybierz katalog"), kontrolki.text("lab_kat"));
  if (!wybrany) return;
  kontrolki.set_text("lab_kat", *wybrany);
  kontrolki.set_hint("lab_kat", *wybrany);
  laduj_czcionki();
}

void Ttopcje::laduj_czcionki() {
  const platform::Fonts* fonts = program_.platform.fonts;
  zen::laduj_czcionki(kontrolki, fonts ? fonts->scalable_families() : std::vector<std::string>{},
                      platform::entry_names(kontrolki.text("lab_kat")));
}

void Ttopcje::zmien_katalog(bool dokumenty) {
  std::string& katalog = dokumenty ? program_.katalog_dokumentow : program_.katalog_konfiguracji;
  const auto wybrany = program_.platform.file_dialogs->choose_folder(komunikat("msg_ChooseFolder", "Wybierz katalog"),
                                                                     katalog);
  if (!wybrany) return;
  katalog = platform::with_trailing_slash(*wybrany);
  const char* etykieta = dokumenty ? "l_DocsDirValue" : "l_ConfigDirValue";
  kontrolki.set_text(etykieta, katalog);
  kontrolki.set_hint(etykieta, katalog);
  program_.platform.user_store->write(dokumenty ? "userdocs_dir_v2" : "userconfig_dir_v2", katalog);
  program_.messages().show(
      formatuj_s(komunikat("msg_ChangeFolderWarning",
                           "Zmiana zostanie uwzględniona po ponownym uruchomieniu programu.%sNie powoduje ona "
                           "przeniesienia plików ze starej lokalizacji do nowej. W razie potrzeby należy zrobić to "
                           "ręcznie."),
                 "\n"),
      program_.tytul_programu, platform::Icon::Information);
}

// ---------------------------------------------------------------------------
// Typing, leaving and changing

KeyFilterResult Ttopcje::key_press(ControlKey key, char32_t typed, int row) const {
  return key_press(key, typed, row, kontrolki.at(key).text);
}

KeyFilterResult Ttopcje::key_press(ControlKey key, char32_t typed, int row, std::string_view box_text) const {
  const Control& c = kontrolki.at(key);
  if (c.kind() == ControlKind::Grid && c.window() == kOknoOpcji) {
    // The grid editors' typing rules, by the current column.
    const int col = c.grid.Col;
    const std::string& n = c.name();
    const bool cyfra = typed >= U'0' && typed <= U'9';
    const auto tylko_cyfry = [&] { return KeyFilterResult{cyfra ? typed : 0, false}; };
    if (n == "sag_Layers" && col == 1) {
      const bool litera = (typed >= U'A' && typed <= U'Z') || (typed >= U'a' && typed <= U'z');
      return {cyfra || litera || typed == U'$' || typed == U'-' || typed == U'_' ? typed : 0, false};
    }
    if ((n == "sag_Layers" && (col == 2 || col == 4)) || (n == "sag_Lines" && col == 2) || n == "sag_Fonts" ||
        (n == "sag_CrossingsFonts" && (col == 1 || col == 2)))
      return tylko_cyfry();
    if (n == "sag_DataTable" && col == 5) return filtr_klawisza_calkowitej(typed);
  }
  KeyFilter filtr = c.def->filter;
  if (c.window() == kOknoOpcji && c.name() == "sag_DrawingProperties")
    filtr = row >= 0 && row <= 2 ? KeyFilter::Integer : KeyFilter::None;
  switch (filtr) {
    case KeyFilter::Real: return filtr_klawisza_liczby(typed, box_text, separator);
    case KeyFilter::Integer: return filtr_klawisza_calkowitej(typed);
    case KeyFilter::None: break;
  }
  return {typed, false};
}

void Ttopcje::control_exit(std::string_view name) {
  static constexpr std::string_view kZeroGdyPuste[] = {"e_AutoDiameter", "Edit1", "e_szer", "e_AutoAdd2Diameter",
                                                       "e_AutoTrenchSlope"};
  if (std::find(std::begin(kZeroGdyPuste), std::end(kZeroGdyPuste), name) != std::end(kZeroGdyPuste)) {
    if (kontrolki.text(name).empty()) kontrolki.set_text(name, "0");
    return;
  }
  if (name == "e_skala_krot" && !krok_skali_dopuszczalny(kontrolki.text(name))) {
    // A step the settings reader would refuse takes the default it would give.
    const auto [lo, hi] = zakres_kroku_skali();
    const std::string odrzucony = kontrolki.text(name);
    kontrolki.set_text(name, kDomyslnyKrokSkali);
    program_.messages().show(formatuj_jezyk(komunikat("msg_NumberOutOfRangeDefault",
                                                      "Liczba %s leży poza zakresem: od %s do %s. Przyjęto %s."),
                                            {odrzucony, std::to_string(lo), std::to_string(hi), kDomyslnyKrokSkali}),
                             program_.tytul_programu, platform::Icon::Warning);
    return;
  }
  if (name == "mm") {
    const int lista = kontrolki.item_index("cb_listy");
    if (lista >= 0 && lista < kLiczbaListDanych)
      zmienne.listy_autouzupelniania_opcji[static_cast<std::size_t>(lista)] = lista_z_linii(kontrolki.text("mm"));
  }
}

double mnoznik_przeplywu(const OptionStore& k) {
  static constexpr double kDzielnik[] = {1.0 / 24, 1, 60, 3600};
  const int v = std::clamp(k.item_index("cb_FlowUnitV"), 0, 3);
  const int t = k.item_index("cb_FlowUnitT");
  const double dzielnik = t >= 0 && t <= 3 ? kDzielnik[t] : 1.0;
  return std::pow(10.0, 3 * v) / dzielnik;
}

std::string jednostka_przeplywu(const OptionStore& k) {
  const Control& v = k.at("cb_FlowUnitV");
  const Control& t = k.at("cb_FlowUnitT");
  const auto w_liscie = [](const Control& c) { return c.index >= 0 && c.index < static_cast<int>(c.items.size()); };
  if (!w_liscie(v) || !w_liscie(t)) return {};
  return v.items[static_cast<std::size_t>(v.index)] + "/" + t.items[static_cast<std::size_t>(t.index)];
}

std::string Ttopcje::jednostka_spadku(int index) const {
  // Without a language text the item itself names the unit, so that the list
  // finds its choice again in the column's unit.
  const auto& items = kontrolki.at("cb_GradientMode").items;
  const std::string item = index >= 0 && index < static_cast<int>(items.size())
                               ? items[static_cast<std::size_t>(index)]
                               : std::string("%");
  return tekst("Columns_units", "Gradient" + std::to_string(index + 1), item);
}

void Ttopcje::control_changed(std::string_view name) {
  if (name == "cb_GradientMode" || name == "cb_FlowUnitV" || name == "cb_FlowUnitT") {
    // The unit lists write the slope or flow columns' unit into the column grid.
    GridCells& kolumny = kontrolki.grid("sag_DataTable");
    const bool spadek = name == "cb_GradientMode";
    const int indeks = kontrolki.item_index("cb_GradientMode");
    const std::string jednostka = spadek ? jednostka_spadku(indeks) : jednostka_przeplywu(kontrolki);
    for (int r = 1; r < kolumny.RowCount && r <= kLiczbaKolumn; ++r) {
      const int id = zmienne.kolejnosc_kolumn[static_cast<std::size_t>(r - 1)] % 100;
      const bool wiersz = spadek ? id == kKolumnaSpadek : id == kKolumnaPrzeplyw || id == kKolumnaPrzeplywSuma;
      if (wiersz && !jednostka.empty() && (!spadek || indeks >= 0)) kolumny.set_cell(3, r, jednostka);
    }
  } else if (name == "sag_Lines") {
    // The grid is a view of the line kinds: an edit goes through to them, and they show again.
    linie_z_siatki(kontrolki.grid(name), zmienne.definicje_linii);
    RefreshSag_Lines(kontrolki, zmienne.definicje_linii);
  } else if (name == "cb_Language") {
    cb_LanguageChange(false);
  } else if (name == "cb_listy") {
    pokaz_liste_danych();
  } else if (name == "cb_AutoTerrainProjLikeTerrainExist") {
    if (Visible && kontrolki.item_index(name) == 1)
      program_.messages().show(
          formatuj_s(komunikat("msg_CurrentSettingsMayDamageExistingData",
                               "Niniejsze ustawienie spowoduje utratę danych istniejących w kolumnie \"Teren "
                               "proj.\"%sJeżeli chcesz temu zapobiec przywróć poprzednie ustawienie opcji."),
                     "\n"),
          program_.tytul_programu, platform::Icon::Warning);
  }
  kontrolki.rules();
  // The recalculation reads these options straight away, as it would the controls.
  odswiez_ustawienia_przeliczenia(program_);
}

void Ttopcje::pokaz_liste_danych() {
  const int lista = kontrolki.item_index("cb_listy");
  if (lista >= 0 && lista < kLiczbaListDanych)
    kontrolki.set_text("mm", linie_z_listy(zmienne.listy_autouzupelniania_opcji[static_cast<std::size_t>(lista)]));
}

void Ttopcje::mm_swap_lines(int line, bool down) {
  std::vector<std::string> lines;
  for_each_line(kontrolki.text("mm"), [&lines](std::string_view l, int) { lines.emplace_back(l); });
  const int other = down ? line + 1 : line - 1;
  const int count = static_cast<int>(lines.size());
  if (line < 0 || line >= count || other < 0 || other >= count) return;
  std::swap(lines[static_cast<std::size_t>(line)], lines[static_cast<std::size_t>(other)]);
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) text += (i ? "\n" : "") + lines[i];
  kontrolki.set_text("mm", std::move(text));
}

}  // namespace zen
