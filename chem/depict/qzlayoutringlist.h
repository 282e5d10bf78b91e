// The rings of one ring system as the 2D layout finds them, each in ring order, with the rings
// through each atom at hand: the questions the layout asks of a ring (is it covered, which rings
// are fused to it) look only at the rings near it, so a system of many rings stays linear.
#ifndef QZ_CHEM_DEPICT_QZLAYOUTRINGLIST_H
#define QZ_CHEM_DEPICT_QZLAYOUTRINGLIST_H

#include <cstddef>        // for size_t
#include <cstdint>        // for uint8_t, uint32_t
#include <unordered_map>  // for std::unordered_map
#include <vector>         // for std::vector

namespace QZChem {

class QZAtomBase;

// One ring in ring order: atoms[i] and atoms[i + 1] (and the last and the first) are bonded. The
// order starts at the ring's atom of lowest index and goes on toward the lower-indexed of its two
// ring neighbours.
struct QZLayoutRing {
  std::vector<QZAtomBase*> atoms;
  uint8_t placed = 0;
  uint8_t orientation = 1;  // 1: interior angles turn like the smallest ring's; 0: mirrored
  uint32_t Size() const { return static_cast<uint32_t>(atoms.size()); }
};

class QZLayoutRingList {
 public:
  size_t Size() const { return rings_.size(); }
  bool Empty() const { return rings_.empty(); }
  QZLayoutRing& operator[](size_t i) { return rings_[i]; }
  const QZLayoutRing& operator[](size_t i) const { return rings_[i]; }
  std::vector<QZLayoutRing>::const_iterator begin() const { return rings_.begin(); }
  std::vector<QZLayoutRing>::const_iterator end() const { return rings_.end(); }

  void Add(QZLayoutRing ring);
  // The positions of the rings that hold atom, ascending; empty for an atom of no listed ring.
  const std::vector<uint32_t>& Through(const QZAtomBase* atom) const;
  // The positions of the rings that share an atom with ring i, ascending, i left out.
  std::vector<uint32_t> SharingAnAtom(size_t i) const;

 private:
  std::vector<QZLayoutRing> rings_;
  std::unordered_map<const QZAtomBase*, std::vector<uint32_t>> through_;
};

}  // namespace QZChem

#endif
