/*
 * Binds the settings keys of [calc], [uklad] and [autouzup] to the cost record and the dialog
 * controls, and reads and writes them through those bindings. A row joins a key to the words it is
 * written with, the words it is read with, a text form, a getter and setter, and a default;
 * zapisz_klucze and czytaj_klucze walk such rows against the state. The build_ functions give the
 * list writer's order, the tabela_ functions keep each table once built, and w_porzadku derives
 * the other orders. Order matters on reading where one key's effect needs others already set, as
 * with the flow units. The cost summaries are written by code of their own, and the manhole masks
 * are read by hand.
 */
#include "configuration/settings_calc_plant_autofill.h"

#include "configuration/options_context.h"
#include "configuration/settings_hooks.h"
#include "configuration/ttopcje.h"
#include "model/number_forms.h"

#include <climits>
#include <cmath>
#include <initializer_list>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <utility>
#include <type_traits>

namespace zen {

namespace {

// Matches no word. As the reading mask of the two manhole masks it makes the ordinary reader pass
// them over, so that czytaj_uklad_oczyszczalnia can set them itself.
constexpr Slowa NIC = 0;
constexpr Slowa OP = O | P;
constexpr Slowa OPL = O | P | L;
// The cost parameters: "opcje" always, "koszt" or "plik" as the flag says (the callers choose).
constexpr Slowa OCP = O | C | P;

using detail::as_bool;
using detail::as_int;
using detail::as_real;
using detail::as_text;

// A field of the cost record the state works on, given by `ref(record)`.
template <typename Ref>
Bind pole_kosztow(Ref ref) {
  using Pole = std::decay_t<decltype(ref(std::declval<kosztorysy&>()))>;
  // The getter and setter both go through `ref`, so one accessor fixes the field, its type and the
  // conversion between the field and a Value.
  return {[ref](const Stan& s) -> Value {
            const auto& v = ref(s.kosztorys());
            using T = std::decay_t<decltype(v)>;
            // bool has to be tested first: it is an integral type too, and in the integral branch
            // a flag would become a 64-bit number instead of a bool Value.
            if constexpr (std::is_same_v<T, bool>) return v;
            else if constexpr (std::is_floating_point_v<T>) return static_cast<double>(v);
            else if constexpr (std::is_integral_v<T>) return static_cast<std::int64_t>(v);
            else return std::string(v);
          },
          [ref](Stan& s, const Value& value) {
            auto& v = ref(s.kosztorys());
            using T = std::decay_t<decltype(v)>;
            // The same order of tests as in the getter, so that a value returns through the branch
            // it left by. The casts narrow to the field's own type; the range of that type goes
            // with the binding as its third part.
            if constexpr (std::is_same_v<T, bool>) v = as_bool(value);
            else if constexpr (std::is_floating_point_v<T>) v = static_cast<T>(as_real(value));
            else if constexpr (std::is_integral_v<T>) v = static_cast<T>(as_int(value));
            else v = as_text(value);
          },
          zakres_typu<Pole>()};
}

// The same rows in another order (every key named once).
KeyTable w_porzadku(const KeyTable& t, std::initializer_list<std::string_view> klucze) {
  // The section name is copied and the rows are copied whole, so masks, bindings, ranges and hooks
  // stay the same in each order of a table.
  KeyTable r{t.section, {}};
  // The names form the outer loop, so the result follows the list given and not the table. A name
  // the table does not hold adds nothing here and shows only in the count below.
  for (std::string_view k : klucze)
    for (const KeyRow& row : t.rows)
      if (row.key == k) r.rows.push_back(row);
  // Comparing counts is enough because each key is named once. A row added to a build_ function
  // must therefore be added to the orders derived from it as well, or the first use of such an
  // order throws.
  if (r.rows.size() != t.rows.size()) throw std::logic_error("an order of [" + t.section + "] misses a key");
  return r;
}

// The default is worked out when it is asked for, from the configuration folder of that moment.
// The file name is appended as it stands, with no separator put between.
Def w_konfiguracji(std::string plik) {
  return {[plik = std::move(plik)](const Stan& s) -> Value { return s.program.katalog_konfiguracji + plik; }};
}

// The job rate: held in hundredths, written "%.2f" of the currency unit, read
// times 100 by the program's rounding rule; a rate beyond 32 bits is damaged.
RoundingMode zaokraglanie(const Stan& s) {
  // The mode comes from the project state, so the same text can give a different last hundredth in
  // two projects.
  return s.z.zaokraglanie_w_gore ? RoundingMode::upward : RoundingMode::nearest_even;
}

// The one conversion of a job rate, used both to test a value and to store it, so the two cannot
// disagree. A rate of 12.34 becomes 1234.
std::optional<std::int32_t> stawka_w_groszach(const Stan& s, const Value& v) {
  const auto n = round_to_int64(as_real(v) * 100, zaokraglanie(s));
  // The rounding may itself give nothing, which is tested before the number is looked at. The
  // 64-bit result leaves room for the range test: 30000000 gives 3000000000, above 2147483647, and
  // so no rate.
  if (!n || *n < INT32_MIN || *n > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(*n);
}

Bind stawka() {
  // Dividing by 100.0 and not 100 keeps the hundredths: 1234 is given out as 12.34. A rate that
  // does not convert is stored as 0.
  return {[](const Stan& s) -> Value { return s.kosztorys().JobRate / 100.0; },
          [](Stan& s, const Value& v) { s.kosztorys().JobRate = stawka_w_groszach(s, v).value_or(0); }};
}

// The rows are written with the word K but read with O: the values the estimate-options dialog
// saves are taken in when the options are read. This is why zachowaj_opcje_kosztorysu has to carry
// them over when the options file is written anew.
KeyTable build_calc_okno() {
  KeyTable t{"calc", {}};
  auto& r = t.rows;
  constexpr Slowa K_ = K;
  r.emplace_back("print_OnlyActiveTab", K_, O, Form::Flag,
                 pole_kosztow([](kosztorysy& k) -> auto& { return k.print_OnlyActiveTab; }), Def::flag(false));
  r.emplace_back("ContinuousPosNumbering", K_, O, Form::Flag,
                 pole_kosztow([](kosztorysy& k) -> auto& { return k.ContinuousPosNumbering; }), Def::flag(true));
  r.emplace_back("IgnoredMessage", K_, O, Form::Flag,
                 pole_kosztow([](kosztorysy& k) -> auto& { return k.IgnoredMessage; }), Def::flag(true));
  r.emplace_back("AmericanRounding", K_, O, Form::Flag,
                 pole_kosztow([](kosztorysy& k) -> auto& { return k.AmericanRounding; }), Def::flag(true));
  r.emplace_back("template", K_, O, Form::Text, pole_kosztow([](kosztorysy& k) -> auto& { return k.template_; }),
                 w_konfiguracji("calculation_scheme.ini"));
  r.emplace_back("library", K_, O, Form::Text, pole_kosztow([](kosztorysy& k) -> auto& { return k.library; }),
                 w_konfiguracji("knrw.ini"));
  r.emplace_back("catalog", K_, O, Form::Text, pole_kosztow([](kosztorysy& k) -> auto& { return k.catalog; }),
                 w_konfiguracji("catalog.rms"));
  return t;
}

// Serves both the in-place writer and czytaj_calc_okno. It is built on the first call from
// tabela_calc_okno(), itself built on its first call, so neither depends on the order in which
// globals are set up.
const KeyTable& calc_okno_w_miejscu() {
  static const KeyTable t =
      w_porzadku(tabela_calc_okno(), {"print_OnlyActiveTab", "ContinuousPosNumbering", "template", "library",
                                      "catalog", "IgnoredMessage", "AmericanRounding"});
  return t;
}

KeyTable build_calc_parametry() {
  KeyTable t{"calc", {}};
  auto& r = t.rows;
  // For the rates held as doubles in the `parametry` part of the cost record. The member pointer
  // is captured by value, so the binding stays valid after this builder returns.
  auto stopa = [&r](const char* key, double koszt_parametry::*member) -> KeyRow& {
    return r.emplace_back(key, OCP, OCP, Form::RealF,
                          pole_kosztow([member](kosztorysy& k) -> auto& { return k.parametry.*member; }),
                          Def::real(0))
        .n();
  };
  r.emplace_back("SingleJobRate", OCP, OCP, Form::Flag,
                 pole_kosztow([](kosztorysy& k) -> auto& { return k.SingleJobRate; }), Def::flag(true));
  r.emplace_back("kind", OCP, OCP, Form::Text, pole_kosztow([](kosztorysy& k) -> auto& { return k.kind; }),
                 Def::current());
  r.emplace_back("CorM", OCP, OCP, Form::RealF, pole_kosztow([](kosztorysy& k) -> auto& { return k.CorM; }),
                 Def::real(1))
      .n();
  r.emplace_back("CorS", OCP, OCP, Form::RealF, pole_kosztow([](kosztorysy& k) -> auto& { return k.CorS; }),
                 Def::real(1))
      .n();
  // The test runs the very conversion the setter uses, so a number that is readable but too large
  // for 32 bits of hundredths is refused by the row.
  r.emplace_back("JobRate", OCP, OCP, Form::Real2F, stawka(), Def::real(0)).n().only_if(
      [](const Stan& s, const Value& v) { return stawka_w_groszach(s, v).has_value(); });
  stopa("kpR", &koszt_parametry::n_kpR);
  stopa("kpS", &koszt_parametry::n_kpS);
  stopa("zR", &koszt_parametry::n_zR);
  stopa("zM", &koszt_parametry::n_zM);
  stopa("zS", &koszt_parametry::n_zS);
  stopa("zkpR", &koszt_parametry::n_zkpR);
  stopa("zkpS", &koszt_parametry::n_zkpS);
  r.emplace_back("CalculationMode", OCP, OCP, Form::Int,
                 pole_kosztow([](kosztorysy& k) -> auto& { return k.CalculationMode; }), Def::integer(1))
      .in_range(0, 2);
  // A file without the rate prices without VAT; the starter settings carry the Polish rate.
  r.emplace_back("vat", OCP, OCP, Form::Int,
                 pole_kosztow([](kosztorysy& k) -> auto& { return k.parametry.n_vat; }), Def::integer(0))
      .in_range(0, 255);
  return t;
}

// The in-place order puts CorM and CorS before the two job-rate keys; the reading order below puts
// them after. Both name the same fourteen rows.
const KeyTable& calc_parametry_w_miejscu() {
  static const KeyTable t =
      w_porzadku(tabela_calc_parametry(), {"kind", "CorM", "CorS", "SingleJobRate", "JobRate", "CalculationMode",
                                           "vat", "kpR", "kpS", "zR", "zM", "zS", "zkpR", "zkpS"});
  return t;
}

const KeyTable& calc_parametry_czytane() {
  static const KeyTable t =
      w_porzadku(tabela_calc_parametry(), {"kind", "SingleJobRate", "JobRate", "CorM", "CorS", "CalculationMode",
                                           "vat", "kpR", "kpS", "zR", "zM", "zS", "zkpR", "zkpS"});
  return t;
}

// A summary section: [calc_r] every item from 0; [calc_m], [calc_s] only the
// items with a quantity (above 0, or not a number), from 1 without gaps. The
// in-place writer first removes what an older, longer summary left.
void zapisz_zestawienie(SettingsSink& sink, const std::string& sekcja, const std::vector<koszt_material>& lista,
                        bool tylko_z_iloscia) {
  // Erasing comes before the test for an empty list, so a summary that has become empty also loses
  // its old section.
  sink.erase_section(sekcja);
  if (lista.empty()) return;
  // The heading depends on the list having items, not on any passing the filter: a list whose
  // quantities are all 0 still gets its heading, with no lines under it.
  sink.section(sekcja);
  std::int64_t numer = tylko_z_iloscia ? 1 : 0;
  for (const koszt_material& m : lista) {
    // A comparison with a NaN is false, so such a quantity needs its own test to be kept. Items of
    // quantity 0 or below are left out.
    if (tylko_z_iloscia && !(m.main.ilosc > 0 || std::isnan(m.main.ilosc))) continue;
    // The number advances only when a line is written, which keeps the keys without gaps:
    // quantities 5, 0 and 2 give the keys 1 and 2.
    sink.put(format_int(numer++), linia_zestawienia(m));
  }
}

// Written with the words O and P, and read with L besides. The two wall flags are independent
// keys; the defaults choose the inside wall.
KeyTable build_uklad_wentylacja() {
  KeyTable t{"uklad", {}};
  auto& r = t.rows;
  r.emplace_back("u_went_sciana_wewn", OP, OPL, Form::Flag, Bind::check({kOknoGlowne, "rb_VentWallInside"}),
                 Def::flag(true));
  r.emplace_back("u_went_sciana_zewn", OP, OPL, Form::Flag, Bind::check({kOknoGlowne, "rb_VentWallOutside"}),
                 Def::flag(false));
  r.emplace_back("u_went_maszt", OP, OPL, Form::Flag, Bind::check({kOknoGlowne, "cb_VentMast"}), Def::flag(false));
  return t;
}

constexpr ControlKey kStrony{kOknoGlowne, "PageControl2"};
// The limits of this control, not its present value, fix the length of a manhole mask and the grid
// rows it covers.
constexpr ControlKey kLiczbaLinii{kOknoGlowne, "tb_DrainageTrenchAmount"};
constexpr ControlKey kStudzienkiPoczatku{kOknoGlowne, "sg_FirstSump"};
constexpr ControlKey kStudzienkiKonca{kOknoGlowne, "sg_LastSump"};

// A manhole mask: character i (from 1) is "1" when row i - 1 of the grid holds "+".
Bind maska(ControlKey siatka) {
  // The closures keep their own copies of the two names and make the grid's key from them on each
  // call.
  const std::string okno(siatka.window), nazwa(siatka.name);
  return {[okno, nazwa](const Stan& s) -> Value {
            const ControlDef& linie = *s.k.at(kLiczbaLinii).def;
            // The length is the control's maximum, so the mask does not shrink with fewer
            // trenches. A negative maximum would turn into a huge unsigned size, hence the lower
            // bound of 0. With limits 1 to 6 and "+" in rows 0 and 2 the mask is "101000".
            std::string m(static_cast<std::size_t>(std::max(linie.max, 0)), '0');
            const GridCells& g = s.k.grid({okno, nazwa});
            for (int i = linie.min; i <= linie.max; ++i)
              if (i >= 1 && g.cell(0, i - 1) == "+") m[static_cast<std::size_t>(i - 1)] = '1';
            return m;
          },
          [okno, nazwa](Stan& s, const Value& v) {
            // Each row within the limits is set, to "+" or to empty, so marks from an earlier
            // project do not stay. With limits 1 to 6, the text "11" marks rows 0 and 1 and clears
            // rows 2 to 5; characters past the maximum are ignored.
            const std::string m = as_text(v);
            const ControlDef& linie = *s.k.at(kLiczbaLinii).def;
            GridCells& g = s.k.grid({okno, nazwa});
            // A position past the end of a short mask holds no manhole.
            for (int i = linie.min; i <= linie.max; ++i)
              if (i >= 1)
                g.set_cell(0, i - 1, static_cast<std::size_t>(i) <= m.size() && m[static_cast<std::size_t>(i - 1)] == '1'
                                         ? "+"
                                         : "");
          }};
}

// These keys are written with the word P alone. The reader does not walk the table in one pass but
// picks groups of keys by name, so a new row here is read only once its key is named in
// czytaj_uklad_oczyszczalnia.
KeyTable build_uklad_oczyszczalnia() {
  KeyTable t{"uklad", {}};
  auto& r = t.rows;
  auto liczba = [&r](const char* key, const char* control, std::int64_t def) -> KeyRow& {
    return r.emplace_back(key, P, P, Form::Int, Bind::spin({kOknoGlowne, control}), Def::integer(def));
  };
  auto flaga = [&r](const char* key, const char* control, bool def) -> KeyRow& {
    return r.emplace_back(key, P, P, Form::Flag, Bind::check({kOknoGlowne, control}), Def::flag(def));
  };
  r.emplace_back("u_went", P, P, Form::Text, Bind::text({kOknoGlowne, "e_VentLength"}), Def::text("0")).n();
  r.emplace_back("u_przyl_elektr", P, P, Form::Text, Bind::text({kOknoGlowne, "e_ElectrLength"}), Def::text("0")).n();
  // The page shown, or none (-1); read in its own step, as it picks the panel refreshed.
  r.emplace_back("u_active", P, P, Form::Int, Bind::index(kStrony), Def::integer(0));
  // Read by hand: only when the file holds the first one.
  r.emplace_back("u_dr_st_roz", P, NIC, Form::Text, maska(kStudzienkiPoczatku), Def::text("000000"));
  r.emplace_back("u_dr_st_zam", P, NIC, Form::Text, maska(kStudzienkiKonca), Def::text("000000"));
  liczba("u_dr_dlug", "se_DrainageMinLength", 48);
  liczba("u_dr_nitd", "tb_DrainageTrenchLength", 16);
  liczba("u_dr_niti", "tb_DrainageTrenchAmount", 3);
  liczba("u_dr_ilpol", "se_DrainageBedsAmount", 1);
  flaga("u_dr_endbar", "cb_IsEndBar", true);
  flaga("u_dr_piez", "cb_DrainagePiezometer", false);
  flaga("u_dr_poprz_dren", "cb_DrainageEndBar", false);
  liczba("u_fi_powi", "se_SandFilterMinArea", 20);
  liczba("u_fi_szer", "tb_SandFilterWidth", 4);
  liczba("u_fi_dlug", "tb_SandFilterLength", 5);
  flaga("u_fi_kore", "cb_SandFilterAutoCorrect", true);
  return t;
}

// The three rows are written together but read in two parts: "bwezel" by czytaj_autouzup_wezel,
// the other two by czytaj_autouzup_teren.
KeyTable build_autouzup_1() {
  KeyTable t{"autouzup", {}};
  auto& r = t.rows;
  r.emplace_back("bauto_proj_ground_level", OP, OPL, Form::Flag, Bind::check("cb_TerrainProj"), Def::flag(true));
  r.emplace_back("bwezel", OP, OPL, Form::Flag, Bind::check("cb_Node"), Def::flag(true));
  r.emplace_back("bauto_proj_ground_level_like_exist", OP, OPL, Form::Int,
                 Bind::index("cb_AutoTerrainProjLikeTerrainExist"), Def::integer(0));
  return t;
}

const KeyTable& autouzup_1_w_miejscu() {
  static const KeyTable t =
      w_porzadku(tabela_autouzup_1(), {"bauto_proj_ground_level", "bauto_proj_ground_level_like_exist", "bwezel"});
  return t;
}

// The slope and flow columns take the units the lists name, as choosing them
// does; the flows are shown with the chosen unit's factor.
void jednostki_z_list(Stan& s) {
  // The factor and the column units are taken from the lists as they stand, so the lists must be
  // set before this runs.
  s.z.mnoznik_przeplywu = mnoznik_przeplywu(s.k);
  const int spadek = s.k.item_index("cb_GradientMode");
  // With no slope unit chosen the index is negative, and the options dialog may not exist; in
  // either case the slope column keeps the unit it has.
  if (spadek >= 0 && s.program.okno_opcji)
    s.z.jednostki_kolumn[kKolumnaSpadek] = s.program.okno_opcji->jednostka_spadku(spadek);
  const std::string przeplyw = jednostka_przeplywu(s.k);
  // An empty unit leaves both flow columns as they were. Otherwise the two take the same unit, so
  // the sums are labelled like the flows they add up.
  if (!przeplyw.empty()) {
    s.z.jednostki_kolumn[kKolumnaPrzeplyw] = przeplyw;
    s.z.jednostki_kolumn[kKolumnaPrzeplywSuma] = przeplyw;
  }
}

KeyTable build_autouzup_2() {
  KeyTable t{"autouzup", {}};
  auto& r = t.rows;
  auto flaga = [&r](const char* key, const char* control, bool def) -> KeyRow& {
    return r.emplace_back(key, O, O, Form::Flag, Bind::check(control), Def::flag(def));
  };
  auto pozycja = [&r](const char* key, const char* control, std::int64_t def) -> KeyRow& {
    return r.emplace_back(key, O, O, Form::Int, Bind::index(control), Def::integer(def));
  };
  pozycja("auto_trench_width", "rg_AutoTrenchWidth", 1);
  flaga("bauto_trench_width", "cb_TrenchWidth", true);
  flaga("btrench_slope", "cb_AutoTrenchSlope", false);
  pozycja("gradientmode", "cb_GradientMode", 0);
  pozycja("flow_unit_V", "cb_FlowUnitV", 0);
  // The hook hangs on the last of the three unit lists. In the table and in both derived orders
  // "gradientmode" and "flow_unit_V" come before this key; moving either behind it would let the
  // hook work from an old choice.
  pozycja("flow_unit_t", "cb_FlowUnitT", 1).then(jednostki_z_list);
  pozycja("spadek_typ", "rg_AutoDrop", 1);
  flaga("bspadek", "cb_Drop", true);
  flaga("bmaterial", "cb_Material", true);
  flaga("material_typ", "cb_AutoFillMaterialLikePrevious", true);
  flaga("bsrednica", "cb_Diameter", true);
  flaga("bopis_kolizji", "cb_CrossingEditorAutoDescription", true);
  pozycja("srednica_typ", "rg_AutoDiameter", 0);
  r.emplace_back("spadek", O, O, Form::Text, Bind::text("Edit1"), Def::text("2.00")).n();
  r.emplace_back("srednica", O, O, Form::Text, Bind::text("e_AutoDiameter"), Def::text("110"));
  flaga("bwezel_ink", "cb_NodeIncrementation", true);
  flaga("bwezel_ink_dla_projektu", "cb_WholeProjectNodeIncrementation", true);
  pozycja("wezel_przed", "rg_NodePrefix", 0);
  r.emplace_back("wezel_text", O, O, Form::Text, Bind::text("e_wez"), Def::text("s"));
  return t;
}

// The order for writing in place. It differs from the list order only in putting "bspadek" before
// "spadek_typ" and "bopis_kolizji" right after "bsrednica"'s place in the sequence of the same
// rows.
const KeyTable& autouzup_2_w_miejscu() {
  static const KeyTable t = w_porzadku(
      tabela_autouzup_2(),
      {"auto_trench_width", "bauto_trench_width", "btrench_slope", "gradientmode", "flow_unit_V", "flow_unit_t",
       "bspadek", "spadek_typ", "bmaterial", "material_typ", "bsrednica", "bopis_kolizji", "srednica_typ", "spadek",
       "srednica", "bwezel_ink", "bwezel_ink_dla_projektu", "wezel_przed", "wezel_text"});
  return t;
}

// The reading order. The three unit lists lead, so the column units are settled early, and the
// trench keys come last.
const KeyTable& autouzup_2_czytane() {
  static const KeyTable t = w_porzadku(
      tabela_autouzup_2(),
      {"gradientmode", "flow_unit_V", "flow_unit_t", "bspadek", "bmaterial", "bsrednica", "bopis_kolizji",
       "spadek_typ", "material_typ", "srednica_typ", "bwezel_ink", "bwezel_ink_dla_projektu", "wezel_przed",
       "wezel_text", "spadek", "srednica", "auto_trench_width", "bauto_trench_width", "btrench_slope"});
  return t;
}

// The list writer's table, or the in-place writer's order of the same rows.
const KeyTable& dla(const SettingsSink& sink, const KeyTable& lista, const KeyTable& w_miejscu) {
  // The sink decides, not the caller: a list sink gets the table's own order, any other sink the
  // in-place one. Both arguments are tables kept for the whole run, so the returned reference
  // stays valid.
  return sink.is_list() ? lista : w_miejscu;
}

}  // namespace

std::string linia_zestawienia(const koszt_material& m) {
  // The code is written as an unsigned 32-bit number, so a code held as -1 comes out as
  // 4294967295. The quantity is not part of the line; it only decides whether the line is written.
  return format_int(static_cast<std::uint32_t>(m.main.kod)) + "¤" + format_int(m.main.jedn) + "¤" + m.main.nazwa +
         "¤" + format_int(m.cena);
}

// This accessor and those below build their table on the first call and then return the same
// object, so callers may keep the reference.
const KeyTable& tabela_calc_okno() {
  static const KeyTable t = build_calc_okno();
  return t;
}
const KeyTable& tabela_calc_parametry() {
  static const KeyTable t = build_calc_parametry();
  return t;
}
const KeyTable& tabela_uklad_wentylacja() {
  static const KeyTable t = build_uklad_wentylacja();
  return t;
}
const KeyTable& tabela_uklad_oczyszczalnia() {
  static const KeyTable t = build_uklad_oczyszczalnia();
  return t;
}
const KeyTable& tabela_autouzup_1() {
  static const KeyTable t = build_autouzup_1();
  return t;
}
const KeyTable& tabela_autouzup_2() {
  static const KeyTable t = build_autouzup_2();
  return t;
}

namespace sekcje {

// The mask is K itself and not the word in the state, so the seven keys are written whatever
// `s.slowo` holds.
void zapisz_calc_okno(SettingsSink& sink, Stan& s) {
  zapisz_klucze(sink, s, dla(sink, tabela_calc_okno(), calc_okno_w_miejscu()), K, nullptr);
}

void czytaj_calc_okno(Stan& s) { czytaj_klucze(s, calc_okno_w_miejscu(), O, nullptr); }

void zachowaj_opcje_kosztorysu(SettingsSink& sink, Stan& s, const std::string& plik) {
  // Other sinks do not write the whole file again, and without a path there is no old file to take
  // the options from.
  if (!sink.is_list() || s.slowo != Slowo::opcje || plik.empty()) return;
  // The old file is loaded here, so this must run while `plik` still has its former contents.
  const IniDocument stary = load_ini(plik);
  bool naglowek = false;
  for (const KeyRow& row : tabela_calc_okno().rows) {
    const auto value = stary.value("calc", row.key);
    // A key the old file did not have stays absent; no default is written in its place.
    if (!value) continue;
    // The heading waits for the first key found, so an old file with none of these options does
    // not gain an empty [calc].
    if (!naglowek) sink.section("calc");
    naglowek = true;
    // The old text is copied without being parsed, so a value the reader could not use is carried
    // over unchanged too.
    sink.put(row.key, *value);
  }
}

// Writes the keys of [calc] and then the three summaries from the same cost record.
// czytaj_calc_parametry takes back the keys only, not the summary lines.
void zapisz_calc_parametry(SettingsSink& sink, Stan& s) {
  zapisz_klucze(sink, s, dla(sink, tabela_calc_parametry(), calc_parametry_w_miejscu()), OCP, nullptr);
  const kosztorysy& k = s.kosztorys();
  // The first summary keeps items without a quantity and counts from 0; the two after it filter
  // and count from 1.
  zapisz_zestawienie(sink, "calc_r", k.zestawienie_r, false);
  zapisz_zestawienie(sink, "calc_m", k.zestawienie_m, true);
  zapisz_zestawienie(sink, "calc_s", k.zestawienie_s, true);
}

void czytaj_calc_parametry(Stan& s) { czytaj_klucze(s, calc_parametry_czytane(), OCP, nullptr); }

void zapisz_uklad_wentylacja(SettingsSink& sink, Stan& s) {
  // The mask is made from the state's current word, so one call serves options and project files;
  // the masks of each row decide whether it takes part.
  zapisz_klucze(sink, s, tabela_uklad_wentylacja(), bit_slowa(s.slowo), nullptr);
}

void czytaj_uklad_wentylacja(Stan& s) { czytaj_klucze(s, tabela_uklad_wentylacja(), bit_slowa(s.slowo), nullptr); }

void zapisz_autouzup_1(SettingsSink& sink, Stan& s) {
  zapisz_klucze(sink, s, dla(sink, tabela_autouzup_1(), autouzup_1_w_miejscu()), bit_slowa(s.slowo), nullptr);
}

// Takes the rows that czytaj_autouzup_wezel leaves. The two filters are exact opposites, so both
// calls together read each row of the block once, and the caller can do other work between them.
void czytaj_autouzup_teren(Stan& s) {
  czytaj_klucze(s, tabela_autouzup_1(), bit_slowa(s.slowo), [](const KeyRow& r) { return r.key != "bwezel"; });
}

void czytaj_autouzup_wezel(Stan& s) {
  czytaj_klucze(s, tabela_autouzup_1(), bit_slowa(s.slowo), [](const KeyRow& r) { return r.key == "bwezel"; });
}

void zapisz_autouzup_2(SettingsSink& sink, Stan& s) {
  zapisz_klucze(sink, s, dla(sink, tabela_autouzup_2(), autouzup_2_w_miejscu()), O, nullptr);
}

// Uses the order with the unit lists first, which the hook on "flow_unit_t" relies on.
void czytaj_autouzup_2(Stan& s) { czytaj_klucze(s, autouzup_2_czytane(), O, nullptr); }

void zapisz_uklad_oczyszczalnia(SettingsSink& sink, Stan& s) {
  zapisz_klucze(sink, s, tabela_uklad_oczyszczalnia(), P, nullptr);
}

void czytaj_uklad_oczyszczalnia(Stan& s) {
  const KeyTable& t = tabela_uklad_oczyszczalnia();
  // The filter holds an initializer_list, which does not own its elements: they last until the end
  // of the full expression that makes them. The filter must therefore be passed straight to
  // czytaj_klucze, as below, and not be kept in a variable.
  const auto tylko = [](std::initializer_list<std::string_view> klucze) {
    return [klucze](const KeyRow& r) {
      for (std::string_view k : klucze)
        if (r.key == k) return true;
      return false;
    };
  };
  // 1. The lengths, shown as read.
  czytaj_klucze(s, t, P, tylko({"u_went", "u_przyl_elektr"}));
  // 2. The page shown, or none (-1); a number naming no page is damaged and
  // gives the first. It is taken also while the treatment-plant page is
  // hidden, so that the next save of the project writes back the page it was
  // read with.
  czytaj_klucze(s, t, P, tylko({"u_active"}));
  // 3. The drainage field, its manholes, the sand filter.
  czytaj_klucze(s, t, P,
                tylko({"u_dr_dlug", "u_dr_nitd", "u_dr_niti", "u_dr_ilpol", "u_dr_piez", "u_dr_endbar",
                       "u_dr_poprz_dren"}));
  // The first mask stands for both. Without a document, or without that key, the two grids keep
  // their marks; with it, a missing second mask counts as "000000" and clears its grid.
  if (s.dokument && s.dokument->value("uklad", "u_dr_st_roz")) {
    // The setters are called directly because the rows' reading mask matches no word.
    for (const KeyRow& row : t.rows)
      if (row.key == "u_dr_st_roz" || row.key == "u_dr_st_zam")
        row.bind.set(s, s.dokument->value("uklad", row.key).value_or("000000"));
  }
  czytaj_klucze(s, t, P, tylko({"u_fi_powi", "u_fi_szer", "u_fi_dlug", "u_fi_kore"}));
  // 4. The panel of the page named is shown again once the read is in force.
  const int panel = s.k.item_index(kStrony);
  // The panel is only noted here, for use after the read. Any other index, such as -1 for no page,
  // leaves the noted panel as it was.
  if (panel == 0 || panel == 1) s.skutki.panel_oczyszczalni = panel;
}

}  // namespace sekcje

}  // namespace zen
