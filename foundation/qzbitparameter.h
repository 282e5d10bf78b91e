// QZBitParameter: an unsigned bit mask given by number or by comma-separated names, each naming
// bits that combine.
#ifndef QZ_FOUNDATION_QZBITPARAMETER_H
#define QZ_FOUNDATION_QZBITPARAMETER_H

#include <cstdint>  // for uint64_t
#include <string>   // for std::string

#include "foundation/qzconstparameter.h"  // for QZSystem::QZConstParameter
#include "foundation/qztypeid.h"          // for QZSystem::QZNameText

namespace QZSystem {

class QZBitParameter : public QZConstParameter {
 public:
  static constexpr auto QZTypeNameText = QZNameText("class QZSystem::QZBitParameter");

  using QZConstParameter::AddDefault;
  using QZConstParameter::AddValue;
  using QZConstParameter::SetDefault;
  using QZConstParameter::SetValue;

  explicit QZBitParameter(const std::string& name) : QZConstParameter(name) {}
  QZBitParameter(const QZBitParameter& other) = default;

  std::string GetTypeName() const override { return "bit"; }
  uint64_t GetClassType() const override { return QZTypeId<QZBitParameter>; }
  QZParameter* CreateCopy() const override { return new QZBitParameter(*this); }
  // A decimal mask sharing a bit with the named bits, or names that all exist.
  bool IsLegal(const std::string& text) const override;
  // The OR of the values of the comma-separated names; fails when one piece is no name. An empty
  // text gives 0.
  bool LookupName(const std::string& text, unsigned int& value) const override;
  // A mask that the value check refuses but that shares a bit with the named bits becomes a legal
  // value, and the setter is tried again.
  bool AddValue(unsigned int value) override;
  bool AddDefault(unsigned int value) override;
  bool SetValue(unsigned int value) override;
  bool SetDefault(unsigned int value) override;

 private:
  unsigned int NamedBits() const;
  // Makes value legal when it shares a bit with the named bits; false otherwise.
  bool AdmitMask(unsigned int value);
};

}  // namespace QZSystem

#endif
