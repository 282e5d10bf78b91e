// QZBoolParameter: a yes-or-no setting with one default; it takes no legal or illegal values or
// ranges.
#ifndef QZ_FOUNDATION_QZBOOLPARAMETER_H
#define QZ_FOUNDATION_QZBOOLPARAMETER_H

#include <cstdint>  // for uint64_t
#include <string>   // for std::string

#include "foundation/qzpodparameter.h"  // for QZSystem::QZPODParameter
#include "foundation/qztypeid.h"        // for QZSystem::QZNameText

namespace QZSystem {

class QZBoolParameter : public QZPODParameter<bool> {
 public:
  static constexpr auto QZTypeNameText = QZNameText("class QZSystem::QZBoolParameter");

  // A new bool parameter has this one default and no value.
  QZBoolParameter(const std::string& name, bool defaultValue);
  QZBoolParameter(const QZBoolParameter& other) = default;

  std::string GetTypeName() const override { return "bool"; }
  uint64_t GetClassType() const override { return QZTypeId<QZBoolParameter>; }
  QZParameter* CreateCopy() const override { return new QZBoolParameter(*this); }
  bool AddLegalValue(const std::string&) override { return false; }
  bool AddIllegalValue(const std::string&) override { return false; }
  bool AddLegalRange(const std::string&, const std::string&) override { return false; }
  bool AddIllegalRange(const std::string&, const std::string&) override { return false; }
};

}  // namespace QZSystem

#endif
