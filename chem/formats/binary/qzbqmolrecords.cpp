/*
 * Reads and writes query molecules as a molecule record plus one record that holds an expression
 * tree for each atom and then for each bond. Trees are matched to atoms and bonds by order alone,
 * so both directions walk GetQAtoms before GetQBonds, and the graph must be in place before the
 * trees are read. The group writer, the reader for either kind of target and the two register
 * functions tie these records to a handler.
 */
#include "chem/formats/binary/qzbqmolrecords.h"

#include <memory>  // for std::unique_ptr
#include <string>  // for std::string

#include "chem/formats/binary/qzbexprrecord.h"   // for QZChem::QZBReadExprRecord
#include "chem/formats/binary/qzbframing.h"      // for QZSystem::QZBAtEnd
#include "chem/formats/binary/qzbmoldispatch.h"  // for QZChem::QZBWriteAsMolBase
#include "chem/formats/binary/qzbreadrecord.h"   // for QZSystem::QZBWriteAs
#include "chem/formats/binary/qzbrecordio.h"     // for QZSystem::QZBPayload, QZBWriteRecord
#include "chem/model/qzqatom.h"                  // for QZChem::QZQAtomBase
#include "chem/model/qzqbond.h"                  // for QZChem::QZQBondBase
#include "foundation/qzerrorhandler.h"           // for QZSystem::QZErrorHandler
#include "foundation/qziterhandle.h"             // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

using QZSystem::QZBReturn;
using QZSystem::QZIterHandle;

// One record per atom (bond) of items, in order.
template <class Item>
QZBReturn ReadTrees(QZSystem::QZIterBase<Item>* items, QZPlatform::qzistream& body,
                    QZSystem::QZBinaryIOHandler& handler) {
  for (QZIterHandle<Item> item(items); item; ++item) {
    // Too few records is an error: with three atoms and two records the third pass stops here, and
    // the first two atoms keep the trees already set. Without items nothing is read and the result
    // is Success.
    if (QZSystem::QZBAtEnd(body)) return QZBReturn::IncorrectSize;
    QZExprBase* decoded = nullptr;
    const QZBReturn result = QZBReadExprRecord(body, decoded, handler);
    // Takes ownership before the result is tested, so a tree handed out along with a failure is
    // freed too.
    const std::unique_ptr<QZExprBase> tree(decoded);
    if (result != QZBReturn::Success) return result;
    // A record that no reader takes is passed over with Success; an atom or bond left without a
    // tree would match everything.
    if (!tree) {
      QZSystem::QZErrorHandler::Warning("unable to read QZQMolBase -- a record of \"QZQMolExprs\" "
                                        "holds no expression");
      return QZBReturn::NoParentClass;
    }
    item->SetExpr(tree.get());
  }
  return QZBReturn::Success;
}

template <class Item>
bool AllHaveTrees(QZSystem::QZIterBase<Item>* items) {
  for (QZIterHandle<Item> item(items); item; ++item) {
    if (!item->GetExpr()) return false;
  }
  return true;
}

template <class Item>
bool AppendTrees(std::string& payload, QZSystem::QZIterBase<Item>* items,
                 QZSystem::QZBinaryIOHandler& handler) {
  for (QZIterHandle<Item> item(items); item; ++item) {
    if (!QZBAppendExprRecord(payload, *item->GetExpr(), handler)) return false;
  }
  return true;
}

}  // namespace

QZSystem::QZBReturn QZQMolExprReadFxn::Read(QZPlatform::qzistream& stream, QZQMolBase& query,
                                            uint64_t length,
                                            QZSystem::QZBinaryIOHandler& handler) const {
  QZSystem::QZBPayload payload;
  if (!payload.Read(stream, length)) return QZBReturn::IncorrectSize;
  const auto body = payload.OpenStream();
  const QZBReturn result = ReadTrees(query.GetQAtoms(), *body, handler);
  if (result != QZBReturn::Success) return result;
  // Goes on in the same body where the last atom's tree ended; bytes left after the last bond's
  // tree are not looked at.
  return ReadTrees(query.GetQBonds(), *body, handler);
}

bool QZQMolExprWriteFxn::Write(QZPlatform::qzostream& stream, const QZQMolBase& query,
                               QZSystem::QZBinaryIOHandler& handler) const {
  // Both checks come before any tree is encoded, since AppendTrees dereferences GetExpr without a
  // test; a refused query leaves the stream untouched.
  if (!AllHaveTrees(query.GetQAtoms())) {
    QZSystem::QZErrorHandler::Warning("unable to write QZQMolBase -- missing atom expression");
    return false;
  }
  if (!AllHaveTrees(query.GetQBonds())) {
    QZSystem::QZErrorHandler::Warning("unable to write QZQMolBase -- mising bond expression");
    return false;
  }
  // The trees are gathered in memory first: if one fails to encode, the && chain stops before
  // QZBWriteRecord and no part of this record reaches the stream.
  std::string payload;
  return AppendTrees(payload, query.GetQAtoms(), handler) &&
         AppendTrees(payload, query.GetQBonds(), handler) &&
         QZSystem::QZBWriteRecord(stream, TagName(), payload);
}

QZSystem::QZBReturn QZQMolBaseReadFxn::Read(QZPlatform::qzistream& stream, QZMolBase& mol,
                                            uint64_t length,
                                            QZSystem::QZBinaryIOHandler& handler) const {
  // The target's runtime type decides, not the record: a plain molecule can be filled from the
  // same tag, through the QZMolBase group reader.
  if (auto* query = dynamic_cast<QZQMolBase*>(&mol)) {
    return QZSystem::QZGroupReadFxn<QZQMolBase, QZQMolBase>(TagName())
        .Read(stream, *query, length, handler);
  }
  return QZSystem::QZGroupReadFxn<QZMolBase, QZMolBase>(TagName())
      .Read(stream, mol, length, handler);
}

std::unique_ptr<QZSystem::QZCollectWriteFxn<QZQMolBase>> QZBMakeQMolWriter() {
  auto writer = std::make_unique<QZSystem::QZCollectWriteFxn<QZQMolBase>>("QZQMolBase");
  // The molecule part is added ahead of the expressions because ReadTrees only gives trees to
  // atoms and bonds that already exist.
  writer->Add(QZSystem::QZTransmogWriteFxn<QZQMolBase, QZMolBase>());
  writer->Add(QZQMolExprWriteFxn());
  writer->Add(QZSystem::QZUnknownDataWriteFxn<QZQMolBase>());
  return writer;
}

void QZBRegisterQueryReaders(QZSystem::QZBinaryIOHandler& handler) {
  handler.AddReader(QZExprReadFxn(), false);
  handler.AddReader(QZQMolExprReadFxn(), false);
  handler.AddReader(QZQMolBaseReadFxn(), false);
  handler.AddReader(QZSystem::QZTransmogReadFxn<QZQMolBase, QZMolBase>("QZMolBase"), false);
}

void QZBRegisterQueryWriters(QZSystem::QZBinaryIOHandler& handler) {
  handler.AddWriter(*QZBMakeQMolWriter(), false);
  handler.AddWriter(QZExprWriteFxn(), false);
}

bool QZBWriteMolOrQuery(QZPlatform::qzostream& stream, const QZMolBase& mol,
                        QZSystem::QZBinaryIOHandler& handler) {
  // Tests the runtime type, so a query passed as a plain QZMolBase reference still keeps its
  // expressions.
  if (const auto* query = dynamic_cast<const QZQMolBase*>(&mol)) {
    return QZSystem::QZBWriteAs<QZQMolBase>(stream, *query, handler);
  }
  return QZBWriteAsMolBase(stream, mol, handler);
}

}  // namespace QZChem
