#include "chem/formats/cif/qzmmcifmodels.h"

#include <algorithm>  // for std::find
#include <cstdlib>   // for std::strtol
#include <memory>    // for std::make_unique
#include <sstream>   // for std::ostringstream
#include <string>    // for std::string
#include <unordered_map>  // for std::unordered_map
#include <vector>    // for std::vector

#include <gemmi/to_cif.hpp>  // for gemmi::cif::write_cif_to_stream

#include "chem/io/qzmolstream.h"  // for QZChem::qzmolostream
#include "chem/model/qzmolbase.h"  // for QZChem::QZMolBase

namespace QZChem {

namespace {

using gemmi::cif::Item;
using gemmi::cif::ItemType;
using gemmi::cif::Loop;

constexpr const char* kAnisotrop = "_atom_site_anisotrop.";

// The entry whose block the output ended with, while its atom-site table is the block's last item
// and so can take more rows. The anisotropic table of its models, which must not follow the atom
// sites while they take rows, is held back and written when the output ends or the entry closes.
struct OpenEntry : qzmolostream::WriterState {
  std::string block;
  std::vector<std::string> tags;
  long lastModel = 0;
  long lastId = 0;
  std::vector<std::string> anisotropTags;
  std::string anisotropRows;

  void Finish(qzmolostream& out) override {
    if (anisotropRows.empty()) return;
    std::string text = "loop_\n";
    for (const std::string& tag : anisotropTags) text += tag + '\n';
    text += anisotropRows;
    out.GetStream().WriteBuffered(text.data(), text.size());
  }
};

// The atom-site loop that ends the block; null when the block ends with something else.
const Loop* FinalAtomSites(const gemmi::cif::Block& block) {
  for (auto item = block.items.rbegin(); item != block.items.rend(); ++item) {
    if (item->type == ItemType::Erased) continue;
    if (item->type != ItemType::Loop || item->loop.tags.empty() ||
        item->loop.tags.front().rfind("_atom_site.", 0) != 0) {
      return nullptr;
    }
    return &item->loop;
  }
  return nullptr;
}

// The number in column tag of row; 0 when the loop has no such column or it holds no number.
long NumberAt(const Loop& loop, const char* tag, size_t row) {
  const int column = loop.find_tag(tag);
  if (column < 0 || row >= loop.length()) return 0;
  return std::strtol(loop.val(row, static_cast<size_t>(column)).c_str(), nullptr, 10);
}

// The tags of the block's anisotropic table; empty when it has none.
std::vector<std::string> AnisotropTags(gemmi::cif::Block& block) {
  gemmi::cif::Table table = block.find_mmcif_category(kAnisotrop);
  std::vector<std::string> tags;
  if (!table.ok()) return tags;
  for (const std::string& tag : table.tags()) tags.push_back(tag);
  return tags;
}

// A PDB file's later models carry no title of their own: they are the open entry's too.
bool Continues(const OpenEntry* open, gemmi::cif::Block& block, const Loop& sites,
               const QZMolBase& mol) {
  if (!open || (open->block != block.name && *mol.GetTitle()) || open->tags != sites.tags ||
      NumberAt(sites, "_atom_site.pdbx_PDB_model_num", 0) <= open->lastModel) {
    return false;
  }
  const std::vector<std::string> anisotrop = AnisotropTags(block);
  return anisotrop.empty() || open->anisotropTags.empty() || anisotrop == open->anisotropTags;
}

void AppendValue(std::string& text, const std::string& value) {
  if (gemmi::cif::is_text_field(value)) {
    text += '\n';
    text += value;
    text += '\n';
  } else {
    text += value;
  }
}

// The rows of sites as the loop's values are written, ids counted on from open's last one; ids
// maps each site's id in sites to the one written.
std::string Rows(const Loop& sites, OpenEntry& open,
                 std::unordered_map<std::string, std::string>& ids) {
  const int idColumn = sites.find_tag("_atom_site.id");
  const size_t width = sites.width();
  std::string text;
  for (size_t row = 0; row < sites.length(); ++row) {
    for (size_t column = 0; column < width; ++column) {
      const std::string& value = sites.val(row, column);
      if (static_cast<int>(column) == idColumn) {
        const std::string id = std::to_string(++open.lastId);
        ids.emplace(value, id);
        text += id;
      } else {
        AppendValue(text, value);
      }
      text += column + 1 < width ? ' ' : '\n';
    }
  }
  return text;
}

// Moves the rows of the block's anisotropic table to open, each site id renamed by ids (all kept
// when ids is null), and erases the table from the block.
void HoldBackAnisotrop(gemmi::cif::Block& block, OpenEntry& open,
                       const std::unordered_map<std::string, std::string>* ids) {
  gemmi::cif::Table table = block.find_mmcif_category(kAnisotrop);
  if (!table.ok()) return;
  if (open.anisotropTags.empty()) open.anisotropTags = AnisotropTags(block);
  const auto idTag = std::find(open.anisotropTags.begin(), open.anisotropTags.end(),
                               std::string(kAnisotrop) + "id");
  const size_t idColumn = static_cast<size_t>(idTag - open.anisotropTags.begin());
  for (size_t row = 0; row < table.length(); ++row) {
    for (size_t column = 0; column < table.width(); ++column) {
      std::string value = table[static_cast<int>(row)][column];
      if (ids && column == idColumn) {
        const auto renamed = ids->find(value);
        if (renamed != ids->end()) value = renamed->second;
      }
      AppendValue(open.anisotropRows, value);
      open.anisotropRows += column + 1 < table.width() ? ' ' : '\n';
    }
  }
  table.erase();
}

}  // namespace

std::string QZMMCIFTextForOutput(qzmolostream& oms, gemmi::cif::Document& document,
                                 const QZMolBase& mol) {
  gemmi::cif::Block& block = document.blocks.front();
  const Loop* sites = FinalAtomSites(block);
  auto* open = dynamic_cast<OpenEntry*>(oms.GetWriterState());
  if (sites && Continues(open, block, *sites, mol)) {
    std::unordered_map<std::string, std::string> ids;
    std::string rows = Rows(*sites, *open, ids);
    open->lastModel = NumberAt(*sites, "_atom_site.pdbx_PDB_model_num", sites->length() - 1);
    HoldBackAnisotrop(block, *open, &ids);
    return rows;
  }
  // gemmi writes a table of one row as pairs, which takes no more rows.
  if (!sites || sites->length() < 2) {
    oms.SetWriterState(nullptr);
    std::ostringstream out;
    gemmi::cif::write_cif_to_stream(out, document, gemmi::cif::Style::Pdbx);
    return out.str();
  }
  auto entry = std::make_unique<OpenEntry>();
  entry->block = block.name;
  entry->tags = sites->tags;
  entry->lastModel = NumberAt(*sites, "_atom_site.pdbx_PDB_model_num", sites->length() - 1);
  entry->lastId = NumberAt(*sites, "_atom_site.id", sites->length() - 1);
  HoldBackAnisotrop(block, *entry, nullptr);
  // Set before the text is made: it finishes the entry before, whose held-back rows go first.
  oms.SetWriterState(std::move(entry));
  std::ostringstream out;
  gemmi::cif::write_cif_to_stream(out, document, gemmi::cif::Style::Pdbx);
  return out.str();
}

}  // namespace QZChem
