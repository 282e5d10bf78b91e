// The InChI record rule: one line per record that starts with "InChI=".
#ifndef QZ_CHEM_FORMATS_INCHI_QZINCHITOKENIZER_H
#define QZ_CHEM_FORMATS_INCHI_QZINCHITOKENIZER_H

#include <memory>  // for std::unique_ptr
#include <string>  // for std::string

#include "chem/formats/smiles/qzsmilestokenizer.h"  // for QZChem::QZSMILESTokenizer

namespace QZPlatform {
class qzistream;
}

namespace QZChem {

// One line per record: the next line that starts with "InChI=". Titles as for SMILES.
class QZINCHITokenizer : public QZSMILESTokenizer {
 public:
  std::unique_ptr<std::string> ReadRecord(QZPlatform::qzistream& in) override;
};

}  // namespace QZChem

#endif
