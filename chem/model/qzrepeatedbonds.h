// Two bonds between one pair of atoms: how readers merge a repeated bond row into the first, and
// how writers find a molecule that still holds such a pair, so that every format treats it alike.
#ifndef QZ_CHEM_MODEL_QZREPEATEDBONDS_H
#define QZ_CHEM_MODEL_QZREPEATEDBONDS_H

#include <cstdint>  // for uint32_t

namespace QZChem {

class QZAtomBase;
class QZBondBase;
class QZMolBase;

// The bond a reader gets for a bond row of its file.
struct QZFileBond {
  QZBondBase* bond = nullptr;  // the new bond, the earlier one when repeated; null if none was made
  bool repeated = false;       // the atoms were bonded already: the row adds nothing to the molecule
};

// A bond row that names two atoms bonded already is merged into the earlier bond, which keeps its
// own order and properties: formats disagree on which of two orders would be the better one (an
// aromatic code against a double, a zero-order link against a single), while the first row is what
// every writer that lists a bond twice (once from each end) gives first. The warning names the
// molecule and the atoms by their 1-based numbers in the molecule. begin and end are distinct
// atoms of mol.
QZFileBond QZAddFileBond(QZMolBase& mol, QZAtomBase* begin, QZAtomBase* end, uint32_t order);

// The warning of a merged repeat, for readers that find the repeat themselves; the second form
// names the atoms as a dictionary entry (a chemical component) does, before any molecule has them.
void QZWarnRepeatedBond(const QZMolBase& mol, const QZAtomBase& begin, const QZAtomBase& end);
void QZWarnRepeatedBond(const char* molName, const char* beginName, const char* endName);

// For readers that learn a bond's atoms only after making it: deletes each bond that joins the
// atoms of an earlier bond (in bond order), with the warning above. Linear in atoms and bonds.
void QZMergeRepeatedBonds(QZMolBase& mol);

// A pair of atoms that two bonds join; both null when there is none.
struct QZRepeatedBondPair {
  const QZAtomBase* first = nullptr;
  const QZAtomBase* second = nullptr;
};
// The first such pair in atom order, in one pass over the atoms and their bonds.
QZRepeatedBondPair QZFindRepeatedBond(const QZMolBase& mol);

// For writers whose output cannot hold two bonds between one pair of atoms (a readback would see a
// ring closed twice or a bond block refused): true, after a warning naming the molecule, the format
// and the atoms, when mol holds such a pair.
bool QZRefuseRepeatedBond(const QZMolBase& mol, const char* formatName);

}  // namespace QZChem

#endif
