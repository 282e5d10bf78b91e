// QZQMolBase: the abstract query molecule, a molecule whose atoms and bonds each carry a match
// expression: the pattern side of substructure search.
#ifndef QZ_CHEM_MODEL_QZQMOLBASE_H
#define QZ_CHEM_MODEL_QZQMOLBASE_H

#include <cstdint>  // for uint32_t, uint64_t

#include "chem/model/qzmolbase.h"   // for QZChem::QZMolBase
#include "foundation/qzfunctors.h"  // for QZSystem::QZUnaryPredicate
#include "foundation/qziter.h"      // for QZSystem::QZIterBase
#include "foundation/qztypeid.h"    // for QZSystem::QZNameText

namespace QZChem {

class QZQAtomBase;
class QZQBondBase;

// The query iterators visit atoms and bonds in the order of the molecule's vectors, so two query
// molecules of the same structure walked in step pair their atoms by position; the expression
// copies and the stored expression records rely on it.
class QZQMolBase : public QZMolBase {
 public:
  static constexpr auto QZTypeNameText = QZSystem::QZNameText("class QZChem::QZQMolBase");

  ~QZQMolBase() override;
  bool IsDataType(uint64_t id) const override;
  // A graph molecule with the same content; the expressions are not carried over.
  QZMolBase* CreateCopy() const override;
  // The copy under the base's name is a query copy, expressions included. Only this name, called
  // on a query molecule, gives one: QZMolBase::CreateBaseCopy gives the graph copy.
  QZSystem::QZBase* CreateBaseCopy() const { return CreateQMolCopy(); }

  // A new query molecule of the same class with the same structure and a copy of every
  // expression; the caller owns it.
  virtual QZQMolBase* CreateQMolCopy() const = 0;
  // Makes this molecule a copy of source, expressions included. False when the structure copy
  // fails or leaves no live atom (the expressions are then not copied).
  virtual bool Init(const QZQMolBase& source) = 0;
  // Gives every atom and bond a new expression from its own current properties, as selected by
  // the QZAtomExprOption and QZBondExprOption bits, through the registered expression builder;
  // always true once the builder is registered, which the library does when it loads.
  virtual bool BuildExpressions(uint32_t atomOptions, uint32_t bondOptions);

  virtual QZSystem::QZIterBase<QZQAtomBase>* GetQAtoms(
      const QZSystem::QZUnaryPredicate<QZAtomBase>& pred) const;
  virtual QZSystem::QZIterBase<QZQAtomBase>* GetQAtoms() const;
  virtual QZSystem::QZIterBase<QZQBondBase>* GetQBonds(
      const QZSystem::QZUnaryPredicate<QZBondBase>& pred) const;
  virtual QZSystem::QZIterBase<QZQBondBase>* GetQBonds() const;

 protected:
  QZQMolBase() = default;

  // Walks source's and this molecule's query atoms in step, then their bonds, and stores a copy of
  // every expression that source has; counterparts of atoms without one keep theirs.
  void CopyExpressionsFrom(const QZQMolBase& source);
};

// The expression builder belongs to the search code, which stands above the model; it registers
// itself here when the library loads, so that the default BuildExpressions reaches it without the
// model including the layer above. The last registration wins.
using QZExpressionBuilder = bool (*)(QZQMolBase& query, uint32_t atomOptions,
                                     uint32_t bondOptions);
void QZRegisterExpressionBuilder(QZExpressionBuilder builder);

}  // namespace QZChem

#endif
