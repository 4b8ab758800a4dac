#pragma once
#include <QByteArray>
#include <QString>

namespace ini {

// What stands at a path a file is to be written to. Only a new name or a regular file is written; a link
// (even one to a regular file), a folder, a device, a FIFO or a socket is never replaced.
enum class WriteTarget { New, RegularFile, Link, NotRegular };
WriteTarget writeTarget(const QString& path);
inline bool mayWrite(WriteTarget t) {
    return t == WriteTarget::New || t == WriteTarget::RegularFile;
}

// Writes a whole file through a temporary file in the same folder, renamed over the name only once every
// byte was written and flushed; a short or failed write leaves the old file (or none) under the name.
// Returns why it failed (the system's reason), empty when the file is written.
QString writeWholeFile(const QString& path, const QByteArray& bytes);

} // namespace ini
