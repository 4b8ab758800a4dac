#pragma once
#include <QString>

// The program folder, the one the data folders (szin, nyelv, adat) lie beside: the running program's own
// folder unless another one was set (tests, tools that serve another program's folder).
QString ProgramDir();
void SetProgramDir(const QString& folder); // an empty folder restores the running program's own
