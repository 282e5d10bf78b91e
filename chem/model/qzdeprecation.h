// The once-per-process warning of a deprecated operation.
#ifndef QZ_CHEM_MODEL_QZDEPRECATION_H
#define QZ_CHEM_MODEL_QZDEPRECATION_H

#include <mutex>  // for std::once_flag, std::call_once

#include "foundation/qzerrorhandler.h"  // for QZSystem::QZErrorHandler

namespace QZChem {

// Each deprecated operation owns one flag, so concurrent first calls print its warning once.
inline void QZWarnDeprecatedOnce(std::once_flag& flag, const char* message) {
  std::call_once(flag, [message] { QZSystem::QZErrorHandler::Warning("%s", message); });
}

}  // namespace QZChem

#endif
