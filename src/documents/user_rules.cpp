#include "documents/user_rules.h"

#include "model/calc_express.h"
#include "model/node_names.h"
#include "model/number_forms.h"
#include "model/project_context.h"
#include "model/utils.h"
#include "model/warnings.h"

#include <array>
#include <cmath>
#include <exception>

namespace zen {

namespace {

constexpr std::array<std::string_view, 5> operatory = {">=", "<=", ">", "<", "="};

std::string przytnij_spacje(std::string_view t) {
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  return std::string(t);
}

bool tekst_liczby(std::string_view t) {
  if (t.empty()) return false;
  for (const char c : t)
    if (c == ':' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return false;
  return true;
}

// The value of one side at a node; none when it is not a number.
std::optional<double> wartosc_strony(ProjectContext& program, TCalcExpress& ce, std::string_view wyrazenie,
                                     std::size_t profil, std::size_t wezel, char separator) {
  std::string tekst = popraw_separator(wyrazenie, separator);
  if (program.rozwijacz_znacznikow != nullptr)
    tekst = program.rozwijacz_znacznikow->wypelnij_linie(tekst, "txt", static_cast<int>(profil),
                                                          static_cast<int>(wezel), 0, 1);
  tekst = przytnij_spacje(tekst);
  if (!tekst_liczby(tekst)) return std::nullopt;
  static const std::vector<double> argumenty(101, 0.0);
  try {
    ce.set_Formula(tekst);
    return ce.calc(argumenty);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

std::optional<PodzialReguly> podziel_formule(std::string_view formula) {
  for (const std::string_view op : operatory) {
    if (formula.find(op) == std::string_view::npos) continue;
    std::vector<std::string> linie;
    std::size_t od = 0;
    for (std::size_t p = formula.find(op); p != std::string_view::npos; p = formula.find(op, od)) {
      linie.emplace_back(formula.substr(od, p - od));
      od = p + op.size();
    }
    if (od < formula.size()) linie.emplace_back(formula.substr(od));
    if (linie.size() != 2) return std::nullopt;
    return PodzialReguly{std::string(op), linie[0], linie[1]};
  }
  return std::nullopt;
}

bool regula_spelniona(std::string_view op, double lewa, double prawa) {
  const bool nan = std::isnan(lewa) || std::isnan(prawa);
  if (op == "=") return !nan && lewa == prawa;
  if (nan) return true;
  if (op == "<") return lewa < prawa;
  if (op == "<=") return lewa <= prawa;
  if (op == ">") return lewa > prawa;
  if (op == ">=") return lewa >= prawa;
  return false;
}

std::string komunikat_reguly(std::string_view wzor, std::string_view profil, std::string_view wezel, double lewa,
                             double prawa, char separator) {
  const bool nan = std::isnan(lewa) || std::isnan(prawa);
  const double mniejsza = nan ? lewa : std::min(lewa, prawa);
  const double wieksza = nan ? lewa : std::max(lewa, prawa);
  const std::string vl = format_real(lewa, separator), vr = format_real(prawa, separator),
                    vmin = format_real(mniejsza, separator), vmax = format_real(wieksza, separator);
  // Longer names first, so "@vmin" is not read as "@v" followed by text.
  const std::array<std::pair<std::string_view, std::string_view>, 6> zamiany = {{
      {"@vmin", vmin}, {"@vmax", vmax}, {"@vl", vl}, {"@vr", vr}, {"@s", profil}, {"@n", wezel}}};
  std::string wynik;
  wynik.reserve(wzor.size());
  for (std::size_t i = 0; i < wzor.size();) {
    bool zamieniono = false;
    if (wzor[i] == '@')
      for (const auto& [nazwa, wartosc] : zamiany)
        if (wzor.substr(i, nazwa.size()) == nazwa) {
          wynik += wartosc;
          i += nazwa.size();
          zamieniono = true;
          break;
        }
    if (!zamieniono) wynik += wzor[i++];
  }
  return wynik;
}

std::size_t sprawdz_reguly(ProjectContext& program, const std::vector<rule_def>& reguly, char separator) {
  error_del(program, u'u');
  TCalcExpress ce;
  ce.set_separator(separator == ',' ? ',' : '.');
  std::size_t dodane = 0;
  for (const rule_def& regula : reguly) {
    if (!regula.wlaczona) continue;
    const auto podzial = podziel_formule(regula.formula);
    if (!podzial) continue;
    for (std::size_t p = 0; p < program.odcinki.size(); ++p) {
      const odcinek& o = program.odcinki[p];
      if (o.wezly.empty()) continue;
      if (regula.media != "a") {
        std::string litera;
        append_utf8(litera, o.networktype);
        if (regula.media.find(litera + ",") == std::string::npos) continue;
      }
      for (std::size_t w = 0; w < program.odcinki[p].wezly.size(); ++w) {
        const auto lewa = wartosc_strony(program, ce, podzial->lewa, p, w, separator);
        if (!lewa) continue;
        const auto prawa = wartosc_strony(program, ce, podzial->prawa, p, w, separator);
        if (!prawa || !regula_spelniona(podzial->op, *lewa, *prawa)) continue;
        const auto pi = static_cast<std::uint16_t>(p), wi = static_cast<std::uint16_t>(w);
        error_spec e;
        e.kind = u'u';
        e.label = "u";
        e.message = komunikat_reguly(regula.opis, program.odcinki[p].nazwa,
                                     tworz_nazwe_wezla_short_new(program, pi, wi, separator), *lewa, *prawa,
                                     separator);
        e.profile = pi;
        e.node = wi;
        e.colour = regula.kolor;
        error_add(program, e);
        ++dodane;
      }
    }
  }
  return dodane;
}

}  // namespace zen
