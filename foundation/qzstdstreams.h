// The process-wide standard streams qzin, qzout, qzerr and qznull. Every file that includes this
// header may use them from its own static initialisers and destructors.
#ifndef QZ_FOUNDATION_QZSTDSTREAMS_H
#define QZ_FOUNDATION_QZSTDSTREAMS_H

#include "foundation/qzfstream.h"  // for qzifstream, qzofstream
#include "foundation/qzstream.h"   // for qzostream

namespace QZPlatform {

// Standard input (descriptor 0): Open and Close on it are refused, so it always reads descriptor 0.
extern qzifstream& qzin;
// Standard output and standard error (descriptors 1 and 2), buffered: qzendl or qzflush writes the
// buffer out, and so does process exit.
extern qzofstream& qzout;
extern qzofstream& qzerr;
// A sink that discards what is written and counts it (Tell).
extern qzostream& qznull;

// Builds the four streams before the first static initialiser of any including file runs, and
// destroys them (flushing qzout and qzerr, closing no descriptor) after the last static destructor
// of those files: every including file holds one of these, and the first constructed and the last
// destroyed do the work.
class QZStandardStreamsInit {
 public:
  QZStandardStreamsInit();
  ~QZStandardStreamsInit();
  QZStandardStreamsInit(const QZStandardStreamsInit&) = delete;
  QZStandardStreamsInit& operator=(const QZStandardStreamsInit&) = delete;
};

static const QZStandardStreamsInit qzStandardStreamsInit;

}  // namespace QZPlatform

#endif
