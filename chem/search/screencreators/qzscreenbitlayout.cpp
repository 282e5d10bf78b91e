// Registration order is part of the stored screens' meaning: the permutation entry a name takes is
// its registration index, so nothing here may register a name other than on the caller's request.
#include "chem/search/screencreators/qzscreenbitlayout.h"

#include "chem/search/screenbase/qzscreenbits.h"  // for QZChem::QZScreenNoBit

namespace QZChem {

// Copies bitCount entries, so the caller's array is not needed afterwards. A null permutation
// leaves the table empty, which GetBit takes as the sign to use plain indexes.
QZScreenBitLayout::QZScreenBitLayout(uint32_t bitCount, uint32_t hashedRanges,
                                     uint32_t hashedWidth, const int32_t* permutation)
    : bitCount_(bitCount),
      hashedRanges_(hashedRanges),
      hashedWidth_(hashedWidth),
      permutation_(permutation != nullptr ? std::vector<int32_t>(permutation, permutation + bitCount)
                                          : std::vector<int32_t>()) {
  // These names take indexes 0 to hashedRanges - 1, ahead of any feature name. With 4 ranges of
  // width 8 they are "hash bit 4-11", "hash bit 12-19" and so on.
  for (uint32_t i = 0; i < hashedRanges_; ++i) {
    const uint32_t first = hashedRanges_ + hashedWidth_ * i;
    const uint32_t last = hashedRanges_ + hashedWidth_ * (i + 1) - 1;
    GetBit("hash bit " + std::to_string(first) + "-" + std::to_string(last));
  }
}

int32_t QZScreenBitLayout::GetBit(const std::string& name) {
  // Lookup and insert share one lock, so two threads cannot both find a name missing and take the
  // same index.
  const std::lock_guard<std::mutex> lock(mutex_);
  const auto found = bits_.find(name);
  if (found != bits_.end()) return found->second;
  int32_t bit = static_cast<int32_t>(nextIndex_);
  if (!permutation_.empty()) {
    // Returns before the index moves, so a refused name leaves the registered count and the digest
    // unchanged.
    if (nextIndex_ >= permutation_.size()) return QZScreenNoBit;
    bit = permutation_[nextIndex_];
  }
  bits_.emplace(name, bit);
  ++nextIndex_;
  return bit;
}

int32_t QZScreenBitLayout::FindBit(const std::string& name) const {
  const std::lock_guard<std::mutex> lock(mutex_);
  const auto found = bits_.find(name);
  return found != bits_.end() ? found->second : QZScreenNoBit;
}

uint32_t QZScreenBitLayout::GetRegisteredCount() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return nextIndex_;
}

namespace {

void HashByte(uint32_t& hash, unsigned char byte) {
  hash ^= byte;
  hash *= 16777619u;
}

// Feeds the low byte first by shifting, so the digest does not depend on the machine's byte order:
// 768 goes in as 0, 3, 0, 0.
void HashWord(uint32_t& hash, uint32_t word) {
  for (unsigned shift = 0; shift < 32; shift += 8) {
    HashByte(hash, static_cast<unsigned char>(word >> shift));
  }
}

}  // namespace

uint32_t QZScreenBitLayout::GetDigest() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  uint32_t hash = 2166136261u;
  HashWord(hash, bitCount_);
  // The map iterates in name order, so registration order affects the digest only through the bits
  // the names received.
  for (const auto& [name, bit] : bits_) {
    for (const char c : name) HashByte(hash, static_cast<unsigned char>(c));
    HashByte(hash, 0);  // so that no name runs into the next
    HashWord(hash, static_cast<uint32_t>(bit));
  }
  return hash;
}

}  // namespace QZChem
