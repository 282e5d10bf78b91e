// Test helpers of the CDX tests: CDX documents built byte by byte (independently of the writer),
// and reading them through the molecule stream.
#ifndef QZ_TESTS_CHEM_FORMATS_CDX_QZCDXTESTING_H
#define QZ_TESTS_CHEM_FORMATS_CDX_QZCDXTESTING_H

#include <cstdint>  // for int32_t, uint16_t, uint32_t
#include <memory>   // for std::unique_ptr
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/formats/cdx/qzcdxflavors.h"         // for QZChem::QZIFlavor::CDX
#include "chem/formats/dispatch/qzreadmolecule.h"  // for QZChem::QZReadMoleculeLoop
#include "chem/io/qzformat.h"                      // for QZChem::QZFormat, QZFlavor
#include "chem/io/qzmolstream.h"                   // for QZChem::qzmolistream
#include "chem/model/qzatombase.h"                 // for QZChem::QZAtomBase
#include "chem/model/qzmolbase.h"                  // for QZChem::QZMolBase
#include "chem/model/qzmolfactory.h"               // for QZChem::QZNewMolBase
#include "foundation/qziterhandle.h"               // for QZSystem::QZIterHandle

namespace QZCDXTesting {

// The input word of the CDX row: rings perceived, abbreviations expanded.
constexpr uint32_t kDefaultIFlavor =
    QZChem::QZFlavor::PerceiveRings | QZChem::QZIFlavor::CDX::ExpandAbbreviations;

inline std::string U8(uint32_t value) { return std::string(1, static_cast<char>(value & 0xFF)); }
inline std::string U16(uint32_t value) { return U8(value) + U8(value >> 8); }
inline std::string U32(uint32_t value) { return U16(value & 0xFFFF) + U16(value >> 16); }
inline std::string I32(int32_t value) { return U32(static_cast<uint32_t>(value)); }

inline std::string Header(const std::string& version = "0100") {
  return "VjCD" + version + std::string("\x04\x03\x02\x01", 4) + std::string(16, '\0');
}
// A property with its 16-bit length.
inline std::string Prop(uint16_t tag, const std::string& data) {
  return U16(tag) + U16(static_cast<uint32_t>(data.size())) + data;
}
// A CDX string: no style runs, then the text.
inline std::string Text(const std::string& text) { return U16(0) + text; }
inline std::string Begin(uint16_t tag, uint32_t id) { return U16(tag) + U32(id); }
inline std::string End() { return U16(0); }

// A node with a 2D position (y first) and further properties.
inline std::string Node(uint32_t id, int32_t x, int32_t y, const std::string& more = "") {
  return Begin(0x8004, id) + Prop(0x0200, I32(y) + I32(x)) + more + End();
}
inline std::string Bond(uint32_t id, uint32_t begin, uint32_t end, const std::string& more = "") {
  return Begin(0x8005, id) + Prop(0x0604, U32(begin)) + Prop(0x0605, U32(end)) + more + End();
}
// A whole document: header, a page holding one fragment of the items, and the ends.
inline std::string Document(const std::string& items, const std::string& before = "") {
  return Header() + before + Begin(0x8001, 100) + Begin(0x8003, 101) + items + End() + End() +
         End();
}

struct ReadOutcome {
  std::vector<std::unique_ptr<QZChem::QZMolBase>> mols;
  int32_t errors = 0;
};

// Every molecule the stream reads from the bytes, and the failed records it counted.
inline ReadOutcome ReadAll(const std::string& bytes, uint32_t flavor = kDefaultIFlavor) {
  ReadOutcome outcome;
  QZChem::qzmolistream in;
  in.SetFormat(QZChem::QZFormat::CDX);
  in.SetFlavor(QZChem::QZFormat::CDX, flavor);
  if (!in.openstring(bytes)) return outcome;
  for (;;) {
    std::unique_ptr<QZChem::QZMolBase> mol(QZChem::QZNewMolBase(1));
    if (!QZChem::QZReadMoleculeLoop(in, *mol)) break;
    outcome.mols.push_back(std::move(mol));
  }
  outcome.errors = in.GetErrorCount();
  return outcome;
}

inline std::vector<QZChem::QZAtomBase*> Atoms(const QZChem::QZMolBase& mol) {
  std::vector<QZChem::QZAtomBase*> atoms;
  for (QZSystem::QZIterHandle<QZChem::QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    atoms.push_back(*atom);
  }
  return atoms;
}

}  // namespace QZCDXTesting

#endif
