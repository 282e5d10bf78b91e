// A MaestroMol as the maeparser block "f_m_ct" with its "m_atom" and "m_bond" tables, ready to be
// written.
#ifndef QZ_MAESTRO_QZMAESTROCTBLOCK_H
#define QZ_MAESTRO_QZMAESTROCTBLOCK_H

#include <memory>  // for std::shared_ptr

#include "maestro/qzmaestroquotedvalues.h"  // for QZMaestro::MaestroQuotedValues
#include "maestro/qzmaestrorecords.h"       // for QZMaestro::MaestroMol

namespace schrodinger {
namespace mae {
class Block;
}
}  // namespace schrodinger

namespace QZMaestro {

// The block is built in full before anything is written. MaestroConvertError, with nothing built,
// for a key that is no Maestro key, a value that does not read back as its key's type, a real that
// is not finite and a bond index outside the record's atoms. String values that need quotes which
// maeparser would not give them are held in quoted, to be put back into the written text.
std::shared_ptr<schrodinger::mae::Block> BuildMaestroCtBlock(const MaestroMol& mol,
                                                             MaestroQuotedValues& quoted);

}  // namespace QZMaestro

#endif
