// Atom predicates that pick atoms by element, for walks that filter neighbours or atoms by kind.
#ifndef QZ_CHEM_MODEL_QZELEMENTPREDICATES_H
#define QZ_CHEM_MODEL_QZELEMENTPREDICATES_H

#include "chem/model/qzatombase.h"  // for QZChem::QZAtomBase
#include "foundation/qzfunctors.h"  // for QZSystem::QZUnaryPredicate
#include "foundation/qztypeid.h"    // for QZSystem::QZNameText

namespace QZChem {

// Asks the atom's own IsCarbon, so atom classes that refine the element test are honoured.
class QZIsCarbon final : public QZSystem::QZUnaryPredicate<QZAtomBase> {
 public:
  static constexpr auto QZTypeNameText = QZSystem::QZNameText("class QZChem::QZIsCarbon");

  bool operator()(const QZAtomBase& atom) const override { return atom.IsCarbon(); }
  QZIsCarbon* CreateCopy() const override { return new QZIsCarbon; }
};

class QZIsNitrogen final : public QZSystem::QZUnaryPredicate<QZAtomBase> {
 public:
  static constexpr auto QZTypeNameText = QZSystem::QZNameText("class QZChem::QZIsNitrogen");

  bool operator()(const QZAtomBase& atom) const override { return atom.IsNitrogen(); }
  QZIsNitrogen* CreateCopy() const override { return new QZIsNitrogen; }
};

}  // namespace QZChem

#endif
