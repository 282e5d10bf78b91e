/*
 * Peeks at the bytes a molecule stream has buffered to judge whether a record comes next. The
 * scanning tests call Refill first, then walk from BufferCurrent towards BufferEnd without moving
 * the stream, so the reader that runs next starts at the same position.
 */
#include "chem/formats/dispatch/qzrecordahead.h"

#include "chem/formats/qzcsv.h"   // for QZChem::QZCSVHeaderFlavor
#include "chem/io/qzformat.h"     // for QZChem::QZFormat
#include "chem/io/qzmolstream.h"  // for QZChem::qzmolistream, QZIsBlankSpace

namespace QZChem {

namespace {

bool IsJSONSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

}  // namespace

bool QZTextAhead(qzmolistream& ims) { return ims.HasTextAhead(); }

bool QZBytesAhead(qzmolistream& ims) { return ims.GetStream().Refill(); }

bool QZSmilesLineAhead(qzmolistream& ims) {
  QZPlatform::qzistream& stream = ims.GetStream();
  if (!stream.Refill()) return false;
  // Refill succeeded, so at least one unread byte is there to look at.
  const char first = *stream.BufferCurrent();
  return !IsLineEnd(first) && first != '#' && first != ' ' && first != '\t' && first != '\0';
}

bool QZCSVRowAhead(qzmolistream& ims) {
  // Once input was consumed or column names are known, the header is behind and any text counts as
  // a row.
  const bool headerAhead = ims.CurrentPosition() == 0 && ims.GetCSVColumns().empty() &&
                           (ims.GetFlavor(QZFormat::CSV) & QZCSVHeaderFlavor);
  if (!headerAhead) return ims.HasTextAhead();
  QZPlatform::qzistream& stream = ims.GetStream();
  if (!stream.Refill()) return false;
  const char* at = stream.BufferCurrent();
  const char* end = stream.BufferEnd();
  while (at != end && !IsLineEnd(*at)) ++at;
  // A header longer than the buffer: what follows it cannot be seen, so assume a row.
  if (at == end) return true;
  for (; at != end; ++at) {
    if (!QZIsBlankSpace(*at)) return true;
  }
  return false;
}

bool QZJSONObjectAhead(qzmolistream& ims) {
  QZPlatform::qzistream& stream = ims.GetStream();
  if (!stream.Refill()) return false;
  const char* end = stream.BufferEnd();
  for (const char* at = stream.BufferCurrent(); at != end; ++at) {
    if (IsJSONSpace(*at) || *at == ',' || *at == ']') continue;
    if (*at != '[') return true;
    const char* next = at + 1;
    while (next != end && IsJSONSpace(*next)) ++next;
    if (next == end || *next != ']') return true;
    // Resumes on the closing bracket, which the loop then steps over: "[ ], {" passes the empty
    // array, the comma and the blank, and gives true at the brace.
    at = next;
  }
  return false;
}

bool QZNoRecordWithoutAtoms(qzmolistream&) { return false; }

}  // namespace QZChem
