#pragma once
// The one failure of a content load: a single line naming the file, the
// object path and the field, e.g.
//   "Enemy/Car.json: object 'Car/Body', field 'Rigidbody.mass': expected a number, got a string"
#include <stdexcept>
#include <string>

namespace rg {

class ContentError : public std::runtime_error {
  public:
    explicit ContentError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace rg
