/*
 * Plays sound through OpenAL, with one AL source per slot for the main sound and a shared pool of
 * voices for one-shots. A start gets its buffer from bufferFor, which uploads a clip and caches
 * the result, and attaches it to a source, behind queued silence if there is a delay. onUpdate has
 * to run regularly: it takes played silence off the queues, lets a delayed loop begin to loop,
 * releases finished voices and deletes the buffers of expired clips. Each hook makes this object's
 * context current before its other AL calls, and the helpers rely on that.
 */
#include "engine/audio/openal_audio.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace eng {
namespace {

// One-shots play on a pool of extra OpenAL sources; when all are busy the oldest one is taken over.
constexpr std::size_t kMaxVoices = 32;
// Long waits queue this block of silence repeatedly instead of allocating the whole wait at once.
constexpr std::int64_t kSilenceBlockFrames = 65536;

ALenum formatOf(const AudioClip& clip) {
  return clip.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
}

ALint stateOf(ALuint source) {
  ALint state = AL_STOPPED;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  return state;
}

// A paused source counts as busy because pitch 0 is carried out as a pause, and such a sound is
// still playing as far as callers can tell.
bool busy(ALint state) {
  return state == AL_PLAYING || state == AL_PAUSED;
}

void setFlat(ALuint source) {
  // Sounds sit at the listener: no distance, no panning, stereo clips straight to left and right.
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
  alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
  if (alIsExtensionPresent("AL_SOFT_direct_channels"))
    alSourcei(source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
}

// Pitch 0 is a pause; any other pitch is handed to OpenAL and resumes a paused source.
void applyPitch(ALuint source, float pitch) {
  ALint state = stateOf(source);
  if (pitch <= 0.0f) {
    if (state == AL_PLAYING) alSourcePause(source);
    return;
  }
  alSourcef(source, AL_PITCH, pitch);
  // A stopped source only takes the new pitch and is not started by it.
  if (state == AL_PAUSED) alSourcePlay(source);
}

// Plays first and pauses afterwards, since OpenAL ignores a pause on a source that is not playing.
// The paused state is what makes a sound started at pitch 0 count as playing and lets applyPitch
// resume it later.
void startAt(ALuint source, float pitch) {
  alSourcePlay(source);
  if (pitch <= 0.0f) alSourcePause(source);
}

ALCint alcTypeOf(OpenAlAudio::SampleType type) {
  return type == OpenAlAudio::SampleType::Int16 ? ALC_SHORT_SOFT : ALC_FLOAT_SOFT;
}

}  // namespace

OpenAlAudio::OpenAlAudio(ALCdevice* device, LPALCRENDERSAMPLESSOFT renderSamples, SampleType type)
    : device_(device), renderSamples_(renderSamples), type_(type) {}

std::unique_ptr<OpenAlAudio> OpenAlAudio::openDevice(const std::string& deviceName) {
  ALCdevice* device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
  if (!device) {
    throw AudioError(deviceName.empty()
                         ? "OpenAL could not open the default sound device."
                         : "OpenAL could not open the sound device '" + deviceName + "'.");
  }
  // The object owns the device from here on, so if makeContext throws, the destructor closes it.
  std::unique_ptr<OpenAlAudio> audio(new OpenAlAudio(device, nullptr, SampleType::Float32));
  // The list holds pairs of attribute and value and must end with 0. HRTF is turned off so that it
  // does not filter the flat stereo output.
  audio->makeContext({ALC_FREQUENCY, kOutputRate, ALC_HRTF_SOFT, ALC_FALSE, 0});
  return audio;
}

std::unique_ptr<OpenAlAudio> OpenAlAudio::openLoopback(SampleType type) {
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback"))
    throw AudioError("This OpenAL has no loopback device (ALC_SOFT_loopback).");
  auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
      alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
      alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
  auto render =
      reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  if (!open || !supported || !render)
    throw AudioError("This OpenAL lacks the loopback device functions.");
  ALCdevice* device = open(nullptr);
  if (!device) throw AudioError("OpenAL could not open a loopback device.");
  std::unique_ptr<OpenAlAudio> audio(new OpenAlAudio(device, render, type));
  if (!supported(device, kOutputRate, ALC_STEREO_SOFT, alcTypeOf(type)))
    throw AudioError("The OpenAL loopback device can't render 44100 Hz stereo in this format.");
  // No limiter: it would reshape loud mixes, and tests compare levels exactly.
  audio->makeContext({ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                      alcTypeOf(type), ALC_FREQUENCY, kOutputRate, ALC_HRTF_SOFT, ALC_FALSE,
                      ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE, 0});
  return audio;
}

void OpenAlAudio::makeContext(const std::vector<ALCint>& attributes) {
  context_ = alcCreateContext(device_, attributes.data());
  if (!context_) throw AudioError("OpenAL could not create a context on the sound device.");
  current();
  alDistanceModel(AL_NONE);
}

OpenAlAudio::~OpenAlAudio() {
  if (context_) {
    current();
    // Sources go before buffers, because OpenAL refuses to delete a buffer that is still attached
    // to a source. A slot whose source was destroyed has al 0 and is passed over.
    for (Slot& slot : slots_)
      if (slot.al) {
        alSourceStop(slot.al);
        alSourcei(slot.al, AL_BUFFER, 0);
        alDeleteSources(1, &slot.al);
        if (slot.ownSilence) alDeleteBuffers(1, &slot.ownSilence);
      }
    for (Voice& voice : voices_) {
      alSourceStop(voice.al);
      alSourcei(voice.al, AL_BUFFER, 0);
      alDeleteSources(1, &voice.al);
    }
    for (auto& [clip, cached] : buffers_)
      alDeleteBuffers(1, &cached.buffer);
    for (auto& [key, block] : silenceBlocks_)
      alDeleteBuffers(1, &block);
    // The context is released first, as a context should not be destroyed while it is current.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
  }
  alcCloseDevice(device_);
}

std::string OpenAlAudio::backendName() const {
  if (isLoopback()) return "OpenAL loopback";
  const ALCchar* name = alcGetString(device_, ALC_DEVICE_SPECIFIER);
  return std::string("OpenAL: ") + (name ? name : "unnamed device");
}

int OpenAlAudio::deviceRate() const {
  ALCint rate = 0;
  alcGetIntegerv(device_, ALC_FREQUENCY, 1, &rate);
  return rate;
}

void OpenAlAudio::render(std::span<float> out) {
  if (!isLoopback() || type_ != SampleType::Float32)
    throw AudioError("render(float) needs a float loopback device.");
  // OpenAL counts in frames, and a stereo frame is two values: a span of 512 floats asks for 256
  // frames.
  renderSamples_(device_, out.data(), ALCsizei(out.size() / 2));
}

void OpenAlAudio::render(std::span<std::int16_t> out) {
  if (!isLoopback() || type_ != SampleType::Int16)
    throw AudioError("render(int16) needs a 16-bit loopback device.");
  renderSamples_(device_, out.data(), ALCsizei(out.size() / 2));
}

// Several systems may live in one process (tests); each call makes sure its own context is current.
void OpenAlAudio::current() const {
  if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
}

void OpenAlAudio::check(const char* what) {
  // alGetError returns the recorded error and clears it, and that error may stem from an earlier
  // call. Callers therefore clear it before the calls they want to test.
  ALenum error = alGetError();
  if (error == AL_NO_ERROR) return;
  const ALchar* text = alGetString(error);
  throw AudioError(std::string("OpenAL failed to ") + what + " (" + (text ? text : "unknown") +
                   ").");
}

void OpenAlAudio::onCreate(int slot) {
  current();
  alGetError();
  ALuint al = 0;
  alGenSources(1, &al);
  // Throws before slots_ is touched, so a failed creation leaves no slot with an unusable source.
  check("create a sound source");
  setFlat(al);
  if (slots_.size() <= std::size_t(slot)) slots_.resize(std::size_t(slot) + 1);
  slots_[std::size_t(slot)] = Slot{al};
}

void OpenAlAudio::onDestroy(int slot) {
  // Also makes the context current and detaches the buffers, so the source can be deleted next.
  onStop(slot);
  Slot& s = slots_[std::size_t(slot)];
  alDeleteSources(1, &s.al);
  s = Slot{};
}

void OpenAlAudio::onClip(int slot) {
  current();
  resetMain(slot);
}

void OpenAlAudio::onVolume(int slot) {
  current();
  float volume = source(slot).volume;
  alSourcef(slots_[std::size_t(slot)].al, AL_GAIN, volume);
  // Each voice keeps its own scale, so a source volume of 0.5 and a one-shot scale of 0.4 give a
  // gain of 0.2.
  for (Voice& voice : voices_)
    if (voice.owner == slot) alSourcef(voice.al, AL_GAIN, volume * voice.scale);
}

void OpenAlAudio::onPitch(int slot) {
  current();
  float pitch = source(slot).pitch;
  applyPitch(slots_[std::size_t(slot)].al, pitch);
  for (Voice& voice : voices_)
    if (voice.owner == slot) applyPitch(voice.al, pitch);
}

void OpenAlAudio::onLoop(int slot) {
  current();
  Slot& s = slots_[std::size_t(slot)];
  // During a wait the queue must not loop (it would repeat the silence); finishWait switches it.
  if (s.silenceQueued > 0)
    s.loopAfterWait = source(slot).loop;
  else
    alSourcei(s.al, AL_LOOPING, source(slot).loop ? AL_TRUE : AL_FALSE);
}

// Stops the main sound and empties its queue, so the source takes a plain buffer or a queue anew.
void OpenAlAudio::resetMain(int slot) {
  Slot& s = slots_[std::size_t(slot)];
  alSourceStop(s.al);
  // Buffer 0 detaches the whole queue at once, which OpenAL permits only on a source that is not
  // playing or paused. ownSilence can be deleted only after this.
  alSourcei(s.al, AL_BUFFER, 0);
  if (s.ownSilence) alDeleteBuffers(1, &s.ownSilence);
  s.ownSilence = 0;
  s.silenceQueued = 0;
  s.silenceFrames = 0;
  s.loopAfterWait = false;
}

void OpenAlAudio::onPlay(int slot, std::int64_t delaySamples) {
  current();
  resetMain(slot);
  alGetError();
  const Source& src = source(slot);
  if (!src.clip) return;
  Slot& s = slots_[std::size_t(slot)];
  ALuint buffer = bufferFor(src.clip);
  // The silence is played at the clip's rate and pitch, so its length in clip frames is scaled by
  // both.
  double pitch = src.pitch > 0.0f ? src.pitch : 1.0;
  // A delay of 44100 output samples for a 22050 Hz clip at pitch 2 gives 44100 clip frames, which
  // last one second at that pitch. A source held at pitch 0 is measured as if at pitch 1.
  auto frames =
      std::int64_t(std::llround(double(delaySamples) * src.clip->sampleRate * pitch / kOutputRate));
  // Without silence the clip is attached directly and may loop at once. A delay so short that it
  // rounds to 0 frames goes this way too.
  if (frames <= 0) {
    alSourcei(s.al, AL_BUFFER, ALint(buffer));
    alSourcei(s.al, AL_LOOPING, src.loop ? AL_TRUE : AL_FALSE);
  } else {
    alSourcei(s.al, AL_LOOPING, AL_FALSE);
    queueSilence(slot, *src.clip, frames);
    alSourceQueueBuffers(s.al, 1, &buffer);
    s.loopAfterWait = src.loop;
  }
  alSourcef(s.al, AL_GAIN, src.volume);
  if (src.pitch > 0.0f) alSourcef(s.al, AL_PITCH, src.pitch);
  check("start a sound");
  startAt(s.al, src.pitch);
}

// Splits the wait into a remainder and whole shared blocks: 150000 frames become one buffer of
// 18928 and two blocks of 65536, so silenceQueued ends at 3. Only the remainder needs a buffer of
// its own, which ownSilence keeps until it has been played or the source is reset.
void OpenAlAudio::queueSilence(int slot, const AudioClip& clip, std::int64_t frames) {
  Slot& s = slots_[std::size_t(slot)];
  std::int64_t rest = frames % kSilenceBlockFrames;
  if (rest > 0) {
    std::vector<std::int16_t> zeros(std::size_t(rest * clip.channels), 0);
    alGenBuffers(1, &s.ownSilence);
    alBufferData(s.ownSilence, formatOf(clip), zeros.data(), ALsizei(zeros.size() * 2),
                 clip.sampleRate);
    alSourceQueueBuffers(s.al, 1, &s.ownSilence);
    ++s.silenceQueued;
  }
  if (frames >= kSilenceBlockFrames) {
    ALuint block = silenceBlock(clip);
    for (std::int64_t i = 0; i < frames / kSilenceBlockFrames; ++i) {
      alSourceQueueBuffers(s.al, 1, &block);
      ++s.silenceQueued;
    }
  }
  s.silenceFrames = frames;
  check("queue the silence of a delayed start");
}

ALuint OpenAlAudio::silenceBlock(const AudioClip& clip) {
  // Channels and rate follow the clip, as OpenAL wants one format throughout a source's queue.
  // Slots share the block, which lives until the destructor, so finishWait must not delete it.
  auto key = std::make_pair(clip.channels, clip.sampleRate);
  auto it = silenceBlocks_.find(key);
  if (it != silenceBlocks_.end()) return it->second;
  std::vector<std::int16_t> zeros(std::size_t(kSilenceBlockFrames * clip.channels), 0);
  ALuint block = 0;
  alGenBuffers(1, &block);
  alBufferData(block, formatOf(clip), zeros.data(), ALsizei(zeros.size() * 2), clip.sampleRate);
  silenceBlocks_[key] = block;
  return block;
}

// Takes the played silence off the queue; once it is all gone a looping clip may loop.
void OpenAlAudio::finishWait(int slot) {
  Slot& s = slots_[std::size_t(slot)];
  if (s.silenceQueued == 0) return;
  ALint processed = 0;
  alGetSourcei(s.al, AL_BUFFERS_PROCESSED, &processed);
  // The processed count can include the clip itself once it has ended, so the count of queued
  // silence ends the loop before the clip is taken off.
  for (ALint i = 0; i < processed && s.silenceQueued > 0; ++i) {
    ALuint done = 0;
    alSourceUnqueueBuffers(s.al, 1, &done);
    --s.silenceQueued;
    ALint size = 0;
    alGetBufferi(done, AL_SIZE, &size);
    // AL_SIZE is in bytes and a sample takes 2, so a stereo block of 262144 bytes is 65536 frames.
    // The offset OpenAL reports counts from the start of the shortened queue, so silenceFrames
    // must shrink with it for onTime to stay right.
    s.silenceFrames -= size / (2 * source(slot).clip->channels);
    if (done == s.ownSilence) {
      alDeleteBuffers(1, &s.ownSilence);
      s.ownSilence = 0;
    }
  }
  if (s.silenceQueued == 0 && s.loopAfterWait) {
    alSourcei(s.al, AL_LOOPING, AL_TRUE);
    s.loopAfterWait = false;
  }
}

void OpenAlAudio::onOneShot(int slot, const ClipPtr& clip, float volumeScale) {
  current();
  alGetError();
  // Fetched before a voice is chosen, so that a clip that cannot be uploaded throws without
  // cutting another one-shot short.
  ALuint buffer = bufferFor(clip);
  Voice* free = freeVoice();
  if (!free) return;
  Voice& voice = *free;
  const Source& src = source(slot);
  voice.owner = slot;
  voice.scale = volumeScale;
  voice.clip = clip;
  voice.serial = nextSerial_++;
  alSourcei(voice.al, AL_BUFFER, ALint(buffer));
  alSourcef(voice.al, AL_GAIN, src.volume * volumeScale);
  // Pitch 0 is not handed to OpenAL; startAt pauses the voice instead, and applyPitch sets the
  // pitch when it rises.
  if (src.pitch > 0.0f) alSourcef(voice.al, AL_PITCH, src.pitch);
  check("start a one-shot sound");
  startAt(voice.al, src.pitch);
}

bool OpenAlAudio::voiceBusy(const Voice& voice) const {
  return voice.owner >= 0 && busy(stateOf(voice.al));
}

void OpenAlAudio::releaseVoice(Voice& voice) {
  alSourceStop(voice.al);
  alSourcei(voice.al, AL_BUFFER, 0);
  voice.owner = -1;
  voice.clip.reset();
}

// A free voice, a new one, or the oldest one cut short; null only when OpenAL has no source at all
// to spare, and then the one-shot is dropped rather than failing the game's frame.
OpenAlAudio::Voice* OpenAlAudio::freeVoice() {
  for (Voice& voice : voices_)
    if (!voiceBusy(voice)) {
      releaseVoice(voice);
      return &voice;
    }
  if (voices_.size() < kMaxVoices) {
    alGetError();
    Voice voice;
    alGenSources(1, &voice.al);
    // When OpenAL has no more sources to give, control falls through to taking over the oldest
    // voice, even if the pool holds fewer than 32.
    if (alGetError() == AL_NO_ERROR) {
      setFlat(voice.al);
      voices_.push_back(voice);
      return &voices_.back();
    }
  }
  if (voices_.empty()) return nullptr;
  // The smallest serial marks the voice that was started first, as onOneShot hands out rising
  // numbers.
  Voice& oldest =
      *std::min_element(voices_.begin(), voices_.end(),
                        [](const Voice& a, const Voice& b) { return a.serial < b.serial; });
  releaseVoice(oldest);
  return &oldest;
}

void OpenAlAudio::onStop(int slot) {
  current();
  resetMain(slot);
  for (Voice& voice : voices_)
    if (voice.owner == slot) releaseVoice(voice);
}

bool OpenAlAudio::onIsPlaying(int slot) const {
  current();
  return busy(stateOf(slots_[std::size_t(slot)].al));
}

int OpenAlAudio::onOneShots(int slot) const {
  current();
  // The owner alone is not enough, since a finished voice keeps its owner until it is released.
  return int(std::count_if(voices_.begin(), voices_.end(), [&](const Voice& voice) {
    return voice.owner == slot && voiceBusy(voice);
  }));
}

double OpenAlAudio::onTime(int slot) const {
  current();
  const Slot& s = slots_[std::size_t(slot)];
  const ClipPtr& clip = source(slot).clip;
  if (!clip || clip->frames() == 0 || !busy(stateOf(s.al))) return 0.0;
  ALint offset = 0;
  alGetSourcei(s.al, AL_SAMPLE_OFFSET, &offset);
  // The offset includes the silence still in the queue: offset 50000 with 44100 frames of silence
  // is frame 5900 of the clip, and an offset within the silence reads as time 0.
  std::int64_t frames = std::int64_t(offset) - s.silenceFrames;
  if (frames <= 0) return 0.0;
  return double(frames % clip->frames()) / clip->sampleRate;
}

void OpenAlAudio::onMasterVolume() {
  current();
  alListenerf(AL_GAIN, masterVolume());
}

void OpenAlAudio::onUpdate(double) {
  current();
  for (std::size_t i = 0; i < slots_.size(); ++i)
    if (source(int(i)).alive) finishWait(int(i));
  // Finished voices let go of their clips before the sweep, so a clip held by nothing else has its
  // buffer deleted in this same update.
  for (Voice& voice : voices_)
    if (voice.owner >= 0 && !voiceBusy(voice)) releaseVoice(voice);
  sweepBuffers();
}

ALuint OpenAlAudio::bufferFor(const ClipPtr& clip) {
  auto it = buffers_.find(clip.get());
  if (it != buffers_.end()) {
    const auto& cached = it->second.clip;
    // A later clip can be given the address of an earlier one, so the ownership is compared as
    // well. When neither side orders before the other, both share one control block and are the
    // same clip.
    bool same = !cached.expired() && !cached.owner_before(clip) && !clip.owner_before(cached);
    if (same) return it->second.buffer;
    alDeleteBuffers(1, &it->second.buffer);  // an earlier clip that lived at the same address
    buffers_.erase(it);
  }
  const std::vector<std::int16_t>& samples = clip->samples();
  std::size_t bytes = samples.size() * sizeof(std::int16_t);
  // The size is passed as an ALsizei, which is an int, so a larger byte count would not fit.
  if (bytes > std::size_t(INT_MAX))
    throw AudioError("Sound '" + clip->name + "' is too long for an OpenAL buffer.");
  alGetError();
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  alBufferData(buffer, formatOf(*clip), samples.data(), ALsizei(bytes), clip->sampleRate);
  clip->releaseSamples();  // OpenAL holds its own copy
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &buffer);
    throw AudioError("OpenAL could not take the samples of sound '" + clip->name + "'.");
  }
  buffers_[clip.get()] = CachedBuffer{clip, buffer};
  return buffer;
}

// A clip's buffer lives as long as the clip: sources and voices hold their clips, so an expired
// clip's buffer is attached to nothing.
void OpenAlAudio::sweepBuffers() {
  std::erase_if(buffers_, [](auto& entry) {
    if (!entry.second.clip.expired()) return false;
    alDeleteBuffers(1, &entry.second.buffer);
    return true;
  });
}

}  // namespace eng
