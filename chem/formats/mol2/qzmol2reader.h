// Reading Tripos MOL2 records: the parser of the MOLECULE, ATOM and BOND sections into atoms and
// bonds that carry MOL2 integer bond types, and the steps that turn the Tripos typing into formal
// charges, bond orders and hydrogen counts.
#ifndef QZ_CHEM_FORMATS_MOL2_QZMOL2READER_H
#define QZ_CHEM_FORMATS_MOL2_QZMOL2READER_H

#include <cstddef>  // for size_t
#include <cstdint>  // for uint32_t
#include <string>   // for std::string

namespace QZChem {

class QZAtomBase;
class QZMolBase;
class qzmolistream;

// The longest text field (atom name, atom type, substructure name, bond type) of an atom or bond
// line; a longer one refuses the record with a warning.
constexpr size_t QZMOL2FieldLimit = 79;

// One record: parses it, derives charges (unless the record states formal charges), bond
// orders and hydrogens from the types, and the dimension from the coordinates (a 2D record takes
// the cis/trans stereo of its double bonds from them). Without explicitH the implicit
// hydrogens come from the atom types, unless the record holds a hydrogen atom. False, with the
// molecule cleared, when the parse fails or no MOLECULE section came; the stream stays where the
// parser stopped.
bool QZReadMOL2(qzmolistream& ims, QZMolBase& mol, bool explicitH);
// What the parse of a record found beside its atoms and bonds.
struct QZMOL2RecordFacts {
  // Some "charge" record of a UNITY_ATOM_ATTR section came, of any value: the record states its
  // formal charges, and atoms without a record have none.
  bool chargesStated = false;
};

// Reads sections up to the "@<TRIPOS>MO" that begins the next record (left after its first 11
// characters, which the next call takes up as the line "LECULE...") or the end of the input.
// Substructure mode (input flavor bit 0x2 of format 4, whatever format is read) keeps the atom
// types as read and gives atoms residue records from their substructures. The "charge" records of
// a UNITY_ATOM_ATTR section are the only formal charges the parse sets.
bool QZParseMOL2Record(qzmolistream& ims, QZMolBase& mol, QZMOL2RecordFacts& facts);
// The element of an atom line: from the type's element part ("C.ar" carbon, "Cl" chlorine), else
// from the atom name (outside substructure mode).
unsigned QZGetMOL2AtomicNumber(const std::string& type, const char* name);
// The MOL2 integer bond type of a bond type text: 1 single, 2 double, 3 triple, 4 quadruple,
// 5 aromatic, 0 none ("du"); "am", "un" and any other text are single.
uint32_t QZGetMOL2IntBondType(const std::string& type);
// A bond type beginning with "nc" (not connected): the line makes no bond.
bool QZIsMOL2NotConnected(const std::string& type);
// The element of a MOL2 or PDB style atom name: 'CA' carbon, 'Ca' calcium, 'CL1' chlorine, 'NZ'
// nitrogen, 'H12' hydrogen; 0 for none.
unsigned QZGetAtomicNumFromAtomName(const char* text);

// The steps after the parse, in the reader's order: terminal "ar" bonds resolved, then (unless the
// record states its charges) the charges the types imply, the Kekule form, and with explicit
// hydrogens the moved cation charges, else the hydrogens the types imply; last the charges the
// valences imply. explicitH is also taken as set when the molecule holds a hydrogen atom.
void QZDeriveMOL2Chemistry(QZMolBase& mol, bool explicitH, bool chargesStated);
// A terminal "ar" bond makes its inner atom's "ar" bonds one (carbon,
// phosphorus), two (nitrogen, sulfur) or three (chlorine) double bonds and single ones after;
// neighbours with a negative charge the record states come last.
void QZResolveMOL2TerminalAromaticBonds(QZAtomBase& atom);
// Formal charges the atom types and bond types imply (carbanions, C.cat, N.ar, N.pl3).
void QZAssignMOL2TypeCharges(QZMolBase& mol, bool explicitH);
// With explicit hydrogens after the Kekule pass: an amidinium charge moves from the carbon to an
// NH2 nitrogen, and an aromatic oxygen or sulfur on a neutral three-valent carbon takes a charge.
void QZMoveMOL2CationCharges(QZMolBase& mol);

}  // namespace QZChem

#endif
