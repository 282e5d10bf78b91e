/*
 * Reads one record from an MDL stream into a molecule, from the header to the data items.
 * QZReadMDL drives it: the header reader sets title, dimension and comment, the counts line picks
 * the V2000 or V3000 table reader, and the data items follow once the table was read. The stream
 * position is the shared state, so the steps must run in file order, and many decisions rest on a
 * peeked byte that leaves the line for the next reader. When the table fails in an SD file, the
 * stream is moved past "$$$$".
 */
#include "chem/formats/mdl/qzmdlread.h"

#include <algorithm>  // for std::min
#include <cstring>    // for std::memcmp, std::strlen

#include "chem/formats/mdl/qzmdlcolumns.h"  // for QZChem::QZMDLLineBufferSize
#include "chem/formats/mdl/qzmdlv2000.h"    // for QZChem::QZReadMDLV2000
#include "chem/formats/mdl/qzmdlv3000.h"    // for QZChem::QZReadMDLV3000
#include "chem/formats/qzmolannotations.h"  // for QZChem::QZSetMolComment
#include "chem/io/qzformat.h"               // for QZChem::QZFormat
#include "chem/io/qzmolstream.h"            // for QZChem::qzmolistream
#include "chem/model/qzmolbase.h"           // for QZChem::QZMolBase
#include "chem/model/qzsddata.h"            // for QZChem::QZAddSDData
#include "foundation/qzerrorhandler.h"      // for QZSystem::QZErrorHandler
#include "foundation/qzstream.h"            // for QZPlatform::qzistream
#include "foundation/qzstringutil.h"        // for QZSystem::QZStartsWith, QZTrim

namespace QZChem {

using QZPlatform::qzistream;
using QZSystem::QZErrorHandler;
using QZSystem::QZStartsWith;
using QZSystem::QZTrim;

namespace {

// The next byte without taking it, or -1 at the end of input.
int PeekChar(qzistream& input) {
  // The cast keeps bytes from 0x80 up positive; as a signed char, 0xFF would be -1 and look like
  // the end of input.
  if (!input.Refill()) return -1;
  return static_cast<unsigned char>(*input.BufferCurrent());
}

bool NextIsLineEnd(int c) { return c == '\n' || c == '\r'; }

// Each TAB counts as eight characters when column 21 of the program line is located.
std::string QZExpandProgramLineTabs(const std::string& line) {
  std::string out;
  for (const char c : line) {
    if (c == '\t') {
      out.append(8, '.');
    } else {
      out.push_back(c);
    }
  }
  return out;
}

// Blanks first, then digits with at most one '-', and no blank after them; the line's end ends
// the field early.
bool LooksLikeNumber(const std::string& line, size_t column) {
  // The field is the three characters from the one-based column on, so column 4 covers indexes 3
  // to 5. " 12" passes, "1 2" fails on the blank after a digit, and blanks or a lone '-' fail
  // because digit stays false.
  bool started = false;
  bool minus = false;
  bool digit = false;
  for (size_t i = column - 1; i < column + 2 && i < line.size(); ++i) {
    const char c = line[i];
    if (c == ' ') {
      if (started) return false;
    } else if (c == '-') {
      if (minus) return false;
      minus = started = true;
    } else if (c >= '0' && c <= '9') {
      digit = started = true;
    } else {
      return false;
    }
  }
  return digit;
}

// Steps over the '$' wrapper lines before a title candidate; false ends the header.
bool SkipWrapperLines(qzistream& input, std::string& line, bool& rgWrapper) {
  // The tests follow file order and replace line as they go, so on true it holds the title
  // candidate. A '$' line that matches none of them is itself the candidate.
  if (line.empty() || line[0] != '$') return true;
  if (QZStartsWith(line, "$RDFILE ")) {
    if (!QZReadRDRecord(input) || !input.GetLine(line)) return false;
  }
  if (QZStartsWith(line, "$MFMT")) {
    if (!input.GetLine(line)) return false;
  }
  if (QZStartsWith(line, "$MDL")) {
    // Remembered because the wrapper goes on after the comment line, where QZReadMDLHeader then
    // demands "$END HDR" and "$CTAB".
    rgWrapper = true;
    if (!input.GetLine(line) || !QZStartsWith(line, "$MOL")) return false;
    if (!input.GetLine(line) || !QZStartsWith(line, "$HDR")) return false;
    if (!input.GetLine(line)) return false;
  }
  return true;
}

// Column 21 is index 20; the size test asks for one character more, the place of the 'D'. A
// shorter line or another character leaves the dimension alone, so QZReadMDLHeader can try its
// fallback when it is still 0.
void SetDimensionFromProgramLine(QZMolBase& mol, const std::string& program) {
  const std::string expanded = QZExpandProgramLineTabs(program);
  if (expanded.size() <= 21) return;
  if (expanded[20] == '3') mol.SetDimension(3);
  if (expanded[20] == '2') mol.SetDimension(2);
}

// After "$END CTAB" of an RG wrapper: its '$' lines, skipping R-group definitions. Sets header when
// the line after "$END MOL" is a data-item header.
bool ReadWrapperTail(qzistream& input, std::string& header, bool& recordEnded) {
  // The line after "$END MOL" must be taken to be judged, so a data header found there goes back
  // through header instead of being lost. False means that neither a header nor "$$$$" came.
  std::string line;
  bool afterEndMol = false;
  while (PeekChar(input) == '$') {
    if (!input.GetLine(line)) return false;
    afterEndMol = false;
    if (QZStartsWith(line, "$$$$")) {
      recordEnded = true;
      return true;
    }
    if (QZStartsWith(line, "$RGP")) {
      QZErrorHandler::Warning("Unsupported Rgroup definitions ignored");
      for (;;) {
        if (!input.GetLine(line)) return false;
        if (QZStartsWith(line, "$$$$")) {
          recordEnded = true;
          return true;
        }
        // Leaves "$END MOL" in line, so the test after this block handles it like one without
        // R-groups before it.
        if (QZStartsWith(line, "$END MOL")) break;
      }
    }
    if (QZStartsWith(line, "$END MOL")) {
      if (!input.GetLine(line)) return false;
      afterEndMol = true;
      if (QZStartsWith(line, "$$$$")) {
        recordEnded = true;
        return true;
      }
    }
  }
  if (afterEndMol && !line.empty() && line[0] == '>') {
    header = line;
    return true;
  }
  return false;
}

// An RD data field after a molecule record: "$DTYPE name", then "$DATUM value" whose value goes on
// over the following lines that do not begin with '$'. Stored as an SD item.
bool ReadRDDataField(qzistream& input, const std::string& dtype, QZMolBase& mol) {
  std::string line;
  if (PeekChar(input) != '$' || !input.GetLine(line) || !QZStartsWith(line, "$DATUM")) return false;
  // "$DTYPE" and "$DATUM" both have six characters, hence substr(6) here and for the name. Only
  // the first line of the value is trimmed; the following lines are joined as read.
  std::string value = QZTrim(line.substr(6));
  for (int next = PeekChar(input); next >= 0 && next != '$'; next = PeekChar(input)) {
    if (!input.GetLine(line)) break;
    value += '\n';
    value += line;
  }
  QZAddSDData(mol, QZTrim(dtype.substr(6)).c_str(), value);
  return true;
}

}  // namespace

// Peeking for '$' keeps the first other line, such as a title, in the stream. One recognised line
// is enough for true; unknown '$' lines are passed over, and "$RXN" stops the loop at once.
bool QZReadRDRecord(qzistream& input) {
  bool known = false;
  bool rgroupReported = false;
  std::string line;
  while (PeekChar(input) == '$') {
    if (!input.GetLine(line)) return false;
    if (QZStartsWith(line, "$END CTAB")) continue;
    if (QZStartsWith(line, "$RGP")) {
      if (!rgroupReported) QZErrorHandler::Warning("Unsupported Rgroup definitions ignored");
      rgroupReported = true;
      for (;;) {
        if (!input.GetLine(line)) return false;
        // A block without "$END RGP" stops here rather than running on into the next record.
        if (QZStartsWith(line, "$$$$")) return true;
        if (QZStartsWith(line, "$END RGP")) break;
      }
      known = true;
      continue;
    }
    if (QZStartsWith(line, "$RXN")) return true;
    for (const char* kind : {"$$$$", "$DATM", "$RFMT", "$MFMT", "$DTYPE", "$DATUM", "$RDFILE"}) {
      if (QZStartsWith(line, kind)) known = true;
    }
  }
  return known;
}

bool QZReadMDLHeader(qzmolistream& ims, QZMolBase& mol, std::string& counts) {
  qzistream& input = ims.GetStream();
  counts.clear();
  std::string title;
  std::string program;
  bool rgWrapper = false;
  // Blank lines at the end of a file are no record; anything else that the input ends in is.
  const auto cutOff = [&title, &program]() {
    if (QZTrim(title).empty() && QZTrim(program).empty()) return false;
    QZErrorHandler::Warning("End of input in the header of the MDL record \"%s\"",
                            QZTrim(title).c_str());
    return false;
  };
  if (!input.GetLine(title)) return false;
  for (;;) {
    if (!SkipWrapperLines(input, title, rgWrapper)) return cutOff();
    const std::string trimmed = QZTrim(title);
    if (!trimmed.empty()) {
      if (trimmed.size() > 80) {
        QZErrorHandler::Warning("title line exceeds 80 characters: %s", trimmed.c_str());
      }
      mol.SetTitle(trimmed);
    }
    if (!input.GetLine(program)) return cutOff();
    if (!QZStartsWith(program, "$$$$")) break;
    // "$$$$" in place of the program line means the record ended after one line. Its title is
    // taken back and the next record is tried; clearing program keeps cutOff from mistaking the
    // "$$$$" for record text.
    mol.SetTitle("");
    program.clear();
    if (!input.GetLine(title)) return false;
  }
  SetDimensionFromProgramLine(mol, program);
  std::string comment;
  if (!input.GetLine(comment)) return cutOff();
  const bool versioned = comment.find(" V2000") != std::string::npos ||
                         comment.find(" V3000") != std::string::npos;
  // Without a title line everything sits one line early: title holds the program line, program the
  // comment and comment the counts line. The signs are a version tag in the third line, no
  // dimension from the second, and "2D" or "3D" at columns 21 and 22 of the first.
  if (mol.GetDimension() == 0 && versioned && title.size() > 21 &&
      (title[21] == 'D' || title[21] == 'd') && (title[20] == '2' || title[20] == '3')) {
    mol.SetDimension(title[20] == '3' ? 3 : 2);
    // Two numeric fields, as in "  3  2", confirm the counts line. It leaves through counts
    // because the stream has already passed it.
    if (LooksLikeNumber(comment, 1) && LooksLikeNumber(comment, 4)) {
      counts = comment.substr(0, QZMDLMaxLineLength);
      comment = program;
    }
  }
  if (!comment.empty()) {
    if (comment.size() > 80) {
      QZErrorHandler::Warning("comment line exceeds 80 characters: %s", comment.c_str());
    }
    QZSetMolComment(mol, comment);
  }
  if (!rgWrapper) return true;
  std::string line;
  if (input.GetLine(line) && QZStartsWith(line, "$END HDR") && input.GetLine(line) &&
      QZStartsWith(line, "$CTAB")) {
    return true;
  }
  QZErrorHandler::Warning("Incomplete RG wrapper of the MDL record \"%s\"", mol.GetTitle());
  return false;
}

namespace {

// The item name: the header's text between its first '<' and the last '>' after it; false
// without them.
bool SDItemName(const std::string& header, std::string& name) {
  // ">  <pKa> (3)" has '<' at 3 and the last '>' at 7, giving "pKa". "> <" fails because its one
  // '>' comes before the '<'.
  const size_t open = header.find('<');
  const size_t close = open == std::string::npos ? open : header.rfind('>');
  if (open == std::string::npos || close == std::string::npos || close <= open) return false;
  name = header.substr(open + 1, close - open - 1);
  return true;
}

// An item that the end of input cuts off before its terminator is not stored.
QZSDItemEnd DropCutOffItem(const std::string& header, const QZMolBase& mol) {
  std::string name;
  if (!SDItemName(header, name)) name = header;
  QZErrorHandler::Warning("SD data item \"%s\" of \"%s\" is cut off by the end of input; dropped",
                          name.c_str(), mol.GetTitle());
  return QZSDItemEnd::Failed;
}

}  // namespace

QZSDItemEnd QZReadSDDataItem(qzmolistream& ims, const std::string& header, QZMolBase& mol,
                             bool sdFile) {
  qzistream& input = ims.GetStream();
  std::string value;
  std::string line;
  bool recordEnded = false;
  if (!input.GetLine(value)) return DropCutOffItem(header, mol);
  if (QZStartsWith(value, "$$$$")) {
    value.clear();
    recordEnded = true;
  }
  bool emptySeen = false;
  // An empty first line is a complete empty value: the loop is not entered and the item is stored
  // empty.
  while (!value.empty() && !recordEnded) {
    int next = PeekChar(input);
    if (next < 0) return DropCutOffItem(header, mol);
    if (NextIsLineEnd(next)) {
      // Outside SD files the first blank line ends the value. In an SD file it does so when '>' or
      // '$' comes next; otherwise the value goes on and the blank lines are dropped from it.
      if (!sdFile) break;
      while (NextIsLineEnd(next)) {
        input.SkipLine();
        next = PeekChar(input);
      }
      if (next < 0) return DropCutOffItem(header, mol);
      if (next == '>' || next == '$') break;
      // From here on a line beginning with '>' ends the item even without a blank line before it.
      // Until a blank line was passed, such a line counts as value text.
      emptySeen = true;
    } else if (emptySeen && (next == '>' || next == '$')) {
      break;
    }
    if (!input.GetLine(line)) return DropCutOffItem(header, mol);
    if (QZStartsWith(line, "$$$$")) {
      recordEnded = true;
    } else if (!line.empty()) {
      value += '\n';
      value += line;
    }
  }
  std::string name;
  // Without a name the value is discarded, but its lines are taken, so reading goes on behind the
  // item.
  if (SDItemName(header, name)) QZAddSDData(mol, name.c_str(), value);
  return recordEnded ? QZSDItemEnd::Record : QZSDItemEnd::Item;
}

bool QZReadSDData(qzmolistream& ims, QZMolBase& mol, bool sdFile) {
  qzistream& input = ims.GetStream();
  if (!sdFile) {
    // Outside SD files a first line that is no item, even a blank one, stays unread.
    const int next = PeekChar(input);
    if (next != '$' && next != '>') return false;
  }
  std::string line;
  for (;;) {
    const int next = PeekChar(input);
    if (next < 0) return false;
    if (NextIsLineEnd(next)) {
      input.SkipLine();
      continue;
    }
    if (next != '$' && next != '>') return false;
    if (!input.GetLine(line) || line.empty()) return false;
    if (QZStartsWith(line, "$$$$")) return true;
    if (QZStartsWith(line, "$END CTAB")) {
      bool recordEnded = false;
      std::string header;
      if (!ReadWrapperTail(input, header, recordEnded)) return false;
      if (recordEnded) return true;
      // The wrapper tail already took this header from the stream; it now goes to the same item
      // reader as one read here.
      line = header;
    } else if (line[0] == '$') {
      if (ims.GetFormat() != QZFormat::RDF) return false;
      // The next record's "$MFMT" ends the data; the next header starts at its title line.
      if (!QZStartsWith(line, "$DTYPE")) return QZStartsWith(line, "$MFMT");
      if (!ReadRDDataField(input, line, mol)) return false;
      continue;
    }
    const QZSDItemEnd end = QZReadSDDataItem(ims, line, mol, sdFile);
    if (end == QZSDItemEnd::Failed) return false;
    if (end == QZSDItemEnd::Record) return true;
  }
}

bool QZSkipSDRecord(qzmolistream& ims) {
  if (ims.GetFormat() != QZFormat::SDF) return false;
  std::string line;
  while (ims.GetStream().GetLine(line)) {
    if (QZStartsWith(line, "$$$$")) return true;
  }
  return false;
}

bool QZReadMDL(qzmolistream& ims, QZMolBase& mol) {
  std::string early;
  if (!QZReadMDLHeader(ims, mol, early)) return false;
  char line[QZMDLLineBufferSize];
  if (!early.empty()) {
    // copy writes no terminator, so the next line adds one. The header reader has cut early to
    // QZMDLMaxLineLength, and the buffer must hold one byte more.
    early.copy(line, QZMDLMaxLineLength);
    line[std::min(early.size(), QZMDLMaxLineLength)] = '\0';
  } else if (!ims.GetStream().GetLineBuffer(line, sizeof line)) {
    QZErrorHandler::Warning("End of input before the counts line of the MDL record \"%s\"",
                            mol.GetTitle());
    return false;
  }
  const uint32_t format = ims.GetFormat();
  const uint32_t flavor = ims.GetFlavor(format);
  // The tag stands at indexes 34 to 38, so 39 characters must be there before memcmp may look. A
  // line without it goes to the V2000 reader, which rejects "V3000" found elsewhere.
  const bool v3000 = std::strlen(line) >= 39 && std::memcmp(line + 34, "V3000", 5) == 0;
  const bool read = v3000 ? QZReadMDLV3000(ims, line, mol, flavor)
                          : QZReadMDLV2000(ims, line, mol, flavor);
  if (read) {
    // The table alone decides the return value: a data item that fails does not undo the molecule.
    QZReadSDData(ims, mol, format == QZFormat::SDF);
  } else {
    QZSkipSDRecord(ims);
  }
  return read;
}

// The flavor argument is unused because QZReadMDL asks the stream for the flavor of its current
// format.
bool QZReadMDLRecord(qzmolistream& ims, QZMolBase& mol, uint32_t /*flavor*/) {
  return QZReadMDL(ims, mol);
}

}  // namespace QZChem
