/*
 * Turns scene and template files into live objects in two stages. Parsing reads the JSON into
 * plain data nodes and then checks them, trying the written fields on throwaway components, so a
 * bad file throws DataError before an object exists. Instantiating builds the tree with components
 * not yet awake, queues their field data and applies it once the tree stands, because a field may
 * refer to an object further down the file. Paths are walked over data in the first stage and over
 * live objects in the second. Templates are loaded on first use and kept by name.
 */
#include "engine/core/scene_loader.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/core/codecs.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/data/assets.h"

namespace eng {

using nlohmann::json;

// Builds the common prefix of data errors and leaves out empty parts: file a.json, object Rig and
// field tag, with no component, give a.json: object 'Rig': field 'tag'.
std::string dataWhere(const std::string& file, const std::string& object,
                      const std::string& component, const std::string& field) {
  std::string s = file;
  if (!object.empty()) s += ": object '" + object + "'";
  if (!component.empty()) s += ": component '" + component + "'";
  if (!field.empty()) s += ": field '" + field + "'";
  return s;
}

namespace {

std::string effectiveName(const ObjectData& d) {
  return d.name.empty() && d.templ ? d.templ->root.name : d.name;
}

// Children as they will exist: a template copy has the template root's children, then its own.
std::vector<const ObjectData*> effectiveChildren(const ObjectData& d) {
  std::vector<const ObjectData*> out;
  // Template children go first, as build creates them in that order too. The order counts, since a
  // path takes the first child whose name fits.
  if (d.templ) {
    for (const ObjectData& c : d.templ->root.children)
      out.push_back(&c);
  }
  for (const ObjectData& c : d.children)
    out.push_back(&c);
  return out;
}

// Recursive, since a template's root may itself be a copy of another template: the innermost
// template's components come first, the copy's own last.
std::vector<const ComponentData*> effectiveComponents(const ObjectData& d) {
  std::vector<const ComponentData*> out;
  if (d.templ) {
    for (const ComponentData* c : effectiveComponents(d.templ->root))
      out.push_back(c);
  }
  for (const ComponentData& c : d.components)
    out.push_back(&c);
  return out;
}

// Splits at each slash: Rig/Lamp gives Rig and Lamp, and an empty path gives no parts. A doubled
// slash leaves an empty part in between.
std::vector<std::string> splitPath(const std::string& path) {
  std::vector<std::string> parts;
  std::stringstream ss(path);
  std::string part;
  while (std::getline(ss, part, '/'))
    parts.push_back(part);
  return parts;
}

// Walks a path through data nodes. `tops` is where the first name is looked up.
const ObjectData* walkData(const std::vector<const ObjectData*>& tops,
                           const std::vector<std::string>& parts, size_t first) {
  // Starts as null, so a call with no parts left from `first` on returns null and not one of the
  // tops.
  const ObjectData* cur = nullptr;
  std::vector<const ObjectData*> candidates = tops;
  for (size_t i = first; i < parts.size(); ++i) {
    cur = nullptr;
    for (const ObjectData* c : candidates) {
      if (effectiveName(*c) == parts[i]) {
        // The first match wins: of two siblings with one name, the later can't be reached by path.
        cur = c;
        break;
      }
    }
    if (!cur) return nullptr;
    candidates = effectiveChildren(*cur);
  }
  return cur;
}

// The same walk over live objects, by their present names. It has to choose as walkData does, or a
// path that passed the check would lead elsewhere once built.
GameObject* walkLive(const std::vector<GameObject*>& tops, const std::vector<std::string>& parts,
                     size_t first) {
  GameObject* cur = nullptr;
  std::vector<GameObject*> candidates = tops;
  for (size_t i = first; i < parts.size(); ++i) {
    cur = nullptr;
    for (GameObject* c : candidates) {
      if (c->name() == parts[i]) {
        cur = c;
        break;
      }
    }
    if (!cur) return nullptr;
    candidates.clear();
    for (Transform* t : cur->transform().children())
      candidates.push_back(&t->gameObject());
  }
  return cur;
}

// Beyond this a float places nothing to the centimetre, and world poses summed over a hierarchy
// could overflow: no object of ours sits or scales further out.
constexpr float kMaxCoordinate = 1e6f;

glm::vec3 readVec3(const json& v, const std::string& where, float limit) {
  if (!v.is_array() || v.size() != 3) throw DataError(where + ": expected [x, y, z]");
  glm::vec3 out;
  for (int i = 0; i < 3; ++i) {
    if (!v[i].is_number()) throw DataError(where + ": expected numbers");
    // Compared as a double before the cast, since a value beyond float's range has no defined
    // conversion. The negated test also refuses NaN, for which <= is false.
    const double d = v[i].get<double>();
    if (!(std::fabs(d) <= limit))
      throw DataError(where + ": " + v[i].dump() + " is out of range (-" + json(limit).dump() +
                      " to " + json(limit).dump() + ")");
    out[i] = static_cast<float>(d);
  }
  return out;
}

// The scope in which references written in one file resolve.
struct DataScope {
  std::vector<const ObjectData*> tops;  // scene: its top objects; template: its root's children
  const ObjectData* templRoot = nullptr;
};

// Answers the codecs while a file is being checked: paths are walked through data nodes and no
// object is made. It holds `scope` by reference, so the scope has to outlive it.
class CheckContext : public FieldContext {
 public:
  CheckContext(SceneLoader& loader, Assets& assets, const DataScope& scope, const ObjectData* self)
      : loader_(loader), assets_(assets), scope_(scope), self_(self) {}
  bool validating() const override { return true; }
  GameObject* object(const std::string& path,
                     const std::function<bool(const Component&)>& check) override {
    const ObjectData* node = find(path);
    if (!node) throw FieldError("no object at path '" + path + "'");
    if (check) {
      bool ok = false;
      for (const ComponentData* c : effectiveComponents(*node)) {
        // Asks a default-made instance of the class, since the object's real components don't
        // exist yet.
        if (check(c->info->prototype())) ok = true;
      }
      if (!ok)
        throw FieldError("object '" + path + "' has no component of the type this field needs");
    }
    return nullptr;
  }
  TemplateRef templ(const std::string& name) override {
    try {
      return loader_.loadTemplate(name);
    } catch (const DataError& e) {
      // checkFields catches FieldError, so the loader's own error is wrapped in one here; the
      // object, component and field are added there.
      throw FieldError(std::string("template '") + name + "': " + e.what());
    }
  }
  Assets& assets() override { return assets_; }

 private:
  const ObjectData* find(const std::string& path) {
    auto parts = splitPath(path);
    // A leading dot starts the path at `self_`: . is that object and ./Lamp is its child Lamp.
    if (!parts.empty() && parts[0] == ".") {
      if (parts.size() == 1) return self_;
      return walkData(effectiveChildren(*self_), parts, 1);
    }
    // The empty path names the template's root. A scene has none, so there it finds nothing and
    // object() refuses the field.
    if (path.empty()) return scope_.templRoot;
    return walkData(scope_.tops, parts, 0);
  }
  SceneLoader& loader_;
  Assets& assets_;
  const DataScope& scope_;
  const ObjectData* self_;
};

}  // namespace

// The live counterpart of DataScope.
struct SceneLoader::FileScope {
  // Once building is done one of the two is set: sceneTops for data written in a scene file,
  // templRoot for data written in a template. Both null marks data whose template root is still
  // being built.
  const std::vector<GameObject*>* sceneTops = nullptr;
  GameObject* templRoot = nullptr;
};

// A component that is made but not yet filled in. `data` points into the scene, a template or
// overrides_, and has to stay valid until applyFields has run.
struct SceneLoader::Pending {
  Component* component;
  const ComponentData* data;
  FileScope scope;
  GameObject* self;
};

namespace {

class LiveContext : public FieldContext {
 public:
  LiveContext(SceneLoader& loader, Assets& assets, const std::vector<GameObject*>* tops,
              GameObject* templRoot, GameObject* self)
      : loader_(loader), assets_(assets), tops_(tops), templRoot_(templRoot), self_(self) {}
  bool validating() const override { return false; }
  GameObject* object(const std::string& path,
                     const std::function<bool(const Component&)>&) override {
    // The type test is left out here, as it was made on the data before anything was built.
    auto parts = splitPath(path);
    if (!parts.empty() && parts[0] == ".") {
      if (parts.size() == 1) return self_;
      return walkLive(children(self_), parts, 1);
    }
    if (path.empty()) return templRoot_;
    // Names written in a template start at the children of its root, so two copies in one scene
    // each find their own parts.
    if (templRoot_) return walkLive(children(templRoot_), parts, 0);
    return walkLive(*tops_, parts, 0);
  }
  TemplateRef templ(const std::string& name) override { return loader_.loadTemplate(name); }
  Assets& assets() override { return assets_; }

 private:
  static std::vector<GameObject*> children(GameObject* g) {
    std::vector<GameObject*> out;
    for (Transform* t : g->transform().children())
      out.push_back(&t->gameObject());
    return out;
  }
  SceneLoader& loader_;
  Assets& assets_;
  const std::vector<GameObject*>* tops_;
  GameObject* templRoot_;
  GameObject* self_;
};

// Follows a JSON reader through a scene or template file, so that where it stopped can be said in
// the words of other data errors: the object (by its path of names), the component and the field.
class WhereTracker : public nlohmann::json_sax<json> {
 public:
  // A template's top is its root object; a scene's top holds its objects.
  std::string describe(const std::string& file, bool topIsObject) const {
    // For a scene with Lamp under Rig, stopped at a PositionFollower's smoothing, levels 0, 2, 4
    // and 6 are the top, Rig, Lamp and the component, with the lists between them. The result
    // reads object 'Rig/Lamp': component 'PositionFollower': field 'smoothing'.
    std::string object, component, field;
    for (size_t i = 0; i < levels_.size(); ++i) {
      const Level& l = levels_[i];
      if (!l.isObject) continue;
      // An entry of a list sits two levels below the object whose key holds the list, so that key
      // tells whether the entry is an object or a component.
      const std::string under = i >= 2 ? levels_[i - 2].key : "";
      if ((i == 0 && topIsObject) || under == "objects" || under == "children") {
        const std::string& name = l.name.empty() ? l.templ : l.name;
        object += (object.empty() ? "" : "/") + name;
        component.clear();
        field = l.key;
      } else if (i == 0) {
        field = l.key;
      } else if (under == "components") {
        component = l.type;
        field = l.key;
      } else {
        // An object nested inside a value extends the field: key max inside the value of limits
        // gives limits.max.
        field += "." + l.key;
      }
    }
    // Reading stopped in the list itself and not in a plain value, so the file or object already
    // says where.
    if (field == "objects" || field == "children" || field == "components") field.clear();
    return dataWhere(file, object, component, field);
  }

  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool string(string_t& v) override {
    // Only a string directly inside an object counts, as one in a list has no key. A name written
    // after the point where reading stops stays unknown.
    if (!levels_.empty() && levels_.back().isObject) {
      Level& l = levels_.back();
      if (l.key == "name") l.name = v;
      if (l.key == "type") l.type = v;
      if (l.key == "template") l.templ = v;
    }
    return true;
  }
  bool start_object(std::size_t) override { return push(true); }
  bool key(string_t& k) override {
    levels_.back().key = k;
    return true;
  }
  bool end_object() override { return pop(); }
  bool start_array(std::size_t) override { return push(false); }
  bool end_array() override { return pop(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    // False ends the reading and leaves levels_ as it stood at that point, which is what describe
    // works from.
    return false;
  }

 private:
  struct Level {
    bool isObject;
    std::string key, name, type, templ;
  };
  bool push(bool isObject) {
    levels_.push_back({isObject, "", "", "", ""});
    return true;
  }
  bool pop() {
    levels_.pop_back();
    return true;
  }
  std::vector<Level> levels_;
};

json parseJsonText(const std::string& text, const std::string& file) {
  try {
    return json::parse(text);
  } catch (const json::exception& e) {
    // A number too big for the reader comes as out_of_range, a syntax error as parse_error.
    WhereTracker where;
    // The text is read a second time only after a failure, because the exception doesn't name the
    // object it happened in.
    json::sax_parse(text, &where);
    const bool tooBig = e.id == 406;
    // parseTemplate names its files this way, and a template's top level is itself a named object.
    const bool isTemplate = file.rfind("templates/", 0) == 0;
    throw DataError(where.describe(file, isTemplate) +
                    (tooBig ? ": number too big (" : ": not valid JSON (") + e.what() + ")");
  }
}

std::string readFileText(Assets& assets, const std::string& rel) {
  std::string text, error;
  if (!assets.readText(rel, &text, &error)) throw DataError(error);
  return text;
}

}  // namespace

// Class and field names are checked at once, but the values stay raw JSON until checkFields: a
// reference can be looked up only when the whole file is parsed.
void SceneLoader::parseComponents(const json& list, const std::string& file,
                                  const std::string& where, std::vector<ComponentData>& out) {
  if (!list.is_array()) throw DataError(dataWhere(file, where) + ": 'components' must be a list");
  for (const json& c : list) {
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
      throw DataError(dataWhere(file, where) + ": each component needs a \"type\" string");
    }
    const std::string type = c["type"].get<std::string>();
    const ClassInfo* info = registry_.find(type);
    if (!info) throw DataError(dataWhere(file, where, type) + ": unknown class");
    ComponentData cd;
    // Points into the registry, which must keep the class for as long as this data is in use;
    // registering the same name again would free it.
    cd.info = info;
    for (auto it = c.begin(); it != c.end(); ++it) {
      if (it.key() == "type") continue;
      if (!info->field(it.key())) {
        throw DataError(dataWhere(file, where, type, it.key()) + ": no such field");
      }
      cd.fields[it.key()] = it.value();
    }
    out.push_back(std::move(cd));
  }
}

// Parses one object and, by recursion, its children. `parentPath` is the parent's path of names,
// empty for a top object, and serves the error texts only.
ObjectData SceneLoader::parseObject(const json& j, const std::string& file,
                                    const std::string& parentPath) {
  if (!j.is_object()) throw DataError(file + ": every object must be a JSON object");
  ObjectData d;
  if (j.contains("name")) {
    if (!j["name"].is_string()) throw DataError(file + ": object name must be a string");
    d.name = j["name"].get<std::string>();
  }
  if (j.contains("template")) {
    if (!j["template"].is_string()) {
      throw DataError(dataWhere(file, d.name, "", "template") + ": expected a template name");
    }
    const std::string tname = j["template"].get<std::string>();
    try {
      // Loaded before the other keys are read, since an unnamed copy takes its name from the
      // template and the error paths below need it.
      d.templ = loadTemplate(tname);
    } catch (const DataError& e) {
      throw DataError(dataWhere(file, d.name, "", "template") + ": " + e.what());
    }
  } else if (d.name.empty()) {
    throw DataError(file + ": an object under '" + parentPath + "' has no name");
  }
  const std::string where =
      parentPath.empty() ? effectiveName(d) : parentPath + "/" + effectiveName(d);
  static const std::set<std::string> keys = {"name",     "tag",      "layer", "active",
                                             "position", "rotation", "scale", "components",
                                             "children", "template", "set"};
  // Refusing unknown keys turns a misspelt one into an error instead of a setting that quietly
  // does nothing.
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (!keys.count(it.key())) {
      throw DataError(dataWhere(file, where, "", it.key()) + ": unknown object field");
    }
  }
  if (j.contains("tag")) {
    if (!j["tag"].is_string())
      throw DataError(dataWhere(file, where, "", "tag") + ": expected a string");
    d.tag = j["tag"].get<std::string>();
  }
  if (j.contains("layer")) {
    if (!j["layer"].is_number_integer() || j["layer"].get<int>() < 0 ||
        j["layer"].get<int>() > 31) {
      throw DataError(dataWhere(file, where, "", "layer") + ": expected a whole number 0..31");
    }
    d.layer = j["layer"].get<int>();
  }
  if (j.contains("active")) {
    if (!j["active"].is_boolean()) {
      throw DataError(dataWhere(file, where, "", "active") + ": expected true or false");
    }
    d.active = j["active"].get<bool>();
  }
  if (j.contains("position"))
    d.position = readVec3(j["position"], dataWhere(file, where, "", "position"), kMaxCoordinate);
  if (j.contains("rotation")) {
    // Angles get no coordinate limit; they only have to fit in a float.
    d.rotation = quatFromEuler(readVec3(j["rotation"], dataWhere(file, where, "", "rotation"),
                                        std::numeric_limits<float>::max()));
  }
  if (j.contains("scale"))
    d.scale = readVec3(j["scale"], dataWhere(file, where, "", "scale"), kMaxCoordinate);
  if (j.contains("components")) parseComponents(j["components"], file, where, d.components);
  if (j.contains("children")) {
    if (!j["children"].is_array()) {
      throw DataError(dataWhere(file, where, "", "children") + ": expected a list");
    }
    for (const json& c : j["children"])
      d.children.push_back(parseObject(c, file, where));
  }
  if (j.contains("set")) {
    if (!d.templ)
      throw DataError(dataWhere(file, where, "", "set") + ": only a template copy has 'set'");
    if (!j["set"].is_object())
      throw DataError(dataWhere(file, where, "", "set") + ": expected an object");
    for (auto it = j["set"].begin(); it != j["set"].end(); ++it) {
      const std::string key = it.key();
      // Split at the last colon, so an object name may hold one itself. Body/Lamp:Light gives path
      // Body/Lamp and class Light; :Light gives the empty path, which is the copy's own root.
      const size_t colon = key.rfind(':');
      if (colon == std::string::npos) {
        throw DataError(dataWhere(file, where, "", "set") + ": key '" + key +
                        "' must read \"path:Class\"");
      }
      OverrideData o;
      o.path = key.substr(0, colon);
      o.info = registry_.find(key.substr(colon + 1));
      if (!o.info)
        throw DataError(dataWhere(file, where, key.substr(colon + 1)) + ": unknown class");
      if (!it.value().is_object())
        throw DataError(dataWhere(file, where, key) + ": expected an object");
      for (auto f = it.value().begin(); f != it.value().end(); ++f) {
        if (!o.info->field(f.key()))
          throw DataError(dataWhere(file, where, key, f.key()) + ": no such field");
      }
      o.fields = it.value();
      d.overrides.push_back(std::move(o));
    }
  }
  return d;
}

namespace {

// Reads the values into a throwaway component with the same codecs that later fill the real one,
// so a wrong value shows up before anything is built.
void checkFields(const ComponentData& cd, FieldContext& ctx, const std::string& file,
                 const std::string& where) {
  std::unique_ptr<Component> scratch = cd.info->make();
  for (auto it = cd.fields.begin(); it != cd.fields.end(); ++it) {
    try {
      // field() can't return null here, since parsing refused names that the class doesn't have.
      cd.info->field(it.key())->read(*scratch, it.value(), ctx);
    } catch (const FieldError& e) {
      throw DataError(dataWhere(file, where, cd.info->name, it.key()) + ": " + e.what());
    }
  }
  try {
    // Comes after the loop, when the component holds what the file wrote.
    scratch->checkValues();
  } catch (const BadFieldValue& e) {
    throw DataError(dataWhere(file, where, cd.info->name, e.field()) + ": " + e.what());
  }
}

struct Checker {
  SceneLoader& loader;
  Assets& assets;
  const std::string& file;

  // Checks what this file wrote for `d` (its own components, children and overrides), with
  // references resolving in `scope`. Template contents were checked when the template was loaded.
  void object(const ObjectData& d, const DataScope& scope, const std::string& where) {
    // One context per object, since a path with a leading dot depends on which object it is
    // written in.
    CheckContext ctx(loader, assets, scope, &d);
    for (const ComponentData& c : d.components)
      checkFields(c, ctx, file, where);
    for (const OverrideData& o : d.overrides)
      overrideOf(d, o, ctx, where);
    // The scope is passed down unchanged: other paths start at the top of the file however deep
    // the object lies.
    for (const ObjectData& c : d.children)
      object(c, scope, where + "/" + effectiveName(c));
  }

  void overrideOf(const ObjectData& d, const OverrideData& o, FieldContext& ctx,
                  const std::string& where) {
    const ObjectData* target = &d;
    // The path starts at the children of the copy, and an empty one leaves the copy itself as the
    // target.
    if (!o.path.empty()) target = walkData(effectiveChildren(d), splitPath(o.path), 0);
    const std::string label = o.path + ":" + o.info->name;
    if (!target)
      throw DataError(dataWhere(file, where, label) + ": no object at that path in the copy");
    bool has = false;
    for (const ComponentData* c : effectiveComponents(*target))
      has = has || c->info == o.info;
    if (!has) throw DataError(dataWhere(file, where, label) + ": the object has no such component");
    ComponentData cd{o.info, o.fields, true};
    checkFields(cd, ctx, file, where);
  }
};

}  // namespace

void SceneLoader::check(const std::vector<const ObjectData*>& tops, const std::string& file,
                        bool isTemplate) {
  DataScope scope;
  if (isTemplate) {
    // A template has a single top, its root. Paths start at the root's children, which leaves the
    // empty path to name the root.
    scope.templRoot = tops.front();
    scope.tops = effectiveChildren(*tops.front());
  } else {
    scope.tops = tops;
  }
  Checker checker{*this, assets_, file};
  for (const ObjectData* d : tops)
    checker.object(*d, scope, effectiveName(*d));
}

std::shared_ptr<const SceneData> SceneLoader::loadScene(const std::string& rel) {
  return parseScene(readFileText(assets_, rel), rel);
}

// Throws DataError at the first thing wrong, so the caller gets complete, checked data or none.
std::shared_ptr<const SceneData> SceneLoader::parseScene(const std::string& text,
                                                         const std::string& file) {
  const json j = parseJsonText(text, file);
  if (!j.is_object()) throw DataError(file + ": a scene file must be a JSON object");
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it.key() != "name" && it.key() != "settings" && it.key() != "objects") {
      throw DataError(file + ": unknown scene field '" + it.key() + "'");
    }
  }
  auto scene = std::make_shared<SceneData>();
  scene->file = file;
  if (j.contains("name") && j["name"].is_string()) scene->name = j["name"].get<std::string>();
  if (j.contains("settings")) {
    if (!j["settings"].is_object()) throw DataError(file + ": 'settings' must be an object");
    checkSettings(j["settings"], file);
    scene->settings = j["settings"];
  }
  if (!j.contains("objects") || !j["objects"].is_array()) {
    throw DataError(file + ": a scene needs an \"objects\" list");
  }
  for (const json& o : j["objects"])
    scene->roots.push_back(parseObject(o, file, ""));
  // Pointers are taken only now that `roots` is complete, because a growing vector may move its
  // elements.
  std::vector<const ObjectData*> tops;
  for (const ObjectData& d : scene->roots)
    tops.push_back(&d);
  check(tops, file, false);
  return scene;
}

void SceneLoader::checkSettings(const json& settings, const std::string& file) {
  DataScope scope;
  CheckContext ctx(*this, assets_, scope, nullptr);
  for (auto it = settings.begin(); it != settings.end(); ++it) {
    // The quote stays open so that a part of the value can still be added inside it: part color of
    // setting fog reads 'fog.color'.
    const std::string where = file + ": settings: field '" + it.key();
    const Registry::SettingCheck* check = registry_.setting(it.key());
    if (!check) throw DataError(where + "': no such scene setting");
    try {
      (*check)(it.value(), ctx);
    } catch (const BadFieldValue& e) {
      throw DataError(where + "." + e.field() + "': " + e.what());
    } catch (const FieldError& e) {
      throw DataError(where + "': " + e.what());
    }
  }
}

std::shared_ptr<const TemplateData> SceneLoader::loadTemplate(const std::string& name) {
  if (auto it = templates_.find(name); it != templates_.end()) return it->second;
  // A name in loading_ is still being loaded further up the call chain. If A holds a copy of B and
  // B a copy of A, loading A loads B, which asks for A again and stops here. Template references
  // in fields count too, since the check loads them as well.
  if (loading_.count(name)) throw DataError("template '" + name + "' contains itself");
  loading_.insert(name);
  try {
    auto t = parseTemplate(readFileText(assets_, "templates/" + name + ".json"), name);
    loading_.erase(name);
    // Kept only after parsing and checking went through, so a template that failed is read anew at
    // the next request.
    templates_[name] = t;
    return t;
  } catch (...) {
    // Needed on failure too, or the next request would report that the template contains itself
    // instead of the real error.
    loading_.erase(name);
    throw;
  }
}

std::shared_ptr<const TemplateData> SceneLoader::parseTemplate(const std::string& text,
                                                               const std::string& name) {
  const std::string rel = "templates/" + name + ".json";
  const json j = parseJsonText(text, rel);
  auto t = std::make_shared<TemplateData>();
  t->name = name;
  t->file = rel;
  t->root = parseObject(j, rel, "");
  // Runs while the name is still in loading_, so templates reached through the fields are covered
  // by the test for cycles.
  check({&t->root}, rel, true);
  return t;
}

// Creates the object for `d` under `parent`, then its children, and queues field data in `pending`
// without reading it. `out.all` gets each new object once: for a template copy the inner call adds
// the root, so this one doesn't.
GameObject* SceneLoader::build(Engine& engine, const ObjectData& d, Transform* parent,
                               const FileScope& scope, std::vector<Pending>& pending,
                               Created& out) {
  GameObject* go = nullptr;
  if (d.templ) {
    // The template's own tree, with references inside it resolving from its root. Only the fields
    // this copy added are its own: those of an earlier template copy under the same parent keep
    // their root (a template's root component may name a child that is a template copy itself).
    const size_t first = pending.size();
    go = build(engine, d.templ->root, parent, FileScope{nullptr, nullptr}, pending, out);
    for (size_t i = first; i < pending.size(); ++i) {
      Pending& p = pending[i];
      if (p.scope.templRoot == nullptr && p.scope.sceneTops == nullptr) p.scope.templRoot = go;
    }
    // Only a copy that has a name of its own is renamed; otherwise it goes by the one from the
    // template.
    if (!d.name.empty()) go->setName(d.name);
  } else {
    go = engine.createObjectUnder(d.name, parent);
    out.all.push_back(go);
  }
  // The copy's values are set after the template's, so they win, and those the copy leaves out
  // stay as the template made them.
  if (d.tag) go->setTag(*d.tag);
  if (d.layer) go->setLayer(*d.layer);
  if (d.active) go->setActiveQuietly(*d.active);
  Transform& t = go->transform();
  if (d.position) t.setLocalPosition(*d.position);
  if (d.rotation) t.setLocalRotation(*d.rotation);
  if (d.scale) t.setLocalScale(*d.scale);
  for (const ComponentData& c : d.components) {
    Component* comp = go->attachWithoutAwake(c.info->make(), c.info->name);
    pending.push_back(Pending{comp, &c, scope, go});
  }
  for (const ObjectData& c : d.children)
    build(engine, c, &t, scope, pending, out);
  // Queued behind the template's own data for the same component, so applyFields writes these
  // values last. With smoothing 2 in the template and 5 in `set`, the component ends at 5, and
  // fields that `set` doesn't name keep the template's values.
  for (const OverrideData& o : d.overrides) {
    GameObject* target = go;
    if (!o.path.empty()) {
      std::vector<GameObject*> kids;
      for (Transform* k : t.children())
        kids.push_back(&k->gameObject());
      target = walkLive(kids, splitPath(o.path), 0);
    }
    // The first component of the class takes the override; a second one of the same class on that
    // object isn't reached.
    for (auto& comp : target->components()) {
      if (comp->typeName() == o.info->name) {
        // Each entry has its own allocation, so the pointer queued below stays good while
        // overrides_ grows.
        overrides_.push_back(
            std::make_unique<ComponentData>(ComponentData{o.info, o.fields, true}));
        pending.push_back(Pending{comp.get(), overrides_.back().get(), scope, target});
        break;
      }
    }
  }
  return go;
}

SceneLoader::Created SceneLoader::instantiateScene(Engine& engine, const SceneData& scene) {
  Created out;
  std::vector<Pending> pending;
  // Points at the list itself, which is still empty here. Paths are looked up only in applyFields,
  // when all the roots are in it.
  FileScope scope{&out.roots, nullptr};
  for (const ObjectData& d : scene.roots) {
    out.roots.push_back(build(engine, d, nullptr, scope, pending, out));
  }
  applyFields(pending);
  return out;
}

SceneLoader::Created SceneLoader::instantiateTemplate(Engine& engine, const TemplateData& templ) {
  Created out;
  std::vector<Pending> pending;
  GameObject* root = build(engine, templ.root, nullptr, FileScope{nullptr, nullptr}, pending, out);
  // Entries written in this template still wait for their root. Those of templates nested in it
  // were given theirs by build and are left alone.
  for (auto& p : pending) {
    if (!p.scope.templRoot && !p.scope.sceneTops) p.scope.templRoot = root;
  }
  out.roots.push_back(root);
  applyFields(pending);
  return out;
}

// The last step of both instantiate calls. Every object of the scene or copy exists by now, so
// references can point forwards as well as back. Components are filled in but not woken here.
void SceneLoader::applyFields(std::vector<Pending>& pending) {
  // Goes in queue order, so where two entries set the same field of one component the later one
  // stays.
  for (Pending& p : pending) {
    LiveContext ctx(*this, assets_, p.scope.sceneTops, p.scope.templRoot, p.self);
    for (auto it = p.data->fields.begin(); it != p.data->fields.end(); ++it) {
      p.data->info->field(it.key())->read(*p.component, it.value(), ctx);
    }
  }
  // Emptied only after the loop, because queued entries point into it.
  overrides_.clear();
}

}  // namespace eng
