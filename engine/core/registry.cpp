/*
 * Looks up registered classes and their fields by name, and lists them as text for people to read.
 */
#include "engine/core/registry.h"

#include <sstream>

namespace eng {

// Null for an unknown name. The pointer leads into `fields`, so it lasts only until another field
// is registered.
const FieldInfo* ClassInfo::field(const std::string& n) const {
  for (const FieldInfo& f : fields) {
    if (f.name == n) return &f;
  }
  return nullptr;
}

const Component& ClassInfo::prototype() const {
  if (!prototype_) prototype_ = make();
  return *prototype_;
}

const ClassInfo* Registry::find(const std::string& name) const {
  auto it = classes_.find(name);
  return it == classes_.end() ? nullptr : it->second.get();
}

std::vector<const ClassInfo*> Registry::all() const {
  // The map keeps its names in order, which is where the sorted result comes from.
  std::vector<const ClassInfo*> out;
  for (auto& [name, info] : classes_)
    out.push_back(info.get());
  return out;
}

std::string Registry::describe() const {
  std::ostringstream os;
  for (const ClassInfo* c : all()) {
    os << c->name << (c->behaviour ? " (behaviour)" : " (component)");
    if (c->fields.empty()) os << ": no fields";
    os << "\n";
    for (const FieldInfo& f : c->fields)
      os << "  " << f.name << ": " << f.kind << "\n";
  }
  return os.str();
}

}  // namespace eng
