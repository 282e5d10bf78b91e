// The MOL2 record rule: from one "@<TRIPOS>MOLECULE" line to the next; the title after it.
#ifndef QZ_CHEM_FORMATS_MOL2_QZMOL2TOKENIZER_H
#define QZ_CHEM_FORMATS_MOL2_QZMOL2TOKENIZER_H

#include <memory>  // for std::unique_ptr
#include <string>  // for std::string

#include "chem/io/qztokenizer.h"  // for QZChem::QZTokenizerBase

namespace QZPlatform {
class qzistream;
}

namespace QZChem {

// A record runs up to the next "@<TRIPOS>MOLECULE" line (lines before the first one belong to
// the first record); the title is the line after that one. A line that starts with a byte above
// 127 ends the record with a warning and is dropped.
class QZMOL2Tokenizer : public QZTokenizerBase {
 public:
  std::unique_ptr<std::string> ReadRecord(QZPlatform::qzistream& in) override;
  std::string GetTitle(const std::string& record) const override;

 private:
  std::string pending_;  // the "@<TRIPOS>MOLECULE" line that begins the next record
  bool hasPending_ = false;
};

}  // namespace QZChem

#endif
