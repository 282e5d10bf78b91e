// Test streams and helpers for the stream tests: an input that delivers its data in chunks of a
// chosen size (so reads cross refill edges), an output that records its flushes, temporary files
// (and those of whole-file replacement),
// and capture of what reaches descriptor 2 (qzerr).
#ifndef QZ_TESTS_FOUNDATION_QZSTREAMTESTING_H
#define QZ_TESTS_FOUNDATION_QZSTREAMTESTING_H

#include <dirent.h>  // for opendir, readdir, closedir
#include <fcntl.h>   // for open
#include <unistd.h>  // for dup, dup2, close, unlink

#include <algorithm>   // for std::min
#include <cstring>     // for memcpy
#include <fstream>     // for std::ifstream, std::ofstream
#include <functional>  // for std::function
#include <iterator>    // for std::istreambuf_iterator
#include <string>      // for std::string
#include <utility>     // for std::move
#include <vector>      // for std::vector

#include "foundation/qzstdstreams.h"  // for qzerr
#include "foundation/qzstream.h"      // for qzistream, qzostream
#include "tests/qztempfiles.h"

namespace QZStreamTesting {

// Delivers data chunkSize bytes per Fill, which is what a pipe or a decoder does.
class ChunkedInput : public QZPlatform::qzistream {
 public:
  ChunkedInput(std::string data, size_t chunkSize) : data_(std::move(data)), chunkSize_(chunkSize) {
    endOrFail_ = false;
  }

 protected:
  bool OpenImpl(const char*) override { return false; }
  bool CloseImpl() override {
    open_ = false;
    return true;
  }
  bool Fill() override {
    const size_t count = open_ ? std::min(chunkSize_, data_.size() - offset_) : 0;
    basePosition_ += current_ - start_;
    if (count == 0) {
      current_ = start_ = end_ = buffer_;
      endOrFail_ = true;
      return false;
    }
    memcpy(buffer_, data_.data() + offset_, count);
    offset_ += count;
    current_ = start_ = buffer_;
    end_ = buffer_ + count;
    return true;
  }

 private:
  std::string data_;
  size_t chunkSize_;
  size_t offset_ = 0;
  bool open_ = true;
};

// Keeps every flushed byte and counts the flushes.
class RecordingOutput : public QZPlatform::qzostream {
 public:
  std::string flushed;
  int flushCount = 0;

  bool Flush() override {
    ++flushCount;
    flushed.append(buffer_, current_ - buffer_);
    return qzostream::Flush();
  }
};

inline std::string TempPath(const std::string& name) {
  return QZTesting::TempFilePath("qzstream", name);
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFile(const std::string& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

// The full paths of the hidden temporary files beside path that replace it whole
// (foundation/qzreplacingfstream.h), such as a killed writer leaves.
inline std::vector<std::string> ReplacementTemporaries(const std::string& path) {
  const size_t slash = path.rfind('/');
  const std::string folder = path.substr(0, slash + 1);
  const std::string prefix = "." + path.substr(slash + 1) + ".";
  std::vector<std::string> paths;
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return paths;
  while (const dirent* entry = ::readdir(dir)) {
    if (std::string(entry->d_name).rfind(prefix, 0) == 0) paths.push_back(folder + entry->d_name);
  }
  ::closedir(dir);
  return paths;
}

// Bytes 0, 1, ..., 250, 0, 1, ...: a prime period, so a block read from the wrong place shows.
inline std::string PatternBytes(size_t count) {
  std::string bytes(count, '\0');
  for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<char>(i % 251);
  return bytes;
}

// What reaches descriptor 2 while action runs (qzerr is flushed before and after).
inline std::string CaptureStandardError(const std::function<void()>& action) {
  const std::string path = TempPath("stderr_capture");
  QZPlatform::qzerr.Flush();
  const int saved = ::dup(2);
  const int capture = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ::dup2(capture, 2);
  ::close(capture);
  action();
  QZPlatform::qzerr.Flush();
  ::dup2(saved, 2);
  ::close(saved);
  const std::string captured = ReadFile(path);
  ::unlink(path.c_str());
  return captured;
}

}  // namespace QZStreamTesting

#endif
