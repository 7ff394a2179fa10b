/*
 * Maps C++ field types to FieldCodec specialisations, picked at compile time. kind() gives the
 * type's text for messages, and read() checks a JSON value and stores it in the field or throws
 * FieldError. The codecs for numbers, component references, assets and lists are templates with
 * their code here; those for vectors, rotations and colours are defined in codecs.cpp. A list
 * hands its items to the codec of the item type, so lists of lists work as well.
 */
#pragma once
// Field codecs for the types that editor fields use.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "engine/core/transform.h"
#include "engine/data/assets.h"

namespace eng {

namespace codec_detail {
// Throws FieldError unless v is an array of exactly n numbers. The result is v itself, so it lives
// no longer than the argument.
const nlohmann::json& expectArray(const nlohmann::json& v, size_t n, const char* what);
// A JSON number as a float; FieldError for one a float can't hold (1e308 would become infinity).
float toFloat(const nlohmann::json& v);
// A JSON number as T, FieldError when T can't hold it.
template <class T>
T toNumber(const nlohmann::json& v) {
  if constexpr (std::is_same_v<T, float>) {
    return toFloat(v);
  } else if constexpr (std::is_integral_v<T>) {
    // Parsed whole numbers are held as unsigned, or as signed when negative, and each kind is
    // compared in its own 64-bit type. For a uint8_t, 300 fails 300 <= 255 and -1 fails -1 >= 0.
    // The signed branch skips the upper test for an unsigned T, because the uint64_t maximum cast
    // to int64_t would become -1.
    const bool fits =
        v.is_number_unsigned()
            ? v.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<T>::max())
            : v.get<std::int64_t>() >= std::int64_t(std::numeric_limits<T>::min()) &&
                  (std::is_unsigned_v<T> ||
                   v.get<std::int64_t>() <= std::int64_t(std::numeric_limits<T>::max()));
    if (!fits) throw FieldError("the number " + v.dump() + " is out of range");
    return v.get<T>();
  } else {
    // A double ends up here and needs no range check, as the JSON library holds fractions as
    // double itself.
    return v.get<T>();
  }
}
}  // namespace codec_detail

// std::is_arithmetic also covers bool, so bool is excluded and left to its own specialisation,
// which refuses 0 and 1 as flags.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
  static const char* kind() { return std::is_integral_v<T> ? "int" : "float"; }
  static void read(T& out, const nlohmann::json& v, FieldContext&) {
    if (!v.is_number()) throw FieldError(std::string("expected a number (") + kind() + ")");
    if constexpr (std::is_integral_v<T>) {
      // This also refuses 1.0 and 1e3: the JSON library stores both as floating point, whatever
      // their value.
      if (!v.is_number_integer()) throw FieldError("expected a whole number");
    }
    out = codec_detail::toNumber<T>(v);
  }
};

template <>
struct FieldCodec<bool> {
  static const char* kind() { return "bool"; }
  static void read(bool& out, const nlohmann::json& v, FieldContext&) {
    if (!v.is_boolean()) throw FieldError("expected true or false");
    out = v.get<bool>();
  }
};

template <>
struct FieldCodec<std::string> {
  static const char* kind() { return "string"; }
  static void read(std::string& out, const nlohmann::json& v, FieldContext&) {
    if (!v.is_string()) throw FieldError("expected a string");
    out = v.get<std::string>();
  }
};

template <>
struct FieldCodec<glm::vec2> {
  static const char* kind() { return "vec2"; }
  static void read(glm::vec2& out, const nlohmann::json& v, FieldContext&);
};
template <>
struct FieldCodec<glm::vec3> {
  static const char* kind() { return "vec3"; }
  static void read(glm::vec3& out, const nlohmann::json& v, FieldContext&);
};
template <>
struct FieldCodec<glm::vec4> {
  static const char* kind() { return "vec4"; }
  static void read(glm::vec4& out, const nlohmann::json& v, FieldContext&);
};
// Quaternions are written as Euler angles in degrees, [x, y, z].
template <>
struct FieldCodec<glm::quat> {
  static const char* kind() { return "rotation (euler degrees)"; }
  static void read(glm::quat& out, const nlohmann::json& v, FieldContext&);
};
// Colours: [r, g, b] or [r, g, b, a] with components 0..1, or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldCodec<Color> {
  static const char* kind() { return "colour"; }
  static void read(Color& out, const nlohmann::json& v, FieldContext&);
};

// Object references: a path string, or null for none.
template <>
struct FieldCodec<Ref<GameObject>> {
  static const char* kind() { return "object"; }
  static void read(Ref<GameObject>& out, const nlohmann::json& v, FieldContext& ctx);
};
template <>
struct FieldCodec<Ref<Transform>> {
  static const char* kind() { return "transform"; }
  static void read(Ref<Transform>& out, const nlohmann::json& v, FieldContext& ctx);
};
// References to a component of a given type on the named object.
template <class C>
struct FieldCodec<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
  static const char* kind() { return "component"; }
  static void read(Ref<C>& out, const nlohmann::json& v, FieldContext& ctx) {
    if (v.is_null()) {
      out.reset();
      return;
    }
    if (!v.is_string()) throw FieldError("expected an object path or null");
    // The path goes in together with a test for the wanted component; dynamic_cast makes it true
    // for classes derived from C too.
    GameObject* go = ctx.object(v.get<std::string>(), [](const Component& c) {
      return dynamic_cast<const C*>(&c) != nullptr;
    });
    out.reset(go ? go->getComponent<C>() : nullptr);
  }
};

template <>
struct FieldCodec<TemplateRef> {
  static const char* kind() { return "template"; }
  static void read(TemplateRef& out, const nlohmann::json& v, FieldContext& ctx);
};

// Assets (textures, sounds, materials, ...): a path under the data folder, or null for none.
template <class T>
struct FieldCodec<std::shared_ptr<T>,
                  std::enable_if_t<!std::is_same_v<std::remove_const_t<T>, TemplateData>>> {
  static const char* kind() { return "asset"; }
  static void read(std::shared_ptr<T>& out, const nlohmann::json& v, FieldContext& ctx) {
    if (v.is_null()) {
      out.reset();
      return;
    }
    if (!v.is_string()) throw FieldError("expected an asset path or null");
    std::string error;
    // On failure the loader's own text becomes the FieldError, and `out` keeps the asset it had.
    auto asset = ctx.assets().template load<T>(v.get<std::string>(), &error);
    if (!asset) throw FieldError(error);
    out = std::move(asset);
  }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static std::string kindText() { return std::string("list of ") + FieldCodec<T>::kind(); }
  static const char* kind() {
    // The static keeps one string per T alive, so the returned pointer stays valid;
    // kindText().c_str() would point into a destroyed temporary. For std::vector<float> the text
    // is "list of float".
    static const std::string k = kindText();
    return k.c_str();
  }
  static void read(std::vector<T>& out, const nlohmann::json& v, FieldContext& ctx) {
    if (!v.is_array()) throw FieldError(std::string("expected a list (") + kind() + ")");
    // Items are read into a separate list that replaces `out` only after the last one succeeded,
    // so a bad item leaves the old list whole. An empty array gives an empty list.
    std::vector<T> items(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
      try {
        FieldCodec<T>::read(items[i], v[i], ctx);
      } catch (const FieldError& e) {
        // Puts the index, counted from 0, before the message. In a list of lists the prefixes add
        // up: [[1], [2], ["x"]] gives "item 2: item 0: expected a number (float)".
        throw FieldError("item " + std::to_string(i) + ": " + e.what());
      }
    }
    out = std::move(items);
  }
};

}  // namespace eng
