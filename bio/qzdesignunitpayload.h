// The payload of the "QZDesignUnitData_v1" record: the fields of a design unit in the marked
// encoding, in a fixed order (title, component tags, components, component lists, target id, site
// residues, structure data, site quality, transforms, flag, symmetry number, alternate location,
// word, receptor), optional fields behind a present flag.
#ifndef QZ_BIO_QZDESIGNUNITPAYLOAD_H
#define QZ_BIO_QZDESIGNUNITPAYLOAD_H

#include <cstdint>  // for uint32_t

#include "chem/formats/binary/qzbinaryiohandler.h"  // for QZSystem::QZBinaryIOHandler
#include "chem/formats/binary/qzbreturn.h"          // for QZSystem::QZBReturn
#include "foundation/qzstream.h"                    // for QZPlatform::qzistream, qzostream

namespace QZBio {

class QZDesignUnit;

// The receptor, when valid, as the nested record of the handler's first writer for receptors.
// False when a value, a component molecule or the receptor could not be written; what was
// written to out is then incomplete, so callers write into a scratch stream.
bool QZWriteDesignUnitPayload(QZPlatform::qzostream& out, const QZDesignUnit& unit,
                              QZSystem::QZBinaryIOHandler& handler);

// Reads size payload bytes from in into unit, adding to what it holds. Success also for a payload
// that ends after the word (no receptor); bytes after the receptor are ignored. CheckFailed for
// every value, molecule or receptor record that cannot be read; the fields read before it stay.
QZSystem::QZBReturn QZReadDesignUnitPayload(QZPlatform::qzistream& in, uint32_t size,
                                            QZDesignUnit& unit,
                                            QZSystem::QZBinaryIOHandler& handler);

}  // namespace QZBio

#endif
