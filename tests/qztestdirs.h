// Where the tests find their files: the committed fixtures, the real files of other projects, the
// build tree's test folder and the peers' interpreter. Every test batch includes this header first,
// so the test sources use the names below without including it.
#ifndef QZ_TESTS_QZTESTDIRS_H
#define QZ_TESTS_QZTESTDIRS_H

namespace QZTestDirs {

const char* TestData();    // tests/data of the source tree
const char* RealData();    // ../shared/data/real beside the source tree; may be absent
const char* BuildTests();  // the build tree's tests folder, where peer dumps are written
const char* PeerPython();  // Python 3 with RDKit and Open Babel

}  // namespace QZTestDirs

#define QZ_TEST_DATA_DIR QZTestDirs::TestData()
#define QZ_REAL_DATA_DIR QZTestDirs::RealData()

#endif
