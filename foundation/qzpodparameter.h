// QZPODParameter<T>: a typed parameter over unsigned int or bool with the fixed text form of its
// values, the value check against the legal and illegal values and ranges, and the binary form.
#ifndef QZ_FOUNDATION_QZPODPARAMETER_H
#define QZ_FOUNDATION_QZPODPARAMETER_H

#include <cstddef>  // for size_t
#include <cstdint>  // for uint8_t
#include <list>     // for std::list
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "foundation/qzerrorhandler.h"    // for QZSystem::QZErrorHandler
#include "foundation/qzparambinary.h"     // for QZSystem::QZWriteParamBinary, QZReadParamBinary
#include "foundation/qzparamrange.h"      // for QZSystem::QZEvaluateRange
#include "foundation/qzparamvalue.h"      // for QZSystem::QZReadParamValue, QZFormatParamValue
#include "foundation/qzsplit.h"           // for QZSystem::QZSplitToList
#include "foundation/qztypedparameter.h"  // for QZSystem::QZTypedParameter

namespace QZSystem {

template <class T>
class QZPODParameter : public QZTypedParameter<T> {
 public:
  using QZTypedParameter<T>::AddValue;
  using QZTypedParameter<T>::SetValue;

  // Pieces between blanks, commas, tabs and newlines, read with the fixed parser (names are not
  // accepted); nothing changes unless every piece reads and passes CheckValue.
  bool SetValuesFromText(const std::string& text) override {
    std::list<std::string> pieces;
    QZSplitToList(pieces, text, " ,\t\n", QZDelimiterRuns::Collapse);
    if (pieces.empty()) return false;
    std::vector<T> parsed;
    for (const std::string& piece : pieces) {
      T value{};
      if (!QZReadParamValue(piece, value) || !this->CheckValue(value)) return false;
      parsed.push_back(value);
    }
    if (!SetValue(parsed.front())) return false;
    for (size_t i = 1; i < parsed.size(); ++i) AddValue(parsed[i]);
    return true;
  }
  bool IsLegal(const std::string& text) const override {
    T value{};
    return QZReadParamValue(text, value) && CheckValue(value);
  }
  bool HasValue(const std::string& text) const override {
    T value{};
    if (!QZReadParamValue(text, value)) return false;
    for (T effective : this->EffectiveTypedValues()) {
      if (effective == value) return true;
    }
    return false;
  }
  size_t WriteBinary(uint8_t* out) const override {
    return QZWriteParamBinary(this->TypedValues(), this->TypedDefaults(), out);
  }
  // Changes only the typed lists; the texts keep their contents.
  size_t ReadBinary(const uint8_t* in, size_t length) override {
    return QZReadParamBinary(in, length, this->TypedValues(), this->TypedDefaults());
  }
  size_t GetBinarySize() const override {
    return QZParamBinarySize(this->TypedValues(), this->TypedDefaults());
  }
  bool IsValidText(const std::string& text) const override {
    T value{};
    return QZReadParamValue(text, value);
  }

  // Illegal entries are read with the fixed parser, legal ones with ParseValue (so that a
  // constant parameter's names count). An unreadable entry is reported and stands for 0 (false);
  // an invalid range is reported and refuses the value.
  bool CheckValue(T value) const override {
    const std::string name = this->GetName();
    for (const std::string& entry : this->GetIllegalValueTexts()) {
      T excluded{};
      if (!QZReadParamValue(entry, excluded)) {
        QZErrorHandler::Error("Cannot interpret illegal value %s, of parameter %s", entry.c_str(),
                              name.c_str());
      }
      if (value == excluded) return false;
    }
    for (const auto& [low, high] : this->GetIllegalRanges()) {
      switch (Evaluate(low, high, value)) {
        case QZRangeResult::Invalid:
          QZErrorHandler::Error("Invalid illegal range for parameter %s is (%s to %s)",
                                name.c_str(), low.c_str(), high.c_str());
          return false;
        case QZRangeResult::Contains:
          return false;
        case QZRangeResult::Outside:
          break;
      }
    }
    if (this->GetLegalValueTexts().empty() && this->GetLegalRanges().empty()) return true;
    for (const std::string& entry : this->GetLegalValueTexts()) {
      T admitted{};
      if (!this->ParseValue(admitted, entry)) {
        admitted = T{};
        QZErrorHandler::Error("Cannot interpret legal value %s, of parameter %s", entry.c_str(),
                              name.c_str());
      }
      if (value == admitted) return true;
    }
    for (const auto& [low, high] : this->GetLegalRanges()) {
      switch (Evaluate(low, high, value)) {
        case QZRangeResult::Invalid:
          QZErrorHandler::Error("Invalid legal range for parameter %s is (%s to %s)", name.c_str(),
                                low.c_str(), high.c_str());
          return false;
        case QZRangeResult::Contains:
          return true;
        case QZRangeResult::Outside:
          break;
      }
    }
    return false;
  }
  bool ParseValue(T& value, const std::string& text) const override {
    return QZReadParamValue(text, value);
  }
  bool FormatValue(std::string& text, T value) const override {
    text = QZFormatParamValue(value);
    return true;
  }

 protected:
  explicit QZPODParameter(const std::string& name) : QZTypedParameter<T>(name) {}
  QZPODParameter(const QZPODParameter&) = default;

 private:
  static QZRangeResult Evaluate(const std::string& low, const std::string& high, T value) {
    return QZEvaluateRange(low, high, value, [](const std::string& text, T& end) {
      return QZReadParamValue(text, end);
    });
  }
};

// The unsigned parameter; its concrete forms are the constant and bit parameters.
class QZUIntParameter : public QZPODParameter<unsigned int> {
 protected:
  using QZPODParameter<unsigned int>::QZPODParameter;
};

}  // namespace QZSystem

#endif
