#include "platform/worker_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <latch>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace zen::platform_worker_pool_test {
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
    // (The latches outlive the pool's threads.)
    std::latch started(1), released(1), busy(2), freed(1);
    WorkerPool pool(2);
    // The first job holds its thread until the jobs posted after it are done.
    std::future<void> first = pool.later([&] {
      started.count_down();
      released.wait();
      ++done;
    });
    started.wait();
    // Jobs posted meanwhile go on while one thread is busy.
    std::atomic<int> jobs{0};
    pool.run(10, 2, [&](std::size_t) {
      if (++jobs == 10) released.count_down();
    });
    EXPECT_EQ(jobs.load(), 10);
    first.wait();
    EXPECT_EQ(done.load(), 1);
    // The last job is posted while both threads are busy: it waits its turn.
    for (int i = 0; i < 2; ++i)
      pool.later([&] {
        busy.count_down();
        freed.wait();
      });
    busy.wait();
    pool.later([&] { ++done; });
    freed.count_down();
  }
  // The pool's end waits for what was posted.
  EXPECT_EQ(done.load(), 2);
}

// Work posted just as a thread finishes, while it goes to sleep and long
// after it sleeps must each find a thread, and work posted together must find
// as many threads as it asks for.
TEST(WorkerPool, WorkPostedWhileAThreadWatchesOrSleepsIsNeverLeftWaiting) {
  WorkerPool pool(4);
  const auto gotowe = [](std::future<void>& f) {
    f.wait();
    return f.valid();
  };
  for (const int przerwa_us : {0, 50, 1000, 4900, 5000, 5100, 7000}) {
    for (int i = 0; i < 20; ++i) {
      std::future<void> f = pool.later([] {});
      ASSERT_TRUE(gotowe(f)) << przerwa_us << " " << i;
      std::this_thread::sleep_for(std::chrono::microseconds(przerwa_us));
    }
    // Four jobs that can only end together: each needs a thread of its own.
    std::latch razem(4);
    pool.run(4, 4, [&](std::size_t) { razem.arrive_and_wait(); });
    ASSERT_TRUE(razem.try_wait()) << przerwa_us;
  }
  // Several threads posting at once.
  std::vector<std::thread> poszczacy;
  std::atomic<int> zrobione{0};
  for (int t = 0; t < 4; ++t)
    poszczacy.emplace_back([&] {
      for (int i = 0; i < 200; ++i) {
        std::future<void> f = pool.later([&] { ++zrobione; });
        if (!gotowe(f)) return;
      }
    });
  for (std::thread& t : poszczacy) t.join();
  EXPECT_EQ(zrobione.load(), 800);
}

}  // namespace
}  // namespace zen::platform_worker_pool_test
