// Record tokenizers: each cuts the byte stream of one format family into raw records (the text of
// one molecule) without parsing them, and finds a record's title in its raw text. They let a reader
// take one record at a time and an index of a file be built from record boundaries and titles. Each
// format's tokenizer stands in its folder and is named by the format's row.
#ifndef QZ_CHEM_IO_QZTOKENIZER_H
#define QZ_CHEM_IO_QZTOKENIZER_H

#include <cstdint>  // for uint32_t
#include <memory>   // for std::unique_ptr
#include <string>   // for std::string

namespace QZPlatform {
class qzistream;
}

namespace QZChem {

// A tokenizer reads one input from its start to its end: some keep the line that begins the next
// record until the next call. Every line of a record ends with one line feed, whatever the file's
// line ends were. Bad data never throws: it gives no record (null) or an empty title.
class QZTokenizerBase {
 public:
  virtual ~QZTokenizerBase() = default;
  // The next record's text, or null at the end of the input.
  virtual std::unique_ptr<std::string> ReadRecord(QZPlatform::qzistream& in) = 0;
  // The record's title; empty when it has none.
  virtual std::string GetTitle(const std::string& record) const = 0;
  // Reads one record and drops it; true when there was one.
  virtual bool SkipRecord(QZPlatform::qzistream& in) { return ReadRecord(in) != nullptr; }

 protected:
  QZTokenizerBase();
  // The next line into line_, without its line end; false at the end of the input.
  bool NextLine(QZPlatform::qzistream& in);
  // line_ and a line feed, appended to the record being assembled.
  void KeepLine();
  // The record assembled so far, handed out (null when empty), and a fresh start.
  std::unique_ptr<std::string> TakeRecord();

  std::string line_;
  // The record being assembled; reused, so its room grows to the largest record once.
  std::string record_;
};

// The tokenizer of a readable format's row (chem/io/qzformatrow.h); flags go to the tokenizers that
// take them (PDB). Null for other formats and for formats whose row has none (MDL, FASTA, RDF and
// sketch files).
std::unique_ptr<QZTokenizerBase> QZCreateTokenizer(uint32_t format, uint32_t flags);

// The tokenizer maker of a row whose tokenizer takes no flags.
template <class Tokenizer>
std::unique_ptr<QZTokenizerBase> QZMakeTokenizer(uint32_t) {
  return std::make_unique<Tokenizer>();
}

}  // namespace QZChem

#endif
