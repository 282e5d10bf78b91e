// 2D layout and the line notations written from it: QZGenerate2DCoordinates places the atoms of a
// molecule in the plane, QZCreateSmilesString writes its SMILES (canonical with
// QZOFlavor::SMILES::CanonicalOrder) and QZCreateInChI its InChI or InChIKey.
#ifndef QZ_API_QZDEPICT_H
#define QZ_API_QZDEPICT_H

#include "api/qzmolio.h"                         // molecules and the streams that write them
#include "chem/depict/qzgenerate2d.h"            // QZGenerate2DCoordinates
#include "chem/formats/inchi/qzinchicreate.h"    // QZCreateInChI
#include "chem/formats/inchi/qzinchioptions.h"   // QZInChIOptions
#include "chem/smiles/qzsmilesflavor.h"          // QZOFlavor::SMILES
#include "chem/smiles/qzsmileswriter.h"          // QZCreateSmilesString

#endif
