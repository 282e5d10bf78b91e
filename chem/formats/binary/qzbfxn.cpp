/*
 * Gives the fallback reader and writer their behaviour: both report success and leave the object
 * they are given untouched.
 */
#include "chem/formats/binary/qzbfxn.h"

namespace QZSystem {

QZBReturn QZDefaultReadFxn::Read(QZPlatform::qzistream& stream, QZBase&, uint64_t length,
                                 QZBinaryIOHandler&) const {
  stream.Skip(static_cast<int64_t>(length));
  return QZBReturn::Success;
}

bool QZDefaultWriteFxn::Write(QZPlatform::qzostream&, const QZBase&, QZBinaryIOHandler&) const {
  return true;
}

}  // namespace QZSystem
