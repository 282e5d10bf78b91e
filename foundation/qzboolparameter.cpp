// QZBoolParameter: construction with its default.
#include "foundation/qzboolparameter.h"

namespace QZSystem {

QZBoolParameter::QZBoolParameter(const std::string& name, bool defaultValue)
    : QZPODParameter<bool>(name) {
  SetDefault(defaultValue);
}

}  // namespace QZSystem
