/*
 * Cuts CSV text into records of one line and splits a record again when its title is asked for; a
 * header line is not told apart from a row here.
 */
#include "chem/formats/csv/qzcsvtokenizer.h"

#include <vector>

#include "foundation/qzcharclass.h"
#include "foundation/qzsplit.h"
#include "foundation/qzstream.h"

namespace QZChem {

namespace {

using QZSystem::QZIsLineEnd;

}  // namespace

std::unique_ptr<std::string> QZCSVTokenizer::ReadRecord(QZPlatform::qzistream& in) {
  if (!NextLine(in)) return nullptr;
  KeepLine();
  return TakeRecord();
}

std::string QZCSVTokenizer::GetTitle(const std::string& record) const {
  std::string line = record;
  while (!line.empty() && QZIsLineEnd(line.back())) line.pop_back();
  std::vector<std::string> fields;
  // A line that cannot be split, or one with a single field such as "CCO", has an empty title.
  if (!QZSystem::QZSplitFields(fields, line, ',', '"') || fields.size() < 2) return std::string();
  return fields[1];
}

}  // namespace QZChem
