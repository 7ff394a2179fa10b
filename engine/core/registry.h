#pragma once
// The class registry: maps a class name used in scene files to a factory and the class's editor
// fields. Each class declares its fields once, by member; QM_FIELD names the field after the
// member so the scene's key and the member cannot drift apart:
//
//   registry.add<Spinner>("Spinner").QM_FIELD(Spinner, speed).QM_FIELD(Spinner, target);
//
// A field whose scene key differs from the member is registered by name:
// .field("lightType", &Light::type).
//
// Field values are read from JSON by a FieldCodec<T> for the member's type (numbers, colours,
// vectors, references to objects and components, templates, assets, lists of these).

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace eng {

class GameObject;
class Assets;
struct TemplateData;
using TemplateRef = std::shared_ptr<const TemplateData>;

// Thrown by codecs; the loader adds the file, object, component and field.
class FieldError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What codecs may ask of the loader while reading a field.
class FieldContext {
 public:
  virtual ~FieldContext() = default;
  // True while checking a file before anything is created: references are checked, not resolved.
  virtual bool validating() const = 0;
  // An object by path (see docs/data-formats.md). While validating, returns null but throws
  // FieldError when the path names nothing. `check`, when given, must accept one of the object's
  // components.
  virtual GameObject* object(const std::string& path,
                             const std::function<bool(const Component&)>& check = {}) = 0;
  virtual TemplateRef templ(const std::string& name) = 0;
  virtual Assets& assets() = 0;
};

// `.QM_FIELD(C, x)` is `.field("x", &C::x)`; C may be a base class of the registered one.
#define QM_FIELD(Class, member) field(#member, &Class::member)

template <class T, class Enable = void>
struct FieldCodec;  // specialised per type: static void read(T&, const json&, FieldContext&);
                    //                       static const char* kind();

struct FieldInfo {
  std::string name;
  std::string kind;  // for --list-classes
  std::function<void(Component&, const nlohmann::json&, FieldContext&)> read;
};

struct ClassInfo {
  std::string name;
  bool behaviour = false;
  std::function<std::unique_ptr<Component>()> make;
  std::vector<FieldInfo> fields;
  const FieldInfo* field(const std::string& n) const;
  // A default-made instance, made on first use; lets the loader ask what type a class has.
  const Component& prototype() const;
  mutable std::unique_ptr<Component> prototype_;
};

class Registry;

template <class T>
class ClassBuilder {
 public:
  using Class = T;
  ClassBuilder(ClassInfo& info) : info_(info) {}
  // `member` may belong to a base class of T.
  template <class F, class Base>
  ClassBuilder& field(const std::string& name, F Base::*member) {
    static_assert(std::is_base_of_v<Base, T>);
    info_.fields.push_back(
        FieldInfo{name, FieldCodec<F>::kind(),
                  [member](Component& c, const nlohmann::json& v, FieldContext& ctx) {
                    FieldCodec<F>::read(static_cast<Base&>(static_cast<T&>(c)).*member, v, ctx);
                  }});
    return *this;
  }
  // A field reached through an accessor (a member of a member): access(T&) returns F&.
  template <class F, class Access>
  ClassBuilder& fieldAt(const std::string& name, Access access) {
    info_.fields.push_back(
        FieldInfo{name, FieldCodec<F>::kind(),
                  [access](Component& c, const nlohmann::json& v, FieldContext& ctx) {
                    FieldCodec<F>::read(access(static_cast<T&>(c)), v, ctx);
                  }});
    return *this;
  }

 private:
  ClassInfo& info_;
};

class Registry {
 public:
  template <class T>
  ClassBuilder<T> add(const std::string& name) {
    auto info = std::make_unique<ClassInfo>();
    info->name = name;
    info->behaviour = std::is_base_of_v<Behaviour, T>;
    info->make = [] { return std::make_unique<T>(); };
    ClassInfo& ref = *info;
    classes_[name] = std::move(info);
    return ClassBuilder<T>(ref);
  }
  // Registers `name` as another name of an already registered class's fields, made by `make`.
  const ClassInfo* find(const std::string& name) const;

  // A key of a scene file's "settings", owned by the module that reads it: the check throws
  // FieldError (or BadFieldValue for a part of the value) for a value the module can't use.
  using SettingCheck = std::function<void(const nlohmann::json&, FieldContext&)>;
  void addSetting(const std::string& key, SettingCheck check) { settings_[key] = std::move(check); }
  const SettingCheck* setting(const std::string& key) const {
    auto it = settings_.find(key);
    return it == settings_.end() ? nullptr : &it->second;
  }
  std::vector<const ClassInfo*> all() const;  // sorted by name
  // Text for --list-classes: one class a line with its fields and their kinds.
  std::string describe() const;

 private:
  std::map<std::string, std::unique_ptr<ClassInfo>> classes_;
  std::map<std::string, SettingCheck> settings_;
};

}  // namespace eng
