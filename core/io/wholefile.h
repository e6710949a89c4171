#pragma once
// Whole files in and out: a file read at once up to a limit, and a file replaced whole or
// not at all. Every refusal and failure comes back as a Result whose message that names the reason
// (the system's own words for a system error) and never repeats the path.

#include "core/model/result.h"

#include <QByteArray>
#include <QString>

namespace rollvane {

// What the path names when it is there but not a regular file ("a folder", "a named pipe
// (FIFO)", ...), following symbolic links; empty for a regular file or nothing at all.
[[nodiscard]] QString NonRegularKind(const QString& path);

// Opens a file for reading, refusing folders, pipes and devices before they are opened
// (opening a pipe can block). The caller closes `fd`.
Result OpenForReading(const QString& path, int& fd);
// Appends what `fd` holds up to its end, or until `out` holds more than `limit` bytes: a
// caller sees that a source is too long without reading all of it. A failure's message is
// the system's reason alone.
Result ReadAtMost(int fd, QByteArray& out, qint64 limit);

// Replaces the file with `bytes`: written to a new file beside it, flushed to the disk and
// renamed over the old one, so that on any failure the old file stays as it was and no
// new file is left behind. The new file carries what the old one did: owner and group,
// mode, ACL and user.* attributes. Where it cannot (another owner without root, a group
// the user is not in) or where the file has other hard links, the file is rewritten in
// place instead, its space taken first. A chain of symbolic links is followed to the name
// it ends at, which is created when missing; a target that is there and is not a regular
// file is refused before anything is written.
Result WriteWholeFile(const QString& path, const QByteArray& bytes);
// Writes all of `bytes` to an open descriptor (standard output), reporting any failure.
Result WriteWholeStream(int fd, const QByteArray& bytes);

// The steps of the save, for other outputs that are published whole (an export's video
// file or images). Each returns 0 or the errno of the failure.
//
// A hidden name in the folder of `target` for a file or folder that is not finished:
// ".NAME.RANDOM.part", NAME cut so that the whole name fits in a folder entry.
QByteArray TemporaryNameBeside(const QString& target);
// Whether `entry`, a name in the folder of `target`, is one TemporaryNameBeside(target)
// gives (a leftover of an output to the same name).
bool IsTemporaryNameOf(const QByteArray& entry, const QString& target);
// Every byte written, or the reason it was not.
int WriteAll(int fd, const char* data, qint64 size);
// Reads until `size` bytes are in or the file ends; `got` says how many came. 0 or the
// reason it failed.
int ReadAll(int fd, char* data, qint64 size, qint64& got);
// The data on the disk, then the descriptor closed (closed also when the sync fails).
int SyncAndClose(int fd);
// The folder's entries on the disk.
int SyncFolder(const QByteArray& folder);
// The finished file or folder renamed to its name.
int Publish(const QByteArray& from, const QByteArray& to);
// The file a save or an export to `path` replaces (a symbolic link followed to the file
// it names, also when that does not exist yet); refused, with the reason, when it is
// there and is not a regular file or cannot be written.
Result ReplaceableTarget(const QString& path, QString& target);

} // namespace rollvane
