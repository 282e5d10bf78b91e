// FormatHandlerRegistry: the process-wide list of molecule formats, and their extensions.
#ifndef QZ_CHEM_IO_QZIOREGISTRY_H
#define QZ_CHEM_IO_QZIOREGISTRY_H

#include <cstddef>        // for size_t
#include <memory>         // for std::unique_ptr
#include <shared_mutex>   // for std::shared_mutex
#include <string>         // for std::string
#include <unordered_map>  // for std::unordered_map
#include <utility>        // for std::pair
#include <vector>         // for std::vector

#include "chem/io/qzioformats.h"  // for qzio::FormatHandler

namespace qzio {

// Handlers are kept for the life of the process. The last registration of an extension wins (with
// a warning); the earlier handler keeps its other extensions.
class FormatHandlerRegistry {
 public:
  static FormatHandlerRegistry& Instance();

  void Register(std::unique_ptr<FormatHandler> handler);

  // The handler of the longest registered extension that ends file_name: extensions with two or
  // more dots (".mae.gz") are tried first, longest first, then the text from the last dot. Null
  // when none matches.
  FormatHandler* FindForFile(const std::string& file_name) const;
  size_t NumHandlers() const;

 private:
  FormatHandlerRegistry() = default;

  mutable std::shared_mutex lock_;
  std::vector<std::unique_ptr<FormatHandler>> handlers_;
  std::unordered_map<std::string, size_t> simpleExtensions_;        // fewer than two dots
  std::vector<std::pair<std::string, size_t>> compoundExtensions_;  // longest first
};

}  // namespace qzio

#endif
