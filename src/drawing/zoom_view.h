#pragma once
// The view arithmetic of the drawing preview: a world window (the part of the
// drawing shown, in drawing units) mapped onto a client area of pixels with
// one scale for both axes. It fits a drawing's extents, zooms about the window
// centre or onto a dragged rectangle, re-centres, pans, and remembers the
// fitted view, one previous view and the last view. The preview widget holds
// one and paints through its mapping.
//
//   Zoom_view v;
//   v.set_client_size(700, 400);
//   v.set_parameters(0, 100, 0, 50, 20, 20);
//   DevicePoint p = v.real_to_screen({50, 25, 0}, std::nullopt);   // (350, 200)
#include "drawing/canvas.h"
#include "model/number_forms.h"

#include <functional>

namespace zen {

// One view: pixels per drawing unit, the world window shown and its centre.
struct params {
  double xscale = 0;
  double yscale = 0;
  double xmin = 0;
  double xmax = 0;
  double ymin = 0;
  double ymax = 0;
  double xmid = 0;
  double ymid = 0;
  friend bool operator==(const params&, const params&) = default;
};

class Zoom_view {
public:
  double zoom_factor = 1.25;
  // How mapped coordinates are rounded to whole pixels.
  RoundingMode rounding = RoundingMode::nearest_even;
  // Called whenever the view changes and the client area must be painted again.
  std::function<void()> repaint;

  params original_params;
  params current_params;
  params previous_params;
  params my_params;
  bool initialized = false;

  void set_client_size(int width, int height);
  int client_width() const { return width_; }
  int client_height() const { return height_; }

  // Fits the box xmn..xmx x ymn..ymx into the client area less xm pixels left
  // and right and ym top and bottom; this becomes the fitted and current view.
  void set_parameters(double xmn, double xmx, double ymn, double ymx, double xm, double ym);
  // Divides the scale by factor (above 1 shows more).
  void Zoom(double factor);
  void Zoom_Prev();
  // Restores the last view (after the owner set new extents); false when there
  // is none.
  bool My_Prev();
  // Centres the window on the drawing point under the pixel; repaints when ref.
  void ReCentre(int mx, int my, bool ref);
  // Moves the window by the offset between its centre and the pixel.
  void pan(int mx, int my, double jedn);

  DevicePoint real_to_screen(const Point3D& P, const pMatrix& OCS) const;
  Point2D screen_to_real(DevicePoint P1) const;
  // The mapping of the current view, to hand to painters (it keeps the view as
  // it was when asked for).
  coord_convert mapping() const;
  // The window of the current view widened by margin pixels on every side: what
  // a paint must cover (texts and crosses reach a little beyond their points).
  Box2D visible_region(int margin = 16) const;
  // As visible_region, of the pixels from `left` and `top` up to `right` and
  // `bottom` of the client area only, widened by `reach` pixels on the sides
  // that lie inside the client area.
  Box2D visible_part(int left, int top, int right, int bottom, int reach, int margin = 16) const;

  // Zoom to a rectangle dragged between two pixels: nothing unless it spans
  // more than 2 pixels both ways.
  bool zoom_to_rectangle(DevicePoint from, DevicePoint to);

  // The drag of the left button, for the widget that draws the rubber band.
  bool zooming_rect = false;
  DevicePoint Ini_Point;
  DevicePoint Old_Point;
  void begin_drag(DevicePoint p);
  // The corner reached; the widget erases the band to the old corner first.
  void drag_to(DevicePoint p);
  // Ends the drag and zooms onto the band; true when the view changed.
  bool end_drag();
  // A double click re-centres on the point of the last button press.
  void double_click();

private:
  void view_changed();
  params window_around(double cx, double cy, double scale) const;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace zen
