/*
 * Stands in for the sound output in the button bar tests, turning setFileName, play, stop and
 * pause into text entries whose order a test can compare with an expected list.
 */
#pragma once
// A sound output that records every call with the roll's state at that moment.

#include "core/buttonbar/soundoutput.h"
#include "core/roll/rollengine.h"

#include <QStringList>

struct FakeSound : rollvane::SoundOutput {
    rollvane::RollEngine* engine = nullptr;
    QStringList calls;
    bool playing = false;
    QString note(const QString& what) {
        // Without an engine the entry is the bare name; with one at 2000 and interval 100, play
        // becomes "play@2000/100".
        if (!engine)
            return what;
        return QStringLiteral("%1@%2/%3").arg(what).arg(engine->rollTop()).arg(engine->interval());
    }
    void setFileName(const QString& f) override { calls << note(QStringLiteral("file:") + f); }
    void play() override {
        calls << note(QStringLiteral("play"));
        playing = true;
    }
    void stop() override {
        calls << note(QStringLiteral("stop"));
        playing = false;
    }
    void pause() override {
        calls << note(QStringLiteral("pause"));
        playing = false;
    }
    bool isPlaying() const override { return playing; }
};
