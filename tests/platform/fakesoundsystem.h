#pragma once
// A sound system with a chosen number of output devices and no media player, for tests
// where the sound itself is not under test: no sound server is started or asked.

#include "platform/soundmodule.h"

struct FakeSoundSystem : rollvane::SoundSystem {
    int outputs = 1;
    int countCalls = 0;
    int backendsMade = 0;
    int outputCount() override {
        ++countCalls;
        return outputs;
    }
    std::unique_ptr<rollvane::SoundBackend> createBackend() override {
        ++backendsMade;
        return nullptr;
    }
};
