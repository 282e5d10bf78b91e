// Independent oracles for the compression tests: Python's gzip module and the zstd command, run as
// filters over a temporary file, and incompressible test bytes.
#ifndef QZ_TESTS_FOUNDATION_QZCOMPRESSTESTING_H
#define QZ_TESTS_FOUNDATION_QZCOMPRESSTESTING_H

#include <sys/wait.h>  // for WIFEXITED, WEXITSTATUS
#include <unistd.h>    // for access, unlink

#include <cstdio>    // for popen, pclose, fread
#include <optional>  // for std::optional
#include <random>    // for std::mt19937
#include <string>    // for std::string

#include "tests/foundation/qzstreamtesting.h"  // for TempPath, WriteFile

namespace QZCompressTesting {

constexpr const char* kPython = "/usr/bin/python3";
constexpr const char* kZstd = "/usr/bin/zstd";

inline bool HaveProgram(const char* path) { return ::access(path, X_OK) == 0; }

// What command writes on its standard output when it reads input on its standard input; nothing
// when it exits with a non-zero status.
inline std::optional<std::string> RunFilter(const std::string& command, const std::string& input) {
  const std::string inputPath = QZStreamTesting::TempPath("filter_input");
  QZStreamTesting::WriteFile(inputPath, input);
  FILE* pipe = ::popen((command + " < '" + inputPath + "' 2>/dev/null").c_str(), "r");
  std::string output;
  if (pipe) {
    char block[65536];
    size_t count;
    while ((count = std::fread(block, 1, sizeof block, pipe)) > 0) output.append(block, count);
  }
  const int status = pipe ? ::pclose(pipe) : -1;
  ::unlink(inputPath.c_str());
  if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return output;
}

// A Python program run on standard input and output as bytes (in, out).
inline std::optional<std::string> RunPython(const std::string& program, const std::string& input) {
  return RunFilter(std::string(kPython) +
                       " -c 'import sys, gzip, zlib\n"
                       "data = sys.stdin.buffer.read()\n" +
                       program + "'",
                   input);
}

inline std::optional<std::string> PythonGunzip(const std::string& compressed) {
  return RunPython("sys.stdout.buffer.write(gzip.decompress(data))", compressed);
}

inline std::optional<std::string> PythonGzip(const std::string& data) {
  return RunPython("sys.stdout.buffer.write(gzip.compress(data))", data);
}

// Bytes that deflate cannot shrink, so compressed output is about as long as the data.
inline std::string RandomBytes(size_t count, unsigned seed) {
  std::mt19937 generator(seed);
  std::string bytes(count, '\0');
  for (char& byte : bytes) byte = static_cast<char>(generator());
  return bytes;
}

// Random bytes mixed with runs and repeated phrases, which compress but not trivially.
inline std::string MixedBytes(size_t count, unsigned seed) {
  std::mt19937 generator(seed);
  std::string bytes;
  bytes.reserve(count + 300);
  while (bytes.size() < count) {
    switch (generator() % 3) {
      case 0:
        for (int i = 0; i < 40; ++i) bytes.push_back(static_cast<char>(generator()));
        break;
      case 1:
        bytes.append(generator() % 200, static_cast<char>(generator()));
        break;
      default:
        bytes.append("C1=CC=CC=C1 benzene ring ");
        break;
    }
  }
  bytes.resize(count);
  return bytes;
}

}  // namespace QZCompressTesting

#endif
