#include "chem/formats/cif/qzmmcifmodels.h"

#include <memory>  // for std::make_unique
#include <string>  // for std::string

#include "chem/formats/cif/qzmmcifatomsites.h"     // for QZChem::QZMMCIFAtomSites
#include "chem/formats/cif/qzmmcifdocumenttext.h"  // for QZChem::QZWriteMMCIFDocument
#include "chem/io/qzmolstream.h"                   // for QZChem::qzmolostream
#include "chem/model/qzmolbase.h"                  // for QZChem::QZMolBase

namespace QZChem {

namespace {

// The entry whose block the output ended with, while its atom-site table is the block's last item
// and so can take more rows.
struct OpenEntry : qzmolostream::WriterState {
  std::string block;
  long lastModel = 0;
  long lastId = 0;
};

// A PDB file's later models carry no title of their own: they are the open entry's too.
bool Continues(const OpenEntry* open, const gemmi::cif::Block& block,
               const QZMMCIFAtomSites& sites, const QZMolBase& mol) {
  return open && (open->block == block.name || !*mol.GetTitle()) &&
         sites.FirstModel() > open->lastModel;
}

}  // namespace

void QZWriteMMCIFForOutput(qzmolostream& oms, const gemmi::cif::Document& document,
                           const QZMMCIFAtomSites* sites, const QZMolBase& mol) {
  const gemmi::cif::Block& block = document.blocks.front();
  const size_t rows = sites ? sites->Rows(QZMMCIFAtomSites::Table::Sites) : 0;
  auto* open = dynamic_cast<OpenEntry*>(oms.GetWriterState());
  if (rows > 0 && Continues(open, block, *sites, mol)) {
    sites->WriteSiteRows(oms.GetStream(), open->lastId);
    open->lastModel = sites->LastModel();
    return;
  }
  QZWriteMMCIFDocument(oms.GetStream(), document, sites);
  // gemmi writes a table of one row as pairs, which takes no more rows.
  if (rows < 2) {
    oms.SetWriterState(nullptr);
    return;
  }
  auto entry = std::make_unique<OpenEntry>();
  entry->block = block.name;
  entry->lastModel = sites->LastModel();
  entry->lastId = static_cast<long>(rows);
  oms.SetWriterState(std::move(entry));
}

}  // namespace QZChem
