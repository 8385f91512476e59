#pragma once
// Timers that fire on the user-interface thread.
#include <functional>
#include <memory>

namespace zen::platform {

class Timer {
public:
  virtual ~Timer() = default;
  // Interval in milliseconds; changing it restarts a running timer.
  virtual void set_interval(int milliseconds) = 0;
  virtual int interval() const = 0;
  virtual void set_enabled(bool enabled) = 0;
  virtual bool enabled() const = 0;
  // Called every interval while enabled.
  virtual void set_on_timer(std::function<void()> handler) = 0;
};

class Timers {
public:
  virtual ~Timers() = default;
  virtual std::unique_ptr<Timer> create() = 0;
};

}  // namespace zen::platform
