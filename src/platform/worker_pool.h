#pragma once
// Threads kept for work done beside the caller: a large drawing read and
// measured in parts, an old drawing freed, a replaced file closed. Making a
// thread costs tens of microseconds on some systems, and every edit with the
// preview open does all of these: the threads are made once and wait for work.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace zen {

class WorkerPool {
public:
  // The pool of the process, with up to `hardware threads` threads (2 to 8),
  // made when work first comes.
  static WorkerPool& shared();
  // The hardware threads of the machine (at least 1), asked of the system
  // once: asking reads system files.
  static unsigned hardware_threads();

  explicit WorkerPool(std::size_t threads);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  std::size_t size() const { return size_; }
  // Calls job(0) .. job(count - 1), each once, on up to `most` of the pool's
  // threads at once, and returns when all have returned. The calling thread
  // only waits: what each job allocates comes from the memory of a pool
  // thread. Jobs must not throw. With no thread to be had, the jobs run here.
  void run(std::size_t count, std::size_t most, const std::function<void(std::size_t)>& job);
  // Runs the job on a pool thread; the future is ready when it has run. With
  // no thread to be had, it runs here before this returns.
  std::future<void> later(std::function<void()> job);
  // As later(), taken before every job of later() still waiting: work that
  // someone waits for goes ahead of work done on the side.
  std::future<void> first(std::function<void()> job);

private:
  void start();
  void serve();
  bool post(std::function<void()> task, bool urgent = false);
  std::future<void> schedule(std::function<void()> job, bool urgent);

  std::size_t size_;
  // The tasks waiting and the pool's end, under the mutex. A thread that
  // finds no task sleeps on `wake_` and takes no processor time until one is
  // posted: on a machine whose other programs need the processors, a thread
  // that watched for work would take their time and lose its own.
  std::mutex mutex_;
  std::condition_variable wake_;
  std::size_t sleeping_ = 0;
  std::deque<std::function<void()>> tasks_;
  std::deque<std::function<void()>> urgent_;  // taken before tasks_
  std::vector<std::thread> threads_;
  bool started_ = false;
  bool stopping_ = false;
};

}  // namespace zen
