#pragma once
// The drawing held in memory: a DXF_Object holds its layers (DXF_Layer), a
// layer one entity list (Entity_List) per kind of entity, a list its entities.
// Ownership runs downwards. A selection_lists names some of the lists (it owns
// none) and is what the preview and the printer paint.
//
// Layer names compare exactly; list names within a layer without regard to
// letter case.
#include "drawing/entities.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace zen {

class DXF_Layer;

// What a run of entities does to the drawing's extents: max_min_extents from
// both ends of the line for the maximum and from above for the minimum, so
// that runs measured apart put together give what the entities one by one give.
struct RunExtents {
  Point3D max_from_below, max_from_above, min_from_above;
  // Nothing measured yet.
  static RunExtents none();
  void take(const DXF_Entity& e);
};

class DXF_exception : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// An entity's plan bounds as a list keeps them, one for each entity: in
// floats, rounded outward, so that the box holds the exact one in half the
// memory. A list tests them against a view's region only to leave out what
// lies wholly outside it, which the rounding never makes it leave out wrongly.
struct PlanBounds {
  float xmin = 1, ymin = 1, xmax = 0, ymax = 0;
  PlanBounds() = default;
  explicit PlanBounds(const Box2D& b);
  bool intersects(const Box2D& o) const {
    return xmin <= xmax && ymin <= ymax && !o.empty() && xmin <= o.xmax && o.xmin <= xmax && ymin <= o.ymax &&
           o.ymin <= ymax;
  }
};

class PartEntities;

class Entity_List {
public:
  explicit Entity_List(const std::string& l_name) : list_name(l_name) {}
  ~Entity_List();
  Entity_List(const Entity_List&) = delete;
  Entity_List& operator=(const Entity_List&) = delete;

  std::string list_name;
  DXF_Layer* parent_layer = nullptr;
  std::vector<EntityPtr> entities;

  // Appends the entity (the list takes it over); answers false.
  bool add_entity_to_list(EntityPtr entity);
  // Removes and destroys ent when the list holds it.
  bool remove_entity(const DXF_Entity* ent);
  // Paints every entity in list order; with a region (drawing coordinates) the
  // entities whose extents miss it are passed over.
  void draw_primitives(Canvas& acanvas, const coord_convert& map_fn, const pMatrix& OCS,
                       const Box2D* region = nullptr) const;
  void draw_vertices(Canvas& acanvas, const coord_convert& map_fn, const pMatrix& OCS) const;
  int num_entities() const { return static_cast<int>(entities.size()); }
  int count_points() const;
  int count_lines() const;
  int count_polys_open() const;
  int count_polys_closed() const;
  void max_min_extents(Point3D& emax, Point3D& emin) const;
  // The screen colour of every entity (the colour indexes stay).
  void setcolour(std::uint32_t col);
  // The smallest squared plan distance from p to a vertex, from 1e10; cl is set
  // to the first entity that gets strictly nearer and left alone otherwise.
  double closest_vertex_square_distance_2D(const Point3D& p, DXF_Entity*& cl) const;
  // The first entity that holds p inside, or none.
  DXF_Entity* find_bounding_object(const Point3D& p) const;
  // The painted extents of the list, kept until its entities change; call
  // after editing an entity in place.
  Box3D paint_bounds() const;
  void invalidate_bounds() {
    bounds_valid_ = false;
    measured_.clear();
  }
  // Joining parts read at once: open_join makes room for the `more` entities
  // the parts bring, so that the list grows once, and answers where the
  // bounds of those entities go (none when the list is not measured whole),
  // for PartEntities::measure to fill, on any thread. append_part then moves
  // the entities of each part to the end of the list, in order, with what was
  // measured of them; the part is left empty, its memory handed back.
  PlanBounds* open_join(std::size_t more);
  void append_part(PartEntities& part);

private:
  // Measures the lists' bounds on threads, then hands them over.
  friend class DXF_Object;
  void ensure_bounds() const;
  // Runs of the entities measured as they came, in order: each up to `end`,
  // the bounds of its entities in entity_bounds_. They stand for the list
  // only while they reach its last entity.
  struct MeasuredRun {
    std::size_t end;
    RunExtents extents;
    Box3D within;
  };
  mutable std::vector<MeasuredRun> measured_;
  bool measured_whole() const {
    return entities.empty() ||
           (!measured_.empty() && measured_.back().end == entities.size() && entity_bounds_.size() == entities.size());
  }
  mutable std::vector<PlanBounds> entity_bounds_;
  // While parts are joined: whether the bounds of what they bring are in place.
  bool join_measured_ = false;
  mutable Box3D bounds_;
  mutable bool bounds_valid_ = false;
};

// The entities of one kind in one layer that a part of a drawing read on
// several threads makes. Their pointers are kept in runs placed among the
// entities themselves (EntityMemory), which fill without being copied as they
// grow and go back once a list takes the entities over (Entity_List::append_part).
class PartEntities {
public:
  PartEntities() = default;
  ~PartEntities() { clear(); }
  PartEntities(const PartEntities&) = delete;
  PartEntities& operator=(const PartEntities&) = delete;

  void add(EntityPtr entity);
  std::size_t size() const { return size_; }
  // Measures the entities for the drawing's extents and the first paint,
  // their plan bounds into `bounds` (size() places); a block reference or
  // definition among them (whose bounds fill the blocks' caches), or no
  // places, leaves them unmeasured, for the list to measure later.
  // Measured as soon as the part is read, by the thread that read it, while
  // its entities are still in that processor's cache, the bounds are only
  // copied into `bounds`.
  void measure(PlanBounds* bounds);
  // Measures the entities into the part's own places, as measure() would.
  void measure_here();
  // Destroys the entities held and hands the blocks back.
  void clear();

private:
  friend class Entity_List;
  // A run of places for the entities' pointers: in the memory the part's
  // entities are placed in when the thread has one (EntityMemory), else on
  // the heap. Each run is twice the last, up to a most.
  struct Chunk {
    EntityPtr* at;
    std::size_t capacity;
    bool placed;
  };
  std::vector<Chunk> chunks_;
  std::size_t room_ = 0;  // in the last chunk
  std::size_t size_ = 0;
  bool measured_ = false;
  RunExtents extents_ = RunExtents::none();
  Box3D within_;
  // The bounds measure_here() found, one for each entity; empty when the
  // entities were not measured there.
  std::vector<PlanBounds> bounds_here_;
  void measure_into(PlanBounds* bounds);
};

class DXF_Layer {
public:
  explicit DXF_Layer(const std::string& l_name) : layer_name(l_name) {}
  DXF_Layer(const DXF_Layer&) = delete;
  DXF_Layer& operator=(const DXF_Layer&) = delete;

  std::string layer_name;
  std::string line_type;
  std::int32_t layer_colinx = 0;
  std::int32_t line_thickness = 0;
  std::vector<std::string> entity_names;
  std::vector<std::unique_ptr<Entity_List>> entity_lists;

  // Into the list named like the entity's class (made when missing); an entity
  // without a colour of its own (screen colour 0 or 256) takes the layer's.
  bool add_entity_to_layer(EntityPtr entity);
  // std::runtime_error "Attempted to add two lists with same name".
  void add_entity_list(std::unique_ptr<Entity_List> elist);
  Entity_List* create_or_find_list_type(const std::string& aname);
  Entity_List* find_list(const std::string& aname) const;
  // Removes every list named aname (exactly), destroying it when releasemem;
  // otherwise the lists are handed back.
  std::vector<std::unique_ptr<Entity_List>> remove(const std::string& aname, bool releasemem);
  int num_lists() const { return static_cast<int>(entity_names.size()); }
  void max_min_extents(Point3D& emax, Point3D& emin) const;
};

// One line of the outline of a drawing, with the layer or list it stands for.
struct OutlineLine {
  std::string text;
  DXF_Layer* layer = nullptr;
  Entity_List* list = nullptr;
};

class DXF_Object {
public:
  explicit DXF_Object(const std::string& aname = {});
  DXF_Object(const DXF_Object&) = delete;
  DXF_Object& operator=(const DXF_Object&) = delete;

  std::string DXF_name;
  std::vector<std::unique_ptr<DXF_Layer>> layer_lists;
  Point3D emax;
  Point3D emin;

  int num_layers() const { return static_cast<int>(layer_lists.size()); }
  // DXF_exception "Attempted to create layer with existing name" unless DUPs_OK.
  DXF_Layer* new_layer(const std::string& aname, bool DUPs_OK);
  // DXF_exception "Attempted to add layer with existing name".
  DXF_Layer* add_layer(std::unique_ptr<DXF_Layer> layer);
  DXF_Layer* layer(const std::string& aname) const;
  // DXF_exception "Attempted to add to unnamed layer" when there is no such layer.
  bool add_entity_to_layer(EntityPtr entity, const std::string& aname);
  DXF_Layer* create_or_find_layer(const std::string& aname);
  // Moves the content of another drawing into this one (see the source).
  bool merge_files(DXF_Object& DXF_);
  // Drops the empty lists, then the empty layers. Answers a message when a
  // layer's names and lists no longer agree, else an empty text.
  std::string remove_empty_layers_and_lists();
  // The drawing's name, two spaces and each layer's name, four spaces and each
  // of its lists' names.
  std::vector<OutlineLine> copy_to_strings() const;
  Point3D get_min_extent() const { return emin; }
  Point3D get_max_extent() const { return emax; }
  void max_min_extents(Point3D& max, Point3D& min) const;
  // max_min_extents, each list's paint bounds made ready on the way; runs of
  // up to `run_length` entities of a list are measured on up to `threads`
  // threads at once when the lists hold at least `min_entities` entities
  // (fewer: their bounds wait for the first paint).
  void max_min_extents_and_bounds(Point3D& max, Point3D& min, unsigned threads, std::size_t min_entities = 4000,
                                  std::size_t run_length = 8192) const;
};

class selection_lists {
public:
  std::vector<Entity_List*> entity_lists;

  // The nearest vertex over the lists; ent and the result stay as they were
  // when no list has a vertex nearer than 1e10 (squared).
  Point3D find_closest_2D_point(const Point3D& p, DXF_Entity*& ent, const Point3D& untouched = {}) const;
  // The nearest vertex of the first entity that holds p; (0, 0, 0) and ent
  // untouched when none does.
  Point3D is_inside_object(const Point3D& p, DXF_Entity*& ent) const;
  // Paints every list in order (see Entity_List::draw_primitives).
  void draw(Canvas& acanvas, const coord_convert& map_fn, const Box2D* region = nullptr) const;
};

}  // namespace zen
