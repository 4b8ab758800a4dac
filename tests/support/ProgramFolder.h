#pragma once
#include <QString>
#include <QTemporaryDir>

// A fresh copy of the built program folder (build/bin: nyelv/, szin/, jelentes/ ..., the country list,
// and adat/ with the delivered database) in a temporary directory, so a test never touches the delivered data.
class ProgramFolder {
public:
    ProgramFolder();
    bool isValid() const { return dir_.isValid(); }
    QString path() const { return dir_.path(); }
    QString dataDir() const { return path() + "/adat"; }
    QString file(const QString& relative) const { return path() + "/" + relative; }

    static QString builtProgramDir();
    static bool copyTree(const QString& from, const QString& to);

private:
    QTemporaryDir dir_;
};
