// The cross-section and manhole views: the place of the section and the
// object it cuts, the layer list of the trench or bed and its drawing, the
// pipes seen end-on with their descriptions, the width dimension and the
// title block.
#include "symbols/cross_section.h"

#include "configuration/option_store.h"
#include "configuration/option_vars.h"
#include "drawing/dxf_sink.h"
#include "model/cell_codec.h"
#include "model/descriptions.h"
#include "model/encoding.h"
#include "model/lowercase.h"
#include "model/number_forms.h"
#include "model/object_kinds.h"
#include "model/ordinate_queries.h"
#include "model/profile_geometry.h"
#include "model/project_context.h"
#include "model/title_block.h"
#include "model/warnings.h"
#include "symbols/pen.h"
#include "symbols/symbols.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zen {

using namespace rodzaj_linii;

namespace {

constexpr std::size_t kTerp = 8;
constexpr double kBrak = 11111;

bool zawiera(std::string_view t, std::string_view s) { return t.find(s) != std::string_view::npos; }

// Whether a node's object (lower-cased) is the outside catalogue's kind `slowo`.
bool rodzaju(const wezel& n, std::string_view slowo) {
  const std::string ob = male_litery(n.obiekt);
  const auto p = prefiks_katalogowy(slowo);
  return zawiera(ob, p ? *p : slowo);
}

}  // namespace

void PrzekrojRysunku::write_entities_przekroj(DXF_Writer& w, RysunekProfilu& r) {
  ByteSink& f = w.plik();
  write_text_group(f, 0, "SECTION");
  write_text_group(f, 2, "ENTITIES");
  const skale& sk = w.stan().skale_rysunku;
  const ZmienneOpcji& z = w.wejscie().zmienne;
  const UstawieniaProfilu& u = r.ustawienia();
  const Metryka* metryka = r.metryka();
  const double k = sk.na_cm_x, H = sk.poziom, V = sk.pion;
  const double offx = program_.biezacy_projekt.start_xy[2], offy = program_.biezacy_projekt.start_xy[3];
  const double wys_metryki = metryka ? metryka->last_busy("max_b") - metryka->last_busy("min_t") : 0.0;
  const double szer_metryki = metryka ? metryka->last_busy("max_r") - metryka->last_busy("min_l") : 0.0;
  const double X0 = -7 * k;
  const double Y0 = wys_metryki / 25 * k + 3 * k + offy * k / 10;
  const char sep = u.separator;

  std::uint16_t tab = program_.biezacy_odcinek;
  std::optional<double> Xd;  // the dimension column, once a layer was drawn
  double y_b = 0;            // where the title block hangs from

  const auto metryka_i_koniec = [&] {
    const bool wezly = tab < program_.odcinki.size() && !program_.odcinki[tab].wezly.empty();
    if (wezly && !u.bez_metryki && metryka != nullptr) {
      const double x = (Xd ? *Xd + 0.4 * k : -4 * k) - szer_metryki / 25 * k - offx * k / 10;
      r.write_infotable(w, {x, y_b - 0.5 * k - offy * k / 10, 0});
    }
    write_text_group(f, 0, "ENDSEC");
  };

  // The section: its profile, node i (the node whose object may be cut), the
  // section node i' (widths and descriptions), and the ordinates there.
  const bool studzienka = zadanie_.widok == WidokRysunku::studzienka;
  std::size_t i = 0, i_prim = 0;
  double T = kBrak, TP = kBrak, P = kBrak, odleglosc = 0;
  bool ciety = false;
  if (studzienka) {
    const auto& st = program_.biezacy_projekt.studzienki_projektu;
    if (zadanie_.indeks < 0 || static_cast<std::size_t>(zadanie_.indeks) >= st.size()) return metryka_i_koniec();
    // The first link names the profile and the node.
    const std::string& linki = st[static_cast<std::size_t>(zadanie_.indeks)].inlets;
    std::optional<std::size_t> t, n;
    if (const auto link = czytaj_wpis_linku(std::string_view(linki).substr(0, linki.find('\x1E'))))
      for (std::size_t a = 0; a < program_.odcinki.size() && !t; ++a)
        if (program_.odcinki[a].idp == link->idp)
          for (std::size_t b = 0; b < program_.odcinki[a].wezly.size(); ++b)
            if (program_.odcinki[a].wezly[b].id == link->id) {
              t = a;
              n = b;
              break;
            }
    if (!t) {
      program_.messages().show(read_lang_msg(program_, "msg_NotAvailableForUnpluggedManhole",
                                             "Opcja niedostępna dla niepodłączonych studzienek."),
                               program_.tytul_programu, platform::Icon::None);
      return metryka_i_koniec();
    }
    tab = static_cast<std::uint16_t>(*t);
    i = i_prim = *n;
    const wezel& wz = program_.odcinki[tab].wezly[i];
    T = std::max(wz.ter_obl.s1, wz.ter_obl.s2);
    TP = std::max(wz.terp_obl.s1, wz.terp_obl.s2);
    P = std::min(wz.dno.s1, wz.dno.s2);
    ciety = true;
  } else {
    if (tab >= program_.odcinki.size()) return metryka_i_koniec();
    const odcinek& o = program_.odcinki[tab];
    if (zadanie_.indeks < 0 || static_cast<std::size_t>(zadanie_.indeks) >= o.przekroje.size() || o.wezly.empty())
      return metryka_i_koniec();
    const przekroj& s = o.przekroje[static_cast<std::size_t>(zadanie_.indeks)];
    odleglosc = s.odleglosc;
    const double c = s.odl_wezla + s.odleglosc;
    T = rzedna_terenu(program_, c, tab);
    TP = rzedna_terenu_proj(program_, c, tab);
    const Point3D dno = rzedna_dna(program_, c, tab);
    P = dno.x;
    i = i_prim = std::min(static_cast<std::size_t>(std::max(0.0, dno.y)), o.wezly.size() - 1);
    // The nearer manhole of the segment's two nodes, by the distance to its near wall.
    const auto odstep = [&](std::size_t n, bool nastepny) {
      const wezel& wz = o.wezly[n];
      if (wz.obiekt != "sump") return kBrak;
      const int idx = znajdz_obiekt(program_, tab, static_cast<std::uint16_t>(n));
      const auto& st = program_.biezacy_projekt.studzienki_projektu;
      if (idx < 0 || static_cast<std::size_t>(idx) >= st.size()) return kBrak;
      const double pol = st[static_cast<std::size_t>(idx)].diameter / 2000.0;
      return nastepny ? wz.odl - c - pol : c - wz.odl - pol;
    };
    double d = odstep(i, false);
    if (i + 1 < o.wezly.size()) {
      const double d2 = odstep(i + 1, true);
      if (d2 < d) {
        d = d2;
        ++i;
      }
    }
    ciety = d < 0;
    // A chamber described in its node is cut where the section line crosses its
    // body: within half its width of that node, on either side and whichever
    // node the section is linked to. Both nodes of the segment are looked at, so
    // a section just before a chamber's node (or at the profile's end) cuts it,
    // and a chamber the section does not reach is never drawn. The distance is
    // taken from the section's own copy of its node's chainage, exact for the
    // linked node. A section that cuts nothing keeps the manholes' choice of node.
    if (!ciety) {
      double najblizej = 0;
      for (const std::size_t n : {i_prim, i_prim + 1}) {
        if (n >= o.wezly.size()) continue;
        const wezel& wz = o.wezly[n];
        if (wz.obiekt != "rewizyjna" && wz.obiekt != "wodomierzowa") continue;
        const double od = std::abs(s.odl_wezla - wz.odl + s.odleglosc);
        const double zapas = wyc_kol_komory(wz.kom, wz.var, wz.obiekt, "s1", sep) / 2 - od;
        if (zapas >= 0 && (!ciety || od < najblizej)) {
          najblizej = od;
          i = n;
          ciety = true;
        }
      }
    }
  }
  odcinek& o = program_.odcinki[tab];
  w.stan().profil_rysowany = tab;
  const wezel& n = o.wezly[i];
  const wezel& np = o.wezly[i_prim];
  const bool sump = n.obiekt == "sump";
  const mat_studzienka* m = nullptr;
  if (ciety && sump) {
    const int idx = studzienka ? zadanie_.indeks : znajdz_obiekt(program_, tab, static_cast<std::uint16_t>(i));
    const auto& st = program_.biezacy_projekt.studzienki_projektu;
    if (idx >= 0 && static_cast<std::size_t>(idx) < st.size()) m = &st[static_cast<std::size_t>(idx)];
  }
  const double dno_min = std::min(n.dno.s1, n.dno.s2);

  // Bottom B of the object cut by the section.
  double B = dno_min;
  if (ciety) {
    if (sump) {
      B = m ? m->bottom_ordinate / 1000.0 : dno_min;
    } else {
      const double v = wyc_kol_komory(n.kom, n.var, n.obiekt, "s2", sep);
      B = v == 2000 ? dno_min : v;
    }
  }

  // A tank is drawn by its own drawer, in section, and alone.
  if (jest_obiekt2(n.obiekt, "osadnikopodobne")) {
    r.symbole().rysuj_osadnik(w, r, 0, (n.dno.s2 - o.poziom_wart) * V, 0, true, static_cast<std::uint16_t>(i));
    y_b = Y0;
    return metryka_i_koniec();
  }

  std::vector<dim> warstwy, rury;
  const auto kolizja = [&](double x, double y, double fi) {
    w.wstaw("KOLIZJA", {x, y, 0}, {H * fi / 2000, V * fi / 2000, 1}, w.kolor_rodzaju(obi_symb),
            w.warstwa_rodzaju(obi_symb));
  };
  const double Hp = z.wysokosc_podsypki, Ho = z.wysokosc_obsypki;
  bool drenaz = false;
  double W = 0;  // the object's width
  double w1 = np.szer.s1, w2 = np.szer.s2;
  const auto tekst_lang = [&](std::string_view klucz, std::string_view pl) {
    return read_lang_msg(program_, klucz, pl);
  };

  if (ciety) {
    // The manhole or chamber in its section form, then its own layer and its two pipes.
    r.symbole().studzienka(w, r, tab, static_cast<std::uint16_t>(i), true);
    const double h = sump ? (m ? m->computed_height / 1000.0 : 0.0)
                          : std::max(0.0, std::max(n.ter_obl.s1, n.ter_obl.s2) - std::min(B, dno_min));
    warstwy.push_back({"", h, 0, std::min(B, dno_min), 1, 1, 0});
    const long wi = static_cast<long>(i);
    const double d1 = fi(o, wi - 1, Strona::s1), d1b = fi(o, wi - 1, Strona::s2);
    rury.push_back({"sl", (n.dno.s1 - B) * V + Y0, d1, 0, 1, 0, 0});
    if (d1 != d1b)
      kolizja(X0, (h - (n.ter_obl.s1 - n.dno.s1)) * V + Y0 + d1 / 2000 * V, d1b);
    const double d2 = fi(o, wi, Strona::s1), d2b = fi(o, wi, Strona::s2);
    const bool jedna = d1 == d2 && d1b == d2b && n.dno.s1 == n.dno.s2;
    if (!jedna) {
      rury.push_back({"sp", (n.dno.s2 - B) * V + Y0, d2, 0, 1, 0, 0});
      if (d2 != d2b) kolizja(X0, (h - (n.ter_obl.s2 - n.dno.s2)) * V + Y0 + d2 / 2000 * V, d2b);
    }
    W = sump ? (m ? m->diameter / 1000.0 + 2 * m->thickness / 10000.0 : 0.0) : wyc_kol_komory(n.kom, n.var, n.obiekt, "s1", sep);
    w1 = w2 = W;
  } else {
    // The trench or bed of a pipe section, from the bottom up.
    const double G = z.wysokosc_warstwy_zwiru;
    const double fi_ = n.fi.s1, fi2 = n.fi.s2;
    const double Ptop = P + fi_ / 1000;
    const bool do_zbiorczej = i + 1 < o.wezly.size() && rodzaju(o.wezly[i + 1], "zbier");
    // A sand filter's sand is 0.7 m: a value of this drawing only, never the setting.
    double S = do_zbiorczej ? 0.7 : z.wysokosc_warstwy_piasku;
    double y = Y0;
    const std::string napis_fi = format_real(fi_, sep);
    if (rodzaju(n, "rozdz") && do_zbiorczej) {
      warstwy.push_back({tekst_lang("msg_Foil", "folia"), 0, 0, Ptop - G - S - 0.15, 1, 1, 0});
      warstwy.push_back({tekst_lang("msg_Gravel", "żwir gran. 20-40 mm"), 0.15, 0, Ptop - G - S - 0.15, 1, 1, 0});
      warstwy.push_back({tekst_lang("msg_Geotextile", "geowłóknina"), 0, 0, Ptop - G - S, 1, 1, 0});
      rury.push_back({napis_fi, Y0, fi_, 0, 1, 0, 0});
      y = Y0 + 0.15 * V;
    }
    drenaz = czy_jest_drenaz(program_, tab, static_cast<std::uint16_t>(i));
    if (drenaz) {
      if (do_zbiorczej || S > 0) {
        warstwy.push_back({tekst_lang("msg_Sand", "piasek"), S, 0, Ptop - G - S, 2, 1, 0});
        y += S * V;
      }
      warstwy.push_back({tekst_lang("msg_Gravel", "żwir gran. 20-40 mm"), G, 0, Ptop - G, 1, 1, 0});
      if (Ho != 0) warstwy.push_back({"", Ho, 0, P, 1, 0, 0});
      y += (G - fi_ / 1000) * V;
    } else if (Hp != 0) {
      y += Hp * V;
      warstwy.push_back({tekst_lang("msg_Bedding", "podsypka"), Hp, 0, P - Hp, 2, 1, 0});
    }
    if (fi_ > 0) {
      rury.push_back({napis_fi, y, fi_, 0, 1, 0, 0});
      if (fi2 != fi_) {
        y += fi_ / 2000 * V;
        kolizja(X0, y, fi2);
      }
    }
    if (!drenaz && (Ho != 0 || fi_ > 0))
      warstwy.push_back({tekst_lang("msg_Sidefill", "obsypka"), fi_ / 1000 + Ho, 0, P, 1, 1, 0});
    if (drenaz) warstwy.push_back({tekst_lang("msg_Geotextile", "geowłóknina"), 0, 0, Ptop, 1, 1, 0});
    warstwy.push_back({tekst_lang("msg_Subsoil", "grunt rodzimy"), T - P - fi_ / 1000 - Ho, 0, Ptop, 0, 1, 0});
  }

  // The terrain and the design terrain.
  const double E = program_.wartosc_pusta;
  const bool z_dala = !studzienka && odleglosc != 0;
  const double ter1 = n.ter_obl.s1, ter2 = n.ter_obl.s2, terp1 = n.terp_obl.s1, terp2 = n.terp_obl.s2;
  const std::string istn = tekst_lang("msg_GroundExisting", "teren istniejący");
  warstwy.push_back({istn, 0, 0, z_dala ? T : ter1, 0, 1, 1});
  if (!z_dala && ter1 != ter2) warstwy.push_back({istn, 0, 0, ter2, 0, 1, 1});
  if ((terp1 != E && terp1 != ter1) || (terp2 != E && terp2 != ter2) || (TP != T && TP != E)) {
    const std::string proj = tekst_lang("msg_GroundProjected", "teren projektowany");
    if (!(ter1 == terp1 && TP == T)) warstwy.push_back({proj, 0, 0, z_dala ? TP : terp1, kTerp, 1, 1});
    if (terp1 != terp2 && ter2 != terp2) warstwy.push_back({proj, 0, 0, terp2, kTerp, 1, 1});
  }

  // The layers, bottom-up.
  const double Wmin = std::min(w1, w2), Wmax = std::max(w1, w2);
  const double sg = w1 - w2 < 0 ? -1 : 1;
  const double D = ciety ? 0 : std::max(n.zag.s1, n.zag.s2) + Hp;
  const double grub = sump && m ? m->thickness / 10000.0 : 0;
  Xd = X0 + 0.5 * (ciety && sump ? grub + W : Wmax) * H + 1.5 * k;
  const double XL = X0 - 0.5 * Wmax * H - 6 * k;
  tekst wzor;
  wzor.x_pozycja = -1;
  const tekst opi = w.teksty(wzor, "t_opi");
  const double nachylenie = z.nachylenie_nasypu, O = z.dodatek_szerokosci_nasypu;
  const auto przesuniecie = [&](double a) { return D == 0 ? 0.0 : (Wmax - Wmin) / 2 * a / D; };
  double y = Y0, a = 0;
  for (std::size_t j = 0; j < warstwy.size(); ++j) {
    dim& e = warstwy[j];
    const double t = e.wartosc;
    e.wartosc2 = przesuniecie(a);
    const double pol = w2 / 2 + sg * e.wartosc2;
    const double pol_gora = w2 / 2 + sg * przesuniecie(a + t);
    if (t > 0) w.wymiar({*Xd, y, 0}, t, j == 0, true, true, 100);
    if (!ciety && t != 0) {
      const Pioro sc = Pioro::rodzaju(w, e.rodzaj_linii);
      sc.linia({X0 - pol * H, y, 0}, {X0 - pol_gora * H, y + t * V, 0});
      sc.linia({X0 + pol * H, y, 0}, {X0 + pol_gora * H, y + t * V, 0});
    }
    if (e.linia_poziomu != 0) {
      if (t == 0) y = (e.rzedna - warstwy.front().rzedna) * V + Y0;
      const Pioro p = Pioro::rodzaju(w, e.rodzaj_linii);
      if (e.linia_terenu == 0) {
        p.linia({X0 - pol * H, y, 0}, {X0 + pol * H, y, 0});
      } else {
        w.symb_rzedna(X0, y, w.liczba(e.rzedna, 2) + " " + z.jednostki_kolumn[kKolumnaTeren], true, true, false);
        if (e.rzedna == TP && z_dala && TP > T && z.nasyp_ze_zboczem) {
          const double x_l = X0 - (0.5 * Wmax + O) * H;
          const double spad = std::abs(T - TP) * nachylenie * H;
          const double y_k = y - 0.02 * V + (T - TP) * V;
          p.linia({X0 - ((0.5 * Wmax + sg * e.wartosc2) * H + O * H), y, 0},
                  {X0 + ((0.5 * Wmax + sg * e.wartosc2) * H + O * H), y, 0});
          const Pioro zbocze = Pioro::rodzaju(w, kTerp);
          zbocze.linia({x_l, y, 0}, {x_l - spad, y_k, 0});
          if (!drenaz) {
            const double M = std::max(w2, np.szer.s1);
            const double x_p = X0 + (0.5 * M + O) * H;
            zbocze.linia({x_p, y, 0}, {x_p + spad, y_k, 0});
          }
        } else {
          p.linia({X0 - (pol * H + 0.5 * k), y, 0}, {X0 + (pol * H + 0.5 * k), y, 0});
        }
      }
    }
    if (!e.opis.empty() && t >= 0) {
      const double ym = y + 0.5 * t * V;
      const double x_kon = X0 - 0.5 * Wmax * H + (t > 0 ? 0.7 : -0.7) * k;
      Pioro::rodzaju(w, koment).linia({XL, ym, 0}, {x_kon, ym, 0});
      w.napis({XL + opi.odstep_od * k, ym + 0.5 * opi.wysokosc * k, 0}, e.opis, opi.wysokosc * k, opi.szerokosc,
              opi.kolor, 0, opi.warstwa);
    }
    y += t * V;
    a += t;
  }

  // The pipes seen end-on, with their descriptions.
  const std::string& wzor_opisu = w.wejscie().opcje.text("e_PipeDescription");
  for (std::size_t j = 0; j < rury.size(); ++j) {
    const dim& e = rury[j];
    const double yj = e.wartosc, dj = e.wartosc2;
    if (!wzor_opisu.empty()) {
      Pioro::rodzaju(w, koment).linia({XL, yj, 0}, {X0 - 0.1 * k, yj, 0});
      const bool is_sump = !e.opis.empty() && e.opis[0] == 's';
      const bool lewa = e.opis.size() > 1 && e.opis[1] == 'l';
      const std::string t = uzupelnij_opis(program_, wzor_opisu, static_cast<std::uint16_t>(i_prim), tab,
                                           studzienka ? 0 : odleglosc, is_sump, lewa, sep);
      const double dy = j > 0 && rury[j - 1].wartosc == yj ? 2.5 : 0.5;
      w.napis({XL + opi.odstep_od * k, yj + dy * opi.wysokosc * k, 0}, t, opi.wysokosc * k, opi.szerokosc, opi.kolor,
              0, opi.warstwa);
    }
    kolizja(X0, yj + dj / 2000 * V, dj);
  }

  // The width of the trench's bottom, or of the object.
  const double szer = ciety ? W : np.szer.s2;
  y_b = Y0 - 0.8 * k - (ciety && sump ? grub * V : 0);
  w.wymiar({X0 - 0.5 * szer * H, y_b, 0}, szer, true, true, false, 100);
  metryka_i_koniec();
}

}  // namespace zen
