// The binary handler of a molecule stream is rebuilt when default initialisers were registered
// after it was made: the rebuilt handler knows the new record types, keeps the stream's format
// (the zstd format's compressed writers), and an unchanged count or a stream without a handler
// changes nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "chem/formats/binary/qzbinaryiohandler.h"
#include "chem/formats/binary/qzbmolstream.h"
#include "chem/formats/binary/qzbrecordio.h"
#include "chem/io/qzformat.h"
#include "chem/io/qzmolstream.h"
#include "chem/model/qzmcmolecule.h"
#include "chem/model/qzgraphmolecule.h"
#include "chem/smiles/qzsmilesparse.h"
#include "foundation/qzsstream.h"

namespace qzbinaryhandlersource_test {

namespace QZFormat = QZChem::QZFormat;
using QZSystem::QZBinaryIOHandler;
using QZSystem::QZBReturn;

int probeReads = 0;

// A record type no default initialiser knows until the test registers it.
class SourceTestProbeReadFxn final : public QZSystem::QZReadFxn<QZChem::QZMolBase> {
 public:
  const char* TagName() const override { return "SourceTestProbe"; }
  SourceTestProbeReadFxn* Clone() const override { return new SourceTestProbeReadFxn; }
  QZBReturn Read(QZPlatform::qzistream& stream, QZChem::QZMolBase&, uint64_t length,
                 QZBinaryIOHandler&) const override {
    std::string skipped;
    if (stream.ReadString(skipped, length) != length) return QZBReturn::IncorrectSize;
    ++probeReads;
    return QZBReturn::Success;
  }
};

bool RegisterSourceTestProbe(QZBinaryIOHandler& handler) {
  return handler.AddReader(SourceTestProbeReadFxn(), false);
}

QZBinaryIOHandler* HandlerOf(const QZChem::qzmolstreambase& stream) {
  return dynamic_cast<QZBinaryIOHandler*>(stream.GetBinaryHandler());
}

std::string SourceTestRecord(const char* name, const std::string& payload) {
  QZPlatform::qzosstream out;
  EXPECT_TRUE(QZSystem::QZBWriteRecord(out, name, payload));
  return out.Str();
}

// The first byte of what the stream writes for a two-conformer molecule: the group record's code.
uint8_t SourceTestGroupCode(QZChem::qzmolostream& oms) {
  QZChem::QZFloatMCMol mol;
  EXPECT_TRUE(QZChem::QZParseSmiles(mol, "CCO", false, false));
  mol.NewConf();
  EXPECT_TRUE(oms.openstring());
  EXPECT_TRUE(QZChem::QZWriteQZBMolecule(oms, mol));
  const std::string bytes = oms.GetString();
  return bytes.empty() ? 0 : static_cast<uint8_t>(bytes[0]);
}

TEST(QZBinaryHandlerSource, StreamsRebuildTheirHandlerForLaterRegistrations) {
  QZChem::qzmolistream ims;
  ASSERT_TRUE(ims.SetFormat(QZFormat::QZB));
  // No handler yet: nothing to refresh, and none is made.
  ims.RefreshBinaryHandler();
  EXPECT_EQ(ims.GetBinaryHandler(), nullptr);

  QZChem::QZGraphMolecule ethanol;
  ASSERT_TRUE(QZChem::QZParseSmiles(ethanol, "CCO", false, false));
  QZChem::qzmolostream plain;
  ASSERT_TRUE(plain.SetFormat(QZFormat::QZB));
  ASSERT_TRUE(plain.openstring());
  ASSERT_TRUE(QZChem::QZWriteQZBMolecule(plain, ethanol));
  const std::string input = SourceTestRecord("SourceTestProbe", "abc") + plain.GetString();

  ASSERT_TRUE(ims.openstring(input));
  QZChem::QZGraphMolecule first;
  while (QZChem::QZReadQZBMolecule(ims, first)) {
  }
  EXPECT_EQ(probeReads, 0);
  const QZBinaryIOHandler* before = HandlerOf(ims);
  ASSERT_NE(before, nullptr);
  ims.RefreshBinaryHandler();
  EXPECT_EQ(HandlerOf(ims), before) << "the count did not change";

  QZChem::qzmolostream zstd;
  ASSERT_TRUE(zstd.SetFormat(QZFormat::QZZ));
  EXPECT_EQ(SourceTestGroupCode(zstd), 55);
  const QZBinaryIOHandler* zstdBefore = HandlerOf(zstd);
  ASSERT_NE(zstdBefore, nullptr);

  QZSystem::QZBAddDefaultInitializer(&RegisterSourceTestProbe);

  ims.RefreshBinaryHandler();
  ASSERT_NE(HandlerOf(ims), nullptr);
  EXPECT_NE(HandlerOf(ims), before);
  EXPECT_TRUE(HandlerOf(ims)->HasReader(SourceTestProbeReadFxn()));
  ASSERT_TRUE(ims.openstring(input));
  QZChem::QZGraphMolecule second;
  while (QZChem::QZReadQZBMolecule(ims, second)) {
  }
  EXPECT_EQ(probeReads, 1);

  zstd.RefreshBinaryHandler();
  ASSERT_NE(HandlerOf(zstd), nullptr);
  EXPECT_NE(HandlerOf(zstd), zstdBefore);
  EXPECT_TRUE(HandlerOf(zstd)->HasReader(SourceTestProbeReadFxn()));
  EXPECT_EQ(SourceTestGroupCode(zstd), 55) << "the rebuilt handler keeps the zstd writers";
  const QZBinaryIOHandler* rebuilt = HandlerOf(zstd);
  zstd.RefreshBinaryHandler();
  EXPECT_EQ(HandlerOf(zstd), rebuilt);
}

}  // namespace qzbinaryhandlersource_test
