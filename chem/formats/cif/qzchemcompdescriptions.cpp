/*
 * Carries component descriptions from one CIF block to another as rows of a single table.
 * TakeStored copies the rows a block already has, Prune drops those whose ids are no longer
 * wanted, and Write puts out the remaining stored rows followed by the made ones. Stored values
 * stay raw CIF text, quotes included, so they go back unchanged; made values are plain and get
 * quoted on writing.
 */
#include "chem/formats/cif/qzchemcompdescriptions.h"

#include <algorithm>  // for std::remove_if

#include "chem/formats/cif/qzcifvalues.h"  // for QZChem::QZCIFThousandths, QZQuoteOrMissing
#include "foundation/qzstringutil.h"       // for QZSystem::QZEqualsNoCase

namespace QZChem {

namespace {

using gemmi::cif::quote;

constexpr const char* kCategory = "_chem_comp.";
// The columns a made description fills, in the order they are written without a stored table.
const std::vector<std::string> kMadeTags = {"id",   "type",          "mon_nstd_flag", "name",
                                            "pdbx_synonyms", "formula", "formula_weight"};

// The made description's value for column tag, "?" for a column it does not fill.
std::string MadeValue(const QZChemCompDescription& made, const std::string& tag) {
  using QZSystem::QZEqualsNoCase;
  // The tag may come from a stored table in its own letter case, so every comparison here ignores
  // case.
  if (QZEqualsNoCase(tag, "id")) return quote(made.id);
  if (QZEqualsNoCase(tag, "type")) return quote(made.type);
  if (QZEqualsNoCase(tag, "mon_nstd_flag")) return QZQuoteOrMissing(made.monomerFlag);
  if (QZEqualsNoCase(tag, "name")) return QZQuoteOrMissing(made.name);
  if (QZEqualsNoCase(tag, "pdbx_synonyms")) return QZQuoteOrMissing(made.synonyms);
  if (QZEqualsNoCase(tag, "formula")) return QZQuoteOrMissing(made.formula);
  if (QZEqualsNoCase(tag, "formula_weight")) return QZCIFThousandths(made.weight);
  return "?";
}

bool HasTag(const std::vector<std::string>& tags, const std::string& tag) {
  return std::any_of(tags.begin(), tags.end(), [&tag](const std::string& known) {
    return QZSystem::QZEqualsNoCase(known, tag);
  });
}

}  // namespace

// Replaces the earlier stored rows but leaves made_ alone. Values are copied because Write sets up
// the same category anew, which would discard them if the block is the same.
void QZChemCompDescriptions::TakeStored(gemmi::cif::Block& block) {
  storedTags_.clear();
  storedRows_.clear();
  gemmi::cif::Table table = block.find_mmcif_category(kCategory);
  if (!table.ok()) return;
  const size_t prefix = std::string(kCategory).size();
  gemmi::cif::Table::Row tags = table.tags();
  int idColumn = -1;
  for (size_t i = 0; i < tags.size(); ++i) {
    storedTags_.push_back(tags[i].substr(prefix));
    if (QZSystem::QZEqualsNoCase(storedTags_.back(), "id")) idColumn = static_cast<int>(i);
  }
  // Prune and Ids index every stored row by its id column, so a table without one is ignored
  // whole.
  if (idColumn < 0) {
    storedTags_.clear();
    return;
  }
  storedIdColumn_ = static_cast<size_t>(idColumn);
  for (size_t row = 0; row < table.length(); ++row) {
    gemmi::cif::Table::Row values = table[row];
    std::vector<std::string>& stored = storedRows_.emplace_back();
    for (size_t i = 0; i < values.size(); ++i) stored.push_back(values[i]);
  }
}

void QZChemCompDescriptions::Prune(const std::set<std::string>& names) {
  storedRows_.erase(std::remove_if(storedRows_.begin(), storedRows_.end(),
                                   [&](const std::vector<std::string>& row) {
                                     // The stored id is raw text and may be quoted, so it is
                                     // unquoted before the lookup; made ids are already plain.
                                     return names.count(gemmi::cif::as_string(
                                                row[storedIdColumn_])) == 0;
                                   }),
                    storedRows_.end());
  made_.erase(std::remove_if(made_.begin(), made_.end(),
                             [&names](const QZChemCompDescription& made) {
                               return names.count(made.id) == 0;
                             }),
              made_.end());
}

// Lists stored ids before made ones, the row order of Write; an id present in both appears twice.
std::vector<std::string> QZChemCompDescriptions::Ids() const {
  std::vector<std::string> ids;
  for (const auto& row : storedRows_) ids.push_back(gemmi::cif::as_string(row[storedIdColumn_]));
  for (const QZChemCompDescription& made : made_) ids.push_back(made.id);
  return ids;
}

void QZChemCompDescriptions::Write(gemmi::cif::Block& block) const {
  // Once no stored row is left, its columns go too and the table has just those of kMadeTags.
  std::vector<std::string> tags = storedRows_.empty() ? std::vector<std::string>() : storedTags_;
  for (const std::string& tag : kMadeTags) {
    if (!HasTag(tags, tag)) tags.push_back(tag);
  }
  gemmi::cif::Loop& table = block.init_mmcif_loop(kCategory, tags);
  table.values.reserve(tags.size() * (storedRows_.size() + made_.size()));
  for (const auto& row : storedRows_) {
    table.values.insert(table.values.end(), row.begin(), row.end());
    // Columns added for made rows come after the stored ones, so padding at the end keeps values
    // aligned: stored columns id and name grow to 7, and each stored row gets 5 question marks.
    table.values.resize(table.values.size() + tags.size() - row.size(), "?");
  }
  for (const QZChemCompDescription& made : made_) {
    for (const std::string& tag : tags) table.values.push_back(MadeValue(made, tag));
  }
}

}  // namespace QZChem
