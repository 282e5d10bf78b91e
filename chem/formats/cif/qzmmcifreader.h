// The mmCIF reader: one macromolecular CIF (mmCIF/PDBx) data block into one molecule per model,
// with residue records, alternate locations filtered, anisotropic displacement data, bonds from
// the block's connections and components, and the whole block kept on the first model as CIF
// metadata. The first model is the molecule read; the others are queued on the stream.
#ifndef QZ_CHEM_FORMATS_CIF_QZMMCIFREADER_H
#define QZ_CHEM_FORMATS_CIF_QZMMCIFREADER_H

#include <cstdint>  // for uint32_t
#include <string>   // for std::string
#include <vector>   // for std::vector

#include <gemmi/model.hpp>  // for gemmi::Structure

#include "chem/formats/cif/qzchemcomp.h"  // for QZChem::QZChemComp

namespace QZChem {

class QZMolBase;
class qzmolistream;

// True when the block was converted. Every error of the parser or the structure (gemmi's
// exceptions, whatever their type) is a warning naming the cause and false.
bool QZReadMMCIF(qzmolistream& ims, QZMolBase& mol, const std::string& blockName,
                 const std::string& blockText, uint32_t flavor);
// mol becomes the first model, with blockText appended to its stored CIF text; every further
// model is queued on ims with its perception done (the read loop hands queued records out as they
// are). Every model gets its bonds, and QZMMCIFStatedChargesMark when charges says so.
enum class QZMMCIFCharges { Unstated, Stated };
void QZMolFromMMCIFStructure(qzmolistream& ims, QZMolBase& mol, const gemmi::Structure& structure,
                             uint32_t flavor, const std::vector<QZChemComp>& components,
                             const std::string& blockText, QZMMCIFCharges charges);

}  // namespace QZChem

#endif
