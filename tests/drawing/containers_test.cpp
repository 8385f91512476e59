/*
 * Checks how a drawing holds its entities, measures them and paints them. An entity goes in
 * through a layer, or through the drawing by layer name, and lands in the list of its class; lists
 * own their entities and can be filled one by one, by a merge or from parts. Joining parts has an
 * order: open_join with the full count, measure for each part, then append_part, which empties the
 * part. The measuring tests build the same content in two ways and compare extents, bounds and
 * canvas calls. A selection only points to lists that a layer owns, so the layer must outlive it.
 */
#include "drawing/containers.h"
#include "support/recording_canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <limits>
#include <random>

namespace zen::drawing_containers_test {
namespace {

// Each line runs from x 0 to 1 at its own height, so y tells the entities apart when their order
// is checked. The default colour 1 is the entity's own, which keeps the layer's colour out of it.
EntityPtr line(double y, int col = 1) { return std::make_unique<Line_>(Point3D{0, y, 0}, Point3D{1, y, 0}, col); }
EntityPtr text(const std::string& s) {
  return std::make_unique<Text_>(z_axis_unit, Point3D{0, 0, 0}, origin3D, s, 1, 1, 1, 0, 0);
}

std::vector<std::string> outline(const DXF_Object& d) {
  std::vector<std::string> out;
  for (const auto& l : d.copy_to_strings()) out.push_back(l.text);
  return out;
}

double first_y(const Entity_List& l, std::size_t i) { return dynamic_cast<const Line_&>(*l.entities[i]).p1.y; }

TEST(DrawingContainers, LayersSortEntitiesIntoListsByClass) {
  DXF_Object d;
  EXPECT_EQ(d.DXF_name, "Untitled");
  DXF_Layer* layer = d.new_layer("Rury", false);
  layer->add_entity_to_layer(line(0));
  layer->add_entity_to_layer(text("a"));
  layer->add_entity_to_layer(line(1));
  EXPECT_EQ(layer->entity_names, (std::vector<std::string>{"Line_", "Text_"}));
  // List names are found whatever their case, and for the same reason a list named "text_" is
  // refused below beside "Text_". The lists stand in the order in which their first entity came.
  EXPECT_EQ(layer->find_list("LINE_")->num_entities(), 2);
  EXPECT_EQ(layer->entity_lists[0]->parent_layer, layer);
  EXPECT_EQ(outline(d), (std::vector<std::string>{"Untitled", "  Rury", "    Line_", "    Text_"}));
  EXPECT_THROW(layer->add_entity_list(std::make_unique<Entity_List>("text_")), std::runtime_error);
}

TEST(DrawingContainers, EntityWithoutColourTakesTheLayers) {
  DXF_Layer layer("0");
  layer.layer_colinx = 3;
  // Colours 0 and 256 mean no colour of its own and take the layer's 3, while 5 stays. The screen
  // colour has to follow the index, here to green.
  layer.add_entity_to_layer(line(0, 0));
  layer.add_entity_to_layer(line(0, 256));
  layer.add_entity_to_layer(line(0, 5));
  const auto& lines = layer.entity_lists[0]->entities;
  EXPECT_EQ(lines[0]->colinx, 3);
  EXPECT_EQ(lines[0]->colour, screen_colour(0, 255, 0));
  EXPECT_EQ(lines[1]->colinx, 3);
  EXPECT_EQ(lines[2]->colinx, 5);
  // A layer switched off in another program keeps its colour for the preview.
  DXF_Layer off("off");
  // In DXF a negative layer colour means the layer is off, and its amount is still the colour: -4
  // gives the entity 4.
  off.layer_colinx = -4;
  off.add_entity_to_layer(line(0, 0));
  EXPECT_EQ(off.entity_lists[0]->entities[0]->colinx, 4);
}

TEST(DrawingContainers, LayerNamesAreUniqueAndExact) {
  DXF_Object d("rysunek.dxf");
  DXF_Layer* a = d.new_layer("A", false);
  // The second argument says whether a name already taken is accepted: true hands back the layer
  // there is, false throws.
  EXPECT_EQ(d.new_layer("A", true), a);
  EXPECT_THROW(d.new_layer("A", false), DXF_exception);
  EXPECT_THROW(d.add_layer(std::make_unique<DXF_Layer>("A")), DXF_exception);
  EXPECT_NE(d.create_or_find_layer("a"), a);
  EXPECT_THROW(d.add_entity_to_layer(line(0), "B"), DXF_exception);
  EXPECT_TRUE(d.add_entity_to_layer(line(0), "A"));
  // Only "A" and "a" were made: layer names, unlike list names, differ by case, and the refused
  // calls left no layer behind.
  EXPECT_EQ(d.num_layers(), 2);
}

TEST(DrawingContainers, RemovingListsAndEmptyParts) {
  DXF_Object d;
  DXF_Layer* a = d.new_layer("A", false);
  a->add_entity_to_layer(line(0));
  a->create_or_find_list_type("Text_");
  d.new_layer("B", false)->create_or_find_list_type("Line_");

  EXPECT_TRUE(a->remove("Circle_", true).empty());
  EXPECT_EQ(a->num_lists(), 2);
  auto kept = a->remove("Text_", false);
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0]->parent_layer, nullptr);
  EXPECT_EQ(a->entity_names, (std::vector<std::string>{"Line_"}));

  a->create_or_find_list_type("Arc_");
  EXPECT_EQ(d.remove_empty_layers_and_lists(), "");
  EXPECT_EQ(outline(d), (std::vector<std::string>{"Untitled", "  A", "    Line_"}));
}

TEST(DrawingContainers, MergingMovesEverythingInReverseOrder) {
  DXF_Object target;
  target.new_layer("0", false)->add_entity_to_layer(line(100));
  DXF_Object other;
  DXF_Layer* oa = other.new_layer("A", false);
  oa->layer_colinx = 6;
  oa->add_entity_to_layer(line(1));
  oa->add_entity_to_layer(line(2));
  DXF_Layer* o0 = other.new_layer("0", false);
  o0->add_entity_to_layer(line(3));
  auto block = std::make_unique<Block_>("B", origin3D);
  block->entities.push_back(line(7));
  o0->add_entity_to_layer(std::move(block));
  auto ins = std::make_unique<Insert_>(z_axis_unit, origin3D, Point3D{1, 1, 1}, 0, 1, std::vector<std::unique_ptr<Attrib_>>{}, "B");
  // The link points at the block list of the source, whose entities the merge takes away, so the
  // merge has to turn it to the target's list.
  ins->update_block_links(o0->find_list("Block_"));
  oa->add_entity_to_layer(std::move(ins));

  EXPECT_FALSE(target.merge_files(other));
  EXPECT_EQ(outline(target),
            (std::vector<std::string>{"Untitled", "  0", "    Line_", "    Block_", "  A", "    Line_", "    Insert_"}));
  const Entity_List& a_lines = *target.layer("A")->find_list("Line_");
  EXPECT_EQ(first_y(a_lines, 0), 2);
  EXPECT_EQ(first_y(a_lines, 1), 1);
  EXPECT_EQ(target.layer("A")->layer_colinx, 0);
  const Entity_List& zero_lines = *target.layer("0")->find_list("Line_");
  EXPECT_EQ(first_y(zero_lines, 0), 100);
  EXPECT_EQ(first_y(zero_lines, 1), 3);
  for (const auto& l : other.layer_lists)
    for (const auto& list : l->entity_lists) EXPECT_TRUE(list->entities.empty());

  // The moved reference finds its block in the target's block list.
  const auto& moved = dynamic_cast<const Insert_&>(*target.layer("A")->find_list("Insert_")->entities[0]);
  EXPECT_EQ(moved.blocklist, target.layer("0")->find_list("Block_"));
  EXPECT_EQ(moved.block(), target.layer("0")->find_list("Block_")->entities[0].get());
}

TEST(DrawingContainers, ExtentsAndCounts) {
  DXF_Object d;
  DXF_Layer* l = d.new_layer("0", false);
  l->add_entity_to_layer(std::make_unique<Line_>(Point3D{-1, 2, 0}, Point3D{5, -3, 1}, 1));
  l->add_entity_to_layer(std::make_unique<Polyline_>(z_axis_unit, std::vector<Point3D>{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, 1, true));
  // The call only widens the box it is given, so the box starts turned inside out, maximum far
  // below and minimum far above. The polyline lies within the line's box and changes nothing.
  Point3D emax{-1e300, -1e300, -1e300}, emin{1e300, 1e300, 1e300};
  d.max_min_extents(emax, emin);
  EXPECT_EQ(emin, (Point3D{-1, -3, 0}));
  EXPECT_EQ(emax, (Point3D{5, 2, 1}));
  const Entity_List& polys = *l->find_list("Polyline_");
  EXPECT_EQ(polys.count_points(), 3);
  EXPECT_EQ(polys.count_polys_closed(), 1);
  EXPECT_EQ(l->find_list("Line_")->count_lines(), 1);
}

// The same double, bit for bit (a value that is no number included).
bool same_bits(const Point3D& a, const Point3D& b) {
  // Comparing with == would not do: a NaN differs from itself, and -0.0 equals 0.0 though their
  // bits differ.
  const auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
  return bits(a.x) == bits(b.x) && bits(a.y) == bits(b.y) && bits(a.z) == bits(b.z);
}

TEST(DrawingContainers, ExtentsMeasuredListByListOnThreadsAreThoseOfEntityByEntity) {
  // Lines and arcs whose coordinates run through values that are no number,
  // the infinities and both zeros; lists of block references are measured too.
  // Each drawing is also made as a read in parts makes it: each list from
  // pieces measured as their entities came, the pieces appended in order.
  const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
  const double values[] = {nan, -inf, inf, -0.0, 0.0, 1, -1, 5, -1e10, 1e15};
  const double angles[] = {0, 45, 90, 180, 270, 300, 359.5, 360, -90, 725, nan, inf};
  std::mt19937 random(11);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(values) - 1), few(0, 3),
      angle(0, std::size(angles) - 1);
  const auto point = [&] { return Point3D{values[pick(random)], values[pick(random)], values[pick(random)]}; };
  // Each pair is the maximum, then the minimum: an ordinary start, one with no number in it, and
  // one already at the infinities, which no coordinate can widen. Comparisons with NaN are false,
  // so the outcome can hang on the order of comparing, and that has to match.
  const Point3D starts[][2] = {{{-1e10, -1e10, -1e10}, {1e15, 1e15, 1e15}}, {{nan, nan, nan}, {nan, nan, nan}},
                               {{inf, inf, inf}, {-inf, -inf, -inf}}};
  for (int drawing = 0; drawing < 400; ++drawing) {
    DXF_Object d, read;
    // Each entity made twice, one for each drawing.
    std::vector<std::function<EntityPtr()>> made;
    const std::size_t layers = 1 + few(random);
    for (std::size_t l = 0; l < layers; ++l) {
      const std::string name = "L" + std::to_string(l);
      DXF_Layer* layer = d.new_layer(name, false);
      DXF_Layer* twin = read.new_layer(name, false);
      made.clear();
      for (std::size_t n = few(random) * 2; n-- > 0;) {
        const Point3D a = point(), b = point();
        if (few(random) == 0) {
          const double r = values[pick(random)], sa = angles[angle(random)], ea = angles[angle(random)];
          // The random numbers are drawn before the lambda and copied into it, so each call makes
          // an equal entity; drawn inside, they would give the two drawings different ones.
          made.push_back([=] { return std::make_unique<Arc_>(z_axis_unit, a, r, sa, ea, 1); });
        } else {
          made.push_back([=] { return std::make_unique<Line_>(a, b, 1); });
        }
      }
      if (few(random) == 0) {
        const Point3D a = point();
        made.push_back([=] {
          return std::make_unique<Insert_>(z_axis_unit, a, Point3D{1, 1, 1}, 0, 1,
                                           std::vector<std::unique_ptr<Attrib_>>{}, "nic");
        });
      }
      for (const auto& make : made) layer->add_entity_to_layer(make());
      // The twin's lists in up to three pieces each.
      std::map<std::string, std::vector<std::unique_ptr<PartEntities>>> pieces;
      for (const auto& make : made) {
        EntityPtr e = make();
        auto& mine = pieces[std::string(e->class_name())];
        if (mine.empty() || few(random) == 0) mine.push_back(std::make_unique<PartEntities>());
        mine.back()->add(std::move(e));
      }
      // About half the pieces measured where they were read, before the join.
      for (auto& [kind, mine] : pieces)
        for (const auto& piece : mine)
          if (few(random) < 2) piece->measure_here();
      // Going through the finished layer's lists makes the twin's lists in the same order, which
      // the comparison by index further down needs.
      for (const auto& list : layer->entity_lists) {
        Entity_List* joined = twin->create_or_find_list_type(list->list_name);
        std::size_t more = 0;
        for (const auto& piece : pieces[list->list_name]) more += piece->size();
        // The full count comes first, so that one stretch of bounds can serve all pieces; each
        // piece fills its own share, and the pointer moves on by the size of the piece. A null
        // pointer means the list is measured later.
        PlanBounds* bounds = joined->open_join(more);
        for (const auto& piece : pieces[list->list_name]) {
          piece->measure(bounds);
          if (bounds) bounds += piece->size();
        }
        // A loop of its own, after all measuring: append_part empties the piece, and with it the
        // size that moves the pointer.
        for (const auto& piece : pieces[list->list_name]) joined->append_part(*piece);
      }
    }
    // What was measured as the pieces came stands for the lists.
    for (const auto& start : starts) {
      Point3D one_max = start[0], one_min = start[1], max = start[0], min = start[1];
      d.max_min_extents(one_max, one_min);
      read.max_min_extents_and_bounds(max, min, 3, 0, 2);
      EXPECT_TRUE(same_bits(max, one_max) && same_bits(min, one_min)) << "drawing " << drawing << " as read";
    }
    const Box2D view{-2, -2, 3, 3};
    for (std::size_t l = 0; l < layers; ++l)
      for (std::size_t k = 0; k < d.layer_lists[l]->entity_lists.size(); ++k) {
        Entity_List& a = *read.layer_lists[l]->entity_lists[k];
        const Box3D made_ready = a.paint_bounds();
        // Each entity's own bounds leave out the same entities of a view.
        test::RecordingCanvas ca, cb;
        // Turning NaN, an infinity or 1e15 into an int is undefined in C++, so such values become
        // 0 or are held at a million either way.
        const auto pixel = [](double v) { return std::isfinite(v) ? static_cast<int>(std::clamp(v, -1e6, 1e6)) : 0; };
        const auto map = [&](const Point3D& p, const pMatrix&) { return DevicePoint{pixel(p.x), pixel(p.y)}; };
        a.draw_primitives(ca, map, std::nullopt, &view);
        // Up to here the list used the bounds made while joining; dropping them makes it find its
        // own, and both painting and box must come out the same.
        a.invalidate_bounds();
        a.draw_primitives(cb, map, std::nullopt, &view);
        EXPECT_EQ(ca.calls, cb.calls) << "drawing " << drawing;
        const Box3D own = a.paint_bounds();
        EXPECT_TRUE(same_bits(made_ready.emin, own.emin) && same_bits(made_ready.emax, own.emax)) << drawing;
      }
    for (const auto& start : starts)
      for (std::size_t run : {1, 2, 8192}) {
        Point3D one_max = start[0], one_min = start[1], max = start[0], min = start[1];
        d.max_min_extents(one_max, one_min);
        d.max_min_extents_and_bounds(max, min, 3, 0, run);
        EXPECT_TRUE(same_bits(max, one_max) && same_bits(min, one_min)) << "drawing " << drawing << " runs " << run;
        // The lists' bounds made ready on the way are those each list finds for itself.
        for (const auto& layer : d.layer_lists)
          for (const auto& list : layer->entity_lists) {
            const Box3D made_ready = list->paint_bounds();
            list->invalidate_bounds();
            const Box3D own = list->paint_bounds();
            EXPECT_TRUE(same_bits(made_ready.emin, own.emin) && same_bits(made_ready.emax, own.emax))
                << "drawing " << drawing << " runs " << run;
          }
      }
  }
  // The bounds made ready on the way are those the lists find for themselves.
  DXF_Object d, twin;
  for (DXF_Object* o : {&d, &twin})
    for (int i = 0; i < 3; ++i) {
      DXF_Layer* layer = o->new_layer("L" + std::to_string(i), false);
      for (int k = 0; k <= i; ++k) {
        layer->add_entity_to_layer(line(i * 10 + k));
        layer->add_entity_to_layer(text(std::string(static_cast<std::size_t>(i + k + 1), 'a')));
      }
    }
  Point3D max{-1e10, -1e10, -1e10}, min{1e15, 1e15, 1e15};
  d.max_min_extents_and_bounds(max, min, 2, 0, 2);
  // Layer i has its lines from 10i to 11i: 0, then 10 and 11, then 20, 21 and 22. The view from
  // 9.5 to 20.5 takes 10, 11 and 20, so it leaves out the first layer's line and cuts through the
  // last list.
  const Box2D view{-1, 9.5, 3, 20.5};
  for (std::size_t l = 0; l < 3; ++l)
    for (std::size_t k = 0; k < 2; ++k) {
      const Entity_List& a = *d.layer_lists[l]->entity_lists[k];
      const Entity_List& b = *twin.layer_lists[l]->entity_lists[k];
      EXPECT_TRUE(same_bits(a.paint_bounds().emin, b.paint_bounds().emin) &&
                  same_bits(a.paint_bounds().emax, b.paint_bounds().emax));
      // Each entity's own bounds leave out the same entities of a view.
      test::RecordingCanvas ca, cb;
      const auto map = [](const Point3D& p, const pMatrix&) { return DevicePoint{static_cast<int>(p.x), static_cast<int>(p.y)}; };
      a.draw_primitives(ca, map, std::nullopt, &view);
      b.draw_primitives(cb, map, std::nullopt, &view);
      EXPECT_EQ(ca.calls, cb.calls);
    }
}

// The plan bounds a list keeps hold the exact box whatever its coordinates
// (fractions no float holds, beyond the floats' range, infinite), so that a
// region the exact box meets is met by the kept one; an empty box stays empty.
TEST(DrawingContainers, PartsJoinedKeepTheirEntitiesInOrderAcrossTheirBlocks) {
  // Parts large enough to fill several blocks of entity pointers, joined into
  // an empty list (measured as they join) and after a list's own entities
  // (measured later); a block reference among them leaves the list to be
  // measured later too. The parts are measured as they join, or before, where
  // they were read.
  for (const int own : {0, 3})
    for (const bool with_reference : {false, true})
      for (const bool measured_here : {false, true}) {
        Entity_List joined("Line_"), one("Line_");
        for (int i = 0; i < own; ++i) {
          joined.add_entity_to_list(line(-i));
          one.add_entity_to_list(line(-i));
        }
        // Asked for before the join, so bounds of the list's own entities may already be kept;
        // entities joined later must still count in them.
        joined.paint_bounds();
        // Sizes at and just past 8192, a single entity, none at all, and a part longer than twice
        // 8192. The height y runs on through the parts, up to 36385, so a swapped or lost part
        // shows in the details.
        const std::size_t sizes[] = {20000, 1, 8192, 0, 8193};
        const auto reference = [] {
          return std::make_unique<Insert_>(z_axis_unit, Point3D{5, 5, 0}, Point3D{1, 1, 1}, 0, 1,
                                           std::vector<std::unique_ptr<Attrib_>>{}, "nic");
        };
        std::vector<std::unique_ptr<PartEntities>> parts;
        int y = 0;
        for (const std::size_t n : sizes) {
          parts.push_back(std::make_unique<PartEntities>());
          for (std::size_t k = 0; k < n; ++k, ++y) {
            parts.back()->add(line(y));
            one.add_entity_to_list(line(y));
          }
          if (with_reference && parts.size() == 3) {
            parts.back()->add(reference());
            one.add_entity_to_list(reference());
          }
        }
        if (measured_here)
          for (const auto& p : parts) p->measure_here();
        std::size_t more = 0;
        for (const auto& p : parts) more += p->size();
        PlanBounds* bounds = joined.open_join(more);
        // Only a list with no entities of its own offers room for bounds; with three own lines the
        // pointer is null, and measure has to accept that.
        EXPECT_EQ(bounds != nullptr, own == 0);
        for (const auto& p : parts) {
          p->measure(bounds);
          if (bounds) bounds += p->size();
        }
        for (const auto& p : parts) joined.append_part(*p);
        for (const auto& p : parts) EXPECT_EQ(p->size(), 0u);
        ASSERT_EQ(joined.entities.size(), one.entities.size());
        for (std::size_t i = 0; i < one.entities.size(); ++i)
          ASSERT_EQ(joined.entities[i]->details(), one.entities[i]->details()) << i;
        const Box3D all = joined.paint_bounds(), whole = one.paint_bounds();
        EXPECT_TRUE(all.emin == whole.emin && all.emax == whole.emax) << own << with_reference << measured_here;
        // Painting a view leaves out the same entities.
        test::RecordingCanvas ca, cb;
        const auto map = [](const Point3D& p, const pMatrix&) {
          return DevicePoint{static_cast<int>(p.x), static_cast<int>(p.y)};
        };
        // Of the 36386 lines joined, the 401 from 8000 to 8400 meet the view. Equal calls alone
        // would also hold if both lists painted everything; the limit of 2000 shows that the rest
        // was left out.
        const Box2D view{-1, 8000, 2, 8400};
        joined.draw_primitives(ca, map, std::nullopt, &view);
        one.draw_primitives(cb, map, std::nullopt, &view);
        EXPECT_EQ(ca.calls, cb.calls);
        EXPECT_LT(ca.calls.size(), 2000u);
      }
}

TEST(DrawingContainers, PlanBoundsHoldTheExactBox) {
  const double big = 1e300, inf = std::numeric_limits<double>::infinity();
  // Floats near 1234567 lie 0.125 apart. The nearest to -1234567.891 is -1234567.875, inside the
  // box, so a minimum has to be rounded down, here to -1234568, and a maximum up.
  const Box2D boxes[] = {{0.1, 0.2, 0.3, 0.4},      {-1234567.891, 5e-9, -1234567.89, 5.000001e-9},
                         {1, 1, 1, 1},              {-big, -big, big, big},
                         {big, -big, big * 2, -1e39}, {-inf, 0, inf, 1}};
  for (const Box2D& b : boxes) {
    const PlanBounds kept(b);
    SCOPED_TRACE(std::to_string(b.xmin) + " " + std::to_string(b.ymin));
    EXPECT_LE(kept.xmin, b.xmin);
    EXPECT_LE(kept.ymin, b.ymin);
    EXPECT_GE(kept.xmax, b.xmax);
    EXPECT_GE(kept.ymax, b.ymax);
    // A region touching the box at a corner only.
    EXPECT_TRUE(kept.intersects({b.xmax, b.ymax, b.xmax + 1, b.ymax + 1}));
    // Touching counts as meeting. At 1e300 adding or taking 1 changes nothing, so there the region
    // is just the corner itself and must be met too.
    EXPECT_TRUE(kept.intersects({b.xmin - 1, b.ymin - 1, b.xmin, b.ymin}));
  }
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // 1.0000001 exceeds the maximum 1 by less than a float can show: rounded down it would be 1, and
  // an empty box would turn into a point. Emptiness has to be judged on the doubles.
  for (const Box2D& empty : {Box2D{}, Box2D{1.0000001, 0, 1, 1}, Box2D{nan, 0, 1, 1}})
    EXPECT_FALSE(PlanBounds(empty).intersects({-inf, -inf, inf, inf}));
}

TEST(Selection, NearestVertexAndEnclosingObject) {
  DXF_Layer layer("0");
  layer.add_entity_to_layer(line(0));
  layer.add_entity_to_layer(
      std::make_unique<Polyline_>(z_axis_unit, std::vector<Point3D>{{10, 10, 0}, {20, 10, 0}, {20, 20, 0}}, 1, true));
  selection_lists empty;
  DXF_Entity* ent = nullptr;
  const Point3D untouched{7, 7, 7};
  // With no lists the point passed as third argument comes back and ent stays null;
  // is_inside_object gives the origin, so a caller tells a miss by ent, not by the point.
  EXPECT_EQ(empty.find_closest_2D_point({0, 0, 0}, ent, untouched), untouched);
  EXPECT_EQ(ent, nullptr);
  EXPECT_EQ(empty.is_inside_object({0, 0, 0}, ent), origin3D);

  selection_lists sel;
  for (const auto& l : layer.entity_lists) sel.entity_lists.push_back(l.get());
  EXPECT_EQ(sel.find_closest_2D_point({19, 11, 0}, ent), (Point3D{20, 10, 0}));
  EXPECT_EQ(ent, layer.entity_lists[1]->entities[0].get());
  EXPECT_EQ(sel.find_closest_2D_point({0.9, 0.2, 0}, ent), (Point3D{1, 0, 0}));
  ent = nullptr;
  // At x 19 the triangle spans y from 10 to 19, so (19, 12) is inside; the answer is not the point
  // asked about but a corner of the object, here the nearest.
  EXPECT_EQ(sel.is_inside_object({19, 12, 0}, ent), (Point3D{20, 10, 0}));
  EXPECT_EQ(ent, layer.entity_lists[1]->entities[0].get());
}

TEST(Selection, PaintsItsListsInOrderAndSetsColours) {
  DXF_Layer layer("0");
  layer.add_entity_to_layer(text("t"));
  layer.add_entity_to_layer(line(0));
  // The layer holds the text list first, the selection the line list first; painting follows the
  // selection.
  selection_lists sel{{layer.entity_lists[1].get(), layer.entity_lists[0].get()}};
  layer.entity_lists[1]->setcolour(screen_colour(9, 9, 9));
  // setcolour changes the screen colour alone: the index stays 1, while the pen comes out as
  // 090909.
  EXPECT_EQ(layer.entity_lists[1]->entities[0]->colinx, 1);
  test::RecordingCanvas c;
  sel.draw(c, test::simple_mapping(20), nullptr);
  EXPECT_EQ(c.painted(), (std::vector<std::string>{"move 0,1000", "line 20,1000", "text 0,1000 h35 esc0 align0 \"t\""}));
  EXPECT_EQ(c.calls[0], "pen 090909 style0 w1");
}

}  // namespace
}  // namespace zen::drawing_containers_test
