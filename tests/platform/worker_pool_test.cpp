#include "platform/worker_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace zen {
namespace {

TEST(WorkerPool, EveryJobRunsOnceOnThePoolsThreadsWhileTheCallerWaits) {
  WorkerPool pool(4);
  for (const std::size_t count : {0u, 1u, 3u, 100u})
    for (const std::size_t most : {1u, 2u, 8u}) {
      std::vector<std::atomic<int>> runs(count);
      std::mutex mutex;
      std::set<std::thread::id> threads;
      pool.run(count, most, [&](std::size_t k) {
        ++runs[k];
        std::lock_guard lock(mutex);
        threads.insert(std::this_thread::get_id());
      });
      for (std::size_t k = 0; k < count; ++k) EXPECT_EQ(runs[k].load(), 1) << count << " " << most << " " << k;
      EXPECT_EQ(threads.count(std::this_thread::get_id()), 0u);
      EXPECT_LE(threads.size(), std::min<std::size_t>(most, 4));
    }
}

TEST(WorkerPool, WorkLeftForLaterIsDoneAndAwaitedAndNotLostAtTheEnd) {
  std::atomic<int> done{0};
  {
    WorkerPool pool(2);
    std::future<void> first = pool.later([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      ++done;
    });
    // Jobs posted meanwhile go on while one thread is busy.
    std::atomic<int> jobs{0};
    pool.run(10, 2, [&](std::size_t) { ++jobs; });
    EXPECT_EQ(jobs.load(), 10);
    first.wait();
    EXPECT_EQ(done.load(), 1);
    pool.later([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      ++done;
    });
  }
  // The pool's end waits for what was posted.
  EXPECT_EQ(done.load(), 2);
}

}  // namespace
}  // namespace zen
