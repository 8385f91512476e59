#include "platform/worker_pool.h"

#include <algorithm>
#include <atomic>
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

WorkerPool::WorkerPool(std::size_t threads) : size_(std::max<std::size_t>(threads, 1)) {}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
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
  std::unique_lock lock(mutex_);
  while (true) {
    if (!urgent_.empty() || !tasks_.empty()) {
      std::deque<std::function<void()>>& from = urgent_.empty() ? tasks_ : urgent_;
      std::function<void()> task = std::move(from.front());
      from.pop_front();
      lock.unlock();
      task();
      // The task's captures go before the lock is taken again.
      task = nullptr;
      lock.lock();
      continue;
    }
    // Only once every task posted has been taken does a thread leave.
    if (stopping_) return;
    ++sleeping_;
    wake_.wait(lock);
    --sleeping_;
  }
}

bool WorkerPool::post(std::function<void()> task, bool urgent) {
  bool wake = false;
  {
    std::lock_guard lock(mutex_);
    if (!started_) start();
    if (threads_.empty() || stopping_) return false;
    (urgent ? urgent_ : tasks_).push_back(std::move(task));
    // A thread counted as sleeping has not yet looked again, or waits: it
    // needs the call. With none asleep, a thread still at work finds the task
    // before it sleeps.
    wake = sleeping_ > 0;
  }
  if (wake) wake_.notify_one();
  return true;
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
