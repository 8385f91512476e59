#include "profile_drawing/terrain_hatch.h"

#include "drawing/dxf_writer.h"

#include <cmath>
#include <utility>

namespace zen {

void wyklucz_z_kresek(std::vector<KreskaTerenu>& kreski, std::vector<KreskaTerenu>& opisy, double od, double do_,
                      int opis) {
  // A stretch given end first (a negative length) is the same stretch.
  if (od > do_) std::swap(od, do_);
  const auto czesc = [&](double x1, double y1, double x2, double y2) {
    if (opis >= 0) opisy.push_back({{x1, y1, 0}, {x2, y2, 0}, false, opis});
  };
  // Indexed: pieces appended by a split are cut in turn.
  for (std::size_t i = 0; i < kreski.size(); ++i) {
    if (kreski[i].usuniety) continue;
    const double x1 = kreski[i].a.x, y1 = kreski[i].a.y;
    double x2 = kreski[i].b.x, y2 = kreski[i].b.y;
    const double g = x1 == x2 ? 0 : (y1 - y2) / (x1 - x2);
    const auto od_pocz = [&](double x) { return y1 + (x - x1) * g; };
    const auto od_konca = [&](double x) { return y2 - (x2 - x) * g; };
    if (od <= x1 && x2 <= do_) {
      czesc(x1, y1, x2, y2);
      kreski[i].usuniety = true;
      continue;
    }
    if (x1 < od && do_ < x2) {
      czesc(od, od_pocz(od), do_, od_konca(do_));
      const KreskaTerenu reszta{{do_, od_konca(do_), 0}, {x2, y2, 0}, false, -1};
      kreski[i].b = {od, od_pocz(od), 0};
      kreski.push_back(reszta);
      continue;
    }
    if (od <= x1 && x1 < do_ && do_ < x2) {
      czesc(x1, y1, do_, od_konca(do_));
      kreski[i].a = {do_, od_konca(do_), 0};
      continue;
    }
    if (x1 < od && od < x2 && x2 <= do_) {
      czesc(od, od_pocz(od), x2, y2);
      kreski[i].b = {od, od_pocz(od), 0};
    }
  }
}

std::vector<KreskaTerenu> kreski_gruntu(const Point3D& p1, const Point3D& p2, std::string_view typ, double K) {
  std::vector<KreskaTerenu> out;
  if (typ != "grunt") return out;
  const auto S = static_cast<float>(std::hypot(p2.x - p1.x, p2.y - p1.y));
  const auto L = static_cast<float>(0.07 * K);
  const auto krok = static_cast<float>(0.03 * K);
  if (!(krok > 0)) return out;
  static constexpr bool kWzor[] = {true, true, true, false};
  int i = 0;
  for (float d = 0; d < S; d += krok, ++i) {
    if (!kWzor[i % 4]) continue;
    const Point3D p0 = przesun_punkt(p1, p2, d, false);
    const Point3D q = wspl_obrot(p0, przesun_punkt(p1, p2, static_cast<double>(d) + L, false), -135);
    if (p1.x <= q.x && q.x <= p2.x) out.push_back({p0, q, false, -1});
  }
  return out;
}

std::string_view slowo_kreskowania(int typ) {
  switch (typ) {
    case 0: return "brak";
    case 1: return "grunt";
    default: return "";
  }
}

}  // namespace zen
