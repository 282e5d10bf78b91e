// QZBitParameter: masks combined from named bits.
#include "foundation/qzbitparameter.h"

#include <vector>  // for std::vector

#include "foundation/qzbitvector.h"   // for QZSystem::QZTestMask
#include "foundation/qzparamvalue.h"  // for QZSystem::QZReadParamValue, QZFormatParamValue
#include "foundation/qzsplit.h"       // for QZSystem::QZSplit

namespace QZSystem {

bool QZBitParameter::IsLegal(const std::string& text) const {
  unsigned int value = 0;
  // One shared bit is enough: with names for 1 and 2, the number 5 passes although 4 has no name.
  // Zero shares none, so it falls through to the name lookup.
  if (QZReadParamValue(text, value) && QZTestMask(value, NamedBits())) return true;
  return LookupName(text, value);
}

bool QZBitParameter::LookupName(const std::string& text, unsigned int& value) const {
  std::vector<std::string> pieces;
  QZSplit(pieces, text, ",", QZDelimiterRuns::Collapse);
  unsigned int combined = 0;
  for (const std::string& piece : pieces) {
    unsigned int bits = 0;
    // The qualified call looks up a single name in the base class; an unqualified one would come
    // back here and recurse.
    if (!QZConstParameter::LookupName(piece, bits)) return false;
    combined |= bits;
  }
  // Stored only once every piece is found, so a failed lookup leaves the caller's value alone.
  // Names for 1 and 4 give 5.
  value = combined;
  return true;
}

bool QZBitParameter::AddValue(unsigned int value) {
  return QZConstParameter::AddValue(value) ||
         (AdmitMask(value) && QZConstParameter::AddValue(value));
}

bool QZBitParameter::AddDefault(unsigned int value) {
  return QZConstParameter::AddDefault(value) ||
         (AdmitMask(value) && QZConstParameter::AddDefault(value));
}

bool QZBitParameter::SetValue(unsigned int value) {
  return QZConstParameter::SetValue(value) ||
         (AdmitMask(value) && QZConstParameter::SetValue(value));
}

bool QZBitParameter::SetDefault(unsigned int value) {
  return QZConstParameter::SetDefault(value) ||
         (AdmitMask(value) && QZConstParameter::SetDefault(value));
}

unsigned int QZBitParameter::NamedBits() const {
  // Recomputed on each call, so it follows the current names; without names it is 0 and AdmitMask
  // refuses every mask.
  unsigned int bits = 0;
  for (const auto& entry : Names()) bits |= entry.second;
  return bits;
}

bool QZBitParameter::AdmitMask(unsigned int value) {
  // The test runs first, so a refused mask adds no legal value.
  return QZTestMask(value, NamedBits()) && AddLegalValue(QZFormatParamValue(value));
}

}  // namespace QZSystem
