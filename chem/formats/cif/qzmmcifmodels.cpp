#include "chem/formats/cif/qzmmcifmodels.h"

#include <cstdint>  // for uint64_t
#include <memory>   // for std::make_unique
#include <set>      // for std::set
#include <string>   // for std::string, std::to_string

#include "chem/formats/cif/qzmmcifatomsites.h"     // for QZChem::QZMMCIFAtomSites
#include "chem/formats/cif/qzmmcifdocumenttext.h"  // for QZChem::QZWriteMMCIFDocument
#include "chem/io/qzmolstream.h"                   // for QZChem::qzmolostream
#include "chem/model/qzmolbase.h"                  // for QZChem::QZMolBase
#include "foundation/qzstream.h"                   // for QZPlatform::qzostream

namespace QZChem {

namespace {

using Table = QZMMCIFAtomSites::Table;

// The entry whose block the output ended with, while its atom-site table is the block's last item
// and so can take more rows. The anisotropic table of its models, which must not follow the atom
// sites while they take rows, is held back and written when the output ends or the entry closes.
struct OpenEntry : qzmolostream::WriterState {
  std::string block;  // the name the entry's molecule gave, before any suffix
  bool takesRows = false;
  long lastModel = 0;
  long lastId = 0;
  std::string displacementRows;
  // Every block name of the output: readers refuse a document that repeats one.
  std::set<std::string> names;

  void Finish(qzmolostream& out) override {
    if (displacementRows.empty()) return;
    out.GetStream().WriteString(QZMMCIFAtomSites::LoopHead(Table::Displacements));
    out.GetStream().WriteString(displacementRows);
  }
};

// A PDB file's later models carry no title of their own: they are the open entry's too.
bool Continues(const OpenEntry* open, const gemmi::cif::Block& block,
               const QZMMCIFAtomSites& sites, const QZMolBase& mol) {
  return open && open->takesRows && (open->block == block.name || !*mol.GetTitle()) &&
         sites.FirstModel() > open->lastModel;
}

// The name, or the first of name_2, name_3... that the output has no block of yet.
std::string UnusedName(const std::set<std::string>& names, const std::string& name) {
  std::string unused = name;
  for (int suffix = 2; names.count(unused); ++suffix) unused = name + "_" + std::to_string(suffix);
  return unused;
}

// About the bytes of the rows of the atom-site tables, most of a document's text.
uint64_t ExpectedRowBytes(const QZMMCIFAtomSites& sites) {
  constexpr uint64_t kSiteRowBytes = 100;
  constexpr uint64_t kDisplacementRowBytes = 64;
  return sites.Rows(Table::Sites) * kSiteRowBytes +
         sites.Rows(Table::Displacements) * kDisplacementRowBytes;
}

}  // namespace

void QZWriteMMCIFForOutput(qzmolostream& oms, gemmi::cif::Document& document,
                           const QZMMCIFAtomSites* sites, const QZMolBase& mol) {
  gemmi::cif::Block& block = document.blocks.front();
  const size_t rows = sites ? sites->Rows(Table::Sites) : 0;
  if (sites) oms.GetStream().ExpectMore(ExpectedRowBytes(*sites));
  auto* open = dynamic_cast<OpenEntry*>(oms.GetWriterState());
  if (rows > 0 && Continues(open, block, *sites, mol)) {
    const long lastId = open->lastId;
    sites->WriteSiteRows(oms.GetStream(), open->lastId);
    sites->AppendDisplacementRows(open->displacementRows, lastId);
    open->lastModel = sites->LastModel();
    return;
  }
  // The writer state is replaced before the document is written, which finishes the entry before:
  // its held-back displacements go first. gemmi writes a table of one row as pairs, which takes
  // no more rows.
  auto entry = std::make_unique<OpenEntry>();
  if (open) entry->names = std::move(open->names);
  entry->block = block.name;
  block.name = UnusedName(entry->names, block.name);
  entry->names.insert(block.name);
  if (rows < 2) {
    oms.SetWriterState(std::move(entry));
    QZWriteMMCIFDocument(oms.GetStream(), document, sites);
    return;
  }
  entry->takesRows = true;
  entry->lastModel = sites->LastModel();
  entry->lastId = static_cast<long>(rows);
  // The first model's displacements wait with the later models': the document goes without them.
  sites->AppendDisplacementRows(entry->displacementRows, 0);
  block.find_mmcif_category("_atom_site_anisotrop.").erase();
  oms.SetWriterState(std::move(entry));
  QZWriteMMCIFDocument(oms.GetStream(), document, sites);
}

}  // namespace QZChem
