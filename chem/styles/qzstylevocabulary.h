// The names under which display-style properties, their values and the colour schemes appear in
// JSON, both ways, built once per process.
#ifndef QZ_CHEM_STYLES_QZSTYLEVOCABULARY_H
#define QZ_CHEM_STYLES_QZSTYLEVOCABULARY_H

#include <cstdint>  // for int32_t, uint32_t
#include <map>      // for std::map
#include <string>   // for std::string

namespace QZChem {

class QZStyleVocabulary {
 public:
  // The JSON key of a property id; null for an id that names no property.
  const char* PropertyKey(uint32_t id) const;
  // The name of an integer property's value; null when the value has none.
  const char* ValueName(uint32_t id, uint32_t value) const;
  // The value of a name of an integer property; false when the property has no such name.
  bool ValueOfName(uint32_t id, const std::string& name, uint32_t& value) const;
  // The scheme's name; null for an id outside the table.
  const char* SchemeName(int32_t scheme) const;
  // The scheme of a name; of two ids sharing a name, the larger. False for an unknown name.
  bool SchemeOfName(const std::string& name, int32_t& scheme) const;

 private:
  friend const QZStyleVocabulary& QZGetStyleVocabulary();
  QZStyleVocabulary();

  std::map<uint32_t, std::map<uint32_t, std::string>> valueNames_;
  std::map<uint32_t, std::map<std::string, uint32_t>> valuesByName_;
  std::map<int32_t, std::string> schemeNames_;
  std::map<std::string, int32_t> schemesByName_;
};

const QZStyleVocabulary& QZGetStyleVocabulary();

}  // namespace QZChem

#endif
