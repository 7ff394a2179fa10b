#pragma once
// Errors in scene and template data. The message names the file, the object and the field.

#include <stdexcept>
#include <string>

namespace eng {

class DataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "<file>: object 'Sphere': component 'Rigidbody': field 'mass': expected a number"
std::string dataWhere(const std::string& file, const std::string& object,
                      const std::string& component = "", const std::string& field = "");

}  // namespace eng
