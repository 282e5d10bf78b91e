// QZHeader: its destructor, defined here so the class's virtual table lives in the library.
#include "foundation/qzheader.h"

namespace QZSystem {

QZHeader::~QZHeader() = default;

}  // namespace QZSystem
