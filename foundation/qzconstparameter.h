// QZConstParameter: an unsigned setting whose values may also be given by name. Names are kept
// lower-cased and looked up without regard to the case of A to Z.
#ifndef QZ_FOUNDATION_QZCONSTPARAMETER_H
#define QZ_FOUNDATION_QZCONSTPARAMETER_H

#include <cstdint>  // for uint64_t
#include <map>      // for std::map
#include <string>   // for std::string

#include "foundation/qziter.h"          // for QZSystem::QZIterBase
#include "foundation/qzpodparameter.h"  // for QZSystem::QZUIntParameter
#include "foundation/qztypeid.h"        // for QZSystem::QZNameText

namespace QZSystem {

class QZConstParameter : public QZUIntParameter {
 public:
  static constexpr auto QZTypeNameText = QZNameText("class QZSystem::QZConstParameter");

  using QZUIntParameter::GetDefault;

  explicit QZConstParameter(const std::string& name) : QZUIntParameter(name) {}
  QZConstParameter(const QZConstParameter& other) = default;

  std::string GetTypeName() const override { return "const"; }
  uint64_t GetClassType() const override { return QZTypeId<QZConstParameter>; }
  QZParameter* CreateCopy() const override { return new QZConstParameter(*this); }
  // The names in name order when there are any, else the legal-value texts.
  QZIterBase<const std::string>* GetLegalValues() const override;
  // The first name (in name order) of the typed default at the index, else the default text.
  std::string GetDefault(unsigned int index) const override;
  // A decimal text or a known name is appended. Any other text becomes the name of the first
  // legal decimal value that has none yet, and is appended; false when every one has a name.
  bool AddLegalValue(const std::string& text) override;
  bool IsLegal(const std::string& text) const override;
  bool IsValidText(const std::string& text) const override;
  // A decimal text, else a name.
  bool ParseValue(unsigned int& value, const std::string& text) const override;
  virtual bool LookupName(const std::string& text, unsigned int& value) const;

  // Appends the value's decimal text and the lower-cased name to the legal values and names the
  // value by it (replacing an earlier value of that name).
  bool AddLegalValueUInt(unsigned int value, const std::string& name);

 protected:
  const std::map<std::string, unsigned int>& Names() const { return names_; }

 private:
  bool HasNameFor(unsigned int value) const;

  std::map<std::string, unsigned int> names_;
};

}  // namespace QZSystem

#endif
