#pragma once
// The entities of a drawing held in memory: points, lines, circles, arcs,
// ellipses, texts, block attributes and attribute definitions, block
// definitions and references, polylines, 3-D faces, solids and polygon and
// polyface meshes. The drawing writer makes lines, texts, circles, arcs and
// block references and has each write itself into the DXF file; the reader
// makes every kind, and the preview and the printer paint them through a
// coordinate mapping onto a canvas.
//
// Colours are CAD colour indexes (1..255 from the entity palette, 256 = by
// layer) with the screen colour 00BBGGRR that goes with them. Files of other
// programs also carry 0 (by block) and negative indexes (layer switched off):
// 0 is kept, with screen colour 0, so that the layer gives its colour when the
// entity is added to it; a negative index counts as its absolute value.
//
//   Line_ line({0, 0, 0}, {10, 5, 0}, 3);
//   StringSink sink;
//   line.write_to_DXF(sink, "Rury");
#include "configuration/cad_palette.h"
#include "drawing/canvas.h"
#include "drawing/dxf_sink.h"
#include "drawing/geometry.h"

#include <array>
#include <cstdint>
#include <memory>
#include <new>
#include <ostream>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zen {

class Entity_List;
class Block_;

// The palette through which entities turn colour indexes into screen colours:
// the CAD palette, except entry 7, which starts (1, 1, 1) and which the drawing
// header sets to white for the black preview and near-black otherwise.
std::array<RGB, 256>& paleta_encji();
void set_paleta_encji_7(std::uint8_t value);

// The screen colour 00BBGGRR of red, green and blue.
constexpr std::uint32_t screen_colour(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return static_cast<std::uint32_t>(r) | (static_cast<std::uint32_t>(g) << 8) | (static_cast<std::uint32_t>(b) << 16);
}

// The pen width mode of the drawing being shown: 0 lets lines and arcs take
// their width from their layer; other values leave the canvas pen width alone.
std::uint8_t tryb_grubosci();
void set_tryb_grubosci(std::uint8_t mode);

// How deep block references may nest while painting, measuring or describing;
// a block that already stands higher in the chain (a block inserting itself,
// directly or through others) is not entered again.
inline constexpr int max_block_nesting = 32;

// The limits of one polyline or mesh, and of a block reference's attributes.
inline constexpr int max_polyline_vertices = 8192;
inline constexpr int max_polyface_faces = 4096;
inline constexpr int max_insert_attribs = 16;

// The pen style of a line-type name, or none for a name that is not one of the
// five known ones. Asked for every line painted, so it stays inline.
inline std::optional<PenStyle> pen_style_of_line_type(std::string_view name) {
  switch (name.size()) {
    case 3: return name == "DOT" ? std::optional(PenStyle::dot) : std::nullopt;
    case 4: return name == "DASH" ? std::optional(PenStyle::dash) : std::nullopt;
    case 7: return name == "DASHDOT" ? std::optional(PenStyle::dash_dot) : std::nullopt;
    case 10:
      if (name == "CONTINUOUS") return PenStyle::solid;
      return name == "DASHDOTDOT" ? std::optional(PenStyle::dash_dot_dot) : std::nullopt;
    default: return std::nullopt;
  }
}

// The name of an entity's line type, kept once for the whole process: the
// many entities of a drawing name the few line types of their layers, and
// each holds a pointer where it held a copy. Reads as the name it holds.
class LineTypeName {
public:
  LineTypeName() = default;
  LineTypeName(std::string_view name);  // NOLINT: stands for a name wherever one is given
  LineTypeName(const std::string& name) : LineTypeName(std::string_view(name)) {}
  LineTypeName(const char* name) : LineTypeName(std::string_view(name)) {}
  const std::string& str() const;
  operator const std::string&() const { return str(); }
  operator std::string_view() const { return str(); }
  bool empty() const { return name_ == nullptr; }
  friend bool operator==(const LineTypeName& a, const LineTypeName& b) { return a.name_ == b.name_; }
  friend bool operator==(const LineTypeName& a, std::string_view b) { return std::string_view(a.str()) == b; }
  friend bool operator==(const LineTypeName& a, const char* b) { return std::string_view(a.str()) == b; }
  friend bool operator==(const LineTypeName& a, const std::string& b) { return a.str() == b; }
  friend std::ostream& operator<<(std::ostream& out, const LineTypeName& n) { return out << n.str(); }

private:
  const std::string* name_ = nullptr;  // none for the empty name
};

// An entity's own object-to-world matrix, or none. Held apart from the entity
// so that the many entities without one stay small; an extrusion direction
// other than the usual ones (see DXF_Entity::OCS_axis) is kept beside it.
class EntityMatrix {
public:
  EntityMatrix() = default;
  EntityMatrix& operator=(const Matrix& m) {
    held().matrix = m;
    p_->has_matrix = true;
    return *this;
  }
  void reset() {
    if (p_) p_->has_matrix = false;
  }
  bool has_value() const { return p_ && p_->has_matrix; }
  explicit operator bool() const { return has_value(); }
  const Matrix& operator*() const { return p_->matrix; }
  pMatrix get() const { return has_value() ? pMatrix(p_->matrix) : std::nullopt; }

private:
  friend class DXF_Entity;
  struct Held {
    Matrix matrix;
    Point3D axis;
    bool has_matrix = false;
  };
  Held& held() {
    if (!p_) p_ = std::make_unique<Held>();
    return *p_;
  }
  std::unique_ptr<Held> p_;
};

// The entity's own matrix, then the one of the enclosing reference.
pMatrix matrix_in_force(const EntityMatrix& own, const pMatrix& OCS);

// matrix_in_force for painting: the enclosing reference's matrix is used as it
// is, not copied, when the entity has none of its own (most have none).
class MatrixInForce {
public:
  MatrixInForce(const EntityMatrix& own, const pMatrix& OCS) : in_force_(&OCS) {
    if (own) {
      product_ = matrix_in_force(own, OCS);
      in_force_ = &product_;
    }
  }
  MatrixInForce(const MatrixInForce&) = delete;
  MatrixInForce& operator=(const MatrixInForce&) = delete;
  operator const pMatrix&() const { return *in_force_; }

private:
  pMatrix product_;
  const pMatrix* in_force_;
};

class DXF_Entity {
public:
  DXF_Entity() = default;
  DXF_Entity(const DXF_Entity&) = delete;
  DXF_Entity& operator=(const DXF_Entity&) = delete;
  virtual ~DXF_Entity() = default;

  LineTypeName line_type_my;
  std::int32_t line_thickness_my = 0;
  std::uint32_t colour = 0;
  std::int32_t colinx = 0;
  bool pro_acad = false;

private:
  static bool placed_in_block(const void* self);
  // Whether the entity lies in a block of EntityMemory (beside the other
  // small fields, where it costs no room).
  bool in_block_ = placed_in_block(this);
  // Where the extrusion direction is: the two that nearly every entity has
  // are known by this alone, any other is kept beside the matrix.
  enum class Axis : std::uint8_t { none, z, held };
  Axis axis_ = Axis::none;

public:
  EntityMatrix OCS_WCS;
  // The extrusion direction the entity was made with: (0, 0, 0) when it was
  // given none.
  Point3D OCS_axis() const;

  // An entity comes from the heap, or, made while a drawing is read in parts,
  // from the blocks of the part that reads it (EntityMemory); deleting it
  // gives its memory back to where it came from. Whether it lies in a block is
  // settled by its constructor from the block being filled, so no entity may
  // be made between taking the memory of another and constructing it: make
  // entities with std::make_unique, whose arguments are made first.
  static void* operator new(std::size_t size);
  static void operator delete(DXF_Entity* e, std::destroying_delete_t);
  // Only for a constructor that throws.
  static void operator delete(void* p);
  // Deletes every entity of `entities`, leaving them null: as deleting each,
  // but the entities lying one after another in a block give it back at once.
  static void delete_all(std::span<std::unique_ptr<DXF_Entity>> entities);

  // The extrusion direction and, unless it is the z axis, the object-to-world
  // matrix by the arbitrary-axis rule.
  virtual void init_OCS_WCS_matrix(const Point3D& OCSaxis);
  void set_OCS_axis(const Point3D& axis);
  // Only block definitions and references take the block list.
  virtual void update_block_links(Entity_List* blist);

  // Paints onto the canvas; OCS is the transformation of an enclosing block
  // reference. With a region, what lies outside it may be left out.
  virtual void Draw(Canvas& acanvas, const coord_convert& map_fn, const pMatrix& OCS,
                    const Box2D* region = nullptr) const = 0;
  // A small cross at each vertex.
  virtual void DrawVertices(Canvas& acanvas, const coord_convert& map_fn, const pMatrix& OCS) const = 0;

  // Index 0..256 or negative (counted as its absolute value); anything else
  // raises std::range_error.
  void setcolour_index(std::int32_t col);
  // The colour index an entity made with `col` takes (a negative one is the
  // same colour switched off); std::range_error past 256.
  static std::int32_t colour_index(std::int32_t col);
  void setcolour(std::uint32_t col);

  virtual void translate(const Point3D& T) = 0;
  // Rounds the coordinates chosen by mask (1 x, 2 y, 4 z) to multiples of 1/epsilon.
  virtual void quantize_coords(double epsilon, int mask) = 0;
  virtual int count_points() const { return 1; }
  virtual int count_lines() const { return 0; }
  virtual int count_polys_open() const { return 0; }
  virtual int count_polys_closed() const { return 0; }
  // The DXF entity name: "LINE", "TEXT", "3DFACE".
  virtual std::string_view proper_name() const = 0;
  // The class name, which also names the entity list that holds the entity.
  virtual std::string_view class_name() const = 0;
  void write_DXF_Point(ByteSink& file, int code, const Point3D& p) const { write_point_groups(file, code, p); }
  virtual void write_to_DXF(ByteSink& file, const std::string& layer) const;
  // A description of the entity, lines joined by CR LF.
  virtual std::string details() const = 0;
  // Widens the extents by the entity's points (its own coordinates).
  virtual void max_min_extents(Point3D& emax, Point3D& emin) const = 0;
  // max_min_extents into two pairs of extents at once.
  virtual void max_min_extents_both(Point3D& emax, Point3D& emin, Point3D& emax2, Point3D& emin2) const {
    max_min_extents(emax, emin);
    max_min_extents(emax2, emin2);
  }
  virtual double closest_vertex_square_distance_2D(const Point3D& p) const = 0;
  virtual Point3D closest_vertex(const Point3D& p) const = 0;
  virtual bool is_point_inside_object2D(const Point3D&) const { return false; }
  virtual bool Move_point(const Point3D&, const Point3D&) { return false; }

  // What the entity covers when painted, in its container's coordinates (its
  // own matrix applied): used to leave out entities outside a view.
  virtual Box3D paint_bounds() const = 0;

protected:
  // Group 0, the layer, the colour and the extrusion direction.
  void write_head(ByteSink& file, const std::string& layer) const;
  // The class name, then "OCS Axis " and the axis or "WCS".
  std::string details_head(std::string_view name) const;
  // The colour the entity paints in: its own, or, for colour 0 ("by block")
  // inside a block reference, the reference's.
  std::uint32_t painted_colour(const Canvas& acanvas) const {
    return colinx == 0 && colour == 0 ? acanvas.by_block_colour().value_or(colour) : colour;
  }
  // The pen colour of the entity, set when it differs.
  void apply_pen_colour(Canvas& acanvas) const { acanvas.set_pen_colour(painted_colour(acanvas)); }
  // Line type and width: for lines and arcs only.
  void apply_line_pen(Canvas& acanvas) const;
};

using EntityPtr = std::unique_ptr<DXF_Entity>;

class Point_ : public DXF_Entity {
public:
  Point_(const Point3D& OCSaxis, const Point3D& p, std::int32_t col);

  Point3D p1;

  void Draw(Canvas& acanvas, const coord_convert& map_fn, const pMatrix& OCS,
            const Box2D* region = nullptr) const override;
  void DrawVertices(Canvas& acanvas, const coord_convert& map_fn, const pMatrix& OCS) const override;
  void translate(const Point3D& T) override;
  void quantize_coords(double epsilon, int mask) override;
  std::string_view proper_name() const override { return "POINT"; }
  std::string_view class_name() const override { return "Point_"; }
  void write_to_DXF(ByteSink& file, const std::string& layer) const override;
  std::string details() const override;
  void max_min_extents(Point3D& emax, Point3D& emin) const override;
  double closest_vertex_square_distance_2D(const Point3D& p) const override;
  Point3D closest_vertex(const Point3D& p) const override;
  bool Move_point(const Point3D& p, const Point3D& newpoint) override;
  Box3D paint_bounds() const override;

protected:
  // Subclasses set their own fields before the colour and axis are taken.
  struct Uninitialised {};
  explicit Point_(Uninitialised) {}
  void init_point(const Point3D& OCSaxis, const Point3D& p, std::int32_t col);
  void write_point_part(ByteSink& file, const std::string& layer) const;
};

class Text_ : public Point_ {
public:
  Text_(const Point3D& OCSaxis, const Point3D& p, const Point3D& ap, const std::string& ss, double height,
        double szerok, std::int32_t col, std::int32_t ha, std::int32_t obrot);

  double h = 0;
  double szer = 0;
  std::int32_t obr = 0;
  std::string textstr;
  Point3D align_pt;
  std::int32_t hor_align = 0;

  void Draw(Canvas& acanvas, const coord_convert& map_fn, const pMatrix& OCS,
            const Box2D* region = nullptr) const override;
  // Paints t with this text's height, alignment, rotation and anchor.
  void calcText(Canvas& acanvas, const coord_convert& map_fn, const pMatrix& OCS, const std::string& t) const;
  double device_text_width(const coord_convert& map_fn, DevicePoint base, std::int64_t rounded,
                           std::string_view t) const;
  std::string_view proper_name() const override { return "TEXT"; }
  std::string_view class_name() const override { return "Text_"; }
  void write_to_DXF(ByteSink& file, const std::string& layer) const override;
  std::string details() const override;
  Box3D paint_bounds() const override;

protected:
  void write_text_part(ByteSink& file, const std::string& layer) const;
  std::string text_details(std::string_view name) const;
};

class Attrib_ : public Text_ {
public:
  Attrib_(const Point3D& OCSaxis, const Point3D& p, const Point3D& ap, const std::string& ss, const std::string& tag,
          std::int32_t flag70, std::int32_t flag72, double height, std::int32_t col);

  std::string tagstr;
  bool visible = false;

  void Draw(Canvas& acanvas, const coord_convert& map_fn, const pMatrix& OCS,
            const Box2D* region = nullptr) const override;
  std::string_view proper_name() const override { return "ATTRIB"; }
  std::string_view class_name() const override { return "Attrib_"; }
  void write_to_DXF(ByteSink& file, const std::string& layer) const override;
  std::string details() const override;
};

class Attdef_ : public Attrib_ {
public:
  Attdef_(const Point3D& OCSaxis, const Point3D& p, const Point3D& ap, const std::string& ss, const std::string& tag,
          const std::string& prompt, std::int32_t flag70, std::int32_t flag72, double height, std::int32_t col);

  std::string promptstr;

  void Draw(Canvas&, const coord_convert&, const pMatrix&, const Box2D* = nullptr) const override {}
  std::string_view proper_name() const override { return "ATTDEF"; }
  std::string_view class_name() const override { return "Attdef_"; }
  void write_to_DXF(ByteSink& file, const std::string& layer) const override;
  Box3D paint_bounds() const override { return {}; }
};

class Insert_ : public Point_ {
public:
  // Angles in degrees; the reference takes over the attributes, at most 16
  // (more raise std::range_error "This version only handles 16 ATTRIBs").
  Insert_(const Point3D& OCSaxis, const Point3D& p, const Point3D& s_f, double rot, std::int32_t col,
          std::vector<std::unique_ptr<Attrib_>> atts, const std::string& block);

  std::int32_t num_attribs = 0;
  std::vector<std::unique_ptr<Attrib_>> attribs;
  std::string blockname;
  Point3D scale;
  double rotation = 0;  // radians
  mutable Block_* blockptr = nullptr;
  Entity_List* blocklist = nullptr;

  // Rotation, scaling, the move to the insertion point, then the axis matrix.
  void init_OCS_WCS_matrix(const Point3D& OCSaxis) override;
  void update_block_links(Entity_List* blist) override;
  // The linked definition; std::runtime_error "Nie znaleziono bloku: " and the
  // name when there is none.
  Block_* block() const;
  // The linked definition, or none.
  Block_* find_block() const;

  void Draw(Canvas& acanvas, const coord_convert& map_fn, const pMatrix& OCS,
            const Box2D* region = nullptr) const override;
  std::string_view proper_name() const override { return "INSERT"; }
  std::string_view class_name() const override { return "Insert_"; }
  void write_to_DXF(ByteSink& file, const std::string& layer) const override;
  std::string details() const override;
  Box3D paint_bounds() const override;
};

class Line_ : public Point_ {
public:
  Line_(const Point3D& p_1, const Point3D& p_2, std::int32_t col);

  Point3D p2;

  void Draw(Canvas& acanvas, const coord_convert& map_fn, const pMatrix& OCS,
            const Box2D* region = nullptr) const override;
  void DrawVertices(Canvas& acanvas, const coord_convert& map_fn, const pMatrix& OCS) const override;
  void translate(const Point3D& T) override;
  void quantize_coords(double epsilon, int mask) override;
  int count_points() const override { return 2; }
  int count_lines() const override { return 1; }
  std::string_view proper_name() const override { return "LINE"; }
  std::string_view class_name() const override { return "Line_"; }
  void write_to_DXF(ByteSink& file, const std::string& layer) const override;
  std::string details() const override;
  void max_min_extents(Point3D& emax, Point3D& emin) const override;
  double closest_vertex_square_distance_2D(const Point3D& p) const override;
  Point3D closest_vertex(const Point3D& p) const override;
  bool Move_point(const Point3D& p, const Point3D& newpoint) override;
  Box3D paint_bounds() const override;
};

class Polyline_;

class Circle_ : public Point_ {
public:
  Circle_(const Point3D& OCSaxis, const Point3D& p_1, double radius_, std::int32_t col);
  // The mean of the vertices, their mean distance from it, the polyline's axis
  // and colour index.
  static std::unique_ptr<Circle_> create_from_polyline(const Polyline_& ent1);

  double radius = 0;

  void Draw(Canvas& acanvas, const coord_convert& map_fn, const pMatrix& OCS,
            const Box2D* region = nullptr) const override;
  std::string_view proper_name() const override { return "CIRCLE"; }
  std::string_view class_name() const override { return "Circle_"; }
  void write_to_DXF(ByteSink& file, const std::string& layer) const override;
  std::string details() const override;
  void max_min_extents(Point3D& emax, Point3D& emin) const override;
  bool is_point_inside_object2D(const Point3D& p) const override;
  Box3D paint_bounds() const override;

protected:
  void write_circle_part(ByteSink& file, const std::string& layer) const;
};

class Arc_ : public Circle_ {
public:
  // Angles in degrees, counter-clockwise.
  Arc_(const Point3D& OCSaxis, const Point3D& p_1, double radius_, double sa, double ea, std::int32_t col);

  double angle1 = 0;  // radians
  double angle2 = 0;

  void Draw(Canvas& acanvas, const coord_convert& map_fn, const pMatrix& OCS,
            const Box2D* region = nullptr) const override;
  std::string_view proper_name() const override { return "ARC"; }
  std::string_view class_name() const override { return "Arc_"; }
  void write_to_DXF(ByteSink& file, const std::string& layer) const override;
  std::string details() const override;
  void max_min_extents(Point3D& emax, Point3D& emin) const override;
  void max_min_extents_both(Point3D& emax, Point3D& emin, Point3D& emax2, Point3D& emin2) const override;
  bool is_point_inside_object2D(const Point3D&) const override { return false; }

private:
  // The points that bound the arc: its ends and the quadrant points it
  // passes, into `out`; answers how many.
  std::size_t extent_points(Point3D (&out)[6]) const;
};

class Ellipse_ : public Point_ {
public:
  // `acad`: write the two subclass groups (the setting "acad" of [inne] in the
  // program folder's settings file, read by ellipse_acad_setting).
  Ellipse_(const Point3D& OCSaxis, const Point3D& p_center, const Point3D& p_end_maj, double min_to_maj,
           double angle_start, double angle_end, std::int32_t col, bool acad = true);

  double a_start = 0;
  double a_end = 0;
  double min_to_maj_ = 0;
  Point3D p2;

  void Draw(Canvas& acanvas, const coord_convert& map_fn, const pMatrix& OCS,
            const Box2D* region = nullptr) const override;
  std::string_view proper_name() const override { return "ELLIPSE"; }
  std::string_view class_name() const override { return "Ellipse_"; }
  void write_to_DXF(ByteSink& file, const std::string& layer) const override;
  std::string details() const override { return {}; }
  Box3D paint_bounds() const override;
};

// The boolean "acad" of [inne] in the text of the program folder's settings
// file; true when the key is missing.
bool ellipse_acad_setting(std::string_view settings_text);

class Polyline_ : public DXF_Entity {
public:
  // More than 8192 points raise std::length_error. An open polyline whose last
  // point equals its first is closed and loses that last point.
  Polyline_(const Point3D& OCSaxis, const std::vector<Point3D>& points, std::int32_t col, bool closed_);

  bool closed = false;
  std::int32_t numvertices = 0;
  std::vector<Point3D> polypoints;
  std::int32_t numattrs = 0;
  std::array<double, 16> attribs{};

  void Draw(Canvas& acanvas, const coord_convert& map_fn, const pMatrix& OCS,
            const Box2D* region = nullptr) const override;
  void DrawVertices(Canvas& acanvas, const coord_convert& map_fn, const pMatrix& OCS) const override;
  void translate(const Point3D& T) override;
  void quantize_coords(double epsilon, int mask) override;
  int count_points() const override { return numvertices; }
  int count_lines() const override { return numvertices; }
  int count_polys_open() const override { return closed ? 0 : 1; }
  int count_polys_closed() const override { return closed ? 1 : 0; }
  std::string_view proper_name() const override { return "POLYLINE"; }
  std::string_view class_name() const override { return "Polyline_"; }
  void write_to_DXF(ByteSink& file, const std::string& layer) const override;
  std::string details() const override;
  void max_min_extents(Point3D& emax, Point3D& emin) const override;
  // From 1e10 down; the first of equally near vertices wins, and a polyline
  // without vertices answers p itself.
  double closest_vertex_square_distance_2D(const Point3D& p) const override;
  Point3D closest_vertex(const Point3D& p) const override;
  // The even-odd rule in plan; an open polyline holds nothing.
  bool is_point_inside_object2D(const Point3D& p) const override;
  bool Move_point(const Point3D& p, const Point3D& newpoint) override;
  Box3D paint_bounds() const override;

  // The mean of three vertices; std::logic_error for any other count.
  Point3D triangle_centre() const;
  // Slot i (0..15; others raise std::out_of_range).
  void set_attrib(int i, double v);
  double get_attrib(int i) const;
  void copy_attribs(Polyline_& p) const;

protected:
  struct Bare {};
  Polyline_(Bare, const std::vector<Point3D>& points, std::int32_t col);
  // The vertices mapped to device points, in a buffer of the calling thread
  // kept between paints: valid until the thread maps the next polyline.
  std::span<const DevicePoint> mapped(const coord_convert& map_fn, const pMatrix& m) const;
  std::string polyline_details(std::string_view name) const;
};

class Face3D_ : public Polyline_ {
public:
  Face3D_(const std::vector<Point3D>& points, std::int32_t col, bool closed_ = true);
  std::string_view proper_name() const override { return "3DFACE"; }
  std::string_view class_name() const override { return "Face3D_"; }
  void write_to_DXF(ByteSink& file, const std::string& layer) const override;

protected:
  void write_face_part(ByteSink& file, const std::string& layer) const;
};

class Solid_ : public Face3D_ {
public:
  Solid_(const Point3D& OCSaxis, const std::vector<Point3D>& points, std::int32_t col, double t);

  double thickness = 0;

  std::string_view proper_name() const override { return "SOLID"; }
  std::string_view class_name() const override { return "Solid_"; }
  void write_to_DXF(ByteSink& file, const std::string& layer) const override;
  std::string details() const override;
};

class Polygon_mesh_ : public Polyline_ {
public:
  // Vertex (m, n) is vertex m x N + n; bit 1 of closebits closes the M
  // direction, bit 32 the N direction.
  Polygon_mesh_(const std::vector<Point3D>& points, std::int32_t Mc, std::int32_t Nc, std::int32_t closebits,
                std::int32_t col);

  std::int32_t M = 0;
  std::int32_t N = 0;
  bool closeM = false;
  bool closeN = false;

  std::string_view class_name() const override { return "Polygon_mesh_"; }
  void Draw(Canvas& acanvas, const coord_convert& map_fn, const pMatrix& OCS,
            const Box2D* region = nullptr) const override;
  void write_to_DXF(ByteSink& file, const std::string& layer) const override;
  std::string details() const override;
};

// Four vertex indexes counted from 0; the first negative one ends the face.
using polyface = std::array<std::int32_t, 4>;

class Polyface_mesh_ : public Polyline_ {
public:
  // More than 4096 faces raise std::length_error; an index that names no
  // vertex is dropped from its face.
  Polyface_mesh_(const std::vector<Point3D>& points, const std::vector<polyface>& faces, std::int32_t col);

  std::int32_t numfaces = 0;
  std::vector<polyface> facelist;

  std::string_view class_name() const override { return "Polyface_mesh_"; }
  void Draw(Canvas& acanvas, const coord_convert& map_fn, const pMatrix& OCS,
            const Box2D* region = nullptr) const override;
  void write_to_DXF(ByteSink& file, const std::string& layer) const override;
  std::string details() const override;
};

class Block_ : public DXF_Entity {
public:
  Block_(const std::string& bname, const Point3D& refpoint);

  std::string name;
  Point3D basepoint;
  std::vector<EntityPtr> entities;

  void update_block_links(Entity_List* blist) override;
  void Draw(Canvas& acanvas, const coord_convert& map_fn, const pMatrix& OCS,
            const Box2D* region = nullptr) const override;
  void DrawVertices(Canvas& acanvas, const coord_convert& map_fn, const pMatrix& OCS) const override;
  void translate(const Point3D&) override {}
  void quantize_coords(double, int) override {}
  std::string_view proper_name() const override { return "BLOCK"; }
  std::string_view class_name() const override { return "Block_"; }
  void write_to_DXF(ByteSink& file, const std::string& layer) const override;
  std::string details() const override;
  void max_min_extents(Point3D&, Point3D&) const override {}
  double closest_vertex_square_distance_2D(const Point3D&) const override { return 1e9; }
  Point3D closest_vertex(const Point3D&) const override { return {1e9, 1e9, 1e9}; }
  // The block's entities as painted, shifted by minus the base point; kept
  // until the entities change (invalidate_bounds after editing them).
  Box3D paint_bounds() const override;
  void invalidate_bounds() { bounds_.reset(); }

private:
  mutable std::optional<Box3D> bounds_;
  mutable std::vector<Box3D> entity_bounds_;
};

}  // namespace zen
