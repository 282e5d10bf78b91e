// Splitting texts into fields at delimiter characters (plainly, quote-aware in the manner of CSV,
// or at white space), and joining fields again with the quoting that the quote-aware split undoes.
#ifndef QZ_FOUNDATION_QZSPLIT_H
#define QZ_FOUNDATION_QZSPLIT_H

#include <cstddef>  // for size_t
#include <list>     // for std::list
#include <string>   // for std::string
#include <vector>   // for std::vector

namespace QZSystem {

// How a split reads runs of delimiters.
enum class QZDelimiterRuns {
  // Every delimiter ends a field: adjacent, leading and trailing delimiters give empty fields.
  KeepEmpty,
  // Leading and trailing delimiters are skipped, a run of them separates once: no field is empty.
  Collapse,
};

// Whether QZJoin also writes the separator after the last text.
enum class QZSeparatorAfterLast { No, Yes };

// Every split first empties its output. A delimiter is any byte of the delimiter text, a quote any
// byte of the quote text.

// With KeepEmpty a text with n delimiters gives n + 1 pieces (an empty text one empty piece); with
// Collapse an empty text, or one of delimiters only, gives none. Always true.
bool QZSplit(std::vector<std::string>& out, const std::string& text, const std::string& delimiters,
             QZDelimiterRuns runs);
bool QZSplitToList(std::list<std::string>& out, const std::string& text,
                   const std::string& delimiters, QZDelimiterRuns runs);

// As QZSplit, except that a field whose first byte is a quote (and not the text's last byte) runs
// on to the matching closing quote, so delimiters inside it do not split; a doubled quote inside
// does not close it. Without a closing quote the field runs to the end of the text. The field keeps
// its quotes (QZSplitFields removes them). An empty text gives no fields; an empty delimiter set
// with a non-empty text gives false.
bool QZSplitQuoted(std::vector<std::string>& out, const std::string& text,
                   const std::string& delimiters, const std::string& quotes, QZDelimiterRuns runs);

// The fields of one CSV-style line: QZSplitQuoted with KeepEmpty, then each field with its doubled
// quotes made single and its enclosing quotes removed. Reads back what QZJoinQuoted writes.
bool QZSplitFields(std::vector<std::string>& out, const std::string& line, char delimiter,
                   char quote);

// A field of more than three bytes enclosed in the same quote (one of quotes) comes back with each
// doubled quote inside made single and its enclosing quotes kept; any other field unchanged.
std::string QZCollapseQuotes(const std::string& field, const std::string& quotes);

// A field that contains the delimiter or starts with the quote comes back enclosed in quotes with
// each quote inside doubled; any other field, the empty one included, unchanged.
std::string QZQuoteField(const std::string& field, char delimiter, char quote);

// The texts in order with separator between neighbours (and after the last one when asked); an
// empty vector gives an empty text.
std::string QZJoin(const std::vector<std::string>& texts, const std::string& separator,
                   QZSeparatorAfterLast after);

// The fields of the range [first, last), each through QZQuoteField, with delimiter between them.
template <class Iterator>
std::string QZJoinQuoted(Iterator first, Iterator last, char delimiter, char quote) {
  std::string joined;
  for (Iterator field = first; field != last; ++field) {
    if (field != first) joined.push_back(delimiter);
    joined += QZQuoteField(*field, delimiter, quote);
  }
  return joined;
}

// Fields separated by blanks, TABs, CRs and LFs. With Collapse no field is empty. With KeepEmpty a
// text that starts with a separator gives an empty first field, and each run of separators (the
// leading one too) that is longer than one byte or reaches the end of the text gives one empty
// field: "  a  b " gives "", "", a, "", b, "", and an empty text one empty field. With a limit
// other than 0 the split stops once the output holds that many fields; *consumed (when not null) is
// then the offset where the next field would start, otherwise the text's length.
bool QZSplitWhitespace(std::vector<std::string>& out, const std::string& text, QZDelimiterRuns runs,
                       size_t limit, size_t* consumed);

}  // namespace QZSystem

#endif
