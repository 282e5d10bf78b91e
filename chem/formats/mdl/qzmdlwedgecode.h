// What a pattern of wedge and hash marks around a stereocentre means: the clockwise order of its
// neighbours in the drawing, the decoding tables of three- and four-neighbour patterns, and the
// geometric tests that settle the ambiguous single marks.
#ifndef QZ_CHEM_FORMATS_MDL_QZMDLWEDGECODE_H
#define QZ_CHEM_FORMATS_MDL_QZMDLWEDGECODE_H

#include <array>    // for std::array
#include <cstdint>  // for uint32_t

namespace QZChem {

class QZAtomBase;
class QZMolBase;

// Results of decoding a mark pattern: Left and Right relative to the clockwise neighbour list.
namespace QZMDLMarkCode {
constexpr uint32_t None = 0;
constexpr uint32_t Left = 1;
constexpr uint32_t Right = 2;
constexpr uint32_t CorrectedLeft = 3;
constexpr uint32_t CorrectedRight = 4;
constexpr uint32_t Invalid = 5;
}  // namespace QZMDLMarkCode

// One entry per clockwise position: 0 none, 1 a Hash and 2 a Wedge beginning at the centre.
using QZMDLMarkPattern = std::array<uint32_t, 4>;
using QZMDLStereoNeighbours = std::array<QZAtomBase*, 4>;

// Codes of the decoding tables; a mark value above 2 decodes as Invalid.
uint32_t QZDecodeMDLMarks4(const QZMDLMarkPattern& marks);
uint32_t QZDecodeMDLMarks3(const QZMDLMarkPattern& marks);

// The sets of marked positions tried, in order, when one mark of four would be ambiguous.
constexpr uint32_t QZMDLExtensionPatternCount = 11;
// Bit i set: position i is marked.
uint32_t QZMDLExtensionPattern(uint32_t index);

// The first neighbour as the atom lists it, then the others clockwise in the x-y plane (ties keep
// the earlier neighbour first); unused slots null. False unless the atom has 3 or 4 neighbours.
bool QZOrderStereoNeighbours(const QZMolBase& mol, const QZAtomBase& centre,
                             QZMDLStereoNeighbours& neighbours);

// For one mark of four: a corrected code stays only when the marked bond and its two clockwise
// neighbours span at least 181 degrees; otherwise 3 becomes 1 and 4 becomes 2.
uint32_t QZResolveSingleMarkCorrection(const QZMolBase& mol, const QZAtomBase& centre, uint32_t code,
                                       const QZMDLMarkPattern& marks,
                                       const QZMDLStereoNeighbours& neighbours);

// Three neighbours with exactly one mark: whether the marked bond lies inside the acute angle of
// the two others (its drawing then means the opposite configuration). Coordinates with NaN are
// reported and count as outside.
bool QZIsMarkInsideAcuteAngle(const QZMolBase& mol, const QZAtomBase& centre,
                              const QZMDLStereoNeighbours& neighbours, const QZMDLMarkPattern& marks);

// Marked positions (non-zero entries) become Hash or Wedge values that decode to the centre's
// configuration: four neighbours alternate by position, three take one kind. False when nothing
// is marked or count is not 3 or 4.
bool QZAssignWedgeHashValues(QZMDLMarkPattern& marks, uint32_t count, bool left);

}  // namespace QZChem

#endif
