/*
 * Uses libzip to list an archive's entries, to write files into an archive, and to extract named
 * entries to new files. Each operation opens the archive through openArchive and leaves through
 * zip_discard or zip_close on every path. Writing hands each file to libzip through the feed
 * callback, which counts the bytes libzip reads. Extraction copies entries in chunks. Both turn
 * their running byte count into percentages through report(). A failure returns false with a
 * message that names the archive, file or entry concerned.
 */
#include "ZipArchive.h"

#include <QFile>
#include <QElapsedTimer>
#include <QFileInfo>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

namespace {

// zip_open gives back only an error code; wrapping it in a zip_error_t is how its text is
// obtained.
QString openError(int code) {
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    const QString text = QString::fromUtf8(zip_error_strerror(&e));
    zip_error_fini(&e);
    return text;
}

zip_t* openArchive(const QString& path, int flags, QString& error) {
    int code = 0;
    zip_t* za = zip_open(QFile::encodeName(path).constData(), flags, &code);
    if (!za) error = QStringLiteral("%1: %2").arg(path, openError(code));
    return za;
}

// Reports a changed percentage at once and an unchanged one every 50 ms, so that a caller who keeps a
// window painting from the callback hears from the work often enough.
struct ProgressState {
    // Points at the caller's callback; an empty callback suppresses all reports. last starts at -1
    // so that the first report always passes the throttle.
    const ZipArchive::Progress* progress = nullptr;
    int last = -1;
    QElapsedTimer since;
};

// Clamps to 0..100 and never goes below the last value. Example: with last at 40, a call with 35
// becomes 40; within 50 ms of the previous report it is dropped, and after that it is passed on
// again.
void report(ProgressState& s, int percent) {
    if (percent < 0) percent = 0;
    if (percent > 100) percent = 100;
    if (percent < s.last) percent = s.last;
    if (!s.progress || !*s.progress) return;
    if (percent == s.last && s.since.isValid() && s.since.elapsed() < 50) return;
    s.last = percent;
    s.since.start();
    (*s.progress)(percent);
}

// A file fed to libzip that counts the bytes it hands out: the overall progress of a write.
struct Feed {
    // Opened and closed by libzip through the OPEN and CLOSE commands. state and done are shared
    // by every Feed of one write, and total is the summed size of all its files.
    QFile file;
    qint64 size = 0;
    time_t modified = 0;
    ProgressState* state = nullptr;
    qint64* done = nullptr;
    qint64 total = 0;
    zip_error_t error;
};

// libzip reads a source when the archive is closed, so these READ calls, and the progress they
// report, happen inside zip_close.
zip_int64_t feed(void* userdata, void* data, zip_uint64_t length, zip_source_cmd_t command) {
    auto* f = static_cast<Feed*>(userdata);
    switch (command) {
    case ZIP_SOURCE_OPEN:
        if (!f->file.open(QIODevice::ReadOnly)) {
            zip_error_set(&f->error, ZIP_ER_OPEN, errno);
            return -1;
        }
        return 0;
    case ZIP_SOURCE_READ: {
        const qint64 n = f->file.read(static_cast<char*>(data), qint64(length));
        if (n < 0) {
            zip_error_set(&f->error, ZIP_ER_READ, errno);
            return -1;
        }
        *f->done += n;
        // done counts across all files. With files of 300 and 700 bytes, after the first and 200
        // bytes of the second it is 500 * 100 / 1000 = 50 percent. An empty total reports 100.
        report(*f->state, f->total > 0 ? int(*f->done * 100 / f->total) : 100);
        return n;
    }
    case ZIP_SOURCE_CLOSE:
        f->file.close();
        return 0;
    case ZIP_SOURCE_STAT: {
        auto* st = static_cast<zip_stat_t*>(data);
        zip_stat_init(st);
        st->size = zip_uint64_t(f->size);
        st->mtime = f->modified;
        st->valid |= ZIP_STAT_SIZE | ZIP_STAT_MTIME;
        return sizeof(*st);
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&f->error, data, length);
    // Once zip_source_function has succeeded, libzip owns the Feed and frees it here.
    case ZIP_SOURCE_FREE:
        zip_error_fini(&f->error);
        delete f;
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
        zip_error_set(&f->error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

} // namespace

// Checks the path first so that a missing archive gets a plain "no such file" message. Sizes that
// libzip does not mark as valid become 0. A name ending in '/' is taken as a directory. The
// symlink flag is read from the Unix mode kept in the upper 16 bits of the external attributes.
bool ZipArchive::list(const QString& archive, std::vector<Entry>& entries, QString& error) {
    entries.clear();
    if (!QFileInfo(archive).isFile()) {
        error = QStringLiteral("%1: no such file").arg(archive);
        return false;
    }
    zip_t* za = openArchive(archive, ZIP_RDONLY | ZIP_CHECKCONS, error);
    if (!za) return false;
    const zip_int64_t n = zip_get_num_entries(za, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(za, zip_uint64_t(i), 0, &st) != 0) {
            error = QString::fromUtf8(zip_strerror(za));
            zip_discard(za);
            return false;
        }
        Entry e;
        e.name = QString::fromUtf8(st.name ? st.name : "");
        e.size = (st.valid & ZIP_STAT_SIZE) ? qint64(st.size) : 0;
        e.compressedSize = (st.valid & ZIP_STAT_COMP_SIZE) ? qint64(st.comp_size) : 0;
        e.encrypted = (st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE;
        e.directory = e.name.endsWith(QLatin1Char('/'));
        zip_uint8_t opsys = 0;
        zip_uint32_t attributes = 0;
        if (zip_file_get_external_attributes(za, zip_uint64_t(i), 0, &opsys, &attributes) == 0 &&
            opsys == ZIP_OPSYS_UNIX)
            e.symlink = S_ISLNK(attributes >> 16);
        entries.push_back(e);
    }
    zip_discard(za);
    return true;
}

// Every source is checked before the archive is opened, so a missing file leaves it untouched.
// ZIP_CREATE opens an existing archive or starts a new one. Entries with the same name are
// overwritten, and each entry is deflated at level 9. Nothing reaches the disk before zip_close,
// so a zip_discard on any failure drops all of the changes.
bool ZipArchive::write(const QString& archive, const std::vector<Source>& files, const Progress& progress,
                       QString& error) {
    qint64 total = 0;
    for (const Source& f : files) {
        const QFileInfo info(f.file);
        if (!info.isFile()) {
            error = QStringLiteral("%1: no such file").arg(f.file);
            return false;
        }
        total += info.size();
    }
    zip_t* za = openArchive(archive, ZIP_CREATE, error);
    if (!za) return false;
    ProgressState state;
    state.progress = &progress;
    qint64 done = 0;
    for (const Source& f : files) {
        const QFileInfo info(f.file);
        auto* data = new Feed;
        data->file.setFileName(f.file);
        data->size = info.size();
        // Uses the source's own time when it is valid, else the file's last-modified time.
        data->modified = time_t((f.modified.isValid() ? f.modified : info.lastModified()).toSecsSinceEpoch());
        data->state = &state;
        data->done = &done;
        data->total = total;
        zip_error_init(&data->error);
        zip_source_t* src = zip_source_function(za, feed, data);
        // Without a source, libzip never took ownership of the Feed, so it is freed here.
        if (!src) {
            zip_error_fini(&data->error);
            delete data;
            error = QStringLiteral("%1: %2").arg(f.file, QString::fromUtf8(zip_strerror(za)));
            zip_discard(za);
            return false;
        }
        const QByteArray name = f.name.toUtf8();
        const bool replaced = zip_name_locate(za, name.constData(), 0) >= 0;
        const zip_int64_t index = zip_file_add(za, name.constData(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // A source that zip_file_add did not accept still belongs to the caller and is freed
            // here.
            zip_source_free(src);
            error = QStringLiteral("%1: %2").arg(f.name, QString::fromUtf8(zip_strerror(za)));
            zip_discard(za);
            return false;
        }
        zip_set_file_compression(za, zip_uint64_t(index), ZIP_CM_DEFLATE, 9);
        // A replaced entry keeps the extra fields of the one it replaces, among them another tool's time
        // stamp (2020-01-01, say), which readers prefer to the entry's own time: they go with it.
        if (replaced && zip_file_extra_field_delete(za, zip_uint64_t(index), ZIP_EXTRA_FIELD_ALL,
                                                    ZIP_FL_CENTRAL | ZIP_FL_LOCAL) != 0) {
            error = QStringLiteral("%1: %2").arg(f.name, QString::fromUtf8(zip_strerror(za)));
            zip_discard(za);
            return false;
        }
    }
    // Sends 0 before zip_close, where the feed callbacks report the rest.
    report(state, 0);
    if (zip_close(za) != 0) {
        error = QStringLiteral("%1: %2").arg(archive, QString::fromUtf8(zip_strerror(za)));
        zip_discard(za); // the temporary file goes, the old archive stays
        return false;
    }
    report(state, 100);
    return true;
}

// All names are located and sized before any file is created, so an unknown entry fails with
// nothing written. *targetFailed tells the caller whether the failure lay in creating, writing or
// syncing a target file rather than in the archive.
bool ZipArchive::extract(const QString& archive, const std::vector<Target>& targets, const Progress& progress,
                         QString& error, bool* targetFailed) {
    bool writeFailed = false;
    if (targetFailed) *targetFailed = false;
    zip_t* za = openArchive(archive, ZIP_RDONLY | ZIP_CHECKCONS, error);
    if (!za) return false;
    struct Job {
        zip_uint64_t index;
        qint64 size;
        const Target* target;
    };
    std::vector<Job> jobs;
    qint64 total = 0;
    for (const Target& t : targets) {
        const zip_int64_t index = zip_name_locate(za, t.name.toUtf8().constData(), 0);
        zip_stat_t st;
        zip_stat_init(&st);
        if (index < 0 || zip_stat_index(za, zip_uint64_t(index), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
            error = QStringLiteral("%1: no entry '%2'").arg(archive, t.name);
            zip_discard(za);
            return false;
        }
        jobs.push_back({zip_uint64_t(index), qint64(st.size), &t});
        total += qint64(st.size);
    }
    ProgressState state;
    state.progress = &progress;
    report(state, 0);
    qint64 done = 0;
    // One 1 MiB buffer is reused for every entry.
    std::vector<char> buffer(1 << 20);
    for (const Job& job : jobs) {
        QFile out(job.target->file);
        // NewOnly makes the open fail when the target already exists, so nothing is overwritten.
        if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            error = QStringLiteral("%1: %2").arg(job.target->file, out.errorString());
            if (targetFailed) *targetFailed = true;
            zip_discard(za);
            return false;
        }
        zip_file_t* zf = zip_fopen_index(za, job.index, 0);
        if (!zf) {
            error = QStringLiteral("%1: %2").arg(job.target->name, QString::fromUtf8(zip_strerror(za)));
            zip_discard(za);
            return false;
        }
        qint64 written = 0;
        bool ok = true;
        for (;;) {
            const zip_int64_t n = zip_fread(zf, buffer.data(), buffer.size());
            if (n < 0) {
                error = QStringLiteral("%1: %2").arg(job.target->name, QString::fromUtf8(zip_file_strerror(zf)));
                ok = false;
                break;
            }
            if (n == 0) break;
            // Reading stops as soon as an entry yields more bytes than its stated size, and a
            // shorter entry is caught after the loop.
            if (written + n > job.size) {
                error = QStringLiteral("%1: more data than the entry declares").arg(job.target->name);
                ok = false;
                break;
            }
            if (out.write(buffer.data(), n) != n) {
                error = QStringLiteral("%1: %2").arg(job.target->file, out.errorString());
                writeFailed = true;
                ok = false;
                break;
            }
            written += n;
            done += n;
            report(state, total > 0 ? int(done * 100 / total) : 100);
        }
        zip_fclose(zf);
        if (ok && written != job.size) {
            error = QStringLiteral("%1: the entry is cut short").arg(job.target->name);
            ok = false;
        }
        // Flushing and syncing before success means the data is on disk when true is returned.
        if (ok && (!out.flush() || ::fsync(out.handle()) != 0)) {
            error = QStringLiteral("%1: %2").arg(job.target->file, out.errorString());
            writeFailed = true;
            ok = false;
        }
        if (!ok) {
            if (targetFailed) *targetFailed = writeFailed;
            zip_discard(za);
            return false;
        }
    }
    zip_discard(za);
    report(state, 100);
    return true;
}
