/*
 * Reads and writes the group record that holds a whole molecule. Reading loads the group's bytes
 * into a payload, opens a stream on it and hands one child record after another to
 * QZBReadMolRecord, all of them filling the same molecule. Writing goes through a collecting
 * writer that QZBMakeMolWriter fills with one function object per child kind. The two sides are
 * tied by order: children that look up atoms, bonds or groups can be read back only after the
 * child that creates them.
 */
#include "chem/formats/binary/qzbmolgroup.h"

#include "chem/formats/binary/qzbanisourecord.h"  // for QZChem::QZMolAnisouWriteFxn
#include "chem/formats/binary/qzbframing.h"      // for QZSystem::QZBAtEnd
#include "chem/formats/binary/qzbkeyvaluerecords.h"  // for QZChem::QZMolSDDataWriteFxn
#include "chem/formats/binary/qzbmolct.h"        // for QZChem::QZMolCTWriteFxn
#include "chem/formats/binary/qzbmoldispatch.h"  // for QZChem::QZBReadMolRecord
#include "chem/formats/binary/qzbmolrecords.h"   // for QZChem::QZMolTitleWriteFxn
#include "chem/formats/binary/qzbmolsequence.h"  // for QZChem::QZBSequenceCache
#include "chem/formats/binary/qzbrecordio.h"     // for QZSystem::QZBPayload
#include "chem/formats/binary/qzbresiduerecords.h"  // for QZChem::QZMolResidueWriteFxnV3, V2
#include "chem/formats/binary/qzbrotorrecord.h"     // for QZChem::QZMolRotorWriteFxn
#include "chem/formats/binary/qzbscreenrecords.h"   // for QZChem::QZPrimarySubSearchScreenWriteFxn
#include "chem/formats/binary/qzbstylerecord.h"     // for QZChem::QZMolStyleWriteFxn
#include "chem/formats/binary/qzbrxnrecord.h"       // for QZChem::QZMolRxnComponentWriteFxn

namespace QZChem {

QZSystem::QZBReturn QZMolBaseReadFxn::Read(QZPlatform::qzistream& stream, QZMolBase& mol,
                                           uint64_t length,
                                           QZSystem::QZBinaryIOHandler& handler) const {
  QZSystem::QZBPayload payload;
  if (!payload.Read(stream, length)) return QZSystem::QZBReturn::IncorrectSize;
  // The dimension record is left out when the dimension is 3, so its absence has to mean 3.
  mol.SetDimension(3);
  const auto children = payload.OpenStream();
  // One cache serves the whole loop and is told of each record before that record is read.
  QZBSequenceCache sequence(mol);
  QZSystem::QZBReturn result = QZSystem::QZBReturn::Success;
  while (result == QZSystem::QZBReturn::Success && !QZSystem::QZBAtEnd(*children)) {
    sequence.NextRecord();
    result = QZBReadMolRecord(*children, mol, handler);
  }
  return result;
}

std::unique_ptr<QZSystem::QZCollectWriteFxn<QZMolBase>> QZBMakeMolWriter(bool atomIntTypes,
                                                                         bool bondIntTypes) {
  auto writer = std::make_unique<QZSystem::QZCollectWriteFxn<QZMolBase>>("QZMolBase");
  writer->Add(QZSystem::QZTransmogWriteFxn<QZMolBase, QZSystem::QZBase>());
  writer->Add(QZMolTitleWriteFxn());
  // The connection table goes ahead of the per-atom and per-bond arrays, whose readers compare
  // their element count with the molecule's atom or bond count.
  writer->Add(QZMolCTWriteFxn());
  writer->Add(QZMolAtomNamesWriteFxn());
  writer->Add(QZMolAtomTypesWriteFxn());
  if (atomIntTypes) writer->Add(QZMolAtomIntTypeWriteFxn());
  if (bondIntTypes) writer->Add(QZMolBondIntTypeWriteFxn());
  writer->Add(QZMolResidueWriteFxnV3());
  writer->Add(QZMolResidueWriteFxnV2());
  writer->Add(QZMolSDDataWriteFxn());
  writer->Add(QZMolPDBDataWriteFxn());
  writer->Add(QZMolCIFBlockWriteFxn());
  writer->Add(QZMolPartialChargeWriteFxn());
  writer->Add(QZMolEnergyWriteFxn());
  writer->Add(QZMolRadiiWriteFxn());
  writer->Add(QZMolAnisouWriteFxn());
  writer->Add(QZMolAtomPODWriteFxn());
  writer->Add(QZMolBondPODWriteFxn());
  writer->Add(QZMolFloatCoordWriteFxn());
  // Reading coordinates sets the dimension to 3, so this record must follow them or a 2D molecule
  // would come back as 3D.
  writer->Add(QZMolDimensionWriteFxn());
  writer->Add(QZMolRotorWriteFxn());
  writer->Add(QZMolStyleWriteFxn());
  writer->Add(QZMolQZGroupBaseWriteFxn());
  // Its entries name groups by position, so the groups must have been read already.
  writer->Add(QZMolQZGroupPODWriteFxn());
  writer->Add(QZMolRxnComponentWriteFxn());
  writer->Add(QZPrimarySubSearchScreenWriteFxn());
  writer->Add(QZSystem::QZUnknownDataWriteFxn<QZMolBase>());
  return writer;
}

}  // namespace QZChem
