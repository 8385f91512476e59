/*
 * Checks how a zoomable view maps between drawing coordinates and pixels, and how zooming, panning
 * and dragging change its window. The client size is set first, then a box is fitted into it;
 * until that fit the view ignores the movements tried here. The current window drives both
 * mappings, while saved copies of earlier windows let the view step back.
 */
#include "drawing/zoom_view.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zen::drawing_zoom_view_test {
namespace {

// The size comes before the fit because the scale is worked out from it.
Zoom_view fitted(int w = 700, int h = 400) {
  Zoom_view v;
  v.set_client_size(w, h);
  v.set_parameters(0, 100, 0, 50, 20, 20);
  return v;
}

TEST(ZoomView, FitsTheBoxWithinTheMargins) {
  const Zoom_view v = fitted();
  const params& p = v.current_params;
  // The width allows (700 - 40) / 100 = 6.6 and the height (400 - 40) / 50 = 7.2; the smaller wins
  // so that both fit. The window then spans 700 / 6.6 = 106.06 units about x = 50, hence -3.03 to
  // 103.03.
  EXPECT_DOUBLE_EQ(p.xscale, 6.6);
  EXPECT_DOUBLE_EQ(p.yscale, 6.6);
  EXPECT_NEAR(p.xmin, -3.03, 0.005);
  EXPECT_NEAR(p.xmax, 103.03, 0.005);
  EXPECT_NEAR(p.ymin, -5.30, 0.005);
  EXPECT_NEAR(p.ymax, 55.30, 0.005);
  EXPECT_DOUBLE_EQ(p.xmid, 50);
  EXPECT_DOUBLE_EQ(p.ymid, 25);
  EXPECT_EQ(v.original_params, p);
  EXPECT_TRUE(v.initialized);
  EXPECT_EQ(v.real_to_screen({50, 25, 0}, std::nullopt), (DevicePoint{350, 200}));

  // A flat box keeps the other direction's scale; a client area smaller than its
  // margins still gives a usable view.
  Zoom_view flat;
  flat.set_client_size(700, 400);
  // The width alone would allow 6.6, but a box without height brings the scale to 1.
  flat.set_parameters(0, 100, 5, 5, 20, 20);
  EXPECT_DOUBLE_EQ(flat.current_params.xscale, 1);
  Zoom_view cramped;
  // The margins take 40 of 30 pixels; a negative remainder used as a scale would mirror the view.
  cramped.set_client_size(30, 30);
  cramped.set_parameters(0, 100, 0, 50, 20, 20);
  EXPECT_GT(cramped.current_params.xscale, 0);
}

TEST(ZoomView, ScreenAndDrawingMappingsAreInverse) {
  const Zoom_view v = fitted();
  const Point2D corner = v.screen_to_real({0, 0});
  EXPECT_DOUBLE_EQ(corner.x, v.current_params.xmin);
  // Pixel rows grow downwards, so row 0 is the top of the window, ymax.
  EXPECT_DOUBLE_EQ(corner.y, v.current_params.ymax);
  EXPECT_EQ(v.real_to_screen({corner.x, corner.y, 0}, std::nullopt), (DevicePoint{0, 0}));
  // The last pixel lies outside the client area: the mappings do not clip.
  for (const DevicePoint p : {DevicePoint{13, 377}, DevicePoint{699, 1}, DevicePoint{-50, 900}}) {
    const Point2D r = v.screen_to_real(p);
    EXPECT_EQ(v.real_to_screen({r.x, r.y, 0}, std::nullopt), p);
  }
  // With a matrix the point is transformed first.
  const pMatrix shift = translation_matrix({10, 0, 0});
  EXPECT_EQ(v.real_to_screen({40, 25, 0}, shift), v.real_to_screen({50, 25, 0}, std::nullopt));
}

TEST(ZoomView, RoundsAsTheOptionSaysAndClampsFarPoints) {
  Zoom_view v;
  v.set_client_size(100, 100);
  // One unit is one pixel here, and y = 100 falls on row 0.
  v.set_parameters(0, 100, 0, 100, 0, 0);
  // x = 2.5 pixels: to the even pixel, or upwards.
  EXPECT_EQ(v.real_to_screen({2.5, 100, 0}, std::nullopt).x, 2);
  // To the nearest pixel, halves to even, on both sides of the origin.
  const std::pair<double, int> cases[] = {{3.5, 4},   {-2.5, -2}, {-3.5, -4}, {-0.5, 0},   {0.49, 0},
                                          {-0.51, -1}, {2.7, 3},   {-2.7, -3}, {-2.2, -2}, {16777215.5, 16777216}};
  for (const auto& [x, pixel] : cases) EXPECT_EQ(v.real_to_screen({x, 100, 0}, std::nullopt).x, pixel) << x;
  v.rounding = RoundingMode::upward;
  EXPECT_EQ(v.real_to_screen({2.5, 100, 0}, std::nullopt).x, 3);
  // A factor below 1 magnifies: forty halvings multiply the scale by about 1e12, so far points
  // land well beyond the range of an integer pixel.
  for (int i = 0; i < 40; ++i) v.Zoom(0.5);
  const params before = v.current_params;
  const DevicePoint far = v.real_to_screen({-1e9, 1e300, 0}, std::nullopt);
  EXPECT_EQ(far, (DevicePoint{-device_coordinate_limit, -device_coordinate_limit}));
  // Converting a NaN to an integer is undefined in C++, so the mapping must settle on a pixel
  // itself.
  EXPECT_EQ(v.real_to_screen({std::nan(""), 0, 0}, std::nullopt).x, 0);
  EXPECT_EQ(v.current_params, before);
}

TEST(ZoomView, ZoomAndPreviousView) {
  Zoom_view v = fitted();
  int repaints = 0;
  v.repaint = [&] { ++repaints; };
  const params fit = v.current_params;
  v.Zoom(1.25);
  // The factor multiplies the visible span, so it divides the scale.
  EXPECT_DOUBLE_EQ(v.current_params.xscale, 6.6 / 1.25);
  EXPECT_NEAR(v.current_params.xmax - v.current_params.xmin, (fit.xmax - fit.xmin) * 1.25, 1e-9);
  EXPECT_EQ(v.previous_params, fit);
  v.Zoom(0.8);
  EXPECT_NEAR(v.current_params.xscale, fit.xscale, 1e-12);
  EXPECT_NEAR(v.current_params.xmin, fit.xmin, 1e-9);
  EXPECT_EQ(v.my_params, v.current_params);

  const params zoomed = v.previous_params;
  v.Zoom_Prev();
  EXPECT_EQ(v.current_params, zoomed);
  // Stepping back twice does not toggle between two windows; the second call stays put but still
  // repaints, which makes four repaints with the two zooms.
  v.Zoom_Prev();
  EXPECT_EQ(v.current_params, zoomed);
  EXPECT_EQ(repaints, 4);

  v.set_parameters(0, 10, 0, 10, 0, 0);
  // The new fit leaves the window kept for this call alone, so it brings back the one that
  // stepping back had reached.
  EXPECT_TRUE(v.My_Prev());
  EXPECT_EQ(v.current_params, zoomed);
  EXPECT_FALSE(Zoom_view().My_Prev());
}

TEST(ZoomView, DraggedRectangleAndDoubleClick) {
  Zoom_view v = fitted();
  const params fit = v.current_params;
  v.begin_drag({100, 100});
  // One side of only 2 pixels is enough to reject the rectangle, however tall it is.
  v.drag_to({102, 300});
  EXPECT_FALSE(v.end_drag());
  EXPECT_EQ(v.current_params, fit);

  v.begin_drag({100, 100});
  v.drag_to({300, 200});
  EXPECT_TRUE(v.end_drag());
  EXPECT_FALSE(v.zooming_rect);
  // 200 x 100 pixels of the fitted view fill the smaller side (400) of the area.
  EXPECT_NEAR(v.current_params.xscale, fit.xscale * 2, 1e-9);
  const Point2D centre = v.screen_to_real({350, 200});
  EXPECT_NEAR(centre.x, fit.xmin + 200 / fit.xscale, 1e-9);
  EXPECT_NEAR(centre.y, fit.ymax - 150 / fit.xscale, 1e-9);
  EXPECT_EQ(v.previous_params, fit);

  const params before = v.current_params;
  // No position is passed: the view centres on the pixel where the last drag began, (100, 100).
  v.double_click();
  EXPECT_EQ(v.previous_params, before);
  const Point2D new_centre = v.screen_to_real({350, 200});
  const Point2D clicked = [&] {
    // The clicked pixel has to be mapped with the window from before the click, so a copy is set
    // back to it.
    Zoom_view old = v;
    old.current_params = before;
    return old.screen_to_real({100, 100});
  }();
  EXPECT_NEAR(new_centre.x, clicked.x, 1e-9);
  EXPECT_NEAR(new_centre.y, clicked.y, 1e-9);
}

TEST(ZoomView, PanMovesTheWindowByTheOffsetToTheCentre) {
  Zoom_view v = fitted();
  const params fit = v.current_params;
  v.pan(360, 200, 1);
  // The pixel lies 10 pixels right of the centre: the window moves left.
  EXPECT_NEAR(v.current_params.xmin, fit.xmin - 10 / fit.xscale, 1e-9);
  EXPECT_NEAR(v.current_params.xmax - v.current_params.xmin, fit.xmax - fit.xmin, 1e-9);
  EXPECT_NEAR(v.current_params.ymax, fit.ymax, 1e-9);
  EXPECT_EQ(v.my_params, v.current_params);
}

TEST(ZoomView, NothingMovesBeforeTheFirstFit) {
  Zoom_view v;
  v.set_client_size(100, 100);
  v.Zoom(2);
  v.ReCentre(10, 10, true);
  v.pan(10, 10, 1);
  v.begin_drag({0, 0});
  // This rectangle is large enough to zoom, so the refusal comes from the missing fit.
  v.drag_to({50, 50});
  EXPECT_FALSE(v.end_drag());
  EXPECT_EQ(v.current_params, params{});
  EXPECT_TRUE(v.visible_region().empty());
}

TEST(ZoomView, VisibleRegionCoversTheClientAreaAndAMargin) {
  const Zoom_view v = fitted();
  // The margin is in pixels: 10 / 6.6 = 1.52 drawing units on each side.
  const Box2D r = v.visible_region(10);
  const params& p = v.current_params;
  EXPECT_NEAR(r.xmin, p.xmin - 10 / 6.6, 1e-9);
  EXPECT_NEAR(r.xmax, p.xmax + 10 / 6.6, 1e-9);
  EXPECT_NEAR(r.ymin, p.ymin - 10 / 6.6, 1e-9);
  EXPECT_NEAR(r.ymax, p.ymax + 10 / 6.6, 1e-9);
}

}  // namespace
}  // namespace zen::drawing_zoom_view_test
