// The binary codec of the database-backed molecules: a molecule packs itself as one "QZMolBase"
// record (a multi-conformer molecule as one "zQZMCMolBase" record) written by the standard
// registration, and is rebuilt by reading that record back. Installed into the molecule model at
// load time.
#include <memory>  // for std::unique_ptr
#include <string>  // for std::string

#include "chem/formats/binary/qzbinaryiohandler.h"  // for QZSystem::QZBinaryIOHandler
#include "chem/formats/binary/qzbmoldispatch.h"     // for QZChem::QZBReadMolRecord and its MC twin
#include "chem/formats/binary/qzbrecordio.h"        // for QZSystem::QZBScratchStream
#include "chem/model/qzdbmolcodec.h"                // for QZChem::QZSetDBMolCodec
#include "foundation/qzsstream.h"                   // for QZPlatform::qzisstream

namespace QZChem {

namespace {

// One handler for the process, filled once and only read afterwards, serves packing and unpacking
// of both forms: nothing in it changes while it reads or writes. The multi-conformer records in it
// are gzip-compressed.
QZSystem::QZBinaryIOHandler& Handler() {
  static const std::unique_ptr<QZSystem::QZBinaryIOHandler> handler = [] {
    auto made = std::make_unique<QZSystem::QZBinaryIOHandler>();
    made->RegisterDefaults(true, false);
    return made;
  }();
  return *handler;
}

// U is QZMolBase or QZMCMolBase: the first writer of that class writes the molecule.
template <class U>
bool Encode(const U& mol, std::string& bytes) {
  const auto stream = QZSystem::QZBScratchStream();
  if (!QZSystem::QZBWriteAs<U>(*stream, mol, Handler()) || stream->Failed()) return false;
  bytes = stream->Str();
  return true;
}

template <class U, QZSystem::QZBReturn (*ReadRecord)(QZPlatform::qzistream&, U&,
                                                     QZSystem::QZBinaryIOHandler&)>
bool Decode(const std::string& bytes, U& mol) {
  // Streams carry a 64 KB buffer: on the heap, not the stack.
  const auto stream = std::make_unique<QZPlatform::qzisstream>();
  if (!stream->OpenBuffer(bytes.data(), bytes.size(), false)) return false;
  return ReadRecord(*stream, mol, Handler()) == QZSystem::QZBReturn::Success;
}

[[maybe_unused]] const bool codecInstalled =
    (QZSetDBMolCodec({&Encode<QZMolBase>, &Decode<QZMolBase, &QZBReadMolRecord>,
                      &Encode<QZMCMolBase>, &Decode<QZMCMolBase, &QZBReadMCMolRecord>}),
     true);

}  // namespace

}  // namespace QZChem
