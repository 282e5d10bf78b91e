// The SD record rule: up to "$$$$", or "M  END" without SD data after it; the title line.
#ifndef QZ_CHEM_FORMATS_MDL_QZSDFTOKENIZER_H
#define QZ_CHEM_FORMATS_MDL_QZSDFTOKENIZER_H

#include <memory>  // for std::unique_ptr
#include <string>  // for std::string

#include "chem/io/qztokenizer.h"  // for QZChem::QZTokenizerBase

namespace QZPlatform {
class qzistream;
}

namespace QZChem {

// A record ends with its "$$$$" line, or with "M  END" when no "$$$$" or SD data follow it. The
// title is the first line.
class QZSDFTokenizer : public QZTokenizerBase {
 public:
  std::unique_ptr<std::string> ReadRecord(QZPlatform::qzistream& in) override;
  std::string GetTitle(const std::string& record) const override;
};

}  // namespace QZChem

#endif
