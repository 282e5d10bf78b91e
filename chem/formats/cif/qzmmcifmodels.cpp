#include "chem/formats/cif/qzmmcifmodels.h"

#include <cstdlib>   // for std::strtol
#include <memory>    // for std::make_unique
#include <sstream>   // for std::ostringstream
#include <vector>    // for std::vector

#include <gemmi/to_cif.hpp>  // for gemmi::cif::write_cif_to_stream

#include "chem/io/qzmolstream.h"  // for QZChem::qzmolostream
#include "chem/model/qzmolbase.h"  // for QZChem::QZMolBase

namespace QZChem {

namespace {

using gemmi::cif::Item;
using gemmi::cif::ItemType;
using gemmi::cif::Loop;

// The entry whose block the output ended with, while its atom-site table is the block's last item
// and so can take more rows.
struct OpenEntry : qzmolostream::WriterState {
  std::string block;
  std::vector<std::string> tags;
  long lastModel = 0;
  long lastId = 0;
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

// A PDB file's later models carry no title of their own: they are the open entry's too.
bool Continues(const OpenEntry* open, const gemmi::cif::Block& block, const Loop& sites,
               const QZMolBase& mol) {
  return open && (open->block == block.name || !*mol.GetTitle()) && open->tags == sites.tags &&
         NumberAt(sites, "_atom_site.pdbx_PDB_model_num", 0) > open->lastModel;
}

// The rows of sites as the loop's values are written, ids counted on from open's last one.
std::string Rows(const Loop& sites, OpenEntry& open) {
  const int idColumn = sites.find_tag("_atom_site.id");
  const size_t width = sites.width();
  std::string text;
  for (size_t row = 0; row < sites.length(); ++row) {
    for (size_t column = 0; column < width; ++column) {
      const std::string& value = sites.val(row, column);
      if (static_cast<int>(column) == idColumn) {
        text += std::to_string(++open.lastId);
      } else if (gemmi::cif::is_text_field(value)) {
        text += '\n';
        text += value;
        text += '\n';
      } else {
        text += value;
      }
      text += column + 1 < width ? ' ' : '\n';
    }
  }
  return text;
}

}  // namespace

std::string QZMMCIFTextForOutput(qzmolostream& oms, const gemmi::cif::Document& document,
                                 const QZMolBase& mol) {
  const gemmi::cif::Block& block = document.blocks.front();
  const Loop* sites = FinalAtomSites(block);
  auto* open = dynamic_cast<OpenEntry*>(oms.GetWriterState());
  if (sites && Continues(open, block, *sites, mol)) {
    std::string rows = Rows(*sites, *open);
    open->lastModel = NumberAt(*sites, "_atom_site.pdbx_PDB_model_num", sites->length() - 1);
    return rows;
  }
  std::ostringstream out;
  gemmi::cif::write_cif_to_stream(out, document, gemmi::cif::Style::Pdbx);
  // gemmi writes a table of one row as pairs, which takes no more rows.
  if (!sites || sites->length() < 2) {
    oms.SetWriterState(nullptr);
    return out.str();
  }
  auto entry = std::make_unique<OpenEntry>();
  entry->block = block.name;
  entry->tags = sites->tags;
  entry->lastModel = NumberAt(*sites, "_atom_site.pdbx_PDB_model_num", sites->length() - 1);
  entry->lastId = NumberAt(*sites, "_atom_site.id", sites->length() - 1);
  oms.SetWriterState(std::move(entry));
  return out.str();
}

}  // namespace QZChem
