// Backbone role sets of residue perception: the constraint rows that a role must keep satisfying
// on an atom's heavy neighbours, and the refinement that drops unsupported roles until nothing
// changes. The protein and nucleic-acid tables share this engine.
#ifndef QZ_CHEM_PERCEPTION_RESIDUE_QZRESIDUEPERCEPTIONROLES_H
#define QZ_CHEM_PERCEPTION_RESIDUE_QZRESIDUEPERCEPTIONROLES_H

#include <cstddef>  // for size_t
#include <cstdint>  // for uint8_t, uint32_t

namespace QZChem {

class QZAtomBase;
class QZMolBase;
struct QZResidueAtomWork;

// A neighbour requirement: with element 0 it matches an atom whose role set shares a bit with
// roleMask; otherwise it matches an atom of that element or of atomic number 0.
struct QZRoleSpec {
  uint32_t roleMask;
  uint8_t element;
};

// A neighbour holding a role of mask.
constexpr QZRoleSpec QZRole(uint32_t mask) { return {mask, 0}; }

// The role survives while the atom's k heavy neighbours can be matched one-to-one to the first k
// requirements.
struct QZRoleConstraint {
  uint32_t role;
  uint8_t numSpecs;
  QZRoleSpec specs[4];
};

struct QZRoleTable {
  // The role set an atom starts with, from its element and heavy degree.
  uint32_t (*initialRoles)(const QZAtomBase& atom);
  const QZRoleConstraint* rows;
  size_t numRows;
};

// Gives every atom its atomic number and initial role set (replacing earlier roles), then drops
// roles until each surviving role is supported. Neighbours of a changed atom are revisited from a
// work list, so chains of any length take no stack depth.
void QZAssignRoles(const QZMolBase& mol, QZResidueAtomWork* work, const QZRoleTable& table);

}  // namespace QZChem

#endif
