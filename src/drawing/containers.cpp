#include "drawing/containers.h"
#include "drawing/entity_memory.h"
#include "platform/memory.h"
#include "platform/worker_pool.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <new>

namespace zen {

namespace {

bool same_ignoring_case(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

int sum_over(const std::vector<EntityPtr>& entities, int (DXF_Entity::*count)() const) {
  int n = 0;
  for (const auto& e : entities) n += ((*e).*count)();
  return n;
}

}  // namespace

// ---- Entity_List ----

namespace {

// The nearest floats at or below, and at or above, `v` (not a NaN); beyond
// the floats' range, the largest float or the infinity on that side.
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr double kMost = std::numeric_limits<float>::max();
// The next float below `f`, a finite float that rounding put above a
// double (so never the lowest float): its bits one step towards minus.
float step_down(float f) {
  if (f == 0) return -std::numeric_limits<float>::denorm_min();
  const auto bits = std::bit_cast<std::uint32_t>(f);
  return std::bit_cast<float>(f > 0 ? bits - 1 : bits + 1);
}
float float_below(double v) {
  if (v > kMost) return static_cast<float>(kMost);
  if (v < -kMost) return -kInf;
  const auto f = static_cast<float>(v);
  return static_cast<double>(f) > v ? step_down(f) : f;
}
float float_above(double v) {
  if (v < -kMost) return -static_cast<float>(kMost);
  if (v > kMost) return kInf;
  const auto f = static_cast<float>(v);
  return static_cast<double>(f) < v ? -step_down(-f) : f;
}

}  // namespace

PlanBounds::PlanBounds(const Box2D& b) {
  // An empty box stays empty, whatever rounding would make of it.
  if (b.empty()) return;
  xmin = float_below(b.xmin);
  ymin = float_below(b.ymin);
  xmax = float_above(b.xmax);
  ymax = float_above(b.ymax);
}

Entity_List::~Entity_List() { DXF_Entity::delete_all(entities); }

bool Entity_List::add_entity_to_list(EntityPtr entity) {
  entities.push_back(std::move(entity));
  invalidate_bounds();
  return false;
}

namespace {

bool measured_later(const DXF_Entity& e) {
  const std::string_view kind = e.class_name();
  return kind == "Insert_" || kind == "Block_";
}

}  // namespace

RunExtents RunExtents::none() {
  constexpr double inf = std::numeric_limits<double>::infinity();
  return {{-inf, -inf, -inf}, {inf, inf, inf}, {inf, inf, inf}};
}

void RunExtents::take(const DXF_Entity& e) {
  Point3D unused;
  e.max_min_extents_both(max_from_below, min_from_above, max_from_above, unused);
}

namespace {

// The places of a part's first run of pointers, and of its longest: a part's
// list of a kind met a few times takes little, a long one grows in few steps.
constexpr std::size_t kFirstChunk = 256;
constexpr std::size_t kMostChunk = 4096;

}  // namespace

void PartEntities::add(EntityPtr entity) {
  if (room_ == 0) {
    const std::size_t capacity = chunks_.empty() ? kFirstChunk : std::min(kMostChunk, 2 * chunks_.back().capacity);
    const std::size_t bytes = capacity * sizeof(EntityPtr);
    chunks_.reserve(chunks_.size() + 1);
    EntityMemory* const memory = EntityMemory::of_this_thread();
    void* at = memory ? memory->place(bytes) : nullptr;
    const bool placed = at != nullptr;
    if (!placed) at = ::operator new(bytes);
    chunks_.push_back({static_cast<EntityPtr*>(at), capacity, placed});
    room_ = capacity;
  }
  Chunk& chunk = chunks_.back();
  new (chunk.at + (chunk.capacity - room_)) EntityPtr(std::move(entity));
  --room_;
  ++size_;
}

void PartEntities::measure(PlanBounds* bounds) {
  if (bounds && measured_ && bounds_here_.size() == size_) {
    std::copy(bounds_here_.begin(), bounds_here_.end(), bounds);
    // Copied, the part's own go back at once, not when the part is joined:
    // the parts' bounds and the lists' are not held whole side by side.
    std::vector<PlanBounds>().swap(bounds_here_);
    return;
  }
  measure_into(bounds);
}

void PartEntities::measure_here() {
  try {
    bounds_here_.resize(size_);
  } catch (const std::bad_alloc&) {
    // Measured where the part is joined instead.
    return;
  }
  measure_into(bounds_here_.data());
  if (!measured_) std::vector<PlanBounds>().swap(bounds_here_);
}

void PartEntities::measure_into(PlanBounds* bounds) {
  measured_ = false;
  extents_ = RunExtents::none();
  within_ = {};
  if (!bounds) return;
  std::size_t i = 0;
  for (const Chunk& chunk : chunks_)
    for (std::size_t k = 0; k < chunk.capacity && i < size_; ++k, ++i) {
      const DXF_Entity& entity = *chunk.at[k];
      if (measured_later(entity)) return;
      const Box3D b = entity.paint_bounds();
      bounds[i] = PlanBounds(b.plan());
      within_.include(b);
      extents_.take(entity);
    }
  measured_ = true;
}

void PartEntities::clear() {
  std::size_t left = size_;
  for (const Chunk& chunk : chunks_) {
    const std::size_t n = std::min(left, chunk.capacity);
    DXF_Entity::delete_all({chunk.at, n});
    std::destroy_n(chunk.at, n);
    left -= n;
    if (chunk.placed)
      EntityMemory::release(chunk.at);
    else
      ::operator delete(chunk.at);
  }
  chunks_.clear();
  std::vector<PlanBounds>().swap(bounds_here_);
  room_ = 0;
  size_ = 0;
  measured_ = false;
  extents_ = RunExtents::none();
  within_ = {};
}

PlanBounds* Entity_List::open_join(std::size_t more) {
  bounds_valid_ = false;
  join_measured_ = measured_whole();
  entities.reserve(entities.size() + more);
  platform::prefer_large_pages(entities.data() + entities.size(), more * sizeof(EntityPtr));
  if (!join_measured_) return nullptr;
  if (entities.empty()) entity_bounds_.clear();
  entity_bounds_.reserve(entities.size() + more);
  platform::prefer_large_pages(entity_bounds_.data() + entity_bounds_.size(), more * sizeof(PlanBounds));
  entity_bounds_.resize(entities.size() + more);
  return entity_bounds_.data() + entities.size();
}

void Entity_List::append_part(PartEntities& part) {
  bounds_valid_ = false;
  if (part.size_ > 0) {
    // A part not measured leaves the whole list to be measured later.
    join_measured_ = join_measured_ && part.measured_;
    if (join_measured_)
      measured_.push_back({entities.size() + part.size_, part.extents_, part.within_});
    else
      measured_.clear();
  }
  std::size_t left = part.size_;
  for (const PartEntities::Chunk& chunk : part.chunks_) {
    const std::size_t n = std::min(left, chunk.capacity);
    entities.insert(entities.end(), std::make_move_iterator(chunk.at), std::make_move_iterator(chunk.at + n));
    left -= n;
  }
  part.clear();
}

bool Entity_List::remove_entity(const DXF_Entity* ent) {
  const auto it = std::find_if(entities.begin(), entities.end(), [ent](const EntityPtr& e) { return e.get() == ent; });
  if (it == entities.end()) return false;
  entities.erase(it);
  invalidate_bounds();
  return true;
}

void Entity_List::ensure_bounds() const {
  if (bounds_valid_ && entity_bounds_.size() == entities.size()) return;
  if (!measured_.empty() && measured_whole()) {
    // Measured as the entities came.
    bounds_ = {};
    for (const MeasuredRun& r : measured_) bounds_.include(r.within);
    bounds_valid_ = true;
    return;
  }
  measured_.clear();
  entity_bounds_.clear();
  entity_bounds_.reserve(entities.size());
  bounds_ = {};
  for (const auto& e : entities) {
    const Box3D b = e->paint_bounds();
    entity_bounds_.emplace_back(b.plan());
    bounds_.include(b);
  }
  bounds_valid_ = true;
}

Box3D Entity_List::paint_bounds() const {
  ensure_bounds();
  return bounds_;
}

void Entity_List::draw_primitives(Canvas& acanvas, const coord_convert& map_fn, const pMatrix& OCS,
                                  const Box2D* region) const {
  std::optional<Box2D> local;
  if (region) {
    local = region_in_local_coordinates(*region, OCS);
    ensure_bounds();
    if (local) {
      const Box2D all = bounds_.plan();
      if (!all.intersects(*local)) return;
      // A list that lies wholly in the region needs no test entity by entity.
      if (local->xmin <= all.xmin && all.xmax <= local->xmax && local->ymin <= all.ymin && all.ymax <= local->ymax)
        local.reset();
    }
  }
  // Entities lie apart on the heap: the one painted a few places ahead is
  // fetched while this one paints (its head, and its coordinates in the next
  // lines). Whether an entity is painted is found once, when it is ahead.
  constexpr std::size_t ahead = 4;
  const auto shown = [&](std::size_t k) { return !local || entity_bounds_[k].intersects(*local); };
  const auto fetch = [&](std::size_t k) {
    const char* e = reinterpret_cast<const char*>(entities[k].get());
    __builtin_prefetch(e);
    __builtin_prefetch(e + 64);
    __builtin_prefetch(e + 128);
  };
  std::array<bool, ahead> painted{};
  for (std::size_t k = 0; k < ahead && k < entities.size(); ++k) painted[k] = shown(k);
  for (std::size_t i = 0; i < entities.size(); ++i) {
    const bool paint = painted[i % ahead];
    if (i + ahead < entities.size()) {
      painted[i % ahead] = shown(i + ahead);
      if (painted[i % ahead]) fetch(i + ahead);
    }
    if (paint) entities[i]->Draw(acanvas, map_fn, OCS, region);
  }
}

void Entity_List::draw_vertices(Canvas& acanvas, const coord_convert& map_fn, const pMatrix& OCS) const {
  for (const auto& e : entities) e->DrawVertices(acanvas, map_fn, OCS);
}

int Entity_List::count_points() const { return sum_over(entities, &DXF_Entity::count_points); }

int Entity_List::count_lines() const { return sum_over(entities, &DXF_Entity::count_lines); }

int Entity_List::count_polys_open() const { return sum_over(entities, &DXF_Entity::count_polys_open); }

int Entity_List::count_polys_closed() const { return sum_over(entities, &DXF_Entity::count_polys_closed); }

void Entity_List::max_min_extents(Point3D& emax, Point3D& emin) const {
  for (const auto& e : entities) e->max_min_extents(emax, emin);
}

void Entity_List::setcolour(std::uint32_t col) {
  for (auto& e : entities) e->colour = col;
}

double Entity_List::closest_vertex_square_distance_2D(const Point3D& p, DXF_Entity*& cl) const {
  double best = 1e10;
  for (const auto& e : entities)
    if (const double d = e->closest_vertex_square_distance_2D(p); d < best) {
      best = d;
      cl = e.get();
    }
  return best;
}

DXF_Entity* Entity_List::find_bounding_object(const Point3D& p) const {
  for (const auto& e : entities)
    if (e->is_point_inside_object2D(p)) return e.get();
  return nullptr;
}

// ---- DXF_Layer ----

bool DXF_Layer::add_entity_to_layer(EntityPtr entity) {
  Entity_List* list = create_or_find_list_type(std::string(entity->class_name()));
  if ((entity->colour == 0 || entity->colour == 256) && layer_colinx >= -256 && layer_colinx <= 256)
    entity->setcolour_index(layer_colinx);
  list->add_entity_to_list(std::move(entity));
  return true;
}

void DXF_Layer::add_entity_list(std::unique_ptr<Entity_List> elist) {
  if (find_list(elist->list_name)) throw std::runtime_error("Attempted to add two lists with same name");
  elist->parent_layer = this;
  entity_names.push_back(elist->list_name);
  entity_lists.push_back(std::move(elist));
  if (entity_names.size() != entity_lists.size()) throw std::runtime_error("Entity list ID mismatch");
}

Entity_List* DXF_Layer::find_list(const std::string& aname) const {
  for (std::size_t i = 0; i < entity_names.size() && i < entity_lists.size(); ++i)
    if (same_ignoring_case(entity_names[i], aname)) return entity_lists[i].get();
  return nullptr;
}

Entity_List* DXF_Layer::create_or_find_list_type(const std::string& aname) {
  if (Entity_List* list = find_list(aname)) return list;
  add_entity_list(std::make_unique<Entity_List>(aname));
  return entity_lists.back().get();
}

std::vector<std::unique_ptr<Entity_List>> DXF_Layer::remove(const std::string& aname, bool releasemem) {
  std::vector<std::unique_ptr<Entity_List>> removed;
  for (std::size_t i = entity_lists.size(); i-- > 0;)
    if (entity_lists[i]->list_name == aname) {
      if (!releasemem) {
        entity_lists[i]->parent_layer = nullptr;
        removed.push_back(std::move(entity_lists[i]));
      }
      entity_lists.erase(entity_lists.begin() + static_cast<std::ptrdiff_t>(i));
      if (i < entity_names.size()) entity_names.erase(entity_names.begin() + static_cast<std::ptrdiff_t>(i));
    }
  return removed;
}

void DXF_Layer::max_min_extents(Point3D& emax, Point3D& emin) const {
  for (const auto& l : entity_lists) l->max_min_extents(emax, emin);
}

// ---- DXF_Object ----

DXF_Object::DXF_Object(const std::string& aname) : DXF_name(aname.empty() ? "Untitled" : aname) {}

DXF_Layer* DXF_Object::layer(const std::string& aname) const {
  for (const auto& l : layer_lists)
    if (l->layer_name == aname) return l.get();
  return nullptr;
}

DXF_Layer* DXF_Object::new_layer(const std::string& aname, bool DUPs_OK) {
  if (DXF_Layer* existing = layer(aname)) {
    if (DUPs_OK) return existing;
    throw DXF_exception("Attempted to create layer with existing name");
  }
  layer_lists.push_back(std::make_unique<DXF_Layer>(aname));
  return layer_lists.back().get();
}

DXF_Layer* DXF_Object::add_layer(std::unique_ptr<DXF_Layer> l) {
  if (layer(l->layer_name)) throw DXF_exception("Attempted to add layer with existing name");
  layer_lists.push_back(std::move(l));
  return layer_lists.back().get();
}

bool DXF_Object::add_entity_to_layer(EntityPtr entity, const std::string& aname) {
  DXF_Layer* l = layer(aname);
  if (!l) throw DXF_exception("Attempted to add to unnamed layer");
  return l->add_entity_to_layer(std::move(entity));
}

DXF_Layer* DXF_Object::create_or_find_layer(const std::string& aname) { return new_layer(aname, true); }

bool DXF_Object::merge_files(DXF_Object& DXF_) {
  Entity_List* blocks = create_or_find_layer("0")->create_or_find_list_type("Block_");
  for (const auto& other_layer : DXF_.layer_lists) {
    DXF_Layer* target_layer = create_or_find_layer(other_layer->layer_name);
    for (const auto& other_list : other_layer->entity_lists) {
      Entity_List* target = target_layer->create_or_find_list_type(other_list->list_name);
      // From the last to the first: the moved entities come in reverse order.
      while (!other_list->entities.empty()) {
        EntityPtr e = std::move(other_list->entities.back());
        other_list->entities.pop_back();
        if (auto* ins = dynamic_cast<Insert_*>(e.get())) {
          ins->blocklist = blocks;
          ins->blockptr = nullptr;
        }
        target->add_entity_to_list(std::move(e));
      }
      other_list->invalidate_bounds();
    }
  }
  // The references are linked once every block has arrived; a block that is
  // missing from the target leaves its reference to paint its attributes only.
  for (const auto& l : layer_lists)
    for (const auto& list : l->entity_lists)
      for (const auto& e : list->entities)
        if (auto* ins = dynamic_cast<Insert_*>(e.get()); ins && ins->blocklist == blocks) {
          if (ins->find_block()) ins->update_block_links(blocks);
          list->invalidate_bounds();
        }
  return false;
}

std::string DXF_Object::remove_empty_layers_and_lists() {
  std::string message;
  for (std::size_t li = layer_lists.size(); li-- > 0;) {
    DXF_Layer& l = *layer_lists[li];
    for (std::size_t i = l.entity_lists.size(); i-- > 0;)
      if (l.entity_lists[i]->entities.empty()) {
        l.entity_lists.erase(l.entity_lists.begin() + static_cast<std::ptrdiff_t>(i));
        if (i < l.entity_names.size()) l.entity_names.erase(l.entity_names.begin() + static_cast<std::ptrdiff_t>(i));
        if (l.entity_names.size() != l.entity_lists.size()) message = "Internal error : Layer lists and names mismatch";
      }
    if (l.entity_lists.empty()) layer_lists.erase(layer_lists.begin() + static_cast<std::ptrdiff_t>(li));
  }
  return message;
}

std::vector<OutlineLine> DXF_Object::copy_to_strings() const {
  std::vector<OutlineLine> ts;
  ts.push_back({DXF_name, nullptr, nullptr});
  for (const auto& l : layer_lists) {
    ts.push_back({"  " + l->layer_name, l.get(), nullptr});
    for (const auto& list : l->entity_lists) ts.push_back({"    " + list->list_name, nullptr, list.get()});
  }
  return ts;
}

void DXF_Object::max_min_extents(Point3D& max, Point3D& min) const {
  for (const auto& l : layer_lists) l->max_min_extents(max, min);
}

namespace {

// A run of one list's entities, measured apart from the others.
struct Run {
  const Entity_List* list;
  std::size_t begin, end;
  RunExtents extents;
  PlanBounds* bounds;  // the list's own plan bounds of entities begin .. end
  Box3D within;   // what the run's paint bounds cover
  bool measured = false;
};

// Measures the run; with `shared`, a block reference or definition (whose
// bounds fill the blocks' own caches) stops it at once and it answers false.
bool measure(Run& run, bool shared) {
  run.extents = RunExtents::none();
  run.within = {};
  for (std::size_t i = run.begin; i < run.end; ++i) {
    const DXF_Entity& e = *run.list->entities[i];
    if (shared && measured_later(e)) return false;
    const Box3D b = e.paint_bounds();
    run.bounds[i - run.begin] = PlanBounds(b.plan());
    // A box that is not empty holds no value that is not a number, so the
    // runs' boxes put together in order give what the entities one by one give.
    run.within.include(b);
    run.extents.take(e);
  }
  return true;
}

// Widens the maximum `a` as the entities of a run would have widened it one
// by one; false when that cannot be told. A point raises the maximum unless
// the maximum is at least as large: a value that is not a number makes the
// maximum one, and the next value replaces that. So the maximum from above
// stays infinite unless the run held such a value, and then it is the run's
// outcome whatever the maximum was before.
bool raise_as_run(double& a, double from_below, double from_above) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  if (!(from_above == inf)) {
    a = from_above;
  } else if (from_below == -inf) {
    // No value at all, or none above minus infinity.
    if (std::isnan(a)) return false;
  } else if (!(a >= from_below)) {
    a = from_below;
  }
  return true;
}

// A point lowers the minimum when the minimum is larger: values that are not
// numbers are passed over.
void lower_as_run(double& a, double from_above) {
  if (a > from_above) a = from_above;
}

}  // namespace

void DXF_Object::max_min_extents_and_bounds(Point3D& max, Point3D& min, unsigned threads, std::size_t min_entities,
                                            std::size_t run_length) const {
  std::size_t count = 0;
  for (const auto& l : layer_lists)
    for (const auto& list : l->entity_lists) count += list->entities.size();
  // A small drawing is measured here, its bounds at the first paint.
  if (threads < 2 || count < min_entities) {
    max_min_extents(max, min);
    return;
  }
  // Runs of a long list are shared out too.
  run_length = std::max<std::size_t>(run_length, 1);
  std::vector<Run> runs;
  for (const auto& l : layer_lists)
    for (const auto& list : l->entity_lists) {
      const std::size_t n = list->entities.size();
      if (n > 0 && list->measured_whole()) {
        // Measured as it was read.
        std::size_t b = 0;
        for (const Entity_List::MeasuredRun& r : list->measured_) {
          runs.push_back({list.get(), b, r.end, r.extents, nullptr, r.within, true});
          b = r.end;
        }
        list->bounds_ = {};
        continue;
      }
      // Each run writes its entities' bounds into the list's own places.
      list->entity_bounds_.assign(n, PlanBounds{});
      list->bounds_ = {};
      std::size_t b = 0;
      do {
        runs.push_back({list.get(), b, std::min(n, b + run_length), {}, list->entity_bounds_.data() + b, {}});
        b += run_length;
      } while (b < n);
    }
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    for (std::size_t i; (i = next.fetch_add(1)) < runs.size();)
      if (!runs[i].measured) runs[i].measured = measure(runs[i], true);
  };
  const auto waiting = static_cast<std::size_t>(
      std::count_if(runs.begin(), runs.end(), [](const Run& r) { return !r.measured; }));
  const std::size_t helpers = std::min<std::size_t>(threads, waiting);
  WorkerPool::shared().run(helpers, helpers, [&](std::size_t) { work(); });
  // In list order, as the entities widen the extents and the bounds one by one.
  Point3D hi = max, lo = min;
  bool told = true;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    Run& run = runs[i];
    if (!run.measured) measure(run, false);
    const Entity_List& list = *run.list;
    list.bounds_.include(run.within);
    list.bounds_valid_ = true;
    const RunExtents& f = run.extents;
    told = told && raise_as_run(hi.x, f.max_from_below.x, f.max_from_above.x) &&
           raise_as_run(hi.y, f.max_from_below.y, f.max_from_above.y) &&
           raise_as_run(hi.z, f.max_from_below.z, f.max_from_above.z);
    lower_as_run(lo.x, f.min_from_above.x);
    lower_as_run(lo.y, f.min_from_above.y);
    lower_as_run(lo.z, f.min_from_above.z);
  }
  if (!told) {
    max_min_extents(max, min);
    return;
  }
  max = hi;
  min = lo;
}

// ---- selection_lists ----

Point3D selection_lists::find_closest_2D_point(const Point3D& p, DXF_Entity*& ent, const Point3D& untouched) const {
  double best = 1e10;
  Point3D result = untouched;
  for (const Entity_List* list : entity_lists) {
    DXF_Entity* nearest = nullptr;
    const double d = list->closest_vertex_square_distance_2D(p, nearest);
    if (d < best && nearest) {
      best = d;
      ent = nearest;
      result = nearest->closest_vertex(p);
    }
  }
  return result;
}

Point3D selection_lists::is_inside_object(const Point3D& p, DXF_Entity*& ent) const {
  for (const Entity_List* list : entity_lists)
    if (DXF_Entity* found = list->find_bounding_object(p)) {
      ent = found;
      return found->closest_vertex(p);
    }
  return {};
}

void selection_lists::draw(Canvas& acanvas, const coord_convert& map_fn, const Box2D* region) const {
  for (const Entity_List* list : entity_lists) list->draw_primitives(acanvas, map_fn, std::nullopt, region);
}

}  // namespace zen
