// Record tokenizers: each cuts the byte stream of one format family into raw records (the text of
// one molecule) without parsing them, and finds a record's title in its raw text. They let a reader
// take one record at a time and an index of a file be built from record boundaries and titles.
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

// One line per record: the next line that starts with "InChI=". Titles as for SMILES.
class QZINCHITokenizer : public QZSMILESTokenizer {
 public:
  std::unique_ptr<std::string> ReadRecord(QZPlatform::qzistream& in) override;
};

// One line per record; the title is the second comma-separated field.
class QZCSVTokenizer : public QZTokenizerBase {
 public:
  std::unique_ptr<std::string> ReadRecord(QZPlatform::qzistream& in) override;
  std::string GetTitle(const std::string& record) const override;
};

// A record ends with its "$$$$" line, or with "M  END" when no "$$$$" or SD data follow it. The
// title is the first line.
class QZSDFTokenizer : public QZTokenizerBase {
 public:
  std::unique_ptr<std::string> ReadRecord(QZPlatform::qzistream& in) override;
  std::string GetTitle(const std::string& record) const override;
};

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

// An atom count N on the first line, then a title line and N atom lines (fewer at the end of the
// input); a first line without a count gives no record. The title is the second line.
class QZXYZTokenizer : public QZTokenizerBase {
 public:
  std::unique_ptr<std::string> ReadRecord(QZPlatform::qzistream& in) override;
  std::string GetTitle(const std::string& record) const override;
};

// A header whose count N follows its first character, then exactly N lines of at least 4
// characters (an incomplete record gives none); with N = 0, lines up to one shorter than 4
// characters, kept without a line feed. The title follows the count field on the header.
class QZMMODTokenizer : public QZTokenizerBase {
 public:
  std::unique_ptr<std::string> ReadRecord(QZPlatform::qzistream& in) override;
  std::string GetTitle(const std::string& record) const override;
};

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

// One JSON object per record: the objects of a top-level array or a sequence of objects. The title
// is the "title" member of the top-level object. Text that is not an object is skipped up to the
// next '{' with the warning "invalid json document"; an array inside the array and an array that
// the input ends in give that warning with the reason; each gives no record (null).
class QZJSONTokenizer : public QZTokenizerBase {
 public:
  std::unique_ptr<std::string> ReadRecord(QZPlatform::qzistream& in) override;
  std::string GetTitle(const std::string& record) const override;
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
