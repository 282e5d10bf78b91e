// Reads a small-molecule CIF file and prints what was read, for the peer comparison in
// tests/chem/formats/cif/check_smallcif_peers.py. Tab-separated lines; per data block of the file:
//     block  name
//     entry  valid  title  cell-setting  H-M  Hall  number      (only for a block with a cell)
//     cell  a  b  c  alpha  beta  gamma                          (angles in radians)
//     matrix  nine values, row by row
//     operator  text
//     site  label  atomic-number  fx  fy  fz  occupancy  x  y  z (every site of the loop)
//     kept  label  x  y  z                                       (the sites kept)
//     sitebond  kept-index  kept-index                           (bonded by direct distances)
// then per molecule the read loop gives:
//     molecule  index  title
//     atom  index  name  atomic-number  x  y  z
//     bond  index  atom-index  atom-index
// Each file's lines follow a line "file  FILE"; one run reads many files, since a process start
// of the sanitized build costs more than most files' sites. With --write the arguments are FILE
// OUT pairs, and every molecule of each FILE is also written to its OUT as small-molecule CIF.
// Usage: qz_smallcif_dump FILE... or qz_smallcif_dump --write FILE OUT [FILE OUT]...
#include <cstdio>   // for std::printf, std::fprintf
#include <cstring>  // for std::strcmp
#include <string>   // for std::string

#include <gemmi/cifdoc.hpp>  // for gemmi::cif::Document

#include "chem/formats/cif/qzcifparse.h"              // for QZChem::QZParseCIFTextOrWarn
#include "chem/formats/cif/qzcifread.h"               // for QZChem::QZScanCIFDataBlock
#include "chem/formats/cif/qzsmallcifconnectivity.h"  // for QZChem::GetCifFileAtomSiteConnectivity
#include "chem/formats/cif/qzsmallcifmodel.h"         // for QZChem::CifFileModel
#include "chem/formats/dispatch/qzreadmolecule.h"     // for QZChem::QZReadMoleculeLoop
#include "chem/formats/dispatch/qzwritemolecule.h"    // for QZChem::QZWriteUnmodifiedMolecule
#include "chem/io/qzformat.h"                         // for QZChem::QZFormat
#include "chem/io/qzmolstream.h"                      // for QZChem::qzmolistream
#include "chem/model/qzatombase.h"                    // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"                    // for QZChem::QZBondBase
#include "chem/model/qzgraphmolecule.h"               // for QZChem::QZGraphMolecule
#include "foundation/qziterhandle.h"                  // for QZSystem::QZIterHandle

namespace {

using QZSystem::QZIterHandle;

void PrintPoint(const QZChem::QZCifPoint& point) {
  std::printf("\t%.17g\t%.17g\t%.17g", point[0], point[1], point[2]);
}

void DumpModel(const QZChem::CifFileModel& model) {
  const QZChem::QZCifFileEntry& entry = model.entry;
  std::printf("entry\t%d\t%s\t%s\t%s\t%s\t%u\n", model.valid ? 1 : 0, entry.GetName().c_str(),
              entry.GetCellSetting().c_str(), entry.GetSpaceGroupNameHM().c_str(),
              entry.GetSpaceGroupNameHall().c_str(), entry.GetSpaceGroupNumber());
  QZChem::QZCifCellMatrix matrix;
  if (!entry.GetCellMatrix(matrix)) return;
  std::printf("cell");
  for (const double value : entry.GetCell()) std::printf("\t%.17g", value);
  std::printf("\nmatrix");
  for (const double value : matrix) std::printf("\t%.17g", value);
  std::printf("\n");
  for (const std::string& text : entry.GetSymmetryOperations()) {
    std::printf("operator\t%s\n", text.c_str());
  }
  for (const QZChem::CifFileAtomSite& site : model.sites.fileSites) {
    std::printf("site\t%s\t%d", site.label.c_str(), site.element);
    PrintPoint(site.fractional);
    std::printf("\t%.17g", site.occupancy);
    PrintPoint(QZChem::FractionalToCartesian(site.fractional, matrix));
    std::printf("\n");
  }
  const std::vector<QZChem::CifFileAtomSite>& kept = model.sites.keptSites;
  for (const QZChem::CifFileAtomSite& site : kept) {
    std::printf("kept\t%s", site.label.c_str());
    PrintPoint(QZChem::FractionalToCartesian(site.fractional, matrix));
    std::printf("\n");
  }
  const QZChem::CifFileAtomSiteConnectivity bonded =
      QZChem::GetCifFileAtomSiteConnectivity(kept, true, false, matrix);
  for (size_t i = 0; i < bonded.size(); ++i) {
    for (const uint32_t k : bonded[i]) {
      if (k > i) std::printf("sitebond\t%zu\t%u\n", i, k);
    }
  }
}

void DumpBlocks(const char* input) {
  QZChem::qzmolistream ims;
  if (!ims.open(input)) return;
  std::string name;
  std::string text;
  while (QZChem::QZScanCIFDataBlock(ims, name, text)) {
    std::printf("block\t%s\n", name.c_str());
    gemmi::cif::Document document;
    if (!QZChem::QZParseCIFTextOrWarn(text, "block does not parse: %s", document) ||
        !QZChem::QZHasCifUnitCell(document)) {
      continue;
    }
    DumpModel(QZChem::CifFileModel(document, name,
                                   QZChem::QZGetDefaultFlavor(QZChem::QZFormat::CIF)));
  }
}

void DumpMolecule(const QZChem::QZMolBase& mol, int index) {
  std::printf("molecule\t%d\t%s\n", index, mol.GetTitle());
  for (QZIterHandle<QZChem::QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    double xyz[3];
    mol.GetCoords(*atom, xyz);
    std::printf("atom\t%d\t%s\t%u", index, atom->GetName(), atom->GetAtomicNum());
    PrintPoint({xyz[0], xyz[1], xyz[2]});
    std::printf("\n");
  }
  for (QZIterHandle<QZChem::QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    std::printf("bond\t%d\t%u\t%u\n", index, bond->GetBgnIdx(), bond->GetEndIdx());
  }
}

// Dumps the blocks and molecules of input, and writes the molecules to output unless it is null;
// false with a message when a file cannot be opened.
bool DumpFile(const char* input, const char* output) {
  std::printf("file\t%s\n", input);
  DumpBlocks(input);
  QZChem::qzmolistream ims;
  if (!ims.open(input)) {
    std::fprintf(stderr, "cannot open %s\n", input);
    return false;
  }
  ims.SetFormat(QZChem::QZFormat::CIF);
  QZChem::qzmolostream oms;
  if (output && (!oms.open(output) || !oms.SetFormat(QZChem::QZFormat::CIF))) {
    std::fprintf(stderr, "cannot write %s\n", output);
    return false;
  }
  QZChem::QZGraphMolecule mol;
  for (int index = 0; QZChem::QZReadMoleculeLoop(ims, mol); ++index) {
    DumpMolecule(mol, index);
    if (output) QZChem::QZWriteUnmodifiedMolecule(oms, mol);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const bool write = argc > 1 && std::strcmp(argv[1], "--write") == 0;
  const int first = write ? 2 : 1;
  if (argc <= first || (write && (argc - first) % 2 != 0)) {
    std::fprintf(stderr, "usage: %s FILE... or %s --write FILE OUT...\n", argv[0], argv[0]);
    return 2;
  }
  for (int i = first; i < argc; i += write ? 2 : 1) {
    if (!DumpFile(argv[i], write ? argv[i + 1] : nullptr)) return 1;
  }
  return 0;
}
