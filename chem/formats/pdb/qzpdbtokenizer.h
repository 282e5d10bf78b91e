// The PDB record rule: models cut at TER, END or ENDMDL as the flags ask; the COMPND title.
#ifndef QZ_CHEM_FORMATS_PDB_QZPDBTOKENIZER_H
#define QZ_CHEM_FORMATS_PDB_QZPDBTOKENIZER_H

#include <cstdint>  // for uint32_t
#include <memory>   // for std::unique_ptr
#include <string>   // for std::string

#include "chem/io/qztokenizer.h"  // for QZChem::QZTokenizerBase

namespace QZPlatform {
class qzistream;
}

namespace QZChem {

// Flag bits choose the record ends; without any the whole input is one record. A piece without an
// ATOM or HETATM line is no molecule of its own: it joins the record after it when it leads the
// input, else the one before it (the CONECT, MASTER and END lines after the last model). The title
// comes from the first COMPND line that is not a MOL_ID line.
class QZPDBTokenizer : public QZTokenizerBase {
 public:
  static constexpr uint32_t EndAtTER = 0x1;
  static constexpr uint32_t EndAtEND = 0x2;  // also at ENDMDL, which starts with END
  static constexpr uint32_t EndAtENDM = 0x4;

  explicit QZPDBTokenizer(uint32_t flags) : flags_(flags) {}
  std::unique_ptr<std::string> ReadRecord(QZPlatform::qzistream& in) override;
  std::string GetTitle(const std::string& record) const override;

 private:
  // The lines up to the next record end that the flags choose; atoms tells whether one of them is
  // an atom line.
  std::unique_ptr<std::string> ReadCut(QZPlatform::qzistream& in, bool& atoms);

  uint32_t flags_;
  // The cut after the record last handed out, read to see whether it holds atoms.
  std::unique_ptr<std::string> ahead_;
  bool aheadHasAtoms_ = false;
};

}  // namespace QZChem

#endif
