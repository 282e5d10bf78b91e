// A stream of texts held in memory followed by the rest of another stream: how the text of a
// Maestro input that was cut into pieces is read again as one text from a piece on.
#ifndef QZ_MAESTRO_QZMAESTROJOINEDTEXT_H
#define QZ_MAESTRO_QZMAESTROJOINEDTEXT_H

#include <istream>  // for std::istream
#include <memory>   // for std::shared_ptr
#include <vector>   // for std::vector

#include "maestro/qzmaestrotextbytes.h"  // for QZMaestro::MaestroTextBytes

namespace QZMaestro {

// The texts in order, then whatever tail still gives; tail may be null. Read through its buffer's
// sgetn, as MakeMaeparserInput reads; the tail's buffer is asked directly, so that its read
// errors arrive as they were thrown.
std::shared_ptr<std::istream> MakeJoinedText(std::vector<MaestroTextBytes> texts,
                                             std::shared_ptr<std::istream> tail);

}  // namespace QZMaestro

#endif
