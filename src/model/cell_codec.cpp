#include "model/cell_codec.h"

#include "model/encoding.h"
#include "model/lowercase.h"
#include "model/object_kinds.h"
#include "model/object_parameter.h"
#include "model/project_context.h"
#include "model/utils.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <tuple>
#include <vector>

namespace zen {

namespace {

// The side of a pair chosen by a selector.
double wybierz(double lewa, double prawa, std::string_view co) {
  if (co == "s1") return lewa;
  if (co == "s2") return prawa;
  if (co == "min") return prawa < lewa ? prawa : lewa;
  if (co == "max") return prawa > lewa ? prawa : lewa;
  return 0;
}

std::vector<std::string_view> podziel(std::string_view tekst, char znak) {
  std::vector<std::string_view> wynik;
  std::size_t start = 0;
  for (;;) {
    const std::size_t koniec = tekst.find(znak, start);
    if (koniec == std::string_view::npos) {
      wynik.push_back(tekst.substr(start));
      return wynik;
    }
    wynik.push_back(tekst.substr(start, koniec - start));
    start = koniec + 1;
  }
}

// The default of parameter `idx` of the object of node `wez` of profile `odc`,
// "0" when its kind has none. The items of `var2` answer only when `var2` is
// asked for; past them the items of `var` do.
std::string domyslny_parametr(const ProjectContext& program, std::uint16_t odc, std::uint16_t wez, int idx,
                              std::uint8_t level, char separator) {
  const odcinek& o = program.odcinki[odc];
  const wezel& n = o.wezly[wez];
  const parametry_rodzaju rodzaj = parametry_obiektu(male_litery(n.obiekt));
  const parametr_def* p = nullptr;
  if (level == 2 && static_cast<std::size_t>(idx) < rodzaj.var2.size()) p = &rodzaj.var2[static_cast<std::size_t>(idx)];
  else if (static_cast<std::size_t>(idx) < rodzaj.var.size()) p = &rodzaj.var[static_cast<std::size_t>(idx)];
  if (p == nullptr) return "0";
  // The pipe axis: invert s1 + half the larger diameter of the sections before and after the node.
  const auto os_rury = [&] {
    const double wieksza_srednica = std::max(wez > 0 ? o.wezly[wez - 1u].fi.s1 : n.fi.s1, n.fi.s1);
    return n.dno.s1 + wieksza_srednica / 2000;
  };
  switch (p->wyliczana) {
    case DomyslnaWezla::stala: return popraw_separator(p->domyslna, separator);
    case DomyslnaWezla::dno_minus_pol: return format_fixed(std::min(n.dno.s1, n.dno.s2) - 0.5, 2, separator);
    case DomyslnaWezla::mniejsza_srednica: return format_fixed(std::min(n.fi.s1, n.fi.s2), 4, separator);
    case DomyslnaWezla::os_sieci: return format_fixed(os_rury(), 4, separator);
    case DomyslnaWezla::os_sieci_z_y: {
      const double y = parse_real(wyciag_var(program, 3, odc, wez, false, 1, separator), separator).value_or(0);
      return format_fixed(y + os_rury(), 4, separator);
    }
  }
  return "0";
}

}  // namespace

std::optional<std::pair<double, double>> czytaj_pare(std::string_view tekst, char separator) {
  const std::size_t p = tekst.find('/');
  if (p == std::string_view::npos) return std::nullopt;
  const std::string_view przed = tekst.substr(0, p);
  const std::string_view po = tekst.substr(p + 1);
  double lewa = 0;
  double prawa = 0;
  if (p > 0) {
    const auto v = parse_real(przed, separator);
    if (!v) return std::nullopt;
    lewa = *v;
  }
  if (!po.empty()) {
    const auto v = parse_real(po, separator);
    if (!v) return std::nullopt;
    prawa = *v;
  }
  return std::make_pair(lewa, prawa);
}

double wyciag(ProjectContext& program, std::string_view oryg, std::string_view co, char separator) {
  if (oryg.find('/') != std::string_view::npos) {
    const auto para = czytaj_pare(oryg, separator);
    return para ? wybierz(para->first, para->second, co) : 0;
  }
  if (const auto v = parse_real(oryg, separator)) return *v;
  program.messages().ask("Niepoprawny format danych: \n\" " + tekst_w_komunikacie(oryg) + " \"", program.tytul_programu,
                         platform::Buttons::Ok, platform::Icon::Error);
  return 0;
}

double wyciag2(const dwie_wart& oryg, std::string_view co) {
  if (oryg.s1 == oryg.s2) return oryg.s1;
  return wybierz(oryg.s1, oryg.s2, co);
}

std::string zlacz(double l, double p, std::uint8_t zao, char separator) {
  const double lewa = zaokraglij(9, l);
  const double prawa = zaokraglij(9, p);
  if (lewa == prawa) return format_fixed(lewa, zao, separator);
  return format_fixed(lewa, zao, separator) + "/" + format_fixed(prawa, zao, separator);
}

dwie_wart nwsta(double nowa_lewa, const dwie_wart& stare_2_wart) {
  return {nowa_lewa, stare_2_wart.s1 == stare_2_wart.s2 ? nowa_lewa : stare_2_wart.s2};
}

std::string wsta(std::string_view jest, std::string_view wst, std::string_view gdzie) {
  const std::size_t p = jest.find('/');
  if (p == std::string_view::npos) return std::string(wst);
  if (gdzie == "s1") return std::string(wst) + "/" + std::string(jest.substr(p + 1));
  if (gdzie == "s2") return std::string(jest.substr(0, p)) + "/" + std::string(wst);
  return {};
}

std::string zaokr(std::string_view oryg, int dokladnosc_tabel, char separator) {
  if (oryg.empty()) return {};
  const std::size_t p = oryg.find('/');
  if (p == std::string_view::npos) {
    const auto v = parse_real(oryg, separator);
    return v ? zaokr_num(*v, dokladnosc_tabel, separator) : std::string();
  }
  const auto lewa = parse_real(oryg.substr(0, p), separator);
  const auto prawa = parse_real(oryg.substr(p + 1), separator);
  if (!lewa || !prawa) return {};
  return format_fixed(*lewa, dokladnosc_tabel, separator) + "/" + format_fixed(*prawa, dokladnosc_tabel, separator);
}

std::string zaokr_num(double oryg, int dokladnosc_tabel, char separator) {
  if (!std::isfinite(oryg)) return {};
  return format_fixed(oryg, dokladnosc_tabel, separator);
}

std::string wyciag_var(const ProjectContext& program, std::int8_t idx_, std::uint16_t odc_, std::uint16_t wez_,
                       bool surowa, std::uint8_t level, char separator) {
  const int idx = std::abs(static_cast<int>(idx_));
  if (odc_ >= program.odcinki.size() || wez_ >= program.odcinki[odc_].wezly.size())
    return surowa ? std::string() : std::string("0");
  const odcinek& o = program.odcinki[odc_];
  const wezel& n = o.wezly[wez_];
  std::string wynik = surowa ? std::string() : domyslny_parametr(program, odc_, wez_, idx, level, separator);

  const std::string* zrodlo = level == 1 ? &n.var : level == 2 ? &n.var2 : nullptr;
  if (zrodlo == nullptr || zrodlo->empty() || idx_ < 0) return wynik;
  const auto elementy = podziel(*zrodlo, '|');
  if (static_cast<std::size_t>(idx) >= elementy.size() || elementy[idx].empty()) return wynik;
  const std::string_view element = elementy[idx];
  wynik = popraw_separator(element, separator);
  const bool lista_lub_wymiar = element.find_first_of(";xX") != std::string_view::npos;
  if (!lista_lub_wymiar && !parse_real(wynik, separator)) return std::string(element);
  return wynik;
}

double wyc_kol(std::string_view oryg, std::string_view obiekt, std::string_view co, char separator) {
  double lewa = 0;
  double prawa = 0;
  if (const std::size_t at = oryg.find('@'); at != std::string_view::npos) {
    std::string_view reszta = oryg.substr(at + 1);
    reszta = reszta.substr(0, std::min(reszta.size(), reszta.find_first_not_of(",-./0123456789")));
    const std::string tekst = popraw_separator(reszta, separator);
    if (tekst.find('/') == std::string::npos) {
      if (!tekst.empty()) lewa = parse_real(tekst, separator).value_or(0);
    } else if (tekst.size() > 1) {
      if (const auto para = czytaj_pare(tekst, separator)) std::tie(lewa, prawa) = *para;
    }
  }
  const std::string rodzaj = male_litery(obiekt);
  const bool rewizja = rodzaj == "rewizyjna" || rodzaj == "wodomierzowa";
  if (lewa == 0) {
    if (rewizja) lewa = 0.2;
    else if (rodzaj == "rów") lewa = 0.5;
    else if (rodzaj == "hydrant nadz." || rodzaj == "hydrant podz.") lewa = 80;
    else if (rodzaj == "rynna") lewa = 0.1;
  }
  if (prawa == 0 && rewizja) prawa = 2000;
  if (co == "s1") return lewa;
  if (co == "s2") return prawa;
  return 0;
}

double wyc_kol_komory(std::string_view kom, std::string_view var, std::string_view obiekt, std::string_view co,
                      char separator) {
  const std::string rodzaj = male_litery(obiekt);
  if (kom.find('@') != std::string_view::npos || (rodzaj != "rewizyjna" && rodzaj != "wodomierzowa"))
    return wyc_kol(kom, obiekt, co, separator);
  const std::size_t k1 = var.find('|');
  const std::string_view p1 = var.substr(0, k1);
  std::string_view p2;
  if (k1 != std::string_view::npos) p2 = var.substr(k1 + 1, var.find('|', k1 + 1) - (k1 + 1));
  std::string stary = "@" + std::string(p1);
  if (!p2.empty()) stary += "/" + std::string(p2);
  return wyc_kol(stary, obiekt, co, separator);
}

}  // namespace zen
