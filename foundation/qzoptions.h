// QZOptions: the parameters of one component under a name, in a fixed number of parameter slots
// and slots for nested option sets, all owned by the set.
#ifndef QZ_FOUNDATION_QZOPTIONS_H
#define QZ_FOUNDATION_QZOPTIONS_H

#include <cstdint>  // for int32_t
#include <memory>   // for std::unique_ptr
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "foundation/qzparameter.h"  // for QZSystem::QZParameter

namespace QZSystem {

// Concrete option sets derive from this class, fill their slots in their constructors and
// implement CreateCopy with the copy constructor. Users reach the parameters by slot position.
class QZOptions {
 public:
  // Every slot starts empty (null).
  QZOptions(const std::string& name, unsigned int parameterSlots, unsigned int nestedSlots);
  QZOptions& operator=(const QZOptions&) = delete;
  virtual ~QZOptions() = default;

  virtual bool IsValid() const { return true; }
  // A new copy of the concrete set; the caller owns it.
  virtual QZOptions* CreateCopy() const = 0;

  const std::string& GetName() const { return name_; }
  unsigned int GetParameterCount() const { return static_cast<unsigned int>(parameters_.size()); }
  unsigned int GetNestedCount() const { return static_cast<unsigned int>(nested_.size()); }
  // Null for an empty slot or past the last one.
  QZParameter* GetParameter(unsigned int slot) const;
  QZOptions* GetNested(unsigned int slot) const;
  // Puts the object into the slot, destroying the earlier occupant; past the last slot the object
  // is destroyed and the result is false.
  bool SetParameter(unsigned int slot, std::unique_ptr<QZParameter> parameter);
  bool SetNested(unsigned int slot, std::unique_ptr<QZOptions> nested);

  // Carried and copied with the set, not read by this toolkit.
  std::string& GetSecondText() { return secondText_; }
  std::vector<std::string>& GetTexts() { return texts_; }
  int32_t& GetNumber() { return number_; }

 protected:
  // Copies every parameter and nested set with its CreateCopy; empty slots stay empty.
  QZOptions(const QZOptions& other);

 private:
  std::vector<std::unique_ptr<QZParameter>> parameters_;
  std::vector<std::unique_ptr<QZOptions>> nested_;
  std::string name_;
  std::string secondText_;
  std::vector<std::string> texts_;
  int32_t number_ = 0;
};

}  // namespace QZSystem

#endif
