// The records of a query molecule: the "QZQMolBase" group, which holds the molecule's own
// "QZMolBase" record and then its "QZQMolExprs" record, the expression tree of every query atom
// and then of every query bond, one nested "QZExprBase" record each, in the molecule's order.
#ifndef QZ_CHEM_FORMATS_BINARY_QZBQMOLRECORDS_H
#define QZ_CHEM_FORMATS_BINARY_QZBQMOLRECORDS_H

#include <cstdint>  // for uint64_t
#include <memory>   // for std::unique_ptr

#include "chem/formats/binary/qzbfxn.h"             // for QZSystem::QZReadFxn, QZSystem::QZWriteFxn
#include "chem/formats/binary/qzbgroupfxn.h"        // for QZSystem::QZCollectWriteFxn
#include "chem/formats/binary/qzbinaryiohandler.h"  // for QZSystem::QZBinaryIOHandler
#include "chem/model/qzmolbase.h"                   // for QZChem::QZMolBase
#include "chem/model/qzqmolbase.h"                  // for QZChem::QZQMolBase

namespace QZChem {

// Gives the n-th nested record's tree to the n-th query atom, then on to the bonds. IncorrectSize
// for a short payload or when the payload ends before every atom and bond had its record; the
// first nested result that is not Success is returned at once, the atoms and bonds before it
// keeping their new trees; NoParentClass, with a warning, for a record that gave no tree (one
// that no reader takes).
class QZQMolExprReadFxn final : public QZSystem::QZReadFxn<QZQMolBase> {
 public:
  const char* TagName() const override { return "QZQMolExprs"; }
  QZQMolExprReadFxn* Clone() const override { return new QZQMolExprReadFxn; }
  QZSystem::QZBReturn Read(QZPlatform::qzistream& stream, QZQMolBase& query, uint64_t length,
                           QZSystem::QZBinaryIOHandler& handler) const override;
};

// Nothing for a query without atoms and bonds. False, writing nothing, when an atom or bond has
// no expression (with a warning) or one of the trees could not be written.
class QZQMolExprWriteFxn final : public QZSystem::QZWriteFxn<QZQMolBase> {
 public:
  const char* TagName() const override { return "QZQMolExprs"; }
  QZQMolExprWriteFxn* Clone() const override { return new QZQMolExprWriteFxn; }
  bool Write(QZPlatform::qzostream& stream, const QZQMolBase& query,
             QZSystem::QZBinaryIOHandler& handler) const override;
};

// The group record read into a molecule: a query molecule reads its children as a query
// molecule's records, any other molecule as its own, so that it gets the structure and keeps the
// expressions as data it does not know.
class QZQMolBaseReadFxn final : public QZSystem::QZReadFxn<QZMolBase> {
 public:
  const char* TagName() const override { return "QZQMolBase"; }
  QZQMolBaseReadFxn* Clone() const override { return new QZQMolBaseReadFxn; }
  QZSystem::QZBReturn Read(QZPlatform::qzistream& stream, QZMolBase& mol, uint64_t length,
                           QZSystem::QZBinaryIOHandler& handler) const override;
};

// The group writer: the molecule part through the first writer registered for QZMolBase, the
// expressions, and the records kept from reading.
std::unique_ptr<QZSystem::QZCollectWriteFxn<QZQMolBase>> QZBMakeQMolWriter();

// The readers of the query molecule and expression records: the group, its "QZMolBase" child read
// through the molecule readers, "QZQMolExprs" and "QZExprBase".
void QZBRegisterQueryReaders(QZSystem::QZBinaryIOHandler& handler);
// The group writer and the "QZExprBase" writer.
void QZBRegisterQueryWriters(QZSystem::QZBinaryIOHandler& handler);

// One molecule through the handler: a query molecule through the writer registered for query
// molecules, any other through the one for QZMolBase.
bool QZBWriteMolOrQuery(QZPlatform::qzostream& stream, const QZMolBase& mol,
                        QZSystem::QZBinaryIOHandler& handler);

}  // namespace QZChem

#endif
