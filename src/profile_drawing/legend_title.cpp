// The legend of the terrain descriptions and soil layers, and the title block
// drawn from the title-block model at the end of the profiles.
#include "drawing/entities.h"
#include "model/lowercase.h"
#include "model/project_context.h"
#include "model/tag_expander.h"
#include "profile_drawing/profile_drawing.h"

#include <algorithm>

namespace zen {
namespace {

// A sort key of UTF-8 text: lower-cased, each Polish letter right after its
// Latin base letter, any other letter by its code point. The machine's locale
// plays no part, so every machine orders the legend alike.
std::u32string klucz_polski(std::string_view tekst) {
  const std::string m = male_litery(tekst);
  std::u32string k;
  for (std::size_t i = 0; i < m.size();) {
    const auto c = static_cast<unsigned char>(m[i]);
    char32_t cp = c;
    std::size_t len = 1;
    if (c >= 0xF0) {
      len = 4;
      cp = c & 0x07;
    } else if (c >= 0xE0) {
      len = 3;
      cp = c & 0x0F;
    } else if (c >= 0xC0) {
      len = 2;
      cp = c & 0x1F;
    }
    for (std::size_t j = 1; j < len && i + j < m.size(); ++j) cp = (cp << 6) | (static_cast<unsigned char>(m[i + j]) & 0x3F);
    i += len;
    char32_t base = cp, dod = 0;
    switch (cp) {
      case U'ą': base = U'a'; dod = 1; break;
      case U'ć': base = U'c'; dod = 1; break;
      case U'ę': base = U'e'; dod = 1; break;
      case U'ł': base = U'l'; dod = 1; break;
      case U'ń': base = U'n'; dod = 1; break;
      case U'ó': base = U'o'; dod = 1; break;
      case U'ś': base = U's'; dod = 1; break;
      case U'ź': base = U'z'; dod = 1; break;
      case U'ż': base = U'z'; dod = 2; break;
      default: break;
    }
    k.push_back(base * 4 + dod);
  }
  return k;
}

bool jest_linia(const std::vector<std::string>& lista, const std::string& linia) {
  const std::string m = male_litery(linia);
  return std::any_of(lista.begin(), lista.end(), [&](const std::string& l) { return male_litery(l) == m; });
}

}  // namespace

std::vector<std::string> linie_legendy(std::vector<std::string> lista, const UstawieniaProfilu& u) {
  if (lista.empty()) return lista;
  const auto dodaj = [&](const std::string& l) {
    if (!jest_linia(lista, l)) lista.push_back(l);
  };
  const auto ma = [&](std::string_view klucz) {
    return std::any_of(lista.begin(), lista.end(),
                       [&](const std::string& l) { return l.find(klucz) != std::string::npos; });
  };
  dodaj("a1=" + u.legenda);
  if (ma("b2=")) dodaj("b1=" + u.podpis_opisu_terenu + ":");
  if (ma("c2=")) {
    dodaj("c1=");
    dodaj("c1=" + u.podpis_geotechniki + ":");
  }
  std::vector<std::pair<std::u32string, std::string>> k;
  for (std::string& l : lista) k.emplace_back(klucz_polski(l), std::move(l));
  std::stable_sort(k.begin(), k.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> r;
  for (auto& p : k) r.push_back(std::move(p.second));
  return r;
}

void RysunekProfilu::legenda_i_metryka(DXF_Writer& w) {
  const double K = K_, W = W_;
  const std::vector<std::string> linie = linie_legendy(lista_legendy_, u_);
  if (!linie.empty()) {
    tekst wzor;
    wzor.x_pozycja = -1;
    const tekst s = w.teksty(wzor, "t_kom");
    const double H = s.wysokosc;
    const double x = (u_.linijka ? 0.85 - W : 0.05 - W) * K;
    const std::size_t n = linie.size();
    for (std::size_t k = 0; k < n; ++k) {
      const std::string& l = linie[k];
      const auto rowna = l.find('=');
      const std::string t = rowna == std::string::npos ? std::string() : l.substr(rowna + 1);
      const double y = static_cast<double>(n - 1 - k) * 2 * H * K + 5 * H * K;
      if (!t.empty()) w.napis({x, y, 0}, t, H * K, s.szerokosc, s.kolor, 0, s.warstwa);
    }
  }
  // The title block stands at the end of the last drawn profile with nodes.
  if (metryka_ == nullptr || u_.bez_metryki) return;
  const odcinek* ostatni = nullptr;
  for (const odcinek& o : program_.odcinki)
    if (o.rysuj != 0 && !o.wezly.empty()) ostatni = &o;
  if (ostatni == nullptr) return;
  const double c0 = ostatni->wezly.front().odl, cN = ostatni->wezly.back().odl;
  const double szer = (metryka_->last_busy("max_r") - metryka_->last_busy("min_l")) / 25.0;
  const double x = ostatni->x0_rys + 0.5 * K + (cN - c0) * ostatni->skala_x - szer * K - u_.offx_profilu / 10 * K;
  const bool skale = w.stan().rozne_skale || u_.skala_pod_profilem;
  const double T = T_;
  const double y = (u_.odleglosc && skale ? -(T + 1.5) * K : -(T + 1) * K) - u_.offy_profilu / 10 * K;
  write_infotable(w, {x, y, 0});
}

void RysunekProfilu::write_infotable(DXF_Writer& w, const Point3D& B) {
  if (metryka_ == nullptr) return;
  const double K = K_;
  const double min_t = metryka_->last_busy("min_t"), min_l = metryka_->last_busy("min_l");
  const std::uint16_t profil = w.stan().profil_rysowany;
  const bool ramki = profil < program_.odcinki.size() && rysowany(6, profil);
  const auto wypelnij = [&](const std::string& t) {
    return program_.rozwijacz_znacznikow ? program_.rozwijacz_znacznikow->wypelnij_linie(t, "htm", 0, 0, 0, 0) : t;
  };
  const int ostatni = metryka_->last_busy("last");
  for (int i = 0; i <= ostatni; ++i) {
    const pole_metryki* p = metryka_->pole(i);
    if (p == nullptr) continue;
    const double t = (p->top - min_t) / 25, l = (p->left - min_l) / 25, wd = p->width / 25.0, h = p->height / 25.0;
    if (ramki) w.rect(t * K, l * K, h * K, wd * K, B, w.kolor_rodzaju(6), w.warstwa_rodzaju(6), "1111");
    tekst wzor;
    wzor.x_pozycja = -1;
    const tekst s = w.teksty(wzor, "t_opi");
    const double H = s.wysokosc, L = s.odstep_od;
    const auto pisz = [&](const std::string& tekst_, double dy) {
      if (!tekst_.empty()) w.napis({B.x + (l + L) * K, B.y - dy * K, 0}, tekst_, H * K, s.szerokosc, s.kolor, 0, s.warstwa);
    };
    if (p->lista()) {
      pisz(wypelnij(p->tekst), t + 0.5 * h + 0.5 * H);
      continue;
    }
    const std::size_t n = p->linie.size();
    const double delta = n >= 2 ? h / static_cast<double>(n) : h;
    for (std::size_t j = 0; j < n; ++j) {
      std::string linia = p->linie[j];
      for (std::size_t k = linia.find('\t'); k != std::string::npos; k = linia.find('\t', k + 10))
        linia.replace(k, 1, std::string(10, ' '));
      pisz(wypelnij(linia), t + static_cast<double>(j + 1) * (0.5 * delta + 0.5 * H));
    }
  }
}

}  // namespace zen
