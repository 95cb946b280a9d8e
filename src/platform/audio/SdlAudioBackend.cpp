/*
 * Opens the default SDL output and lets it pull mono float samples from a VoiceMixer through a
 * callback. Open starts the audio subsystem, opens the device and then sets it running; the
 * destructor closes the device before leaving the subsystem. SDL holds a plain pointer to the
 * mixer, so the mixer must outlive the device.
 */
#include "platform/audio/SdlAudioBackend.hpp"

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/VoiceMixer.hpp"

#include <SDL.h>

namespace {
constexpr int kMono = 1;

void MixCallback(void* user, Uint8* stream, int bytes)
{
    // SDL gives the size in bytes; with one channel, the number of floats is also the number of
    // frames.
    static_cast<VoiceMixer*>(user)->Render(reinterpret_cast<float*>(stream), std::size_t(bytes) / sizeof(float));
}
} // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(VoiceMixer& mixer, std::string& error)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = AudioClip::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = kMono;
    want.samples = kBufferFrames;
    want.callback = MixCallback;
    want.userdata = &mixer;
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts to whatever the hardware wants.
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        error = SDL_GetError();
        // SDL counts subsystem starts, so the successful one above needs its own quit on this
        // path.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // SDL opens a device paused; from here on the callback may run on SDL's thread.
    SDL_PauseAudioDevice(device, 0);
    return std::make_unique<SdlAudioBackend>(device);
}

SdlAudioBackend::~SdlAudioBackend()
{
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::Lock() const { SDL_LockAudioDevice(device_); }
void SdlAudioBackend::Unlock() const { SDL_UnlockAudioDevice(device_); }
