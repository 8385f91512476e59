#include "exchange/ttdxfimport.h"

#include "configuration/editor_settings.h"
#include "configuration/option_vars.h"
#include "configuration/options_context.h"
#include "configuration/ttopcje.h"
#include "model/columns.h"
#include "model/encoding.h"
#include "model/language_format.h"
#include "model/ini_text.h"
#include "model/lowercase.h"
#include "model/number_forms.h"
#include "model/utils.h"
#include "model/warnings.h"

#include <algorithm>
#include <cmath>

namespace zen {

namespace {

const char* const kBezZaokraglania = "Bez zaokrąglania";
const char* const kNieImportujZ = "Nie importuj wspł. Z";

// The lines of an options list, without empty ones.
std::vector<std::string> linie_listy(std::string_view tekst) {
  std::vector<std::string> r;
  for_each_line(tekst, [&](std::string_view l, int) {
    if (!trim_blanks(l).empty()) r.emplace_back(l);
  });
  return r;
}

}  // namespace

TtDXFImport::TtDXFImport(OptionsContext& program) : Form("TtDXFImport", "tDXFImport"), program_(program) {}

void TtDXFImport::FormCreate() {
  using K = platform::ComponentKind;
  add_components({{"l_Layers", K::Label, "Wybierz warstwę, z której zostaną wczytane dane:"},
                  {"l_Search", K::Label, "Szukaj:"},
                  {"l_Precision", K::Label, "Liczba miejsc po przecinku importowanych liczb: "},
                  {"gb_ImportAs", K::Caption, "Importuj jako: "},
                  {"l_NetworkType", K::Label, "Typ"},
                  {"l_Z", K::Label, "Współrzędna wysokościowa (Z)"},
                  {"gb_ImportCrossingsAs", K::Caption, "Importuj jako: "},
                  {"l_Medium", K::Label, "Medium"},
                  {"l_Depth", K::Label, "Zagłębienie"},
                  {"cb_ForceNodeNamesForExistingProfiles", K::Caption,
                   "Nadawaj nazwy nienazwanym wspólnym węzłom w istniejących profilach"},
                  {"b_OK", K::Caption, "OK"},
                  {"b_Cancel", K::Caption, "Anuluj"}});
  key_texts.push_back({"tDXFImport", "cb_ZDontImport", kNieImportujZ});
  cb_Precision_Items = {kBezZaokraglania};
  for (int i = 0; i <= 10; ++i) cb_Precision_Items.push_back(std::to_string(i));
}

void TtDXFImport::FormShow() {
  const bool wezly = tryb == TrybImportuDxf::wezly;
  gb_ImportAs_Visible = wezly;
  gb_ImportCrossingsAs_Visible = tryb == TrybImportuDxf::kolizje;
  // The shared-name option only means something when the project holds data.
  const auto& odcinki = program_.odcinki;
  cb_ForceNodeNamesForExistingProfiles = false;
  cb_ForceNodeNamesForExistingProfiles_Visible =
      wezly && (odcinki.size() > 1 || (odcinki.size() == 1 && !odcinki[0].wezly.empty()));
  cb_Precision_ItemIndex = 0;
  cb_NetworkType_Items = program_.ustawienia_edytorow.typy_sieci;
  cb_NetworkType_ItemIndex = static_cast<int>(cb_NetworkType_Items.size()) - 1;
  // Z goes into a column of the terrain's unit.
  std::string brak = kNieImportujZ;
  if (program_.okno_opcji && !program_.okno_opcji->plik_jezyka.empty())
    brak = ini_czytaj_zapisz(program_.okno_opcji->plik_jezyka, "tDXFImport", "cb_ZDontImport", kNieImportujZ);
  cb_Z_Items = {{"0", brak}};
  // Each item carries the column's key, which the import knows it by.
  if (program_.okno_opcji) {
    const ZmienneOpcji& z = program_.okno_opcji->zmienne;
    const std::string& jednostka = z.jednostki_kolumn[rk_ter];
    for (std::size_t k = 0; k < liczba_kolumn; ++k)
      if (z.jednostki_kolumn[k] == jednostka) cb_Z_Items.push_back({std::string(klucze_kolumn[k]), z.nazwy_kolumn[k]});
  } else {
    for (const std::uint8_t k : {rk_ter, rk_terp, rk_dno, rk_lin, rk_lin2})
      cb_Z_Items.push_back({std::string(klucze_kolumn[k]), std::string(klucze_kolumn[k])});
  }
  cb_Z_ItemIndex = 0;
  cb_Medium_Items = linie_listy(program_.ustawienia_edytorow.listy_danych[2]);
  e_Search.clear();
  e_SearchChange();
  Refresh();
}

void TtDXFImport::e_SearchChange() {
  lb_Layers_Items.clear();
  const std::string szukany = male_litery(e_Search);
  for (const std::string& w : warstwy)
    if (szukany.empty() || male_litery(w).find(szukany) != std::string::npos) lb_Layers_Items.push_back(w);
  lb_Layers_ItemIndex = lb_Layers_Items.empty() ? -1 : 0;
  Refresh();
}

char32_t TtDXFImport::e_DepthKeyPress(char32_t key) const {
  return filtr_klawisza_liczby(key, e_Depth, program_.okno_opcji ? program_.okno_opcji->separator : default_separator)
      .key;
}

void TtDXFImport::b_OKClick() {
  // A column of the terrain's unit that the import cannot fill with z.
  if (tryb == TrybImportuDxf::wezly && cb_Z_ItemIndex > 0 &&
      static_cast<std::size_t>(cb_Z_ItemIndex) < cb_Z_Items.size()) {
    const auto& [klucz, tytul] = cb_Z_Items[static_cast<std::size_t>(cb_Z_ItemIndex)];
    if (para_wspolrzednej_z(klucz) == nullptr) {
      program_.messages().show(
          formatuj_jezyk(read_lang_msg(program_, "msg_DxfZColumnUnusable",
                                       "Współrzędnej Z nie można wczytać do kolumny \"%s\"."),
                         {tekst_w_komunikacie(tytul)}),
          program_.tytul_programu, platform::Icon::Warning);
      return;
    }
  }
  if (tryb == TrybImportuDxf::kolizje) {
    const std::string pole(trim_blanks(e_Depth));
    const auto v = pole.empty() ? std::optional<double>(0) : parse_real_any(pole);
    if (!v || !std::isfinite(*v)) {
      program_.messages().show(
          read_lang_msg(program_, "msg_BadDepth", "Niepoprawna wartość zagłębienia: ") + tekst_w_komunikacie(e_Depth),
          program_.tytul_programu, platform::Icon::Warning);
      return;
    }
  }
  ModalResult = platform::mrOk;
  Close();
}

void TtDXFImport::b_CancelClick() {
  ModalResult = platform::mrCancel;
  Close();
}

std::string TtDXFImport::tekst_postepu() const {
  return read_lang_msg(program_, "msg_DxfImporting", "Wczytywanie tras z pliku DXF...");
}

OpcjeImportuDxf TtDXFImport::opcje() const {
  OpcjeImportuDxf o;
  if (lb_Layers_ItemIndex >= 0 && static_cast<std::size_t>(lb_Layers_ItemIndex) < lb_Layers_Items.size())
    o.warstwa = lb_Layers_Items[static_cast<std::size_t>(lb_Layers_ItemIndex)];
  o.dokladnosc = cb_Precision_ItemIndex - 1;
  o.typ_sieci = litera_sieci(cb_NetworkType_ItemIndex);
  if (cb_Z_ItemIndex > 0 && static_cast<std::size_t>(cb_Z_ItemIndex) < cb_Z_Items.size())
    o.kolumna_z = cb_Z_Items[static_cast<std::size_t>(cb_Z_ItemIndex)].first;
  o.medium = {cb_Medium_Text, e_Depth};
  o.nazwy_w_istniejacych = cb_ForceNodeNamesForExistingProfiles;
  return o;
}

}  // namespace zen
