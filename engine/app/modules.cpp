/*
 * Connects the engine to its modules: one function registers the component classes, the other adds
 * the systems around the renderer, audio and services backends it is given, and returns pointers
 * through which the host reaches some of them.
 */
#include "engine/app/modules.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/null_audio.h"
#include "engine/core/engine.h"
#include "engine/core/follow.h"
#include "engine/gui/gui_components.h"
#include "engine/gui/skin_file.h"
#include "engine/physics/physics_components.h"
#include "engine/render/animation.h"
#include "engine/render/render_components.h"
#include "engine/services/services_module.h"

namespace eng {

void registerEngineClasses(Registry& registry) {
  registerCoreComponents(registry);
  registerPhysicsComponents(registry);
  registerRenderComponents(registry);
  registerAnimationComponents(registry);
  registerAudioComponents(registry);
  registerGuiComponents(registry);
}

Modules installModules(Engine& engine, ModuleBackends b) {
  // A null backend is replaced by a do-nothing one, so a module need not be left out: a headless
  // screenshot run sets no audio and gets NullAudio.
  if (!b.renderer) b.renderer = std::make_unique<NullRenderer>();
  if (!b.audio) b.audio = std::make_unique<NullAudio>();
  if (!b.services) b.services = std::make_unique<NoServices>();
  registerRenderAssets(engine.assets());
  registerGuiSkinAssets(engine.assets());
  registerAudioAssets(engine.assets());
  Modules m;
  engine.addSystem(std::make_unique<PhysicsSystem>());
  engine.addSystem(std::make_unique<AnimationModule>());
  m.render = engine.addSystem(std::make_unique<RenderModule>(std::move(b.renderer)));
  m.audio = engine.addSystem(std::make_unique<AudioModule>(std::move(b.audio)));
  // The font path is built here, so the data folder has to be known before this call.
  m.gui = engine.addSystem(std::make_unique<GuiModule>(engine.assets().dataDir() + "/fonts"));
  m.services = engine.addSystem(std::make_unique<ServicesModule>(std::move(b.services)));
  return m;
}

}  // namespace eng
