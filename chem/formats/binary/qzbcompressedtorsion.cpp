/*
 * Stores conformers as a reference index plus rotor torsions and rebuilds them, with both kinds of
 * value sharing one set of codes. Writing makes two passes: the first gathers and checks the
 * torsion data and counts each value, the second encodes the same values into a scratch stream.
 * Reading gets the reference conformers and the rotor list from the molecule, then decodes an
 * index and one torsion per rotor and turns the rotors in the reference coordinates. Both sides
 * therefore depend on the molecule yielding the same rotors in the same order.
 */
#include "chem/formats/binary/qzbcompressedtorsion.h"

#include <cmath>        // for std::isfinite, std::trunc
#include <cstdio>       // for std::snprintf
#include <memory>       // for std::make_unique
#include <string>       // for std::string, std::to_string
#include <type_traits>  // for std::is_same_v
#include <vector>       // for std::vector

#include "chem/formats/binary/qzbconfrecords.h"     // for QZChem::QZBGetConfTorsion and the rest
#include "chem/formats/binary/qzbconverter.h"       // for QZChem::QZBCollectRotors, QZBRotateRotor
#include "chem/formats/binary/qzbframing.h"         // for QZSystem::QZBWriteDataLength
#include "chem/formats/binary/qzbprecision.h"       // for QZChem::QZBPrecision
#include "chem/formats/binary/qzbrecordio.h"        // for QZSystem::QZBPayload, QZBWriteRecord
#include "chem/formats/binary/qzbrotorreference.h"  // for QZChem::QZBMakeRotorOffsetReference
#include "chem/formats/binary/qzhuffman.h"          // for QZSystem::QZHuffmanEncoder, Decoder
#include "chem/model/qzconfbase.h"                  // for QZChem::QZConfBase
#include "foundation/qzerrorhandler.h"              // for QZSystem::QZErrorHandler
#include "foundation/qzsstream.h"                   // for QZPlatform::qzisstream

using QZPlatform::QZHalfFloat;
using QZSystem::QZBReturn;
using QZSystem::QZErrorHandler;

namespace QZChem {

namespace {

// Indexes are coded as values of T and must survive that unchanged. An IEEE half-precision float
// holds each integer up to 2048 exactly, but not 2049.
constexpr uint32_t MaxCodedReference = 2048;

std::string FixedText(double value, int digits) {
  // Room for the longest double: 309 digits before the point, a sign, the point and 12 decimals
  // stay well below 400.
  char text[400];
  std::snprintf(text, sizeof(text), "%.*f", digits, value);
  return text;
}

// Decimals shown for a torsion in warning text; the stored value does not depend on it.
template <typename T>
int TorsionDigits() {
  return std::is_same_v<T, double> ? 12 : std::is_same_v<T, float> ? 6 : 3;
}

}  // namespace

// The output stream is touched only by the final call, because the codes are built on a scratch
// stream. An early return, whether true or false, leaves it as it was.
template <typename T>
bool QZBWriteCompressedTorsionRecord(QZPlatform::qzostream& out, const QZMCMolBase& mol,
                                     const char* name) {
  const std::vector<const QZConfBase*> confs = QZBConfsInOrder(mol);
  if (confs.empty()) return true;
  QZSystem::QZHuffmanFrequencies<T> frequencies;
  std::vector<QZConfTorsion> torsions;
  for (const QZConfBase* conf : confs) {
    torsions.push_back(QZBGetConfTorsion(*conf));
    const QZConfTorsion& torsion = torsions.back();
    // A reference of -1 is taken as a conformer without torsion data, and a single one makes the
    // whole record decline.
    if (torsion.reference == -1) return true;
    if (torsion.torsions.empty()) {
      QZErrorHandler::Warning(
          "Corrupted QZConfTorsion data, number of torsions should be greater than zero");
      return false;
    }
    if (torsion.torsions.size() != torsions.front().torsions.size()) {
      QZErrorHandler::Warning(
          "Corrupted QZConfTorsion data, number of torsions should be consistent");
      return false;
    }
    // The cast also catches other negative references: -2 becomes 4294967294 and declines like an
    // index that is too large.
    if (static_cast<uint32_t>(torsion.reference) > MaxCodedReference) return true;
    ++frequencies[QZBPrecision<T>::FromIndex(static_cast<uint32_t>(torsion.reference))];
    // Values are counted after narrowing, because the narrowed ones are what the encoder is given
    // later. Counting the doubles would leave stored values without a code.
    for (double value : torsion.torsions) ++frequencies[QZBPrecision<T>::Narrow(value)];
  }
  const QZBConverterHolder reference = QZBMakeRotorOffsetReference(mol);
  if (!reference.IsSet()) return false;
  // A reader could not rebuild such conformers: the next conformer writer takes the molecule.
  std::vector<QZBRotorEntry> rotors;
  // Comparing the first conformer's count is enough, since the loop above has made sure that the
  // others equal it.
  if (QZBCollectRotors(rotors, mol) != torsions.front().torsions.size()) return true;
  for (const QZConfTorsion& torsion : torsions) {
    if (static_cast<uint32_t>(torsion.reference) >= reference.Converter()->NumConfs()) return true;
  }

  auto payload = QZSystem::QZBScratchStream();
  QZSystem::QZBWriteDataLength(*payload, static_cast<uint32_t>(confs.size()));
  uint32_t activePosition = 0;
  {
    QZSystem::QZHuffmanEncoder<T> encoder(*payload, frequencies);
    uint64_t plainSize = 0;
    // Occurrences times value size: 10 conformers with an index and 4 torsions each make 50
    // values, or 200 bytes as float. Coding that only ties with this also declines.
    for (const auto& entry : frequencies) plainSize += uint64_t{entry.second} * sizeof(T);
    if (encoder.GetCompressedSize(frequencies) >= plainSize) return true;
    const QZConfBase* active = mol.GetActive();
    for (size_t position = 0; position < confs.size(); ++position) {
      if (confs[position] == active) activePosition = static_cast<uint32_t>(position);
      const QZConfTorsion& torsion = torsions[position];
      if (!encoder.Encode(QZBPrecision<T>::FromIndex(static_cast<uint32_t>(torsion.reference)))) {
        QZErrorHandler::Warning("Failed to encode reference conformer index: %s",
                                std::to_string(torsion.reference).c_str());
        return false;
      }
      for (double value : torsion.torsions) {
        const T stored = QZBPrecision<T>::Narrow(value);
        if (!encoder.Encode(stored)) {
          QZErrorHandler::Warning(
              "Failed to encode torsion value: %s",
              FixedText(QZBPrecision<T>::Widen(stored), TorsionDigits<T>()).c_str());
          return false;
        }
      }
    }
    // Bits still held by the encoder must reach the payload before the plain field below is
    // appended, as the reader looks for that field in the byte after the last code.
    if (!encoder.Flush()) return false;
  }
  // Position 0 is left out; the reader takes a missing field as 0.
  if (activePosition != 0) QZSystem::QZBWriteDataLength(*payload, activePosition);
  return QZSystem::QZBWriteRecord(out, name, payload->Str());
}

template <typename T>
QZBReturn QZBReadCompressedTorsionRecord(QZPlatform::qzistream& in, QZMCMolBase& mol,
                                         uint64_t length, bool keep) {
  QZSystem::QZBPayload bytes;
  if (!bytes.Read(in, length)) return QZBReturn::IncorrectSize;
  const auto body = bytes.OpenStream();
  const uint64_t confCount = QZSystem::QZBReadDataLength(*body);
  if (confCount == 0) return QZBReturn::IncorrectSize;
  const QZBConverterHolder reference = QZBMakeRotorOffsetReference(mol);
  if (!reference.IsSet()) return QZBReturn::IncorrectSize;
  QZSystem::QZHuffmanDecoder<T> decoder(*body);
  // Taken after the decoder is built and before the first Decode, so it marks where the codes
  // begin. The end of the codes is worked out from it below.
  const auto codeStart = static_cast<uint64_t>(body->Tell());
  std::vector<QZBRotorEntry> rotors;
  QZBCollectRotors(rotors, mol);
  const uint32_t atomCount = mol.GetMaxAtomIdx();
  const uint32_t referenceCount = reference.Converter()->NumConfs();
  std::vector<double> coords(3ull * atomCount);
  // The size, the count and the reference conformers have been checked by now, so a failure in one
  // of those leaves the old conformers in place.
  mol.ClearConfs();
  return QZBKeepingOneConf(mol, [&]() {
    for (uint64_t i = 0; i < confCount; ++i) {
      T value{};
      if (!decoder.Decode(value)) return QZBReturn::EndOfFile;
      // Checked before the conversion: a NaN or huge value has no integer to truncate to.
      const double index = std::trunc(QZBPrecision<T>::Widen(value));
      // With 3 reference conformers, 2.7 truncates to 2 and passes, while 3 is refused. A value of
      // -0.4 truncates to zero and passes as index 0.
      if (!std::isfinite(index) || index < 0 || index >= referenceCount) {
        QZErrorHandler::Warning("Attempting to read a reference conformer that doesn't exist");
        return QZBReturn::CorruptHeader;
      }
      QZConfTorsion torsion;
      torsion.reference = static_cast<int32_t>(index);
      if (!reference.Converter()->GetConf(coords.data(), static_cast<uint32_t>(index))) {
        return QZBReturn::CorruptHeader;
      }
      // The record holds no torsion count, so the rotor list alone decides how many values belong
      // to a conformer.
      for (const QZBRotorEntry& rotor : rotors) {
        if (!decoder.Decode(value)) return QZBReturn::EndOfFile;
        torsion.torsions.push_back(QZBPrecision<T>::Widen(value));
        if (!QZBRotateRotor(rotor, coords.data(), atomCount, torsion.torsions.back())) {
          return QZBReturn::CorruptHeader;
        }
      }
      QZConfBase* conf = mol.NewConf(coords.data());
      conf->SetDimension(3);
      if (keep) QZBSetConfTorsion(*conf, QZBGetConfTorsionTag(), torsion);
    }
    // The field after the codes starts at the byte after the last one holding code bits, however
    // far the decoder read ahead.
    const uint64_t after = codeStart + (decoder.ConsumedBits() + 7) / 8;
    uint64_t active = 0;
    // With codes starting at byte 40 and 17 bits consumed, after is 40 + 3 = 43. A record that
    // ends there has no field, and active stays 0.
    if (after < bytes.Size()) {
      auto rest = std::make_unique<QZPlatform::qzisstream>();
      rest->OpenBuffer(bytes.Data() + after, bytes.Size() - after, false);
      active = QZSystem::QZBReadDataLength(*rest);
    }
    // A position beyond the conformers falls back to the first one instead of failing the record.
    QZBActivateConf(mol, active < mol.GetMaxConfIdx() ? active : 0);
    return QZBReturn::Success;
  });
}

#define QZ_COMPRESSED_TORSION_INSTANCES(T)                                                   \
  template bool QZBWriteCompressedTorsionRecord<T>(QZPlatform::qzostream&, const QZMCMolBase&, \
                                                   const char*);                             \
  template QZBReturn QZBReadCompressedTorsionRecord<T>(QZPlatform::qzistream&, QZMCMolBase&,   \
                                                       uint64_t, bool);

// The templates are defined in this source and not in the header, so a value type that callers use
// has to be instantiated here or linking fails.
QZ_COMPRESSED_TORSION_INSTANCES(float)
QZ_COMPRESSED_TORSION_INSTANCES(double)
QZ_COMPRESSED_TORSION_INSTANCES(QZHalfFloat)

#undef QZ_COMPRESSED_TORSION_INSTANCES

}  // namespace QZChem
