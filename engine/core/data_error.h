#pragma once
// Errors in scene and template data. The message names the file, the object and the field.

#include <stdexcept>
#include <string>

namespace eng {

class DataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A field value a component can't work with (a mass of -1); the loader adds the file and object.
class BadFieldValue : public std::runtime_error {
 public:
  BadFieldValue(std::string field, const std::string& why)
      : std::runtime_error(why), field_(std::move(field)) {}
  const std::string& field() const { return field_; }

 private:
  std::string field_;
};

// "<file>: object 'Sphere': component 'Rigidbody': field 'mass': expected a number"
std::string dataWhere(const std::string& file, const std::string& object,
                      const std::string& component = "", const std::string& field = "");

}  // namespace eng
