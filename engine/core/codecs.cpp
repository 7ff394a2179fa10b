/*
 * Turns JSON values into vectors, rotations, colours and references to objects, transforms and
 * templates. A read() checks the value before it writes, so a refused one throws FieldError and
 * leaves the target as it was. Numbers in arrays pass through toFloat(), names are looked up
 * through the FieldContext, and JSON null clears a reference.
 */
#include "engine/core/codecs.h"

#include <cmath>
#include <cstdlib>

namespace eng {

using nlohmann::json;

namespace codec_detail {

// The length must match exactly, so [1, 2, 3] is refused for a vec2. After this call the callers
// index v[0] to v[n - 1] without further checks.
const json& expectArray(const json& v, size_t n, const char* what) {
  if (!v.is_array() || v.size() != n) throw FieldError(std::string("expected ") + what);
  for (const json& x : v) {
    if (!x.is_number()) throw FieldError(std::string("expected ") + what + " of numbers");
  }
  return v;
}

float toFloat(const json& v) {
  const double d = v.get<double>();
  // Written as a negated <= so that NaN, for which the comparison is false, is refused too.
  // Testing the magnitude also catches -1e39.
  if (!(std::fabs(d) <= std::numeric_limits<float>::max()))
    throw FieldError("the number " + v.dump() + " is too big");
  return static_cast<float>(d);
}

}  // namespace codec_detail

namespace {
using codec_detail::toFloat;
}  // namespace

void FieldCodec<glm::vec2>::read(glm::vec2& out, const json& v, FieldContext&) {
  codec_detail::expectArray(v, 2, "[x, y]");
  out = {toFloat(v[0]), toFloat(v[1])};
}

void FieldCodec<glm::vec3>::read(glm::vec3& out, const json& v, FieldContext&) {
  codec_detail::expectArray(v, 3, "[x, y, z]");
  out = {toFloat(v[0]), toFloat(v[1]), toFloat(v[2])};
}

void FieldCodec<glm::vec4>::read(glm::vec4& out, const json& v, FieldContext&) {
  codec_detail::expectArray(v, 4, "[x, y, z, w]");
  out = {toFloat(v[0]), toFloat(v[1]), toFloat(v[2]), toFloat(v[3])};
}

void FieldCodec<glm::quat>::read(glm::quat& out, const json& v, FieldContext&) {
  codec_detail::expectArray(v, 3, "Euler angles [x, y, z] in degrees");
  out = quatFromEuler({toFloat(v[0]), toFloat(v[1]), toFloat(v[2])});
}

namespace {
bool hexColour(const std::string& s, Color& out) {
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
  for (size_t i = 1; i < s.size(); ++i) {
    if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
  }
  // Reads two hex digits and scales them to 0..1: in "#ff8800", byte(3) reads "88", which is 136,
  // and gives about 0.533. The loop above has made sure that strtol meets hex digits only.
  auto byte = [&](size_t at) { return std::strtol(s.substr(at, 2).c_str(), nullptr, 16) / 255.0f; };
  out = {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
  return true;
}
}  // namespace

void FieldCodec<Color>::read(Color& out, const json& v, FieldContext&) {
  if (v.is_string()) {
    if (!hexColour(v.get<std::string>(), out))
      throw FieldError("expected a colour like \"#ff8800\"");
    return;
  }
  if (!v.is_array() || (v.size() != 3 && v.size() != 4)) {
    throw FieldError("expected a colour [r, g, b] or [r, g, b, a] (0..1) or \"#rrggbb\"");
  }
  for (const json& x : v) {
    if (!x.is_number()) throw FieldError("colour components must be numbers");
  }
  out = {toFloat(v[0]), toFloat(v[1]), toFloat(v[2]), v.size() == 4 ? toFloat(v[3]) : 1.0f};
}

void FieldCodec<Ref<GameObject>>::read(Ref<GameObject>& out, const json& v, FieldContext& ctx) {
  if (v.is_null()) {
    out.reset();
    return;
  }
  if (!v.is_string()) throw FieldError("expected an object path or null");
  out.reset(ctx.object(v.get<std::string>()));
}

void FieldCodec<Ref<Transform>>::read(Ref<Transform>& out, const json& v, FieldContext& ctx) {
  if (v.is_null()) {
    out.reset();
    return;
  }
  if (!v.is_string()) throw FieldError("expected an object path or null");
  GameObject* go = ctx.object(v.get<std::string>());
  // A lookup that yields no object leaves the reference empty, just as null does.
  out.reset(go ? &go->transform() : nullptr);
}

void FieldCodec<TemplateRef>::read(TemplateRef& out, const json& v, FieldContext& ctx) {
  if (v.is_null()) {
    out.reset();
    return;
  }
  if (!v.is_string()) throw FieldError("expected a template name or null");
  out = ctx.templ(v.get<std::string>());
}

}  // namespace eng
