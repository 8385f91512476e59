// The entities of a drawing read in parts sit in blocks that go back to the
// pool when their last entity is gone, on whatever thread and in whatever
// holder it ended: a drawing read after another takes the blocks the first
// gave back, and no entity outlives its block.
#include "drawing/entity_memory.h"

#include "drawing/containers.h"
#include "drawing/dxf_reader.h"
#include "drawing/entities.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace zen {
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
}  // namespace zen
