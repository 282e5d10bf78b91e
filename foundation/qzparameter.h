// QZParameter: one named setting of an option set. It keeps everything as text: the values a
// caller set, the defaults, and the legal and illegal values and ranges; the typed subclasses add
// typed copies of the two value lists, parsing, the value check and a binary form.
#ifndef QZ_FOUNDATION_QZPARAMETER_H
#define QZ_FOUNDATION_QZPARAMETER_H

#include <cstddef>  // for size_t
#include <cstdint>  // for uint8_t, int32_t, uint64_t
#include <string>   // for std::string
#include <utility>  // for std::pair
#include <vector>   // for std::vector

#include "foundation/qziter.h"  // for QZSystem::QZIterBase

namespace QZSystem {

// Settings that a parameter carries and copies but that no operation of this toolkit reads.
struct QZParameterSettings {
  bool leadingFlag = false;
  int32_t numbers[4] = {0, 1, 0, 0};
  bool middleFlag = false;
  std::vector<std::string> firstTexts;
  std::vector<std::string> secondTexts;
  std::string firstText;
  std::string secondText;
  bool trailingFlag = false;
};

// The effective values are the values when there is at least one, else the defaults. A valid
// text is one that IsValidText accepts; the text setters change only the texts, and the typed
// lists follow when UpdateTypedLists runs.
class QZParameter {
 public:
  using Range = std::pair<std::string, std::string>;  // inclusive (low, high)

  // The name is the constructor's text when that is one word, else empty.
  explicit QZParameter(const std::string& name);
  QZParameter(const QZParameter& other) = default;
  QZParameter& operator=(const QZParameter&) = delete;
  virtual ~QZParameter() = default;

  // Iterates a copy of the legal-value texts; the caller owns it.
  virtual QZIterBase<const std::string>* GetLegalValues() const;
  // Copy of the default text at the index; empty past the end.
  virtual std::string GetDefault(unsigned int index) const;
  // SetValue makes the value texts exactly this text; AddValue appends. False and nothing changed
  // when the text is not valid. The same for the defaults.
  virtual bool SetValue(const std::string& text);
  virtual bool SetDefault(const std::string& text);
  virtual bool AddValue(const std::string& text);
  virtual bool AddDefault(const std::string& text);
  virtual bool ClearValues();
  virtual bool ClearDefaults();
  // Text-only parameters cannot read a list of values: false.
  virtual bool SetValuesFromText(const std::string& text);
  virtual bool AddLegalValue(const std::string& text);
  virtual bool AddIllegalValue(const std::string& text);
  // Legal ranges may have open ends ("inf", "-inf") and are kept unchecked; illegal ranges need
  // two valid ends.
  virtual bool AddLegalRange(const std::string& low, const std::string& high);
  virtual bool AddIllegalRange(const std::string& low, const std::string& high);
  // Patterns with up to two '*', compared without regard to the case of A to Z: false when an
  // illegal value matches, else true when there are no legal values or one matches.
  virtual bool IsLegal(const std::string& text) const;
  // Exact comparison with the effective value texts.
  virtual bool HasValue(const std::string& text) const;
  // UpdateTypedValues, then UpdateTypedDefaults when that succeeds.
  virtual bool UpdateTypedLists();
  virtual bool UpdateTypedValues() = 0;
  virtual bool UpdateTypedDefaults() = 0;
  virtual bool HasEntry(unsigned int index) const;
  virtual bool HasValueAt(unsigned int index) const = 0;
  virtual bool HasDefaultAt(unsigned int index) const = 0;
  virtual uint64_t GetValueType() const = 0;
  virtual std::string GetTypeName() const = 0;
  // Writes GetBinarySize bytes into out; returns the count written.
  virtual size_t WriteBinary(uint8_t* out) const = 0;
  // Reads at most length bytes; returns the count consumed, 0 for bytes that cannot be read.
  virtual size_t ReadBinary(const uint8_t* in, size_t length) = 0;
  virtual size_t GetBinarySize() const = 0;
  // A new parameter of the same class; the caller owns it.
  virtual QZParameter* CreateCopy() const = 0;
  virtual bool IsValidText(const std::string& text) const = 0;

  std::string GetName() const { return name_; }
  // The name becomes the text when that is one word (blanks, tabs and newlines around it are
  // dropped); otherwise it stays and the result is false.
  bool SetName(const std::string& text);
  bool SetBrief(const std::string& brief);
  const std::string& GetBrief() const { return brief_; }
  const std::vector<std::string>& GetValueTexts() const { return values_; }
  const std::vector<std::string>& GetDefaultTexts() const { return defaults_; }
  const std::vector<std::string>& GetLegalValueTexts() const { return legal_; }
  const std::vector<std::string>& GetIllegalValueTexts() const { return illegal_; }
  const std::vector<Range>& GetLegalRanges() const { return legalRanges_; }
  const std::vector<Range>& GetIllegalRanges() const { return illegalRanges_; }
  const QZParameterSettings& GetSettings() const { return settings_; }
  QZParameterSettings& GetSettings() { return settings_; }

 protected:
  // Appends to the legal values without asking IsValidText.
  void AppendLegalValue(const std::string& text) { legal_.push_back(text); }

 private:
  std::string name_;
  std::string brief_;
  std::vector<std::string> values_;
  std::vector<std::string> defaults_;
  std::vector<std::string> legal_;
  std::vector<std::string> illegal_;
  std::vector<Range> legalRanges_;
  std::vector<Range> illegalRanges_;
  QZParameterSettings settings_;
};

}  // namespace QZSystem

#endif
