// QZGraphMol: the value handle that owns one single-conformer molecule made by the molecule
// factory, copies it deeply and converts to it.
#ifndef QZ_CHEM_MODEL_QZGRAPHMOL_H
#define QZ_CHEM_MODEL_QZGRAPHMOL_H

#include "chem/model/qzmolbase.h"     // for QZChem::QZMolBase
#include "chem/model/qzmolfactory.h"  // for QZChem::QZMolType
#include "foundation/qztypeid.h"      // for QZSystem::QZNameText

namespace QZChem {

// A handle always holds exactly one molecule, never null, and destroys it with itself. It holds a
// graph, database-backed or memory-lean molecule: multi-conformer and query sources are held as
// graph copies. Its type name lets it be kept as generic data, where copying the entry copies the
// molecule.
class QZGraphMol {
 public:
  static constexpr auto QZTypeNameText = QZSystem::QZNameText("class QZChem::QZGraphMol");

  // A new empty molecule of the factory's type code (QZNewMolBase).
  explicit QZGraphMol(unsigned type = QZMolType::Graph);
  // source's CreateCopy: the same class for graph, database-backed and memory-lean sources.
  explicit QZGraphMol(const QZMolBase& source);
  // A copy of the same class as other's molecule.
  QZGraphMol(const QZGraphMol& other);
  // Takes other's molecule and leaves other holding a new empty graph molecule.
  QZGraphMol(QZGraphMol&& other);
  // The copy is made before the held molecule goes, so a failed copy leaves this handle as it
  // was; assignment to itself keeps the molecule.
  QZGraphMol& operator=(const QZGraphMol& other);
  // Exchanges the two molecules: other is left holding the one this handle held.
  QZGraphMol& operator=(QZGraphMol&& other) noexcept;
  ~QZGraphMol();

  operator QZMolBase&() { return *mol_; }
  operator const QZMolBase&() const { return *mol_; }
  QZMolBase* operator->() { return mol_; }
  const QZMolBase* operator->() const { return mol_; }

 private:
  QZMolBase* mol_;
};

}  // namespace QZChem

#endif
