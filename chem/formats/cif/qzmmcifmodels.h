// Later models of an entry written to one output: they continue the atom-site table of the block
// that the entry's first model began, so that an NMR entry stays one block, its models numbered.
#ifndef QZ_CHEM_FORMATS_CIF_QZMMCIFMODELS_H
#define QZ_CHEM_FORMATS_CIF_QZMMCIFMODELS_H

#include <string>  // for std::string

#include <gemmi/cifdoc.hpp>  // for gemmi::cif::Document

namespace QZChem {

class QZMolBase;
class qzmolostream;

// The text that puts document (mol's, one block) on oms: when the last block oms was given is
// the same entry (the same block name, or any when mol has no title, as a PDB file's later models
// have none), its atom-site table ends that block, has the same columns, and stopped at a lower
// model number than the one document's atom sites begin with, only document's atom-site rows,
// their ids counted on from that table's; otherwise the whole document. Either way oms remembers
// the entry for the next molecule. The anisotropic table of a continuable entry is taken out of
// document and held by oms's writer state with those of the later models (their site ids renamed
// as written), and written after the atom sites when the entry ends (qzmolostream::WriterState).
std::string QZMMCIFTextForOutput(qzmolostream& oms, gemmi::cif::Document& document,
                                 const QZMolBase& mol);

}  // namespace QZChem

#endif
