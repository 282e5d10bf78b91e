/*
 * Gives access by index to the molecules of a file. Open cuts the input into records with the
 * format's tokenizer, writes them end to end into a scratch file and keeps where each one starts.
 * GetMolecule then fetches the bytes of one record by position and parses them as a string in the
 * format of the input. Deleting only marks an index, so the other indices stay as they are. A copy
 * reads through the file of its source and works only while the source keeps that file open.
 */
#include "chem/formats/dispatch/qzmoldatabase.h"

#include <new>        // for std::bad_alloc
#include <stdexcept>  // for std::exception
#include <vector>     // for std::vector

#include "chem/formats/dispatch/qzreadmolecule.h"  // for QZChem::QZReadMoleculeLoop
#include "chem/formats/pdb/qzpdbtokenizer.h"       // for QZChem::QZPDBTokenizer
#include "chem/io/qzformat.h"                      // for QZChem::QZFormat
#include "chem/io/qzmolstream.h"                   // for QZChem::qzmolistream
#include "chem/io/qztokenizer.h"                   // for QZChem::QZCreateTokenizer
#include "chem/model/qzmolbase.h"                  // for QZChem::QZMolBase
#include "chem/model/qzmoltags.h"                  // for QZChem::QZFixedTag
#include "foundation/platform/qzfile.h"            // for QZPlatform::QZRemoveFile
#include "foundation/qzbitvector.h"                // for QZSystem::QZBitVector
#include "foundation/qzerrorhandler.h"             // for QZSystem::QZErrorHandler
#include "foundation/qzfstream.h"                  // for QZPlatform::qziofstream
#include "foundation/qzthreadlocal.h"              // for QZPlatform::QZThreadLocal

namespace QZChem {

using QZSystem::QZErrorHandler;

namespace {

// The top bit of a stored offset is a flag, not part of the offset.
constexpr uint64_t kOffsetMask = 0x7FFFFFFFFFFFFFFFull;

}  // namespace

struct QZMolDatabase::Impl {
  // The indexed data, read with positioned reads: ownFile, or the file of the database copied.
  const QZPlatform::qziofstream* file = nullptr;
  // Ends the last record, which has no following offset to end it.
  uint64_t dataEnd = 0;
  // One stream per thread, so that threads fetching molecules do not share parsing state; mutable
  // because GetMolecule is const.
  mutable QZPlatform::QZThreadLocal<qzmolistream> inputs;
  uint32_t format = QZFormat::QZB;
  uint32_t flavor = QZGetDefaultFlavor(QZFormat::QZB);
  std::string scratchName;  // deleted by Clear when not empty
  QZPlatform::qziofstream ownFile;
  QZSystem::QZBitVector deleted;
  // Start of each record in file order; a record ends where the next one starts, so the order must
  // be kept.
  std::vector<uint64_t> offsets;
};

QZMolDatabase::QZMolDatabase() : impl_(std::make_unique<Impl>()) {}

QZMolDatabase::~QZMolDatabase() { Clear(); }

void QZMolDatabase::Clear() {
  QZBase::Clear();
  Impl& impl = *impl_;
  impl.file = nullptr;
  impl.dataEnd = 0;
  impl.format = 0;
  impl.flavor = 0;
  // Closed before it is removed, since some platforms refuse to delete an open file.
  impl.ownFile.Close();
  if (!impl.scratchName.empty()) {
    // A failure leaves a stale scratch file, which is no reason to fail the clear.
    QZPlatform::QZRemoveFile(impl.scratchName);
    // Emptied so that a later Clear, the destructor's included, does not delete a file of that
    // name again.
    impl.scratchName.clear();
  }
  impl.deleted = QZSystem::QZBitVector();
  impl.offsets.clear();
}

uint64_t QZMolDatabase::GetDataType() const { return QZSystem::QZTypeId<QZMolDatabase>; }

bool QZMolDatabase::IsDataType(uint64_t id) const {
  return id == QZSystem::QZTypeId<QZMolDatabase> || QZBase::IsDataType(id);
}

// The copy gets no scratch name and its own file stays unopened, so only the source deletes the
// scratch file. The caller owns the returned object.
QZMolDatabase* QZMolDatabase::CreateCopy() const {
  auto* copy = new QZMolDatabase();
  copy->AddDataFrom(*this);
  Impl& to = *copy->impl_;
  to.file = impl_->file;
  to.dataEnd = impl_->dataEnd;
  to.offsets = impl_->offsets;
  to.deleted = impl_->deleted;
  to.format = impl_->format;
  to.flavor = impl_->flavor;
  return copy;
}

bool QZMolDatabase::Open(const char* fileName, const char* scratchFileName) {
  // Cleared first, so an Open that fails leaves an empty database and not the previous contents.
  Clear();
  qzmolistream in;
  if (!in.open(fileName)) return false;
  const uint32_t format = in.GetFormat();
  // PDB files hold one molecule per model or per END.
  const std::unique_ptr<QZTokenizerBase> tokenizer =
      QZCreateTokenizer(format, QZPDBTokenizer::EndAtEND);
  if (!tokenizer) {
    QZErrorHandler::Warning("QZMolDatabase cannot index %s files", QZGetFormatName(format));
    return false;
  }
  Impl& impl = *impl_;
  if (!scratchFileName || !impl.ownFile.Open(scratchFileName)) {
    QZErrorHandler::Warning("QZMolDatabase could not create its file %s",
                            scratchFileName ? scratchFileName : "(null)");
    return false;
  }
  // Stored only once the file is open, so that Clear does not delete a file that Open could not
  // take over.
  impl.scratchName = scratchFileName;
  uint64_t written = 0;
  while (const std::unique_ptr<std::string> record = tokenizer->ReadRecord(in.GetStream())) {
    // The start is noted before the write moves it on: records of 120 and 80 bytes give the
    // offsets 0 and 120 and a data end of 200.
    impl.offsets.push_back(written);
    written += impl.ownFile.WriteString(*record);
  }
  // Positioned reads need the bytes in the file, and a count that differs from the file position
  // would make the offsets point to wrong places.
  if (!impl.ownFile.Flush() || static_cast<int64_t>(written) != impl.ownFile.Tell()) {
    QZErrorHandler::Warning("QZMolDatabase could not write its file %s", scratchFileName);
    Clear();
    return false;
  }
  impl.file = &impl.ownFile;
  impl.dataEnd = written;
  impl.format = format;
  impl.flavor = in.GetFlavor(format);
  return true;
}

// Deleted molecules are counted too, so this is the bound for indices, not the number that can be
// read.
uint32_t QZMolDatabase::NumMolecules() const { return static_cast<uint32_t>(impl_->offsets.size()); }

uint32_t QZMolDatabase::GetFormat() const { return impl_->format; }

uint32_t QZMolDatabase::GetFlavor() const { return impl_->flavor; }

bool QZMolDatabase::SetFlavor(uint32_t flavor) {
  if (!QZIsValidIFlavor(impl_->format, flavor)) return false;
  impl_->flavor = flavor;
  return true;
}

// An index past the end counts as deleted.
bool QZMolDatabase::IsDeleted(uint32_t index) const {
  if (index >= impl_->offsets.size()) return true;
  return impl_->deleted.IsBitSet(index);
}

bool QZMolDatabase::DeleteMolecule(uint32_t index) {
  if (index >= impl_->offsets.size()) return false;
  return impl_->deleted.SetBit(index);
}

// An index out of range is warned about, a deleted one fails silently.
bool QZMolDatabase::GetRecordOffset(uint32_t index, uint64_t& offset) const {
  if (index >= impl_->offsets.size()) {
    QZErrorHandler::Warning("Molecule index out of range (%d), should be less than (%lu)",
                            static_cast<int>(index),
                            static_cast<unsigned long>(impl_->offsets.size()));
    return false;
  }
  if (IsDeleted(index)) return false;
  // A stored 0x8000000000000078 gives the offset 0x78, that is 120.
  offset = impl_->offsets[index] & kOffsetMask;
  return true;
}

bool QZMolDatabase::ReadRecordBytes(uint32_t index, std::string& bytes) const {
  uint64_t start = 0;
  if (!GetRecordOffset(index, start)) return false;
  // The next offset is taken directly and not through GetRecordOffset, which would fail if the
  // next molecule were deleted. With offsets 0 and 120 and a data end of 200, index 1 spans 120 to
  // 200.
  const uint64_t end = index + 1 == impl_->offsets.size()
                           ? impl_->dataEnd
                           : impl_->offsets[index + 1] & kOffsetMask;
  // Signed, so that offsets out of order show as a negative size and not as a huge one; the upper
  // limit is what the 32-bit length of the read can hold.
  const long long size = static_cast<long long>(end) - static_cast<long long>(start);
  if (size < 0 || size > 0xFFFFFFFFll) {
    QZErrorHandler::Warning("Molecule (%u) size is corrupted (%lld)", index, size);
    return false;
  }
  bytes.resize(static_cast<size_t>(size));
  // Without a file the result is -1, which equals no accepted size, so the check below reports it.
  const int64_t read = impl_->file ? QZPlatform::QZFileReadAt(*impl_->file, bytes.data(),
                                                              static_cast<uint32_t>(size), start)
                                   : -1;
  if (read != size) {
    QZErrorHandler::Warning(
        "QZMolDatabase failed to read all the data for index (%u), stale file handle?", index);
    return false;
  }
  return true;
}

bool QZMolDatabase::GetMolecule(QZMolBase& mol, uint32_t index, bool tagIndex) const {
  try {
    std::string bytes;
    if (!ReadRecordBytes(index, bytes)) return false;
    qzmolistream& in = *impl_->inputs.Get();
    in.RefreshBinaryHandler();
    if (!in.openstring(bytes)) {
      QZErrorHandler::Warning("Unable to qzmolistream::openstring on: %s", bytes.c_str());
      return false;
    }
    // A record in memory has no file name to tell its format from, so the stream is given the
    // database's format and flavor on each call.
    in.SetFormat(impl_->format);
    in.SetFlavor(impl_->format, impl_->flavor);
    const bool read = QZReadMoleculeLoop(in, mol);
    // Tagged whether or not the read succeeded; the return value is the read's alone.
    if (tagIndex) mol.SetUIntData(QZFixedTag::DatabaseIndex, index);
    return read;
  } catch (const std::bad_alloc&) {
    QZErrorHandler::Warning(
        "Not enough memory for QZMolDatabase::GetMolecule to retrieve index %u", index);
  } catch (const std::exception& error) {
    QZErrorHandler::Warning("QZMolDatabase::GetMolecule(): %s", error.what());
  }
  return false;
}

}  // namespace QZChem
