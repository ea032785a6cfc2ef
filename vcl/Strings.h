#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "vcl/AnsiString.h"

namespace vcl {

// An ordered list of byte strings, as a memo keeps its lines. All lines live
// in one buffer and each is a piece of it (8 bytes a line), so a list of
// millions of lines costs a few allocations, not one per line, and Get is a
// constant-time copy. The buffer holds at most kMaxTextBytes.
class TStrings {
 public:
  static constexpr size_t kMaxTextBytes = std::numeric_limits<uint32_t>::max();

  int Count() const { return static_cast<int>(pieces_.size()); }
  AnsiString Get(int index) const { return AnsiString(View(index)); }
  // The line without a copy, for scans that only read.
  std::string_view View(int index) const {
    const Piece p = pieces_[static_cast<size_t>(index)];
    return std::string_view(text_.data() + p.begin, p.length);
  }
  void Add(std::string_view line) {
    if (line.size() > kMaxTextBytes - text_.size()) throw std::length_error("line list is full");
    pieces_.push_back({static_cast<uint32_t>(text_.size()), static_cast<uint32_t>(line.size())});
    text_.append(line);
  }
  void Clear() {
    text_.clear();
    pieces_.clear();
  }

  // The bulk path for loaders, which saves a copy per line: AppendBlock
  // gives `size` writable bytes at the end of the buffer (at most
  // RoomForText()); ShrinkBlock gives back the unused tail of that block;
  // AddFromBlock adds a line lying inside the last block. A new block
  // invalidates pointers into the previous one.
  size_t TextBytes() const { return text_.size(); }
  size_t RoomForText() const { return kMaxTextBytes - text_.size(); }
  char* AppendBlock(size_t size) {
    if (size > RoomForText()) throw std::length_error("line list is full");
    const size_t at = text_.size();
    text_.resize(at + size);
    return text_.data() + at;
  }
  void ShrinkBlock(size_t unused) { text_.resize(text_.size() - unused); }
  void AddFromBlock(const char* begin, size_t length) {
    pieces_.push_back({static_cast<uint32_t>(begin - text_.data()), static_cast<uint32_t>(length)});
  }
  void ReserveLines(size_t more) { pieces_.reserve(pieces_.size() + more); }

  // Heap bytes held, for the memory benchmark.
  size_t CapacityBytes() const { return text_.capacity() + pieces_.capacity() * sizeof(Piece); }

 private:
  struct Piece {
    uint32_t begin;
    uint32_t length;
  };
  std::string text_;
  std::vector<Piece> pieces_;
};

}  // namespace vcl
