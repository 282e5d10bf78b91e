// QZScreenBitLayout: the feature-name-to-bit map of one screen type. The n-th distinct name gets
// entry n of the type's permutation table, so features registered one after another spread over
// the whole screen, and a name always keeps the bit it got first.
#ifndef QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENBITLAYOUT_H
#define QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENBITLAYOUT_H

#include <cstdint>  // for int32_t, uint32_t
#include <map>      // for std::map
#include <mutex>    // for std::mutex
#include <string>   // for std::string
#include <vector>   // for std::vector

namespace QZChem {

class QZScreenBitLayout {
 public:
  // permutation points to at least bitCount ints (null when bitCount is 0). Registers one name
  // "hash bit S-E" per hashed range first, S = H + W * i and E = S + W - 1 for H hashedRanges of
  // width W.
  QZScreenBitLayout(uint32_t bitCount, uint32_t hashedRanges, uint32_t hashedWidth,
                    const int32_t* permutation);
  QZScreenBitLayout(const QZScreenBitLayout&) = delete;
  QZScreenBitLayout& operator=(const QZScreenBitLayout&) = delete;

  // The bit of the name, registering it when it is new. With an empty table the bits are the
  // registration indexes; when every entry of a non-empty table is taken, a new name is not
  // registered and gets QZScreenNoBit. Only the creators' constructors call this.
  int32_t GetBit(const std::string& name);
  // The bit of a name registered before, or QZScreenNoBit; never registers.
  int32_t FindBit(const std::string& name) const;
  uint32_t GetRegisteredCount() const;
  // A 32-bit FNV-1a digest of the bit count and of every registered name with its bit: two layouts
  // agree on it only when they give every name they know the same bit.
  uint32_t GetDigest() const;
  uint32_t GetBitCount() const { return bitCount_; }

 private:
  const uint32_t bitCount_;
  const uint32_t hashedRanges_;
  const uint32_t hashedWidth_;
  const std::vector<int32_t> permutation_;
  // Every access locks: registration and lookups may meet on two threads, and a map read while
  // another thread inserts is a data race even when the name looked for is already there.
  mutable std::mutex mutex_;
  uint32_t nextIndex_ = 0;
  std::map<std::string, int32_t> bits_;
};

}  // namespace QZChem

#endif
