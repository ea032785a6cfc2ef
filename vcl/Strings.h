#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

#include "vcl/AnsiString.h"

namespace vcl {

// An ordered list of byte strings, as a memo keeps its lines. All lines lie
// one after another in one block of text, each followed by one separator
// byte, and the list keeps one 4-byte offset per line: where it starts. A
// line ends one byte before the next one starts, so a list of millions of
// lines costs a few allocations and 4 bytes a line, and Get is a
// constant-time copy. The text holds at most kMaxTextBytes.
class TStrings {
 public:
  static constexpr size_t kMaxTextBytes = std::numeric_limits<uint32_t>::max() - 1;

  TStrings() = default;
  TStrings(const TStrings& other);
  TStrings& operator=(const TStrings& other);
  TStrings(TStrings&& other) noexcept;
  TStrings& operator=(TStrings&& other) noexcept;
  ~TStrings();

  int Count() const { return static_cast<int>(starts_.size()) - 1; }
  AnsiString Get(int index) const { return AnsiString(View(index)); }
  // The line without a copy, for scans that only read.
  std::string_view View(int index) const {
    const uint32_t begin = starts_[static_cast<size_t>(index)];
    return std::string_view(text_ + begin, starts_[static_cast<size_t>(index) + 1] - begin - 1);
  }
  // Its length alone, for scans that look at few lines' bytes.
  size_t Length(int index) const {
    return starts_[static_cast<size_t>(index) + 1] - starts_[static_cast<size_t>(index)] - 1;
  }
  // Throws std::length_error when the text would outgrow kMaxTextBytes.
  void Add(std::string_view line);
  // Adds each line of `text` (each ends at LF; the last needs none), in one
  // copy.
  void AddText(std::string_view text);
  void Clear();

  // The bulk path for loaders, which saves a copy per line. AppendBlock
  // gives `size` writable bytes at the end of the text (at most
  // RoomForText()); they are not cleared first, since the loader overwrites
  // them. ShrinkBlock gives back the unused tail of that block. AddFromBlock
  // then adds the next line: the `length` bytes where the previous line's
  // separator ended, followed by its own separator byte, which must lie in
  // the block too. A new block may move the text.
  size_t TextBytes() const { return size_; }
  size_t RoomForText() const { return kMaxTextBytes - size_; }
  char* AppendBlock(size_t size);
  void ShrinkBlock(size_t unused) { size_ -= unused; }
  // Ends the block after the last line added: the rest of it is given back.
  void EndBlock() { size_ = starts_.back(); }
  char* NextLine() { return text_ + starts_.back(); }
  void AddFromBlock(size_t length) {
    starts_.push_back(starts_.back() + static_cast<uint32_t>(length) + 1);
  }
  // Makes room in the index for `more` lines, so that adding them cannot
  // fail half-way.
  void ReserveLines(size_t more) { starts_.reserve(starts_.size() + more); }
  // The lines the index can still count.
  size_t RoomForLines() const {
    return static_cast<size_t>(std::numeric_limits<int>::max()) - static_cast<size_t>(Count());
  }

  // Heap bytes held, for the memory benchmark.
  size_t CapacityBytes() const { return capacity_ + starts_.capacity() * sizeof(uint32_t); }

 private:
  void Reserve(size_t capacity);

  char* text_ = nullptr;
  size_t size_ = 0;
  size_t capacity_ = 0;
  std::vector<uint32_t> starts_{0};  // line i is [starts_[i], starts_[i + 1] - 1)
};

}  // namespace vcl
