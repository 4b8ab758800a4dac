#include "ZipArchive.h"

#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

namespace {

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

struct ProgressState {
    const ZipArchive::Progress* progress;
    int last = -1;
};

void report(ProgressState& s, int percent) {
    if (percent < 0) percent = 0;
    if (percent > 100) percent = 100;
    if (percent == s.last || !s.progress || !*s.progress) return;
    s.last = percent;
    (*s.progress)(percent);
}

void onProgress(zip_t*, double done, void* state) {
    report(*static_cast<ProgressState*>(state), int(done * 100.0));
}

} // namespace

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

bool ZipArchive::write(const QString& archive, const std::vector<Source>& files, const Progress& progress,
                       QString& error) {
    zip_t* za = openArchive(archive, ZIP_CREATE, error);
    if (!za) return false;
    for (const Source& f : files) {
        zip_source_t* src = zip_source_file(za, QFile::encodeName(f.file).constData(), 0, 0);
        if (!src) {
            error = QStringLiteral("%1: %2").arg(f.file, QString::fromUtf8(zip_strerror(za)));
            zip_discard(za);
            return false;
        }
        const zip_int64_t index =
            zip_file_add(za, f.name.toUtf8().constData(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(src);
            error = QStringLiteral("%1: %2").arg(f.name, QString::fromUtf8(zip_strerror(za)));
            zip_discard(za);
            return false;
        }
        zip_set_file_compression(za, zip_uint64_t(index), ZIP_CM_DEFLATE, 9);
        if (f.modified.isValid()) zip_file_set_mtime(za, zip_uint64_t(index), time_t(f.modified.toSecsSinceEpoch()), 0);
    }
    ProgressState state{&progress};
    report(state, 0);
    zip_register_progress_callback_with_state(za, 0.001, onProgress, nullptr, &state);
    if (zip_close(za) != 0) {
        error = QStringLiteral("%1: %2").arg(archive, QString::fromUtf8(zip_strerror(za)));
        zip_discard(za); // the temporary file goes, the old archive stays
        return false;
    }
    report(state, 100);
    return true;
}

bool ZipArchive::extract(const QString& archive, const std::vector<Target>& targets, const Progress& progress,
                         QString& error) {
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
    ProgressState state{&progress};
    report(state, 0);
    qint64 done = 0;
    std::vector<char> buffer(1 << 20);
    for (const Job& job : jobs) {
        QFile out(job.target->file);
        if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            error = QStringLiteral("%1: %2").arg(job.target->file, out.errorString());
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
            if (written + n > job.size) {
                error = QStringLiteral("%1: more data than the entry declares").arg(job.target->name);
                ok = false;
                break;
            }
            if (out.write(buffer.data(), n) != n) {
                error = QStringLiteral("%1: %2").arg(job.target->file, out.errorString());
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
        if (ok && (!out.flush() || ::fsync(out.handle()) != 0)) {
            error = QStringLiteral("%1: %2").arg(job.target->file, out.errorString());
            ok = false;
        }
        if (!ok) {
            zip_discard(za);
            return false;
        }
    }
    zip_discard(za);
    report(state, 100);
    return true;
}
