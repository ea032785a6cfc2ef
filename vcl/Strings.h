#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

#include "vcl/AnsiString.h"
#include "vcl/PlainBuffer.h"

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

  TStrings() { starts_.push_back(0); }
  // Copies only: a moved-from list would have no index at all.
  TStrings(const TStrings&) = default;
  TStrings& operator=(const TStrings&) = default;

  int Count() const { return static_cast<int>(starts_.size()) - 1; }
  AnsiString Get(int index) const { return AnsiString(View(index)); }
  // The line without a copy, for scans that only read.
  std::string_view View(int index) const {
    const uint32_t begin = starts_[static_cast<size_t>(index)];
    return std::string_view(text_.data() + begin,
                            starts_[static_cast<size_t>(index) + 1] - begin - 1);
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
  // RoomForText()), found at Block(); they are not cleared first, since the
  // loader overwrites them. ShrinkBlock gives back the block's unused tail.
  // AddLinesOfBlock then adds the block's lines, each ending at LF (the last
  // one too), at most `max_lines` of them, and gives back the rest of the
  // block; EndBlock gives back all of it. A new block may move the text.
  size_t TextBytes() const { return text_.size(); }
  size_t RoomForText() const { return kMaxTextBytes - text_.size(); }
  char* AppendBlock(size_t size);
  // Room for a block to grow to `size` more bytes in steps, so that no step
  // moves the text; nothing is written or made present.
  void ReserveText(size_t size) { text_.ReserveMore(size); }
  char* Block() { return text_.data() + starts_.back(); }
  size_t BlockBytes() const { return text_.size() - starts_.back(); }
  void ShrinkBlock(size_t unused) { text_.resize(text_.size() - unused); }
  void AddLinesOfBlock(size_t max_lines);
  // The same, unless the block holds either byte: then it adds no line and
  // returns false, and the block stays for the caller to rework. Costs no
  // more than AddLinesOfBlock.
  bool AddLinesOfBlockWithout(char refused, char also_refused, size_t max_lines);
  void EndBlock() { text_.resize(starts_.back()); }
  // The lines the index can still count.
  size_t RoomForLines() const {
    return static_cast<size_t>(std::numeric_limits<int>::max()) - static_cast<size_t>(Count());
  }

  // Heap bytes held, for the memory benchmark.
  size_t CapacityBytes() const { return text_.capacity() + starts_.capacity() * sizeof(uint32_t); }

 private:
  bool AddLines(size_t max_lines, const char* refused);

  PlainBuffer<char> text_;
  PlainBuffer<uint32_t> starts_;  // line i is [starts_[i], starts_[i + 1] - 1)
};

}  // namespace vcl
