// Turns one rotor of the first molecule of an SD conformer set through a QZB torsion record: its
// first conformer becomes the reference conformer, bond 1-2 the rotor, and each angle given one
// conformer's torsion. The molecule is written to a format-14 stream (which must choose the
// "QZConfTorsion" record), read back as plain conformers and written to standard output as SD
// records. tests/chem/formats/binary/check_torsion_dihedral.py measures the dihedrals with RDKit.
// Usage: qz_qzb_torsion_conformers SDFILE ANGLE...   (radians)
#include <cstdio>   // for std::fprintf, std::fwrite
#include <cstdlib>  // for std::strtod
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/formats/binary/qzbconfrecords.h"     // for QZChem::QZBSetConfTorsion
#include "chem/formats/binary/qzbrecordio.h"        // for QZSystem::QZBReadRecordHeader
#include "chem/formats/binary/qzbrotorrecord.h"     // for QZChem::QZBGetRotorTag, QZRotorPair
#include "chem/formats/binary/qzbrotorreference.h"  // for QZChem::QZBGetRotorCartTag
#include "chem/formats/dispatch/qzreadmolecule.h"   // for QZChem::QZReadMolecule
#include "chem/formats/dispatch/qzwritemolecule.h"  // for QZChem::QZWriteMolecule
#include "chem/io/qzformat.h"                       // for QZChem::QZFormat
#include "chem/io/qzmolstream.h"                    // for QZChem::qzmolostream
#include "chem/model/qzbondbase.h"                  // for QZChem::QZBondBase
#include "chem/model/qzconfbase.h"                  // for QZChem::QZConfBase
#include "chem/model/qzmcmolecule.h"                // for QZChem::QZFloatMCMol
#include "foundation/qziterhandle.h"                // for QZSystem::QZIterHandle
#include "foundation/qzsstream.h"                   // for QZPlatform::qzisstream
#include "tests/chem/formats/binary/qzbconformerset.h"

using namespace QZChem;

namespace {

// Gives the molecule exactly one conformer per angle, each the reference turned by its angle.
bool MakeTorsionForm(QZFloatMCMol& mol, const std::vector<double>& angles) {
  std::vector<float> reference(3 * mol.GetMaxAtomIdx());
  mol.GetActive()->GetCoords(reference.data());
  mol.SetArrayData(QZBGetRotorCartTag(), reference.data(), reference.size());
  bool marked = false;
  for (QZSystem::QZIterHandle<QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    const uint32_t a = bond->GetBgn()->GetIdx();
    const uint32_t b = bond->GetEnd()->GetIdx();
    if ((a == 1 && b == 2) || (a == 2 && b == 1)) {
      bond->SetTypedData(QZBGetRotorTag(), QZRotorPair(1, 2));
      marked = true;
    }
  }
  mol.ClearConfs();
  for (const double angle : angles) {
    QZConfBase* conf = mol.NewConf(reference.data());
    QZConfTorsion torsion;
    torsion.reference = 0;
    torsion.torsions = {angle};
    QZBSetConfTorsion(*conf, QZBGetConfTorsionTag(), torsion);
  }
  return marked;
}

// Whether the group record in bytes has a "QZConfTorsion" child.
bool HoldsTorsionRecord(const std::string& bytes) {
  QZPlatform::qzisstream outer;
  outer.OpenBuffer(bytes.data(), bytes.size(), false);
  QZSystem::QZBRecordHeader header;
  if (QZSystem::QZBReadRecordHeader(outer, header) != QZSystem::QZBReturn::Success) return false;
  std::string payload;
  if (outer.ReadString(payload, header.length) != header.length) return false;
  QZPlatform::qzisstream children;
  children.OpenBuffer(payload.data(), payload.size(), false);
  while (QZSystem::QZBReadRecordHeader(children, header) == QZSystem::QZBReturn::Success) {
    if (std::string(header.name) == "QZConfTorsion") return true;
    std::string skipped;
    children.ReadString(skipped, header.length);
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s SDFILE ANGLE...\n", argv[0]);
    return 2;
  }
  auto set = QZBConformerSet::Read<float>(argv[1]);
  if (set.empty()) return 2;
  std::vector<double> angles;
  for (int i = 2; i < argc; ++i) angles.push_back(std::strtod(argv[i], nullptr));
  QZFloatMCMol& mol = *set.front();
  if (!MakeTorsionForm(mol, angles)) return 2;

  qzmolostream binary;
  if (!binary.openstring() || !binary.SetFormat(QZFormat::QZB) ||
      QZWriteMolecule(binary, mol) != QZWriteResult::Done) {
    return 1;
  }
  const std::string bytes = binary.GetString();
  // A Cartesian record would not test the rotor.
  if (!HoldsTorsionRecord(bytes)) {
    std::fprintf(stderr, "no QZConfTorsion record written\n");
    return 1;
  }
  qzmolistream ims;
  QZFloatMCMol back;
  if (!ims.openstring(bytes) || !ims.SetFormat(QZFormat::QZB) || !QZReadMolecule(ims, back)) {
    return 1;
  }
  qzmolostream sd;
  if (!sd.openstring() || !sd.SetFormat(QZFormat::SDF) ||
      QZWriteMolecule(sd, back) != QZWriteResult::Done) {
    return 1;
  }
  const std::string text = sd.GetString();
  std::fwrite(text.data(), 1, text.size(), stdout);
  return 0;
}
