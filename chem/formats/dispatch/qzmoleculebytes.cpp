#include "chem/formats/dispatch/qzmoleculebytes.h"

#include "chem/formats/dispatch/qzreadmolecule.h"   // for QZChem::QZReadMolecule
#include "chem/formats/dispatch/qzwritemolecule.h"  // for QZChem::QZWriteConstMolecule
#include "chem/io/qzmolstream.h"                    // for QZChem::qzmolistream, qzmolostream
#include "chem/model/qzmcmolbase.h"                 // for QZChem::QZMCMolBase
#include "foundation/qzthreadlocal.h"               // for QZPlatform::QZThreadLocal

namespace QZChem {

namespace {

// Every call closes its stream and sets format, flavor and gzip again, so nothing of one call
// reaches the next; a stream that outlived registrations of further record types rebuilds its
// binary handler first.
qzmolistream& ThreadInput() {
  static QZPlatform::QZThreadLocal<qzmolistream> streams;
  return *streams.Get();
}

qzmolostream& ThreadOutput() {
  static QZPlatform::QZThreadLocal<qzmolostream> streams;
  return *streams.Get();
}

}  // namespace

bool QZMoleculeFromBytes(QZMCMolBase& mol, uint32_t format, uint32_t flavor, bool gzip,
                         const std::string& bytes) {
  qzmolistream& in = ThreadInput();
  in.RefreshBinaryHandler();
  in.close();
  mol.Clear();
  return in.SetFormat(format) && in.SetFlavor(format, flavor) && in.SetGzip(gzip) &&
         in.openstring(bytes) && QZReadMolecule(in, mol);
}

bool QZMoleculeToBytes(std::string& out, uint32_t format, uint32_t flavor, bool gzip,
                       const QZMCMolBase& mol) {
  out.clear();
  qzmolostream& stream = ThreadOutput();
  stream.RefreshBinaryHandler();
  stream.close();
  if (!stream.SetFormat(format) || !stream.SetFlavor(format, flavor) || !stream.openstring(gzip)) {
    return false;
  }
  if (QZWriteConstMolecule(stream, mol) != QZWriteResult::Done) return false;
  stream.GetStream().Flush();
  out = stream.GetString();
  return true;
}

}  // namespace QZChem
