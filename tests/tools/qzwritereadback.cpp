#include "tests/tools/qzwritereadback.h"

#include <algorithm>  // for std::max
#include <exception>  // for std::exception
#include <fstream>    // for std::ifstream
#include <iterator>   // for std::istreambuf_iterator

#include "chem/formats/cif/qzcifflavors.h"          // for QZChem::QZIFlavor::MMCIF
#include "chem/formats/dispatch/qzreadmolecule.h"   // for QZChem::QZReadMoleculeLoop
#include "chem/formats/dispatch/qzwritemolecule.h"  // for QZChem::QZWriteMoleculeByFormat
#include "chem/formats/pdb/qzpdbflavors.h"          // for QZChem::QZIFlavor::PDB
#include "chem/io/qzformat.h"                       // for QZChem::QZFormat, QZIsWritableFormat
#include "chem/io/qzmolstream.h"                    // for QZChem::qzmolistream, qzmolostream
#include "chem/io/qzwriteresult.h"                  // for QZChem::QZWriteResult
#include "chem/model/qzatombase.h"                  // for QZChem::QZAtomBase
#include "chem/perception/residue/qzresidue.h"      // for QZChem::QZGetAtomResidue
#include "chem/styles/qzmolmerge.h"                 // for QZChem::QZMergeMolInto
#include "foundation/qziterhandle.h"                // for QZSystem::QZIterHandle
#include "maestro/qzmaestrowriter.h"                // for QZMaestro::QZWriteMaestro
#include "tests/foundation/qzerrortesting.h"        // for QZErrorTesting::RecordingHandler
#include "tests/tools/qzfilemolecules.h"            // for QZFileMolecules::ReadMaestro
#include "tests/tools/qzwritecomparison.h"          // for QZWriteComparison::kMaestro

namespace QZWriteReadBack {

namespace {

using QZChem::QZAtomBase;
using QZChem::QZGraphMolecule;
using QZSystem::QZIterHandle;
using QZWriteComparison::kMaestro;

std::string LastMessage(const QZErrorTesting::RecordingHandler& handler) {
  const std::vector<std::string> texts = handler.Texts();
  return texts.empty() ? "" : texts.back();
}

// FASTA writes one record per chain: the records after the first are appended to mol, their
// residues numbered on from the last one, so that the sequence read is that of every record.
void AppendChains(QZChem::qzmolistream& ims, QZGraphMolecule& mol) {
  QZGraphMolecule chain;
  while (QZChem::QZReadMoleculeLoop(ims, chain)) {
    int32_t last = 0;
    for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
      last = std::max(last, QZChem::QZGetAtomResidue(**atom).ResidueNumber);
    }
    for (QZIterHandle<QZAtomBase> atom(chain.GetAtoms()); atom; ++atom) {
      QZChem::QZResidue residue = QZChem::QZGetAtomResidue(**atom);
      residue.ResidueNumber += last;
      QZChem::QZSetAtomResidue(**atom, residue);
    }
    QZChem::QZMergeMolInto(mol, chain, nullptr, nullptr, nullptr);
  }
}

}  // namespace

std::vector<uint32_t> WritableFormats() {
  std::vector<uint32_t> formats;
  for (uint32_t format = 1; format < QZChem::QZFormat::MAXFORMAT; ++format) {
    if (QZChem::QZIsWritableFormat(format)) formats.push_back(format);
  }
  formats.push_back(kMaestro);
  return formats;
}

Written WriteOne(const QZGraphMolecule& mol, uint32_t format, const std::string& scratch) {
  QZErrorTesting::RecordingHandler handler;
  QZErrorTesting::ScopedHandler installed(handler);
  Written written;
  QZGraphMolecule copy(mol);
  if (format == kMaestro) {
    try {
      written.done = QZMaestro::QZWriteMaestro(scratch, copy);
    } catch (const std::exception& error) {
      written.message = error.what();
    }
    std::ifstream in(scratch, std::ios::binary);
    written.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  } else {
    QZChem::qzmolostream oms;
    oms.openstring();
    oms.SetFormat(format);
    written.done = QZChem::QZWriteMoleculeByFormat(oms, copy) == QZChem::QZWriteResult::Done;
    written.bytes = oms.GetString();
  }
  if (written.message.empty()) written.message = LastMessage(handler);
  return written;
}

std::unique_ptr<QZGraphMolecule> ReadBack(const Written& written, uint32_t format,
                                          const std::string& scratch) {
  QZErrorTesting::RecordingHandler quiet;
  QZErrorTesting::ScopedHandler installed(quiet);
  if (format == kMaestro) {
    QZFileMolecules::Molecules molecules = QZFileMolecules::ReadMaestro(scratch, 1);
    return molecules.empty() ? nullptr : std::move(molecules.front());
  }
  auto mol = std::make_unique<QZGraphMolecule>();
  QZChem::qzmolistream ims;
  ims.openstring(written.bytes);
  ims.SetFormat(format);
  // The file holds every alternate location written (a molecule read with all of them); the
  // readers keep the first of each site unless asked, and say so. A CIF stream reads an mmCIF
  // block with its mmCIF word.
  namespace QZFormat = QZChem::QZFormat;
  namespace QZIFlavor = QZChem::QZIFlavor;
  ims.SetFlavor(QZFormat::PDB, ims.GetFlavor(QZFormat::PDB) | QZIFlavor::PDB::ALTLOC);
  ims.SetFlavor(QZFormat::MMCIF, ims.GetFlavor(QZFormat::MMCIF) | QZIFlavor::MMCIF::AllAltLocs);
  if (!QZChem::QZReadMoleculeLoop(ims, *mol)) return nullptr;
  if (format == QZChem::QZFormat::FASTA) AppendChains(ims, *mol);
  return mol;
}

}  // namespace QZWriteReadBack
