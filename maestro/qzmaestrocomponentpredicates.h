// The default atom predicates that split a Maestro entry into a design unit's ligand, solvent and
// cofactor parts; the atoms none of them accepts are the protein.
#ifndef QZ_MAESTRO_QZMAESTROCOMPONENTPREDICATES_H
#define QZ_MAESTRO_QZMAESTROCOMPONENTPREDICATES_H

#include "foundation/qzfunctors.h"  // for QZSystem::QZUnaryPredicate

namespace QZChem {
class QZAtomBase;
}

namespace QZMaestro {

using QZAtomPredicate = QZSystem::QZUnaryPredicate<QZChem::QZAtomBase>;

// The atom carries the boolean datum "is_ligand_atom" with the value true, as the Maestro reader
// stores it; a datum of another type is reported as a type mismatch and counts as false.
class IsLigandAtom final : public QZAtomPredicate {
 public:
  bool operator()(const QZChem::QZAtomBase& atom) const override;
  IsLigandAtom* CreateCopy() const override { return new IsLigandAtom(*this); }
};

// The residue name is a solvent name; an atom without residue data has the name "UNL" and counts.
class IsSolventAtom final : public QZAtomPredicate {
 public:
  bool operator()(const QZChem::QZAtomBase& atom) const override;
  IsSolventAtom* CreateCopy() const override { return new IsSolventAtom(*this); }
};

// The residue name is a cofactor name and not a solvent name.
class IsCofactorAtom final : public QZAtomPredicate {
 public:
  bool operator()(const QZChem::QZAtomBase& atom) const override;
  IsCofactorAtom* CreateCopy() const override { return new IsCofactorAtom(*this); }
};

}  // namespace QZMaestro

#endif
