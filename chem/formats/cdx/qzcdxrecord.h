// The record services of CDX input: cutting an input into one byte string per document, finding
// the title of such a record, and the tokenizer of the CDX format built on the two.
#ifndef QZ_CHEM_FORMATS_CDX_QZCDXRECORD_H
#define QZ_CHEM_FORMATS_CDX_QZCDXRECORD_H

#include <memory>  // for std::unique_ptr
#include <string>  // for std::string

#include "chem/io/qztokenizer.h"  // for QZChem::QZTokenizerBase

namespace QZPlatform {
class qzistream;
}

namespace QZChem {

class QZCDXInput;

// The next document as a copy of its bytes, header included, after any zero padding before it
// (QZSkipCDXPadding), following the tag grammar: the
// record ends at the end tag that brings the nesting back to zero (the document level counts as
// one level, a Document object as another), or at the end of the input at document level. Null,
// silently, at the end of the input, for fewer than 28 bytes, and for a document cut off inside an
// object; the input stays where the failure left it. The copy grows only by bytes that arrive, so
// a hostile length asks for no more memory than the input holds.
std::unique_ptr<std::string> QZReadCDXRecord(QZPlatform::qzistream& in);

// Reads a document for its document-level Name property into title: the last one read, or
// nothing. Nested objects are skipped; a Document object's content counts as document level.
// False when the header or a read fails; true at the document's end tag and when an object or a
// property cannot be skipped (what was found stands).
bool QZScanCDXObject(QZCDXInput& in, std::string& title);

// One record per document (QZReadCDXRecord); the title is the record's Name (QZScanCDXObject),
// empty when the scan fails.
class QZCDXTokenizer : public QZTokenizerBase {
 public:
  std::unique_ptr<std::string> ReadRecord(QZPlatform::qzistream& in) override;
  std::string GetTitle(const std::string& record) const override;
};

}  // namespace QZChem

#endif
