#include "chem/formats/cif/qzsmallcifspacegroup.h"

#include <algorithm>  // for std::replace
#include <exception>  // for std::exception

#include <gemmi/cifdoc.hpp>    // for gemmi::cif::as_string
#include <gemmi/symmetry.hpp>  // for gemmi::find_spacegroup_by_name, gemmi::symops_from_hall

namespace QZChem {

namespace {

// No symmetry operation needs a number of more digits.
constexpr size_t kLongestNumber = 6;

std::string Unquoted(const std::string& value) {
  if (value == "?" || value == ".") return std::string();
  return gemmi::cif::as_string(value);
}

// The group of the Hall symbol; null when it does not parse or is not tabulated. gemmi throws on
// a symbol it cannot parse.
const gemmi::SpaceGroup* GroupOfHall(std::string hall) {
  std::replace(hall.begin(), hall.end(), '_', ' ');
  if (hall.find_first_not_of(' ') == std::string::npos) return nullptr;
  try {
    return gemmi::find_spacegroup_by_ops(gemmi::symops_from_hall(hall.c_str()));
  } catch (const std::exception&) {
    return nullptr;
  }
}

const gemmi::SpaceGroup* GroupOfNames(const QZCifSpaceGroupNames& names) {
  if (const gemmi::SpaceGroup* group = GroupOfHall(Unquoted(names.hall))) return group;
  const std::string hm = Unquoted(names.hermannMauguin);
  if (!hm.empty()) {
    // gemmi reads a name that begins with a digit as a group number, which an H-M name never is.
    const size_t start = hm.find_first_not_of(' ');
    const bool number = start != std::string::npos && hm[start] >= '0' && hm[start] <= '9';
    if (!number) {
      if (const gemmi::SpaceGroup* group = gemmi::find_spacegroup_by_name(hm)) return group;
    }
  }
  if (names.number >= 1 && names.number <= 230) {
    return gemmi::find_spacegroup_by_number(static_cast<int>(names.number));
  }
  return nullptr;
}

}  // namespace

bool QZParseCifOperation(const std::string& text, gemmi::Op& op) {
  size_t digits = 0;
  for (const char c : text) {
    digits = c >= '0' && c <= '9' ? digits + 1 : 0;
    if (digits > kLongestNumber) return false;
  }
  try {
    op = gemmi::parse_triplet(text);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool QZCifSpaceGroupOperations(const QZCifSpaceGroupNames& names,
                               std::vector<std::string>& operations, std::string& hall) {
  operations.clear();
  const gemmi::SpaceGroup* group = GroupOfNames(names);
  if (!group) return false;
  for (const gemmi::Op& op : group->operations()) operations.push_back(op.triplet());
  hall = group->hall;
  return true;
}

std::string QZCifHallSymbolOfOperations(const std::vector<std::string>& operations) {
  std::vector<gemmi::Op> ops(operations.size());
  for (size_t n = 0; n < operations.size(); ++n) {
    if (!QZParseCifOperation(operations[n], ops[n])) return std::string();
  }
  try {
    const gemmi::SpaceGroup* group =
        gemmi::find_spacegroup_by_ops(gemmi::split_centering_vectors(ops));
    return group ? group->hall : std::string();
  } catch (const std::exception&) {
    return std::string();
  }
}

}  // namespace QZChem
