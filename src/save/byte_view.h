#pragma once

#include <cstddef>
#include <cstdint>

namespace quorvel {

// A read-only window on a byte buffer that knows its own length. Every read of
// the save image goes through one of these. A read that does not lie wholly
// inside the window yields 0 and touches nothing outside the buffer; code that
// must tell a short buffer from a zero field asks `contains` first.
class byte_view {
 public:
  byte_view() = default;
  byte_view(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  const std::uint8_t* data() const { return data_; }
  std::size_t size() const { return size_; }

  // True if [offset, offset + length) lies inside the window.
  bool contains(std::size_t offset, std::size_t length) const {
    return offset <= size_ && length <= size_ - offset;
  }

  // The window [offset, offset + length); an empty window if it does not fit.
  byte_view sub(std::size_t offset, std::size_t length) const {
    return contains(offset, length) ? byte_view(data_ + offset, length) : byte_view();
  }

  std::uint8_t u8(std::size_t offset) const { return contains(offset, 1) ? data_[offset] : 0; }

  // Little-endian fields.
  std::uint16_t u16(std::size_t offset) const {
    if (!contains(offset, 2)) return 0;
    return static_cast<std::uint16_t>(data_[offset] | data_[offset + 1] << 8);
  }
  std::uint32_t u32(std::size_t offset) const {
    if (!contains(offset, 4)) return 0;
    return static_cast<std::uint32_t>(data_[offset]) |
           static_cast<std::uint32_t>(data_[offset + 1]) << 8 |
           static_cast<std::uint32_t>(data_[offset + 2]) << 16 |
           static_cast<std::uint32_t>(data_[offset + 3]) << 24;
  }

  // The sum, modulo 2^32, of the `count` little-endian u32 words from
  // `offset`; words outside the window count as 0, like u32. The bounds are
  // checked once for the whole run, so that summing a section stays cheap.
  std::uint32_t u32_sum(std::size_t offset, std::size_t count) const {
    if (count > size_ / 4 || !contains(offset, count * 4)) {
      std::uint32_t sum = 0;
      for (std::size_t i = 0; i < count && offset + i * 4 < size_; ++i) sum += u32(offset + i * 4);
      return sum;
    }
    const std::uint8_t* p = data_ + offset;
    constexpr std::size_t lanes = 16;  // four SSE registers of sums, each a load and an add
    std::uint32_t sums[lanes] = {};
    std::size_t i = 0;
    for (; i + lanes <= count; i += lanes) {
      for (std::size_t lane = 0; lane < lanes; ++lane) sums[lane] += word_at(p + (i + lane) * 4);
    }
    for (; i < count; ++i) sums[0] += word_at(p + i * 4);
    std::uint32_t sum = 0;
    for (const std::uint32_t lane_sum : sums) sum += lane_sum;
    return sum;
  }

 private:
  // A little-endian word at `p`, which the caller has checked lies inside.
  static std::uint32_t word_at(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
  }

  const std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
};

// The writable counterpart of byte_view. A write that does not lie wholly
// inside the window writes nothing.
class byte_span {
 public:
  byte_span() = default;
  byte_span(std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  byte_view view() const { return byte_view(data_, size_); }
  std::size_t size() const { return size_; }

  byte_span sub(std::size_t offset, std::size_t length) const {
    return view().contains(offset, length) ? byte_span(data_ + offset, length) : byte_span();
  }

  // Little-endian, low byte first.
  void put_u16(std::size_t offset, std::uint16_t value) const {
    if (!view().contains(offset, 2)) return;
    data_[offset] = static_cast<std::uint8_t>(value & 0xFF);
    data_[offset + 1] = static_cast<std::uint8_t>(value >> 8);
  }

 private:
  std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace quorvel
