// Later models of an entry written to one output: they continue the atom-site table of the block
// that the entry's first model began, so that an NMR entry stays one block, its models numbered.
#ifndef QZ_CHEM_FORMATS_CIF_QZMMCIFMODELS_H
#define QZ_CHEM_FORMATS_CIF_QZMMCIFMODELS_H

#include <gemmi/cifdoc.hpp>  // for gemmi::cif::Document

namespace QZChem {

class QZMMCIFAtomSites;
class QZMolBase;
class qzmolostream;

// Puts document (mol's, one block) with its atom sites (none when null) on oms: when the last block
// oms was given is the same entry (the same block name, or any when mol has no title, as a PDB
// file's later models have none), whose atom-site table ends that block and stopped at a lower
// model number than the one sites begin with, only the rows of sites, their ids counted on from
// that table's; otherwise the whole document. Either way oms remembers the entry for the next
// molecule. The anisotropic displacements of an entry that later models can continue must not
// interrupt its atom sites: their place is taken out of document, and oms's writer state holds
// the rows of every model (their site ids as written) and writes them after the atom sites when
// the entry ends (qzmolostream::WriterState). A block whose name the output holds already is
// renamed name_2, name_3...: readers refuse a document that repeats a block name.
void QZWriteMMCIFForOutput(qzmolostream& oms, gemmi::cif::Document& document,
                           const QZMMCIFAtomSites* sites, const QZMolBase& mol);

}  // namespace QZChem

#endif
