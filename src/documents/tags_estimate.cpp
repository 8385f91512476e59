// The tag families of the cost estimates: the labour, material and equipment
// summaries ("rms_"), the estimates with their elements, positions and items
// ("ko_"), their value and rate blocks, and the project description an
// estimate carries ("k_"). Amounts are stored in hundredths and printed in
// currency units.
#include "configuration/options_context.h"
#include "documents/ttskojarzone.h"
#include "model/number_forms.h"
#include "model/project_description.h"

#include <array>
#include <cmath>
#include <utility>

namespace zen {

namespace {

// A row index as the tags give it: l1 = 65535 names the position library.
constexpr int kBiblioteka = 65535;

using PoleWartosci = std::pair<std::string_view, long double (*)(const koszt_wartosc&)>;

// The fields of a value block, in hundredths.
const std::array<PoleWartosci, 20>& pola_wartosci() {
  static const std::array<PoleWartosci, 20> pola = {{
      {"netto", [](const koszt_wartosc& w) -> long double { return w.netto; }},
      {"vat", [](const koszt_wartosc& w) -> long double { return w.vat; }},
      {"brutto", [](const koszt_wartosc& w) -> long double { return w.brutto; }},
      {"nettor", [](const koszt_wartosc& w) { return w.nettor; }},
      {"nettom", [](const koszt_wartosc& w) { return w.nettom; }},
      {"nettos", [](const koszt_wartosc& w) { return w.nettos; }},
      {"net_narzr", [](const koszt_wartosc& w) { return w.net_narzr; }},
      {"net_narzm", [](const koszt_wartosc& w) { return w.net_narzm; }},
      {"net_narzs", [](const koszt_wartosc& w) { return w.net_narzs; }},
      {"skpr", [](const koszt_wartosc& w) { return w.skpr; }},
      {"skzm", [](const koszt_wartosc& w) { return w.skzm; }},
      {"skps", [](const koszt_wartosc& w) { return w.skps; }},
      {"szr", [](const koszt_wartosc& w) { return w.szr; }},
      {"szm", [](const koszt_wartosc& w) { return w.szm; }},
      {"szs", [](const koszt_wartosc& w) { return w.szs; }},
      {"szkpr", [](const koszt_wartosc& w) { return w.szkpr; }},
      {"szkzm", [](const koszt_wartosc& w) { return w.szkzm; }},
      {"szkps", [](const koszt_wartosc& w) { return w.szkps; }},
      // The indirect costs with the profit on labour and equipment indirect
      // costs; the profit on purchase costs is left out.
      {"skp", [](const koszt_wartosc& w) { return w.skpr + w.skzm + w.skps + w.szkpr + w.szkps; }},
      {"sz", [](const koszt_wartosc& w) { return w.szr + w.szm + w.szs + w.szkpr + w.szkzm + w.szkps; }},
  }};
  return pola;
}

using PoleStawki = std::pair<std::string_view, double koszt_parametry::*>;
constexpr std::array<PoleStawki, 9> kStawki = {{
    {"kpr", &koszt_parametry::n_kpR},
    {"kzm", &koszt_parametry::n_kzM},
    {"kps", &koszt_parametry::n_kpS},
    {"zr", &koszt_parametry::n_zR},
    {"zm", &koszt_parametry::n_zM},
    {"zs", &koszt_parametry::n_zS},
    {"zkpr", &koszt_parametry::n_zkpR},
    {"zkzm", &koszt_parametry::n_zkzM},
    {"zkps", &koszt_parametry::n_zkpS},
}};

// The project-description tags of an estimate, in the order of the description's texts.
constexpr std::array<std::string_view, 17> kOpisKosztorysu = {
    "k_investor",          "k_investor_place",         "k_investor_zip_code",  "k_investor_post",
    "k_object",            "k_investment",             "k_investment_place",   "k_investment_zip_code",
    "k_investment_post",   "k_investment_commune",     "k_investment_allotment_no",
    "k_project_type",      "k_project_order_no",       "k_project_date",       "k_user1",
    "k_user2",             "k_user3",
};

const EstimateSource kBrakKosztorysow;
const kosztorysy kPusteRekordy;
const stan_kosztow kPustyStan;

}  // namespace

std::optional<std::string> Ttskojarzone::wartosc_kosztorysu(std::string_view nazwa, int l1, int l2, int l3,
                                                            int l4) {
  if (!nazwa.starts_with("rms_") && !nazwa.starts_with("ko_") && !nazwa.starts_with("k_")) return std::nullopt;
  const EstimateSource& zrodlo = kosztorysy_ ? *kosztorysy_ : kBrakKosztorysow;
  const kosztorysy& k = zrodlo.rekordy() ? *zrodlo.rekordy() : kPusteRekordy;
  const stan_kosztow& st = zrodlo.stan() ? *zrodlo.stan() : kPustyStan;
  const char sep = separator();
  auto f2 = [&](long double v) { return format_fixed(static_cast<double>(v), 2, sep); };
  auto f3 = [&](long double v) { return format_fixed(static_cast<double>(v), 3, sep); };
  auto f4 = [&](long double v) { return format_fixed(static_cast<double>(v), 4, sep); };
  auto d = [](std::int64_t v) { return format_int(v); };
  auto poza_lista = [&]() -> BladZnacznika {
    return BladZnacznika(read_lang_msg(program_, "msg_IndexOutOfList", "indeks poza listą"));
  };
  auto w = [&](const auto& lista, int i) -> const auto& {
    if (i < 0 || static_cast<std::size_t>(i) >= lista.size()) throw poza_lista();
    return lista[static_cast<std::size_t>(i)];
  };
  const auto& lista = k.lista_kosztorysow;
  const int ilosc = static_cast<int>(lista.size());

  // --- Summaries of labour, materials and equipment ---
  if (nazwa.starts_with("rms_")) {
    const char grupa = nazwa.size() > 2 && nazwa[nazwa.size() - 2] == '_' ? nazwa.back() : '\0';
    const std::vector<koszt_material>* zest = grupa == 'r'   ? &k.zestawienie_r
                                              : grupa == 'm' ? &k.zestawienie_m
                                              : grupa == 's' ? &k.zestawienie_s
                                                             : nullptr;
    if (!zest || zest->empty()) return std::nullopt;
    const std::string_view pole = nazwa.substr(0, nazwa.size() - 2);
    if (pole == "rms_material_no") return d(static_cast<std::int64_t>(l1) + 1);
    if (pole != "rms_material_number" && pole != "rms_material_description" && pole != "rms_material_unit" &&
        pole != "rms_material_quantity" && pole != "rms_material_netto" && pole != "rms_material_w_netto")
      return std::nullopt;
    const koszt_material& m = w(*zest, l1);
    if (pole == "rms_material_number") return d(m.main.kod);
    if (pole == "rms_material_description") return m.main.nazwa;
    if (pole == "rms_material_unit") return zrodlo.koszt_jedn2txt(m.main.jedn);
    if (pole == "rms_material_quantity") return f4(m.main.ilosc);
    if (pole == "rms_material_netto") {
      const double wspolczynnik = grupa == 'm' ? k.CorM : grupa == 's' ? k.CorS : 1.0;
      return f2(m.cena * wspolczynnik / 100.0);
    }
    return f2(m.cena / 100.0 * m.main.ilosc);
  }

  // --- Project description of an estimate ---
  if (nazwa.starts_with("k_")) {
    std::size_t i = 0;
    while (i < kOpisKosztorysu.size() && kOpisKosztorysu[i] != nazwa) ++i;
    if (i == kOpisKosztorysu.size()) return std::nullopt;
    if (ilosc == 0) return std::string();
    if (k.print_OnlyActiveTab) l1 = st.biezacy_kosztorys;
    if (k.print_OnlyActiveTab || !apostrof_) return pole(w(lista, l1).dane_proj, i);
    return pole(program_.biezacy_projekt.dane, i);
  }

  // --- Estimates: the gate ---
  const bool z_biblioteki = l1 == kBiblioteka;
  if (ilosc == 0 && !(z_biblioteki && !st.pozycje_biblioteki.empty())) return std::string();

  if (nazwa == "ko_catalogs") return k.lista_katalogow;
  if (nazwa == "ko_element_table_no" || nazwa == "ko_calc_no") return d(static_cast<std::int64_t>(l1) + 1);
  if (nazwa == "ko_element_table_description") return w(st.super_elementy, l1).opis;
  if (nazwa == "ko_calc_no_all") return d(++calc_no_);
  if (nazwa == "ko_calc_n_jobrate") return f2(w(lista, l1).JobRate / 100.0);
  if (nazwa == "ko_calc_kind") return k.kind;
  if (nazwa == "ko_element_no" || nazwa == "ko_position_table_no") return d(static_cast<std::int64_t>(l2) + 1);
  if (nazwa == "ko_element_no_all") return d(++el_no_);
  if (nazwa == "ko_element_description") return w(w(lista, l1).elementy, l2).opis;
  if (nazwa == "ko_element_quantity") return f2(w(w(lista, l1).elementy, l2).ilosc);
  if (nazwa == "ko_element_specification_link") return w(w(lista, l1).elementy, l2).spec;
  if (nazwa == "ko_position_table_no_all") return d(++pos_tab_no_);
  if (nazwa == "ko_position_no") return d(static_cast<std::int64_t>(l3) + 1);
  if (nazwa == "ko_position_no_all") return d(++pos_no_);
  if (nazwa.starts_with("ko_position_table_") && !nazwa.starts_with("ko_position_table_w_")) {
    const std::string_view pole = nazwa.substr(18);
    if (pole != "description" && pole != "quantity" && pole != "unit" && pole != "unit_txt") return std::string();
    const koszt_pozycja& poz = w(w(st.super_elementy, l1).pozycje, l2);
    if (pole == "description") return poz.opis;
    if (pole == "quantity") return f2(poz.ilosc);
    if (pole == "unit") return d(poz.kat_jedn);
    return zrodlo.koszt_jedn2txt(static_cast<std::uint8_t>(poz.kat_jedn));
  }

  // Positions: of an estimate, or of the position library.
  auto pozycja_kosztorysu = [&]() -> const koszt_pozycja& { return w(w(w(lista, l1).elementy, l2).pozycje, l3); };
  const bool blok_wartosci = nazwa.starts_with("ko_position_w_") || nazwa.starts_with("ko_position_table_");
  if (nazwa.starts_with("ko_position_") && (!blok_wartosci || nazwa == "ko_position_w_netto_1")) {
    const std::string_view pole = nazwa.substr(12);
    const bool ogolne = pole == "description" || pole == "catalog_name" || pole == "catalog" ||
                        pole == "specification_link" || pole == "quantity" || pole == "unit" || pole == "unit3" ||
                        pole == "unit_txt";
    if (ogolne) {
      const koszt_pozycja& poz = z_biblioteki ? w(st.pozycje_biblioteki, l3) : pozycja_kosztorysu();
      if (pole == "description") return poz.opis;
      if (pole == "catalog_name") return poz.kat_nazwa;
      if (pole == "catalog") return zrodlo.koszt_zwroc_knr(poz);
      if (pole == "specification_link") return poz.spec;
      if (pole == "quantity") return f2(poz.ilosc);
      if (pole == "unit") return d(poz.kat_jedn);
      if (pole == "unit3") {
        std::string t = d(poz.kat_jedn);
        if (t.size() < 3) t.insert(0, 3 - t.size(), '0');
        return t;
      }
      return zrodlo.koszt_jedn2txt(static_cast<std::uint8_t>(poz.kat_jedn));
    }
    if (pole == "par1") return f2(pozycja_kosztorysu().par1_wart);
    if (pole == "w_netto_1") {
      const koszt_pozycja& poz = pozycja_kosztorysu();
      if (poz.ilosc == 0) return f2(0);
      if (poz.wartosc.wart_netto != 0) return f2(poz.wartosc.wart_netto / 100.0L / poz.ilosc);
      // The unit price is printed in whole hundredths, rounded as the estimate is.
      const long double setne = poz.wartosc.net_narzr + poz.wartosc.net_narzm + poz.wartosc.net_narzs;
      const auto zaokr = round_to_int64(setne, program_.ustawienia_modelu.forma.zaokraglanie);
      return f2(zaokr ? static_cast<long double>(*zaokr) / 100.0L : setne / 100.0L);
    }
    return std::string();
  }

  // Items and additions of a position of an estimate.
  const bool material = nazwa.find("ko_material") != std::string_view::npos;
  const std::size_t dodatek = nazwa.find("ko_add_");
  const char rodzaj_dodatku = dodatek != std::string_view::npos && dodatek + 7 < nazwa.size() ? nazwa[dodatek + 7] : 0;
  if (material || rodzaj_dodatku == 'r' || rodzaj_dodatku == 'm' || rodzaj_dodatku == 's') {
    if (l1 < 0 || l1 >= ilosc) return std::string();
    const koszt_pozycja& poz = pozycja_kosztorysu();
    if (poz.materialy.empty()) return std::string();
    if (material) {
      if (nazwa == "ko_material_no") return d(static_cast<std::int64_t>(l4) + 1);
      const koszt_material& m = w(poz.materialy, l4);
      if (nazwa == "ko_material_number") return d(m.main.kod);
      if (nazwa == "ko_material_type") return std::string(1, static_cast<char>(m.rodzaj));
      if (nazwa == "ko_material_description") return m.main.nazwa;
      if (nazwa == "ko_material_naklad") return f4(m.norma);
      if (nazwa == "ko_material_unit") return zrodlo.koszt_jedn2txt(m.main.jedn);
      if (nazwa == "ko_material_quantity") return f2(m.main.ilosc);
      if (nazwa == "ko_material_limit") return f4(poz.ilosc * m.norma);
      if (nazwa == "ko_material_netto") return f2(m.cena / 100.0);
      if (nazwa == "ko_material_1_netto") return f3(m.cena / 100.0 * m.norma);
      return std::string();
    }
    const std::uint16_t procent = rodzaj_dodatku == 'r' ? poz.pomR : rodzaj_dodatku == 'm' ? poz.pomM : poz.pomS;
    if (procent == 0) return std::string();
    const std::string_view pole = nazwa.substr(dodatek + 8);
    if (pole == "_description")
      return rodzaj_dodatku == 'r' ? "Robocizna dodatkowa" : rodzaj_dodatku == 'm' ? "Materiały dodatkowe"
                                                                                   : "Sprzęt dodatkowy";
    if (pole == "_quantity") return f2(procent / 100.0);
    if (pole == "_unit") return "%";
    if (pole == "_netto") {
      const koszt_wartosc& wp = poz.wartosc;
      return f3((rodzaj_dodatku == 'r' ? wp.spomr : rodzaj_dodatku == 'm' ? wp.spomm : wp.spoms) / 100.0L);
    }
    return std::string();
  }

  if (nazwa == "ko_plants_quantity") return d(k.print_OnlyActiveTab ? 1 : ilosc);

  // Value blocks: a prefix choosing the block and a field.
  static constexpr std::array<std::string_view, 6> kBloki = {"ko_position_table_w_", "ko_element_table_w_",
                                                            "ko_position_w_",       "ko_element_w_",
                                                            "ko_calc_w_",           "ko_w_"};
  for (std::size_t b = 0; b < kBloki.size(); ++b) {
    if (!nazwa.starts_with(kBloki[b])) continue;
    const std::string_view pole = nazwa.substr(kBloki[b].size());
    const bool narzut = pole == "brutto_narzr" || pole == "brutto_narzm" || pole == "brutto_narzs";
    const PoleWartosci* wpis = nullptr;
    for (const PoleWartosci& p : pola_wartosci())
      if (p.first == pole) wpis = &p;
    if (!wpis && !narzut) return std::string();
    const koszt_wartosc* blok = nullptr;
    switch (b) {
      case 0: blok = &w(w(st.super_elementy, l1).pozycje, l2).wartosc; break;
      case 1: blok = &w(st.super_elementy, l1).wartosc; break;
      case 2: blok = &pozycja_kosztorysu().wartosc; break;
      case 3: blok = &w(w(lista, l1).elementy, l2).wartosc; break;
      case 4: blok = &w(lista, l1).wartosc; break;
      default: blok = &k.wartosc; break;
    }
    if (narzut) {
      const long double z_narzutem = pole.back() == 'r'   ? blok->net_narzr
                                     : pole.back() == 'm' ? blok->net_narzm
                                                          : blok->net_narzs;
      return f2(z_narzutem * (1 + k.parametry.n_vat / 100.0L) / 100.0L);
    }
    return f2(wpis->second(*blok) / 100.0L);
  }

  // Rate blocks.
  if (nazwa == "ko_n_jobrate") return f2(k.JobRate / 100.0);
  static constexpr std::array<std::string_view, 3> kStawkiBloki = {"ko_element_n_", "ko_calc_n_", "ko_n_"};
  for (std::size_t b = 0; b < kStawkiBloki.size(); ++b) {
    if (!nazwa.starts_with(kStawkiBloki[b])) continue;
    const std::string_view pole = nazwa.substr(kStawkiBloki[b].size());
    const PoleStawki* wpis = nullptr;
    for (const PoleStawki& p : kStawki)
      if (p.first == pole) wpis = &p;
    if (!wpis && pole != "vat") return std::string();
    const koszt_parametry& par = b == 0   ? w(w(lista, l1).elementy, l2).parametry
                                 : b == 1 ? w(lista, l1).parametry
                                          : k.parametry;
    if (!wpis) return d(par.n_vat);
    return f2(par.*(wpis->second));
  }
  return std::string();
}

}  // namespace zen
