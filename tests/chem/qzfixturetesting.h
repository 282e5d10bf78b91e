// Loading the committed JSON fixtures that peer programs generated once, so that tests compare with
// those programs without needing them at run time.
#ifndef QZ_TESTS_CHEM_QZFIXTURETESTING_H
#define QZ_TESTS_CHEM_QZFIXTURETESTING_H

#include <string>  // for std::string

#include <rapidjson/document.h>  // for rapidjson::Document

#include "foundation/qzjsondocument.h"        // for QZSystem::QZJSONParseDocument
#include "tests/foundation/qzstreamtesting.h"  // for QZStreamTesting::ReadFile

namespace QZFixtureTesting {

// Parses the fixture at path (relative to the test data folder) into document; false when it is
// missing or not JSON, so a test can fail with a message instead of crashing on an empty document.
inline bool LoadFixture(const std::string& path, rapidjson::Document& document) {
  return QZSystem::QZJSONParseDocument(
      document, QZStreamTesting::ReadFile(std::string(QZ_TEST_DATA_DIR) + "/" + path));
}

}  // namespace QZFixtureTesting

#endif
