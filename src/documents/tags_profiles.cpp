// The tag families that read the profiles in detail: bills of materials
// ("tm_"), project manholes ("ts_"), node data ("td_"), crossings ("tk_") and
// casing pipes ("to_").
#include "configuration/cad_palette.h"
#include "configuration/controls.h"
#include "configuration/options_context.h"
#include "configuration/ttopcje.h"
#include "documents/ttskojarzone.h"
#include "model/cell_codec.h"
#include "model/encoding.h"
#include "model/columns.h"
#include "model/crossing_values.h"
#include "model/node_names.h"
#include "model/object_kinds.h"
#include "model/profile_geometry.h"
#include "model/unit_codes.h"
#include "model/utils.h"
#include "model/warnings.h"

#include <cmath>
#include <cstdio>

namespace zen {

namespace {

bool jest(std::string_view nazwa, std::string_view pl, std::string_view en) { return nazwa == pl || nazwa == en; }

const EstimateSource kBezKosztorysow;

}  // namespace

// The units of the bill of materials and the cost positions.
std::string EstimateSource::koszt_jedn2txt(std::uint8_t kod) const { return zen::koszt_jedn2txt(kod); }

std::optional<std::string> Ttskojarzone::wartosc_profilu(std::string_view nazwa, int l1, int l2, int l4) {
  OptionsContext& p = program_;
  const char sep = separator();
  auto f2 = [&](double v) { return format_fixed(v, 2, sep); };
  auto poza_lista = [&]() -> BladZnacznika {
    return BladZnacznika(read_lang_msg(p, "msg_IndexOutOfList", "indeks poza listą"));
  };
  auto indeks = [&](int i, std::size_t n) {
    if (i < 0 || static_cast<std::size_t>(i) >= n) throw poza_lista();
    return static_cast<std::size_t>(i);
  };
  auto miejsca = [&](std::string_view klucz) -> int {
    if (!p.okno_opcji) return 2;
    return p.okno_opcji->zmienne.miejsca_dziesietne_kolumn[*rodzaj_kolumny(klucz)];
  };
  auto dec = [&](std::string_view klucz, double v) { return format_fixed(v, miejsca(klucz), sep); };
  auto para = [&](std::string_view klucz, double s1, double s2) {
    return zlacz(s1, s2, static_cast<std::uint8_t>(miejsca(klucz)), sep);
  };
  auto wg_l4 = [&](std::string_view klucz, const dwie_wart& d) {
    if (l4 == 1) return dec(klucz, d.s1);
    if (l4 == 2) return dec(klucz, d.s2);
    return para(klucz, d.s1, d.s2);
  };
  const OptionStore* opcje = p.okno_opcji ? &p.okno_opcji->kontrolki : nullptr;
  auto pozycja = [&](ControlKey k) {
    const Control* c = opcje ? opcje->find(k) : nullptr;
    return c ? c->index : 0;
  };
  projekt& pr = p.biezacy_projekt;

  // --- Bills of materials ---
  if (nazwa.starts_with("tm_")) {
    const bool calosc = nazwa.starts_with("tm_a");
    const std::vector<mat_stat>* lista = nullptr;
    std::size_t wiersz = 0;
    if (calosc) {
      if (pr.materialy.empty()) return std::string();
      const int k = zaczepy_ ? zaczepy_->cb_NetworkType() : 0;
      if (k > 7) throw poza_lista();
      lista = k >= 1 ? &pr.materialy_sieci[static_cast<std::size_t>(k - 1)] : &pr.materialy;
      wiersz = indeks(l1, lista->size());
    } else {
      if (l1 < 0 || static_cast<std::size_t>(l1) >= p.odcinki.size()) return std::string();
      lista = &p.odcinki[static_cast<std::size_t>(l1)].materialy;
      if (lista->empty()) return std::string();
      wiersz = indeks(l2, lista->size());
    }
    const mat_stat& m = (*lista)[wiersz];
    const std::string_view pole = nazwa.substr(calosc ? 4 : 3);
    if (jest(pole, "nazwa", "name")) return m.main.nazwa;
    if (jest(pole, "ilosc", "quantity")) return f2(m.main.ilosc);
    if (jest(pole, "jednostka", "unit"))
      return (kosztorysy_ ? *kosztorysy_ : kBezKosztorysow).koszt_jedn2txt(m.main.jedn);
    if (jest(pole, "wezel", "node")) {
      std::string w = zamien_tekst("auto", "", m.adds.wezly);
      if (!calosc) return w;
      if (const std::size_t s = w.find(' '); s != std::string::npos) w.erase(s, 1);
      return zamien_tekst(" ", ";", w);
    }
    if (jest(pole, "nr_kat", "cat_no")) return m.adds.indeks;
    if (jest(pole, "producent", "producer")) return m.adds.producent;
    if (pole == "material") return m.adds.material;
    if (jest(pole, "data", "date")) return m.adds.data;
    return std::nullopt;
  }

  // --- Project manholes ---
  if (nazwa.starts_with("ts_")) {
    if (pr.studzienki_projektu.empty()) return std::string();
    if (l4 == 11111) {
      if (l1 < 0 || static_cast<std::size_t>(l1) >= p.odcinki.size() || l2 < 0 ||
          static_cast<std::size_t>(l2) >= p.odcinki[static_cast<std::size_t>(l1)].wezly.size())
        return std::string();
      // Only a manhole node names a manhole; a tank's index is no manhole's.
      const wezel& w = p.odcinki[static_cast<std::size_t>(l1)].wezly[static_cast<std::size_t>(l2)];
      l1 = to_lower(w.obiekt) == "sump"
               ? znajdz_obiekt(p, static_cast<std::uint16_t>(l1), static_cast<std::uint16_t>(l2))
               : -1;
    }
    if (nazwa.find("_td_", 1) != std::string_view::npos) {
      const mat_studzienka& s = pr.studzienki_projektu[indeks(l1, pr.studzienki_projektu.size())];
      if (s.adds.wezly.empty()) return std::string();
      const auto [tab, wez] = znajdz_wezel(p, s.adds.wezly, true, brak_indeksu, -1);
      if (tab < 0 || wez < 0) return std::string();
      return wartosc_profilu(nazwa.substr(3), tab, wez, l4).value_or(std::string());
    }
    if (l1 == -1) return std::string();
    const mat_studzienka& s = pr.studzienki_projektu[indeks(l1, pr.studzienki_projektu.size())];
    const std::string_view pole = nazwa.substr(3);
    if (jest(pole, "lp", "no")) return format_int(std::int64_t{l1} + 1);
    if (jest(pole, "wezel", "node")) return s.adds.wezly;
    if (jest(pole, "producent", "producer")) return s.adds.producent;
    if (jest(pole, "typ", "kind")) {
      std::string t;
      append_utf8(t, s.kind);
      return t;
    }
    if (jest(pole, "nazwa", "name")) return s.main.nazwa;
    if (jest(pole, "opis", "description")) return s.adds.opis;
    if (jest(pole, "srednica", "diameter")) return format_real(s.diameter / 1000.0, sep);
    if (jest(pole, "srednica_wlazu", "cover_diameter"))
      return format_fixed((s.cover_diameter ? s.cover_diameter : s.diameter) / 1000.0, 3, sep);
    if (jest(pole, "grubosc_sciany", "wall_thickness")) return f2(s.thickness / 10000.0);
    if (jest(pole, "wysokosc", "height")) return f2(s.computed_height / 1000.0);
    if (jest(pole, "wysokosc_komina", "cover_height")) return f2(s.cover_height / 1000.0);
    if (jest(pole, "wysokosc_stozka", "cone_height")) return f2(s.cone_height / 1000.0);
    if (jest(pole, "wysokosc_nadbudowy", "extension_height")) return f2(s.extension_height / 1000.0);
    if (jest(pole, "ilosc_nadbudow", "extension_count")) return f2(s.extension_rings);
    if (jest(pole, "rzedna_dna", "bottom_ordinate")) return f2(s.bottom_ordinate / 1000.0);
    if (jest(pole, "doplywy", "inlets")) {
      // Each inlet ordinate with the call's decimals; an item that is no number stays as it is.
      std::string wynik;
      std::size_t od = 0;
      while (od < s.inlet_inverts.size()) {
        std::size_t k = s.inlet_inverts.find('\x1E', od);
        if (k == std::string::npos) k = s.inlet_inverts.size();
        const std::string pozycja_listy = s.inlet_inverts.substr(od, k - od);
        od = k + 1;
        if (pozycja_listy.empty()) continue;
        if (!wynik.empty()) wynik += "; ";
        const auto v = parse_real(pozycja_listy, sep);
        wynik += v ? format_fixed(*v, std::max(0, miejsca_wywolania_), sep) : pozycja_listy;
      }
      return wynik;
    }
    return std::nullopt;
  }

  // --- Node data ---
  if (nazwa.starts_with("td_")) {
    const odcinek& o = p.odcinki[indeks(l1, p.odcinki.size())];
    if (o.wezly.empty()) return std::string();
    const std::size_t n = indeks(l2, o.wezly.size());
    const wezel& w = o.wezly[n];
    const wezel* nastepny = n + 1 < o.wezly.size() ? &o.wezly[n + 1] : nullptr;
    // The pipe lifted from its invert as the profile shows it (axis, crown).
    const int m = o.rzedna;
    const double a = p.ustawienia_modelu.cb_AlwaysShowBottomPipe ? 0 : 1;
    // Depths are measured to the invert ("Zagłębienie licz zawsze do dna rury") unless told otherwise.
    const double ad = !p.okno_opcji || p.okno_opcji->zmienne.zaglebienie_wg_rzednej == 0 ? 0 : 1;
    auto c = [&](long k) { return m == 0 ? 0.0 : fi(o, k, Strona::s1) * m * a / 2000; };
    auto d = [&](long k) { return m == 0 ? 0.0 : fi(o, k, Strona::s1) * m * ad / 2000; };
    const long k = static_cast<long>(n);
    auto mnoznik = [&] { return p.okno_opcji ? p.okno_opcji->zmienne.mnoznik_przeplywu : 1.0; };
    const wezel& odc = o.pl2r_wart || !nastepny ? w : *nastepny;
    const std::string_view t = nazwa;
    if (jest(t, "td_rzedna_terenu", "td_ground_level")) return wg_l4("ter", w.ter_obl);
    if (jest(t, "td_rzedna_terenu_l", "td_ground_level_l")) return dec("ter", w.ter_obl.s1);
    if (jest(t, "td_rzedna_terenu_p", "td_ground_level_r")) return dec("ter", w.ter_obl.s2);
    if (jest(t, "td_rzedna_terenu_maks", "td_max_ground_level")) return dec("ter", w.schemat_wartosc);
    if (jest(t, "td_rzedna_terenu_proj", "td_ground_level_proj")) return wg_l4("terp", w.terp_obl);
    if (jest(t, "td_rzedna_terenu_proj_l", "td_ground_level_proj_l")) return dec("terp", w.terp_obl.s1);
    if (jest(t, "td_rzedna_terenu_proj_p", "td_ground_level_proj_r")) return dec("terp", w.terp_obl.s2);
    if (jest(t, "td_rzedna_rury", "td_pipe_level")) return para("dno", w.dno.s1 + c(k), w.dno.s2 + c(k));
    if (jest(t, "td_rzedna_dna_rury", "td_pipe_bottom_level")) return wg_l4("dno", w.dno);
    if (jest(t, "td_rzedna_rury_l", "td_pipe_level_l")) return dec("dno", w.dno.s1 + c(k - 1));
    if (jest(t, "td_rzedna_rury_p", "td_pipe_level_r")) return dec("dno", w.dno.s2 + c(k));
    if (jest(t, "td_rzedna_rury_typ", "td_pipe_level_mode")) {
      const Control* rg = opcje ? opcje->find({kOknoGlowne, "rg_PipeOrdinateMode"}) : nullptr;
      return rg && o.rzedna < rg->items.size() ? rg->items[o.rzedna] : std::string();
    }
    if (jest(t, "td_rzedna_dna", "td_bottom_level")) return dec("dno", w.dno_studzienki);
    if (jest(t, "td_rzedne_dna", "td_bottom_levels")) return w.rzedne_dna;
    if (jest(t, "td_zaglebienie", "td_depth")) return para("zag", w.zag.s1 - d(k - 1), w.zag.s2 - d(k));
    if (jest(t, "td_zaglebienie_l", "td_depth_l")) return dec("zag", w.zag.s1 - d(k - 1));
    if (jest(t, "td_zaglebienie_p", "td_depth_r")) return dec("zag", w.zag.s2 - d(k));
    if (jest(t, "td_przeplyw_z_odc_jako_wezel", "td_flow_from_section_as_node")) return dec("flow", w.flow);
    if (jest(t, "td_przeplyw_z_odc_jako_odc", "td_flow_from_section_as_sec"))
      return dec("flow", odc.flow * mnoznik());
    if (jest(t, "td_przeplyw_caly_jako_wezel", "td_summary_flow_as_node")) return dec("sflow", w.sflow);
    if (jest(t, "td_przeplyw_caly_jako_odc", "td_summary_flow_as_sec")) return dec("sflow", odc.sflow * mnoznik());
    if (jest(t, "td_przeplyw_jednostka", "td_flow_unit")) return opcje ? jednostka_przeplywu(*opcje) : "";
    if (jest(t, "td_dlugosc", "td_length")) return dec("dlug", w.dlug);
    if (jest(t, "td_dlugosc_po_luku", "td_length_by_arc"))
      return dec("dlug", arc_is_valid(o, n, 'a') ? w.dlug_luk : w.dlug);
    if (jest(t, "td_spadek_terenu_istn", "td_slope_terrain") ||
        jest(t, "td_spadek_terenu_proj", "td_slope_terrain_proj")) {
      // A slope needs the next node; the last node has none.
      if (!nastepny || w.dlug == 0) return std::string();
      const bool istn = jest(t, "td_spadek_terenu_istn", "td_slope_terrain");
      const double tu = istn ? w.ter_obl.s2 : w.terp_obl.s2;
      const double tam = istn ? nastepny->ter_obl.s1 : nastepny->terp_obl.s1;
      return format_fixed((tu - tam) / w.dlug, 5, sep);
    }
    if (jest(t, "td_spadek_jednostka", "td_slope_unit"))
      return p.okno_opcji ? p.okno_opcji->zmienne.jednostki_kolumn[*rodzaj_kolumny("spad")] : "";
    if (jest(t, "td_spadek", "td_slope")) {
      const int tryb = pozycja("cb_GradientMode");
      const double v = tryb == 1 ? w.spad * 10 : tryb == 2 ? (w.spad == 0 ? 0 : 100 / w.spad) : w.spad;
      return dec("spad", v);
    }
    if (t == "td_material") return w.mat;
    if (jest(t, "td_srednica", "td_diameter")) return zlacz(w.fi.s1, w.fi.s2, 0, sep);
    if (jest(t, "td_srednica_m", "td_diameter_m")) {
      if (l4 == 1) return dec("dlug", o.wezly[n == 0 ? 0 : n - 1].fi.s1 / 1000);
      if (l4 == 2) return dec("dlug", w.fi.s1 / 1000);
      return para("dlug", w.fi.s1 / 1000, w.fi.s2 / 1000);
    }
    if (jest(t, "td_odleglosc", "td_chainage")) return dec("odl", w.odl);
    if (jest(t, "td_oblicz", "td_user")) return dec("user1", w.oblicz);
    if (jest(t, "td_obiekt", "td_object")) return obiekt2nazwa(p, w.obiekt, false);
    if (jest(t, "td_komentarz", "td_comment")) {
      const std::string komentarz = w.kom;
      return wypelnij_linie(komentarz, "htm", l1, l2, 0, 11111);
    }
    if (jest(t, "td_wezel", "td_node")) return w.wez;
    if (jest(t, "td_wspl_x", "td_coord_x")) return dec("wsplx", w.wsplx);
    if (jest(t, "td_wspl_y", "td_coord_y")) return dec("wsply", w.wsply);
    if (jest(t, "td_linia1", "td_line1")) return para("lin", w.lin_obl.s1, w.lin_obl.s2);
    if (jest(t, "td_linia1_l", "td_line1_l")) return dec("lin", w.lin_obl.s1);
    if (jest(t, "td_linia1_p", "td_line1_r")) return dec("lin", w.lin_obl.s2);
    if (jest(t, "td_linia2", "td_line2")) return para("lin2", w.lin2_obl.s1, w.lin2_obl.s2);
    if (jest(t, "td_linia2_l", "td_line2_l")) return dec("lin2", w.lin2_obl.s1);
    if (jest(t, "td_linia2_p", "td_line2_r")) return dec("lin2", w.lin2_obl.s2);
    if (jest(t, "td_kat", "td_angle")) return dec("kat", w.kat);
    if (jest(t, "td_promien_giecia", "td_radius")) return dec("rad", w.rad);
    if (jest(t, "td_szerokosc", "td_width")) return para("szer", w.szer.s1, w.szer.s2);
    if (jest(t, "td_szerokosc_l", "td_width_l")) return dec("szer", w.szer.s1);
    if (jest(t, "td_szerokosc_p", "td_width_r")) return dec("szer", w.szer.s2);
    if (jest(t, "td_nasyp", "td_embankment")) return dec("lin", w.obj_robocze[obj_nasyp]);
    if (jest(t, "td_objetosc_wymiany", "td_volume_to_exchange")) return dec("lin", w.obj_robocze[obj_wymiana]);
    if (jest(t, "td_powierzchnia_uzbrojenia", "td_infrastructure_area"))
      return dec("lin", w.obj_robocze[obj_uzbrojenie]);
    if (t.starts_with("td_rura") || t.starts_with("td_pipe")) {
      if (w.typosz_idx < 0 || w.typosz_fi_idx < 0) return std::string();
      const mat_rura_typosz& r = pr.typoszeregi[indeks(w.typosz_idx, pr.typoszeregi.size())];
      if (jest(t, "td_rura_grubosc_sciany", "td_pipe_wall_thickness"))
        return r.grubosci[indeks(w.typosz_fi_idx, r.grubosci.size())];
      if (jest(t, "td_rura_klasa", "td_pipe_class")) return r.klasa;
      if (jest(t, "td_rura_sdr", "td_pipe_sdr")) return r.sdr;
      if (jest(t, "td_rura_sn", "td_pipe_sn")) return r.sn;
      if (jest(t, "td_rura_pn", "td_pipe_pn")) return r.pn;
    }
    return std::nullopt;
  }

  // --- Crossings and casing pipes: l1 counts the current profile's entries
  // unless l4 = -1 names the profile and the entry. ---
  const bool kolizje = nazwa.starts_with("tk_");
  if (kolizje || nazwa.starts_with("to_")) {
    if (l4 != -1) {
      l2 = l1;
      l1 = static_cast<int>(p.biezacy_odcinek);
    }
    if (l1 < 0 || static_cast<std::size_t>(l1) >= p.odcinki.size()) return std::string();
    const odcinek& o = p.odcinki[static_cast<std::size_t>(l1)];
    const std::string_view pole = nazwa.substr(3);
    if (kolizje) {
      if (o.kolizje.empty()) return std::string();
      // The crossing with its depth, ordinate and clearance as they stand now.
      const kolizja x =
          kolizja_biezaca(p, static_cast<std::uint16_t>(l1), indeks(l2, o.kolizje.size()),
                          p.ustawienia_edytorow.teren_glebokosci_kolizji, p.ustawienia_edytorow.stale_zaglebienie_kolizji);
      if (jest(pole, "czy_projektowana", "is_projected")) return x.projektowana ? tak_ : nie_;
      if (jest(pole, "czy_do_usuniecia", "is_to_remove")) return x.do_usuniecia ? tak_ : nie_;
      if (pole == "medium") return x.medium;
      if (jest(pole, "srednica", "diameter"))
        return x.szerokosc != 0 ? f2(x.srednica) + "x" + f2(x.szerokosc) : f2(x.srednica);
      if (jest(pole, "rzedna_dna", "pipe_bottom_level")) return f2(x.rzedna_dna);
      if (jest(pole, "kat", "angle")) return f2(x.kat);
      if (jest(pole, "opis", "comment"))
        return opisy_ ? opisy_->opis_kolizji(x.opis, static_cast<std::uint16_t>(l2), static_cast<std::uint16_t>(l1))
                      : x.opis;
      if (jest(pole, "wezel", "node")) return x.wezel_tekst;
      if (jest(pole, "odleglosc_od_wezla", "distance_from_node")) return f2(x.odleglosc);
      if (jest(pole, "odleglosc_od_pocz", "distance_from_begin")) return f2(x.odl_wezla + x.odleglosc);
      if (pole == "h") return f2(x.h);
      if (jest(pole, "zaglebienie", "depth")) return f2(x.zaglebienie);
      if (jest(pole, "kolor", "color")) {
        if (!p.okno_opcji) return std::string();
        const auto& media = p.okno_opcji->zmienne.media_kolizji;
        const auto it = std::find(media.begin(), media.end(), to_lower(x.medium));
        if (it == media.end()) return std::string();
        const int wiersz = static_cast<int>(it - media.begin()) + 1;
        const auto kolor = parse_int(opcje->grid("sag_CrossingsFonts").cell(2, wiersz));
        if (!kolor || *kolor < 1 || *kolor > 255) throw poza_lista();
        const RGB rgb = *kolor == 7 ? RGB{1, 1, 1} : paleta_cad()[static_cast<std::size_t>(*kolor)];
        char buf[8];
        std::snprintf(buf, sizeof buf, "%02X%02X%02X", rgb.r, rgb.g, rgb.b);
        return std::string(buf);
      }
      return std::nullopt;
    }
    if (o.oslonowe.empty()) return std::string();
    const oslonowa& r = o.oslonowe[indeks(l2, o.oslonowe.size())];
    if (jest(pole, "srednica", "diameter")) return f2(r.srednica);
    if (pole == "material") return r.material;
    if (jest(pole, "dlugosc", "length")) return f2(std::fabs(r.dlugosc));
    if (jest(pole, "opis", "comment"))
      return opisy_ ? opisy_->opis_oslonowej(r.opis, static_cast<std::uint16_t>(l2), static_cast<std::uint16_t>(l1))
                    : r.opis;
    if (jest(pole, "wezel", "node")) {
      // The node the casing pipe hangs from, in its own profile.
      for (const wezel& w : o.wezly)
        if (w.id == r.wezel_id) return w.wez;
      return std::string();
    }
    if (jest(pole, "odleglosc_od_wezla", "node_distance")) return f2(r.odleglosc);
    if (jest(pole, "typ", "type")) return r.typ;
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace zen
