// Files that tests write into the test temp folder: named apart for each test program's process,
// and removed when that program ends. The temp folder is shared by every run, and files left
// there pile up run after run (a large Maestro fixture is megabytes).
#ifndef QZ_TESTS_QZTEMPFILES_H
#define QZ_TESTS_QZTEMPFILES_H

#include <gtest/gtest.h>

#include <dirent.h>  // for opendir, readdir, closedir
#include <unistd.h>  // for getpid

#include <cstdio>   // for std::remove
#include <cstdlib>  // for std::atexit
#include <mutex>    // for std::mutex, std::lock_guard
#include <string>   // for std::string
#include <vector>   // for std::vector

namespace QZTesting {

namespace internal {

struct TempPrefixes {
  std::mutex mutex;
  pid_t owner = 0;  // the process whose files these are
  std::vector<std::string> prefixes;
};

// Never destroyed: the removal runs at exit, after the static destructors may have run.
inline TempPrefixes& Prefixes() {
  static TempPrefixes* const prefixes = new TempPrefixes();
  return *prefixes;
}

// Removes every file of the temp folder whose name starts with one of the prefixes, or with "."
// and one (the hidden files that replace a file whole). Only in the process that named them: a
// forked child that exits must not take its parent's files.
inline void RemoveTempFiles() {
  TempPrefixes& registry = Prefixes();
  std::lock_guard<std::mutex> lock(registry.mutex);
  if (registry.owner != ::getpid()) return;
  const std::string folder = testing::TempDir();
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  std::vector<std::string> doomed;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    const std::string shown = !name.empty() && name[0] == '.' ? name.substr(1) : name;
    for (const std::string& prefix : registry.prefixes) {
      if (shown.compare(0, prefix.size(), prefix) == 0) {
        doomed.push_back(folder + name);
        break;
      }
    }
  }
  ::closedir(dir);
  for (const std::string& path : doomed) std::remove(path.c_str());
}

}  // namespace internal

// testing::TempDir() + prefix + "_" + process id + "_" + name. Every file of the folder named so
// by this process is removed when the program ends normally.
inline std::string TempFilePath(const std::string& prefix, const std::string& name) {
  const std::string own = prefix + "_" + std::to_string(::getpid()) + "_";
  internal::TempPrefixes& registry = internal::Prefixes();
  {
    std::lock_guard<std::mutex> lock(registry.mutex);
    if (registry.owner != ::getpid()) {
      registry.owner = ::getpid();
      registry.prefixes.clear();
      std::atexit(&internal::RemoveTempFiles);
    }
    bool known = false;
    for (const std::string& prefix_known : registry.prefixes) known = known || prefix_known == own;
    if (!known) registry.prefixes.push_back(own);
  }
  return testing::TempDir() + own + name;
}

}  // namespace QZTesting

#endif
