// The custom-constraint text of a receptor: its features as lines of NAME, ENABLED, SPHERE and
// Smarts keywords, each with the feature's number (1 for the first feature written).
#ifndef QZ_BIO_QZRECEPTORCONSTRAINTTEXT_H
#define QZ_BIO_QZRECEPTORCONSTRAINTTEXT_H

#include <vector>  // for std::vector

#include "bio/qzreceptor.h"       // for QZBio::QZReceptorConstraintFeature
#include "foundation/qzstream.h"  // for QZPlatform::qzistream, QZPlatform::qzostream

namespace QZBio {

// Per feature, in order: NAME n "name", ENABLED n true|false, a SPHERE n radius x y z line per
// sphere and a Smarts n text line per SMARTS text; numbers with six decimals whatever the locale.
// False when the stream did not take every byte.
bool WriteReceptorConstraints(QZPlatform::qzostream& out,
                              const std::vector<QZReceptorConstraintFeature>& features);

// Replaces features by those the text describes, in the order their numbers first appear; the
// numbers themselves are not kept. Lines with another first word are ignored; a keyword line whose
// words are missing or do not parse is skipped with the warning "constraint file : line '%s'" (a
// file never ends the process). Always true.
bool ReadReceptorConstraints(QZPlatform::qzistream& in,
                             std::vector<QZReceptorConstraintFeature>& features);

}  // namespace QZBio

#endif
