// The XYZ record rule: the count line, the title line and the atom lines.
#ifndef QZ_CHEM_FORMATS_XYZ_QZXYZTOKENIZER_H
#define QZ_CHEM_FORMATS_XYZ_QZXYZTOKENIZER_H

#include <memory>  // for std::unique_ptr
#include <string>  // for std::string

#include "chem/io/qztokenizer.h"  // for QZChem::QZTokenizerBase

namespace QZPlatform {
class qzistream;
}

namespace QZChem {

// An atom count N on the first line, then a title line and N atom lines (fewer at the end of the
// input); a first line without a count gives no record. The title is the second line.
class QZXYZTokenizer : public QZTokenizerBase {
 public:
  std::unique_ptr<std::string> ReadRecord(QZPlatform::qzistream& in) override;
  std::string GetTitle(const std::string& record) const override;
};

}  // namespace QZChem

#endif
