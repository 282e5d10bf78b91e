// Applying a coordinate transformation, or each transformation of a sequence in order, to packed
// single-precision x, y, z triples: how conformers transform their coordinates.
#ifndef QZ_CHEM_MODEL_QZTRANSFORMAPPLY_H
#define QZ_CHEM_MODEL_QZTRANSFORMAPPLY_H

#include <cstdint>  // for uint32_t

namespace QZChem {

class QZTransBase;
class QZTransformSequence;

// xyz holds 3 * count floats, transformed in place.
void QZApplyTransform(const QZTransBase& transform, float* xyz, uint32_t count);
void QZApplyTransform(const QZTransformSequence& sequence, float* xyz, uint32_t count);

}  // namespace QZChem

#endif
