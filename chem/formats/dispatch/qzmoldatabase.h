// QZMolDatabase: random access to the molecules of a file. It keeps the byte offset of every
// record, reads the bytes of record n with one positioned read and parses them with the calling
// thread's own molecule stream, so any number of threads may read from one database at once.
#ifndef QZ_CHEM_FORMATS_DISPATCH_QZMOLDATABASE_H
#define QZ_CHEM_FORMATS_DISPATCH_QZMOLDATABASE_H

#include <cstdint>  // for uint32_t, uint64_t
#include <memory>   // for std::unique_ptr
#include <string>   // for std::string

#include "foundation/qzbase.h"    // for QZSystem::QZBase
#include "foundation/qztypeid.h"  // for QZSystem::QZNameText

namespace QZChem {

class QZMolBase;

// Clear, copying and destruction must not overlap with reads.
class QZMolDatabase : public QZSystem::QZBase {
 public:
  static constexpr auto QZTypeNameText = QZSystem::QZNameText("class QZChem::QZMolDatabase");

  // Empty: no file, no records, the binary format (14) with its default input flavor.
  QZMolDatabase();
  ~QZMolDatabase() override;

  // The generic data go, the files are closed and the scratch file is deleted; no records remain.
  void Clear() override;
  uint64_t GetDataType() const override;
  bool IsDataType(uint64_t id) const override;
  // Reads the same records from this database's file, which must outlive the copy; it owns no
  // files and has its own per-thread streams.
  QZMolDatabase* CreateCopy() const override;

  // Indexes the molecule file (format from its extension, gzip by a final ".gz", "-" or a bare
  // extension for standard input): its records, split by the format's tokenizer, are copied into
  // the scratch file, which the database deletes when cleared. False, leaving the database empty,
  // when the format has no tokenizer or a file cannot be opened or written.
  bool Open(const char* fileName, const char* scratchFileName);

  uint32_t NumMolecules() const;
  uint32_t GetFormat() const;
  uint32_t GetFlavor() const;
  // False, changing nothing, for a flavor the format's input rule refuses.
  bool SetFlavor(uint32_t flavor);

  // Record index, parsed in the database's format and flavor into mol. Indices past the end warn;
  // a deleted molecule gives false without a message. With tagIndex, mol carries the index under
  // QZFixedTag::DatabaseIndex once its bytes were read, parsed or not.
  bool GetMolecule(QZMolBase& mol, uint32_t index, bool tagIndex) const;
  // Marks the molecule deleted: GetMolecule no longer gives it. False for an index past the end.
  bool DeleteMolecule(uint32_t index);
  // True for a deleted molecule and for an index past the end.
  bool IsDeleted(uint32_t index) const;

 private:
  struct Impl;

  // The start of record index; false (with the warning for an index past the end) when it has none.
  bool GetRecordOffset(uint32_t index, uint64_t& offset) const;
  bool ReadRecordBytes(uint32_t index, std::string& bytes) const;

  std::unique_ptr<Impl> impl_;
};

}  // namespace QZChem

#endif
