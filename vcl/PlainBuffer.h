#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

namespace vcl {

// Asks for huge pages on the whole 2 MiB pages inside a block of 8 MiB or
// more (the allocator maps such a block on its own); a hint that may fail.
void AdviseHugePagesFor(void* block, size_t bytes);
// Prefaults the whole pages inside a block of 1 MiB or more; a hint too.
void PrefaultFor(void* block, size_t bytes);

// A growable array of plain values for big, short-lived-to-fill data (the
// word list's text and index). Unlike std::vector it does not clear what it
// reserves, and it grows with realloc, which moves a big block by remapping
// its pages instead of copying them. Big blocks are advised onto huge
// pages, so that filling them costs few page faults; pages reserved but
// never written cost no memory.
template <class T>
class PlainBuffer {
  static_assert(std::is_trivially_copyable_v<T>);

 public:
  PlainBuffer() = default;
  PlainBuffer(const PlainBuffer& other) { *this = other; }
  PlainBuffer& operator=(const PlainBuffer& other) {
    if (this == &other) return *this;
    size_ = 0;
    Reserve(other.size_);
    if (other.size_) std::memcpy(data_, other.data_, other.size_ * sizeof(T));
    size_ = other.size_;
    return *this;
  }
  PlainBuffer(PlainBuffer&& other) noexcept
      : data_(std::exchange(other.data_, nullptr)),
        size_(std::exchange(other.size_, 0)),
        capacity_(std::exchange(other.capacity_, 0)) {}
  PlainBuffer& operator=(PlainBuffer&& other) noexcept {
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    std::swap(capacity_, other.capacity_);
    return *this;
  }
  ~PlainBuffer() { std::free(data_); }

  T* data() { return data_; }
  const T* data() const { return data_; }
  size_t size() const { return size_; }
  size_t capacity() const { return capacity_; }
  T& operator[](size_t i) { return data_[i]; }
  const T& operator[](size_t i) const { return data_[i]; }
  T& back() { return data_[size_ - 1]; }
  const T& back() const { return data_[size_ - 1]; }

  // Throws std::bad_alloc when there is no memory; the buffer is unchanged.
  void Reserve(size_t capacity) {
    if (capacity <= capacity_) return;
    if (capacity > static_cast<size_t>(-1) / sizeof(T)) throw std::bad_alloc();
    void* grown = std::realloc(data_, capacity * sizeof(T));
    if (!grown) throw std::bad_alloc();
    data_ = static_cast<T*>(grown);
    capacity_ = capacity;
    AdviseHugePagesFor(data_, capacity_ * sizeof(T));
  }
  // Makes the pages of the next `count` values present and writable in one
  // step, instead of one page fault at a time as they are written: for a
  // block that is about to be filled whole.
  void Prefault(size_t count) {
    count = std::min(count, capacity_ - size_);
    PrefaultFor(data_ + size_, count * sizeof(T));
  }
  // Room for `more` further values, growing by half again at least.
  void ReserveMore(size_t more) {
    if (size_ + more > capacity_) Reserve(std::max(size_ + more, capacity_ + capacity_ / 2));
  }
  void push_back(T value) {
    ReserveMore(1);
    data_[size_++] = value;
  }
  // Within the capacity only.
  void resize(size_t size) { size_ = size; }
  // Gives back the capacity beyond the size.
  void ShrinkToFit() {
    if (capacity_ == size_ || size_ == 0) return;
    if (void* shrunk = std::realloc(data_, size_ * sizeof(T))) {
      data_ = static_cast<T*>(shrunk);
      capacity_ = size_;
    }
  }

 private:
  T* data_ = nullptr;
  size_t size_ = 0;
  size_t capacity_ = 0;
};

}  // namespace vcl
