/*
 * Plays clips through OpenAL by pairing each VoicePool slot with the OpenAL source of the same
 * index. Start uploads the clip or reuses its buffer, picks a slot, silences what played there and
 * starts the source. The end of a sound is found by polling the source state, so an ended voice
 * keeps its slot until Start, Update or a stop releases it, while IsActive and Voices already
 * leave it out. The function at the end builds device, context and sources and hands them to the
 * class, whose destructor frees them.
 */
#include "engine/audio/openal_audio_device.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <unordered_map>

#include "engine/audio/audio_clip.h"
#include "engine/audio/voice_pool.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// Supports: mono and stereo 16-bit clips, gain, pitch, loop, pause, seek, listener gain.
class OpenALAudioDevice final : public AudioDevice {
public:
    // The pool takes its size from the member, because the parameter of the same name has been
    // moved from by then. This relies on sources being declared before pool.
    OpenALAudioDevice(ALCdevice* device, ALCcontext* context, std::vector<ALuint> sources)
        : device(device),
          context(context),
          sources(std::move(sources)),
          pool(static_cast<int>(this->sources.size())) {}

    // The order matters: OpenAL refuses to delete a buffer that a source still holds, so StopAll
    // detaches them first. The context has to stop being current before it is destroyed, and be
    // destroyed before its device closes.
    ~OpenALAudioDevice() override {
        MakeCurrent();
        StopAll();
        alDeleteSources(static_cast<ALsizei>(sources.size()), sources.data());
        for (auto& [id, buffer] : buffers) {
            alDeleteBuffers(1, &buffer.name);
        }
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
        alcCloseDevice(device);
    }

    [[nodiscard]] std::string_view BackendName() const override { return "OpenAL"; }
    [[nodiscard]] int VoiceCapacity() const override { return pool.Capacity(); }

    VoiceId Start(const AudioClip& clip, const VoiceParams& params) override {
        // An empty clip or a failed upload returns NoVoice before any playing voice is disturbed.
        if (clip.FrameCount() == 0) {
            return NoVoice;
        }
        MakeCurrent();
        const ALuint buffer = BufferOf(clip);
        if (buffer == 0) {
            return NoVoice;
        }
        // Sounds that have run out still occupy their slots. Without this, Choose could take them
        // for busy and cut off a voice that is still heard.
        ReleaseEnded();
        const int index = pool.Choose();
        // OpenAL rejects a new buffer on a source that is playing or paused, so the old voice is
        // stopped first. Its id is overwritten by Assign, after which Find returns -1 for it.
        if (pool[index].InUse()) {
            Silence(index);
        }
        // Has to come before Apply, which reads the clamped parameters back from the slot.
        const VoiceId id = pool.Assign(index, clip, params);
        const ALuint source = sources[static_cast<size_t>(index)];
        alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
        Apply(index);
        alSourcePlay(source);
        CheckError("starting a voice");
        return id;
    }

    void Set(VoiceId voice, const VoiceParams& params) override {
        if (const int index = pool.Find(voice); index >= 0) {
            MakeCurrent();
            // The clamped values are stored, so Voices reports what the source was really given.
            pool[index].params = ClampVoiceParams(params);
            Apply(index);
        }
    }

    void SetPaused(VoiceId voice, bool paused) override {
        const int index = pool.Find(voice);
        // Repeating the current state has to do nothing: alSourcePlay on a source that is already
        // playing starts it again from the beginning.
        if (index < 0 || pool[index].paused == paused) {
            return;
        }
        MakeCurrent();
        pool[index].paused = paused;
        const ALuint source = sources[static_cast<size_t>(index)];
        if (paused) {
            alSourcePause(source);
        } else {
            alSourcePlay(source);
        }
    }

    void Seek(VoiceId voice, float seconds) override {
        const int index = pool.Find(voice);
        // The slot holds a plain pointer to the clip, so its life is checked before Length is read
        // through it.
        if (index < 0 || !pool[index].ClipAlive()) {
            return;
        }
        MakeCurrent();
        // In a clip of 2 seconds, 5 becomes 2 and -1 becomes 0.
        const float clamped = std::clamp(seconds, 0.0f, pool[index].clip->Length());
        alSourcef(sources[static_cast<size_t>(index)], AL_SEC_OFFSET, clamped);
        CheckError("seeking a voice");
    }

    void Stop(VoiceId voice) override {
        if (const int index = pool.Find(voice); index >= 0) {
            MakeCurrent();
            Silence(index);
            pool.Release(index);
        }
    }

    void StopAll() override {
        MakeCurrent();
        for (int i = 0; i < pool.Capacity(); ++i) {
            if (pool[i].InUse()) {
                Silence(i);
                pool.Release(i);
            }
        }
    }

    // The pool alone cannot tell that a sound has ended, so the source is asked too. A paused
    // source is in AL_PAUSED, not AL_STOPPED, and still counts as active.
    [[nodiscard]] bool IsActive(VoiceId voice) const override {
        const int index = pool.Find(voice);
        return index >= 0 && SourceState(index) != AL_STOPPED;
    }

    [[nodiscard]] bool IsPaused(VoiceId voice) const override {
        const int index = pool.Find(voice);
        return index >= 0 && pool[index].paused;
    }

    [[nodiscard]] float Time(VoiceId voice) const override {
        const int index = pool.Find(voice);
        if (index < 0) {
            return 0.0f;
        }
        // The offset is measured in the clip's own time: at pitch 2 it grows by two seconds for
        // each second heard.
        return Offset(index);
    }

    [[nodiscard]] std::vector<VoiceInfo> Voices() const override {
        std::vector<VoiceInfo> voices;
        for (int index : pool.InUseOldestFirst()) {
            if (SourceState(index) == AL_STOPPED) {
                continue;
            }
            const VoiceSlot& slot = pool[index];
            voices.push_back({slot.id, slot.clip, slot.params, slot.paused, Offset(index)});
        }
        return voices;
    }

    void SetListenerVolume(float volume) override {
        MakeCurrent();
        listenerVolume = std::clamp(volume, 0.0f, 1.0f);
        alListenerf(AL_GAIN, listenerVolume);
    }

    [[nodiscard]] float ListenerVolume() const override { return listenerVolume; }

    // The elapsed time is ignored because OpenAL moves its sources on by itself. ReleaseEnded runs
    // before the loop to detach the buffers of destroyed clips; deleting them while attached would
    // fail.
    void Update(float) override {
        MakeCurrent();
        ReleaseEnded();
        // Buffers of destroyed clips are free once no source holds them.
        for (auto it = buffers.begin(); it != buffers.end();) {
            if (it->second.clipLife.Alive()) {
                ++it;
                continue;
            }
            alDeleteBuffers(1, &it->second.name);
            it = buffers.erase(it);
        }
        CheckError("updating voices");
    }

private:
    // The Life is kept beside the buffer name so that Update can tell the clip is gone without
    // touching the clip.
    struct Buffer {
        ALuint name = 0;
        Life clipLife;
    };

    // Frees voices that played to their end or lost their clip. A looping source does not stop by
    // itself, so it normally leaves here only when its clip is destroyed.
    void ReleaseEnded() {
        for (int i = 0; i < pool.Capacity(); ++i) {
            if (pool[i].InUse() && (!pool[i].ClipAlive() || SourceState(i) == AL_STOPPED)) {
                Silence(i);
                pool.Release(i);
            }
        }
    }

    // OpenAL calls act on whichever context is current, so methods call this before they touch
    // sources or buffers.
    void MakeCurrent() const {
        if (alcGetCurrentContext() != context) {
            alcMakeContextCurrent(context);
        }
    }

    // Uploads a clip on first use and keeps the buffer under the clip's instance id, so several
    // voices of one clip share it. A failed upload is not remembered, and the next Start tries
    // again. Zero can mean failure because OpenAL never uses it as the name of a real buffer.
    ALuint BufferOf(const AudioClip& clip) {
        if (auto it = buffers.find(clip.InstanceId()); it != buffers.end()) {
            return it->second.name;
        }
        ALuint name = 0;
        alGenBuffers(1, &name);
        const auto samples = clip.Samples();
        const ALenum format = clip.Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
        // The size is in bytes, not samples: one second of 16-bit stereo at 44100 Hz is 176400.
        alBufferData(name, format, samples.data(), static_cast<ALsizei>(samples.size_bytes()),
                     clip.SampleRate());
        if (!CheckError("uploading clip '" + clip.GetName() + "'")) {
            alDeleteBuffers(1, &name);
            return 0;
        }
        buffers[clip.InstanceId()] = Buffer{name, clip.GetLife()};
        return name;
    }

    void Apply(int index) {
        const ALuint source = sources[static_cast<size_t>(index)];
        const VoiceParams& params = pool[index].params;
        alSourcef(source, AL_GAIN, params.gain);
        alSourcef(source, AL_PITCH, params.pitch);
        alSourcei(source, AL_LOOPING, params.loop ? AL_TRUE : AL_FALSE);
    }

    // Leaves the pool slot as it is; callers either release it or assign it anew.
    void Silence(int index) {
        const ALuint source = sources[static_cast<size_t>(index)];
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, 0);
    }

    [[nodiscard]] ALint SourceState(int index) const {
        MakeCurrent();
        // If the query writes nothing, the voice counts as ended.
        ALint state = AL_STOPPED;
        alGetSourcei(sources[static_cast<size_t>(index)], AL_SOURCE_STATE, &state);
        return state;
    }

    [[nodiscard]] float Offset(int index) const {
        MakeCurrent();
        ALfloat seconds = 0.0f;
        alGetSourcef(sources[static_cast<size_t>(index)], AL_SEC_OFFSET, &seconds);
        return seconds;
    }

    // Logs and returns false when the last calls failed; the game goes on without that sound.
    bool CheckError(const std::string& what) {
        // Reading the error also clears it, so one failure is not reported twice.
        const ALenum error = alGetError();
        if (error == AL_NO_ERROR) {
            return true;
        }
        Log::Warning("Audio: OpenAL error " + std::to_string(error) + " while " + what);
        return false;
    }

    ALCdevice* device;
    ALCcontext* context;
    std::vector<ALuint> sources;
    VoicePool pool;
    std::unordered_map<uint64_t, Buffer> buffers;
    float listenerVolume = 1.0f;
};

}  // namespace

std::unique_ptr<AudioDevice> OpenOpenALDevice(const std::string& deviceName, int voiceCount,
                                              std::string& error) {
    ALCdevice* device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
    if (device == nullptr) {
        error = deviceName.empty() ? "no default sound device could be opened"
                                   : "the sound device '" + deviceName + "' could not be opened";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (context == nullptr || alcMakeContextCurrent(context) == ALC_FALSE) {
        error = "the sound device opened but refused a context";
        // The context is null when creating it failed, but exists when only making it current
        // failed.
        if (context != nullptr) {
            alcDestroyContext(context);
        }
        alcCloseDevice(device);
        return nullptr;
    }
    // Clears any earlier error, so the check after the first alGenSources does not mistake it for
    // a refusal.
    alGetError();
    std::vector<ALuint> sources;
    // Asks for at least one voice and settles for what it gets: if 64 are requested and the 33rd
    // is refused, the device opens with 32.
    for (int i = 0; i < std::max(1, voiceCount); ++i) {
        ALuint source = 0;
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) {
            break;
        }
        // Game sounds are 2D: they sit on the listener and never fade with distance.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
        sources.push_back(source);
    }
    if (sources.empty()) {
        error = "the sound device gave no voices";
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    return std::make_unique<OpenALAudioDevice>(device, context, std::move(sources));
}

}  // namespace engine
