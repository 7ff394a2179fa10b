#pragma once
// The engine's modules, installed the same way by every host: the desktop window, the headless
// program and the test worlds. Only the backends differ (a GL renderer or none, OpenAL or silence,
// local, faked or no game services).

#include <memory>

#include "engine/audio/audio_system.h"
#include "engine/render/renderer.h"
#include "engine/services/game_services.h"

namespace eng {

class AudioModule;
class Engine;
class GuiModule;
class Registry;
class RenderModule;
class ServicesModule;

// Every built-in component class (rigid bodies, colliders, renderers, cameras, lights, sound
// sources, screen elements).
void registerEngineClasses(Registry& registry);

struct ModuleBackends {
  std::unique_ptr<Renderer> renderer;      // null: the null renderer
  std::unique_ptr<AudioSystem> audio;      // null: silence
  std::unique_ptr<GameServices> services;  // null: a device with no services app
};

struct Modules {
  RenderModule* render = nullptr;
  AudioModule* audio = nullptr;
  GuiModule* gui = nullptr;
  ServicesModule* services = nullptr;
};

// Registers the asset kinds and adds, in frame order, physics, animation, rendering, sound, the
// screen GUI (fonts from the data folder's fonts/) and game services. Call once, before the first
// scene loads.
Modules installModules(Engine& engine, ModuleBackends backends);

}  // namespace eng
