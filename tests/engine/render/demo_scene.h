#pragma once
// A small outdoor scene shared by the GL tests and the screenshot: a ground plane, a box lit from
// one side so that one visible face is sunny and another is in its own shade, a gradient sky.

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/renderer.h"

namespace eng::testing {

struct DemoScene {
  MeshPtr ground = makePlane(400.0f, 400.0f, 1);
  MeshPtr ball = makeSphere(0.7f, 32, 24);
  MeshPtr box = makeBox(glm::vec3(2.0f));
  Material groundMat{ShaderKind::Lit};
  Material boxMat{ShaderKind::Lit};
  Material ballMat{ShaderKind::Lit};
  Material sky{ShaderKind::Skybox};
  // The sun travels down and towards -X +Z: the +X face is lit, the +Z face is not.
  glm::vec3 sunDirection = glm::normalize(glm::vec3(-0.9f, -1.0f, 0.9f));
  glm::vec3 eye{6.0f, 5.0f, 8.0f};
  glm::vec3 target{0.0f, 0.8f, 0.0f};
  // Ground points: one in the box's shadow, one in open sun.
  glm::vec3 shadowPoint{-1.8f, 0.0f, 1.8f};
  glm::vec3 sunPoint{3.0f, 0.0f, -3.0f};

  DemoScene() {
    groundMat.setColor({0.55f, 0.72f, 0.45f, 1.0f});
    boxMat.setColor({0.92f, 0.56f, 0.28f, 1.0f});
    boxMat.setColor("_SpecColor", {0.25f, 0.25f, 0.25f, 1.0f});
    ballMat.setColor({0.85f, 0.88f, 0.95f, 1.0f});
    ballMat.setColor("_SpecColor", {0.6f, 0.6f, 0.6f, 1.0f});
    ballMat.setFloat("_Shininess", 0.4f);
    sky.setColor("_TopColor", {0.20f, 0.42f, 0.82f, 1.0f});
    sky.setColor("_HorizonColor", {0.78f, 0.87f, 0.96f, 1.0f});
    sky.setColor("_BottomColor", {0.40f, 0.42f, 0.45f, 1.0f});
    sky.setColor("_SunColor", {1.0f, 0.92f, 0.75f, 0.6f});
  }

  CameraDesc camera() const {
    CameraDesc c;
    c.view = viewLookAt(eye, target);
    c.fieldOfView = 50.0f;
    c.farClip = 200.0f;
    return c;
  }

  FrameDesc frame() const {
    FrameDesc f;
    f.cameras.push_back(camera());
    f.items.push_back({ground.get(), &groundMat, glm::mat4(1.0f), 0, 1});
    f.items.push_back(
        {box.get(), &boxMat, glm::translate(glm::mat4(1.0f), glm::vec3(0, 1, 0)), 0, 2});
    f.items.push_back(
        {ball.get(), &ballMat, glm::translate(glm::mat4(1.0f), glm::vec3(3.0f, 0.7f, 1.5f)), 0, 3});
    LightDesc sun;
    sun.direction = sunDirection;
    sun.color = {1.0f, 0.96f, 0.88f};
    sun.intensity = 1.0f;
    f.lights.push_back(sun);
    f.ambient = {0.34f, 0.38f, 0.46f};
    f.skybox = &sky;
    f.fog.mode = FogMode::Linear;
    f.fog.color = {0.78f, 0.87f, 0.96f};
    f.fog.start = 25.0f;
    f.fog.end = 160.0f;
    return f;
  }
};

}  // namespace eng::testing
