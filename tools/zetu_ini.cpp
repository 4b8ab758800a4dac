// Reads or writes one key of a settings file through the program's own INI code (for scripts/run):
//   zetu_ini get <file> <section> <key>          prints the value (nothing when the key is absent)
//   zetu_ini set <file> <section> <key> <value>  writes the value; fails when the write is refused
#include "engine/ini/IniFile.h"

#include <QString>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    const bool get = argc == 5 && std::strcmp(argv[1], "get") == 0;
    const bool set = argc == 6 && std::strcmp(argv[1], "set") == 0;
    if (!get && !set) {
        std::fprintf(stderr, "usage: zetu_ini get <file> <section> <key>\n"
                             "       zetu_ini set <file> <section> <key> <value>\n");
        return 2;
    }
    ini::IniFile file(QString::fromLocal8Bit(argv[2]));
    const QString section = QString::fromLocal8Bit(argv[3]);
    const QString key = QString::fromLocal8Bit(argv[4]);
    if (get) {
        std::printf("%s\n", file.readString(section, key, QString()).toLocal8Bit().constData());
        return 0;
    }
    if (!file.writeString(section, key, QString::fromLocal8Bit(argv[5]))) {
        std::fprintf(stderr, "zetu_ini: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
