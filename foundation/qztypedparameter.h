// QZTypedParameter<T>: a parameter whose value and default texts have typed copies of value type T
// (unsigned int or bool), kept in step by the typed setters.
#ifndef QZ_FOUNDATION_QZTYPEDPARAMETER_H
#define QZ_FOUNDATION_QZTYPEDPARAMETER_H

#include <cstdint>  // for uint64_t
#include <deque>    // for std::deque
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "foundation/qziter.h"       // for QZSystem::QZIterBase
#include "foundation/qziterstl.h"    // for QZSystem::QZSTLCacheIter
#include "foundation/qzparameter.h"  // for QZSystem::QZParameter
#include "foundation/qztypeid.h"     // for QZSystem::QZTypeId, QZSystem::QZTypeName

namespace QZSystem {

template <class T>
class QZTypedParameter : public QZParameter {
 public:
  static constexpr auto QZTypeNameText = QZCloseTemplate(
      QZNameText("class QZSystem::QZTypedParameter<") + QZTypeName<T>::text);

  using QZParameter::AddDefault;
  using QZParameter::AddValue;
  using QZParameter::GetDefault;
  using QZParameter::SetDefault;
  using QZParameter::SetValue;
  // A quoted text must not reach the bool setters through the pointer-to-bool conversion.
  bool SetValue(const char* text) { return SetValue(std::string(text)); }
  bool SetDefault(const char* text) { return SetDefault(std::string(text)); }
  bool AddValue(const char* text) { return AddValue(std::string(text)); }
  bool AddDefault(const char* text) { return AddDefault(std::string(text)); }

  bool ClearValues() override {
    values_.clear();
    return QZParameter::ClearValues();
  }
  bool ClearDefaults() override {
    defaults_.clear();
    return QZParameter::ClearDefaults();
  }
  bool UpdateTypedValues() override { return ParseTexts(GetValueTexts(), values_); }
  bool UpdateTypedDefaults() override { return ParseTexts(GetDefaultTexts(), defaults_); }
  bool HasValueAt(unsigned int index) const override { return index < values_.size(); }
  bool HasDefaultAt(unsigned int index) const override { return index < defaults_.size(); }
  uint64_t GetValueType() const override { return QZTypeId<QZTypedParameter>; }

  // False past the end.
  virtual bool GetValue(T& value, unsigned int index) const { return Read(values_, index, value); }
  virtual bool GetDefault(T& value, unsigned int index) const {
    return Read(defaults_, index, value);
  }
  // The value at the index when there is one, else the default there.
  virtual bool Get(T& value, unsigned int index) const {
    return GetValue(value, index) || GetDefault(value, index);
  }
  // The typed setters first ask CheckValue, then change the typed list and the texts together.
  virtual bool AddValue(T value) {
    std::string text;
    if (!CheckValue(value) || !FormatValue(text, value) || !AddValue(text)) return false;
    values_.push_back(value);
    return true;
  }
  virtual bool AddDefault(T value) {
    std::string text;
    if (!CheckValue(value) || !FormatValue(text, value) || !AddDefault(text)) return false;
    defaults_.push_back(value);
    return true;
  }
  virtual bool SetValue(T value) {
    std::string text;
    if (!CheckValue(value) || !FormatValue(text, value)) return false;
    ClearValues();
    values_.push_back(value);
    return SetValue(text);
  }
  virtual bool SetDefault(T value) {
    std::string text;
    if (!CheckValue(value) || !FormatValue(text, value)) return false;
    ClearDefaults();
    defaults_.push_back(value);
    return SetDefault(text);
  }
  // Iterators over copies of the typed lists; the caller owns them.
  virtual QZIterBase<T>* GetValues() const { return new QZSTLCacheIter<ValueGuts>(values_); }
  virtual QZIterBase<T>* GetDefaults() const { return new QZSTLCacheIter<ValueGuts>(defaults_); }
  // The values when there is at least one, else the defaults.
  virtual QZIterBase<T>* GetEffectiveValues() const {
    return values_.empty() ? GetDefaults() : GetValues();
  }
  virtual bool CheckValue(T value) const = 0;
  virtual bool ParseValue(T& value, const std::string& text) const = 0;
  // Always true.
  virtual bool FormatValue(std::string& text, T value) const = 0;
  virtual uint64_t GetClassType() const = 0;

 protected:
  explicit QZTypedParameter(const std::string& name) : QZParameter(name) {}
  QZTypedParameter(const QZTypedParameter&) = default;

  std::deque<T>& TypedValues() { return values_; }
  std::deque<T>& TypedDefaults() { return defaults_; }
  const std::deque<T>& TypedValues() const { return values_; }
  const std::deque<T>& TypedDefaults() const { return defaults_; }
  const std::deque<T>& EffectiveTypedValues() const {
    return values_.empty() ? defaults_ : values_;
  }

 private:
  struct ValueGuts {
    using Container = std::deque<T>;
    using Element = T;
    static T Yield(typename Container::const_iterator position) { return *position; }
  };

  static bool Read(const std::deque<T>& list, unsigned int index, T& value) {
    if (index >= list.size()) return false;
    value = list[index];
    return true;
  }

  // An unreadable text leaves the list empty.
  bool ParseTexts(const std::vector<std::string>& texts, std::deque<T>& list) {
    list.clear();
    for (const std::string& text : texts) {
      T value{};
      if (!ParseValue(value, text)) {
        list.clear();
        return false;
      }
      list.push_back(value);
    }
    return true;
  }

  std::deque<T> values_;
  std::deque<T> defaults_;
};

}  // namespace QZSystem

#endif
