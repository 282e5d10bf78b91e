/*
 * Builds and issues the warning for a number that does not fit a narrow InChI record field.
 */
#include "chem/formats/inchi/qzinchifield.h"

#include <string>  // for std::string, std::to_string

#include "foundation/qzerrorhandler.h"  // for QZSystem::QZErrorHandler

namespace QZChem {

// The caller picks limit to match tooLarge: 200 for a signed char gives "(int)200 is greater than
// the maximum (signed char)127".
void QZReportInChIFieldRange(const QZInChIField& field, const char* targetType, int64_t value,
                             int64_t limit, bool tooLarge) {
  const std::string range = std::string("(") + field.sourceType + ")" + std::to_string(value) +
                            (tooLarge ? " is greater than the maximum (" : " is less than the minimum (") +
                            targetType + ")" + std::to_string(limit);
  QZSystem::QZErrorHandler::Warning("Unable to create InChI because of invalid %s: %s", field.name,
                                    range.c_str());
}

}  // namespace QZChem
