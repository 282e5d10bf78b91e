// Fixed-column access to one PDB record line: columns count from 1, a column past the end of the
// line reads as blank, and numeric fields are read leniently (leading blanks skipped, reading stops
// at the first character that cannot continue the number, no number reads as 0).
#ifndef QZ_CHEM_FORMATS_PDB_QZPDBCOLUMNS_H
#define QZ_CHEM_FORMATS_PDB_QZPDBCOLUMNS_H

#include <cstddef>      // for size_t
#include <string>       // for std::string
#include <string_view>  // for std::string_view

#include "chem/formats/pdb/qzpdbdecimal.h"  // for QZChem::QZScanPDBFixedForm

namespace QZPlatform {
class qzistream;
}

namespace QZChem {

// PDB records have at most this many columns.
constexpr size_t QZPDBLineColumns = 80;

// Holds its own copy of the first 80 characters, padded with blanks, so that fields are views
// into it and reading a field allocates nothing.
class QZPDBLine {
 public:
  // A line of no text, all blanks.
  QZPDBLine();
  explicit QZPDBLine(std::string_view text);

  // Reads the next line of input in place of this one, straight into its own characters: the
  // first 80, the rest of a longer line skipped. False, leaving a line of no text, when no input
  // is left.
  bool ReadLine(QZPlatform::qzistream& input);

  // The length of the text given, up to 80.
  size_t Length() const { return length_; }
  // Whether the text holds a TAB.
  bool HasTab() const { return hasTab_; }
  char At(size_t column) const {
    return column >= 1 && column <= QZPDBLineColumns ? text_[column - 1] : ' ';
  }
  bool IsBlank(size_t column) const { return At(column) == ' '; }
  // Columns first to last (1 <= first <= last <= 80), blanks where the line is shorter.
  std::string_view Columns(size_t first, size_t last) const {
    return std::string_view(text_ + first - 1, last - first + 1);
  }
  // The text from column first to the end of the line (empty past it).
  std::string_view From(size_t first) const;
  // Lenient numbers of columns first to last; out-of-range and non-finite values read as 0.
  int Int(size_t first, size_t last) const;
  double Real(size_t first, size_t last) const {
    double value = 0.0;
    return FixedFormReal(first, last, value) ? value : AnyFormReal(first, last);
  }
  // The strict number of columns first to last: blanks around it, and nothing else but one finite
  // number; false (value untouched) for a blank field or any other text.
  bool FiniteReal(size_t first, size_t last, double& value) const {
    return FixedFormReal(first, last, value) || AnyFormFiniteReal(first, last, value);
  }
  // Real and FiniteReal rounded to a float, for the fields kept as floats: the fixed forms are
  // then read without a division (QZScanPDBFixedForm).
  float FloatReal(size_t first, size_t last) const {
    float value = 0.0f;
    return FixedFormReal(first, last, value) ? value : static_cast<float>(AnyFormReal(first, last));
  }
  bool FiniteReal(size_t first, size_t last, float& value) const {
    if (FixedFormReal(first, last, value)) return true;
    double wide = 0.0;
    if (!AnyFormFiniteReal(first, last, wide)) return false;
    value = static_cast<float>(wide);
    return true;
  }
  bool StartsWith(std::string_view prefix) const { return Text().substr(0, prefix.size()) == prefix; }
  std::string_view Text() const { return std::string_view(text_, length_); }

 private:
  // The coordinates ("%8.3f"), occupancy and B-factor ("%6.2f") of an atom record, by the width
  // of their columns, in one step; false (value untouched) for every other field. Inline, so that
  // the columns a caller names as constants choose the form where it is compiled.
  template <class T>
  bool FixedFormReal(size_t first, size_t last, T& value) const {
    const char* const field = text_ + first - 1;
    switch (last - first + 1) {
      case 8:
        return QZScanPDBFixedForm<8, 3, T>(field, value);
      case 6:
        return QZScanPDBFixedForm<6, 2, T>(field, value);
      case 7:
        // The B-factor is read from one column more than "%6.2f" fills, a blank in most files.
        return field[6] == ' ' && QZScanPDBFixedForm<6, 2, T>(field, value);
      default:
        return false;
    }
  }
  // Real and FiniteReal for the fields of other forms.
  double AnyFormReal(size_t first, size_t last) const;
  bool AnyFormFiniteReal(size_t first, size_t last, double& value) const;

  // One character more for the zero the stream writes after a full line. The columns past the
  // text are blanks.
  char text_[QZPDBLineColumns + 1];
  size_t length_;
  bool hasTab_;
};

// Tabs from the first one on become one to eight blanks, up to the next column whose zero-based
// index is a multiple of 8; the result is cut to 80 characters. A line without a tab is unchanged.
std::string QZExpandPDBTabs(std::string_view line);

}  // namespace QZChem

#endif
