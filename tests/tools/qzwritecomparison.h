// What a molecule file keeps of a molecule, and the comparison of a molecule written with the one
// read back, as far as the format keeps it: shared by the writer round-trip tool and the
// write-then-read-back fuzz target. Both sides are compared through one summary, a few lines of
// text per property, so a difference names the property that changed.
#ifndef QZ_TESTS_TOOLS_QZWRITECOMPARISON_H
#define QZ_TESTS_TOOLS_QZWRITECOMPARISON_H

#include <cstdint>  // for uint32_t
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/model/qzmolbase.h"  // for QZChem::QZMolBase

namespace QZWriteComparison {

// Not a format id of the table: Maestro files are written and read by the Maestro library.
constexpr uint32_t kMaestro = 1000;

// What a format keeps of a molecule, so what a read back is compared on.
// Canonical: elements and charges compared as sorted lists, bonds through canonical SMILES (or,
// without orders, each atom's element with its neighbours' elements).
enum class Order { Kept, Canonical };
enum class Bonds { None, Connectivity, Orders };
// InCoordinates: the format has no stereo marks; readers take stereo from the coordinates, so
// tetrahedral stereo needs depth and cis/trans stereo a drawing at least. A writer that loses
// stereo or isotopes of a molecule it writes says so; the round trip checks that it did.
// TetrahedralInCoordinates: as InCoordinates without cis/trans stereo (a write that warned of it).
enum class Stereo { None, InCoordinates, TetrahedralInCoordinates, Kept };
struct Keeps {
  uint32_t format;
  Order order;
  bool hydrogens;  // hydrogen atoms are written as atoms
  bool charges;
  Bonds bonds;
  Stereo stereo;
  bool isotopes;      // compared with the stereo, as the isomeric SMILES writes them
  bool residuesOnly;  // only the sequence of polymer residues (FASTA)
  // Zero-order bonds are compared as single: the SMILES writers warn that they write them so.
  bool zeroOrderAsSingle = false;
  // A reaction is compared as one molecule: the writer warns that the format holds no roles.
  bool reactionAsMolecule = false;
};


// The row of format, or null for the formats that are written only.
const Keeps* KeepsOf(uint32_t format);
// The row of format for mol, or null for the formats that are written only. A macromolecule
// (a molecule with residues) written as small-molecule CIF is written as mmCIF, so it keeps what
// mmCIF keeps: its atoms residue by residue, chain by chain, and its bonds.
const Keeps* KeepsOf(uint32_t format, const QZChem::QZMolBase& mol);
// keeps with the stereo and isotopes that every format with stereo would ideally keep: what a
// write that loses them must have warned about.
Keeps WithEverythingIsomeric(const Keeps& keeps);

// keeps without what the writer of its format may lose when it says so, as the last thing it
// said while writing (message) names it: a warned loss of a property the format cannot hold.
Keeps WithoutWarnedLosses(const Keeps& keeps, const std::string& message);

// What the format keeps of mol, one line per compared property. It may warn (through the
// error handler) while it normalises a copy of mol.
std::vector<std::string> Summary(const QZChem::QZMolBase& mol, const Keeps& keeps);

// The first line of two summaries that differs, as "wrote ... | read ...", or "" when none does.
std::string FirstDifference(const std::vector<std::string>& expected,
                            const std::vector<std::string>& got);

}  // namespace QZWriteComparison

#endif  // QZ_TESTS_TOOLS_QZWRITECOMPARISON_H
