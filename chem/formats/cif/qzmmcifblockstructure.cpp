#include "chem/formats/cif/qzmmcifblockstructure.h"

#include <algorithm>         // for std::min, std::any_of
#include <climits>           // for INT_MAX
#include <cstdint>           // for int64_t
#include <stdexcept>         // for std::runtime_error
#include <string>            // for std::string
#include <unordered_map>     // for std::unordered_map
#include <string_view>       // for std::string_view
#include <vector>            // for std::vector

#include <gemmi/mmcif.hpp>  // for gemmi::make_structure_from_block

#include "foundation/qzstringutil.h"  // for QZSystem::QZToLower, QZSystem::QZEqualsNoCase

namespace QZChem {

namespace {

using gemmi::cif::Item;
using gemmi::cif::ItemType;

// The columns gemmi 0.5's make_structure_from_block parses as int, in lower case.
const std::unordered_map<std::string, QZMMCIFValueUse>& IntegerColumns() {
  static const std::unordered_map<std::string, QZMMCIFValueUse> kColumns = [] {
    static const char* const kLeading[] = {
        "_atom_site.id",
        "_atom_site.label_seq_id",
        "_atom_site.auth_seq_id",
        "_atom_site.pdbx_formal_charge",
        "_atom_site.pdbx_tls_group_id",
        "_struct_conf.beg_auth_seq_id",
        "_struct_conf.end_auth_seq_id",
        "_struct_conf.pdbx_pdb_helix_class",
        "_struct_conf.pdbx_pdb_helix_length",
        "_struct_sheet_range.beg_auth_seq_id",
        "_struct_sheet_range.end_auth_seq_id",
        "_pdbx_struct_sheet_hbond.range_1_auth_seq_id",
        "_pdbx_struct_sheet_hbond.range_2_auth_seq_id",
        "_struct_conn.ptnr1_auth_seq_id",
        "_struct_conn.ptnr2_auth_seq_id",
        "_struct_conn.ptnr1_label_seq_id",
        "_struct_conn.ptnr2_label_seq_id",
        "_struct_mon_prot_cis.auth_seq_id",
        "_pdbx_struct_assembly.oligomeric_count",
        "_pdbx_sifts_xref_db.seq_id",
        "_pdbx_sifts_xref_db.unp_num",
        "_entity_poly_seq.num",
        "_struct_ref_seq.seq_align_beg",
        "_struct_ref_seq.seq_align_end",
        "_struct_ref_seq.db_align_beg",
        "_struct_ref_seq.db_align_end",
        "_struct_ref_seq.pdbx_auth_seq_align_beg",
        "_struct_ref_seq.pdbx_auth_seq_align_end",
        "_refine.ls_number_reflns_obs",
        "_exptl.crystals_number",
        "_reflns.number_obs",
        "_software.pdbx_ordinal",
    };
    std::unordered_map<std::string, QZMMCIFValueUse> columns;
    for (const char* column : kLeading) columns.emplace(column, QZMMCIFValueUse::Leading);
    columns.emplace("_pdbx_struct_assembly_gen.oper_expression", QZMMCIFValueUse::Expression);
    return columns;
  }();
  return kColumns;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// gemmi's blanks before a number.
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Whether the digits from text[begin] stay within INT_MAX; returns the end of the digits. INT_MIN
// is refused too: gemmi takes one from some numbers, and keeps INT_MIN for "no number" in others.
size_t CheckDigits(std::string_view text, size_t begin, bool& fits) {
  int64_t value = 0;
  size_t i = begin;
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    // Once past the limit the value stays there: a run of any length costs no more than its bytes.
    if (value <= INT_MAX) value = value * 10 + (text[i] - '0');
  }
  fits = value <= INT_MAX;
  return i;
}

bool LeadingNumberFits(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  bool fits = true;
  CheckDigits(text, i, fits);
  return fits;
}

// Every number of the expression: gemmi reads them without a sign.
bool ExpressionNumbersFit(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    if (!IsDigit(text[i])) {
      ++i;
      continue;
    }
    bool fits = true;
    i = CheckDigits(text, i, fits);
    if (!fits) return false;
  }
  return true;
}

// The value as gemmi's row.str() gives it to the parsing of some columns: without its quotes or
// text field marks.
std::string_view Unquoted(std::string_view raw) {
  const bool marked =
      raw.size() >= 2 && (raw.front() == '\'' || raw.front() == '"' || raw.front() == ';');
  return marked ? raw.substr(1, raw.size() - 2) : raw;
}

bool EndsWith(const std::string& text, std::string_view end) {
  return text.size() >= end.size() &&
         std::string_view(text).substr(text.size() - end.size()) == end;
}

// The residue names of every category end in comp_id (mon_id in the polymer sequence).
QZMMCIFValueUse UseOf(const std::string& tag) {
  const std::string lower = QZSystem::QZToLower(tag);
  const auto& columns = IntegerColumns();
  const auto found = columns.find(lower);
  if (found != columns.end()) return found->second;
  if (EndsWith(lower, "comp_id") || EndsWith(lower, "mon_id")) return QZMMCIFValueUse::ResidueName;
  return QZMMCIFValueUse::None;
}

bool IsPastASCII(char c) { return static_cast<unsigned char>(c) >= 0x80; }

// gemmi's unsigned reading of the number at begin, after blanks; the digit runs are known to fit.
int64_t UnsignedPrefix(const std::string& text, size_t begin) {
  while (begin < text.size() && IsBlank(text[begin])) ++begin;
  int64_t value = 0;
  for (size_t i = begin; i < text.size() && IsDigit(text[i]) && value <= INT_MAX; ++i) {
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

// The operators the ranges of an expression name, parsed as gemmi parses it ("(1-60)", "1,3-8"):
// gemmi makes one name for each number of a range, and counts up to the range's end in an int.
int64_t RangeNames(const std::string& expression, const std::string& raw) {
  int64_t names = 0;
  size_t start = 0;
  size_t close = std::string::npos;
  if (!expression.empty() && expression[0] == '(') {
    start = 1;
    close = expression.find(')');
  }
  for (;;) {
    const size_t separator = std::min(expression.find(',', start), close);
    const size_t minus = expression.find('-', start);
    if (minus < separator) {
      const int64_t first = UnsignedPrefix(expression, start);
      const int64_t last = UnsignedPrefix(expression, minus + 1);
      if (last >= INT_MAX) {
        throw std::runtime_error("Operator range past the integer range in "
                                 "_pdbx_struct_assembly_gen.oper_expression: " + raw);
      }
      if (last >= first) names += last - first + 1;
    }
    if (separator == close) return names;
    start = separator + 1;
  }
}

bool InOperatorList(const std::string& tag) {
  static const std::string kPrefix = "_pdbx_struct_oper_list.";
  return tag.size() > kPrefix.size() &&
         QZSystem::QZEqualsNoCase(std::string_view(tag).substr(0, kPrefix.size()), kPrefix);
}

// The expressions, kept for the range check.
using Expressions = std::vector<const std::string*>;

// The message of the check's refusal of raw (a value of tag), empty when the value passes.
std::string CheckMessage(const std::string& tag, QZMMCIFValueUse use, std::string_view raw) {
  if (use == QZMMCIFValueUse::ResidueName) {
    if (std::any_of(raw.begin(), raw.end(), IsPastASCII)) {
      return "Residue name with a byte past ASCII in " + tag + ": " + std::string(raw);
    }
    return std::string();
  }
  const std::string_view value = Unquoted(raw);
  const bool fits =
      use == QZMMCIFValueUse::Leading ? LeadingNumberFits(value) : ExpressionNumbersFit(value);
  if (!fits) return "Number outside the integer range in " + tag + ": " + std::string(raw);
  return std::string();
}

void CheckValue(const std::string& tag, QZMMCIFValueUse use, const std::string& raw,
                Expressions& expressions) {
  const std::string message = CheckMessage(tag, use, raw);
  if (!message.empty()) throw std::runtime_error(message);
  if (use == QZMMCIFValueUse::Expression) expressions.push_back(&raw);
}

// The ranges of all expressions together name at most as many operators as the operator list has
// values (a real file's ranges name listed operators: 60 for an icosahedral assembly), so that a
// range such as "(1-2000000000)" cannot make gemmi build names without end.
void CheckOperatorRanges(const Expressions& expressions, size_t listValues) {
  int64_t names = 0;
  for (const std::string* raw : expressions) {
    names += RangeNames(gemmi::cif::as_string(*raw), *raw);
    if (names > static_cast<int64_t>(listValues)) {
      throw std::runtime_error("Operator ranges name more operators than _pdbx_struct_oper_list "
                               "holds in _pdbx_struct_assembly_gen.oper_expression: " + *raw);
    }
  }
}

}  // namespace

void QZCheckMMCIFBlockValues(const gemmi::cif::Block& block) {
  Expressions expressions;
  size_t listValues = 0;
  for (const Item& item : block.items) {
    if (item.type == ItemType::Pair) {
      const QZMMCIFValueUse use = UseOf(item.pair[0]);
      if (use != QZMMCIFValueUse::None) CheckValue(item.pair[0], use, item.pair[1], expressions);
      if (InOperatorList(item.pair[0])) ++listValues;
      continue;
    }
    if (item.type != ItemType::Loop) continue;
    const gemmi::cif::Loop& loop = item.loop;
    const size_t width = loop.width();
    for (size_t column = 0; column < width; ++column) {
      const QZMMCIFValueUse use = UseOf(loop.tags[column]);
      if (use == QZMMCIFValueUse::None) continue;
      for (size_t at = column; at < loop.values.size(); at += width) {
        CheckValue(loop.tags[column], use, loop.values[at], expressions);
      }
    }
    if (width > 0 && InOperatorList(loop.tags.front())) listValues += loop.values.size();
  }
  CheckOperatorRanges(expressions, listValues);
}

QZMMCIFColumnCheck::QZMMCIFColumnCheck(const std::string& tag) : tag_(tag), use_(UseOf(tag)) {}

std::string QZMMCIFColumnCheck::Refusal(std::string_view raw) const {
  if (!Checks()) return std::string();
  return CheckMessage(tag_, use_, raw);
}

gemmi::Structure QZMakeStructureFromMMCIFBlock(const gemmi::cif::Block& block) {
  QZCheckMMCIFBlockValues(block);
  return gemmi::make_structure_from_block(block);
}

}  // namespace QZChem
