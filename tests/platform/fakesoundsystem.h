#pragma once
// A sound system with a chosen number of output devices and no media player, for tests
// where the sound itself is not under test: no sound server is started or asked.

#include "platform/soundmodule.h"

#include <QStringList>

struct FakeSoundSystem : rollvane::SoundSystem {
    int outputs = 1;
    int countCalls = 0;
    int backendsMade = 0;
    // With `recordSources`, each player made records the files it is given and plays
    // nothing; without, there is no media player at all.
    bool recordSources = false;
    QStringList sources;
    int outputCount() override {
        ++countCalls;
        return outputs;
    }
    std::unique_ptr<rollvane::SoundBackend> createBackend() override {
        ++backendsMade;
        if (!recordSources)
            return nullptr;
        return std::make_unique<Recorder>(sources);
    }

    struct Recorder : rollvane::SoundBackend {
        explicit Recorder(QStringList& sources)
            : sources_(sources) {}
        void setSource(const QString& absolutePath) override { sources_ << absolutePath; }
        void play() override { playing_ = true; }
        void stop() override { playing_ = false; }
        bool isPlaying() const override { return playing_; }
        qint64 position() const override { return 0; }
        void setFailureHandler(std::function<void(const QString&)>) override {}
        QStringList& sources_;
        bool playing_ = false;
    };
};
