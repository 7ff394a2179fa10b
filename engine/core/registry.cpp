#include "engine/core/registry.h"

#include <sstream>

namespace eng {

const FieldSpec* ClassSpec::field(const std::string& n) const {
  for (const FieldSpec& f : fields) {
    if (f.name == n) return &f;
  }
  return nullptr;
}

const Component& ClassSpec::prototype() const {
  if (!prototype_) prototype_ = make();
  return *prototype_;
}

const ClassSpec* Registry::find(const std::string& name) const {
  auto it = classes_.find(name);
  return it == classes_.end() ? nullptr : it->second.get();
}

std::vector<const ClassSpec*> Registry::all() const {
  std::vector<const ClassSpec*> out;
  for (auto& [name, spec] : classes_)
    out.push_back(spec.get());
  return out;
}

std::string Registry::describe() const {
  std::ostringstream os;
  for (const ClassSpec* c : all()) {
    os << c->name << (c->behaviour ? " (behaviour)" : " (component)");
    if (c->fields.empty()) os << ": no fields";
    os << "\n";
    for (const FieldSpec& f : c->fields)
      os << "  " << f.name << ": " << f.kind << "\n";
  }
  return os.str();
}

}  // namespace eng
