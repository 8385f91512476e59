/*
 * Builds the drawing's entities and lets each one paint itself on a canvas, write itself as DXF
 * groups, describe itself as text and report its extents. Painting runs from a reference to its
 * block and on to the block's entities, and at each level the entity's own matrix is combined with
 * the one handed down. References find their blocks by name in a list that update_block_links
 * hands them, so linking comes before painting. A chain kept for each thread stops blocks that
 * contain themselves. The colour palette and the pen-width mode are shared by the whole process.
 */
#include "drawing/entities.h"

#include "drawing/containers.h"
#include "drawing/entity_memory.h"
#include "drawing/text_metrics.h"
#include "model/ini_text.h"
#include "model/number_forms.h"
#include "model/utils.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <numbers>
#include <unordered_set>

namespace zen {

namespace {

// References and arcs divide incoming degrees by this and multiply by it again when writing, so
// they hold radians in between.
constexpr double degrees_per_radian = 180.0 / std::numbers::pi;
constexpr const char* crlf = "\r\n";

// Mode 0 lets apply_line_pen set the pen width from the entity; another mode leaves the width that
// the canvas already has. It is a plain global read while painting, so it must not change while a
// painting thread runs.
std::uint8_t g_tryb_grubosci = 0;

// The CAD palette with entry 7 made near-black (1, 1, 1) until set_paleta_encji_7 gives it another
// grey.
std::array<RGB, 256> initial_entity_palette() {
  std::array<RGB, 256> p = paleta_cad();
  p[7] = {1, 1, 1};
  return p;
}

std::string point_text(const Point3D& p) { return point_to_text(p, '.'); }
std::string real_text(double v) { return format_dxf_real(v); }

// The blocks being painted, measured, described or linked, outermost first.
// A block already in the chain is not entered again, and the chain has a
// bounded length, so a block that inserts itself ends instead of recursing
// without end. `cut` tells that some block was left out, so that extents
// found meanwhile are not kept.
struct BlockChain {
  std::vector<const Block_*> blocks;
  bool cut = false;
};
// Each thread has its own chain, so two threads painting the same block at once do not take each
// other's visit for a block inside itself.
thread_local BlockChain block_chain;

// Holds a block on the chain for the length of a scope. Whoever makes an entry must ask entered()
// before going into the block. Copying is forbidden because each push must be matched by exactly
// one pop.
class BlockEntry {
public:
  explicit BlockEntry(const Block_* b) {
    auto& chain = block_chain.blocks;
    // A null block is neither entered nor counted as cut. When block A inserts itself, the chain
    // is already [A], so the second entry is refused and `cut` is set.
    entered_ = b != nullptr && static_cast<int>(chain.size()) < max_block_nesting &&
               std::find(chain.begin(), chain.end(), b) == chain.end();
    if (entered_)
      chain.push_back(b);
    else if (b != nullptr)
      block_chain.cut = true;
  }
  BlockEntry(const BlockEntry&) = delete;
  BlockEntry& operator=(const BlockEntry&) = delete;
  ~BlockEntry() {
    if (entered_) block_chain.blocks.pop_back();
  }
  bool entered() const { return entered_; }

private:
  bool entered_ = false;
};

void cross(Canvas& c, DevicePoint p) {
  c.move_to({p.x - 2, p.y - 2});
  c.line_to({p.x + 3, p.y + 3});
  c.move_to({p.x - 2, p.y + 2});
  c.line_to({p.x + 3, p.y - 3});
}

// Derives the x and y axes that belong to an extrusion axis N, by the arbitrary axis rule of DXF:
// near the world z axis the y axis is the helper, elsewhere z is, so that the cross product does
// not collapse. For N = (0, 0, 1) it gives x = (1, 0, 0) and y = (0, 1, 0). N itself goes into the
// matrix as it is, so it should have unit length.
Matrix axis_matrix(const Point3D& N) {
  Point3D ax = (std::fabs(N.x) < 1.0 / 64 && std::fabs(N.y) < 1.0 / 64) ? cross_product(y_axis_unit, N)
                                                                          : cross_product(z_axis_unit, N);
  ax = unit_vector(ax);
  const Point3D ay = unit_vector(cross_product(N, ax));
  return matrix_from_axes(ax, ay, N);
}

// Here `epsilon` is the number of steps in one unit, not the size of a step: with 10, the value
// 1.26 becomes 12.6, then 13, then 1.3. A tie goes to the even step, so 0.25 gives 0.2.
double quantized(double v, double epsilon) {
  const auto n = round_to_int64(v * epsilon, RoundingMode::nearest_even);
  // With no integer result, or with zero steps per unit, the value stays as it was; this also
  // keeps the division below from dividing by zero.
  if (!n || epsilon == 0) return v;
  return static_cast<double>(*n) / epsilon;
}

// Bits 1, 2 and 4 of the mask choose x, y and z, so mask 5 rounds x and z and leaves y alone.
void quantize_point(Point3D& p, double epsilon, int mask) {
  if (mask & 1) p.x = quantized(p.x, epsilon);
  if (mask & 2) p.y = quantized(p.y, epsilon);
  if (mask & 4) p.z = quantized(p.z, epsilon);
}

// Whole degrees of an angle in radians, in 0..359, truncated towards zero
// after the angle is brought into one turn.
int whole_degrees_in_turn(double radians) {
  double d = radians * degrees_per_radian;
  // Converting an infinite or NaN value to int is undefined, so such an angle counts as 0.
  if (!std::isfinite(d)) return 0;
  d = std::fmod(d, 360.0);
  if (d < 0) d += 360.0;
  const int whole = static_cast<int>(d);
  // A tiny negative angle plus 360 can round to exactly 360.0, which has to come back as 0 to stay
  // in range.
  return whole >= 360 ? 0 : whole;
}

// The box of a circle-like outline around c with half-sizes rx, ry, rz.
Box3D box_around(const Point3D& c, double rx, double ry, double rz) {
  Box3D b;
  b.include(Point3D{c.x - std::fabs(rx), c.y - std::fabs(ry), c.z - std::fabs(rz)});
  b.include(Point3D{c.x + std::fabs(rx), c.y + std::fabs(ry), c.z + std::fabs(rz)});
  return b;
}

// Device y grows downwards, so the upper-right corner has the smaller y. Corners (10, 20) and (12,
// 18) pass; (10, 20) and (11, 19) are one pixel apart and do not.
bool painted_box_is_visible(DevicePoint p1, DevicePoint p2) { return p1.x + 1 < p2.x && p2.y + 1 < p1.y; }

// A full ellipse in the mapped box from the lower-left corner P1 to the
// upper-right P2, or the pixel P1 when the box is under two pixels across.
void ellipse_or_pixel(Canvas& acanvas, DevicePoint P1, DevicePoint P2) {
  if (painted_box_is_visible(P1, P2))
    acanvas.ellipse(P1, P2);
  else
    acanvas.set_pixel(P1, acanvas.pen_colour());
}

}  // namespace

// One table for the process, made at the first call and handed out by reference, so a change of it
// is seen by every later lookup.
std::array<RGB, 256>& paleta_encji() {
  static std::array<RGB, 256> p = initial_entity_palette();
  return p;
}

// Entities store the colour they look up in setcolour_index, so entry 7 has to be set before the
// entities that should hold it are coloured.
void set_paleta_encji_7(std::uint8_t value) { paleta_encji()[7] = {value, value, value}; }

std::uint8_t tryb_grubosci() { return g_tryb_grubosci; }
void set_tryb_grubosci(std::uint8_t mode) { g_tryb_grubosci = mode; }


// ---- DXF_Entity ----

pMatrix matrix_in_force(const EntityMatrix& own, const pMatrix& OCS) {
  // The entity's own matrix is the left factor and the enclosing one the right, the same
  // first-to-last order in which Insert_ builds its matrix. An empty result means that no
  // transformation applies.
  if (!own) return OCS;
  if (!OCS) return *own;
  return matrix_product(*own, *OCS);
}

// Entities are placed in EntityMemory at its alignment.
static_assert(alignof(Point_) <= EntityMemory::kAlign && alignof(Text_) <= EntityMemory::kAlign &&
              alignof(Attdef_) <= EntityMemory::kAlign && alignof(Insert_) <= EntityMemory::kAlign &&
              alignof(Arc_) <= EntityMemory::kAlign && alignof(Ellipse_) <= EntityMemory::kAlign &&
              alignof(Polyface_mesh_) <= EntityMemory::kAlign && alignof(Polygon_mesh_) <= EntityMemory::kAlign &&
              alignof(Solid_) <= EntityMemory::kAlign && alignof(Block_) <= EntityMemory::kAlign &&
              alignof(Line_) <= EntityMemory::kAlign);

// Takes room from the calling thread's entity memory when it has one with space, and from the
// general heap otherwise. Both kinds therefore occur side by side, and each must be given back to
// where it came from.
void* DXF_Entity::operator new(std::size_t size) {
  if (EntityMemory* memory = EntityMemory::of_this_thread())
    if (void* p = memory->place(size)) return p;
  return ::operator new(size);
}

// A destroying delete gets the object still alive and must run the destructor itself. The flag and
// the start address are read first, because neither can be asked of a destroyed object;
// dynamic_cast to void* gives the start of the most derived object, whatever base `e` points at.
void DXF_Entity::operator delete(DXF_Entity* e, std::destroying_delete_t) {
  const bool in_block = e->in_block_;
  void* const start = dynamic_cast<void*>(e);
  e->~DXF_Entity();
  if (in_block)
    EntityMemory::release(start);
  else
    ::operator delete(start);
}

// Gives back memory whose constructor threw, as Insert_'s does for too many attributes. No
// finished entity is there to hold the flag, so the address is looked up in the block this thread
// is filling, where it has just been placed.
void DXF_Entity::operator delete(void* p) {
  if (placed_in_block(p))
    EntityMemory::release(p);
  else
    ::operator delete(p);
}

// Destroys a run of entities and gives their block memory back in batches. With entities in blocks
// A, A, B, the step to B releases two for A, and the call after the loop releases one for B. The
// unique_ptrs are left empty; entries that were already empty are skipped, and heap entities are
// deleted singly.
void DXF_Entity::delete_all(std::span<std::unique_ptr<DXF_Entity>> entities) {
  // The block of the run being deleted, and how many of the run's entities
  // it still owes a release for. A release only put off keeps a block from
  // going back early, whatever the entities' own parts give back meanwhile.
  void* block = nullptr;
  std::size_t owed = 0;
  for (std::unique_ptr<DXF_Entity>& held : entities) {
    DXF_Entity* const e = held.release();
    if (!e) continue;
    if (!e->in_block_) {
      delete e;
      continue;
    }
    void* const start = dynamic_cast<void*>(e);
    // Clearing the low address bits gives the start of the block, which relies on blocks being
    // aligned to kBlock and on kBlock being a power of two. It is worked out before the destructor
    // runs, since dynamic_cast needs a living object.
    void* const of = reinterpret_cast<void*>(reinterpret_cast<std::uintptr_t>(start) & ~(EntityMemory::kBlock - 1));
    e->~DXF_Entity();
    if (of != block) {
      EntityMemory::release(block, owed);
      block = of;
      owed = 0;
    }
    ++owed;
  }
  EntityMemory::release(block, owed);
}

// Compares only with the block this thread is filling now, so the answer holds for memory just
// placed, not for older entities or for those of another thread.
bool DXF_Entity::placed_in_block(const void* self) {
  const EntityMemory* memory = EntityMemory::of_this_thread();
  return memory && memory->in_current_block(self);
}

// ---- LineTypeName ----

namespace {

// The names in use, never let go: a pointer to one stays good for the
// process's life. The few names of the last drawings are found again without
// the lock.
struct LineTypeNames {
  std::mutex mutex;
  // An unordered_set keeps its elements in place when it grows, so the addresses handed out stay
  // valid as long as nothing is erased.
  std::unordered_set<std::string> names;
};
LineTypeNames& line_type_names() {
  // Allocated and not destroyed at exit, so objects or threads that end late can still read their
  // names.
  static LineTypeNames* const names = new LineTypeNames;
  return *names;
}

// Returns one shared string for each distinct name. The thread's last eight finds are tried first;
// a ninth name overwrites the oldest slot, which costs only another locked lookup later.
const std::string* interned_line_type(std::string_view name) {
  constexpr std::size_t kRecent = 8;
  thread_local std::array<const std::string*, kRecent> recent{};
  thread_local std::size_t next = 0;
  for (const std::string* r : recent)
    if (r && std::string_view(*r) == name) return r;
  LineTypeNames& all = line_type_names();
  const std::string* found = nullptr;
  {
    std::lock_guard lock(all.mutex);
    // emplace returns the existing element when the name is already known, so equal names get the
    // same address on every thread.
    found = &*all.names.emplace(name).first;
  }
  recent[next] = found;
  next = (next + 1) % kRecent;
  return found;
}

const std::string& no_line_type() {
  static const std::string none;
  return none;
}

}  // namespace

// An empty name is held as a null pointer and needs no lookup; str() turns it back into an empty
// string.
LineTypeName::LineTypeName(std::string_view name) : name_(name.empty() ? nullptr : interned_line_type(name)) {}

const std::string& LineTypeName::str() const { return name_ ? *name_ : no_line_type(); }

namespace {

// Compares bit patterns rather than values, so -0.0 differs from 0.0. set_OCS_axis may then
// replace an axis with a shared constant only where OCS_axis gives back exactly what was set.
bool same_bits(const Point3D& a, const Point3D& b) {
  return std::bit_cast<std::uint64_t>(a.x) == std::bit_cast<std::uint64_t>(b.x) &&
         std::bit_cast<std::uint64_t>(a.y) == std::bit_cast<std::uint64_t>(b.y) &&
         std::bit_cast<std::uint64_t>(a.z) == std::bit_cast<std::uint64_t>(b.z);
}

}  // namespace

// The two usual axes are held as a mere tag; any other one is stored beside the matrix in OCS_WCS.
Point3D DXF_Entity::OCS_axis() const {
  switch (axis_) {
    case Axis::none: return {};
    case Axis::z: return z_axis_unit;
    case Axis::held: break;
  }
  return OCS_WCS.p_->axis;
}

void DXF_Entity::set_OCS_axis(const Point3D& axis) {
  if (same_bits(axis, Point3D{})) {
    axis_ = Axis::none;
  } else if (same_bits(axis, z_axis_unit)) {
    axis_ = Axis::z;
  } else {
    OCS_WCS.held().axis = axis;
    axis_ = Axis::held;
  }
}

// For the z axis the entity's coordinates are already those of its surroundings, so no matrix is
// kept. The writers read that absence as leave to omit the axis group.
void DXF_Entity::init_OCS_WCS_matrix(const Point3D& OCSaxis) {
  set_OCS_axis(OCSaxis);
  if (points_equal(OCSaxis, z_axis_unit)) {
    OCS_WCS.reset();
    return;
  }
  OCS_WCS = axis_matrix(OCSaxis);
}

// The base version refuses, so a caller has to pick out the right entities first, as
// Block_::update_block_links does with its cast to Insert_.
void DXF_Entity::update_block_links(Entity_List*) {
  throw std::logic_error("update_block_links: only block definitions and references take the block list");
}

// Drops the sign of a colour index, so -3 gives 3, and accepts 0 to 256. The smallest int32 has no
// positive counterpart; it is left negative here and then fails the range test.
std::int32_t DXF_Entity::colour_index(std::int32_t col) {
  if (col < 0 && col != std::numeric_limits<std::int32_t>::min()) col = -col;
  if (col < 0 || col > 256) throw std::range_error("Colour index out of range: " + std::to_string(col));
  return col;
}

// The index is checked before anything is stored, so a refused one leaves the entity's colour as
// it was.
void DXF_Entity::setcolour_index(std::int32_t col) {
  col = colour_index(col);
  colinx = col;
  if (col >= 1 && col <= 255) {
    const RGB c = paleta_encji()[static_cast<std::size_t>(col)];
    colour = screen_colour(c.r, c.g, c.b);
  } else {
    // By block (0) and by layer (256): the layer gives the colour when the
    // entity joins it.
    colour = 0;
  }
}

// Finds the palette index of a device colour, searching from 255 down, so the highest index wins
// when entries repeat. Without a match the index stays 0 and only `colour` holds the value. Values
// above 0xFFFFFF are not plain RGB and are not searched for.
void DXF_Entity::setcolour(std::uint32_t col) {
  colinx = 0;
  const auto& p = paleta_encji();
  if (col <= 0xFFFFFF)
    for (int i = 255; i >= 1; --i) {
      const RGB c = p[static_cast<std::size_t>(i)];
      if (screen_colour(c.r, c.g, c.b) == col) {
        colinx = i;
        break;
      }
    }
  colour = col;
}

void DXF_Entity::write_head(ByteSink& file, const std::string& layer) const {
  write_text_group(file, 0, proper_name());
  write_text_group(file, 8, layer);
  // Ellipse_'s constructor sets this flag, hence the ellipse's own subclass marker.
  if (pro_acad) {
    write_text_group(file, 100, "AcDbEntity");
    write_text_group(file, 100, "AcDbEllipse");
  }
  // By layer is what DXF assumes when group 62 is absent, so 256 is left out.
  if (colinx != 256) write_int_group(file, 62, colinx);
  // The test is for a matrix, not for an unusual axis: a reference always has a matrix, so it
  // writes its axis even when that is plain z.
  if (OCS_WCS) write_point_groups(file, 210, OCS_axis());
}

void DXF_Entity::write_to_DXF(ByteSink& file, const std::string& layer) const { write_head(file, layer); }

std::string DXF_Entity::details_head(std::string_view name) const {
  std::string t(name);
  t += crlf;
  t += OCS_WCS ? "OCS Axis " + point_text(OCS_axis()) : std::string("WCS");
  return t;
}

// A line type without a pen style of its own leaves the canvas's style alone. In mode 0 a
// thickness of 0 still gives a pen one pixel wide.
void DXF_Entity::apply_line_pen(Canvas& acanvas) const {
  if (const auto style = pen_style_of_line_type(line_type_my)) acanvas.set_pen_style(*style);
  if (tryb_grubosci() == 0) acanvas.set_pen_width(std::max(1, line_thickness_my));
}

// ---- Point_ ----

Point_::Point_(const Point3D& OCSaxis, const Point3D& p, std::int32_t col) { init_point(OCSaxis, p, col); }

// The point is stored before the matrix is made, because the matrix of a reference contains the
// shift to p1.
void Point_::init_point(const Point3D& OCSaxis, const Point3D& p, std::int32_t col) {
  p1 = p;
  setcolour_index(col);
  init_OCS_WCS_matrix(OCSaxis);
}

void Point_::Draw(Canvas& acanvas, const coord_convert& map_fn, const pMatrix& OCS, const Box2D*) const {
  apply_pen_colour(acanvas);
  cross(acanvas, map_fn(p1, MatrixInForce(OCS_WCS, OCS)));
}

void Point_::DrawVertices(Canvas& acanvas, const coord_convert& map_fn, const pMatrix& OCS) const {
  apply_pen_colour(acanvas);
  cross(acanvas, map_fn(p1, MatrixInForce(OCS_WCS, OCS)));
}

void Point_::translate(const Point3D& T) { p1 = vector_sum(p1, T); }
void Point_::quantize_coords(double epsilon, int mask) { quantize_point(p1, epsilon, mask); }

void Point_::write_point_part(ByteSink& file, const std::string& layer) const {
  // The short form writes head and point in one call, but it is given neither the subclass markers
  // nor the axis, so an entity that has either takes the longer way below.
  if (!pro_acad && !OCS_WCS) {
    const CodedPoint punkt[] = {{10, p1}};
    write_entity_points(file, proper_name(), layer, colinx, punkt);
    return;
  }
  write_head(file, layer);
  write_point_groups(file, 10, p1);
}

void Point_::write_to_DXF(ByteSink& file, const std::string& layer) const { write_point_part(file, layer); }

std::string Point_::details() const { return details_head(class_name()) + crlf + point_text(p1); }

// Takes the coordinates as stored, without OCS_WCS; paint_bounds is the one that applies the
// matrix.
void Point_::max_min_extents(Point3D& emax, Point3D& emin) const {
  raise_to_max(emax, p1);
  lower_to_min(emin, p1);
}

double Point_::closest_vertex_square_distance_2D(const Point3D& p) const { return plan_distance_squared(p, p1); }
Point3D Point_::closest_vertex(const Point3D&) const { return p1; }

// Moves the point only if it coincides with `p`; false tells the caller that nothing here matched.
// Line_ relies on that to try its second end.
bool Point_::Move_point(const Point3D& p, const Point3D& newpoint) {
  if (!points_equal(p1, p)) return false;
  p1 = newpoint;
  return true;
}

// The box is given in the coordinates of whatever holds the entity, with its own matrix applied,
// so that a block can join the boxes of its entities directly.
Box3D Point_::paint_bounds() const {
  Box3D b;
  b.include(p1);
  return b.transformed(OCS_WCS.get());
}

// ---- Text_, Attrib_, Attdef_ ----

Text_::Text_(const Point3D& OCSaxis, const Point3D& p, const Point3D& ap, const std::string& ss, double height,
             double szerok, std::int32_t col, std::int32_t ha, std::int32_t obrot)
    : Point_(Uninitialised{}), h(height), szer(szerok), obr(obrot), textstr(ss),
      align_pt(points_equal(ap, origin3D) ? p : ap), hor_align(ha) {
  // An alignment point at the origin counts as not given and the insertion point stands in for it:
  // p = (5, 2) with ap = (0, 0) aligns at (5, 2).
  init_point(OCSaxis, p, col);
}

void Text_::Draw(Canvas& acanvas, const coord_convert& map_fn, const pMatrix& OCS, const Box2D*) const {
  calcText(acanvas, map_fn, OCS, textstr);
}

// The text's width on the device as the drawing measures it: the measure of
// the text at its height (the cell height the writer lays texts out by) times
// the width factor. The height comes from a longer stretch of the mapping than
// the text itself, so that a text a pixel or two high is not measured at a
// height rounded by half its size.
double Text_::device_text_width(const coord_convert& map_fn, DevicePoint base, std::int64_t rounded,
                                std::string_view t) const {
  constexpr double kStretch = 64;
  // At half a pixel to the unit, a text 2.5 units high is 1.25 pixels, which whole device
  // coordinates would make 1. Over the 64-fold stretch the mapping gives 80 pixels, and 80 / 64
  // brings back 1.25.
  const DevicePoint far = map_fn({0, h * kStretch, 0}, std::nullopt);
  const double dy = static_cast<double>(base.y) - static_cast<double>(far.y);
  // A coordinate at the device limit no longer measures anything, so the caller's rounded pixel
  // height is used instead.
  const bool clamped = std::abs(far.y) >= device_coordinate_limit || std::abs(base.y) >= device_coordinate_limit;
  const double height = std::abs(clamped ? static_cast<double>(rounded) : dy / kStretch);
  TableTextMetrics miara;
  // The text is measured at a large cell and scaled down, which keeps fractions of a pixel: 3000
  // at cell 1000, height 1.25 and width factor 0.8 give 3. A factor of 0, as attributes pass,
  // counts as 1.
  constexpr int kCell = 1000;
  miara.set_font("arial", kCell);
  return static_cast<double>(miara.text_width(t)) * height / kCell * (szer > 0 ? szer : 1);
}

void Text_::calcText(Canvas& acanvas, const coord_convert& map_fn, const pMatrix& OCS, const std::string& t) const {
  apply_pen_colour(acanvas);
  // Both points are mapped without a matrix, so the height follows the view's scale alone and the
  // scale of an enclosing reference does not enter it.
  const DevicePoint base = map_fn(origin3D, std::nullopt);
  const DevicePoint top = map_fn({0, h, 0}, std::nullopt);
  // Device y grows downwards, so base minus top is the height in pixels. Ten pixels give 12 here
  // and a font height of 19; a text that maps to no height gives 2 and is not painted.
  const std::int64_t b = static_cast<std::int64_t>(base.y) - top.y + 2;
  if (b <= 2) return;
  // The cell height is 1.6 times the text height (with a pixel above and below).
  acanvas.set_font_height(round_to_int(1.6 * static_cast<double>(b)));
  acanvas.set_font_colour(painted_colour(acanvas));
  switch (hor_align) {
    case 0: acanvas.set_text_align(TextAlign::left); break;
    case 1: acanvas.set_text_align(TextAlign::centre); break;
    case 2: acanvas.set_text_align(TextAlign::right); break;
    default: break;
  }
  // The text is hung on the alignment point, not on p1, and only this point goes through the
  // matrix.
  const DevicePoint anchor = map_fn(align_pt, MatrixInForce(OCS_WCS, OCS));
  // `obr` is in whole degrees and the canvas takes tenths, so 90 becomes 900.
  acanvas.set_font_escapement(obr * 10);
  // The two pixels added above are taken off again, since the width must follow the true height.
  acanvas.set_text_width(device_text_width(map_fn, base, b - 2, t));
  // The codes for the degree and plus-minus signs are replaced only for painting; textstr keeps
  // them, so they go to the file unchanged.
  if (t.find("%%") == std::string::npos)
    acanvas.text_out(anchor, t);
  else
    acanvas.text_out(anchor, kody_dxf_na_znaki(kody_dxf_na_znaki(t, "%%d"), "%%p"));
}

void Text_::write_text_part(ByteSink& file, const std::string& layer) const {
  write_point_part(file, layer);
  write_text_groups(file, h, obr, textstr, szer, hor_align, align_pt);
}

void Text_::write_to_DXF(ByteSink& file, const std::string& layer) const { write_text_part(file, layer); }

std::string Text_::text_details(std::string_view name) const {
  return details_head(name) + crlf + point_text(p1) + crlf + "Text \t" + textstr + crlf + "TextHeight = " + real_text(h);
}

std::string Text_::details() const { return text_details(class_name()); }

Box3D Text_::paint_bounds() const {
  // The glyphs' extent is known only to the device; a square around the anchor
  // as wide as the text could be in any alignment and direction holds them.
  const double reach = std::fabs(h) * 1.6 * (static_cast<double>(textstr.size()) + 1) * std::max(1.0, std::fabs(szer));
  // A text of 9 bytes, height 2 and width factor 1 reaches 2 * 1.6 * 10 = 32 units each way.
  // Characters of several bytes only make the box larger.
  return box_around(align_pt, reach, reach, 0).transformed(OCS_WCS.get());
}

Attrib_::Attrib_(const Point3D& OCSaxis, const Point3D& p, const Point3D& ap, const std::string& ss,
                 const std::string& tag, std::int32_t flag70, std::int32_t flag72, double height, std::int32_t col)
    : Text_(OCSaxis, p, ap, ss, height, 0, col, flag72, 0), tagstr(tag), visible((flag70 & 1) == 0) {}

void Attrib_::Draw(Canvas& acanvas, const coord_convert& map_fn, const pMatrix& OCS, const Box2D*) const {
  if (visible) calcText(acanvas, map_fn, OCS, textstr);
}

void Attrib_::write_to_DXF(ByteSink& file, const std::string& layer) const {
  write_text_part(file, layer);
  write_text_group(file, 2, tagstr);
  // Only the visibility bit of the original flags is kept: flags of 5 come out as 1, flags of 4 as
  // 0.
  write_int_group(file, 70, visible ? 0 : 1);
}

std::string Attrib_::details() const {
  return text_details(class_name()) + crlf + "Tag \t" + tagstr + crlf + (visible ? "Visible" : "Invisible");
}

Attdef_::Attdef_(const Point3D& OCSaxis, const Point3D& p, const Point3D& ap, const std::string& ss,
                 const std::string& tag, const std::string& prompt, std::int32_t flag70, std::int32_t flag72,
                 double height, std::int32_t col)
    : Attrib_(OCSaxis, p, ap, ss, tag, flag70, flag72, height, col), promptstr(prompt) {}

void Attdef_::write_to_DXF(ByteSink& file, const std::string& layer) const {
  Attrib_::write_to_DXF(file, layer);
  write_text_group(file, 3, promptstr);
}

// ---- Insert_ ----

Insert_::Insert_(const Point3D& OCSaxis, const Point3D& p, const Point3D& s_f, double rot, std::int32_t col,
                 std::vector<std::unique_ptr<Attrib_>> atts, const std::string& block)
    : Point_(Uninitialised{}), blockname(block), scale(s_f), rotation(rot / degrees_per_radian) {
  if (atts.size() > static_cast<std::size_t>(max_insert_attribs))
    throw std::range_error("This version only handles " + std::to_string(max_insert_attribs) + " ATTRIBs");
  // Scale and rotation are already set in the initialiser list, as the matrix made by this call
  // depends on them.
  init_point(OCSaxis, p, col);
  num_attribs = static_cast<std::int32_t>(atts.size());
  attribs = std::move(atts);
}

// Multiplies turn, scale, shift and axis matrix in that order. The shift comes after the turn, so
// p1 itself is not turned: with rotation 90, scale 1 and p1 = (10, 0), the block's point (1, 0)
// goes to (0, 1) and then to (10, 1). The matrix copies these fields, so a later change of them
// shows only after this has run again.
void Insert_::init_OCS_WCS_matrix(const Point3D& OCSaxis) {
  set_OCS_axis(OCSaxis);
  Matrix turn = identity_matrix;
  const double c = std::cos(rotation), s = std::sin(rotation);
  turn.val[0] = {c, s, 0, 0};
  turn.val[1] = {-s, c, 0, 0};
  Matrix m = matrix_product(identity_matrix, turn);
  m = matrix_product(m, scaling_matrix(scale));
  m = matrix_product(m, translation_matrix(p1));
  m = matrix_product(m, axis_matrix(OCSaxis));
  OCS_WCS = m;
}

// Forgets the block found earlier, since the new list may hold another one, and then links the
// references inside the block too. Unlike painting, linking raises an error when the named block
// is missing. A reference without a block name has only its attributes and stops early.
void Insert_::update_block_links(Entity_List* blist) {
  blocklist = blist;
  blockptr = nullptr;
  if (blockname.empty()) return;
  Block_* b = block();
  // Without the entry, two blocks that insert each other would pass the list back and forth
  // without end.
  const BlockEntry entry(b);
  if (entry.entered()) b->update_block_links(blist);
}

// The first block of that name in the list wins and is remembered. Neither the list nor the block
// is owned, so both must outlive this reference or be replaced through update_block_links.
Block_* Insert_::find_block() const {
  if (blockptr) return blockptr;
  if (!blocklist) return nullptr;
  for (const auto& e : blocklist->entities)
    if (auto* b = dynamic_cast<Block_*>(e.get()); b && b->name == blockname) {
      blockptr = b;
      return b;
    }
  return nullptr;
}

Block_* Insert_::block() const {
  if (Block_* b = find_block()) return b;
  throw std::runtime_error("Nie znaleziono bloku: " + blockname);
}

void Insert_::Draw(Canvas& acanvas, const coord_convert& map_fn, const pMatrix& OCS, const Box2D* region) const {
  const MatrixInForce m(OCS_WCS, OCS);
  for (const auto& a : attribs) a->Draw(acanvas, map_fn, m, region);
  if (blockname.empty()) return;
  // A reference whose block is missing paints only its attributes.
  const Block_* b = find_block();
  // A null block gives an entry that was not entered, so one test covers a missing block, a block
  // inside itself and nesting that is too deep.
  const BlockEntry entry(b);
  if (!entry.entered()) return;
  // The block's "by block" entities take this reference's colour, which may
  // itself come from an enclosing reference; the outer colour is put back after.
  struct ByBlock {
    Canvas& canvas;
    std::optional<std::uint32_t> outer;
    // As a destructor this also restores the colour when an entity of the block throws while
    // painting.
    ~ByBlock() { canvas.set_by_block_colour(outer); }
  } by_block{acanvas, acanvas.by_block_colour()};
  acanvas.set_by_block_colour(painted_colour(acanvas));
  b->Draw(acanvas, map_fn, m, region);
}

void Insert_::write_to_DXF(ByteSink& file, const std::string& layer) const {
  write_point_part(file, layer);
  if (!blockname.empty()) write_text_group(file, 2, blockname);
  // A scale of 1 and a rotation of 0 are the DXF defaults, so they are written only when they
  // differ.
  if (scale.x != 1 || scale.y != 1 || scale.z != 1) {
    write_real_group(file, 41, scale.x);
    write_real_group(file, 42, scale.y);
    write_real_group(file, 43, scale.z);
  }
  if (rotation != 0) write_real_group(file, 50, rotation * degrees_per_radian);
  if (!attribs.empty()) {
    // Group 66 announces that attributes follow, and SEQEND closes their list, so the two must be
    // written together.
    write_int_group(file, 66, 1);
    for (const auto& a : attribs) a->write_to_DXF(file, layer);
    write_text_group(file, 0, "SEQEND");
  }
}

std::string Insert_::details() const {
  std::string t = details_head(class_name()) + crlf + point_text(p1);
  t += crlf + std::string("Block \t") + blockname;
  t += crlf + std::string("Scaling\t") + point_text(scale);
  t += crlf + std::string("Rotation\t") + real_text(rotation * degrees_per_radian);
  t += crlf + std::string("Attribs \t") + std::to_string(num_attribs);
  for (std::size_t i = 0; i < attribs.size(); ++i)
    t += crlf + std::string(crlf) + std::to_string(i + 1) + " : " + attribs[i]->textstr;
  t += crlf + std::string(crlf) + "----BLOCK-----";
  // Uses find_block, so a missing block becomes a line in the description instead of an error.
  if (const Block_* b = find_block()) {
    const BlockEntry entry(b);
    if (entry.entered()) t += crlf + b->details();
  } else if (!blockname.empty()) {
    t += crlf + std::string("Nie znaleziono bloku: ") + blockname;
  }
  t += crlf + std::string("---ENDBLOCK---");
  return t;
}

Box3D Insert_::paint_bounds() const {
  Box3D b;
  for (const auto& a : attribs) b.include(a->paint_bounds());
  if (const Block_* blk = blockname.empty() ? nullptr : find_block()) {
    // When the entry is refused, `cut` is set, and the blocks further out then do not keep the
    // extents they find.
    const BlockEntry entry(blk);
    if (entry.entered()) b.include(blk->paint_bounds());
  }
  return b.transformed(OCS_WCS.get());
}

// ---- Line_ ----

Line_::Line_(const Point3D& p_1, const Point3D& p_2, std::int32_t col) : Point_(Uninitialised{}), p2(p_2) {
  // A line always lies on the z axis, so it starts without a matrix and its ends are coordinates
  // of the drawing or block that holds it.
  init_point(z_axis_unit, p_1, col);
}

void Line_::Draw(Canvas& acanvas, const coord_convert& map_fn, const pMatrix& OCS, const Box2D*) const {
  apply_pen_colour(acanvas);
  apply_line_pen(acanvas);
  const MatrixInForce m(OCS_WCS, OCS);
  acanvas.move_to(map_fn(p1, m));
  acanvas.line_to(map_fn(p2, m));
}

void Line_::DrawVertices(Canvas& acanvas, const coord_convert& map_fn, const pMatrix& OCS) const {
  apply_pen_colour(acanvas);
  const MatrixInForce m(OCS_WCS, OCS);
  cross(acanvas, map_fn(p1, m));
  cross(acanvas, map_fn(p2, m));
}

void Line_::translate(const Point3D& T) {
  p1 = vector_sum(p1, T);
  p2 = vector_sum(p2, T);
}

void Line_::quantize_coords(double epsilon, int mask) {
  quantize_point(p1, epsilon, mask);
  quantize_point(p2, epsilon, mask);
}

void Line_::write_to_DXF(ByteSink& file, const std::string& layer) const {
  // Same shortcut as for a point, with both ends in one call.
  if (!pro_acad && !OCS_WCS) {
    const CodedPoint punkty[] = {{10, p1}, {11, p2}};
    write_entity_points(file, proper_name(), layer, colinx, punkty);
    return;
  }
  write_point_part(file, layer);
  write_point_groups(file, 11, p2);
}

std::string Line_::details() const { return Point_::details() + crlf + point_text(p2); }

void Line_::max_min_extents(Point3D& emax, Point3D& emin) const {
  Point_::max_min_extents(emax, emin);
  raise_to_max(emax, p2);
  lower_to_min(emin, p2);
}

double Line_::closest_vertex_square_distance_2D(const Point3D& p) const {
  return std::min(plan_distance_squared(p, p1), plan_distance_squared(p, p2));
}

Point3D Line_::closest_vertex(const Point3D& p) const {
  // When both ends are equally near, the second end is returned.
  return plan_distance_squared(p, p2) <= plan_distance_squared(p, p1) ? p2 : p1;
}

bool Line_::Move_point(const Point3D& p, const Point3D& newpoint) {
  if (Point_::Move_point(p, newpoint)) return true;
  if (!points_equal(p2, p)) return false;
  p2 = newpoint;
  return true;
}

Box3D Line_::paint_bounds() const {
  Box3D b;
  b.include(p1);
  b.include(p2);
  return b.transformed(OCS_WCS.get());
}

// ---- Circle_, Arc_, Ellipse_ ----

Circle_::Circle_(const Point3D& OCSaxis, const Point3D& p_1, double radius_, std::int32_t col)
    : Point_(Uninitialised{}), radius(radius_) {
  init_point(OCSaxis, p_1, col);
}

// The centre is the mean of the vertices and the radius their mean distance from it. A square with
// corners (0, 0), (2, 0), (2, 2), (0, 2) gives centre (1, 1) and radius about 1.414. With no
// vertices both divisions are skipped and the radius is 0.
std::unique_ptr<Circle_> Circle_::create_from_polyline(const Polyline_& ent1) {
  Point3D centre;
  const auto n = ent1.polypoints.size();
  for (const auto& v : ent1.polypoints) centre = vector_sum(centre, v);
  if (n > 0) centre = scaled_vector(centre, 1.0 / static_cast<double>(n));
  double r = 0;
  for (const auto& v : ent1.polypoints) r += distance_3d(v, centre);
  if (n > 0) r /= static_cast<double>(n);
  return std::make_unique<Circle_>(ent1.OCS_axis(), centre, r, ent1.colinx);
}

void Circle_::Draw(Canvas& acanvas, const coord_convert& map_fn, const pMatrix& OCS, const Box2D*) const {
  apply_pen_colour(acanvas);
  const MatrixInForce m(OCS_WCS, OCS);
  const double r = radius;
  // Only two opposite corners of the surrounding box are mapped and the ellipse fills the box
  // between them, so unequal scales in x and y flatten the circle.
  ellipse_or_pixel(acanvas, map_fn({p1.x - r, p1.y - r, p1.z - r}, m), map_fn({p1.x + r, p1.y + r, p1.z + r}, m));
}

void Circle_::write_circle_part(ByteSink& file, const std::string& layer) const {
  write_point_part(file, layer);
  write_real_group(file, 40, radius);
}

void Circle_::write_to_DXF(ByteSink& file, const std::string& layer) const { write_circle_part(file, layer); }

std::string Circle_::details() const { return Point_::details() + crlf + "Radius = " + real_text(radius); }

void Circle_::max_min_extents(Point3D& emax, Point3D& emin) const {
  raise_to_max(emax, {p1.x + radius, p1.y + radius, p1.z});
  lower_to_min(emin, {p1.x - radius, p1.y - radius, p1.z});
}

bool Circle_::is_point_inside_object2D(const Point3D& p) const {
  // The rim counts as inside, and squares are compared to spare the square root.
  return plan_distance_squared(p, p1) <= radius * radius;
}

Box3D Circle_::paint_bounds() const { return box_around(p1, radius, radius, radius).transformed(OCS_WCS.get()); }

// Takes the angles in degrees and keeps them in radians; write_to_DXF turns them back for groups
// 50 and 51.
Arc_::Arc_(const Point3D& OCSaxis, const Point3D& p_1, double radius_, double sa, double ea, std::int32_t col)
    : Circle_(OCSaxis, p_1, radius_, col), angle1(sa / degrees_per_radian), angle2(ea / degrees_per_radian) {}

void Arc_::Draw(Canvas& acanvas, const coord_convert& map_fn, const pMatrix& OCS, const Box2D*) const {
  apply_pen_colour(acanvas);
  apply_line_pen(acanvas);
  const MatrixInForce m(OCS_WCS, OCS);
  const double r = radius;
  const DevicePoint P1 = map_fn({p1.x - r, p1.y - r, p1.z - r}, m);
  const DevicePoint P2 = map_fn({p1.x + r, p1.y + r, p1.z + r}, m);
  if (!painted_box_is_visible(P1, P2)) {
    acanvas.set_pixel(P1, acanvas.pen_colour());
    return;
  }
  // The start and end of the arc are mapped as points on the circle, and the canvas cuts the
  // outline of the same box at them.
  const DevicePoint S = map_fn({p1.x + r * std::cos(angle1), p1.y + r * std::sin(angle1), p1.z + r}, m);
  const DevicePoint E = map_fn({p1.x + r * std::cos(angle2), p1.y + r * std::sin(angle2), p1.z + r}, m);
  acanvas.arc(P1, P2, S, E);
}

void Arc_::write_to_DXF(ByteSink& file, const std::string& layer) const {
  write_circle_part(file, layer);
  write_real_group(file, 50, angle1 * degrees_per_radian);
  write_real_group(file, 51, angle2 * degrees_per_radian);
}

std::string Arc_::details() const {
  return Circle_::details() + crlf + "Angle 1 = " + real_text(angle1) + crlf + "Angle 2 = " + real_text(angle2);
}

namespace {

// The quadrant points' directions as the arc's extents take them: the angle in
// single precision, its cosine and sine in double.
struct Quadrants {
  std::array<double, 4> c, s;
  Quadrants() {
    for (int k = 0; k < 4; ++k) {
      // The single-precision step is part of the result: its cosines and sines differ slightly
      // from those of a double angle, so changing the type would shift the extents a little.
      const float rad = static_cast<float>(90 * k) * static_cast<float>(std::numbers::pi / 180.0);
      c[static_cast<std::size_t>(k)] = std::cos(static_cast<double>(rad));
      s[static_cast<std::size_t>(k)] = std::sin(static_cast<double>(rad));
    }
  }
};

}  // namespace

// Lists the points that bound the arc and returns how many there are: both ends, then the quadrant
// points passed. The loop takes at most three steps, because `q` and `e` are each one of four
// angles, so five of the six places are enough.
std::size_t Arc_::extent_points(Point3D (&out)[6]) const {
  std::size_t n = 0;
  out[n++] = {p1.x + radius * std::cos(angle1), p1.y + radius * std::sin(angle1), 0};
  out[n++] = {p1.x + radius * std::cos(angle2), p1.y + radius * std::sin(angle2), 0};
  // The quadrant points that the arc passes on its way counter-clockwise from
  // its start to its end, found on angles brought into one turn first.
  static const Quadrants quadrants;
  const int a1 = whole_degrees_in_turn(angle1);
  const int a2 = whole_degrees_in_turn(angle2);
  // The end is rounded up to a quadrant and the start goes to the next one after it. An arc from
  // 45 to 200 degrees has q = 90 and e = 270, so the points at 90 and 180 are added.
  int e = ((a2 + 89) / 90) * 90;
  int q = ((a1 + 90) / 90) * 90;
  if (e == 360) e = 0;
  if (q == 360) q = 0;
  // The walk may pass through 0: from 300 to 30 degrees q starts at 0 and e is 90, so only the
  // point at 0 is added.
  while (q != e) {
    const auto k = static_cast<std::size_t>(q / 90);
    out[n++] = {p1.x + radius * quadrants.c[k], p1.y + radius * quadrants.s[k], 0};
    q += 90;
    if (q == 360) q = 0;
  }
  return n;
}

void Arc_::max_min_extents(Point3D& emax, Point3D& emin) const {
  Point3D points[6];
  const std::size_t n = extent_points(points);
  for (std::size_t i = 0; i < n; ++i) {
    raise_to_max(emax, points[i]);
    lower_to_min(emin, points[i]);
  }
}

// Widens two pairs of extents from one computation of the points, which spares the sines and
// cosines a second time.
void Arc_::max_min_extents_both(Point3D& emax, Point3D& emin, Point3D& emax2, Point3D& emin2) const {
  Point3D points[6];
  const std::size_t n = extent_points(points);
  for (std::size_t i = 0; i < n; ++i) {
    raise_to_max(emax, points[i]);
    lower_to_min(emin, points[i]);
    raise_to_max(emax2, points[i]);
    lower_to_min(emin2, points[i]);
  }
}

// The major axis end `p_end_maj` is relative to the centre. The start and end angles are kept as
// given and go out as groups 41 and 42 unconverted, unlike those of an arc.
Ellipse_::Ellipse_(const Point3D& OCSaxis, const Point3D& p_center, const Point3D& p_end_maj, double min_to_maj,
                   double angle_start, double angle_end, std::int32_t col, bool acad)
    : Point_(Uninitialised{}), a_start(angle_start), a_end(angle_end), min_to_maj_(min_to_maj), p2(p_end_maj) {
  pro_acad = acad;
  init_point(OCSaxis, p_center, col);
}

void Ellipse_::Draw(Canvas& acanvas, const coord_convert& map_fn, const pMatrix& OCS, const Box2D*) const {
  apply_pen_colour(acanvas);
  const MatrixInForce m(OCS_WCS, OCS);
  // p2.x serves as the half length along x and the ratio gives the half height: 10 and 0.4 make a
  // box 20 wide and 8 high.
  const double a = p2.x;
  const double b = a * min_to_maj_;
  ellipse_or_pixel(acanvas, map_fn({p1.x - a, p1.y - b, p1.z - a}, m), map_fn({p1.x + a, p1.y + b, p1.z + a}, m));
}

void Ellipse_::write_to_DXF(ByteSink& file, const std::string& layer) const {
  write_point_part(file, layer);
  write_point_groups(file, 11, p2);
  write_real_group(file, 40, min_to_maj_);
  write_real_group(file, 41, a_start);
  write_real_group(file, 42, a_end);
}

Box3D Ellipse_::paint_bounds() const {
  return box_around(p1, p2.x, p2.x * min_to_maj_, p2.x).transformed(OCS_WCS.get());
}

bool ellipse_acad_setting(std::string_view settings_text) {
  return IniDocument::parse(settings_text).read_flag("inne", "acad", true);
}

// ---- Polyline_ and its descendants ----

namespace {

// Refuses too many vertices before a polyline takes them over; both constructors pass through
// here.
std::vector<Point3D> checked_points(const std::vector<Point3D>& points) {
  if (points.size() > static_cast<std::size_t>(max_polyline_vertices))
    throw std::length_error("Polyline contained more than " + std::to_string(max_polyline_vertices) + " vertices");
  return points;
}

}  // namespace

Polyline_::Polyline_(const Point3D& OCSaxis, const std::vector<Point3D>& points, std::int32_t col, bool closed_) {
  init_OCS_WCS_matrix(OCSaxis);
  polypoints = checked_points(points);
  closed = closed_;
  // A path that comes back to its first point is stored as closed without the repeated point: (0,
  // 0), (1, 0), (1, 1), (0, 0) keeps three vertices. When the caller already says closed, the
  // points are taken as they are.
  if (!closed && polypoints.size() >= 2 && points_equal(polypoints.front(), polypoints.back())) {
    closed = true;
    polypoints.pop_back();
  }
  // Counted after the repeated point is dropped, so that it agrees with polypoints.
  numvertices = static_cast<std::int32_t>(polypoints.size());
  setcolour_index(col);
}

// The way in for meshes. It never drops a repeated last vertex, because grid places and face
// indices refer to vertices by position.
Polyline_::Polyline_(Bare, const std::vector<Point3D>& points, std::int32_t col) {
  polypoints = checked_points(points);
  numvertices = static_cast<std::int32_t>(polypoints.size());
  setcolour_index(col);
}

// The returned span looks into the thread's buffer, so it holds only until the next call on the
// same thread; paint from it before mapping anything else.
std::span<const DevicePoint> Polyline_::mapped(const coord_convert& map_fn, const pMatrix& m) const {
  // One buffer for each painting thread: bands of one image are painted at once.
  thread_local std::vector<DevicePoint> buffer;
  buffer.resize(polypoints.size());
  for (std::size_t i = 0; i < polypoints.size(); ++i) buffer[i] = map_fn(polypoints[i], m);
  return buffer;
}

void Polyline_::Draw(Canvas& acanvas, const coord_convert& map_fn, const pMatrix& OCS, const Box2D*) const {
  if (polypoints.empty()) return;
  apply_pen_colour(acanvas);
  const auto pts = mapped(map_fn, MatrixInForce(OCS_WCS, OCS));
  if (closed)
    acanvas.polygon(pts);
  else
    acanvas.polyline(pts);
}

void Polyline_::DrawVertices(Canvas& acanvas, const coord_convert& map_fn, const pMatrix& OCS) const {
  apply_pen_colour(acanvas);
  const MatrixInForce m(OCS_WCS, OCS);
  for (const auto& v : polypoints) cross(acanvas, map_fn(v, m));
}

void Polyline_::translate(const Point3D& T) {
  for (auto& v : polypoints) v = vector_sum(v, T);
}

void Polyline_::quantize_coords(double epsilon, int mask) {
  for (auto& v : polypoints) quantize_point(v, epsilon, mask);
}

void Polyline_::write_to_DXF(ByteSink& file, const std::string& layer) const {
  write_head(file, layer);
  // 8 marks a 3D polyline and 1 is added when it is closed; the 32 on each vertex marks it as
  // belonging to such a polyline.
  write_int_group(file, 70, closed ? 9 : 8);
  for (const auto& v : polypoints) {
    write_text_group(file, 0, "VERTEX");
    write_int_group(file, 70, 32);
    write_point_groups(file, 10, v);
  }
  write_text_group(file, 0, "SEQEND");
}

std::string Polyline_::polyline_details(std::string_view name) const {
  std::string t = details_head(name) + crlf + (closed ? "Closed" : "Open");
  for (const auto& v : polypoints) t += crlf + point_text(v);
  return t;
}

std::string Polyline_::details() const { return polyline_details(class_name()); }

void Polyline_::max_min_extents(Point3D& emax, Point3D& emin) const {
  for (const auto& v : polypoints) {
    raise_to_max(emax, v);
    lower_to_min(emin, v);
  }
}

double Polyline_::closest_vertex_square_distance_2D(const Point3D& p) const {
  double best = 1e10;
  for (const auto& v : polypoints) best = std::min(best, plan_distance_squared(p, v));
  return best;
}

// The search starts from a squared distance of 1e10, so only vertices less than 100000 units away
// count. When there is none, `p` itself comes back.
Point3D Polyline_::closest_vertex(const Point3D& p) const {
  double best = 1e10;
  Point3D result = p;
  for (const auto& v : polypoints)
    if (const double d = plan_distance_squared(p, v); d < best) {
      best = d;
      result = v;
    }
  return result;
}

// Counts the edges that a ray from `p` towards larger x crosses; an odd count means inside. In a
// square from 0 to 2 the point (1, 1) crosses only the edge at x = 2. An open polyline has no
// inside.
bool Polyline_::is_point_inside_object2D(const Point3D& p) const {
  if (!closed || polypoints.empty()) return false;
  bool inside = false;
  std::size_t j = polypoints.size() - 1;
  for (std::size_t i = 0; i < polypoints.size(); j = i++) {
    const Point3D& vi = polypoints[i];
    const Point3D& vj = polypoints[j];
    // Each edge includes its lower end and not its upper one, so a ray through a shared vertex is
    // not counted twice. A horizontal edge never spans, which also keeps the division below from
    // dividing by zero.
    const bool spans = (vi.y <= p.y && p.y < vj.y) || (vj.y <= p.y && p.y < vi.y);
    if (spans && p.x < vi.x + (vj.x - vi.x) * (p.y - vi.y) / (vj.y - vi.y)) inside = !inside;
  }
  return inside;
}

// Only the first vertex that matches is moved, even if others lie on the same spot.
bool Polyline_::Move_point(const Point3D& p, const Point3D& newpoint) {
  for (auto& v : polypoints)
    if (points_equal(v, p)) {
      v = newpoint;
      return true;
    }
  return false;
}

Box3D Polyline_::paint_bounds() const {
  Box3D b;
  for (const auto& v : polypoints) b.include(v);
  return b.transformed(OCS_WCS.get());
}

Point3D Polyline_::triangle_centre() const {
  if (polypoints.size() != 3) throw std::logic_error("Shouldn't call this for non triangular facets");
  return scaled_vector(vector_sum(vector_sum(polypoints[0], polypoints[1]), polypoints[2]), 1.0 / 3.0);
}

// The count grows to the highest slot set, so setting slot 3 first makes four slots count, the
// lower ones included.
void Polyline_::set_attrib(int i, double v) {
  if (i < 0 || i >= static_cast<int>(attribs.size())) throw std::out_of_range("Polyline attribute slot " + std::to_string(i));
  attribs[static_cast<std::size_t>(i)] = v;
  if (numattrs < i + 1) numattrs = i + 1;
}

// A slot beyond the count reads as 0, so callers need not ask how many were set.
double Polyline_::get_attrib(int i) const {
  if (i < 0 || i >= numattrs || i >= static_cast<int>(attribs.size())) return 0;
  return attribs[static_cast<std::size_t>(i)];
}

// Slots of the target beyond the copied count keep their old values, but get_attrib no longer
// shows them.
void Polyline_::copy_attribs(Polyline_& p) const {
  p.numattrs = numattrs;
  for (int i = 0; i < numattrs && i < static_cast<int>(attribs.size()); ++i)
    p.attribs[static_cast<std::size_t>(i)] = attribs[static_cast<std::size_t>(i)];
}

Face3D_::Face3D_(const std::vector<Point3D>& points, std::int32_t col, bool closed_)
    : Polyline_(z_axis_unit, points, col, closed_) {}

// Writes its own head instead of using write_head, so the colour group is present even for by
// layer.
void Face3D_::write_face_part(ByteSink& file, const std::string& layer) const {
  write_text_group(file, 0, proper_name());
  write_text_group(file, 8, layer);
  write_int_group(file, 62, colinx);
  for (std::size_t i = 0; i < polypoints.size(); ++i) write_point_groups(file, 10 + static_cast<int>(i), polypoints[i]);
  // The record has four corners, so a triangle repeats its third one in group 13.
  if (polypoints.size() == 3) write_point_groups(file, 13, polypoints[2]);
}

void Face3D_::write_to_DXF(ByteSink& file, const std::string& layer) const { write_face_part(file, layer); }

Solid_::Solid_(const Point3D& OCSaxis, const std::vector<Point3D>& points, std::int32_t col, double t)
    : Face3D_(points, col, true), thickness(t) {
  // The face part was built on the z axis, so the real axis is put in place afterwards.
  init_OCS_WCS_matrix(OCSaxis);
}

void Solid_::write_to_DXF(ByteSink& file, const std::string& layer) const {
  write_face_part(file, layer);
  write_text_group(file, 39, fixed_scientific_text(thickness));
}

std::string Solid_::details() const {
  return polyline_details(class_name()) + crlf + "Thickness\t" + real_text(thickness);
}

// Vertices are stored row after row, N to a row. In `closebits`, 1 closes the mesh along M and 32
// along N, so 33 closes both.
Polygon_mesh_::Polygon_mesh_(const std::vector<Point3D>& points, std::int32_t Mc, std::int32_t Nc,
                             std::int32_t closebits, std::int32_t col)
    : Polyline_(Bare{}, points, col), M(Mc), N(Nc), closeM((closebits & 1) != 0), closeN((closebits & 32) != 0) {}

void Polygon_mesh_::Draw(Canvas& acanvas, const coord_convert& map_fn, const pMatrix& OCS, const Box2D*) const {
  if (polypoints.empty() || M <= 0 || N <= 0) return;
  apply_pen_colour(acanvas);
  const auto pts = mapped(map_fn, MatrixInForce(OCS_WCS, OCS));
  const auto count = static_cast<std::int64_t>(pts.size());
  // Gives the vertex at row m and column n, or nothing where the grid is larger than the list of
  // vertices: with N = 4, place (2, 1) is vertex 9. The 64-bit index keeps the product from
  // overflowing.
  const auto at = [&](std::int64_t m, std::int64_t n) -> std::optional<DevicePoint> {
    const std::int64_t i = m * N + n;
    if (i < 0 || i >= count) return std::nullopt;
    return pts[static_cast<std::size_t>(i)];
  };
  // A mesh whose M x N exceeds its vertices paints the rows and columns it has.
  for (std::int64_t m = 0; m < M; ++m) {
    const std::int64_t first = m * N;
    if (first >= count) break;
    // The last row may be short: with N = 4 and 10 vertices the third row has two points.
    const auto row = pts.subspan(static_cast<std::size_t>(first),
                                 static_cast<std::size_t>(std::min<std::int64_t>(N, count - first)));
    if (closeN)
      acanvas.polygon(row);
    else
      acanvas.polyline(row);
  }
  // The columns are drawn as lines through the rows. Once the first row has no vertex n, no later
  // column has one either.
  for (std::int64_t n = 0; n < N; ++n) {
    const auto start = at(0, n);
    if (!start) break;
    acanvas.move_to(*start);
    for (std::int64_t m = 1; m < M; ++m)
      if (const auto p = at(m, n)) acanvas.line_to(*p);
    if (closeM) acanvas.line_to(*start);
  }
}

void Polygon_mesh_::write_to_DXF(ByteSink& file, const std::string& layer) const {
  write_text_group(file, 0, "POLYLINE");
  write_text_group(file, 8, layer);
  write_int_group(file, 62, colinx);
  write_int_group(file, 66, 1);
  // 16 marks a polygon mesh and the closing bits are added as they came in, so a mesh closed both
  // ways writes 49.
  write_int_group(file, 70, 16 + (closeM ? 1 : 0) + (closeN ? 32 : 0));
  write_int_group(file, 71, M);
  write_int_group(file, 72, N);
  for (const auto& v : polypoints) {
    write_text_group(file, 0, "VERTEX");
    write_int_group(file, 70, 64);
    write_point_groups(file, 10, v);
  }
  write_text_group(file, 0, "SEQEND");
}

std::string Polygon_mesh_::details() const {
  std::string t = "Polyline_ (polygon mesh)";
  t += crlf + (OCS_WCS ? "OCS Axis " + point_text(OCS_axis()) : std::string("WCS"));
  t += crlf + std::string("Vertices\t") + std::to_string(numvertices);
  t += crlf + std::string("M\t") + std::to_string(M);
  t += crlf + std::string("N\t") + std::to_string(N);
  t += crlf + std::string("Closed M\t") + (closeM ? "TRUE" : "FALSE");
  t += crlf + std::string("Closed N\t") + (closeN ? "TRUE" : "FALSE");
  return t;
}

Polyface_mesh_::Polyface_mesh_(const std::vector<Point3D>& points, const std::vector<polyface>& faces,
                               std::int32_t col)
    : Polyline_(Bare{}, points, col) {
  if (faces.size() > static_cast<std::size_t>(max_polyface_faces))
    throw std::length_error("Polyface mesh contained more than " + std::to_string(max_polyface_faces) + " faces");
  facelist.reserve(faces.size());
  // Copies each face without indices that name no vertex. A negative index ends the face, one past
  // the last vertex is dropped and the rest move up: with 5 vertices, {0, 7, 2, -1} becomes {0, 2,
  // -1, -1}.
  for (const auto& f : faces) {
    polyface kept{-1, -1, -1, -1};
    std::size_t k = 0;
    for (const auto index : f) {
      if (index < 0) break;
      if (index < numvertices) kept[k++] = index;
    }
    facelist.push_back(kept);
  }
  numfaces = static_cast<std::int32_t>(facelist.size());
}

void Polyface_mesh_::Draw(Canvas& acanvas, const coord_convert& map_fn, const pMatrix& OCS, const Box2D*) const {
  apply_pen_colour(acanvas);
  const MatrixInForce m(OCS_WCS, OCS);
  std::array<DevicePoint, 4> pts{};
  for (const auto& f : facelist) {
    std::size_t k = 0;
    for (const auto index : f) {
      if (index < 0 || index >= numvertices) break;
      pts[k++] = map_fn(polypoints[static_cast<std::size_t>(index)], m);
    }
    // The corners end at the first -1, and a face left without corners paints nothing.
    if (k > 0) acanvas.polygon(std::span<const DevicePoint>(pts.data(), k));
  }
}

void Polyface_mesh_::write_to_DXF(ByteSink& file, const std::string& layer) const {
  write_text_group(file, 0, "POLYLINE");
  write_text_group(file, 8, layer);
  write_int_group(file, 62, colinx);
  write_int_group(file, 66, 1);
  write_int_group(file, 70, 64);
  write_int_group(file, 71, numvertices);
  write_int_group(file, 72, numfaces);
  for (const auto& v : polypoints) {
    write_text_group(file, 0, "VERTEX");
    // 192 is 128 + 64 and marks a vertex that gives a position; the face records below carry 128
    // alone, which is how a reader tells the two apart.
    write_int_group(file, 70, 192);
    write_point_groups(file, 10, v);
  }
  for (const auto& f : facelist) {
    write_text_group(file, 0, "VERTEX");
    write_int_group(file, 70, 128);
    // Indices in the file count from 1 and 0 means no corner, so the added one also turns the -1
    // filling into 0: {0, 2, -1, -1} is written as 1, 3, 0, 0.
    for (std::size_t i = 0; i < f.size(); ++i) write_int_group(file, 71 + static_cast<int>(i), std::int64_t{f[i]} + 1);
  }
  write_text_group(file, 0, "SEQEND");
}

std::string Polyface_mesh_::details() const {
  std::string t = "Polyline_ (polyface mesh)";
  t += crlf + (OCS_WCS ? "OCS Axis " + point_text(OCS_axis()) : std::string("WCS"));
  t += crlf + std::string("Vertices\t") + std::to_string(numvertices);
  t += crlf + std::string("Faces\t") + std::to_string(numfaces);
  return t;
}

// ---- Block_ ----

Block_::Block_(const std::string& bname, const Point3D& refpoint) : name(bname), basepoint(refpoint) {
  // Shifts the base point to the origin, so that a reference puts the base point on its own
  // insertion point. A base of (3, 4) moves the entities by (-3, -4); a base at the origin needs
  // no matrix.
  if (!points_equal(refpoint, origin3D)) OCS_WCS = translation_matrix(scaled_vector(refpoint, -1));
}

void Block_::update_block_links(Entity_List* blist) {
  for (auto& e : entities)
    if (auto* ins = dynamic_cast<Insert_*>(e.get())) ins->update_block_links(blist);
  // The references may now lead to other blocks, so extents found with the old links no longer
  // hold.
  invalidate_bounds();
}

void Block_::Draw(Canvas& acanvas, const coord_convert& map_fn, const pMatrix& OCS, const Box2D* region) const {
  const MatrixInForce m(OCS_WCS, OCS);
  std::optional<Box2D> local;
  if (region) {
    local = region_in_local_coordinates(*region, m);
    // Called for the boxes it leaves in entity_bounds_, which the loop below reads; the joined box
    // is not needed here.
    paint_bounds();
  }
  for (std::size_t i = 0; i < entities.size(); ++i) {
    // Both boxes are in the block's own coordinates here. An entity without a stored box is
    // painted rather than skipped. `region` is passed on unconverted, because a nested block
    // converts it with its own combined matrix.
    if (local && i < entity_bounds_.size() && !entity_bounds_[i].plan().intersects(*local)) continue;
    entities[i]->Draw(acanvas, map_fn, m, region);
  }
}

void Block_::DrawVertices(Canvas& acanvas, const coord_convert& map_fn, const pMatrix& OCS) const {
  for (const auto& e : entities) e->DrawVertices(acanvas, map_fn, OCS);
}

void Block_::write_to_DXF(ByteSink& file, const std::string& layer) const {
  write_text_group(file, 0, "BLOCK");
  write_text_group(file, 8, layer);
  write_text_group(file, 2, name);
  // The base point goes out beside the entities, whose coordinates are written as stored and
  // without the shift.
  write_point_groups(file, 10, basepoint);
  for (const auto& e : entities) e->write_to_DXF(file, layer);
  write_text_group(file, 0, "ENDBLK");
}

std::string Block_::details() const {
  std::string t = "Name :\t" + name + crlf + "Base :\t" + point_text(basepoint);
  for (const auto& e : entities) t += crlf + std::string(crlf) + e->details();
  return t;
}

Box3D Block_::paint_bounds() const {
  // A differing number of entities shows that the stored extents are out of date. A change that
  // keeps the number is not noticed here and needs invalidate_bounds.
  if (bounds_ && entity_bounds_.size() == entities.size()) return *bounds_;
  const bool cut_before = block_chain.cut;
  // Cleared so that, after the loop, the flag speaks only of what lies inside this block; the
  // earlier value is joined back at the end for the blocks further out.
  block_chain.cut = false;
  std::vector<Box3D> each;
  each.reserve(entities.size());
  Box3D all;
  for (const auto& e : entities) {
    each.push_back(e->paint_bounds());
    all.include(each.back());
  }
  all = all.transformed(OCS_WCS.get());
  // Extents found while some block was left out of a chain are not final.
  if (!block_chain.cut) bounds_ = all;
  // The single boxes are stored even when the joined one is not, since Draw needs one for each
  // entity.
  entity_bounds_ = std::move(each);
  block_chain.cut = block_chain.cut || cut_before;
  return all;
}

}  // namespace zen
