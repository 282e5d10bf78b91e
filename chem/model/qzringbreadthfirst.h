// The breadth-first walk over the atoms of one molecule that the ring-size queries share: a
// distance per atom index and a queue that each atom enters at most once. The per-atom arrays come
// from a pool of the thread and go back to it clean, so a walk costs time for the atoms it
// reaches, not for the molecule's size: ring queries asked atom after atom of a large molecule
// stay linear in all.
#ifndef QZ_CHEM_MODEL_QZRINGBREADTHFIRST_H
#define QZ_CHEM_MODEL_QZRINGBREADTHFIRST_H

#include <cstddef>  // for size_t
#include <cstdint>  // for uint32_t
#include <vector>   // for std::vector

namespace QZChem {

class QZAtomBase;

class QZRingBreadthFirst {
 public:
  // The depth of an atom not yet met.
  static constexpr uint32_t Unreached = 0xFFFFFFFF;

  // For atoms with indices below maxAtomIdx.
  explicit QZRingBreadthFirst(uint32_t maxAtomIdx);
  QZRingBreadthFirst(const QZRingBreadthFirst&) = delete;
  QZRingBreadthFirst& operator=(const QZRingBreadthFirst&) = delete;
  ~QZRingBreadthFirst();

  // False for null and for an atom whose index lies outside the arrays (another molecule's).
  bool Knows(const QZAtomBase* atom) const;
  uint32_t Depth(const QZAtomBase* atom) const;
  void SetDepth(const QZAtomBase* atom, uint32_t depth);
  // A value of the caller's per atom, meaningful only for the atoms that have been given a depth.
  uint32_t& Label(const QZAtomBase* atom);
  void Enqueue(const QZAtomBase* atom, uint32_t depth);
  // The same by the atom's index, for a walk that reads each index once (every read is a virtual
  // call); the index must be below maxAtomIdx.
  uint32_t DepthAt(uint32_t index) const { return arrays_->depth[index]; }
  void SetDepthAt(uint32_t index, uint32_t depth);
  uint32_t& LabelAt(uint32_t index) { return arrays_->label[index]; }
  void EnqueueAt(const QZAtomBase* atom, uint32_t index, uint32_t depth);
  bool Empty() const { return head_ == arrays_->queue.size(); }
  const QZAtomBase* Dequeue() { return arrays_->queue[head_++]; }
  // As Dequeue, with the atom's index as it was queued.
  const QZAtomBase* Dequeue(uint32_t& index) {
    index = arrays_->queueIndices[head_];
    return arrays_->queue[head_++];
  }
  // How many atoms have entered the queue, and the one that entered at position.
  uint32_t NumQueued() const { return static_cast<uint32_t>(arrays_->queue.size()); }
  const QZAtomBase* Queued(uint32_t position) const { return arrays_->queue[position]; }

  // The walk from start (depth 0) over ring bonds, at most maxDepth bonds deep: afterwards every
  // atom joined to start through ring bonds within that many has its bond distance, every other
  // atom stays Unreached.
  void RunOverRingBonds(const QZAtomBase* start, uint32_t maxDepth = Unreached);

  // The pooled arrays: depth entries are Unreached except at the indices in touched.
  struct Arrays {
    std::vector<uint32_t> depth;
    std::vector<uint32_t> label;
    std::vector<uint32_t> touched;
    std::vector<const QZAtomBase*> queue;
    std::vector<uint32_t> queueIndices;  // of queue, in the same order
  };

 private:
  uint32_t maxAtomIdx_;
  Arrays* arrays_;
  size_t head_ = 0;
};

}  // namespace QZChem

#endif
