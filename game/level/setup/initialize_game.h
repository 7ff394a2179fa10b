#pragma once
// Level set-up, on the ball: frame-rate target, sound, quality, removal of the menu's weather and
// of music that doesn't belong here, the arrow-pad choice, the swamp light, gravity and drag.

#include "engine/core/engine.h"
#include "engine/core/transform.h"

namespace game {

class InitializeGame : public eng::Behaviour {
 public:
  eng::Ref<eng::GameObject> TouchController;
  eng::Ref<eng::GameObject> AccelerometerController;
  eng::Ref<eng::GameObject> Music1, Music2, Music3;
  eng::Ref<eng::GameObject> MusicSky, MusicSpace, MusicCave, MusicSwamp, MusicNoir, MusicRoom,
      MusicUnderwater;
  int qualitys = 0;
  int ControlPreset = 0;
  eng::Ref<eng::Transform> swampPoint;
  eng::Ref<eng::GameObject> singly;
  eng::Ref<eng::GameObject> doubly;

  void awake() override;

 private:
  void removeWeather();
  void removeForeignMusic(int scene);
  void choosePad();
  void setGravityAndDrag(int scene);
};

}  // namespace game
