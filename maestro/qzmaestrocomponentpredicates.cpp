#include "maestro/qzmaestrocomponentpredicates.h"

#include <cstring>  // for std::strlen
#include <string>   // for std::string

#include "chem/model/qzatombase.h"              // for QZChem::QZAtomBase
#include "chem/perception/residue/qzresidue.h"  // for QZChem::QZGetAtomResidue
#include "foundation/qzbaseimpl.h"              // for QZSystem::QZBaseImpl
#include "foundation/qztags.h"                  // for QZSystem::QZGetTag
#include "maestro/qzmaestroresiduenames.h"      // for IsCofactorResidueName, IsSolventResidueName

namespace QZMaestro {

namespace {

// Residue names are compared up to a NUL, as fixed-width name fields may hold one.
std::string ResidueName(const QZChem::QZAtomBase& atom) {
  const std::string& name = QZChem::QZGetAtomResidue(atom).Name;
  return std::string(name.c_str(), std::strlen(name.c_str()));
}

}  // namespace

bool IsLigandAtom::operator()(const QZChem::QZAtomBase& atom) const {
  static const uint32_t tag = QZSystem::QZGetTag("is_ligand_atom");
  const QZSystem::QZBaseImpl* data = atom.GetImpl();
  if (!data || !data->FindData(tag)) return false;
  const bool* value = data->FindValue<bool>(tag);  // reports a datum of another type
  return value && *value;
}

bool IsSolventAtom::operator()(const QZChem::QZAtomBase& atom) const {
  return IsSolventResidueName(ResidueName(atom));
}

bool IsCofactorAtom::operator()(const QZChem::QZAtomBase& atom) const {
  const std::string name = ResidueName(atom);
  return IsCofactorResidueName(name) && !IsSolventResidueName(name);
}

}  // namespace QZMaestro
