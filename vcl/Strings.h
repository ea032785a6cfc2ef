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
// byte. The index keeps one byte a line, its length (kLong for a line of
// 255 bytes or more, whose length is kept aside), and where every 16th line
// starts: a list of millions of lines costs a few allocations and about
// 1.25 bytes a line, where offsets of 4 bytes would cost the system three
// times the memory to clear as it is first written. A line's length is
// read in constant time; where it starts, from its group's start and the
// lengths of at most 15 lines before it. ForEach walks the lines in order at
// the cost of their lengths alone. The text holds at most kMaxTextBytes.
class TStrings {
 public:
  static constexpr size_t kMaxTextBytes = std::numeric_limits<uint32_t>::max() - 1;
  static constexpr size_t kGroup = 16;

  TStrings() = default;
  // Copies only: a moved-from list would keep the offset of text it no
  // longer has.
  TStrings(const TStrings&) = default;
  TStrings& operator=(const TStrings&) = default;

  int Count() const { return static_cast<int>(lengths_.size()); }
  AnsiString Get(int index) const { return AnsiString(View(index)); }
  // The line without a copy.
  std::string_view View(int index) const {
    return std::string_view(text_.data() + Start(static_cast<size_t>(index)), Length(index));
  }
  // Its length alone, for scans that look at few lines' bytes.
  size_t Length(int index) const {
    const uint8_t length = lengths_[static_cast<size_t>(index)];
    return length != kLong ? length : LongLength(static_cast<size_t>(index));
  }
  // Calls visit(index, line) for every line from `first` on, in order: a
  // scan of the whole list at the cost of reading each line's length.
  template <class Visit>
  void ForEach(int first, Visit&& visit) const {
    const auto count = lengths_.size();
    auto i = static_cast<size_t>(first);
    if (i >= count) return;
    const char* const text = text_.data();
    size_t start = Start(i);
    const LongLine* next_long = FirstLongFrom(i);
    for (; i < count; ++i) {
      size_t length = lengths_[i];
      if (length == kLong) length = (next_long++)->length;
      visit(static_cast<int>(i), std::string_view(text + start, length));
      start += length + 1;
    }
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
  char* Block() { return text_.data() + indexed_; }
  size_t BlockBytes() const { return text_.size() - indexed_; }
  void ShrinkBlock(size_t unused) { text_.resize(text_.size() - unused); }
  void AddLinesOfBlock(size_t max_lines);
  // The same, unless the block holds either byte: then it adds no line and
  // returns false, and the block stays for the caller to rework. Costs no
  // more than AddLinesOfBlock.
  bool AddLinesOfBlockWithout(char refused, char also_refused, size_t max_lines);
  void EndBlock() { text_.resize(indexed_); }
  // The lines the index can still count.
  size_t RoomForLines() const {
    return static_cast<size_t>(std::numeric_limits<int>::max()) - static_cast<size_t>(Count());
  }

  // Heap bytes held, for the memory benchmark.
  size_t CapacityBytes() const {
    return text_.capacity() + lengths_.capacity() + group_starts_.capacity() * sizeof(uint32_t) +
           long_lines_.capacity() * sizeof(LongLine);
  }

 private:
  static constexpr uint8_t kLong = 255;
  struct LongLine {
    uint32_t line, length;
  };

  size_t Start(size_t index) const;
  size_t LongLength(size_t index) const;
  const LongLine* FirstLongFrom(size_t index) const;
  // Indexes the line of `length` bytes that starts at indexed_.
  void AppendLine(size_t length);
  // Indexes the lines whose ends (the offsets after their LFs) are
  // `ends[0..n)`, in order, after indexed_, which ends[-1] holds too.
  void AppendLines(const uint32_t* ends, size_t n);
  bool AddLines(size_t max_lines, const char* refused);

  PlainBuffer<char> text_;
  PlainBuffer<uint8_t> lengths_;
  PlainBuffer<uint32_t> group_starts_;  // where line kGroup * g starts
  PlainBuffer<LongLine> long_lines_;    // the lines of kLong bytes or more, in order
  size_t indexed_ = 0;                  // where the text after the last line starts
};

}  // namespace vcl
