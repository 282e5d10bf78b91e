// Runs a Python script as an independent oracle: the test writes the cases to the script's standard
// input and compares with what it prints.
#ifndef QZ_TESTS_FOUNDATION_QZPYTHONORACLE_H
#define QZ_TESTS_FOUNDATION_QZPYTHONORACLE_H

#include <sys/wait.h>  // for WIFEXITED, WEXITSTATUS
#include <unistd.h>    // for access, unlink, X_OK

#include <cstdlib>  // for std::system
#include <sstream>  // for std::istringstream
#include <string>   // for std::string, std::getline
#include <vector>   // for std::vector

#include "tests/foundation/qzstreamtesting.h"  // for QZStreamTesting::TempPath, ReadFile, WriteFile

namespace QZPythonOracle {

inline const char* PythonPath() { return "/usr/bin/python3"; }

// Debian's interpreter, which the project's setup installs; tests skip when it is absent.
inline bool PythonAvailable() { return ::access(PythonPath(), X_OK) == 0; }

// The lines the script printed for input on its standard input; false when it did not exit with 0.
// Texts in the cases are best passed through repr/ast.literal_eval or escapes, since any byte may
// be in them.
inline bool RunPython(const std::string& script, const std::string& input,
                      std::vector<std::string>& lines) {
  const std::string scriptPath = QZStreamTesting::TempPath("oracle.py");
  const std::string inputPath = QZStreamTesting::TempPath("oracle.in");
  const std::string outputPath = QZStreamTesting::TempPath("oracle.out");
  QZStreamTesting::WriteFile(scriptPath, script);
  QZStreamTesting::WriteFile(inputPath, input);
  const std::string command = std::string(PythonPath()) + " '" + scriptPath + "' < '" + inputPath +
                              "' > '" + outputPath + "'";
  const int status = std::system(command.c_str());
  std::istringstream output(QZStreamTesting::ReadFile(outputPath));
  ::unlink(scriptPath.c_str());
  ::unlink(inputPath.c_str());
  ::unlink(outputPath.c_str());
  lines.clear();
  for (std::string line; std::getline(output, line);) lines.push_back(line);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace QZPythonOracle

#endif
