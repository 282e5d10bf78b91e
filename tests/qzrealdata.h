// Tests over the real files of other projects (../shared/data/real): without them a test skips,
// but under CI (CI=true) it fails, as CI must check them. The peer dumps these tests compare with
// are written into the build tree by CTest's setup steps, or by the test itself when it runs on its
// own.
#ifndef QZ_TESTS_QZREALDATA_H
#define QZ_TESTS_QZREALDATA_H

#include <gtest/gtest.h>

#include <sys/stat.h>  // for stat

#include <cstdlib>  // for std::getenv, std::system
#include <cstring>  // for std::strcmp
#include <string>   // for std::string

#include "tests/qztestdirs.h"

namespace QZRealData {

inline bool RequiredByCI() {
  const char* ci = std::getenv("CI");
  return ci != nullptr && std::strcmp(ci, "true") == 0;
}

// The build tree's folder `dump_name` of the dumps that `script` (a path under tests/) writes for
// the real folder `real_subdir`. When no setup step has made the folder yet, the script runs first;
// it writes nothing when the real folder is absent.
inline std::string PeerDumps(const std::string& script, const std::string& real_subdir,
                             const std::string& dump_name) {
  const std::string dumps = std::string(QZTestDirs::BuildTests()) + "/" + dump_name;
  struct stat info;
  if (stat(dumps.c_str(), &info) != 0) {
    const std::string command = std::string("'") + QZTestDirs::PeerPython() + "' '" +
                                QZTestDirs::TestData() + "/../" + script + "' '" +
                                QZTestDirs::RealData() + "/" + real_subdir + "' '" + dumps + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
  }
  return dumps;
}

// Whether the real folder `subdir` (for example "pdb") is there.
inline bool HaveRealData(const std::string& subdir) {
  struct stat info;
  const std::string path = std::string(QZTestDirs::RealData()) + "/" + subdir;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace QZRealData

// Skips the test for want of the real files, or fails it under CI.
#define QZ_SKIP_WITHOUT_REAL_DATA(message)                                         \
  do {                                                                             \
    if (QZRealData::RequiredByCI()) FAIL() << message << " (CI=true needs them)"; \
    GTEST_SKIP() << message;                                                       \
  } while (0)

#endif
