/*
 * Ties each sound function to an output path, the length limits the check applies and a closure
 * that renders it. Three builders, for music, one-shots and loops, fix the folder, extension and
 * loop flag, so a table row supplies little more than a name, a function and a description.
 * Building the table synthesises nothing: the work happens when writeAsset calls an asset's
 * closure, after which the path's extension picks the encoder. checkFolder walks the same table,
 * so a new row is also expected on disk and judged.
 */
#include "catalog.h"

#include <filesystem>

#include "effects.h"
#include "music.h"

namespace soundgen {

namespace {

// Left goes in first, which matters to the check: its spectrum reads the first channel alone.
Sound fromSong(const Song& song) {
  Stereo mix = renderSong(song);
  Sound sound;
  sound.rate = song.rate;
  sound.channels = {std::move(mix.left), std::move(mix.right)};
  return sound;
}

// An effect function returns bare samples with no rate, so kEffectRate is attached here. A single
// channel is what judge requires of files that are not Ogg.
Sound fromEffect(Mono effect) {
  Sound sound;
  sound.rate = kEffectRate;
  sound.channels = {std::move(effect)};
  return sound;
}

// Music is marked as a loop, so judge tests its seam and not its edges. The closure holds just the
// function pointer and renders the song afresh on each call.
Asset music(std::string name, Song (*song)(), std::string what) {
  return {"music/" + name + ".ogg",           true, 20.0f, 40.0f, std::move(what),
          [song] { return fromSong(song()); }};
}

// The 0.02 s floor catches an effect that came out empty or nearly so, while maxSeconds is a
// ceiling with some slack: click builds 0.05 s and may last up to 0.1 s.
Asset shot(std::string name, Mono (*effect)(), float maxSeconds, std::string what) {
  return {"sfx/" + name + ".wav", false, 0.02f, maxSeconds, std::move(what), [effect] {
            return fromEffect(effect());
          }};
}

// Here `seconds` is the expected length, give or take 0.01 s, so saw at 1.0 must measure 0.99 to
// 1.01 s. It repeats the length built inside the effect function, so change the two together.
Asset loop(std::string name, Mono (*effect)(), float seconds, std::string what) {
  return {"sfx/" + name + ".wav", true,
          seconds - 0.01f,        seconds + 0.01f,
          std::move(what),        [effect] { return fromEffect(effect()); }};
}

// Names become file names, so renaming a row changes both what writeAsset creates and what
// checkFolder looks for. Row order is also the order of the check's table.
std::vector<Asset> build() {
  return {
      music("menu", menuSong, "bright D-major bounce: bell tune, harp arpeggios, light beat"),
      music("music_winter", winterSong, "slow E-major bells and music box over breathy pads"),
      music("music_canyon", canyonSong, "fingerpicked A-minor guitar, whistled tune, shaker"),
      music("music_forest", forestSong, "G-major marimba ripple under a gentle flute"),
      music("music_city", citySong, "C-minor synth bass, four-on-the-floor beat, square lead"),
      music("music_sky", skySong, "floating F-Lydian harp runs, airy pad, high flute"),
      music("music_space", spaceSong, "slow glassy E-minor chords, deep drone, echoing sparkles"),
      music("music_cave", caveSong, "low D drone, water drips in deep echoes, lone marimba"),
      music("music_swamp", swampSong, "slow E twelve-bar blues: lazy guitar, muted horn, frogs"),
      music("music_noir", noirSong, "slow C-minor jazz: electric piano, walking bass, brushes"),
      music("music_room", roomSong, "F-major toy box: music box tune, soft keys, ticking clock"),
      music("music_underwater", underwaterSong,
            "muffled E-flat chords, wobbling glass pad, rising bubbles"),
      shot("click", clickSound, 0.1f, "short soft tock for a menu button"),
      shot("finish", finishSound, 2.5f, "rising bell arpeggio that rings out on a chord"),
      shot("star", starSound, 2.0f, "quick sparkling music-box run"),
      shot("unlock", unlockSound, 2.5f, "lead-in chord resolving to a shimmering major chord"),
      shot("reward", rewardSound, 2.0f, "bright square-and-bell fanfare"),
      shot("death", deathSound, 1.5f, "falling 'bwomp' with a crunch and shards"),
      shot("explosion", explosionSound, 2.5f, "deep boom with a sub thump and crackles"),
      loop("mine_beep", mineBeepLoop, 1.0f, "one soft beep a second"),
      loop("flame_jet", flameJetLoop, 2.0f, "roaring, flickering gas with crackles"),
      loop("fan", fanLoop, 2.0f, "motor hum under blade whoosh"),
      loop("saw", sawLoop, 1.0f, "buzzing spinning blade with a metallic ring"),
      shot("guillotine", guillotineSound, 1.2f, "swish of the blade, then thud and ring"),
      shot("gear_chain", gearChainSound, 3.1f, "three seconds of chain ratchet over a whir"),
      shot("glass_crack", glassCrackSound, 1.0f, "sharp cracks coming faster"),
      shot("glass_burst", glassBurstSound, 2.0f, "crash and tinkling shards"),
      shot("bounce_pad", bouncePadSound, 1.0f, "springy boing with a puff"),
      shot("portal", portalSound, 1.5f, "swirling two-octave rise with shimmer"),
      loop("lift", liftLoop, 2.0f, "rising air full of bubbles"),
      loop("platform", platformLoop, 2.0f, "gentle machine hum"),
      shot("floor_button", floorButtonSound, 0.5f, "clunk and a small confirming blip"),
      shot("rock_fall", rockFallSound, 2.5f, "rumble, heavy bumps and gravel"),
      loop("roll", rollLoop, 1.2f, "rolling on ordinary ground: soft uneven rumble"),
      loop("roll_snow", rollSnowLoop, 1.2f, "rolling on snow: many small crunches"),
      loop("roll_metal", rollMetalLoop, 1.2f, "rolling on metal: rumble with plate rings"),
      shot("crate_slide", crateSlideSound, 1.6f, "stick-slip scrape of a dragged crate"),
      shot("body_roll", bodyRollSound, 1.6f, "heavy body tumbling: rumble and knocks"),
      shot("hit", hitSound, 0.5f, "soft wooden bonk"),
      shot("glowworm_bells", glowwormBellsSound, 3.6f, "soft pentatonic chimes"),
      loop("wind", windLoop, 4.0f, "gusting wind"),
      loop("rain", rainLoop, 4.0f, "steady rain with pattering drops"),
  };
}

}  // namespace

// Built once, on the first call, and kept until the program ends, so callers may hold on to the
// reference.
const std::vector<Asset>& catalog() {
  static const std::vector<Asset> assets = build();
  return assets;
}

// Besides choosing the encoder, this decides whether judge applies the music level rule or the
// mono rule. The match is case-sensitive.
bool isOgg(const Asset& asset) {
  return asset.path.ends_with(".ogg");
}

bool writeAsset(const Asset& asset, const std::string& folder, std::string* error) {
  std::filesystem::path path = std::filesystem::path(folder) / asset.path;
  std::error_code code;
  // For "sfx/click.wav" this makes folder/sfx. A folder that already exists is no error, and the
  // error_code overload reports failure without throwing.
  std::filesystem::create_directories(path.parent_path(), code);
  Sound sound = asset.render();
  if (isOgg(asset)) return writeOgg(path.string(), sound, kMusicQuality, error);
  return writeWav(path.string(), sound, error);
}

}  // namespace soundgen
