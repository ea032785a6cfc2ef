#pragma once

#include <sched.h>

#include <exception>
#include <functional>
#include <system_error>
#include <thread>
#include <utility>

namespace velmor {

// Runs a piece of the start on a thread of its own, so that it goes on while
// the main thread does another (connecting to the display); Wait() joins it
// and throws what it threw. Where the process has one processor to run on,
// or no thread can be had, the piece runs in Wait(), as it would have
// without this: on one processor the threads would only take turns.
class InAdvance {
 public:
  explicit InAdvance(std::function<void()> piece) : piece_(std::move(piece)) {
    if (Processors() < 2) return;
    try {
      thread_ = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
    }
  }
  ~InAdvance() {
    if (thread_.joinable()) thread_.join();
  }
  InAdvance(const InAdvance&) = delete;
  InAdvance& operator=(const InAdvance&) = delete;

  void Wait() {
    if (thread_.joinable()) {
      thread_.join();
    } else if (piece_) {
      Run();
    }
    if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
  }

 private:
  // The processors this process may run on (taskset, a container's share).
  static int Processors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return CPU_COUNT(&set);
    return static_cast<int>(std::thread::hardware_concurrency());
  }

  void Run() {
    try {
      std::exchange(piece_, nullptr)();
    } catch (...) {
      failure_ = std::current_exception();
    }
  }

  std::function<void()> piece_;
  std::exception_ptr failure_;
  std::thread thread_;
};

}  // namespace velmor
