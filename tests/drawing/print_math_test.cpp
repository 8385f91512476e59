#include "drawing/print_math.h"
#include "model/ini_text.h"
#include "platform/fakes.h"

#include <gtest/gtest.h>

namespace zen::drawing_print_math_test {
namespace {

TEST(PrintMath, PageCountsRoundToSixDecimalsThenUp) {
  struct Case {
    double span, page;
    std::optional<long long> pages;
  } cases[] = {
      {200, 100, 2}, {200.00004, 100, 2}, {200.0001, 100, 3}, {1, 100, 1}, {0, 100, 0}, {10, 0, std::nullopt},
      {10, -1, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(liczba_kartek(c.span, c.page), c.pages) << c.span << " / " << c.page;
}

TEST(PrintMath, UnprintableMarginsRaiseTheUsersAndShrinkThePage) {
  const auto p = platform::FakePrinters::a4_300dpi();  // 5 mm unprintable each side
  const margines o = ofsety(p);
  EXPECT_NEAR(o.lewy, 5, 1e-9);
  EXPECT_NEAR(o.prawy, 5, 1e-9);
  EXPECT_NEAR(o.dolny, 5, 1e-9);
  const auto w = wymiary_strony(p, {10, 2, 5, 15});
  ASSERT_TRUE(w);
  EXPECT_NEAR(w->marginesy.prawy, 5, 1e-9);  // raised
  EXPECT_EQ(w->marginesy.lewy, 10);
  EXPECT_NEAR(w->rozmiar.x, 210 - 15, 1e-9);
  EXPECT_NEAR(w->rozmiar.y, 297 - 20, 1e-9);
  EXPECT_FALSE(wymiary_strony(std::nullopt, {10, 10, 5, 15}));
}

TEST(PrintMath, ScaleOfAWindowOfNoWidthComesFromItsHeight) {
  const params p = ustaw_skale_drukarki(0, 0, 1000, 5, 5, 0, 100, 500);
  EXPECT_EQ(p.xscale, 1);  // sx = 1 for no width; sy = 5
  EXPECT_EQ(p.yscale, 1);
  const params q = ustaw_skale_drukarki(10, 0, 1020, 0, 100, 0, 100, 5000);
  EXPECT_EQ(q.xscale, 10);  // margins only reduce the scale
  EXPECT_EQ(q.xmin, 0);
  EXPECT_EQ(q.xmid, 50);
}

TEST(PrintMath, MappingRoundTripsAndClampsFarPoints) {
  Drukarka d;
  d.p = ustaw_skale_drukarki(0, 0, 2000, 100, 300, 50, 150, 1000);  // 10 px per unit
  for (const DevicePoint px : {DevicePoint{0, 0}, DevicePoint{1234, 567}, DevicePoint{2000, 1000}}) {
    const Point2D r = d.screen_to_real(px);
    EXPECT_EQ(d.real_to_screen({r.x, r.y, 0}, std::nullopt), px);
  }
  EXPECT_EQ(d.real_to_screen({100, 150, 0}, std::nullopt), (DevicePoint{0, 0}));
  // A band starting at row 400 sees page row 400 as its row 0.
  d.y0 = 400;
  EXPECT_EQ(d.real_to_screen({100, 110, 0}, std::nullopt), (DevicePoint{0, 0}));
  EXPECT_EQ(d.screen_to_real({0, 0}).y, 110);
  const DevicePoint far = d.real_to_screen({1e300, -1e300, 0}, std::nullopt);
  EXPECT_EQ(far.x, device_coordinate_limit);
  EXPECT_EQ(far.y, device_coordinate_limit);
}

TEST(PrintMath, FittedWindowIsCentredOrSitsBottomRight) {
  const Point3D emin{0, 0, 0}, emax{100, 50, 0};
  const margines M{};  // no margins: the window is the drawing plus the spare room
  // A page twice as tall as wide: ratio 2 against the drawing's 0.5.
  const OknoRysunku c = okno_dopasowane(emin, emax, 1, M, {100, 200}, true);
  EXPECT_DOUBLE_EQ(c.ymax - emax.y, emin.y - c.ymin);  // equal bands above and below
  EXPECT_DOUBLE_EQ(c.ymax - c.ymin, 200);
  const OknoRysunku b = okno_dopasowane(emin, emax, 1, M, {100, 200}, false);
  EXPECT_DOUBLE_EQ(b.ymin, 0);  // the drawing sits at the bottom
  EXPECT_DOUBLE_EQ(b.ymax, 200);
  // A page four times as wide as tall: the drawing sits at the right.
  const OknoRysunku r = okno_dopasowane(emin, emax, 1, M, {400, 100}, false);
  EXPECT_DOUBLE_EQ(r.xmax, 100);
  EXPECT_DOUBLE_EQ(r.xmin, -100);
  const OknoRysunku m = okno_dopasowane(emin, emax, 1, {10, 10, 5, 15}, {400, 100}, true);
  EXPECT_DOUBLE_EQ(m.xmax - emax.x, emin.x - m.xmin);
}

TEST(PrintMath, NeighbouringTilesMeetWithoutGapOrOverlap) {
  const auto p = platform::FakePrinters::a4_300dpi();
  const margines O = ofsety(p);
  const margines M{10, 10, 5, 15};
  const auto strona = wymiary_strony(p, M);
  ASSERT_TRUE(strona);
  const double s = 2;  // drawing units per millimetre of paper
  const Point3D emin{0, 0, 0}, emax{700, 300, 0};
  const int W = p.page_width(), H = p.page_height();
  // What each tile shows: its frame G taken back into drawing units.
  const auto shown = [&](int c) {
    const OknoRysunku o = okno_kafla(emin, emax, s, M, O, p, 2, 1, c, 0);
    Drukarka d;
    d.p = ustaw_skale_drukarki(0, 0, W, o.xmin, o.xmax, o.ymin, o.ymax, H);
    const auto G = ramka_G(M, O, strona->rozmiar, p.szer_mm / W, p.wys_mm / H);
    return std::pair{d.screen_to_real({G.left, G.bottom}), d.screen_to_real({G.right, G.top})};
  };
  const auto [left_lo, left_hi] = shown(0);
  const auto [right_lo, right_hi] = shown(1);
  const double pixel = 25.4 / 300 * s;
  EXPECT_NEAR(left_hi.x, right_lo.x, pixel);
  EXPECT_NEAR(right_hi.x, emax.x, pixel);  // the last tile ends at the drawing's right
  EXPECT_NEAR(right_hi.x - right_lo.x, s * strona->rozmiar.x, pixel);
  EXPECT_NEAR(right_lo.y, emin.y, pixel);  // and the bottom row at its bottom
}

TEST(PrintMath, FrameAndCornerCrosses) {
  const auto G = ramka_G({10, 10, 5, 15}, {5, 5, 5, 5}, {190, 277}, 0.1, 0.1);
  EXPECT_EQ(G, (platform::DeviceRect{50, 0, 1950, 2770}));
  EXPECT_EQ(rozmiar_krzyzyka(0.1), 30);
  const auto k = krzyzyki(G, 30);
  ASSERT_EQ(k.size(), 8u);
  EXPECT_EQ(k[0], (std::pair{DevicePoint{20, 0}, DevicePoint{80, 0}}));
  EXPECT_EQ(k[7], (std::pair{DevicePoint{50, 2740}, DevicePoint{50, 2800}}));
}

TEST(PrintMath, RasterBandsCoverThePageInAboutAHundredRows) {
  EXPECT_EQ(pasy_rastra(0).size(), 0u);
  EXPECT_EQ(pasy_rastra(40), (std::vector<std::pair<int, int>>{{0, 40}}));  // under 100 rows: one band
  EXPECT_EQ(pasy_rastra(250), (std::vector<std::pair<int, int>>{{0, 125}, {125, 125}}));
  const auto pasy = pasy_rastra(14043);  // A0 at 600 dpi
  int y = 0;
  for (const auto& [start, h] : pasy) {
    EXPECT_EQ(start, y);
    EXPECT_LE(h, 101);
    y += h;
  }
  EXPECT_EQ(y, 14043);
}

TEST(PrintMath, WideningAndTheUnitOfTheLastDrawing) {
  const auto [a, b] = poszerzone_granice({0, 0, 0}, {100, 10, 0}, 3);  // metres: 20 mm is 0.02
  EXPECT_DOUBLE_EQ(a.x, -0.02);
  EXPECT_DOUBLE_EQ(b.x, 100.02);
  EXPECT_DOUBLE_EQ(b.y, 10);
  EXPECT_EQ(jednostka_rysunku(IniDocument::parse("[rysunek]\njednostka_last=2\n")), 100);
  EXPECT_EQ(jednostka_rysunku(IniDocument::parse("")), 1);
}

}  // namespace
}  // namespace zen::drawing_print_math_test
