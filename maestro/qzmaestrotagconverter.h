// QZMaestroTagConverter: full Maestro keys ("r_m_x_coord": type letter, owner, name) to toolkit tag
// names under the tag-style bits, and tag names back to full keys with a default owner.
#ifndef QZ_MAESTRO_QZMAESTROTAGCONVERTER_H
#define QZ_MAESTRO_QZMAESTROTAGCONVERTER_H

#include <string>  // for std::string

#include "maestro/qzmaestroenums.h"  // for QZMaestro::QZMaestroTag

namespace QZMaestro {

class QZMaestroTagConverter {
 public:
  QZMaestroTagConverter() = default;
  explicit QZMaestroTagConverter(QZMaestroTag tags) : tags_(tags) {}
  QZMaestroTagConverter(QZMaestroTag tags, const std::string& owner) : tags_(tags), owner_(owner) {}

  QZMaestroTag GetTags() const { return tags_; }
  void SetTags(QZMaestroTag tags) { tags_ = tags; }
  const std::string& GetDefaultOwner() const { return owner_; }
  void SetDefaultOwner(const std::string& owner) { owner_ = owner; }

  // A type letter b, i, r or s, an underscore, a non-empty owner, an underscore and a non-empty name.
  static bool IsFullMaestroKey(const std::string& key);
  // The parts of a full key that the tag bits select; any other text unchanged.
  std::string ToFormatted(const std::string& key) const;
  // A full key for a tag name; type 0 means "s". A type prefix in the name wins over type.
  std::string ToMaestroTag(const std::string& name, char type = 0) const;

 private:
  QZMaestroTag tags_ = TAG_ALL;
  std::string owner_ = "user";
};

}  // namespace QZMaestro

#endif
