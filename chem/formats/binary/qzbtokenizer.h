// The record tokenizer of the binary formats (plain QZB and zstd QZB): each top-level record is one
// raw record, and its title is read through a handler that skips everything but titles.
#ifndef QZ_CHEM_FORMATS_BINARY_QZBTOKENIZER_H
#define QZ_CHEM_FORMATS_BINARY_QZBTOKENIZER_H

#include <memory>  // for std::unique_ptr
#include <string>  // for std::string

#include "chem/io/qztokenizer.h"   // for QZChem::QZTokenizerBase
#include "foundation/qzsstream.h"  // for QZPlatform::qzosstream

namespace QZChem {

// A record is its tag, its length and that many bytes, handed out re-encoded (the tag with the
// code byte it was read with, the length in its shortest form), so that it reads back on its own.
// A record that cannot be read whole gives null with a warning ("QZBReadTag failed in
// QZQZBTokenizer", "QZBReadDataLength failed in QZQZBTokenizer", "Failed to read the required
// number of bytes", or the matching write failures); the plain end of the input gives null
// silently. The title is the molecule title of a molecule or multi-conformer record, read without
// building connection tables or coordinates; empty for any other record or one that fails to read.
class QZQZBTokenizer : public QZTokenizerBase {
 public:
  QZQZBTokenizer();
  ~QZQZBTokenizer() override;

  std::unique_ptr<std::string> ReadRecord(QZPlatform::qzistream& in) override;
  std::string GetTitle(const std::string& record) const override;

 private:
  // The record being re-encoded; on the heap, since streams carry a 64 KB buffer.
  std::unique_ptr<QZPlatform::qzosstream> out_;
};

}  // namespace QZChem

#endif
