#pragma once
// Memory for the entities of a drawing read on several threads at once. Each
// part of the read places its entities one after another in whole blocks it
// takes from a pool the process keeps; a block goes back to the pool when the
// last entity placed in it is destroyed, wherever that entity went meanwhile.
// A part then allocates without a lock and without the heap, and the next
// drawing reuses the blocks the last one gave back whichever thread reads
// which part: left to the heap, each reading thread's heap would keep the
// most it ever held, and the process would grow edit after edit.
#include <cstddef>

namespace zen {

class EntityMemory {
public:
  // The size and alignment of a block; an entity placed in one is found back
  // from its own address.
  static constexpr std::size_t kBlock = std::size_t{1} << 16;
  // The alignment entities are placed at: every entity class needs no more.
  static constexpr std::size_t kAlign = alignof(double);

  EntityMemory() = default;
  // Lets go of the block being filled: it goes back to the pool once its
  // entities are gone.
  ~EntityMemory();
  EntityMemory(const EntityMemory&) = delete;
  EntityMemory& operator=(const EntityMemory&) = delete;

  // Room for one entity of `size` bytes in the block being filled (a new
  // block when it has too little left); null for an entity too large for a
  // block, which then comes from the heap.
  void* place(std::size_t size);
  // Whether `p` lies in the block being filled.
  bool in_current_block(const void* p) const;
  // The entity placed at `p` is gone; with `count`, as many entities of the
  // block `p` lies in are, given back at once.
  static void release(void* p, std::size_t count = 1);

  // The memory that entities made on this thread (and the lists of a part
  // of a read) are placed in, or null (the heap).
  static EntityMemory* of_this_thread();
  // While alive, the entities made on this thread are placed in `memory`.
  class OnThisThread {
  public:
    explicit OnThisThread(EntityMemory& memory);
    ~OnThisThread();
    OnThisThread(const OnThisThread&) = delete;
    OnThisThread& operator=(const OnThisThread&) = delete;

  private:
    EntityMemory* previous_;
  };

  // Blocks kept in the pool for the next drawing, for tests.
  static std::size_t pooled_blocks();

private:
  void let_go();
  std::byte* block_ = nullptr;
  std::size_t used_ = 0;
};

}  // namespace zen
