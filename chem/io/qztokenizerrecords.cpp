// The record and title rules of the line-based multi-line formats: SD, MOL2, PDB, XYZ, MacroModel
// and CIF.
#include "chem/io/qztokenizer.h"
#include "foundation/qzcharclass.h"     // for QZSystem::QZIsBlankOrTab, QZIsDigit
#include "foundation/qzerrorhandler.h"  // for QZSystem::QZErrorHandler
#include "foundation/qzstream.h"        // for QZPlatform::qzistream
#include "foundation/qzstringutil.h"    // for QZSystem::QZTrim, QZExpandTabs, QZStartsWith

namespace QZChem {

namespace {

using QZSystem::QZIsBlankOrTab;
using QZSystem::QZIsLineEnd;
using QZSystem::QZIsDigit;
using QZSystem::QZStartsWith;

constexpr char kMol2Molecule[] = "@<TRIPOS>MOLECULE";

// The next input byte without taking it; -1 at the end.
int PeekByte(QZPlatform::qzistream& in) {
  return in.Refill() ? static_cast<unsigned char>(*in.BufferCurrent()) : -1;
}

// The line that starts at begin, without its line end.
std::string LineAt(const std::string& text, size_t begin) {
  size_t end = begin;
  while (end < text.size() && !QZIsLineEnd(text[end])) ++end;
  return text.substr(begin, end - begin);
}

// The start of the line after the one that holds position, or npos.
size_t NextLineStart(const std::string& text, size_t position) {
  const size_t lineFeed = text.find('\n', position);
  // npos is passed on as it is, because npos + 1 would wrap to 0 and send the caller back to the
  // start of the text.
  return lineFeed == std::string::npos ? lineFeed : lineFeed + 1;
}

// The unsigned decimal number at text[position] after blanks and TABs; false without digits.
bool LeadingCount(const std::string& text, size_t position, unsigned long long& count) {
  while (position < text.size() && QZIsBlankOrTab(text[position])) ++position;
  if (position >= text.size() || !QZIsDigit(text[position])) {
    return false;
  }
  count = 0;
  for (; position < text.size() && QZIsDigit(text[position]);
       ++position) {
    // A count beyond any file is as good as infinite: the input ends first.
    if (count < (1ull << 40)) count = count * 10 + static_cast<unsigned>(text[position] - '0');
  }
  return true;
}

}  // namespace

std::unique_ptr<std::string> QZSDFTokenizer::ReadRecord(QZPlatform::qzistream& in) {
  while (NextLine(in)) {
    KeepLine();
    if (QZStartsWith(line_, "$$$$")) break;
    if (QZStartsWith(line_, "M  END")) {
      const int next = PeekByte(in);
      // A '>' opens a data field and a '$' the closing "$$$$" line, so the record goes on; any
      // other byte, or -1 at the end of input, closes it here.
      if (next != '$' && next != '>') break;
    }
  }
  return TakeRecord();
}

std::string QZSDFTokenizer::GetTitle(const std::string& record) const {
  const size_t end = record.find_first_of("\r\n");
  return end == std::string::npos ? std::string() : record.substr(0, end);
}

std::unique_ptr<std::string> QZMOL2Tokenizer::ReadRecord(QZPlatform::qzistream& in) {
  // The line that ended the previous record has already left the stream and is the first line of
  // this one, so it must come before NextLine.
  if (hasPending_) {
    line_ = pending_;
    hasPending_ = false;
  } else if (!NextLine(in)) {
    return nullptr;
  }
  // Lines before the first molecule line belong to the first record.
  bool sawMolecule = false;
  for (;;) {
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
  if (header != std::string::npos) {
    start = NextLineStart(record, header);
    // Empty lines after the header are skipped. The search for '\n' starts at the line end itself,
    // so "\n" moves on by one and "\r\n" by two.
    while (start != std::string::npos && start < record.size() && QZIsLineEnd(record[start])) {
      start = NextLineStart(record, start);
    }
  }
  if (start == std::string::npos || start >= record.size()) return std::string();
  const std::string title = LineAt(record, start);
  // A title must be followed by a line end in the record; text that runs to the record's last byte
  // does not count, nor does a line that begins with five asterisks.
  if (start + title.size() >= record.size() || QZStartsWith(title, "*****")) return std::string();
  return title;
}

std::unique_ptr<std::string> QZPDBTokenizer::ReadCut(QZPlatform::qzistream& in, bool& atoms) {
  atoms = false;
  while (NextLine(in)) {
    KeepLine();
    // The reader's test: "HETA" stands for HETATM.
    if (QZStartsWith(line_, "ATOM") || QZStartsWith(line_, "HETA")) atoms = true;
    // This prefix also matches "ENDMDL", so EndAtEND cuts at a model's end too, while EndAtENDM
    // alone passes over a plain "END".
    if ((flags_ & EndAtEND) && QZStartsWith(line_, "END")) break;
    if ((flags_ & EndAtENDM) && QZStartsWith(line_, "ENDM")) break;
    if ((flags_ & EndAtTER) && QZStartsWith(line_, "TER") &&
        (line_.size() == 3 || line_[3] == ' ')) {
      break;
    }
  }
  return TakeRecord();
}

// One cut is read ahead, so that the lines after the last model (CONECT, MASTER, END) stay with
// it instead of counting as a molecule that the reader would not find.
std::unique_ptr<std::string> QZPDBTokenizer::ReadRecord(QZPlatform::qzistream& in) {
  // Copied first, because the read-ahead below overwrites aheadHasAtoms_. With nothing ahead,
  // ReadCut sets atoms afresh.
  bool atoms = aheadHasAtoms_;
  std::unique_ptr<std::string> record = ahead_ ? std::move(ahead_) : ReadCut(in, atoms);
  if (!record) return nullptr;
  while ((ahead_ = ReadCut(in, aheadHasAtoms_))) {
    // The cut stays in ahead_ with its flag for the next call. Of three cuts with atoms, without
    // and with atoms, the first two join and the third waits.
    if (atoms && aheadHasAtoms_) break;
    *record += *ahead_;
    // Cuts without atoms at the start join the first cut that has some.
    atoms = atoms || aheadHasAtoms_;
    ahead_.reset();
  }
  return record;
}

std::string QZPDBTokenizer::GetTitle(const std::string& record) const {
  const std::string text = QZSystem::QZExpandTabs(record);
  for (size_t at = text.find("COMPND"); at != std::string::npos;
       at = text.find("COMPND", at + 1)) {
    // Column 11 is the text 4 characters after the record name.
    if (text.compare(at + 10, 7, "MOL_ID:") == 0) continue;
    size_t start = at + 6;
    bool molecule = false;
    // After four blanks the text starts 10 past the start of the name. In "COMPND   2 MOLECULE:
    // X;" those four characters hold a continuation number, " MOLECULE:" fills the next ten, and
    // the text starts at 20.
    if (text.compare(at + 6, 4, "    ") == 0) {
      start = at + 10;
    } else if (text.compare(at + 10, 10, " MOLECULE:") == 0) {
      start = at + 20;
      molecule = true;
    }
    // With at 0, at - 1 would wrap to the largest value and rfind would search the whole text, so
    // that case is handled apart.
    const size_t previousLineFeed = at == 0 ? std::string::npos : text.rfind('\n', at - 1);
    const size_t lineStart = previousLineFeed == std::string::npos ? 0 : previousLineFeed + 1;
    size_t end = text.find_first_of("\r\n", at);
    if (end == std::string::npos) end = text.size();
    // Nothing past column 72 of the line enters the title: an 80-column line loses its last 8.
    if (end > lineStart + 72) end = lineStart + 72;
    while (start < end && QZIsBlankOrTab(text[start])) ++start;
    std::string title = start < end ? text.substr(start, end - start) : std::string();
    title = QZSystem::QZTrim(title);
    if (molecule && !title.empty() && title.back() == ';') {
      title = QZSystem::QZTrim(title.substr(0, title.size() - 1));
    }
    return title;
  }
  return std::string();
}

std::unique_ptr<std::string> QZXYZTokenizer::ReadRecord(QZPlatform::qzistream& in) {
  unsigned long long count = 0;
  if (!NextLine(in) || !LeadingCount(line_, 0, count)) return nullptr;
  KeepLine();
  // One line more than the count, for the title: a count of 3 takes 4 lines here, 5 in all. The
  // index is tested first, so no line of the next record is taken.
  for (unsigned long long i = 0; i <= count && NextLine(in); ++i) KeepLine();
  return TakeRecord();
}

std::string QZXYZTokenizer::GetTitle(const std::string& record) const {
  const size_t start = NextLineStart(record, 0);
  if (start == std::string::npos || start >= record.size()) return std::string();
  const std::string title = LineAt(record, start);
  if (title.empty() || start + title.size() >= record.size()) return std::string();
  return title;
}

std::unique_ptr<std::string> QZMMODTokenizer::ReadRecord(QZPlatform::qzistream& in) {
  if (!NextLine(in)) return nullptr;
  unsigned long long count = 0;
  // The number is looked for from the second character on. Without one, count stays 0, which
  // selects the reading by line length below.
  LeadingCount(line_, 1, count);
  KeepLine();
  if (count > 0) {
    for (unsigned long long i = 0; i < count; ++i) {
      if (!NextLine(in) || line_.size() < 4) {
        // Lines already kept must not stay in record_, or they would head the next record.
        record_.clear();
        return nullptr;
      }
      KeepLine();
    }
    return TakeRecord();
  }
  while (NextLine(in)) {
    // Without a count, a line of fewer than four characters closes the record and still belongs to
    // it.
    if (line_.size() < 4) {
      record_ += line_;
      break;
    }
    KeepLine();
  }
  return TakeRecord();
}

std::string QZMMODTokenizer::GetTitle(const std::string& record) const {
  if (record.size() <= 8) return std::string();
  size_t start = 8;
  const std::string line = LineAt(record, 0);
  // Only the first line can hold the title, from its ninth character on; a line of eight or fewer
  // has none.
  if (start >= line.size()) return std::string();
  while (start < line.size() && QZIsBlankOrTab(line[start])) ++start;
  return QZSystem::QZTrim(line.substr(start));
}

std::unique_ptr<std::string> QZCIFTokenizer::ReadRecord(QZPlatform::qzistream& in) {
  if (hasPending_) {
    line_ = pending_;
    hasPending_ = false;
  } else if (!NextLine(in)) {
    return nullptr;
  }
  // Lines before the first data block belong to the first record.
  bool sawBlock = QZStartsWith(line_, "data_");
  KeepLine();
  while (NextLine(in)) {
    if (QZStartsWith(line_, "data_")) {
      if (sawBlock) {
        pending_ = line_;
        hasPending_ = true;
        break;
      }
      sawBlock = true;
    }
    KeepLine();
  }
  return TakeRecord();
}

std::string QZCIFTokenizer::GetTitle(const std::string& record) const {
  const std::string text = QZSystem::QZExpandTabs(record);
  const size_t at = text.find("data_");
  if (at == std::string::npos) return std::string();
  size_t end = text.find_first_of("\r\n", at);
  if (end == std::string::npos) end = text.size();
  // The limit counts from "data_" itself, so at most 73 characters of title remain. No line end
  // lies within "data_", so end is at least at + 5 and the length below cannot wrap.
  if (end > at + 78) end = at + 78;
  return QZSystem::QZTrim(text.substr(at + 5, end - (at + 5)));
}

}  // namespace QZChem
