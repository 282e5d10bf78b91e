// The molecule field types of data-flow records: stored bytes, absent and damaged elements, JSON
// texts, and records carrying molecule fields through their binary and JSON forms.
#include "dataflow/qzmolfieldtypes.h"

#include <string>  // for std::string

#include <gtest/gtest.h>

#include "chem/formats/dispatch/qzmoleculebytes.h"  // for QZChem::QZMoleculeFromBytes
#include "chem/formats/json/qzmoljson.h"            // for QZChem::QZMolToJSONText
#include "chem/formats/json/qzmoljsonflavors.h"     // for QZChem::QZOFlavor::JSON
#include "chem/formats/smiles/qzsmilesline.h"       // for QZChem::QZSmilesToMolecule
#include "dataflow/qzcompactcodec.h"                // for QZDataFlow::QZCompactWriter
#include "dataflow/qzfield.h"                       // for QZDataFlow::QZField
#include "dataflow/qzrecord.h"                      // for QZDataFlow::QZRecord
#include "tests/chem/formats/binary/qzbtesting.h"

namespace qzmolfieldtypes_test {

using QZChem::QZMCMolBase;
using QZChem::QZMol;
using QZDataFlow::QZBytes;
using QZDataFlow::QZOptionalVector;

// Takes molecules through the Chem.Mol and Chem.MolVec handlers: value to stored bytes, bytes to
// JSON text and JSON back to bytes, first alone and then inside records. Handlers are found by
// name in the same lookup that serves the built-in types. Most expected JSON is not spelled out
// but made by the chemistry library from a molecule that went through the same binary form. The
// conversion arguments and the JSON flag word in the helpers must therefore match what the
// handlers use, or the comparisons fail.
const QZDataFlow::QZFieldTypeHandler& Handler(const char* name) {
  const QZDataFlow::QZFieldTypeHandler* handler = QZDataFlow::QZFindFieldTypeHandler(name);
  EXPECT_NE(handler, nullptr) << name;
  return *handler;
}

QZMol FromSmiles(const std::string& smiles, const std::string& title) {
  QZMol mol(1);
  QZChem::QZSmilesToMolecule(static_cast<QZMCMolBase&>(mol), smiles);
  // The title is set after parsing, so it has the last word whatever the parser did with the
  // molecule.
  mol->SetTitle(title);
  return mol;
}

namespace JSONFlag = QZChem::QZOFlavor::JSON;

// The JSON word of the molecule fields: every named bit but the escaping, and 0x40 and 0x1000,
// which name nothing.
constexpr uint32_t kJSONFlags = JSONFlag::Atoms | JSONFlag::Coordinates | JSONFlag::Residues |
                                JSONFlag::PartialCharges | JSONFlag::AtomNames | JSONFlag::Styles |
                                JSONFlag::RGroups | JSONFlag::SDData | JSONFlag::GenericData |
                                JSONFlag::SMILES | JSONFlag::Reaction | 0x1040;
// Pins the combined word at compile time. If the value of a named flag changes, the build stops
// here instead of leaving puzzling differences between JSON texts.
static_assert(kJSONFlags == 0x57FF);

std::string JSONOf(const QZMol& mol) {
  // The conversion takes a non-const molecule, so it works on a copy and leaves the caller's const
  // object alone.
  QZMol copy(mol);
  return QZChem::QZMolToJSONText(static_cast<QZMCMolBase&>(copy), kJSONFlags);
}

// The JSON of the molecule that the binary format gives back (the binary form keeps no perceived
// stereo flags, so it is compared with what a molecule read from the same bytes says).
std::string JSONAfterBinary(const QZMol& mol) {
  std::string bytes;
  EXPECT_TRUE(QZChem::QZMoleculeToBytes(bytes, 14, 0, true, mol));
  QZMol read(1);
  EXPECT_TRUE(QZChem::QZMoleculeFromBytes(read, 14, 0, true, bytes));
  return JSONOf(read);
}

TEST(QZMolFieldTypes, NamesAndFlags) {
  EXPECT_EQ(Handler("Chem.Mol").TypeName(), "Chem.Mol");
  EXPECT_EQ(Handler("Chem.MolVec").TypeName(), "Chem.MolVec");
  EXPECT_TRUE(Handler("Chem.Mol").IsCached());
  // As with Record and RecordVec, the single type is cached and its vector is not.
  EXPECT_FALSE(Handler("Chem.MolVec").IsCached());
  EXPECT_FALSE(Handler("Chem.Mol").IsPrimitive());
  EXPECT_EQ(QZDataFlow::QZField<QZMol>("m").typeName, "Chem.Mol");
}

TEST(QZMolFieldTypes, AMoleculeIsAGzipStreamThatReadsBack) {
  const QZMol mol = FromSmiles("c1ccccc1O", "phenol");
  const QZBytes bytes = Handler("Chem.Mol").ValueToBytes(&mol);
  // Guards the two index accesses below, which would be out of range on a shorter result.
  ASSERT_GE(bytes.size(), 2u);
  // 1F 8B are the two bytes that open every gzip stream.
  EXPECT_EQ(bytes[0], 0x1F);
  EXPECT_EQ(bytes[1], 0x8B);
  QZMol read(1);
  ASSERT_TRUE(QZChem::QZMoleculeFromBytes(read, 14, 0, true, std::string(bytes.begin(), bytes.end())));
  // Six carbons and the oxygen make seven; the hydrogens implied by the SMILES text are not stored
  // as atoms.
  EXPECT_EQ(read->NumAtoms(), 7u);
  EXPECT_STREQ(read->GetTitle(), "phenol");
  // The comparison uses the molecule read back from the bytes and not the original, whose
  // perceived stereo flags the binary form does not keep.
  EXPECT_EQ(Handler("Chem.Mol").BytesToJSON(bytes), JSONOf(read));
  EXPECT_EQ(Handler("Chem.Mol").JSONToBytes(JSONOf(mol)).empty(), false);
}

TEST(QZMolFieldTypes, EmptyAndDamagedBytes) {
  // Empty bytes mean different things to the two handlers: a molecule without atoms for the single
  // type, null for the vector.
  EXPECT_EQ(Handler("Chem.Mol").BytesToJSON(QZBytes()), JSONOf(QZMol(1)));
  EXPECT_EQ(Handler("Chem.MolVec").BytesToJSON(QZBytes()), "null");
  // 02 is the element count and each 80 is a null element, which becomes a null inside the array.
  EXPECT_EQ(Handler("Chem.MolVec").BytesToJSON(QZBytes{0x02, 0x80, 0x80}), "[null,null]");
  QZDataFlow::QZCompactWriter writer;
  writer.WriteInt(1);
  // The blob itself is well formed, but its content is no molecule. The element then appears as an
  // empty molecule and not as null, which is what the null header gives.
  writer.WriteBlob(QZBytes{'n', 'o', 'p', 'e'});
  QZBTesting::Messages messages;
  EXPECT_EQ(Handler("Chem.MolVec").BytesToJSON(writer.payload), "[" + JSONOf(QZMol(1)) + "]");
  // A count far beyond the data: the elements that are there, nothing read past them.
  EXPECT_EQ(Handler("Chem.MolVec").BytesToJSON(QZBytes{0x82, 0xE8, 0x03, 0x80}), "[null]");
}

TEST(QZMolFieldTypes, VectorsHoldBlobsAndNulls) {
  const QZOptionalVector<QZMol> none;
  // A vector without elements is the single count byte 00, distinct from empty bytes, which read
  // as null.
  EXPECT_EQ(Handler("Chem.MolVec").ValueToBytes(&none), QZBytes{0x00});
  const QZOptionalVector<QZMol> absent = {std::nullopt};
  EXPECT_EQ(Handler("Chem.MolVec").ValueToBytes(&absent), (QZBytes{0x01, 0x80}));
  // JSONToBytes expects an object with the array under the key value, whereas BytesToJSON returns
  // the bare array. That is why the round trip further down wraps the text before handing it back.
  EXPECT_EQ(Handler("Chem.MolVec").JSONToBytes(R"({"value":[null]})"), (QZBytes{0x01, 0x80}));
  // Created before the call whose report is searched for below.
  QZBTesting::Messages messages;
  // Without the key value the result is empty bytes plus a message, so an empty result marks
  // failure here: even a vector without elements has its count byte.
  EXPECT_TRUE(Handler("Chem.MolVec").JSONToBytes(R"({"other":1})").empty());
  EXPECT_TRUE(messages.Has("JSON: missing required attribute, key: value"));

  const QZOptionalVector<QZMol> mols = {FromSmiles("CCO", "ethanol"), std::nullopt,
                                        FromSmiles("N", "ammonia")};
  const QZBytes bytes = Handler("Chem.MolVec").ValueToBytes(&mols);
  const std::string text = Handler("Chem.MolVec").BytesToJSON(bytes);
  // The null must keep its place between the two molecules, since position is all that identifies
  // an element.
  EXPECT_EQ(text, "[" + JSONAfterBinary(*mols[0]) + ",null," + JSONAfterBinary(*mols[2]) + "]");
  QZOptionalVector<QZMol> back;
  ASSERT_TRUE(QZDataFlow::QZDecodeMolVector(Handler("Chem.MolVec").JSONToBytes("{\"value\":" + text + "}"), back));
  ASSERT_EQ(back.size(), 3u);
  // The star unwraps the optional and the arrow then reaches the molecule, so the element has to
  // be present. The size check above protects the index.
  EXPECT_STREQ((*back[0])->GetTitle(), "ethanol");
  EXPECT_FALSE(back[1]);
  EXPECT_EQ((*back[2])->NumAtoms(), 1u);
}

TEST(QZMolFieldTypes, RecordsCarryMoleculeFieldsThroughBinaryAndJSON) {
  const QZDataFlow::QZField<QZMol> molField("mol");
  const QZDataFlow::QZVectorField<QZMol> molsField("mols");
  const QZMol mol = FromSmiles("C1CC1C(=O)N", "amide");
  // The absent element comes first, so the molecule behind it is found just when the null takes up
  // exactly its own byte.
  const QZOptionalVector<QZMol> mols = {std::nullopt, FromSmiles("O=O", "oxygen")};
  QZDataFlow::QZRecord record;
  // The record is given values that are already encoded, so the handlers do the conversion before
  // anything is stored.
  ASSERT_TRUE(record.SetValue(molField, Handler("Chem.Mol").ValueToBytes(&mol)));
  ASSERT_TRUE(record.SetValue(molsField, Handler("Chem.MolVec").ValueToBytes(&mols)));
  QZDataFlow::QZRecord fromBinary;
  ASSERT_TRUE(fromBinary.DecodeBinary(record.ToBytes()));
  // The binary form has to carry the field bytes through unchanged, so they are compared directly.
  EXPECT_EQ(fromBinary.GetValueBytes(molField), record.GetValueBytes(molField));
  EXPECT_EQ(fromBinary.GetValueBytes(molsField), record.GetValueBytes(molsField));

  QZDataFlow::QZRecord fromJSON;
  ASSERT_TRUE(fromJSON.FromJSON(record.ToJSON()));
  // On the JSON path the molecule is written as text and encoded anew, so the comparison is made
  // on the JSON that the resulting bytes give and not on the bytes themselves.
  EXPECT_EQ(Handler("Chem.Mol").BytesToJSON(fromJSON.GetValueBytes(molField)),
            JSONAfterBinary(mol));
  EXPECT_EQ(Handler("Chem.MolVec").BytesToJSON(fromJSON.GetValueBytes(molsField)),
            "[null," + JSONAfterBinary(*mols[1]) + "]");
}

}  // namespace qzmolfieldtypes_test
