#include "vcl/Strings.h"

#include <sys/mman.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>
#include <utility>

namespace vcl {
namespace {

// Blocks this big are mapped by the allocator on their own: transparent huge
// pages then cut the page faults of filling them by a factor of 512.
constexpr size_t kHugeBlock = size_t{8} << 20;

}  // namespace

TStrings::TStrings(const TStrings& other) : starts_(other.starts_) {
  Reserve(other.size_);
  if (other.size_) std::memcpy(text_, other.text_, other.size_);
  size_ = other.size_;
}

TStrings& TStrings::operator=(const TStrings& other) {
  if (this != &other) *this = TStrings(other);
  return *this;
}

TStrings::TStrings(TStrings&& other) noexcept
    : text_(std::exchange(other.text_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)),
      starts_(std::exchange(other.starts_, {0})) {}

TStrings& TStrings::operator=(TStrings&& other) noexcept {
  if (this != &other) {
    std::free(text_);
    text_ = std::exchange(other.text_, nullptr);
    size_ = std::exchange(other.size_, 0);
    capacity_ = std::exchange(other.capacity_, 0);
    starts_ = std::exchange(other.starts_, {0});
  }
  return *this;
}

TStrings::~TStrings() {
  std::free(text_);
}

void TStrings::Reserve(size_t capacity) {
  if (capacity <= capacity_) return;
  // realloc, not new[]: nothing is cleared, and a big block grows by
  // remapping its pages instead of copying them.
  void* grown = std::realloc(text_, capacity);
  if (!grown) throw std::bad_alloc();
  text_ = static_cast<char*>(grown);
  capacity_ = capacity;
#ifdef MADV_HUGEPAGE
  if (capacity >= kHugeBlock) madvise(text_, capacity, MADV_HUGEPAGE);  // a hint; failing is fine
#endif
}

void TStrings::Add(std::string_view line) {
  if (line.size() + 1 > RoomForText()) throw std::length_error("line list is full");
  const size_t needed = size_ + line.size() + 1;
  if (needed > capacity_) Reserve(std::max(needed, capacity_ + capacity_ / 2));
  if (!line.empty()) std::memcpy(text_ + size_, line.data(), line.size());
  text_[size_ + line.size()] = '\n';
  size_ = needed;
  starts_.push_back(static_cast<uint32_t>(size_));
}

void TStrings::AddText(std::string_view text) {
  if (text.empty()) return;
  size_t lines = 0;
  for (const char* p = text.data(), *end = p + text.size();
       (p = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p))));
       ++p) {
    ++lines;
  }
  const bool unended = text.back() != '\n';
  if (text.size() + unended > RoomForText() || lines + unended > RoomForLines()) {
    throw std::length_error("line list is full");
  }
  starts_.reserve(starts_.size() + lines + unended);
  char* block = AppendBlock(text.size() + unended);
  std::memcpy(block, text.data(), text.size());
  if (unended) block[text.size()] = '\n';
  const char* const end = block + text.size() + unended;
  for (const char* p = block; p < end;) {
    p = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p))) + 1;
    starts_.push_back(static_cast<uint32_t>(p - text_));
  }
}

void TStrings::Clear() {
  size_ = 0;
  starts_.assign(1, 0);
}

char* TStrings::AppendBlock(size_t size) {
  if (size > RoomForText()) throw std::length_error("line list is full");
  Reserve(size_ + size);
  char* block = text_ + size_;
  size_ += size;
  return block;
}

}  // namespace vcl
