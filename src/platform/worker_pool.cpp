#include "platform/worker_pool.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <system_error>

namespace zen {

unsigned WorkerPool::hardware_threads() {
  static const unsigned threads = std::max(std::thread::hardware_concurrency(), 1u);
  return threads;
}

WorkerPool& WorkerPool::shared() {
  static WorkerPool pool(std::clamp<std::size_t>(hardware_threads(), 2, 8));
  return pool;
}

// How long the watching thread looks for work before it sleeps: longer than
// a drawing takes to write one piece.
constexpr std::chrono::microseconds kWatch{5000};

// With two hardware threads or fewer, a thread that watches takes the time
// of the one that works: threads then only sleep.
WorkerPool::WorkerPool(std::size_t threads)
    : size_(std::max<std::size_t>(threads, 1)), watch_(hardware_threads() > 2) {}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  signal(static_cast<int>(threads_.size()));
  // What was posted is done first: a drawing being freed is freed.
  for (std::thread& t : threads_) t.join();
}

void WorkerPool::start() {
  // Under the lock: the threads are made once.
  started_ = true;
  try {
    threads_.reserve(size_);
    for (std::size_t i = 0; i < size_; ++i) threads_.emplace_back([this] { serve(); });
  } catch (const std::system_error&) {
    // Fewer threads, or none: posting then answers false.
  }
}

void WorkerPool::serve() {
  while (true) {
    // One count for each task posted, and one for each thread when the pool
    // stops: a thread that finds nothing to do then leaves.
    await();
    std::function<void()> task;
    {
      std::lock_guard lock(mutex_);
      std::deque<std::function<void()>>& from = urgent_.empty() ? tasks_ : urgent_;
      if (from.empty()) {
        if (stopping_) return;
        continue;
      }
      task = std::move(from.front());
      from.pop_front();
    }
    task();
  }
}

bool WorkerPool::post(std::function<void()> task, bool urgent) {
  {
    std::lock_guard lock(mutex_);
    if (!started_) start();
    if (threads_.empty() || stopping_) return false;
    (urgent ? urgent_ : tasks_).push_back(std::move(task));
  }
  signal(1);
  return true;
}

void WorkerPool::signal(int n) {
  // A single task that the watching thread will take needs no waking: it
  // takes the count after it stops watching if not before.
  if (ready_.fetch_add(n) + n == 1 && n == 1 && watching_.load()) return;
  if (n == 1) ready_.notify_one();
  else ready_.notify_all();
}

bool WorkerPool::take() {
  int c = ready_.load();
  while (c > 0)
    if (ready_.compare_exchange_weak(c, c - 1)) return true;
  return false;
}

void WorkerPool::await() {
  if (watch_ && !watching_.exchange(true)) {
    const auto until = std::chrono::steady_clock::now() + kWatch;
    for (unsigned i = 1;; ++i) {
      if (take()) {
        watching_.store(false);
        return;
      }
      if (i % 64 == 0 && std::chrono::steady_clock::now() >= until) break;
#if defined(__x86_64__) || defined(__i386__)
      __builtin_ia32_pause();
#else
      std::this_thread::yield();
#endif
    }
    watching_.store(false);
  }
  while (!take()) ready_.wait(0);
}

void WorkerPool::run(std::size_t count, std::size_t most, const std::function<void(std::size_t)>& job) {
  if (count == 0) return;
  // The jobs are taken in turn by the threads that help, until none is left.
  struct Shared {
    std::atomic<std::size_t> next{0};
    std::size_t helping = 0;
    std::mutex mutex;
    std::condition_variable done;
  } shared;
  const auto help = [&shared, &job, count] {
    for (std::size_t i; (i = shared.next.fetch_add(1)) < count;) job(i);
    std::lock_guard lock(shared.mutex);
    if (--shared.helping == 0) shared.done.notify_one();
  };
  const std::size_t helpers = std::min({count, std::max<std::size_t>(most, 1), size_});
  std::size_t posted = 0;
  for (; posted < helpers; ++posted) {
    {
      std::lock_guard lock(shared.mutex);
      ++shared.helping;
    }
    if (!post(help)) {
      std::lock_guard lock(shared.mutex);
      --shared.helping;
      break;
    }
  }
  // Every thread that helps goes on until no job is left; with none to be
  // had, the jobs are done here.
  if (posted == 0)
    for (std::size_t i; (i = shared.next.fetch_add(1)) < count;) job(i);
  std::unique_lock lock(shared.mutex);
  shared.done.wait(lock, [&shared] { return shared.helping == 0; });
}

std::future<void> WorkerPool::later(std::function<void()> job) { return schedule(std::move(job), false); }

std::future<void> WorkerPool::first(std::function<void()> job) { return schedule(std::move(job), true); }

std::future<void> WorkerPool::schedule(std::function<void()> job, bool urgent) {
  auto task = std::make_shared<std::packaged_task<void()>>(std::move(job));
  std::future<void> ready = task->get_future();
  if (!post([task] { (*task)(); }, urgent)) (*task)();
  return ready;
}

}  // namespace zen
