#include "bio/qzdesignunitmolbytes.h"

#include <memory>  // for std::unique_ptr

#include "chem/formats/dispatch/qzreadmolecule.h"   // for QZChem::QZReadMoleculeLoop
#include "chem/formats/dispatch/qzwritemolecule.h"  // for QZChem::QZWriteUnmodifiedMolecule
#include "chem/io/qzformat.h"                       // for QZChem::QZFormat
#include "chem/io/qzmolstream.h"                    // for QZChem::qzmolistream, qzmolostream
#include "chem/io/qzwriteresult.h"                  // for QZChem::QZWriteResult
#include "chem/model/qzmolbase.h"                   // for QZChem::QZMolBase
#include "foundation/qzcompress.h"                  // for QZPlatform::QZCompressZstd
#include "foundation/qzthreadlocal.h"               // for QZPlatform::QZThreadLocal

namespace QZBio {

namespace {

// A molecule stream of the calling thread, kept between calls: a new stream builds a binary
// handler with every record type on its first use, which costs far more than the molecule. A
// molecule written or read while the thread's stream is at work (a design unit held as generic
// data of a component molecule) gets a stream of its own.
template <class Stream>
class StreamLease {
 public:
  StreamLease() {
    static QZPlatform::QZThreadLocal<Slot> slots;
    slot_ = slots.Get();
    if (slot_->busy) {
      own_ = std::make_unique<Stream>();
    } else {
      slot_->busy = true;
      slot_->stream.RefreshBinaryHandler();
      slot_->stream.close();
    }
  }
  ~StreamLease() {
    if (own_) return;
    slot_->stream.close();
    slot_->busy = false;
  }
  StreamLease(const StreamLease&) = delete;
  StreamLease& operator=(const StreamLease&) = delete;

  Stream& Get() { return own_ ? *own_ : slot_->stream; }

 private:
  struct Slot {
    Stream stream;
    bool busy = false;
  };
  Slot* slot_;
  std::unique_ptr<Stream> own_;
};

}  // namespace

bool QZDesignUnitMoleculeToBytes(std::string& out, const QZChem::QZMolBase& molecule) {
  out.clear();
  StreamLease<QZChem::qzmolostream> lease;
  QZChem::qzmolostream& stream = lease.Get();
  if (!stream.SetFormat(QZChem::QZFormat::QZB) || !stream.openstring(false)) return false;
  if (QZChem::QZWriteUnmodifiedMolecule(stream, molecule) != QZChem::QZWriteResult::Done) {
    return false;
  }
  if (!stream.GetStream().Flush()) return false;
  // One gzip member made in one piece: the stream's own gzip output would start a second member
  // when it is closed, and every member costs a compressor set-up.
  const std::string plain = stream.GetString();
  return !plain.empty() && QZPlatform::QZCompressZstd(out, plain.data(), plain.size(), "gz");
}

bool QZDesignUnitMoleculeFromBytes(QZChem::QZMolBase& molecule, const std::string& bytes) {
  molecule.Clear();
  if (bytes.empty()) return false;
  StreamLease<QZChem::qzmolistream> lease;
  QZChem::qzmolistream& stream = lease.Get();
  return stream.SetFormat(QZChem::QZFormat::QZB) && stream.SetGzip(true) &&
         stream.openstring(bytes) && QZChem::QZReadMoleculeLoop(stream, molecule);
}

}  // namespace QZBio
