// The SMILES record rule: one line per record, and its title.
#ifndef QZ_CHEM_FORMATS_SMILES_QZSMILESTOKENIZER_H
#define QZ_CHEM_FORMATS_SMILES_QZSMILESTOKENIZER_H

#include <memory>  // for std::unique_ptr
#include <string>  // for std::string

#include "chem/io/qztokenizer.h"  // for QZChem::QZTokenizerBase

namespace QZPlatform {
class qzistream;
}

namespace QZChem {

// Whether a line that begins with first holds a SMILES record: lines that start with '#', a blank,
// a TAB or NUL hold none (comments, blank lines).
bool QZBeginsSmilesRecord(char first);

// One line per record, skipping empty lines and those that begin no record. The title follows the
// first token after blanks and TABs.
class QZSMILESTokenizer : public QZTokenizerBase {
 public:
  std::unique_ptr<std::string> ReadRecord(QZPlatform::qzistream& in) override;
  std::string GetTitle(const std::string& record) const override;
};

}  // namespace QZChem

#endif
