// The rotor record of a molecule's "QZMolBase" group: which bonds are rotors of a torsion-coded
// molecule, and on which side each one turns. The mark itself is the bond's generic datum
// "__rotorTag__", an ordered pair of atom indices whose second atom's side moves.
#ifndef QZ_CHEM_FORMATS_BINARY_QZBROTORRECORD_H
#define QZ_CHEM_FORMATS_BINARY_QZBROTORRECORD_H

#include <cstdint>  // for uint32_t, uint64_t
#include <utility>  // for std::pair

#include "chem/formats/binary/qzbmolrecords.h"  // for QZChem::QZMolChildReadFxn
#include "chem/model/qzmolbase.h"               // for QZChem::QZMolBase

namespace QZChem {

using QZRotorPair = std::pair<uint32_t, uint32_t>;

// The tag id of "__rotorTag__", interned on first use.
uint32_t QZBGetRotorTag();

// A count, then per marked bond its position and 'b' when the pair starts at the bond's begin
// atom, 'e' when at its end atom. Read: CheckFailed for another side byte, IncorrectSize when the
// entries end before the count; a bond that does not exist is passed over with the warning "rotor
// bond not found". Write: false, with the warning "Corrupted rotor data", for a pair that is not
// the bond's two atoms in one order or the other. A "__rotorTag__" datum of another type is no
// rotor mark: it is reported as a data type mismatch and left out.
struct QZMolRotor {
  static constexpr const char* Name = "QZMolRotor";
  static QZSystem::QZBReturn Read(QZPlatform::qzistream& stream, QZMolBase& mol, uint64_t length,
                                  QZSystem::QZBinaryIOHandler& handler);
  static bool Write(QZPlatform::qzostream& stream, const QZMolBase& mol,
                    QZSystem::QZBinaryIOHandler& handler);
};
using QZMolRotorReadFxn = QZMolChildReadFxn<QZMolRotor>;
using QZMolRotorWriteFxn = QZMolChildWriteFxn<QZMolRotor>;

}  // namespace QZChem

#endif
