/*
 * Cuts a MOL2 stream into record texts and finds the title within such a text. A record's end
 * shows only once the next molecule line has been read, so that line is held over and opens the
 * record of the following call. Successive calls should therefore read the same stream.
 */
#include "chem/formats/mol2/qzmol2tokenizer.h"

#include "chem/io/qztokenizertext.h"
#include "foundation/qzcharclass.h"
#include "foundation/qzerrorhandler.h"
#include "foundation/qzstream.h"
#include "foundation/qzstringutil.h"

namespace QZChem {

namespace {

using QZSystem::QZIsLineEnd;
using QZSystem::QZStartsWith;

constexpr char kMol2Molecule[] = "@<TRIPOS>MOLECULE";

}  // namespace

std::unique_ptr<std::string> QZMOL2Tokenizer::ReadRecord(QZPlatform::qzistream& in) {
  if (hasPending_) {
    line_ = pending_;
    hasPending_ = false;
  } else if (!NextLine(in)) {
    return nullptr;
  }
  // Lines before the first molecule line belong to the first record.
  bool sawMolecule = false;
  for (;;) {
    // Only the first byte is tested. The offending line is not kept, the record ends with the
    // lines before it, and the next call reads on after it.
    if (!line_.empty() && static_cast<unsigned char>(line_[0]) > 127) {
      QZSystem::QZErrorHandler::Warning(
          "Non ASCII character encountered in MOL2 tokenizer (byte %u above %u)",
          static_cast<unsigned>(static_cast<unsigned char>(line_[0])), 127u);
      break;
    }
    sawMolecule = sawMolecule || QZStartsWith(line_, kMol2Molecule);
    KeepLine();
    if (!NextLine(in)) break;
    if (sawMolecule && QZStartsWith(line_, kMol2Molecule)) {
      pending_ = line_;
      hasPending_ = true;
      break;
    }
  }
  return TakeRecord();
}

std::string QZMOL2Tokenizer::GetTitle(const std::string& record) const {
  size_t start = 0;
  const size_t header = record.find(kMol2Molecule);
  // Without a molecule line the search starts at the record's first line.
  if (header != std::string::npos) {
    start = QZNextLineStart(record, header);
    while (start != std::string::npos && start < record.size() && QZIsLineEnd(record[start])) {
      start = QZNextLineStart(record, start);
    }
  }
  if (start == std::string::npos || start >= record.size()) return std::string();
  const std::string title = QZLineAt(record, start);
  // A title needs more text after it in the record; a line reaching the record's end yields an
  // empty title, as does one starting with five asterisks.
  if (start + title.size() >= record.size() || QZStartsWith(title, "*****")) return std::string();
  return title;
}

}  // namespace QZChem
