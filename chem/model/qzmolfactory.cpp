// The molecule factories' dispatch from type code to molecule class.
#include "chem/model/qzmolfactory.h"

#include "chem/model/qzdbmcmolecule.h"   // for QZChem::QZDBMCMolecule
#include "chem/model/qzdbmolecule.h"     // for QZChem::QZDBMolecule
#include "chem/model/qzgraphmolecule.h"  // for QZChem::QZGraphMolecule
#include "chem/model/qzmcmolecule.h"     // for QZChem::QZFloatMCMol and the other precisions
#include "chem/model/qzminimol.h"        // for QZChem::QZMiniMol
#include "chem/model/qzqmol.h"           // for QZChem::QZQueryMolecule
#include "foundation/qzerrorhandler.h"   // for QZSystem::QZErrorHandler

namespace QZChem {

namespace {

// The code itself when the factory knows it, otherwise 1 after the warning.
unsigned KnownCodeOrOne(unsigned type, bool known, const char* warning) {
  if (known) return type;
  QZSystem::QZErrorHandler::Warning("%s", warning);
  return 1;
}

// source is empty for the empty forms and one molecule for the copying forms.
template <class... Source>
QZMolBase* NewMol(unsigned type, const Source&... source) {
  const bool known = type >= QZMolType::Graph && type <= QZMolType::MemoryLean;
  switch (KnownCodeOrOne(type, known, "nonexistent QZMolBase type requested")) {
    case QZMolType::DatabaseBacked:
      return new QZDBMolecule(source...);
    case QZMolType::MemoryLean:
      // QZMiniMol's own operator new takes the object from the 72-byte pool.
      return new QZMiniMol(source...);
    default:
      return new QZGraphMolecule(source...);
  }
}

template <class... Source>
QZMCMolBase* NewMCMol(unsigned type, const Source&... source) {
  const bool known = type >= QZMCMolType::Float && type <= QZMCMolType::DatabaseBacked;
  switch (KnownCodeOrOne(type, known, "nonexistent QZMCMolBase type requested")) {
    case QZMCMolType::Double:
      return new QZDoubleMCMol(source...);
    case QZMCMolType::LongDouble:
      return new QZLongDoubleMCMol(source...);
    case QZMCMolType::Half:
      return new QZHalfMCMol(source...);
    case QZMCMolType::DatabaseBacked:
      return new QZDBMCMolecule(source...);
    default:
      return new QZFloatMCMol(source...);
  }
}

template <class... Source>
QZQMolBase* NewQMol(unsigned type, const Source&... source) {
  KnownCodeOrOne(type, type == QZQMolType::Query, "nonexistent QZQMolBase type requested");
  return new QZQueryMolecule(source...);
}

}  // namespace

QZMolBase* QZNewMolBase(unsigned type) { return NewMol(type); }

QZMolBase* QZNewMolBase(const QZMolBase& source, unsigned type) { return NewMol(type, source); }

QZMCMolBase* QZMCMolFactory(unsigned type) { return NewMCMol(type); }

QZMCMolBase* QZMCMolFactory(const QZMolBase& source, unsigned type) {
  return NewMCMol(type, source);
}

QZQMolBase* QZNewQMolBase(unsigned type) { return NewQMol(type); }

QZQMolBase* QZNewQMolBase(const QZMolBase& source, unsigned type) { return NewQMol(type, source); }

}  // namespace QZChem
