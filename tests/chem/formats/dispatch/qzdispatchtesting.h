// Test helpers of the read and write dispatch: a fake record format that stands in for formats whose
// readers and writers are not part of the build, scoped replacement of the dispatch's handlers, and
// canonical SMILES of a molecule.
#ifndef QZ_TESTS_CHEM_FORMATS_DISPATCH_QZDISPATCHTESTING_H
#define QZ_TESTS_CHEM_FORMATS_DISPATCH_QZDISPATCHTESTING_H

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "chem/formats/dispatch/qzformathandlers.h"
#include "chem/formats/dispatch/qzreadmolecule.h"
#include "chem/io/qzconftest.h"
#include "chem/io/qzmolstream.h"
#include "chem/model/qzatombase.h"
#include "chem/model/qzmcmolbase.h"
#include "chem/model/qzmolbase.h"
#include "chem/smiles/qzsmilesflavor.h"
#include "chem/smiles/qzsmileswriter.h"
#include "tests/foundation/qzerrortesting.h"

namespace QZDispatchTesting {

// A record is one line "TITLE N": a chain of N carbons along x with 3D coordinates (N may be 0),
// bonded or not. "BAD" and a missing line read nothing.
inline bool ReadChain(QZChem::qzmolistream& ims, QZChem::QZMolBase& mol, bool bonded) {
  std::string line;
  if (!ims.GetStream().GetLine(line) || line.empty() || line == "BAD") return false;
  const size_t blank = line.find(' ');
  mol.SetTitle(line.substr(0, blank));
  const int count = blank == std::string::npos ? 0 : std::atoi(line.c_str() + blank + 1);
  QZChem::QZAtomBase* previous = nullptr;
  for (int i = 0; i < count; ++i) {
    QZChem::QZAtomBase* atom = mol.NewAtom(6);
    const float coords[3] = {1.54f * static_cast<float>(i), 0.0f, 0.0f};
    mol.SetCoords(atom, coords);
    if (previous && bonded) mol.NewBond(previous, atom, 1);
    previous = atom;
  }
  mol.SetDimension(count ? 3 : 0);
  return true;
}

inline bool ReadChainRecord(QZChem::qzmolistream& ims, QZChem::QZMolBase& mol, uint32_t) {
  return ReadChain(ims, mol, true);
}

// Atoms only, as a PDB file gives them.
inline bool ReadUnbondedChain(QZChem::qzmolistream& ims, QZChem::QZMolBase& mol, uint32_t) {
  return ReadChain(ims, mol, false);
}

// One line per record: the title and the atom count, as the chain reader reads it back.
inline bool WriteChainRecord(QZChem::qzmolostream& oms, QZChem::QZMolBase& mol, uint32_t) {
  oms << mol.GetTitle() << " " << mol.NumAtoms() << QZPlatform::qzendl;
  return true;
}

inline bool RefuseToWrite(QZChem::qzmolostream&, QZChem::QZMolBase&, uint32_t) { return false; }

class ScopedReader {
 public:
  ScopedReader(uint32_t format, QZChem::QZFormatReader reader)
      : format_(format), previous_(QZChem::QZSetFormatReader(format, reader)) {}
  ~ScopedReader() { QZChem::QZSetFormatReader(format_, previous_); }
  ScopedReader(const ScopedReader&) = delete;
  ScopedReader& operator=(const ScopedReader&) = delete;

 private:
  uint32_t format_;
  QZChem::QZFormatReader previous_;
};

class ScopedWriter {
 public:
  ScopedWriter(uint32_t format, QZChem::QZFormatWriter writer)
      : format_(format), previous_(QZChem::QZSetFormatWriter(format, writer)) {}
  ~ScopedWriter() { QZChem::QZSetFormatWriter(format_, previous_); }
  ScopedWriter(const ScopedWriter&) = delete;
  ScopedWriter& operator=(const ScopedWriter&) = delete;

 private:
  uint32_t format_;
  QZChem::QZFormatWriter previous_;
};

// Records of one title and atom count are conformers of one molecule.
class SameTitleTest : public QZChem::QZDefaultConfTest {
 public:
  bool IsConformerOf(const QZChem::QZMolBase& mol, const QZChem::QZMolBase& record) override {
    const auto* mc = dynamic_cast<const QZChem::QZMCMolBase*>(&mol);
    const std::string title = mc ? mc->GetMolTitle() : mol.GetTitle();
    return (title.empty() || title == record.GetTitle()) && mol.NumAtoms() == record.NumAtoms();
  }
  bool JoinsRecords() const override { return true; }
  bool AddConformer(QZChem::QZMCMolBase& mol, const QZChem::QZMolBase& record) override {
    const bool first = !mol;
    if (!QZDefaultConfTest::AddConformer(mol, record)) return false;
    if (first) mol.SetTitle(record.GetTitle());
    return true;
  }
  QZChem::QZConfTestBase* CreateCopy() const override { return new SameTitleTest(*this); }
};

// What a read loop over a text gave besides its molecules.
struct TextReadOutcome {
  int32_t errors = 0;
  std::vector<std::string> warnings;

  bool Warned(const std::string& part) const {
    for (const std::string& text : warnings) {
      if (text.find(part) != std::string::npos) return true;
    }
    return false;
  }
};

// Reads every molecule of text in format into mol through the read loop, calling onMolecule after
// each one; outcome gets the stream's error count and every message of the read.
template <typename OnMolecule>
void ReadEachMolecule(uint32_t format, const std::string& text, QZChem::QZMolBase& mol,
                      TextReadOutcome& outcome, OnMolecule onMolecule) {
  QZErrorTesting::RecordingHandler handler;
  QZErrorTesting::ScopedHandler scope(handler);
  QZChem::qzmolistream ims;
  ims.SetFormat(format);
  ims.openstring(text);
  while (QZChem::QZReadMoleculeLoop(ims, mol)) onMolecule();
  outcome.errors = ims.GetErrorCount();
  outcome.warnings = handler.Texts();
}

// Canonical isomeric SMILES, or "" when it cannot be written.
inline std::string CanonicalSmiles(const QZChem::QZMolBase& mol) {
  std::string smiles;
  return QZChem::QZCreateSmilesString(smiles, mol, QZChem::QZOFlavor::SMILES::CanonicalIsomeric) ? smiles : std::string();
}

}  // namespace QZDispatchTesting

#endif
