// The standard registration of a QZBinaryIOHandler: which readers and writers a molecule stream's
// handler holds, chosen bit by bit from two masks.
#include <string>  // for std::string

#include "chem/formats/binary/qzbannotationrecords.h"  // for QZSystem::QZBRegisterAnnotationFunctions
#include "chem/formats/binary/qzbanisourecord.h"       // for QZChem::QZMolAnisouReadFxn
#include "chem/formats/binary/qzbbitvectorrecord.h"    // for QZChem::QZBitVectorReadFxn
#include "chem/formats/binary/qzbgenericdata.h"        // for QZSystem::QZBasePODReadFxn
#include "chem/formats/binary/qzbgroupfxn.h"           // for QZSystem::QZGroupReadFxn
#include "chem/formats/binary/qzbinaryiohandler.h"
#include "chem/formats/binary/qzbconfdatarecords.h"    // for QZChem::QZMCMolConfSDDataReadFxn
#include "chem/formats/binary/qzbkeyvaluerecords.h"    // for QZChem::QZMolSDDataReadFxn
#include "chem/formats/binary/qzbmcmolgroup.h"         // for QZChem::QZMCMolBaseReadFxn
#include "chem/formats/binary/qzbmcmolrecords.h"       // for QZChem::QZMCMolCartConfReadFxn
#include "chem/formats/binary/qzbmolct.h"              // for QZChem::QZMolCTReadFxn
#include "chem/formats/binary/qzbmolgroup.h"           // for QZChem::QZMolBaseReadFxn
#include "chem/formats/binary/qzbmolobjectdata.h"      // for QZSystem::QZBObjectData<QZGraphMol>, <QZMol>
#include "chem/formats/binary/qzbmolrecords.h"         // for QZChem::QZMolTitleReadFxn
#include "chem/formats/binary/qzbobjectdata.h"         // for QZSystem::QZBAddObjectDataFunctions
#include "chem/formats/binary/qzbqmolrecords.h"        // for QZChem::QZBRegisterQueryReaders
#include "chem/formats/binary/qzbresiduerecords.h"     // for QZChem::QZMolResidueReadFxn
#include "chem/formats/binary/qzbrotorrecord.h"        // for QZChem::QZMolRotorReadFxn
#include "chem/formats/binary/qzbscreenrecords.h"      // for QZChem::QZSubSearchScreenReadFxn
#include "chem/formats/binary/qzbstylerecord.h"        // for QZChem::QZMolStyleReadFxn
#include "chem/formats/binary/qzbrxnrecord.h"          // for QZChem::QZMolRxnComponentReadFxn
#include "chem/search/screenbase/qzsubsearchscreen.h"  // for QZChem::QZSubSearchScreen
#include "foundation/qzbitvector.h"                    // for QZSystem::QZBitVector
#include "foundation/qzcontainer.h"                    // for QZSystem::QZContainer
#include "foundation/qzerrorhandler.h"                 // for QZSystem::QZErrorHandler
#include "foundation/qzheader.h"                       // for QZSystem::QZHeader

namespace QZSystem {

namespace {

using QZChem::QZMolBase;

// The starting point of RegisterDefaults. Read as a number with bit 0 lowest, F87E has bits 1 to 6
// and 11 to 15 set: the standard readers, the molecule writers and the base-group writer are on,
// while torsion keeping, the integer types and the compression bits are off.
constexpr const char* kDefaultMask = "0000F87E";

// Bit positions, not mask values. ReadStandard and KeepTorsions are looked up in the read mask,
// the others in the write mask. Bits without a name here still reach the grid registration, which
// gets both masks whole.
enum MaskBit : unsigned {
  ReadStandard = 1,
  WriteMolecules = 2,
  WriteBaseGroup = 3,
  GzipMultiConformer = 7,
  KeepTorsions = 8,
  WriteAtomIntTypes = 9,
  WriteBondIntTypes = 10,
  CompressedFloatTorsions = 16,
  ZstdMultiConformer = 17,
};

// A mask in the bit vector's text form (a plain hexadecimal number is one too). A text that is no
// bit vector selects nothing.
QZBitVector ParseMask(const char* text, const char* which) {
  QZBitVector mask;
  if (!mask.SetFromText(text)) {
    QZErrorHandler::Warning(
        "RegisterDefaultsByMask: the %s mask \"%s\" is not a bit vector's text; it selects nothing",
        which, text);
  }
  return mask;
}

// A bit at or past the mask's size is clear.
bool Has(const QZBitVector& mask, unsigned bit) { return mask.IsBitSet(bit); }

// Adds the readers for single-molecule records, all of them under the one ReadStandard bit. The
// function objects are temporaries that end with their statements, so whatever the handler keeps
// must be its own by then.
void RegisterMoleculeReaders(QZBinaryIOHandler& handler) {
  handler.AddReader(QZChem::QZMolBaseReadFxn(), false);
  handler.AddReader(QZChem::QZMolTitleReadFxn(), false);
  handler.AddReader(QZChem::QZMolCTReadFxn(), false);
  handler.AddReader(QZChem::QZMolFloatCoordReadFxn(), false);
  handler.AddReader(QZChem::QZMolAtomNamesReadFxn(), false);
  handler.AddReader(QZChem::QZMolAtomTypesReadFxn(), false);
  handler.AddReader(QZChem::QZMolAtomIntTypeReadFxn(), false);
  handler.AddReader(QZChem::QZMolBondIntTypeReadFxn(), false);
  handler.AddReader(QZChem::QZMolResidueReadFxnV3(), false);
  handler.AddReader(QZChem::QZMolResidueReadFxnV2(), false);
  handler.AddReader(QZChem::QZMolResidueReadFxn(), false);
  handler.AddReader(QZChem::QZMolPartialChargeReadFxn(), false);
  handler.AddReader(QZChem::QZMolEnergyReadFxn(), false);
  handler.AddReader(QZChem::QZMolRadiiReadFxn(), false);
  handler.AddReader(QZChem::QZMolAnisouReadFxn(), false);
  handler.AddReader(QZChem::QZMolDimensionReadFxn(), false);
  handler.AddReader(QZChem::QZMolRotorReadFxn(), false);
  handler.AddReader(QZBasePODReadFxn<QZBase>(), false);
  handler.AddReader(QZBasePODReadFxn<QZMolBase>(), false);
  handler.AddReader(QZChem::QZMolSDDataReadFxn(), false);
  handler.AddReader(QZChem::QZMolPDBDataReadFxn(), false);
  handler.AddReader(QZChem::QZMolCIFBlockReadFxn(), false);
  handler.AddReader(QZChem::QZMolAtomPODReadFxn(), false);
  handler.AddReader(QZChem::QZMolBondPODReadFxn(), false);
  handler.AddReader(QZChem::QZMolStyleReadFxn(), false);
  handler.AddReader(QZChem::QZMolQZGroupBaseReadFxn(), false);
  handler.AddReader(QZChem::QZMolQZGroupPODReadFxn(), false);
  handler.AddReader(QZChem::QZMolRxnComponentReadFxn(), false);
  handler.AddReader(QZGroupReadFxn<QZMolBase, QZBase>("QZBase"), false);
  handler.AddReader(QZChem::QZPrimarySubSearchScreenReadFxn(), false);
}

// Rows 46-51: the keeping torsion readers leave the torsion form on the molecule, the Default
// ones turn it into plain Cartesian conformers after reading.
void RegisterTorsionReaders(QZBinaryIOHandler& handler, bool keep) {
  using namespace QZChem;
  // Each call adds one of the two sets of six. They match by precision and compression, so a new
  // stored form needs a reader in both branches.
  if (keep) {
    handler.AddReader(QZMCMolConfTorsionsCompressedReadFxn(), false);
    handler.AddReader(QZMCMolConfTorsionsHalfFloatCompressedReadFxn(), false);
    handler.AddReader(QZMCMolConfTorsionsDoubleCompressedReadFxn(), false);
    handler.AddReader(QZMCMolConfTorsionsReadFxn(), false);
    handler.AddReader(QZMCMolConfTorsionsHalfFloatReadFxn(), false);
    handler.AddReader(QZMCMolConfTorsionsDoubleReadFxn(), false);
  } else {
    handler.AddReader(QZMCMolConfTorsionsDefaultCompressedReadFxn(), false);
    handler.AddReader(QZMCMolConfTorsionsHalfFloatDefaultCompressedReadFxn(), false);
    handler.AddReader(QZMCMolConfTorsionsDoubleDefaultCompressedReadFxn(), false);
    handler.AddReader(QZMCMolConfTorsionsDefaultReadFxn(), false);
    handler.AddReader(QZMCMolConfTorsionsHalfFloatDefaultReadFxn(), false);
    handler.AddReader(QZMCMolConfTorsionsDoubleDefaultReadFxn(), false);
  }
}

void RegisterMultiConformerReaders(QZBinaryIOHandler& handler, bool keepTorsions) {
  using namespace QZChem;
  handler.AddReader(QZMCMolCartConfReadFxn(), false);
  handler.AddReader(QZMCMolCartConfHalfFloatReadFxn(), false);
  handler.AddReader(QZMCMolCartConfDoubleReadFxn(), false);
  // One reader class under three record names. No compression bit is tested here, so a handler
  // gets all three readers whichever form its own writer produces.
  handler.AddReader(QZMCMolBaseReadFxn(QZMCMolRecordName), false);
  handler.AddReader(QZMCMolBaseReadFxn(QZMCMolGzipRecordName), false);
  handler.AddReader(QZMCMolBaseReadFxn(QZMCMolZstdRecordName), false);
  handler.AddReader(QZMCMolConfPODReadFxn(), false);
  handler.AddReader(QZMCMolConfSDDataReadFxn(), false);
  handler.AddReader(QZMCMolConfPDBDataReadFxn(), false);
  handler.AddReader(QZMCMolConfCIFBlockReadFxn(), false);
  handler.AddReader(QZMCMolConfEnergyReadFxn(), false);
  handler.AddReader(QZMCMolConfDimensionReadFxn(), false);
  handler.AddReader(QZMCMolStyleReadFxn(), false);
  handler.AddReader(QZMCMolQZGroupBaseReadFxn(), false);
  handler.AddReader(QZMCMolQZGroupPODReadFxn(), false);
  handler.AddReader(QZMCMolRxnComponentReadFxn(), false);
  RegisterTorsionReaders(handler, keepTorsions);
  handler.AddReader(QZMCMolBaseGroupReadFxn(), false);
}

// Rows 53-56 of the standard readers, after the multi-conformer ones.
void RegisterBaseAndQueryReaders(QZBinaryIOHandler& handler) {
  // The name "QZBase" gets one reader per first template argument: the one for QZMolBase came with
  // the molecule readers, those for QZContainer and QZBase follow here.
  handler.AddReader(QZGroupReadFxn<QZContainer, QZBase>("QZBase"), false);
  handler.AddReader(QZGroupReadFxn<QZBase, QZBase>("QZBase"), false);
  QZChem::QZBRegisterQueryReaders(handler);
}

// Adds the readers and writers of containers and headers. Both follow one pattern: a collecting
// writer receives its base part before it is handed over, then come the readers for the group and
// its generic data, and last the object-data functions. RegisterDefaultsByMask calls this under no
// mask bit, so a handler has these functions even when both masks select nothing.
void RegisterContainerFunctions(QZBinaryIOHandler& handler) {
  QZCollectWriteFxn<QZContainer> writer("QZContainer");
  writer.Add(QZBaseWriteFxn<QZContainer>());
  handler.AddWriter(writer, false);
  handler.AddReader(QZGroupReadFxn<QZContainer, QZContainer>("QZContainer"), false);
  handler.AddReader(QZBasePODReadFxn<QZContainer>(), false);
  // The object data of QZGraphMol and QZMol is registered here rather than with the molecule
  // writers, so it does not depend on WriteMolecules.
  QZBAddObjectDataFunctions<QZChem::QZGraphMol>(handler, "QZBaseQZGraphMol");
  QZBAddObjectDataFunctions<QZChem::QZMol>(handler, "QZBaseQZMol");
  QZBAddObjectDataFunctions<QZContainer>(handler, "QZBaseQZContainer");
  QZCollectWriteFxn<QZHeader> headerWriter("QZHeader");
  headerWriter.Add(QZBaseWriteFxn<QZHeader>());
  handler.AddWriter(headerWriter, false);
  handler.AddReader(QZGroupReadFxn<QZHeader, QZHeader>("QZHeader"), false);
  handler.AddReader(QZBasePODReadFxn<QZHeader>(), false);
  QZBAddObjectDataFunctions<QZHeader>(handler, "QZBaseQZHeader");
}

// Installed by the grid code when the library loads; null before.
QZBMaskedRegistration gridRegistration = nullptr;

// The comma expression makes the call while this variable is initialized, then yields true; the
// value itself carries no information.
[[maybe_unused]] const bool callbackRegistered =
    (QZBAddDefaultInitializer(&QZBRegisterDefaultsCallback), true);

}  // namespace

// Turns the two flags into one mask and passes it on for both reading and writing. useZstd counts
// only together with compress: (true, true) sets bit 17, (true, false) sets bit 7, and compress
// false clears both bits whatever useZstd says.
bool QZBinaryIOHandler::RegisterDefaults(bool compress, bool useZstd) {
  QZBitVector mask;
  mask.SetFromText(kDefaultMask);
  if (compress && useZstd) mask.SetBit(ZstdMultiConformer);
  if (compress && !useZstd) mask.SetBit(GzipMultiConformer);
  if (!compress) {
    mask.ClearBit(ZstdMultiConformer);
    mask.ClearBit(GzipMultiConformer);
  }
  std::string text;
  // The mask goes back to text so that both entry points share one path. The string outlives the
  // call below, which keeps the two pointers valid.
  mask.ToCompactText(text, 0);
  return RegisterDefaultsByMask(text.c_str(), text.c_str());
}

// Fills the handler in a fixed order, with the mask-dependent readers first and the bit vector,
// screen and annotation functions last. Nothing is cleared beforehand, so a second call adds
// everything again. The result is always true, even when a mask could not be parsed: a handler
// given two such masks still gets the container, header, bit vector, screen and annotation
// functions.
bool QZBinaryIOHandler::RegisterDefaultsByMask(const char* readMask, const char* writeMask) {
  const QZBitVector read = ParseMask(readMask, "read");
  const QZBitVector write = ParseMask(writeMask, "write");
  if (Has(read, ReadStandard)) {
    RegisterMoleculeReaders(*this);
    RegisterMultiConformerReaders(*this, Has(read, KeepTorsions));
    RegisterBaseAndQueryReaders(*this);
  }
  // Both bits are needed: WriteBaseGroup alone adds nothing here, and WriteMolecules alone leaves
  // out this "QZBase" writer.
  if (Has(write, WriteMolecules) && Has(write, WriteBaseGroup)) {
    QZCollectWriteFxn<QZBase> base("QZBase");
    base.Add(QZBasePODWriteFxn());
    AddWriter(base, false);
  }
  RegisterContainerFunctions(*this);
  if (Has(write, WriteMolecules)) {
    AddWriter(*QZChem::QZBMakeMolWriter(Has(write, WriteAtomIntTypes),
                                        Has(write, WriteBondIntTypes)),
              false);
    // The compression bits are passed on as they stand. A caller of RegisterDefaultsByMask can set
    // both, and the choice between them is then left to QZBMakeMCMolWriter.
    AddWriter(*QZChem::QZBMakeMCMolWriter(Has(write, GzipMultiConformer),
                                          Has(write, ZstdMultiConformer),
                                          Has(write, CompressedFloatTorsions)),
              false);
    QZChem::QZBRegisterQueryWriters(*this);
  }
  // Skipped until the grid code has installed its function. It receives the parsed masks, so it
  // can act on bits that MaskBit does not name.
  if (gridRegistration) gridRegistration(*this, read, write);
  AddReader(QZChem::QZBitVectorReadFxn(), false);
  AddWriter(QZChem::QZBitVectorWriteFxn(), false);
  QZBAddObjectDataFunctions<QZBitVector>(*this, "QZBaseQZBitVector");
  AddReader(QZChem::QZSubSearchScreenReadFxn(), false);
  AddWriter(QZChem::QZSubSearchScreenWriteFxn(), false);
  QZBAddObjectDataFunctions<QZChem::QZSubSearchScreen>(*this, "QZBaseQZSubSearchScreen");
  QZBRegisterAnnotationFunctions(*this);
  return true;
}

// Replaces the one function kept for the process; null switches the grid step off. Handlers filled
// earlier are not touched, so the grid functions reach only registrations made after this call.
void QZBSetGridRegistration(QZBMaskedRegistration registration) {
  gridRegistration = registration;
}

// Gives a handler the standard set with both compression bits clear, so multi-conformer writing is
// registered without gzip or zstd. The result of RegisterDefaults can be dropped because it is
// always true.
bool QZBRegisterDefaultsCallback(QZBinaryIOHandler& handler) {
  handler.RegisterDefaults(false, false);
  return true;
}

}  // namespace QZSystem
