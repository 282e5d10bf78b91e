// The CSV record rule: one line per record, the title in its second field.
#ifndef QZ_CHEM_FORMATS_CSV_QZCSVTOKENIZER_H
#define QZ_CHEM_FORMATS_CSV_QZCSVTOKENIZER_H

#include <memory>  // for std::unique_ptr
#include <string>  // for std::string

#include "chem/io/qztokenizer.h"  // for QZChem::QZTokenizerBase

namespace QZPlatform {
class qzistream;
}

namespace QZChem {

// One line per record; the title is the second comma-separated field.
class QZCSVTokenizer : public QZTokenizerBase {
 public:
  std::unique_ptr<std::string> ReadRecord(QZPlatform::qzistream& in) override;
  std::string GetTitle(const std::string& record) const override;
};

}  // namespace QZChem

#endif
