// The game's sound effects, all mono at kEffectRate. Loops come out exactly periodic.
#pragma once

#include "dsp.h"

namespace soundgen {

constexpr int kEffectRate = 22050;

// Menu and rewards.
Mono clickSound();
Mono finishSound();
Mono starSound();
Mono unlockSound();
Mono rewardSound();

// Deaths and hazards.
Mono deathSound();
Mono explosionSound();
Mono mineBeepLoop();
Mono flameJetLoop();
Mono fanLoop();
Mono sawLoop();
Mono guillotineSound();
Mono gearChainSound();

// Mechanisms.
Mono glassCrackSound();
Mono glassBurstSound();
Mono bouncePadSound();
Mono portalSound();
Mono liftLoop();
Mono platformLoop();
Mono floorButtonSound();
Mono rockFallSound();

// Rolling and props.
Mono rollLoop();
Mono rollSnowLoop();
Mono rollMetalLoop();
Mono crateSlideSound();
Mono bodyRollSound();
Mono hitSound();
Mono glowwormBellsSound();
Mono windLoop();
Mono rainLoop();

}  // namespace soundgen
