#include "chem/depict/qzbuiltinringtemplates.h"

namespace QZChem {

int32_t QZFindBuiltinRingTemplate(std::string_view key) {
  int32_t low = 0;
  int32_t high = static_cast<int32_t>(QZBuiltinRingTemplateCount) - 1;
  while (low <= high) {
    const int32_t middle = (low + high) / 2;
    // Byte order, as the table is sorted; a key that is a prefix of another sorts first.
    const int order = key.compare(QZBuiltinRingTemplateEntries[middle].key);
    if (order == 0) return middle;
    if (order > 0) {
      low = middle + 1;
    } else {
      high = middle - 1;
    }
  }
  return -1;
}

}  // namespace QZChem
