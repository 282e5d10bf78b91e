// The formal charges our MOL2 reader would take from the Tripos types and valences of a record
// written without charge records, and the hydrogens it would add to a record without hydrogen
// atoms, found on the molecule itself rather than by writing the record and reading it back.
#ifndef QZ_CHEM_FORMATS_MOL2_QZMOL2TYPECHARGES_H
#define QZ_CHEM_FORMATS_MOL2_QZMOL2TYPECHARGES_H

#include <cstdint>  // for uint32_t
#include <vector>   // for std::vector

namespace QZChem {

class QZAtomBase;
class QZBondBase;
class QZMolBase;

// A bond from a carboxylate carbon to one of its two oxygens typed O.co2, when one is
// double-bonded and neutral and the other single-bonded and negative: written "ar", as Tripos
// types it, every reader takes the pair back as C(=O)[O-] from the types (on either oxygen), so
// the charge needs no record. (A record with charge records writes the orders instead: a reader
// then takes the "ar" bonds as they stand.)
bool QZIsMOL2CarboxylateBond(const QZBondBase& bond,
                             const char* (*typeColumn)(const QZAtomBase& atom));

// What the atom and bond lines of a record without charge records carry that the reader's charge
// steps look at.
struct QZMOL2RecordText {
  const char* (*typeColumn)(const QZAtomBase& atom);  // the text of the type column
  const char* chargeFormat;                           // printf format of the partial charge
  const char* (*bondColumn)(const QZBondBase& bond);  // the bond type column
};

// The atoms of mol that a read of its record, with every implicit hydrogen written as an atom and
// no charge records, would give another formal charge than they have, in atom order. The record
// is built in memory as the parser builds it from the lines (elements from the type column, types
// the reader knows, partial charges as printed, bonds by their type texts in file order) and the
// reader's steps run on it, so the answer is the read-back's without the text. The two oxygens of
// a carboxylate count as read rightly when their charges add up as written.
std::vector<const QZAtomBase*> QZFindMOL2ChargesReadOtherwise(const QZMolBase& mol,
                                                              const QZMOL2RecordText& text,
                                                              bool explicitH);

// An atom that a read gives hydrogens it does not have, and how many.
struct QZMOL2ImpliedHydrogens {
  const QZAtomBase* atom = nullptr;  // null: none
  uint32_t count = 0;
};

// The first atom of mol, in atom order, that the hydrogen-free read (format 4) of its record gives
// hydrogens: a record without hydrogen atoms is read with the hydrogens its types imply (a silicon
// of two bonds gets two, a carbonyl carbon bound to a metal by a "du" bond two), while a record
// with one is read as giving them all. None when the molecule has a hydrogen atom or an implicit
// hydrogen (written as an atom). The record is built in memory as for the charges; chargesStated
// tells whether it gets charge records.
QZMOL2ImpliedHydrogens QZFindMOL2HydrogensReadOtherwise(const QZMolBase& mol,
                                                        const QZMOL2RecordText& text,
                                                        bool chargesStated);

// Whether a neutral atom's charge is left open to a reader that takes charges from valences (as
// RDKit does for every atom but carbon): a metal, whose bonds say nothing of its charge, or an atom
// whose valence is not one its element has uncharged (boron with two bonds, nitrogen with four).
// The record then states its charge 0. False for charged atoms, carbon and unknown elements.
bool QZMOL2ValenceLeavesChargeOpen(const QZAtomBase& atom);

}  // namespace QZChem

#endif
