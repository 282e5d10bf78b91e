// The 2D wedge, hash and wavy marks of bonds and the "either" mark of double bonds (the bond datum
// "QZBondStereo", fixed tag QZSystem::QZTagRegistry::BondStereoTag): their values, the test for
// an open configuration, and removing them all, as every new 2D drawing does before its marks are
// chosen afresh.
#ifndef QZ_CHEM_MODEL_QZBONDSTEREOMARKS_H
#define QZ_CHEM_MODEL_QZBONDSTEREOMARKS_H

#include <cstdint>  // for uint32_t

namespace QZChem {

class QZBondBase;
class QZMolBase;

// Values of "QZBondStereo": the narrow end of a wedge or hash sits on the bond's begin atom.
// DoubleEither states that a double bond's configuration is unspecified, whatever the coordinates
// show.
namespace QZBondMark {
constexpr uint32_t Hash = 1;
constexpr uint32_t Wedge = 2;
constexpr uint32_t Wavy = 5;
constexpr uint32_t DoubleEither = 6;
}  // namespace QZBondMark

// Whether the bond carries the DoubleEither mark, and marking it so.
bool QZHasDoubleEitherMark(const QZBondBase& bond);
void QZSetDoubleEitherMark(QZBondBase& bond);

// Deletes "QZBondStereo" from every bond, Wavy and DoubleEither included; always true.
bool QZClearBondStereoMarks(QZMolBase& mol);

}  // namespace QZChem

#endif
