// The mmCIF writer: a molecule as mmCIF (PDBx) text, a macromolecular document for two or more
// residues (or one whose atom names repeat, or that has a stored cell) and a chemical-component
// document otherwise, with the CIF metadata stored on the
// molecule merged in and the category groups the options name regenerated from the molecule.
#ifndef QZ_CHEM_FORMATS_CIF_QZMMCIFWRITER_H
#define QZ_CHEM_FORMATS_CIF_QZMMCIFWRITER_H

#include <cstddef>  // for size_t
#include <cstdint>  // for uint32_t
#include <string>   // for std::string

#include <gemmi/cifdoc.hpp>  // for gemmi::cif::Document

namespace QZChem {

class QZCIFOptions;
class QZMolBase;
class qzmolostream;

// Flavor bit 0x1 regenerates entities, components, cell, symmetry and structure annotations.
// False, with the warning "Unable to write <title> to a <format name>", when the text cannot be
// made or the stream fails.
bool QZWriteMMCIF(qzmolostream& oms, const QZMolBase& mol, uint32_t flavor);
// The whole text; false, with a warning naming the cause and text left empty, when the stored
// metadata cannot be read or gemmi refuses the structure.
bool QZMakeMMCIFText(const QZMolBase& mol, std::string& text, size_t& length,
                     const QZCIFOptions& options);
bool QZMakeMMCIFText(const QZMolBase& mol, std::string& text, const QZCIFOptions& options);
// Drops the pairs without tag and the loops without values of the first block, which gemmi's
// update leaves where it replaced categories.
void QZRemoveEmptyItems(gemmi::cif::Document& document);

}  // namespace QZChem

#endif
