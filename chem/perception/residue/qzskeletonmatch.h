// Element-preserving isomorphism between two skeleton graphs, found deterministically.
#ifndef QZ_CHEM_PERCEPTION_RESIDUE_QZSKELETONMATCH_H
#define QZ_CHEM_PERCEPTION_RESIDUE_QZSKELETONMATCH_H

#include <cstdint>  // for uint32_t
#include <vector>   // for std::vector

namespace QZChem {

struct QZSkeletonGraph;

// Whether target is pattern with its atoms renumbered, keeping elements and bonds. On success
// mapping[i] is the target atom of pattern atom i. Pattern atoms are placed in index order, each on
// the lowest-numbered target atom that still allows a complete mapping, so among symmetric
// positions the lower target indices go to the lower pattern indices. The search places one atom
// per level, at most QZSkeletonGraph::MaxAtoms levels, without recursion.
bool QZMatchSkeleton(const QZSkeletonGraph& pattern, const QZSkeletonGraph& target,
                     std::vector<uint32_t>& mapping);

}  // namespace QZChem

#endif
