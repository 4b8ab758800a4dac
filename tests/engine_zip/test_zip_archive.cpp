/*
 * Tests ZipArchive on files in a temporary folder. write builds or updates an archive from
 * sources, each an entry name, a file path and a time. list reads the entries back, and extract
 * copies named entries to target paths, with write and extract reporting progress through a
 * callback. The Zip fixture makes a large repetitive file and a short note under src, which
 * sources() pairs with bare names. Other tests run zip, unzip and python3 through run() to check
 * that independent tools read these archives and that entries those tools wrote get updated.
 */
#include "engine/zip/ZipArchive.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs a tool and returns its exit code (-1 when it did not run), its output in out.
int run(const QString& program, const QStringList& args, QByteArray* out = nullptr) {
    QProcess p;
    // Merged channels put a tool's error messages into out, so a failing assertion prints them.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    // waitForFinished is also false when the program cannot start, so a missing tool gives -1; 60
    // s bounds a stuck one.
    if (!p.waitForFinished(60000)) return -1;
    if (out) *out = p.readAll();
    // A crashed tool's exit code means nothing, so it counts as -1 too.
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

std::vector<QString> names(const QString& archive) {
    std::vector<ZipArchive::Entry> entries;
    QString error;
    // EXPECT rather than ASSERT, which cannot be used in a function returning a value; after a
    // failure the names gathered so far are returned.
    EXPECT_TRUE(ZipArchive::list(archive, entries, error)) << error.toStdString();
    std::vector<QString> result;
    for (const auto& e : entries) result.push_back(e.name);
    return result;
}

class Zip : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        QDir().mkpath(dir.filePath("src"));
        // Repetitive data compresses; a line of numbers keeps it from being trivial.
        QByteArray big;
        // Digits for 0..19999 take 88890 bytes, plus 12 bytes of text a line, 328890 bytes in all.
        for (int i = 0; i < 20000; ++i) big += QByteArray::number(i) + " adatok sor\n";
        writeFile(src("adatok.zdb"), big);
        writeFile(src("jegyzet.txt"), "elso");
    }
    QString src(const QString& name) const { return dir.filePath("src/" + name); }
    std::vector<ZipArchive::Source> sources() const {
        // The empty third member is the entry's time; the time test shows an empty one takes the
        // file's modification time.
        return {{"adatok.zdb", src("adatok.zdb"), {}}, {"jegyzet.txt", src("jegyzet.txt"), {}}};
    }
    QTemporaryDir dir;
};

TEST_F(Zip, WritesBareNamesCompressedAndReadsThemBackWithRisingProgress) {
    const QString archive = dir.filePath("a.zra");
    std::vector<int> seen;
    QString error;
    ASSERT_TRUE(ZipArchive::write(archive, sources(), [&](int p) { seen.push_back(p); }, error))
        << error.toStdString();
    ASSERT_FALSE(seen.empty());
    // Progress starts at 0, ends at 100 and never falls; repeated values are allowed by is_sorted.
    EXPECT_EQ(seen.front(), 0);
    EXPECT_EQ(seen.back(), 100);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));

    std::vector<ZipArchive::Entry> entries;
    ASSERT_TRUE(ZipArchive::list(archive, entries, error));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "adatok.zdb");
    EXPECT_EQ(entries[0].size, QFileInfo(src("adatok.zdb")).size());
    // Compressed size under a third of the original holds only for a compressed entry.
    EXPECT_LT(entries[0].compressedSize * 3, entries[0].size); // deflated
    EXPECT_FALSE(entries[0].symlink);

    QDir().mkpath(dir.filePath("out"));
    seen.clear();
    ASSERT_TRUE(ZipArchive::extract(archive,
                                    {{"adatok.zdb", dir.filePath("out/a")}, {"jegyzet.txt", dir.filePath("out/j")}},
                                    [&](int p) { seen.push_back(p); }, error))
        << error.toStdString();
    EXPECT_EQ(readFile(dir.filePath("out/a")), readFile(src("adatok.zdb")));
    EXPECT_EQ(readFile(dir.filePath("out/j")), "elso");
    EXPECT_EQ(seen.back(), 100);
    // An existing file is never overwritten by an extraction.
    EXPECT_FALSE(ZipArchive::extract(archive, {{"jegyzet.txt", dir.filePath("out/a")}}, {}, error));
    // The refused extraction left out/a with adatok's bytes, not the note's.
    EXPECT_EQ(readFile(dir.filePath("out/a")), readFile(src("adatok.zdb")));
}

TEST_F(Zip, StandardToolsReadOurArchives) {
    const QString archive = dir.filePath("a.zra");
    QString error;
    ASSERT_TRUE(ZipArchive::write(archive, sources(), {}, error));
    QByteArray out;
    // unzip -t checks every entry's CRC and exits 0 only when there are no errors.
    EXPECT_EQ(run("unzip", {"-t", archive}, &out), 0) << out.toStdString();
    EXPECT_TRUE(out.contains("No errors detected")) << out.toStdString();
    // Python's zipfile: names, level-9 deflate (method 8) and the bytes.
    const QString script = "import sys, zipfile\n"
                           "z = zipfile.ZipFile(sys.argv[1])\n"
                           "assert z.testzip() is None\n"
                           "assert sorted(z.namelist()) == ['adatok.zdb', 'jegyzet.txt'], z.namelist()\n"
                           "assert all(i.compress_type == 8 for i in z.infolist())\n"
                           "assert z.read('jegyzet.txt') == b'elso'\n"
                           "print('ok')\n";
    EXPECT_EQ(run("python3", {"-c", script, archive}, &out), 0) << out.toStdString();
}

TEST_F(Zip, UpdateReplacesEntriesOfTheFilesAndKeepsTheOthers) {
    const QString archive = dir.filePath("a.zra");
    writeFile(dir.filePath("idegen.txt"), "idegen");
    QByteArray out;
    // -j stores bare names, so the tool's jegyzet.txt has the name write updates, while idegen.txt
    // has no source in write.
    ASSERT_EQ(run("zip", {"-q", "-j", archive, dir.filePath("idegen.txt"), src("jegyzet.txt")}, &out), 0) << out.toStdString();
    writeFile(src("jegyzet.txt"), "masodik");
    QString error;
    ASSERT_TRUE(ZipArchive::write(archive, sources(), {}, error)) << error.toStdString();
    const std::vector<QString> n = names(archive);
    // Each name once: the note's new entry replaced the old one instead of joining it, and the
    // foreign entry stayed.
    EXPECT_EQ(std::count(n.begin(), n.end(), "jegyzet.txt"), 1);
    EXPECT_EQ(std::count(n.begin(), n.end(), "idegen.txt"), 1);
    EXPECT_EQ(std::count(n.begin(), n.end(), "adatok.zdb"), 1);
    QDir().mkpath(dir.filePath("out"));
    ASSERT_TRUE(ZipArchive::extract(
        archive, {{"jegyzet.txt", dir.filePath("out/j")}, {"idegen.txt", dir.filePath("out/i")}}, {}, error));
    EXPECT_EQ(readFile(dir.filePath("out/j")), "masodik");
    EXPECT_EQ(readFile(dir.filePath("out/i")), "idegen");
}

// Every entry written, a new one or one that replaces an older entry, carries its file's modification time
// (as an independent reader sees it).
TEST_F(Zip, EntriesCarryTheirFilesModificationTimeAlsoWhenUpdated) {
    const QString archive = dir.filePath("a.zra");
    // Given explicitly, so the old entry's time differs from the one the update must set.
    const QDateTime old(QDate(2020, 1, 1), QTime(0, 0));
    QString error;
    ASSERT_TRUE(ZipArchive::write(archive, {{"jegyzet.txt", src("jegyzet.txt"), old}}, {}, error));
    // Zip's DOS time keeps seconds in steps of two, so an even 56 comes back exact.
    const QDateTime changed(QDate(2023, 5, 6), QTime(12, 34, 56));
    for (const char* name : {"jegyzet.txt", "adatok.zdb"}) {
        QFile f(src(name));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // Both files change: jegyzet.txt replaces an entry, adatok.zdb is new, so both paths of
        // write are checked.
        ASSERT_TRUE(f.setFileTime(changed, QFileDevice::FileModificationTime));
    }
    ASSERT_TRUE(ZipArchive::write(archive, sources(), {}, error)) << error.toStdString();
    const QString script = "import sys, zipfile\n"
                           "z = zipfile.ZipFile(sys.argv[1])\n"
                           "print(';'.join('%s=%04d-%02d-%02d %02d:%02d:%02d' % ((i.filename,) + i.date_time)"
                           " for i in sorted(z.infolist(), key=lambda i: i.filename)))\n";
    QByteArray out;
    ASSERT_EQ(run("python3", {"-c", script, archive}, &out), 0) << out.toStdString();
    EXPECT_EQ(out.trimmed(), "adatok.zdb=2023-05-06 12:34:56;jegyzet.txt=2023-05-06 12:34:56");
}

// An entry first written by another tool (Info-ZIP keeps the time in an extra field as well, which
// Info-ZIP's readers prefer) shows the updated file's time after an update, to every reader.
TEST_F(Zip, AnEntryOfAnotherToolShowsTheUpdatedFilesTime) {
    const QString archive = dir.filePath("a.zra");
    {
        QFile f(src("jegyzet.txt"));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2020, 1, 1), QTime(0, 0)), QFileDevice::FileModificationTime));
    }
    QByteArray out;
    ASSERT_EQ(run("zip", {"-q", "-j", archive, src("jegyzet.txt")}, &out), 0) << out.toStdString();
    writeFile(src("jegyzet.txt"), "masodik");
    {
        QFile f(src("jegyzet.txt"));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2023, 5, 6), QTime(12, 34, 56)), QFileDevice::FileModificationTime));
    }
    QString error;
    ASSERT_TRUE(ZipArchive::write(archive, {{"jegyzet.txt", src("jegyzet.txt"), {}}}, {}, error))
        << error.toStdString();
    ASSERT_EQ(run("unzip", {"-Z", "-T", archive, "jegyzet.txt"}, &out), 0) << out.toStdString();
    // -T prints times as yyyymmdd.hhmmss; 20200101.000000 here would mean the tool's stored time
    // survived the update.
    EXPECT_TRUE(out.contains("20230506.123456")) << out.toStdString();
}

TEST_F(Zip, AFailedWriteLeavesTheFileThereAsItWas) {
    struct Case {
        const char* what;
        QString archive;
        QByteArray before; // written first when not empty
    };
    writeFile(dir.filePath("file"), "x");
    const Case cases[] = {
        {"not a zip", dir.filePath("nem.zra"), "this is not a zip archive, just text that is long enough"},
        {"folder below a file", dir.filePath("file/a.zra"), {}},
        {"missing source", dir.filePath("b.zra"), {}},
    };
    // After the loop the folder's top holds just "file" and nem.zra (src is a folder), so a count
    // of 2 means no failed write left a temporary file.
    for (const Case& c : cases) {
        if (!c.before.isEmpty()) writeFile(c.archive, c.before);
        auto files = sources();
        // The extra source's path does not exist, so write must fail on it.
        if (QByteArray(c.what) == "missing source") files.push_back({"nincs", dir.filePath("src/nincs"), {}});
        QString error;
        EXPECT_FALSE(ZipArchive::write(c.archive, files, {}, error)) << c.what;
        EXPECT_FALSE(error.isEmpty()) << c.what;
        // A failed write over an existing file keeps its bytes; one with no file before creates
        // none.
        if (!c.before.isEmpty()) EXPECT_EQ(readFile(c.archive), c.before) << c.what;
        else EXPECT_FALSE(QFileInfo::exists(c.archive)) << c.what;
    }
    // No temporary file is left beside the target.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2) << QDir(dir.path()).entryList(QDir::Files).join(",").toStdString();
}

TEST_F(Zip, ListTellsLinksFoldersAndBrokenFilesApart) {
    const QString archive = dir.filePath("l.zip");
    // create_system 3 marks a Unix entry whose mode sits in the top 16 bits of external_attr; this
    // mode makes "link" a symbolic link with its target as content, and the trailing slash of
    // 'sub/' makes a folder entry.
    const QString script = "import sys, zipfile\n"
                           "z = zipfile.ZipFile(sys.argv[1], 'w')\n"
                           "i = zipfile.ZipInfo('link'); i.create_system = 3; i.external_attr = 0o120777 << 16\n"
                           "z.writestr(i, 'target')\n"
                           "z.writestr('sub/', '')\n"
                           "z.writestr('plain', 'x')\n"
                           "z.close()\n";
    ASSERT_EQ(run("python3", {"-c", script, archive}), 0);
    std::vector<ZipArchive::Entry> entries;
    QString error;
    ASSERT_TRUE(ZipArchive::list(archive, entries, error));
    // Entries come back in the order written: link, sub/, plain.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_TRUE(entries[0].symlink);
    EXPECT_TRUE(entries[1].directory);
    EXPECT_FALSE(entries[2].symlink || entries[2].directory);

    const QByteArray whole = readFile(archive);
    // Half the archive lacks the central directory at its end, "hello" is too short to hold one,
    // and missing.zip does not exist; each list must fail with a message.
    writeFile(dir.filePath("cut.zip"), whole.left(whole.size() / 2));
    writeFile(dir.filePath("text.zip"), "hello");
    for (const char* bad : {"cut.zip", "text.zip", "missing.zip"}) {
        EXPECT_FALSE(ZipArchive::list(dir.filePath(bad), entries, error)) << bad;
        EXPECT_FALSE(error.isEmpty()) << bad;
    }
}

} // namespace
