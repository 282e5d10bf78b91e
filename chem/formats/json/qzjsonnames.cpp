/*
 * Translates between numbers and JSON words through one constant table for each kind of value.
 * Both directions search the same table, so a listed value survives writing and reading back. The
 * public functions add the warning and the fallback result when a search fails.
 */
#include "chem/formats/json/qzjsonnames.h"

#include "foundation/qzerrorhandler.h"  // for QZSystem::QZErrorHandler

namespace QZChem {

using QZSystem::QZErrorHandler;

namespace {

struct Name {
  uint32_t value;
  const char* text;
};

// The tables stay separate because their numbers overlap: 2 is "Wedge" for a bond but "Right" for
// an atom.
constexpr Name kBondStereo[] = {{0, "Undefined"}, {1, "Hash"},  {2, "Wedge"},
                                {3, "Cis"},       {4, "Trans"}, {5, "Wavy"},
                                {6, "DoubleEither"}, {64, "CisTrans"}};
constexpr Name kAtomStereo[] = {{0, "Undefined"}, {2, "Right"}, {3, "Left"}, {57, "Tetra"}};
constexpr Name kAroModels[] = {{0, "Undefined"}, {1, "Daylight"}, {2, "Quorvane"},
                               {3, "Tripos"},    {4, "MMFF"},     {5, "MDL"}};
constexpr Name kRxnRoles[] = {{1, "reac"}, {2, "agent"}, {3, "prod"}, {4, "catalyst"}};

// Linear search by value; null means not listed. The text is a string literal, so the pointer
// stays valid and is not to be freed.
template <size_t N>
const char* TextOf(const Name (&table)[N], uint32_t value) {
  for (const Name& name : table) {
    if (name.value == value) return name.text;
  }
  return nullptr;
}

// Success is returned apart from the value because 0 is itself a listed value ("Undefined"). On a
// miss, value is left as it was.
template <size_t N>
bool ValueOf(const Name (&table)[N], const std::string& text, uint32_t& value) {
  for (const Name& name : table) {
    if (text == name.text) {
      value = name.value;
      return true;
    }
  }
  return false;
}

}  // namespace

const char* GetBondStereoName(uint32_t value) {
  if (const char* text = TextOf(kBondStereo, value)) return text;
  QZErrorHandler::Warning("JSON: GetBondStereoName: %d is not a valid stereo value", value);
  return "error";
}

uint32_t GetBondStereoFromName(const std::string& name) {
  uint32_t value = 0;
  if (ValueOf(kBondStereo, name, value)) return value;
  QZErrorHandler::Warning("JSON: GetBondStereoFromName: %s is not a valid stereo name",
                          name.c_str());
  // Differs from every listed value, so a caller can tell an unknown name from "Undefined".
  return QZJSONUnknownStereo;
}

std::string QZGetAtomStereoName(uint32_t value) {
  if (const char* text = TextOf(kAtomStereo, value)) return text;
  QZErrorHandler::Warning("JSON: QZGetAtomStereoName: %d is not a valid stereo name", value);
  return "error";
}

uint32_t QZGetAtomStereoFromName(const std::string& name) {
  uint32_t value = 0;
  if (ValueOf(kAtomStereo, name, value)) return value;
  QZErrorHandler::Warning("JSON: QZGetAtomStereoFromName: '%s' is not a valid stereo name",
                          name.c_str());
  return QZJSONUnknownStereo;
}

const char* encodeAromodel(uint32_t model) {
  if (const char* text = TextOf(kAroModels, model)) return text;
  QZErrorHandler::Warning("JSON: encodeAromodel: %d is not a valid value", model);
  return "error";
}

uint32_t decodeAroModel(const std::string& name) {
  uint32_t model = 0;
  if (ValueOf(kAroModels, name, model)) return model;
  QZErrorHandler::Warning("JSON: decodeAroModel: %s is not a valid aromodel value", name.c_str());
  // The same result as for "Undefined"; only the warning tells the two apart.
  return 0;
}

const char* encodeRxnRole(uint32_t role) {
  // Tested before the search, since the table has no entry for 0 and the search would end in a
  // warning.
  if (role == 0) return nullptr;
  if (const char* text = TextOf(kRxnRoles, role)) return text;
  QZErrorHandler::Warning("JSON: encodeRxnRole: %d is not a valid value", role);
  return "error";
}

uint32_t decodeRxnRole(const std::string& name) {
  uint32_t role = 0;
  // For "none" the search is skipped and role keeps its initial 0.
  if (name == "none" || ValueOf(kRxnRoles, name, role)) return role;
  QZErrorHandler::Warning("JSON: decodeRxnRole: %s is not a valid reaction role value",
                          name.c_str());
  return 0;
}

}  // namespace QZChem
