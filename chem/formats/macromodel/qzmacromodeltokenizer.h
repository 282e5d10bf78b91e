// The MacroModel record rule: a counted header and its atom lines; the title on the header.
#ifndef QZ_CHEM_FORMATS_MACROMODEL_QZMACROMODELTOKENIZER_H
#define QZ_CHEM_FORMATS_MACROMODEL_QZMACROMODELTOKENIZER_H

#include <memory>  // for std::unique_ptr
#include <string>  // for std::string

#include "chem/io/qztokenizer.h"  // for QZChem::QZTokenizerBase

namespace QZPlatform {
class qzistream;
}

namespace QZChem {

// A header whose count N follows its first character, then exactly N lines of at least 4
// characters (an incomplete record gives none); with N = 0, lines up to one shorter than 4
// characters, kept without a line feed. The title follows the count field on the header.
class QZMMODTokenizer : public QZTokenizerBase {
 public:
  std::unique_ptr<std::string> ReadRecord(QZPlatform::qzistream& in) override;
  std::string GetTitle(const std::string& record) const override;
};

}  // namespace QZChem

#endif
