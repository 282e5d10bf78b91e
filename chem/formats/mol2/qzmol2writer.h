// Writing Tripos MOL2 records: the MOLECULE, ATOM and BOND sections, implicit hydrogens as atoms,
// the formal charges as UNITY_ATOM_ATTR records, and the SUBSTRUCTURE section of the residues.
#ifndef QZ_CHEM_FORMATS_MOL2_QZMOL2WRITER_H
#define QZ_CHEM_FORMATS_MOL2_QZMOL2WRITER_H

#include <cstdint>  // for uint32_t

namespace QZChem {

class QZAtomBase;
class QZBondBase;
class QZMolBase;
struct QZResidue;
class qzmolostream;

// Every implicit hydrogen is written as an atom (other readers take hydrogens from atom lines
// only), placed by bond geometry in a 3D molecule, else at its parent's position; every nonzero
// formal charge is written in the UNITY_ATOM_ATTR section (the types alone do not carry it),
// unless the record's only charges are N.4 cations and carboxylates (then written with "ar"
// bonds) and our reader takes every charge rightly from the types and valences (its charge steps
// run on the record built in memory to tell); neutral atoms it would charge, and those whose
// valence leaves their charge open, are then stated as charge 0. forceSubstructures writes the
// SUBSTRUCTURE section for a single substructure too. Isotopes, the tetrahedral stereo of flat
// coordinates and the "unspecified" of a double bond's cis/trans stereo, which a record cannot
// hold, are left out with a warning (QZWarnMOL2Losses). Bits 0x40 (partial charges with five
// decimals) and 0x80 (the Forcefield flavor, which needs a type and a name on every atom) come
// from the output flavor of format 4 whatever format is written. False, writing nothing, when the
// Forcefield flavor finds an atom without type or name, or when, written as format 4, a record
// without hydrogen atoms would read back with hydrogens its types imply
// (QZCheckMOL2HydrogensKept).
bool QZWriteMOL2(qzmolostream& oms, const QZMolBase& mol, bool forceSubstructures);
// The type column of an atom line: the stored type, but the element symbol for an atom whose type
// is missing or the dummy "Du" (metals, boron, ...), since other readers take the element from
// this column.
const char* QZGetMOL2TypeColumn(const QZAtomBase& atom);
// The bond type column of a record without charge records: the stored type, but "ar" for the two
// bonds of a carboxylate (QZIsMOL2CarboxylateBond), whose charge the types then carry.
const char* QZGetMOL2BondColumn(const QZBondBase& bond);
// Runs of consecutive atoms with equal residue records (atoms without residue data count with the
// default record); 0 for a molecule without atoms.
uint32_t QZCountSubstructures(const QZMolBase& mol);
// "ALA" ... "VAL" for the standard amino acids and their variants ("HID" gives "HIS"), "HOH" for
// water names; null for every other residue.
const char* QZGetStandardResidueName(const QZResidue& residue);

}  // namespace QZChem

#endif
