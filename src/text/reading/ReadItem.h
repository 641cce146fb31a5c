#pragma once

#include <cstdint>

namespace probe {

// One variable of the caller that a free-form read may fill. The read sets
// `assigned` when it stores a value; a null value or a slash leaves the
// variable and the flag alone.
class ReadItem {
 public:
  enum class Kind : unsigned char { integer, real };

  static ReadItem integer(std::int32_t& target) { return ReadItem(Kind::integer, &target); }
  static ReadItem real(double& target) { return ReadItem(Kind::real, &target); }

  Kind kind() const { return kind_; }
  bool assigned() const { return assigned_; }

  void set(std::int32_t value) {
    *static_cast<std::int32_t*>(target_) = value;
    assigned_ = true;
  }
  void set(double value) {
    *static_cast<double*>(target_) = value;
    assigned_ = true;
  }

 private:
  ReadItem(Kind kind, void* target) : target_(target), kind_(kind) {}

  void* target_;
  Kind kind_;
  bool assigned_ = false;
};

}  // namespace probe
