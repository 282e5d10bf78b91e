/*
 * Warns once when the molecule is a reaction and returns silently otherwise; it only reads the
 * molecule, so the roles are still there afterwards.
 */
#include "chem/formats/qzreactionloss.h"

#include "chem/model/qzmolbase.h"       // for QZChem::QZMolBase
#include "foundation/qzerrorhandler.h"  // for QZSystem::QZErrorHandler

namespace QZChem {

void QZWarnReactionWrittenAsMolecule(const QZMolBase& mol, const char* format) {
  if (!mol.IsRxn()) return;
  QZSystem::QZErrorHandler::Warning(
      "Molecule \"%s\" is a reaction, and %s format holds no reaction roles: it is written as "
      "one molecule of all its parts",
      mol.GetTitle(), format);
}

}  // namespace QZChem
