#pragma once
// Reads scene and template files, checks them completely (classes, fields, value types, references,
// templates, assets) and creates their objects. A file that fails the check creates nothing: the
// error (DataError) names the file, the object and the field.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/data_error.h"
#include "engine/data/scene_data.h"

namespace eng {

class Assets;
class Engine;
class GameObject;
class Registry;
class Transform;
class Component;

class SceneLoader {
 public:
  SceneLoader(const Registry& registry, Assets& assets) : registry_(registry), assets_(assets) {}

  // "scenes/level01.json" -> checked scene data. Throws DataError.
  std::shared_ptr<const SceneData> loadScene(const std::string& relativePath);
  // Parses scene text (tests); `file` names it in errors.
  std::shared_ptr<const SceneData> parseScene(const std::string& text, const std::string& file);
  // "kit/ball" -> data/templates/kit/ball.json, checked and cached. Throws DataError.
  std::shared_ptr<const TemplateData> loadTemplate(const std::string& name);
  // Parses and checks template text as `name`, without keeping it (tests).
  std::shared_ptr<const TemplateData> parseTemplate(const std::string& text,
                                                    const std::string& name);

  // Creates the objects. The returned list holds every created object in creation order; nothing is
  // awake yet (the engine runs the creation callbacks).
  struct Created {
    std::vector<GameObject*> roots;
    std::vector<GameObject*> all;
  };
  Created instantiateScene(Engine& engine, const SceneData& scene);
  Created instantiateTemplate(Engine& engine, const TemplateData& templ);

 private:
  struct FileScope;
  struct Pending;
  ObjectData parseObject(const nlohmann::json& j, const std::string& file,
                         const std::string& where);
  void parseComponents(const nlohmann::json& list, const std::string& file,
                       const std::string& where, std::vector<ComponentData>& out);
  void check(const std::vector<const ObjectData*>& tops, const std::string& file, bool isTemplate);
  void checkSettings(const nlohmann::json& settings, const std::string& file);
  GameObject* build(Engine& engine, const ObjectData& d, Transform* parent, const FileScope& scope,
                    std::vector<Pending>& pending, Created& out);
  void applyFields(std::vector<Pending>& pending);

  const Registry& registry_;
  Assets& assets_;
  std::map<std::string, std::shared_ptr<const TemplateData>> templates_;
  std::set<std::string> loading_;  // templates being loaded, to catch cycles
  std::vector<std::unique_ptr<ComponentData>> overrides_;  // overrides being applied
};

}  // namespace eng
