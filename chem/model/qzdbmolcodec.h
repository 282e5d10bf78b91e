// The codec through which database-backed molecules pack themselves into the bytes of one binary
// molecule record (a multi-conformer record for the multi-conformer form) and back. The molecule model only holds the two entry points; the binary format,
// which sits above it, installs them at start-up.
#ifndef QZ_CHEM_MODEL_QZDBMOLCODEC_H
#define QZ_CHEM_MODEL_QZDBMOLCODEC_H

#include <string>  // for std::string

namespace QZChem {

class QZMCMolBase;
class QZMolBase;

struct QZDBMolCodec {
  // The molecule as one record into bytes (replaced); false, with bytes unchanged, when the
  // record could not be written.
  bool (*encode)(const QZMolBase& mol, std::string& bytes) = nullptr;
  // One record from bytes into an empty molecule; false when it could not be read whole (what was
  // read stays in the molecule).
  bool (*decode)(const std::string& bytes, QZMolBase& mol) = nullptr;
  // The same for a multi-conformer molecule with all its conformers, as one gzip-compressed
  // multi-conformer record.
  bool (*encodeMC)(const QZMCMolBase& mol, std::string& bytes) = nullptr;
  bool (*decodeMC)(const std::string& bytes, QZMCMolBase& mol) = nullptr;
};

// Replaces the installed codec; called from static initialisers only, before any molecule packs
// itself.
void QZSetDBMolCodec(const QZDBMolCodec& codec);
// Every entry point is null until a codec is installed.
const QZDBMolCodec& QZGetDBMolCodec();

}  // namespace QZChem

#endif
