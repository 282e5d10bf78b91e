// MaestroTextBytes: the bytes of a piece of Maestro text as the splitter reads them in, in a block
// that grows without the zero fill and the copy of a std::string's growth.
#ifndef QZ_MAESTRO_QZMAESTROTEXTBYTES_H
#define QZ_MAESTRO_QZMAESTROTEXTBYTES_H

#include <cstddef>      // for size_t
#include <cstdlib>      // for std::free, std::realloc
#include <cstring>      // for std::memcpy
#include <new>          // for std::bad_alloc
#include <string_view>  // for std::string_view
#include <utility>      // for std::exchange, std::swap

namespace QZMaestro {

// An entry of 10^5 atoms is a text of megabytes, read into the splitter's room 16 KiB at a time:
// a std::string would zero each byte of room before the read overwrites it, and copy the text at
// every doubling. The room here is left as it was until written, and grows by realloc, which
// moves a large block by remapping its pages.
class MaestroTextBytes {
 public:
  MaestroTextBytes() = default;
  explicit MaestroTextBytes(std::string_view text) {
    resize(text.size());
    if (!text.empty()) std::memcpy(data_, text.data(), text.size());
  }
  MaestroTextBytes(MaestroTextBytes&& other) noexcept
      : data_(std::exchange(other.data_, nullptr)),
        size_(std::exchange(other.size_, 0)),
        capacity_(std::exchange(other.capacity_, 0)) {}
  MaestroTextBytes& operator=(MaestroTextBytes&& other) noexcept {
    MaestroTextBytes taken(std::move(other));
    swap(taken);
    return *this;
  }
  MaestroTextBytes(const MaestroTextBytes&) = delete;
  MaestroTextBytes& operator=(const MaestroTextBytes&) = delete;
  ~MaestroTextBytes() { std::free(data_); }

  // Never null, as a std::string's, so that copies of no bytes may take it.
  char* data() { return data_ ? data_ : noBytes_; }
  const char* data() const { return data_ ? data_ : noBytes_; }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  std::string_view view() const { return {data(), size_}; }

  // The bytes past the old size hold whatever the block held there: the caller writes them.
  void resize(size_t count) {
    if (count > capacity_) Grow(count);
    size_ = count;
  }

  void swap(MaestroTextBytes& other) noexcept {
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    std::swap(capacity_, other.capacity_);
  }

 private:
  void Grow(size_t count) {
    const size_t capacity = count > 2 * capacity_ ? count : 2 * capacity_;
    void* grown = std::realloc(data_, capacity);
    if (!grown) throw std::bad_alloc();
    data_ = static_cast<char*>(grown);
    capacity_ = capacity;
  }

  inline static char noBytes_[1] = {};
  char* data_ = nullptr;
  size_t size_ = 0;
  size_t capacity_ = 0;
};

}  // namespace QZMaestro

#endif
