#include "chem/formats/cif/qzmmcifdocumenttext.h"

#include <ostream>  // for std::ostream

#include <gemmi/to_cif.hpp>  // for gemmi::cif::write_out_item, should_be_separated_

#include "chem/formats/cif/qzcifstreambuffer.h"  // for QZChem::QZCIFStreamBuffer
#include "chem/formats/cif/qzmmcifatomsites.h"   // for QZChem::QZMMCIFAtomSites

namespace QZChem {

void QZWriteMMCIFDocument(QZPlatform::qzostream& out, const gemmi::cif::Document& document,
                          const QZMMCIFAtomSites* sites) {
  using gemmi::cif::Item;
  using Table = QZMMCIFAtomSites::Table;
  QZCIFStreamBuffer buffer(out);
  std::ostream text(&buffer);
  const gemmi::cif::Block& block = document.blocks.front();
  text << "data_" << block.name << "\n#\n";
  const Item* previous = nullptr;
  for (const Item& item : block.items) {
    Table table = Table::Sites;
    const bool place = QZMMCIFAtomSites::IsPlace(item, table);
    const size_t rows = place && sites ? sites->Rows(table) : 0;
    // An empty table is left out, as the writer drops loops without values.
    if (item.type == gemmi::cif::ItemType::Erased || (place && rows == 0)) continue;
    // As gemmi's block writer: a '#' line between items, except between pairs of one category.
    if (previous && gemmi::cif::should_be_separated_(*previous, item)) text << "#\n";
    previous = &item;
    if (rows == 1) {
      // gemmi writes a table of one row as pairs.
      Item filled{gemmi::cif::LoopArg{}};
      filled.loop = sites->Loop(table);
      gemmi::cif::write_out_item(text, filled, gemmi::cif::Style::Pdbx);
    } else if (rows > 1) {
      sites->Write(out, table);
    } else {
      gemmi::cif::write_out_item(text, item, gemmi::cif::Style::Pdbx);
    }
  }
  text << "#\n";
}

}  // namespace QZChem
