// Reading and writing molecules: what a program that converts molecule files needs. Open a
// qzmolistream or qzmolostream on a file name (its extension chooses the format, a final ".gz"
// gzip), read each molecule into a QZGraphMol with QZReadMoleculeLoop and write it with
// QZWriteMoleculeByFormat, which returns QZWriteResult::Done when the record reached the file.
// Problems in a file arrive as warnings through the error handler, naming the file and record.
#ifndef QZ_API_QZMOLIO_H
#define QZ_API_QZMOLIO_H

#include "chem/formats/dispatch/qzreadmolecule.h"   // QZReadMoleculeLoop, QZReadMolecule
#include "chem/formats/dispatch/qzwritemolecule.h"  // QZWriteMoleculeByFormat, QZWriteMolecule
#include "chem/formats/smiles/qzsmilesline.h"        // QZSmilesToMolecule
#include "chem/io/qzformat.h"                        // format ids, names, extensions, flavors
#include "chem/io/qzmolstream.h"                     // qzmolistream, qzmolostream
#include "chem/io/qzwriteresult.h"                   // QZWriteResult
#include "chem/model/qzatombase.h"                   // QZAtomBase
#include "chem/model/qzbondbase.h"                   // QZBondBase
#include "chem/model/qzformula.h"                    // QZMolecularFormulaText
#include "chem/model/qzgraphmol.h"                   // QZGraphMol
#include "chem/model/qzmolbase.h"                    // QZMolBase

#endif
