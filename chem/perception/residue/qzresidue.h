// QZResidue, the residue record an atom carries in its generic data (residue, chain, model and the
// crystallographic values of PDB-like files), its get and set operations, and the residue ordering
// that groups atoms into residues.
#ifndef QZ_CHEM_PERCEPTION_RESIDUE_QZRESIDUE_H
#define QZ_CHEM_PERCEPTION_RESIDUE_QZRESIDUE_H

#include <cstdint>  // for uint32_t, uint64_t
#include <string>   // for std::string

#include "foundation/qzshorttext.h"  // for QZSystem::QZShortText
#include "foundation/qztypeid.h"     // for QZSystem::QZNameText

namespace QZSystem {
class QZBase;
}

namespace QZChem {

class QZAtomBase;
class QZMolBase;

// A plain value. The identifier texts default to one blank, which means "not given" to the
// ordering; a FragmentNumber of 0 or less means no fragment. Every atom of a macromolecule carries
// one, so the texts, mostly a character or three, are kept in a word each.
struct QZResidue {
  static constexpr auto QZTypeNameText = QZSystem::QZNameText("class QZChem::QZResidue");
  // Fixed before the name text; generic-data entries of residues answer it.
  static constexpr uint64_t QZTypeIdValue = 0x804BE9A0A9631509ull;

  QZSystem::QZShortText Name = "UNL";  // three characters, right-justified with blanks
  float Occupancy = 1.0f;
  float BFactor = 20.0f;
  int32_t ResidueNumber = 1;
  int32_t SerialNumber = 0;  // 0: not assigned
  int32_t ModelNumber = 0;
  int32_t FragmentNumber = 0;
  int32_t SecondaryStructure = 0;
  char AlternateLocation = ' ';
  char InsertCode = ' ';
  bool HetAtom = false;
  int32_t SequenceId = -1;  // -1: none
  QZSystem::QZShortText SubChainId = " ";
  QZSystem::QZShortText ChainId = " ";
  QZSystem::QZShortText EntityId = " ";
};

// A copy of the atom's record: the first entry under QZFixedTag::Residue, or the default record
// when the atom has none (or, reported as a type mismatch, when that entry holds another type).
// The atoms of a residue share its fields (QZResidueEntry), so the record is made for the call.
QZResidue QZGetAtomResidue(const QZAtomBase& atom);
// Overwrites the atom's record or appends one; false (reported) when the tag holds another type.
// Atoms set one after another with the same residue fields share them.
bool QZSetAtomResidue(QZAtomBase& atom, const QZResidue& residue);
// The same for any generic-data holder and tag.
bool QZSetResidueData(QZSystem::QZBase& object, uint32_t tag, QZResidue residue);
// Any entry under the residue tag, whatever its type.
bool QZAtomHasResidueData(const QZAtomBase& atom);
// Whether some atom of the molecule has residue data.
bool QZHasResidues(const QZMolBase& mol);
void QZClearResidues(QZMolBase& mol);

// Orders by model, chain (a single blank last), fragment (only when both are positive), entity
// (as chain), residue number, insertion code (as signed characters) and name.
bool QZResidueLess(const QZResidue& a, const QZResidue& b);
// The same order as -1 (a first), 1 (b first) or 0 (neither), in one pass over the keys.
int QZCompareResidues(const QZResidue& a, const QZResidue& b);
// Neither orders before the other: the same residue, whatever the fields that are not keys.
bool QZResiduesEqual(const QZResidue& a, const QZResidue& b);
bool QZSameResidue(const QZAtomBase& a, const QZAtomBase& b);
// Equal model numbers and byte-equal chain ids.
bool QZSameChain(const QZResidue& a, const QZResidue& b);
// Equal alternate locations, or, with blankMatchesAny, exactly one of them blank (space or tab).
bool QZAltLocsCompatible(const QZAtomBase& a, const QZAtomBase& b, bool blankMatchesAny);
// Name, number, insertion code, chain, fragment number and alternate location joined by separator.
std::string QZResidueToText(const QZResidue& residue, std::string separator);

}  // namespace QZChem

#endif
