#include "program_dir.h"

#include <QCoreApplication>

namespace {
QString chosenDir;
}

QString ProgramDir() {
    return chosenDir.isEmpty() ? QCoreApplication::applicationDirPath() : chosenDir;
}

void SetProgramDir(const QString& folder) {
    chosenDir = folder;
}
