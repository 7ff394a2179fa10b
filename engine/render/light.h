#pragma once
// Lights and per-frame environment (ambient, fog, sky) as plain data.

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>

#include "engine/render/material.h"

namespace eng {

enum class LightType { Directional, Point };

struct LightDesc {
  LightType type = LightType::Directional;
  glm::vec3 position{0.0f};                // point lights
  glm::vec3 direction{0.0f, -1.0f, 0.0f};  // directional: the way the light travels (world)
  glm::vec3 color{1.0f};
  float intensity = 1.0f;
  float range = 10.0f;      // point lights: no light at or beyond this distance
  bool forcePixel = false;  // lit per pixel even on LOW quality
  bool castShadows = true;  // the main directional light's shadow on HIGH quality
};

enum class FogMode { Off, Linear, Exp2 };

struct FogDesc {
  FogMode mode = FogMode::Off;
  glm::vec3 color{0.5f};
  float density = 0.01f;  // Exp2
  float start = 0.0f;     // Linear
  float end = 300.0f;     // Linear
};

}  // namespace eng
