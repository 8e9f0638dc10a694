/*
 * Plays music and effects for two players that share one audio device. Each MixerAudio holds the
 * device by shared pointer and keeps to its own range of channels, so neither cuts off the other.
 * Effects go through a cache of loaded sounds and are tracked by id, with channelUse_ telling
 * which id last started on which channel. Volumes and the music's started and paused flags are
 * kept even when no device opened, while calls that need the mixer check usable() or a loaded
 * handle first. end() silences the player before freeing its sounds.
 */
#include "desktop/mixer_audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/debug_log.h"
#include "engine/services.h"

namespace desktop {
namespace {

// NaN and infinities become 0 here, because clamp would let NaN through to the integer rounding.
float clampUnit(float v) { return std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f; }

int toMixer(float v) { return static_cast<int>(std::lround(clampUnit(v) * MIX_MAX_VOLUME)); }

// A sound file loaded whole. The file is closed here: the mixer leaves it open when it does not
// know the file's format, even when asked to close it.
Mix_Chunk* loadWhole(const std::string& path) {
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  if (file == nullptr) return nullptr;
  Mix_Chunk* c = Mix_LoadWAV_RW(file, 0);
  SDL_RWclose(file);
  return c;
}

}  // namespace

std::shared_ptr<MixerDevice> MixerDevice::open(int channels) {
  std::shared_ptr<MixerDevice> d(new MixerDevice());
  // Four is the least that gives both players an effect channel and the second its music channel:
  // 0 and 1, then 2, then 3. It is set before the device opens, so a player can work out its range
  // on a failed device too.
  d->channels_ = std::max(4, channels);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    engine::debugLog("Audio unavailable: no audio subsystem");
    return d;
  }
  Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    engine::debugLog("Audio unavailable: the audio device did not open");
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return d;
  }
  Mix_AllocateChannels(d->channels_);
  // Set last, because the destructor undoes the setup only when this is true; the failure paths
  // above clean up after themselves.
  d->ok_ = true;
  return d;
}

// Players share ownership of the device, so it closes after the last of them has freed its sounds.
MixerDevice::~MixerDevice() {
  if (!ok_) return;
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// With 32 channels the first player gets effects on 0 to 15, the second effects on 16 to 30 and
// music on 31. A null device is treated as having 4 channels, which keeps the ranges valid.
MixerAudio::MixerAudio(std::shared_ptr<MixerDevice> device, Role role)
    : device_(std::move(device)), role_(role) {
  const int n = device_ ? device_->channels() : 4;
  if (role_ == Role::First) {
    firstChannel_ = 0;
    lastChannel_ = n / 2 - 1;
  } else {
    firstChannel_ = n / 2;
    lastChannel_ = n - 2;
    musicChannel_ = n - 1;
  }
  channelUse_.resize(static_cast<std::size_t>(lastChannel_ - firstChannel_ + 1));
}

MixerAudio::~MixerAudio() { end(); }

bool MixerAudio::usable() const { return !ended_ && device_ && device_->ok(); }

Mix_Chunk* MixerAudio::load(const std::string& file, const char* what, bool dropDecoded) {
  if (!decodedFolder_.empty()) {
    // The suffix is added to the whole name, so a.mp3 is looked for as a.mp3.wav.
    const std::filesystem::path decoded = std::filesystem::path(decodedFolder_) / (file + ".wav");
    std::error_code ec;
    if (std::filesystem::is_regular_file(decoded, ec)) {
      Mix_Chunk* c = loadWhole(decoded.string());
      if (c != nullptr) {
        if (dropDecoded) std::filesystem::remove(decoded, ec);
        return c;
      }
      engine::debugLogf("Decoded %s unreadable: %s", what, file.c_str());
    }
  }
  const auto path = engine::services().assets().resolve(file);
  if (!path) {
    engine::debugLogf("%s missing: %s", what, file.c_str());
    return nullptr;
  }
  Mix_Chunk* c = loadWhole(*path);
  if (c == nullptr) engine::debugLogf("%s unreadable: %s", what, file.c_str());
  return c;
}

Mix_Chunk* MixerAudio::chunk(const std::string& file) {
  if (auto it = chunks_.find(file); it != chunks_.end()) return it->second;
  Mix_Chunk* c = load(file, "Sound", true);
  // A failed load is stored as null too, so a missing sound is searched for and logged once, not
  // on every play. The map owns the chunks until end() frees them.
  chunks_[file] = c;
  return c;
}

void MixerAudio::playBackgroundMusic(const std::string& file, bool loop) {
  if (ended_) return;
  stopBackgroundMusic();
  musicFile_ = file;
  // Marked as started before the device and file checks, so the game sees its music as playing
  // even when nothing can sound.
  musicStarted_ = true;
  musicPaused_ = false;
  if (!usable()) return;
  if (role_ == Role::Second) {
    // The second player's music is a looping sample on its channel, loaded whole each time it
    // starts: its decoded copy stays for the next time.
    musicChunk_ = load(file, "Music", false);
    if (musicChunk_ == nullptr) return;
    Mix_Volume(musicChannel_, toMixer(musicVolume_));
    // Channels count the repeats after the first play, so 0 means once; the music stream below
    // counts plays, so once is 1 there.
    Mix_PlayChannel(musicChannel_, musicChunk_, loop ? -1 : 0);
    return;
  }
  const auto path = engine::services().assets().resolve(file);
  if (!path) {
    engine::debugLogf("Music missing: %s", file.c_str());
    return;
  }
  music_ = Mix_LoadMUS(path->c_str());
  if (music_ == nullptr) {
    engine::debugLogf("Music unreadable: %s", file.c_str());
    return;
  }
  Mix_VolumeMusic(toMixer(musicVolume_));
  Mix_PlayMusic(music_, loop ? -1 : 1);
}

void MixerAudio::stopBackgroundMusic() {
  musicStarted_ = false;
  musicPaused_ = false;
  if (role_ == Role::First) {
    if (music_ != nullptr) {
      // The music is halted before its data is freed, as the mixer would otherwise still be
      // reading it; the channel branch keeps the same order.
      Mix_HaltMusic();
      Mix_FreeMusic(music_);
      music_ = nullptr;
    }
  } else if (musicChunk_ != nullptr) {
    Mix_HaltChannel(musicChannel_);
    Mix_FreeChunk(musicChunk_);
    musicChunk_ = nullptr;
  }
}

void MixerAudio::pauseBackgroundMusic() {
  if (!musicStarted_) return;
  musicPaused_ = true;
  if (role_ == Role::First && music_ != nullptr) Mix_PauseMusic();
  if (role_ == Role::Second && musicChunk_ != nullptr) Mix_Pause(musicChannel_);
}

void MixerAudio::resumeBackgroundMusic() {
  if (!musicStarted_) return;
  musicPaused_ = false;
  if (role_ == Role::First && music_ != nullptr) Mix_ResumeMusic();
  if (role_ == Role::Second && musicChunk_ != nullptr) Mix_Resume(musicChannel_);
}

bool MixerAudio::isBackgroundMusicPlaying() const {
  if (!musicStarted_ || musicPaused_) return false;
  // A track played once ends by itself.
  if (role_ == Role::First && music_ != nullptr) return Mix_PlayingMusic() != 0;
  if (role_ == Role::Second && musicChunk_ != nullptr) return Mix_Playing(musicChannel_) != 0;
  // Reached when no music is loaded, either without a device or after a failed load: the started
  // flag alone answers then.
  return true;
}

void MixerAudio::setBackgroundMusicVolume(float v) {
  // Stored even without a usable device; playBackgroundMusic() applies the stored value when a
  // track starts.
  musicVolume_ = clampUnit(v);
  applyMusicVolume();
}

void MixerAudio::applyMusicVolume() {
  if (!usable()) return;
  if (role_ == Role::First) {
    Mix_VolumeMusic(toMixer(musicVolume_));
  } else {
    Mix_Volume(musicChannel_, toMixer(musicVolume_));
  }
}

int MixerAudio::musicMixerVolume() const {
  if (!usable()) return -1;
  // A volume of -1 asks the mixer for the current value without changing it.
  return role_ == Role::First ? Mix_VolumeMusic(-1) : Mix_Volume(musicChannel_, -1);
}

engine::EffectId MixerAudio::playEffect(const std::string& file, bool loop, float /*pitch*/,
                                        float pan, float gain) {
  if (!usable() || file.empty()) return 0;
  Mix_Chunk* c = chunk(file);
  if (c == nullptr) return 0;
  // A free channel of this player, else the one whose effect started longest ago.
  int channel = -1;
  engine::EffectId oldest = 0;
  for (int ch = firstChannel_; ch <= lastChannel_; ++ch) {
    if (Mix_Playing(ch) == 0) {
      channel = ch;
      break;
    }
    // Ids grow with each start, so the smallest is the oldest effect: with 7, 5 and 9 sounding,
    // the channel holding 5 is taken. Paused channels count as busy, since Mix_Playing ignores
    // pausing.
    const engine::EffectId id = channelUse_[static_cast<std::size_t>(ch - firstChannel_)].id;
    if (channel < 0 || id < oldest) {
      oldest = id;
      channel = ch;
    }
  }
  // Halting comes before panning is set, because a channel that stops drops its registered
  // effects, panning included.
  Mix_HaltChannel(channel);
  const float g = clampUnit(gain);
  Mix_Volume(channel, toMixer(effectsVolume_ * g));
  const float p = std::isfinite(pan) ? std::clamp(pan, -1.f, 1.f) : 0.f;
  // Panning only lowers the far side: 0.5 gives left 128 and right 255, and the centre leaves both
  // at 255.
  Mix_SetPanning(channel, static_cast<Uint8>(std::lround(255.f * std::min(1.f, 1.f - p))),
                 static_cast<Uint8>(std::lround(255.f * std::min(1.f, 1.f + p))));
  if (Mix_PlayChannel(channel, c, loop ? -1 : 0) < 0) return 0;
  const engine::EffectId id = nextId_++;
  // The gain is kept so that setEffectsVolume() can work out this channel's volume again later.
  channelUse_[static_cast<std::size_t>(channel - firstChannel_)] = {id, g};
  return id;
}

int MixerAudio::channelOf(engine::EffectId id) const {
  if (id == 0 || !usable()) return -1;
  for (int ch = firstChannel_; ch <= lastChannel_; ++ch) {
    if (channelUse_[static_cast<std::size_t>(ch - firstChannel_)].id == id) {
      // An id stays recorded after its sound ends, so the match alone does not prove it is still
      // playing.
      return Mix_Playing(ch) != 0 ? ch : -1;
    }
  }
  return -1;
}

void MixerAudio::stopEffect(engine::EffectId id) {
  const int ch = channelOf(id);
  if (ch < 0) return;
  Mix_HaltChannel(ch);
  channelUse_[static_cast<std::size_t>(ch - firstChannel_)] = {};
}

void MixerAudio::stopAllEffects() {
  if (!usable()) return;
  // Halts channel by channel, since -1 would also silence the other player and the second player's
  // music.
  for (int ch = firstChannel_; ch <= lastChannel_; ++ch) Mix_HaltChannel(ch);
  std::fill(channelUse_.begin(), channelUse_.end(), ChannelUse{});
}

void MixerAudio::pauseAllEffects() {
  if (!usable()) return;
  for (int ch = firstChannel_; ch <= lastChannel_; ++ch) Mix_Pause(ch);
}

void MixerAudio::resumeAllEffects() {
  if (!usable()) return;
  for (int ch = firstChannel_; ch <= lastChannel_; ++ch) Mix_Resume(ch);
}

void MixerAudio::setEffectsVolume(float v) {
  effectsVolume_ = clampUnit(v);
  if (!usable()) return;
  for (int ch = firstChannel_; ch <= lastChannel_; ++ch) {
    const ChannelUse& use = channelUse_[static_cast<std::size_t>(ch - firstChannel_)];
    // Computed from the stored gain, not from the channel's present volume, so an effect turned
    // down to 0 comes back right: volume 0.5 with gain 0.5 gives 32 of 128.
    if (use.id != 0) Mix_Volume(ch, toMixer(effectsVolume_ * use.gain));
  }
}

void MixerAudio::end() {
  if (ended_) return;
  // Channels must stop before their chunks are freed, and ended_ is set last because
  // stopAllEffects() does nothing once usable() is false.
  stopAllEffects();
  stopBackgroundMusic();
  for (auto& [file, c] : chunks_) {
    if (c != nullptr) Mix_FreeChunk(c);
  }
  chunks_.clear();
  ended_ = true;
}

bool MixerAudio::isEffectPlaying(engine::EffectId id) const { return channelOf(id) >= 0; }

int MixerAudio::effectMixerVolume(engine::EffectId id) const {
  const int ch = channelOf(id);
  return ch < 0 ? -1 : Mix_Volume(ch, -1);
}

}  // namespace desktop
