// The molecules of a file for the test tools: Maestro files through the Maestro reader, every
// other file through the molecule streams, at most a given number of each.
#ifndef QZ_TESTS_TOOLS_QZFILEMOLECULES_H
#define QZ_TESTS_TOOLS_QZFILEMOLECULES_H

#include <cstddef>  // for size_t
#include <memory>   // for std::unique_ptr
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/model/qzgraphmolecule.h"  // for QZChem::QZGraphMolecule

namespace QZFileMolecules {

using Molecules = std::vector<std::unique_ptr<QZChem::QZGraphMolecule>>;

// Whether the name ends as a Maestro file's does (".mae", ".maegz", ".mae.gz").
bool IsMaestroName(const std::string& path);

// The first entries of a Maestro file, at most most; those before an entry that fails are kept.
Molecules ReadMaestro(const std::string& path, size_t most);

// The first molecules of a file, at most most. Deliberately broken files warn, which is not what
// the tools look at: the messages are kept from the error handler.
Molecules ReadFile(const std::string& path, size_t most);

}  // namespace QZFileMolecules

#endif  // QZ_TESTS_TOOLS_QZFILEMOLECULES_H
