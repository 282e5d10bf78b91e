/*
 * Remembers the element decision for each distinct set of characters it depends on, so a repeated
 * atom name costs one lookup. The table is open-addressed, with a power-of-two size, and at most
 * half full. Assign grows it before searching, since Find needs allocated slots and a free one to
 * stop at.
 */
#include "chem/formats/pdb/qzpdbelementcache.h"

#include <cstring>  // for std::memcpy
#include <utility>  // for std::swap

#include "chem/formats/pdb/qzpdbcolumns.h"  // for QZChem::QZPDBLine

namespace QZChem {

namespace {

constexpr unsigned kFirstSlotsLog2 = 9;
constexpr uint32_t kTaken = uint32_t{1} << 24;

}  // namespace

QZPDBElementCache::Slot& QZPDBElementCache::Find(uint64_t head, uint32_t tail) {
  // Fibonacci hashing spreads the characters over the high bits the index is taken from.
  const size_t mask = slots_.size() - 1;
  size_t index = static_cast<size_t>((head ^ (uint64_t{tail} << 29)) * 0x9E3779B97F4A7C15ull >>
                                     hashShift_);
  for (;; index = (index + 1) & mask) {
    Slot& slot = slots_[index];
    if ((slot.tail == tail && slot.head == head) || slot.tail == 0) return slot;
  }
}

// The shift is 64 less the log2 of the size, so 65 less the shift doubles it: 512 slots have shift
// 55 and become 1024.
void QZPDBElementCache::Grow() {
  const unsigned log2 = slots_.empty() ? kFirstSlotsLog2 : 65 - hashShift_;
  std::vector<Slot> old(size_t{1} << log2);
  std::swap(old, slots_);
  hashShift_ = 64 - log2;
  for (const Slot& slot : old) {
    if (slot.tail != 0) Find(slot.head, slot.tail) = slot;
  }
}

void QZPDBElementCache::Forget() {
  slots_ = std::vector<Slot>();
  size_ = 0;
  hashShift_ = 64;
}

void QZPDBElementCache::Assign(const QZPDBLine& line, QZAtomBase& atom) {
  uint64_t head = 0;
  std::memcpy(&head, line.Columns(13, 20).data(), sizeof head);
  // Column 17 (the alternate location) decides nothing; column 77 takes its byte.
  constexpr unsigned kColumn17 = 8 * (17 - 13);
  head &= ~(uint64_t{0xFF} << kColumn17);
  head |= uint64_t{static_cast<unsigned char>(line.At(77))} << kColumn17;
  // The taken bit keeps a used tail from being 0, the mark of a free slot. Any further column
  // QZDecidePDBElement comes to read must join this key.
  const uint32_t tail = static_cast<unsigned char>(line.At(78)) |
                        uint32_t{static_cast<unsigned char>(line.At(79))} << 8 |
                        (line.Length() >= 78 ? uint32_t{1} << 16 : 0) | kTaken;
  if (2 * (size_ + 1) > slots_.size()) Grow();
  Slot& slot = Find(head, tail);
  if (slot.tail == 0) {
    slot.head = head;
    slot.tail = tail;
    slot.decision = QZDecidePDBElement(line);
    ++size_;
  }
  QZSetPDBElement(slot.decision, atom);
}

}  // namespace QZChem
