// QZBinaryIOHandler: the registry of the QZB read and write functions of one stream, and the
// process-wide list of default initialisers that fill every new handler.
//
// Reading a record asks for the first reader, in registration order, whose TagName equals the
// record name and whose TargetType equals the identifier of the class being filled; writing an
// object asks for the first writer of its class. Record types are added by registration alone.
#ifndef QZ_CHEM_FORMATS_BINARY_QZBINARYIOHANDLER_H
#define QZ_CHEM_FORMATS_BINARY_QZBINARYIOHANDLER_H

#include <cstddef>  // for size_t
#include <cstdint>  // for uint64_t
#include <memory>   // for std::unique_ptr
#include <vector>   // for std::vector

#include "chem/formats/binary/qzbfxn.h"  // for QZSystem::QZReadFxnBase, QZWriteFxnBase, QZDataWriteFxn
#include "foundation/qzbase.h"           // for QZSystem::QZBase
#include "foundation/qziter.h"           // for QZSystem::QZIterBase
#include "foundation/qztypeid.h"         // for QZSystem::QZNameText

namespace QZSystem {

class QZBinaryIOHandler;
class QZBitVector;

// A default initialiser: registers a set of record functions on a handler; false when it could
// not (it is then run once more after all others).
using QZBInitializer = bool (*)(QZBinaryIOHandler& handler);

class QZBinaryIOHandlerBase : public QZBase {
 public:
  ~QZBinaryIOHandlerBase() override;

  // Registration stores a Clone; the caller keeps what it passed. Names of 1024 or more bytes are
  // refused with an Error ("Attempt to register reader function which has a tag length of > 1024
  // bytes", writer for writers and data writers) and false. With asDefault the copy replaces the
  // default reader (writer); otherwise it is appended, duplicates included.
  virtual bool AddReader(const QZReadFxnBase& reader, bool asDefault) = 0;
  virtual bool AddWriter(const QZWriteFxnBase& writer, bool asDefault) = 0;
  virtual const QZReadFxnBase& GetDefaultReader() const = 0;
  virtual const QZWriteFxnBase& GetDefaultWriter() const = 0;
  // Puts a copy in the place of the first function with the same TargetType and the given name
  // (the new function's own name when name is empty or null); false, adding nothing, when none.
  virtual bool ReplaceReader(const QZReadFxnBase& reader, const char* name) = 0;
  virtual bool ReplaceWriter(const QZWriteFxnBase& writer, const char* name) = 0;
  // A listed function with the same TargetType and TagName; the defaults do not count.
  virtual bool HasReader(const QZReadFxnBase& reader) const = 0;
  virtual bool HasWriter(const QZWriteFxnBase& writer) const = 0;
  // Iterators over the live lists in registration order; the caller deletes them.
  virtual QZIterBase<QZReadFxnBase>* GetReaders() const = 0;
  virtual QZIterBase<QZWriteFxnBase>* GetWriters() const = 0;
  virtual bool AddDataWriter(const QZDataWriteFxn& writer) = 0;
  virtual QZIterBase<QZDataWriteFxn>* GetDataWriters() const = 0;

 protected:
  QZBinaryIOHandlerBase() = default;
  QZBinaryIOHandlerBase(const QZBinaryIOHandlerBase&) = default;
};

// Owns every function object it holds. Not locked: one thread at a time uses a handler, and
// nothing is registered while another thread reads or writes through it.
class QZBinaryIOHandler final : public QZBinaryIOHandlerBase {
 public:
  static constexpr auto QZTypeNameText = QZNameText("class QZSystem::QZBinaryIOHandler");

  // Empty: every named record read through it is kept as unknown data.
  QZBinaryIOHandler();
  QZBinaryIOHandler(const QZBinaryIOHandler&) = delete;
  QZBinaryIOHandler& operator=(const QZBinaryIOHandler&) = delete;
  ~QZBinaryIOHandler() override;

  // New default reader and writer, the three lists emptied (the generic data stays).
  void Clear() override;
  uint64_t GetDataType() const override;
  bool IsDataType(uint64_t id) const override;
  // Copies of the defaults and of every listed function, in order; not the handler's generic data.
  QZBinaryIOHandler* CreateCopy() const override;

  bool AddReader(const QZReadFxnBase& reader, bool asDefault) override;
  bool AddWriter(const QZWriteFxnBase& writer, bool asDefault) override;
  const QZReadFxnBase& GetDefaultReader() const override { return *defaultReader_; }
  const QZWriteFxnBase& GetDefaultWriter() const override { return *defaultWriter_; }
  bool ReplaceReader(const QZReadFxnBase& reader, const char* name) override;
  bool ReplaceWriter(const QZWriteFxnBase& writer, const char* name) override;
  bool HasReader(const QZReadFxnBase& reader) const override;
  bool HasWriter(const QZWriteFxnBase& writer) const override;
  QZIterBase<QZReadFxnBase>* GetReaders() const override;
  QZIterBase<QZWriteFxnBase>* GetWriters() const override;
  bool AddDataWriter(const QZDataWriteFxn& writer) override;
  QZIterBase<QZDataWriteFxn>* GetDataWriters() const override;

  // The lookups of the dispatch: the first listed function that matches, or null.
  const QZReadFxnBase* FindReader(const char* name, uint64_t targetType) const;
  const QZWriteFxnBase* FindWriter(uint64_t targetType) const;
  const QZDataWriteFxn* FindDataWriter(uint64_t valueType) const;

  // Calls every default initialiser in registration order; those that fail are called once more
  // afterwards, and a second failure is reported as the warning "Default Initializer failed
  // during setup.". Nothing a failing callback registered is undone.
  static void RunDefaultInitializers(QZBinaryIOHandler& handler);

  // The standard molecule, container, header, grid, bit-vector and annotation functions, chosen by the default
  // mask "0000F87E" with the multi-conformer compression bits set as asked; adds to what the
  // handler holds and always answers true.
  bool RegisterDefaults(bool compress, bool useZstd);
  // The same with masks in the bit vector's text form (QZBitVector::SetFromText, which reads a plain
  // hexadecimal number too; a bit beyond the mask is clear): readMask chooses the readers,
  // writeMask the writers. A text that is no bit vector gets a warning and selects nothing.
  bool RegisterDefaultsByMask(const char* readMask, const char* writeMask);

 private:
  std::unique_ptr<QZReadFxnBase> defaultReader_;
  std::unique_ptr<QZWriteFxnBase> defaultWriter_;
  std::vector<QZReadFxnBase*> readers_;      // owned
  std::vector<QZWriteFxnBase*> writers_;     // owned
  std::vector<QZDataWriteFxn*> dataWriters_;  // owned
};

// Appends a callback to the process-wide list that RunDefaultInitializers walks. Called only by
// static initialisers while the library loads, before any other thread can use it; never removed.
void QZBAddDefaultInitializer(QZBInitializer callback);
// The number of callbacks registered so far: a long-lived handler built earlier is stale when it
// changed.
size_t QZBGetInitializerCount();

// The grid record functions stand in a layer above this one: the grid code installs its part of
// the default registration here while the library loads, and RegisterDefaultsByMask runs it with
// both masks after the molecule writers.
using QZBMaskedRegistration = void (*)(QZBinaryIOHandler& handler, const QZBitVector& readMask,
                                       const QZBitVector& writeMask);
void QZBSetGridRegistration(QZBMaskedRegistration registration);

// The default initialiser of the molecule functions: RegisterDefaults(false, false); true.
bool QZBRegisterDefaultsCallback(QZBinaryIOHandler& handler);

}  // namespace QZSystem

#endif
