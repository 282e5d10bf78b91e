// Line numbers of a text reader's input across its calls, so that a message can say which line of
// the file it is about although each call reads one record and keeps nothing for the next.
#ifndef QZ_CHEM_FORMATS_QZINPUTLINES_H
#define QZ_CHEM_FORMATS_QZINPUTLINES_H

#include <cstdint>   // for int64_t, uint64_t
#include <optional>  // for std::optional
#include <string>    // for std::string

namespace QZPlatform {
class qzistream;
}  // namespace QZPlatform

namespace QZChem {

// Made at the start of a reader call, it takes up the count where the previous call on the same
// byte stream left it, when this call starts at the byte where that one stopped; a call that
// starts at byte 0 starts at line 1, and one that starts anywhere else (after a seek) counts from
// where it starts and says so. The count and one number the reader hands to its next call (the
// PDB reader's open model) are kept for that call when this object goes; a few streams per thread
// are remembered, the least recently used forgotten first.
class QZInputLines {
 public:
  explicit QZInputLines(QZPlatform::qzistream& input);
  ~QZInputLines();
  QZInputLines(const QZInputLines&) = delete;
  QZInputLines& operator=(const QZInputLines&) = delete;

  // After each line the reader takes.
  void Count() { ++lines_; }
  // "line 12" for the line last taken, or "line 3 after byte 4096" when the count has no known
  // start.
  std::string LastLine() const;

  // The number handed over by the previous call, and the one for the next call.
  std::optional<int64_t> Carried() const { return carried_; }
  void Carry(std::optional<int64_t> value) { carried_ = value; }

 private:
  QZPlatform::qzistream& input_;
  uint64_t lines_ = 0;  // lines taken since the count's start
  int64_t start_ = 0;   // byte position of the count's start; 0 is the start of the input
  std::optional<int64_t> carried_;
};

}  // namespace QZChem

#endif
