// Helpers of the grid record tests: a binary handler with every default record function, and a
// grid written as one record of its class and read back from such bytes.
#ifndef QZ_TESTS_GRID_QZGRIDRECORDTESTING_H
#define QZ_TESTS_GRID_QZGRIDRECORDTESTING_H

#include <gtest/gtest.h>

#include <string>  // for std::string

#include "chem/formats/binary/qzbinaryiohandler.h"  // for QZSystem::QZBinaryIOHandler
#include "chem/formats/binary/qzbreadrecord.h"      // for QZSystem::QZBReadRecord, QZBWriteAs
#include "chem/formats/binary/qzbreturn.h"          // for QZSystem::QZBReturn
#include "tests/chem/formats/binary/qzbtesting.h"

namespace QZGridRecordTesting {

inline QZSystem::QZBinaryIOHandler& Handler() {
  static QZSystem::QZBinaryIOHandler handler;
  static const bool filled = (QZSystem::QZBinaryIOHandler::RunDefaultInitializers(handler), true);
  (void)filled;
  return handler;
}

template <class G>
std::string Record(const G& grid) {
  auto out = QZBTesting::Writing();
  EXPECT_TRUE(QZSystem::QZBWriteAs<G>(*out, grid, Handler()));
  return out->Str();
}

template <class G>
QZSystem::QZBReturn ReadRecord(const std::string& bytes, G& grid) {
  auto in = QZBTesting::Reading(bytes);
  return QZSystem::QZBReadRecord<G>(*in, grid, Handler());
}

}  // namespace QZGridRecordTesting

#endif
