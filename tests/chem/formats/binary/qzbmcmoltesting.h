// Test helpers for multi-conformer QZB records: a molecule's conformers, their coordinates, the
// record written by a handler of the asked compression, its payload, molecules on a stream, and a
// conformer-by-conformer comparison of two molecules.
#ifndef QZ_TESTS_CHEM_FORMATS_BINARY_QZBMCMOLTESTING_H
#define QZ_TESTS_CHEM_FORMATS_BINARY_QZBMCMOLTESTING_H

#include <cmath>   // for std::fabs
#include <string>  // for std::string
#include <vector>  // for std::vector

#include <gtest/gtest.h>

#include "chem/formats/binary/qzbinaryiohandler.h"  // for QZSystem::QZBinaryIOHandler
#include "chem/formats/binary/qzbreadrecord.h"      // for QZSystem::QZBWriteAs
#include "chem/formats/binary/qzbrecordio.h"        // for QZSystem::QZBReadRecordHeader
#include "chem/formats/dispatch/qzwritemolecule.h"  // for QZChem::QZWriteMolecule
#include "chem/io/qzmolstream.h"                    // for QZChem::qzmolostream
#include "chem/model/qzconfbase.h"                  // for QZChem::QZConfBase
#include "chem/model/qzmcmolbase.h"                 // for QZChem::QZMCMolBase
#include "foundation/qziterhandle.h"                // for QZSystem::QZIterHandle
#include "tests/chem/formats/binary/qzbtesting.h"   // for QZBTesting::Reading, Writing

namespace QZBMCMolTesting {

inline std::vector<QZChem::QZConfBase*> Confs(const QZChem::QZMCMolBase& mol) {
  std::vector<QZChem::QZConfBase*> confs;
  for (QZSystem::QZIterHandle<QZChem::QZConfBase> conf(mol.GetConfs()); conf; ++conf) {
    confs.push_back(&**conf);
  }
  return confs;
}

inline std::vector<double> CoordsOf(const QZChem::QZConfBase& conf) {
  std::vector<double> coords(3 * conf.GetMaxAtomIdx());
  conf.GetCoords(coords.data());
  return coords;
}

// The molecule's record as a handler registered with RegisterDefaults(compress, zstd) writes it.
inline std::string Written(const QZChem::QZMCMolBase& mol, bool compress, bool zstd) {
  QZSystem::QZBinaryIOHandler handler;
  handler.RegisterDefaults(compress, zstd);
  auto out = QZBTesting::Writing();
  EXPECT_TRUE(QZSystem::QZBWriteAs<QZChem::QZMCMolBase>(*out, mol, handler));
  return out->Str();
}

inline std::string PayloadOf(const std::string& record) {
  auto in = QZBTesting::Reading(record);
  QZSystem::QZBRecordHeader header;
  EXPECT_EQ(QZSystem::QZBReadRecordHeader(*in, header), QZSystem::QZBReturn::Success);
  return record.substr(record.size() - header.length);
}

// The molecules on a molecule stream of the format (14 or 25), one after the other.
inline std::string WriteSet(const std::vector<QZChem::QZMCMolBase*>& mols, uint32_t format) {
  QZChem::qzmolostream oms;
  EXPECT_TRUE(oms.openstring());
  EXPECT_TRUE(oms.SetFormat(format));
  for (QZChem::QZMCMolBase* mol : mols) {
    EXPECT_EQ(QZChem::QZWriteMolecule(oms, *mol), QZChem::QZWriteResult::Done);
  }
  return oms.GetString();
}

// Coordinates within tolerance (relative), energies, dimensions and titles conformer by conformer.
inline void ExpectSameConformers(const QZChem::QZMCMolBase& expected,
                                 const QZChem::QZMCMolBase& actual, double tolerance) {
  ASSERT_EQ(actual.NumAtoms(), expected.NumAtoms());
  const std::vector<QZChem::QZConfBase*> want = Confs(expected);
  const std::vector<QZChem::QZConfBase*> got = Confs(actual);
  ASSERT_EQ(got.size(), want.size());
  for (size_t c = 0; c < want.size(); ++c) {
    SCOPED_TRACE("conformer " + std::to_string(c));
    const std::vector<double> a = CoordsOf(*want[c]);
    const std::vector<double> b = CoordsOf(*got[c]);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
      EXPECT_LE(std::fabs(a[i] - b[i]), tolerance * (1 + std::fabs(a[i]))) << i;
    }
    EXPECT_FLOAT_EQ(float(got[c]->GetEnergy()), float(want[c]->GetEnergy()));
    EXPECT_EQ(got[c]->GetDimension(), want[c]->GetDimension());
    EXPECT_EQ(got[c]->HasOwnTitle(), want[c]->HasOwnTitle());
    EXPECT_STREQ(got[c]->GetTitle(), want[c]->GetTitle());
  }
  EXPECT_STREQ(actual.GetMolTitle(), expected.GetMolTitle());
}

}  // namespace QZBMCMolTesting

#endif
