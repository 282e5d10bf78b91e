// The CIF record rule: from one "data_" line to the next; the block name as title.
#ifndef QZ_CHEM_FORMATS_CIF_QZCIFTOKENIZER_H
#define QZ_CHEM_FORMATS_CIF_QZCIFTOKENIZER_H

#include <memory>  // for std::unique_ptr
#include <string>  // for std::string

#include "chem/io/qztokenizer.h"  // for QZChem::QZTokenizerBase

namespace QZPlatform {
class qzistream;
}

namespace QZChem {

// A record runs from one "data_" line to the next (lines before the first one belong to the
// first record); the title is the block name.
class QZCIFTokenizer : public QZTokenizerBase {
 public:
  std::unique_ptr<std::string> ReadRecord(QZPlatform::qzistream& in) override;
  std::string GetTitle(const std::string& record) const override;

 private:
  std::string pending_;  // the "data_" line that begins the next record
  bool hasPending_ = false;
};

}  // namespace QZChem

#endif
