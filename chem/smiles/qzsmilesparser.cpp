// The parse driver: state reset, the character loop of the token scan and its dispatch, and the
// error report with its caret line.
#include "chem/smiles/qzsmilesparser.h"

#include <cstring>  // for strnlen
#include <string>   // for std::string

#include "chem/model/qzmolbase.h"       // for QZChem::QZMolBase
#include "foundation/qzerrorhandler.h"  // for QZSystem::QZErrorHandler

namespace QZChem {

using QZSystem::QZErrorHandler;

namespace {

// Longer texts are not echoed in the error report.
constexpr size_t InitialJoinBuckets = 8;

}  // namespace

QZSmilesParser::QZSmilesParser(const QZSmilesParseOptions& opts)
    : options_(&opts), joins_(InitialJoinBuckets) {
  joins_.max_load_factor(1.0f);
}

QZSmilesParser::~QZSmilesParser() = default;

void QZSmilesParser::Reset() {
  pos_ = nullptr;
  text_ = nullptr;
  pendingDirection_ = 0;
  pendingClass_ = 0;
  baseAtomIdx_ = 0;
  baseGroupCount_ = 0;
  previous_ = nullptr;
  branches_.clear();
  attachments_.clear();
  ringBonds_.fill(nullptr);
  openRings_ = 0;
  stereoHydrogens_.clear();
  chiralities_.clear();
  directions_.clear();
  joins_.clear();
  bracketAtoms_.clear();
  reaction_ = false;
  role_ = 0;
  unsupportedExtension_ = false;
  mol_ = nullptr;
  smilesEnd_ = nullptr;
  titleStart_ = nullptr;
}

bool QZSmilesParser::Parse(QZMolBase& mol, const char* text) {
  if (!text) return false;
  if (reused_) Reset();
  reused_ = true;
  mol_ = &mol;
  text_ = text;
  pos_ = text;
  baseAtomIdx_ = mol.GetMaxAtomIdx();
  baseGroupCount_ = mol.NumGroups();

  const bool scanned = Scan();
  if (scanned) SetTitle(titleStart_);
  const char* message = CheckStructure();
  Finish(scanned);
  if (!scanned || message) return ReportError(message);
  return true;
}

bool QZSmilesParser::Scan() {
  if (!options_->strict) {
    while (*pos_ == ' ') ++pos_;
  }
  for (;;) {
    // The terminating NUL is not consumed: the caret of an error at the end stands under the last
    // character of the text.
    if (*pos_ == '\0') return true;
    const char c = *pos_++;
    if (c == ' ' || c == '\t') {
      smilesEnd_ = pos_ - 1;
      return ReadExtensionOrTitle();
    }
    if (!ReadToken(c)) return false;
  }
}

bool QZSmilesParser::ReadToken(char c) {
  switch (c) {
    case '*':
    case 'B':
    case 'C':
    case 'N':
    case 'O':
    case 'P':
    case 'S':
    case 'F':
    case 'I':
    case 'b':
    case 'c':
    case 'n':
    case 'o':
    case 'p':
    case 's':
    case 'H':
    case 'h':
    case 'D':
    case 'd':
    case 'T':
    case 't':
      return ReadOrganicAtom(c);
    case '[':
      return ReadBracketAtom();
    case '-':
      return ReadBondSymbol(1);
    case '=':
      return ReadBondSymbol(2);
    case '#':
      return ReadBondSymbol(3);
    case '$':
      return ReadBondSymbol(4);
    case ':':
      return ReadBondSymbol(5);
    case '/':
    case '\\':
      return ReadDirection(c);
    case '(':
      return OpenBranch();
    case ')':
      return CloseBranch();
    case '.':
      return ReadDot();
    case '>':
      return ReadReactionArrow();
    case '%':
    case '0':
    case '1':
    case '2':
    case '3':
    case '4':
    case '5':
    case '6':
    case '7':
    case '8':
    case '9':
      return ReadRingClosure(c);
    case '&':
      return ReadAttachmentPoint();
    case '{':
      return ReadAnnotation();
    default:
      // Line breaks, '|', '}', '~' and every byte above 0x7F end the scan.
      return false;
  }
}

bool QZSmilesParser::ReportError(const char* message) {
  if (options_->quiet) return false;
  QZErrorHandler::Warning("Problem parsing SMILES:");
  if (message) QZErrorHandler::Warning("%s", message);
  const size_t consumed = static_cast<size_t>(pos_ - text_);
  if (consumed >= 1 && strnlen(text_, EchoLimit) < EchoLimit) {
    QZErrorHandler::Warning("%s", text_);
    QZErrorHandler::Warning("%s^\n", std::string(consumed - 1, ' ').c_str());
  }
  return false;
}

}  // namespace QZChem
