// The game's music: one loop for the menu, one per stage and one per bonus world.
#pragma once

#include "sequencer.h"

namespace soundgen {

Song menuSong();
Song winterSong();
Song canyonSong();
Song forestSong();
Song citySong();
Song skySong();
Song spaceSong();
Song caveSong();
Song swampSong();
Song noirSong();
Song roomSong();
Song underwaterSong();

}  // namespace soundgen
