/*
 * Answers questions about an effect by reading its source, and through that the clip, at each
 * call. Nothing is cached, so a swapped clip shows at once.
 */
#include "framework/audio/SoundEffect.h"

#include "engine/audio/AudioClip.h"

namespace Lumo::Manager {

std::string SoundEffect::Name() const {
    Engine::AudioSource* s = Source.Get();
    Engine::AudioClip* c = s ? s->Clip() : nullptr;
    return c ? c->name : std::string();
}

float SoundEffect::Length() const {
    Engine::AudioSource* s = Source.Get();
    Engine::AudioClip* c = s ? s->Clip() : nullptr;
    return c ? c->Length() : 0.0f;
}

float SoundEffect::PlaybackPosition() const {
    Engine::AudioSource* s = Source.Get();
    // Needs only the source, not a clip.
    return s ? s->Time() : 0.0f;
}

} // namespace Lumo::Manager
