// The description of every shown node on its leader, and the one pass that
// arranges all queued description texts along x so that no two overlap and
// writes them with their leader lines.
#include "drawing/entities.h"
#include "model/cell_codec.h"
#include "model/encoding.h"
#include "model/lowercase.h"
#include "model/object_kinds.h"
#include "model/profile_geometry.h"
#include "model/project_context.h"
#include "model/tag_expander.h"
#include "model/tag_text.h"
#include "profile_drawing/profile_drawing.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace zen {
namespace {

constexpr std::size_t kKoment = 7;

bool zawiera(std::string_view t, std::string_view s) { return t.find(s) != std::string_view::npos; }

bool zawiera_prefiks(std::string_view t, std::string_view slowo) {
  if (t.empty()) return false;  // most nodes have no object
  // The catalogue prefixes are lower-case already.
  const auto p = prefiks_katalogowy(slowo);
  return p && !p->empty() && zawiera(t, *p);
}

bool opis_wezla(const tekst& t) { return t.typ_wiersza == 0; }

}  // namespace

double szerokosc_tekstu(const tekst& t, double K) {
  const double m = 2 * std::max(std::abs(t.odstep_do), std::abs(t.odstep_od));
  return (t.tresc.empty() ? m : t.wysokosc + m) * K;
}

void uloz_teksty(std::vector<tekst>& t, bool tryb_b, bool z_lewej, double K) {
  std::stable_sort(t.begin(), t.end(), [](const tekst& a, const tekst& b) { return a.x_pozycja < b.x_pozycja; });
  for (tekst& e : t) e.x_ustawiony = e.x_pozycja;
  const std::size_t n = t.size();
  if (n < 2) return;
  // The gap between a left and a right neighbour: the width of the text that
  // stands towards the other one.
  const auto odstep = [&](std::size_t l, std::size_t r) {
    return szerokosc_tekstu(z_lewej ? t[r] : t[l], K);
  };
  if (!tryb_b) {
    for (std::size_t a = 0; a + 1 < n; ++a) {
      double g = odstep(a, a + 1);
      if (t[a + 1].x_pozycja > t[a].x_ustawiony + g) {
        t[a + 1].x_ustawiony = t[a + 1].x_pozycja;
        continue;
      }
      // Of two crowded neighbours the one whose anchor lies lower comes first.
      if (a > 0 && t[a].y_pozycja > t[a + 1].y_pozycja && t[a].x_pozycja <= t[a - 1].x_ustawiony + g) {
        std::swap(t[a], t[a + 1]);
        t[a].x_ustawiony = t[a - 1].x_ustawiony + odstep(a - 1, a);
        g = odstep(a, a + 1);
      }
      t[a + 1].x_ustawiony = t[a].x_ustawiony + g;
    }
    return;
  }
  // Node descriptions keep their nodes; the other texts give way, and a node
  // description that still overlaps pushes the texts before it to the left.
  for (tekst& e : t) e.przesuniety = false;
  // From entry `a` on, up to and including the next node description.
  const auto naprzod = [&](std::size_t a) {
    for (std::size_t b = a + 1; b < n; ++b) {
      const double g = odstep(b - 1, b);
      if (t[b].x_pozycja > t[b - 1].x_ustawiony + g) {
        t[b].x_ustawiony = t[b].x_pozycja;
        if (opis_wezla(t[b])) t[b].przesuniety = false;
      } else if (opis_wezla(t[b])) {
        t[b].przesuniety = true;
      } else {
        t[b].x_ustawiony = t[b - 1].x_ustawiony + g;
      }
      if (opis_wezla(t[b])) break;
    }
  };
  // The texts before the first node description give way to each other as
  // well, so none of them is left lying over its neighbour.
  if (!opis_wezla(t[0])) naprzod(0);
  for (std::size_t a = 0; a < n; ++a) {
    if (!opis_wezla(t[a])) continue;
    t[a].x_ustawiony = t[a].x_pozycja;
    naprzod(a);
  }
  // A node description still overlapping its left neighbour stays and pushes
  // the texts before it to the left until they have room. Only the texts left
  // of it move and no later step reads them again, so one sweep from the right
  // does all these pushes at once: each text stands at most one gap left of
  // the one after it.
  for (std::size_t b = n - 1; b-- > 0;) {
    const double g = odstep(b, b + 1);
    if (t[b].x_ustawiony >= t[b + 1].x_ustawiony - g) t[b].x_ustawiony = t[b + 1].x_ustawiony - g;
  }
}

void RysunekProfilu::opisy_wezlow(DXF_Writer& w, std::uint16_t tab) {
  odcinek& o = program_.odcinki[tab];
  const double V = w.stan().skale_rysunku.pion, C = o.poziom_wart, K = K_;
  const auto Y = [&](double z) { return (z - C) * V; };
  for (std::size_t i = 0; i < o.wezly.size(); ++i) {
    const wezel& wz = o.wezly[i];
    if (wz.dlug == 0 && i + 1 != o.wezly.size()) continue;
    const auto wez = static_cast<std::uint16_t>(i);
    std::string kopia_ob;
    const std::string_view ob = male_litery_w(wz.obiekt, kopia_ob);
    const double dno_min = std::min(wz.dno.s1, wz.dno.s2);
    double y = u_.linie_do_terenu ? Y(std::min(wz.ter_obl.s1, wz.ter_obl.s2)) : Y(dno_min) - 0.01 * K;
    if (jest_obiekt2(wz.obiekt, "budynkopodobne") && i < koniec_opisu_.size() && koniec_opisu_[i]) y = *koniec_opisu_[i];
    if (zawiera(ob, "rewizyjna") || zawiera(ob, "wodomierzowa")) {
      const double v = wyc_kol(wz.kom, "rewizja", "s2", u_.separator);
      y = v != 0 ? Y(v) : Y(dno_min - 0.03);
      if (zawiera(ob, "wodomierzowa")) y -= 0.1 * V;
    }
    if (zawiera(ob, "sump")) {
      const int idx = znajdz_obiekt(program_, tab, wez);
      const auto& st = program_.biezacy_projekt.studzienki_projektu;
      // A manhole not yet worked out against its nodes has no bottom to point at.
      if (idx >= 0 && static_cast<std::size_t>(idx) < st.size() &&
          st[static_cast<std::size_t>(idx)].bottom_ordinate != dno_niepodlaczonej_studzienki) {
        const mat_studzienka& m = st[static_cast<std::size_t>(idx)];
        y = (m.bottom_ordinate / 1000.0 - m.bottom_thickness / 10000.0 - C - 0.03) * V;
      }
    }
    // A parameter that is no number stops the drawing naming its node.
    const auto parametr = [&](int idx) {
      try {
        return liczba_parametru(tab, wez, idx, true);
      } catch (const std::exception& e) {
        throw std::runtime_error("węzeł " + std::to_string(i + 1) + " \"" + wz.wez + "\": " + e.what());
      }
    };
    if ((zawiera(ob, "rurociąg") || zawiera(ob, "trójnik") || zawiera(ob, "nawiertka")) && !u_.linie_do_terenu) {
      const double p1 = parametr(1), p0 = parametr(0);
      y = Y(std::min(dno_min, p1 - p0 / 2000));
    }
    if (zawiera(ob, "rów")) y = (parametr(0) - C - 0.05) * V;
    if (zawiera(ob, "spust")) y = Y(dno_min) - 0.33 * K;
    const bool hydrant_podz =
        zawiera(ob, "hydrant") && trim_blanks(wyciag_var(program_, 1, tab, wez, false, 1, u_.separator)) == "0";
    if (zawiera(ob, "zawor") || zawiera(ob, "szafka") || zawiera(ob, "przejscie") || hydrant_podz) {
      const double S = u_.rozmiar_symboli * 0.2 / 100;
      if (u_.pojedyncza_linia) {
        y = Y(dno_min) - 0.5 * S * K;
      } else {
        const double d = fi(o, wez, Strona::s1);
        y = Y(dno_min - std::max(d / 4000, 0.5 * S * K / V));
      }
    }
    if (zawiera_prefiks(ob, "rozdz") || zawiera_prefiks(ob, "zamyk")) y = Y(dno_min - 0.019633);
    if (zawiera_prefiks(ob, "zbier")) y = Y(std::max(wz.dno.s1, wz.dno.s2) - 1.113157);
    if (wz.obiekt == "kolizja" && zawiera(wz.kom, "@")) y = Y(wyc_kol(wz.kom, "kolizja", "s1", u_.separator));

    std::string d = wz.kom;
    // A comment without tags needs no expander (nor its state, which one
    // profile after another shares).
    if (!d.empty() && program_.rozwijacz_znacznikow != nullptr)
      d = ma_znaczniki(d) ? program_.rozwijacz_znacznikow->wypelnij_linie(d, "htm", tab, wez, 0, 11111)
                          : bez_znakow_tyldy(std::move(d));
    if (const auto at = d.find('@'); at != std::string::npos) d.erase(at, 1);
    if (zawiera_prefiks(ob, "osadn") || zawiera_prefiks(ob, "separ") || zawiera_prefiks(ob, "zloze")) {
      bool z_komentarza = false;
      for (std::string_view s : {"budynek", "rów", "rurociąg", "trójnik", "hydrant"})
        z_komentarza = z_komentarza || zawiera(wz.obiekt, s);
      for (std::string_view s :
           {"kolizja", "rewizyjna", "wodomierzowa", "rynna", "zestaw wodomierzowy", "wejscie do budynku"})
        z_komentarza = z_komentarza || wz.obiekt == s;
      if (!(z_komentarza && zawiera(wz.kom, "@"))) d = wz.obiekt;
    }
    tekst t;
    t.tresc = d;
    t.x_pozycja = o.x0_rys + wz.x_rys;
    t.y_pozycja = y;
    t.znacznik = true;
    t.typ_wiersza = 0;
    t.bez_zamiany = false;
    w.teksty(t, "t_kom");
  }
}

void RysunekProfilu::uloz_i_pisz_opisy(DXF_Writer& w) {
  std::vector<tekst>& t = w.stan().teksty_opisow;
  if (t.empty()) return;
  uloz_teksty(t, u_.bez_przesuwania_wezlow, u_.opisy_z_lewej, K_);
  const double K = K_;
  const int kolor = w.kolor_rodzaju(kKoment);
  const std::string& warstwa = w.warstwa_rodzaju(kKoment);
  for (const tekst& e : t) {
    if (!e.tresc.empty())
      w.napis({e.x_ustawiony - e.odstep_od * K, 0.25 * K, 0}, e.tresc, e.wysokosc * K, e.szerokosc, e.kolor, 90,
            e.warstwa);
    // Leaders follow the line kind of the text's own profile.
    if (!e.pierwsza_linia || e.profil >= program_.odcinki.size() || !rysowany(kKoment, e.profil)) continue;
    const Point3D dol{e.x_ustawiony, e.y_pozycja - 0.25 * K, 0};
    w.linia(dol, {e.x_ustawiony, 0.25 * K, 0}, kolor, warstwa);
    w.linia(dol, {e.x_pozycja, e.y_pozycja, 0}, kolor, warstwa);
    if (e.znacznik) w.linia({e.x_pozycja, 0, 0}, {e.x_ustawiony, 0.25 * K, 0}, kolor, warstwa);
  }
}

}  // namespace zen
