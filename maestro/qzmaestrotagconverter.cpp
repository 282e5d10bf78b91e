// Maestro keys to toolkit tag names and back.
#include "maestro/qzmaestrotagconverter.h"

namespace QZMaestro {

namespace {

bool IsTypeLetter(char c) { return c == 'b' || c == 'i' || c == 'r' || c == 's'; }

}  // namespace

bool QZMaestroTagConverter::IsFullMaestroKey(const std::string& key) {
  if (key.size() < 5 || key[1] != '_' || !IsTypeLetter(key[0])) return false;
  const std::string::size_type ownerEnd = key.find('_', 2);
  return ownerEnd != std::string::npos && ownerEnd != 2 && ownerEnd != key.size() - 1;
}

std::string QZMaestroTagConverter::ToFormatted(const std::string& key) const {
  if (tags_ == TAG_ALL || !IsFullMaestroKey(key)) return key;
  const std::string::size_type ownerEnd = key.find('_', 2);
  std::string result;
  if (tags_ & TAG_TYPE) result += key[0];
  if (tags_ & TAG_OWNER) {
    if (tags_ & TAG_TYPE) result += '_';
    result.append(key, 2, ownerEnd - 2);
  }
  if (tags_ & TAG_NAME) {
    if (!result.empty()) result += '_';
    result.append(key, ownerEnd + 1, std::string::npos);
  }
  return result;
}

std::string QZMaestroTagConverter::ToMaestroTag(const std::string& name, char type) const {
  if (IsFullMaestroKey(name)) return name;
  char letter = type == 0 ? 's' : type;
  if (name.size() >= 2 && IsTypeLetter(name[0]) && name[1] == '_') {
    // A type prefix without an owner ("r_charge"): the prefix's letter wins over type. A rest
    // such as "m_charge" already carries its owner.
    letter = name[0];
    const std::string rest = name.substr(2);
    const std::string::size_type underscore = rest.find('_');
    if (underscore != std::string::npos && underscore != 0 && underscore != rest.size() - 1)
      return std::string(1, letter) + "_" + rest;
    return std::string(1, letter) + "_" + owner_ + "_" + rest;
  }
  // "m_charge": a one-letter owner and a name.
  if (name.find('_') == 1 && name.size() > 2) return std::string(1, letter) + "_" + name;
  return std::string(1, letter) + "_" + owner_ + "_" + name;
}

}  // namespace QZMaestro
