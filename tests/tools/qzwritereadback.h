// One molecule written in one format and read back with our own reader, for the writer round-trip
// tool and the write-then-read-back fuzz target: Maestro files through the Maestro library (by a
// scratch file), FASTA records of every chain joined into one molecule, every other format
// through the molecule streams.
#ifndef QZ_TESTS_TOOLS_QZWRITEREADBACK_H
#define QZ_TESTS_TOOLS_QZWRITEREADBACK_H

#include <cstdint>  // for uint32_t
#include <memory>   // for std::unique_ptr
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/model/qzgraphmolecule.h"  // for QZChem::QZGraphMolecule

namespace QZWriteReadBack {

// One written molecule: its bytes, the write result and the last thing said while writing.
struct Written {
  bool done = false;
  std::string bytes;
  std::string message;
};

// Every format of the format table that can be written, then Maestro (QZWriteComparison::kMaestro).
std::vector<uint32_t> WritableFormats();

// Writes a copy of mol (a writer may prepare the molecule it is given); a Maestro file goes to
// scratch, whose bytes are then kept too.
Written WriteOne(const QZChem::QZGraphMolecule& mol, uint32_t format, const std::string& scratch);

// The first molecule of what the write gave, or null; its warnings are kept from the handler.
std::unique_ptr<QZChem::QZGraphMolecule> ReadBack(const Written& written, uint32_t format,
                                                  const std::string& scratch);

}  // namespace QZWriteReadBack

#endif  // QZ_TESTS_TOOLS_QZWRITEREADBACK_H
