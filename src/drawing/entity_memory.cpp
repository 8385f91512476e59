#include "drawing/entity_memory.h"
#include "platform/memory.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <new>
#include <vector>

// Under the address sanitizer a block in the pool is poisoned, so that an
// entity used after its drawing gave its blocks back is reported.
#if defined(__SANITIZE_ADDRESS__)
#define ZEN_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZEN_ASAN 1
#endif
#endif
#if defined(ZEN_ASAN)
#include <sanitizer/asan_interface.h>
#define ZEN_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define ZEN_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define ZEN_POISON(p, n) ((void)(p), (void)(n))
#define ZEN_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace zen {

namespace {

// At the start of each block: how many hold it, its entities and, while it is
// being filled, the memory filling it.
struct BlockHead {
  std::atomic<std::size_t> holders{0};
};
constexpr std::size_t kHead = 64;
static_assert(sizeof(BlockHead) <= kHead);

// Blocks no drawing holds, kept for the next one; beyond this many their
// memory is handed back to the system.
constexpr std::size_t kMostPooled = 16384;

class BlockPool {
public:
  std::byte* take() {
    {
      std::lock_guard lock(mutex_);
      if (!free_.empty()) {
        std::byte* b = free_.back();
        free_.pop_back();
        ZEN_UNPOISON(b, EntityMemory::kBlock);
        return b;
      }
#if !defined(ZEN_ASAN)
      if (!emptied_.empty()) {
        std::byte* b = emptied_.back();
        emptied_.pop_back();
        return b;
      }
      // New blocks are cut from runs of large pages: a drawing's entities
      // fill them at once, and a large page costs one fault where small ones
      // cost one each.
      if (cut_ == cut_end_) {
        if (auto* run = static_cast<std::byte*>(platform::take_large_pages())) {
          cut_ = run;
          cut_end_ = run + platform::kLargePage;
          const auto at = reinterpret_cast<std::uintptr_t>(run);
          runs_.insert(std::upper_bound(runs_.begin(), runs_.end(), at), at);
        }
      }
      if (cut_ != cut_end_) {
        std::byte* b = cut_;
        cut_ += EntityMemory::kBlock;
        return b;
      }
#endif
    }
    return new_block();
  }
  void give_back(std::byte* b) {
    {
      std::lock_guard lock(mutex_);
      if (free_.size() < kMostPooled) {
        ZEN_POISON(b, EntityMemory::kBlock);
        free_.push_back(b);
        return;
      }
#if !defined(ZEN_ASAN)
      if (cut_from_runs(b)) {
        // A block of a run stays where it is; its pages go back.
        platform::drop_pages(b, EntityMemory::kBlock);
        emptied_.push_back(b);
        return;
      }
#endif
    }
    ::operator delete(b, std::align_val_t{EntityMemory::kBlock});
  }
  std::size_t size() {
    std::lock_guard lock(mutex_);
    return free_.size();
  }

private:
  static std::byte* new_block() {
    return static_cast<std::byte*>(::operator new(EntityMemory::kBlock, std::align_val_t{EntityMemory::kBlock}));
  }
  std::mutex mutex_;
  std::vector<std::byte*> free_;
#if !defined(ZEN_ASAN)
  // Under the lock: whether the block was cut from a run (else it came from the heap).
  bool cut_from_runs(const std::byte* b) const {
    const auto at = reinterpret_cast<std::uintptr_t>(b) & ~(std::uintptr_t{platform::kLargePage} - 1);
    return std::binary_search(runs_.begin(), runs_.end(), at);
  }
  std::vector<std::byte*> emptied_;  // blocks of runs whose pages went back
  std::vector<std::uintptr_t> runs_;  // the runs' starts, sorted
  std::byte* cut_ = nullptr;
  std::byte* cut_end_ = nullptr;
#endif
};

// Never destroyed: entities of a drawing still alive at exit give their
// blocks back to it.
BlockPool& pool() {
  static BlockPool* const p = new BlockPool;
  return *p;
}

BlockHead& head_of(std::byte* block) { return *reinterpret_cast<BlockHead*>(block); }

void drop_holder(std::byte* block, std::size_t count = 1) {
  if (head_of(block).holders.fetch_sub(count, std::memory_order_acq_rel) == count) {
    head_of(block).~BlockHead();
    pool().give_back(block);
  }
}

thread_local EntityMemory* this_thread_memory = nullptr;

}  // namespace

EntityMemory::~EntityMemory() { let_go(); }

void EntityMemory::let_go() {
  if (block_) drop_holder(block_);
  block_ = nullptr;
  used_ = 0;
}

void* EntityMemory::place(std::size_t size) {
  const std::size_t n = (size + kAlign - 1) / kAlign * kAlign;
  if (n > kBlock - kHead) return nullptr;
  if (!block_ || kBlock - used_ < n) {
    let_go();
    block_ = pool().take();
    // The memory filling the block holds it until it moves on.
    new (block_) BlockHead;
    head_of(block_).holders.store(1, std::memory_order_relaxed);
    used_ = kHead;
  }
  void* p = block_ + used_;
  used_ += n;
  head_of(block_).holders.fetch_add(1, std::memory_order_relaxed);
  return p;
}

bool EntityMemory::in_current_block(const void* p) const {
  if (!block_) return false;
  const auto a = reinterpret_cast<std::uintptr_t>(p);
  const auto b = reinterpret_cast<std::uintptr_t>(block_);
  return a >= b + kHead && a < b + used_;
}

void EntityMemory::release(void* p, std::size_t count) {
  if (count == 0) return;
  drop_holder(reinterpret_cast<std::byte*>(reinterpret_cast<std::uintptr_t>(p) & ~(kBlock - 1)), count);
}

EntityMemory* EntityMemory::of_this_thread() { return this_thread_memory; }

EntityMemory::OnThisThread::OnThisThread(EntityMemory& memory) : previous_(this_thread_memory) {
  this_thread_memory = &memory;
}

EntityMemory::OnThisThread::~OnThisThread() { this_thread_memory = previous_; }

std::size_t EntityMemory::pooled_blocks() { return pool().size(); }

}  // namespace zen
