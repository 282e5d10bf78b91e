// What the V2000 and V3000 connection-table readers share: the per-atom record they fill, the
// facts they collect, and the steps that finish a molecule after its table (Kekule form, implicit
// hydrogens, dimension, rings, stereo, aromaticity, stereo groups).
#ifndef QZ_CHEM_FORMATS_MDL_QZMDLFINISH_H
#define QZ_CHEM_FORMATS_MDL_QZMDLFINISH_H

#include <cstddef>        // for size_t
#include <cstdint>        // for uint8_t, uint32_t
#include <unordered_set>  // for std::unordered_set
#include <vector>         // for std::vector

namespace QZChem {

class QZAtomBase;
class QZMolBase;

// One per atom line, in file order; lives while one connection table is read.
struct QZMDLAtomRecord {
  QZAtomBase* atom;  // owned by the molecule
  uint8_t valence;   // 0 not given, 1-14 the valence from the file, 15 zero valence
  uint8_t radical;   // 0 none, 1 singlet, 2 doublet, 3 triplet
  uint32_t rgroup;   // 0 none, else the atom's R-group label
  uint32_t datives;  // dative bonds that end at this atom: its valence counts them, its bonds not
};

constexpr uint8_t QZMDLZeroValence = 15;

// Bond type 9 in both tables: a dative bond from the first atom to the second, read as a
// zero-order bond. The first atom gives both electrons and keeps its hydrogens (the N of a metal
// ammine stays NH3); the second counts the bond in its valence, as the writers of such files do
// when they state one.
constexpr int QZMDLDativeBondType = 9;

// Collected while a table is read.
struct QZMDLTableFacts {
  bool aromaticBond = false;  // a bond of type 4
  bool wedgeOrHash = false;   // a Wedge or Hash mark
  bool parity = false;        // an atom parity of 1 or 2
};

enum class QZMDLVersion { V2000, V3000 };

// Steps 1 to 8 of finishing a table, in their fixed order, and when the atom stereo came from the
// parities, the drop of the parities of atoms that cannot carry stereo once the double bonds have
// theirs (QZMDLDropNonStereoParities); the stereo-group step is run by the readers themselves
// (V3000 after its trailing blocks). bondMask holds one byte per bond index (1: take the double
// bond's cis/trans configuration from the coordinates). With QZIFlavor::MDL::NoPerception the table
// stops after the dimension step: rings, stereo and aromaticity are left unperceived.
void QZMDLFinishConnectionTable(QZMolBase& mol, QZMDLAtomRecord* records, size_t count,
                                const uint8_t* bondMask, const QZMDLTableFacts& facts,
                                QZMDLVersion version, uint32_t flavor);

// Implicit hydrogens from the valence codes, radicals, the dative bonds an atom receives and the
// typical valence model.
void QZMDLSetImplicitHydrogens(const QZMDLAtomRecord* records, size_t count);

// The atoms of the MDL stereo groups (each once; an overlap is reported) and, in atom order, the
// atoms with tetrahedral stereo outside them: with byParity those carrying parity 1 or 2, else
// those whose configuration is defined. True when either is non-empty.
bool QZGetMDLStereoCollectionBasis(const QZMolBase& mol, std::unordered_set<QZAtomBase*>& grouped,
                                   std::vector<QZAtomBase*>& ungrouped, bool byParity);

// One group ("abs" with the chiral flag set, else "and") for the stereocentres outside every MDL
// stereo group; true when a group was made.
bool QZMDLGroupUngroupedStereo(QZMolBase& mol, bool useParities);

}  // namespace QZChem

#endif
