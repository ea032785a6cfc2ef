#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "vcl/AnsiString.h"

namespace vcl {

// An ordered list of byte strings, as a memo keeps its lines. All lines share
// one buffer, so a list of millions of lines costs two allocations, not one
// per line, and Get is a constant-time copy.
class TStrings {
 public:
  int Count() const { return static_cast<int>(ends_.size()); }
  AnsiString Get(int index) const { return AnsiString(View(index)); }
  // The line without a copy, for scans that only read.
  std::string_view View(int index) const {
    const size_t begin = index == 0 ? 0 : ends_[index - 1];
    return std::string_view(bytes_).substr(begin, ends_[index] - begin);
  }
  void Add(std::string_view line) {
    bytes_.append(line);
    ends_.push_back(bytes_.size());
  }
  // Room for lines_bytes more bytes of text, so that a loader that knows its
  // input size grows the buffer once.
  void Reserve(size_t line_bytes) { bytes_.reserve(bytes_.size() + line_bytes); }
  void Clear() {
    bytes_.clear();
    ends_.clear();
  }
  // Heap bytes held, for the memory benchmark.
  size_t CapacityBytes() const {
    return bytes_.capacity() + ends_.capacity() * sizeof(size_t);
  }

 private:
  std::string bytes_;
  std::vector<size_t> ends_;  // ends_[i] is one past line i's last byte
};

}  // namespace vcl
