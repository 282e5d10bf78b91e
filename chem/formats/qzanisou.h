// Anisotropic displacement parameters of an atom (PDB ANISOU records, mmCIF
// "_atom_site_anisotrop"): six integers kept as generic data under a fixed tag, their accessors and
// the atom predicate that selects atoms carrying them.
#ifndef QZ_CHEM_FORMATS_QZANISOU_H
#define QZ_CHEM_FORMATS_QZANISOU_H

#include <cstdint>  // for uint32_t

#include "foundation/qzfunctors.h"  // for QZSystem::QZUnaryPredicate

namespace QZChem {

class QZAtomBase;

namespace QZFixedTag {
// An array of exactly six ints, atoms.
constexpr uint32_t Anisou = 67;
}  // namespace QZFixedTag

// The values are u11, u22, u33, u12, u13, u23 in that order, each the parameter in square
// angstroms times 10000, rounded, as the PDB ANISOU record writes them.

// Stores the six values, replacing earlier ones. False when the tag holds a datum of another type
// (reported as a generic-data type mismatch), which stays as it was.
bool QZSetAnisou(QZAtomBase& atom, int u11, int u22, int u33, int u12, int u13, int u23);
// Copies the six values out; false with all six set to 0 when the atom holds none. A datum of
// another type under the tag is reported as a type mismatch and read as none, and so is an int
// array of another length.
bool QZGetAnisou(const QZAtomBase& atom, int& u11, int& u22, int& u33, int& u12, int& u13,
                 int& u23);
bool QZGetAnisouArray(int out[6], const QZAtomBase& atom);

// True for an atom that holds any datum under the ANISOU tag, whatever its type.
class QZHasAnisou final : public QZSystem::QZUnaryPredicate<QZAtomBase> {
 public:
  bool operator()(const QZAtomBase& atom) const override;
  QZHasAnisou* CreateCopy() const override;
};

}  // namespace QZChem

#endif
