/*
 * Compares each atom's implicit hydrogens with the count its charged state calls for, in one pass
 * that leaves the molecule unchanged. The shortfalls end in a single warning at most, which
 * describes the first short atom in detail and gives the rest only as a total.
 */
#include "chem/formats/qzradicalloss.h"

#include <cstdint>  // for uint32_t

#include "chem/model/qzatombase.h"            // for QZChem::QZAtomBase
#include "chem/model/qzelements.h"            // for QZChem::QZGetElementSymbol
#include "chem/model/qzmolbase.h"             // for QZChem::QZMolBase
#include "chem/perception/qzstatedcharges.h"  // for QZChem::QZGetChargedStateImplicitHCount
#include "foundation/qzerrorhandler.h"        // for QZSystem::QZErrorHandler
#include "foundation/qziterhandle.h"          // for QZSystem::QZIterHandle

namespace QZChem {

void QZWarnRadicalsLost(const QZMolBase& mol, const char* format) {
  const QZAtomBase* first = nullptr;
  unsigned missing = 0;
  uint32_t count = 0;
  for (QZSystem::QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    const unsigned full = QZGetChargedStateImplicitHCount(**atom);
    // The subtraction below is unsigned, so atoms with enough or surplus hydrogens must leave here
    // or it would wrap. An atom due 4 hydrogens that has 3 goes on and gives missing = 1.
    if (full <= atom->GetImplicitHCount()) continue;
    if (!first) {
      first = *atom;
      missing = full - atom->GetImplicitHCount();
    }
    ++count;
  }
  if (!first) return;
  QZSystem::QZErrorHandler::Warning(
      "Molecule \"%s\" is written in %s format, which cannot state radicals or other atoms short "
      "of hydrogens: atom %u (%s) has %u fewer hydrogens than its valence calls for (atoms short "
      "of hydrogens: %u), and a reader may give them back",
      mol.GetTitle(), format, first->GetIdx() + 1, QZGetElementSymbol(first->GetAtomicNum()),
      missing, count);
}

}  // namespace QZChem
