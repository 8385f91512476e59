// The entities of a drawing read in parts sit in blocks that go back to the
// pool when their last entity is gone, on whatever thread and in whatever
// holder it ended: a drawing read after another takes the blocks the first
// gave back, and no entity outlives its block.
#include "drawing/entity_memory.h"

#include "drawing/containers.h"
#include "drawing/dxf_reader.h"
#include "drawing/entities.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace zen::drawing_entity_memory_test {
namespace {

TEST(EntityMemory, AnEntityHoldsItsBlockUntilItIsGoneWhereverItWent) {
  std::vector<EntityPtr> placed;
  EntityPtr from_heap = std::make_unique<Line_>(Point3D{0, 0, 0}, Point3D{1, 1, 0}, 7);
  {
    EntityMemory memory;
    const EntityMemory::OnThisThread in_blocks(memory);
    // Enough to fill more than one block.
    const std::size_t n = 2 * EntityMemory::kBlock / sizeof(Line_) + 3;
    for (std::size_t i = 0; i < n; ++i)
      placed.push_back(std::make_unique<Line_>(Point3D{double(i), 0, 0}, Point3D{0, double(i), 0}, 1));
    EXPECT_TRUE(memory.in_current_block(placed.back().get()));
    EXPECT_FALSE(memory.in_current_block(from_heap.get()));
    // A temporary made and dropped on the way gives its room back too.
    std::make_unique<Text_>(Point3D{}, Point3D{}, Point3D{}, std::string(40, 't'), 2.5, 0.0, 3, 0, 0).reset();
  }
  // Every block still holds entities: none went back.
  const std::size_t pooled = EntityMemory::pooled_blocks();
  // The last entity moved into a drawing, the rest dropped: the blocks of the
  // dropped ones go back, the last one's block stays while the drawing lives.
  DXF_Object drawing;
  drawing.create_or_find_layer("0")->add_entity_to_layer(std::move(placed.back()));
  placed.pop_back();
  const std::size_t blocks = (placed.size() * sizeof(Line_)) / EntityMemory::kBlock;
  std::thread([&placed] { placed.clear(); }).join();
  EXPECT_GE(EntityMemory::pooled_blocks(), pooled + blocks);
  const std::size_t with_drawing = EntityMemory::pooled_blocks();
  drawing.layer_lists.clear();
  EXPECT_EQ(EntityMemory::pooled_blocks(), with_drawing + 1);
  from_heap.reset();
}

TEST(EntityMemory, AListFreedWholeGivesEveryBlockBackWhateverItsEntitiesHold) {
  Entity_List list("mixed");
  // Entities from the heap, to lie among those in blocks.
  std::vector<EntityPtr> from_heap;
  for (int i = 0; i < 8; ++i)
    from_heap.push_back(std::make_unique<Line_>(Point3D{double(i), 3, 0}, Point3D{double(i), 4, 0}, 2));
  const std::set<const void*> heap(
      [&] {
        std::set<const void*> s;
        for (const EntityPtr& e : from_heap) s.insert(e.get());
        return s;
      }());
  {
    EntityMemory memory;
    const EntityMemory::OnThisThread in_blocks(memory);
    // Lines over several blocks; among them references whose attributes lie
    // in the same blocks and go with them, the heap's entities, and places
    // left empty.
    const std::size_t n = 3 * EntityMemory::kBlock / sizeof(Line_);
    for (std::size_t i = 0; i < n; ++i) {
      const double x = static_cast<double>(i);
      list.entities.push_back(std::make_unique<Line_>(Point3D{x, 0, 0}, Point3D{0, x, 0}, 1));
      if (i % 997 == 0) {
        std::vector<std::unique_ptr<Attrib_>> attribs;
        for (int k = 0; k < 3; ++k)
          attribs.push_back(std::make_unique<Attrib_>(Point3D{0, 0, 1}, Point3D{x, 1, 0}, Point3D{}, "w", "T", 0, 0,
                                                      2.0, 3));
        list.entities.push_back(std::make_unique<Insert_>(Point3D{0, 0, 1}, Point3D{x, 2, 0}, Point3D{1, 1, 1}, 0, 1,
                                                          std::move(attribs), "B"));
      }
      if (i % 1009 == 0 && !from_heap.empty()) {
        list.entities.push_back(std::move(from_heap.back()));
        from_heap.pop_back();
      }
      if (i % 1013 == 0) list.entities.emplace_back();
    }
  }
  // The blocks the list's entities lie in, attributes included.
  std::set<std::uintptr_t> blocks;
  const auto block_of = [&](const void* e) {
    if (!heap.contains(e)) blocks.insert(reinterpret_cast<std::uintptr_t>(e) & ~(EntityMemory::kBlock - 1));
  };
  for (const EntityPtr& e : list.entities) {
    if (!e) continue;
    block_of(e.get());
    if (const auto* insert = dynamic_cast<const Insert_*>(e.get()))
      for (const auto& a : insert->attribs) block_of(a.get());
  }
  ASSERT_GE(blocks.size(), 3u);
  const std::size_t held = EntityMemory::pooled_blocks();
  // Freed on another thread, as an old drawing is.
  std::thread([&list] { DXF_Entity::delete_all(list.entities); }).join();
  for (const EntityPtr& e : list.entities) EXPECT_EQ(e, nullptr);
  EXPECT_EQ(EntityMemory::pooled_blocks(), held + blocks.size());
}

// A section of lines large enough to be read in several parts.
std::string many_lines(int n) {
  std::string bytes = "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n";
  for (int k = 0; k < 5; ++k) bytes += "0\nLAYER\n2\nL" + std::to_string(k) + "\n62\n3\n";
  bytes += "0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
  for (int i = 0; i < n; ++i)
    bytes += "0\nLINE\n8\nL" + std::to_string(i % 5) + "\n10\n" + std::to_string(i) + "\n20\n1.5\n11\n-" +
             std::to_string(i) + "\n21\n2.5\n";
  return bytes + "0\nENDSEC\n0\nEOF\n";
}

TEST(EntityMemory, DrawingsReadOneAfterAnotherTakeTheBlocksTheLastGaveBack) {
  const std::string bytes = many_lines(40000);
  const auto read = [&bytes] {
    DXF_Reader reader(bytes);
    reader.set_parallel(6, 0);
    reader.read_file();
    EXPECT_EQ(reader.parallel_pieces(), 6u);
    auto drawing = std::make_unique<DXF_Object>();
    drawing->layer_lists = reader.release_control_of_layers();
    return drawing;
  };
  read().reset();
  const std::size_t pooled = EntityMemory::pooled_blocks();
  ASSERT_GT(pooled, 6u);
  std::optional<std::size_t> while_held;
  for (int i = 0; i < 5; ++i) {
    auto drawing = read();
    // The drawing holds as many blocks as the first one held, from the pool.
    if (!while_held) while_held = EntityMemory::pooled_blocks();
    EXPECT_LT(*while_held, pooled);
    EXPECT_EQ(EntityMemory::pooled_blocks(), *while_held);
    std::size_t lines = 0;
    for (const auto& layer : drawing->layer_lists)
      for (const auto& list : layer->entity_lists) lines += list->entities.size();
    EXPECT_EQ(lines, 40000u);
    std::thread([&drawing] { drawing.reset(); }).join();
    EXPECT_EQ(EntityMemory::pooled_blocks(), pooled);
  }
}

}  // namespace
}  // namespace zen::drawing_entity_memory_test
