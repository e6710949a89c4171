#pragma once
// What the code under test writes to standard error, for tests that check the program's
// own lines in-process.

#include "core/io/programlog.h"

#include <QByteArray>
#include <QTemporaryFile>

#include <cstdio>
#include <unistd.h>

namespace rollvane::test {

// Standard error from its making to finish(), with the program's lines as the program
// prints them (not as the test's log would).
class StderrCapture {
public:
    StderrCapture() {
        std::fflush(stderr);
        saved_ = ::dup(2);
        file_.open();
        ::dup2(file_.handle(), 2);
        previous_ = ShowProgramMessages(QtMessages::PassOn);
    }
    ~StderrCapture() {
        if (saved_ >= 0)
            finish();
    }
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    QByteArray finish() {
        qInstallMessageHandler(previous_);
        std::fflush(stderr);
        ::dup2(saved_, 2);
        ::close(saved_);
        saved_ = -1;
        file_.seek(0);
        return file_.readAll();
    }

private:
    int saved_ = -1;
    QtMessageHandler previous_ = nullptr;
    QTemporaryFile file_;
};

} // namespace rollvane::test
