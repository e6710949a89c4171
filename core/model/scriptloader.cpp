/*
 * Brings scripts in and out by name, choosing between the script file form and JSON. Loading reads
 * the source through readSource, which also settles the form, then hands the bytes to the matching
 * parser and commits the result after a last check of the sound file name. Saving renders all
 * bytes first and then writes them to the file or standard output. GuardStandardStreams must run
 * before either, since both consult the closed-stream flags it sets.
 */
#include "core/model/scriptloader.h"

#include "core/io/wholefile.h"
#include "core/model/scriptfile.h"
#include "core/model/scriptjson.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rollvane {

namespace {
// What this file says to the user, in the user's language.
struct LoaderText {
    Q_DECLARE_TR_FUNCTIONS(rollvane::ScriptLoader)
};
} // namespace

namespace {

bool closedStream[3] = {};

// A script file starts with its area count; JSON with "{".
bool looksLikeJson(const QByteArray& bytes) {
    // Skips the four white space characters JSON allows. Empty or all-blank input gives false and
    // so goes to the script file parser.
    for (const char c : bytes) {
        if (c == '{')
            return true;
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            return false;
    }
    return false;
}

Result readSource(const QString& path, QByteArray& bytes, bool& json) {
    const bool stream = path == StandardStreamName;
    if (stream && closedStream[STDIN_FILENO])
        return Result::Failure(LoaderText::tr("closed: the program was started without it"));
    int fd = STDIN_FILENO;
    if (!stream)
        if (Result opened = OpenForReading(path, fd); !opened)
            return opened;
    // Every return after the open goes through here, so a descriptor opened above is closed
    // exactly once and standard input stays open.
    const auto done = [&](Result result) {
        if (!stream)
            ::close(fd);
        return result;
    };
    const auto readFailed = [&](const Result& read) {
        return done(Result::Failure((stream ? LoaderText::tr("cannot be read: %1")
                                            : LoaderText::tr("the file cannot be read: %1"))
                                        .arg(read.error())));
    };
    // Read as far as a script file may go; JSON, which may be longer, then further.
    json = !stream && IsJsonName(path);
    if (Result read = ReadAtMost(fd, bytes, json ? MaxScriptJsonBytes : MaxScriptFileBytes); !read)
        return readFailed(read);
    // Catches JSON on standard input or under another suffix. The form is settled before the size
    // is judged, so such a source gets the larger JSON limit.
    if (!json && looksLikeJson(bytes)) {
        json = true;
        if (Result read = ReadAtMost(fd, bytes, MaxScriptJsonBytes); !read)
            return readFailed(read);
    }
    const qint64 limit = json ? MaxScriptJsonBytes : MaxScriptFileBytes;
    if (bytes.size() <= limit)
        return done({});
    const QString form =
        json ? LoaderText::tr("a script in JSON") : LoaderText::tr("a script file");
    struct stat st;
    // The exact size is quoted only when the system reports one above the limit; a pipe, for
    // instance, has no such size and gets the "more than" wording below.
    if (!stream && ::fstat(fd, &st) == 0 && st.st_size > limit)
        return done(
            Result::Failure(LoaderText::tr("the file is %1 bytes long; %2 is at most %3 bytes")
                                .arg(st.st_size)
                                .arg(form)
                                .arg(limit)));
    return done(Result::Failure(
        (stream ? LoaderText::tr("more than %1 bytes; %2 is at most %1 bytes")
                : LoaderText::tr("the file holds more than %1 bytes; %2 is at most %1 bytes"))
            .arg(limit)
            .arg(form)));
}

} // namespace

QString SourceName(const QString& path) {
    return path == StandardStreamName ? LoaderText::tr("standard input") : path;
}

bool IsJsonName(const QString& path) {
    // Only the part after the last dot counts: "a.JSON" is JSON, "a.json.rvs" is not.
    return QFileInfo(path).suffix().compare(QStringLiteral("json"), Qt::CaseInsensitive) == 0;
}

Result LoadScript(const QString& path, Script& live) {
    QByteArray bytes;
    bool json = false;
    if (Result read = readSource(path, bytes, json); !read)
        return read;
    // A second staging copy is needed because the parser commits to its target on success, before
    // the sound file name is checked.
    Script staged = live;
    if (Result parsed = json ? ReadScriptJson(bytes, staged) : ReadScriptBytes(bytes, staged);
        !parsed)
        return parsed;
    if (!staged.SoundFile.isValidUtf16())
        return Result::Failure(
            LoaderText::tr("SoundFile: the sound file name is not valid UTF-8 (a lone surrogate)"));
    live = std::move(staged);
    return {};
}

Result SaveScript(const QString& path, const Script& script) {
    QByteArray bytes;
    const bool stream = path == StandardStreamName;
    if (stream && closedStream[STDOUT_FILENO])
        return Result::Failure(LoaderText::tr("closed: the program was started without it"));
    // Rendered in full before the target is touched, so a script that cannot be rendered leaves an
    // existing file as it was.
    Result written = !stream && IsJsonName(path) ? WriteScriptJson(script, bytes)
                                                 : WriteScriptBytes(script, bytes);
    if (!written)
        return written;
    if (!stream)
        return WriteWholeFile(path, bytes);
    if (Result sent = WriteWholeStream(STDOUT_FILENO, bytes); !sent)
        return Result::Failure(LoaderText::tr("cannot be written: %1").arg(sent.error()));
    return {};
}

void GuardStandardStreams() {
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        // Only EBADF means the descriptor is closed; any other outcome leaves the stream alone.
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        closedStream[fd] = true;
        const int null = ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        // open returns the lowest free number, normally `fd` itself, which must then stay open.
        // Otherwise the descriptor is moved into place and the spare closed.
        if (null >= 0 && null != fd) {
            ::dup2(null, fd);
            ::close(null);
        }
    }
}

} // namespace rollvane
