#pragma once
// Scene and template files, parsed and checked. See docs/data-formats.md for the format.

#include <nlohmann/json.hpp>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {

struct ClassInfo;
struct TemplateData;

struct ComponentData {
  const ClassInfo* info = nullptr;
  nlohmann::json fields = nlohmann::json::object();
  // Where references in `fields` resolve: the file's own tree (false) or, for overrides written in
  // a scene on a template copy, the scene (true).
  bool sceneScoped = false;
};

struct OverrideData {
  std::string path;  // below the template copy's root; "" = the root
  const ClassInfo* info = nullptr;
  nlohmann::json fields;
};

struct ObjectData {
  std::string name;
  std::optional<std::string> tag;
  std::optional<int> layer;
  std::optional<bool> active;
  std::optional<glm::vec3> position;
  std::optional<glm::quat> rotation;
  std::optional<glm::vec3> scale;
  std::vector<ComponentData> components;
  std::vector<ObjectData> children;
  // A copy of a template: its tree, with the values above applied to its root, `components` and
  // `children` added to the root, and `overrides` set on the copy's components.
  std::shared_ptr<const TemplateData> templ;
  std::vector<OverrideData> overrides;
};

struct TemplateData {
  std::string name;  // "kit/ball"
  std::string file;
  ObjectData root;
};

struct SceneData {
  std::string file;
  std::string name;
  nlohmann::json settings = nlohmann::json::object();  // read by modules (sky, light, fog, ...)
  std::vector<ObjectData> roots;
};

}  // namespace eng
