// Atom tests for perception: whether an atom is next to a pi system, and QZInSamePart, the
// atom-pair predicate over a per-atom part numbering.
#ifndef QZ_CHEM_PERCEPTION_QZATOMPREDICATES_H
#define QZ_CHEM_PERCEPTION_QZATOMPREDICATES_H

#include <cstdint>  // for uint32_t
#include <vector>   // for std::vector

#include "foundation/qzfunctors.h"  // for QZSystem::QZBinaryFunction

namespace QZChem {

class QZAtomBase;

// True when the atom is next to a pi system: a neighbouring carbocation (charge +1, valence 3); an
// aromatic neighbour that touches a positive nitrogen; a neighbour with a multiple bond to N, O or
// S; or two or more pi contacts (aromatic neighbours and the neighbours' other multiple bonds)
// counted together. Neighbours heavier than oxygen are not looked at.
bool QZAtomIsConjugated(const QZAtomBase& atom);

// Compares the part numbers of two atoms, looked up by atom index; part 0 means no part. With same
// true it asks whether the atoms share a part, with same false whether they do not; a first atom
// in no part shares none. Atom indices beyond the numbering are in no part.
class QZInSamePart final
    : public QZSystem::QZBinaryFunction<QZChem::QZAtomBase, QZChem::QZAtomBase, bool, 1, 1> {
 public:
  // Copies length part numbers (none when parts is null).
  QZInSamePart(const uint32_t* parts, uint32_t length, bool same);

  bool operator()(const QZAtomBase& first, const QZAtomBase& second) const override;
  QZInSamePart* CreateCopy() const override;

 private:
  uint32_t PartOf(const QZAtomBase& atom) const;

  std::vector<uint32_t> parts_;
  bool same_;
};

}  // namespace QZChem

#endif
