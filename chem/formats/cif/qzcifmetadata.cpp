/*
 * Keeps the categories of one CIF block in a map, filled from text by Parse and turned back into
 * text by WriteText. The two constructors that take content parse it without the coordinate
 * categories and then call SetEntryID, which sets the block name and the "_entry." category
 * together. Map keys are names such as "_entry.", compared exactly. Because the map sorts them,
 * categories are written in name order and not in the order of the input.
 */
#include "chem/formats/cif/qzcifmetadata.h"

#include <algorithm>  // for std::find, std::replace_if
#include <sstream>    // for std::ostringstream
#include <utility>    // for std::move

#include <gemmi/to_cif.hpp>  // for gemmi::cif::write_cif_block_to_stream

#include "chem/formats/cif/qzcifblockname.h"  // for QZChem::QZWritableCIFBlockName
#include "chem/formats/cif/qzcifparse.h"   // for QZChem::QZParseCIFText
#include "chem/formats/cif/qzcifvalues.h"  // for QZGetCIFTagParts, QZGetCIFTagCategory
#include "chem/formats/qzmolannotations.h"  // for QZChem::QZGetCIFBlockText
#include "chem/model/qzmolbase.h"           // for QZChem::QZMolBase
#include "foundation/qzerrorhandler.h"      // for QZSystem::QZErrorHandler

namespace QZChem {

namespace {

using QZSystem::QZErrorHandler;

// The coordinate categories, regenerated from the molecule and never kept.
const std::vector<std::string>& CoordinateCategories() {
  // Entries are matched whole, final dot included, so "_atom_site_anisotrop." is not excluded by
  // "_atom_site.".
  static const std::vector<std::string> names = {"_atom_site.", "_atom_type."};
  return names;
}

bool Excluded(const std::vector<std::string>& excluded, const std::string& category) {
  return std::find(excluded.begin(), excluded.end(), category) != excluded.end();
}

}  // namespace

QZCIFMetadata::QZCIFMetadata(const std::string& text) {
  std::string name;
  // The result is not checked: a text that does not parse leaves name empty, and SetEntryID then
  // still creates "_entry." with an empty id.
  Parse(text, name, CoordinateCategories());
  SetEntryID(name);
}

QZCIFMetadata::QZCIFMetadata(const QZMolBase& mol) {
  const std::string text = QZGetCIFBlockText(mol);
  // A molecule without stored text is an ordinary case and gives no warning; the set then holds
  // "_entry." alone.
  if (!text.empty()) {
    std::string name;
    if (!Parse(text, name, CoordinateCategories())) {
      QZErrorHandler::Warning("Unable to read CIF metadata for: %s, invalid content",
                              mol.GetTitle());
    }
  }
  // SetEntryID changes its argument, so it gets a copy of the title; the block name read by Parse
  // is not used here.
  std::string title = mol.GetTitle();
  SetEntryID(title);
}

bool QZCIFMetadata::AddCategory(const QZCIFCategory& category) {
  if (!QZIsValidCIFCategoryName(category.GetName())) return false;
  // emplace leaves a category already held under this name unchanged and reports false.
  return categories_.emplace(category.GetName(), category).second;
}

bool QZCIFMetadata::RemoveCategory(const std::string& name) {
  if (!QZIsValidCIFCategoryName(name)) return false;
  return categories_.erase(name) != 0;
}

bool QZCIFMetadata::HasCategory(const std::string& name) const {
  return categories_.count(name) != 0;
}

// The pointer stays valid while other categories are added or removed, since map nodes do not
// move; removing this category ends it.
QZCIFCategory* QZCIFMetadata::GetCategory(const std::string& name) {
  const auto found = categories_.find(name);
  return found == categories_.end() ? nullptr : &found->second;
}

const QZCIFCategory* QZCIFMetadata::GetCategory(const std::string& name) const {
  const auto found = categories_.find(name);
  return found == categories_.end() ? nullptr : &found->second;
}

std::vector<std::string> QZCIFMetadata::GetCategoryNames() const {
  std::vector<std::string> names;
  names.reserve(categories_.size());
  for (const auto& entry : categories_) names.push_back(entry.first);
  return names;
}

void QZCIFMetadata::SetEntryID(std::string& name) {
  // Any white space would end the block name of the data_ line, tabs and line breaks as blanks do.
  std::replace_if(
      name.begin(), name.end(), [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; },
      '_');
  blockName_ = name;
  // An existing "_entry." keeps its other items and only has its id replaced.
  if (QZCIFCategory* entry = GetCategory("_entry.")) {
    entry->SetItem("id", name);
  } else {
    AddCategory(QZCIFCategory("_entry.", "_entry.id", name));
  }
}

bool QZCIFMetadata::Parse(const std::string& text, std::string& blockName,
                          const std::vector<std::string>& excluded) {
  try {
    const gemmi::cif::Document document = QZParseCIFText(text);
    if (document.blocks.empty()) return false;
    const gemmi::cif::Block& block = document.blocks.front();
    // Set before the items are read, so the caller has the name even if a later item throws and
    // the result is false.
    blockName = block.name;
    // Pairs of one category are gathered item by item, while a loop arrives as a whole; items of
    // other types, such as save frames, are passed over.
    for (const gemmi::cif::Item& item : block.items) {
      std::string category;
      if (item.type == gemmi::cif::ItemType::Pair) {
        std::string attribute;
        if (!QZGetCIFTagParts(item.pair[0], category, attribute)) continue;
        if (Excluded(excluded, category)) continue;
        // "_cell.length_a" and "_cell.length_b" share the key "_cell.": the first creates the
        // category, the second is added to it. The category may also come from an earlier loop or
        // an earlier Parse call.
        const auto known = categories_.find(category);
        if (known != categories_.end()) {
          // Items after a refused loop of the category go with it: an emptied category has no
          // name to write them under.
          if (!known->second.GetName().empty()) known->second.AddItem(attribute, item.pair[1]);
        } else {
          categories_.emplace(category, QZCIFCategory(category, attribute, item.pair[1]));
        }
      } else if (item.type == gemmi::cif::ItemType::Loop) {
        const gemmi::cif::Loop& loop = item.loop;
        // The first tag alone decides the category of the whole loop.
        if (loop.tags.empty() || !QZGetCIFTagCategory(loop.tags.front(), category)) continue;
        if (Excluded(excluded, category)) continue;
        // Pairs read earlier under the same name also block the loop, since the check is on the
        // name and not on how the category arose.
        if (categories_.count(category) != 0) {
          QZErrorHandler::Debug("Multiple copies of Loop type %s, skipping.\n", category.c_str());
          continue;
        }
        // An emptied category stays under the name, so that a later copy is refused too.
        categories_.emplace(category, QZCIFCategory(category, loop.tags, loop.values));
      }
    }
  } catch (...) {
    // The parser's syntax errors and whatever else gemmi throws.
    return false;
  }
  return true;
}

std::string QZCIFMetadata::WriteText() const {
  // The name is made writable only for the output; blockName_ itself stays as SetEntryID left it.
  gemmi::cif::Block block(QZWritableCIFBlockName(blockName_));
  for (const auto& entry : categories_) {
    const QZCIFCategory& category = entry.second;
    // This also drops the emptied categories that Parse keeps as placeholders.
    if (category.GetAttributes().empty() || category.GetRawValues().empty()) continue;
    if (category.NumRows() < 2) {
      const std::vector<std::string> tags = category.GetTags();
      for (size_t i = 0; i < tags.size(); ++i) {
        // With a single row, value i belongs to tag i.
        block.items.emplace_back(tags[i], category.GetRawValues()[i]);
      }
      continue;
    }
    // The reference is used up before the next emplace_back, which may move the items.
    gemmi::cif::Item& item = block.items.emplace_back(gemmi::cif::LoopArg{});
    item.loop.tags = category.GetTags();
    item.loop.values = category.GetRawValues();
  }
  std::ostringstream out;
  gemmi::cif::write_cif_block_to_stream(out, block, gemmi::cif::Style::Pdbx);
  return out.str();
}

}  // namespace QZChem
