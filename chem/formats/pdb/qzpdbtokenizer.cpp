#include "chem/formats/pdb/qzpdbtokenizer.h"

#include "foundation/qzcharclass.h"
#include "foundation/qzstream.h"
#include "foundation/qzstringutil.h"

namespace QZChem {

namespace {

using QZSystem::QZIsBlankOrTab;
using QZSystem::QZStartsWith;

}  // namespace

std::unique_ptr<std::string> QZPDBTokenizer::ReadCut(QZPlatform::qzistream& in, bool& atoms) {
  atoms = false;
  while (NextLine(in)) {
    KeepLine();
    // The reader's test: "HETA" stands for HETATM.
    if (QZStartsWith(line_, "ATOM") || QZStartsWith(line_, "HETA")) atoms = true;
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
  bool atoms = aheadHasAtoms_;
  std::unique_ptr<std::string> record = ahead_ ? std::move(ahead_) : ReadCut(in, atoms);
  if (!record) return nullptr;
  while ((ahead_ = ReadCut(in, aheadHasAtoms_))) {
    if (atoms && aheadHasAtoms_) break;
    *record += *ahead_;
    atoms = atoms || aheadHasAtoms_;
    ahead_.reset();
  }
  return record;
}

std::string QZPDBTokenizer::GetTitle(const std::string& record) const {
  const std::string text = QZSystem::QZExpandTabs(record);
  for (size_t at = text.find("COMPND"); at != std::string::npos; at = text.find("COMPND", at + 1)) {
    // Column 11 is the text 4 characters after the record name.
    if (text.compare(at + 10, 7, "MOL_ID:") == 0) continue;
    size_t start = at + 6;
    bool molecule = false;
    if (text.compare(at + 6, 4, "    ") == 0) {
      start = at + 10;
    } else if (text.compare(at + 10, 10, " MOLECULE:") == 0) {
      start = at + 20;
      molecule = true;
    }
    const size_t previousLineFeed = at == 0 ? std::string::npos : text.rfind('\n', at - 1);
    const size_t lineStart = previousLineFeed == std::string::npos ? 0 : previousLineFeed + 1;
    size_t end = text.find_first_of("\r\n", at);
    if (end == std::string::npos) end = text.size();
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

}  // namespace QZChem
