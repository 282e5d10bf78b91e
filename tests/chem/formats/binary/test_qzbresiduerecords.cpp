// The three residue record versions: real PDB residues through a written stream and back, and
// hand-made payloads for byte order, text lengths, bad name bytes and truncation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "chem/formats/binary/qzbinaryiohandler.h"
#include "chem/formats/binary/qzbmoldispatch.h"
#include "chem/formats/binary/qzbrecordio.h"
#include "chem/formats/binary/qzbresiduerecords.h"
#include "chem/formats/dispatch/qzreadmolecule.h"
#include "chem/formats/dispatch/qzwritemolecule.h"
#include "chem/io/qzformat.h"
#include "chem/io/qzmolstream.h"
#include "chem/model/qzgraphmolecule.h"
#include "chem/perception/residue/qzresidue.h"
#include "chem/smiles/qzsmilesparse.h"
#include "tests/chem/formats/binary/qzbtesting.h"
#include "tests/chem/model/qzmolequality.h"
#include "tests/foundation/qzerrortesting.h"
#include "tests/qztestdirs.h"
#include "tests/qzrealdata.h"

namespace qzbresiduerecords_test {

using QZChem::QZGraphMolecule;
using QZChem::QZResidue;
using QZSystem::QZBReturn;

// The checks are non-fatal EXPECTs, so one call reports each differing field; loops over many
// atoms therefore test HasFailure afterwards. Occupancy and BFactor are compared exactly, which
// works because the tests expect the four bytes of a float to pass through a record unchanged. A
// field added to QZResidue needs a line here, or the round-trip tests won't notice that it is
// lost.
void ExpectSameResidue(const QZResidue& expected, const QZResidue& actual) {
  EXPECT_EQ(expected.Name, actual.Name);
  EXPECT_EQ(expected.Occupancy, actual.Occupancy);
  EXPECT_EQ(expected.BFactor, actual.BFactor);
  EXPECT_EQ(expected.ResidueNumber, actual.ResidueNumber);
  EXPECT_EQ(expected.SerialNumber, actual.SerialNumber);
  EXPECT_EQ(expected.ModelNumber, actual.ModelNumber);
  EXPECT_EQ(expected.FragmentNumber, actual.FragmentNumber);
  EXPECT_EQ(expected.SecondaryStructure, actual.SecondaryStructure);
  EXPECT_EQ(expected.AlternateLocation, actual.AlternateLocation);
  EXPECT_EQ(expected.InsertCode, actual.InsertCode);
  EXPECT_EQ(expected.HetAtom, actual.HetAtom);
  EXPECT_EQ(expected.SequenceId, actual.SequenceId);
  EXPECT_EQ(expected.SubChainId, actual.SubChainId);
  EXPECT_EQ(expected.ChainId, actual.ChainId);
  EXPECT_EQ(expected.EntityId, actual.EntityId);
}

// Copies four bytes straight from memory, so value must point at a 4-byte type, as it does in Int
// and Float. With reversed the bytes are flipped: on a little-endian host the int 1 is 01 00 00 00
// normally and 00 00 00 01 reversed.
std::string Word(const void* value, bool reversed) {
  std::string bytes(static_cast<const char*>(value), 4);
  if (reversed) bytes = std::string(bytes.rbegin(), bytes.rend());
  return bytes;
}

std::string Int(int32_t value, bool reversed = false) { return Word(&value, reversed); }
std::string Float(float value, bool reversed = false) { return Word(&value, reversed); }
// A length word followed by the bytes, with no terminator: "XY" takes 6 bytes and an empty text
// just the 4 of its zero length. There is no reversed parameter, so the length stays in the host's
// order even inside a reversed entry, and the byte order test expects the readers to take it that
// way.
std::string Text(const std::string& text) { return Int(static_cast<int32_t>(text.size())) + text; }

// One atom entry of the version, as the record lays it out.
std::string Entry(const QZResidue& r, int version, bool reversed = false) {
  // The name has no length word; a zero byte ends it. Seven 4-byte words and the alternate
  // location follow. With the rest of the entry, Sample(1) comes to 36 bytes in version 1, 51 in
  // version 2 and 57 in version 3.
  std::string bytes = r.Name + std::string(1, '\0') + Float(r.Occupancy, reversed) +
                      Float(r.BFactor, reversed) + Int(r.ResidueNumber, reversed) +
                      Int(r.SerialNumber, reversed) + Int(r.ModelNumber, reversed) +
                      Int(r.FragmentNumber, reversed) + Int(r.SecondaryStructure, reversed) +
                      r.AlternateLocation;
  if (version == 1) {
    // Version 1 has room for one chain character and no length, so "XY" goes in as "X". An empty
    // ChainId would add no byte here and shift the fields behind it, so entries of this version
    // need a chain id.
    bytes += r.ChainId.substr(0, 1);
  } else {
    bytes += Int(r.SequenceId, reversed) + Text(r.ChainId) + Text(r.SubChainId);
  }
  bytes += r.InsertCode;
  bytes += static_cast<char>(r.HetAtom ? 1 : 0);
  // The entity id is the last thing in a version 3 entry. TextLengthsAreChecked relies on this
  // when it patches the length by counting back from the end.
  if (version == 3) bytes += Text(r.EntityId);
  return bytes;
}

// These two bytes stand once at the head of a payload, before the first entry, and tell the reader
// which byte order the words have. Entries built with reversed set have to go with
// ReversedMarkers.
const std::string NativeMarkers("\x01?", 2);
const std::string ReversedMarkers("\x02\x02", 2);

// The fields get values that differ from one another, so a reader that mixes up two of them is
// caught. 0.5 and 12.25 are exact in a float, which suits the exact comparison. The number keeps
// atoms apart: Sample(2) has serial number 102, sequence id 14 and entity id "E2".
QZResidue Sample(int32_t number) {
  QZResidue r;
  r.Name = "GLY";
  r.Occupancy = 0.5f;
  r.BFactor = 12.25f;
  r.ResidueNumber = number;
  r.SerialNumber = 100 + number;
  r.ModelNumber = 2;
  r.FragmentNumber = 3;
  r.SecondaryStructure = 4;
  r.AlternateLocation = 'B';
  r.InsertCode = 'C';
  r.HetAtom = true;
  r.SequenceId = 7 * number;
  r.SubChainId = "AA";
  r.ChainId = "XY";
  r.EntityId = "E" + std::to_string(number);
  return r;
}

// What a version keeps of a residue: fields it does not carry stay at their defaults.
QZResidue AsVersion(QZResidue r, int version) {
  const QZResidue defaults;
  // For version 1, Sample's chain "XY" becomes "X", matching the single byte that Entry writes,
  // while the sequence and subchain ids fall back to their defaults.
  if (version == 1) {
    r.ChainId = r.ChainId.substr(0, 1);
    r.SequenceId = defaults.SequenceId;
    r.SubChainId = defaults.SubChainId;
  }
  if (version < 3) r.EntityId = defaults.EntityId;
  return r;
}

// A payload carries no count of entries: the readers take one per atom of the molecule. The two
// atoms of "CO" therefore call for exactly two entries.
std::unique_ptr<QZGraphMolecule> TwoAtoms() {
  auto mol = std::make_unique<QZGraphMolecule>();
  EXPECT_TRUE(QZChem::QZParseSmiles(*mol, "CO", false, false));
  return mol;
}

// Calls the reader of one version directly, without a record header. The whole payload is given as
// the record's length, so extra bytes at its end count as part of the record. Any version other
// than 1 or 2 goes to the version 3 reader.
QZBReturn ReadVersion(int version, QZChem::QZMolBase& mol, const std::string& payload) {
  QZSystem::QZBinaryIOHandler handler;
  const auto stream = QZBTesting::Reading(payload);
  switch (version) {
    case 1: return QZChem::QZMolResidue::Read(*stream, mol, payload.size(), handler);
    case 2: return QZChem::QZMolResidueV2::Read(*stream, mol, payload.size(), handler);
    default: return QZChem::QZMolResidueV3::Read(*stream, mol, payload.size(), handler);
  }
}

TEST(QZBResidueRecords, EveryVersionReadsItsEntriesInEitherByteOrder) {
  for (const int version : {1, 2, 3}) {
    for (const bool reversed : {false, true}) {
      SCOPED_TRACE("version " + std::to_string(version) + (reversed ? " reversed" : ""));
      auto mol = TwoAtoms();
      // The trailing text lies within the stated length, so this also shows that a reader stops
      // after the last atom's entry and accepts leftover bytes.
      const std::string payload = (reversed ? ReversedMarkers : NativeMarkers) +
                                  Entry(Sample(1), version, reversed) +
                                  Entry(Sample(2), version, reversed) + "trailing bytes";
      EXPECT_EQ(ReadVersion(version, *mol, payload), QZBReturn::Success);
      const auto atoms = QZMolTesting::Atoms(*mol);
      ExpectSameResidue(AsVersion(Sample(1), version), QZChem::QZGetAtomResidue(*atoms[0]));
      ExpectSameResidue(AsVersion(Sample(2), version), QZChem::QZGetAtomResidue(*atoms[1]));
    }
  }
}

TEST(QZBResidueRecords, TextLengthsAreChecked) {
  QZResidue empty = Sample(1);
  empty.ChainId = "";
  auto mol = TwoAtoms();
  // Both atoms get the same entry because a second one must follow for the read to succeed.
  // Looking at the second atom's chain id shows that the zero length in the first entry left the
  // reader at the right place.
  EXPECT_EQ(ReadVersion(2, *mol, NativeMarkers + Entry(empty, 2) + Entry(empty, 2)),
            QZBReturn::Success);
  EXPECT_EQ(QZChem::QZGetAtomResidue(*QZMolTesting::Atoms(*mol)[1]).ChainId, "");

  QZResidue longest = Sample(1);
  longest.ChainId = std::string(256, 'c');
  // A fresh molecule is needed for each case: once a molecule has residues, a further read
  // succeeds without changing it, and the next expectation would test nothing.
  mol = TwoAtoms();
  EXPECT_EQ(ReadVersion(2, *mol, NativeMarkers + Entry(longest, 2) + Entry(longest, 2)),
            QZBReturn::Success);

  // 256 bytes is the longest text accepted, so 257 is the first length refused. It fails in the
  // first entry, before a residue is stored, which is why the molecule ends up with none.
  QZResidue tooLong = Sample(1);
  tooLong.ChainId = std::string(257, 'c');
  mol = TwoAtoms();
  EXPECT_EQ(ReadVersion(2, *mol, NativeMarkers + Entry(tooLong, 2) + Entry(tooLong, 2)),
            QZBReturn::IncorrectSize);
  EXPECT_FALSE(QZChem::QZHasResidues(*mol));

  // A negative length, and one that claims more bytes than are left.
  std::string negative = Entry(Sample(1), 3);
  // The entry ends with the entity id "E1": four length bytes and two characters. Position size -
  // 6 is thus where the length word starts.
  negative.replace(negative.size() - 6, 4, Int(-1));
  mol = TwoAtoms();
  EXPECT_EQ(ReadVersion(3, *mol, NativeMarkers + negative), QZBReturn::IncorrectSize);
  std::string beyond = Entry(Sample(1), 3);
  // The length now claims 3 bytes where 2 are left. Only one entry is in the payload, since a
  // second would supply the missing byte and hide the overrun.
  beyond.replace(beyond.size() - 6, 4, Int(3));
  mol = TwoAtoms();
  EXPECT_EQ(ReadVersion(3, *mol, NativeMarkers + beyond), QZBReturn::IncorrectSize);
}

// Every version stops at a bad name byte; the atoms before it keep their residues.
TEST(QZBResidueRecords, BadNameBytesAreReported) {
  for (const int version : {1, 2, 3}) {
    SCOPED_TRACE(version);
    QZResidue bad = Sample(2);
    // The literal is split because a hex escape takes in all the hex digits that follow, and "B"
    // is one. The byte C3 is the 195 named in the expected message.
    bad.Name = "A\xC3" "B";
    auto mol = TwoAtoms();
    QZBTesting::Messages messages;
    // The third entry has no atom to go to. It leaves plenty of bytes after the bad name, so the
    // failure can't come from the payload running short.
    const std::string payload =
        NativeMarkers + Entry(Sample(1), version) + Entry(bad, version) + Entry(Sample(3), version);
    EXPECT_EQ(ReadVersion(version, *mol, payload), QZBReturn::CheckFailed);
    EXPECT_TRUE(messages.Has("Error reading residue name from QZB: (int)195 is greater than the "
                             "maximum (char)127"));
    const auto atoms = QZMolTesting::Atoms(*mol);
    ExpectSameResidue(AsVersion(Sample(1), version), QZChem::QZGetAtomResidue(*atoms[0]));
    EXPECT_FALSE(QZChem::QZAtomHasResidueData(*atoms[1]));
  }
}

TEST(QZBResidueRecords, ShortPayloadsAndExistingResidues) {
  for (const int version : {1, 2, 3}) {
    SCOPED_TRACE(version);
    const std::string full = NativeMarkers + Entry(Sample(1), version) + Entry(Sample(2), version);
    auto mol = TwoAtoms();
    // The missing byte is the HetAtom flag in versions 1 and 2 and the last character of "E2" in
    // version 3. A residue is stored only once its entry has been read whole, so the first atom
    // has one and the second does not.
    EXPECT_EQ(ReadVersion(version, *mol, full.substr(0, full.size() - 1)),
              QZBReturn::IncorrectSize);
    const auto atoms = QZMolTesting::Atoms(*mol);
    EXPECT_TRUE(QZChem::QZAtomHasResidueData(*atoms[0]));
    EXPECT_FALSE(QZChem::QZAtomHasResidueData(*atoms[1]));

    // A stated length beyond the stream's bytes changes nothing.
    mol = TwoAtoms();
    QZSystem::QZBinaryIOHandler handler;
    const auto stream = QZBTesting::Reading(full);
    // The version 3 reader can serve for all three payloads because the length is refused before
    // any entry is looked at. Even the valid first entry of a version 3 payload leaves no residue
    // behind.
    EXPECT_EQ(QZChem::QZMolResidueV3::Read(*stream, *mol, full.size() + 1, handler),
              QZBReturn::IncorrectSize);
    EXPECT_FALSE(QZChem::QZHasResidues(*mol));

    // One byte is half of the markers; two are the markers with no entry for the atoms. Both are
    // too short, whereas the empty payload below counts as a record with nothing to read and
    // succeeds.
    for (const size_t length : {size_t{1}, size_t{2}}) {
      mol = TwoAtoms();
      EXPECT_EQ(ReadVersion(version, *mol, full.substr(0, length)), QZBReturn::IncorrectSize);
      EXPECT_FALSE(QZChem::QZHasResidues(*mol));
    }
    mol = TwoAtoms();
    EXPECT_EQ(ReadVersion(version, *mol, ""), QZBReturn::Success);

    // A residue on one atom is enough to make the reader leave the whole molecule alone: the
    // second atom had none and still gets none, though the payload holds an entry for it.
    mol = TwoAtoms();
    QZResidue kept;
    kept.Name = "HOH";
    QZChem::QZSetAtomResidue(*QZMolTesting::Atoms(*mol)[0], kept);
    EXPECT_EQ(ReadVersion(version, *mol, full), QZBReturn::Success);
    EXPECT_EQ(QZChem::QZGetAtomResidue(*QZMolTesting::Atoms(*mol)[0]).Name, "HOH");
    EXPECT_FALSE(QZChem::QZAtomHasResidueData(*QZMolTesting::Atoms(*mol)[1]));
  }
}

// The outcome goes into written and is not checked here, so that tests of refused writes can use
// this helper too. Callers have to look at written before they trust the returned bytes.
std::string WriteQZB(QZChem::QZMolBase& mol, bool& written) {
  QZChem::qzmolostream oms;
  EXPECT_TRUE(oms.openstring());
  EXPECT_TRUE(oms.SetFormat(QZChem::QZFormat::QZB));
  written = QZChem::QZWriteMoleculeByFormat(oms, mol) == QZChem::QZWriteResult::Done;
  return oms.GetString();
}

TEST(QZBResidueRecords, PdbResiduesSurviveTheStream) {
  if (!QZRealData::HaveRealData("pdb")) QZ_SKIP_WITHOUT_REAL_DATA("no real PDB files");
  for (const char* file : {"pdb/1CRN.pdb", "pdb/4BNA.pdb", "pdb/1ps3_zn.pdb"}) {
    SCOPED_TRACE(file);
    QZChem::qzmolistream ims;
    ASSERT_TRUE(ims.open((std::string(QZ_REAL_DATA_DIR) + "/" + file).c_str()));
    QZGraphMolecule mol;
    ASSERT_TRUE(QZChem::QZReadMoleculeLoop(ims, mol));
    ASSERT_TRUE(QZChem::QZHasResidues(mol));
    bool written = false;
    const std::string bytes = WriteQZB(mol, written);
    ASSERT_TRUE(written);
    QZChem::qzmolistream back;
    ASSERT_TRUE(back.openstring(bytes));
    ASSERT_TRUE(back.SetFormat(QZChem::QZFormat::QZB));
    QZGraphMolecule read;
    ASSERT_TRUE(QZChem::QZReadMoleculeLoop(back, read));
    const auto expected = QZMolTesting::Atoms(mol);
    const auto actual = QZMolTesting::Atoms(read);
    ASSERT_EQ(expected.size(), actual.size());
    for (size_t i = 0; i < expected.size(); ++i) {
      SCOPED_TRACE(i);
      ASSERT_TRUE(QZChem::QZAtomHasResidueData(*actual[i]));
      ExpectSameResidue(QZChem::QZGetAtomResidue(*expected[i]),
                        QZChem::QZGetAtomResidue(*actual[i]));
      // Stops at the first atom that differs; otherwise a single fault in the record could be
      // reported again for thousands of atoms.
      if (::testing::Test::HasFailure()) return;
    }
  }
}

// The readers refuse a name byte above 127 (and a zero byte ends the name), so the writer cannot
// carry such a name; it says so, naming the name and the atom.
TEST(QZBResidueRecords, ResiduesTheRecordCannotCarryFailTheWriteWithAWarning) {
  const auto warnings = [](QZChem::QZMolBase& mol) {
    QZErrorTesting::RecordingHandler recorder;
    bool written = true;
    {
      // The handler is installed just for the write and removed at the end of the block, before
      // the messages are read. The recorder is declared outside so that it outlives the
      // installation.
      QZErrorTesting::ScopedHandler installed(recorder);
      WriteQZB(mol, written);
    }
    EXPECT_FALSE(written);
    std::string all;
    for (const auto& message : recorder.Messages()) all += message.text + "\n";
    return all;
  };
  // The second name needs its explicit length: built from the literal alone it would end at the
  // zero byte and become "A", which the record can carry.
  for (const std::string& name : {std::string("A\xC3"), std::string("A\0B", 3)}) {
    auto mol = TwoAtoms();
    QZResidue residue;
    residue.Name = name;
    QZChem::QZSetAtomResidue(*QZMolTesting::Atoms(*mol)[0], residue);
    const std::string said = warnings(*mol);
    EXPECT_NE(said.find("QZB cannot write"), std::string::npos) << said;
    // The warning counts atoms from 1, so the atom at index 0 is "atom 1" here and the one at
    // index 1 is "atom 2" below.
    EXPECT_NE(said.find("of atom 1 holds a zero byte or a byte above 127"), std::string::npos)
        << said;
  }
  auto mol = TwoAtoms();
  QZResidue residue;
  residue.EntityId = std::string(257, 'e');
  QZChem::QZSetAtomResidue(*QZMolTesting::Atoms(*mol)[1], residue);
  const std::string said = warnings(*mol);
  EXPECT_NE(said.find("of atom 2 is longer than 256 bytes"), std::string::npos) << said;
}

// The record names, one after the other, of a run of records.
std::vector<std::string> ResidueTestRecordNames(const std::string& bytes) {
  std::vector<std::string> names;
  const auto in = QZBTesting::Reading(bytes);
  QZSystem::QZBRecordHeader header;
  while (QZSystem::QZBReadRecordHeader(*in, header) == QZBReturn::Success) {
    names.push_back(header.name);
    std::string skipped;
    // Reading past the payload puts the stream at the next header. Without it, payload bytes would
    // be taken for a header. Records nested inside a payload are skipped with it, so only the
    // names of the outer level are returned.
    in->ReadString(skipped, header.length);
  }
  return names;
}

// The molecule group writes version 3 and right after it version 2, so that a reader knowing only
// version 2 still finds every residue.
TEST(QZBResidueRecords, BothNewerVersionsAreWrittenVersion3First) {
  if (!QZRealData::HaveRealData("pdb")) QZ_SKIP_WITHOUT_REAL_DATA("no real PDB files");
  QZChem::qzmolistream ims;
  ASSERT_TRUE(ims.open((std::string(QZ_REAL_DATA_DIR) + "/pdb/1CRN.pdb").c_str()));
  QZGraphMolecule mol;
  ASSERT_TRUE(QZChem::QZReadMoleculeLoop(ims, mol));
  bool written = false;
  const std::string bytes = WriteQZB(mol, written);
  ASSERT_TRUE(written);
  const auto in = QZBTesting::Reading(bytes);
  QZSystem::QZBRecordHeader header;
  ASSERT_EQ(QZSystem::QZBReadRecordHeader(*in, header), QZBReturn::Success);
  ASSERT_STREQ(header.name, "QZMolBase");
  std::string group;
  ASSERT_EQ(in->ReadString(group, header.length), header.length);
  // The residue records are nested in the "QZMolBase" group, so the names are taken from its
  // payload; the full bytes would give only the outer names.
  const std::vector<std::string> names = ResidueTestRecordNames(group);
  // The order matters to a reader that knows both versions. Version 3 fills the residues first,
  // and the version 2 record then finds them present and changes nothing. The other way round, the
  // entity ids would be lost.
  const auto v3 = std::find(names.begin(), names.end(), "QZMolResidueV3");
  ASSERT_NE(v3, names.end());
  ASSERT_NE(v3 + 1, names.end());
  EXPECT_EQ(*(v3 + 1), "QZMolResidueV2");
  EXPECT_EQ(std::count(names.begin(), names.end(), "QZMolResidueV2"), 1);
  EXPECT_EQ(std::count(names.begin(), names.end(), "QZMolResidue"), 0);

  // A handler that has no version 3 reader keeps that record as unknown data and takes every
  // residue, the entity id aside, from version 2.
  QZSystem::QZBinaryIOHandler oldReader;
  QZSystem::QZBinaryIOHandler::RunDefaultInitializers(oldReader);
  // The second version 2 reader takes the place of the one registered for "QZMolResidueV3", which
  // leaves that name without a reader.
  ASSERT_TRUE(oldReader.ReplaceReader(QZChem::QZMolResidueReadFxnV2(), "QZMolResidueV3"));
  const auto again = QZBTesting::Reading(bytes);
  QZGraphMolecule read;
  ASSERT_EQ(QZChem::QZBReadMolRecord(*again, read, oldReader), QZBReturn::Success);
  const auto expected = QZMolTesting::Atoms(mol);
  const auto actual = QZMolTesting::Atoms(read);
  ASSERT_EQ(expected.size(), actual.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    ExpectSameResidue(AsVersion(QZChem::QZGetAtomResidue(*expected[i]), 2),
                      QZChem::QZGetAtomResidue(*actual[i]));
    if (::testing::Test::HasFailure()) return;
  }
}

// Version 2 refuses what it cannot carry just as version 3 does; an entity id it does not hold is
// no reason to refuse.
TEST(QZBResidueRecords, Version2WriterCarriesWhatItHolds) {
  auto mol = TwoAtoms();
  QZResidue residue = Sample(1);
  // 300 bytes is over the limit of 256, but version 2 has no entity id field, so the write must
  // still succeed.
  residue.EntityId = std::string(300, 'e');
  QZChem::QZSetAtomResidue(*QZMolTesting::Atoms(*mol)[0], residue);
  QZSystem::QZBinaryIOHandler handler;
  const auto out = QZBTesting::Writing();
  ASSERT_TRUE(QZChem::QZMolResidueV2::Write(*out, *mol, handler));
  const auto in = QZBTesting::Reading(out->Str());
  QZSystem::QZBRecordHeader header;
  ASSERT_EQ(QZSystem::QZBReadRecordHeader(*in, header), QZBReturn::Success);
  EXPECT_STREQ(header.name, "QZMolResidueV2");
  EXPECT_EQ(header.code, 0);
  auto read = TwoAtoms();
  // Reading the header left the stream at the start of the payload, so the version 2 reader can go
  // on from there with the length the header gave.
  ASSERT_EQ(QZChem::QZMolResidueV2::Read(*in, *read, header.length, handler), QZBReturn::Success);
  const auto atoms = QZMolTesting::Atoms(*read);
  ExpectSameResidue(AsVersion(residue, 2), QZChem::QZGetAtomResidue(*atoms[0]));
  // The second atom had none and gets the default residue.
  ExpectSameResidue(QZChem::QZGetAtomResidue(*QZMolTesting::Atoms(*mol)[1]),
                    QZChem::QZGetAtomResidue(*atoms[1]));

  // The chain id is a field version 2 does hold, so 257 bytes make it refuse. The output stays
  // empty, which means the residue is checked before even the record header is written.
  residue.ChainId = std::string(257, 'c');
  QZChem::QZSetAtomResidue(*QZMolTesting::Atoms(*mol)[0], residue);
  const auto refused = QZBTesting::Writing();
  EXPECT_FALSE(QZChem::QZMolResidueV2::Write(*refused, *mol, handler));
  EXPECT_TRUE(refused->Str().empty());
}

}  // namespace qzbresiduerecords_test
