/*
 * Tests FolderLock's per-folder lock: acquire answers Held, Busy or Failed, and holderOf reads the
 * holder's program name and pid back from the lock file. LockHolder supplies a holder in another
 * process.
 */
#include "LockHolder.h"
#include "engine/db/FolderLock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

using Outcome = db::FolderLock::Outcome;

TEST(FolderLock, OneHolderAtATimeWithinTheProcessAndItsNameIsKept) {
    QTemporaryDir dir;
    // Two lock objects in one process still contend for the same folder. After release the second
    // takes it, and holderOf reports its name.
    db::FolderLock a, b;
    ASSERT_EQ(a.acquire(dir.path(), "zetu_prg"), Outcome::Held);
    EXPECT_TRUE(a.held());
    EXPECT_EQ(b.acquire(dir.path(), "zetu_cli"), Outcome::Busy);
    EXPECT_FALSE(b.held());
    const db::FolderLock::Holder h = db::FolderLock::holderOf(dir.path());
    EXPECT_EQ(h.program, "zetu_prg");
    EXPECT_EQ(h.pid, qint64(::getpid()));
    a.release();
    EXPECT_EQ(b.acquire(dir.path(), "zetu_cli"), Outcome::Held);
    EXPECT_EQ(db::FolderLock::holderOf(dir.path()).program, "zetu_cli");
    // another folder is another lock
    QTemporaryDir other;
    // The released object can take a lock on another folder.
    EXPECT_EQ(a.acquire(other.path(), "zetu_prg"), Outcome::Held);
}

TEST(FolderLock, AnotherProcessKeepsItUntilItLetsGoOrIsKilled) {
    QTemporaryDir dir;
    db::FolderLock lock;
    {
        LockHolder kar(dir.path(), "zetu_kar");
        ASSERT_TRUE(kar.holds());
        EXPECT_EQ(lock.acquire(dir.path(), "zetu_prg"), Outcome::Busy);
        EXPECT_EQ(lock.acquire(dir.path(), "zetu_prg", 300), Outcome::Busy); // a short wait is not enough
        const db::FolderLock::Holder h = db::FolderLock::holderOf(dir.path());
        EXPECT_EQ(h.program, "zetu_kar");
        EXPECT_EQ(h.pid, kar.pid());
        kar.letGo();
        EXPECT_EQ(lock.acquire(dir.path(), "zetu_prg"), Outcome::Held);
        lock.release();
    }
    {
        LockHolder killed(dir.path(), "zetu_cli");
        ASSERT_TRUE(killed.holds());
        killed.kill(); // no stale lock: the kernel drops it with the process
        EXPECT_EQ(lock.acquire(dir.path(), "zetu_prg"), Outcome::Held);
    }
    // and a holder of this process keeps the child out
    LockHolder refused(dir.path(), "zetu_cli");
    EXPECT_FALSE(refused.holds());
}

TEST(FolderLock, AWaitEndsWhenTheHolderLetsGo) {
    QTemporaryDir dir;
    // The holder lets go on its own after its delay, so the long wait below ends Held rather than
    // timing out.
    LockHolder holder(dir.path(), "zetu_cli", 300);
    ASSERT_TRUE(holder.holds());
    db::FolderLock lock;
    EXPECT_EQ(lock.acquire(dir.path(), "zetu_prg", 20000), Outcome::Held);
}

// holderOf gives a program name only for a name line followed by a numeric pid line. Empty text, a
// missing or non-numeric pid, control characters, spaces or a semicolon all give an empty name.
TEST(FolderLock, HolderTextsThatAreNotAProgramNameAreNotTold) {
    QTemporaryDir dir;
    const struct {
        QByteArray content;
        QString program;
    } cases[] = {
        {"zetu_prg\n42\n", "zetu_prg"},
        {"", ""},
        {"zetu_prg\n", ""},
        {"zetu_prg\nnot a pid\n", ""},
        {"\x1b[2Jzetu\n42\n", ""},
        {"zetu prg; rm\n42\n", ""},
    };
    for (const auto& c : cases) {
        QFile f(db::FolderLock::lockFilePath(dir.path()));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.content);
        f.close();
        EXPECT_EQ(db::FolderLock::holderOf(dir.path()).program, c.program) << c.content.toStdString();
    }
}

TEST(FolderLock, ALinkInPlaceOfTheLockFileIsNotFollowed) {
    QTemporaryDir dir, elsewhere;
    const QString target = QDir(elsewhere.path()).filePath("valami.txt");
    QFile t(target);
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.write("keep me");
    t.close();
    // A link stands where the lock file goes: acquire fails with an error text, and the file the
    // link points to keeps its content.
    ASSERT_TRUE(QFile::link(target, db::FolderLock::lockFilePath(dir.path())));
    db::FolderLock lock;
    EXPECT_EQ(lock.acquire(dir.path(), "zetu_prg"), Outcome::Failed);
    EXPECT_FALSE(lock.error().isEmpty());
    ASSERT_TRUE(t.open(QIODevice::ReadOnly));
    EXPECT_EQ(t.readAll(), "keep me");
}
