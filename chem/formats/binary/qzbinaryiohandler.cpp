/*
 * Holds the record functions that reading and writing are dispatched through, and the process-wide
 * list of callbacks that fill a handler. Registration clones a function onto the end of one of
 * three lists or into a default slot, and the lookups scan a list from the front, so registration
 * order decides between duplicates. The lists hold raw owning pointers, which is why copying,
 * replacing and emptying them go through the small templates at the top. Callbacks have to be
 * added before RunDefaultInitializers is called, since a handler filled earlier does not pick up
 * later ones.
 */
#include "chem/formats/binary/qzbinaryiohandler.h"

#include <cstring>  // for std::strcmp, std::strlen

#include "chem/formats/binary/qzbtags.h"  // for QZSystem::QZBTagBufferSize
#include "foundation/qzerrorhandler.h"    // for QZSystem::QZErrorHandler
#include "foundation/qziterindexed.h"     // for QZSystem::QZVectorPtrIter

namespace QZSystem {

namespace {

// A function-local static is built on first use, so static initialisers in other source files can
// add callbacks whatever order they run in.
std::vector<QZBInitializer>& Initializers() {
  static std::vector<QZBInitializer> list = [] {
    std::vector<QZBInitializer> empty;
    empty.reserve(1024);
    return empty;
  }();
  return list;
}

// The strict comparison leaves room for the terminating null: with a 1024-byte buffer a name of
// 1023 bytes passes and one of 1024 is refused.
bool NameFits(const char* name, const char* kind) {
  if (std::strlen(name) < QZBTagBufferSize) return true;
  QZErrorHandler::Error("Attempt to register %s function which has a tag length of > 1024 bytes",
                        kind);
  return false;
}

template <class Fxn>
void DeleteAll(std::vector<Fxn*>& list) {
  for (Fxn* fxn : list) delete fxn;
  // Clearing after the deletes leaves no dangling pointers, so a handler can be used again after
  // Clear.
  list.clear();
}

template <class Fxn>
std::vector<Fxn*> CloneAll(const std::vector<Fxn*>& list) {
  std::vector<Fxn*> copies;
  copies.reserve(list.size());
  for (const Fxn* fxn : list) copies.push_back(static_cast<Fxn*>(fxn->Clone()));
  return copies;
}

template <class Fxn>
bool SameFunction(const Fxn& a, const Fxn& b) {
  return a.TargetType() == b.TargetType() && std::strcmp(a.TagName(), b.TagName()) == 0;
}

// The name picks the slot to fill, but the copy keeps its own TagName, so after a replacement
// under another name the entry is found by the new function's name. The position in the list, and
// with it the lookup priority, is unchanged.
template <class Fxn>
bool Replace(std::vector<Fxn*>& list, const Fxn& fxn, const char* name) {
  const char* wanted = name && *name ? name : fxn.TagName();
  for (Fxn*& slot : list) {
    if (slot->TargetType() == fxn.TargetType() && std::strcmp(slot->TagName(), wanted) == 0) {
      // Cloned before the delete because fxn may be the very object in the slot, and so that a
      // throwing Clone leaves the old entry in place.
      Fxn* copy = static_cast<Fxn*>(fxn.Clone());
      delete slot;
      slot = copy;
      return true;
    }
  }
  return false;
}

template <class Fxn>
bool Has(const std::vector<Fxn*>& list, const Fxn& fxn) {
  for (const Fxn* listed : list) {
    if (SameFunction(*listed, fxn)) return true;
  }
  return false;
}

// With writers for types 5, 7 and 7, a search for 7 returns the second entry; the third is reached
// only once the second is gone.
template <class Fxn>
const Fxn* FirstOfType(const std::vector<Fxn*>& list, uint64_t type) {
  for (const Fxn* fxn : list) {
    if (fxn->TargetType() == type) return fxn;
  }
  return nullptr;
}

}  // namespace

QZBinaryIOHandlerBase::~QZBinaryIOHandlerBase() = default;

QZBinaryIOHandler::QZBinaryIOHandler()
    : defaultReader_(new QZDefaultReader), defaultWriter_(new QZDefaultWriter) {}

QZBinaryIOHandler::~QZBinaryIOHandler() {
  // Only the lists need deleting by hand; the two defaults are freed by their unique_ptr members.
  DeleteAll(readers_);
  DeleteAll(writers_);
  DeleteAll(dataWriters_);
}

void QZBinaryIOHandler::Clear() {
  defaultReader_.reset(new QZDefaultReader);
  defaultWriter_.reset(new QZDefaultWriter);
  DeleteAll(readers_);
  DeleteAll(writers_);
  DeleteAll(dataWriters_);
}

uint64_t QZBinaryIOHandler::GetDataType() const { return QZTypeId<QZBinaryIOHandler>; }

bool QZBinaryIOHandler::IsDataType(uint64_t id) const {
  return id == QZTypeId<QZBinaryIOHandler> || QZBase::IsDataType(id);
}

QZBinaryIOHandler* QZBinaryIOHandler::CreateCopy() const {
  auto* copy = new QZBinaryIOHandler;
  copy->defaultReader_.reset(defaultReader_->Clone());
  copy->defaultWriter_.reset(defaultWriter_->Clone());
  copy->readers_ = CloneAll(readers_);
  copy->writers_ = CloneAll(writers_);
  copy->dataWriters_ = CloneAll(dataWriters_);
  return copy;
}

bool QZBinaryIOHandler::AddReader(const QZReadFxnBase& reader, bool asDefault) {
  if (!NameFits(reader.TagName(), "reader")) return false;
  if (asDefault) {
    defaultReader_.reset(reader.Clone());
  } else {
    // Growing the list before cloning means push_back cannot throw for lack of memory and leak the
    // new clone.
    readers_.reserve(readers_.size() + 1);
    readers_.push_back(reader.Clone());
  }
  return true;
}

bool QZBinaryIOHandler::AddWriter(const QZWriteFxnBase& writer, bool asDefault) {
  if (!NameFits(writer.TagName(), "writer")) return false;
  if (asDefault) {
    defaultWriter_.reset(writer.Clone());
  } else {
    writers_.reserve(writers_.size() + 1);
    writers_.push_back(writer.Clone());
  }
  return true;
}

bool QZBinaryIOHandler::AddDataWriter(const QZDataWriteFxn& writer) {
  if (!NameFits(writer.TagName(), "writer")) return false;
  dataWriters_.reserve(dataWriters_.size() + 1);
  dataWriters_.push_back(writer.Clone());
  return true;
}

bool QZBinaryIOHandler::ReplaceReader(const QZReadFxnBase& reader, const char* name) {
  return Replace(readers_, reader, name);
}

bool QZBinaryIOHandler::ReplaceWriter(const QZWriteFxnBase& writer, const char* name) {
  return Replace(writers_, writer, name);
}

bool QZBinaryIOHandler::HasReader(const QZReadFxnBase& reader) const {
  return Has(readers_, reader);
}

bool QZBinaryIOHandler::HasWriter(const QZWriteFxnBase& writer) const {
  return Has(writers_, writer);
}

// The iterator is given the address of the member list, so it must not outlive the handler.
QZIterBase<QZReadFxnBase>* QZBinaryIOHandler::GetReaders() const {
  return new QZVectorPtrIter<QZReadFxnBase>(&readers_);
}

QZIterBase<QZWriteFxnBase>* QZBinaryIOHandler::GetWriters() const {
  return new QZVectorPtrIter<QZWriteFxnBase>(&writers_);
}

QZIterBase<QZDataWriteFxn>* QZBinaryIOHandler::GetDataWriters() const {
  return new QZVectorPtrIter<QZDataWriteFxn>(&dataWriters_);
}

// The name must not be null and is compared case by case. The handler keeps ownership of the
// result, which is valid until that entry is replaced or the handler is cleared or destroyed.
const QZReadFxnBase* QZBinaryIOHandler::FindReader(const char* name, uint64_t targetType) const {
  for (const QZReadFxnBase* reader : readers_) {
    if (reader->TargetType() == targetType && std::strcmp(reader->TagName(), name) == 0) {
      return reader;
    }
  }
  return nullptr;
}

const QZWriteFxnBase* QZBinaryIOHandler::FindWriter(uint64_t targetType) const {
  return FirstOfType(writers_, targetType);
}

const QZDataWriteFxn* QZBinaryIOHandler::FindDataWriter(uint64_t valueType) const {
  return FirstOfType(dataWriters_, valueType);
}

void QZBinaryIOHandler::RunDefaultInitializers(QZBinaryIOHandler& handler) {
  std::vector<QZBInitializer> failed;
  for (QZBInitializer callback : Initializers()) {
    if (!callback(handler)) failed.push_back(callback);
  }
  // The second pass lets a callback depend on one registered after it: if A needs B, A fails, B
  // succeeds, then A is run again. As adding does not check for duplicates, a callback that
  // registered something before failing adds it twice unless it tests with HasReader or HasWriter
  // first.
  for (QZBInitializer callback : failed) {
    if (!callback(handler)) QZErrorHandler::Warning("Default Initializer failed during setup.");
  }
}

void QZBAddDefaultInitializer(QZBInitializer callback) {
  // A null callback is dropped here, so the loops that call the entries need no check.
  if (callback) Initializers().push_back(callback);
}

size_t QZBGetInitializerCount() { return Initializers().size(); }

}  // namespace QZSystem
