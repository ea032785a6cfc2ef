#pragma once

#include <exception>
#include <functional>
#include <system_error>
#include <thread>
#include <utility>

namespace velmor {

// Runs a piece of the start on a thread of its own, so that it goes on while
// the main thread does another (connecting to the display); Wait() joins it
// and throws what it threw. Where no thread can be had, the piece runs
// in Wait(), as it would have without this.
class InAdvance {
 public:
  explicit InAdvance(std::function<void()> piece) : piece_(std::move(piece)) {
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
