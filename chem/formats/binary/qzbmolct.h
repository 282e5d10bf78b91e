// The "QZMolCT" record: a molecule's graph as one text of atom tokens (a SMILES-like token per atom,
// no bonds in the text) followed by a compact binary bond list. Every other per-atom and per-bond
// record of a molecule refers to atoms and bonds by the positions this record gives them, so it is
// written before them.
#ifndef QZ_CHEM_FORMATS_BINARY_QZBMOLCT_H
#define QZ_CHEM_FORMATS_BINARY_QZBMOLCT_H

#include <cstdint>  // for uint64_t
#include <string>   // for std::string

#include "chem/formats/binary/qzbfxn.h"  // for QZSystem::QZReadFxn, QZSystem::QZWriteFxn
#include "chem/model/qzatombase.h"       // for QZChem::QZAtomBase
#include "chem/model/qzmolbase.h"        // for QZChem::QZMolBase

namespace QZChem {

// Builds atoms and bonds on an empty molecule (IncorrectHandlerType for one that has or had atoms),
// then derives the implicit hydrogens of plain atoms and the stereo the record gives. A bracket
// token that cannot be read ends the atoms there; bonds naming missing atoms then give
// IncorrectSize, a bond from an atom to itself CheckFailed, with what was built before kept.
class QZMolCTReadFxn final : public QZSystem::QZReadFxn<QZMolBase> {
 public:
  const char* TagName() const override { return "QZMolCT"; }
  QZMolCTReadFxn* Clone() const override { return new QZMolCTReadFxn; }
  QZSystem::QZBReturn Read(QZPlatform::qzistream& stream, QZMolBase& mol, uint64_t length,
                           QZSystem::QZBinaryIOHandler& handler) const override;
};

// Writes nothing (and succeeds) for a molecule without atoms.
class QZMolCTWriteFxn final : public QZSystem::QZWriteFxn<QZMolBase> {
 public:
  const char* TagName() const override { return "QZMolCT"; }
  QZMolCTWriteFxn* Clone() const override { return new QZMolCTWriteFxn; }
  bool Write(QZPlatform::qzostream& stream, const QZMolBase& mol,
             QZSystem::QZBinaryIOHandler& handler) const override;
};

// The token of one atom: "C", "[nH]", "[NH4+]", "[13CH4]", "[C@@H]", "[R3]", "[#115]" (elements
// after lawrencium go by number); tetrahedral stereo is taken relative to the neighbours in
// ascending atom index order.
std::string QZBAtomToken(const QZAtomBase& atom);

}  // namespace QZChem

#endif
