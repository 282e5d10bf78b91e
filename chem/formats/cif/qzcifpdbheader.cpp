#include "chem/formats/cif/qzcifpdbheader.h"

#include <exception>  // for std::exception
#include <sstream>    // for std::istringstream
#include <string>     // for std::string

#include <gemmi/to_pdb.hpp>  // for gemmi::make_pdb_headers

#include "chem/formats/cif/qzcifparse.h"             // for QZChem::QZParseCIFText
#include "chem/formats/cif/qzmmcifblockstructure.h"  // for QZChem::QZMakeStructureFromMMCIFBlock
#include "chem/formats/cif/qzmmcifcell.h"            // for QZChem::QZDropUnsearchableCell
#include "chem/formats/qzmolannotations.h"  // for QZChem::QZGetCIFBlockText, QZAddPDBData
#include "chem/model/qzmolbase.h"           // for QZChem::QZMolBase
#include "foundation/qzerrorhandler.h"      // for QZSystem::QZErrorHandler

namespace QZChem {

namespace {

bool AddHeaderRecords(QZMolBase& mol) {
  const gemmi::cif::Document document = QZParseCIFText(QZGetCIFBlockText(mol));
  gemmi::Structure structure = QZMakeStructureFromMMCIFBlock(document.blocks.at(0));
  QZDropUnsearchableCell(structure, mol);
  std::istringstream header(gemmi::make_pdb_headers(structure));
  std::string line;
  while (std::getline(header, line)) {
    // A line shorter than its key throws std::out_of_range here.
    QZAddPDBData(mol, line.substr(0, 6), line.substr(6));
  }
  return true;
}

}  // namespace

bool QZExtractPDBHeaderFromMMCIF(QZMolBase& mol) {
  // A stored text that does not parse must not end the process of a caller writing PDB.
  try {
    return AddHeaderRecords(mol);
  } catch (const std::exception& error) {
    QZSystem::QZErrorHandler::Warning("Unable to extract the PDB header of %s: %s",
                                      mol.GetTitle(), error.what());
  } catch (...) {
    QZSystem::QZErrorHandler::Warning("Unable to extract the PDB header of %s: %s",
                                      mol.GetTitle(), "unknown error");
  }
  return false;
}

}  // namespace QZChem
