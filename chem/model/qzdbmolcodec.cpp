#include "chem/model/qzdbmolcodec.h"

namespace QZChem {

namespace {

// A function-local object, so that an installer running before this file's initialisers finds
// it constructed.
QZDBMolCodec& Installed() {
  static QZDBMolCodec codec;
  return codec;
}

}  // namespace

void QZSetDBMolCodec(const QZDBMolCodec& codec) { Installed() = codec; }

const QZDBMolCodec& QZGetDBMolCodec() { return Installed(); }

}  // namespace QZChem
