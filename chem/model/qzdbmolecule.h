// The database-backed single-conformer molecule: a graph molecule that can pack itself into the
// bytes of one binary molecule record (Compress), dropping its atoms and bonds, and rebuild them
// from those bytes on demand (UnCompress). Type code 2 of the molecule factory.
#ifndef QZ_CHEM_MODEL_QZDBMOLECULE_H
#define QZ_CHEM_MODEL_QZDBMOLECULE_H

#include <cstdint>  // for uint64_t
#include <memory>   // for std::unique_ptr
#include <string>   // for std::string

#include "chem/model/qzgraphmolecule.h"   // for QZChem::QZGraphMolRecord, QZChem::QZMolTmplt
#include "chem/model/qzmolbase.h"         // for QZChem::QZMolBase
#include "chem/model/qzmolrecordslots.h"  // for QZChem::QZMolRecordSlots, QZMolRecordAccess
#include "foundation/qztypeid.h"          // for QZSystem::QZNameText

namespace QZChem {

// The state of a database-backed molecule: the graph record while expanded (null while packed),
// the bytes of the last packing, and whether the molecule changed since the bytes were read.
// Only the molecule's own slots that change it mark it; edits through its atoms, bonds, groups or
// generic data do not, so packing an unmarked molecule that holds bytes keeps the old bytes.
class QZMolBaseDBImpl {
 public:
  static constexpr auto QZTypeNameText = QZSystem::QZNameText("class QZChem::QZMolBaseDBImpl");

  // Expanded, empty and not marked.
  explicit QZMolBaseDBImpl(QZMolBase* owner);
  QZMolBaseDBImpl(const QZMolBaseDBImpl&) = delete;
  QZMolBaseDBImpl& operator=(const QZMolBaseDBImpl&) = delete;
  ~QZMolBaseDBImpl();

  bool IsCompressed() const { return !record_; }
  bool IsModified() const { return modified_; }
  void Mark() { modified_ = true; }
  // Empty until the first packing.
  const std::string& Bytes() const { return bytes_; }

  // The record of the slots that change the molecule; marks it. A packed molecule is expanded
  // first rather than edited without its content.
  QZGraphMolRecord& Edit();
  // A packed molecule reads as an empty one.
  const QZMolBaseImplCore& View() const;

  // Encodes when there are no bytes or the molecule is marked, then drops the graph record and
  // the generic data that the bytes carry (the entries under unnamed tags, which no record
  // carries, stay). False, with the molecule unchanged, when the encoding fails or no codec is
  // installed.
  bool Compress();
  // A new graph record filled from the bytes; clears the mark after a whole read. False when the
  // bytes cannot be read: the molecule keeps what was read, its mark and its bytes.
  bool UnCompress();
  // Empty bytes and an empty expanded record; marks.
  void Clear();
  // Another molecule's bytes and mark, and packed when it is packed: the start of a copy.
  void CopyStateOf(const QZMolBaseDBImpl& other);

 private:
  QZMolBase* owner_;
  bool modified_ = false;
  std::unique_ptr<QZGraphMolRecord> record_;
  std::string bytes_;
};

template <>
struct QZMolRecordAccess<QZMolBaseDBImpl> {
  static QZMolBaseImplCore& Edit(QZMolBaseDBImpl& state) { return state.Edit(); }
  static const QZMolBaseImplCore& View(const QZMolBaseDBImpl& state) { return state.View(); }
};

template <>
class QZMolTmplt<QZMolBaseDBImpl> final : public QZMolRecordSlots<QZMolBaseDBImpl, QZMolBase> {
 public:
  static constexpr auto QZTypeNameText = QZSystem::QZCloseTemplate(
      QZSystem::QZNameText("class QZChem::QZMolTmplt<") +
      QZSystem::QZTypeName<QZMolBaseDBImpl>::text);

  QZMolTmplt() = default;
  // A marked copy of any molecule with its coordinates, groups and generic data.
  explicit QZMolTmplt(const QZMolBase& source);
  // Other's bytes and mark; packed when other is packed, else expanded with a copy of its
  // content (which marks it).
  QZMolTmplt(const QZMolTmplt& other);
  QZMolTmplt& operator=(const QZMolTmplt&) = delete;

  uint64_t GetDataType() const override;
  bool IsDataType(uint64_t id) const override;
  QZMolTmplt* CreateCopy() const override;
  void Clear() override;
  void ClearData() override;
  bool Compress() override;
  bool UnCompress() override;

  bool IsCompressed() const { return Record().IsCompressed(); }
  bool IsModified() const { return Record().IsModified(); }
};

using QZDBMolecule = QZMolTmplt<QZMolBaseDBImpl>;

// Removes the generic data that packed bytes carry back: the entries under named tags, the group
// list among them (its groups point into the graph that packing drops).
void QZDropPackedData(QZMolBase& mol);

}  // namespace QZChem

#endif
