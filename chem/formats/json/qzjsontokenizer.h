// The JSON record rule: one object at a time; its "title" member.
#ifndef QZ_CHEM_FORMATS_JSON_QZJSONTOKENIZER_H
#define QZ_CHEM_FORMATS_JSON_QZJSONTOKENIZER_H

#include <memory>  // for std::unique_ptr
#include <string>  // for std::string

#include "chem/io/qztokenizer.h"  // for QZChem::QZTokenizerBase

namespace QZPlatform {
class qzistream;
}

namespace QZChem {

// One JSON object per record: the objects of a top-level array or a sequence of objects. The title
// is the "title" member of the top-level object. Text that is not an object is skipped up to the
// next '{' with the warning "invalid json document"; an array inside the array and an array that
// the input ends in give that warning with the reason; each gives no record (null).
class QZJSONTokenizer : public QZTokenizerBase {
 public:
  std::unique_ptr<std::string> ReadRecord(QZPlatform::qzistream& in) override;
  std::string GetTitle(const std::string& record) const override;
};

}  // namespace QZChem

#endif
