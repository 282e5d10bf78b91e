/*
 * Adds a column to a parsed loop by rebuilding its flat, row-by-row value list. One pass counts
 * the rows of each entity and number, and a second copies the rows with their flag appended.
 */
#include "chem/formats/cif/qzmmcifpolyseq.h"

#include <map>      // for std::map
#include <utility>  // for std::pair
#include <vector>   // for std::vector

namespace QZChem {

void QZAddSequenceHeteroColumn(gemmi::cif::Block& block,
                               const std::set<std::string>& microheterogeneous) {
  gemmi::cif::Table table = block.find_mmcif_category("_entity_poly_seq.");
  // A category written as tag-value pairs has no loop and is left as it is.
  if (!table.ok() || !table.loop_item) return;
  gemmi::cif::Loop& loop = table.loop_item->loop;
  const int entity = loop.find_tag("_entity_poly_seq.entity_id");
  const int num = loop.find_tag("_entity_poly_seq.num");
  if (entity < 0 || num < 0 || loop.find_tag("_entity_poly_seq.hetero") >= 0) return;
  const size_t width = loop.width();
  const size_t rows = loop.length();
  const auto position = [&](size_t row) {
    // The entity id is unquoted to match the names in microheterogeneous; the number stays as
    // written.
    return std::make_pair(gemmi::cif::as_string(loop.val(row, static_cast<size_t>(entity))),
                          loop.val(row, static_cast<size_t>(num)));
  };
  std::map<std::pair<std::string, std::string>, size_t> monomers;
  // Rows are counted, not distinct monomers: numbers 1, 2, 2, 3 of one entity give counts 1, 2, 1,
  // so both rows of 2 get "y".
  for (size_t row = 0; row < rows; ++row) ++monomers[position(row)];
  std::vector<std::string> values;
  values.reserve(rows * (width + 1));
  for (size_t row = 0; row < rows; ++row) {
    // The key is taken before the row's strings are moved out below.
    const auto key = position(row);
    const auto begin = loop.values.begin() + static_cast<std::ptrdiff_t>(row * width);
    values.insert(values.end(), std::make_move_iterator(begin),
                  std::make_move_iterator(begin + static_cast<std::ptrdiff_t>(width)));
    if (monomers[key] > 1) {
      values.emplace_back("y");
    } else {
      values.emplace_back(microheterogeneous.count(key.first) != 0 ? "n" : "?");
    }
  }
  // Tags and values must change together, since the loop's width is its number of tags.
  loop.tags.push_back("_entity_poly_seq.hetero");
  loop.values = std::move(values);
}

}  // namespace QZChem
