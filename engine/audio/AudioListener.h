#pragma once
// The ear of the scene (on the camera, usually) and the master controls of the output: a volume
// over every source and a pause that holds every source but those that ignore it. The master
// values belong to the world and start at volume 1, not paused.
#include "engine/core/Component.h"

namespace Engine {

class AudioListener final : public Behaviour {
public:
    static float Volume();
    static void SetVolume(float v); // clamped to 0..1
    static bool IsPaused();
    static void SetPaused(bool paused);
};

} // namespace Engine
